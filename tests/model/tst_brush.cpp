/*
 * Tests how a PvBrush becomes a QBrush, how its gradient codes split into direction and variant,
 * and how fills are repaired, changed and merged when edited. Small helpers build a fill from
 * plain numbers. Its cachedBrush then gives a pointer to a shared QBrush, or null if there is
 * nothing to paint with, and comparing these pointers shows which fills share a cache entry. The
 * cache belongs to the class and not to one brush, so it is emptied before each test, while the
 * colour table is set up once before the first.
 */
#include "PvTest.h"

#include "PvBrush.h"
#include "PvColor.h"

#include <QBrush>
#include <QGradient>
#include <QImage>

namespace {

// Works on a copy, so constants such as Pv::noColor can be passed in and stay unchanged.
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// The style is a plain int cast without a check, so that tables can also pass numbers outside the
// enum, such as 6.
PvBrush brush(int style, const QColor &color, const QColor &bkColor = Pv::noColor)
{
    PvBrush b;
    b.style = PvBrush::BrushStyle(style);
    b.color = color;
    b.bkColor = bkColor;
    return b;
}

// Sets the gradient code on top of brush; pattern and texture keep the values of a default
// PvBrush. Swapped codes such as 102 come in through the same cast.
PvBrush gradientBrush(int code, const QColor &color, const QColor &bkColor)
{
    PvBrush b = brush(PvBrush::GradientFill, color, bkColor);
    b.gradient = PvBrush::GradientStyle(code);
    return b;
}

// Like gradientBrush, but for hatches: the pattern may be a number without an image, such as 15.
PvBrush hatchBrush(int pattern, const QColor &color, const QColor &bkColor)
{
    PvBrush b = brush(PvBrush::PatternFill, color, bkColor);
    b.pattern = PvBrush::PatternStyle(pattern);
    return b;
}

// A change in which no field is defined; tests define the one field they change.
PvBrush emptyChange()
{
    PvBrush change;
    change.style = PvBrush::UndefinedFill;
    change.pattern = PvBrush::UndefinedPattern;
    change.gradient = PvBrush::UndefinedGradient;
    change.texture = PvBrush::UndefinedTexture;
    // The colour has two parts that can be undefined separately, its RGB and its alpha, so both
    // markers are set. The background has only the one marker.
    change.color = withAlpha(Pv::mixedColor, Pv::undefinedAlpha);
    change.bkColor = Pv::mixedColor;
    return change;
}

// Negates operator!=, so equal here means whatever that operator compares.
bool same(const PvBrush &a, const PvBrush &b)
{
    return !(a != b);
}

} // namespace

class TestBrush : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void defaultBrushFillsNothing();
    void noBrush_data();
    void noBrush();
    void solidBrushIsCached();
    void hatchRecolouring_data();
    void hatchRecolouring();
    void hatchScale();
    void hatchKeysKeepFillsApart();
    void clearCacheDropsScaledBrushes();
    void gradientGeometry_data();
    void gradientGeometry();
    void swappedGradient();
    void singleColorGradient();
    void gradientDirections_data();
    void gradientDirections();
    void setGradientDirection_data();
    void setGradientDirection();
    void setFillCode_data();
    void setFillCode();
    void singleColorMarker();
    void textureTakesColourAlpha();
    void unknownImagesGiveNoBrush();
    void standInColours();
    void normalizeRepairsUndefinedFields();
    void applyTakesOnlyDefinedFields();
    void mergeSummarisesSelection();
    void setColorUnlessNone();
};

// Qt Test calls this once, before the first test function.
void TestBrush::initTestCase()
{
    PvColor::initColorTable();
}

// Runs before each test function and each row of a table, so no test is served a brush that
// another one made, perhaps at another scale.
void TestBrush::init()
{
    PvBrush::clearCache();
}

void TestBrush::defaultBrushFillsNothing()
{
    const PvBrush b;
    QCOMPARE(int(b.style), 1);
    QCOMPARE(int(b.pattern), 5);
    QCOMPARE(int(b.gradient), 1);
    QCOMPARE(int(b.texture), 1);
    QCOMPARE(b.color, QColor(Qt::black));
    QCOMPARE(b.bkColor, Pv::noColor);
    // Nothing to paint has two forms: a null pointer from cachedBrush and a Qt::NoBrush brush from
    // toQBrush.
    QVERIFY(!b.cachedBrush(1));
    QCOMPARE(b.toQBrush().style(), Qt::NoBrush);

    // Building from a colour sets the style to solid and leaves the pattern at its default of 5.
    const PvBrush solid(QColor(Qt::red));
    QCOMPARE(int(solid.style), int(PvBrush::SolidFill));
    QCOMPARE(int(solid.pattern), 5);
    QCOMPARE(solid.color, QColor(Qt::red));
}

