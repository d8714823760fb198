#include "PvTest.h"

#include "PvApplication.h"
#include "PvMainWindow.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvToolBar.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

class TestGeometryToolBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pages();
    void fieldRanges_data();
    void fieldRanges();
    void mixedValueOnlyOnTheNodePage_data();
    void mixedValueOnlyOnTheNodePage();
    void doubleClickTogglesTheLock();
    void screenshotsOfEveryPage();

private:
    PvMainWindow *m_window = nullptr;
};

void TestGeometryToolBar::initTestCase()
{
    Pv::showSplash = false;
}

void TestGeometryToolBar::init()
{
    PvSettings().clear();
    m_window = new PvMainWindow;
    m_window->resize(1400, 900);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QTRY_VERIFY(PvApplication::started);
}

void TestGeometryToolBar::cleanup()
{
    delete m_window;
    m_window = nullptr;
    PvApplication::started = false;
}

void TestGeometryToolBar::pages()
{
    QTabWidget *tabs = m_window->geometryToolBar()->tabWidget();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 5);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Position / Größe"));
    QCOMPARE(tabs->tabText(4), QStringLiteral("Knoten / Geometrie"));
    QCOMPARE(tabs->cornerWidget(Qt::TopRightCorner), m_window->geometryLockButton());
    QCOMPARE(m_window->geometryToolBar()->objectName(), QStringLiteral("Style"));
    // The start-angle label sits before the field that carries the stop angle.
    QWidget *page = tabs->widget(4);
    QDoubleSpinBox *stop = m_window->geometryField(QStringLiteral("ellipseStopAngle"));
    QCOMPARE(stop->parentWidget(), page);
    QCOMPARE(stop->toolTip(), QStringLiteral("Anfangswinkel der ausgewählten Kreis-/Ellipsebögen"));
}

void TestGeometryToolBar::fieldRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("initial");
    QTest::newRow("size factor") << "sizeFactor" << 1.0 << 10.0 << 0.05 << 2 << 1.25;
    QTest::newRow("rotation step") << "rotateStep" << 1.0 << 90.0 << 1.0 << 1 << 5.0;
    QTest::newRow("width") << "sizeWidth" << 0.0 << 9999.0 << 1.0 << 2 << 0.0;
    QTest::newRow("angle") << "angle" << -360.0 << 360.0 << 1.0 << 1 << 0.0;
    QTest::newRow("scale") << "scaleX" << -999.0 << 999.0 << 0.1 << 5 << 0.0;
    QTest::newRow("node x") << "nodeX" << -999.0 << 9999.0 << 1.0 << 2 << 0.0;
    QTest::newRow("node delta x") << "nodeDeltaX" << -9999.0 << 9999.0 << 1.0 << 2 << 0.0;
    QTest::newRow("corner radius") << "roundRectRadius" << 0.0 << 9999.0 << 1.0 << 2 << 0.0;
}

void TestGeometryToolBar::fieldRanges()
{
    QFETCH(QString, name);
    QDoubleSpinBox *box = m_window->geometryField(name);
    QVERIFY(box);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(int, decimals);
    QFETCH(double, initial);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->singleStep(), step);
    QCOMPARE(box->decimals(), decimals);
    QCOMPARE(box->value(), initial);
    // Out of range is clamped, never taken.
    box->setValue(box->maximum() + 100);
    QCOMPARE(box->value(), box->maximum());
}

void TestGeometryToolBar::mixedValueOnlyOnTheNodePage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("disables");
    QTest::newRow("node x") << "nodeX" << true;
    QTest::newRow("arc angle") << "ellipseStartAngle" << true;
    QTest::newRow("x position") << "sizeX" << false;
    QTest::newRow("origin y") << "originY" << false;
}

void TestGeometryToolBar::mixedValueOnlyOnTheNodePage()
{
    QFETCH(QString, name);
    QFETCH(bool, disables);
    QDoubleSpinBox *box = m_window->geometryField(name);
    const double marker = 0.000123;
    PvMainWindow::setFieldMixedValue(box, marker);
    QCOMPARE(box->isEnabled(), !disables);
    if (disables)
        QCOMPARE(box->value(), 0.0);
    PvMainWindow::setFieldMixedValue(box, 12.5);
    QVERIFY(box->isEnabled());
    QCOMPARE(box->value(), 12.5);
}

void TestGeometryToolBar::doubleClickTogglesTheLock()
{
    QToolButton *lock = m_window->geometryLockButton();
    QVERIFY(lock->isCheckable());
    QVERIFY(!lock->isChecked());
    QCOMPARE(lock->toolTip(), QStringLiteral("'Geometrie' - Werkzeugleiste verriegeln"));
    QTabBar *bar = m_window->geometryToolBar()->tabWidget()->tabBar();
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
    QVERIFY(lock->isChecked());
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    QVERIFY(!lock->isChecked());
}

void TestGeometryToolBar::screenshotsOfEveryPage()
{
    // Pictures of every page of both tab bars; kept in PV_SCREENSHOT_DIR when it is set (run
    // under xvfb-run for real fonts), else only checked for being drawn.
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    const QList<QPair<QString, PvToolBar *>> bars = {{QStringLiteral("style"), m_window->styleToolBar()},
                                                     {QStringLiteral("geometry"), m_window->geometryToolBar()}};
    for (const auto &bar : bars) {
        // The two bars share a row; each is shot alone so that it gets the row's full width.
        for (const auto &other : bars)
            other.second->setVisible(other.second == bar.second);
        QTabWidget *tabs = bar.second->tabWidget();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            const QImage picture = bar.second->grab().toImage();
            QVERIFY(!picture.isNull());
            QVERIFY(picture.width() > 0 && picture.height() > 0);
            if (!folder.isEmpty())
                QVERIFY(picture.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(bar.first).arg(i))));
        }
    }
}

QTEST_MAIN(TestGeometryToolBar)
#include "tst_geometrytoolbar.moc"
