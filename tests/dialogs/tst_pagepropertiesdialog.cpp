/*
 * Checks the page properties dialog by building it on a page, working its controls by object name,
 * closing it with OK or Cancel and reading the page and its document back. Paper, name and frame
 * are read from the page, header and footer from the document. Lengths are stored at four units
 * per millimetre, so 210 mm is kept as 840, while the dialog shows them in the unit of the page.
 * init() and cleanup() reset the document and the global values around each run, and the last
 * tests go through the main window and look at the layout of the tabs.
 */
#include "PvTest.h"

#include "PvAnswers.h"
#include "PvApplication.h"
#include "PvColor.h"
#include "PvColorComboBox.h"
#include "PvDialogAnswers.h"
#include "PvDocument.h"
#include "PvFont.h"
#include "PvFontComboBox.h"
#include "PvFontSizeComboBox.h"
#include "PvIcons.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvPagePropertiesDialog.h"
#include "PvPenWidthComboBox.h"
#include "PvProcessValues.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"
#include "PvUndoManager.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QUndoStack>

namespace {

using PvTest::control;

// Keeps the display order, so comparing the result checks the order of the entries as well as
// their texts.
QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Clicks OK of a shown dialog as a user would, so that a refused name leaves it open.
void clickOk(QDialog &dialog)
{
    auto *box = control<QDialogButtonBox>(dialog, "buttonBox");
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Clicks the real arrow instead of calling stepBy(), so that focus moves as it does for a user and
// a margin box left behind finishes its edit. The box needs no particular style, because the style
// itself is asked where the arrow lies.
void clickSpinArrow(QDoubleSpinBox *box, bool up)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame
                         | QStyle::SC_SpinBoxEditField;
    // Marks both directions as possible in the option; it does not change what the box itself
    // allows.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                     up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, arrow.center());
}

// Types a number into a spin box and finishes it with Return, as a user does.
void typeAndReturn(QDoubleSpinBox *box, const QString &text)
{
    // Selecting all first makes the typed text replace the old number instead of being added to
    // it. The margin boxes have keyboard tracking off, so they take the new value with Return and
    // not with each digit.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

// A slot with a _data twin runs once per row of that table, with init() and cleanup() around each
// row. No row can therefore rely on what an earlier one left behind.
class TestPagePropertiesDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startTab_data();
    void startTab();
    void lastTabIsKeptAfterOkAndCancel();

    void paperListInItsOrder();
    void unitSettings_data();
    void unitSettings();
    void fixedFormatFillsInTheCheckedOrientation_data();
    void fixedFormatFillsInTheCheckedOrientation();
    void customSizeFollowsEditingAndOrientation();
    void customSizeOpensAsStored_data();
    void customSizeOpensAsStored();
    void customSizeIsLimited_data();
    void customSizeIsLimited();
    void generalValuesAfterOkAndCancel_data();
    void generalValuesAfterOkAndCancel();
    void hintsOnlyWithSeveralPages_data();
    void hintsOnlyWithSeveralPages();
    void hostBackgroundTiesTheFirstPage_data();
    void hostBackgroundTiesTheFirstPage();
    void duplicateNameIsRefused();
    void emptyNameGivesTheDefaultName();
    void returnDoesNotClose();

    void fieldListInItsOrder();
    void headerFooterAfterOkAndCancel_data();
    void headerFooterAfterOkAndCancel();
    void fontSizeIsWholePoints();
    void unknownFamilyBecomesTheDefault();
    void recordsAreTheDocuments();

    void frameKindEnablesItsControls_data();
    void frameKindEnablesItsControls();
    void logoIsPaintedInItsCorner_data();
    void logoIsPaintedInItsCorner();
    void unknownLogoPositionIsBottomLeft();
    void thinLineOpensAsTheThinnestEntry();
    void backgroundColour_data();
    void backgroundColour();
    void marginBoxesFollowTheUnit_data();
    void marginBoxesFollowTheUnit();
    void returnSynchronisesTheMargins_data();
    void returnSynchronisesTheMargins();
    void firstArrowClickStepsAllMarginsAlike();
    void frameAfterOkAndCancel_data();
    void frameAfterOkAndCancel();

    void windowCommandsRecordOneStep();
    void pictures();

private:
    // A new PvDocument already has one page, so page() works right after init(), and the first
    // addPage() gives page(1).
    PvPage *page(int index = 0) const { return m_document->pageAt(index); }
    PvPage *addPage() { return qobject_cast<PvPage *>(m_document->createObject(0)); }

    // Dialogs in the tests are locals and are destroyed before cleanup() deletes the document
    // whose page they edit.
    QScopedPointer<PvDocument> m_document;
};

void TestPagePropertiesDialog::initTestCase()
{
    // The spin boxes show their numbers in the default locale; the texts compared here use '.'.
    QLocale::setDefault(QLocale::c());
    // Runs once, before the first dialog with its colour boxes is built.
    PvColor::initColorTable();
}

void TestPagePropertiesDialog::init()
{
    // These three are global or static and outlive a dialog, so a value left by one test would
    // change what the next one opens with. A lastTab of -1 stands for no tab chosen so far.
    Pv::hostProcessId = 0;
    Pv::hostBackgroundImage = nullptr;
    PvPagePropertiesDialog::lastTab = -1;
    m_document.reset(new PvDocument);
    // Millimetres unless a test says otherwise; an A4 portrait page.
    page()->settings().gridUnit = 1;
    page()->settings().paperOrientation = 0;
    page()->settings().setPaperSize(0);
}

void TestPagePropertiesDialog::cleanup()
{
    Pv::hostProcessId = 0;
    // The pointer may still refer to a local image of hostBackgroundTiesTheFirstPage() if a failed
    // check left that test early; clearing it here keeps it from dangling.
    Pv::hostBackgroundImage = nullptr;
    m_document.reset();
}

void TestPagePropertiesDialog::startTab_data()
{
    // Areas 1 to 5 choose their tab themselves; area 0 and an unknown one such as 9 fall back on
    // lastTab, and -1 then gives tab 0. In the rows with areas 1 to 5 lastTab differs from the
    // expected tab, so a dialog that ignored the area would fail.
    QTest::addColumn<int>("lastTab");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("tab");
    QTest::newRow("outside at first") << -1 << 0 << 0;
    QTest::newRow("outside after the frame tab") << 3 << 0 << 3;
    QTest::newRow("outside after the footer tab") << 2 << 0 << 2;
    QTest::newRow("page") << 3 << 1 << 0;
    QTest::newRow("header") << 0 << 2 << 1;
    QTest::newRow("footer") << 0 << 3 << 2;
    QTest::newRow("logo") << 0 << 4 << 3;
    QTest::newRow("frame border") << 1 << 5 << 3;
    QTest::newRow("unknown area") << 1 << 9 << 1;
}

void TestPagePropertiesDialog::startTab()
{
    QFETCH(int, lastTab);
    QFETCH(int, area);
    QFETCH(int, tab);
    PvPagePropertiesDialog::lastTab = lastTab;
    // The cast lets the table pass values outside the enumeration, such as 9.
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::PageArea(area));
    QCOMPARE(control<QTabWidget>(dialog, "tabWidget")->currentIndex(), tab);
}

