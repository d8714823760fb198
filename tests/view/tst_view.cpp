/*
 * Checks PvView and the editing PvViewEdit against pages that belong either to a PvTestPages
 * collection or to a PvDocument. A test typically builds pages, shows one through setPage, drives
 * the view directly and compares what the view, the page settings, the scene or the document then
 * report. Zoom and scrolling come first, then page changes and the pointers a view must drop, then
 * editing rules, painting and picking. The Pv:: output variables and the current edit view are
 * shared by the whole process, so they are put back at the end or held only within a scope.
 */
#include "PvTest.h"

#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemGroup.h"
#include "PvUndoManager.h"
#include "PvLayers.h"
#include "PvPageCreateCommand.h"
#include "PvPaintState.h"
#include "PvTestItem.h"
#include "PvTestPages.h"
#include "PvViewEdit.h"

#include <QGraphicsSceneWheelEvent>
#include <QScrollBar>
#include <QUndoStack>

#include <memory>

// Qt Test runs the private slots in the order declared here and pairs a test with the slot of the
// same name plus _data. Renaming only one of the two leaves the test without its rows.
class TestView : public QObject
{
    Q_OBJECT
private slots:
    void setDpiRoundsAndClamps_data();
    void setDpiRoundsAndClamps();
    void setDpiIgnoresSameAndZero();
    void alignToPixel_data();
    void alignToPixel();
    void exportScaleIsRestored();
    void pageViewStateIsRestored();
    void switchingPagesSavesTheOldOne();
    void setPageThroughTheBaseResetsTheEditView();
    void sceneRectFollowsRecompute_data();
    void sceneRectFollowsRecompute();
    void pageDeletedByUndoLeavesTheView();
    void deletedPageLeavesNoItemPointers();
    void toolNeedsEditRights();
    void snapPointToGridOrRaster();
    void markersFarOffThePageSaturate();
    void nextZValueAboveTopItem();
    void selectItemRules();
    void forgetItemClearsReferences();
    void firstModificationIsAnnounced();
    void editRightsFollowTheDocument();
    void itemCommandsGoToTheShownDocument();
    void currentStyleFollowsSelection();
    void backgroundPassSetsPaintState();
    void frameFollowsGrid_data();
    void frameFollowsGrid();
    void sceneIgnoresWheel();
    void itemAtFindsTheTopmost();
    void itemAtSkipsDisabledWhileNarrowing();
    void hiddenViewReportsAClick();
};

void TestView::setDpiRoundsAndClamps_data()
{
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("dpi");
    QTest::newRow("nearest whole percent") << 150.0 << 150.368;
    QTest::newRow("below 10 %") << 5.0 << 10.16;
    QTest::newRow("above 5000 %") << 10000.0 << 5080.0;
    QTest::newRow("one to one") << 101.6 << 101.6;
    // Regression: the percentage overflowed an int and wrapped to the smallest zoom.
    QTest::newRow("far beyond any zoom") << 1e12 << 5080.0;
    // A negative request falls to the lower limit; only an exact 0 is ignored, as the next test
    // shows.
    QTest::newRow("far below any zoom") << -1e12 << 10.16;
}

// The scale and the matrix must both follow the rounded dpi, not the requested one, so all three
// are compared with the same expected value.
void TestView::setDpiRoundsAndClamps()
{
    QFETCH(double, requested);
    QFETCH(double, dpi);
    PvView view;
    view.setDpi(requested);
    QCOMPARE(view.dpi(), dpi);
    QCOMPARE(view.scale(), dpi / 101.6);
    QCOMPARE(view.transform().m11(), dpi / 101.6);
}

void TestView::setDpiIgnoresSameAndZero()
{
    PvViewEdit view;
    // A reset leaves 0, so that any value applies, the one shown before included.
    QCOMPARE(view.dpi(), 0.0);
    // With hinting off before the matrix is first built, pixelHinting() later serves as a probe:
    // it changes only if a setDpi call really rebuilt the matrix.
    view.setStateFlag(PvView::PixelHinting, false);
    view.setDpi(96.0);
    QCOMPARE(view.dpi(), 95.504);
    QVERIFY(!view.pixelHinting());

    // The hinting flag is taken over only when the matrix is rebuilt.
    view.setStateFlag(PvView::PixelHinting, true);
    // Neither call may rebuild anything: 0 is no zoom, and 95.504 is what 96 dpi was already
    // rounded to (94.49 % to 94 %).
    view.setDpi(0.0);
    view.setDpi(95.504);
    QVERIFY(!view.pixelHinting());
    // 120 dpi rounds to 118 %, a real change, so the matrix is rebuilt and the flag set above
    // takes effect.
    view.setDpi(120.0);
    QVERIFY(view.pixelHinting());
}

