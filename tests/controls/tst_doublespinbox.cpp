/*
 * Tests a spin box that reports user edits through editingApply, and a synchroniser that couples
 * several plain QDoubleSpinBoxes. The first group checks which actions send editingApply (steps,
 * Return, loss of focus), which typed texts are accepted, and how a marker for mixed values
 * disables the field. The second group drives the boxes with mouse, key and wheel events, because
 * the coupling treats an arrow click, a typed value and a wheel step differently. The focus option
 * is a global, so it is reset after each test.
 */
#include "PvTest.h"

#include "PvDoubleSpinBox.h"
#include "PvItem.h"
#include "PvUserOptions.h"
#include "Spinbox_synchronizer.h"

#include <QLineEdit>
#include <QLocale>
#include <QStyleOptionSpinBox>

class TestDoubleSpinBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void mixedValue_data();
    void mixedValue();
    void nextValueEnablesAgain();
    void appliesOnEveryStep();
    void appliesOnReturnBeforeEditingFinished_data();
    void appliesOnReturnBeforeEditingFinished();
    void appliesOnlyWhatWasTyped_data();
    void appliesOnlyWhatWasTyped();
    void appliesOnFocusLossByOption_data();
    void appliesOnFocusLossByOption();
    void typedValues_data();
    void typedValues();

    void syncOffCouplesNothing();
    void clickedArrowStepsTheOthers();
    void typedValueIsCopied();
    void enablingDoesNotEqualise();
    void wheelStepIsNotPassedOn();
    void stepAfterUncoupledChangesFollowsTheClick();
};

namespace {

QDoubleSpinBox *makeBox(QWidget *parent, const QString &name, double value, double step)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // The range is set before the value because setValue() clamps to the current range, whose
    // default maximum is 99.99.
    box->setRange(0, 1000);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

// The centre of a spin box's up or down arrow, as the style places it.
QPoint arrowCentre(QDoubleSpinBox *box, bool up)
{
    QStyleOptionSpinBox option;
    // initFrom() copies the box's own rectangle, so the centre comes out in the box's coordinates,
    // as QTest's mouse functions expect. The box needs its final size by then.
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()
        ->subControlRect(QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, box)
        .center();
}

// The boxes have no layout and lie on top of each other in their dialog. That does no harm here,
// since QTest delivers the click to the given box and not to whatever is topmost.
void clickArrow(QDoubleSpinBox *box, bool up)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, arrowCentre(box, up));
}

} // namespace

void TestDoubleSpinBox::cleanup()
{
    // QTest calls this after each data row as well, so a value set by the focus test cannot reach
    // another test.
    Pv::focusLostApplyBehaviour = -1;
}

void TestDoubleSpinBox::mixedValue_data()
{
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown");
    QTest::addColumn<bool>("enabled");
    // The marker is not shown as a number: the field goes to 0 and is disabled.
    QTest::newRow("marker on a mixed field") << true << PvItem::mixedValue << 0.0 << false;
    QTest::newRow("value on a mixed field") << true << 12.5 << 12.5 << true;
    // A field that does not accept mixed values treats the marker as an ordinary number, rounds it
    // to four decimals and stays enabled.
    QTest::newRow("marker on a plain field") << false << PvItem::mixedValue << 0.0001 << true;
    QTest::newRow("near the marker is a value") << true << 0.000124 << 0.0001 << true;
}

void TestDoubleSpinBox::mixedValue()
{
    QFETCH(bool, accepts);
    QFETCH(double, value);
    QFETCH(double, shown);
    QFETCH(bool, enabled);
    PvDoubleSpinBox box(nullptr, accepts);
    // Four decimals keep the marker visible as 0.0001 on a plain field. With two it would round to
    // 0 and look like the mixed case.
    box.setDecimals(4);
    box.setRange(-100, 100);
    // Starting from 7 shows that the 0 in the marker row was set by the call and was not there
    // before.
    box.setValue(7);
    box.setMixedValue(value);
    QCOMPARE(box.value(), shown);
    QCOMPARE(box.isEnabled(), enabled);
}

void TestDoubleSpinBox::nextValueEnablesAgain()
{
    PvDoubleSpinBox box(nullptr, true);
    QVERIFY(!PvDoubleSpinBox(nullptr).acceptsMixedValue());
    box.setMixedValue(PvItem::mixedValue);
    QVERIFY(!box.isEnabled());
    // No separate call is needed to leave the mixed state; the next ordinary value enables the
    // field and is shown.
    box.setMixedValue(3.0);
    QVERIFY(box.isEnabled());
    QCOMPARE(box.value(), 3.0);
}

