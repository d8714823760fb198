/*
 * Drives KvStatusBar through its message calls and reads the result back from the message label,
 * the icon label and a zoom label added as the owner's own widget. Most bars here are never shown,
 * so the tests ask isHidden(), which tells a widget's own hide state; isVisible() would be false
 * for every child.
 */
#include "PvTest.h"

#include "KvStatusBar.h"

#include <QLabel>
#include <QSizeGrip>

class TestStatusBar : public QObject
{
    Q_OBJECT
private slots:
    void laterMessageOutlivesEarlierTimeout();
    void timeoutClearsTheMessage();
    void plainMessageHidesTheOwnersWidgets();
    void clearWithoutTimer();
    void hidingForAMessageKeepsTheSizeGrip();
    void messagePicturesExist();
};

void TestStatusBar::laterMessageOutlivesEarlierTimeout()
{
    // The first message would expire at 200 ms. The second comes at about 100 ms with time-out 0
    // and the check runs at about 400 ms, so a timer left over from "eins" would already have
    // wiped "zwei".
    KvStatusBar bar;
    bar.showMessage(QStringLiteral("eins"), 200);
    QTest::qWait(100);
    bar.showMessage(QStringLiteral("zwei"), 0);
    QTest::qWait(300);
    QCOMPARE(bar.messageLabel()->text(), QStringLiteral("zwei"));
}

void TestStatusBar::timeoutClearsTheMessage()
{
    KvStatusBar bar;
    bar.showInfoMessage(QStringLiteral("gespeichert"), 50);
    QVERIFY(!bar.iconLabel()->isHidden());
    // QTRY_COMPARE keeps the event loop turning until the text is empty, which lets the 50 ms
    // timer fire.
    QTRY_COMPARE(bar.messageLabel()->text(), QString());
    QVERIFY(bar.iconLabel()->isHidden());
    // The next message without a time-out stays.
    bar.showMessage(QStringLiteral("bleibt"));
    QTest::qWait(100);
    QCOMPARE(bar.messageLabel()->text(), QStringLiteral("bleibt"));
}

void TestStatusBar::plainMessageHidesTheOwnersWidgets()
{
    KvStatusBar bar;
    auto *zoom = new QLabel(QStringLiteral("100 %"));
    bar.addPermanentWidget(zoom);
    bar.showWarningMessage(QStringLiteral("Achtung"));
    QVERIFY(!zoom->isHidden());
    QVERIFY(!bar.iconLabel()->isHidden());

    bar.showMessage(QStringLiteral("Bereit"));
    QVERIFY(zoom->isHidden());
    QVERIFY(bar.iconLabel()->isHidden());
    QVERIFY(!bar.messageLabel()->isHidden());

    // The icon returns with the warning, but zoom stays hidden: a new message does not bring back
    // what the plain one hid.
    bar.showWarningMessage(QStringLiteral("Achtung"));
    QVERIFY(!bar.iconLabel()->isHidden());
    QVERIFY(zoom->isHidden());
    QCOMPARE(bar.messageLabel()->text(), QStringLiteral("Achtung"));
}

void TestStatusBar::clearWithoutTimer()
{
    KvStatusBar bar;
    auto *zoom = new QLabel(QStringLiteral("100 %"));
    bar.addPermanentWidget(zoom);
    bar.showWarningMessage(QStringLiteral("Achtung"));
    bar.clearMessage();
    QVERIFY(bar.iconLabel()->isHidden());
    QCOMPARE(bar.messageLabel()->text(), QString());
    QVERIFY(!zoom->isHidden());
}

void TestStatusBar::hidingForAMessageKeepsTheSizeGrip()
{
    QWidget window;
    auto *bar = new KvStatusBar(&window);
    bar->setSizeGripEnabled(true);
    auto *zoom = new QLabel(QStringLiteral("100 %"));
    bar->addPermanentWidget(zoom);
    bar->showMessage(QStringLiteral("alt"));
    // Hidden by hand, so that only hideWidgetsForMessage() can account for the label being back
    // below.
    bar->messageLabel()->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bar->hideWidgetsForMessage();
    QVERIFY(zoom->isHidden());
    QVERIFY(!bar->messageLabel()->isHidden());
    QSizeGrip *grip = bar->findChild<QSizeGrip *>();
    QVERIFY(grip);
    QVERIFY(!grip->isHidden());
    // The text is the caller's to set.
    QCOMPARE(bar->messageLabel()->text(), QStringLiteral("alt"));
}

void TestStatusBar::messagePicturesExist()
{
    KvStatusBar bar;
    bar.showInfoMessage(QStringLiteral("gespeichert"));
    // A picture that failed to load would give a null pixmap of size 0 x 0.
    QCOMPARE(bar.iconLabel()->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
    bar.showWarningMessage(QStringLiteral("Achtung"));
    QCOMPARE(bar.iconLabel()->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
}

PV_TEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
