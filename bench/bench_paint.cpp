// Times one full repaint of an edit view over a page of 1 000 and 10 000 items (rectangles and
// Bezier paths) at 10 %, 100 % and 1000 %, with and without the grid, beside a plain
// QGraphicsView over a QGraphicsScene of QGraphicsRectItem and QGraphicsPathItem of the same
// geometry. The goal: at most 1.5 times the plain scene, and 10 000 items within one 60 Hz
// frame (16.7 ms) at 100 %. A third figure shows the edit view over the plain Qt items: the cost
// of the view's own painting (desk, paper, grid, page decorations) without the drawing items'.
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvPage.h"
#include "PvResources.h"
#include "PvViewEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int runs = 5;
const QSize viewportSize(1280, 900);

double best(const std::function<void()> &work)
{
    double result = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        result = std::min(result, timer.nsecsElapsed() / 1e6);
    }
    return result;
}

// Item i of n over an A4 landscape page: every second one a rectangle, the others a small
// S-shaped Bezier path, on a regular raster.
QRectF cell(int i, int n)
{
    const int side = int(std::ceil(std::sqrt(double(n))));
    const double w = 1100.0 / side;
    const double h = 780.0 / side;
    return QRectF(40.0 + w * (i % side), 30.0 + h * (i / side), w * 0.7, h * 0.7);
}

QPainterPath curve(const QRectF &r)
{
    QPainterPath path(r.bottomLeft());
    path.cubicTo(r.topLeft(), QPointF(r.center().x(), r.top()), r.center());
    path.cubicTo(QPointF(r.center().x(), r.bottom()), r.bottomRight(), r.topRight());
    return path;
}

void fillPage(PvPage *page, int n)
{
    const PvPen pen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor);
    for (int i = 0; i < n; ++i) {
        const QRectF r = cell(i, n);
        PvItem *item;
        if (i % 2 == 0) {
            auto *rect = new PvItemRoundRect(QPointF(r.width(), r.height()), 0.0);
            rect->setPen(pen);
            rect->setBrush(PvBrush(QColor(200, 220, 250)));
            rect->setPos(r.topLeft());
            item = rect;
        } else {
            auto *polygon = new PvItemPolygon(curve(QRectF(QPointF(0, 0), r.size())), false);
            polygon->setPen(pen);
            polygon->setPos(r.topLeft());
            item = polygon;
        }
        page->scene()->addItem(item);
        item->updateLayerState();
    }
}

void fillPlainScene(QGraphicsScene *scene, int n)
{
    const QPen pen(Qt::black, 0);
    for (int i = 0; i < n; ++i) {
        const QRectF r = cell(i, n);
        if (i % 2 == 0) {
            QGraphicsRectItem *rect = scene->addRect(QRectF(QPointF(0, 0), r.size()), pen, QColor(200, 220, 250));
            rect->setPos(r.topLeft());
        } else {
            scene->addPath(curve(r), pen);
        }
    }
}

// Both views the same: antialiased, the page's centre in the middle of the viewport.
void place(QGraphicsView &view, double scale)
{
    view.setTransform(QTransform::fromScale(scale, scale));
    view.centerOn(594, 420);
}

double repaint(QWidget *viewport)
{
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    return best([&] { viewport->render(&image); });
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Pv::registerResources();
    std::printf("Full repaint of a %dx%d viewport, best of %d, ms\n", viewportSize.width(), viewportSize.height(), runs);
    std::printf("%7s %6s %5s %10s %10s %7s %12s %7s\n", "items", "zoom", "grid", "edit view", "plain Qt", "ratio",
                "view, Qt items", "ratio");
    for (int n : {1000, 10000}) {
        PvDocument document;
        PvPage *page = document.pageAt(0);
        PvViewEdit view;
        view.resize(viewportSize + QSize(20, 20));
        view.show();
        view.setPage(page);
        fillPage(page, n);
        page->settings().grid.gridInterval = page->settings().grid.gridBase;

        PvDocument plainDocument;
        PvPage *plainPage = plainDocument.pageAt(0);
        PvViewEdit viewOfPlainItems;
        viewOfPlainItems.resize(view.size());
        viewOfPlainItems.show();
        viewOfPlainItems.setPage(plainPage);
        fillPlainScene(plainPage->scene(), n);
        plainPage->settings().grid.gridInterval = plainPage->settings().grid.gridBase;

        QGraphicsScene plainScene(QRectF(-32, -32, 1188 + 64, 840 + 64));
        fillPlainScene(&plainScene, n);
        QGraphicsView plainView(&plainScene);
        plainView.setRenderHint(QPainter::Antialiasing, true);
        plainView.resize(view.size());
        plainView.setBackgroundBrush(Qt::white);
        plainView.show();
        // Let the index of both scenes be built before timing.
        QApplication::processEvents();

        for (int percent : {10, 100, 1000}) {
            view.setDpi(101.6 * percent / 100.0);
            view.updateSceneRect(false);
            view.centerOn(594, 420);
            viewOfPlainItems.setDpi(101.6 * percent / 100.0);
            viewOfPlainItems.updateSceneRect(false);
            viewOfPlainItems.centerOn(594, 420);
            place(plainView, percent / 100.0);
            const double plain = repaint(plainView.viewport());
            for (int grid : {0, 1}) {
                page->settings().grid.gridLayer = grid;
                plainPage->settings().grid.gridLayer = grid;
                const double edit = repaint(view.viewport());
                const double viewOnly = repaint(viewOfPlainItems.viewport());
                std::printf("%7d %5d%% %5s %10.2f %10.2f %7.2f %12.2f %7.2f\n", n, percent, grid ? "on" : "off", edit,
                            plain, plain > 0.0 ? edit / plain : 0.0, viewOnly, plain > 0.0 ? viewOnly / plain : 0.0);
            }
        }
    }
    return 0;
}
