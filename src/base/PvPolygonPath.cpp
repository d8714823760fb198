/*
 * Holds an editable polygon as a QPainterPath with a parallel list of flag bytes, one per path
 * element, and derives changed polygons from it for node editing. A closed subpath ends on an
 * element lying on its move element; edits of position or flags through either one can be carried
 * to the other. Appending methods change the path first, then resize the flag list, then drop the
 * cached bounds and move indices. The editing methods that return a path leave this object as it
 * is and copy it element by element, replacing the parts that the selection or an index picks out.
 */
#include "PvPolygonPath.h"

#include "PvBezierFit.h"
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
    // At most one of the two differences is positive on an axis, so dx and dy are the overshoot
    // past the nearer edge. For x from 0 to 10 and p.x = 13, dx is 3; with dy = 4 the distance is
    // 5.
    const double dx = qMax(qMax(r.left() - p.x(), 0.0), p.x() - r.right());
    const double dy = qMax(qMax(r.top() - p.y(), 0.0), p.y() - r.bottom());
    return std::hypot(dx, dy);
}

// Needs at least one point, as the first one seeds the limits. Points on a horizontal or vertical
// line give a rectangle without height or width; distanceToRect copes with that because it
// compares edges and does not ask whether the rectangle is empty.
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
    // The segment's outline is built as an area and tested for p, so a hit reaches about half the
    // width to either side, measured in the path's own coordinates.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    return stroker.createStroke(segment).contains(p);
}

} // namespace

// The closed mark is stored as given and the path is not touched: a closing line is added by
// close() or by assignment, not here.
PvPolygonPath::PvPolygonPath(const QPainterPath &path, bool closed, bool selectAll)
    : m_closed(closed),
      m_path(path),
      m_nodeFlags(path.elementCount(), selectAll ? quint8(NodeSelected) : quint8(0))
{
}

// The cached bounds and move indices are left out, so the copy works them out again when asked.
// Unlike assignment, this does not add a closing line or drop the closed mark, so a half-built
// closed path can be copied as it stands.
PvPolygonPath::PvPolygonPath(const PvPolygonPath &other)
    : m_closed(other.m_closed), m_path(other.m_path), m_nodeFlags(other.m_nodeFlags)
{
}

PvPolygonPath &PvPolygonPath::operator=(const PvPolygonPath &other)
{
    // Copying first and then moving makes self-assignment harmless and lets both assignments share
    // the closing steps of the move version.
    PvPolygonPath copy(other);
    return *this = std::move(copy);
}

PvPolygonPath &PvPolygonPath::operator=(PvPolygonPath &&other)
{
    m_closed = other.m_closed;
    m_path = std::move(other.m_path);
    m_nodeFlags = std::move(other.m_nodeFlags);
    // Assignment brings mark and path into line. Move, line, line with three different points gets
    // a closing line, has 4 elements and stays closed; if the second line already returns to the
    // start nothing is added, 3 elements remain and the path turns open.
    if (m_closed && m_path.elementCount() > 2)
        m_path.closeSubpath();
    if (m_path.elementCount() <= 3)
        m_closed = false;
    // A closing line added above has no byte yet; it gets 0 here.
    syncFlags();
    structureChanged();
    return *this;
}

void PvPolygonPath::syncFlags()
{
    // New bytes at the end are 0 and surplus ones are cut. It has to run after the path has grown
    // and before the last byte is written, or the flags would land on the previous element.
    m_nodeFlags.resize(m_path.elementCount());
}

void PvPolygonPath::moveTo(const QPointF &p, quint8 flags)
{
    // QPainterPath drops points that are not finite or too large (1e128 and beyond); the last
    // byte must then stay its owner's, and an empty path stays empty.
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return;
    m_path.moveTo(p);
    const int n = m_path.elementCount();
    // The element count cannot tell whether the move was taken, since QPainterPath overwrites a
    // move that directly follows another. The last element is therefore compared with p.
    if (n == 0 || m_path.elementAt(n - 1).type != QPainterPath::MoveToElement
        || toPoint(m_path.elementAt(n - 1)) != p)
        return;
    syncFlags();
    m_nodeFlags.last() = flags;
    structureChanged();
}

// QPainterPath ignores a line to its current position; the count then stays the same and the last
// byte must keep its value. A line on an empty path, or after a closed subpath, also brings in an
// implicit move, whose byte syncFlags sets to 0.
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
        // A line without length would be refused, so the element is added slightly aside and then
        // put on p, as moving an existing element has no such check. With the path at (5, 5) and p
        // the same, a line to (5.001, 5.001) is appended and then set back to (5, 5).
        lineTo(p + QPointF(0.001, 0.001), 0);
        setElementPosition(before, p, true);
    }
}