void TestDoubleSpinBox::appliesOnEveryStep()
{
    PvDoubleSpinBox box(nullptr);
    box.setRange(0, 100);
    QSignalSpy apply(&box, &PvDoubleSpinBox::editingApply);
    // One call that moves two steps applies once, and a step made from code counts like one made
    // with a key.
    box.stepBy(2);
    QCOMPARE(apply.count(), 1);
    QCOMPARE(box.value(), 2.0);
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(apply.count(), 2);
    QCOMPARE(box.value(), 3.0);
}

void TestDoubleSpinBox::appliesOnReturnBeforeEditingFinished_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestDoubleSpinBox::appliesOnReturnBeforeEditingFinished()
{
    QFETCH(int, key);
    PvDoubleSpinBox box(nullptr);
    box.setRange(0, 100);
    // Both signals write to one list, so their order can be checked as well as their number. A
    // slot on editingFinished can rely on the value having been applied already.
    QStringList order;
    connect(&box, &PvDoubleSpinBox::editingApply, [&] { order << QStringLiteral("apply %1").arg(box.value()); });
    connect(&box, &QDoubleSpinBox::editingFinished, [&] { order << QStringLiteral("finished"); });
    box.findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(&box, QStringLiteral("42"));
    // Typing alone applies nothing, though the field already shows 42.
    QCOMPARE(order, QStringList());
    QTest::keyClick(&box, Qt::Key(key));
    QCOMPARE(order, QStringList({QStringLiteral("apply 42"), QStringLiteral("finished")}));
    order.clear();
    QTest::keyClick(&box, Qt::Key_5);
    QCOMPARE(order, QStringList());
}

void TestDoubleSpinBox::appliesOnlyWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed"); // replaces the whole text; empty: nothing typed
    QTest::addColumn<bool>("cleared");  // the text was deleted first
    QTest::addColumn<bool>("applies");
    QTest::newRow("Return on the value shown") << QString() << false << false;
    QTest::newRow("empty field") << QString() << true << false;
    QTest::newRow("not a number") << QStringLiteral("nan") << true << false;
    QTest::newRow("below the range") << QStringLiteral("-5") << true << false;
    QTest::newRow("a value") << QStringLiteral("7.5") << true << true;
}

// Regression: Return on a field left as shown applied its rounded value to the selection, and a
// field holding refused text applied the value it had shown; each became an undo step.
void TestDoubleSpinBox::appliesOnlyWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, cleared);
    QFETCH(bool, applies);
    PvDoubleSpinBox box(nullptr);
    box.setDecimals(2);
    box.setRange(0, 100);
    // With two decimals the field holds 12.35. Applying that on a bare Return would replace the
    // finer value with the rounded one.
    box.setValue(12.3456);
    QSignalSpy apply(&box, &PvDoubleSpinBox::editingApply);
    if (cleared) {
        box.findChild<QLineEdit *>()->selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
    }
    // An empty string sends no keys, so the first row presses Return on an untouched field and the
    // second on an emptied one.
    QTest::keyClicks(&box, typed);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(apply.count(), applies ? 1 : 0);
    // A second Return applies nothing more.
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(apply.count(), applies ? 1 : 0);
    // Where nothing was applied, the field is back at 12.35 and does not keep the refused text.
    QCOMPARE(box.value(), applies ? 7.5 : 12.35);
}

void TestDoubleSpinBox::appliesOnFocusLossByOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("applies");
    QTest::newRow("never stored (-1) is on") << -1 << 1;
    QTest::newRow("on") << 1 << 1;
    QTest::newRow("off") << 0 << 0;
}

