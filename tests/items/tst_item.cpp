/*
 * Exercises items on pages, layers and edit views, with small fixtures that each test builds for
 * itself. An item takes an id from a running counter and can be looked up by it, while the scene
 * it is added to settles which page counts it and which layers it can bind to. The bound layer
 * then feeds into the item's z value, visibility and enabled state. Tests of handle allowance,
 * snapping and placement also need an edit view made current by a PvCurrentViewScope. The id
 * counter outlives each test, so ids are compared with each other and not with fixed numbers.
 */
#include "PvTest.h"

#include "PvCurrentViewScope.h"
#include "PvGraphicsScene.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvTestItem.h"
#include "PvTestPages.h"
#include "PvViewEdit.h"

#include <QPointer>
#include <cmath>
#include <memory>

namespace {

// A page with the given number of layers, the given one current.
PvPage *pageWithLayers(PvTestPages &pages, int layerCount, int current)
{
    auto *page = new PvPage(&pages);
    page->layers()->setCount(layerCount);
    // Set after the count, so that the index refers to a layer that already exists.
    page->layers()->setCurrentIndex(current);
    return page;
}

} // namespace

// Qt Test calls each private slot as a test. A slot whose name ends in _data runs first and fills
// a table, and the slot of the same name without the suffix then runs once for each row.
class TestItem : public QObject
{
    Q_OBJECT
private slots:
    void idsAreConsecutiveAndNeverRestart();
    void explicitIdIsRegisteredUntilDeletion();
    void pageCountsItemsByKind();
    void zRuleAndLayerBinding_data();
    void zRuleAndLayerBinding();
    void itemStaysOnItsLayerWhenLayersMove();
    void deletedLayerRebindsByIndex();
    void layerStateAppliesToItem_data();
    void layerStateAppliesToItem();
    void childTakesItsTopLevelBinding();
    void copyFromSetsSelectability();
    void quarterTurnKeepsBoundingRectFinite_data();
    void quarterTurnKeepsBoundingRectFinite();
    void thinItemGetsHandleAllowance();
    void snapLookupHitsBoundingRect();
    void placementKeepsValidItems();
    void placementDropsInvalidItems();
};

void TestItem::idsAreConsecutiveAndNeverRestart()
{
    PvTestItem first;
    PvTestItem second;
    QCOMPARE(second.id(), first.id() + 1);
    {
        // Closing one document and opening another does not reset the counter.
        PvTestPages document;
        // This item dies at the end of the block, but its number stays used. If second has id 8,
        // third gets 9 and fourth gets 10.
        PvTestItem third;
        QCOMPARE(third.id(), second.id() + 1);
    }
    PvTestItem fourth;
    QCOMPARE(fourth.id(), second.id() + 2);
    QCOMPARE(PvItem::lastId(), fourth.id());
}

void TestItem::explicitIdIsRegisteredUntilDeletion()
{
    const int before = PvItem::lastId();
    // An explicit id leaves the counter alone. With the counter at 20 the item gets 1020, lastId()
    // still answers 20, and the distance of 1000 keeps the id clear of automatic ones taken in
    // this test.
    auto *item = new PvTestItem(QRectF(0, 0, 10, 10), before + 1000);
    QCOMPARE(item->id(), before + 1000);
    QCOMPARE(PvItem::lastId(), before);
    QCOMPARE(PvItem::itemById(before + 1000), item);
    delete item;
    QCOMPARE(PvItem::itemById(before + 1000), nullptr);
    PvTestItem fallback;
    // For an id that is no longer registered, the lookup returns the caller's second argument
    // instead of null.
    QCOMPARE(PvItem::itemById(before + 1000, &fallback), &fallback);
}

void TestItem::pageCountsItemsByKind()
{
    PvTestPages pages;
    auto *first = new PvPage(&pages);
    auto *second = new PvPage(&pages);
    auto *group = new PvTestItem;
    auto *child = new PvTestItem;
    child->setParentItem(group);
    first->scene()->addItem(group);
    // Only the group was added to the scene, yet its child is counted too.
    QCOMPARE(first->itemCount(), 2);
    QCOMPARE(first->kindCount(PvItem::RoundRectKind), 2);
    QVERIFY(!first->isDefault());

    // Moving between pages moves the counts, children included.
    first->scene()->removeItem(group);
    second->scene()->addItem(group);
    QCOMPARE(first->itemCount(), 0);
    QVERIFY(first->isDefault());
    QCOMPARE(second->itemCount(), 2);

    // The child goes first because deleting a QGraphicsItem also deletes its children. Deletion
    // alone must lower the counts, without a removeItem call before it.
    delete child;
    QCOMPARE(second->itemCount(), 1);
    delete group;
    QCOMPARE(second->itemCount(), 0);
    QCOMPARE(second->kindCount(PvItem::RoundRectKind), 0);
}

