/*
 * Checks the pictures compiled into the program and the loaders that turn a name into a pixmap or
 * an icon. Tables list the expected names with their files and sizes, and the tests compare them
 * with what the resource system holds, in both directions where they can, so a picture added or
 * dropped shows up. inkedPixels() tells a drawn picture from an empty one. Further tests cover how
 * an icon's sizes follow from its name, the grey look, and that no two names share a picture.
 */
#include "PvTest.h"

#include "PvIcons.h"

#include <QDir>
#include <QPainter>
#include <QResource>

class TestIcons : public QObject
{
    Q_OBJECT
private slots:
    void loadersResolveNamesInTheirFolders();
    void iconOfAWholePath();
    void greyIcons();
    void iconFolderHoldsItsLists_data();
    void iconFolderHoldsItsLists();
    void imageFolderHoldsItsList();
    void picturesAreDistinct();
    void iconSizesFollowTheName();
    void numberFieldArrows();
};

void TestIcons::loadersResolveNamesInTheirFolders()
{
    // A bare name is looked up in the loader's own folder. That is why "rotate" exists for cursors
    // but gives a null pixmap when asked for as an icon further down.
    const QPixmap byName = Pv::cursorPixmap(QStringLiteral("rotate"));
    QCOMPARE(byName.size(), QSize(32, 32));
    // A name that begins with a colon is a whole resource path, for every loader.
    const QString path = QStringLiteral(":/cursor/rotate.png");
    // The comparison goes through QImage because QPixmap has no equality operator.
    QCOMPARE(Pv::cursorPixmap(path).toImage(), byName.toImage());
    QCOMPARE(Pv::iconPixmap(path).toImage(), byName.toImage());
    QCOMPARE(Pv::imagePixmap(path).toImage(), byName.toImage());
    // Missing pictures are null, and nothing else happens.
    QVERIFY(Pv::cursorPixmap(QStringLiteral("noSuchCursor")).isNull());
    QVERIFY(Pv::iconPixmap(QStringLiteral("rotate")).isNull());
    QVERIFY(Pv::imagePixmap(QStringLiteral("noSuchImage")).isNull());
    QVERIFY(Pv::icon(QString()).isNull());
    // An unknown name is judged by its sizes and not by isNull(), since a QIcon can exist without
    // holding any picture.
    QVERIFY(Pv::icon(QStringLiteral("noSuchIcon")).availableSizes().isEmpty());
}

