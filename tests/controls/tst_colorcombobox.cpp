/*
 * Drives the colour combo box through its setters, through keys and mouse clicks, and through the
 * colour dialog, and checks its list, its current entry and the colours it reports. The user
 * colours and the list of living boxes are static, so a colour added through one box appears in
 * the other palette boxes; init() therefore starts every test with no user colours and no box. A
 * test that opens the dialog calls whenDialogOpens() first, because the modal dialog holds up the
 * call that opened it until it is closed. ColorRecorder then shows what the box told its owner.
 */
#include "PvTest.h"

#include "PvColor.h"
#include "PvColorComboBox.h"
#include "PvColorComboBoxDelegate.h"
#include "PvMainWindow.h"
#include "PvModalAnswer.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvStyle.h"

#include <QColorDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Must stay out of the palette: the tests rely on setColor() turning it into a user colour instead
// of finding an entry for it.
const QColor ownColor(10, 20, 30);

// Collects what a box reports to its owner.
struct ColorRecorder
{
    // The connection holds a pointer to this recorder and ends with the box, so the recorder must
    // stay in place for as long as the box may emit. The tests declare it as a local after the box
    // and never copy it.
    explicit ColorRecorder(PvColorComboBox *box)
    {
        QObject::connect(box, &PvColorComboBox::activatedColor, [this](const QColor &c) { colors << c; });
    }
    QList<QColor> colors;
};

// Runs once the colour dialog is up: lets the test act as the user, then closes the dialog.
const QString colorDialogTitle = QStringLiteral("Benutzerdefinierte Farben bearbeiten");

// The answer of the test under way; cleanup() drops one that was not taken.
std::unique_ptr<PvTest::ModalAnswer<QColorDialog>> colorAnswer;

// Call this before the click, key press or call that opens the dialog; afterwards is too late,
// since that step returns once the dialog is closed. A second call replaces the earlier answer, so
// one test can answer several dialogs in turn.
void whenDialogOpens(std::function<void(QColorDialog *)> act)
{
    colorAnswer.reset(new PvTest::ModalAnswer<QColorDialog>(colorDialogTitle, act));
}

QStringList texts(const PvColorComboBox &box)
{
    QStringList all;
    for (int i = 0; i < box.count(); ++i)
        all << box.itemText(i);
    return all;
}

// QColor::rgb() leaves out the alpha, so a fully transparent pixel counts as black here. Look for
// a colour other than black in pictures with transparent parts.
bool holdsColor(const QImage &image, const QColor &c)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == c.rgb())
                return true;
    return false;
}

} // namespace

class TestColorComboBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Runs after failed tests too, so an answer left waiting cannot reach a dialog of the next
    // test.
    void cleanup() { colorAnswer.reset(); }

    void paletteList_data();
    void paletteList();
    void nameBoxStaysEmptyUntilFilled();
    void greyList();
    void setColor_data();
    void setColor();
    void greyBoxTakesNearestValue();
    void newColorBecomesUserColorInEveryPaletteBox_data();
    void newColorBecomesUserColorInEveryPaletteBox();
    void userColorsStayWithinTheDialogSlots_data();
    void userColorsStayWithinTheDialogSlots();
    void addUserColor_data();
    void addUserColor();
    void settersDoNotEmit();
    void userChoiceEmitsOnce();
    void editEntryCancelledEmitsRememberedColor();
    void editDialogTakesSlotsRowByRow();
    void editDialogKeepsSixteen();
    void rightClickEditsUserColors();
    void transparentEntry();
    void italicRows_data();
    void italicRows();
    void swatches();
    void closedBoxShowsColor_data();
    void closedBoxShowsColor();
    void userColorsStoredAndReadBack();
    void destroyedBoxLeavesInstances();

private:
    // Lives as long as the test object and removes the directory with it.
    QTemporaryDir m_settingsDir;
};

void TestColorComboBox::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    // Both formats are redirected before the first settings object is made, so the user's own
    // settings are neither read nor overwritten.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
    // The palette table is filled here once; the boxes and the expected values below both read
    // from it.
    PvColor::initColorTable();
}