void TestDoubleSpinBox::appliesOnFocusLossByOption()
{
    QFETCH(int, option);
    QFETCH(int, applies);
    Pv::focusLostApplyBehaviour = option;
    QWidget window;
    auto *box = new PvDoubleSpinBox(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    // Focus changes reach the widgets only while their window is active, so the test waits for
    // that and not just for exposure.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // The spies start once the box has focus, so they count only what typing and leaving cause.
    QSignalSpy apply(box, &PvDoubleSpinBox::editingApply);
    QSignalSpy finished(box, &QDoubleSpinBox::editingFinished);
    QTest::keyClicks(box, QStringLiteral("3"));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(apply.count(), applies);
    // The option governs editingApply alone; editingFinished arrives once in each of the rows.
    QCOMPARE(finished.count(), 1);
    // Leaving a field as it was shown applies nothing.
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(apply.count(), applies);
}

void TestDoubleSpinBox::typedValues_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("value");
    // The enum values are stored as int because QTest requires each value in a row to have exactly
    // the type of its column.
    const int ok = QValidator::Acceptable;
    const int refused = QValidator::Invalid;
    const int unfinished = QValidator::Intermediate;
    // Fault guarded: Qt drops the locale's group separator in fields that reach 1000, so "12,5"
    // became 125 under the C locale and "12.5" became 125 under German.
    QTest::newRow("C: comma") << "C" << "12,5" << ok << 12.5;
    QTest::newRow("C: point") << "C" << "12.5" << ok << 12.5;
    QTest::newRow("German: point") << "de_DE" << "12.5" << ok << 12.5;
    QTest::newRow("German: comma") << "de_DE" << "12,5" << ok << 12.5;
    QTest::newRow("negative with comma") << "de_DE" << "-0,75" << ok << -0.75;
    QTest::newRow("four integer digits") << "C" << "9999" << ok << 9999.0;
    // With a range up to 9999 a fifth integer digit is refused at once and is not treated as
    // unfinished input.
    QTest::newRow("five integer digits") << "C" << "10000" << refused << 0.0;
    QTest::newRow("German group separator") << "de_DE" << "1.250,5" << refused << 0.0;
    QTest::newRow("C group separator") << "C" << "1,250.5" << refused << 0.0;
    // The comma is read as a decimal point, which makes three decimals in a field of two. It must
    // not pass as 1234.
    QTest::newRow("more decimals than the field") << "C" << "1,234" << refused << 0.0;
    QTest::newRow("letters") << "C" << "12a" << refused << 0.0;
    // Unfinished texts must not be refused, or the user could not type the first character of a
    // value such as -5.
    QTest::newRow("only a sign") << "C" << "-" << unfinished << 0.0;
    QTest::newRow("only a point") << "de_DE" << "," << unfinished << 0.0;
    QTest::newRow("empty") << "C" << "" << unfinished << 0.0;
}

void TestDoubleSpinBox::typedValues()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(int, state);
    QFETCH(double, value);
    PvDoubleSpinBox box(nullptr);
    box.setLocale(QLocale(locale));
    box.setDecimals(2);
    box.setRange(-9999, 9999);
    box.setValue(1);
    // validate() takes text and cursor position by reference and may change them, so it gets a
    // copy and typed stays intact for the steps below.
    QString text = typed;
    int pos = text.size();
    QCOMPARE(int(box.validate(text, pos)), state);
    if (state != QValidator::Acceptable)
        return;
    QCOMPARE(box.valueFromText(typed), value);
    // As typed into the field and applied with Return.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.selectAll();
    // None of the accepted rows expects 0, so a match further down proves that editingApply was
    // sent.
    double applied = 0.0;
    connect(&box, &PvDoubleSpinBox::editingApply, [&] { applied = box.value(); });
    // Sent key by key, each partial text such as "12," has to pass the validator too, which the
    // check of the whole text above does not cover.
    QTest::keyClicks(&box, typed);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(applied, value);
    QCOMPARE(box.value(), value);
}

void TestDoubleSpinBox::syncOffCouplesNothing()
{
    QWidget dialog;
    QDoubleSpinBox *a = makeBox(&dialog, QStringLiteral("a"), 10, 1);
    QDoubleSpinBox *b = makeBox(&dialog, QStringLiteral("b"), 20, 5);
    // The synchroniser starts switched off; this test never calls enable_sync().
    Spinbox_synchronizer sync({a, b}, &dialog);
    dialog.show();
    clickArrow(a, true);
    QCOMPARE(a->value(), 11.0);
    QCOMPARE(b->value(), 20.0);
    a->findChild<QLineEdit *>()->setText(QStringLiteral("30"));
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(a->value(), 30.0);
    QCOMPARE(b->value(), 20.0);
}

