#include "PvTest.h"

#include "PvEditedDocument.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvItemGroup.h"
#include "PvProcessValues.h"
#include "PvTestShape.h"
#include "PvTestWindow.h"

#include <QScrollBar>

namespace {

// A document shown at 100 % (one scene unit a pixel) in an edit view on the screen, with helpers
// that grab the viewport and read the pixel under a scene point.
struct PaintedDocument : PvTest::EditedDocument
{
    PaintedDocument()
    {
        view.resize(1300, 940);
        view.show();
        (void)QTest::qWaitForWindowExposed(&view);
        view.setDpi(101.6);
        view.updateSceneRect(false);
        // The paper's top-left corner 20 pixels inside the viewport.
        const QPoint corner = view.mapFromScene(QPointF(-20, -20));
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + corner.x());
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + corner.y());
        PvPageGrid &grid = page->settings().grid;
        grid.gridLayer = 0;
        grid.gridOrigin = QPointF(0, 0);
    }
    void setGrid(int type, int divisor, double base, const QColor &color, int layer = 1)
    {
        PvPageGrid &grid = page->settings().grid;
        grid.gridType = type;
        grid.docGrid = divisor;
        grid.gridBase = QSizeF(base, base);
        grid.gridInterval = QSizeF(base / divisor, base / divisor);
        grid.gridColor = color;
        grid.gridLayer = layer;
    }
    PvTestShape *addFilledSquare(const QRectF &rect, const QColor &fill)
    {
        auto *item = new PvTestShape(QPolygonF(rect), true);
        item->setPen(PvPen(PvPen::NoLine, 1.0, Qt::black, Pv::noColor));
        if (fill.isValid())
            item->setBrush(PvBrush(fill));
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        page->scene()->addItem(item);
        return item;
    }
    PvGuideLine *addGuideLine(const QPointF &position, double angle, bool onTop)
    {
        auto *line = new PvGuideLine(page->guideLines());
        line->setPosition(position);
        line->setAngle(angle);
        line->setColor(Qt::red);
        line->setOnTop(onTop);
        return line;
    }
    void grab()
    {
        view.invalidate();
        shot = view.viewport()->grab().toImage();
    }
    QColor at(const QPointF &scenePoint, const QPoint &offset = QPoint()) const
    {
        return shot.pixelColor(view.mapFromScene(scenePoint) + offset);
    }
    QImage shot;
};

bool isDarker(const QColor &c, const QColor &than)
{
    return c.red() < than.red() && c.green() < than.green() && c.blue() < than.blue();
}

} // namespace

// What the edit view paints around and over the items, checked by pixels of a viewport grab at
// known scene positions.
class TestEditPaint : public QObject
{
    Q_OBJECT
private slots:
    void deskShadowAndPaper();
    void gridKinds_data();
    void gridKinds();
    void gridCoarsensBeforeItVanishes();
    void gridLayer_data();
    void gridLayer();
    void guideLines_data();
    void guideLines();
    void hiddenGuideLinesAreNotPainted();
    void hostLinkedBackground_data();
    void hostLinkedBackground();
    void openGroupShowsItsFrame();
    void frameAndLogoOnThePage();
    void severalSelectedItemsShowFrameAndOrigin();
    void singleSelectedItemShowsItsDashedFrame();
    void scaleAndShearHandles();
    void placeholderOfAProtectedDrawing();
    void decoratedPageInTheTestWindow();
};

void TestEditPaint::deskShadowAndPaper()
{
    PaintedDocument d;
    d.grab();
    const QSizeF size = d.view.pageSize();
    QCOMPARE(d.at(QPointF(-20, -20)), PvViewEdit::deskColor);
    QCOMPARE(d.at(QPointF(100, 100)), QColor(Qt::white));
    // The shadow: darkest at the paper's edge, fading into the desk within a few pixels.
    const QColor right = d.at(QPointF(size.width(), 300));
    QVERIFY2(isDarker(right, PvViewEdit::deskColor), qPrintable(right.name()));
    QVERIFY(isDarker(d.at(QPointF(300, -2)), PvViewEdit::deskColor));
    QVERIFY(isDarker(d.at(QPointF(-1, 300)), PvViewEdit::deskColor));
    QCOMPARE(d.at(QPointF(size.width() + 6, 300)), PvViewEdit::deskColor);
    QCOMPARE(d.at(QPointF(size.width() - 1, 300)), QColor(Qt::white));
}

