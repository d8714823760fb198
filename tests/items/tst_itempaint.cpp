/*
 * Checks when and how items paint: which layer, group, selection and view settings show, hide or
 * dim them, what frames, texts and markers are added, and how paths are aligned to pixels. Items
 * are painted into a white image, alone or through their scene, and the tests then sample pixels
 * or read what PvTestItem recorded. The outcome depends on global flags in Pv and on the current
 * view, which a PvCurrentViewScope sets for as long as it lives. init() supplies a fresh two-layer
 * page and resets two of those flags before each test.
 */
#include "PvTest.h"

#include "PvCurrentViewScope.h"
#include "PvGraphicsScene.h"
#include "PvItemGroup.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPaintState.h"
#include "PvTestItem.h"
#include "PvTestPages.h"
#include "PvViewEdit.h"

#include <QImage>
#include <QPainter>

namespace {

QImage whiteImage()
{
    // The size equals the scene rectangle set in pinMapping(), so a viewport position inside that
    // rectangle can be looked up here directly.
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Paints the item straight into a white image with an identity painter.
QImage paintedAlone(PvItem &item, double *opacityAfter = nullptr)
{
    QImage image = whiteImage();
    QPainter painter(&image);
    item.paint(&painter, nullptr, nullptr);
    // Read while the painter still carries whatever the item left behind; 1.0 means that paint()
    // restored the opacity.
    if (opacityAfter)
        *opacityAfter = painter.opacity();
    return image;
}

// Mean grey value of a region: 255 white, 0 black.
double meanGrey(const QImage &image, const QRect &region)
{
    double sum = 0;
    int count = 0;
    // bottom() and right() are inclusive, so QRect(20, 20, 30, 30) covers pixels 20 to 49, 900 in
    // all. The region is not clipped and must lie inside the image.
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    }
    // A region without pixels counts as white, which also avoids a division by zero.
    return count ? sum / count : 255.0;
}

// Counts clearly blue pixels. White has full blue as well, so red and green must be low; a half
// covered edge pixel of about (127, 127, 255) is left out too.
int bluePixels(const QImage &image, const QRect &region)
{
    int count = 0;
    // Clipping keeps the pixel access valid, but a region outside the image then simply counts 0.
    const QRect area = region & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
                ++count;
        }
    }
    return count;
}

// Scene point (0, 0) at the viewport's top-left corner, one scene unit a pixel.
void pinMapping(PvView &view)
{
    view.resize(600, 500);
    view.setDpi(PvView::baseDpi);
    view.setSceneRect(QRectF(0, 0, 400, 300));
    // The scene rectangle is smaller than the view, which would centre it by default and shift the
    // mapping.
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Asked after painting an item, to show that its dimming does not leak into whatever is painted
// next.
bool restingPaintState()
{
    return Pv::itemActive && !Pv::layerGrey && !Pv::dimmed;
}

} // namespace

class TestItemPaint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void printableLayerOnlyInPrint_data();
    void printableLayerOnlyInPrint();
    void greyedLayerDims_data();
    void greyedLayerDims();
    void openGroupDimsItemsOutside();
    void selectionOnlyPaintsSelectedItems();
    void selectedItemGetsItsFrame();
    void libraryDescriptionBelowItem();
    void startPointMarker();
    void alignmentOffLeavesInputAlone();
    void alignPathAlignsAxisParallelParts();
    void nodeHandleStyle_data();
    void nodeHandleStyle();

private:
    PvTestPages m_pages;
    // Owned by the test and rebuilt by init(), so items and layer settings of one data row do not
    // reach the next.
    PvPage *m_page = nullptr;
};

// Qt Test calls this before each test function and again before each data row. On the first call
// m_page is null and the delete does nothing.
void TestItemPaint::init()
{
    delete m_page;
    m_page = new PvPage(&m_pages);
    m_page->layers()->setCount(2);
    m_page->layers()->setCurrentIndex(0);
    // Globals outlive a test function, so a flag left set would change the painting in later
    // tests.
    Pv::selectionOnly = false;
    Pv::outlineMode = false;
}

// Without a current view the rendering counts as printing and the layer's printable flag decides.
// In the edit view the same layer shows although it is not printable.
void TestItemPaint::printableLayerOnlyInPrint_data()
{
    QTest::addColumn<bool>("editView");
    QTest::addColumn<bool>("printable");
    QTest::addColumn<bool>("painted");
    QTest::newRow("print, printable") << false << true << true;
    QTest::newRow("print, not printable") << false << false << false;
    QTest::newRow("edit view, not printable") << true << false << true;
}