void TestIcons::iconOfAWholePath()
{
    const QIcon icon = Pv::icon(QStringLiteral(":/cursor/zoom.png"));
    // A whole path names one file, so the icon holds that picture's size alone, without the
    // centred sizes that a bare name can get.
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

void TestIcons::greyIcons()
{
    // The option is a global. It's switched off again right after the icon is made, which keeps
    // later tests in colour and also shows that the grey is applied when the icon is built, not
    // when a pixmap is taken from it.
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
    // Converting first gives each picture an alpha channel in a known place, whatever format it
    // was stored in. A null image has no rows and so counts 0.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

} // namespace

// The compiled-in icon folder, name by name: which files a name has and which sizes its icon
// holds. A picture that is missing, of the wrong kind or of the wrong size fails by its name.
void TestIcons::iconFolderHoldsItsLists_data()
{
    QTest::addColumn<QString>("name");
    // Suffixes that must exist for the name. Those left out must not exist, so the column works as
    // a complete list.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<QSize>>("sizes");
    // 20 and 22 have no files of their own: the 16-pixel picture is centred in them. 24 is there
    // only for names with a 24-pixel file, which is why the second list ends at 22.
    const QList<QSize> sized{QSize(16, 16), QSize(20, 20), QSize(22, 22), QSize(24, 24)};
    const QList<QSize> small{QSize(16, 16), QSize(20, 20), QSize(22, 22)};
    for (const char *name : {
            "alignBottom", "alignHCenter", "alignLeft", "alignRight", "alignTop", "alignVCenter",
            "arrangeBackward", "arrangeForward", "arrangeReverse", "arrangeToBack", "arrangeToFront",
            "charMap", "colorStyle", "convertToPath", "curveCusp", "curveSmooth", "curveSymetric",
            "curveToLine", "editClearSelect", "editCopy", "editCut", "editDelete", "editDuplicate",
            "editFind", "editPaste", "editRedo", "editSelectAll", "editUndo", "empty", "fileApply",
            "fileDecrypt", "fileEncrypt", "fileExport", "fileTrevanta", "fileNew", "fileOpen", "filePrint",
            "fileSave", "fileSaveAs", "fillStyle", "fontStyle", "fullscreen", "geometryAngle",
            "geometryNode", "geometryOrigin", "geometryPosSize", "geometryRectangle", "geometryTransform",
            "gridFullDensity", "gridHalfDensity", "gridQuarterDensity", "groupClose", "groupCreate",
            "groupDestroy", "groupOpen", "guideLine", "guideLineAdd", "guideLineDelete",
            "guideLineProperties", "guideLinesDeleteAll", "lineStyle", "lineToCurve", "nodeAdd", "nodeBreak",
            "nodeBreakLine", "nodeDelete", "nodeJoin", "nodeJoinLine", "nodeMerge", "nodeResolve", "pipette",
            "reflectHoriz", "reflectVert", "resetTransform", "Plenvo", "rotate90Left", "rotate90Right",
            "rotateLeft", "rotateRight", "sizeDouble", "sizeDown", "sizeHalf", "sizeUp", "snapTo",
            "snapToBoundingNode", "snapToBoundingRect", "snapToCenter", "snapToGrid", "snapToGuide",
            "snapToIntersection", "snapToNode", "snapToPath", "textBold", "textBold_en", "textBottom",
            "textCondensed", "textFixedSize", "textHCenter", "textItalic", "textItalic_en", "textJustify",
            "textLeft", "textNormalScript", "textRight", "textSubScript", "textSuperScript", "textTop",
            "textUnderline", "textVCenter", "toolCurve", "toolEdit", "toolEllipse", "toolFreeLine",
            "toolLine", "toolNode", "toolPixmap", "toolRect", "toolRotate", "toolShear", "toolText",
            "toolTransform", "toolTransRect", "toolZoom", "viewGrid", "viewLibrary", "viewOutline",
            "viewRuler", "viewUnit", "zoomAll", "zoomMinus", "zoomNext", "zoomOriginal", "zoomPage",
            "zoomPlus", "zoomPrev", "zoomSel", "zoomWidth",
         }) {
        QTest::newRow(name) << QString::fromLatin1(name) << QStringList{"16.png", "24.png"} << sized;
    }
    // These names have the 16-pixel file alone. Their icons still get the two centred sizes but no
    // 24.
    for (const char *name : {
            "arrowDown", "arrowUp", "fileExit", "folder", "preview", "PV-Editor", "rulerUnitCm",
            "rulerUnitIn", "rulerUnitMm", "rulerUnitPx",
         }) {
        QTest::newRow(name) << QString::fromLatin1(name) << QStringList{"16.png"} << small;
    }
    // Single pictures are 16 x 16 unless the table below gives their size; a name ending in a
    // digit is never looked up in size variants, so its icon holds its one picture.
    const QHash<QString, QSize> ownSizes = {
        {"antialiasingAlways", {17, 17}}, {"antialiasingAuto", {17, 17}}, {"antialiasingNever", {17, 17}},
        {"arrow_filled_left", {8, 12}},  {"arrow_filled_right", {8, 12}}, {"arrowHeadDown5", {5, 3}},
        {"arrowHeadLeft8", {8, 8}},      {"arrowHeadRight8", {8, 8}},     {"capFlat", {17, 17}},
        {"capRound", {17, 17}},          {"capSquare", {17, 17}},         {"checker", {9, 8}},
        {"default11", {11, 11}},         {"delete11", {11, 11}},          {"fileEncrypt256", {256, 256}},
        {"joinBevel", {17, 17}},         {"joinMiter", {17, 17}},         {"joinRound", {17, 17}},
        {"landscape", {32, 32}},         {"portrait", {32, 32}},          {"Plenvo20", {20, 20}},
        {"Plenvo32", {32, 32}},          {"Plenvo48", {48, 48}},          {"Plenvo64", {64, 64}},
        {"PV-Demos", {48, 48}},          {"PV-Demos1", {32, 32}},         {"PV-Library", {48, 48}},
        {"PV-Library1", {32, 32}},       {"PV-Templates", {48, 48}},      {"PV-Templates1", {32, 32}},
    };
    // These pictures are 18 x 18. They are kept apart from the size table because they all share
    // that one size.
    const QStringList origins = {"originBottom", "originBottomLeft", "originBottomRight", "originCenter",
                                 "originCustom", "originLeft", "originRight", "originTop", "originTopLeft",
                                 "originTopRight"};
    for (const char *name : {
            "alignBottomGuideLine", "alignHCenterGuideLine", "alignLeftGuideLine", "alignRightGuideLine",
            "alignTopGuideLine", "alignVCenterGuideLine", "antialiasingAlways", "antialiasingAuto",
            "antialiasingNever", "arrow_filled_left", "arrow_filled_right", "arrowDown16_alternative",
            "arrowHeadDown5", "arrowHeadLeft8", "arrowHeadRight8", "arrowUp16_alternative", "capFlat",
            "capRound", "capSquare", "checker", "colorBrush", "colorCan", "colorPen", "colorText",
            "default11", "delete11", "demos", "fileEncrypt256", "information", "itemProperties", "joinBevel",
            "joinMiter", "joinRound", "landscape", "layerAdd", "layerDelete", "layerInsert",
            "layerInvisible", "layerLocked", "layerMoveSelection", "layerPrintable", "layerProperties",
            "layersOrder", "layerUnlocked", "layerUnPrintable", "layerVisible", "library", "locked",
            "originBottom", "originBottomLeft", "originBottomRight", "originCenter", "originCustom",
            "originLeft", "originRight", "originTop", "originTopLeft", "originTopRight", "pageAdd",
            "pageDelete", "pageInsert", "pageProperties", "pagesOrder", "palette", "portrait", "Plenvo20",
            "Plenvo32", "Plenvo48", "Plenvo64", "PV-Demos", "PV-Demos1", "PV-Library", "PV-Library1",
            "PV-Templates", "PV-Templates1", "templates",
         }) {
        const QString text = QString::fromLatin1(name);
        // The size comes from the first match: 18 x 18 for the origin pictures, then the table
        // above, then 16 x 16.
        const QSize own = origins.contains(text) ? QSize(18, 18) : ownSizes.value(text, QSize(16, 16));
        // Only a 16 x 16 picture whose name doesn't end in a digit gets the centred sizes.
        // "layerAdd" holds 16, 20 and 22, and so does "arrowDown16_alternative", since its digits
        // aren't at the end. "default11" holds 11 x 11 alone.
        const bool centred = own == QSize(16, 16) && !text.back().isNumber();
        QTest::newRow(name) << text << QStringList{".png"} << (centred ? small : QList<QSize>{own});
    }
}

void TestIcons::iconFolderHoldsItsLists()
{
    QFETCH(QString, name);
    QFETCH(QStringList, files);
    QFETCH(QList<QSize>, sizes);
    for (const char *suffix : {"16.png", "24.png", ".png"}) {
        const QString path = QStringLiteral(":/icons/") + name + QLatin1String(suffix);
        // Each suffix is checked for presence and absence alike. For "folder" the 16-pixel file
        // must exist, and a 24-pixel or plain file would fail the row until the tables are
        // changed.
        QVERIFY2(QResource(path).isValid() == files.contains(QLatin1String(suffix)), qPrintable(path));
    }
    const QIcon icon = Pv::icon(name);
    QCOMPARE(icon.availableSizes(), sizes);
    // This picture is blank by design, so it would fail the ink check below.
    if (name == QLatin1String("empty"))
        return;
    // At least as many visible pixels as the icon is wide, for example 16 at size 16. A picture
    // that loads but is blank gives 0 and fails.
    for (const QSize &size : sizes)
        QVERIFY2(inkedPixels(icon.pixmap(size).toImage()) >= size.width(), qPrintable(name));
}

void TestIcons::imageFolderHoldsItsList()
{
    const QHash<QString, QSize> images = {
        {"about", {320, 180}},        {"DolvoLogo", {200, 100}},   {"DolvoLogo20", {24, 20}},
        {"DolvoLogo32", {38, 32}},    {"noFrame", {220, 166}},     {"sectorFrame", {220, 166}},
        {"sectorLinesFrame", {220, 166}}, {"simpleFrame", {220, 166}}, {"splash", {480, 280}},
        {"splash-mac", {480, 280}},
    };
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        const QPixmap picture = Pv::imagePixmap(it.key());
        // A missing file gives a null pixmap of size 0 x 0, so it fails here under its name.
        QVERIFY2(picture.size() == it.value(), qPrintable(it.key()));
        QVERIFY2(inkedPixels(picture.toImage()) > picture.width(), qPrintable(it.key()));
    }
    // Catches a picture that was added to the folder without an entry in the table, which the loop
    // above can't notice.
    QCOMPARE(QDir(QStringLiteral(":/images")).entryList().size(), images.size());
}

