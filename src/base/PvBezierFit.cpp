/*
 * Fits one cubic to a row of points with both ends fixed, so only the two inner control points are
 * unknown. One pass over the inner points sums the least-squares normal equations, which are then
 * solved directly; hasFiniteControlPoints tells whether the solution is usable.
 */
#include "PvBezierFit.h"

#include <cmath>

namespace Pv {

QBezier fitCubicBezier(const QVector<QPointF> &points, const QVector<double> *parameters)
{
    if (points.isEmpty())
        return QBezier::fromPoints(QPointF(), QPointF(), QPointF(), QPointF());
    const QPointF p0 = points.first();
    const QPointF p3 = points.last();
    const int n = points.size() - 1;
    // Two unknown control points need at least two inner points, hence four points in all.
    if (n <= 2)
        return QBezier::fromPoints(p0, p0, p3, p3);

    double a11 = 0.0, a12 = 0.0, a22 = 0.0;
    QPointF x1, x2;
    const double step = 1.0 / n;
    double t = 0.0;
    for (int i = 1; i < n; ++i) {
        t += step;
        const double u = parameters ? parameters->value(i) : t;
        const double s = 1.0 - u;
        const double b0 = s * s * s;
        const double b1 = 3.0 * u * s * s;
        const double b2 = 3.0 * u * u * s;
        const double b3 = u * u * u;
        // What the inner control points must still supply once the fixed ends' share is taken off.
        const QPointF r = points.at(i) - b0 * p0 - b3 * p3;
        a11 += b1 * b1;
        a12 += b1 * b2;
        a22 += b2 * b2;
        x1 += b1 * r;
        x2 += b2 * r;
    }
    // No guard on a zero determinant: the callers recognise the non-finite result.
    const double d = a11 * a22 - a12 * a12;
    const QPointF c1 = (x1 * a22 - x2 * a12) / d;
    const QPointF c2 = (x2 * a11 - x1 * a12) / d;
    return QBezier::fromPoints(p0, c1, c2, p3);
}

bool hasFiniteControlPoints(const QBezier &bezier)
{
    return std::isfinite(bezier.x2) && std::isfinite(bezier.y2) && std::isfinite(bezier.x3)
           && std::isfinite(bezier.y3);
}

} // namespace Pv
