/*
 * Draws one-colour pixmaps through Pv::drawPixmap into a 400 x 400 image and checks the resulting
 * pixels together with what the call leaves in the caller's cache. The cache is three plain values
 * that a test hands to successive draws, so the order of draws within a test matters: a later one
 * meets what the earlier one stored. An unchanged cacheKey shows that a stored pixmap was reused,
 * a changed one that it was made again. The grey conversion and the centring are tested on their
 * own, without a painter.
 */
#include "PvTest.h"

#include "PvPixmaps.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTransform>

class TestPixmaps : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with the test by the _data suffix and runs the test once for each
    // row, so the two names must change together.
    void greyIsClampedAndKeepsAlpha_data();
    void greyIsClampedAndKeepsAlpha();
    void centring();
    void scrollingReusesTheCache();
    void zoomingResamples();
    void greyCacheIsFilledWithoutResampling();
    void tinyRotationDrawsAxisParallel();
    void rotationFitsTheTarget();
    void largeOneToOnePictureIsDrawnDirectly();
    void nullPictureDrawsNothing();

private:
    struct Cache
    {
        // Holds the scale and rotation without the translation, so that moving a picture leaves it
        // equal.
        QTransform transform;
        QPixmap picture;
        QPixmap grey;
    };
    static void draw(QImage *device, const QTransform &t, const QRectF &target,
                     const QPixmap &pixmap, Cache *cache, bool grey);
};

