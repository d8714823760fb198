#include "PvTest.h"

#include "PvAction.h"

// The status tip of an action as the main window's refresh drives it: the reason of a disabled
// action is set first, the enabled state afterwards, on every refresh.
class TestAction : public QObject
{
    Q_OBJECT
private slots:
    void statusTips_data();
    void statusTips();
};

void TestAction::statusTips_data()
{
    // Steps: "tip" sets the normal tip, "reason" the disabled tip, "off" and "on" the state,
    // "raw" a tip through QAction itself.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::newRow("reason before disabling keeps the normal tip")
        << QStringList{"tip", "reason", "off"} << "Normal";
    QTest::newRow("reason again while disabled shows it")
        << QStringList{"tip", "reason", "off", "reason", "off"} << "Grund";
    QTest::newRow("enabling brings the normal tip back")
        << QStringList{"tip", "reason", "off", "reason", "off", "on"} << "Normal";
    QTest::newRow("disabling alone never shows the reason")
        << QStringList{"tip", "off", "reason", "on", "off"} << "Normal";
    QTest::newRow("enabling a fresh action leaves its tip alone") << QStringList{"raw", "on"} << "Eigener";
    QTest::newRow("enabling an enabled action leaves the reason")
        << QStringList{"tip", "off", "reason", "on", "reason", "on"} << "Normal";
}

void TestAction::statusTips()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QObject owner;
    PvAction action(QStringLiteral("&Befehl"), &owner);
    for (const QString &step : steps) {
        if (step == QLatin1String("tip"))
            action.setStatusTip(QStringLiteral("Normal"));
        else if (step == QLatin1String("reason"))
            action.setDisabledStatusTip(QStringLiteral("Grund"));
        else if (step == QLatin1String("off"))
            action.setEnabled(false);
        else if (step == QLatin1String("on"))
            action.setEnabled(true);
        else
            action.QAction::setStatusTip(QStringLiteral("Eigener"));
    }
    QCOMPARE(action.statusTip(), shown);
}

PV_TEST_MAIN(TestAction)
#include "tst_action.moc"
