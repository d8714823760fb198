#include "PvTest.h"

#include "PvIcons.h"

#include <QPainter>

class TestIcons : public QObject
{
    Q_OBJECT
private slots:
    void loadersResolveNamesInTheirFolders();
    void iconOfAWholePath();
    void greyIcons();
    void toolBarPicturesExist_data();
    void toolBarPicturesExist();
    void numberFieldArrows();
};

void TestIcons::loadersResolveNamesInTheirFolders()
{
    const QPixmap byName = Pv::cursorPixmap(QStringLiteral("rotate"));
    QCOMPARE(byName.size(), QSize(32, 32));
    // A name that begins with a colon is a whole resource path, for every loader.
    const QString path = QStringLiteral(":/cursor/rotate.png");
    QCOMPARE(Pv::cursorPixmap(path).toImage(), byName.toImage());
    QCOMPARE(Pv::iconPixmap(path).toImage(), byName.toImage());
    QCOMPARE(Pv::imagePixmap(path).toImage(), byName.toImage());
    // Missing pictures are null, and nothing else happens.
    QVERIFY(Pv::cursorPixmap(QStringLiteral("noSuchCursor")).isNull());
    QVERIFY(Pv::iconPixmap(QStringLiteral("rotate")).isNull());
    QVERIFY(Pv::imagePixmap(QStringLiteral("noSuchImage")).isNull());
    QVERIFY(Pv::icon(QString()).isNull());
    QVERIFY(Pv::icon(QStringLiteral("noSuchIcon")).availableSizes().isEmpty());
}

void TestIcons::iconOfAWholePath()
{
    const QIcon icon = Pv::icon(QStringLiteral(":/cursor/zoom.png"));
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

void TestIcons::greyIcons()
{
    Pv::greyIconsOption = true;
    const QIcon icon = Pv::icon(QStringLiteral(":/cursor/blackArrow.png"));
    Pv::greyIconsOption = false;
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    // The black body of the arrow becomes the darkest grey of the disabled look.
    QCOMPARE(image.pixelColor(3, 8), QColor(140, 140, 140));
}

namespace {

// How many pixels of a picture are not transparent: a drawn picture has ink, a missing one none.
int inkedPixels(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

} // namespace

void TestIcons::toolBarPicturesExist_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QSize>>("sizes");
    const QList<QSize> both{QSize(16, 16), QSize(24, 24)};
    const QList<QSize> small{QSize(16, 16)};
    const char *const sized[] = {
        "textBold", "textBold_en", "textItalic", "textItalic_en", "textUnderline", "textCondensed", "textFixedSize",
        "textLeft", "textHCenter", "textRight", "textJustify", "textTop", "textVCenter", "textBottom",
        "textSuperScript", "textNormalScript", "textSubScript", "charMap", "locked", "resetTransform", "sizeDouble",
        "sizeHalf", "sizeUp", "sizeDown", "reflectHoriz", "reflectVert", "rotate90Left", "rotate90Right",
        "rotateLeft", "rotateRight", "nodeAdd", "nodeDelete", "nodeJoin", "nodeJoinLine", "nodeBreak",
        "nodeBreakLine", "lineToCurve", "curveToLine", "curveCusp", "curveSmooth", "curveSymetric", "nodeMerge",
        "nodeResolve", "convertToPath"};
    for (const char *name : sized)
        QTest::newRow(name) << QString::fromLatin1(name) << both;
    const char *const tabs[] = {"lineStyle16",     "fillStyle16",      "fontStyle16",         "geometryPosSize16",
                                "geometryAngle16", "geometryOrigin16", "geometryTransform16", "geometryNode16"};
    for (const char *name : tabs)
        QTest::newRow(name) << QString::fromLatin1(name) << small;
}

void TestIcons::toolBarPicturesExist()
{
    QFETCH(QString, name);
    QFETCH(QList<QSize>, sizes);
    const QIcon icon = Pv::icon(name);
    for (const QSize &size : sizes) {
        QVERIFY2(icon.availableSizes().contains(size), qPrintable(name));
        QVERIFY2(inkedPixels(icon.pixmap(size).toImage()) > size.width(), qPrintable(name));
    }
}

void TestIcons::numberFieldArrows()
{
    // The arrows beside number fields are plain pictures under their own name, not a sized icon.
    const QImage left = Pv::iconPixmap(QStringLiteral("arrow_filled_left")).toImage();
    const QImage right = Pv::iconPixmap(QStringLiteral("arrow_filled_right")).toImage();
    QCOMPARE(left.size(), QSize(8, 12));
    QCOMPARE(right.size(), QSize(8, 12));
    QVERIFY(inkedPixels(left) > 20);
    // Each is the other's mirror image; the left one is broad at its right edge, pointed at its left.
    QCOMPARE(left.mirrored(true, false), right);
    QVERIFY(qAlpha(left.pixel(6, 1)) > 128);
    QCOMPARE(qAlpha(left.pixel(1, 1)), 0);
    QVERIFY(qAlpha(left.pixel(2, 6)) > 0);
}

PV_TEST_MAIN(TestIcons)
#include "tst_icons.moc"