void TestEditPaint::gridKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<QPointF>("on");
    QTest::addColumn<QColor>("onColor");
    QTest::addColumn<QPointF>("off");
    const QColor black(Qt::black);
    QTest::newRow("lines") << 0 << 1 << QPointF(100, 55) << black << QPointF(105, 55);
    QTest::newRow("dots: the point") << 1 << 1 << QPointF(100, 100) << black << QPointF(100, 101);
    QTest::newRow("crosses: an arm") << 2 << 1 << QPointF(100, 101) << black << QPointF(101, 101);
    // Divisor 2 on a base of 20: every second line is the darker major line; black gives grey
    // minor lines.
    QTest::newRow("major line") << 0 << 2 << QPointF(100, 55) << black << QPointF(105, 55);
    QTest::newRow("minor line") << 0 << 2 << QPointF(110, 55) << QColor(Qt::gray) << QPointF(115, 55);
}

void TestEditPaint::gridKinds()
{
    QFETCH(int, type);
    QFETCH(int, divisor);
    QFETCH(QPointF, on);
    QFETCH(QColor, onColor);
    QFETCH(QPointF, off);
    PaintedDocument d;
    d.setGrid(type, divisor, 10.0 * divisor, Qt::black);
    d.grab();
    QCOMPARE(d.at(on), onColor);
    QCOMPARE(d.at(off), QColor(Qt::white));
}

void TestEditPaint::gridCoarsensBeforeItVanishes()
{
    // A document grid of 1 mm (4 pixels at 100 %) with divisor 4 is drawn at the half base grid
    // with divisor 2.
    PaintedDocument d;
    d.setGrid(0, 4, 16.0, Qt::black);
    d.grab();
    QCOMPARE(d.at(QPointF(96, 50)), QColor(Qt::black));
    QCOMPARE(d.at(QPointF(104, 50)), QColor(Qt::gray));
    QCOMPARE(d.at(QPointF(100, 50)), QColor(Qt::white));
    // At 20 % even the base grid is under 5 pixels: no grid at all.
    d.view.setDpi(101.6 * 0.2);
    d.grab();
    const QRect paper = d.view.mapFromScene(QRectF(QPointF(0, 0), d.view.pageSize())).boundingRect();
    for (int y = paper.top() + 3; y < paper.bottom() - 3; y += 3) {
        for (int x = paper.left() + 3; x < paper.right() - 3; ++x)
            QCOMPARE(d.shot.pixelColor(x, y), QColor(Qt::white));
    }
}

void TestEditPaint::gridLayer_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("overItem");
    QTest::addColumn<bool>("onPaper");
    QTest::newRow("hidden") << 0 << false << false;
    QTest::newRow("behind the items") << 1 << false << true;
    QTest::newRow("in front of the items") << 2 << true << true;
}

void TestEditPaint::gridLayer()
{
    QFETCH(int, layer);
    QFETCH(bool, overItem);
    QFETCH(bool, onPaper);
    PaintedDocument d;
    const QColor fill(200, 220, 250);
    d.addFilledSquare(QRectF(200, 200, 200, 200), fill);
    d.setGrid(0, 1, 10.0, Qt::black, layer);
    d.grab();
    QCOMPARE(d.at(QPointF(300, 255)), overItem ? QColor(Qt::black) : fill);
    QCOMPARE(d.at(QPointF(500, 255)), onPaper ? QColor(Qt::black) : QColor(Qt::white));
}

