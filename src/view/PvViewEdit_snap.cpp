#include "PvViewEdit.h"

#include "PvCurrentViewScope.h"
#include "PvGeometry.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvItem.h"
#include "PvItemGroup.h"
#include "PvPage.h"
#include "PvPolygonPath.h"

#include <QGraphicsItem>
#include <QtMath>

#include <algorithm>
#include <cmath>

// ---- Snapping and hit testing --------------------------------------------------------------

namespace {

bool selectedOrInSelected(const QGraphicsItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->isSelected())
            return true;
    }
    return false;
}

double distanceToSegment(const QLineF &line, const QPointF &p)
{
    return PvGeometry::distance(PvGeometry::nearestPointOnSegment(line.p1(), line.p2(), p), p);
}

// The nearest crossing within radius of p of two gathered segments that are not joined end to
// start: the answer PvGeometry::nearestLinePairIntersection gives whenever it lies within
// radius, ties to the pair it meets first. A crossing within radius lies on two segments that
// pass within radius and inside the square around p, so only such segments are kept and only
// pairs whose boxes meet in that square are tested: the work follows the segments that crowd
// around the pointer, not the square of all gathered ones.
QPointF nearestCrossing(const QList<QLineF> &lines, const QPointF &p, double radius, bool *found)
{
    *found = false;
    // The segment's box clipped to the square; kept as numbers, as QRectF drops the boxes of
    // horizontal and vertical segments, which have no area.
    struct Candidate
    {
        int index;
        double left, top, right, bottom;
    };
    std::vector<Candidate> near;
    for (int i = 0; i < lines.size(); ++i) {
        const QLineF &line = lines.at(i);
        if (distanceToSegment(line, p) >= radius)
            continue;
        near.push_back({i, qMax(qMin(line.x1(), line.x2()), p.x() - radius),
                        qMax(qMin(line.y1(), line.y2()), p.y() - radius),
                        qMin(qMax(line.x1(), line.x2()), p.x() + radius),
                        qMin(qMax(line.y1(), line.y2()), p.y() + radius)});
    }
    std::sort(near.begin(), near.end(),
              [](const Candidate &a, const Candidate &b) { return a.left < b.left; });
    QPointF result = p;
    double best = radius;
    int bestFirst = -1;
    int bestSecond = -1;
    const auto joined = [](const QLineF &a, const QLineF &b) {
        const auto same = [](const QPointF &u, const QPointF &v) {
            return qAbs(u.x() - v.x()) <= 1e-12 && qAbs(u.y() - v.y()) <= 1e-12;
        };
        return same(a.p2(), b.p1()) || same(b.p2(), a.p1());
    };
    for (size_t k = 0; k < near.size(); ++k) {
        const Candidate &a = near[k];
        for (size_t m = k + 1; m < near.size() && near[m].left <= a.right; ++m) {
            const Candidate &b = near[m];
            if (b.top > a.bottom || b.bottom < a.top)
                continue;
            const int first = qMin(a.index, b.index);
            const int second = qMax(a.index, b.index);
            const QLineF &u = lines.at(first);
            const QLineF &v = lines.at(second);
            if (joined(u, v))
                continue;
            QPointF crossing;
            if (u.intersects(v, &crossing) != QLineF::BoundedIntersection)
                continue;
            const double d = PvGeometry::distance(crossing, p);
            // The pair met first in list order keeps a tie, as in the plain pairwise search.
            if (d < best || (d == best && bestFirst >= 0
                             && (first < bestFirst || (first == bestFirst && second < bestSecond)))) {
                best = d;
                result = crossing;
                bestFirst = first;
                bestSecond = second;
                *found = true;
            }
        }
    }
    return result;
}

// The multiple of step nearest to v, rounded as qRound rounds; in doubles, so that a point far
// beyond the int range still finds its step instead of a wrapped one.
double nearestStep(double v, double step)
{
    return std::floor(v / step + 0.5) * step;
}

