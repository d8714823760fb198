/*
 * Checks how PvGuideLineDialog loads a guide line, limits what can be entered and writes it back.
 * init() builds a page set with one A4 page in millimetres and one guide line on it; each test
 * prepares m_line or the page, hands the line over with setGuideLine(), then reads the widgets or
 * ends the dialog. Positions are stored in scene units, 4 to the millimetre, and shown in the
 * page's unit. Accepting writes to the same line object that the test still holds, so results are
 * read from m_line directly.
 */
#include "PvTest.h"

#include "PvColor.h"
#include "PvColorComboBox.h"
#include "PvGuideLine.h"
#include "PvGuideLineDialog.h"
#include "PvGuideLines.h"
#include "PvPaperSizes.h"
#include "PvTestPages.h"

// The tests share one fixture page and line, rebuilt for every test function and data row, so
// changes to the line or the unit do not carry over.
class TestGuideLineDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void positionDecimalsFollowTheDivisor_data();
    void positionDecimalsFollowTheDivisor();
    void fieldsSpanThePage();
    void positionsOffThePageGoOntoItsEdge_data();
    void positionsOffThePageGoOntoItsEdge();
    void angle_data();
    void angle();
    void propertiesAreWrittenBack();
    void cancelLeavesTheLine();

private:
    PvPage *page() const { return m_pages->pageAt(0); }
    // Made by the page's guideLines() and not deleted by this class.
    PvGuideLine *m_line = nullptr;
    QScopedPointer<PvTestPages> m_pages;
};

void TestGuideLineDialog::initTestCase()
{
    PvColor::initColorTable();
}

void TestGuideLineDialog::init()
{
    m_pages.reset(new PvTestPages);
    m_pages->createObject(0);
    // A4 portrait in millimetres: 840 x 1188 scene units.
    page()->settings().gridUnit = 1;
    page()->settings().setPaperSize(PvPaperSizes::A4);
    page()->settings().setOrientation(0);
    m_line = qobject_cast<PvGuideLine *>(page()->guideLines()->createObject(0));
    // createObject() returns a type that needs a cast, and a failed cast gives null. Failing in
    // init() makes Qt Test skip the test function, so no test runs with a null line.
    QVERIFY(m_line);
}

void TestGuideLineDialog::cleanup()
{
    // Cleared before the pages go, so the pointer is not left referring to a line of a destroyed
    // page.
    m_line = nullptr;
    m_pages.reset();
}

// The quarter grid needs a third decimal, while full and half grids make do with two.
void TestGuideLineDialog::positionDecimalsFollowTheDivisor_data()
{
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("decimals");
    QTest::newRow("full") << 1 << 2;
    QTest::newRow("half") << 2 << 2;
    QTest::newRow("quarter") << 4 << 3;
}

void TestGuideLineDialog::positionDecimalsFollowTheDivisor()
{
    QFETCH(int, divisor);
    QFETCH(int, decimals);
    page()->settings().grid.docGrid = divisor;
    // In scene units: 400 / 4 = 100 mm and 2 / 4 = 0.5 mm. The values are the same in every row,
    // only the decimals differ.
    m_line->setPosition(QPointF(400, 2));
    PvGuideLineDialog dialog(nullptr);
    dialog.setGuideLine(m_line);
    QCOMPARE(dialog.xPosEdit->decimals(), decimals);
    QCOMPARE(dialog.yPosEdit->decimals(), decimals);
    QCOMPARE(dialog.xPosEdit->value(), 100.0);
    QCOMPARE(dialog.yPosEdit->value(), 0.5);
    QCOMPARE(dialog.xPosUnitLabel->text(), QStringLiteral("mm"));
    QCOMPARE(dialog.yPosUnitLabel->text(), QStringLiteral("mm"));
}

// The maxima are the page size in the page's unit: 840 / 4 = 210 mm wide and 1188 / 4 = 297 mm
// high.
void TestGuideLineDialog::fieldsSpanThePage()
{
    PvGuideLineDialog dialog(nullptr);
    dialog.setGuideLine(m_line);
    QCOMPARE(dialog.xPosEdit->minimum(), 0.0);
    QCOMPARE(dialog.xPosEdit->maximum(), 210.0);
    QCOMPARE(dialog.yPosEdit->minimum(), 0.0);
    QCOMPARE(dialog.yPosEdit->maximum(), 297.0);
    QCOMPARE(dialog.angleEdit->decimals(), 1);
    QCOMPARE(dialog.angleEdit->maximum(), 360.0);

    // In centimetres the range follows the unit.
    page()->settings().gridUnit = 2;
    // The same dialog is given the line again after the unit changed. This second call has to
    // recompute range and label, now 21 cm, and not keep those of the first.
    dialog.setGuideLine(m_line);
    QCOMPARE(dialog.xPosEdit->maximum(), 21.0);
    QCOMPARE(dialog.xPosUnitLabel->text(), QStringLiteral("cm"));
}