void TestEditPaint::guideLines_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<QColor>("overItem");
    const QColor fill(200, 220, 250);
    QTest::newRow("horizontal behind") << 90.0 << false << fill;
    QTest::newRow("horizontal on top") << 90.0 << true << QColor(Qt::red);
    QTest::newRow("270 degrees is horizontal") << 270.0 << true << QColor(Qt::red);
}

void TestEditPaint::guideLines()
{
    QFETCH(double, angle);
    QFETCH(bool, onTop);
    QFETCH(QColor, overItem);
    PaintedDocument d;
    d.addFilledSquare(QRectF(200, 200, 200, 200), QColor(200, 220, 250));
    d.addGuideLine(QPointF(600, 250), angle, onTop);
    d.grab();
    QCOMPARE(d.at(QPointF(300, 250)), overItem);
    // One sharp pixel row, not antialiased.
    QCOMPARE(d.at(QPointF(500, 250)), QColor(Qt::red));
    QCOMPARE(d.at(QPointF(500, 251)), QColor(Qt::white));
    QCOMPARE(d.at(QPointF(500, 249)), QColor(Qt::white));
    // The marker ring of radius 2 around the position.
    QCOMPARE(d.at(QPointF(600, 250), QPoint(0, 2)).red(), 255);
    QVERIFY(d.at(QPointF(600, 250), QPoint(0, 2)).green() < 200);
}

void TestEditPaint::hiddenGuideLinesAreNotPainted()
{
    PaintedDocument d;
    d.addGuideLine(QPointF(600, 250), 0.0, false); // vertical
    d.grab();
    QCOMPARE(d.at(QPointF(600, 100)), QColor(Qt::red));
    d.page->guideLines()->setVisible(false);
    d.grab();
    QCOMPARE(d.at(QPointF(600, 100)), QColor(Qt::white));
}

void TestEditPaint::hostLinkedBackground_data()
{
    QTest::addColumn<bool>("hasImage");
    QTest::addColumn<bool>("visible");
    QTest::newRow("no image") << false << true;
    QTest::newRow("image hidden") << true << false;
    QTest::newRow("image shown") << true << true;
}

void TestEditPaint::hostLinkedBackground()
{
    QFETCH(bool, hasImage);
    QFETCH(bool, visible);
    PaintedDocument d;
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    Pv::hostProcessId = 4711;
    Pv::hostBackgroundImage = hasImage ? &image : nullptr;
    Pv::hostBackgroundImageVisible = visible;
    Pv::hostBackgroundImageOpacity = 0;
    d.grab();
    Pv::hostProcessId = 0;
    Pv::hostBackgroundImage = nullptr;
    Pv::hostBackgroundImageVisible = true;
    Pv::hostBackgroundImageOpacity = 50;

    // Neither desk nor paper: the host's dialog colour all over.
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    QCOMPARE(d.at(QPointF(-20, -20)), face);
    QCOMPARE(d.at(QPointF(600, 400)), face);
    const bool shown = hasImage && visible;
    // The image's pixel is 1.25 units, as the host's 1:1 is 80 %.
    QCOMPARE(d.at(QPointF(60, 60)), shown ? QColor(Qt::blue) : face);
    QCOMPARE(d.at(QPointF(130, 60)), face);
    // The page's outline in red with a shown image only.
    QCOMPARE(d.at(QPointF(600, 0)), shown ? QColor(Qt::red) : face);
}

void TestEditPaint::openGroupShowsItsFrame()
{
    PaintedDocument d;
    auto *group = new PvItemGroup;
    d.page->scene()->addItem(group);
    auto *a = new PvTestShape(QPolygonF(QRectF(100, 100, 50, 50)), true);
    auto *b = new PvTestShape(QPolygonF(QRectF(250, 200, 50, 50)), true);
    group->addItems({a, b});
    d.view.clearSelection(false);
    d.grab();
    QCOMPARE(d.at(QPointF(200, 100)), QColor(Qt::white));
    d.view.groupOpen(group);
    QCOMPARE(d.view.openGroup(), group);
    d.grab();
    // Light grey dashes along the group's outline.
    int grey = 0;
    for (int x = 160; x < 220; ++x)
        grey += d.at(QPointF(x, 100)) == QColor(Qt::lightGray);
    QVERIFY2(grey >= 15 && grey <= 25, qPrintable(QString::number(grey)));
}