QPointF gridPoint(const QPointF &p, const QPointF &origin, const QSizeF &interval)
{
    return QPointF(nearestStep(p.x() - origin.x(), interval.width()) + origin.x(),
                   nearestStep(p.y() - origin.y(), interval.height()) + origin.y());
}

} // namespace

bool PvViewEdit::snapToOutlines(const QPointF &p, const QList<QGraphicsItem *> &candidates, int bits,
                                QPointF *result) const
{
    const double radius = snapRadius / m_scale;
    const double gather = (snapRadius + 1) / m_scale;
    // Rule A: in the transform tool the selection moves as a whole and is never a target;
    // elsewhere a selected item's selected nodes are left out, or on the node item only the
    // node being dragged, so that a node never snaps to itself.
    struct Target
    {
        PvPolygonPath path;
        bool skipSelected;
        int excluded;
    };
    QVector<Target> targets;
    for (QGraphicsItem *candidate : candidates) {
        auto *item = dynamic_cast<PvItem *>(candidate);
        if (!item)
            continue;
        if (m_tool == Pv::ToolTransform && selectedOrInSelected(item))
            continue;
        Target target{PvPolygonPath(), m_tool != Pv::ToolTransform && item->isSelected(), -1};
        if (item == m_nodeItem && m_hitNodeIndex >= 0 && m_hitNodeIndex < item->nodeCount()) {
            // Only a polygon's node numbers name elements of its path; the nodes of the other
            // kinds move their whole outline, which then cannot be a target of its own node.
            if (item->type() != PvItem::PolygonKind)
                continue;
            target.excluded = m_hitNodeIndex;
        }
        target.path = item->scenePolygonPath();
        targets.append(target);
    }

    // Only targets nearer than the radius can win, so the searches look no farther: on a
    // crowded page that spares flattening the curves away from the pointer.
    if (bits & SnapNodes) {
        double best = PvGeometry::searchLimit;
        QPointF nearest;
        for (const Target &target : qAsConst(targets)) {
            bool found = false;
            const QPointF q = target.path.nearestNode(p, target.skipSelected, target.excluded, &found, radius);
            const double d = PvGeometry::distance(q, p);
            if (found && d < best) {
                best = d;
                nearest = q;
            }
        }
        if (best < radius) {
            *result = nearest;
            return true;
        }
    }

    if (bits & (SnapIntersections | SnapPaths)) {
        QList<QLineF> lines;
        QList<QLineF> *gathered = (bits & SnapIntersections) ? &lines : nullptr;
        double best = PvGeometry::searchLimit;
        QPointF nearest;
        for (const Target &target : qAsConst(targets)) {
            bool found = false;
            const QPointF q = target.path.nearestPathPoint(p, target.skipSelected, target.excluded, gathered,
                                                           &found, gather, radius);
            const double d = PvGeometry::distance(q, p);
            if (found && d < best) {
                best = d;
                nearest = q;
            }
        }
        if (bits & SnapIntersections) {
            // A crossing wins over a nearer outline point: it is the more deliberate target.
            bool found = false;
            const QPointF crossing = nearestCrossing(lines, p, radius, &found);
            if (found) {
                *result = crossing;
                return true;
            }
        }
        if ((bits & SnapPaths) && best < radius) {
            *result = nearest;
            return true;
        }
    }
    return false;
}