void PvPolygonPath::cubicTo(const QPointF &c1, const QPointF &c2, const QPointF &end, quint8 flags)
{
    const int before = m_path.elementCount();
    m_path.cubicTo(c1, c2, end);
    // A cubic whose four points all coincide is refused as well, and no byte may change then.
    if (m_path.elementCount() == before)
        return;
    syncFlags();
    const int n = m_nodeFlags.size();
    m_nodeFlags[n - 1] = flags;
    // A cubic takes three elements: first control point, second control point and end node. The
    // flags belong to the node, so the two bytes before it are zero.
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

// Closes the last subpath and returns the resulting mark. Below three elements there is no area to
// close and the path turns open. Unlike assignment, this leaves a path of exactly three elements
// closed.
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

// The -1 for an index out of range matches no element type, so callers may look at i + 1 or i - 1
// without checking the range first.
int PvPolygonPath::elementType(int i) const
{
    if (i < 0 || i >= m_path.elementCount())
        return -1;
    return m_path.elementAt(i).type;
}

// An index out of range gives (0, 0), which cannot be told from a node at the origin; where that
// matters the index must be checked before.
QPointF PvPolygonPath::elementPosition(int i) const
{
    if (i < 0 || i >= m_path.elementCount())
        return QPointF();
    return toPoint(m_path.elementAt(i));
}

// With withTwin, moving the move node or the closing node of a closed subpath moves both, which
// keeps the subpath shut. Without it the two may come apart. An index out of range does nothing.
void PvPolygonPath::setElementPosition(int i, const QPointF &p, bool withTwin)
{
    if (i < 0 || i >= m_path.elementCount())
        return;
    m_path.setElementPositionAt(i, p.x(), p.y());
    if (m_closed && withTwin) {
        int twin = -1;
        // The end is tested before the move, so a subpath of a single element finds itself as its
        // twin and is left out by the check below.
        if (isSubpathEnd(i))
            twin = subpathStart(i);
        else if (elementType(i) == QPainterPath::MoveToElement)
            twin = subpathEnd(i);
        if (twin >= 0 && twin != i)
            m_path.setElementPositionAt(twin, p.x(), p.y());
    }
    // Positions change but element types do not, so the cached move indices stay valid and
    // dropping the bounds is enough.
    invalidateBounds();
}

QRectF PvPolygonPath::boundingRect() const
{
    // An empty rectangle stands for bounds not yet known. A path without height, such as a
    // horizontal line, is therefore measured again at each call, with the same result.
    if (m_bounds.width() <= 0.0 || m_bounds.height() <= 0.0)
        m_bounds = m_path.boundingRect();
    return m_bounds;
}

// Besides two elements and a flag byte for each element, this asks for an extent beyond the
// tolerance in at least one direction. A horizontal line passes; a path whose points all coincide
// does not.
bool PvPolygonPath::isValid() const
{
    const int n = m_path.elementCount();
    if (n <= 1 || m_nodeFlags.size() != n)
        return false;
    const QRectF r = boundingRect();
    return r.width() > PvGeometry::samePointTolerance || r.height() > PvGeometry::samePointTolerance;
}

// Does nothing on a closed path. In an open path of one subpath with n elements, element i moves
// to n - 1 - i; reversing the bytes the same way keeps them with their nodes.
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

// An open path is treated as one piece starting at 0. Otherwise the last move at or before i is
// taken: with moves at 0, 4 and 9 and i = 6, upper_bound stops at 9 and the entry before it gives
// 4.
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

// The counterpart of subpathStart: with moves at 0, 4 and 9 and i = 6 the next move is 9, so the
// end is 8. After the last move it is the last element. An empty path gives -1, and a negative i
// counts as 0.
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

// Distance from the subpath's move to the next move or to the end of the path. In a closed path
// with moves at 0, 4 and 9 and 14 elements, i = 6 gives 9 - 4 = 5 and i = 10 gives 14 - 9 = 5.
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

// QPainterPath stores a cubic as one CurveToElement and two CurveToDataElements. The first is a
// control point; of the two data elements the one followed by another data element is the second
// control point, and the other is the end node.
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

// Tells whether a node precedes i and both data elements follow, so that a cubic can be read from
// i - 1 to i + 2 without leaving the path. The type of i itself is not tested, so callers check
// for CurveToElement first.
bool PvPolygonPath::isCurveStart(int i) const
{
    return i > 0 && i + 2 < m_path.elementCount()
           && m_path.elementAt(i + 1).type == QPainterPath::CurveToDataElement
           && m_path.elementAt(i + 2).type == QPainterPath::CurveToDataElement;
}

// Must follow each change that adds, removes or replaces elements. With stale move indices
// subpathStart and subpathEnd would name wrong elements, and flags or positions would be copied to
// the wrong twin.
void PvPolygonPath::structureChanged()
{
    invalidateBounds();
    m_moveIndicesKnown = false;
    m_moveIndices.clear();
}

// Collected on first use after a structural change, in ascending order, which the binary searches
// rely on. The reference points into the cache, so it must not be held across a change of the
// path.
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
    // With several bits given, all of them have to be set. An index out of range is false above,
    // so neighbours can be tested without a range check.
    return (m_nodeFlags.at(i) & bits) == bits;
}

// Keeps the two elements of a closed subpath's shared node equal in all their flags, so that a
// selection shows at both. The whole byte is copied, not just the bits that were changed; i must
// already be in range.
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
    // When just some of the given bits are set, the node counts as not having them, so the first
    // call sets them all and the next one clears them all.
    if (hasNodeFlags(i, bits))
        clearNodeFlags(i, bits);
    else
        setNodeFlags(i, bits);
}

// Returns the index of the end node of the first segment hit: i for a line, i + 2 for a cubic
// starting at i. 0 means no hit, since no segment can end at element 0. The box test lets a width
// of 4 reach 5 units and a width of 0 still reach 2.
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
    // A cubic has three elements after its start node, so it cannot end before element 3; no hit
    // gives 0 and leaves here too.
    if (b < 3)
        return 0.0;
    QPainterPath cubic(elementPosition(b - 3));
    cubic.cubicTo(elementPosition(b - 2), elementPosition(b - 1), elementPosition(b));

    // Coarse to fine in steps of 0.1, 0.01 and 0.001; counted in whole steps so that the
    // bounds are hit exactly.
    double bestT = 0.0;
    double bestDistance = 1000000.0;
    // Tries evenly spaced parameters and keeps the nearest point by |dx| + |dy|; among equals the
    // first wins. On a path of one cubic pointAtPercent takes the curve parameter. For a best
    // parameter of 0.437 the rounds typically give 0.4, then 0.44 from 0.30 to 0.50, then 0.437
    // from 0.43 to 0.45.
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