// A point is floored in device pixels and mapped back: at 200 %, 1.3 units are 2.6 pixels, floored
// to 2, which is 1.0 unit. Flooring instead of truncating takes -0.2 to -1, so the pixels around
// the origin keep the same width.
void TestView::alignToPixel_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<bool>("hinting");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("halfPixel");
    QTest::addColumn<QPointF>("aligned");
    // A point a hair below a boundary counts as lying on it, otherwise rounding noise would move
    // it a whole pixel back to 3.
    QTest::newRow("just below a boundary") << 101.6 << true << QPointF(3.99995, 0) << false << QPointF(4, 0);
    QTest::newRow("inside a pixel") << 101.6 << true << QPointF(3.7, 3.2) << false << QPointF(3, 3);
    QTest::newRow("negative") << 101.6 << true << QPointF(-0.2, -1.7) << false << QPointF(-1, -2);
    // Half-pixel results sit at 0.4 or 0.6 instead of 0.5, on the side of the pixel's centre that
    // the point came from: 3.2 gives 3.4, and 3.7 gives 3.6.
    QTest::newRow("half pixel, lower half") << 101.6 << true << QPointF(3.2, 3.2) << true << QPointF(3.4, 3.4);
    QTest::newRow("half pixel, upper half") << 101.6 << true << QPointF(3.7, 3.7) << true << QPointF(3.6, 3.6);
    QTest::newRow("200 %") << 203.2 << true << QPointF(1.3, 1.1) << false << QPointF(1.0, 1.0);
    QTest::newRow("hinting off") << 101.6 << false << QPointF(3.7, 3.2) << false << QPointF(3.7, 3.2);
}

void TestView::alignToPixel()
{
    QFETCH(double, dpi);
    QFETCH(bool, hinting);
    QFETCH(QPointF, point);
    QFETCH(bool, halfPixel);
    QFETCH(QPointF, aligned);
    PvView view;
    view.setStateFlag(PvView::PixelHinting, hinting);
    view.setDpi(dpi);
    const QPointF result = view.alignToPixel(point, halfPixel);
    // The tolerance is far below the 0.00005 by which the first row misses its boundary, so a
    // point returned unaligned still fails.
    QVERIFY2(qAbs(result.x() - aligned.x()) < 1e-9 && qAbs(result.y() - aligned.y()) < 1e-9,
             qPrintable(QStringLiteral("%1, %2").arg(result.x()).arg(result.y())));
}

// Passing true borrows the view for output: its zoom is replaced and the Pv:: output variables are
// set. Passing false brings back the zoom from before, whatever dpi comes with the call, here 96
// against the restored 203.2.
void TestView::exportScaleIsRestored()
{
    PvView view;
    view.setStateFlag(PvView::PixelHinting);
    view.setDpi(203.2);
    const QPointF before = view.alignToPixel(QPointF(1.3, 1.3), false);
    Pv::outlineMode = true;
    view.setExportScale(96.0, true, 1);
    // The export dpi is taken exactly, whereas setDpi would have rounded 96 to 95.504.
    QCOMPARE(view.dpi(), 96.0);
    QCOMPARE(Pv::outputScale, 96.0 / 101.6);
    QCOMPARE(Pv::outputMode, 1);
    QVERIFY(!Pv::outlineMode);
    // The identity matrices align to whole scene units.
    QCOMPARE(view.alignToPixel(QPointF(1.3, 1.3), false), QPointF(1, 1));
    view.setExportScale(96.0, false, 0);
    QCOMPARE(view.dpi(), 203.2);
    QCOMPARE(view.scale(), 2.0);
    QCOMPARE(view.alignToPixel(QPointF(1.3, 1.3), false), before);
    // These variables are global, so they are reset for the tests that run afterwards.
    Pv::outputScale = 1.0;
    Pv::outputMode = 0;
}