void TestColorComboBox::init()
{
    PvColorComboBox::userColors.clear();
    // A box that outlived the test before would still be refilled by later changes to the user
    // colours, so its presence fails the next test at once.
    QCOMPARE(PvColorComboBox::instances.size(), 0);
}

void TestColorComboBox::paletteList_data()
{
    QTest::addColumn<bool>("noneAllowed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("paletteStart");
    // 94 entries are "Keine", 92 palette colours and the edit entry. Without "Keine" there are 93,
    // and the palette starts at row 0 instead of 1.
    QTest::newRow("none allowed") << true << 94 << QStringLiteral("Keine") << 1;
    QTest::newRow("none not allowed") << false << 93 << QStringLiteral("Schwarz") << 0;
}

void TestColorComboBox::paletteList()
{
    QFETCH(bool, noneAllowed);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(int, paletteStart);
    PvColorComboBox box(nullptr, 1, noneAllowed);
    QCOMPARE(box.count(), count);
    QCOMPARE(box.itemText(0), first);
    QCOMPARE(box.color(0), noneAllowed ? QColor(Pv::noColor) : QColor(Qt::black));
    for (int i = 0; i < PvColor::paletteSize; ++i) {
        QCOMPARE(box.itemText(paletteStart + i), PvColor::paletteTable[i].name);
        QCOMPARE(box.color(paletteStart + i), PvColor::paletteTable[i].color);
    }
    QCOMPARE(box.itemText(count - 1), QStringLiteral(" Bearbeiten..."));
    QVERIFY(!box.itemData(count - 1).isValid());
    // The edit entry carries no data, so its colour reads as mixed, and so does the row just past
    // the end. Callers can tell both from a real colour.
    QCOMPARE(box.color(count - 1), QColor(Pv::mixedColor));
    QCOMPARE(box.color(count), QColor(Pv::mixedColor));
    // With no user colours, the row where they would start is the row of the edit entry.
    QCOMPARE(box.userStart(), count - 1);
    QVERIFY(box.hasEditEntry());
    QVERIFY(box.isPaletteMode());
    QVERIFY(box.isIconOnly());
    QCOMPARE(box.iconSize(), QSize(20, 20));
    QCOMPARE(box.maxVisibleItems(), 24);
    QVERIFY(dynamic_cast<PvColorComboBoxDelegate *>(box.itemDelegate()));
    // A fresh box shows no choice until the owner sets a colour.
    QCOMPARE(box.currentIndex(), -1);
    // The remembered colour is black from the start, although no entry is current.
    QCOMPARE(box.rememberedColor(), QColor(Qt::black));
    QCOMPARE(box.metaObject()->className(), "PvColorComboBox");
}

void TestColorComboBox::nameBoxStaysEmptyUntilFilled()
{
    PvColorComboBox box(nullptr);
    QCOMPARE(box.count(), 0);
    QVERIFY(!box.isIconOnly());
    QCOMPARE(box.maxVisibleItems(), 17);
    box.setColor(Qt::red); // an empty box ignores it
    QCOMPARE(box.currentIndex(), -1);
    // Added while the box is still empty, so the box gets it from the later fill. The palette
    // takes rows 0 to 91, the user colour row 92 and the edit entry row 93.
    PvColorComboBox::addUserColor(ownColor);
    box.fillPalette();
    QCOMPARE(box.count(), 92 + 1 + 1);
    QCOMPARE(box.itemText(92), QStringLiteral("Farbe 1"));
}

void TestColorComboBox::greyList()
{
    PvColorComboBox box(nullptr);
    box.fillGreys();
    QStringList expected{QStringLiteral("Schwarz")};
    // Rows 17 to 27 of the palette are eleven entries; with black in front the list has twelve,
    // the last at row 11.
    for (int i = 17; i <= 27; ++i)
        expected << PvColor::paletteTable[i].name;
    QCOMPARE(texts(box), expected);
    QCOMPARE(box.itemText(11), QStringLiteral("Blaugrau"));
    QVERIFY(!box.isPaletteMode());
    QVERIFY(!box.hasEditEntry());
    QCOMPARE(box.color(11), QColor(230, 230, 255)); // the last entry is a colour, not an edit entry
    // Unlike a fresh palette box, a box filled with greys has its first entry current.
    QCOMPARE(box.currentText(), QStringLiteral("Schwarz"));
    QCOMPARE(box.maxVisibleItems(), 16);
}

// Each row starts from a box that shows blue, so blue in the last column means the call left the
// remembered colour alone.
void TestColorComboBox::setColor_data()
{
    QTest::addColumn<bool>("noneAllowed");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("shown"); // empty: no entry current
    QTest::addColumn<QColor>("remembered");
    const QColor red(Qt::red);
    QTest::newRow("none selects Keine") << true << QColor(Pv::noColor) << QStringLiteral("Keine") << QColor(Pv::noColor);
    QTest::newRow("palette colour") << true << red << QStringLiteral("Rot") << red;
    QTest::newRow("alpha is ignored") << true << QColor(255, 0, 0, 90) << QStringLiteral("Rot") << red;
    // QColor's own comparison tells an HSV colour from an RGB one even where both are the same
    // red, so this row needs a match by RGB value.
    QTest::newRow("other colour model") << false << QColor::fromHsv(0, 255, 255) << QStringLiteral("Rot") << red;
    QTest::newRow("mixed clears, keeps remembered") << true << QColor(Pv::mixedColor) << QString() << QColor(Qt::blue);
    QTest::newRow("invalid clears, keeps remembered") << true << QColor() << QString() << QColor(Qt::blue);
    // The same colour as in the first row, but this box has no entry for it: the selection is
    // cleared, as for a mixed colour.
    QTest::newRow("none without entry clears") << false << QColor(Pv::noColor) << QString() << QColor(Qt::blue);
    // One step away from black is close enough: the box shows and remembers plain black and makes
    // no user colour of it.
    QTest::newRow("near black shows black") << false << QColor(1, 1, 0) << QStringLiteral("Schwarz") << QColor(Qt::black);
}

void TestColorComboBox::setColor()
{
    QFETCH(bool, noneAllowed);
    QFETCH(QColor, color);
    QFETCH(QString, shown);
    QFETCH(QColor, remembered);
    PvColorComboBox box(nullptr, 0, noneAllowed);
    box.setColor(Qt::blue);
    box.setColor(color);
    // The current entry is turned into text here so that "no entry" and an entry's name fit in one
    // column.
    QCOMPARE(box.currentIndex() >= 0 ? box.currentText() : QString(), shown);
    QCOMPARE(box.rememberedColor(), remembered);
    // None of the rows may add a user colour, not even the one near black.
    QVERIFY(PvColorComboBox::userColors.isEmpty());
}

void TestColorComboBox::greyBoxTakesNearestValue()
{
    PvColorComboBox box(nullptr);
    box.fillGreys();
    box.setColor(QColor(100, 150, 200)); // HSV value 200: "Grau 20%" (204) is nearest
    QCOMPARE(box.currentText(), QStringLiteral("Grau 20%"));
    // The box remembers the grey it shows, not the colour it was given.
    QCOMPARE(box.rememberedColor(), QColor(204, 204, 204));
    QVERIFY(PvColorComboBox::userColors.isEmpty());
}

void TestColorComboBox::newColorBecomesUserColorInEveryPaletteBox_data()
{
    QTest::addColumn<int>("earlier");
    QTest::newRow("first user colour") << 0;
    QTest::newRow("after two user colours") << 2;
}

void TestColorComboBox::newColorBecomesUserColorInEveryPaletteBox()
{
    QFETCH(int, earlier);
    // Added before the boxes are made, so these colours are in their lists from the start and the
    // new one has to be put behind them.
    for (int i = 0; i < earlier; ++i)
        PvColorComboBox::addUserColor(QColor(100 + i, 50, 50));
    PvColorComboBox first(nullptr, 0, true);
    PvColorComboBox second(nullptr, 1, false);
    PvColorComboBox greys(nullptr);
    greys.fillGreys();
    PvColorComboBox unfilled(nullptr);
    // Gives the second box a choice of its own, to show below that refilling its list keeps the
    // selection.
    second.setColor(Qt::green);

    first.setColor(ownColor);
    QCOMPARE(PvColorComboBox::userColors.size(), earlier + 1);
    QCOMPARE(PvColorComboBox::userColors.last(), ownColor);
    // User entries are numbered from 1 in list order: after two earlier colours the new one is
    // "Farbe 3".
    const QString entry = QStringLiteral("Farbe %1").arg(earlier + 1);
    for (PvColorComboBox *box : {&first, &second}) {
        // The last user entry, right before the edit entry.
        QCOMPARE(box->itemText(box->count() - 2), entry);
        QCOMPARE(box->color(box->count() - 2), ownColor);
        // The distance from the first user row to the edit entry is the number of user entries. In
        // the second box, two earlier colours and the new one give 96 entries: 95 - 92 = 3.
        QCOMPARE(box->count() - 1 - box->userStart(), earlier + 1);
        QCOMPARE(box->itemText(box->count() - 1), QStringLiteral(" Bearbeiten..."));
    }
    QCOMPARE(first.currentText(), entry);
    QCOMPARE(first.rememberedColor(), ownColor);
    QCOMPARE(second.currentText(), QStringLiteral("Grün"));
    // Boxes without a user section keep their lists.
    QCOMPARE(greys.count(), 12);
    QCOMPARE(unfilled.count(), 0);

    // A colour already among the user colours is selected, not added again.
    second.setColor(ownColor);
    QCOMPARE(second.currentText(), entry);
    QCOMPARE(PvColorComboBox::userColors.size(), earlier + 1);
}

void TestColorComboBox::userColorsStayWithinTheDialogSlots_data()
{
    QTest::addColumn<int>("loaded");
    QTest::newRow("sixteen") << 16;
    // Regression: a longer list from the settings removed the edit entry and selected a
    // colour the box did not list.
    QTest::newRow("twenty from the settings") << 20;
}

void TestColorComboBox::userColorsStayWithinTheDialogSlots()
{
    QFETCH(int, loaded);
    for (int i = 0; i < loaded; ++i)
        PvColorComboBox::addUserColor(QColor(100 + i, 50, 50));
    PvColorComboBox other(nullptr, 0, false);
    PvColorComboBox box(nullptr, 0, false);
    // The lists stop at 16 user entries even when 20 colours were added, and the edit entry still
    // follows them.
    QCOMPARE(box.count(), 92 + 16 + 1);
    const QColor fresh(10, 200, 10);
    box.setColor(fresh);
    QCOMPARE(PvColorComboBox::userColors.size(), 16);
    // With the slots full, a new colour takes the place of the last one: red values 100 to 114
    // stay in slots 0 to 14, and 115 gives way to the fresh colour.
    QCOMPARE(PvColorComboBox::userColors.last(), fresh);
    QCOMPARE(PvColorComboBox::userColors.at(14), QColor(114, 50, 50));
    for (PvColorComboBox *b : {&other, &box}) {
        QCOMPARE(b->count(), 92 + 16 + 1);
        // Offset 15 is the sixteenth user entry. The other box must show the replacement as well,
        // although its number of entries did not change.
        QCOMPARE(b->itemText(b->userStart() + 15), QStringLiteral("Farbe 16"));
        QCOMPARE(b->color(b->userStart() + 15), fresh);
        QCOMPARE(b->itemText(b->count() - 1), QStringLiteral(" Bearbeiten..."));
    }
    QCOMPARE(box.currentText(), QStringLiteral("Farbe 16"));
}

void TestColorComboBox::addUserColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("added");
    QTest::newRow("own colour") << QColor(10, 20, 30) << true;
    QTest::newRow("black") << QColor(Qt::black) << false;
    QTest::newRow("white") << QColor(Qt::white) << false;
    // Colours this close to black are refused along with black itself, which is why setColor() can
    // show them as black.
    QTest::newRow("nearly black") << QColor(1, 1, 0) << false;
    QTest::newRow("none") << QColor(Pv::noColor) << false;
    QTest::newRow("mixed") << QColor(Pv::mixedColor) << false;
    // Refused because the test adds this very colour first.
    QTest::newRow("already listed") << QColor(50, 60, 70) << false;
}

