/*
 * Turns a line attribute into Qt pens and combines attributes for editing several items. For
 * painting, cachedQPen() and backgroundQPen() refill two shared pens from the fields, while the
 * selection pens are built once. For editing, merge() folds pens into one and marks differing
 * fields undefined, apply() copies only the defined fields of a change, and normalize() replaces
 * what is still undefined with drawable values.
 */
#include "PvPen.h"

#include <QPen>
#include <QVector>
#include <cmath>

namespace {

// Relative tolerance of widths: a typed width and its round trip through a file compare equal.
bool sameWidth(double a, double b)
{
    // Multiplying instead of dividing keeps zero usable: the undefined width 0 equals only 0,
    // since against 1 the test reads 1e12 <= 0.
    return std::fabs(a - b) * 1e12 <= qMin(std::fabs(a), std::fabs(b));
}

// Lives for the whole run; handed out by pointer so that painting builds no pen per item.
QPen &sharedLinePen()
{
    static QPen pen;
    return pen;
}

QPen &sharedBackgroundPen()
{
    static QPen pen;
    return pen;
}

// Built once and never freed: items keep painting with them until the process ends.
QPen *buildSelectionPen(double width)
{
    QPen *pen = new QPen(QBrush(Qt::black), width, Qt::SolidLine);
    // A cosmetic pen keeps its width on the screen at every zoom.
    pen->setCosmetic(true);
    return pen;
}

} // namespace

PvPen::PvPen() = default;

PvPen::PvPen(PenStyle style, double width, const QColor &color, const QColor &bkColor)
    : style(style), width(width), color(color), bkColor(bkColor)
{
}

bool PvPen::operator==(const PvPen &other) const
{
    return style == other.style && cap == other.cap && join == other.join && antialiasing == other.antialiasing
        && color == other.color && bkColor == other.bkColor && sameWidth(width, other.width);
}

Qt::PenCapStyle PvPen::qtCapStyle() const
{
    switch (cap) {
    case FlatCap:
        return Qt::FlatCap;
    case SquareCap:
        return Qt::SquareCap;
    // Also takes UndefinedCap, in line with normalize(), which makes it RoundCap.
    default:
        return Qt::RoundCap;
    }
}

Qt::PenJoinStyle PvPen::qtJoinStyle() const
{
    switch (join) {
    case MiterJoin:
        return Qt::MiterJoin;
    case BevelJoin:
        return Qt::BevelJoin;
    default:
        return Qt::RoundJoin;
    }
}

QPen *PvPen::cachedQPen() const
{
    if (style == UndefinedStyle || style == NoLine)
        return nullptr;
    // The pen still holds the previous caller's values, so style, width, colour, cap and join are
    // all set again below.
    QPen &pen = sharedLinePen();
    switch (style) {
    case SolidLine:
        pen.setStyle(Qt::SolidLine);
        break;
    case DashLine:
        pen.setStyle(Qt::DashLine);
        break;
    case DotLine:
        pen.setStyle(Qt::DotLine);
        break;
    case WideDashLine: {
        // Qt counts dash patterns in pen widths: at width 2 this draws 2 units and leaves 6. The
        // static vector spares building it at each paint.
        static const QVector<qreal> pattern{1, 3};
        pen.setDashPattern(pattern);
        break;
    }
    case WiderDashLine: {
        static const QVector<qreal> pattern{1, 5};
        pen.setDashPattern(pattern);
        break;
    }
    case DashDotLine:
        pen.setStyle(Qt::DashDotLine);
        break;
    case DashDotDotLine:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    // Codes above DashDotDotLine give a pen that draws nothing, not a null pointer.
    default:
        pen.setStyle(Qt::NoPen);
        break;
    }
    pen.setWidthF(width);
    pen.setColor(color);
    pen.setCapStyle(qtCapStyle());
    pen.setJoinStyle(qtJoinStyle());
    return &pen;
}