void TestView::pageViewStateIsRestored()
{
    // Creating a page with the collection as its argument already adds it there; no separate
    // insert is needed.
    PvTestPages pages;
    auto *fresh = new PvPage(&pages);
    auto *zoomed = new PvPage(&pages);
    // This page carries stored view settings, and with zoom state 0 the view takes over the stored
    // dpi instead of fitting the page.
    zoomed->settings().dpi = 203.2;
    zoomed->settings().zoomState = 0;
    zoomed->settings().horizScrollPos = 100;
    // This value does not end at the scroll bar's minimum, as plain clamping would have it, but
    // makes the view centre the page vertically.
    zoomed->settings().vertScrollPos = -1000000;

    // Shown, so that the viewport has its real size: 398 × 298 inside the frame.
    PvView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A page never shown is fitted whole, the scroll bars off: A4 landscape's width decides,
    // (398 - 2 × 4) / 1188 × 101.6 = 33.35 dpi, which is 32.8 %, rounded to 33 %.
    view.setPage(fresh);
    QCOMPARE(view.zoomMode(), 2);
    QCOMPARE(view.dpi(), 33.528);
    // The fitted zoom is written into the page's settings at once, without waiting for a page
    // switch.
    QCOMPARE(fresh->settings().dpi, 33.528);

    view.setPage(zoomed);
    QCOMPARE(view.dpi(), 203.2);
    QCOMPARE(view.horizontalScrollBar()->value(), 100);
    // Centred: (840 × 2 - 298) / 2, the paper's height at 200 % less the viewport's, halved.
    QCOMPARE(view.verticalScrollBar()->value(), 691);
    QCOMPARE(view.scene(), zoomed->scene());
}

// Before showing the next page, setPage saves the zoom and scroll position into the settings of
// the page it leaves. It also makes the new page the current one of its collection. The stored dpi
// is the rounded 150.368, not the requested 150.
void TestView::switchingPagesSavesTheOldOne()
{
    PvTestPages pages;
    auto *first = new PvPage(&pages);
    auto *second = new PvPage(&pages);
    pages.setCurrentIndex(0);
    PvViewEdit view;
    view.resize(400, 300);
    view.setPage(first);
    view.setDpi(150.0);
    view.horizontalScrollBar()->setValue(50);
    view.setPage(second);
    QCOMPARE(pages.currentIndex(), 1);
    QCOMPARE(first->settings().dpi, 150.368);
    QCOMPARE(first->settings().horizScrollPos, 50);
    // A null page is a valid request to show nothing: the scene and the edit rights go with it.
    view.setPage(nullptr);
    QCOMPARE(view.scene(), nullptr);
    QVERIFY(!view.isEditable());
}

// Regression: setPage was not virtual, so a call through the base kept the edit view's open
// group and the selection of the page it left.
void TestView::setPageThroughTheBaseResetsTheEditView()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    auto *other = new PvPage(&pages);
    PvViewEdit view;
    view.setPage(page);
    auto *group = new PvItemGroup;
    page->scene()->addItem(group);
    QVERIFY(view.selectItem(group));
    view.setOpenGroup(group);
    auto *chosen = new PvTestItem;
    other->scene()->addItem(chosen);
    // The item is selected while its page is not shown yet, so the view can learn of it only by
    // reading the scene's selection during setPage.
    chosen->setSelected(true);

    // The call has to reach the edit view's own setPage, which closes the open group and takes
    // over the selection of the new page.
    PvView *base = &view;
    base->setPage(other);
    QCOMPARE(view.openGroup(), nullptr);
    QCOMPARE(view.selectedItems(), QList<QGraphicsItem *>{chosen});
    QVERIFY(view.isEditable());
}

void TestView::sceneRectFollowsRecompute_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("recompute");
    QTest::addColumn<QRectF>("rect");
    // A4 landscape, 1188 × 840: half a sheet beyond each edge; an item at (5000, 5000), 40 × 20.
    const QRectF page(-594, -420, 2376, 1680);
    const QRectF withItem(QPointF(-594, -420), QPointF(5040, 5020));
    // Only the edit view adds this margin. It turns the page's rectangle into one from (-626,
    // -452) with a size of 2440 × 1744.
    const QMarginsF margin(32, 32, 32, 32);
    QTest::newRow("plain view ignores recompute") << false << true << page;
    QTest::newRow("edit view, as stored") << true << false << page + margin;
    QTest::newRow("edit view, recomputed") << true << true << withItem + margin;
}