void TestBrush::noBrush_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<int>("gradient");
    QTest::addColumn<int>("texture");
    QTest::newRow("undefined style") << 0 << 1 << 1 << 1;
    QTest::newRow("unknown style") << 6 << 1 << 1 << 1;
    // From here on each row has one bad code, the one its style uses; the other codes are a valid
    // 1. A null brush can therefore come only from the bad one.
    QTest::newRow("hatch without pattern") << 3 << 0 << 1 << 1;
    QTest::newRow("gradient without code") << 4 << 1 << 0 << 1;
    // Codes 50 and 100 lie in the gap between the plain gradients, 1 to 24, and the swapped ones,
    // 101 to 124.
    QTest::newRow("gradient code 50") << 4 << 1 << 50 << 1;
    QTest::newRow("gradient code 100") << 4 << 1 << 100 << 1;
    QTest::newRow("texture without code") << 5 << 1 << 1 << 0;
}

void TestBrush::noBrush()
{
    QFETCH(int, style);
    QFETCH(int, pattern);
    QFETCH(int, gradient);
    QFETCH(int, texture);
    PvBrush b = brush(style, Qt::red, Qt::white);
    b.pattern = PvBrush::PatternStyle(pattern);
    b.gradient = PvBrush::GradientStyle(gradient);
    b.texture = PvBrush::TextureStyle(texture);
    QVERIFY(!b.cachedBrush(1));
    QCOMPARE(b.toQBrush().style(), Qt::NoBrush);
    QVERIFY(!b.cachedBrush(1)); // also when served from the cache
}

void TestBrush::solidBrushIsCached()
{
    const PvBrush red(QColor(255, 0, 0, 200));
    const QBrush *first = red.cachedBrush(1);
    QVERIFY(first);
    QCOMPARE(first->style(), Qt::SolidPattern);
    QCOMPARE(first->color(), QColor(255, 0, 0, 200));
    // A different PvBrush object with an equal colour gets the very same pointer, so the cache
    // goes by value. The next check changes only the alpha, by one, and must get another entry.
    QCOMPARE(PvBrush(QColor(255, 0, 0, 200)).cachedBrush(1), first);
    QVERIFY(PvBrush(QColor(255, 0, 0, 201)).cachedBrush(1) != first);
    QCOMPARE(red.toQBrush(), *first);
}

void TestBrush::hatchRecolouring_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("bkColor");
    QTest::addColumn<QColor>("line");
    QTest::addColumn<QColor>("gap");
    QTest::newRow("on none") << QColor(Qt::red) << Pv::noColor << QColor(Qt::red) << QColor(Qt::transparent);
    // The none colour is still recognised with another alpha, so the gaps stay empty.
    QTest::newRow("on half-transparent none") << QColor(Qt::red) << withAlpha(Pv::noColor, 128)
                                              << QColor(Qt::red) << QColor(Qt::transparent);
    QTest::newRow("on white") << QColor(Qt::red) << QColor(Qt::white) << QColor(Qt::red) << QColor(Qt::white);
    // The background's own alpha is not used; the fill colour's alpha applies to all.
    QTest::newRow("on transparent white") << QColor(Qt::red) << QColor(255, 255, 255, 10) << QColor(Qt::red)
                                          << QColor(Qt::white);
    QTest::newRow("half-transparent on none") << QColor(255, 0, 0, 128) << Pv::noColor << QColor(255, 0, 0, 128)
                                              << QColor(Qt::transparent);
    // The opaque white background comes out with alpha 128, taken from the fill colour.
    QTest::newRow("half-transparent on white") << QColor(255, 0, 0, 128) << QColor(Qt::white)
                                               << QColor(255, 0, 0, 128) << QColor(255, 255, 255, 128);
}

