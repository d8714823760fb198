/*
 * Checks what an edit view reports about its selection: the item list and frame, the origin, the
 * merged pen, values in display units, texts, and the current node. The tests select items on the
 * scene or through the view, then read the result from the view's getters and signal spies. Each
 * test builds its own page, so items don't carry over. Two values outlive a test: the host process
 * id, which is put back after each one, and the macro counter, which is compared only with a
 * reading taken just before.
 */
#include "PvTest.h"

#include "PvCommand.h"
#include "PvEditedDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemGroup.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPolygonPath.h"
#include "PvProcessValues.h"
#include "PvViewEdit.h"

#include <QSignalSpy>

namespace {

// The base supplies document, page and view. Everything is inserted through the view, so the
// current layer and the open group decide where an item ends up.
struct SelectionPage : PvTest::EditedDocument
{
    SelectionPage() { view.setDpi(PvView::baseDpi); }

    // Inserts an unselected rectangle. The position is in scene coordinates even while a group is
    // open, as insertIntoTheOpenGroup checks.
    PvItemRoundRect *addRect(const QPointF &at, double penWidth = 1.0, const QSizeF &size = QSizeF(100, 100))
    {
        auto *rect = new PvItemRoundRect(QPointF(size.width(), size.height()), 0.0);
        // Qt ignores setSelected(true) on an item without this flag; the tests would then find an
        // empty selection.
        rect->setFlag(QGraphicsItem::ItemIsSelectable, true);
        rect->setPen(PvPen(PvPen::SolidLine, penWidth, Qt::black, Pv::noColor));
        view.insertItem(rect, at);
        return rect;
    }
};

} // namespace

class TestSelectionState : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds this slot by its name and runs it after every test function and every data
    // row.
    void cleanup();
    void listSortedByZ();
    void onlyItemsOfTheCurrentLevel();
    void newSelectionStartsNewUndoStep();
    void originAndClear();
    void mergedPen();
    void noLineSelectionShowsTheBrush();
    void displayUnits_data();
    void displayUnits();
    void toolBarValuesWithoutSelection();
    void statusText();
    void deleteAndUndoTexts();
    void selectAllAndIsInSelection();
    void currentAndPartnerNode();
    void insertIntoTheOpenGroup();
};

void TestSelectionState::cleanup()
{
    // Reset here and not at the end of displayUnits, because a failing QCOMPARE returns from the
    // test at once and would leave the id set for the tests that follow.
    Pv::hostProcessId = 0;
}

void TestSelectionState::listSortedByZ()
{
    SelectionPage f;
    PvItemRoundRect *low = f.addRect(QPointF(0, 0));
    PvItemRoundRect *middle = f.addRect(QPointF(200, 0));
    PvItemRoundRect *high = f.addRect(QPointF(400, 0));
    // Selected in another order than inserted, so that a list kept in the order of selection would
    // fail.
    high->setSelected(true);
    low->setSelected(true);
    middle->setSelected(true);
    QCOMPARE(f.view.selectedItems(), QList<QGraphicsItem *>() << low << middle << high);
    // The rectangles span 0 to 100, 200 to 300 and 400 to 500. Their union is 500 wide, with
    // nothing added for the pen's width.
    QCOMPARE(f.view.selectionRect(), QRectF(0, 0, 500, 100));
    QVERIFY(f.view.singleItemPolygon().isEmpty());
}

void TestSelectionState::onlyItemsOfTheCurrentLevel()
{
    // A child of a closed group selected in the scene is not part of the page-level selection.
    SelectionPage f;
    auto *group = new PvItemGroup;
    f.view.insertItem(group, QPointF(0, 0));
    PvItemRoundRect *child = f.addRect(QPointF(0, 0));
    group->addToGroup(child, false);
    child->setFlag(QGraphicsItem::ItemIsSelectable, true);
    child->setSelected(true);
    // Makes sure that the scene did select the child. Otherwise the empty list below could simply
    // come from a refused selection.
    QVERIFY(child->isSelected());
    QVERIFY(f.view.selectedItems().isEmpty());
}

void TestSelectionState::newSelectionStartsNewUndoStep()
{
    SelectionPage f;
    PvItemRoundRect *a = f.addRect(QPointF(0, 0));
    PvItemRoundRect *b = f.addRect(QPointF(200, 0));
    a->setSelected(true);
    QSignalSpy changed(&f.view, &PvViewEdit::selectionChanged);
    // The counter is static and goes on from test to test, so only its change is meaningful.
    const int before = PvCommand::macroCounter;
    // Updating an unchanged selection announces it once but must not start a new undo step; only
    // the change made by selecting b does.
    f.view.updateSelection(3, true);
    QCOMPARE(PvCommand::macroCounter, before);
    QCOMPARE(changed.count(), 1);
    b->setSelected(true);
    QCOMPARE(PvCommand::macroCounter, before + 1);
    // a was alone before the change; it is remembered until it is alone again.
    QCOMPARE(f.view.previousSingleItem(), a);
    b->setSelected(false);
    QCOMPARE(f.view.previousSingleItem(), nullptr);
}

