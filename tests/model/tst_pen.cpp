/*
 * Checks the pen of a drawn item in its three roles: as a value converted to a QPen, as a summary
 * of several selected pens, and as a change applied to a pen. The conversion tests also cover the
 * shared QPen objects, which are rewritten by the next call that uses them. For summaries and
 * changes a field can be undefined, and the RGB part and the alpha of a colour are undefined
 * separately. merge() produces such fields where pens differ, apply() skips them, and normalize()
 * replaces them with usable values.
 */
#include "PvTest.h"

#include "PvPen.h"

#include <QPen>

// Test columns store their values by metatype, so the Qt enums are declared before addColumn() and
// QFETCH use them.
Q_DECLARE_METATYPE(Qt::PenStyle)
Q_DECLARE_METATYPE(Qt::PenCapStyle)
Q_DECLARE_METATYPE(Qt::PenJoinStyle)

namespace {

// Works on a copy, so shared colours such as Pv::mixedColor can be passed in and stay unchanged.
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// A change pen in which no field is defined; tests define the one field they change.
PvPen emptyChange()
{
    // Each kind of field has its own mark for undefined: style, cap, join and smoothing have a
    // code, the width is 0, and a colour combines the mixed RGB with the undefined alpha. A test
    // can thus define only one half of a colour.
    PvPen change(PvPen::UndefinedStyle, 0.0, withAlpha(Pv::mixedColor, Pv::undefinedAlpha),
                 withAlpha(Pv::mixedColor, Pv::undefinedAlpha));
    change.cap = PvPen::UndefinedCap;
    change.join = PvPen::UndefinedJoin;
    change.antialiasing = PvPen::UndefinedAntialiasing;
    return change;
}

} // namespace

class TestPen : public QObject
{
    Q_OBJECT
private slots:
    void defaultPenDrawsNothing();
    void convertsStyles_data();
    void convertsStyles();
    void sharedPenForgetsEarlierDashPattern();
    void convertsCapsAndJoins_data();
    void convertsCapsAndJoins();
    void background_data();
    void background();
    void selectionPensAreCosmetic();
    void equalityToleratesWidthRoundOff();
    void mergeSummarisesSelection();
    void mergeKeepsOutlinedValues();
    void mergeJudgesRgbAndAlphaApart();
    void mergeWidths_data();
    void mergeWidths();
    void applyTakesOnlyDefinedFields();
    void applyTransparencyAlone();
    void normalizeRepairsUndefinedFields();
};

void TestPen::defaultPenDrawsNothing()
{
    const PvPen pen;
    QCOMPARE(int(pen.style), 1);
    QCOMPARE(pen.width, 1.0);
    QCOMPARE(pen.color, QColor(Qt::black));
    QCOMPARE(pen.bkColor, Pv::noColor);
    QCOMPARE(int(pen.cap), 3);
    QCOMPARE(int(pen.join), 3);
    QCOMPARE(int(pen.antialiasing), 1);
    // A pen without a line has no shared QPen at all, whereas toQPen() still returns a usable
    // object with the style NoPen.
    QVERIFY(!pen.cachedQPen());
    QCOMPARE(pen.toQPen().style(), Qt::NoPen);
}