void TestBrush::hatchRecolouring()
{
    QFETCH(QColor, color);
    QFETCH(QColor, bkColor);
    QFETCH(QColor, line);
    QFETCH(QColor, gap);
    const QBrush *qbrush = hatchBrush(PvBrush::HorPattern, color, bkColor).cachedBrush(1);
    QVERIFY(qbrush);
    QCOMPARE(qbrush->style(), Qt::TexturePattern);
    const QImage image = qbrush->textureImage();
    QCOMPARE(image.size(), QSize(8, 8));
    // Row 0 of the horizontal hatch is the line, row 1 a gap.
    const auto near = [](const QColor &a, const QColor &b) {
        // Leaves room for rounding: alpha may be off by 1 and each channel by 2. In a fully
        // transparent pixel the RGB has no meaning and is not compared.
        return qAbs(a.alpha() - b.alpha()) <= 1 && (a.alpha() == 0 || (qAbs(a.red() - b.red()) <= 2
                    && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2));
    };
    QVERIFY2(near(image.pixelColor(3, 0), line), qPrintable(image.pixelColor(3, 0).name(QColor::HexArgb)));
    QVERIFY2(near(image.pixelColor(3, 1), gap), qPrintable(image.pixelColor(3, 1).name(QColor::HexArgb)));
}

void TestBrush::hatchScale()
{
    const QBrush *qbrush = hatchBrush(PvBrush::Dense4Pattern, Qt::black, Qt::white).cachedBrush(3);
    QVERIFY(qbrush);
    // The tile is 8 pixels wide and high at scale 1, so scale 3 gives 24.
    QCOMPARE(qbrush->textureImage().size(), QSize(24, 24));
}

void TestBrush::hatchKeysKeepFillsApart()
{
    // The two fills differ in the pattern and, by one, in the background's alpha. A key in which
    // these parts overlapped could take one fill for the other.
    const QBrush *a = hatchBrush(PvBrush::HorPattern, Qt::red, QColor(0, 0, 255, 255)).cachedBrush(1);
    const QBrush *b = hatchBrush(PvBrush::VerPattern, Qt::red, QColor(0, 0, 255, 254)).cachedBrush(1);
    QVERIFY(a && b && a != b);
    // The vertical hatch has its line in column 0. Red at row 3, away from the line in row 0 of
    // the horizontal hatch, shows that this brush got its own picture.
    QCOMPARE(b->textureImage().pixelColor(0, 3), QColor(Qt::red));
    QCOMPARE(hatchBrush(PvBrush::HorPattern, Qt::red, QColor(0, 0, 255, 255)).cachedBrush(1), a);
    // The background's alpha does not change how a hatch looks, yet it is part of the key, so
    // these two fills have separate entries.
    QVERIFY(hatchBrush(PvBrush::HorPattern, Qt::red, QColor(0, 0, 255, 254)).cachedBrush(1) != a);
}

void TestBrush::clearCacheDropsScaledBrushes()
{
    // The scale is not in the keys: without clearing, a preview's brush would be served on screen.
    PvBrush texture = brush(PvBrush::TextureFill, Qt::black);
    texture.texture = PvBrush::TextureStyle(6);
    const PvBrush hatch = hatchBrush(PvBrush::CrossPattern, Qt::black, Qt::white);
    QCOMPARE(texture.cachedBrush(2)->textureImage().width(), 256);
    QCOMPARE(hatch.cachedBrush(2)->textureImage().width(), 16);
    // Asked for at scale 1 but still 16 pixels wide, because the entry made at scale 2 is served.
    QCOMPARE(hatch.cachedBrush(1)->textureImage().width(), 16);
    // Code that changes the scale has to do the same. Afterwards both brushes are built anew, 128
    // and 8 pixels wide instead of 256 and 16.
    PvBrush::clearCache();
    QCOMPARE(texture.cachedBrush(1)->textureImage().width(), 128);
    QCOMPARE(hatch.cachedBrush(1)->textureImage().width(), 8);
}