// Regression: the edit view had no scene rectangle of its own, so recompute was ignored and
// items placed beyond the page could not be scrolled to.
void TestView::sceneRectFollowsRecompute()
{
    QFETCH(bool, edit);
    QFETCH(bool, recompute);
    QFETCH(QRectF, rect);
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    // Both kinds are held as PvView, so the rows run through the same calls and the edit view's
    // behaviour must be reached through the base class.
    std::unique_ptr<PvView> shown(edit ? new PvViewEdit : new PvView);
    shown->resize(400, 300);
    shown->setPage(page);
    auto *item = new PvTestItem(QRectF(0, 0, 40, 20));
    page->scene()->addItem(item);
    // The item arrives after setPage, so the rectangle stored then cannot contain it. Only a
    // recompute extends the right and bottom edges to 5000 + 40 and 5000 + 20.
    item->setPos(5000, 5000);
    shown->updateSceneRect(recompute);
    QCOMPARE(shown->sceneRect(), rect);
}


// The view kept pointing at a page that undo had deleted, and the next page switch wrote into it.
void TestView::pageDeletedByUndoLeavesTheView()
{
    PvTestPages pages;
    auto *first = new PvPage(&pages);
    auto *added = new PvPage(&pages);
    PvViewEdit view;
    view.resize(400, 300);
    view.setPage(added);
    // The command stands for an addition that has already been made, so the test starts with undo,
    // which takes the page out while the view still shows it.
    PvPageCreateCommand command(added, QStringLiteral("Seite anfügen"));
    command.undo();
    QCOMPARE(pages.count(), 1);
    QCOMPARE(view.page(), nullptr);
    QCOMPARE(view.scene(), nullptr);

    // Switching pages normally saves into the page being left. With the view's page pointer
    // cleared, there is nothing left to write to.
    view.setPage(first);
    QCOMPARE(view.page(), first);
    // Redo has to bring the page back even though the view has moved on to another one.
    command.redo();
    QCOMPARE(pages.count(), 2);
}

void TestView::deletedPageLeavesNoItemPointers()
{
    // Regression: the edit view kept its selection, open group and node items of a deleted page.
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    auto *other = new PvPage(&pages);
    PvViewEdit view;
    view.resize(400, 300);
    view.setPage(page);
    auto *group = new PvItemGroup;
    page->scene()->addItem(group);
    auto *item = new PvTestItem;
    page->scene()->addItem(item);
    // The selection, the open group and the item in progress are filled before the page goes, so
    // the empty values afterwards prove that they were cleared and not just never set.
    QVERIFY(view.selectItem(item));
    view.setOpenGroup(group);
    view.setItemInProgress(item);
    QCOMPARE(view.selectedItems().size(), 1);
    delete page;
    QCOMPARE(view.page(), nullptr);
    QVERIFY(view.selectedItems().isEmpty());
    QCOMPARE(view.openGroup(), nullptr);
    QCOMPARE(view.itemInProgress(), nullptr);
    QCOMPARE(view.nodeItem(), nullptr);
    // The next switch must work without touching the settings of the deleted page.
    view.setPage(other);
    QCOMPARE(view.page(), other);
}

void TestView::toolNeedsEditRights()
{
    PvViewEdit view;
    // Without a page there are no edit rights, so a drawing tool is answered with ToolTransform.
    // The zoom tool does not need them and is accepted.
    view.setTool(Pv::ToolRect);
    QCOMPARE(view.tool(), Pv::ToolTransform);
    view.setTool(Pv::ToolZoom);
    QCOMPARE(view.tool(), Pv::ToolZoom);

    PvTestPages pages;
    // The view was created before the collection, so at the end of the test the collection is
    // destroyed first, with its page still on show.
    view.setPage(new PvPage(&pages));
    view.setTool(Pv::ToolRect);
    QCOMPARE(view.tool(), Pv::ToolRect);
}