void TestEditPaint::frameAndLogoOnThePage()
{
    PaintedDocument d;
    PvPageFrame &frame = d.page->settings().frame;
    frame.type = 1;
    frame.lineColor = Qt::black;
    frame.lineWidth = 4.0;
    frame.logoPos = 4;
    d.grab();
    QVERIFY(isDarker(d.at(QPointF(30, 300)), QColor(60, 60, 60)));
    QCOMPARE(d.at(QPointF(50, 300)), QColor(Qt::white));
    // The logo's first pipe end, half transparent: a light blue.
    const QRectF logo = d.page->scene()->logoRect();
    const QColor pipe = d.at(logo.topLeft() + QPointF(50, 36));
    QVERIFY2(pipe != QColor(Qt::white) && pipe.blue() > pipe.red() && pipe.red() > 60, qPrintable(pipe.name()));
}

void TestEditPaint::severalSelectedItemsShowFrameAndOrigin()
{
    PaintedDocument d;
    d.addFilledSquare(QRectF(100, 100, 100, 100), Qt::white)->setSelected(true);
    d.addFilledSquare(QRectF(300, 200, 100, 100), Qt::white)->setSelected(true);
    d.view.updateSelection(3, false);
    QCOMPARE(d.view.selectedItems().size(), 2);
    d.grab();
    // The dashed frame around both: one pixel in three is black along its top edge.
    int black = 0;
    for (int x = 120; x < 180; ++x) {
        if (d.at(QPointF(x, 100)) == QColor(Qt::black))
            ++black;
    }
    QVERIFY2(black >= 15 && black <= 25, qPrintable(QString::number(black)));
    // The origin marker in the middle of the selection: red cross on a white square.
    const QPointF centre(250, 200);
    QCOMPARE(d.at(centre, QPoint(0, 4)), QColor(Qt::red));
    QCOMPARE(d.at(centre, QPoint(-4, 0)), QColor(Qt::red));
    QCOMPARE(d.at(centre, QPoint(3, 3)), QColor(Qt::white));
    QCOMPARE(d.at(centre, QPoint(-2, -2)).red(), 255);
    QVERIFY(d.at(centre, QPoint(-2, -2)).green() < 100);

    // Tools without decorations of the selection.
    d.view.setTool(Pv::ToolPipette);
    d.grab();
    QCOMPARE(d.at(centre, QPoint(0, 4)), QColor(Qt::white));
}

void TestEditPaint::singleSelectedItemShowsItsDashedFrame()
{
    PaintedDocument d;
    // Without a fill, which would cover the frame on the outline.
    PvTestShape *item = d.addFilledSquare(QRectF(100, 100, 100, 100), QColor());
    QVERIFY(d.view.selectItem(item));
    d.grab();
    // Black dashes on a white ground along the item's outline.
    int black = 0;
    int white = 0;
    for (int x = 120; x < 180; ++x) {
        const QColor c = d.at(QPointF(x, 100));
        black += c == QColor(Qt::black);
        white += c == QColor(Qt::white);
    }
    QVERIFY2(black >= 15 && black <= 25, qPrintable(QString::number(black)));
    QCOMPARE(black + white, 60);
}