void TestSelectionState::originAndClear()
{
    SelectionPage f;
    PvItemRoundRect *a = f.addRect(QPointF(0, 0));
    PvItemRoundRect *b = f.addRect(QPointF(200, 0));
    a->setSelected(true);
    QCOMPARE(f.view.originPos(), a->sceneOrigin());
    // The state is 0 without a selection, hence a single item's handle index is shifted by one.
    QCOMPARE(f.view.originState(), a->originHandleIndex() + 1);
    b->setSelected(true);
    // Several items turn about the centre of their frame.
    QCOMPARE(f.view.originState(), 5);
    // The frame around both rectangles reaches from (0, 0) to (300, 100), so its centre is (150,
    // 50).
    QCOMPARE(f.view.originPos(), QPointF(150, 50));
    QSignalSpy changed(&f.view, &PvViewEdit::selectionChanged);
    f.view.clearSelection(true);
    // Two items are deselected, yet the view reports the change a single time.
    QCOMPARE(changed.count(), 1);
    QVERIFY(f.view.selectedItems().isEmpty());
    QVERIFY(!a->isSelected() && !b->isSelected());
    // With nothing selected the origin is parked at this far position; state 0 is what tells that
    // there is none.
    QCOMPARE(f.view.originPos(), QPointF(100000, 100000));
    QCOMPARE(f.view.originState(), 0);
    QCOMPARE(f.view.selectionRect(), QRectF(0, 0, 0, 0));
}

void TestSelectionState::mergedPen()
{
    SelectionPage f;
    PvItemRoundRect *thin = f.addRect(QPointF(0, 0), 1.0);
    PvItemRoundRect *wide = f.addRect(QPointF(200, 0), 2.0);
    thin->setSelected(true);
    QCOMPARE(f.view.currentPen().width, 1.0);
    QSignalSpy penChanged(&f.view, &PvViewEdit::penChanged);
    wide->setSelected(true);
    QCOMPARE(penChanged.count(), 1);
    // Differing widths leave the width undefined; the pen still applies.
    QCOMPARE(f.view.currentPen().width, 0.0);
    QVERIFY(f.view.penDefined());
    QCOMPARE(f.view.currentPen().style, PvPen::SolidLine);
}

void TestSelectionState::noLineSelectionShowsTheBrush()
{
    // A selection without a line while the pen tab is shown: the tab moves to the fill.
    SelectionPage f;
    PvItemRoundRect *noLine = f.addRect(QPointF(0, 0));
    noLine->setPen(PvPen(PvPen::NoLine, 1.0, Qt::black, Pv::noColor));
    noLine->setBrush(PvBrush(Qt::green));
    QSignalSpy style(&f.view, &PvViewEdit::styleChanged);
    noLine->setSelected(true);
    QCOMPARE(style.count(), 1);
    QCOMPARE(style.first().first().value<Pv::StyleState>(), Pv::StyleBrush);
}

void TestSelectionState::displayUnits_data()
{
    // The item measured is 400 scene units wide, at 0.25 mm each: 100 mm, 10 cm or 100 / 25.4
    // inches. With a host a pixel counts differently, 400 * 0.8 = 320, while millimetres stay the
    // same.
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("hosted");
    QTest::addColumn<double>("shown");
    QTest::addColumn<QString>("name");
    QTest::newRow("px") << 0 << false << 400.0 << "px";
    QTest::newRow("mm") << 1 << false << 100.0 << "mm";
    QTest::newRow("cm") << 2 << false << 10.0 << "cm";
    QTest::newRow("in") << 3 << false << 400 * 0.25 / 25.4 << "in";
    QTest::newRow("host-linked px") << 0 << true << 320.0 << "px";
    QTest::newRow("host-linked mm") << 1 << true << 100.0 << "mm";
}

