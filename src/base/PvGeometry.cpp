/*
 * Free functions for planar geometry: hulls, angles, rectangle normalising, snapping searches,
 * clipping, and the shapes drawn around degenerate outlines. They work on their arguments alone
 * and keep no state between calls. Small local helpers carry the shared arithmetic: a signed area
 * test drives the hull, a unit direction drives the line shifts, and a band normal drives the
 * outlines around thin shapes. A rectangle's angle is read from its first edge, so it can be sent
 * through the polygon normalising first to make that edge the top one. Degenerate input mostly
 * gets a defined result, such as a null direction, instead of a division by zero.
 */
#include "PvGeometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Absolute tolerance, meant for differences that are rounding noise; it is far finer than
// samePointTolerance, which decides whether two points count as one.
constexpr double fuzz = 1e-12;

// The tolerance is relative to the smaller operand, so a value compared with 0 matches only when
// it is exactly 0.
bool fuzzyEqual(double a, double b)
{
    return qFuzzyCompare(a, b);
}

// Absolute per coordinate, so it also works around 0. From about 8192 upwards neighbouring doubles
// lie farther apart than fuzz, and the test becomes exact equality.
bool fuzzyEqual(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) <= fuzz && qAbs(a.y() - b.y()) <= fuzz;
}

// Twice the signed area of triangle a, b, c: zero when they are collinear, positive when c lies on
// the +y side of a segment running towards +x. For (0,0), (1,0), (0,1) it is 1.
double isLeft(const QPointF &a, const QPointF &b, const QPointF &c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y());
}

double dot(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// Unit direction of a→b; null for a degenerate segment.
QPointF unitDirection(const QPointF &a, const QPointF &b)
{
    const double length = PvGeometry::distance(a, b);
    if (length <= 0.0)
        return QPointF();
    return (b - a) / length;
}

// Both limits count as inside, so a point moved exactly onto a border gets code 0.
int regionCode(double value, double minimum, double maximum)
{
    if (value < minimum)
        return -1;
    if (value > maximum)
        return 1;
    return 0;
}

// Normal band of half-width m around a→b; n = (dy, −dx) / length.
QPointF bandNormal(const QPointF &a, const QPointF &b, double m)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0.0)
        return QPointF();
    return QPointF(d.y(), -d.x()) / length * m;
}

QPolygonF squareAround(const QPointF &c, double m)
{
    return QPolygonF({QPointF(c.x() - m, c.y() - m), QPointF(c.x() + m, c.y() - m),
                      QPointF(c.x() + m, c.y() + m), QPointF(c.x() - m, c.y() + m)});
}

// The band ends flush with a and b. For (0,0) to (10,0) and m = 2 the normal is (0,-2), giving
// (0,2), (0,-2), (10,-2), (10,2).
QPolygonF bandAround(const QPointF &a, const QPointF &b, double m)
{
    const QPointF n = bandNormal(a, b, m);
    return QPolygonF({a - n, a + n, b + n, b - n});
}

} // namespace

