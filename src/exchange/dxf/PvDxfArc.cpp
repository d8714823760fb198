#include "PvDxfArc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double FullTurn = 2.0 * M_PI;

} // namespace

PvDxfArc::PvDxfArc(const QPointF &centre, const QPointF &u, const QPointF &v, double start, double sweep)
    : m_centre(centre)
    , m_u(u)
    , m_v(v)
    , m_start(start)
    , m_sweep(std::min(sweep, FullTurn))
{
}

double PvDxfArc::sweepOf(double start, double end)
{
    double sweep = end - start;
    if (!(sweep > 0.0))
        sweep = std::fmod(sweep, FullTurn) + FullTurn;
    return std::min(sweep, FullTurn);
}

QPointF PvDxfArc::pointAt(double t) const
{
    return m_centre + m_u * std::cos(t) + m_v * std::sin(t);
}

void PvDxfArc::forEachExtreme(const std::function<void(const QPointF &)> &add) const
{
    add(startPoint());
    add(endPoint());
    // x and y turn back where -u sin t + v cos t is 0 in that coordinate: at atan2(v, u) and
    // half a turn on.
    const double turns[2] = {std::atan2(m_v.x(), m_u.x()), std::atan2(m_v.y(), m_u.y())};
    for (double turn : turns) {
        for (double t : {turn, turn + M_PI}) {
            double d = std::fmod(t - m_start, FullTurn);
            if (d < 0.0)
                d += FullTurn;
            if (d <= m_sweep)
                add(pointAt(m_start + d));
        }
    }
}

void PvDxfArc::forEachCubic(const std::function<void(const QPointF &, const QPointF &, const QPointF &)> &add) const
{
    const int pieces = std::max(1, int(std::ceil(m_sweep / (M_PI / 2.0) - 1e-9)));
    const double step = m_sweep / pieces;
    // The usual cubic of a circular arc, stretched with the circle: control points along the
    // tangents, 4/3 tan(step / 4) of the radius out.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    auto tangent = [this](double t) { return -m_u * std::sin(t) + m_v * std::cos(t); };
    double t0 = m_start;
    QPointF p0 = pointAt(t0);
    for (int i = 1; i <= pieces; ++i) {
        const double t1 = i == pieces ? m_start + m_sweep : m_start + i * step;
        // A full turn ends where it began, not a rounding away from it.
        const QPointF p1 = i == pieces && m_sweep >= FullTurn ? startPoint() : pointAt(t1);
        add(p0 + k * tangent(t0), p1 - k * tangent(t1), p1);
        t0 = t1;
        p0 = p1;
    }
}
