/*
 * Tests the named colour table, the choice of greys, the conversion between colours and brushes,
 * and the merging of values from several elements. The table is shared static state that starts
 * empty: initTestCase fills it once before the other tests, and the table tests read the filled
 * entries. The merge test works on two small local types instead of real drawing elements.
 */
#include "PvTest.h"

#include "PvColor.h"
#include "PvStyle.h"

#include <QSet>

class TestColor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tableHoldsTheNamedPalette_data();
    void tableHoldsTheNamedPalette();
    void tableEntriesAreOpaqueAndNamedOnce();
    void nearestGrey_data();
    void nearestGrey();
    void disabledGrey_data();
    void disabledGrey();
    void noColorIsJudgedByRgb();
    void brushConversions();
    void mergeValuesStartsFromTheFirstValue_data();
    void mergeValuesStartsFromTheFirstValue();
};

// Qt Test runs this once, before the other test functions. The loop must come before the fill,
// since it proves that the entries stay invalid and unnamed until initColorTable is called.
void TestColor::initTestCase()
{
    for (const PvNamedColor &entry : PvColor::paletteTable) {
        QVERIFY(!entry.color.isValid());
        QVERIFY(entry.name.isEmpty());
    }
    PvColor::initColorTable();
}

void TestColor::tableHoldsTheNamedPalette_data()
{
    // Rows pin a name and colour to a fixed index, mostly where one family of colours ends or the
    // next begins, so an inserted or dropped entry shifts a later row and fails.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::newRow("first") << 0 << "Schwarz" << QColor(Qt::black);
    QTest::newRow("umlaut") << 1 << QString::fromUtf8("Weiß") << QColor(Qt::white);
    QTest::newRow("last standard colour") << 16 << "Braun" << QColor(Qt::darkYellow);
    QTest::newRow("first grey step") << 17 << "Grau 90%" << QColor(31, 31, 31);
    QTest::newRow("two blanks") << 26 << "Grau  5%" << QColor(240, 240, 240);
    QTest::newRow("blue-grey") << 27 << "Blaugrau" << QColor(230, 230, 255);
    QTest::newRow("tinted family") << 59 << QString::fromUtf8("Türkis 8") << QColor(0, 74, 74);
    QTest::newRow("four-shade family") << 83 << "Orange 4" << QColor(255, 204, 153);
    QTest::newRow("last") << 91 << "Seeblau" << QColor(0, 102, 204);
}

void TestColor::tableHoldsTheNamedPalette()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QCOMPARE(PvColor::paletteTable[index].name, name);
    QCOMPARE(PvColor::paletteTable[index].color, color);
}

void TestColor::tableEntriesAreOpaqueAndNamedOnce()
{
    QSet<QString> names;
    for (const PvNamedColor &entry : PvColor::paletteTable) {
        // Both conditions are needed: an invalid QColor also reports alpha 255, so the alpha check
        // alone would let an unfilled entry pass.
        QVERIFY2(entry.color.isValid() && entry.color.alpha() == 255, qPrintable(entry.name));
        QVERIFY2(!names.contains(entry.name), qPrintable(entry.name));
        names.insert(entry.name);
    }
}

void TestColor::nearestGrey_data()
{
    QTest::addColumn<int>("lightness");
    QTest::addColumn<QColor>("grey");
    QTest::newRow("darkest") << 0 << QColor(Qt::black);
    QTest::newRow("lightest") << 255 << QColor(Qt::white);
    // 235 is 5 away from both 230 and 240, so only the order in the table decides.
    QTest::newRow("tie goes to the lower index") << 235 << QColor(230, 230, 230);
    // Qt::darkGray is (128, 128, 128), an exact hit, while the scale step 127 used in the next row
    // is 1 away.
    QTest::newRow("standard grey before the scale") << 128 << QColor(Qt::darkGray);
    QTest::newRow("scale step") << 127 << QColor(127, 127, 127);
    // Blue-grey has lightness 242 but is too saturated to count as a grey.
    QTest::newRow("blue-grey is no grey") << 243 << QColor(240, 240, 240);
    // A lightness above 255 is not refused; it gets the lightest grey.
    QTest::newRow("out of range") << 400 << QColor(Qt::white);
}

void TestColor::nearestGrey()
{
    QFETCH(int, lightness);
    QFETCH(QColor, grey);
    QCOMPARE(PvColor::nearestGrey(lightness), grey);
}