namespace PvGeometry {

// Exact comparison on purpose of ordering: a tolerance would not be transitive, and std::sort
// needs a strict weak order. convexHull relies on equal x values forming one run, sorted by y.
bool pointLessThan(const QPointF &a, const QPointF &b)
{
    if (a.x() != b.x())
        return a.x() < b.x();
    return a.y() < b.y();
}

// Monotone chain: after sorting, one pass builds the low-y chain from left to right and a second
// pass builds the high-y chain back to the start, on the same stack.
QPolygonF convexHull(const QPolygonF &input)
{
    if (input.isEmpty())
        return QPolygonF();
    QVector<QPointF> p(input.cbegin(), input.cend());
    std::sort(p.begin(), p.end(), pointLessThan);
    const int n = p.size();

    QVector<QPointF> h;
    h.reserve(n + 1);

    // The names pair an x extreme with a y extreme: minmin and minmax are the lowest and highest y
    // at the smallest x, maxmin and maxmax the same at the largest x.
    const int minmin = 0;
    int i = 1;
    while (i < n && p[i].x() == p[minmin].x())
        ++i;
    const int minmax = i - 1;
    // All points share one x, so there is no area: the result is the point twice, or the two ends
    // with the first repeated.
    if (minmax == n - 1) {
        h << p[minmin];
        if (p[minmax].y() != p[minmin].y())
            h << p[minmax];
        h << p[minmin];
        return QPolygonF(h);
    }

    const int maxmax = n - 1;
    i = n - 2;
    while (i >= 0 && p[i].x() == p[maxmax].x())
        --i;
    const int maxmin = i + 1;

    h << p[minmin];
    for (i = minmax + 1; i <= maxmin; ++i) {
        // A point on or above the chord between the chain's ends cannot be a vertex of this chain.
        // The end point itself is let through.
        if (i < maxmin && isLeft(p[minmin], p[maxmin], p[i]) >= 0)
            continue;
        // Drops vertices until the last turn is strictly left, which also removes collinear points
        // in the middle of an edge.
        while (h.size() >= 2 && isLeft(h[h.size() - 2], h.last(), p[i]) <= 0)
            h.removeLast();
        h << p[i];
    }

    if (maxmax != maxmin)
        h << p[maxmax];
    // Marks where the second chain starts; popping below it would eat vertices of the finished
    // first chain.
    const int bottom = h.size() - 1;
    for (i = maxmin - 1; i >= minmax; --i) {
        if (i > minmax && isLeft(p[maxmax], p[minmax], p[i]) >= 0)
            continue;
        while (h.size() - 1 > bottom && isLeft(h[h.size() - 2], h.last(), p[i]) <= 0)
            h.removeLast();
        h << p[i];
    }
    // With a vertical left edge the second chain ends at its upper corner, so the start must be
    // added to close the outline. Otherwise the loop has already closed it.
    if (minmax != minmin)
        h << p[minmin];

    // Start where the outline does not climb, so that equal point sets give equal hulls.
    for (int guard = h.size(); guard > 0 && h.size() > 2 && h[0].y() > h[1].y(); --guard) {
        // The front vertex is also the closing repeat at the back, so removing it loses nothing;
        // the new front is then repeated to close again. (0,5), (5,0), (5,10), (0,5) becomes
        // (5,0), (5,10), (0,5), (5,0).
        h.removeFirst();
        h << h.first();
    }
    return QPolygonF(h);
}

double vectorAngle(double dx, double dy)
{
    // Keeps a vanishing dx out of the division below. A zero vector also lands here and yields 90.
    if (qAbs(dx) <= fuzz)
        return dy >= 0.0 ? 90.0 : 270.0;
    if (dx > 0.0) {
        if (qAbs(dy) <= fuzz)
            return 0.0;
        const double a = qRadiansToDegrees(std::atan(dy / dx));
        return dy > 0.0 ? a : a + 360.0;
    }
    // atan covers only the right half plane, so the left half is turned by 180: (-1,-1) gives 45 +
    // 180 = 225.
    return qRadiansToDegrees(std::atan(dy / dx)) + 180.0;
}

// Measures from the far point: rest is what is still missing, or negative when the target is
// nearer. From (0,0) towards (3,0) at distance 5, rest is 2 and the result (5,0). When both points
// coincide the direction is +y, as vectorAngle gives 90.
QPointF pointAtDistance(const QPointF &from, const QPointF &towards, double distance)
{
    const QPointF d = towards - from;
    const double a = qDegreesToRadians(vectorAngle(d.x(), d.y()));
    const double rest = distance - std::hypot(d.x(), d.y());
    return towards + rest * QPointF(std::cos(a), std::sin(a));
}

QPolygonF normalizedPolygon(const QPolygonF &polygon, QList<int> *sourceIndices)
{
    if (sourceIndices)
        sourceIndices->clear();
    const int n = polygon.size();
    if (n < 2)
        return QPolygonF();
    // Index of the last distinct vertex; a closing repeat is left out here and added again at the
    // end.
    const int last = fuzzyEqual(polygon.first(), polygon.last()) ? n - 2 : n - 1;

    // Offsets from the top-left corner, so that the fuzzy comparison is relative to the shape.
    const QPointF topLeft = polygon.boundingRect().topLeft();
    // s becomes the topmost vertex, and the leftmost of those at equal height.
    int s = 0;
    for (int i = 1; i <= last; ++i) {
        const QPointF d = polygon[i] - topLeft;
        const QPointF best = polygon[s] - topLeft;
        if (fuzzyEqual(d.y(), best.y())) {
            if (d.x() < best.x())
                s = i;
        } else if (d.y() < best.y()) {
            s = i;
        }
    }

    const int prev = s == 0 ? last : s - 1;
    const int next = s == last ? 0 : s + 1;
    const QPointF &ps = polygon[s];
    int e;
    // A neighbour straight above or below s belongs to a side edge, so the other neighbour ends
    // the top edge. This also keeps a zero x difference out of the division in steepness.
    if (fuzzyEqual(polygon[next].x(), ps.x())) {
        e = prev;
    } else if (fuzzyEqual(polygon[prev].x(), ps.x())) {
        e = next;
    } else {
        const auto steepness = [&ps](const QPointF &q) {
            return std::atan(qAbs(q.y() - ps.y()) / qAbs(q.x() - ps.x()));
        };
        // With two slanted edges the flatter one counts as the top; on a tie it is the one to the
        // previous vertex.
        e = steepness(polygon[prev]) <= steepness(polygon[next]) ? prev : next;
    }

    // The output starts at the left end of the chosen edge, so its first edge never runs towards
    // smaller x beyond the tolerance.
    int f = s;
    int second = e;
    if (polygon[e].x() < ps.x() && !fuzzyEqual(polygon[e].x(), ps.x())) {
        f = e;
        second = s;
    }

    const int count = last + 1;
    // The walk follows the source order only if that leads from f straight to second. With four
    // vertices, f = 0 and second = 3 it goes backwards: 0, 3, 2, 1.
    const bool forward = second == (f == last ? 0 : f + 1);
    QPolygonF result;
    result.reserve(count + 1);
    for (int k = 0; k < count; ++k) {
        const int index = forward ? (f + k) % count : (f - k + count) % count;
        result << polygon[index];
        if (sourceIndices)
            sourceIndices->append(index);
    }
    result << result.first();
    return result;
}

double rectangleAngle(const QPolygonF &input, bool normalizeFirst)
{
    if (input.size() < 4 || input.size() > 5)
        return 0.0;
    const QPolygonF polygon = normalizeFirst ? normalizedPolygon(input) : input;
    if (polygon.size() < 3)
        return 0.0;
    double angle;
    if (!fuzzyEqual(polygon[0], polygon[1])) {
        const QPointF d = polygon[1] - polygon[0];
        angle = vectorAngle(d.x(), d.y());
    } else {
        // A rectangle of no width has no first edge to measure, so the direction of the next side
        // is turned back by a quarter: a side pointing along +y gives 90 - 90 = 0.
        const QPointF d = polygon[2] - polygon[1];
        angle = vectorAngle(d.x(), d.y()) - 90.0;
        if (angle < 0.0)
            angle += 360.0;
    }
    if (angle >= 359.5 || angle <= 0.5)
        return 0.0;
    for (const double quarter : {90.0, 180.0, 270.0}) {
        if (angle >= quarter - 0.5 && angle <= quarter + 0.5)
            return quarter;
    }
    return angle;
}

QPointF nearestPointOnSegment(const QPointF &a, const QPointF &b, const QPointF &p)
{
    const double minX = qMin(a.x(), b.x());
    const double maxX = qMax(a.x(), b.x());
    const double minY = qMin(a.y(), b.y());
    const double maxY = qMax(a.y(), b.y());
    if (qAbs(b.y() - a.y()) < 0.0001)
        return QPointF(qBound(minX, p.x(), maxX), a.y());
    if (qAbs(b.x() - a.x()) < 0.0001)
        return QPointF(a.x(), qBound(minY, p.y(), maxY));
    const QPointF d = b - a;
    // Neither difference is near zero here, so the divisor is positive. t is not limited to 0..1;
    // clamping q to the segment's bounding box does that, because q lies on the line. For (0,0) to
    // (10,10) and p = (30,0), t is 1.5 and (15,15) becomes (10,10).
    const double t = dot(p - a, d) / dot(d, d);
    const QPointF q = a + t * d;
    return QPointF(qBound(minX, q.x(), maxX), qBound(minY, q.y(), maxY));
}

double distance(const QPointF &a, const QPointF &b)
{
    // Not std::hypot: scene coordinates never come near overflow, and this runs for every
    // element of every path under the mouse while snapping.
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    return std::sqrt(dx * dx + dy * dy);
}

// Tests every pair once. Without a crossing nearer than searchLimit it returns p itself, so found
// is what tells a miss from a hit; it may be null. Of equally near crossings the first stays.
QPointF nearestLinePairIntersection(const QList<QLineF> &lines, const QPointF &p, bool *found)
{
    QPointF result = p;
    double best = searchLimit;
    if (found)
        *found = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QLineF &a = lines.at(i);
        for (int j = i + 1; j < lines.size(); ++j) {
            const QLineF &b = lines.at(j);
            // Neighbours along one outline always meet at their shared node; that is no crossing.
            if (fuzzyEqual(a.p2(), b.p1()) || fuzzyEqual(b.p2(), a.p1()))
                continue;
            QPointF crossing;
            if (a.intersects(b, &crossing) != QLineF::BoundedIntersection)
                continue;
            const double d = distance(crossing, p);
            if (d < best) {
                best = d;
                result = crossing;
                if (found)
                    *found = true;
            }
        }
    }
    return result;
}