QPointF PvViewEdit::snapPoint(const QPointF &p) const
{
    if (!m_page)
        return p;
    auto *self = const_cast<PvViewEdit *>(this);
    const PvPageSettings &settings = m_page->settings();
    const int bits = settings.snapPoints;
    // Ctrl held at the last press or move inverts the page's setting.
    const bool active = settings.snapEnabled != testStateFlag(CtrlDown);
    const double radius = snapRadius / m_scale;
    const double gather = (snapRadius + 1) / m_scale;
    const QPointF gridOrigin = settings.grid.gridOrigin;
    const QSizeF gridInterval = settings.grid.gridInterval;
    // A zero or negative interval (a file's grid base) has no grid points to snap to.
    const bool gridUsable = gridInterval.width() > 0.0 && gridInterval.height() > 0.0;

    if (active && (bits & 0x3F) && m_page->scene()) {
        const PvCurrentViewScope current(self);
        // Meanwhile the items answer by their bounding rectangles: the candidates are the items
        // whose bounds hold the point, topmost first, children included.
        self->setStateFlag(SnapLookup, true);
        const QList<QGraphicsItem *> candidates =
            m_page->scene()->items(p, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
        self->setStateFlag(SnapLookup, false);

        QPointF snapped;
        if ((bits & (SnapNodes | SnapIntersections | SnapPaths)) && snapToOutlines(p, candidates, bits, &snapped))
            return snapped;

        if (bits & (SnapCenters | SnapBoundingCorners | SnapBoundingRects)) {
            // Rule B: no selected item in any tool; a child counts as the item directly below
            // the open group (its top-level item at page level or outside the open group).
            QList<PvItem *> wholes;
            QSet<PvItem *> taken;
            for (QGraphicsItem *candidate : candidates) {
                if (selectedOrInSelected(candidate))
                    continue;
                QGraphicsItem *whole = candidate;
                while (whole->parentItem() && whole->parentItem() != m_openGroup)
                    whole = whole->parentItem();
                auto *item = dynamic_cast<PvItem *>(whole);
                if (item && !taken.contains(item)) {
                    taken.insert(item);
                    wholes.append(item);
                }
            }
            const auto nearestOf = [&](auto pointOf) {
                double best = PvGeometry::searchLimit;
                QPointF nearest;
                for (PvItem *item : qAsConst(wholes)) {
                    bool found = true;
                    const QPointF q = pointOf(item, &found);
                    const double d = PvGeometry::distance(q, p);
                    if (found && d < best) {
                        best = d;
                        nearest = q;
                    }
                }
                return std::make_pair(best, nearest);
            };
            if (bits & SnapCenters) {
                const auto hit = nearestOf([](PvItem *item, bool *) { return item->sceneCenter(); });
                if (hit.first < radius)
                    return hit.second;
            }
            if (bits & SnapBoundingCorners) {
                const auto hit = nearestOf([&p](PvItem *item, bool *found) {
                    return item->sceneRectPath().nearestNode(p, false, -1, found);
                });
                if (hit.first < radius)
                    return hit.second;
            }
            if (bits & SnapBoundingRects) {
                const auto hit = nearestOf([&p](PvItem *item, bool *found) {
                    return item->sceneRectPath().nearestPathPoint(p, false, -1, nullptr, found, 0.0);
                });
                if (hit.first < radius)
                    return hit.second;
            }
        }
    }

    PvGuideLines *guideLines = m_page->guideLines();
    if (active && (bits & SnapGuideLines) && guideLines && guideLines->isVisible()) {
        QList<QLineF> lines;
        double best = PvGeometry::searchLimit;
        QLineF nearestLine;
        QPointF nearestPoint;
        bool haveNearest = false;
        for (int i = 0; i < guideLines->count(); ++i) {
            PvGuideLine *guide = guideLines->lineAt(i);
            if (!guide || guide == m_highlightedGuideLine)
                continue;
            const QLineF line = guide->line();
            const QPointF q = PvGeometry::nearestPointOnSegment(line.p1(), line.p2(), p);
            const double d = PvGeometry::distance(q, p);
            if (d < gather)
                lines.append(line);
            if (d < best) {
                best = d;
                nearestLine = line;
                nearestPoint = q;
                haveNearest = true;
            }
        }
        bool found = false;
        const QPointF crossing = PvGeometry::nearestLinePairIntersection(lines, p, &found);
        if (found && PvGeometry::distance(crossing, p) < radius)
            return crossing;
        if (haveNearest && (bits & SnapGrid) && gridUsable) {
            // Where a guide line crosses the grid lines through the nearest grid point.
            const QPointF g = gridPoint(p, gridOrigin, gridInterval);
            const double w = gridInterval.width();
            const double h = gridInterval.height();
            const QList<QLineF> gridLines{QLineF(g.x() - w, g.y(), g.x() + w, g.y()),
                                          QLineF(g.x(), g.y() - h, g.x(), g.y() + h)};
            const QPointF onGrid = PvGeometry::nearestLineIntersection(gridLines, nearestLine, p, &found);
            if (found && PvGeometry::distance(onGrid, p) < radius)
                return onGrid;
        }
        if (haveNearest && best < radius)
            return nearestPoint;
    }

    if (active && (bits & SnapGrid) && gridUsable)
        return gridPoint(p, gridOrigin, gridInterval);

    // The device-pixel raster, counted from scene coordinate 0.
    const double sx = mapToScene(QPoint(1, 0)).x() - mapToScene(QPoint(0, 0)).x();
    const double sy = mapToScene(QPoint(0, 1)).y() - mapToScene(QPoint(0, 0)).y();
    if (sx <= 0.0 || sy <= 0.0)
        return p;
    return QPointF(nearestStep(p.x(), sx), nearestStep(p.y(), sy));
}

QPointF PvViewEdit::snapToSelectionPoints(QPointF p)
{
    if (testStateFlag(ShiftDown))
        return p;
    if (m_selectionSnapPoints.isEmpty()) {
        const QPolygonF frame(m_selectionRect);
        m_selectionSnapPoints << frame << m_selectionRect.center();
        for (QGraphicsItem *selected : qAsConst(m_selectedItems)) {
            if (auto *item = dynamic_cast<PvItem *>(selected))
                m_selectionSnapPoints << item->handlePolygon(false);
        }
    }
    double best = 100000.0;
    QPointF nearest = p;
    for (const QPointF &q : qAsConst(m_selectionSnapPoints)) {
        const double d = qAbs(q.x() - p.x()) + qAbs(q.y() - p.y());
        if (d < best) {
            best = d;
            nearest = q;
        }
    }
    return nearest;
}

PvGuideLine *PvViewEdit::guideLineAt(const QPointF &p, bool hoverTest) const
{
    PvGuideLines *guideLines = m_page ? m_page->guideLines() : nullptr;
    if (!guideLines || !guideLines->isVisible())
        return nullptr;
    double best = PvGeometry::searchLimit;
    PvGuideLine *nearest = nullptr;
    for (int i = guideLines->count() - 1; i >= 0; --i) {
        PvGuideLine *guide = guideLines->lineAt(i);
        if (!guide)
            continue;
        double d;
        if (hoverTest && !guide->onTop()) {
            // Under the items a line is grabbed at its anchor only.
            d = PvGeometry::distance(p, guide->position());
        } else {
            const QLineF line = guide->line();
            d = PvGeometry::distance(p, PvGeometry::nearestPointOnSegment(line.p1(), line.p2(), p));
        }
        if (d < best) {
            best = d;
            nearest = guide;
        }
    }
    return 4.0 / m_scale > best ? nearest : nullptr;
}

QPolygonF PvViewEdit::selectionPolygon() const
{
    if ((Pv::selectionHandleFlags & 0x10) && m_singleItemPolygon.size() > 3)
        return m_singleItemPolygon;
    const QRectF r = m_selectionRect;
    return QPolygonF() << r.topLeft() << r.topRight() << r.bottomRight() << r.bottomLeft() << r.topLeft();
}

namespace {

// Folds degrees into [0, 360), values within fuzz of 0 or 360 becoming 0.
double foldAngle(double angle)
{
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    if (qAbs(angle) <= 1e-12 || qFuzzyCompare(angle, 360.0))
        return 0.0;
    return angle;
}

QPolygonF rotatedAbout(const QPolygonF &polygon, double cx, double cy, double angle)
{
    if (qAbs(angle) <= 1e-12)
        return polygon;
    const double a = qDegreesToRadians(angle);
    const double c = std::cos(a);
    const double s = std::sin(a);
    QPolygonF rotated;
    for (const QPointF &q : polygon) {
        const double x = q.x() - cx;
        const double y = q.y() - cy;
        rotated << QPointF(x * c - y * s + cx, y * c + x * s + cy);
    }
    return rotated;
}

} // namespace

double PvViewEdit::cornerHandleAngle(const QPointF &corner, const QPointF &next, const QPointF &previous)
{
    const auto extended = [&corner](const QPointF &from) {
        QLineF line(from, corner);
        line.setLength(line.length() + 10.0);
        return line.p2();
    };
    const QPointF m = (extended(next) + extended(previous)) / 2.0;
    return foldAngle(405.0 - QLineF(corner, m).angle());
}

double PvViewEdit::edgeHandleAngle(const QPointF &a, const QPointF &b, const QPointF &inside)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const QPointF m = (a + b) / 2.0;
    const QLineF first(m, m + QPointF(-dy, dx) / 2.0);
    const QLineF second(m, m + QPointF(dy, -dx) / 2.0);
    const QLineF inward = PvGeometry::distance(first.p2(), inside) < PvGeometry::distance(second.p2(), inside)
                              ? first
                              : second;
    return foldAngle(270.0 - inward.angle());
}