// A layer's z range starts at its index times 2^20, which is 1048576, and the item's place within
// the layer is added to that. Place 5.25 on layer 2 gives 2097152 + 5.25 = 2097157.25. An index
// that names no layer, such as -1 or 5 of 3, falls back to the current layer.
void TestItem::zRuleAndLayerBinding_data()
{
    QTest::addColumn<int>("layerCount");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("boundIndex");
    QTest::addColumn<double>("boundZ");
    QTest::newRow("third layer") << 3 << 0 << 2 << 5.25 << 2 << 2097157.25;
    QTest::newRow("first layer") << 3 << 1 << 0 << 7.5 << 0 << 7.5;
    QTest::newRow("unbound takes current") << 3 << 1 << -1 << 3.0 << 1 << 1048579.0;
    QTest::newRow("past the end takes current") << 3 << 2 << 5 << 1.0 << 2 << 2097153.0;
    // The z value already carries the offset of layer 2. Binding to layer 1 keeps only the place
    // 5.25 and adds the new offset: 1048576 + 5.25 = 1048581.25.
    QTest::newRow("rebased from layer 2 to 1") << 3 << 0 << 1 << 2097157.25 << 1 << 1048581.25;
    // A z value already inside the range of the target layer stays as it is, since 1048580 is
    // 1048576 + 4.
    QTest::newRow("place within layer is 20 bits") << 2 << 0 << 1 << 1048580.0 << 1 << 1048580.0;
}

void TestItem::zRuleAndLayerBinding()
{
    QFETCH(int, layerCount);
    QFETCH(int, current);
    QFETCH(int, index);
    QFETCH(double, z);
    QFETCH(int, boundIndex);
    QFETCH(double, boundZ);

    PvTestPages pages;
    PvPage *page = pageWithLayers(pages, layerCount, current);
    auto *item = new PvTestItem;
    page->scene()->addItem(item);
    // The z value is set before the layer, so that the binding has to rebase a value it did not
    // make itself.
    item->setZValue(z);
    item->setLayerIndex(index);
    QCOMPARE(item->layer(), page->layers()->layerAt(boundIndex));
    QCOMPARE(item->layerIndex(), boundIndex);
    QCOMPARE(item->zValue(), boundZ);
}

void TestItem::itemStaysOnItsLayerWhenLayersMove()
{
    PvTestPages pages;
    PvPage *page = pageWithLayers(pages, 3, 0);
    auto *item = new PvTestItem;
    page->scene()->addItem(item);
    item->setLayerIndex(2);
    PvLayer *layer = item->layer();
    // The binding follows the layer object and not its number: the layer moves from index 2 to 0,
    // and the item reports 0 without being rebound.
    page->layers()->move(2, 0);
    QCOMPARE(item->layer(), layer);
    QCOMPARE(item->layerIndex(), 0);
    // Applies the layer's new position to the item, whose place 0 on layer 0 gives z 0.0.
    item->updateLayerState();
    QCOMPARE(item->zValue(), 0.0);
}

void TestItem::deletedLayerRebindsByIndex()
{
    PvTestPages pages;
    PvPage *page = pageWithLayers(pages, 3, 0);
    auto *item = new PvTestItem;
    page->scene()->addItem(item);
    item->setLayerIndex(1);
    QVERIFY(item->layer());
    // The layer that was at index 2 moves down to 1. The item keeps its index and so ends up on
    // that layer.
    delete page->layers()->layerAt(1);
    QCOMPARE(item->layer(), page->layers()->layerAt(1));
    QCOMPARE(item->layerIndex(), 1);
}

// An item is shown if its layer is visible and not auto-hidden, where auto-hiding spares the
// current layer. It is enabled if it is shown and its layer is neither locked nor, while not
// current, auto-locked.
void TestItem::layerStateAppliesToItem_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("autoInvisible");
    QTest::addColumn<bool>("autoLocked");
    QTest::addColumn<bool>("isCurrent");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("plain") << true << false << false << false << false << true << true;
    QTest::newRow("hidden current") << false << false << false << false << true << false << false;
    QTest::newRow("locked") << true << true << false << false << true << true << false;
    QTest::newRow("auto-hidden, current") << true << false << true << false << true << true << true;
    QTest::newRow("auto-hidden, not current") << true << false << true << false << false << false << false;
    QTest::newRow("auto-locked, not current") << true << false << false << true << false << true << false;
}