// Two names never share a picture: a command's icon tells it apart from every other.
void TestIcons::picturesAreDistinct()
{
    // Maps a picture's content to the first file that had it, so a failure can name both files.
    QHash<QByteArray, QString> seen;
    // The count agrees with the tables above: 137 names with two files, 10 with the 16-pixel file
    // alone and 76 single pictures make 274 + 10 + 76 = 360. It changes whenever a file is added
    // or removed.
    const QStringList files = QDir(QStringLiteral(":/icons")).entryList(QDir::Files);
    // The 24-pixel file repeats the 16-pixel drawing; "empty" is empty on purpose.
    QCOMPARE(files.size(), 360);
    for (const QString &file : files) {
        if (file.endsWith(QLatin1String("24.png")) || file.startsWith(QLatin1String("empty")))
            continue;
        // One common format makes equal drawings equal byte for byte, even if their files store
        // the colours differently.
        const QImage image = QImage(QStringLiteral(":/icons/") + file).convertToFormat(QImage::Format_ARGB32);
        // This constructor copies the bytes, so the key stays valid after the image is gone. The
        // format uses four bytes for each pixel and leaves no padding between rows.
        QByteArray key(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
        // Equal bytes alone don't prove equal pictures: 8 x 12 and 12 x 8 both take 384 bytes, and
        // a plain one-colour picture would look the same in either shape.
        key += QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height());
        QVERIFY2(!seen.contains(key), qPrintable(file + QLatin1String(" = ") + seen.value(key)));
        seen.insert(key, file);
    }
}

