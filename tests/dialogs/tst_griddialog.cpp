/*
 * Checks that PvGridDialog turns a page's grid settings into fields of the chosen unit and writes
 * them back only when it is accepted. The settings are held in scene units; at 4 units to the
 * millimetre a base of 10 appears as 2.5 mm. init() gives each test a fresh page set with one
 * page. The test changes that page's settings before it constructs the dialog, drives the public
 * widgets, then accepts or rejects and reads the settings again. The global Pv::hostProcessId also
 * affects the px fields, so it is reset around each test.
 */
#include "PvTest.h"

#include "PvColor.h"
#include "PvColorComboBox.h"
#include "PvGridDialog.h"
#include "PvProcessValues.h"
#include "PvTestPages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Qt Test calls the private slots in declaration order and wraps init() and cleanup() around every
// test function and every data row. A slot ending in _data fills the table for the slot of the
// same name.
class TestGridDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mmBaseGridAndHalfDocumentGrid();
    void fieldsFollowTheUnit_data();
    void fieldsFollowTheUnit();
    void pxFieldsHoldIntegersUpToForty();
    void pxIsScaledWhileHostLinked();
    void unknownDivisorIsTheBaseGrid();
    void documentGridIsStored_data();
    void documentGridIsStored();
    void hiddenGridKeepsItsSide();
    void styleAndColour();
    void synchronisationCouplesTheBaseFields();
    void returnNeverAccepts();
    void cancelLeavesThePage();
    void hintOnlyWithSeveralPages();

private:
    // Usable only between init() and cleanup(), which create and destroy the page set. Tests write
    // to the live settings through it, so the order against the dialog's construction matters.
    PvPage *page() const { return m_pages->pageAt(0); }
    QScopedPointer<PvTestPages> m_pages;
};

// Runs once before the first test, so the colour table is set up before any dialog or colour box
// is constructed.
void TestGridDialog::initTestCase()
{
    PvColor::initColorTable();
}

void TestGridDialog::init()
{
    Pv::hostProcessId = 0;
    m_pages.reset(new PvTestPages);
    m_pages->createObject(0);
}

void TestGridDialog::cleanup()
{
    // A failing QCOMPARE or QVERIFY returns from the test function at once, so the global is put
    // back here and not at the end of the test that sets it.
    Pv::hostProcessId = 0;
    m_pages.reset();
}

// Covers the round trip in millimetres: base 10 is shown as 2.5 and must come back as exactly 10,
// while the half document grid gives an interval of 10 / 2 = 5.
void TestGridDialog::mmBaseGridAndHalfDocumentGrid()
{
    page()->settings().gridUnit = 1;
    page()->settings().grid.gridBase = QSizeF(10, 10);
    PvGridDialog dialog(nullptr, page());
    QCOMPARE(dialog.baseGridHorizSpinBox->value(), 2.5);
    QCOMPARE(dialog.baseGridVertSpinBox->value(), 2.5);
    QCOMPARE(dialog.baseGridHorizUnitLabel->text(), QStringLiteral("mm"));
    QCOMPARE(dialog.gridOriginYUnitLabel->text(), QStringLiteral("mm"));
    dialog.halfBaseGridRadio->setChecked(true);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // A reference to the live settings, bound after accept(), so the comparisons below see what
    // the dialog stored.
    const PvPageGrid &grid = page()->settings().grid;
    QCOMPARE(grid.docGrid, 2);
    QCOMPARE(grid.gridBase, QSizeF(10, 10));
    QCOMPARE(grid.gridInterval, QSizeF(5, 5));
}

// Apart from the inch origin, both kinds of field share one step per unit. The mm and cm rows
// describe the same lengths: 10 mm is 1 cm or 40 scene units, and 0.25 mm is 0.025 cm or one scene
// unit.
void TestGridDialog::fieldsFollowTheUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("baseMinimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("baseStep");
    QTest::addColumn<double>("originStep");
    QTest::addColumn<QString>("unitName");
    QTest::newRow("px") << 0 << 0 << 1.0 << 40.0 << 1.0 << 1.0 << "px";
    QTest::newRow("mm") << 1 << 2 << 0.25 << 10.0 << 0.25 << 0.25 << "mm";
    QTest::newRow("cm") << 2 << 3 << 0.025 << 1.0 << 0.025 << 0.025 << "cm";
    // The inch origin steps by 0.05, the base grid by 0.025.
    QTest::newRow("in") << 3 << 3 << 0.025 << 1.0 << 0.025 << 0.05 << "in";
}