void TestPagePropertiesDialog::lastTabIsKeptAfterOkAndCancel()
{
    {
        PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaOutside);
        control<QTabWidget>(dialog, "tabWidget")->setCurrentIndex(3);
        dialog.accept();
    }
    // Read after the block has ended, so the test does not fix whether closing or destroying the
    // dialog writes the value.
    QCOMPARE(PvPagePropertiesDialog::lastTab, 3);
    {
        PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaOutside);
        QCOMPARE(control<QTabWidget>(dialog, "tabWidget")->currentIndex(), 3);
        control<QTabWidget>(dialog, "tabWidget")->setCurrentIndex(2);
        // Cancel throws away page values but keeps the tab: the next dialog must open on 2, not on
        // the 3 left by OK.
        dialog.reject();
    }
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaOutside);
    QCOMPARE(control<QTabWidget>(dialog, "tabWidget")->currentIndex(), 2);
}

void TestPagePropertiesDialog::paperListInItsOrder()
{
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaPage);
    auto *list = control<QComboBox>(dialog, "paperSizeCombo");
    // The list has 34 entries, 31 formats and 3 separators, so with 40 allowed it opens without
    // scrolling.
    QCOMPARE(list->maxVisibleItems(), 40);
    // -1 marks a separator.
    const QList<int> expected = {5,  6,  7,  8,  0,  9,  10, 11, 12, 13, -1, 14, 15, 17, 18, 19, 1, 20,
                                 21, 22, 23, 16, -1, 24, 25, 26, 4,  27, 28, 3,  2,  29, -1, 30};
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i) {
        // A separator carries no item data, which gives an invalid QVariant. Testing for that
        // matters because toInt() would turn it into 0, the id of A4.
        const QVariant data = list->itemData(i);
        ids << (data.isValid() ? data.toInt() : -1);
    }
    QCOMPARE(ids, expected);
    QCOMPARE(list->itemText(list->count() - 1), QStringLiteral("Benutzerdefiniert"));
    // The id is not the position: A3 has id 8 but stands at index 3. Entries therefore have to be
    // found through findData(), here and in the other tests.
    QCOMPARE(list->itemText(list->findData(8)), QStringLiteral("A3     297 x  420 mm"));
    QCOMPARE(list->itemText(list->findData(25)), QStringLiteral("Comm10E 105     105 x  241 mm"));
    QCOMPARE(list->currentText(), QStringLiteral("A4     210 x  297 mm"));
}

void TestPagePropertiesDialog::unitSettings_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("a4Entry");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    // The limits are 10 mm and 2000 mm in the unit shown: times 4 for pixels (40 and 8000),
    // divided by 10 for centimetres, by 25.4 for inches. They are not rounded to the decimals of
    // the field.
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("unitName");
    QTest::newRow("px") << 0 << "A4     840 x 1188 px" << "840" << "1188" << 40.0 << 8000.0 << 0 << "px";
    QTest::newRow("mm") << 1 << "A4     210 x  297 mm" << "210" << "297" << 10.0 << 2000.0 << 0 << "mm";
    QTest::newRow("cm") << 2 << "A4    21.0 x 29.7 cm" << "21.0" << "29.7" << 1.0 << 200.0 << 1 << "cm";
    QTest::newRow("in") << 3 << "A4     8.3 x 11.7 in" << "8.3" << "11.7" << 10 / 25.4 << 2000 / 25.4 << 1
                        << "in";
}

void TestPagePropertiesDialog::unitSettings()
{
    QFETCH(int, unit);
    QFETCH(QString, a4Entry);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(int, decimals);
    QFETCH(QString, unitName);
    // The paper fields count 4 px per millimetre also while linked to the host.
    Pv::hostProcessId = 4711;
    // Set before the dialog is built, because it fills its texts, limits and unit labels while
    // being constructed.
    page()->settings().gridUnit = unit;
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaPage);
    QCOMPARE(control<QComboBox>(dialog, "paperSizeCombo")->currentText(), a4Entry);
    auto *widthEdit = control<QLineEdit>(dialog, "widthEdit");
    QCOMPARE(widthEdit->text(), width);
    QCOMPARE(control<QLineEdit>(dialog, "heightEdit")->text(), height);
    const auto *validator = qobject_cast<const QDoubleValidator *>(widthEdit->validator());
    QVERIFY(validator);
    // Both fields share one validator object, so the checks on it below hold for the height too.
    QCOMPARE(control<QLineEdit>(dialog, "heightEdit")->validator(), widthEdit->validator());
    QCOMPARE(validator->bottom(), bottom);
    QCOMPARE(validator->top(), top);
    QCOMPARE(validator->decimals(), decimals);
    for (const char *name : {"widthUnitLabel", "heightUnitLabel", "sectorSizeUnitLabel", "frameWidthUnitLabel",
                             "borderTopUnitLabel", "borderLeftUnitLabel", "borderRightUnitLabel",
                             "borderBottomUnitLabel"})
        QCOMPARE(control<QLabel>(dialog, name)->text(), unitName);
}

void TestPagePropertiesDialog::fixedFormatFillsInTheCheckedOrientation_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::newRow("portrait") << false << "297" << "420";
    QTest::newRow("landscape") << true << "420" << "297";
}

void TestPagePropertiesDialog::fixedFormatFillsInTheCheckedOrientation()
{
    QFETCH(bool, landscape);
    QFETCH(QString, width);
    QFETCH(QString, height);
    // A custom size of 150 x 100 opens as landscape with both fields enabled. The portrait row
    // therefore really turns the paper, while the click in the landscape row finds its button
    // already checked.
    page()->settings().setPaperSize(30, QSizeF(150, 100));
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaPage);
    auto *widthEdit = control<QLineEdit>(dialog, "widthEdit");
    auto *heightEdit = control<QLineEdit>(dialog, "heightEdit");
    auto *list = control<QComboBox>(dialog, "paperSizeCombo");
    QCOMPARE(list->currentData().toInt(), 30);
    QVERIFY(widthEdit->isEnabled());
    QVERIFY(heightEdit->isEnabled());

    control<QRadioButton>(dialog, landscape ? "landscapeRadio" : "portraitRadio")->click();
    // Choosing A3 by id replaces the custom numbers with 297 x 420, or 420 x 297 when landscape is
    // checked, and locks the fields.
    list->setCurrentIndex(list->findData(8));
    QVERIFY(!widthEdit->isEnabled());
    QVERIFY(!heightEdit->isEnabled());
    QCOMPARE(widthEdit->text(), width);
    QCOMPARE(heightEdit->text(), height);
    // Only the picture of the checked orientation shows.
    QCOMPARE(control<QLabel>(dialog, "landscapeLabel")->isHidden(), !landscape);
    // The dialog is not shown in this test, so isVisible() would be false for both pictures.
    // isHidden() tells whether a picture was hidden on purpose.
    QCOMPARE(control<QLabel>(dialog, "portraitLabel")->isHidden(), landscape);
}

void TestPagePropertiesDialog::customSizeFollowsEditingAndOrientation()
{
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaPage);
    dialog.show();
    // Focus and key events need a window on screen; the edit has to be finished by real keys for
    // the orientation to follow.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = control<QComboBox>(dialog, "paperSizeCombo");
    list->setCurrentIndex(list->findData(30));
    auto *widthEdit = control<QLineEdit>(dialog, "widthEdit");
    auto *heightEdit = control<QLineEdit>(dialog, "heightEdit");
    QVERIFY(widthEdit->isEnabled());
    widthEdit->setFocus();
    widthEdit->selectAll();
    QTest::keyClicks(widthEdit, QStringLiteral("300"));
    heightEdit->setFocus();
    heightEdit->selectAll();
    QTest::keyClicks(heightEdit, QStringLiteral("200"));
    // Finishing the height makes the dialog compare the sides: 300 is wider than 200, so landscape
    // gets checked. Return must do just this and leave the dialog open.
    QTest::keyClick(heightEdit, Qt::Key_Return);
    QVERIFY(control<QRadioButton>(dialog, "landscapeRadio")->isChecked());
    QVERIFY(!control<QRadioButton>(dialog, "portraitRadio")->isChecked());
    QVERIFY(!control<QLabel>(dialog, "landscapeLabel")->isHidden());
    QVERIFY(control<QLabel>(dialog, "portraitLabel")->isHidden());
    QCOMPARE(widthEdit->text(), QStringLiteral("300"));
    QVERIFY(dialog.isVisible());

    // Changing the orientation of a custom size swaps the two numbers, 300 x 200 to 200 x 300,
    // which are stored as 800 and 1200.
    QTest::mouseClick(control<QRadioButton>(dialog, "portraitRadio"), Qt::LeftButton);
    QCOMPARE(widthEdit->text(), QStringLiteral("200"));
    QCOMPARE(heightEdit->text(), QStringLiteral("300"));
    clickOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(page()->settings().paperSize, 30);
    QCOMPARE(page()->settings().paperWidth, 800.0);
    QCOMPARE(page()->settings().paperHeight, 1200.0);
}