void TestColorComboBox::addUserColor()
{
    QFETCH(QColor, color);
    QFETCH(bool, added);
    PvColorComboBox::addUserColor(QColor(50, 60, 70));
    PvColorComboBox::addUserColor(color);
    // The first colour is always in the list, so 1 means the second was refused.
    QCOMPARE(PvColorComboBox::userColors.size(), added ? 2 : 1);
}

void TestColorComboBox::settersDoNotEmit()
{
    PvColorComboBox box(nullptr, 0, false);
    ColorRecorder recorder(&box);
    box.setColor(Qt::red);
    // This also adds a user colour and so refills the box, which changes its rows and current
    // index on the way; none of that may look like a user's choice.
    box.setColor(ownColor);
    box.setTransparentAllowed(true);
    box.setTransparentAllowed(false);
    box.fillPalette();
    PvColorComboBox::refreshAll();
    box.fillGreys();
    QVERIFY(recorder.colors.isEmpty());
}

void TestColorComboBox::userChoiceEmitsOnce()
{
    PvColorComboBox box(nullptr, 2, false);
    box.setColor(Qt::red);
    ColorRecorder recorder(&box);
    // A key press counts as the user's choice. Green follows red in the palette, so one step down
    // must report green, and report it once.
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(recorder.colors, QList<QColor>{QColor(Qt::green)});
    QCOMPARE(box.rememberedColor(), QColor(Qt::green));
}