// Finds the nearest node closer to p than limit; one exactly at limit does not count. When there
// is none, p itself comes back, so found is what tells a hit from a miss.
QPointF PvPolygonPath::nearestNode(const QPointF &p, bool skipSelected, int index,
                                   bool *found, double limit) const
{
    QPointF result = p;
    double best = limit;
    if (found)
        *found = false;
    // A valid index names the element being dragged: only that node (with its closing twin,
    // which is the same node) is left out, so that a node never snaps to itself while the
    // other selected nodes stay targets. A dragged control point is no node and leaves every
    // node a target. Without an index skipSelected passes over the selected nodes.
    const bool excluding = index >= 0 && index < m_path.elementCount();
    const int n = m_path.elementCount();
    for (int i = 0; i < n; ++i) {
        if (isControlPoint(i))
            continue;
        if (excluding ? isSameNode(i, index) : (skipSelected && (m_nodeFlags.value(i) & NodeSelected)))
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

// Whether i is node itself or the element sharing its place. In a closed path of one subpath with
// elements 0 to 8, 0 and 8 are the same node. Open paths and control points have no twin.
bool PvPolygonPath::isSameNode(int i, int node) const
{
    if (i == node)
        return true;
    if (!m_closed || isControlPoint(node))
        return false;
    // A closed subpath ends on a twin of its move node.
    const auto twin = [this](int k) {
        if (isSubpathEnd(k))
            return subpathStart(k);
        if (elementType(k) == QPainterPath::MoveToElement)
            return subpathEnd(k);
        return -1;
    };
    return twin(node) == i;
}

// Finds the nearest point on the considered segments closer than limit, else returns p with found
// false. If lines is given, it also collects the pieces closer than lineDistance, whatever limit
// is; a cubic adds the straight pieces of its flattened form. The first pass computes a bound, the
// second measures.
QPointF PvPolygonPath::nearestPathPoint(const QPointF &p, bool skipSelected, int index,
                                        QList<QLineF> *lines, bool *found,
                                        double lineDistance, double limit) const
{
    QPointF result = p;
    double best = limit;
    if (found)
        *found = false;
    const bool excluding = index >= 0 && index < m_path.elementCount();
    const bool draggingControlPoint = excluding && isControlPoint(index);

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
        // The same exclusions as nearestNode: a dragged control point drops its own cubic, a
        // dragged node the segments that touch it, else skipSelected those touching a selected node.
        if (draggingControlPoint)
            return firstControl < 0 || (index != firstControl && index != firstControl + 1);
        if (excluding)
            return !isSameNode(start, index) && !isSameNode(end, index);
        return !(skipSelected && (selected(start) || selected(end)));
    };

    // Every end of a considered segment lies on the path, so the nearest of them bounds the
    // result from above. A cubic whose control box lies farther than that bound cannot hold the
    // result and need not be flattened; the answer is the same as with every cubic flattened.
    const int n = m_path.elementCount();
    // The bound starts at the limit and shrinks to the nearest considered segment end. With a
    // limit of 10 and an end 6 away, a cubic whose box is 8 away is passed over in the second
    // pass, unless lines asks for it.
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
            // Advanced before the tests that skip the cubic; otherwise the loop would go on inside
            // its own data elements.
            i += 2;
            if (!considered(start, end, start + 1))
                continue;
            const QBezier bezier = QBezier::fromPoints(
                toPoint(m_path.elementAt(start)), toPoint(e),
                toPoint(m_path.elementAt(start + 2)), toPoint(m_path.elementAt(end)));
            // The curve lies inside its control points' box.
            const double boxDistance = distanceToRect(
                pointsBounds({bezier.pt1(), bezier.pt2(), bezier.pt3(), bezier.pt4()}), p);
            // The small margin keeps rounding from dropping a cubic that just touches the bound.
            // When lines are collected the box must also be out of lineDistance, since a piece can
            // belong in the list without being the nearest.
            if (boxDistance > bound + 1e-6 && (!lines || boxDistance > lineDistance + 1e-6))
                continue;
            const QPolygonF pieces = bezier.toPolygon(0.1);
            for (int k = 1; k < pieces.size(); ++k)
                visitSegment(pieces.at(k - 1), pieces.at(k));
        }
    }
    return result;
}