void TestPagePropertiesDialog::customSizeOpensAsStored_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("landscape");
    // A custom size stores no orientation in the file; the buttons follow its shape.
    QTest::newRow("wide page read as portrait") << 300.0 << 200.0 << 0 << true;
    QTest::newRow("wide page read as landscape") << 300.0 << 200.0 << 1 << true;
    QTest::newRow("tall page read as landscape") << 200.0 << 300.0 << 1 << false;
    // Equal sides count as portrait, even when the stored orientation says landscape.
    QTest::newRow("square") << 250.0 << 250.0 << 1 << false;
}

void TestPagePropertiesDialog::customSizeOpensAsStored()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, orientation);
    QFETCH(bool, landscape);
    page()->settings().paperOrientation = orientation;
    // The custom size is given in millimetres, unlike the stored paperWidth and paperHeight, which
    // are four times as large.
    page()->settings().setPaperSize(30, QSizeF(width, height));
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaPage);
    QCOMPARE(control<QRadioButton>(dialog, "landscapeRadio")->isChecked(), landscape);
    QCOMPARE(control<QRadioButton>(dialog, "portraitRadio")->isChecked(), !landscape);
    QCOMPARE(control<QLineEdit>(dialog, "widthEdit")->text(), QString::number(width));
    QCOMPARE(control<QLineEdit>(dialog, "heightEdit")->text(), QString::number(height));
    dialog.accept();
    QCOMPARE(page()->settings().paperWidth, width * 4);
    QCOMPARE(page()->settings().paperHeight, height * 4);
    // Opening a wide page shows landscape, but OK without a change keeps the stored orientation:
    // in the first row landscape is checked while 0 stays stored.
    QCOMPARE(page()->settings().paperOrientation, orientation);
}

void TestPagePropertiesDialog::customSizeIsLimited_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    // 5 is raised to the lower limit of 10 mm (40), and 3000 is cut to 2000 mm (8000). Text that
    // is no number ends at the lower limit as well, and 123 passes as 123 x 4 = 492.
    QTest::newRow("below ten millimetres") << "5" << 40.0;
    QTest::newRow("above two metres") << "3000" << 8000.0;
    QTest::newRow("empty") << "" << 40.0;
    QTest::newRow("no number") << "abc" << 40.0;
    QTest::newRow("within") << "123" << 492.0;
}

void TestPagePropertiesDialog::customSizeIsLimited()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    page()->settings().setPaperSize(30, QSizeF(100, 500));
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaPage);
    // setText() does not ask the validator, so the limits have to be applied when the dialog is
    // accepted.
    control<QLineEdit>(dialog, "widthEdit")->setText(typed);
    dialog.accept();
    QCOMPARE(page()->settings().paperWidth, stored);
    // The height of 500 mm was not edited and must come back as 500 x 4, whatever happened to the
    // width.
    QCOMPARE(page()->settings().paperHeight, 2000.0);
}

void TestPagePropertiesDialog::generalValuesAfterOkAndCancel_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("paperId");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("info");
    QTest::addColumn<int>("paperSize");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("size");
    // The expected sizes are stored units: A3 landscape is 420 x 4 = 1680 by 297 x 4 = 1188.
    // Letter is 215.9 x 279.4 mm and gives 863.6 by 1117.6.
    QTest::newRow("A3 landscape") << true << 8 << true << "Übersicht" << "Zeile 1\nZeile 2" << 8 << 1
                                  << QSizeF(1680, 1188);
    QTest::newRow("A4 turned") << true << 0 << true << "Seite 1" << "" << 0 << 1 << QSizeF(1188, 840);
    QTest::newRow("Letter portrait") << true << 2 << false << "Seite 1" << "" << 2 << 0
                                     << QSizeF(863.6, 1117.6);
    // Paper id and orientation name the choice made before Cancel; the columns after them name
    // what the page must still hold.
    QTest::newRow("cancelled") << false << 8 << true << "Seite 1" << "" << 0 << 0 << QSizeF(840, 1188);
}

void TestPagePropertiesDialog::generalValuesAfterOkAndCancel()
{
    QFETCH(bool, accept);
    QFETCH(int, paperId);
    QFETCH(bool, landscape);
    QFETCH(QString, name);
    QFETCH(QString, info);
    QFETCH(int, paperSize);
    QFETCH(int, orientation);
    QFETCH(QSizeF, size);
    page()->setName(QStringLiteral("Seite 1"));
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaPage);
    QCOMPARE(control<QLineEdit>(dialog, "pageNameEdit")->text(), QStringLiteral("Seite 1"));
    QCOMPARE(control<QLineEdit>(dialog, "pageNameEdit")->maxLength(), 100);
    // A cancelled run types a text of its own, so a value that slipped through to the page would
    // differ from the expected one.
    control<QLineEdit>(dialog, "pageNameEdit")->setText(accept ? name : QStringLiteral("Verworfen"));
    control<QPlainTextEdit>(dialog, "descriptionEdit")->setPlainText(accept ? info : QStringLiteral("Verworfen"));
    auto *list = control<QComboBox>(dialog, "paperSizeCombo");
    list->setCurrentIndex(list->findData(paperId));
    control<QRadioButton>(dialog, landscape ? "landscapeRadio" : "portraitRadio")->click();
    if (accept)
        dialog.accept();
    else
        dialog.reject();
    QCOMPARE(dialog.result(), int(accept ? QDialog::Accepted : QDialog::Rejected));
    const PvPageSettings &settings = page()->settings();
    QCOMPARE(page()->name(), name);
    QCOMPARE(settings.info, info);
    QCOMPARE(settings.paperSize, paperSize);
    QCOMPARE(settings.paperOrientation, orientation);
    // QSizeF compares with a small tolerance, which the fractions of the Letter size need.
    QCOMPARE(QSizeF(settings.paperWidth, settings.paperHeight), size);
}

void TestPagePropertiesDialog::hintsOnlyWithSeveralPages_data()
{
    QTest::addColumn<bool>("secondPage");
    QTest::addColumn<bool>("shown");
    QTest::newRow("one page") << false << false;
    // Also a page the main window has just added for this dialog.
    QTest::newRow("two pages") << true << true;
}