void TestColorComboBox::editEntryCancelledEmitsRememberedColor()
{
    PvColorComboBox box(nullptr, 0, true);
    box.setColor(Qt::red);
    box.fillPalette(); // a refill forgets the remembered colour
    // The last colour before the edit entry, so that one key press down lands on the edit entry
    // and opens the dialog.
    box.setCurrentIndex(box.count() - 2);
    ColorRecorder recorder(&box);
    whenDialogOpens([](QColorDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Benutzerdefinierte Farben bearbeiten"));
        QVERIFY(dialog->testOption(QColorDialog::DontUseNativeDialog));
        QVERIFY(!dialog->windowIcon().isNull());
        // Changed and then rejected: this colour must turn up neither in the signal nor among the
        // user colours.
        dialog->setCurrentColor(QColor(10, 200, 10));
        dialog->reject();
    });
    QTest::keyClick(&box, Qt::Key_Down); // onto " Bearbeiten..."
    // Cancelling falls back to the remembered colour, black after the refill, and not to the entry
    // that was current before the key press. It is reported so that the owner and the box agree.
    QCOMPARE(recorder.colors, QList<QColor>{QColor(Qt::black)});
    QCOMPARE(box.currentText(), QStringLiteral("Schwarz"));
    QVERIFY(PvColorComboBox::userColors.isEmpty());
}

