#pragma once

#include "PvProcessValues.h"
#include "PvResources.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

namespace PvTest {

// The folders a system shares between its users, moved into the test's home before anything
// reads them: the first folder of the shared data folders (where the program's library,
// templates and demos lie) and the system-wide settings. Otherwise a run as root makes folders
// in the system's own, and every run reads what is installed there. The system's folders stay
// behind the test's one, for what Qt itself looks up there (the types of files, icons). Called
// first in every test's main.
inline void keepSharedFoldersAtHome()
{
    const QString shared = QDir::homePath() + QStringLiteral("/.qttest/shared");
    const QByteArray system = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(shared + QStringLiteral("/data")) + ':'
                                 + (system.isEmpty() ? QByteArray("/usr/local/share:/usr/share") : system));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, shared + QStringLiteral("/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, shared + QStringLiteral("/config"));
}

} // namespace PvTest

// Entry point of every test executable: the shared folders in the test's home, settings and data
// folders in test mode, the program's application name (the reader's texts insert it) and its
// compiled-in resources.
#define PV_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char *argv[])                                                   \
    {                                                                                  \
        PvTest::keepSharedFoldersAtHome();                                             \
        QStandardPaths::setTestModeEnabled(true);                                      \
        QApplication app(argc, argv);                                                  \
        QApplication::setApplicationName(QStringLiteral("Plenvo"));                    \
        QApplication::setOrganizationName(QStringLiteral("PlenvoTest"));               \
        Pv::registerResources();                                                       \
        Pv::autoUpdateCheck = false;                                                   \
        TestClass test;                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                     \
        return QTest::qExec(&test, argc, argv);                                        \
    }

namespace PvTest {

// What a step guarded against hostile input may take before it counts as frozen. Each such step
// takes well under a second on a quiet machine (the slowest, a file of the fuzz corpus, about
// 0.4 s): the limit stays far above that on a busy machine, and the faults guarded took minutes.
// Time only catches the hang; the bound itself is checked on what the step produced.
constexpr int freezeLimitMs = 20000;

// A dialog's control as a user and the form know it: by object name. A missing one ends the
// test at once, since every later step would read through a null pointer.
template <class T>
T *control(QObject &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

} // namespace PvTest