// Adds to the counters without resetting them, so the caller sets the start values and may sum
// over several paths; null counters are skipped. Within the loop i jumps from node to node, and
// previousSelected tells whether the node before was selected.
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
            // One closed subpath counts as a closed polygon. At the second, that count is taken
            // back and a combined polygon is counted instead; further ones change nothing. Three
            // subpaths thus add 0 to closedPolygons and 1 to combinedPolygons.
            if (subpaths == 1) {
                add(closedPolygons, 1);
            } else if (subpaths == 2) {
                add(closedPolygons, -1);
                add(combinedPolygons, 1);
            }
        } else if (type == QPainterPath::CurveToElement) {
            // The first control point hangs on the node before the cubic, so it is counted when
            // that node is selected, even if the cubic's end node is not.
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
        // A segment counts when both its ends are selected. For an open path of a move and one
        // cubic with both nodes selected, the totals are 2 nodes, 2 end nodes, 1 curve and 2
        // attachments.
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

// True when exactly one end of an open path is selected; with both or neither it is unclear which
// end to join. joinedWith demands this of both paths.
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
        // The closed mark and flag bytes are carried over by index, which fits as long as the
        // mapping keeps the number and order of elements. The caches must go because the
        // coordinates change. A null item gives a plain copy.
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

// Lists node positions without control points. The closing node of a closed subpath is listed as
// well as its move node, so the first point comes again at the end, and several subpaths run on in
// one list.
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

namespace {

// Points of another path are taken unchanged unless both items are known.
struct ItemMapping
{
    const QGraphicsItem *from = nullptr;
    const QGraphicsItem *to = nullptr;
    QPointF operator()(const QPointF &p) const
    {
        return from && to ? to->mapFromScene(from->mapToScene(p)) : p;
    }
};

const auto unmapped = [](const QPointF &p) { return p; };

// Appends element i of source as a move, a line or, when i is the first control point of a
// complete cubic, that cubic, each with its node's byte masked with keep. Returns the last
// element used, so that the caller goes on after it; an incomplete curve adds nothing.
template<typename Map>
int appendElement(PvPolygonPath &target, const PvPolygonPath &source, int i, const Map &map,
                  quint8 keep = 0xFF)
{
    // The target numbers its own elements: QPainterPath drops lines without length, so an index of
    // the source need not fit the target. Callers assign the result to their loop variable; a
    // cubic at 5 returns 7 and the loop goes on at 8.
    switch (source.elementType(i)) {
    case QPainterPath::MoveToElement:
        target.moveTo(map(source.elementPosition(i)), source.nodeFlags(i) & keep);
        return i;
    case QPainterPath::LineToElement:
        if (i > 0)
            target.lineTo(map(source.elementPosition(i)), source.nodeFlags(i) & keep);
        return i;
    case QPainterPath::CurveToElement:
        if (!source.isCurveStart(i))
            return i;
        target.cubicTo(map(source.elementPosition(i)), map(source.elementPosition(i + 1)),
                       map(source.elementPosition(i + 2)), source.nodeFlags(i + 2) & keep);
        return i + 2;
    default:
        return i;
    }
}

// The end must be at least 3 and close a complete cubic, as the four elements up to it are read
// without looking at their types.
QBezier cubicEndingAt(const PvPolygonPath &path, int end)
{
    return QBezier::fromPoints(path.elementPosition(end - 3), path.elementPosition(end - 2),
                               path.elementPosition(end - 1), path.elementPosition(end));
}

// About one point per scene unit along the cubic, by curve parameter; one midpoint for a short
// cubic. Its end points are not included. A cubic far longer than any drawing (a damaged file)
// gets at most maxCurveSamples points, so that the loop ends and memory stays bounded.
constexpr double maxCurveSamples = 100000.0;

// Length of the cubic to within 0.01 units. QBezier::length halves the curve until that absolute
// error is met, which never ends on coordinates far beyond any drawing; from 10 000 units of
// control polygon on the error grows with the size instead.
double curveLength(const QBezier &bezier)
{
    // The control polygon is at least as long as the curve, so it gives a cheap upper measure of
    // its size. A polygon of 1 000 000 units allows an error of 1 unit, one of 500 units the usual
    // 0.01.
    const double polygon = PvGeometry::distance(bezier.pt1(), bezier.pt2())
                           + PvGeometry::distance(bezier.pt2(), bezier.pt3())
                           + PvGeometry::distance(bezier.pt3(), bezier.pt4());
    return bezier.length(qMax(0.01, polygon * 1e-6));
}

void appendSamples(QVector<QPointF> *points, const QBezier &bezier)
{
    const double length = curveLength(bezier);
    if (length > 2.0 && std::isfinite(length)) {
        // Samples are even in parameter, not in distance. A length of 5 gives parameters 0.2, 0.4,
        // 0.6 and 0.8; a length of 1 000 001 raises the step to 10, which holds the count at about
        // 100 000.
        const double step = qMax(1.0, (length - 1.0) / maxCurveSamples);
        for (double c = 1.0; c <= length - 1.0; c += step)
            points->append(bezier.pointAt(c / length));
    } else {
        points->append(bezier.pointAt(0.5));
    }
}

// A cubic from the current point to the last of points, with the control points fitted over
// points at even parameters. Where the path cannot take the fitted control points (not finite
// for a singular system, or beyond what QPainterPath accepts) the straight cubic of the fit's end
// points stands in, so that the segment and its end node are not lost.
void appendFittedCubic(PvPolygonPath *path, const QVector<QPointF> &points, quint8 flags)
{
    const QBezier fitted = Pv::fitCubicBezier(points);
    // The count shows whether the path took the cubic, as QPainterPath refuses coordinates out of
    // its range without reporting it.
    const int before = path->elementCount();
    if (Pv::hasFiniteControlPoints(fitted))
        path->cubicTo(fitted.pt2(), fitted.pt3(), points.last(), flags);
    if (path->elementCount() == before)
        path->cubicTo(points.first(), points.last(), points.last(), flags);
}

QPointF midpoint(const QPointF &a, const QPointF &b)
{
    return (a + b) / 2.0;
}

double manhattan(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) + qAbs(a.y() - b.y());
}

// Chunk length of freehand smoothing for a stroke of the given number of points.
int freehandChunk(int count)
{
    // Spreads the points so that no short remainder is left over, with 10 as the upper limit: 20
    // points give 10, 25 give 25 / 3 = 8, and 9 give 9. A count of 0 gives 10.
    return count % 10 == 0 ? 10 : count / (count / 10 + 1);
}

} // namespace

// Gives one part for each subpath of a closed path, flags included; an open path gives an empty
// list.
QList<PvPolygonPath> PvPolygonPath::splitSubpaths() const
{
    QList<PvPolygonPath> parts;
    if (!m_closed)
        return parts;
    const int n = elementCount();
    for (int i = 0; i < n; ++i) {
        if (elementType(i) == QPainterPath::MoveToElement || parts.isEmpty()) {
            // Only the parts after the first are closed here (so a short one turns open); the
            // first keeps its mark until it is stored.
            if (parts.size() > 1)
                parts.last().close();
            parts.append(PvPolygonPath());
            // The mark is set directly because close() on a part that is still empty would clear
            // it.
            parts.last().m_closed = true;
        }
        i = appendElement(parts.last(), *this, i, unmapped);
    }
    if (parts.size() > 1)
        parts.last().close();
    return parts;
}

