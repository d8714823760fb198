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