void TestPen::convertsStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("hasPen");
    QTest::addColumn<Qt::PenStyle>("qtStyle");
    QTest::addColumn<QVector<qreal>>("dashes");
    QTest::newRow("undefined") << 0 << false << Qt::NoPen << QVector<qreal>();
    QTest::newRow("no line") << 1 << false << Qt::NoPen << QVector<qreal>();
    QTest::newRow("solid") << 2 << true << Qt::SolidLine << QVector<qreal>();
    QTest::newRow("dashes") << 3 << true << Qt::DashLine << QVector<qreal>();
    QTest::newRow("dots") << 4 << true << Qt::DotLine << QVector<qreal>();
    // Qt measures dash patterns in pen widths: with the width of 2.5 used in the test, {1, 3} is a
    // dash of 2.5 followed by a gap of 7.5.
    QTest::newRow("short dashes wide gaps") << 5 << true << Qt::CustomDashLine << QVector<qreal>{1, 3};
    QTest::newRow("short dashes wider gaps") << 6 << true << Qt::CustomDashLine << QVector<qreal>{1, 5};
    QTest::newRow("dash dot") << 7 << true << Qt::DashDotLine << QVector<qreal>();
    QTest::newRow("dash dot dot") << 8 << true << Qt::DashDotDotLine << QVector<qreal>();
    // A code past the known styles does get a pen object, but one that draws nothing. Callers
    // cannot take a non-null pointer to mean a visible line.
    QTest::newRow("unknown code") << 9 << true << Qt::NoPen << QVector<qreal>();
}

void TestPen::convertsStyles()
{
    QFETCH(int, style);
    QFETCH(bool, hasPen);
    QFETCH(Qt::PenStyle, qtStyle);
    QFETCH(QVector<qreal>, dashes);
    const PvPen pen(PvPen::PenStyle(style), 2.5, QColor(10, 20, 30, 40), Pv::noColor);
    QPen *qpen = pen.cachedQPen();
    QCOMPARE(qpen != nullptr, hasPen);
    QCOMPARE(pen.toQPen().style(), qtStyle);
    if (!qpen)
        return;
    QCOMPARE(qpen->style(), qtStyle);
    // Qt reports built-in patterns for its own dashed styles as well, so the pattern is compared
    // only where the pen sets one itself.
    if (qtStyle == Qt::CustomDashLine)
        QCOMPARE(qpen->dashPattern(), dashes);
    QCOMPARE(qpen->widthF(), 2.5);
    QCOMPARE(qpen->color(), QColor(10, 20, 30, 40));
    // Compares addresses: two different pens share one QPen object. This has to come last, because
    // the call rewrites that object as a red solid pen and qpen no longer describes the pen under
    // test.
    QCOMPARE(qpen, PvPen(PvPen::SolidLine, 1, Qt::red, Pv::noColor).cachedQPen());
}

void TestPen::sharedPenForgetsEarlierDashPattern()
{
    // The one shared pen must not carry a dash pattern over to the next, plain style.
    PvPen(PvPen::WiderDashLine, 1, Qt::black, Pv::noColor).cachedQPen();
    QPen *qpen = PvPen(PvPen::SolidLine, 1, Qt::black, Pv::noColor).cachedQPen();
    QCOMPARE(qpen->style(), Qt::SolidLine);
    // Switches back to a custom style to show that the pattern is set anew and neither the plain
    // style nor the earlier {1, 5} remains.
    QPen *dashed = PvPen(PvPen::WideDashLine, 1, Qt::black, Pv::noColor).cachedQPen();
    QCOMPARE(dashed->dashPattern(), (QVector<qreal>{1, 3}));
}

void TestPen::convertsCapsAndJoins_data()
{
    // Cap and join use the same numbering, so a single code drives both columns.
    QTest::addColumn<int>("code");
    QTest::addColumn<Qt::PenCapStyle>("cap");
    QTest::addColumn<Qt::PenJoinStyle>("join");
    QTest::newRow("undefined is round") << 0 << Qt::RoundCap << Qt::RoundJoin;
    QTest::newRow("flat, miter") << 1 << Qt::FlatCap << Qt::MiterJoin;
    QTest::newRow("square, bevel") << 2 << Qt::SquareCap << Qt::BevelJoin;
    QTest::newRow("round") << 3 << Qt::RoundCap << Qt::RoundJoin;
    QTest::newRow("unknown is round") << 7 << Qt::RoundCap << Qt::RoundJoin;
}

