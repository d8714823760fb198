// Times the node tool on a long Bézier path of 10 000 nodes (about 30 000 elements) in a real
// edit view: one drag step with every node selected (each node and its control points moved
// from the press snapshot), painting every node mark, and one hit test that misses every node
// (the full scan). Each runs beside a bare Qt pass over the same points: moving every element of
// a painter path, drawing the same squares, and testing the same hit squares. A drag step should
// stay well under one frame (16 ms).
#include "PvDocument.h"
#include "PvItemPolygon.h"
#include "PvPage.h"
#include "PvPen.h"
#include "PvViewEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int nodeCount = 10000;

// A wave of cubics through the given number of nodes, every node selected.
PvPolygonPath wave(int nodes)
{
    PvPolygonPath path;
    path.moveTo(QPointF(0, 0), NodeSelected);
    for (int i = 1; i < nodes; ++i) {
        const double x = 0.1 * (i - 1);
        const double y = (i % 2) ? -2.0 : 2.0;
        path.cubicTo(QPointF(x + 0.03, y), QPointF(x + 0.07, y), QPointF(x + 0.1, 0), NodeSelected);
    }
    return path;
}

// Best of a few runs, in milliseconds.
double best(const std::function<void()> &work, int runs = 7)
{
    double fastest = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

void report(const char *what, double own, double plain)
{
    std::printf("%-44s %9.3f ms   Qt baseline %9.3f ms   ratio %6.1f\n", what, own, plain,
                plain > 0.0 ? own / plain : 0.0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    view.resize(1200, 900);
    view.setPage(page);
    view.setDpi(PvView::baseDpi);
    view.pushCurrentView();

    auto *item = new PvItemPolygon(wave(nodeCount));
    item->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    view.insertItem(item, QPointF(100, 300));
    view.setTool(Pv::ToolNode);
    view.setStateFlag(PvView::MultiNodeSelection);
    const int elements = item->nodeCount();
    std::printf("Bézier path of %d nodes, %d elements, all nodes selected\n\n", nodeCount, elements);

    // Drag step: the press takes the snapshot; each step moves everything from it.
    item->pressNodes(QPoint(-10000, -10000));
    int step = 0;
    const double drag = best([&] {
        ++step;
        item->dragNodes(QPointF(0.5 * (step % 7), 0.25 * (step % 5)));
    }, 15);
    item->releaseNodes();
    QPainterPath plainPath = item->path().painterPath();
    const QPainterPath plainStart = plainPath;
    const double plainDrag = best([&] {
        ++step;
        const QPointF d(0.5 * (step % 7), 0.25 * (step % 5));
        for (int i = 0; i < elements; ++i) {
            const QPainterPath::Element &e = plainStart.elementAt(i);
            plainPath.setElementPositionAt(i, e.x + d.x(), e.y + d.y());
        }
    }, 15);
    report("drag step, all nodes selected", drag, plainDrag);

    // Node painting into a device-sized image.
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const double paint = best([&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        item->paintNodes(&painter);
    });
    const QTransform toDevice = item->sceneTransform() * view.viewportTransform();
    const double plainPaint = best([&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::blue, 1.0));
        painter.setBrush(QColor(0, 170, 255, 220));
        for (int i = 0; i < elements; ++i) {
            const QPainterPath::Element &e = plainPath.elementAt(i);
            if (e.type == QPainterPath::CurveToElement || (i + 1 < elements && e.type == QPainterPath::CurveToDataElement
                                                           && plainPath.elementAt(i + 1).type
                                                                  == QPainterPath::CurveToDataElement))
                continue;
            const QPoint p = toDevice.map(QPointF(e.x, e.y)).toPoint();
            painter.drawRect(QRectF(QPointF(p.x() - 3, p.y() - 3), QPointF(p.x() + 2, p.y() + 2)));
        }
    });
    report("node painting", paint, plainPaint);

    // A hit test that misses: every element is tried.
    const QPoint miss(5, 5);
    bool hit = false;
    const double hitTest = best([&] { hit = item->nodeAt(miss) || hit; });
    int plainHits = 0;
    const double plainHitTest = best([&] {
        for (int i = elements - 1; i >= 0; --i) {
            const QPainterPath::Element &e = plainPath.elementAt(i);
            const QPoint p = toDevice.map(QPointF(e.x, e.y)).toPoint();
            if (QRect(QPoint(p.x() - 5, p.y() - 5), QPoint(p.x() + 4, p.y() + 4)).contains(miss))
                ++plainHits;
        }
    });
    report("node hit test (a miss)", hitTest, plainHitTest);
    if (hit || plainHits)
        std::printf("(unexpected hit)\n");

    view.popCurrentView();
    return 0;
}
