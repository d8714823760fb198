// Times the edit view's snapping, which runs on every mouse move of a drag, with every target
// switched on over crowded pages, line-heavy and Bezier-heavy, beside a bare scene query of the
// items within the snap radius of the same points. Snapping should stay well inside one 60 Hz
// frame; the ratio between the two page sizes shows how it grows with the items.
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvItemPolygon.h"
#include "PvPage.h"
#include "PvPolygonPath.h"
#include "PvViewEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

namespace {

// Page of A3 landscape in scene units (0.25 mm).
const QRectF pageArea(0, 0, 1680, 1188);

// A polyline or a path of a few elements, 10 to 100 units (2.5 to 25 mm) across, the size of
// the pieces symbols and pipe runs are drawn of, in item coordinates from
// (0, 0), where an item's origin sits on a drawing; at receives its place on the page.
PvPolygonPath randomPath(QRandomGenerator &random, bool curves, QPointF *at)
{
    const double size = 10.0 + random.bounded(90.0);
    *at = QPointF(random.bounded(pageArea.width() - size), random.bounded(pageArea.height() - size));
    const auto point = [&]() { return QPointF(random.bounded(size), random.bounded(size)); };
    PvPolygonPath path;
    path.moveTo(point());
    const int elements = 3 + random.bounded(6);
    for (int i = 0; i < elements; ++i) {
        if (curves)
            path.cubicTo(point(), point(), point());
        else
            path.lineTo(point());
    }
    return path;
}

struct Figures
{
    double snapMicros = 0.0;
    double baselineMicros = 0.0;
    int caught = 0;
    double candidates = 0.0;
};

Figures measure(int items, bool curves)
{
    QRandomGenerator random(items + (curves ? 1 : 0));
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    view.setPage(page);
    view.setDpi(PvView::baseDpi);
    const PvCurrentViewScope current(&view);
    page->settings().snapEnabled = true;
    page->settings().snapPoints = 0xFF;
    for (double x : {400.0, 1200.0}) {
        auto *guide = static_cast<PvGuideLine *>(page->guideLines()->createObject(0));
        guide->setPosition(QPointF(x, 0));
    }
    QGraphicsScene *scene = page->scene();
    for (int i = 0; i < items; ++i) {
        QPointF at;
        auto *item = new PvItemPolygon(randomPath(random, curves, &at));
        item->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
        item->setZValue(i);
        item->setPos(at);
        scene->addItem(item);
    }

    // As after loading a file: the page sizes its scene and the event loop lets the scene build
    // its index, without which every query walks all items.
    page->updateSceneRect();
    view.updateSceneRect(false);
    QCoreApplication::processEvents();

    QVector<QPointF> points;
    for (int i = 0; i < 1000; ++i)
        points << QPointF(random.bounded(pageArea.width()), random.bounded(pageArea.height()));

    Figures figures;
    // Warm the scene index once, as the first mouse move of a session does.
    view.snapPoint(points.first());
    QElapsedTimer timer;
    timer.start();
    for (const QPointF &p : qAsConst(points)) {
        const QPointF snapped = view.snapPoint(p);
        // Off the grid means an item or guide target caught the point.
        if (std::fmod(snapped.x(), 10.0) != 0.0 || std::fmod(snapped.y(), 10.0) != 0.0)
            ++figures.caught;
    }
    figures.snapMicros = timer.nsecsElapsed() / 1e3 / points.size();

    // Candidates under the points: the crowd that snapping works through.
    long long candidates = 0;
    view.setStateFlag(PvView::SnapLookup, true);
    for (const QPointF &p : qAsConst(points))
        candidates += scene->items(p, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform()).size();
    view.setStateFlag(PvView::SnapLookup, false);
    figures.candidates = candidates / double(points.size());

    const double radius = PvViewEdit::snapRadius / view.scale();
    long long found = 0;
    timer.restart();
    for (const QPointF &p : qAsConst(points)) {
        found += scene->items(QRectF(p.x() - radius, p.y() - radius, 2 * radius, 2 * radius),
                              Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())
                     .size();
    }
    figures.baselineMicros = timer.nsecsElapsed() / 1e3 / points.size();
    if (found < 0)
        std::printf("%lld\n", found);
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (bool curves : {false, true}) {
        const Figures small = measure(1000, curves);
        const Figures large = measure(10000, curves);
        const char *kind = curves ? "Bezier-heavy" : "line-heavy";
        for (const auto &[count, f] : {std::make_pair(1000, small), std::make_pair(10000, large)}) {
            std::printf("snapPoint, all targets, %s, %d items (%.1f under a point): %.1f us per snap "
                        "(%d of 1000 caught by a target); baseline QGraphicsScene::items(rect) %.1f us\n",
                        kind, count, f.candidates, f.snapMicros, f.caught, f.baselineMicros);
        }
        std::printf("  ratio 10000 / 1000 items: snap %.1f, baseline %.1f; snap / baseline at 10000: %.1f\n",
                    large.snapMicros / small.snapMicros, large.baselineMicros / small.baselineMicros,
                    large.snapMicros / large.baselineMicros);
    }
    return 0;
}
