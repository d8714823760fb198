#pragma once

#include "PvProcessValues.h"
#include "PvResources.h"
#include <QApplication>
#include <QStandardPaths>
#include <QtTest>

// Entry point of every test executable: settings and data folders in test mode, the program's
// application name (the reader's texts insert it) and its compiled-in resources.
#define PV_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char *argv[])                                                   \
    {                                                                                  \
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
