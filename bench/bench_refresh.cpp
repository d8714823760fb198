// Times the main window's refresh after all of 10 000 items were selected (the selection, pen,
// brush and font refreshes), beside a bare Qt scene selecting as many plain rectangles.
#include "PvApplication.h"
#include "PvBenchWindow.h"
#include "PvGraphicsScene.h"
#include "PvItemRoundRect.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvSettings.h"
#include "PvViewEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int runs = 5;
constexpr int itemCount = 10000;

// Runs prepare before every run but starts the timer only after it, so each run of work begins
// from the same state and the cost of restoring that state is not counted.
double best(const std::function<void()> &prepare, const std::function<void()> &work)
{
    double result = 1e300;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        result = std::min(result, timer.nsecsElapsed() / 1e6);
    }
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    PvBench::prepareEnvironment();
    QApplication app(argc, argv);
    PvBench::configureApplication();

    PvMainWindow window;
    window.resize(1400, 900);
    window.show();
    if (!PvBench::waitForSetup())
        return 1;
    // Fetched only after the set-up has run, because that set-up installs a document and the page
    // filled below has to be the one the window then shows.
    PvViewEdit *view = window.view();
    PvPage *page = window.currentPage();
    if (!page) {
        std::printf("no page\n");
        return 1;
    }
    PvBench::fillRectangleGrid(page, itemCount);
    const auto deselect = [view]() {
        view->clearSelection(false);
        // Handles the events left over from clearing here, in the untimed part, so that they do
        // not run into the next measurement.
        QCoreApplication::processEvents();
    };
    const auto selectAll = [view]() {
        view->selectAll();
        view->updateSelection(3, true);
    };
    const double selecting = best(deselect, selectAll);
    const double refresh = best(
        [&]() {
            // Selecting everything again belongs to the preparation; only the four window updates
            // below are timed.
            deselect();
            selectAll();
        },
        [&]() {
            window.updateSelection();
            window.updatePen();
            window.updateBrush();
            window.updateFont();
        });

    // The same grid of plain rectangles.
    const int side = int(std::ceil(std::sqrt(double(itemCount))));
    QGraphicsScene scene;
    QList<QGraphicsRectItem *> plain;
    for (int i = 0; i < itemCount; ++i) {
        auto *rect = scene.addRect(0, 0, 8, 5);
        // Qt ignores setSelected on an item without this flag, and the baseline would then select
        // nothing.
        rect->setFlag(QGraphicsItem::ItemIsSelectable, true);
        // The grid has 100 columns for 10 000 items, so item 250 stands in column 50 of row 2, at
        // (600, 18).
        rect->setPos(12.0 * (i % side), 9.0 * (i / side));
        plain << rect;
    }
    int selected = 0;
    const double baseline = best([&]() { scene.clearSelection(); },
                                 [&]() {
                                     for (QGraphicsRectItem *rect : qAsConst(plain))
                                         rect->setSelected(true);
                                     // Collecting the selected items is part of the timed
                                     // baseline, and the count shows in the output that the whole
                                     // grid was selected.
                                     selected = scene.selectedItems().size();
                                 });

    // The last refresh run left everything selected, so both counts should equal the number of
    // items; otherwise the times do not compare the same work.
    std::printf("items: %d (selected in view %d, in plain scene %d)\n", itemCount, int(view->selectedItems().size()),
                selected);
    std::printf("view selects all and updates its selection: %8.2f ms\n", selecting);
    std::printf("window refresh (selection, pen, brush, font): %8.2f ms\n", refresh);
    std::printf("plain QGraphicsScene selects all:            %8.2f ms\n", baseline);
    // The plain scene only selects, so the second ratio, which adds the view's own selecting, is
    // the closer comparison. A baseline of zero gives 0 instead of a division by zero.
    std::printf("ratio refresh / plain: %.2f, (selection + refresh) / plain: %.2f\n",
                baseline > 0 ? refresh / baseline : 0.0, baseline > 0 ? (selecting + refresh) / baseline : 0.0);
    // The window is a local of main and is destroyed after the return, so its destructor already
    // finds this flag cleared.
    PvApplication::started = false;
    return 0;
}