void TestPen::convertsCapsAndJoins()
{
    QFETCH(int, code);
    QFETCH(Qt::PenCapStyle, cap);
    QFETCH(Qt::PenJoinStyle, join);
    PvPen pen(PvPen::SolidLine, 1, Qt::black, Pv::noColor);
    pen.cap = PvPen::PenCapStyle(code);
    pen.join = PvPen::PenJoinStyle(code);
    QCOMPARE(pen.qtCapStyle(), cap);
    QCOMPARE(pen.qtJoinStyle(), join);
    // The same mapping must reach the finished QPen, not just the two conversion helpers.
    QCOMPARE(pen.toQPen().capStyle(), cap);
    QCOMPARE(pen.toQPen().joinStyle(), join);
}

void TestPen::background_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("bkColor");
    QTest::addColumn<bool>("expected");
    QTest::newRow("dotted on none") << 4 << Pv::noColor << false;
    // Still no background: the comparison with "none" looks at the RGB part, so another alpha does
    // not turn it into a real colour.
    QTest::newRow("dotted on transparent none") << 4 << withAlpha(Pv::noColor, 128) << false;
    QTest::newRow("dotted on yellow") << 4 << QColor(Qt::yellow) << true;
    QTest::newRow("dash dot dot on yellow") << 8 << QColor(Qt::yellow) << true;
    // A solid line has no gaps through which a background could show, so its colour is ignored.
    QTest::newRow("solid on yellow") << 2 << QColor(Qt::yellow) << false;
    QTest::newRow("no line on yellow") << 1 << QColor(Qt::yellow) << false;
    QTest::newRow("dashed on invalid") << 3 << QColor() << false;
    // A code past the broken styles draws no line, so there are no gaps to fill.
    QTest::newRow("unknown code on yellow") << 9 << QColor(Qt::yellow) << false;
}

void TestPen::background()
{
    QFETCH(int, style);
    QFETCH(QColor, bkColor);
    QFETCH(bool, expected);
    PvPen pen(PvPen::PenStyle(style), 3.0, Qt::red, bkColor);
    // The default cap is round. A flat one shows that the background pen takes the cap of the
    // line, so that the two strokes end at the same place.
    pen.cap = PvPen::FlatCap;
    QCOMPARE(pen.hasBackground(), expected);
    QPen *qpen = pen.backgroundQPen();
    QCOMPARE(qpen != nullptr, expected);
    if (!qpen)
        return;
    QCOMPARE(qpen->style(), Qt::SolidLine);
    QCOMPARE(qpen->widthF(), 3.0);
    QCOMPARE(qpen->color(), bkColor);
    QCOMPARE(qpen->capStyle(), Qt::FlatCap);
    // The background has an object of its own. One painting step can therefore hold both pens
    // without the second call overwriting the first.
    QVERIFY(qpen != pen.cachedQPen());
}

void TestPen::selectionPensAreCosmetic()
{
    QPen *pen = PvPen::selectionPen();
    // The same object is handed out each time, so a change made through the pointer would affect
    // every user of the selection pen.
    QCOMPARE(pen, PvPen::selectionPen());
    // A cosmetic pen keeps its width in device pixels, so the selection outline does not grow with
    // the zoom.
    QVERIFY(pen->isCosmetic());
    QCOMPARE(pen->widthF(), 0.75);
    QCOMPARE(pen->color(), QColor(Qt::black));
    QCOMPARE(pen->style(), Qt::SolidLine);
    QVERIFY(PvPen::fineSelectionPen()->isCosmetic());
    QCOMPARE(PvPen::fineSelectionPen()->widthF(), 0.5);
}

void TestPen::equalityToleratesWidthRoundOff()
{
    const PvPen a(PvPen::DashLine, 1.0, Qt::red, Pv::noColor);
    PvPen b = a;
    QVERIFY(a == b);
    // A difference of 1e-13 is what unit conversions can leave behind and counts as equal; 0.001
    // is a real change.
    b.width = 1.0000000000001;
    QVERIFY(a == b);
    b.width = 1.001;
    QVERIFY(!(a == b));
    b = a;
    // Alpha is part of the colour comparison, so a single step from 255 to 254 makes the pens
    // differ.
    b.color.setAlpha(254);
    QVERIFY(!(a == b));
    b = a;
    b.antialiasing = PvPen::NeverSmooth;
    QVERIFY(!(a == b));
}

