// Times deleting a large selection in an edit view, undoing and redoing it and the first repaint
// after the undo, for 10 000 and 100 000 rectangles, beside selecting them all and beside a plain
// QGraphicsScene of the same depth removing and adding the same number of items.
#include "PvBenchWindow.h"
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvPage.h"
#include "PvViewEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPixmap>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs the work once and returns the wall-clock time in milliseconds, with fractions.
double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// A zero or negative divisor gives 0 instead of infinity, so a 0 in the output can mean that there
// was nothing to compare with.
double ratio(double a, double b)
{
    return b > 0.0 ? a / b : 0.0;
}

struct Times
{
    double select = 0.0;
    double remove = 0.0;
    double undo = 0.0;
    double repaint = 0.0; // the first repaint after the undo
    double redo = 0.0;
    int depthAfter = 0;   // the scene's index depth after the undo's repaint
    double qtRemove = 0.0;
    double qtAdd = 0.0;
    double qtRepaint = 0.0;
};

// Each side has its own block, so the document and its view are destroyed before the plain scene
// is built. Within a block the steps depend on each other: the delete needs the selection, the
// undo needs the delete, and the redo needs the undo.
Times measure(int n)
{
    Times times;
    {
        PvDocument document;
        PvPage *page = document.pageAt(0);
        PvViewEdit view;
        view.resize(1000, 750);
        view.setPage(page);
        view.show();
        PvBench::fillRectangleGrid(page, n);
        // Zoomed out so far that the view shows the whole grid of 100 000: the repaint meets
        // every item.
        view.setDpi(PvView::baseDpi * 0.25);
        view.centerOn(QPointF(1900, 1400));
        // Events left over from showing and filling are handled here, and the grab below paints
        // once, so neither is charged to the first timed step.
        QCoreApplication::processEvents();
        const PvCurrentViewScope current(&view);
        view.viewport()->grab();

        times.select = timed([&] { view.selectAll(); });
        QCoreApplication::processEvents();
        times.remove = timed([&] { view.deleteSelection(); });
        QCoreApplication::processEvents();
        times.undo = timed([&] { view.undo(); });
        // The queued events are inside the clock on purpose: work the undo put off until the event
        // loop runs counts towards the repaint. The grab then paints at once instead of waiting
        // for a paint event.
        times.repaint = timed([&] {
            QCoreApplication::processEvents();
            view.viewport()->grab();
        });
        times.depthAfter = page->scene()->bspTreeDepth();
        times.redo = timed([&] { view.redo(); });
        QCoreApplication::processEvents();
        // The redo deletes everything again, so an empty page is expected; a remainder is only
        // printed and the times are still reported.
        if (page->itemCount() != 0)
            std::printf("  (the redo left %d items)\n", page->itemCount());
    }
    {
        QGraphicsScene scene;
        // A set depth keeps Qt from adapting the index to the number of items by itself.
        scene.setBspTreeDepth(8);
        QGraphicsView view(&scene);
        view.resize(1000, 750);
        view.scale(0.25, 0.25);
        // 100 000 items make 317 columns and 316 rows, about 3800 by 2840 units. At a scale of
        // 0.25 the 1000 by 750 pixels cover about 4000 by 3000, so the whole grid fits around this
        // centre.
        view.centerOn(QPointF(1900, 1400));
        view.show();
        const int side = int(std::ceil(std::sqrt(double(n))));
        std::vector<QGraphicsItem *> items;
        items.reserve(n);
        for (int i = 0; i < n; ++i) {
            auto *rect = scene.addRect(QRectF(0, 0, 8, 5));
            // The same places as in fillRectangleGrid: with 10 000 items a row holds 100, so item
            // 250 stands in column 50 of row 2, at (600, 18).
            rect->setPos(12.0 * (i % side), 9.0 * (i / side));
            items.push_back(rect);
        }
        QCoreApplication::processEvents();
        view.viewport()->grab();
        // removeItem hands ownership to the caller, so until they are added again the items are
        // held by this list alone. After that the scene owns them and deletes them at the end of
        // the block.
        times.qtRemove = timed([&] {
            for (QGraphicsItem *item : items)
                scene.removeItem(item);
        });
        QCoreApplication::processEvents();
        times.qtAdd = timed([&] {
            for (QGraphicsItem *item : items)
                scene.addItem(item);
        });
        times.qtRepaint = timed([&] {
            QCoreApplication::processEvents();
            view.viewport()->grab();
        });
    }
    return times;
}

void report(int n, const Times &t)
{
    std::printf("%6d rectangles: select all %.0f ms; delete %.0f ms (%.2f of select all), undo %.0f ms, "
                "first repaint %.0f ms (index depth then %d), redo %.0f ms\n",
                n, t.select, t.remove, ratio(t.remove, t.select), t.undo, t.repaint, t.depthAfter, t.redo);
    std::printf("        plain QGraphicsScene: remove %.0f ms, add %.0f ms, first repaint %.0f ms; "
                "delete / remove %.1f, undo / add %.1f, repaint / repaint %.1f\n",
                t.qtRemove, t.qtAdd, t.qtRepaint, ratio(t.remove, t.qtRemove), ratio(t.undo, t.qtAdd),
                ratio(t.repaint, t.qtRepaint));
}

} // namespace

int main(int argc, char *argv[])
{
    PvBench::prepareEnvironment();
    QApplication app(argc, argv);
    PvBench::configureApplication();

    std::vector<int> sizes{10000, 100000};
    // A single argument is used for both sizes, so the closing comparison then sets two runs of
    // equal size side by side.
    if (argc > 1)
        sizes = {QByteArray(argv[1]).toInt(), QByteArray(argv[2 < argc ? 2 : 1]).toInt()};
    std::vector<Times> results;
    for (int n : sizes) {
        results.push_back(measure(n));
        // Printed after each size, so the first figures appear while the larger run is still
        // going.
        report(n, results.back());
    }
    const Times &a = results.front();
    const Times &b = results.back();
    // With the default sizes this is 10: a step that grows linearly shows a factor near 10 below,
    // a quadratic one near 100. The cast avoids integer division.
    const double grown = double(sizes.back()) / sizes.front();
    std::printf("%.0fx the items (linear about %.0f): select all %.1f, delete %.1f, undo %.1f, "
                "first repaint %.1f, redo %.1f; plain scene remove %.1f, add %.1f\n",
                grown, grown, ratio(b.select, a.select), ratio(b.remove, a.remove), ratio(b.undo, a.undo),
                ratio(b.repaint, a.repaint), ratio(b.redo, a.redo), ratio(b.qtRemove, a.qtRemove),
                ratio(b.qtAdd, a.qtAdd));
    return 0;
}