void TestSelectionState::displayUnits()
{
    QFETCH(int, unit);
    QFETCH(bool, hosted);
    QFETCH(double, shown);
    QFETCH(QString, name);
    SelectionPage f;
    Pv::hostProcessId = hosted ? 4711 : 0;
    f.page->settings().gridUnit = unit;
    // Position and width are both 400 and the height is half of that, so one expected number per
    // row serves all the checks.
    PvItemRoundRect *rect = f.addRect(QPointF(400, 0), 1.0, QSizeF(400, 200));
    rect->setSelected(true);
    QCOMPARE(f.view.originPos().x(), 400.0);
    QCOMPARE(f.view.unitName(), name);
    // qFuzzyCompare works relative to the values and is of no use against zero; every expected
    // value here is non-zero.
    QVERIFY(qFuzzyCompare(f.view.selectionXPos(), shown));
    QVERIFY(qFuzzyCompare(f.view.selectionWidth(), shown));
    QVERIFY(qFuzzyCompare(f.view.selectionHeight(), shown / 2));
    QVERIFY(qFuzzyCompare(f.view.rectWidth(), shown));
    QVERIFY(qFuzzyCompare(f.view.fromDisplayUnit(f.view.toDisplayUnit(123.0)), 123.0));
    // The mixed-value marker passes both ways unchanged.
    QCOMPARE(f.view.toDisplayUnit(PvItem::mixedValue), PvItem::mixedValue);
    QCOMPARE(f.view.fromDisplayUnit(PvItem::mixedValue), PvItem::mixedValue);
}

void TestSelectionState::toolBarValuesWithoutSelection()
{
    SelectionPage f;
    // Inserting does not select: the values below are those of an empty selection. Position and
    // size fall back to 0 and the matrix to identity, while node and shape values give the mixed
    // marker.
    f.addRect(QPointF(0, 0));
    QCOMPARE(f.view.selectionXPos(), 0.0);
    QCOMPARE(f.view.selectionWidth(), 0.0);
    QCOMPARE(f.view.selectionOriginState(), 0);
    QCOMPARE(f.view.selectionTransformM11(), 1.0);
    QCOMPARE(f.view.selectionTransformM12(), 0.0);
    QCOMPARE(f.view.nodeXPos(), PvItem::mixedValue);
    QCOMPARE(f.view.nodeDeltaY(), PvItem::mixedValue);
    QCOMPARE(f.view.rectWidth(), PvItem::mixedValue);
    QCOMPARE(f.view.ellipseStartAngle(), PvItem::mixedValue);
    // Two rectangles: no single item for the shape values.
    f.view.selectAll();
    QCOMPARE(f.view.selectedItems().size(), 1);
    f.addRect(QPointF(200, 0))->setSelected(true);
    // Both rectangles are 100 wide, so the marker comes from their number and not from differing
    // widths.
    QCOMPARE(f.view.rectWidth(), PvItem::mixedValue);
}

void TestSelectionState::statusText()
{
    SelectionPage f;
    PvItemRoundRect *a = f.addRect(QPointF(0, 0));
    PvItemRoundRect *b = f.addRect(QPointF(200, 0), 1.0, QSizeF(100, 50));
    QCOMPARE(f.view.selectionStatusText(), QString());
    b->setSelected(true);
    QCOMPARE(f.view.selectionStatusText(), QStringLiteral("Rechteck"));
    a->setSelected(true);
    QCOMPARE(f.view.selectionStatusText(), QStringLiteral("2 Elemente"));

    // A group of 7 in the second layer, whose name is its default one, then a name of its own.
    f.page->layers()->createObject(0);
    // Must come before the insertions below, which go to the current layer; a and b stay in the
    // first one.
    f.page->layers()->setCurrentIndex(1);
    PvLayer *second = f.page->layers()->layerAt(1);
    auto *group = new PvItemGroup;
    f.view.insertItem(group, QPointF(0, 0));
    group->setFlag(QGraphicsItem::ItemIsSelectable, true);
    for (int i = 0; i < 7; ++i)
        group->addToGroup(f.addRect(QPointF(20 * i, 300), 1.0, QSizeF(10, 10)), false);
    // Replaces the selection of a and b, so the group is alone in the list afterwards.
    QVERIFY(f.view.selectItem(group));
    QCOMPARE(f.view.selectedItems(), QList<QGraphicsItem *>() << group);
    QVERIFY(second->hasDefaultName());
    QCOMPARE(f.view.selectionStatusText(), group->displayName() + QStringLiteral(": 7 Elemente in ") + second->name());
    second->setName(QStringLiteral("Rohre"));
    // A default name is shown as it is, a name of its own gets the word for layer in front.
    QCOMPARE(f.view.selectionStatusText(), group->displayName() + QStringLiteral(": 7 Elemente in Ebene Rohre"));
    a->setSelected(true);
    QCOMPARE(f.view.selectionStatusText(), QStringLiteral("2 Elemente in unterschiedlichen Ebenen"));
}