void TestColorComboBox::editDialogTakesSlotsRowByRow()
{
    const QColor a(200, 10, 10), b(10, 200, 10), c(10, 10, 200), chosen(123, 45, 67);
    PvColorComboBox::addUserColor(a);
    PvColorComboBox::addUserColor(b);
    PvColorComboBox other(nullptr, 0, false);
    PvColorComboBox box(nullptr, 3, false);
    box.setColor(Qt::red);
    ColorRecorder recorder(&box);
    whenDialogOpens([&](QColorDialog *dialog) {
        // The user colours fill the first row (even slots) before the second (odd slots);
        // unused slots are white.
        QCOMPARE(QColorDialog::customColor(0), a);
        QCOMPARE(QColorDialog::customColor(2), b);
        QCOMPARE(QColorDialog::customColor(4), QColor(Qt::white));
        QCOMPARE(QColorDialog::customColor(1), QColor(Qt::white));
        // The dialog starts from the colour the box remembers.
        QCOMPARE(dialog->currentColor(), QColor(Qt::red));
        QColorDialog::setCustomColor(2, c);      // first row, second column
        QColorDialog::setCustomColor(1, b);      // second row, first column
        QColorDialog::setCustomColor(6, Qt::black); // refused like white
        dialog->setCurrentColor(chosen);
        dialog->accept();
    });
    // The last user entry, one step above the edit entry.
    box.setCurrentIndex(box.count() - 2);
    QTest::keyClick(&box, Qt::Key_Down);
    // Read back row by row: slot 0 gives a, slot 2 gives c, the white slots and the black one are
    // skipped, then slot 1 gives b. The accepted colour is appended as the fourth.
    QCOMPARE(PvColorComboBox::userColors, (QList<QColor>{a, c, b, chosen}));
    QCOMPARE(recorder.colors, QList<QColor>{chosen});
    QCOMPARE(box.currentText(), QStringLiteral("Farbe 4"));
    QCOMPARE(box.rememberedColor(), chosen);
    QCOMPARE(other.itemText(other.count() - 2), QStringLiteral("Farbe 4"));
    // The other box follows a changed slot too: its second user entry was b and is now c.
    QCOMPARE(other.color(other.userStart() + 1), c);
}

