/*
 * Checks a splash screen's position, message lines, reaction to message boxes and lifetime on
 * small plain white pictures. Because the picture is white, a dark pixel in a grab can only come
 * from a message line, so the text tests compare positions without stored images. Deleting a
 * splash screen waits until minimumVisibleTime has passed, so each test sets that value itself, to
 * 0 where time is not the subject.
 */
#include "PvTest.h"

#include "KvMessageBox.h"
#include "KvSplashScreen.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QRegularExpression>

namespace {

QPixmap whitePicture(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::white);
    return picture;
}

// The outermost dark pixels of the splash screen as drawn: left, top, right, bottom.
QRect inkOf(KvSplashScreen &splash)
{
    // grab() paints the widget even while it is hidden, so callers need not show it. The united
    // rectangle starts null and stays empty if no pixel is darker than 128.
    const QImage image = splash.grab().toImage();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

KvSplashScreen::MessageLayout layoutAt(int x, int y, int flags)
{
    KvSplashScreen::MessageLayout layout;
    layout.x = x;
    layout.y = y;
    layout.flags = flags;
    // A size in pixels keeps the text independent of the screen's resolution in dots per inch.
    layout.font.setPixelSize(20);
    return layout;
}

} // namespace

class TestSplashScreen : public QObject
{
    Q_OBJECT
private slots:
    void pictureIsCentred_data();
    void pictureIsCentred();
    void lineOffsetsMoveTheText();
    void unknownLineChangesNothing();
    void messageBoxHidesIt();
    void deletionWaitsForTheMinimumTime();
};

void TestSplashScreen::pictureIsCentred_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("full HD") << QSize(400, 300) << QRect(0, 0, 1920, 1080) << QPoint(760, 390);
    // The area's own corner counts: 1920 + (1280 - 400) / 2 = 2360.
    QTest::newRow("second screen") << QSize(400, 300) << QRect(1920, 0, 1280, 1024) << QPoint(2360, 362);
    QTest::newRow("odd space rounds down") << QSize(400, 300) << QRect(0, 0, 401, 303) << QPoint(0, 1);
    // A negative space is halved too and not cut off at the corner: 10 + (200 - 400) / 2 = -90.
    QTest::newRow("larger than the area") << QSize(400, 300) << QRect(10, 10, 200, 100) << QPoint(-90, -90);
}

void TestSplashScreen::pictureIsCentred()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, area);
    KvSplashScreen splash(whitePicture(picture.width(), picture.height()), area, {});
    splash.minimumVisibleTime = 0;
    QTEST(splash.pos(), "position");
    QCOMPARE(splash.size(), picture);
    QVERIFY(splash.isHidden());
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
}

void TestSplashScreen::lineOffsetsMoveTheText()
{
    KvSplashScreen splash(whitePicture(200, 100), QRect(0, 0, 800, 600),
                          {{0, layoutAt(0, 0, Qt::AlignRight | Qt::AlignTop)}});
    splash.minimumVisibleTime = 0;
    splash.showMessage(0, QStringLiteral("H"));
    const QRect plain = inkOf(splash);
    QVERIFY(!plain.isEmpty());

    // The offset keeps its sign under right alignment: -15 moves the text left, away from the
    // edge.
    splash.setMessageLayout(0, layoutAt(-15, 2, Qt::AlignRight | Qt::AlignTop));
    const QRect moved = inkOf(splash);
    QCOMPARE(moved.right(), plain.right() - 15);
    QCOMPARE(moved.top(), plain.top() + 2);
    QCOMPARE(moved.size(), plain.size()); // the text was kept when the line was laid out anew
}

void TestSplashScreen::unknownLineChangesNothing()
{
    KvSplashScreen splash(whitePicture(200, 100), QRect(0, 0, 800, 600),
                          {{0, layoutAt(0, 0, Qt::AlignLeft)}});
    splash.minimumVisibleTime = 0;
    // Must come before the call. It also fails the test if the warning never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Message-line +3 +does not exist!"));
    splash.showMessage(3, QStringLiteral("H"));
    QVERIFY(inkOf(splash).isEmpty());
}

void TestSplashScreen::messageBoxHidesIt()
{
    KvSplashScreen splash(whitePicture(200, 100), QRect(0, 0, 800, 600), {});
    splash.minimumVisibleTime = 0;
    splash.show();
    // The event goes to the application, not to the splash screen. BoxCreated leaves it visible,
    // only BoxRunning hides it.
    QCoreApplication::postEvent(qApp, new QEvent(KvMessageBox::BoxCreated));
    QCoreApplication::processEvents();
    QVERIFY(!splash.isHidden());
    QCoreApplication::postEvent(qApp, new QEvent(KvMessageBox::BoxRunning));
    QCoreApplication::processEvents();
    QVERIFY(splash.isHidden());
}

void TestSplashScreen::deletionWaitsForTheMinimumTime()
{
    // The clock starts before the splash screen's own: a busy machine can only make it longer.
    QElapsedTimer clock;
    clock.start();
    auto *early = new KvSplashScreen(whitePicture(20, 10), QRect(0, 0, 800, 600), {});
    early->minimumVisibleTime = 400;
    bool eventsRan = false;
    // Due 100 ms into a wait of about 400 ms, so it fires only if the destructor handles events
    // while waiting.
    QTimer::singleShot(100, [&] { eventsRan = true; });
    delete early;
    QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(eventsRan);

    // Shown long enough already: deleting it waits for nothing, so no event is handled meanwhile.
    auto *late = new KvSplashScreen(whitePicture(20, 10), QRect(0, 0, 800, 600), {});
    late->minimumVisibleTime = 100;
    QTest::qWait(150);
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    delete late;
    QVERIFY(!handled);
    // Proves the timer was really pending, and lets it fire while the captured variable still
    // exists.
    QTRY_VERIFY(handled);
}

PV_TEST_MAIN(TestSplashScreen)
#include "tst_splashscreen.moc"