QPen PvPen::toQPen() const
{
    // Returns a copy, which later calls of cachedQPen() do not change.
    if (const QPen *pen = cachedQPen())
        return *pen;
    return QPen(Qt::NoPen);
}

// Relies on the order of PenStyle: the broken styles must stay together between SolidLine and
// DashDotDotLine.
bool PvPen::hasBackground() const
{
    // Only the broken styles have gaps; codes above them draw no line at all.
    return style > SolidLine && style <= DashDotDotLine && bkColor.isValid() && !Pv::sameRgb(bkColor, Pv::noColor);
}

QPen *PvPen::backgroundQPen() const
{
    if (!hasBackground())
        return nullptr;
    // Separate from the line pen, so that a caller can hold both at once. Same width, cap and join
    // make the solid line cover exactly the course of the broken one.
    QPen &pen = sharedBackgroundPen();
    pen.setStyle(Qt::SolidLine);
    pen.setWidthF(width);
    pen.setColor(bkColor);
    pen.setCapStyle(qtCapStyle());
    pen.setJoinStyle(qtJoinStyle());
    return &pen;
}

QPen *PvPen::selectionPen()
{
    static QPen *pen = buildSelectionPen(0.75);
    return pen;
}

QPen *PvPen::fineSelectionPen()
{
    static QPen *pen = buildSelectionPen(0.5);
    return pen;
}

void PvPen::normalize()
{
    // An undefined style becomes a solid line, not NoLine, so normalizing a mixed selection's pen
    // makes it visible.
    if (style == UndefinedStyle)
        style = SolidLine;
    if (width == 0.0)
        width = 1.0;
    Pv::normalizeColor(color, qRgb(0, 0, 0));
    Pv::normalizeColor(bkColor, qRgb(0, 0, 0));
    if (cap == UndefinedCap)
        cap = RoundCap;
    if (join == UndefinedJoin)
        join = RoundJoin;
    if (antialiasing == UndefinedAntialiasing)
        antialiasing = AlwaysSmooth;
}

// A change must have its other fields set undefined first. A default PvPen is not an empty change:
// its NoLine and width 1.0 would be copied.
void PvPen::apply(const PvPen &change)
{
    if (change.style != UndefinedStyle)
        style = change.style;
    if (change.width != 0.0)
        width = change.width;
    Pv::applyColor(color, change.color);
    Pv::applyColor(bkColor, change.bkColor);
    if (change.cap != UndefinedCap)
        cap = change.cap;
    if (change.join != UndefinedJoin)
        join = change.join;
    if (change.antialiasing != UndefinedAntialiasing)
        antialiasing = change.antialiasing;
    // Fields undefined on both sides get defaults here: a merged pen with style 0 that receives
    // only a colour ends up solid.
    normalize();
}

void PvPen::merge(const PvPen &other)
{
    // An unoutlined item has no line values worth showing, so the outlined one's values stand
    // for the selection, with the style left undefined.
    if (style == NoLine) {
        // Two unoutlined items leave the pen as it is, with NoLine.
        if (other.style != NoLine) {
            *this = other;
            // Must follow the copy, which would otherwise bring in the other pen's style.
            style = UndefinedStyle;
        }
        return;
    }
    if (other.style == NoLine) {
        style = UndefinedStyle;
        return;
    }
    if (style != other.style)
        style = UndefinedStyle;
    // Undefined is lasting: widths 1 and 2 give 0, and a third pen of width 2 differs from 0 and
    // leaves it so.
    if (!sameWidth(width, other.width))
        width = 0.0;
    Pv::mergeColor(color, other.color);
    Pv::mergeColor(bkColor, other.bkColor);
    if (cap != other.cap)
        cap = UndefinedCap;
    if (join != other.join)
        join = UndefinedJoin;
    if (antialiasing != other.antialiasing)
        antialiasing = UndefinedAntialiasing;
}