void TestColorComboBox::editDialogKeepsSixteen()
{
    PvColorComboBox box(nullptr, 0, false);
    const QColor chosen(123, 45, 67);
    whenDialogOpens([&](QColorDialog *dialog) {
        // Every slot is filled with a colour that is accepted, so no room is left for the chosen
        // one.
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, QColor(100 + i, 50, 50));
        dialog->setCurrentColor(chosen);
        dialog->accept();
    });
    // Called directly, without a click or a key press; the result is the colour the box ends up
    // with.
    QCOMPARE(box.editUserColors(), chosen);
    QCOMPARE(PvColorComboBox::userColors.size(), 16);
    // The chosen colour replaces the one from the last slot, as it does when setColor() meets a
    // full list.
    QCOMPARE(PvColorComboBox::userColors.last(), chosen);
    QCOMPARE(box.count(), 92 + 16 + 1);
    QCOMPARE(box.currentText(), QStringLiteral("Farbe 16"));

    // A near-black choice is refused as a user colour and not in the palette.
    whenDialogOpens([](QColorDialog *dialog) {
        dialog->setCurrentColor(QColor(1, 1, 0));
        dialog->accept();
    });
    // With no entry for the accepted colour, the call returns the mixed colour, which callers must
    // take as "no choice".
    QCOMPARE(box.editUserColors(), QColor(Pv::mixedColor));
}

void TestColorComboBox::rightClickEditsUserColors()
{
    const QColor chosen(123, 45, 67);
    PvColorComboBox box(nullptr, 0, false);
    box.resize(box.sizeHint());
    ColorRecorder recorder(&box);
    whenDialogOpens([&](QColorDialog *dialog) {
        dialog->setCurrentColor(chosen);
        dialog->accept();
    });
    // The right button opens the dialog directly, without first moving to the edit entry, and the
    // accepted colour is reported as a choice.
    QTest::mouseClick(&box, Qt::RightButton);
    QCOMPARE(recorder.colors, QList<QColor>{chosen});
    QCOMPARE(box.currentText(), QStringLiteral("Farbe 1"));

    // Cancelled, the right button reports nothing and changes nothing.
    whenDialogOpens([](QColorDialog *dialog) {
        dialog->setCurrentColor(QColor(10, 200, 10));
        dialog->reject();
    });
    // Differs from a cancelled edit entry, which reports the remembered colour: here the current
    // entry was never left, so there is nothing to restore.
    QTest::mouseClick(&box, Qt::RightButton);
    QCOMPARE(recorder.colors, QList<QColor>{chosen});
    QCOMPARE(box.currentText(), QStringLiteral("Farbe 1"));
    QCOMPARE(PvColorComboBox::userColors, QList<QColor>{chosen});

    // A box without an edit entry opens no dialog.
    PvColorComboBox greys(nullptr);
    greys.fillGreys();
    greys.resize(greys.sizeHint());
    ColorRecorder greyRecorder(&greys);
    // A local answer, so that taken() can be asked afterwards. Should a dialog open after all, it
    // is rejected and the test fails instead of hanging.
    PvTest::ModalAnswer<QColorDialog> opened(colorDialogTitle, [](QColorDialog *dialog) { dialog->reject(); });
    QTest::mouseClick(&greys, Qt::RightButton);
    QVERIFY(!opened.taken());
    QVERIFY(greyRecorder.colors.isEmpty());
}