void TestPen::mergeSummarisesSelection()
{
    PvPen first(PvPen::DashLine, 2.0, Qt::red, Qt::white);
    PvPen second = first;
    second.cap = PvPen::FlatCap;
    second.bkColor = Qt::blue;
    // Fields that agree are kept and those that differ become undefined: the cap turns into 0 and
    // the background into the mixed colour, while style, width and line colour stay.
    first.merge(second);
    QCOMPARE(int(first.style), int(PvPen::DashLine));
    QCOMPARE(first.width, 2.0);
    QCOMPARE(first.color, QColor(Qt::red));
    QCOMPARE(first.bkColor, Pv::mixedColor);
    QCOMPARE(int(first.cap), 0);
    QCOMPARE(int(first.join), int(PvPen::RoundJoin));

    PvPen dotted(PvPen::DotLine, 2.0, Qt::red, Qt::white);
    // A further pen is merged into the summary so far, which is how a selection of any size is
    // reduced to one pen.
    first.merge(dotted);
    QCOMPARE(int(first.style), 0);
}

void TestPen::mergeKeepsOutlinedValues()
{
    PvPen red(PvPen::DashLine, 4.0, Qt::red, Qt::yellow);
    red.cap = PvPen::SquareCap;
    red.join = PvPen::BevelJoin;
    red.antialiasing = PvPen::AutoSmooth;

    PvPen summary;
    // The default pen draws no line, so its width, colours and cap mean nothing to the user. The
    // summary takes those from the pen that has a line and marks just the style as mixed.
    summary.merge(red);
    QCOMPARE(int(summary.style), 0);
    // Putting the style back lets one comparison cover the remaining fields.
    summary.style = red.style;
    QVERIFY(summary == red);

    PvPen outlined = red;
    // The same pair the other way round: the result must not depend on which item was selected
    // first.
    outlined.merge(PvPen());
    QCOMPARE(int(outlined.style), 0);
    outlined.style = red.style;
    QVERIFY(outlined == red);

    PvPen none;
    // If neither pen draws a line, the first one's values stay, so the width 9 and the green of
    // the second leave no trace.
    none.merge(PvPen(PvPen::NoLine, 9.0, Qt::green, Qt::green));
    QVERIFY(none == PvPen());
}

void TestPen::mergeJudgesRgbAndAlphaApart()
{
    PvPen pen(PvPen::SolidLine, 1, QColor(255, 0, 0, 255), Pv::noColor);
    pen.merge(PvPen(PvPen::SolidLine, 1, QColor(255, 0, 0, 128), Pv::noColor));
    // The RGB parts agree and stay, while 255 against 128 leaves the alpha undefined, which is
    // stored as 1. normalize() then makes the colour opaque.
    QCOMPARE(pen.color, QColor(255, 0, 0, 1));
    pen.normalize();
    QCOMPARE(pen.color, QColor(255, 0, 0, 255));

    PvPen differentRgb(PvPen::SolidLine, 1, QColor(0, 0, 255, 100), Pv::noColor);
    differentRgb.merge(PvPen(PvPen::SolidLine, 1, QColor(0, 255, 0, 100), Pv::noColor));
    // Here the alpha of 100 is shared and survives next to the mixed RGB, so a dialog can still
    // show the common transparency.
    QCOMPARE(differentRgb.color, withAlpha(Pv::mixedColor, 100));

    PvPen both(PvPen::SolidLine, 1, QColor(0, 0, 255, 100), Pv::noColor);
    both.merge(PvPen(PvPen::SolidLine, 1, QColor(0, 255, 0, 200), Pv::noColor));
    QCOMPARE(both.color, withAlpha(Pv::mixedColor, Pv::undefinedAlpha));
}

