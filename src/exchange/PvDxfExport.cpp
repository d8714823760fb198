// The pages, their files and the fixed content around the entities.
#include "PvDxfExport.h"

#include "DxfEngine.h"
#include "DxfWriterA.h"
#include "PvDocument.h"
#include "PvExportNames.h"
#include "PvFileReplacement.h"
#include "PvItem.h"
#include "PvPage.h"

#include <QFile>

#include <exception>

PvDxfExport::PvDxfExport(const QString &basePath, bool autoBlackWhite)
    : m_basePath(basePath), m_autoBlackWhite(autoBlackWhite)
{
}

// Defined here because the header only forward-declares DxfEngine and DxfWriterA, and destroying a
// unique_ptr needs the complete types.
PvDxfExport::~PvDxfExport() = default;

bool PvDxfExport::exportPages(PvDocument *document)
{
    for (int i = 0; i < document->count(); ++i) {
        if (!exportPage(document->pageAt(i)))
            return false;
    }
    return true;
}

QString PvDxfExport::fileName(const PvPage *page) const
{
    return fileStem(page) + QStringLiteral(".dxf");
}

// A page whose parent is not a PvObjects list counts as the only page, so its stem follows the
// single-page rule.
QString PvDxfExport::fileStem(const PvPage *page) const
{
    const PvObjects *pages = qobject_cast<const PvObjects *>(page->parent());
    return Pv::exportPageStem(m_basePath, QStringLiteral("dxf"), page->name(), pages ? pages->count() : 1);
}

bool PvDxfExport::exportPage(PvPage *page)
{
    const QString name = Pv::unusedExportName(fileStem(page), QStringLiteral(".dxf"), m_takenNames);
    // Written beside the target and renamed over it when complete: a failed write keeps the
    // earlier file.
    PvFileReplacement replacement(name);
    // Nothing but the replacement exists yet at this point, so this failure has no engine or
    // writer to release.
    if (!replacement.create()) {
        m_result = OpenFailed;
        m_errorText = replacement.errorString() + QStringLiteral("\n(") + name + QLatin1Char(')');
        return false;
    }

    // The writer opens the very file that was made, in the system's encoding of its name.
    m_dxf = std::make_unique<DxfEngine>();
    m_writer.reset(m_dxf->createWriter(QFile::encodeName(replacement.temporaryName()).constData()));
    if (!m_writer) {
        m_result = WriterFailed;
        m_errorText = tr("Datei %1 konnte nicht geöffnet werden!").arg(name);
        m_dxf.reset();
        return false;
    }
    // toDxf() flips y about the page height, so both sizes must be set before writePage() converts
    // the first point.
    m_pageWidth = page->settings().paperWidth;
    m_pageHeight = page->settings().paperHeight;

    bool written = true;
    // An exception from an item ends only the writing. Control still reaches the close and the two
    // resets below, so no writer stays open into the next page.
    try {
        writePage(page);
    } catch (const std::exception &) {
        written = false;
    }
    // A full disk or a failing device shows only in the stream's state: a file that did not
    // reach the disk whole is never reported as written.
    written = m_writer->close() && written;
    // The writer goes before the engine that created it, and both are gone before commit() puts
    // the file in place.
    m_writer.reset();
    m_dxf.reset();
    // After a failed write the short circuit skips commit(), so the target keeps its earlier
    // content.
    if (!written || !replacement.commit()) {
        m_result = WriteFailed;
        m_errorText = tr("Datei %1 konnte nicht gespeichert werden!").arg(name);
        return false;
    }
    return true;
}