void TestBrush::gradientGeometry_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("start");  // linear start, radial or conical centre
    QTest::addColumn<QPointF>("finish"); // linear final stop; radial (radius, 0); conical (angle, 0)
    QTest::addColumn<QVector<qreal>>("stops");
    const QVector<qreal> two{0, 1};
    // Codes come in groups of four per direction: 1 to 4 horizontal, 5 to 8 vertical, and so on up
    // to 21 to 24 conical. Within the horizontal group the first has two stops and the others add
    // a middle stop at 1/2, 1/3 and 2/3.
    QTest::newRow("horizontal") << 1 << int(QGradient::LinearGradient) << QPointF(0, 0) << QPointF(1, 0) << two;
    QTest::newRow("horizontal three stops") << 2 << int(QGradient::LinearGradient) << QPointF(0, 0) << QPointF(1, 0)
                                            << QVector<qreal>{0, 0.5, 1};
    QTest::newRow("horizontal third") << 3 << int(QGradient::LinearGradient) << QPointF(0, 0) << QPointF(1, 0)
                                      << QVector<qreal>{0, 1.0 / 3.0, 1};
    QTest::newRow("horizontal two thirds") << 4 << int(QGradient::LinearGradient) << QPointF(0, 0) << QPointF(1, 0)
                                           << QVector<qreal>{0, 2.0 / 3.0, 1};
    QTest::newRow("vertical") << 5 << int(QGradient::LinearGradient) << QPointF(0, 0) << QPointF(0, 1) << two;
    QTest::newRow("vertical three stops") << 6 << int(QGradient::LinearGradient) << QPointF(0, 0) << QPointF(0, 1)
                                          << QVector<qreal>{0, 0.5, 1};
    QTest::newRow("diagonal") << 9 << int(QGradient::LinearGradient) << QPointF(0, 0) << QPointF(1, 1) << two;
    // Code 16 is the last of its group and so has the middle stop at 2/3, as code 4 does. It runs
    // from the top right corner to the bottom left.
    QTest::newRow("anti-diagonal") << 16 << int(QGradient::LinearGradient) << QPointF(1, 0) << QPointF(0, 1)
                                   << QVector<qreal>{0, 2.0 / 3.0, 1};
    QTest::newRow("radial") << 17 << int(QGradient::RadialGradient) << QPointF(0.5, 0.5) << QPointF(0.5, 0) << two;
    QTest::newRow("radial 0.666") << 18 << int(QGradient::RadialGradient) << QPointF(0.5, 0.5) << QPointF(0.666, 0)
                                  << two;
    QTest::newRow("radial top left") << 19 << int(QGradient::RadialGradient) << QPointF(0.25, 0.25) << QPointF(1, 0)
                                     << two;
    QTest::newRow("radial top right") << 20 << int(QGradient::RadialGradient) << QPointF(0.75, 0.25)
                                      << QPointF(1, 0) << two;
    QTest::newRow("conical") << 21 << int(QGradient::ConicalGradient) << QPointF(0.5, 0.5) << QPointF(0, 0) << two;
    QTest::newRow("conical 180") << 22 << int(QGradient::ConicalGradient) << QPointF(0.5, 0.5) << QPointF(180, 0)
                                 << two;
    QTest::newRow("conical 45") << 23 << int(QGradient::ConicalGradient) << QPointF(0.5, 0.5) << QPointF(45, 0)
                                << two;
    QTest::newRow("conical 135") << 24 << int(QGradient::ConicalGradient) << QPointF(0.5, 0.5) << QPointF(135, 0)
                                 << two;
}

void TestBrush::gradientGeometry()
{
    QFETCH(int, code);
    QFETCH(int, type);
    QFETCH(QPointF, start);
    QFETCH(QPointF, finish);
    QFETCH(QVector<qreal>, stops);
    const QColor a(Qt::red);
    const QColor b(Qt::blue);
    const QBrush *qbrush = gradientBrush(code, a, b).cachedBrush(1);
    QVERIFY(qbrush);
    const QGradient *gradient = qbrush->gradient();
    QVERIFY(gradient);
    QCOMPARE(int(gradient->type()), type);
    // Coordinates are fractions of the filled shape's bounding box, which lets one cached brush
    // serve shapes of different sizes.
    QCOMPARE(gradient->coordinateMode(), QGradient::ObjectBoundingMode);
    // The casts below rest on the type check above, which leaves the function if the gradient is
    // of another kind.
    if (type == QGradient::LinearGradient) {
        const auto *linear = static_cast<const QLinearGradient *>(gradient);
        QCOMPARE(linear->start(), start);
        QCOMPARE(linear->finalStop(), finish);
    } else if (type == QGradient::RadialGradient) {
        const auto *radial = static_cast<const QRadialGradient *>(gradient);
        QCOMPARE(radial->center(), start);
        QCOMPARE(radial->focalPoint(), start);
        QCOMPARE(radial->radius(), finish.x());
    } else {
        const auto *conical = static_cast<const QConicalGradient *>(gradient);
        QCOMPARE(conical->center(), start);
        QCOMPARE(conical->angle(), finish.x());
    }
    const QGradientStops got = gradient->stops();
    // Has to come before the loop, which uses the same index in both lists.
    QCOMPARE(got.size(), stops.size());
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].first, stops[i]);
        // The colours alternate, starting with the fill colour: three stops give red, blue, red.
        QCOMPARE(got[i].second, i % 2 ? b : a);
    }
}