QPointF nearestLineIntersection(const QList<QLineF> &lines, const QLineF &line, const QPointF &p,
                                bool *found)
{
    QPointF result = p;
    double best = searchLimit;
    if (found)
        *found = false;
    for (const QLineF &other : lines) {
        QPointF crossing;
        // Only parallel lines are rejected, unlike the pair search, which demands a crossing
        // inside both segments.
        if (line.intersects(other, &crossing) == QLineF::NoIntersection)
            continue;
        const double d = distance(crossing, p);
        if (d < best) {
            best = d;
            result = crossing;
            if (found)
                *found = true;
        }
    }
    return result;
}

int clipLine(const QRectF &rect, QPointF *p1, QPointF *p2)
{
    // Without both points or a rectangle of positive size nothing is clipped, and the points stay
    // as they are.
    if (!p1 || !p2 || rect.width() <= 0.0 || rect.height() <= 0.0)
        return 1;
    const double left = rect.x();
    const double right = rect.x() + rect.width();
    const double top = rect.y();
    const double bottom = rect.y() + rect.height();

    QPointF a = *p1;
    QPointF b = *p2;
    int ax = regionCode(a.x(), left, right);
    int bx = regionCode(b.x(), left, right);
    int ay = regionCode(a.y(), top, bottom);
    int by = regionCode(b.y(), top, bottom);
    if (ax == 0 && bx == 0 && ay == 0 && by == 0)
        return 1;
    // Both ends lie beyond the same side, so no part can be inside. Differing codes still leave
    // the outcome open.
    if ((ax != 0 && ax == bx) || (ay != 0 && ay == by))
        return 0;

    // Taken from the original position of p2, before clipping moves it onto a border.
    int result = (bx != 0 || by != 0) ? 2 : 1;

    if (!fuzzyEqual(a.x(), b.x())) {
        // Both ends are computed from these copies, since moving the first would otherwise change
        // the line used for the second.
        const QPointF a0 = a;
        const QPointF b0 = b;
        const auto toBorderX = [&](QPointF &end, int code) {
            if (code == 0)
                return;
            const double x = code < 0 ? left : right;
            // The computed coordinate loses its fraction towards zero: (-10,0) to (10,5) meets x =
            // 0 at 2.5 and is cut at (0,2).
            if (!fuzzyEqual(a0.y(), b0.y()))
                end.setY(std::trunc(a0.y() + (b0.y() - a0.y()) * (x - a0.x()) / (b0.x() - a0.x())));
            end.setX(x);
        };
        toBorderX(a, ax);
        toBorderX(b, bx);
        // Moving an end to a vertical border changed its y, so the codes for the second pass must
        // be taken anew.
        ay = regionCode(a.y(), top, bottom);
        by = regionCode(b.y(), top, bottom);
    }
    if (!fuzzyEqual(a.y(), b.y())) {
        const QPointF a0 = a;
        const QPointF b0 = b;
        const auto toBorderY = [&](QPointF &end, int code) {
            if (code == 0)
                return;
            const double y = code < 0 ? top : bottom;
            if (!fuzzyEqual(a0.x(), b0.x()))
                end.setX(std::trunc(a0.x() + (b0.x() - a0.x()) * (y - a0.y()) / (b0.y() - a0.y())));
            end.setY(y);
        };
        toBorderY(a, ay);
        toBorderY(b, by);
    }

    // A line can pass a corner without touching the rectangle. With limits 0..10, (-5,8) to (2,15)
    // is first cut to (0,13), then both ends move to (-3,10), which is outside. The moved points
    // are still written back with result 0.
    if (regionCode(a.x(), left, right) != 0 || regionCode(b.x(), left, right) != 0
        || regionCode(a.y(), top, bottom) != 0 || regionCode(b.y(), top, bottom) != 0)
        result = 0;
    *p1 = a;
    *p2 = b;
    return result;
}