void TestGridDialog::fieldsFollowTheUnit()
{
    QFETCH(int, unit);
    QFETCH(int, decimals);
    QFETCH(double, baseMinimum);
    QFETCH(double, maximum);
    QFETCH(double, baseStep);
    QFETCH(double, originStep);
    QFETCH(QString, unitName);
    page()->settings().gridUnit = unit;
    // The unit has to be set before this line, as the dialog takes its ranges, steps and labels
    // from the page it is opened on.
    PvGridDialog dialog(nullptr, page());
    for (QDoubleSpinBox *base : {dialog.baseGridHorizSpinBox, dialog.baseGridVertSpinBox}) {
        QCOMPARE(base->decimals(), decimals);
        // The base grid starts at one step and not at zero, so a grid with no spacing cannot be
        // entered. The origin fields below do start at zero.
        QCOMPARE(base->minimum(), baseMinimum);
        QCOMPARE(base->maximum(), maximum);
        QCOMPARE(base->singleStep(), baseStep);
    }
    for (QDoubleSpinBox *origin : {dialog.gridOriginXSpinBox, dialog.gridOriginYSpinBox}) {
        QCOMPARE(origin->decimals(), decimals);
        QCOMPARE(origin->minimum(), 0.0);
        QCOMPARE(origin->maximum(), maximum);
        QCOMPARE(origin->singleStep(), originStep);
    }
    for (QLabel *label : {dialog.gridOriginXUnitLabel, dialog.gridOriginYUnitLabel, dialog.baseGridHorizUnitLabel,
                          dialog.baseGridVertUnitLabel})
        QCOMPARE(label->text(), unitName);
}

// With no host linked, px fields show scene units one to one. A base of 50 exceeds the maximum, so
// the field holds 40 and accepting stores 40, although nobody edited it; 7 and the origin pass
// through unchanged.
void TestGridDialog::pxFieldsHoldIntegersUpToForty()
{
    page()->settings().gridUnit = 0;
    page()->settings().grid.gridBase = QSizeF(50, 7);
    page()->settings().grid.gridOrigin = QPointF(3, 0);
    PvGridDialog dialog(nullptr, page());
    QCOMPARE(dialog.baseGridHorizSpinBox->value(), 40.0);
    QCOMPARE(dialog.baseGridVertSpinBox->value(), 7.0);
    QCOMPARE(dialog.gridOriginXSpinBox->value(), 3.0);
    dialog.accept();
    QCOMPARE(page()->settings().grid.gridBase, QSizeF(40, 7));
    QCOMPARE(page()->settings().grid.gridOrigin, QPointF(3, 0));
}

// With a non-zero host process id the px fields show 0.8 of the scene value: 25 becomes 20 and 10
// becomes 8. Storing divides again, so the entered 4 becomes 4 / 0.8 = 5 and the untouched 20
// returns to 25.
void TestGridDialog::pxIsScaledWhileHostLinked()
{
    Pv::hostProcessId = 4711;
    page()->settings().gridUnit = 0;
    page()->settings().grid.gridBase = QSizeF(25, 10);
    PvGridDialog dialog(nullptr, page());
    QCOMPARE(dialog.baseGridHorizSpinBox->value(), 20.0);
    QCOMPARE(dialog.baseGridVertSpinBox->value(), 8.0);
    dialog.baseGridVertSpinBox->setValue(4);
    dialog.accept();
    QCOMPARE(page()->settings().grid.gridBase, QSizeF(25, 5));
}

// The divisors with a radio button are 1, 2 and 4. Any other value, here 3, must still leave one
// button checked; the dialog falls back to the full grid, and accepting replaces the 3 by 1 with
// an interval equal to the base.
void TestGridDialog::unknownDivisorIsTheBaseGrid()
{
    page()->settings().grid.docGrid = 3;
    page()->settings().grid.gridBase = QSizeF(12, 8);
    PvGridDialog dialog(nullptr, page());
    QVERIFY(dialog.fullBaseGridRadio->isChecked());
    dialog.accept();
    QCOMPARE(page()->settings().grid.docGrid, 1);
    QCOMPARE(page()->settings().grid.gridInterval, QSizeF(12, 8));
}

// The factor is the reciprocal of the divisor: a quarter grid on the base of 16 x 8 gives an
// interval of 4 x 2.
void TestGridDialog::documentGridIsStored_data()
{
    QTest::addColumn<int>("docGrid");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<double>("factor");
    QTest::newRow("full") << 1 << "fullBaseGridRadio" << 1.0;
    QTest::newRow("half") << 2 << "halfBaseGridRadio" << 0.5;
    QTest::newRow("quarter") << 4 << "quarterBaseGridRadio" << 0.25;
}

