#pragma once

#include <QLineF>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

// Geometric helpers shared by the items, the guide lines and the edit view. They hold the
// tolerances the rest of the program relies on. Coordinates are scene units; angles are degrees
// measured from +x towards +y, which turns clockwise on the y-down screen.
namespace PvGeometry {

// Two points closer than this in both coordinates are one point.
constexpr double samePointTolerance = 0.001;
// No snap search reaches farther than this.
constexpr double searchLimit = 2000.0;

bool pointLessThan(const QPointF &a, const QPointF &b);

// Closed convex hull (first vertex repeated at the end), starting at a vertex whose y is not
// greater than that of its successor.
QPolygonF convexHull(const QPolygonF &points);

// Direction of (dx, dy) in [0, 360).
double vectorAngle(double dx, double dy);
QPointF pointAtDistance(const QPointF &from, const QPointF &towards, double distance);

// The polygon re-ordered to start at its top edge, closed again. sourceIndices, when given,
// receives the source index of every output vertex except the closing repeat.
QPolygonF normalizedPolygon(const QPolygonF &polygon, QList<int> *sourceIndices = nullptr);
// Rotation of a 4- or 5-point rectangle, snapped to the quarter turns within half a degree.
double rectangleAngle(const QPolygonF &polygon, bool normalizeFirst);

QPointF nearestPointOnSegment(const QPointF &a, const QPointF &b, const QPointF &p);
double distance(const QPointF &a, const QPointF &b);

// Nearest crossing within both segments of two listed lines, pairs joined end to start left out.
QPointF nearestLinePairIntersection(const QList<QLineF> &lines, const QPointF &p, bool *found);
// Nearest crossing of line with a listed line, crossings on the extensions included.
QPointF nearestLineIntersection(const QList<QLineF> &lines, const QLineF &line, const QPointF &p,
                                bool *found);

// Clips the segment to rect: 0 outside, 1 kept whole or p2 was inside, 2 p2 was outside.
int clipLine(const QRectF &rect, QPointF *p1, QPointF *p2);

QLineF extendedLine(const QPointF &a, const QPointF &b, const QPointF &offset);
QLineF offsetLine(const QLineF &line, const QPointF &end, const QPointF &offset);
// The same with the segment's start point given directly, as the edit view calls it.
QLineF offsetLine(const QPointF &a, const QPointF &b, const QPointF &offset);

bool isRotatedRect(const QPolygonF &polygon);
double normalizedAngle(double angle);

// Cursor code 0..9 of resize handle 1..12 whose frame edge has the given direction; codes 2..9
// are eight directions in 22.5-degree steps over a half turn.
int handleCursor(int handle, bool corner, double angle);
// The same in the edit view's argument order; spelled out so that a swapped call does not
// silently convert the angle to a bool.
int handleCursor(int handle, double angle, bool corner);

bool isSamePoint(const QPointF &a, const QPointF &b);

// Rounding to the nearest int as qRound does, but a value beyond the int range saturates at its
// end instead of wrapping (a not-a-number gives 0).
int roundToInt(double value);
// A point rounded to whole pixels, each coordinate kept within ±2^30: far outside every viewport,
// and still room for the handle sizes and margins added to it.
QPoint roundToPixel(const QPointF &point);
bool isNonDegenerate(const QPolygonF &points);
QPolygonF enclosingPolygon(const QPolygonF &points, double margin);

} // namespace PvGeometry
