// Times the two node-tool operations that walk a whole path and fit curves: deleting every
// second node of a long Bézier path (each deletion refits the two cubics around the node) and
// smoothing a long freehand stroke. Each runs beside a bare Qt pass over the same data, at two
// lengths, so that the figures show the cost over Qt's own and that neither grows faster than
// the node count.
#include "PvPolygonPath.h"

#include <QElapsedTimer>
#include <QPainterPath>
#include <QtGui/private/qbezier_p.h>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// A wave of cubics through the given number of nodes, every second inner node selected.
PvPolygonPath wave(int nodes)
{
    PvPolygonPath path;
    path.moveTo(QPointF(0, 0));
    for (int i = 1; i < nodes; ++i) {
        const double x = 10.0 * (i - 1);
        const double y = (i % 2) ? -20.0 : 20.0;
        const bool selected = i % 2 == 1 && i < nodes - 1;
        path.cubicTo(QPointF(x + 3, y), QPointF(x + 7, y), QPointF(x + 10, 0),
                     selected ? NodeSelected : 0);
    }
    return path;
}

// A freehand stroke: a line through the given number of jittered points.
PvPolygonPath stroke(int points)
{
    PvPolygonPath path;
    path.moveTo(QPointF(0, 0));
    for (int i = 1; i < points; ++i)
        path.lineTo(QPointF(i * 2.0, 15.0 * qSin(i * 0.05) + (i % 3) * 0.4));
    return path;
}

// Best of a few runs, in milliseconds.
double best(const std::function<void()> &work)
{
    double fastest = 1e300;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

// The bare Qt share of node deletion: every cubic measured and copied into a new painter path.
int plainCubicPass(const QPainterPath &source, double *length)
{
    QPainterPath copy;
    const int n = source.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element &e = source.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            copy.moveTo(e);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < n) {
            const QPointF start = source.elementAt(i - 1);
            const QBezier bezier = QBezier::fromPoints(start, e, source.elementAt(i + 1),
                                                       source.elementAt(i + 2));
            *length += bezier.length(0.01);
            copy.cubicTo(e, source.elementAt(i + 1), source.elementAt(i + 2));
            i += 2;
        }
    }
    return copy.elementCount();
}

// The bare Qt share of smoothing: the stroke's points copied into a new painter path.
int plainLinePass(const QPainterPath &source)
{
    QPainterPath copy;
    const int n = source.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element &e = source.elementAt(i);
        if (e.type == QPainterPath::MoveToElement)
            copy.moveTo(e);
        else
            copy.lineTo(e);
    }
    return copy.elementCount();
}

struct Figures
{
    double operation = 0.0;
    double plain = 0.0;
};

Figures deletion(int nodes)
{
    const PvPolygonPath path = wave(nodes);
    const QPainterPath painterPath = path.painterPath();
    int kept = 0;
    int plainCount = 0;
    double length = 0.0;
    Figures f;
    f.operation = best([&] { kept = path.withoutSelectedNodes().elementCount(); });
    f.plain = best([&] { plainCount = plainCubicPass(painterPath, &length); });
    std::printf("delete every second node, %5d nodes: %8.2f ms  (%d elements left); "
                "plain Qt pass %7.2f ms (%d elements); ratio %.1f\n",
                nodes, f.operation, kept, f.plain, plainCount,
                f.plain > 0 ? f.operation / f.plain : 0.0);
    return f;
}

Figures smoothing(int points)
{
    const PvPolygonPath path = stroke(points);
    const QPainterPath painterPath = path.painterPath();
    int elements = 0;
    int plainCount = 0;
    Figures f;
    f.operation = best([&] { elements = path.smoothedFreehand().elementCount(); });
    f.plain = best([&] { plainCount = plainLinePass(painterPath); });
    std::printf("smooth a freehand stroke, %5d points: %8.2f ms  (%d elements); "
                "plain Qt pass %7.2f ms (%d elements); ratio %.1f\n",
                points, f.operation, elements, f.plain, plainCount,
                f.plain > 0 ? f.operation / f.plain : 0.0);
    return f;
}

void growth(const char *what, const Figures &half, const Figures &full)
{
    std::printf("%s: twice the nodes take %.2f times as long (linear: about 2, quadratic: 4)\n",
                what, half.operation > 0 ? full.operation / half.operation : 0.0);
}

} // namespace

int main()
{
    const Figures deleteHalf = deletion(5000);
    const Figures deleteFull = deletion(10000);
    growth("node deletion", deleteHalf, deleteFull);

    const Figures smoothHalf = smoothing(5000);
    const Figures smoothFull = smoothing(10000);
    growth("freehand smoothing", smoothHalf, smoothFull);
    return 0;
}