void TestBrush::swappedGradient()
{
    const QColor a(Qt::red);
    const QColor b(Qt::blue);
    // Code 102 is gradient 2 with its colours swapped: blue, red, blue instead of red, blue, red.
    // The direction stays horizontal, and plain and swapped codes have separate cache entries.
    const QBrush *qbrush = gradientBrush(102, a, b).cachedBrush(1);
    QVERIFY(qbrush && qbrush->gradient());
    const QGradientStops stops = qbrush->gradient()->stops();
    QCOMPARE(stops.size(), 3);
    QCOMPARE(stops[0], qMakePair(qreal(0), b));
    QCOMPARE(stops[1], qMakePair(qreal(0.5), a));
    QCOMPARE(stops[2], qMakePair(qreal(1), b));
    QCOMPARE(static_cast<const QLinearGradient *>(qbrush->gradient())->finalStop(), QPointF(1, 0));
    QVERIFY(gradientBrush(2, a, b).cachedBrush(1) != qbrush);
    QVERIFY(gradientBrush(124, a, b).cachedBrush(1));
}

void TestBrush::singleColorGradient()
{
    const QColor red(255, 0, 0, 100);
    // A grey background with alpha 128 is a marker, not a colour: the gradient has one colour and
    // runs to a lighter or darker shade of it. A marker of 255 ends in white, with the fill
    // colour's alpha of 100 and not the marker's 128.
    const QBrush *toWhite = gradientBrush(1, red, QColor(255, 255, 255, 128)).cachedBrush(1);
    QVERIFY(toWhite && toWhite->gradient());
    QGradientStops stops = toWhite->gradient()->stops();
    QCOMPARE(stops[0].second, red);
    QCOMPARE(stops[1].second.rgba(), qRgba(255, 255, 255, 100));

    // A darker shade of the same hue and saturation, lightness taken from the marker's red.
    const QBrush *darker = gradientBrush(1, QColor(255, 0, 0), QColor(64, 64, 64, 128)).cachedBrush(1);
    // Pure red has hue 0 and saturation 255. With the marker's 64 as lightness it becomes a dark
    // red of about (128, 0, 0), opaque like the fill colour.
    const QColor second = darker->gradient()->stops()[1].second;
    QCOMPARE(second.hslHue(), 0);
    QCOMPARE(second.hslSaturation(), 255);
    QCOMPARE(second.lightness(), 64);
    QCOMPARE(second.alpha(), 255);

    // A second colour of the same grey but opaque is a two-colour gradient.
    const QBrush *twoColors = gradientBrush(1, QColor(255, 0, 0), QColor(64, 64, 64)).cachedBrush(1);
    QCOMPARE(twoColors->gradient()->stops()[1].second, QColor(64, 64, 64));
}

void TestBrush::gradientDirections_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("variant");
    // These rows follow one rule. After taking 100 off a swapped code, the direction is (code - 1)
    // / 4 + 1 and the variant is twice the remainder, plus 1 if swapped. Code 103 becomes 3:
    // direction 1, remainder 2, variant 5.
    QTest::newRow("first") << 1 << 1 << 0;
    QTest::newRow("first swapped") << 101 << 1 << 1;
    QTest::newRow("third of horizontal") << 3 << 1 << 4;
    QTest::newRow("third swapped") << 103 << 1 << 5;
    QTest::newRow("last of vertical") << 8 << 2 << 6;
    QTest::newRow("radial") << 17 << 5 << 0;
    QTest::newRow("conical last swapped") << 124 << 6 << 7;
    // Codes that name no gradient give direction 0 and variant 0. Variant 0 is also that of a
    // valid first code, so only the direction tells the two apart.
    QTest::newRow("undefined") << 0 << 0 << 0;
    QTest::newRow("gap below swapped") << 100 << 0 << 0;
    QTest::newRow("past the table") << 25 << 0 << 0;
    QTest::newRow("past the swapped table") << 125 << 0 << 0;
}

void TestBrush::gradientDirections()
{
    QFETCH(int, code);
    QFETCH(int, direction);
    QFETCH(int, variant);
    PvBrush b;
    b.gradient = PvBrush::GradientStyle(code);
    QCOMPARE(b.gradientDirection(), direction);
    QCOMPARE(b.gradientVariant(), variant);
}