// Only the part of offset along a→b counts, and only b moves: (0,0) to (10,0) with offset (3,4)
// ends at (13,0). A segment of no length stays unchanged.
QLineF extendedLine(const QPointF &a, const QPointF &b, const QPointF &offset)
{
    const QPointF u = unitDirection(a, b);
    return QLineF(a, b + dot(offset, u) * u);
}

QLineF offsetLine(const QLineF &line, const QPointF &end, const QPointF &offset)
{
    // Only the start of line is used; end takes the place of its second point.
    return offsetLine(line.p1(), end, offset);
}

// Slides the segment along its own direction, not sideways: (0,0) to (10,0) with offset (3,4)
// becomes (3,0) to (13,0).
QLineF offsetLine(const QPointF &a, const QPointF &b, const QPointF &offset)
{
    const QPointF u = unitDirection(a, b);
    const QPointF shift = dot(offset, u) * u;
    return QLineF(a + shift, b + shift);
}

// Looks only at the two edges meeting in corner 0. They may be horizontal and vertical in either
// order, so a quarter turn does not count as rotated.
bool isRotatedRect(const QPolygonF &polygon)
{
    if (polygon.size() < 4)
        return false;
    const QPointF &p0 = polygon[0];
    const QPointF &p1 = polygon[1];
    const QPointF &p3 = polygon[3];
    if (qAbs(p0.x() - p3.x()) < samePointTolerance && qAbs(p0.y() - p1.y()) < samePointTolerance)
        return false;
    if (qAbs(p0.y() - p3.y()) < samePointTolerance && qAbs(p0.x() - p1.x()) < samePointTolerance)
        return false;
    return true;
}