void TestItem::layerStateAppliesToItem()
{
    QFETCH(bool, visible);
    QFETCH(bool, locked);
    QFETCH(bool, autoInvisible);
    QFETCH(bool, autoLocked);
    QFETCH(bool, isCurrent);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);

    PvTestPages pages;
    // The item goes on layer 1 of two, so making layer 0 current gives the case of a layer that is
    // not current.
    PvPage *page = pageWithLayers(pages, 2, isCurrent ? 1 : 0);
    PvLayer *layer = page->layers()->layerAt(1);
    layer->setVisible(visible);
    layer->setLocked(locked);
    layer->setAutoInvisible(autoInvisible);
    layer->setAutoLocked(autoLocked);
    auto *item = new PvTestItem;
    page->scene()->addItem(item);
    item->setLayerIndex(1);
    QCOMPARE(item->isVisible(), shown);
    QCOMPARE(item->isEnabled(), enabled);
}

void TestItem::childTakesItsTopLevelBinding()
{
    PvTestPages pages;
    PvPage *page = pageWithLayers(pages, 3, 0);
    auto *group = new PvTestItem;
    auto *child = new PvTestItem;
    child->setParentItem(group);
    page->scene()->addItem(group);
    group->setLayerIndex(2);
    QCOMPARE(child->layer(), page->layers()->layerAt(2));
    QCOMPARE(child->layerIndex(), 2);
    // A child keeps its own z inside the group.
    child->setZValue(3.0);
    // On layer 2 a top-level item with place 3 would get 2097155. The child must stay at 3.0,
    // because its z only orders it among its siblings.
    child->updateLayerState();
    QCOMPARE(child->zValue(), 3.0);
}

void TestItem::copyFromSetsSelectability()
{
    PvTestItem source;
    source.setPos(10, 20);
    source.setZValue(4.5);
    source.setTransform(QTransform().rotate(30));
    source.setName(QStringLiteral("Pumpe"));
    PvTestItem group;

    // A clone without a parent can be selected by itself, while one made inside a group cannot.
    // The first belongs to the caller, hence the unique_ptr; the second belongs to its parent and
    // is deleted with it.
    std::unique_ptr<PvItem> loose(source.clone(nullptr));
    QVERIFY(loose->flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(loose->pos(), QPointF(10, 20));
    QCOMPARE(loose->zValue(), 4.5);
    QCOMPARE(loose->transform(), source.transform());
    // Position, z value and transform are copied, but the name is not.
    QVERIFY(loose->name().isEmpty());

    PvItem *child = source.clone(&group);
    QCOMPARE(child->parentItem(), &group);
    QVERIFY(!(child->flags() & QGraphicsItem::ItemIsSelectable));
}

void TestItem::quarterTurnKeepsBoundingRectFinite_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("factor");
    QTest::newRow("90 degrees") << 90.0 << 0.1;
    QTest::newRow("270 degrees") << 270.0 << 0.1;
    QTest::newRow("90 degrees, unscaled") << 90.0 << 1.0;
}

void TestItem::quarterTurnKeepsBoundingRectFinite()
{
    // Regression: the minimum-size growth divided by m11 or m22 of the item's transform, which a
    // quarter turn makes 0, so the bounding rectangle became endless and broke the scene index.
    QFETCH(double, angle);
    QFETCH(double, factor);
    // A height of 0 forces the minimum-size growth that the test is about.
    PvTestItem item(QRectF(0, 0, 100, 0));
    item.setTransform(QTransform().rotate(angle).scale(factor, factor));
    const QRectF bounds = item.boundingRect();
    QVERIFY(std::isfinite(bounds.left()) && std::isfinite(bounds.right()));
    QVERIFY(std::isfinite(bounds.top()) && std::isfinite(bounds.bottom()));
    QVERIFY(bounds.contains(QPointF(0, 0)) && bounds.contains(QPointF(100, 0)));
    // The line is 100 long, so a limit of 1000 leaves room for the growth and still catches a
    // runaway rectangle.
    QVERIFY(bounds.width() < 1000.0 && bounds.height() < 1000.0);

    PvGraphicsScene scene;
    auto *inScene = new PvTestItem(QRectF(0, 0, 100, 0));
    inScene->setTransform(item.transform());
    scene.addItem(inScene);
    // The middle of the line must be found through the scene, which looks items up by their
    // bounding rectangles.
    QCOMPARE(scene.items(inScene->mapToScene(QPointF(50, 0)), Qt::IntersectsItemBoundingRect).size(), 1);
}