void TestView::snapPointToGridOrRaster()
{
    PvViewEdit view;
    // Without a page there is neither grid nor setting to snap to, and the point comes back
    // unchanged.
    QCOMPARE(view.snapPoint(QPointF(3.3, 4.4)), QPointF(3.3, 4.4));

    PvTestPages pages;
    auto *page = new PvPage(&pages);
    page->settings().grid.gridInterval = QSizeF(10, 20);
    page->settings().grid.gridOrigin = QPointF(1, 2);
    page->settings().snapEnabled = true;
    page->settings().snapPoints = 0x80;
    view.setPage(page);
    view.setDpi(203.2);
    // Grid lines lie at the origin plus multiples of the interval, and the nearest one wins. For
    // x, (14 - 1) / 10 = 1.3 goes to 1 and gives 11; for y, (31 - 2) / 20 = 1.45 goes to 1 and
    // gives 22. The next point has 1.6 and 1.55, which both go to 2.
    QCOMPARE(view.snapPoint(QPointF(14.0, 31.0)), QPointF(11, 22));
    QCOMPARE(view.snapPoint(QPointF(17.0, 33.0)), QPointF(21, 42));
    // Ctrl inverts the page's setting: half-unit pixels at 200 %.
    view.setStateFlag(PvView::CtrlDown);
    // At two pixels per unit, 14.2 is 28.4 pixels and goes to 28, back to 14.0; 31.3 is 62.6 and
    // goes to 63, back to 31.5.
    QCOMPARE(view.snapPoint(QPointF(14.2, 31.3)), QPointF(14.0, 31.5));
    view.setStateFlag(PvView::CtrlDown, false);
    page->settings().snapPoints = 0x40;
    QCOMPARE(view.snapPoint(QPointF(14.2, 31.3)), QPointF(14.0, 31.5));

    // Regression: far beyond the int range the rounding wrapped (2.5e14 snapped to -2.1e10).
    page->settings().snapPoints = 0x80;
    // The offsets 1 and 2 are the grid origin. For x, (2.5e14 + 3) / 10 rounds to 2.5e13. A double
    // of this size still resolves 1/32 of a unit, so the small offsets can be compared.
    QCOMPARE(view.snapPoint(QPointF(2.5e14 + 4.0, -2.5e14)), QPointF(2.5e14 + 1.0, -2.5e14 + 2.0));
    page->settings().snapPoints = 0x40;
    QCOMPARE(view.snapPoint(QPointF(2.5e14 + 0.2, -2.5e14)), QPointF(2.5e14, -2.5e14));
}

// Regression: a selection origin far off the page wrapped the int viewport coordinates of the
// markers' repaint rectangle and of the handle hit test.
void TestView::markersFarOffThePageSaturate()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    PvViewEdit view;
    view.resize(400, 300);
    view.setPage(page);
    // This is the largest zoom, 50 pixels per unit. The origin set below then lies 1.25e16 pixels
    // out, far above the int limit of about 2.1e9.
    view.setDpi(5080.0);
    auto *item = new PvTestItem;
    page->scene()->addItem(item);
    QVERIFY(view.selectItem(item));
    view.setSelectionOrigin(QPointF(2.5e14, 2.5e14));
    view.setRotationAngle(0.0);
    const QRect area = view.markerRepaintRect();
    // A saturated coordinate stays on the positive side, where the origin is; a wrapped one could
    // turn up anywhere, also left of the viewport.
    QVERIFY(area.left() > 0 && area.top() > 0);
    // This runs the hit test for the handles around that distant origin; 0 means that none was
    // hit.
    view.refreshCursorState();
    QCOMPARE(view.activeHandle(), 0);
}

void TestView::nextZValueAboveTopItem()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    PvViewEdit view;
    view.setPage(page);
    // An empty page starts at 0; otherwise the result is one above the highest item, here 7 + 1.
    QCOMPARE(view.nextZValue(), 0.0);
    auto *lower = new PvItemGroup;
    auto *upper = new PvTestItem;
    page->scene()->addItem(lower);
    page->scene()->addItem(upper);
    lower->setZValue(5);
    upper->setZValue(7);
    QCOMPARE(view.nextZValue(), 8.0);

    auto *child = new PvTestItem;
    child->setParentItem(lower);
    child->setZValue(2);
    // With a group open, only its children are compared: the child at 2 gives 3, although the page
    // has an item at 7.
    view.setOpenGroup(lower);
    QCOMPARE(view.nextZValue(), 3.0);
}