// Adds or removes a single turn, so 370 gives 10 and -30 gives 330, but 730 gives 370.
double normalizedAngle(double angle)
{
    if (qAbs(angle) <= fuzz || fuzzyEqual(angle, 360.0))
        return 0.0;
    if (angle > 360.0)
        return angle - 360.0;
    if (angle < 0.0)
        return angle + 360.0;
    return angle;
}

int handleCursor(int handle, bool corner, double angle)
{
    int base;
    switch (handle) {
    case 1:
    case 5:
        if (!corner)
            return 1;
        base = 8;
        break;
    case 3:
    case 7:
        if (!corner)
            return 1;
        base = 4;
        break;
    case 4:
    case 8:
    case 9:
    case 11:
        base = 6;
        break;
    case 2:
    case 6:
    case 10:
    case 12:
        base = 2;
        break;
    default:
        return 0;
    }

    // Seven 22.5-degree sectors centred on the steps of a half turn, the same on both halves.
    int k = 0;
    for (int sector = 1; sector <= 7; ++sector) {
        const double low = 11.25 + 22.5 * (sector - 1);
        const double high = low + 22.5;
        // Open below and closed above, so a boundary angle falls in one sector. Angles are
        // expected in 0..360; those near 0, 180 or 360 match no sector and keep k = 0.
        if ((angle > low && angle <= high) || (angle > low + 180.0 && angle <= high + 180.0)) {
            k = sector;
            break;
        }
    }
    // Wraps within the codes 2..9: base 8 at 45 degrees has k = 2 and gives 2 + 8 % 8 = 2.
    return 2 + (base - 2 + k) % 8;
}