// Writes the sections in the order HEADER, TABLES, BLOCKS, ENTITIES and objects. The tables come
// before the entities because those refer by name to the layer and line types declared there.
void PvDxfExport::writePage(PvPage *page)
{
    DxfEngine &dxf = *m_dxf;
    DxfWriterA &dw = *m_writer;
    // A scene unit is a quarter of a millimetre: a page of 840 x 1188 units becomes 210 x 297 mm.
    const double w = m_pageWidth * 0.25;
    const double h = m_pageHeight * 0.25;

    const QString comment = QStringLiteral("DXF drawing created by %1 Copyright (c) the %1 developers")
                                .arg(QCoreApplication::applicationName());
    dxf.writeHeader(dw, comment.toLatin1().constData());
    const struct
    {
        const char *name;
        double x, y;
    } points[] = {{"$INSBASE", 0.0, 0.0}, {"$EXTMIN", 0.0, 0.0}, {"$EXTMAX", w, h},
                  {"$LIMMIN", 0.0, 0.0},  {"$LIMMAX", w, h},     {"$SNAPUNIT", 0.025, 0.025},
                  {"$SNAPBASE", 0.0, 0.0}};
    // Each header variable is its name under group 9 followed by its values; the points here use
    // group 10 for x and 20 for y.
    for (const auto &p : points) {
        dw.writeString(9, p.name);
        dw.writeReal(10, p.x);
        dw.writeReal(20, p.y);
    }
    dw.writeString(9, "$SNAPANG");
    dw.writeReal(50, 0.0);
    dw.writeString(9, "$SNAPSTYLE");
    dw.writeInt(70, 0);
    dw.writeString(9, "$SNAPISOPAIR");
    dw.writeInt(70, 0);
    dw.writeString(9, "$GRIDMODE");
    dw.writeInt(70, 1);
    dw.writeString(9, "$GRIDUNIT");
    dw.writeReal(10, 0.01);
    dw.writeReal(20, 0.01);
    dw.writeString(9, "$MEASUREMENT");
    dw.writeInt(70, 1);
    // The value 4 declares millimetres, which has to agree with the factor 0.25 applied to every
    // coordinate.
    dw.writeString(9, "$INSUNITS");
    dw.writeInt(70, 4);
    dw.writeString(9, "$LUNITS");
    dw.writeInt(70, 2);
    dw.writeString(9, "$LWDISPLAY");
    dw.writeInt(290, 1);
    // Closes the section that writeHeader() began; the variables above are still part of it.
    dw.writeSectionEnd();

    dw.writeSectionHead("TABLES");
    dxf.writeVPort(dw, w, h);
    dw.writeLineTypeTableHead();
    // Every name that lineTypeName() can return must be in this list, or an entity would refer to
    // an undeclared line type.
    for (const char *lineType :
         {"BYBLOCK", "BYLAYER", "CONTINUOUS", "DASHED2", "DOT", "DOT2", "DOTX2", "DASHDOT2", "DIVIDE2"})
        dxf.writeLineType(dw, DxfLineTypeData(lineType, 0));
    dw.writeTableEnd();
    dw.writeLayerTableHead();
    // Layer "0" is the only one declared, so entity attributes must name no other.
    dxf.writeLayer(dw, DxfLayerData("0", 0), DxfAttributes(std::string(), 7, 25, "CONTINUOUS"));
    dw.writeTableEnd();
    dxf.writeStyle(dw);
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.writeAppIdTableHead();
    dw.writeAppIdEntryHead();
    dw.writeString(2, "ACAD");
    dw.writeInt(70, 0);
    dw.writeTableEnd();
    dxf.writeDimStyle(dw, 2.5, 1.25, 0.625, 0.625, 2.5);
    dxf.writeBlockRecord(dw);
    dw.writeTableEnd();
    dw.writeSectionEnd();

    dw.writeSectionHead("BLOCKS");
    // The blocks are opened and closed empty; the drawing's content goes into ENTITIES.
    for (const char *block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(dw, DxfBlockData(block, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, block);
    }
    dw.writeSectionEnd();

    dw.writeSectionHead("ENTITIES");
    // The order of the calls is the order of the entities in the file, so the ascending item order
    // carries over to the drawing.
    for (PvItem *item : page->topLevelItems(Qt::AscendingOrder))
        writeItem(item);
    dw.writeSectionEnd();

    dxf.writeObjects(dw, w, h);
    dw.writeSectionEnd();
    dw.writeEndOfFile();
}

// Scene y runs down and drawing y runs up. With a page height of 1188, scene (40, 1188) becomes
// (10, 0) and scene (40, 0) becomes (10, 297).
QPointF PvDxfExport::toDxf(const QPointF &scenePoint) const
{
    return QPointF(scenePoint.x() * 0.25, (m_pageHeight - scenePoint.y()) * 0.25);
}
