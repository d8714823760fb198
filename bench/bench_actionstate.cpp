// Times the main window's full action refresh on a 100-page drawing with 10 000 items selected,
// beside setting enabled, checked, text and status tip on as many plain QActions.
#include "PvAction.h"
#include "PvApplication.h"
#include "PvBenchWindow.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemRoundRect.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvSettings.h"
#include "PvViewEdit.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int calls = 50;
constexpr int itemCount = 10000;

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
    window.document()->setCount(100);
    PvViewEdit *view = window.view();
    PvPage *page = window.currentPage();
    if (!page) {
        std::printf("no page\n");
        return 1;
    }
    PvBench::fillRectangleGrid(page, itemCount);
    view->selectAll();
    view->updateSelection(3, true);
    // The first refresh builds the page selector for the new pages.
    window.updateUi();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i)
        window.updateUi();
    const double refresh = timer.nsecsElapsed() / 1e6 / calls;

    const int actionCount = window.findChildren<PvAction *>().size();
    std::vector<std::unique_ptr<QAction>> plain;
    for (int i = 0; i < actionCount; ++i) {
        plain.emplace_back(new QAction(QStringLiteral("Eintrag %1").arg(i)));
        plain.back()->setCheckable(true);
    }
    timer.restart();
    for (int i = 0; i < calls; ++i) {
        // Alternating values, so that no setter finds its value already in place.
        const bool on = i % 2;
        const QString text = on ? QStringLiteral("Eintrag an") : QStringLiteral("Eintrag aus");
        for (const auto &action : plain) {
            action->setEnabled(on);
            action->setChecked(on);
            action->setText(text);
            action->setStatusTip(text);
        }
    }
    const double baseline = timer.nsecsElapsed() / 1e6 / calls;

    std::printf("pages: %d, items selected: %d, actions: %d\n", window.document()->count(),
                int(view->selectedItems().size()), actionCount);
    std::printf("updateUi per call:                         %8.3f ms\n", refresh);
    std::printf("plain QActions, four setters each, per run: %8.3f ms\n", baseline);
    std::printf("ratio updateUi / plain: %.2f (one 60 Hz frame: 16.7 ms)\n", refresh / baseline);
    return 0;
}
