#pragma once

#include "PvApplication.h"
#include "PvMainWindow.h"
#include "PvSettings.h"

#include <QTest>

namespace PvTest {

// A main window as the program first shows it: settings cleared, shown at a fixed size and set up
// (setup() runs as the first event). False when it was not shown or not set up in time.
inline bool startMainWindow(PvMainWindow *&window)
{
    PvSettings().clear();
    window = new PvMainWindow;
    window->resize(1400, 900);
    window->show();
    return QTest::qWaitForWindowExposed(window) && QTest::qWaitFor([] { return PvApplication::started; });
}

inline void closeMainWindow(PvMainWindow *&window)
{
    delete window;
    window = nullptr;
    PvApplication::started = false;
}

} // namespace PvTest