// Cuts the path at its selected nodes into open pieces whose flags are all cleared; a node between
// two pieces ends one and starts the next. With dropSegments the segments between neighbouring
// selected nodes are left out. Without a selected node the list is empty.
QList<PvPolygonPath> PvPolygonPath::breakAtSelectedNodes(bool dropSegments) const
{
    const int n = elementCount();
    int first = -1;
    for (int i = 0; i < n && first < 0; ++i) {
        if (!isControlPoint(i) && hasNodeFlags(i, NodeSelected))
            first = i;
    }
    if (first < 0)
        return {};

    // A closed path is opened at its first selected node: the working path starts and ends there.
    PvPolygonPath work(*this);
    if (m_closed) {
        work = PvPolygonPath();
        work.moveTo(elementPosition(first), nodeFlags(first));
        // With 5 elements, of which 4 lies on 0, and first = 2, the elements are taken in the
        // order 3, 4, 1, 2 after the opening move, so the result ends where it began. A cubic uses
        // three elements at once and moves k on by two more.
        for (int k = 1; k < n; ++k) {
            // After the last element comes element 1: element 0 lies on the last one.
            const int j = first + k < n ? first + k : first + k - (n - 1);
            k += appendElement(work, *this, j, unmapped) - j;
        }
    }

    const int count = work.elementCount();
    const auto selected = [&work](int j) {
        return !work.isControlPoint(j) && work.hasNodeFlags(j, NodeSelected);
    };
    // The node that the segment after node h ends at, or -1 when no segment follows.
    const auto nextNode = [&work, count](int h) {
        if (h + 1 >= count)
            return -1;
        if (work.elementType(h + 1) == QPainterPath::LineToElement)
            return h + 1;
        if (work.elementType(h + 1) == QPainterPath::CurveToElement && work.isCurveStart(h + 1))
            return h + 3;
        return -1;
    };
    // A run of selected nodes drops the segments between them.
    const auto endOfRun = [&](int h) {
        // With nodes 2, 3 and 4 selected and joined by lines, a run starting at 2 ends at 4, so
        // neither segment goes into a piece. Without dropSegments h comes back unchanged.
        while (dropSegments) {
            const int next = nextNode(h);
            if (next < 0 || !selected(next))
                break;
            h = next;
        }
        return h;
    };

    // The head runs from the start through the first selected node. If that is element 0, as in a
    // path opened above, it is a single move without a segment, and it is put in the list all the
    // same.
    int k = 0;
    while (k < count && !selected(k))
        ++k;
    QList<PvPolygonPath> pieces;
    PvPolygonPath head;
    for (int j = 0; j <= k && j < count; ++j)
        j = appendElement(head, work, j, unmapped, 0);
    pieces.append(head);

    int h = endOfRun(k);
    // Each round collects segments from h until a selected node or a new subpath. With lines
    // through nodes 0 to 4 and 2 selected, the head is 0-1-2 and the one piece 2-3-4. If 1 and 2
    // are selected and segments dropped, they are 0-1 and 2-3-4.
    while (h + 1 < count) {
        PvPolygonPath piece;
        piece.moveTo(work.elementPosition(h));
        int j = h + 1;
        int last = h;
        bool movedOn = false;
        while (j < count) {
            // A further subpath starts a piece of its own.
            if (work.elementType(j) == QPainterPath::MoveToElement) {
                movedOn = true;
                break;
            }
            last = appendElement(piece, work, j, unmapped, 0);
            j = last + 1;
            if (selected(last))
                break;
        }
        pieces.append(piece);
        // After a new move, h is that move element, so the next piece starts there. Otherwise it
        // starts where this piece ended, or at the end of the selected run.
        h = movedOn ? j : endOfRun(last);
    }
    return pieces;
}

PvPolygonPath PvPolygonPath::merged(const PvPolygonPath &other, const QGraphicsItem *from,
                                    const QGraphicsItem *to) const
{
    PvPolygonPath result(*this);
    // Subpaths are taken over from a closed path into a closed or empty one; in other cases the
    // result is a plain copy. The added elements bring their own moves, so they stay separate
    // subpaths.
    if ((elementCount() == 0 || m_closed) && other.m_closed) {
        result.m_closed = true;
        const ItemMapping map{from, to};
        const int n = other.elementCount();
        for (int i = 0; i < n; ++i)
            i = appendElement(result, other, i, map);
    }
    return result;
}

// Removes the selected nodes and bridges the gaps. Where lines met, the kept neighbours are joined
// by a line; where cubics were removed, their stretch is sampled and one fitted cubic replaces it,
// so the outline roughly keeps its shape.
PvPolygonPath PvPolygonPath::withoutSelectedNodes() const
{
    PvPolygonPath result;
    result.m_closed = m_closed;
    // pending: points along removed curve stretches since the last kept node. head: the removed
    // stretch before the first kept node, which a closed path fits into its closing cubic and
    // an open one drops.
    QVector<QPointF> pending;
    QVector<QPointF> head;
    bool started = false;
    const auto selected = [this](int i) { return hasNodeFlags(i, NodeSelected); };
    const auto start = [&](QVector<QPointF> stretch) {
        head = m_closed ? stretch : QVector<QPointF>();
        pending.clear();
        started = true;
    };

    const int n = elementCount();
    for (int i = 0; i < n; ++i) {
        const int type = elementType(i);
        if (type == QPainterPath::MoveToElement) {
            // Points of one subpath never bend another.
            pending.clear();
            if (selected(i)) {
                // The subpath has no node in the result yet; the next one kept becomes its move.
                started = false;
            } else {
                result.moveTo(elementPosition(i), nodeFlags(i));
                started = true;
            }
        } else if (type == QPainterPath::LineToElement && i >= 1) {
            // Nothing is stored for a removed line end: with A, B, C joined by lines and B
            // selected, the next line simply runs from A to C.
            if (selected(i))
                continue;
            const QPointF p = elementPosition(i);
            if (!started) {
                start(pending + QVector<QPointF>{p});
                result.moveTo(p, nodeFlags(i));
            } else if (!pending.isEmpty()) {
                // Part of the stretch since the last kept node was a removed curve, so this line's
                // end is taken into the fit and a cubic replaces both.
                pending.append(p);
                appendFittedCubic(&result, pending, nodeFlags(i));
                pending.clear();
            } else {
                result.lineTo(p, nodeFlags(i));
            }
        } else if (type == QPainterPath::CurveToElement && isCurveStart(i)) {
            const int end = i + 2;
            const QBezier bezier = cubicEndingAt(*this, end);
            if (selected(end)) {
                // The first removed cubic also contributes its start point; later ones continue
                // from the end point already in the list.
                if (pending.isEmpty())
                    pending.append(elementPosition(i - 1));
                appendSamples(&pending, bezier);
                pending.append(bezier.pt4());
            } else if (!started) {
                QVector<QPointF> stretch = pending;
                if (stretch.isEmpty())
                    stretch.append(elementPosition(i - 1));
                appendSamples(&stretch, bezier);
                stretch.append(bezier.pt4());
                start(stretch);
                // The first kept node is the end of this cubic. The cubic itself goes, with
                // anything pending, into head, which just a closed path needs.
                result.moveTo(bezier.pt4(), nodeFlags(end));
            } else if (!pending.isEmpty()) {
                appendSamples(&pending, bezier);
                pending.append(bezier.pt4());
                appendFittedCubic(&result, pending, nodeFlags(end));
                pending.clear();
            } else {
                appendElement(result, *this, i, unmapped);
            }
            i = end;
        }
    }

    if (result.m_closed) {
        // Without a pending stretch at the end a straight closing line is enough. Otherwise
        // pending and head join across the seam: in a closed curve A, B, C with A removed, pending
        // holds C to A and head A to B, and one cubic from C to B replaces them. Pending must come
        // first, as the path runs from its end into its start.
        if (pending.isEmpty() || (result.elementCount() <= 1 && head.isEmpty())) {
            result.close();
        } else {
            // The closing cubic runs back to the first kept node; assignment closes the path.
            pending += head;
            appendFittedCubic(&result, pending, 0);
        }
    }
    return result;
}