void TestView::selectItemRules()
{
    PvViewEdit view;
    PvTestItem loose;
    // An item outside the scene shown cannot be selected.
    QVERIFY(!view.selectItem(&loose));

    PvTestPages pages;
    auto *page = new PvPage(&pages);
    view.setPage(page);
    auto *first = new PvTestItem(QRectF(0, 0, 10, 10));
    auto *second = new PvTestItem(QRectF(0, 0, 20, 30));
    page->scene()->addItem(first);
    page->scene()->addItem(second);
    QVERIFY(view.selectItem(first));
    // selectItem replaces the selection instead of adding to it. The item's own selected flag and
    // the view's list have to agree afterwards.
    QVERIFY(view.selectItem(second));
    QVERIFY(!first->isSelected());
    QCOMPARE(view.selectedItems(), QList<QGraphicsItem *>{second});
    QCOMPARE(view.selectionRect(), QRectF(0, 0, 20, 30));
    QCOMPARE(view.singleItemPolygon().boundingRect(), QRectF(0, 0, 20, 30));
    // Selecting an item that is already selected succeeds and does not toggle it.
    QVERIFY(view.selectItem(second));

    // The spy starts only now, so the selections above are not counted. Null returns false but
    // still clears the list and the item's flag, and does so without emitting selectionChanged.
    QSignalSpy changed(&view, &PvViewEdit::selectionChanged);
    QVERIFY(!view.selectItem(nullptr));
    QVERIFY(view.selectedItems().isEmpty());
    QVERIFY(!second->isSelected());
    QCOMPARE(changed.count(), 0);
}

void TestView::forgetItemClearsReferences()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    PvViewEdit view;
    view.setPage(page);
    auto *group = new PvItemGroup;
    auto *child = new PvItemGroup;
    // The child gets its parent before the group is added, so it enters the scene together with
    // the group.
    child->setParentItem(group);
    page->scene()->addItem(group);
    view.setItemInProgress(child);
    view.setCurrentNode(child, 2);
    view.setReferenceNode(child, 1);
    view.setOpenGroup(child);

    // The return value is the former parent, where the caller can go on. It is null for an item
    // that had none, as for the group further down.
    QCOMPARE(view.forgetItem(child), group);
    QCOMPARE(view.itemInProgress(), nullptr);
    QCOMPARE(view.nodeItem(), nullptr);
    QCOMPARE(view.refNodeItem(), nullptr);
    // The open group was the item itself: editing goes on in its parent.
    QCOMPARE(view.openGroup(), group);
    QVERIFY(group->childItems().isEmpty());
    QCOMPARE(view.forgetItem(group), nullptr);
    QCOMPARE(view.openGroup(), nullptr);
    QCOMPARE(page->itemCount(), 0);
}

void TestView::firstModificationIsAnnounced()
{
    PvDocument document;
    PvViewEdit view;
    view.setPage(document.pageAt(0));
    QSignalSpy modified(&view, &PvViewEdit::modified);
    view.documentModified();
    {
        // markChanged is static and finds the document only through the current edit view, which
        // this scope sets for the length of the block.
        PvCurrentViewScope current(&view);
        PvItem::markChanged();
    }
    QVERIFY(document.isModified());
    // Both ways of reporting a change are counted, but modified is emitted only for the first one.
    QCOMPARE(document.modificationCount(), 2);
    QCOMPARE(modified.count(), 1);

    // Without a current edit view an item's change marks nothing.
    PvItem::markChanged();
    QCOMPARE(document.modificationCount(), 2);
}

void TestView::editRightsFollowTheDocument()
{
    // A document with a file name that it does not hold open was opened read-only.
    PvDocument document;
    document.setFileName(QStringLiteral("/nowhere/read-only.plv"));
    PvViewEdit view;
    // The rights are worked out when the page is shown, so the file name has to be set before this
    // call.
    view.setPage(document.pageAt(0));
    QVERIFY(!view.isEditable());
    view.setTool(Pv::ToolRect);
    QCOMPARE(view.tool(), Pv::ToolTransform);
    PvTestItem item;
    QVERIFY(!view.selectItem(&item));
}

