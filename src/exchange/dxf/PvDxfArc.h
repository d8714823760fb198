#pragma once

#include <QPointF>

#include <functional>

// An arc of the curve centre + u cos t + v sin t for t from start over sweep (radians, above 0
// and at most a full turn): a circle or an ellipse in its plane, or its image in the drawing's
// plane, where a tilted circle is an ellipse. The page of an import is measured and hatch arcs
// are drawn from one and the same curve.
class PvDxfArc
{
public:
    PvDxfArc(const QPointF &centre, const QPointF &u, const QPointF &v, double start, double sweep);

    // The sweep of a start and an end angle (radians) that runs from the start to the end in
    // the direction of growing angles: equal angles, or ends a full turn or more apart, give a
    // full turn.
    static double sweepOf(double start, double end);

    QPointF pointAt(double t) const;
    QPointF startPoint() const { return pointAt(m_start); }
    QPointF endPoint() const { return pointAt(m_start + m_sweep); }
    // The ends and the points between them where x or y turns back: their box is the arc's.
    void forEachExtreme(const std::function<void(const QPointF &)> &add) const;
    // The arc as cubics of a quarter turn at most, in order from the start point: each call gets
    // the two control points and the end.
    void forEachCubic(const std::function<void(const QPointF &, const QPointF &, const QPointF &)> &add) const;

private:
    QPointF m_centre;
    QPointF m_u;
    QPointF m_v;
    double m_start;
    double m_sweep;
};