void TestPagePropertiesDialog::hintsOnlyWithSeveralPages()
{
    QFETCH(bool, secondPage);
    QFETCH(bool, shown);
    // With a second page the dialog edits that new page, not the first one, so the hints have to
    // depend on the number of pages in the document.
    PvPage *edited = secondPage ? addPage() : page();
    PvPagePropertiesDialog dialog(nullptr, edited, Pv::AreaPage);
    // Asks isHidden() because the dialog is never shown here and isVisible() would be false in
    // both rows.
    for (const char *name : {"formatInfoGroup", "headerConstraintGroup", "footerConstraintGroup",
                             "frameConstraintGroup"})
        QCOMPARE(!control<QGroupBox>(dialog, name)->isHidden(), shown);
    QCOMPARE(control<QLabel>(dialog, "formatInfoLabel")->text(),
             QStringLiteral("Das Seitenformat muss bei mehrseitigen Dokumenten für jede Seite konfiguriert werden."));
    QVERIFY(control<QLabel>(dialog, "formatInfoLabel")->font().italic());
    QVERIFY(control<QLabel>(dialog, "frameInfoLabel")->wordWrap());
}

void TestPagePropertiesDialog::hostBackgroundTiesTheFirstPage_data()
{
    QTest::addColumn<bool>("hostPicture");
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<bool>("editable");
    QTest::newRow("first page with a host picture") << true << 0 << false;
    QTest::newRow("second page with a host picture") << true << 1 << true;
    QTest::newRow("first page without") << false << 0 << true;
}

void TestPagePropertiesDialog::hostBackgroundTiesTheFirstPage()
{
    QFETCH(bool, hostPicture);
    QFETCH(int, pageIndex);
    QFETCH(bool, editable);
    // Only the address goes into the global pointer, so the image has to outlive the dialog and
    // the pointer is cleared before the function ends.
    QImage picture(10, 10, QImage::Format_RGB32);
    if (hostPicture)
        Pv::hostBackgroundImage = &picture;
    addPage();
    // A custom size normally leaves width and height enabled. With a fixed format they would be
    // locked anyway and the test could not tell that the host picture is the cause.
    page(pageIndex)->settings().setPaperSize(30, QSizeF(100, 200));
    PvPagePropertiesDialog dialog(nullptr, page(pageIndex), Pv::AreaPage);
    // The names belong to widgets of different classes, so they are looked up as plain QWidget.
    for (const char *name : {"paperSizeCombo", "portraitRadio", "landscapeRadio", "widthEdit", "heightEdit"})
        QCOMPARE(dialog.findChild<QWidget *>(QLatin1String(name))->isEnabled(), editable);
    Pv::hostBackgroundImage = nullptr;
}

void TestPagePropertiesDialog::duplicateNameIsRefused()
{
    page()->setName(QStringLiteral("Übersicht"));
    PvPage *second = addPage();
    second->setName(QStringLiteral("Details"));
    second->settings().info = QStringLiteral("alt");
    PvTest::Answers answers;
    // The answer has to be waiting before OK is clicked, because the message box blocks inside
    // that click until it is closed.
    answers.box(QMessageBox::Ok);
    PvPagePropertiesDialog dialog(nullptr, second, Pv::AreaPage);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    control<QLineEdit>(dialog, "pageNameEdit")->setText(QStringLiteral("Übersicht"));
    control<QPlainTextEdit>(dialog, "descriptionEdit")->setPlainText(QStringLiteral("neu"));
    clickOk(dialog);
    // Proves that the message really came up and took its answer.
    QVERIFY(answers.allTaken());
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(answers.boxes.first().title, QStringLiteral("Plenvo"));
    QCOMPARE(answers.boxes.first().icon, QMessageBox::Critical);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("<p>Eine Seite mit dem Namen 'Übersicht' existiert bereits!</p>")});
    QVERIFY(dialog.isVisible());
    QCOMPARE(second->name(), QStringLiteral("Details"));
    // The name is checked before anything is written, so a refused OK leaves the description
    // unchanged too and the page never ends up half updated.
    QCOMPARE(second->settings().info, QStringLiteral("alt"));
    // The user's input stays for another try.
    QCOMPARE(control<QLineEdit>(dialog, "pageNameEdit")->text(), QStringLiteral("Übersicht"));
    control<QLineEdit>(dialog, "pageNameEdit")->setText(QStringLiteral("Schnitt"));
    // The second try goes through the same open dialog: with a free name it stores the name
    // together with the description typed before the refusal.
    clickOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(second->name(), QStringLiteral("Schnitt"));
    QCOMPARE(second->settings().info, QStringLiteral("neu"));
}

void TestPagePropertiesDialog::emptyNameGivesTheDefaultName()
{
    addPage();
    page(1)->setName(QStringLiteral("Rohrleitungen"));
    PvPagePropertiesDialog dialog(nullptr, page(1), Pv::AreaPage);
    control<QLineEdit>(dialog, "pageNameEdit")->clear();
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(page(1)->name(), page(1)->defaultName());
    // The literal fixes the text itself: the second page, index 1, is named with 2. Comparing with
    // defaultName() alone would also pass if both were wrong in the same way.
    QCOMPARE(page(1)->name(), QStringLiteral("Seite 2"));
}

void TestPagePropertiesDialog::returnDoesNotClose()
{
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaPage);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *name = control<QLineEdit>(dialog, "pageNameEdit");
    name->setFocus();
    name->setText(QStringLiteral("Neu"));
    // Return in a QDialog normally presses the default button, so an edit finished by habit could
    // close the dialog. The name field and a margin box are both tried, since they handle the key
    // differently.
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    auto *margin = control<QDoubleSpinBox>(dialog, "borderTopEdit");
    // The tab has to be in front before setFocus(), because a widget on a hidden tab does not get
    // the focus.
    control<QTabWidget>(dialog, "tabWidget")->setCurrentIndex(3);
    margin->setFocus();
    QTest::keyClick(margin, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    // Return has not written anything either; the name stays in the field until OK.
    QVERIFY(page()->name() != QStringLiteral("Neu"));
}

void TestPagePropertiesDialog::fieldListInItsOrder()
{
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaHeader);
    const QStringList expected = {"<Leer>",    "Version",    "Copyright",        "Seitennummer", "Dateiname",
                                  "Dateipfad", "Datum (ISO)", "Datum Zeit (ISO)", "Autor",        "Initalen",
                                  "Firma",     "Adresse",    "E-Mail",           "Titel"};
    // The stored code is not the list index. Index 3 stores 4, no entry stores 3, and the company
    // with code 13 stands before the address with 11. Inserting an entry must not renumber the
    // others, since the codes are what the document keeps.
    const QList<int> codes = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 13, 11, 12, 14};
    for (const char *prefix : {"header", "footer"}) {
        for (const char *position : {"EntireLeft", "Left", "Center", "Right", "EntireRight"}) {
            // Builds the object name from its parts, for example headerEntireLeftCombo, so the
            // loops reach all ten boxes. Renaming one in the form breaks this lookup.
            const QByteArray name = QByteArray(prefix) + position + "Combo";
            auto *box = control<QComboBox>(dialog, name.constData());
            QCOMPARE(itemTexts(box), expected);
            QList<int> data;
            for (int i = 0; i < box->count(); ++i)
                data << box->itemData(i).toInt();
            QCOMPARE(data, codes);
            QCOMPARE(box->maxVisibleItems(), 16);
            QVERIFY(box->minimumWidth() >= 100);
        }
        const QByteArray sizeName = QByteArray(prefix) + "FontSizeCombo";
        auto *sizes = control<PvFontSizeComboBox>(dialog, sizeName.constData());
        QCOMPARE(sizes->itemText(sizes->count() - 1), QStringLiteral("16"));
    }
}