void TestBrush::setGradientDirection_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("result");
    // The variant is carried over to the new direction. Code 103 has variant 5, the third of its
    // group and swapped; the radial group starts at 17, so the third is 19, and swapped 119.
    QTest::newRow("variant 5 to radial") << 103 << 5 << 119;
    QTest::newRow("no direction takes the first code") << 0 << 5 << 17;
    // Code 50 names no gradient and so has no variant to keep. The result is the first code of the
    // vertical group, 5.
    QTest::newRow("invalid code takes the first code") << 50 << 2 << 5;
    QTest::newRow("variant 0 to conical") << 1 << 6 << 21;
    QTest::newRow("variant 7 to horizontal") << 124 << 1 << 104;
    QTest::newRow("swapped variant to vertical") << 118 << 2 << 106;
    QTest::newRow("same direction changes nothing") << 102 << 1 << 102;
    // Direction 0 is a valid request that clears the code, while numbers outside 0 to 6 leave it
    // as it was.
    QTest::newRow("direction 0 clears") << 22 << 0 << 0;
    QTest::newRow("direction 7 is ignored") << 22 << 7 << 22;
    QTest::newRow("negative direction is ignored") << 22 << -1 << 22;
}

void TestBrush::setGradientDirection()
{
    QFETCH(int, code);
    QFETCH(int, direction);
    QFETCH(int, result);
    PvBrush b;
    b.gradient = PvBrush::GradientStyle(code);
    b.setGradientDirection(direction);
    QCOMPARE(int(b.gradient), result);
}

void TestBrush::setFillCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("stored");
    QTest::newRow("undefined") << 0 << 0;
    QTest::newRow("last plain") << 24 << 24;
    // A code outside 0 to 24 and 101 to 124 is stored as 1, the first gradient, while 0 is kept as
    // undefined.
    QTest::newRow("past plain") << 25 << 1;
    QTest::newRow("gap") << 100 << 1;
    QTest::newRow("first swapped") << 101 << 101;
    QTest::newRow("last swapped") << 124 << 124;
    QTest::newRow("past swapped") << 125 << 1;
    QTest::newRow("negative") << -3 << 1;
}

void TestBrush::setFillCode()
{
    QFETCH(int, code);
    QFETCH(int, stored);
    PvBrush b;
    // Starts from 7, a value no row expects, so a call that stored nothing would be noticed.
    b.gradient = PvBrush::GradientStyle(7);
    b.setFillCode(code);
    QCOMPARE(int(b.gradient), stored);
}

void TestBrush::singleColorMarker()
{
    PvBrush b = gradientBrush(1, Qt::red, QColor(10, 20, 31));
    QVERIFY(!b.isSingleColor());
    b.setSingleColor(true);
    // Switching to one colour makes a single grey out of the three channels, 20 for (10, 20, 31),
    // and adds the marker's alpha of 128. The former second colour is lost.
    QCOMPARE(b.bkColor, QColor(20, 20, 20, 128));
    QVERIFY(b.isSingleColor());

    b.bkColor = QColor(235, 235, 235, 128);
    b.setSingleColor(false);
    // Switching back gives an opaque grey held to 230, so a marker of 235 ends as 230. A
    // background that is no marker, like the blue below, is left alone.
    QCOMPARE(b.bkColor, QColor(230, 230, 230));
    b.bkColor = QColor(Qt::blue);
    b.setSingleColor(false);
    QCOMPARE(b.bkColor, QColor(Qt::blue));

    PvBrush grey = gradientBrush(1, Qt::red, QColor(90, 90, 90));
    grey.convertGreyToSingleColor();
    // Only an opaque grey in a gradient becomes a marker. One channel off by one, 90, 90, 91, is
    // enough to keep it a second colour, and in a hatch even a true grey stays.
    QCOMPARE(grey.bkColor, QColor(90, 90, 90, 128));
    PvBrush notGrey = gradientBrush(1, Qt::red, QColor(90, 90, 91));
    notGrey.convertGreyToSingleColor();
    QCOMPARE(notGrey.bkColor, QColor(90, 90, 91));
    PvBrush hatch = hatchBrush(1, Qt::red, QColor(90, 90, 90));
    hatch.convertGreyToSingleColor();
    QCOMPARE(hatch.bkColor, QColor(90, 90, 90));
}

