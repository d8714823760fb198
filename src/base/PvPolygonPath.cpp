#include "PvPolygonPath.h"

#include "PvGeometry.h"

#include <QGraphicsItem>
#include <QPainterPathStroker>
#include <QtGui/private/qbezier_p.h>

#include <algorithm>
#include <cmath>

namespace {

QPointF toPoint(const QPainterPath::Element &e)
{
    return QPointF(e.x, e.y);
}

// Distance from p to the rectangle, 0 inside it.
double distanceToRect(const QRectF &r, const QPointF &p)
{
    const double dx = qMax(qMax(r.left() - p.x(), 0.0), p.x() - r.right());
    const double dy = qMax(qMax(r.top() - p.y(), 0.0), p.y() - r.bottom());
    return std::hypot(dx, dy);
}

QRectF pointsBounds(std::initializer_list<QPointF> points)
{
    double minX = points.begin()->x(), maxX = minX;
    double minY = points.begin()->y(), maxY = minY;
    for (const QPointF &q : points) {
        minX = qMin(minX, q.x());
        maxX = qMax(maxX, q.x());
        minY = qMin(minY, q.y());
        maxY = qMax(maxY, q.y());
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

bool strokeContains(const QPainterPath &segment, double width, const QPointF &p)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    return stroker.createStroke(segment).contains(p);
}

} // namespace

PvPolygonPath::PvPolygonPath(const QPainterPath &path, bool closed, bool selectAll)
    : m_closed(closed),
      m_path(path),
      m_nodeFlags(path.elementCount(), selectAll ? quint8(NodeSelected) : quint8(0))
{
}

PvPolygonPath::PvPolygonPath(const PvPolygonPath &other)
    : m_closed(other.m_closed), m_path(other.m_path), m_nodeFlags(other.m_nodeFlags)
{
}

PvPolygonPath &PvPolygonPath::operator=(const PvPolygonPath &other)
{
    m_closed = other.m_closed;
    m_path = other.m_path;
    m_nodeFlags = other.m_nodeFlags;
    if (m_closed && m_path.elementCount() > 2)
        m_path.closeSubpath();
    if (m_path.elementCount() <= 3)
        m_closed = false;
    syncFlags();
    structureChanged();
    return *this;
}

void PvPolygonPath::syncFlags()
{
    m_nodeFlags.resize(m_path.elementCount());
}

void PvPolygonPath::moveTo(const QPointF &p, quint8 flags)
{
    // QPainterPath drops points that are not finite; the last byte must then stay its owner's.
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return;
    m_path.moveTo(p);
    syncFlags();
    m_nodeFlags.last() = flags;
    structureChanged();
}

void PvPolygonPath::lineTo(const QPointF &p, quint8 flags)
{
    const int before = m_path.elementCount();
    m_path.lineTo(p);
    if (m_path.elementCount() == before)
        return;
    syncFlags();
    m_nodeFlags.last() = flags;
    structureChanged();
}

void PvPolygonPath::lineToNudged(const QPointF &p)
{
    const int before = m_path.elementCount();
    lineTo(p, 0);
    // An empty path starts with an implicit move to the origin and then drops a line to (0, 0).
    if (m_path.elementCount() == before || m_path.elementCount() == 1) {
        lineTo(p + QPointF(0.001, 0.001), 0);
        setElementPosition(before, p, true);
    }
}

void PvPolygonPath::cubicTo(const QPointF &c1, const QPointF &c2, const QPointF &end, quint8 flags)
{
    const int before = m_path.elementCount();
    m_path.cubicTo(c1, c2, end);
    if (m_path.elementCount() == before)
        return;
    syncFlags();
    const int n = m_nodeFlags.size();
    m_nodeFlags[n - 1] = flags;
    if (n >= 3) {
        m_nodeFlags[n - 2] = 0;
        m_nodeFlags[n - 3] = 0;
    }
    structureChanged();
}

void PvPolygonPath::cubicTo(double c1x, double c1y, double c2x, double c2y, double endX,
                            double endY, quint8 flags)
{
    cubicTo(QPointF(c1x, c1y), QPointF(c2x, c2y), QPointF(endX, endY), flags);
}

bool PvPolygonPath::close()
{
    if (m_path.elementCount() >= 3) {
        m_path.closeSubpath();
        m_closed = true;
    } else {
        m_closed = false;
    }
    syncFlags();
    structureChanged();
    return m_closed;
}

int PvPolygonPath::elementType(int i) const
{
    if (i < 0 || i >= m_path.elementCount())
        return -1;
    return m_path.elementAt(i).type;
}

QPointF PvPolygonPath::elementPosition(int i) const
{
    if (i < 0 || i >= m_path.elementCount())
        return QPointF();
    return toPoint(m_path.elementAt(i));
}

void PvPolygonPath::setElementPosition(int i, const QPointF &p, bool withTwin)
{
    if (i < 0 || i >= m_path.elementCount())
        return;
    m_path.setElementPositionAt(i, p.x(), p.y());
    if (m_closed && withTwin) {
        int twin = -1;
        if (isSubpathEnd(i))
            twin = subpathStart(i);
        else if (elementType(i) == QPainterPath::MoveToElement)
            twin = subpathEnd(i);
        if (twin >= 0 && twin != i)
            m_path.setElementPositionAt(twin, p.x(), p.y());
    }
    invalidateBounds();
}

QRectF PvPolygonPath::boundingRect() const
{
    if (m_bounds.width() <= 0.0 || m_bounds.height() <= 0.0)
        m_bounds = m_path.boundingRect();
    return m_bounds;
}

bool PvPolygonPath::isValid() const
{
    const int n = m_path.elementCount();
    if (n <= 1 || m_nodeFlags.size() != n)
        return false;
    const QRectF r = boundingRect();
    return r.width() > PvGeometry::samePointTolerance || r.height() > PvGeometry::samePointTolerance;
}

void PvPolygonPath::reverse()
{
    if (m_closed)
        return;
    m_path = m_path.toReversed();
    std::reverse(m_nodeFlags.begin(), m_nodeFlags.end());
    syncFlags();
    structureChanged();
}

bool PvPolygonPath::isSubpathStart(int i) const
{
    if (i < 0 || i >= m_path.elementCount())
        return false;
    return i == 0 || elementType(i) == QPainterPath::MoveToElement;
}

int PvPolygonPath::subpathStart(int i) const
{
    if (!m_closed)
        return 0;
    const QVector<int> &moves = moveIndices();
    const auto after = std::upper_bound(moves.cbegin(), moves.cend(), i);
    return after == moves.cbegin() ? 0 : *(after - 1);
}

bool PvPolygonPath::isSubpathEnd(int i) const
{
    const int n = m_path.elementCount();
    if (i < 0 || i >= n)
        return false;
    return i == n - 1 || elementType(i + 1) == QPainterPath::MoveToElement;
}

int PvPolygonPath::subpathEnd(int i) const
{
    const int n = m_path.elementCount();
    if (!m_closed || n == 0)
        return n - 1;
    const QVector<int> &moves = moveIndices();
    const auto next = std::upper_bound(moves.cbegin(), moves.cend(), qMax(i, 0));
    return next == moves.cend() ? n - 1 : *next - 1;
}

bool PvPolygonPath::isClosingNode(int i) const
{
    return m_closed && isSubpathEnd(i);
}

int PvPolygonPath::subpathElementCount(int i) const
{
    const int n = m_path.elementCount();
    if (n == 0)
        return 0;
    const int s = subpathStart(i);
    const QVector<int> &moves = moveIndices();
    const auto next = std::upper_bound(moves.cbegin(), moves.cend(), s);
    return (next == moves.cend() ? n : *next) - s;
}

bool PvPolygonPath::isControlPoint(int i) const
{
    const int n = m_path.elementCount();
    if (i < 0 || i >= n)
        return false;
    const int type = m_path.elementAt(i).type;
    if (type == QPainterPath::CurveToElement)
        return true;
    return type == QPainterPath::CurveToDataElement && i + 1 < n
           && m_path.elementAt(i + 1).type == QPainterPath::CurveToDataElement;
}

bool PvPolygonPath::isCurveStart(int i) const
{
    return i > 0 && i + 2 < m_path.elementCount()
           && m_path.elementAt(i + 1).type == QPainterPath::CurveToDataElement
           && m_path.elementAt(i + 2).type == QPainterPath::CurveToDataElement;
}

void PvPolygonPath::structureChanged()
{
    invalidateBounds();
    m_moveIndicesKnown = false;
    m_moveIndices.clear();
}

const QVector<int> &PvPolygonPath::moveIndices() const
{
    if (!m_moveIndicesKnown) {
        m_moveIndices.clear();
        const int n = m_path.elementCount();
        for (int i = 0; i < n; ++i) {
            if (m_path.elementAt(i).type == QPainterPath::MoveToElement)
                m_moveIndices.append(i);
        }
        m_moveIndicesKnown = true;
    }
    return m_moveIndices;
}

quint8 PvPolygonPath::nodeFlags(int i) const
{
    if (i < 0 || i >= m_nodeFlags.size())
        return 0;
    return m_nodeFlags.at(i);
}

bool PvPolygonPath::hasNodeFlags(int i, quint8 bits) const
{
    if (i < 0 || i >= m_nodeFlags.size())
        return false;
    return (m_nodeFlags.at(i) & bits) == bits;
}

void PvPolygonPath::copyToTwin(int i)
{
    if (!m_closed)
        return;
    int twin = -1;
    if (isSubpathEnd(i))
        twin = subpathStart(i);
    else if (elementType(i) == QPainterPath::MoveToElement)
        twin = subpathEnd(i);
    if (twin >= 0 && twin < m_nodeFlags.size())
        m_nodeFlags[twin] = m_nodeFlags.at(i);
}

void PvPolygonPath::setNodeFlags(int i, quint8 bits)
{
    if (i < 0 || i >= m_nodeFlags.size())
        return;
    m_nodeFlags[i] |= bits;
    copyToTwin(i);
}

void PvPolygonPath::clearNodeFlags(int i, quint8 bits)
{
    if (i < 0 || i >= m_nodeFlags.size())
        return;
    m_nodeFlags[i] &= quint8(~bits);
    copyToTwin(i);
}

void PvPolygonPath::toggleNodeFlags(int i, quint8 bits)
{
    if (hasNodeFlags(i, bits))
        clearNodeFlags(i, bits);
    else
        setNodeFlags(i, bits);
}

int PvPolygonPath::segmentAt(double width, const QPointF &p) const
{
    const int n = m_path.elementCount();
    // A stroke never reaches farther than half its width (a square cap's corner at most
    // width / √2) beyond the control points; outside that box there is nothing to stroke.
    const double reach = qMax(qAbs(width), 1.0) + 1.0;
    for (int i = 1; i < n; ++i) {
        const QPainterPath::Element &e = m_path.elementAt(i);
        if (e.type == QPainterPath::LineToElement) {
            const QPointF a = toPoint(m_path.elementAt(i - 1));
            const QPointF b = toPoint(e);
            if (distanceToRect(pointsBounds({a, b}), p) > reach)
                continue;
            QPainterPath segment(a);
            segment.lineTo(b);
            if (strokeContains(segment, width, p))
                return i;
        } else if (e.type == QPainterPath::CurveToElement && isCurveStart(i)) {
            const QPointF a = toPoint(m_path.elementAt(i - 1));
            const QPointF c1 = toPoint(e);
            const QPointF c2 = toPoint(m_path.elementAt(i + 1));
            const QPointF b = toPoint(m_path.elementAt(i + 2));
            if (distanceToRect(pointsBounds({a, c1, c2, b}), p) <= reach) {
                QPainterPath segment(a);
                segment.cubicTo(c1, c2, b);
                if (strokeContains(segment, width, p))
                    return i + 2;
            }
            i += 2;
        }
    }
    return 0;
}

double PvPolygonPath::curveParameterAt(double width, const QPointF &p) const
{
    const int b = segmentAt(width, p);
    if (b < 3)
        return 0.0;
    QPainterPath cubic(elementPosition(b - 3));
    cubic.cubicTo(elementPosition(b - 2), elementPosition(b - 1), elementPosition(b));

    // Coarse to fine in steps of 0.1, 0.01 and 0.001; counted in whole steps so that the
    // bounds are hit exactly.
    double bestT = 0.0;
    double bestDistance = 1000000.0;
    const auto search = [&](double from, double to, int stepsPerUnit) {
        const int first = qRound(from * stepsPerUnit);
        const int last = qRound(to * stepsPerUnit);
        for (int k = first; k <= last; ++k) {
            const double t = double(k) / stepsPerUnit;
            const QPointF q = cubic.pointAtPercent(t);
            const double d = qAbs(q.x() - p.x()) + qAbs(q.y() - p.y());
            if (d < bestDistance) {
                bestDistance = d;
                bestT = t;
            }
        }
    };
    search(0.0, 1.0, 10);
    search(qMax(0.0, bestT - 0.1), qMin(1.0, bestT + 0.1), 100);
    search(qMax(0.0, bestT - 0.01), qMin(1.0, bestT + 0.01), 1000);
    return bestT;
}

QPointF PvPolygonPath::nearestNode(const QPointF &p, bool skipSelected, int index,
                                   bool *found) const
{
    QPointF result = p;
    double best = PvGeometry::searchLimit;
    if (found)
        *found = false;
    // While a control point is dragged it may snap to any node; while a node is dragged all
    // selected nodes move with it and must not attract it.
    const bool draggingControlPoint = index >= 0 && isControlPoint(index);
    const int n = m_path.elementCount();
    for (int i = 0; i < n; ++i) {
        if (isControlPoint(i))
            continue;
        if (!draggingControlPoint && skipSelected && (m_nodeFlags.value(i) & NodeSelected))
            continue;
        const QPointF q = toPoint(m_path.elementAt(i));
        const double d = PvGeometry::distance(p, q);
        if (d < best) {
            best = d;
            result = q;
            if (found)
                *found = true;
        }
    }
    return result;
}

QPointF PvPolygonPath::nearestPathPoint(const QPointF &p, bool skipSelected, int index,
                                        QList<QLineF> *lines, bool *found,
                                        double lineDistance) const
{
    QPointF result = p;
    double best = PvGeometry::searchLimit;
    if (found)
        *found = false;
    const bool draggingControlPoint = index >= 0 && isControlPoint(index);

    const auto visitSegment = [&](const QPointF &a, const QPointF &b) {
        const QPointF q = PvGeometry::nearestPointOnSegment(a, b, p);
        const double d = PvGeometry::distance(q, p);
        if (d < best) {
            best = d;
            result = q;
            if (found)
                *found = true;
        }
        if (lines && d < lineDistance)
            lines->append(QLineF(a, b));
    };
    const auto selected = [this](int i) { return (m_nodeFlags.value(i) & NodeSelected) != 0; };
    // Whether the segment ending at node `end` (a cubic when its first control point is given)
    // takes part in the search.
    const auto considered = [&](int start, int end, int firstControl) {
        if (draggingControlPoint)
            return firstControl < 0 || (index != firstControl && index != firstControl + 1);
        return !(skipSelected && (selected(start) || selected(end)));
    };

    // Every end of a considered segment lies on the path, so the nearest of them bounds the
    // result from above. A cubic whose control box lies farther than that bound cannot hold the
    // result and need not be flattened; the answer is the same as with every cubic flattened.
    const int n = m_path.elementCount();
    double bound = best;
    for (int i = 1; i < n; ++i) {
        const int type = m_path.elementAt(i).type;
        int end = i;
        if (type == QPainterPath::CurveToElement && isCurveStart(i))
            end = i + 2;
        else if (type != QPainterPath::LineToElement)
            continue;
        if (considered(i - 1, end, end == i ? -1 : i)) {
            bound = qMin(bound, PvGeometry::distance(p, toPoint(m_path.elementAt(i - 1))));
            bound = qMin(bound, PvGeometry::distance(p, toPoint(m_path.elementAt(end))));
        }
        i = end;
    }

    for (int i = 1; i < n; ++i) {
        const QPainterPath::Element &e = m_path.elementAt(i);
        if (e.type == QPainterPath::LineToElement) {
            if (considered(i - 1, i, -1))
                visitSegment(toPoint(m_path.elementAt(i - 1)), toPoint(e));
        } else if (e.type == QPainterPath::CurveToElement && isCurveStart(i)) {
            const int start = i - 1;
            const int end = i + 2;
            i += 2;
            if (!considered(start, end, start + 1))
                continue;
            const QBezier bezier = QBezier::fromPoints(
                toPoint(m_path.elementAt(start)), toPoint(e),
                toPoint(m_path.elementAt(start + 2)), toPoint(m_path.elementAt(end)));
            // The curve lies inside its control points' box.
            const double boxDistance = distanceToRect(
                pointsBounds({bezier.pt1(), bezier.pt2(), bezier.pt3(), bezier.pt4()}), p);
            if (boxDistance > bound + 1e-6 && (!lines || boxDistance > lineDistance + 1e-6))
                continue;
            const QPolygonF pieces = bezier.toPolygon(0.1);
            for (int k = 1; k < pieces.size(); ++k)
                visitSegment(pieces.at(k - 1), pieces.at(k));
        }
    }
    return result;
}

void PvPolygonPath::countElements(int *selectedNodes, int *selectedNodesToo, int *selectedLines,
                                  int *selectedCurves, int *selectedInnerNodes,
                                  int *selectedEndNodes, int *curveAttachments,
                                  int *closedPolygons, int *combinedPolygons) const
{
    const auto add = [](int *counter, int amount) {
        if (counter)
            *counter += amount;
    };
    const int n = m_path.elementCount();
    bool previousSelected = false;
    bool segmentIsCubic = false;
    int subpaths = 0;
    for (int i = 0; i < n; ++i) {
        int type = m_path.elementAt(i).type;
        if (type == QPainterPath::MoveToElement && m_closed) {
            ++subpaths;
            if (subpaths == 1) {
                add(closedPolygons, 1);
            } else if (subpaths == 2) {
                add(closedPolygons, -1);
                add(combinedPolygons, 1);
            }
        } else if (type == QPainterPath::CurveToElement) {
            if (previousSelected) {
                segmentIsCubic = true;
                add(curveAttachments, 1);
            }
            if (!isCurveStart(i))
                continue;
            i += 2;
            type = m_path.elementAt(i).type;
        }

        if (!(m_nodeFlags.value(i) & NodeSelected)) {
            previousSelected = false;
            segmentIsCubic = false;
            continue;
        }
        // The move node of a closed subpath is counted through its twin, the closing node.
        if (!(type == QPainterPath::MoveToElement && m_closed)) {
            add(selectedNodes, 1);
            add(selectedNodesToo, 1);
        }
        if (previousSelected)
            add(segmentIsCubic ? selectedCurves : selectedLines, 1);
        previousSelected = true;
        if (m_closed || (i != 0 && i != n - 1))
            add(selectedInnerNodes, 1);
        else
            add(selectedEndNodes, 1);
        if (type == QPainterPath::CurveToDataElement)
            add(curveAttachments, 1);
        segmentIsCubic = false;
    }
}

bool PvPolygonPath::hasOneSelectedEnd() const
{
    if (m_closed || m_nodeFlags.isEmpty())
        return false;
    const bool first = m_nodeFlags.first() & NodeSelected;
    const bool last = m_nodeFlags.last() & NodeSelected;
    return first != last;
}

PvPolygonPath PvPolygonPath::mappedToScene(const QGraphicsItem *item) const
{
    PvPolygonPath mapped(*this);
    if (item) {
        mapped.m_path = item->mapToScene(m_path);
        mapped.structureChanged();
    }
    return mapped;
}

PvPolygonPath PvPolygonPath::mappedFromScene(const QGraphicsItem *item) const
{
    PvPolygonPath mapped(*this);
    if (item) {
        mapped.m_path = item->mapFromScene(m_path);
        mapped.structureChanged();
    }
    return mapped;
}

QPolygonF PvPolygonPath::sceneNodePolygon(const QGraphicsItem *item) const
{
    QPolygonF nodes;
    const int n = m_path.elementCount();
    for (int i = 0; i < n; ++i) {
        if (isControlPoint(i))
            continue;
        const QPointF q = toPoint(m_path.elementAt(i));
        nodes << (item ? item->mapToScene(q) : q);
    }
    return nodes;
}