void TestGuideLineDialog::positionsOffThePageGoOntoItsEdge_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPointF>("shown");
    QTest::addColumn<QPointF>("stored");
    QTest::newRow("left of and above") << QPointF(-40, -80) << QPointF(0, 0) << QPointF(0, 0);
    // 1000 / 4 = 250 mm and 5000 / 4 = 1250 mm exceed the fields, which stop at 210 and 297;
    // stored again, these are 840 and 1188.
    QTest::newRow("right of and below") << QPointF(1000, 5000) << QPointF(210, 297) << QPointF(840, 1188);
    QTest::newRow("on the page") << QPointF(100, 200) << QPointF(25, 50) << QPointF(100, 200);
}

void TestGuideLineDialog::positionsOffThePageGoOntoItsEdge()
{
    QFETCH(QPointF, position);
    QFETCH(QPointF, shown);
    QFETCH(QPointF, stored);
    m_line->setPosition(position);
    PvGuideLineDialog dialog(nullptr);
    dialog.setGuideLine(m_line);
    QCOMPARE(QPointF(dialog.xPosEdit->value(), dialog.yPosEdit->value()), shown);
    // Accepting without an edit is enough to move a line from outside onto the page edge, because
    // the limited field values are written back.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_line->position(), stored);
}

void TestGuideLineDialog::angle_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("full turn is upright") << 360.0 << 0.0;
    // The field itself stops 370 at its maximum of 360, and 360 is then stored as 0 like the row
    // above.
    QTest::newRow("no more than a turn") << 370.0 << 0.0;
    QTest::newRow("one decimal") << 45.5 << 45.5;
}

void TestGuideLineDialog::angle()
{
    QFETCH(double, typed);
    QFETCH(double, stored);
    // Starts from 90 so that a stored 0 proves that the dialog wrote the angle.
    m_line->setAngle(90);
    PvGuideLineDialog dialog(nullptr);
    dialog.setGuideLine(m_line);
    QCOMPARE(dialog.angleEdit->value(), 90.0);
    dialog.angleEdit->setValue(typed);
    QVERIFY(dialog.angleEdit->value() <= 360.0);
    dialog.accept();
    QCOMPARE(m_line->angle(), stored);
}

void TestGuideLineDialog::propertiesAreWrittenBack()
{
    m_line->setOnTop(true);
    m_line->setFixed(false);
    m_line->setColor(Qt::blue);
    PvGuideLineDialog dialog(nullptr);
    // Checked before setGuideLine(), so the palette mode must come from the dialog's constructor.
    QVERIFY(dialog.colorComboBox->isPaletteMode());
    dialog.setGuideLine(m_line);
    QVERIFY(dialog.foregroundRadio->isChecked());
    QVERIFY(!dialog.fixedCheck->isChecked());
    QCOMPARE(dialog.colorComboBox->color(dialog.colorComboBox->currentIndex()), QColor(Qt::blue));

    // Each property is set to the opposite of, or a different value from, what the line had, so
    // one that is not written back fails below.
    dialog.backgroundRadio->setChecked(true);
    dialog.fixedCheck->setChecked(true);
    dialog.colorComboBox->setColor(Qt::red);
    dialog.accept();
    QVERIFY(!m_line->onTop());
    QVERIFY(m_line->isFixed());
    QCOMPARE(m_line->color(), QColor(Qt::red));
}

void TestGuideLineDialog::cancelLeavesTheLine()
{
    m_line->setPosition(QPointF(100, 100));
    m_line->setAngle(30);
    // The properties and the page settings are kept as copies, because the line and the page are
    // the objects that must turn out unchanged.
    const PvGuideLineProperties before = m_line->properties();
    const PvPageSettings settingsBefore = page()->settings();
    PvGuideLineDialog dialog(nullptr);
    dialog.setGuideLine(m_line);
    dialog.xPosEdit->setValue(150);
    dialog.angleEdit->setValue(10);
    dialog.fixedCheck->setChecked(true);
    dialog.foregroundRadio->setChecked(true);
    dialog.colorComboBox->setColor(Qt::green);
    dialog.reject();
    QCOMPARE(m_line->position(), before.position);
    QCOMPARE(m_line->angle(), before.angle);
    QCOMPARE(m_line->isFixed(), before.fixed);
    QCOMPARE(m_line->onTop(), before.onTop);
    QCOMPARE(m_line->color(), before.color);
    QVERIFY(page()->settings().grid == settingsBefore.grid);
}

PV_TEST_MAIN(TestGuideLineDialog)
#include "tst_guidelinedialog.moc"
