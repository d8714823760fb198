// The font family box at start-up: the main window fills the family lists, draws the first
// previews once its page is on the screen, and its setup fixes the Style bar's family box to the
// screen it opened on. The lists are filled once per process, so this runs in a process of its
// own. The paste command, also checked once the page is on the screen, shares the process.
#include "PvTest.h"

#include "PvAction.h"
#include "PvApplication.h"
#include "PvFontComboBox.h"
#include "PvMainWindow.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvStartedMainWindow.h"

#include <QClipboard>
#include <QScreen>

class TestFontStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void previewsFollowTheFirstPaintedPage();
    void setupFitsTheFamilyBoxToItsScreen();
    void pasteFollowsTheClipboardOnceThePageIsShown();
};

void TestFontStartup::initTestCase()
{
    Pv::showSplash = false;
    Pv::language = QStringLiteral("de");
    QVERIFY(PvFontComboBox::systemFonts.isEmpty());
}

void TestFontStartup::previewsFollowTheFirstPaintedPage()
{
    PvSettings().clear();
    auto *window = new PvMainWindow;
    QVERIFY(!PvFontComboBox::systemFonts.isEmpty());
    auto *box = window->findChild<PvFontComboBox *>();
    QVERIFY(box);
    const auto previewed = [box] {
        QList<bool> rows;
        for (int row = 0; row < box->count(); ++row) {
            if (const PvFontComboBoxItem *item = box->itemAt(row))
                rows.append(!item->png.isNull());
        }
        return rows;
    };
    // Before the page is painted no preview holds up the start.
    QVERIFY(!previewed().contains(true));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Then the first 99 rows get theirs; the others are left for when they are shown.
    const auto firstRowsDone = [box] {
        const PvFontComboBoxItem *item = box->itemAt(qMin(98, box->count() - 1));
        return item && !item->png.isNull();
    };
    QVERIFY(QTest::qWaitFor(firstRowsDone));
    for (int row = 0; row < box->count(); ++row) {
        if (const PvFontComboBoxItem *item = box->itemAt(row))
            QVERIFY2(item->png.isNull() == (row >= 99), qPrintable(item->family));
    }
    PvTest::closeMainWindow(window);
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

void TestFontStartup::pasteFollowsTheClipboardOnceThePageIsShown()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Pumpe"));
    PvSettings().clear();
    auto *window = new PvMainWindow;
    PvAction *paste = window->action(QStringLiteral("editPaste"));
    QVERIFY(paste);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The check waits for the first painted page and then finds the text.
    QVERIFY(QTest::qWaitFor([paste] { return paste->isEnabled(); }));
    // Asked for it, the window checks at once.
    QGuiApplication::clipboard()->clear();
    window->updatePasteAction();
    QVERIFY(!paste->isEnabled());
    QCOMPARE(paste->statusTip(), QStringLiteral("Die Zwischenablage ist leer!"));
    PvTest::closeMainWindow(window);
}

PV_TEST_MAIN(TestFontStartup)
#include "tst_fontstartup.moc"