void TestPagePropertiesDialog::headerFooterAfterOkAndCancel_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("headerCenter");
    QTest::addColumn<QString>("footerRight");
    QTest::addColumn<QString>("headerSize");
    QTest::addColumn<int>("storedCenter");
    QTest::addColumn<int>("storedRight");
    QTest::addColumn<double>("storedSize");
    QTest::newRow("unchanged") << true << "<Leer>" << "<Leer>" << "8" << 0 << 0 << 8.0;
    QTest::newRow("company and address") << true << "Firma" << "Adresse" << "12" << 13 << 11 << 12.0;
    QTest::newRow("e-mail and title") << true << "E-Mail" << "Titel" << "10" << 12 << 14 << 10.0;
    // An emptied size field is accepted and stored as 0, not put back to the 8 points it showed
    // before.
    QTest::newRow("empty size") << true << "Seitennummer" << "<Leer>" << "" << 4 << 0 << 0.0;
    QTest::newRow("cancelled") << false << "Firma" << "Adresse" << "12" << 0 << 0 << 8.0;
}

void TestPagePropertiesDialog::headerFooterAfterOkAndCancel()
{
    QFETCH(bool, accept);
    QFETCH(QString, headerCenter);
    QFETCH(QString, footerRight);
    QFETCH(QString, headerSize);
    QFETCH(int, storedCenter);
    QFETCH(int, storedRight);
    QFETCH(double, storedSize);
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaHeader);
    // A new document: nothing in any of the ten positions, 8 points, grey.
    for (const char *name : {"headerEntireLeftCombo", "headerCenterCombo", "footerRightCombo", "footerEntireRightCombo"})
        QCOMPARE(control<QComboBox>(dialog, name)->currentText(), QStringLiteral("<Leer>"));
    QCOMPARE(control<PvFontSizeComboBox>(dialog, "headerFontSizeCombo")->currentText(), QStringLiteral("8"));
    auto *colour = control<PvColorComboBox>(dialog, "footerFontColorCombo");
    QCOMPARE(colour->color(colour->currentIndex()), QColor(Qt::gray));

    auto *center = control<QComboBox>(dialog, "headerCenterCombo");
    center->setCurrentIndex(center->findText(headerCenter));
    auto *right = control<QComboBox>(dialog, "footerRightCombo");
    right->setCurrentIndex(right->findText(footerRight));
    // Sets the text of the editable box directly, so the table can also try an empty size, which
    // is not a list entry.
    control<PvFontSizeComboBox>(dialog, "headerFontSizeCombo")->lineEdit()->setText(headerSize);
    if (accept)
        dialog.accept();
    else
        dialog.reject();
    const PvHeaderFooter &header = m_document->header();
    const PvHeaderFooter &footer = m_document->footer();
    QCOMPARE(header.kind, 0);
    QCOMPARE(footer.kind, 1);
    QCOMPARE(header.center, storedCenter);
    QCOMPARE(footer.right, storedRight);
    // None of the codes is negative, so a sum of 0 shows that all four neighbours are still unset.
    QCOMPARE(header.entireLeft + header.left + header.right + header.entireRight, 0);
    QCOMPARE(footer.entireLeft + footer.left + footer.center + footer.entireRight, 0);
    QCOMPARE(header.fontSize, storedSize);
    // Only the header size was edited; the footer keeps its own, even when the header gets 12.
    QCOMPARE(footer.fontSize, 8.0);
    QCOMPARE(header.fontFamily, PvFont::defaultFamily());
    QCOMPARE(footer.fontFamily, PvFont::defaultFamily());
    QCOMPARE(header.color, QColor(Qt::gray));
    QCOMPARE(footer.color, QColor(Qt::gray));
}

void TestPagePropertiesDialog::fontSizeIsWholePoints()
{
    m_document->footer().fontSize = 8.5;
    m_document->header().fontSize = 14.0;
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaFooter);
    // The half point is cut off, not rounded up: 8.5 shows as 8. OK writes back what is shown, so
    // opening and accepting is enough to change the stored 8.5 to 8.
    QCOMPARE(control<PvFontSizeComboBox>(dialog, "footerFontSizeCombo")->currentText(), QStringLiteral("8"));
    QCOMPARE(control<PvFontSizeComboBox>(dialog, "headerFontSizeCombo")->currentText(), QStringLiteral("14"));
    dialog.accept();
    QCOMPARE(m_document->footer().fontSize, 8.0);
    QCOMPARE(m_document->header().fontSize, 14.0);
}

void TestPagePropertiesDialog::unknownFamilyBecomesTheDefault()
{
    m_document->header().fontFamily = QStringLiteral("Keine Solche Schrift");
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaHeader);
    auto *font = control<PvFontComboBox>(dialog, "headerFontCombo");
    // A family that is not installed cannot be selected, so the box falls back on the default
    // entry. OK then replaces the unknown name in the document for good.
    QCOMPARE(font->currentIndex(), font->defaultIndex());
    dialog.accept();
    QCOMPARE(m_document->header().fontFamily, PvFont::defaultFamily());
}

void TestPagePropertiesDialog::recordsAreTheDocuments()
{
    addPage();
    {
        // Edits the footer from the second page and reads it from the first, which works because
        // both pages share the record of the document.
        PvPagePropertiesDialog dialog(nullptr, page(1), Pv::AreaFooter);
        auto *left = control<QComboBox>(dialog, "footerLeftCombo");
        left->setCurrentIndex(left->findData(4));
        dialog.accept();
    }
    QCOMPARE(m_document->footer().left, 4);
    PvPagePropertiesDialog first(nullptr, page(0), Pv::AreaFooter);
    QCOMPARE(control<QComboBox>(first, "footerLeftCombo")->currentText(), QStringLiteral("Seitennummer"));
}

void TestPagePropertiesDialog::frameKindEnablesItsControls_data()
{
    // The last four columns give the expected state: whether the line settings, then the sector
    // settings are enabled, and which picture is shown. Margins and logo stay enabled for every
    // kind and therefore have no column.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("sectorLines");
    QTest::addColumn<bool>("display");
    QTest::addColumn<bool>("sector");
    QTest::addColumn<QString>("picture");
    QTest::newRow("none") << "noFrameRadio" << false << false << false << "noFrame";
    QTest::newRow("simple") << "simpleFrameRadio" << false << true << false << "simpleFrame";
    QTest::newRow("sector") << "sectorFrameRadio" << false << true << true << "sectorFrame";
    QTest::newRow("sector lines") << "sectorFrameRadio" << true << true << true << "sectorLinesFrame";
}

void TestPagePropertiesDialog::frameKindEnablesItsControls()
{
    QFETCH(QString, button);
    QFETCH(bool, sectorLines);
    QFETCH(bool, display);
    QFETCH(bool, sector);
    QFETCH(QString, picture);
    // A fresh frame first: no frame, no logo.
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaFrame);
    QVERIFY(control<QRadioButton>(dialog, "noFrameRadio")->isChecked());
    // The default margin is stored as 30, and 30 / 4 = 7.5 mm, shown with two decimals.
    QCOMPARE(control<QDoubleSpinBox>(dialog, "borderTopEdit")->value(), 7.5);
    QCOMPARE(control<QDoubleSpinBox>(dialog, "borderTopEdit")->text(), QStringLiteral("7.50"));

    QTest::mouseClick(control<QRadioButton>(dialog, button.toLatin1().constData()), Qt::LeftButton);
    // Must follow the click on the frame kind: the check box is disabled until the sector frame is
    // chosen, and click() on a disabled button does nothing.
    if (sectorLines)
        control<QCheckBox>(dialog, "sectorLinesCheck")->click();
    QCOMPARE(control<QGroupBox>(dialog, "frameDisplayGroup")->isEnabled(), display);
    for (const char *name : {"frameBackgroundColorCombo", "sectorSizeLabel", "sectorSizeEdit", "frameWidthLabel",
                             "frameWidthEdit", "sectorLinesCheck"})
        QCOMPARE(dialog.findChild<QWidget *>(QLatin1String(name))->isEnabled(), sector);
    for (const char *name : {"borderTopEdit", "borderLeftEdit", "borderRightEdit", "borderBottomEdit", "logoCombo"})
        QVERIFY(dialog.findChild<QWidget *>(QLatin1String(name))->isEnabled());
    // Pixmaps cannot be compared directly, so both are turned into images for the check.
    const QPixmap shown = control<QLabel>(dialog, "frameTypeImage")->pixmap(Qt::ReturnByValue);
    QCOMPARE(shown.toImage(), Pv::imagePixmap(picture).toImage());
}

