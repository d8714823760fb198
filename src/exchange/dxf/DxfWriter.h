#pragma once

#include <string>

class DxfAttributes;

// The lowest layer of DXF output: one group (code line and value line) per call, the handles of
// the objects written, and the short fixed sequences that sections, tables and entities begin or
// end with. The engine's section, table and entity writers and the export write through it.
class DxfWriter
{
public:
    // version in the numbering of DxfEngine::version; every writer of the program writes 3 (AC1015).
    explicit DxfWriter(int version = 3) : m_version(version) {}
    virtual ~DxfWriter() = default;
    DxfWriter(const DxfWriter &) = delete;
    DxfWriter &operator=(const DxfWriter &) = delete;

    virtual void writeReal(int code, double value) = 0;
    virtual void writeInt(int code, int value) = 0;
    // Upper case without leading zeros: 48 gives 30.
    virtual void writeHex(int code, int value) = 0;
    virtual void writeString(int code, const std::string &value) = 0;
    virtual void writeString(int code, const char *value) = 0;

    int version() const { return m_version; }
    // The next free handle; handles below 0x30 are the fixed ones of the tables and objects.
    int handle() const { return m_handle; }

    // Writes the next handle and returns it.
    int writeHandle(int code = 5);
    void writeEntityHead(const char *name);
    void writeEntityAttributes(const DxfAttributes &attributes);
    void writeComment(const char *text);
    void writeSectionHead(const char *name);
    void writeSectionEnd();
    void writeTableEnd();
    void writeEndOfFile();
    void writeLayerTableHead();
    void writeLineTypeTableHead();
    void writeAppIdTableHead();
    // Handle 0 takes the next handle.
    void writeLineTypeEntryHead(int handle);
    void writeAppIdEntryHead();

private:
    int m_handle = 0x30;
    int m_version;
};