void TestGridDialog::documentGridIsStored()
{
    QFETCH(int, docGrid);
    QFETCH(QString, radio);
    QFETCH(double, factor);
    // Opened on the divisor, the dialog shows it and stores it back unchanged.
    page()->settings().grid.docGrid = docGrid;
    page()->settings().grid.gridBase = QSizeF(16, 8);
    PvGridDialog dialog(nullptr, page());
    // The data row names the radio button by its object name, so renaming a button in the dialog
    // makes this lookup return null and the next check fail.
    auto *button = dialog.findChild<QRadioButton *>(radio);
    QVERIFY(button);
    QVERIFY(button->isChecked());
    dialog.accept();
    QCOMPARE(page()->settings().grid.docGrid, docGrid);
    QCOMPARE(page()->settings().grid.gridInterval, QSizeF(16, 8) * factor);
}

// Two fields work together here: gridLayer is what is drawn now (0 none, 1 background, 2
// foreground), and gridVisibleLayer remembers the side. Hiding sets only the first to 0, so the
// second dialog can still offer the foreground; showing the grid on the other side then sets both
// to 1.
void TestGridDialog::hiddenGridKeepsItsSide()
{
    page()->settings().grid.gridLayer = 2;
    page()->settings().grid.gridVisibleLayer = 2;
    {
        PvGridDialog dialog(nullptr, page());
        QVERIFY(dialog.visibleGridPointsCheck->isChecked());
        QVERIFY(dialog.foregroundGridPointsRadio->isChecked());
        dialog.visibleGridPointsCheck->setChecked(false);
        dialog.accept();
    }
    // The view draws no grid for layer 0; the side waits for the grid to be shown again.
    QCOMPARE(page()->settings().grid.gridLayer, 0);
    QCOMPARE(page()->settings().grid.gridVisibleLayer, 2);
    {
        PvGridDialog dialog(nullptr, page());
        QVERIFY(!dialog.visibleGridPointsCheck->isChecked());
        QVERIFY(dialog.foregroundGridPointsRadio->isChecked());
        dialog.visibleGridPointsCheck->setChecked(true);
        dialog.backgroundGridPointsRadio->setChecked(true);
        dialog.accept();
    }
    QCOMPARE(page()->settings().grid.gridLayer, 1);
    QCOMPARE(page()->settings().grid.gridVisibleLayer, 1);
}

// Choosing another style by a click also selects that style's default grey, whereas merely opening
// the dialog on a style must keep the page's own colour.
void TestGridDialog::styleAndColour()
{
    PvColorComboBox greys(nullptr);
    greys.fillGreys();
    // Passes the expected colour through a second box with the same greys, so that both sides of a
    // comparison are entries of the box. A direct comparison would fail for a colour that the box
    // replaces by its nearest entry.
    const auto entryFor = [&greys](const QColor &c) {
        greys.setColor(c);
        return greys.color(greys.currentIndex());
    };

    // Opening on crosses shows the page's black, not the style's grey.
    page()->settings().grid.gridType = 2;
    page()->settings().grid.gridColor = Qt::black;
    PvGridDialog dialog(nullptr, page());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.crossGridTypeRadio->isChecked());
    QCOMPARE(dialog.colorComboBox->color(dialog.colorComboBox->currentIndex()), QColor(Qt::black));

    const auto click = [](QRadioButton *button) {
        // The click goes near the left edge, onto the indicator. A radio button may react only
        // over its indicator and text, so the centre of a widget stretched by its layout could
        // miss.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
    };
    click(dialog.dotGridTypeRadio);
    QCOMPARE(dialog.colorComboBox->color(dialog.colorComboBox->currentIndex()), entryFor(Qt::darkGray));
    click(dialog.lineGridTypeRadio);
    QCOMPARE(dialog.colorComboBox->color(dialog.colorComboBox->currentIndex()), entryFor(QColor(230, 230, 230)));
    click(dialog.crossGridTypeRadio);
    const QColor grey = dialog.colorComboBox->color(dialog.colorComboBox->currentIndex());
    QCOMPARE(grey, entryFor(Qt::gray));
    // Guards the comparison above: the page was opened on black crosses, so the click must really
    // have changed the colour.
    QVERIFY(grey != QColor(Qt::black));
    dialog.accept();
    QCOMPARE(page()->settings().grid.gridType, 2);
    QCOMPARE(page()->settings().grid.gridColor, grey);

    // A colour that is no grey of the box is shown as its nearest entry and stored as that.
    page()->settings().grid.gridColor = QColor(200, 40, 40);
    PvGridDialog other(nullptr, page());
    const QColor shown = other.colorComboBox->color(other.colorComboBox->currentIndex());
    QVERIFY(shown.isValid());
    QCOMPARE(shown, entryFor(QColor(200, 40, 40)));
    other.accept();
    QCOMPARE(page()->settings().grid.gridColor, shown);
}