void TestPagePropertiesDialog::logoIsPaintedInItsCorner_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("sectorLines");
    QTest::addColumn<int>("logoPos");
    QTest::addColumn<QString>("picture");
    // The corner is the top left pixel of the logo. For no frame at the bottom right, 187 + 24 =
    // 211 and 135 + 20 = 155 inside a picture of 220 x 166. Sector frames push the logo further
    // in, for example to x = 21 at the left.
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("simple, bottom right") << 1 << false << 4 << "simpleFrame" << QPoint(186, 134);
    QTest::newRow("none, top left") << 0 << false << 1 << "noFrame" << QPoint(11, 11);
    QTest::newRow("none, bottom right") << 0 << false << 4 << "noFrame" << QPoint(187, 135);
    QTest::newRow("sector, top right") << 2 << false << 2 << "sectorFrame" << QPoint(176, 21);
    QTest::newRow("sector lines, bottom left") << 2 << true << 3 << "sectorLinesFrame" << QPoint(21, 125);
}

void TestPagePropertiesDialog::logoIsPaintedInItsCorner()
{
    QFETCH(int, type);
    QFETCH(bool, sectorLines);
    QFETCH(int, logoPos);
    QFETCH(QString, picture);
    QFETCH(QPoint, corner);
    page()->settings().frame.type = type;
    page()->settings().frame.sectorLines = sectorLines;
    page()->settings().frame.logoPos = logoPos;
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaFrame);
    // All three images are brought to one format, so that pixel values can be compared as they
    // are.
    const QImage shown = control<QLabel>(dialog, "frameTypeImage")->pixmap(Qt::ReturnByValue).toImage().convertToFormat(
        QImage::Format_ARGB32);
    const QImage bare = Pv::imagePixmap(picture).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage logo = Pv::imagePixmap(QStringLiteral("DolvoLogo20")).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(220, 166));
    QCOMPARE(logo.size(), QSize(24, 20));
    // The logo's opaque pixels stand at the corner; outside it the picture is untouched.
    int opaque = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint p(x, y);
            const QRect logoRect(corner, logo.size());
            if (logoRect.contains(p)) {
                const QRgb l = logo.pixel(p - corner);
                // Half transparent pixels are mixed with the picture below and match neither
                // image, so the comparison leaves them out.
                if (qAlpha(l) == 255) {
                    QCOMPARE(shown.pixel(p), l);
                    ++opaque;
                }
            } else if (shown.pixel(p) != bare.pixel(p)) {
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 changed outside the logo").arg(x).arg(y)));
            }
        }
    }
    // Of the 24 x 20 = 480 pixels enough must have been compared; a fully transparent logo would
    // otherwise pass without a single check.
    QVERIFY(opaque > 100);
}

void TestPagePropertiesDialog::unknownLogoPositionIsBottomLeft()
{
    page()->settings().frame.logoPos = 7;
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaLogo);
    auto *logo = control<QComboBox>(dialog, "logoCombo");
    QCOMPARE(itemTexts(logo), (QStringList{"<Kein>", "Links oben", "Rechts oben", "Links unten", "Rechts unten"}));
    QCOMPARE(logo->currentText(), QStringLiteral("Links unten"));
    dialog.accept();
    // OK writes the position that was shown, so the unknown 7 is replaced by 3. The stored
    // position equals the index in the list, with 0 for no logo.
    QCOMPARE(page()->settings().frame.logoPos, 3);
}

void TestPagePropertiesDialog::thinLineOpensAsTheThinnestEntry()
{
    // 0.2 stored units are 0.05 mm, thinner than the smallest entry. The box settles on 0.13 mm,
    // and OK stores 0.13 x 4 = 0.52.
    page()->settings().frame.lineWidth = 0.2;
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaFrame);
    auto *width = dialog.findChild<PvPenWidthComboBox *>(QStringLiteral("frameLineWidthCombo"));
    QVERIFY(width);
    QCOMPARE(width->currentText(), QStringLiteral("0.13 mm"));
    // Widths up to 1 mm.
    QCOMPARE(width->itemText(width->count() - 1), QStringLiteral("1.00 mm"));
    dialog.accept();
    QCOMPARE(page()->settings().frame.lineWidth, 0.52);
}

void TestPagePropertiesDialog::backgroundColour_data()
{
    QTest::addColumn<QColor>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QColor>("written");
    QTest::newRow("transparent default") << QColor(Qt::transparent) << "Transparent" << QColor(Qt::transparent);
    // A colour with alpha 0 counts as transparent whatever its red, green and blue are. OK writes
    // plain Qt::transparent, so the red is lost.
    QTest::newRow("see-through red") << QColor(255, 0, 0, 0) << "Transparent" << QColor(Qt::transparent);
    QTest::newRow("none") << QColor(Pv::noColor) << "Transparent" << QColor(Qt::transparent);
    // Qt::transparent is black with alpha 0, so this row shows that the two are told apart by
    // their alpha.
    QTest::newRow("black") << QColor(Qt::black) << "" << QColor(Qt::black);
    QTest::newRow("yellow") << QColor(Qt::yellow) << "" << QColor(Qt::yellow);
}

void TestPagePropertiesDialog::backgroundColour()
{
    QFETCH(QColor, stored);
    QFETCH(QString, shown);
    QFETCH(QColor, written);
    // The background box belongs to the sector frame, so that kind is set to have it enabled.
    page()->settings().frame.type = 2;
    page()->settings().frame.backgroundColor = stored;
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaFrame);
    auto *box = control<PvColorComboBox>(dialog, "frameBackgroundColorCombo");
    QCOMPARE(box->itemText(0), QStringLiteral("Transparent"));
    // For the solid colours it is enough that the current entry is not the first one; the exact
    // value is checked after OK.
    if (!shown.isEmpty())
        QCOMPARE(box->currentText(), shown);
    else
        QVERIFY(box->currentIndex() > 0);
    dialog.accept();
    QCOMPARE(page()->settings().frame.backgroundColor, written);
}

void TestPagePropertiesDialog::marginBoxesFollowTheUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("host");
    QTest::addColumn<int>("decimals");
    // The limit is 250 mm in the unit shown: 25 cm, 250 / 25.4 = 9.843 in, or 1000 px at four per
    // millimetre. With a host the margin boxes count 3.2 px per millimetre, so 250 gives 800 and
    // the 7.5 mm margin gives 24.
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("marginStep");
    QTest::addColumn<QString>("topText");
    QTest::newRow("mm") << 1 << false << 2 << 250.0 << 0.01 << "7.50";
    QTest::newRow("cm") << 2 << false << 3 << 25.0 << 0.01 << "0.750";
    QTest::newRow("in") << 3 << false << 3 << 9.843 << 0.01 << "0.295";
    // Whole pixels: a step the field could not show would leave it unchanged.
    QTest::newRow("px") << 0 << false << 0 << 1000.0 << 1.0 << "30";
    QTest::newRow("px, host-linked") << 0 << true << 0 << 800.0 << 1.0 << "24";
}

