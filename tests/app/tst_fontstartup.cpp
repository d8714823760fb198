// The font family box at start-up: the main window preloads the family lists and the first
// previews, and its setup fixes the Style bar's family box to the screen it opened on. The lists
// are filled once per process, so this runs in a process of its own.
#include "PvTest.h"

#include "PvApplication.h"
#include "PvFontComboBox.h"
#include "PvMainWindow.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvStartedMainWindow.h"

#include <QScreen>

class TestFontStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void constructorPreloadsFonts();
    void setupFitsTheFamilyBoxToItsScreen();
};

void TestFontStartup::initTestCase()
{
    Pv::showSplash = false;
    Pv::language = QStringLiteral("de");
    QVERIFY(PvFontComboBox::systemFonts.isEmpty());
}

void TestFontStartup::constructorPreloadsFonts()
{
    PvSettings().clear();
    PvMainWindow window;
    QVERIFY(!PvFontComboBox::systemFonts.isEmpty());
    auto *box = window.findChild<PvFontComboBox *>();
    QVERIFY(box);
    // Nothing has been painted yet: the previews of the first 99 rows come from the preload, the
    // others are left for when they are shown.
    for (int row = 0; row < box->count(); ++row) {
        const PvFontComboBoxItem *item = box->itemAt(row);
        if (item)
            QVERIFY2(item->png.isNull() == (row >= 99), qPrintable(item->family));
    }
}

void TestFontStartup::setupFitsTheFamilyBoxToItsScreen()
{
    PvSettings().clear();
    auto *window = new PvMainWindow;
    auto *box = window->findChild<PvFontComboBox *>();
    QVERIFY(box);
    box->setFixedWidth(333);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(QTest::qWaitFor([] { return PvApplication::started; }));
    QCOMPARE(box->size(), QSize(PvFontComboBox::toolBarWidth, 26));
    if (box->screen()->geometry().width() <= 1280)
        QCOMPARE(PvFontComboBox::toolBarWidth, 100);
    PvTest::closeMainWindow(window);
}

PV_TEST_MAIN(TestFontStartup)
#include "tst_fontstartup.moc"
