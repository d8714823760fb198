#pragma once

#include "PvStyle.h"

#include <QColor>
#include <QtGlobal>

class QPen;

// The line attribute of every outlined item. Code 0 in each enumeration, width 0 and the
// sentinels of PvStyle.h mark a field undefined, so that one pen can summarise a selection
// (merge) or carry a change of a single field (apply).
class PvPen
{
public:
    enum PenStyle : qint32 {
        UndefinedStyle = 0,
        NoLine = 1,
        SolidLine = 2,
        DashLine = 3,
        DotLine = 4,
        WideDashLine = 5,   // dash 1, gap 3 (multiples of the width)
        WiderDashLine = 6,  // dash 1, gap 5
        DashDotLine = 7,
        DashDotDotLine = 8
    };
    enum PenCapStyle : qint32 { UndefinedCap = 0, FlatCap = 1, SquareCap = 2, RoundCap = 3 };
    enum PenJoinStyle : qint32 { UndefinedJoin = 0, MiterJoin = 1, BevelJoin = 2, RoundJoin = 3 };
    // Stored only; the items apply it when they paint. Automatic leaves horizontal and vertical
    // lines unsmoothed.
    enum PenAntialiasing : qint32 { UndefinedAntialiasing = 0, AlwaysSmooth = 1, AutoSmooth = 2, NeverSmooth = 3 };

    PvPen();
    PvPen(PenStyle style, double width, const QColor &color, const QColor &bkColor);

    bool operator==(const PvPen &other) const;

    Qt::PenCapStyle qtCapStyle() const;
    Qt::PenJoinStyle qtJoinStyle() const;

    // Fills the one shared line pen and returns it; null for an undefined or no line. The next
    // call overwrites it, so callers that set more (cosmetic, a scaled width) set it each time.
    QPen *cachedQPen() const;
    QPen toQPen() const;

    // A broken line whose gaps are painted in bkColor by a solid pen underneath.
    bool hasBackground() const;
    QPen *backgroundQPen() const;

    static QPen *selectionPen();
    static QPen *fineSelectionPen();

    void normalize();
    void apply(const PvPen &change);
    void merge(const PvPen &other);

    PenStyle style = NoLine;
    double width = 1.0;               // scene units
    QColor color = QColor(Qt::black); // its alpha is the line's transparency
    QColor bkColor = Pv::noColor;
    PenCapStyle cap = RoundCap;
    PenJoinStyle join = RoundJoin;
    PenAntialiasing antialiasing = AlwaysSmooth;
};