void TestPagePropertiesDialog::marginBoxesFollowTheUnit()
{
    QFETCH(int, unit);
    QFETCH(bool, host);
    QFETCH(int, decimals);
    QFETCH(double, maximum);
    QFETCH(double, marginStep);
    QFETCH(QString, topText);
    Pv::hostProcessId = host ? 4711 : 0;
    // Unit and host id both have to be set before the dialog is built, as they decide decimals,
    // limit and step.
    page()->settings().gridUnit = unit;
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaFrame);
    for (const char *name : {"sectorSizeEdit", "frameWidthEdit", "borderTopEdit", "borderRightEdit",
                             "borderBottomEdit", "borderLeftEdit"}) {
        auto *box = control<QDoubleSpinBox>(dialog, name);
        QCOMPARE(box->decimals(), decimals);
        QCOMPARE(box->minimum(), 0.0);
        QCOMPARE(box->maximum(), maximum);
        // Only the four margins take the fine step and wait for the end of an edit. The sector
        // size and the frame width step by 1 in all units.
        const bool margin = QByteArray(name).startsWith("border");
        QCOMPARE(box->singleStep(), margin ? marginStep : 1.0);
        if (margin)
            QVERIFY(!box->keyboardTracking());
    }
    QCOMPARE(control<QDoubleSpinBox>(dialog, "borderTopEdit")->text(), topText);
    // The largest margin is typed and kept.
    control<QDoubleSpinBox>(dialog, "borderLeftEdit")->setValue(maximum * 2);
    dialog.accept();
    // The box cuts twice the maximum down to the maximum, so in millimetres 500 becomes 250. The
    // conversion back still uses the host id set above, so it has to be called before cleanup()
    // clears it.
    QCOMPARE(page()->settings().frame.borderLeft, page()->fromDisplayUnit(maximum));
}

void TestPagePropertiesDialog::returnSynchronisesTheMargins_data()
{
    QTest::addColumn<bool>("synchronise");
    QTest::addColumn<double>("others");
    QTest::newRow("synchronised") << true << 10.0;
    // The other three margins keep the default of 7.5 mm when the check box is off.
    QTest::newRow("independent") << false << 7.5;
}

void TestPagePropertiesDialog::returnSynchronisesTheMargins()
{
    QFETCH(bool, synchronise);
    QFETCH(double, others);
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaFrame);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *sync = control<QCheckBox>(dialog, "checkBox_AllSides");
    // Synchronising is off whenever the dialog opens, so it must be switched on before the edit
    // that is to be copied.
    QVERIFY(!sync->isChecked());
    sync->setChecked(synchronise);
    auto *top = control<QDoubleSpinBox>(dialog, "borderTopEdit");
    // The value is passed on when the edit ends, so the other boxes go straight to 10 and do not
    // pass through 1 on the way.
    typeAndReturn(top, QStringLiteral("10"));
    QCOMPARE(top->value(), 10.0);
    for (const char *name : {"borderLeftEdit", "borderRightEdit", "borderBottomEdit"})
        QCOMPARE(control<QDoubleSpinBox>(dialog, name)->value(), others);
    QVERIFY(dialog.isVisible());
    clickOk(dialog);
    const PvPageFrame &frame = page()->settings().frame;
    QCOMPARE(frame.borderTop, 40.0);
    // Millimetres times four: 10 gives 40 for the synchronised margins, and 7.5 gives 30 for the
    // independent ones.
    QCOMPARE(frame.borderLeft, others * 4);
    QCOMPARE(frame.borderBottom, others * 4);
}

void TestPagePropertiesDialog::firstArrowClickStepsAllMarginsAlike()
{
    // Margins that differ: the first click after filling is judged against the filled values,
    // so lowering the top margin lowers the other three as well.
    PvPageFrame &stored = page()->settings().frame;
    // In millimetres these are 20, 10, 5 and 15. Four different values show whether the others are
    // moved by the same step or set to the same number.
    stored.borderTop = 80.0;
    stored.borderLeft = 40.0;
    stored.borderRight = 20.0;
    stored.borderBottom = 60.0;
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaFrame);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    control<QCheckBox>(dialog, "checkBox_AllSides")->setChecked(true);
    auto *top = control<QDoubleSpinBox>(dialog, "borderTopEdit");
    // One step down is 0.01, and each margin loses that much from its own value: 20 becomes 19.99
    // and 5 becomes 4.99. An arrow click shifts the margins, while a finished edit makes them
    // equal.
    clickSpinArrow(top, false);
    QCOMPARE(top->value(), 19.99);
    QCOMPARE(control<QDoubleSpinBox>(dialog, "borderLeftEdit")->value(), 9.99);
    QCOMPARE(control<QDoubleSpinBox>(dialog, "borderRightEdit")->value(), 4.99);
    QCOMPARE(control<QDoubleSpinBox>(dialog, "borderBottomEdit")->value(), 14.99);
    // Leaving the top margin for the right one finishes its edit: all four take 19.99 first.
    clickSpinArrow(control<QDoubleSpinBox>(dialog, "borderRightEdit"), true);
    // The right margin goes from 4.99 to 19.99 when the top box loses the focus. The click then
    // adds 0.01, and the same step takes the other three to 20.00.
    for (const char *name : {"borderTopEdit", "borderLeftEdit", "borderRightEdit", "borderBottomEdit"})
        QCOMPARE(control<QDoubleSpinBox>(dialog, name)->value(), 20.0);
}

void TestPagePropertiesDialog::frameAfterOkAndCancel_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("sectorSize");
    QTest::addColumn<double>("frameWidth");
    QTest::addColumn<double>("lineWidth");
    QTest::addColumn<int>("logoPos");
    // Sector size and frame width are typed as 40 mm and 5 mm and stored as 160 and 20.
    QTest::newRow("sector frame") << true << "sectorFrameRadio" << 2 << 160.0 << 20.0 << 2.0 << 2;
    // Disabled controls are written too: a simple frame keeps the sector values shown.
    QTest::newRow("simple frame") << true << "simpleFrameRadio" << 1 << 160.0 << 20.0 << 2.0 << 2;
    // Lists the values of a new page, which Cancel must leave as they were; only the kind names
    // something that was clicked.
    QTest::newRow("cancelled") << false << "sectorFrameRadio" << 0 << 200.0 << 10.0 << 0.52 << 0;
}