void TestColorComboBox::transparentEntry()
{
    PvColorComboBox box(nullptr, 0, false);
    const int userStart = box.userStart();
    box.setTransparentAllowed(true);
    // The repeated call must not add a second entry; the user section moves down by one row, not
    // two.
    box.setTransparentAllowed(true);
    QCOMPARE(box.itemText(0), QStringLiteral("Transparent"));
    QCOMPARE(box.itemText(1), QStringLiteral("Schwarz"));
    QCOMPARE(box.userStart(), userStart + 1);

    box.setColor(ownColor);
    // The extra row at the top shifts the palette, and the user colour must still go between the
    // last palette entry and the edit entry.
    QCOMPARE(box.itemText(box.userStart() - 1), QStringLiteral("Seeblau"));
    QCOMPARE(box.itemText(box.userStart()), QStringLiteral("Farbe 1"));
    QCOMPARE(box.itemText(box.count() - 1), QStringLiteral(" Bearbeiten..."));

    box.setColor(Pv::noColor);
    QCOMPARE(box.currentText(), QStringLiteral("Transparent"));
    box.setTransparentAllowed(false);
    // Taking away the current entry moves the box to white instead of leaving it without a choice.
    QCOMPARE(box.currentText(), QStringLiteral("Weiß"));
    QCOMPARE(box.itemText(0), QStringLiteral("Schwarz"));
    QCOMPARE(box.userStart(), userStart);

    // A leading "Keine" counts as the entry and goes the same way.
    PvColorComboBox none(nullptr, 0, true);
    none.setTransparentAllowed(true);
    QCOMPARE(none.itemText(0), QStringLiteral("Keine"));
    none.setTransparentAllowed(false);
    QCOMPARE(none.itemText(0), QStringLiteral("Schwarz"));
}

void TestColorComboBox::italicRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("italic");
    QTest::newRow("Keine") << QStringLiteral("Keine") << true;
    QTest::newRow("Transparent") << QStringLiteral("Transparent") << true;
    QTest::newRow("edit entry") << QStringLiteral(" Bearbeiten...") << true;
    QTest::newRow("colour") << QStringLiteral("Rot") << false;
}

void TestColorComboBox::italicRows()
{
    QFETCH(QString, text);
    QFETCH(bool, italic);
    // "Keine" exists only in a box made with none allowed, and "Transparent" only after the call
    // below, so the box is built to suit the row.
    PvColorComboBox box(nullptr, 0, text == QLatin1String("Keine"));
    if (text == QLatin1String("Transparent"))
        box.setTransparentAllowed(true);
    const int row = box.findText(text);
    QVERIFY(row >= 0);
    QCOMPARE(box.isItemItalic(row), italic);
}

void TestColorComboBox::swatches()
{
    PvColorComboBox box(nullptr, 0, true);
    const auto *delegate = static_cast<PvColorComboBoxDelegate *>(box.itemDelegate());
    // The swatch is looked at apart from the box: red in the middle, a dark grey frame at (2, 2)
    // and transparent outside it.
    const QImage red = delegate->itemPixmap(box.findText(QStringLiteral("Rot"))).toImage();
    QCOMPARE(red.size(), QSize(20, 20));
    QCOMPARE(red.pixelColor(9, 9), QColor(Qt::red));
    QCOMPARE(red.pixelColor(2, 2), QColor(Qt::darkGray));
    QCOMPARE(red.pixelColor(0, 0).alpha(), 0);
    // Row 0 is "Keine": a lighter frame around an empty middle, so that it cannot be taken for a
    // colour.
    const QImage none = delegate->itemPixmap(0).toImage();
    QCOMPARE(none.pixelColor(2, 9), QColor(Qt::lightGray));
    QCOMPARE(none.pixelColor(9, 9).alpha(), 0);
    // The edit entry stands for no colour and has neither kind of frame.
    const QImage edit = delegate->itemPixmap(box.count() - 1).toImage();
    QVERIFY(!holdsColor(edit, QColor(Qt::darkGray)) && !holdsColor(edit, QColor(Qt::lightGray)));
}