QPolygonF PvViewEdit::squareHandle(int size, int cx, int cy, double angle)
{
    const int h = size / 2;
    const QPolygonF square = QPolygonF() << QPointF(cx - h, cy - h) << QPointF(cx + h, cy - h)
                                         << QPointF(cx + h, cy + h) << QPointF(cx - h, cy + h)
                                         << QPointF(cx - h, cy - h);
    return rotatedAbout(square, cx, cy, angle);
}

QPolygonF PvViewEdit::diamondHandle(int cx, int cy, double angle)
{
    const QPolygonF diamond = QPolygonF() << QPointF(cx, cy - 4) << QPointF(cx + 4, cy) << QPointF(cx, cy + 4)
                                          << QPointF(cx - 4, cy) << QPointF(cx, cy - 4);
    return rotatedAbout(diamond, cx, cy, angle);
}

QList<QPolygonF> PvViewEdit::scaleHandlePolygons(int size) const
{
    const QPolygonF f = PvGeometry::enclosingPolygon(selectionPolygon(), 0.1);
    QList<QPolygonF> handles;
    if (f.size() < 4)
        return handles;
    const double diagonal = 8.0 * std::sqrt(2.0);
    const auto corner = [&](int c, int n1, int n2) {
        const double theta = cornerHandleAngle(f[c], f[n1], f[n2]);
        const double rho = qDegreesToRadians(theta + 45.0);
        const QPoint at = mapFromSceneAligned(f[c]);
        handles << squareHandle(size, at.x() + qRound(std::sin(rho) * diagonal),
                                at.y() + qRound(-std::cos(rho) * diagonal), theta);
    };
    const auto edge = [&](int a, int b, int inside, int pa, int pb, int pInside) {
        const double theta = qDegreesToRadians(edgeHandleAngle(f[a], f[b], f[inside]));
        const QPoint at = mapFromSceneAligned((f[a] + f[b]) / 2.0);
        handles << squareHandle(size, at.x() + qRound(std::sin(theta) * 8.0), at.y() + qRound(-std::cos(theta) * 8.0),
                                edgeHandleAngle(f[pa], f[pb], f[pInside]) + 90.0);
    };
    corner(0, 1, 3);
    edge(0, 1, 2, 3, 0, 1);
    corner(1, 0, 2);
    edge(1, 2, 3, 0, 1, 2);
    corner(2, 3, 1);
    edge(2, 3, 0, 1, 2, 3);
    corner(3, 2, 0);
    edge(3, 0, 1, 2, 3, 0);
    return handles;
}