void TestIcons::iconSizesFollowTheName()
{
    // A name with size variants: the 16-pixel picture, twice centred, and the 24-pixel one.
    const QIcon rect = Pv::icon(QStringLiteral("toolRect"));
    QCOMPARE(rect.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(20, 20), QSize(22, 22), QSize(24, 24)}));
    const QImage small = rect.pixmap(QSize(16, 16)).toImage();
    const QImage centred = rect.pixmap(QSize(22, 22)).toImage();
    // The picture sits in the middle: (22 - 16) / 2 = 3 pixels of margin on each side, with the
    // drawing itself neither scaled nor changed.
    QCOMPARE(centred.copy(3, 3, 16, 16), small);
    // A single 16 x 16 picture gets no 24-pixel size; a name ending in a digit is its one file.
    QCOMPARE(Pv::icon(QStringLiteral("layerLocked")).availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(20, 20), QSize(22, 22)}));
    QCOMPARE(Pv::icon(QStringLiteral("Plenvo64")).availableSizes(), QList<QSize>{QSize(64, 64)});
    // The trailing digit makes this name mean its one file, so the centred sizes are missing. The
    // same drawing asked for as "rulerUnitMm" has 16, 20 and 22.
    QCOMPARE(Pv::icon(QStringLiteral("rulerUnitMm16")).availableSizes(), QList<QSize>{QSize(16, 16)});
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
    // In the second row the arrow is solid near its right edge and empty near its left. At half
    // height, y = 6 of 12, it reaches further left, which is where the point lies. Swapping the
    // two files would fail here although the mirror check still passes.
    QVERIFY(qAlpha(left.pixel(6, 1)) > 128);
    QCOMPARE(qAlpha(left.pixel(1, 1)), 0);
    QVERIFY(qAlpha(left.pixel(2, 6)) > 0);
}

PV_TEST_MAIN(TestIcons)
#include "tst_icons.moc"