void TestSelectionState::deleteAndUndoTexts()
{
    SelectionPage f;
    PvItemRoundRect *a = f.addRect(QPointF(0, 0));
    // The insertion has left no named step to undo, so the text is bare. The argument true drops
    // the mnemonic's ampersand, as the next line shows.
    QCOMPARE(f.view.undoText(false), QStringLiteral("&Rückgängig"));
    QCOMPARE(f.view.undoText(true), QStringLiteral("Rückgängig"));
    QVERIFY(!f.view.canRedo());
    QCOMPARE(f.view.redoText(false), QStringLiteral("&Wiederherstellen"));
    a->setSelected(true);
    f.view.deleteSelection();
    QVERIFY(f.view.selectedItems().isEmpty());
    QCOMPARE(f.page->topLevelItems().size(), 0);
    QCOMPARE(f.view.undoText(false), QStringLiteral("&Rückgängig: Elemente löschen"));
    f.document.undo();
    QCOMPARE(f.page->topLevelItems().size(), 1);
    QVERIFY(f.view.canRedo());
    QCOMPARE(f.view.redoText(true), QStringLiteral("Wiederherstellen: Elemente löschen"));
}

void TestSelectionState::selectAllAndIsInSelection()
{
    SelectionPage f;
    PvItemRoundRect *a = f.addRect(QPointF(0, 0));
    PvItemRoundRect *b = f.addRect(QPointF(200, 0));
    f.view.selectAll();
    QCOMPARE(f.view.selectedItems(), QList<QGraphicsItem *>() << a << b);
    // The scene is brought in line with the list, both ways.
    f.view.clearSelection(false);
    QVERIFY(!f.view.isInSelection(a));
    QVERIFY(f.view.selectItem(b));
    QCOMPARE(f.view.selectedItems(), QList<QGraphicsItem *>() << b);
    QVERIFY(f.view.isInSelection(b));
    QVERIFY(!f.view.isInSelection(nullptr));
}

void TestSelectionState::currentAndPartnerNode()
{
    SelectionPage f;
    f.view.setTool(Pv::ToolNode);
    PvPolygonPath path;
    path.moveTo(QPointF(0, 0));
    // The flag marks nodes 1 and 3 as selected, counted from 0 at the moveTo.
    path.lineTo(QPointF(100, 0), NodeSelected);
    path.lineTo(QPointF(100, 100));
    path.lineTo(QPointF(0, 100), NodeSelected);
    auto *polyline = new PvItemPolygon(path);
    polyline->setFlag(QGraphicsItem::ItemIsSelectable, true);
    f.view.insertItem(polyline, QPointF(0, 0));
    polyline->setSelected(true);
    QCOMPARE(f.view.nodeCounters()[0], 2);
    QVERIFY(f.view.testStateFlag(PvView::MultiNodeSelection));
    // The last selected node becomes current; the one other selected node its reference.
    f.view.setCurrentNode(nullptr, -1);
    f.view.updateCurrentNode();
    QCOMPARE(f.view.nodeItem(), polyline);
    QCOMPARE(f.view.nodeIndex(), 3);
    // Has to follow updateCurrentNode, since the reference is the selected node that is not the
    // current one.
    f.view.updatePartnerNode();
    QCOMPARE(f.view.refNodeItem(), polyline);
    QCOMPARE(f.view.refNodeIndex(), 1);
    QCOMPARE(f.view.nodeXPos(), 0.0);
    // Node 3 lies at (0, 100) and node 1 at (100, 0). At 0.25 mm per unit that gives y = 25 and,
    // from the reference to the current node, a delta x of (0 - 100) * 0.25 = -25.
    QCOMPARE(f.view.nodeYPos(), 100.0 * 0.25);
    QCOMPARE(f.view.nodeDeltaX(), -100.0 * 0.25);
}

void TestSelectionState::insertIntoTheOpenGroup()
{
    SelectionPage f;
    auto *group = new PvItemGroup;
    f.view.insertItem(group, QPointF(50, 50));
    PvItemRoundRect *first = f.addRect(QPointF(100, 100));
    // The first child joins explicitly while no group is open; the second one below must get its
    // parent from the insertion alone.
    group->addToGroup(first, false);
    f.view.setOpenGroup(group);
    PvItemRoundRect *added = f.addRect(QPointF(300, 200));
    QCOMPARE(added->parentItem(), group);
    QCOMPARE(added->scenePos(), QPointF(300, 200));
    QVERIFY(added->flags() & QGraphicsItem::ItemIsSelectable);
    // A new item must not end up beneath what the group already holds; an equal z value is
    // accepted.
    QVERIFY(added->zValue() >= first->zValue());
    // Selected inside the open group, it is the selection of that level.
    added->setSelected(true);
    QCOMPARE(f.view.selectedItems(), QList<QGraphicsItem *>() << added);
    f.view.setOpenGroup(nullptr);
}

PV_TEST_MAIN(TestSelectionState)
#include "tst_selectionstate.moc"
