#include "PvTest.h"

#include "PvTestWindow.h"

#include <QScrollBar>

// The test window shows the page with its items. With PV_SCREENSHOT set to a file name (under a
// real display, e.g. xvfb-run), the window is also saved there for a look by eye.
class TestTestWindow : public QObject
{
    Q_OBJECT
private slots:
    void showsAPageWithItems();
};

void TestTestWindow::showsAPageWithItems()
{
    PvTestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.addSampleItems();
    PvViewEdit *view = window.view();
    QCOMPARE(view->page(), window.document().pageAt(0));
    QCOMPARE(view->selectedItems().size(), 1);
    QTest::qWait(50);

    const QImage shot = window.grab().toImage();
    const QByteArray file = qgetenv("PV_SCREENSHOT");
    if (!file.isEmpty())
        QVERIFY(shot.save(QString::fromLocal8Bit(file)));
    const QPoint viewOrigin = view->viewport()->mapTo(&window, QPoint(0, 0));
    auto pixelAt = [&](const QPointF &scenePoint) {
        return shot.pixelColor(viewOrigin + view->mapFromScene(scenePoint));
    };
    // The desk around the page, the white paper, a filled item on it.
    QCOMPARE(shot.pixelColor(viewOrigin + QPoint(3, 3)), PvViewEdit::deskColor);
    QCOMPARE(pixelAt(QPointF(605, 705)), QColor(Qt::white)); // between grid lines
    QCOMPARE(pixelAt(QPointF(250, 350)), QColor(200, 220, 250));

}

PV_TEST_MAIN(TestTestWindow)
#include "tst_testwindow.moc"
