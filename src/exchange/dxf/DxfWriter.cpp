/*
 * Builds the recurring group sequences of a DXF file out of the virtual group writers that a
 * subclass supplies. One counter, shared by these calls, numbers the objects, so handles rise in
 * the order of writing. The caller keeps the order: a section or table head, its entries, the
 * matching end, and the end of file last.
 */
#include "DxfWriter.h"

#include "DxfAttributes.h"

int DxfWriter::writeHandle(int code)
{
    // The first call writes 30 and leaves 0x31 as the next free handle.
    const int handle = m_handle++;
    writeHex(code, handle);
    return handle;
}

void DxfWriter::writeEntityHead(const char *name)
{
    writeString(0, name);
    writeHandle(5);
}

void DxfWriter::writeEntityAttributes(const DxfAttributes &attributes)
{
    writeString(8, attributes.layer());
    writeInt(62, attributes.color());
    // -1 means no 24-bit colour: group 420 is left out and the index in 62 stands alone.
    if (attributes.color24() != -1)
        writeInt(420, attributes.color24());
    writeInt(370, attributes.width());
    writeString(6, attributes.lineType());
}

void DxfWriter::writeComment(const char *text)
{
    writeString(999, text);
}

void DxfWriter::writeSectionHead(const char *name)
{
    writeString(0, "SECTION");
    writeString(2, name);
}

void DxfWriter::writeSectionEnd()
{
    writeString(0, "ENDSEC");
}

void DxfWriter::writeTableEnd()
{
    writeString(0, "ENDTAB");
}

void DxfWriter::writeEndOfFile()
{
    writeString(0, "EOF");
}

void DxfWriter::writeLayerTableHead()
{
    writeString(0, "TABLE");
    writeString(2, "LAYER");
    writeHex(5, 2);
    writeString(100, "AcDbSymbolTable");
    writeInt(70, 1);
}

void DxfWriter::writeLineTypeTableHead()
{
    writeString(0, "TABLE");
    writeString(2, "LTYPE");
    writeHex(5, 5);
    writeString(100, "AcDbSymbolTable");
    writeInt(70, 9);
}

void DxfWriter::writeAppIdTableHead()
{
    writeString(0, "TABLE");
    writeString(2, "APPID");
    writeHex(5, 9);
    writeString(100, "AcDbSymbolTable");
    writeInt(70, 1);
}

void DxfWriter::writeLineTypeEntryHead(int handle)
{
    writeString(0, "LTYPE");
    // A fixed handle leaves the counter untouched.
    if (handle == 0)
        writeHandle(5);
    else
        writeHex(5, handle);
    writeString(100, "AcDbSymbolTableRecord");
    writeString(100, "AcDbLinetypeTableRecord");
}

void DxfWriter::writeAppIdEntryHead()
{
    writeString(0, "APPID");
    // Written as 12, below the counter's start at 0x30, so writeHandle cannot give it out again.
    writeHex(5, 0x12);
    writeString(100, "AcDbSymbolTableRecord");
    writeString(100, "AcDbRegAppTableRecord");
}
