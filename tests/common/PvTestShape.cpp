/*
 * Draws a list of points as a polygon or an open line through the shape base's painting. The
 * geometry path is built anew from the points on each call, and painting uses that same path, so
 * both follow the points and the closed flag.
 */
#include "PvTestShape.h"

PvTestShape::PvTestShape(const QPolygonF &points, bool closed, int id)
    : PvItemShape(id)
    , m_points(points)
    , m_closed(closed)
{
    m_kind = PolygonKind;
}

PvItem *PvTestShape::clone(PvItem *parentItem) const
{
    auto *copy = new PvTestShape(m_points, m_closed);
    copy->copyFrom(this, parentItem);
    return copy;
}

QString PvTestShape::tagName() const
{
    return QStringLiteral("polygon");
}

QString PvTestShape::displayName() const
{
    return QStringLiteral("Polygon");
}

QPainterPath PvTestShape::geometryPath() const
{
    QPainterPath path;
    // first() must not be called on an empty list; no points give an empty path.
    if (m_points.isEmpty())
        return path;
    path.moveTo(m_points.first());
    for (int i = 1; i < m_points.size(); ++i)
        path.lineTo(m_points[i]);
    if (m_closed)
        path.closeSubpath();
    return path;
}

bool PvTestShape::isSolid(bool outlineMode) const
{
    // The flag can only add solidity: when it is off, the base class decides for the given mode.
    return solid || PvItemShape::isSolid(outlineMode);
}

QRectF PvTestShape::boundingRect() const
{
    QRectF rect = m_points.boundingRect();
    // A stroke lies half on each side of the outline, so a pen 8 wide needs 4 more around the
    // points.
    adjustBoundingRect(rect, hasPen() ? pen().width / 2.0 : 0.0);
    return rect;
}

void PvTestShape::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!isPaintable())
        return;
    beginPaint(painter);
    paintPath(painter, geometryPath(), true, true);
    endPaint(painter);
}
