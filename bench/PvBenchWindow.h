#pragma once

#include "PvApplication.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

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

} // namespace PvBench