void TestEditPaint::scaleAndShearHandles()
{
    PvTest::EditedDocument d;
    auto square = [](double cx, double cy, double half, double degrees) {
        QPolygonF polygon({QPointF(-half, -half), QPointF(half, -half), QPointF(half, half), QPointF(-half, half),
                           QPointF(-half, -half)});
        return QTransform().translate(cx, cy).rotate(degrees).map(polygon);
    };
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        d.view.drawScaleHandles(&painter, {square(10, 10, 3, 0)});
        d.view.drawShearHandles(&painter, {QPolygonF({QPointF(50, 6), QPointF(54, 10), QPointF(50, 14),
                                                      QPointF(46, 10), QPointF(50, 6)})});
        // A turned frame with the frame following the items: round handles.
        Pv::selectionHandleFlags = 25;
        d.view.drawScaleHandles(&painter, {square(80, 20, 3, 30)});
    }
    QCOMPARE(image.pixelColor(10, 10), QColor(0, 255, 0));
    QCOMPARE(image.pixelColor(13, 10), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(51, 8), QColor(255, 255, 0));
    QCOMPARE(image.pixelColor(80, 20), QColor(0, 255, 0));
    // The turned square's corner lies outside the circle of radius 3.
    const QPointF corner = square(80, 20, 3, 30).at(0);
    QCOMPARE(image.pixelColor(corner.toPoint()), QColor(Qt::white));
}

void TestEditPaint::placeholderOfAProtectedDrawing()
{
    PvTest::EditedDocument d;
    QImage image(640, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        d.view.paintPlaceholder(&painter, QRectF(0, 0, 639, 59));
    }
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::darkGray));
    QCOMPARE(image.pixelColor(600, 50), PvViewEdit::deskColor);
    // The padlock icon and the red text.
    bool icon = false;
    for (int y = 4; y < 28 && !icon; ++y) {
        for (int x = 4; x < 28 && !icon; ++x)
            icon = image.pixelColor(x, y) != PvViewEdit::deskColor;
    }
    QVERIFY(icon);
    int red = 0;
    for (int y = 8; y < 30; ++y) {
        for (int x = 32; x < 400; ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 120;
        }
    }
    QVERIFY(red > 50);
}

// The test window's page with a frame of sectors, header, footer, logo and guide lines. With
// PV_SCREENSHOT set to a file name (under a real display, e.g. xvfb-run) it is saved there.
void TestEditPaint::decoratedPageInTheTestWindow()
{
    PvTestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PvPage *page = window.document().pageAt(0);
    PvPageFrame &frame = page->settings().frame;
    frame.type = 2;
    frame.frameWidth = 20;
    frame.sectorLines = true;
    frame.lineColor = QColor(60, 60, 60);
    frame.backgroundColor = QColor(255, 250, 220);
    frame.logoPos = 4;
    window.document().header().center = FieldPage;
    window.document().footer().left = FieldProduct;
    window.document().footer().right = FieldPage;
    auto *guide = new PvGuideLine(page->guideLines());
    guide->setPosition(QPointF(600, 480));
    guide->setAngle(90);
    guide->setColor(QColor(0, 160, 0));
    auto *oblique = new PvGuideLine(page->guideLines());
    oblique->setPosition(QPointF(600, 480));
    oblique->setAngle(45);
    oblique->setColor(QColor(0, 160, 0));
    window.addSampleItems();
    QTest::qWait(50);

    PvViewEdit *view = window.view();
    const QImage shot = view->viewport()->grab().toImage();
    const QByteArray file = qgetenv("PV_SCREENSHOT");
    if (!file.isEmpty())
        QVERIFY(window.grab().save(QString::fromLocal8Bit(file)));
    // The sector band's fill just after the first tick, beside no label.
    QCOMPARE(shot.pixelColor(view->mapFromScene(QPointF(236, 40))), QColor(255, 250, 220));
    // The horizontal guide line across the paper, aligned to the device pixel row next to a
    // fractional one.
    const QPoint onLine = view->mapFromScene(QPointF(1000, 480));
    QVERIFY(shot.pixelColor(onLine) == QColor(0, 160, 0) || shot.pixelColor(onLine + QPoint(0, -1)) == QColor(0, 160, 0)
            || shot.pixelColor(onLine + QPoint(0, 1)) == QColor(0, 160, 0));
}

PV_TEST_MAIN(TestEditPaint)
#include "tst_editpaint.moc"