// Puts a new node in the middle of each segment of sufficient length whose two end nodes are
// selected. New nodes take the flags of the segment's end node, so they are selected too and a
// repeated call divides further.
PvPolygonPath PvPolygonPath::withNodesAdded() const
{
    PvPolygonPath result;
    result.m_closed = m_closed;
    const auto selected = [this](int i) { return hasNodeFlags(i, NodeSelected); };
    const int n = elementCount();
    for (int i = 0; i < n; ++i) {
        const int type = elementType(i);
        if (type == QPainterPath::LineToElement && i >= 1 && selected(i) && selected(i - 1)) {
            const QPointF a = elementPosition(i - 1);
            const QPointF b = elementPosition(i);
            // The limit is on |dx| + |dy|: from (0, 0) to (3, 1) it is just 4 and a node is added
            // at (1.5, 0.5), while shorter lines are copied unchanged.
            if (manhattan(a, b) >= 4.0)
                result.lineTo(midpoint(a, b), nodeFlags(i));
            result.lineTo(b, nodeFlags(i));
        } else if (type == QPainterPath::CurveToElement && isCurveStart(i) && selected(i + 2)
                   && selected(i - 1)) {
            const QBezier bezier = cubicEndingAt(*this, i + 2);
            if (curveLength(bezier) >= 4.0) {
                // Halving a cubic at parameter 0.5 gives two cubics that together trace the same
                // curve, so the outline does not change. For cubics the limit of 4 is on the curve
                // length.
                const auto halves = bezier.split();
                const quint8 flags = nodeFlags(i + 2);
                result.cubicTo(halves.first.pt2(), halves.first.pt3(), halves.first.pt4(), flags);
                result.cubicTo(halves.second.pt2(), halves.second.pt3(), halves.second.pt4(),
                               flags);
                i += 2;
            } else {
                i = appendElement(result, *this, i, unmapped);
            }
        } else {
            i = appendElement(result, *this, i, unmapped);
        }
    }
    return result;
}

// Closes an open path whose two end nodes are both selected and which has more than two elements;
// otherwise the copy comes back unchanged. The ends are deselected first.
PvPolygonPath PvPolygonPath::withEndsJoined(bool withLine) const
{
    PvPolygonPath result(*this);
    const int n = elementCount();
    if (m_closed || n <= 2 || !hasNodeFlags(0, NodeSelected) || !hasNodeFlags(n - 1, NodeSelected))
        return result;
    result.clearNodeFlags(0, NodeSelected);
    result.clearNodeFlags(n - 1, NodeSelected);
    const QPointF first = elementPosition(0);
    const QPointF last = elementPosition(n - 1);
    if (withLine && manhattan(last, first) > PvGeometry::samePointTolerance) {
        result.lineTo(first, 0);
    } else {
        // Both ends go to exactly the same point, so close() finds the subpath shut and adds no
        // line. The copy is still open here, so neither end moves the other and both have to be
        // set.
        const QPointF middle = midpoint(first, last);
        result.setElementPosition(0, middle, true);
        result.setElementPosition(n - 1, middle, true);
    }
    result.close();
    return result;
}

// Appends other to this path at their selected ends, in the coordinates of this path's item.
// Unless both paths are open with exactly one selected end, a copy of this path comes back.
PvPolygonPath PvPolygonPath::joinedWith(bool withLine, const QGraphicsItem *from,
                                        const QGraphicsItem *to, const PvPolygonPath &other) const
{
    PvPolygonPath result(*this);
    PvPolygonPath tail(other);
    if (!hasOneSelectedEnd() || !other.hasOneSelectedEnd())
        return result;

    // This path's selected end goes last, other's first.
    if (result.hasNodeFlags(0, NodeSelected)) {
        // The flag is cleared before the path is turned, while the node is still element 0.
        result.clearNodeFlags(0, NodeSelected);
        result.reverse();
    } else {
        result.clearNodeFlags(result.elementCount() - 1, NodeSelected);
    }
    if (tail.hasNodeFlags(0, NodeSelected)) {
        tail.clearNodeFlags(0, NodeSelected);
    } else {
        tail.clearNodeFlags(tail.elementCount() - 1, NodeSelected);
        tail.reverse();
    }

    const ItemMapping map{from, to};
    const int last = result.elementCount() - 1;
    const QPointF l = result.elementPosition(last);
    const QPointF f = map(tail.elementPosition(0));
    // With a line, the tail's first node is reached by lineTo; without one, or when the ends
    // practically coincide, the two nodes become one halfway: (10, 0) and (14, 0) give (12, 0).
    // Either way the tail's element 0 is used up and the loop below starts at 1.
    if (withLine && manhattan(l, f) > PvGeometry::samePointTolerance)
        result.lineTo(f, 0);
    else
        result.setElementPosition(last, midpoint(l, f), true);

    const int n = tail.elementCount();
    for (int i = 1; i < n; ++i) {
        // Moves of the tail are skipped, since they would break the joined path apart.
        if (tail.elementType(i) != QPainterPath::MoveToElement)
            i = appendElement(result, tail, i, map);
    }
    return result;
}

