// Times the path queries that the edit view runs on every mouse move while snapping, on paths
// far larger than a drawing usually holds, and shows how the node queries grow with the length.
#include "PvPolygonPath.h"

#include <QElapsedTimer>
#include <QtMath>

#include <cstdio>

namespace {

// A wave of cubics, each 10 units wide and 40 units high.
PvPolygonPath wave(int cubics)
{
    PvPolygonPath path;
    // The start node is passed without flags, as are all the cubics below, so nothing in this wave
    // is selected.
    path.moveTo(QPointF(0, 0));
    for (int i = 0; i < cubics; ++i) {
        const double x = 10.0 * i;
        // Both control points of a cubic lie on the same side, alternately at y = 20 and y = -20.
        // The curve itself gets only three quarters of the way there, so it peaks at 15.
        const double y = (i % 2) ? -20.0 : 20.0;
        path.cubicTo(QPointF(x + 3, y), QPointF(x + 7, y), QPointF(x + 10, 0));
    }
    return path;
}

// A closed zig-zag polygon with the given number of elements, every fifth node selected.
PvPolygonPath zigzag(int elements)
{
    PvPolygonPath path;
    path.moveTo(QPointF(0, 0));
    // The loop adds elements - 2 lines. With the moveTo before it and the lineTo after it, the
    // open path has exactly the requested number of elements.
    for (int i = 1; i < elements - 1; ++i)
        path.lineTo(QPointF(i, (i % 2) ? 5.0 : 0.0), (i % 5) ? 0 : NodeSelected);
    path.lineTo(QPointF(elements / 2.0, -50));
    PvPolygonPath closed;
    // Going through a QPainterPath loses the flags given to lineTo above, since a painter path has
    // no place for them. The loop below therefore sets them again on the closed path.
    closed = PvPolygonPath(path.painterPath(), true);
    for (int i = 0; i < closed.elementCount(); i += 5)
        closed.setNodeFlags(i, NodeSelected);
    return closed;
}

// One pass of the per-node queries a node-tool operation makes over a whole path.
double nodeQueryPass(const PvPolygonPath &path, long long *checksum)
{
    QElapsedTimer timer;
    timer.start();
    // Every answer goes into a sum that main prints, so the compiler cannot drop the calls as
    // unused.
    long long sum = 0;
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        sum += path.isControlPoint(i) + path.isClosingNode(i) + path.hasNodeFlags(i, NodeSelected);
        // If one of these walked its whole subpath, the pass would grow with the square of the
        // length, and the ratio printed in main would come out near 4 instead of 2.
        sum += path.subpathStart(i) + path.subpathEnd(i) + path.subpathElementCount(i);
        sum += path.isCurveStart(i) + path.isSubpathStart(i);
    }
    *checksum += sum;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main()
{
    {
        const PvPolygonPath path = wave(1000);
        const int queries = 2000;
        QElapsedTimer timer;
        timer.start();
        int found = 0;
        for (int q = 0; q < queries; ++q) {
            // x runs from 0 to 9995 along the 10 000 units of the wave, and y swings up to 30,
            // well past the curves, so the queries fall both near the path and far from it.
            const QPointF p(5.0 * q, 30.0 * qSin(q));
            bool hit = false;
            path.nearestPathPoint(p, false, -1, nullptr, &hit, 9.0);
            found += hit;
        }
        const double plain = timer.nsecsElapsed() / 1e6;

        timer.restart();
        int gathered = 0;
        for (int q = 0; q < queries; ++q) {
            // A fresh list for each query, so that gathered adds up the lines of each query once.
            // Building the list is part of the measured time.
            QList<QLineF> lines;
            bool hit = false;
            path.nearestPathPoint(QPointF(5.0 * q, 30.0 * qSin(q)), false, -1, &lines, &hit, 9.0);
            gathered += lines.size();
        }
        const double withLines = timer.nsecsElapsed() / 1e6;
        std::printf("nearestPathPoint, 1000 cubics: %.1f us per query (%d found), "
                    "gathering lines %.1f us per query (%d lines)\n",
                    plain * 1000 / queries, found, withLines * 1000 / queries, gathered);
    }

    {
        const int elements = 100000;
        const PvPolygonPath path = zigzag(elements);
        const int queries = 100;
        QElapsedTimer timer;

        timer.start();
        for (int q = 0; q < queries; ++q) {
            bool hit = false;
            // With 100 queries the largest x is 99 * 997 = 98703, so the probes spread over nearly
            // the whole width without wrapping round.
            path.nearestNode(QPointF(q * 997 % elements, 3), true, -1, &hit);
        }
        std::printf("nearestNode, %d elements: %.2f ms per query\n", path.elementCount(),
                    timer.nsecsElapsed() / 1e6 / queries);

        timer.restart();
        // The point (n + 0.5, 2.5) is the middle of the zig-zag line between nodes n and n + 1,
        // whose heights are 0 and 5, so each probe lies on a segment.
        for (int q = 0; q < queries; ++q)
            path.segmentAt(3.0, QPointF(q * 997 % elements + 0.5, 2.5));
        std::printf("segmentAt, %d elements: %.2f ms per query\n", path.elementCount(),
                    timer.nsecsElapsed() / 1e6 / queries);

        timer.restart();
        // Zeroed once and not between the passes; the print divides counters[0] by the number of
        // passes and so relies on countElements adding to them.
        int counters[9] = {};
        for (int q = 0; q < queries; ++q)
            path.countElements(&counters[0], &counters[1], &counters[2], &counters[3],
                               &counters[4], &counters[5], &counters[6], &counters[7],
                               &counters[8]);
        std::printf("countElements, %d elements: %.2f ms per pass (%d selected nodes)\n",
                    path.elementCount(), timer.nsecsElapsed() / 1e6 / queries,
                    counters[0] / queries);

        // Per-node queries over every element: twice the elements must cost about twice the time.
        long long checksum = 0;
        const PvPolygonPath half = zigzag(elements / 2);
        // The time of this first pass is dropped; it keeps first-use costs out of halfTime. The
        // full path has already been through the queries above.
        nodeQueryPass(half, &checksum);
        const double halfTime = nodeQueryPass(half, &checksum);
        const double fullTime = nodeQueryPass(path, &checksum);
        std::printf("node queries over every element: %d elements %.2f ms, %d elements %.2f ms, "
                    "ratio %.2f (linear: about 2)  [checksum %lld]\n",
                    half.elementCount(), halfTime, path.elementCount(), fullTime,
                    halfTime > 0 ? fullTime / halfTime : 0.0, checksum);

        timer.restart();
        // The path is const, so the toggling works on a copy, and making that copy counts in the
        // time.
        PvPolygonPath selected = path;
        for (int i = 0; i < selected.elementCount(); ++i)
            selected.toggleNodeFlags(i, NodeSelected);
        std::printf("toggling the selection of %d elements: %.2f ms\n", selected.elementCount(),
                    timer.nsecsElapsed() / 1e6);
    }
    return 0;
}