void TestDoubleSpinBox::clickedArrowStepsTheOthers()
{
    QWidget dialog;
    QDoubleSpinBox *a = makeBox(&dialog, QStringLiteral("a"), 10, 1);
    QDoubleSpinBox *b = makeBox(&dialog, QStringLiteral("b"), 20, 5);
    QDoubleSpinBox *c = makeBox(&dialog, QStringLiteral("c"), 30, 2);
    Spinbox_synchronizer sync({a, b, c}, &dialog);
    sync.enable_sync(true);
    dialog.show();
    clickArrow(b, true);
    // Each box steps by its own single step, once.
    QCOMPARE(a->value(), 11.0);
    QCOMPARE(b->value(), 25.0);
    QCOMPARE(c->value(), 32.0);
    // A click down on a different box takes all three back by their own steps, to 10, 20 and 30.
    clickArrow(c, false);
    QCOMPARE(a->value(), 10.0);
    QCOMPARE(b->value(), 20.0);
    QCOMPARE(c->value(), 30.0);

    // An arrow held down repeats its steps; the others move once per press.
    QTest::mousePress(a, Qt::LeftButton, Qt::NoModifier, arrowCentre(a, true));
    // From 10 the held arrow must step at least three times. The long timeout allows for a slow
    // auto-repeat.
    QTRY_VERIFY_WITH_TIMEOUT(a->value() >= 13.0, 30000);
    // The release stops the repeat. Only the first step may have been passed on: b went from 20 to
    // 25 and c from 30 to 32.
    QTest::mouseRelease(a, Qt::LeftButton, Qt::NoModifier, arrowCentre(a, true));
    QCOMPARE(b->value(), 25.0);
    QCOMPARE(c->value(), 32.0);
}

void TestDoubleSpinBox::typedValueIsCopied()
{
    QWidget dialog;
    QDoubleSpinBox *a = makeBox(&dialog, QStringLiteral("a"), 10, 1);
    QDoubleSpinBox *b = makeBox(&dialog, QStringLiteral("b"), 20, 5);
    Spinbox_synchronizer sync({a, b}, &dialog);
    sync.enable_sync(true);
    a->findChild<QLineEdit *>()->setText(QStringLiteral("42"));
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(a->value(), 42.0);
    // The value itself is copied, not the change: b goes from 20 to 42, not up by the 32 that a
    // gained.
    QCOMPARE(b->value(), 42.0);
    // The copy is the new reference: the next click steps from there.
    dialog.show();
    clickArrow(a, true);
    // b steps from the copied 42 by its own 5, not by the step of 1 that a uses.
    QCOMPARE(b->value(), 47.0);
}

void TestDoubleSpinBox::enablingDoesNotEqualise()
{
    QWidget dialog;
    QDoubleSpinBox *a = makeBox(&dialog, QStringLiteral("a"), 10, 1);
    QDoubleSpinBox *b = makeBox(&dialog, QStringLiteral("b"), 20, 5);
    Spinbox_synchronizer sync({a, b}, &dialog);
    // Switching on copies nothing, so differing values survive until the first click or typed
    // value.
    sync.enable_sync(true);
    QCOMPARE(a->value(), 10.0);
    QCOMPARE(b->value(), 20.0);
}

void TestDoubleSpinBox::wheelStepIsNotPassedOn()
{
    QWidget dialog;
    QDoubleSpinBox *a = makeBox(&dialog, QStringLiteral("a"), 10, 1);
    QDoubleSpinBox *b = makeBox(&dialog, QStringLiteral("b"), 20, 5);
    Spinbox_synchronizer sync({a, b}, &dialog);
    sync.enable_sync(true);
    dialog.show();
    // An angle delta of 120 is one notch of a usual wheel, which moves the box by one single step.
    QWheelEvent wheel(QPointF(5, 5), a->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(a, &wheel);
    QCOMPARE(a->value(), 11.0);
    QCOMPARE(b->value(), 20.0);
}

void TestDoubleSpinBox::stepAfterUncoupledChangesFollowsTheClick()
{
    // A box changed while nothing was passed on (coupling off, or a wheel step) must not make
    // the next click step the others the wrong way.
    QWidget dialog;
    QDoubleSpinBox *a = makeBox(&dialog, QStringLiteral("a"), 10, 1);
    QDoubleSpinBox *b = makeBox(&dialog, QStringLiteral("b"), 20, 5);
    Spinbox_synchronizer sync({a, b}, &dialog);
    dialog.show();
    // The box drops from 10 to 5 while uncoupled, then the click takes it to 6. Measured against
    // the old 10 that would look like a step down and take b to 15; measured against 5 it is a
    // step up, and b goes to 25.
    a->setValue(5);
    sync.enable_sync(true);
    clickArrow(a, true);
    QCOMPARE(a->value(), 6.0);
    QCOMPARE(b->value(), 25.0);
}

PV_TEST_MAIN(TestDoubleSpinBox)
#include "tst_doublespinbox.moc"