namespace {

// One colour throughout means that scaling cannot blend different pixels, so the tests can compare
// exact colours inside the picture.
QPixmap solid(int width, int height, const QColor &color)
{
    QPixmap pixmap(width, height);
    pixmap.fill(color);
    return pixmap;
}

QImage canvas()
{
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

// The checks here leave only this helper when they fail: Qt Test records the failure and the
// calling test goes on with its next line.
void TestPixmaps::draw(QImage *device, const QTransform &t, const QRectF &target,
                       const QPixmap &pixmap, Cache *cache, bool grey)
{
    QPainter painter(device);
    painter.setTransform(t);
    const bool view = painter.viewTransformEnabled();
    // A null grey slot is how a caller asks for the coloured picture; with a slot given, the grey
    // one is drawn. The transform and picture slots are passed in both cases.
    Pv::drawPixmap(&painter, target, pixmap, &cache->transform, &cache->picture,
                   grey ? &cache->grey : nullptr);
    QVERIFY(painter.worldMatrixEnabled());
    QCOMPARE(painter.viewTransformEnabled(), view);
    QCOMPARE(painter.transform(), t);
}

void TestPixmaps::greyIsClampedAndKeepsAlpha_data()
{
    QTest::addColumn<QColor>("source");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("white to upper bound") << QColor(Qt::white) << QColor(220, 220, 220);
    QTest::newRow("black to lower bound") << QColor(Qt::black) << QColor(140, 140, 140);
    QTest::newRow("mid grey kept") << QColor(180, 180, 180) << QColor(180, 180, 180);
    // (11 * 40 + 16 * 250 + 5 * 200) / 32 = 170 with the integer shift.
    QTest::newRow("weighted sum") << QColor(40, 250, 200) << QColor(170, 170, 170);
    QTest::newRow("half transparent keeps alpha") << QColor(255, 255, 255, 128)
                                                  << QColor(220, 220, 220, 128);
}

void TestPixmaps::greyIsClampedAndKeepsAlpha()
{
    QFETCH(QColor, source);
    QFETCH(QColor, expected);
    const QPixmap original = solid(4, 3, source);
    const qint64 key = original.cacheKey();
    const QImage grey = Pv::greyPixmap(original, 140, 220).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(grey.size(), QSize(4, 3));
    // The pixmap keeps premultiplied pixels, so a translucent grey may come back one step off.
    const QColor found = grey.pixelColor(2, 1);
    QCOMPARE(found.alpha(), expected.alpha());
    // An opaque colour must match exactly. At alpha 128 the grey 220 is stored as 220 * 128 / 255
    // = 110 and reads back as 110 * 255 / 128 = 219, hence the allowance of one.
    QVERIFY2(qAbs(found.red() - expected.red()) <= (expected.alpha() == 255 ? 0 : 1),
             qPrintable(found.name(QColor::HexArgb)));
    QCOMPARE(found.green(), found.red());
    QCOMPARE(found.blue(), found.red());
    QCOMPARE(original.cacheKey(), key);

    QCOMPARE(qAlpha(Pv::greyPixmap(solid(2, 2, Qt::transparent), 140, 220).toImage().pixel(1, 1)), 0);
}

void TestPixmaps::centring()
{
    const QPixmap big = solid(24, 24, Qt::red);
    // A picture larger than the canvas in both directions comes back as it is, sharing its data,
    // not cut to 20 x 20.
    QCOMPARE(Pv::centeredPixmap(big, 20, 20).cacheKey(), big.cacheKey());

    const QImage centred = Pv::centeredPixmap(solid(16, 16, Qt::red), 22, 22).toImage();
    QCOMPARE(centred.size(), QSize(22, 22));
    QCOMPARE(centred.pixelColor(3, 3), QColor(Qt::red));
    QCOMPARE(centred.pixelColor(18, 18), QColor(Qt::red));
    QCOMPARE(qAlpha(centred.pixel(2, 2)), 0);
    QCOMPARE(qAlpha(centred.pixel(19, 19)), 0);

    // Wider than the canvas: five columns are cut on each side; the odd height rounds toward
    // the top ((20 - 9) / 2 = 5).
    QImage wide(30, 9, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    for (int y = 0; y < 9; ++y) {
        // Columns 5 and 24 are the outermost ones to survive: (30 - 20) / 2 = 5 and 5 + 20 - 1 =
        // 24.
        wide.setPixelColor(5, y, Qt::blue);
        wide.setPixelColor(24, y, Qt::green);
    }
    const QImage cut = Pv::centeredPixmap(QPixmap::fromImage(wide), 20, 20).toImage();
    QCOMPARE(cut.size(), QSize(20, 20));
    QCOMPARE(cut.pixelColor(0, 5), QColor(Qt::blue));
    QCOMPARE(cut.pixelColor(19, 13), QColor(Qt::green));
    QCOMPARE(qAlpha(cut.pixel(0, 4)), 0);
    QCOMPARE(qAlpha(cut.pixel(0, 14)), 0);
}

void TestPixmaps::scrollingReusesTheCache()
{
    QImage device = canvas();
    const QPixmap pixmap = solid(100, 50, Qt::red);
    Cache cache;
    const QRectF target(0, 0, 100, 50);
    // The left factor applies first, so the picture is scaled and then moved by 10.7 and 20.2
    // device pixels, not by twice that.
    draw(&device, QTransform::fromScale(2, 2) * QTransform::fromTranslate(10.7, 20.2), target,
         pixmap, &cache, false);
    QCOMPARE(cache.picture.size(), QSize(200, 100));
    QCOMPARE(cache.transform, QTransform::fromScale(2, 2));
    // Drawn at the device position truncated toward zero.
    QCOMPARE(device.pixelColor(10, 20), QColor(Qt::red));
    QCOMPARE(device.pixelColor(9, 20), QColor(Qt::white));
    QCOMPARE(device.pixelColor(10, 19), QColor(Qt::white));

    const qint64 key = cache.picture.cacheKey();
    device = canvas();
    draw(&device, QTransform::fromScale(2, 2) * QTransform::fromTranslate(150, 250), target,
         pixmap, &cache, false);
    QCOMPARE(cache.picture.cacheKey(), key);
    QCOMPARE(device.pixelColor(150, 250), QColor(Qt::red));
    QCOMPARE(device.pixelColor(349, 349), QColor(Qt::red));
    QCOMPARE(device.pixelColor(149, 250), QColor(Qt::white));
}

void TestPixmaps::zoomingResamples()
{
    QImage device = canvas();
    const QPixmap pixmap = solid(100, 50, Qt::red);
    Cache cache;
    const QRectF target(0, 0, 100, 50);
    draw(&device, QTransform::fromScale(1, 1), target, pixmap, &cache, true);
    const qint64 key = cache.picture.cacheKey();
    const qint64 greyKey = cache.grey.cacheKey();
    QVERIFY(!cache.grey.isNull());

    // The canvas is not cleared here. The pixel checked below, (100, 60), lies outside the first
    // 100 x 50 picture, so only this draw can have coloured it.
    draw(&device, QTransform::fromScale(1.5, 1.5), target, pixmap, &cache, true);
    QVERIFY(cache.picture.cacheKey() != key);
    QVERIFY(cache.grey.cacheKey() != greyKey);
    QCOMPARE(cache.picture.size(), QSize(150, 75));
    QCOMPARE(cache.grey.size(), QSize(150, 75));
    QCOMPARE(cache.transform.m11(), 1.5);
    // The grey picture is the one drawn: red (255, 0, 0) weighs 87, raised to the lower bound.
    QCOMPARE(device.pixelColor(100, 60), QColor(140, 140, 140));
}

void TestPixmaps::greyCacheIsFilledWithoutResampling()
{
    QImage device = canvas();
    const QPixmap pixmap = solid(100, 50, Qt::black);
    Cache cache;
    const QRectF target(0, 0, 100, 50);
    draw(&device, QTransform::fromScale(2, 2), target, pixmap, &cache, false);
    QVERIFY(cache.grey.isNull());
    QCOMPARE(device.pixelColor(50, 50), QColor(Qt::black));

    const qint64 key = cache.picture.cacheKey();
    draw(&device, QTransform::fromScale(2, 2), target, pixmap, &cache, true);
    QCOMPARE(cache.picture.cacheKey(), key);
    QCOMPARE(cache.grey.size(), QSize(200, 100));
    QCOMPARE(device.pixelColor(50, 50), QColor(140, 140, 140));
}

void TestPixmaps::tinyRotationDrawsAxisParallel()
{
    const QPixmap pixmap = solid(100, 50, Qt::red);
    const QRectF target(0, 0, 100, 50);

    QTransform tiny;
    tiny.rotate(0.2); // m12 = sin 0.2 deg = 0.0035
    Cache straight;
    QImage device = canvas();
    draw(&device, tiny * QTransform::fromTranslate(50, 50), target, pixmap, &straight, false);
    QCOMPARE(straight.transform.m12(), 0.0);
    QCOMPARE(straight.transform.m21(), 0.0);
    // m12 and m21 are zeroed but m11 keeps the cosine, 0.999994, so the cached transform is not
    // the plain identity.
    QCOMPARE(straight.transform.m11(), tiny.m11());
    QCOMPARE(straight.picture.size(), QSize(100, 50));

    QTransform turned;
    turned.rotate(5);
    Cache rotated;
    draw(&device, turned * QTransform::fromTranslate(50, 50), target, pixmap, &rotated, false);
    QCOMPARE(rotated.transform.m12(), turned.m12());
    // At 5 degrees the bounding height is 100 * 0.087 + 50 * 0.996 = 58.5, above the 58 asked for;
    // an unturned picture would be 50 high.
    QVERIFY(rotated.picture.height() > 50 + 100 * 0.08);
}

void TestPixmaps::rotationFitsTheTarget()
{
    // A picture drawn into a target twice its size under a quarter turn covers the turned
    // target, not the turned picture.
    const QPixmap pixmap = solid(40, 20, Qt::red);
    QTransform quarter;
    quarter.rotate(90);
    Cache cache;
    QImage device = canvas();
    draw(&device, quarter * QTransform::fromTranslate(200, 100), QRectF(0, 0, 80, 40), pixmap,
         &cache, false);
    QCOMPARE(cache.picture.size(), QSize(40, 80));
    // The quarter turn maps (x, y) to (-y, x), so the 80 x 40 target covers x 160 to 200 and y 100
    // to 180. The picture at its own size would reach just x 180 and y 140 and leave this point
    // white.
    QCOMPARE(device.pixelColor(165, 175), QColor(Qt::red));
    QCOMPARE(device.pixelColor(155, 105), QColor(Qt::white));
}

void TestPixmaps::largeOneToOnePictureIsDrawnDirectly()
{
    QImage device = canvas();
    Cache cache;
    // Fills both slots first, so that finding them null later proves they were emptied.
    draw(&device, QTransform(), QRectF(0, 0, 100, 50), solid(100, 50, Qt::red), &cache, true);
    QVERIFY(!cache.picture.isNull());
    QVERIFY(!cache.grey.isNull());
    const QTransform kept = cache.transform;

    // 1000 x 20 at 100 %: a thousand device pixels across.
    const QPixmap wide = solid(1000, 20, Qt::red);
    device = canvas();
    draw(&device, QTransform::fromTranslate(-500, 100), QRectF(0, 0, 1000, 20), wide, &cache,
         false);
    QVERIFY(cache.picture.isNull());
    // The transform outlives the picture it belonged to, so a matching transform alone does not
    // mean that a picture is stored.
    QCOMPARE(cache.transform, kept);
    QCOMPARE(device.pixelColor(200, 110), QColor(Qt::red));

    // Asked for grey, the directly drawn picture is grey as well.
    device = canvas();
    draw(&device, QTransform::fromScale(1, 1) * QTransform::fromTranslate(-500, 100),
         QRectF(0, 0, 1000, 20), wide, &cache, true);
    QVERIFY(cache.picture.isNull());
    // This call was given the grey slot and empties it too; the draw before passed null and could
    // not reach it.
    QVERIFY(cache.grey.isNull());
    QCOMPARE(device.pixelColor(200, 110), QColor(140, 140, 140));

    // Tall pictures count by their height; below the limit the cache is used again.
    draw(&device, QTransform::fromScale(1, 2), QRectF(0, 0, 10, 500), solid(10, 500, Qt::red),
         &cache, false);
    // 500 * 2 = 1000 device pixels in height is still drawn directly, while 500 * 1.9 = 950 goes
    // back to the cache.
    QVERIFY(cache.picture.isNull());
    draw(&device, QTransform::fromScale(1, 1.9), QRectF(0, 0, 10, 500), solid(10, 500, Qt::red),
         &cache, false);
    QCOMPARE(cache.picture.size(), QSize(10, 950));
}

void TestPixmaps::nullPictureDrawsNothing()
{
    QImage device = canvas();
    Cache cache;
    draw(&device, QTransform::fromScale(2, 2), QRectF(0, 0, 10, 10), QPixmap(), &cache, true);
    QVERIFY(cache.picture.isNull());
    QCOMPARE(device.pixelColor(5, 5), QColor(Qt::white));
}

PV_TEST_MAIN(TestPixmaps)
#include "tst_pixmaps.moc"