void TestView::itemCommandsGoToTheShownDocument()
{
    struct Probe : QUndoCommand
    {
        explicit Probe(bool *deleted) : m_deleted(deleted) {}
        ~Probe() override { *m_deleted = true; }
        bool *m_deleted;
    };
    PvDocument document;
    PvViewEdit view;
    view.setPage(document.pageAt(0));
    QSignalSpy recorded(&document, &PvDocument::undoRedoChanged);

    bool discarded = false;
    // With no edit view current, no document can record the command. pushCommand takes it over all
    // the same and deletes it, so the caller must not use it afterwards.
    PvItem::pushCommand(new Probe(&discarded));
    QVERIFY(discarded);
    QCOMPARE(recorded.count(), 0);

    bool deleted = false;
    {
        PvCurrentViewScope current(&view);
        PvItem::pushCommand(new Probe(&deleted));
    }
    // This time the command is alive because the undo stack of the document shown owns it.
    QVERIFY(!deleted);
    QCOMPARE(document.undoManager()->stack()->count(), 1);
    QCOMPARE(recorded.count(), 1);
}

void TestView::currentStyleFollowsSelection()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    PvViewEdit view;
    view.setPage(page);
    auto *item = new PvTestItem;
    item->linePen = PvPen(PvPen::DashLine, 3.0, Qt::red, Pv::noColor);
    page->scene()->addItem(item);

    QSignalSpy penChanged(&view, &PvViewEdit::penChanged);
    QSignalSpy brushChanged(&view, &PvViewEdit::brushChanged);
    // With nothing selected there is no style to follow, and no signal is sent.
    view.updateCurrentStyle(false);
    QCOMPARE(penChanged.count(), 0);

    view.selectItem(item);
    view.updateCurrentStyle(false);
    QCOMPARE(penChanged.count(), 1);
    QVERIFY(view.currentPen() == item->linePen);
    // The item takes no brush: the brush shown no longer applies, its value stays.
    QCOMPARE(brushChanged.count(), 1);
    QCOMPARE(view.currentBrush().bkColor, QColor(Qt::white));

    // The pen taken from the item stays the current one after the item is deselected, while the
    // brush is announced a second time.
    view.clearSelection(true);
    QVERIFY(view.currentPen() == item->linePen);
    QCOMPARE(brushChanged.count(), 2);
}

void TestView::backgroundPassSetsPaintState()
{
    PvTestPages pages;
    PvViewEdit view;
    view.resize(200, 150);
    view.setPage(new PvPage(&pages));
    view.setStateFlag(PvView::OutlineMode);
    // The three values are the opposite of what the pass has to leave behind, so a variable it did
    // not set would show. Outline mode has to come from the view's own flag.
    Pv::outputMode = 1;
    Pv::outputScale = 3.0;
    Pv::outlineMode = false;
    // grab() paints the view at once, without it having to be shown.
    view.grab();
    QVERIFY(Pv::outlineMode);
    QCOMPARE(Pv::outputMode, 0);
    QCOMPARE(Pv::outputScale, 1.0);
    Pv::outlineMode = false;
}

void TestView::frameFollowsGrid_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("edge");
    QTest::addColumn<QRectF>("print");
    QTest::addColumn<QRectF>("frame");
    // A4 landscape, borders 30, grid 40 from (0, 0): corners land on 40 and on 1160 / 800.
    QTest::newRow("no frame") << 0 << true << QRectF(QPointF(40, 40), QPointF(1160, 800))
                              << QRectF(QPointF(40, 40), QPointF(1160, 800));
    QTest::newRow("border line") << 1 << false << QRectF(QPointF(40, 40), QPointF(1160, 800))
                                 << QRectF(QPointF(40, 40), QPointF(1160, 800));
    // With edges the print rectangle grows by 1.26 on each side and the frame shrinks by as much,
    // so 40 becomes 38.74 and 41.26.
    QTest::newRow("border line, edges") << 1 << true << QRectF(QPointF(38.74, 38.74), QPointF(1161.26, 801.26))
                                        << QRectF(QPointF(41.26, 41.26), QPointF(1158.74, 798.74));
    // The band of 30 moves the inner corners to 60 from the paper edges, then onto the grid.
    QTest::newRow("sector band") << 2 << false << QRectF(QPointF(40, 40), QPointF(1160, 800))
                                 << QRectF(QPointF(80, 80), QPointF(1120, 800));
}

void TestView::frameFollowsGrid()
{
    QFETCH(int, type);
    QFETCH(bool, edge);
    QFETCH(QRectF, print);
    QFETCH(QRectF, frame);
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    page->settings().grid.gridInterval = QSizeF(40, 40);
    page->settings().frame.type = type;
    // The width is set for all rows, but only type 2 moves its frame by it.
    page->settings().frame.frameWidth = 30.0;
    const PvGraphicsScene *scene = page->scene();
    QCOMPARE(scene->printRect(edge), print);
    QCOMPARE(scene->frameRect(edge), frame);
}