QList<QPolygonF> PvViewEdit::shearHandlePolygons() const
{
    const QPolygonF f = PvGeometry::enclosingPolygon(selectionPolygon(), 0.1);
    QList<QPolygonF> handles;
    if (f.size() < 4)
        return handles;
    for (int k = 0; k < 4; ++k) {
        const QPointF &a = f[k];
        const QPointF &b = f[(k + 1) % 4];
        const double theta = edgeHandleAngle(a, b, f[(k + 2) % 4]);
        const double r = qDegreesToRadians(theta);
        const QPoint at = mapFromSceneAligned((a + b) / 2.0);
        // Truncated toward zero, not rounded.
        handles << diamondHandle(at.x() + int(std::sin(r) * 20.0), at.y() + int(-std::cos(r) * 20.0), theta);
    }
    return handles;
}

int PvViewEdit::handleEdgeAngle(int handle, const QLineF &line)
{
    if (handle < 1 || handle > 12)
        return 0;
    double a = 360.0 - line.angle();
    switch (handle) {
    case 2: case 3: case 9: case 11: break;
    case 4: case 5: a -= 270.0; break;
    case 6: case 7: a -= 180.0; break;
    default: a -= 90.0; break; // 1, 8, 10, 12
    }
    return int(PvGeometry::normalizedAngle(a));
}