// Both base fields start at 2.5 mm. Without synchronisation, typing 4 leaves the vertical field at
// 2.5; with it, typing 6 horizontally moves both to 6.
void TestGridDialog::synchronisationCouplesTheBaseFields()
{
    page()->settings().grid.gridBase = QSizeF(10, 10);
    PvGridDialog dialog(nullptr, page());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Types as a user would: the old text is selected so that the keys replace it, and Return
    // commits the entry. The dialog needs to be on screen first for the focus to be set.
    const auto type = [&dialog](const QString &text) {
        QLineEdit *edit = dialog.baseGridHorizSpinBox->findChild<QLineEdit *>();
        dialog.baseGridHorizSpinBox->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(dialog.baseGridHorizSpinBox, Qt::Key_Return);
    };
    QVERIFY(!dialog.synchronizeCheck()->isChecked());
    QCOMPARE(dialog.synchronizeCheck()->parentWidget(), dialog.baseGridGroupBox);
    type(QStringLiteral("4"));
    QCOMPARE(dialog.baseGridHorizSpinBox->value(), 4.0);
    QCOMPARE(dialog.baseGridVertSpinBox->value(), 2.5);

    dialog.synchronizeCheck()->setChecked(true);
    type(QStringLiteral("6"));
    QCOMPARE(dialog.baseGridHorizSpinBox->value(), 6.0);
    QCOMPARE(dialog.baseGridVertSpinBox->value(), 6.0);
    // Each call of type() ended with Return, which must commit the field without closing the
    // dialog.
    QVERIFY(dialog.isVisible());
}

// QDialog presses its default button on Return or Enter. A hidden button holds that role in place
// of OK, so finishing a number with either key neither closes the dialog nor stores anything.
void TestGridDialog::returnNeverAccepts()
{
    page()->settings().grid.gridBase = QSizeF(10, 10);
    PvGridDialog dialog(nullptr, page());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *hidden = dialog.findChild<QPushButton *>(QStringLiteral("returnCatcher"));
    QVERIFY(hidden);
    QVERIFY(hidden->isDefault());
    QVERIFY(!hidden->isVisible());
    QVERIFY(!dialog.buttonBox->button(QDialogButtonBox::Ok)->isDefault());

    dialog.gridOriginXSpinBox->setFocus();
    dialog.gridOriginXSpinBox->setValue(1.5);
    QTest::keyClick(dialog.gridOriginXSpinBox, Qt::Key_Return);
    QTest::keyClick(dialog.gridOriginXSpinBox, Qt::Key_Enter);
    QVERIFY(dialog.isVisible());
    QCOMPARE(page()->settings().grid.gridOrigin, QPointF(0, 0));

    // OK has to be clicked.
    QTest::mouseClick(dialog.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The 1.5 mm entered above are 1.5 * 4 = 6 scene units, written only now that OK was clicked.
    QCOMPARE(page()->settings().grid.gridOrigin, QPointF(6, 0));
}

void TestGridDialog::cancelLeavesThePage()
{
    // This has to be a copy, not a reference, or the comparison after reject() would compare the
    // settings with themselves.
    const PvPageGrid before = page()->settings().grid;
    PvGridDialog dialog(nullptr, page());
    dialog.baseGridHorizSpinBox->setValue(7.5);
    dialog.quarterBaseGridRadio->setChecked(true);
    dialog.visibleGridPointsCheck->setChecked(false);
    dialog.dotGridTypeRadio->setChecked(true);
    dialog.reject();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(page()->settings().grid == before);
    // Compared separately, so the test does not depend on operator== taking the derived interval
    // into account.
    QCOMPARE(page()->settings().grid.gridInterval, before.gridInterval);
}

void TestGridDialog::hintOnlyWithSeveralPages()
{
    PvGridDialog single(nullptr, page());
    single.show();
    QVERIFY(QTest::qWaitForWindowExposed(&single));
    QVERIFY(!single.infoGroup->isVisible());
    const int singleHeight = single.height();

    // The second page must exist before the second dialog is constructed. The height of the first
    // dialog was noted above as the measure for the dialog without the hint.
    m_pages->createObject(0);
    PvGridDialog several(nullptr, page());
    several.show();
    QVERIFY(QTest::qWaitForWindowExposed(&several));
    QVERIFY(several.infoGroup->isVisible());
    // The dialog fits itself to what it shows.
    QVERIFY(several.height() > singleHeight);
}

PV_TEST_MAIN(TestGridDialog)
#include "tst_griddialog.moc"