void TestBrush::textureTakesColourAlpha()
{
    PvBrush b = brush(PvBrush::TextureFill, QColor(0, 0, 255, 128));
    b.texture = PvBrush::TextureStyle(5);
    // The picture as stored serves as the reference; at scale 1 the brush's pixels can be compared
    // with it position by position.
    const QImage original(QStringLiteral(":/textures/Walnut.jpg"));
    const QBrush *qbrush = b.cachedBrush(1);
    QVERIFY(qbrush);
    QCOMPARE(qbrush->style(), Qt::TexturePattern);
    const QColor texel = qbrush->textureImage().pixelColor(10, 10);
    // The fill colour gives only its alpha. The red channel stays that of the picture, although
    // the fill colour is pure blue.
    QVERIFY(qAbs(texel.alpha() - 128) <= 1);
    QVERIFY(qAbs(texel.red() - original.pixelColor(10, 10).red()) <= 2);

    // The texture key holds the alpha only: another RGB of that alpha shares the brush.
    PvBrush other = b;
    other.color = QColor(255, 0, 0, 128);
    QCOMPARE(other.cachedBrush(1), qbrush);
    // A new alpha changes the key, so the call gives a different brush.
    other.color.setAlpha(255);
    QVERIFY(other.cachedBrush(1) != qbrush);
}

void TestBrush::unknownImagesGiveNoBrush()
{
    // The expected message must be announced before the call that causes it, and Qt Test fails the
    // test if it never arrives.
    QTest::ignoreMessage(QtWarningMsg, "No hatch pattern 15");
    QVERIFY(!hatchBrush(15, Qt::red, Qt::white).cachedBrush(1));
    PvBrush texture = brush(PvBrush::TextureFill, Qt::red);
    texture.texture = PvBrush::TextureStyle(33);
    QTest::ignoreMessage(QtWarningMsg, "No texture 33");
    QVERIFY(!texture.cachedBrush(1));
    QCOMPARE(texture.toQBrush().style(), Qt::NoBrush);
    // Without a picture the colour that stands for the texture is black, not the red of the fill.
    QCOMPARE(texture.textureColor(), QColor(Qt::black));
}

void TestBrush::standInColours()
{
    // Dense1 leaves one gap pixel per tile, at the top left; (7, 7) is a line pixel.
    QCOMPARE(hatchBrush(PvBrush::Dense1Pattern, QColor(255, 0, 0, 128), Qt::white).patternColor(),
             QColor(Qt::red));
    // Pixel (7, 7) lies in a gap of the horizontal hatch, so here the background stands for the
    // fill. The Dense1 case above gets the line colour, made opaque although the fill has alpha
    // 128.
    QCOMPARE(hatchBrush(PvBrush::HorPattern, Qt::red, Qt::white).patternColor(), QColor(Qt::white));

    PvBrush texture = brush(PvBrush::TextureFill, QColor(0, 0, 0, 10));
    texture.texture = PvBrush::TextureStyle(1);
    const QImage image(QStringLiteral(":/textures/WhiteMarble.jpg"));
    // The fast scaling to one pixel picks a pixel of the picture instead of averaging it, so the
    // expected value has to be made the same way. The fill's alpha of 10 must not show in the
    // result.
    QColor expected = image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::FastTransformation).pixelColor(0, 0);
    QCOMPARE(texture.textureColor(), expected);
    QCOMPARE(texture.textureColor().alpha(), 255);
}

void TestBrush::normalizeRepairsUndefinedFields()
{
    PvBrush b = emptyChange();
    b.normalize();
    QCOMPARE(int(b.style), int(PvBrush::SolidFill));
    // An undefined pattern is repaired to 1, which is not the 5 of a default PvBrush.
    QCOMPARE(int(b.pattern), 1);
    QCOMPARE(int(b.gradient), 1);
    QCOMPARE(int(b.texture), 1);
    QCOMPARE(b.color, QColor(Qt::white));
    QCOMPARE(b.bkColor, Pv::noColor);

    PvBrush gradient = gradientBrush(3, QColor(0, 0, 255, 1), withAlpha(Pv::noColor, 50));
    gradient.normalize();
    // An alpha of 1 counts as undefined, the value merge leaves where alphas differ, and is
    // repaired to opaque.
    QCOMPARE(gradient.color, QColor(Qt::blue));
    // A gradient cannot run to none, so a none background becomes the white marker: a gradient of
    // one colour that ends in white.
    QCOMPARE(gradient.bkColor, QColor(255, 255, 255, 128));
    QVERIFY(gradient.isSingleColor());

    PvBrush invalid = hatchBrush(2, QColor(), QColor());
    invalid.normalize();
    // Invalid QColor values are repaired like undefined ones, to white for the fill and none for
    // the background.
    QCOMPARE(invalid.color, QColor(Qt::white));
    QCOMPARE(invalid.bkColor, Pv::noColor);
}