void TestPen::mergeWidths_data()
{
    QTest::addColumn<double>("other");
    QTest::addColumn<double>("merged");
    QTest::addColumn<double>("normalized");
    QTest::newRow("round-off") << 1.0000000000001 << 1.0 << 1.0;
    // A width of 0 stands for "differs", and normalize() turns it into 1. QCOMPARE against 0.0
    // accepts no near miss, so the merged width must be exactly 0.
    QTest::newRow("different") << 2.0 << 0.0 << 1.0;
}

void TestPen::mergeWidths()
{
    QFETCH(double, other);
    QFETCH(double, merged);
    QFETCH(double, normalized);
    PvPen pen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor);
    pen.merge(PvPen(PvPen::SolidLine, other, Qt::black, Pv::noColor));
    QCOMPARE(pen.width, merged);
    pen.normalize();
    QCOMPARE(pen.width, normalized);
}

void TestPen::applyTakesOnlyDefinedFields()
{
    PvPen target(PvPen::DotLine, 3.0, QColor(0, 0, 255, 200), Qt::yellow);
    target.cap = PvPen::FlatCap;

    PvPen width = emptyChange();
    width.width = 5.0;
    PvPen widened = target;
    // Works on a copy so that the target stays the common starting point for the three changes in
    // this test.
    widened.apply(width);
    PvPen expected = target;
    expected.width = 5.0;
    QVERIFY(widened == expected);

    PvPen color = emptyChange();
    // Defines the RGB part only. The target keeps its own alpha, so blue at 200 becomes green at
    // 200 and not opaque green.
    color.color = withAlpha(Qt::green, Pv::undefinedAlpha);
    PvPen recoloured = target;
    recoloured.apply(color);
    QCOMPARE(recoloured.color, QColor(0, 255, 0, 200));
    QCOMPARE(int(recoloured.style), int(PvPen::DotLine));
    QCOMPARE(recoloured.width, 3.0);

    PvPen join = emptyChange();
    join.join = PvPen::MiterJoin;
    PvPen joined = target;
    joined.apply(join);
    QCOMPARE(int(joined.join), int(PvPen::MiterJoin));
    QCOMPARE(int(joined.cap), int(PvPen::FlatCap));
}

void TestPen::applyTransparencyAlone()
{
    PvPen target(PvPen::SolidLine, 1, QColor(0, 0, 255), QColor(Qt::white));
    PvPen change = emptyChange();
    // The opposite half: the mixed RGB says "leave the colour", and only the alpha of 128 is taken
    // over.
    change.color = withAlpha(Pv::mixedColor, 128);
    target.apply(change);
    QCOMPARE(target.color, QColor(0, 0, 255, 128));
    QCOMPARE(target.bkColor, QColor(Qt::white));
}

void TestPen::normalizeRepairsUndefinedFields()
{
    // The change pen has every field undefined, which makes it a check of each replacement value
    // at once.
    PvPen pen = emptyChange();
    pen.normalize();
    QCOMPARE(int(pen.style), int(PvPen::SolidLine));
    QCOMPARE(pen.width, 1.0);
    QCOMPARE(pen.color, QColor(Qt::black));
    // An undefined background becomes black, not "none".
    QCOMPARE(pen.bkColor, QColor(Qt::black));
    QCOMPARE(int(pen.cap), 3);
    QCOMPARE(int(pen.join), 3);
    QCOMPARE(int(pen.antialiasing), 1);

    // An invalid colour is replaced as a whole by opaque black. A mixed colour with a defined
    // alpha loses only its RGB part, giving black at 77.
    PvPen invalid(PvPen::SolidLine, 1, QColor(), withAlpha(Pv::mixedColor, 77));
    invalid.normalize();
    QCOMPARE(invalid.color, QColor(Qt::black));
    QCOMPARE(invalid.bkColor, QColor(0, 0, 0, 77));
}

PV_TEST_MAIN(TestPen)
#include "tst_pen.moc"
