#pragma once

#include "PvApplication.h"
#include "PvBrush.h"
#include "PvColor.h"
#include "PvGraphicsScene.h"
#include "PvItemRoundRect.h"
#include "PvPage.h"
#include "PvPen.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <cmath>

// The start of a benchmark that runs the main window: off screen unless a platform is given, the
// settings and folders of test mode, no splash screen and no update question (it would hold a
// long run up at its modal box).
namespace PvBench {

// Before the application object is made.
inline void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
}

// After the application object is made.
inline void configureApplication()
{
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    Pv::showSplash = false;
    Pv::autoUpdateCheck = false;
    Pv::registerResources();
    PvSettings().clear();
}

// Runs events until the window's set-up (its first queued call) has run; false after 30 s.
inline bool waitForSetup()
{
    QElapsedTimer waited;
    waited.start();
    while (!PvApplication::started && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return PvApplication::started;
}

// A square grid of count rectangles of one to three units' line width, white and yellow in turn,
// each stacked above the one before. Straight into the scene: inserting through the view finds
// the next stacking place among all items each time, which would dominate the set-up.
inline void fillRectangleGrid(PvPage *page, int count)
{
    const int side = int(std::ceil(std::sqrt(double(count))));
    for (int i = 0; i < count; ++i) {
        auto *rect = new PvItemRoundRect(QPointF(8, 5), 0.0);
        rect->setPen(PvPen(PvPen::SolidLine, 1.0 + i % 3, Qt::black, Pv::noColor));
        rect->setBrush(PvBrush(i % 2 ? Qt::white : Qt::yellow));
        rect->setFlag(QGraphicsItem::ItemIsSelectable, true);
        rect->setPos(12.0 * (i % side), 9.0 * (i / side));
        rect->setZValue(i);
        page->scene()->addItem(rect);
    }
}

} // namespace PvBench