void TestBrush::applyTakesOnlyDefinedFields()
{
    PvBrush target = hatchBrush(PvBrush::CrossPattern, QColor(0, 0, 255, 200), Qt::yellow);
    // Values other than the defaults, so that a change which wrongly overwrote an undefined field
    // would show.
    target.gradient = PvBrush::GradientStyle(7);
    target.texture = PvBrush::TextureStyle(9);

    PvBrush gradient = emptyChange();
    gradient.style = PvBrush::GradientFill;
    PvBrush switched = target;
    switched.apply(gradient);
    PvBrush expected = target;
    expected.style = PvBrush::GradientFill;
    QVERIFY(same(switched, expected));

    PvBrush alpha = emptyChange();
    // The RGB is left undefined and only the alpha is defined, so the blue stays and its alpha
    // goes from 200 to 50.
    alpha.color = withAlpha(Pv::mixedColor, 50);
    PvBrush faded = target;
    faded.apply(alpha);
    QCOMPARE(faded.color, QColor(0, 0, 255, 50));
    QCOMPARE(faded.bkColor, QColor(Qt::yellow));

    // The lightness marker travels whole, alpha included.
    PvBrush marker = emptyChange();
    marker.bkColor = QColor(200, 200, 200, 128);
    PvBrush single = target;
    single.apply(marker);
    QCOMPARE(single.bkColor, QColor(200, 200, 200, 128));
    QCOMPARE(int(single.pattern), int(PvBrush::CrossPattern));
}

void TestBrush::mergeSummarisesSelection()
{
    PvBrush none;
    const PvBrush blue(QColor(Qt::blue));
    none.merge(blue);
    // The two styles differ, so the merged style is undefined. The colour is that of the blue
    // brush, as a brush without a fill has no colour that counts; the next case shows the same
    // with the roles changed.
    QCOMPARE(int(none.style), 0);
    QCOMPARE(none.color, QColor(Qt::blue));

    PvBrush filled = blue;
    filled.merge(PvBrush());
    QCOMPARE(int(filled.style), 0);
    QCOMPARE(filled.color, QColor(Qt::blue));

    PvBrush a = hatchBrush(1, QColor(255, 0, 0, 255), QColor(0, 255, 0, 255));
    PvBrush b = hatchBrush(2, QColor(255, 0, 0, 100), QColor(0, 255, 0, 254));
    a.merge(b);
    QCOMPARE(int(a.style), int(PvBrush::PatternFill));
    QCOMPARE(int(a.pattern), 0);
    QCOMPARE(int(a.gradient), 1);
    // Same RGB but alphas of 255 and 100: the red is kept and the alpha becomes 1, meaning
    // undefined.
    QCOMPARE(a.color, QColor(255, 0, 0, 1));
    // The background has no separate mark for its alpha, so a difference of one in it makes the
    // whole colour mixed.
    QCOMPARE(a.bkColor, Pv::mixedColor);

    PvBrush c = gradientBrush(1, Qt::red, Qt::white);
    c.merge(gradientBrush(2, Qt::green, Qt::white));
    // Fields are merged one by one: the gradient codes and the colours differ and become
    // undefined, while the common white background is kept.
    QCOMPARE(int(c.gradient), 0);
    QCOMPARE(c.color, Pv::mixedColor);
    QCOMPARE(c.bkColor, QColor(Qt::white));
}

void TestBrush::setColorUnlessNone()
{
    PvBrush b(QColor(Qt::red));
    b.setColorUnlessNone(Pv::noColor);
    QCOMPARE(b.color, QColor(Qt::red));
    b.setColorUnlessNone(withAlpha(Pv::noColor, 128));
    // Only the exact none colour is skipped. With alpha 128 it is stored like any other colour,
    // unlike in a hatch, where it still counts as none.
    QCOMPARE(b.color, QColor(2, 0, 0, 128));
    b.setColorUnlessNone(Qt::green);
    QCOMPARE(b.color, QColor(Qt::green));
    QVERIFY(b != PvBrush(QColor(Qt::red)));
    QVERIFY(same(b, PvBrush(QColor(Qt::green))));
}

PV_TEST_MAIN(TestBrush)
#include "tst_brush.moc"