void TestView::sceneIgnoresWheel()
{
    PvGraphicsScene scene;
    QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
    // The event starts out accepted, so the test passes only if the scene rejects it itself. A
    // wheel event that the scene ignores is left to the view.
    event.setAccepted(true);
    QCoreApplication::sendEvent(&scene, &event);
    QVERIFY(!event.isAccepted());
}

void TestView::itemAtFindsTheTopmost()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    PvView view;
    view.resize(400, 300);
    view.setPage(page);
    // One pixel per scene unit, so the top item's edge at 48 is two pixels away from the point
    // tested at 50.
    view.setDpi(101.6);
    auto add = [page](const QRectF &rect, double z) {
        auto *item = new PvTestItem(rect);
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        item->setZValue(z);
        page->scene()->addItem(item);
        return item;
    };
    PvTestItem *bottom = add(QRectF(0, 0, 100, 100), 0);
    PvTestItem *middle = add(QRectF(0, 0, 100, 100), 1);
    // The top one ends two units left of the point: the narrowed square leaves it out.
    PvTestItem *top = add(QRectF(0, 0, 48, 100), 2);
    const QPoint at = view.mapFromScene(QPointF(50, 50));
    QCOMPARE(view.itemAt(false, at), static_cast<QGraphicsItem *>(middle));
    top->setRect(QRectF(0, 0, 100, 100));
    QCOMPARE(view.itemAt(false, at), static_cast<QGraphicsItem *>(top));
    top->setFlag(QGraphicsItem::ItemIsSelectable, false);
    // With true, only selectable items count, so the search passes over the top one and goes on
    // below it.
    QCOMPARE(view.itemAt(true, at), static_cast<QGraphicsItem *>(middle));

    top->setEnabled(false);
    middle->setEnabled(false);
    bottom->setEnabled(false);
    QCOMPARE(view.itemAt(false, at), nullptr);
    QCOMPARE(view.itemAt(false, view.mapFromScene(QPointF(500, 500))), nullptr);
}

// Regression: the narrowed squares were not filtered as the first one, so a disabled item on
// top of two enabled ones was picked once the square narrowed.
void TestView::itemAtSkipsDisabledWhileNarrowing()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    PvView view;
    view.resize(400, 300);
    view.setPage(page);
    view.setDpi(101.6);
    QList<PvTestItem *> items;
    for (int z = 0; z < 3; ++z) {
        // The three rectangles are identical, so narrowing the square cannot separate them and the
        // stacking order has to decide. With the item at z 2 disabled, the one at z 1 is expected.
        auto *item = new PvTestItem(QRectF(0, 0, 100, 100));
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        item->setZValue(z);
        page->scene()->addItem(item);
        items << item;
    }
    items.last()->setEnabled(false);
    const QPoint at = view.mapFromScene(QPointF(50, 50));
    QCOMPARE(view.itemAt(false, at), static_cast<QGraphicsItem *>(items.at(1)));
    QCOMPARE(view.itemAt(true, at), static_cast<QGraphicsItem *>(items.at(1)));
}

void TestView::hiddenViewReportsAClick()
{
    PvView view;
    view.resize(200, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicked(&view, &PvView::hiddenViewMouseClick);
    // While the viewport is visible, a click there is an ordinary one and must not be reported.
    QTest::mouseClick(view.viewport(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);

    view.setWidgetsVisible(false);
    QVERIFY(view.viewport()->isHidden());
    QVERIFY(view.horizontalScrollBar()->isHidden());
    // The view itself paints its placeholder and takes the click.
    const QImage shown = view.grab().toImage();
    QCOMPARE(shown.pixelColor(100, 75), view.palette().button().color());
    // The click goes to the view itself, at the middle of its 200 × 150 pixels, because the
    // viewport is hidden.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
    QCOMPARE(clicked.count(), 1);
    // A release with no press before it must not be reported as another click.
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
    QCOMPARE(clicked.count(), 1);
    view.setWidgetsVisible(true);
    QVERIFY(!view.viewport()->isHidden());
}

PV_TEST_MAIN(TestView)
#include "tst_view.moc"
