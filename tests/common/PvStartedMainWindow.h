#pragma once

#include "PvApplication.h"
#include "PvFolders.h"
#include "PvMainWindow.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvTemporarySettings.h"
#include "PvUserOptions.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace PvTest {

enum UpdateQuestion { NoUpdateQuestion, AskAboutUpdates };

// A main window as the program first shows it: settings cleared, shown at a fixed size and set up
// (setup() runs as the first event). False when it was not shown or not set up in time. The
// first-start question about update checks would come up modally 2.5 s after the set-up, and
// nobody would answer it: it is off unless the test asks for it.
inline bool startMainWindow(PvMainWindow *&window, UpdateQuestion question = NoUpdateQuestion)
{
    if (question == NoUpdateQuestion)
        Pv::autoUpdateCheck = false;
    PvSettings().clear();
    window = new PvMainWindow;
    window->resize(1400, 900);
    window->show();
    return QTest::qWaitForWindowExposed(window) && QTest::qWaitFor([] { return PvApplication::started; });
}

// A workspace for a window test: settings of its own, a folder of files that is also the
// workspace folder, and no recovery copies an earlier test left (they would be offered as the
// start file). False when a temporary folder could not be made.
inline bool prepareWorkspace(std::unique_ptr<TemporarySettings> &settings, std::unique_ptr<QTemporaryDir> &files)
{
    settings.reset(new TemporarySettings);
    files.reset(new QTemporaryDir);
    if (!settings->isValid() || !files->isValid())
        return false;
    QDir backup(Pv::backupDir());
    for (const QString &name : backup.entryList(QDir::Files))
        backup.remove(name);
    Pv::workspaceDirOption = files->path();
    return true;
}

inline void closeMainWindow(PvMainWindow *&window)
{
    delete window;
    window = nullptr;
    PvApplication::started = false;
}

} // namespace PvTest