void TestItemPaint::printableLayerOnlyInPrint()
{
    QFETCH(bool, editView);
    QFETCH(bool, printable);
    QFETCH(bool, painted);
    m_page->layers()->layerAt(1)->setPrintable(printable);
    auto *item = new PvTestItem(QRectF(10, 10, 50, 50));
    m_page->scene()->addItem(item);
    item->setLayerIndex(1);

    PvViewEdit view;
    view.setPage(m_page);
    QImage image = whiteImage();
    {
        // The inner block ends the painter and the scope before the image is read.
        PvCurrentViewScope current(editView ? &view : nullptr);
        QPainter painter(&image);
        m_page->scene()->render(&painter, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
    }
    QCOMPARE(item->paintCount, painted ? 1 : 0);
    // The item spans 10 to 60 and the sample only 20 to 49, so its edges play no part.
    QCOMPARE(meanGrey(image, QRect(20, 20, 30, 30)) < 10, painted);
}

// Dimming takes both the auto-grey flag and a lock, either the layer's own or the automatic one.
// The last two rows show that auto-grey alone, or the layer's own lock alone, leaves full opacity.
void TestItemPaint::greyedLayerDims_data()
{
    QTest::addColumn<bool>("autoGray");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("autoLockedOther");
    QTest::addColumn<double>("opacity");
    QTest::newRow("grey and locked") << true << true << false << 0.4;
    QTest::newRow("grey, locked for not being current") << true << false << true << 0.4;
    QTest::newRow("locked, not grey") << false << true << false << 1.0;
    QTest::newRow("grey, editable") << true << false << false << 1.0;
}

void TestItemPaint::greyedLayerDims()
{
    QFETCH(bool, autoGray);
    QFETCH(bool, locked);
    QFETCH(bool, autoLockedOther);
    QFETCH(double, opacity);
    PvLayer *layer = m_page->layers()->layerAt(1);
    layer->setAutoGray(autoGray);
    layer->setLocked(locked);
    layer->setAutoLocked(autoLockedOther);
    auto *item = new PvTestItem(QRectF(10, 10, 50, 50));
    m_page->scene()->addItem(item);
    item->setLayerIndex(1);

    // Starts at a value that fails the check below unless paintedAlone() fills it in.
    double opacityAfter = 0;
    const QImage image = paintedAlone(*item, &opacityAfter);
    QCOMPARE(item->paintOpacity, opacity);
    QCOMPARE(opacityAfter, 1.0);
    QVERIFY(restingPaintState());
    // Black at 0.4 over white is a light grey.
    const double grey = meanGrey(image, QRect(20, 20, 30, 30));
    // The white keeps a share of 0.6, so the expected grey is 255 * 0.6 = 153, well between the
    // two bounds.
    QVERIFY2(opacity < 1.0 ? (grey > 140 && grey < 165) : grey < 10, qPrintable(QString::number(grey)));
}

void TestItemPaint::openGroupDimsItemsOutside()
{
    auto *group = new PvItemGroup;
    auto *inside = new PvTestItem(QRectF(0, 0, 10, 10));
    // Parented first, so adding the group to the scene brings this item along.
    inside->setParentItem(group);
    auto *outside = new PvTestItem(QRectF(0, 0, 10, 10));
    m_page->scene()->addItem(group);
    m_page->scene()->addItem(outside);

    PvViewEdit view;
    view.setPage(m_page);
    PvCurrentViewScope current(&view);
    view.setOpenGroup(group);
    paintedAlone(*inside);
    paintedAlone(*outside);
    QCOMPARE(inside->paintOpacity, 1.0);
    QCOMPARE(outside->paintOpacity, 0.4);
    // Closing the group must bring the outside item back to full opacity at its next painting.
    view.setOpenGroup(nullptr);
    paintedAlone(*outside);
    QCOMPARE(outside->paintOpacity, 1.0);
}

void TestItemPaint::selectionOnlyPaintsSelectedItems()
{
    auto *selected = new PvTestItem(QRectF(0, 0, 40, 40));
    auto *child = new PvTestItem(QRectF(50, 0, 40, 40));
    child->setParentItem(selected);
    // The child cannot be selected itself, so it can appear only on account of its selected
    // parent.
    child->setFlag(QGraphicsItem::ItemIsSelectable, false);
    auto *other = new PvTestItem(QRectF(0, 50, 40, 40));
    m_page->scene()->addItem(selected);
    m_page->scene()->addItem(other);
    selected->setSelected(true);

    Pv::selectionOnly = true;
    QImage image = whiteImage();
    {
        QPainter painter(&image);
        m_page->scene()->render(&painter, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
    }
    // Reset before the checks, because a failing check returns from the function at once.
    Pv::selectionOnly = false;
    QVERIFY(meanGrey(image, QRect(10, 10, 20, 20)) < 10);
    QVERIFY(meanGrey(image, QRect(60, 10, 20, 20)) < 10);
    QCOMPARE(meanGrey(image, QRect(10, 60, 20, 20)), 255.0);
}

void TestItemPaint::selectedItemGetsItsFrame()
{
    auto *item = new PvTestItem(QRectF(10, 10, 50, 50));
    m_page->scene()->addItem(item);
    PvViewEdit view;
    view.setPage(m_page);
    pinMapping(view);
    PvCurrentViewScope current(&view);
    // The dashed frame lies on the right edge, just outside the filled pixels.
    const QRect rightEdge(60, 15, 1, 40);
    QCOMPARE(meanGrey(paintedAlone(*item), rightEdge), 255.0);
    view.selectItem(item);
    // Dashes leave gaps, so the column is not fully dark. A mean below 200 over 40 pixels takes
    // the darkness of at least nine black ones: 40 * 55 / 255 is about 8.6.
    QVERIFY(meanGrey(paintedAlone(*item), rightEdge) < 200);

    // In the transform tool a selected item that is not the view's only selected item gets no
    // frame of its own; several items share the frame of the selection.
    auto *other = new PvTestItem(QRectF(100, 100, 10, 10));
    m_page->scene()->addItem(other);
    // The first item stays selected, so the selection now holds two.
    other->setSelected(true);
    QCOMPARE(meanGrey(paintedAlone(*other), QRect(110, 100, 1, 10)), 255.0);
}

void TestItemPaint::libraryDescriptionBelowItem()
{
    auto *item = new PvTestItem(QRectF(0, 0, 60, 30));
    m_page->scene()->addItem(item);
    item->setPos(20, 20);
    item->setLibraryFlags(PvItem::LibraryElement | PvItem::ShowDescription);

    // The library view: a current view that is no edit view.
    PvView library;
    library.setPage(m_page);
    pinMapping(library);
    PvCurrentViewScope current(&library);

    // Without a text there is nothing to make room for.
    const QRectF plain = item->boundingRect();
    // A margin of two units on each side: 60 + 4 wide and 30 + 4 high.
    QCOMPARE(plain, QRectF(-2, -2, 64, 34));
    item->setInfo(QStringLiteral("Kreiselpumpe"));
    QVERIFY(item->boundingRect().bottom() > plain.bottom() + 5);

    const QImage image = paintedAlone(*item);
    const QRectF outline = item->sceneOutlineRect(false);
    // The strip is 20 units wider on either side because the text may be wider than the item. It
    // is given in viewport pixels although the painter has no transform, so the description has to
    // be painted in view coordinates.
    const QRect below = library.mapFromScene(QRectF(outline.left() - 20, outline.bottom() + 2, outline.width() + 40, 30))
                            .boundingRect();
    // bluePixels() clips silently; this check makes sure that the whole strip is really examined.
    QVERIFY(image.rect().contains(below));
    QVERIFY(bluePixels(image, below) > 0);
    // Blue inside the outline would be description text running over the item.
    QCOMPARE(bluePixels(image, library.mapFromScene(outline).boundingRect()), 0);

    // A child of a group shows no description of its own.
    auto *group = new PvTestItem(QRectF(0, 0, 0, 0));
    m_page->scene()->addItem(group);
    // The text and the flags stay set; only the new parent makes the bounding rectangle shrink
    // back.
    item->setParentItem(group);
    QCOMPARE(item->boundingRect(), plain);
}

void TestItemPaint::startPointMarker()
{
    auto *item = new PvTestItem(QRectF(0, 0, 60, 30));
    item->setPos(30, 40);
    m_page->scene()->addItem(item);
    // The current view is looked up while painting, so the same lambda serves before and after the
    // scope below is opened.
    auto markerPainted = [item] {
        QImage image = whiteImage();
        QPainter painter(&image);
        item->paintFirstPoint(&painter);
        return image;
    };

    // Without a current edit view no marker is painted.
    QCOMPARE(bluePixels(markerPainted(), whiteImage().rect()), 0);

    PvViewEdit view;
    view.setPage(m_page);
    pinMapping(view);
    PvCurrentViewScope current(&view);
    const QImage image = markerPainted();
    const QPoint p = view.mapFromScene(QPointF(30, 40));
    QVERIFY(image.rect().contains(p));
    // The outline of a 4 x 4 pixel square around the point.
    QCOMPARE(bluePixels(image, QRect(p.x() - 2, p.y() - 2, 4, 4)), 12);
    QCOMPARE(bluePixels(image, image.rect()), 12);
}

void TestItemPaint::alignmentOffLeavesInputAlone()
{
    PvTestItem item;
    QPainterPath path;
    path.moveTo(0.3, 10.3);
    path.lineTo(50.3, 10.3);
    PvViewEdit view;
    view.setDpi(PvView::baseDpi);
    PvCurrentViewScope current(&view);
    // With hinting off, coordinates must come back exactly as given, whether half pixels are asked
    // for or not.
    view.setStateFlag(PvView::PixelHinting, false);
    QCOMPARE(item.alignPath(path, true), path);
    QCOMPARE(item.alignPoint(QPointF(0.3, 10.3), false), QPointF(0.3, 10.3));
}

void TestItemPaint::alignPathAlignsAxisParallelParts()
{
    PvTestItem item;
    PvViewEdit view;
    view.setDpi(PvView::baseDpi);
    // The checks below rest on hinting being on by default; without it the input would come back
    // unchanged.
    QVERIFY(view.pixelHinting());
    PvCurrentViewScope current(&view);

    // A horizontal line lands 0.4 pixel inside its pixel row; the slanted one after it keeps
    // its end point.
    QPainterPath open;
    open.moveTo(0.3, 10.3);
    open.lineTo(50.3, 10.3);
    // The vertex shared with the horizontal line moves along with it, so the two parts stay
    // joined.
    open.lineTo(80.7, 40.7);
    const QPainterPath alignedOpen = item.alignPath(open, true);
    QCOMPARE(QPointF(alignedOpen.elementAt(0)), QPointF(0.4, 10.4));
    QCOMPARE(QPointF(alignedOpen.elementAt(1)), QPointF(50.4, 10.4));
    QCOMPARE(QPointF(alignedOpen.elementAt(2)), QPointF(80.7, 40.7));

    // A closed outline ends on its aligned start, even after a slanted last side.
    QPainterPath triangle;
    triangle.moveTo(0.3, 0.3);
    triangle.lineTo(10.3, 0.3);
    triangle.lineTo(5.3, 8.3);
    // Taken by itself, this slanted side would keep its end at (0.3, 0.3) and miss the start, now
    // at (0.4, 0.4).
    triangle.lineTo(0.3, 0.3);
    const QPainterPath alignedTriangle = item.alignPath(triangle, true);
    QCOMPARE(QPointF(alignedTriangle.elementAt(0)), QPointF(0.4, 0.4));
    QCOMPARE(QPointF(alignedTriangle.elementAt(2)), QPointF(5.3, 8.3));
    QCOMPARE(QPointF(alignedTriangle.elementAt(3)), QPointF(0.4, 0.4));

    // Without half pixels a point goes to the top-left corner of its pixel.
    QCOMPARE(item.alignPoint(QPointF(3.7, -0.2), false), QPointF(3, -1));
}

// Quarter turns keep the handle's edges parallel to the pixel grid and the pen at 1.0; at 45
// degrees it is 0.75. The current node changes only the pen colour, outline mode only the opacity
// of the fill.
void TestItemPaint::nodeHandleStyle_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("currentNode");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<double>("width");
    QTest::addColumn<QColor>("penColor");
    QTest::addColumn<int>("fillAlpha");
    QTest::newRow("axis-parallel") << 0.0 << false << false << 1.0 << QColor(Qt::blue) << 220;
    QTest::newRow("turned by 45") << 45.0 << false << false << 0.75 << QColor(Qt::blue) << 220;
    QTest::newRow("quarter turn") << 90.0 << false << false << 1.0 << QColor(Qt::blue) << 220;
    QTest::newRow("three quarters") << 270.0 << false << false << 1.0 << QColor(Qt::blue) << 220;
    QTest::newRow("current node") << 0.0 << true << false << 1.0 << QColor(Qt::red) << 220;
    QTest::newRow("outline mode") << 0.0 << false << true << 1.0 << QColor(Qt::blue) << 128;
}

void TestItemPaint::nodeHandleStyle()
{
    QFETCH(double, angle);
    QFETCH(bool, currentNode);
    QFETCH(bool, outline);
    QFETCH(double, width);
    QFETCH(QColor, penColor);
    QFETCH(int, fillAlpha);
    PvTestItem item;
    PvViewEdit view;
    PvCurrentViewScope current(&view);
    // The handle styled below has index 3, so 5 makes another node of the same item the current
    // one.
    view.setCurrentNode(&item, currentNode ? 3 : 5);
    Pv::outlineMode = outline;
    QImage image = whiteImage();
    QPainter painter(&image);
    item.setNodeHandleStyle(&painter, 3, angle);
    // Reset before the checks, which may leave the function early; the painter already holds the
    // style.
    Pv::outlineMode = false;
    QCOMPARE(painter.pen().widthF(), width);
    QCOMPARE(painter.pen().color(), penColor);
    QCOMPARE(painter.brush().color(), QColor(255, 255, 255, fillAlpha));
}

PV_TEST_MAIN(TestItemPaint)
#include "tst_itempaint.moc"