PvPolygonPath PvPolygonPath::withLinesToCurves(bool all) const
{
    PvPolygonPath result;
    result.m_closed = m_closed;
    const int n = elementCount();
    for (int i = 0; i < n; ++i) {
        if (elementType(i) == QPainterPath::LineToElement && i >= 1
            && (all || (hasNodeFlags(i, NodeSelected) && hasNodeFlags(i - 1, NodeSelected)))) {
            const QPointF p0 = elementPosition(i - 1);
            const QPointF d = elementPosition(i) - p0;
            // Control points at one and three quarters of the line keep the cubic straight: from
            // (0, 0) to (8, 0) they lie at (2, 0) and (6, 0). The outline stays the same but now
            // has handles to drag.
            result.cubicTo(p0 + d / 4.0, p0 + 3.0 * d / 4.0, elementPosition(i), nodeFlags(i));
        } else {
            i = appendElement(result, *this, i, unmapped);
        }
    }
    return result;
}

PvPolygonPath PvPolygonPath::withCurvesToLines() const
{
    PvPolygonPath result;
    result.m_closed = m_closed;
    const int n = elementCount();
    for (int i = 0; i < n; ++i) {
        if (elementType(i) == QPainterPath::CurveToElement && isCurveStart(i)
            && hasNodeFlags(i + 2, NodeSelected) && hasNodeFlags(i - 1, NodeSelected)) {
            // The control points are dropped and the end node keeps its flags. Both end nodes of
            // the cubic have to be selected; other segments are copied.
            result.lineTo(elementPosition(i + 2), nodeFlags(i + 2));
            i += 2;
        } else {
            i = appendElement(result, *this, i, unmapped);
        }
    }
    return result;
}

PvPolygonPath PvPolygonPath::withCuspNodes() const
{
    PvPolygonPath result(*this);
    const int n = elementCount();
    for (int i = 0; i < n; ++i) {
        // Handles stay where they are; without the two bits alignHandles no longer ties them to
        // each other.
        if (!isControlPoint(i) && hasNodeFlags(i, NodeSelected))
            result.clearNodeFlags(i, NodeSmooth | NodeSymmetric);
    }
    return result;
}

namespace {

// Smooth and symmetric nodes are made the same way with the two bits exchanged.
PvPolygonPath withShapedNodes(const PvPolygonPath &source, bool all, quint8 bit, quint8 otherBit)
{
    PvPolygonPath result(source);
    // The selection is read from the source, so changes made to the result during the loop do not
    // affect which nodes are chosen.
    const auto chosen = [&](int i) { return all || source.hasNodeFlags(i, NodeSelected); };
    const int n = source.elementCount();
    for (int i = 0; i < n; ++i) {
        const int type = source.elementType(i);
        if (type == QPainterPath::MoveToElement) {
            if (chosen(i)) {
                result.clearNodeFlags(i, otherBit);
                result.setNodeFlags(i, bit);
            }
        } else if (type == QPainterPath::LineToElement) {
            // A node reached by a line has no handle to align; the cubic after it may shape it.
            if (i >= 1 && chosen(i))
                result.clearNodeFlags(i, NodeSmooth | NodeSymmetric);
        } else if (type == QPainterPath::CurveToElement && source.isCurveStart(i)) {
            // The cubic's start node is marked before alignHandles runs, because that reads the
            // bit to decide how to align. Apart from a closing node, which follows its move node,
            // a node at the end of a cubic is marked when another cubic starts from it.
            if (chosen(i - 1)) {
                result.clearNodeFlags(i - 1, otherBit);
                result.setNodeFlags(i - 1, bit);
                result.alignHandles(i);
            }
            i += 2;
        }
    }
    return result;
}

} // namespace

PvPolygonPath PvPolygonPath::withSmoothNodes(bool all) const
{
    return withShapedNodes(*this, all, NodeSmooth, NodeSymmetric);
}

PvPolygonPath PvPolygonPath::withSymmetricNodes() const
{
    return withShapedNodes(*this, false, NodeSymmetric, NodeSmooth);
}

