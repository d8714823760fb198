#pragma once

#include <QPointF>
#include <QVector>
#include <QtGui/private/qbezier_p.h>

namespace Pv {

// The cubic that starts at the first point, ends at the last and passes nearest, in the
// least-squares sense, to the points in between. parameters, when given, holds the curve
// parameter of every point at the same index (only the inner ones are read); otherwise the inner
// points are spread evenly over the curve. Fewer than 4 points give the straight cubic P0, P0,
// P3, P3.
//
// Parameters that leave the normal equations singular (every inner one 0 or 1, say) give control
// points that are not finite; a caller must not store them.
QBezier fitCubicBezier(const QVector<QPointF> &points, const QVector<double> *parameters = nullptr);

// Whether both control points of the fitted cubic are finite numbers.
bool hasFiniteControlPoints(const QBezier &bezier);

} // namespace Pv