namespace {

// The crossing of the infinite line through side with the line through s of the given
// direction; the fallback when they are parallel.
QPointF crossingThrough(const QLineF &side, const QPointF &s, bool horizontal, const QPointF &fallback)
{
    const QLineF auxiliary = horizontal ? QLineF(s.x() - 100.0, s.y(), s.x() + 100.0, s.y())
                                        : QLineF(s.x(), s.y() - 100.0, s.x(), s.y() + 100.0);
    QPointF crossing;
    if (side.intersects(auxiliary, &crossing) == QLineF::NoIntersection)
        return fallback;
    return crossing;
}

} // namespace

void PvViewEdit::moveFrameEdge(QLineF *sideA, QLineF *sideB, const QPointF &delta) const
{
    if (!sideA || !sideB)
        return;
    const QLineF entryA = *sideA;
    const QLineF entryB = *sideB;
    const auto snapSide = [this, &delta](const QLineF &side, double *correction) {
        const QLineF e = PvGeometry::extendedLine(side.p1(), side.p2(), delta);
        const QPointF s = snapPoint(e.p2());
        const QPointF h = crossingThrough(side, s, true, side.p2());
        const QPointF v = crossingThrough(side, s, false, side.p2());
        const QPointF chosen = PvGeometry::distance(v, e.p2()) < PvGeometry::distance(h, e.p2()) ? v : h;
        *correction = PvGeometry::distance(chosen, e.p2());
        return QLineF(side.p1(), chosen);
    };
    double correctionA = 0.0;
    double correctionB = 0.0;
    const QLineF snappedA = snapSide(entryA, &correctionA);
    const QLineF snappedB = snapSide(entryB, &correctionB);
    // Both corners of the grabbed edge follow the movement of the better snap.
    if (correctionB < correctionA) {
        *sideB = snappedB;
        *sideA = PvGeometry::extendedLine(entryA.p1(), entryA.p2(), snappedB.p2() - entryB.p2());
    } else {
        *sideA = snappedA;
        *sideB = PvGeometry::extendedLine(entryB.p1(), entryB.p2(), snappedA.p2() - entryA.p2());
    }
}

void PvViewEdit::slideFrameEdge(QLineF *edge, const QPointF &delta) const
{
    if (!edge)
        return;
    const QLineF l = *edge;
    const QLineF o = PvGeometry::offsetLine(l.p1(), l.p2(), delta);
    const auto candidate = [this, &o, &l](bool firstEnd, double *correction) {
        const QPointF end = firstEnd ? o.p1() : o.p2();
        const QPointF s = snapPoint(end);
        const QPointF h = crossingThrough(o, s, true, end);
        const QPointF v = crossingThrough(o, s, false, end);
        const QPointF chosen = PvGeometry::distance(v, s) < PvGeometry::distance(h, s) ? v : h;
        const QLineF moved = l.translated(chosen - (firstEnd ? l.p1() : l.p2()));
        *correction = PvGeometry::distance(end, firstEnd ? moved.p1() : moved.p2());
        return moved;
    };
    double first = 0.0;
    double second = 0.0;
    const QLineF one = candidate(true, &first);
    const QLineF two = candidate(false, &second);
    *edge = second < first ? two : one;
}