void TestPagePropertiesDialog::frameAfterOkAndCancel()
{
    QFETCH(bool, accept);
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(double, sectorSize);
    QFETCH(double, frameWidth);
    QFETCH(double, lineWidth);
    QFETCH(int, logoPos);
    PvPagePropertiesDialog dialog(nullptr, page(), Pv::AreaFrame);
    // The sector frame comes first so that the sector controls are enabled while they are changed.
    // The kind of the row is clicked after that and may disable them again.
    control<QRadioButton>(dialog, "sectorFrameRadio")->click();
    control<QDoubleSpinBox>(dialog, "sectorSizeEdit")->setValue(40);
    control<QDoubleSpinBox>(dialog, "frameWidthEdit")->setValue(5);
    control<QCheckBox>(dialog, "sectorLinesCheck")->click();
    control<QRadioButton>(dialog, kind.toLatin1().constData())->click();
    auto *width = dialog.findChild<PvPenWidthComboBox *>(QStringLiteral("frameLineWidthCombo"));
    // The data of an entry is the width in stored units, so 2.0 is looked up and stored without
    // conversion.
    width->setCurrentIndex(width->findData(2.0));
    control<PvColorComboBox>(dialog, "frameLineColorCombo")->setColor(Qt::blue);
    control<PvColorComboBox>(dialog, "frameBackgroundColorCombo")->setColor(Qt::yellow);
    control<QComboBox>(dialog, "logoCombo")->setCurrentIndex(2);
    control<QDoubleSpinBox>(dialog, "borderBottomEdit")->setValue(12.5);
    if (accept)
        dialog.accept();
    else
        dialog.reject();
    const PvPageFrame &frame = page()->settings().frame;
    QCOMPARE(frame.type, type);
    QCOMPARE(frame.sectorSize, sectorSize);
    QCOMPARE(frame.frameWidth, frameWidth);
    // The lines are off on a new page and were clicked once, so they are on exactly when the
    // dialog was accepted.
    QCOMPARE(frame.sectorLines, accept);
    QCOMPARE(frame.lineWidth, lineWidth);
    QCOMPARE(frame.lineColor, accept ? QColor(Qt::blue) : QColor(Qt::gray));
    QCOMPARE(frame.backgroundColor, accept ? QColor(Qt::yellow) : QColor(Qt::transparent));
    QCOMPARE(frame.logoPos, logoPos);
    // 12.5 mm gives 50, and the untouched default of 7.5 mm gives 30. The top margin stays at 30
    // in both cases because the sides are not synchronised.
    QCOMPARE(frame.borderBottom, accept ? 50.0 : 30.0);
    QCOMPARE(frame.borderTop, 30.0);
    // Choosing another line colour leaves the stored colour name as it is in a new frame.
    QCOMPARE(frame.lineColorName, PvPageFrame().lineColorName);
}

void TestPagePropertiesDialog::windowCommandsRecordOneStep()
{
    PvTest::TemporarySettings settings;
    Pv::showSplash = false;
    // Set before the window starts, because the undo texts compared below are German.
    Pv::language = QStringLiteral("de");
    PvMainWindow *window = nullptr;
    QVERIFY(PvTest::startMainWindow(window));
    // A failed check returns from the function at once; the guard closes the window on that path
    // too.
    auto closer = qScopeGuard([&window] { PvTest::closeMainWindow(window); });
    PvDocument *document = window->document();
    PvPage *shown = window->currentPage();
    QVERIFY(shown);
    // The undo manager comes with the first step.
    auto steps = [document] {
        // No manager or no stack counts as zero steps, so the count can be taken before the first
        // change.
        PvUndoManager *manager = document->undoManager();
        return manager && manager->stack() ? manager->stack()->count() : 0;
    };
    const int before = steps();

    PvTest::DialogAnswers answers;
    int tab = -1;
    // Each answer is queued before its command, because the command returns only after its dialog
    // has closed. The function sees the open dialog, and its result chooses OK for true and Cancel
    // for false.
    answers.answer(QStringLiteral("PvPagePropertiesDialog"), [&tab](QDialog *dialog) {
        auto *pageDialog = qobject_cast<PvPagePropertiesDialog *>(dialog);
        tab = control<QTabWidget>(*pageDialog, "tabWidget")->currentIndex();
        control<QRadioButton>(*pageDialog, "simpleFrameRadio")->click();
        return true;
    });
    // The slot is called by its name and runs the whole dialog before it returns, so the results
    // can be read on the next line.
    QVERIFY(QMetaObject::invokeMethod(window, "frameProperties"));
    QCOMPARE(tab, 3);
    QCOMPARE(shown->settings().frame.type, 1);
    QCOMPARE(steps(), before + 1);
    // Fetched only now, since the manager may not exist before the first recorded step.
    QUndoStack *stack = document->undoManager()->stack();
    QCOMPARE(stack->undoText(), QStringLiteral("Seitenrahmen ändern"));

    answers.answer(QStringLiteral("PvPagePropertiesDialog"), [&tab](QDialog *dialog) {
        auto *pageDialog = qobject_cast<PvPagePropertiesDialog *>(dialog);
        tab = control<QTabWidget>(*pageDialog, "tabWidget")->currentIndex();
        auto *center = control<QComboBox>(*pageDialog, "headerCenterCombo");
        center->setCurrentIndex(center->findData(14));
        return true;
    });
    QVERIFY(QMetaObject::invokeMethod(window, "headerProperties"));
    QCOMPARE(tab, 1);
    QCOMPARE(document->header().center, 14);
    QCOMPARE(stack->undoText(), QStringLiteral("Kopfzeile ändern"));
    // Steps come back in reverse order, the header first and then the frame. The frame is still
    // changed after the first undo, which shows that the two commands made separate steps.
    window->editUndo();
    QCOMPARE(document->header().center, 0);
    window->editUndo();
    QCOMPARE(shown->settings().frame.type, 0);

    // A page about to be added already counts for the hints; Cancel drops it again.
    bool hint = false;
    answers.answer(QStringLiteral("PvPagePropertiesDialog"), [&hint](QDialog *dialog) {
        hint = !control<QGroupBox>(*dialog, "formatInfoGroup")->isHidden();
        return false;
    });
    QVERIFY(QMetaObject::invokeMethod(window, "pageAdd"));
    QVERIFY(hint);
    // The page was there while the dialog was open, so the hint showed, and after Cancel the
    // document is back to its single page.
    QCOMPARE(document->count(), 1);
    // All three dialogs were opened; a command that skipped its dialog would leave an answer
    // unused.
    QVERIFY(answers.allTaken());
}

void TestPagePropertiesDialog::pictures()
{
    // What a person sees of the four tabs; with PV_SCREENSHOT_DIR set the pictures are saved
    // there for a look.
    addPage();
    // The second page is used so that the hints for documents with several pages are shown too and
    // the tabs are at their fullest when their size is checked.
    PvPage *shown = page(1);
    shown->setName(QStringLiteral("Aufstellungsplan"));
    shown->settings().info = QStringLiteral("Pumpen und Behälter der Anlage");
    shown->settings().frame.type = 2;
    shown->settings().frame.logoPos = 4;
    m_document->header().center = 14;
    m_document->footer().left = 4;
    PvPagePropertiesDialog dialog(nullptr, shown, Pv::AreaPage);
    dialog.setWindowIcon(Pv::icon(QStringLiteral("pageProperties")));
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!dialog.isSizeGripEnabled());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tabs = control<QTabWidget>(dialog, "tabWidget");
    QCOMPARE(tabs->count(), 4);
    const QStringList titles = {"Allgemein", "Kopfzeile", "Fußzeile", "Rahmen"};
    const QStringList files = {"general.png", "header.png", "footer.png", "frame.png"};
    // Without the variable the folder is empty and nothing is written; the layout is checked in
    // either case.
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(tabs->tabText(i), titles.at(i));
        // A tab is laid out once it is in front, so its size can be trusted only after it has been
        // selected and the events of the short wait have run.
        tabs->setCurrentIndex(i);
        QTest::qWait(50);
        // Every tab fits the dialog: nothing is cut off at the right or the bottom.
        QWidget *tab = tabs->widget(i);
        // A tab that needs more room than it has would have its controls squeezed or cut off.
        // Longer texts or added rows in the form show up here first.
        QVERIFY(tab->minimumSizeHint().width() <= tab->width());
        QVERIFY(tab->minimumSizeHint().height() <= tab->height());
        const QPixmap picture = dialog.grab();
        QVERIFY(!picture.isNull());
        // A folder that does not exist or cannot be written makes the save fail, and the test with
        // it, instead of losing the pictures silently.
        if (!folder.isEmpty())
            QVERIFY(picture.save(QDir(folder).filePath(files.at(i))));
    }
}

PV_TEST_MAIN(TestPagePropertiesDialog)
#include "tst_pagepropertiesdialog.moc"