void TestColorComboBox::closedBoxShowsColor_data()
{
    QTest::addColumn<int>("iconMode");
    QTest::newRow("swatch") << 0;
    QTest::newRow("pen") << 1;
    QTest::newRow("brush") << 2;
    QTest::newRow("can") << 3;
    QTest::newRow("text") << 4;
}

void TestColorComboBox::closedBoxShowsColor()
{
    QFETCH(int, iconMode);
    const QColor c(Qt::red);
    PvColorComboBox box(nullptr, iconMode, true);
    box.resize(box.sizeHint());
    // Checked first, so that the red found after setColor() is known to come from the chosen
    // colour and not from the icon or the style.
    QVERIFY(!holdsColor(box.grab().toImage(), c)); // nothing current: the button only
    box.setColor(c);
    QVERIFY(holdsColor(box.grab().toImage(), c));
    box.setEnabled(false);
    const QImage disabled = box.grab().toImage();
    QVERIFY(!holdsColor(disabled, c));
    // The disabled box shows the grey made from its colour, so both checks are needed: the red is
    // gone and its grey is there.
    QVERIFY(holdsColor(disabled, PvColor::disabledGrey(c)));
}

void TestColorComboBox::userColorsStoredAndReadBack()
{
    // The window stores the user colours at its close and reads them back at the next start.
    Pv::showSplash = false;
    PvSettings().clear();
    PvSettings().setValue(QStringLiteral("Version"), 8448);
    const QList<QColor> own{ownColor, QColor(200, 100, 50)};
    for (const QColor &c : own)
        PvColorComboBox::addUserColor(c);
    {
        // The inner scope ends the window before the settings are read, so the values below come
        // from storage.
        PvMainWindow window;
        window.close();
    }
    {
        PvSettings settings;
        // Guards the redirection made in initTestCase(): with another path the test would be
        // working on the user's settings.
        QVERIFY(settings.fileName().startsWith(m_settingsDir.path()));
        QCOMPARE(settings.beginReadArray(QStringLiteral("UserColors")), 2);
        settings.setArrayIndex(1);
        QCOMPARE(settings.value(QStringLiteral("Color")).value<QColor>(), QColor(200, 100, 50));
        settings.endArray();
    }

    // Read back through addUserColor, which refuses white; at most as many as the colour dialog
    // has slots for, and every box is refilled.
    PvColorComboBox::userColors.clear();
    {
        PvSettings settings;
        settings.beginWriteArray(QStringLiteral("UserColors"));
        // White comes second so that a skipped colour shows: the entry after it has to move up to
        // index 1.
        QList<QColor> stored{ownColor, QColor(Qt::white)};
        for (int i = 0; i < 20; ++i)
            stored.append(QColor(100 + i, 50, 50));
        for (int i = 0; i < stored.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("Color"), stored.at(i));
        }
        settings.endArray();
    }
    // Made while there are no user colours and before the window, so it shows them only if reading
    // the settings refills boxes that already exist.
    PvColorComboBox box(nullptr, 0, false);
    {
        PvMainWindow window;
        // 22 colours are stored and white is refused; of the other 21, the first 16 stay.
        QCOMPARE(PvColorComboBox::userColors.size(), QColorDialog::customCount());
        QCOMPARE(PvColorComboBox::userColors.at(0), ownColor);
        QCOMPARE(PvColorComboBox::userColors.at(1), QColor(100, 50, 50));
        QCOMPARE(box.itemText(box.userStart()), QStringLiteral("Farbe 1"));
        QCOMPARE(box.color(box.userStart() + 1), QColor(100, 50, 50));
        // 92 palette colours, 16 user colours and the edit entry make 109.
        QCOMPARE(box.count(), 92 + QColorDialog::customCount() + 1);
    }
}

void TestColorComboBox::destroyedBoxLeavesInstances()
{
    auto *box = new PvColorComboBox(nullptr, 0, false);
    QCOMPARE(PvColorComboBox::instances, QList<PvColorComboBox *>{box});
    delete box;
    // The destructor must take the box out of the static list, because refreshAll() goes through
    // that list.
    QVERIFY(PvColorComboBox::instances.isEmpty());
    PvColorComboBox::refreshAll(); // no dangling box
}

PV_TEST_MAIN(TestColorComboBox)
#include "tst_colorcombobox.moc"