void TestItem::thinItemGetsHandleAllowance()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    auto *line = new PvTestItem(QRectF(0, 0, 100, 0));
    page->scene()->addItem(line);
    // Without an edit view the allowance is 2 scene units on every side.
    QCOMPARE(line->boundingRect(), QRectF(-2, -2, 104, 4));

    PvViewEdit view;
    view.setPage(page);
    // At the base dpi the allowance can be compared as plain numbers.
    view.setDpi(PvView::baseDpi);
    PvCurrentViewScope current(&view);
    Pv::selectionHandleFlags = 25;
    // The allowance is 15 on every side here, so the width is 100 + 2 * 15 = 130 and the height 0
    // + 30. The node tool raises it to 17, and the transform tool with flag 0x04 to 29.
    QCOMPARE(line->boundingRect(), QRectF(-15, -15, 130, 30));
    view.setTool(Pv::ToolNode);
    QCOMPARE(line->boundingRect(), QRectF(-17, -17, 134, 34));
    view.setTool(Pv::ToolTransform);
    Pv::selectionHandleFlags = 25 | 0x04;
    QCOMPARE(line->boundingRect(), QRectF(-29, -29, 158, 58));
    // The flags are global, so the value is put back for the tests that follow.
    Pv::selectionHandleFlags = 25;
}

void TestItem::snapLookupHitsBoundingRect()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    PvViewEdit view;
    view.setPage(page);
    view.setDpi(PvView::baseDpi);
    auto *item = new PvTestItem(QRectF(0, 0, 100, 50));
    page->scene()->addItem(item);
    PvCurrentViewScope current(&view);
    // Inside the handle allowance but outside the shape.
    const QPointF nearby(-5, 10);
    QVERIFY(!item->contains(nearby));
    // In this state contains() answers for the bounding rectangle with its allowance, so a point 5
    // units left of the shape counts as a hit.
    view.setStateFlag(PvView::SnapLookup);
    QVERIFY(item->contains(nearby));
    view.setStateFlag(PvView::SnapLookup, false);
}

void TestItem::placementKeepsValidItems()
{
    PvTestPages pages;
    PvPage *page = pageWithLayers(pages, 2, 1);
    PvViewEdit view;
    view.setPage(page);
    view.setDpi(PvView::baseDpi);
    PvCurrentViewScope current(&view);

    auto *below = new PvTestItem;
    page->scene()->addItem(below);
    below->setLayerIndex(0);
    below->setZValue(4.0);
    auto *item = new PvTestItem(QRectF(0, 0, 10, 10));
    item->place(QPointF(30, 40));
    QCOMPARE(item->scene(), page->scene());
    QCOMPARE(item->pos(), QPointF(30, 40));
    QCOMPARE(item->layerIndex(), 1);
    // The new item goes on the current layer 1, one place above the highest item. The item below
    // has place 4 on layer 0, so the new one gets place 5 and z 1048576 + 5 = 1048581.
    QCOMPARE(item->zValue(), PvItem::layerZValue(1, 5.0));
    QVERIFY(item->isSelected());
    QCOMPARE(view.selectedItems(), QList<QGraphicsItem *>{item});

    QVERIFY(item->finishPlacement());
    QCOMPARE(item->createCommands, 1);
    QCOMPARE(item->deleteCommands, 0);

    // An item already in a scene is not inserted a second time.
    QVERIFY(!view.insertItem(item, QPointF(0, 0)));
    QCOMPARE(item->pos(), QPointF(30, 40));
}

void TestItem::placementDropsInvalidItems()
{
    PvTestPages pages;
    auto *page = new PvPage(&pages);
    PvViewEdit view;
    view.setPage(page);
    {
        PvCurrentViewScope current(&view);
        auto *item = new PvTestItem(QRectF(0, 0, 0, 0));
        // Read now, because finishPlacement() deletes the rejected item and the pointer must not
        // be used afterwards.
        const int id = item->id();
        item->place(QPointF(5, 5));
        QCOMPARE(page->itemCount(), 1);
        QVERIFY(!item->finishPlacement());
        // The item is gone without a trace and without recording anything.
        QCOMPARE(PvItem::itemById(id), nullptr);
        QCOMPARE(page->itemCount(), 0);
        QVERIFY(view.selectedItems().isEmpty());
    }

    // Without an edit view placement does nothing.
    PvTestItem loose(QRectF(0, 0, 0, 0));
    loose.place(QPointF(1, 1));
    QCOMPARE(loose.scene(), nullptr);
    QVERIFY(!loose.finishPlacement());
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included at
// the end.
PV_TEST_MAIN(TestItem)
#include "tst_item.moc"