void TestColor::disabledGrey_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("grey");
    // The grey is held between 140 and 220, and the alpha passes through unchanged, here 40.
    QTest::newRow("white is capped") << QColor(255, 255, 255, 40) << QColor(220, 220, 220, 40);
    QTest::newRow("black is raised") << QColor(0, 0, 0) << QColor(140, 140, 140);
    // A plain average of the channels would be 180. The weights of qGray, 11, 16 and 5 out of 32,
    // give 5880 / 32 = 183.75, cut to 183.
    QTest::newRow("weighted") << QColor(200, 180, 160, 128) << QColor(183, 183, 183, 128);
}

void TestColor::disabledGrey()
{
    QFETCH(QColor, color);
    QFETCH(QColor, grey);
    QCOMPARE(PvColor::disabledGrey(color), grey);
}

void TestColor::noColorIsJudgedByRgb()
{
    // Red 2 with green and blue 0 means no colour, whatever the alpha. Black differs from it only
    // by those 2 steps of red, so the comparison must be exact.
    QVERIFY(PvColor::isNoColor(Pv::noColor));
    QVERIFY(PvColor::isNoColor(QColor(2, 0, 0, 0)));
    QVERIFY(PvColor::isNoColor(QColor(2, 0, 0, 128)));
    QVERIFY(!PvColor::isNoColor(Pv::mixedColor));
    QVERIFY(!PvColor::isNoColor(QColor(Qt::black)));
}

void TestColor::brushConversions()
{
    // A default QBrush has no pattern but still holds black. The flag decides whether such a brush
    // yields that black or Pv::noColor.
    QCOMPARE(PvColor::colorFromBrush(QBrush(), false), QColor(Qt::black));
    QCOMPARE(PvColor::colorFromBrush(QBrush(), true), Pv::noColor);
    QCOMPARE(PvColor::colorFromBrush(QBrush(QColor(1, 2, 3, 4)), true), QColor(1, 2, 3, 4));

    // The way back also ignores alpha: the no-colour value with alpha 7 still gives an empty
    // brush, while a real colour keeps its alpha of 100.
    QCOMPARE(PvColor::brushFromColor(QColor(2, 0, 0, 7)).style(), Qt::NoBrush);
    const QBrush red = PvColor::brushFromColor(QColor(255, 0, 0, 100));
    QCOMPARE(red.style(), Qt::SolidPattern);
    QCOMPARE(red.color(), QColor(255, 0, 0, 100));
}

namespace {
// The smallest style value: one colour, merged as pen, brush and font merge theirs.
struct Shade
{
    QColor color;
    void merge(const Shade &other) { Pv::mergeColor(color, other.color); }
};

// Stands for a drawing element that may lack the value. Its colour is set even when defined is
// false, so a value read by mistake shows up in the merged result.
struct Element
{
    bool defined;
    QColor color;
    bool hasShade() const { return defined; }
    Shade shade() const { return Shade{color}; }
};
} // namespace

// Lets QVector<Element> serve as a test data column; QFETCH could not read the type back without
// it.
Q_DECLARE_METATYPE(Element)

void TestColor::mergeValuesStartsFromTheFirstValue_data()
{
    QTest::addColumn<QVector<Element>>("elements");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QColor>("merged");
    // Must match the colour the test function gives its Shade, because the rows without a value
    // expect that colour back untouched.
    const QColor start(Qt::black);
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    QTest::newRow("none has one keeps the start") << QVector<Element>{{false, red}} << false << start;
    QTest::newRow("no elements") << QVector<Element>{} << false << start;
    // Merged into the start value, a single red would come out mixed.
    QTest::newRow("first is taken whole") << QVector<Element>{{true, red}} << true << red;
    QTest::newRow("agreeing values") << QVector<Element>{{true, red}, {true, red}} << true << red;
    QTest::newRow("differing values mix") << QVector<Element>{{true, red}, {true, blue}} << true
                                          << QColor(Pv::mixedColor.red(), 0, 0);
    // The skipped elements are blue, so merging even one of them would turn the expected red into
    // a mix.
    QTest::newRow("elements without one are skipped")
        << QVector<Element>{{false, blue}, {true, red}, {false, blue}, {true, red}} << true << red;
}

void TestColor::mergeValuesStartsFromTheFirstValue()
{
    QFETCH(QVector<Element>, elements);
    QFETCH(bool, found);
    QFETCH(QColor, merged);
    Shade shade{QColor(Qt::black)};
    // The result tells whether at least one element had the value. The two member pointers tell
    // the template how to ask an element for it and how to fetch it.
    QCOMPARE(Pv::mergeValues(shade, elements, &Element::hasShade, &Element::shade), found);
    // rgb() reports full opacity for either colour, so this compares red, green and blue and
    // leaves alpha out.
    QCOMPARE(shade.color.rgb(), merged.rgb());
}

PV_TEST_MAIN(TestColor)
#include "tst_color.moc"
