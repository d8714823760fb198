#pragma once

#include "DxfAttributes.h"

#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSet>
#include <QString>

#include <memory>
#include <string>

class DxfEngine;
class DxfWriterA;
class PvBrush;
class PvDocument;
class PvItem;
class PvItemEllipse;
class PvItemText;
class PvPage;
class PvPen;

// One DXF export: every page of a document as its own AC1015 file, its items as LINE,
// LWPOLYLINE, HATCH, CIRCLE, ARC, ELLIPSE and TEXT entities on layer "0" of model space, in
// millimetres with the y axis upward and the page's lower left corner at the origin. Groups are
// flattened into their members; pictures have no counterpart and are left out.
class PvDxfExport
{
    Q_DECLARE_TR_FUNCTIONS(PvDxfExport)
public:
    enum Result { NoFailure = 0, OpenFailed = 1, WriterFailed = 2, WriteFailed = 3 };

    PvDxfExport(const QString &basePath, bool autoBlackWhite);
    ~PvDxfExport();
    PvDxfExport(const PvDxfExport &) = delete;
    PvDxfExport &operator=(const PvDxfExport &) = delete;

    // The pages in order; stops at the first page that fails, the pages before it stay written.
    bool exportPages(PvDocument *document);
    bool exportPage(PvPage *page);

    int result() const { return m_result; }
    QString errorText() const { return m_errorText; }
    // base.dxf for a single page, base.<page name>.dxf for each of several; exportPage writes
    // base.<page name> (2).dxf where an earlier page of the export took that name.
    QString fileName(const PvPage *page) const;

    // Colour index; black is 7 with the black/white option, else 250.
    int aciColor(const QColor &color) const;
    // 0xRRGGBB; -1 (none) for black with the black/white option.
    int trueColor(const QColor &color) const;
    // Pen width in scene units to a DXF line weight (hundredths of a millimetre).
    static int lineWeight(double penWidth);
    static std::string lineTypeName(int penStyle);

private:
    QString fileStem(const PvPage *page) const;
    void writePage(PvPage *page);
    void writeItem(PvItem *item);
    void writeGroup(PvItem *group);
    void writeShape(PvItem *item);
    void writeLines(const QList<QPolygonF> &polygons, const PvPen &pen);
    void writeHatch(const QList<QPolygonF> &polygons, const PvBrush &brush);
    void writeEllipse(PvItemEllipse *item);
    void writeText(PvItemText *item);

    // The palette entry nearest to a colour outside the fixed table.
    static int searchPalette(const QColor &rgb);
    QList<QPolygonF> scenePolygons(const PvItem *item) const;
    DxfAttributes penAttributes(const PvPen &pen) const;
    // Scene point to drawing point, millimetres.
    QPointF toDxf(const QPointF &scenePoint) const;

    std::unique_ptr<DxfEngine> m_dxf;
    std::unique_ptr<DxfWriterA> m_writer;
    double m_pageWidth = -1.0;
    double m_pageHeight = -1.0;
    int m_result = NoFailure;
    QString m_errorText;
    QString m_basePath;
    // The file names this export handed out, so that no page overwrites another.
    QSet<QString> m_takenNames;
    bool m_autoBlackWhite;
    mutable QHash<QRgb, int> m_colorIndices;
};