int handleCursor(int handle, double angle, bool corner)
{
    // The bool and double now match the other overload exactly, so this does not call itself.
    return handleCursor(handle, corner, angle);
}

bool isSamePoint(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < samePointTolerance && qAbs(a.y() - b.y()) < samePointTolerance;
}

int roundToInt(double value)
{
    // qRound adds or subtracts a half (and one) before it converts: stay clear of both ends.
    if (!(value == value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()) - 0.5)
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()) + 1.5)
        return std::numeric_limits<int>::min();
    return qRound(value);
}

QPoint roundToPixel(const QPointF &point)
{
    constexpr double limit = double(1 << 30);
    return QPoint(roundToInt(qBound(-limit, point.x(), limit)), roundToInt(qBound(-limit, point.y(), limit)));
}

// Judges by the first three points alone; later ones do not rescue an outline whose first three
// coincide.
bool isNonDegenerate(const QPolygonF &points)
{
    switch (points.size()) {
    case 0:
    case 1:
        return false;
    case 2:
        return !isSamePoint(points[0], points[1]);
    default:
        return !(isSamePoint(points[0], points[1]) && isSamePoint(points[1], points[2]));
    }
}

// Picks the shape by how far the outline has collapsed: a square around a point, a band around a
// segment, otherwise the points themselves. The tests run from most to least collapsed, so each
// band has two distinct ends.
QPolygonF enclosingPolygon(const QPolygonF &points, double m)
{
    const int n = points.size();
    if (n == 0)
        return squareAround(QPointF(), m);
    if (n == 1 || (n == 2 && isSamePoint(points[0], points[1]))
        || (n >= 3 && isSamePoint(points[0], points[1]) && isSamePoint(points[1], points[2])))
        return squareAround(points[0], m);
    if (n == 2 || (n == 3 && isSamePoint(points[0], points[2])))
        return bandAround(points[0], points[1], m);
    if (isSamePoint(points[0], points[1]))
        return bandAround(points[1], points[2], m);
    if (isSamePoint(points[1], points[2])) {
        const QPointF &a = points[0];
        const QPointF &b = points[2];
        const QPointF nrm = bandNormal(a, b, m);
        // Corners run along the segment first, whereas bandAround starts across it, so the first
        // edge still follows the first edge of the source.
        return QPolygonF({a + nrm, b + nrm, b - nrm, a - nrm});
    }
    // An outline with real extent is returned without the margin, cut to four points, which drops
    // the closing repeat of a rectangle.
    return points.mid(0, qMin(n, 4));
}

} // namespace PvGeometry