// Lines up the two handles of the node that control point i belongs to, if the node is smooth or
// symmetric. With cubics at elements 1 to 3 and 4 to 6, both i = 2 and i = 4 mean node 3 with
// handles 2 and 4. In the closed case i = 1 and i = 5 pair up across the seam.
void PvPolygonPath::alignHandles(int i)
{
    const int count = elementCount();
    if (i < 0 || i >= count)
        return;
    const int s = subpathStart(i);
    const int n = subpathElementCount(s);
    const auto isSecondControl = [this](int j) {
        return elementType(j) == QPainterPath::CurveToDataElement && isControlPoint(j);
    };

    int node = -1;
    int in = -1;
    int out = -1;
    if (elementType(i) == QPainterPath::CurveToElement) {
        node = i - 1;
        out = i;
        if (i - 2 > s && isSecondControl(i - 2))
            in = i - 2;
        else if (i == s + 1 && m_closed && isSecondControl(s + n - 2))
            in = s + n - 2; // the move node's twin closes the subpath with a cubic
    } else if (isSecondControl(i)) {
        node = i + 1;
        in = i;
        if (i + 2 < s + n && elementType(i + 2) == QPainterPath::CurveToElement)
            out = i + 2;
        else if (i == s + n - 2 && m_closed && elementType(s + 1) == QPainterPath::CurveToElement)
            out = s + 1; // the closing node's twin starts the subpath with a cubic
    }
    // A node index, or a node with a line on one side, leaves at least one handle unset and ends
    // here, so callers may pass an index that has nothing to align.
    if (in < 0 || out < 0)
        return;

    const quint8 flags = nodeFlags(node);
    if (!(flags & (NodeSmooth | NodeSymmetric)))
        return;
    const QPointF p = elementPosition(node);
    const QPointF o = elementPosition(out);
    const QPointF h = elementPosition(in);
    // All positions are read before a handle is moved, so the second move does not depend on the
    // first. Symmetric handles share the direction from in to out and half its length: with the
    // node at (0, 0), in at (-4, 0) and out at (0, 3), they become (-2, -1.5) and (2, 1.5).
    const QPointF d = o - h;
    const double tolerance = PvGeometry::samePointTolerance;
    const auto symmetric = [&] {
        setElementPosition(out, p + d / 2.0, true);
        setElementPosition(in, p - d / 2.0, true);
    };

    if (flags & NodeSmooth) {
        if (qAbs(d.x()) > tolerance && qAbs(d.y()) > tolerance) {
            // Smooth handles turn to a common direction but keep their own lengths. With the node
            // at (0, 0), in at (-4, 0) and out at (0, 3), the unit vector is (0.8, 0.6), which
            // puts out at (2.4, 1.8) and in at (-3.2, -2.4).
            const QPointF unit = d / std::hypot(d.x(), d.y());
            setElementPosition(out, p + PvGeometry::distance(o, p) * unit, true);
            setElementPosition(in, p - PvGeometry::distance(p, h) * unit, true);
        } else if (qAbs(o.x() - p.x()) > tolerance && qAbs(p.x() - h.x()) > tolerance
                   && qAbs(o.y() - p.y()) > tolerance && qAbs(p.y() - h.y()) > tolerance) {
            symmetric();
        }
    } else {
        symmetric();
    }
}

// Refits the cubic ending at element end so that it is drawn towards target at parameter t, with
// its end nodes kept. The other elements are copied. An end that closes no complete cubic changes
// no segment.
PvPolygonPath PvPolygonPath::withCurveReshaped(int end, const QPointF &target, double t) const
{
    PvPolygonPath result;
    result.m_closed = m_closed;
    const int n = elementCount();
    for (int i = 0; i < n; ++i) {
        if (!(elementType(i) == QPainterPath::CurveToElement && isCurveStart(i) && i + 2 == end)) {
            i = appendElement(result, *this, i, unmapped);
            continue;
        }
        const QPointF start = result.elementPosition(result.elementCount() - 1);
        const QPointF c1 = elementPosition(i);
        const QPointF c2 = elementPosition(i + 1);
        const QPointF e = elementPosition(end);
        QPainterPath cubic(start);
        cubic.cubicTo(c1, c2, e);

        QVector<QPointF> points;
        QVector<double> parameters;
        const auto sample = [&](const QPointF &p, double at) {
            points.append(p);
            parameters.append(at);
        };
        const auto sampleAt = [&](double at) { sample(cubic.pointAtPercent(at), at); };
        sampleAt(0.0);
        // The target replaces samples of the old curve near t, so they do not pull against it. The
        // parameters stay in ascending order: t = 0.8 gives 0, 0.25, 0.8, 1; t = 0.2 gives 0, 0.2,
        // 0.75, 1; t = 0.5 gives 0, 0.15, 0.5, 0.85, 1.
        if (t > 0.666) {
            sampleAt(0.25);
            sample(target, t);
        } else if (t < 0.333) {
            sample(target, t);
            sampleAt(0.75);
        } else {
            sampleAt(0.15);
            sample(target, t);
            sampleAt(0.85);
        }
        sampleAt(1.0);

        const QBezier fitted = Pv::fitCubicBezier(points, &parameters);
        bool added = Pv::hasFiniteControlPoints(fitted);
        if (added) {
            // A scratch path shows whether QPainterPath takes the fitted control points: a move
            // and a cubic make 4 elements. If not, the old control points are used, so the segment
            // is not lost.
            QPainterPath check(start);
            check.cubicTo(fitted.pt2(), fitted.pt3(), e);
            added = check.elementCount() >= 4;
        }
        if (added)
            result.cubicTo(fitted.pt2(), fitted.pt3(), e, nodeFlags(end));
        else
            result.cubicTo(c1, c2, e, nodeFlags(end));
        i = end;
    }
    // The new handles can break the alignment at both ends: end - 4 is the incoming handle of the
    // start node, end + 1 the outgoing handle of the end node. The last call covers the seam of a
    // closed subpath. Aligning may turn the fitted handles once more.
    result.alignHandles(end - 4);
    result.alignHandles(end + 1);
    if (m_closed)
        result.alignHandles(result.subpathEnd(end) - 1);
    return result;
}

// Replaces a drawn stroke by a few cubics, treating each element's position as a plain point, and
// rounds the joints at the end. Fewer than three elements come back unchanged. The result is built
// from scratch, so the old flags are not taken over.
PvPolygonPath PvPolygonPath::smoothedFreehand() const
{
    const int n = elementCount();
    if (n < 3)
        return *this;
    PvPolygonPath built;
    built.moveTo(elementPosition(0), 0);
    QVector<QPointF> chunk{elementPosition(0)};
    int size = freehandChunk(n);
    for (int i = 1; i < n; ++i) {
        const bool lastElement = i == n - 1;
        // With 25 points the chunk size is 8: points 0 to 7 make the first cubic, 8 to 15 the
        // second, and 16 to 24 the last, which also takes the final point. The size is worked out
        // again from the points left, so the stroke does not end on a tiny chunk.
        if (chunk.size() >= size || lastElement) {
            if (lastElement)
                chunk.append(elementPosition(i));
            appendFittedCubic(&built, chunk, 0);
            chunk.clear();
            if (elementType(i) == QPainterPath::MoveToElement)
                built.moveTo(elementPosition(i), 0);
            size = freehandChunk(n - 1 - i);
        }
        chunk.append(elementPosition(i));
    }
    // The cubics were fitted separately and meet at corners; marking the nodes as smooth lines up
    // the handles on both sides of each joint.
    return built.withSmoothNodes(true);
}
