/*
 * Checks how a rectangle item answers to its eight nodes: dragging, typed coordinates, selection,
 * painted handles and the undo steps that result. Most cases put a TestRect into the view of an
 * EditedDocument, choose nodes through flags and the view's current node, then run press, drag and
 * release. That order matters, because the press takes the snapshot the drag is measured from and
 * the release turns the change into an undo step. Outcomes are read from position and stored size,
 * and from the undo stack. Drawing, deleting and reading from XML go through PvItemRoundRect,
 * because TestRect leaves its create and delete commands empty.
 */
#include "PvTest.h"

#include "PvEditedDocument.h"

#include "PvCommand.h"
#include "PvCommandIds.h"
#include "PvDocument.h"
#include "PvItemRect.h"
#include "PvItemRoundRect.h"
#include "PvPage.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "PvXmlFixture.h"
#include "RectNodeCommand.h"

#include <QImage>
#include <QPainter>
#include <QUndoStack>

namespace {

// The rectangle base with switchable constraints.
class TestRect : public PvItemRect
{
public:
    // The base takes the extent as a point, x for the width and y for the height, and cuts it to
    // whole units of at least 1. A case that needs a fractional size has to reach it by a drag or
    // a setter.
    explicit TestRect(const QSizeF &size)
        : PvItemRect(QPointF(size.width(), size.height()))
    {
        m_kind = RoundRectKind;
    }
    PvItem *clone(PvItem *parentItem) const override
    {
        // The 1 x 1 size only satisfies the constructor; the state comes from copyFrom. The two
        // constraint switches belong to TestRect alone, so a clone starts with both off.
        auto *copy = new TestRect(QSizeF(1, 1));
        copy->copyFrom(this, parentItem);
        return copy;
    }
    QString tagName() const override { return QStringLiteral("rectangle"); }
    QString displayName() const override { return QStringLiteral("Rechteck"); }
    // With these two empty, creating or deleting a TestRect records nothing, and the steps counted
    // on the undo stack come from node edits alone.
    void pushDeleteCommand() override {}
    void pushCreateCommand() override {}
    QPainterPath geometryPath() const override
    {
        QPainterPath path;
        path.addRect(geometryRect());
        return path;
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        paintPath(painter, geometryPath(), true, true);
    }
    // Both answers come from public fields, so a case can switch a constraint after construction,
    // as long as it does so before the drag. With both on, the square wins.
    bool keepSquare() const override { return square; }
    bool keepProportions() const override { return proportional; }

    bool square = false;
    bool proportional = false;
};

// A document shown in an edit view that is current for the fixture's lifetime.
struct EditedDocument : PvTest::EditedDocument
{
    // A press on the node's handle, as the node tool does it; the view then takes the grabbed
    // node as its current node and drops the other marks when the press selected a new one.
    void press(PvItemRect *item, int node)
    {
        // Both flags are cleared first so that what they say afterwards stems from this press and
        // not from an earlier one.
        view.setStateFlag(PvView::NodeSelectionReplaced, false);
        view.setStateFlag(PvView::NodeDragging, false);
        view.setCurrentNode(nullptr, -1);
        // The handle point is in view pixels, not scene units. The node must be 0 to 7 and the
        // item must be in the view, since at() does not accept an index outside the polygon.
        item->pressNodes(item->viewHandles().at(node));
        // The current node has to be set before the deselection below, because
        // deselectNodes(false) spares only the current item's node. The other way round, the node
        // just grabbed would lose its mark too.
        view.setCurrentNode(view.nodeItem(), view.hitNodeIndex());
        if (view.testStateFlag(PvView::NodeSelectionReplaced))
            item->deselectNodes(false);
    }
};

// Built from position and stored size without the transform, so it matches the outline on the page
// only for an item that is neither turned, scaled nor sheared.
QRectF sceneRect(const PvItemRect *item)
{
    return QRectF(item->pos(), QSizeF(item->storedWidth(), item->storedHeight()));
}

// Sets the selection bit of each listed node and leaves the pending bits clear. A comparison of
// the whole flag word with this value therefore also proves that no pending mark is left.
int flagsOf(const QList<int> &nodes)
{
    int flags = 0;
    for (int node : nodes)
        flags |= PvItemRect::selectedBit(node);
    return flags;
}

// The tolerance is absolute, in scene units. It absorbs the rounding of transforms and divisions,
// yet stays far below the smallest step used in the cases, 0.05.
bool near(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < 1e-9 && qAbs(a.y() - b.y()) < 1e-9;
}

// Comparing two opposite corners covers position and size at once: a wrong width shows up in the
// bottom-right corner even when the origin is right.
bool near(const QRectF &a, const QRectF &b)
{
    return near(a.topLeft(), b.topLeft()) && near(a.bottomRight(), b.bottomRight());
}

// The values are 0, 1 and 2. A data row may add 10 to switch the proportions on as well, so Square
// + 10 = 11 stands for both constraints together; nodeDrag() takes the number apart again.
enum Constraint { Free, Square, Proportional };

} // namespace

class TestRectItem : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test. A slot named like another one plus "_data" is not
    // a test but fills the table for it, so the two names must be changed together.
    void constructorTruncatesTheSize();
    void nodePositionsAndReferences();
    void nodeDrag_data();
    void nodeDrag();
    void dragTurnedItemInItsOwnAxes();
    void shiftKeepsTheOppositeEdge();
    void setNodePosition_data();
    void setNodePosition();
    void typedCoordinates();
    void typedWidthAndHeight();
    void handlesStayOnTheirNodes_data();
    void handlesStayOnTheirNodes();
    void paintNodesDrawsEveryHandle();
    void pressGrabsTheNode();
    void rubberBandSelection();
    void oneUndoStepPerDrag();
    void separateDragsStaySeparate();
    void typedValueIsOneUndoStep();
    void nothingWithoutEditViewOrSnapshot();
    void sizeElement();
    void placeAndCreate_data();
    void placeAndCreate();
    void deleteAndUndo();
    void placementHelpers();
};

// Fractions are cut off, not rounded, and the minimum is applied afterwards: 0.4 becomes 0 and is
// raised to 1, while 7.9 becomes 7. A 2.7 x 3 rectangle is stored as 2 x 3 and so does not count
// as square.
void TestRectItem::constructorTruncatesTheSize()
{
    TestRect rect(QSizeF(0.4, 7.9));
    QCOMPARE(rect.storedWidth(), 1.0);
    QCOMPARE(rect.storedHeight(), 7.0);
    TestRect wide(QSizeF(2.7, 3));
    QCOMPARE(wide.storedWidth(), 2.0);
    QVERIFY(!wide.isSquare());
    QVERIFY(TestRect(QSizeF(3, 3)).isSquare());
}

void TestRectItem::nodePositionsAndReferences()
{
    TestRect rect(QSizeF(20, 10));
    rect.setPos(100, 50);
    // Nodes run clockwise from the top-left corner. Even numbers are corners, odd ones the middles
    // of the edges, and the tables below rely on this numbering.
    const QPointF expected[8] = {{100, 50}, {110, 50}, {120, 50}, {120, 55},
                                 {120, 60}, {110, 60}, {100, 60}, {100, 55}};
    const QPolygonF scene = rect.sceneNodePositions();
    QCOMPARE(scene.size(), 8);
    for (int n = 0; n < 8; ++n) {
        QCOMPARE(rect.nodePos(n), expected[n]);
        QCOMPARE(scene.at(n), expected[n]);
        // The reference node lies diagonally or straight across, four places on around the ring:
        // node 1 refers to 5, and node 6 to (6 + 4) % 8 = 2.
        QCOMPARE(rect.referenceNode(n), (n + 4) % 8);
    }
    // An index past the last node yields a null point instead of reading beyond the eight
    // positions.
    QCOMPARE(rect.nodePos(8), QPointF());
    QCOMPARE(rect.width(), 20.0);
    QCOMPARE(rect.height(), 10.0);
}

// Each row names the selected nodes, the drag distance in scene units, the constraint and the
// rectangle expected after the drag. The first node in the list also becomes the view's current
// node.
void TestRectItem::nodeDrag_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QList<int>>("nodes");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<int>("constraint");
    QTest::addColumn<QRectF>("result"); // scene rectangle; the item starts at (100, 50)

    const QSizeF s(20, 10);
    // The right edge stays at 120. A left edge at 130 would turn the rectangle inside out, so it
    // stops at 119 and leaves a width of 1.
    QTest::newRow("node 0 past the right edge stops at the minimum")
        << s << QList<int>{0} << QPointF(30, 0) << int(Free) << QRectF(119, 50, 1, 10);
    // An edge middle follows the drag in one direction only: the 7 to the right is dropped, and
    // the 3 down takes the top from 50 to 53 and the height from 10 to 7.
    QTest::newRow("node 1 moves the top edge") << s << QList<int>{1} << QPointF(7, 3) << int(Free)
                                               << QRectF(100, 53, 20, 7);
    QTest::newRow("node 2") << s << QList<int>{2} << QPointF(5, -4) << int(Free) << QRectF(100, 46, 25, 14);
    QTest::newRow("node 3 moves the right edge") << s << QList<int>{3} << QPointF(5, 9) << int(Free)
                                                 << QRectF(100, 50, 25, 10);
    QTest::newRow("node 4") << s << QList<int>{4} << QPointF(5, 4) << int(Free) << QRectF(100, 50, 25, 14);
    QTest::newRow("node 4 past the top-left corner") << s << QList<int>{4} << QPointF(-50, -50) << int(Free)
                                                      << QRectF(100, 50, 1, 1);
    QTest::newRow("node 5 moves the bottom edge") << s << QList<int>{5} << QPointF(5, 4) << int(Free)
                                                  << QRectF(100, 50, 20, 14);
    QTest::newRow("node 6") << s << QList<int>{6} << QPointF(4, 6) << int(Free) << QRectF(104, 50, 16, 16);
    QTest::newRow("node 7 past the right edge") << s << QList<int>{7} << QPointF(50, 0) << int(Free)
                                                << QRectF(119, 50, 1, 10);
    // Two opposite corners selected together mean a move of the whole item. The size stays 20 x
    // 10, so a constraint has nothing to act on, which is why this row and the next one switch one
    // on.
    QTest::newRow("nodes 0 and 4 move the item") << s << QList<int>{0, 4} << QPointF(5, 7) << int(Proportional)
                                                 << QRectF(105, 57, 20, 10);
    QTest::newRow("nodes 2 and 6 move the item") << s << QList<int>{6, 2} << QPointF(-3, 2) << int(Square)
                                                 << QRectF(97, 52, 20, 10);
    // Two corners on the same edge act like that edge's middle: the top goes from 50 to 55, the
    // height drops to 5, and the sideways part of the drag is ignored.
    QTest::newRow("nodes 0 and 2: only the top edge") << s << QList<int>{0, 2} << QPointF(5, 5) << int(Free)
                                                      << QRectF(100, 55, 20, 5);
    QTest::newRow("nodes 0 and 6: only the left edge") << s << QList<int>{0, 6} << QPointF(5, 5) << int(Free)
                                                       << QRectF(105, 50, 15, 10);
    QTest::newRow("nodes 2 and 4: only the right edge") << s << QList<int>{2, 4} << QPointF(5, 5) << int(Free)
                                                        << QRectF(100, 50, 25, 10);
    QTest::newRow("nodes 4 and 6: only the bottom edge") << s << QList<int>{4, 6} << QPointF(5, 5) << int(Free)
                                                         << QRectF(100, 50, 20, 15);
    // The shorter side decides the square. The free result would be 30 x 10, so both sides become
    // 10.
    QTest::newRow("square node 4") << QSizeF(20, 20) << QList<int>{4} << QPointF(10, -10) << int(Square)
                                   << QRectF(100, 50, 10, 10);
    // The free result would be 30 x 12, hence a side of 12. Measured back from the fixed corner at
    // (120, 60), the origin comes to (108, 48), not to where the pointer went.
    QTest::newRow("square node 0 keeps the bottom-right corner")
        << s << QList<int>{0} << QPointF(-10, -2) << int(Square) << QRectF(108, 48, 12, 12);
    QTest::newRow("square node 2 keeps the bottom-left corner")
        << s << QList<int>{2} << QPointF(10, -5) << int(Square) << QRectF(100, 45, 15, 15);
    QTest::newRow("square node 6 keeps the top-right corner")
        << s << QList<int>{6} << QPointF(-10, 10) << int(Square) << QRectF(100, 50, 20, 20);
    // Square + 10 is 11, which sets both switches. Keeping proportions would give 30 x 30 here;
    // the expected 10 x 10 shows that the square rule is applied.
    QTest::newRow("square wins over proportions") << QSizeF(20, 20) << QList<int>{4} << QPointF(10, -10)
                                                  << int(Square + 10) << QRectF(100, 50, 10, 10);
    // The side that grew more sets the scale for both: the width goes from 40 to 60, a factor of
    // 1.5, so the height follows from 20 to 30 although the drag has no vertical part.
    QTest::newRow("proportional node 4 wide") << QSizeF(40, 20) << QList<int>{4} << QPointF(20, 0)
                                              << int(Proportional) << QRectF(100, 50, 60, 30);
    QTest::newRow("proportional node 4 tall") << QSizeF(20, 40) << QList<int>{4} << QPointF(0, 20)
                                              << int(Proportional) << QRectF(100, 50, 30, 60);
    // The same 60 x 30 as for node 4, but measured back from the fixed corner at (140, 70), which
    // puts the origin at (80, 40).
    QTest::newRow("proportional node 0 keeps the bottom-right corner")
        << QSizeF(40, 20) << QList<int>{0} << QPointF(-20, 0) << int(Proportional) << QRectF(80, 40, 60, 30);
    QTest::newRow("proportional node 0 tall") << QSizeF(20, 40) << QList<int>{0} << QPointF(0, -20)
                                              << int(Proportional) << QRectF(90, 30, 30, 60);
    QTest::newRow("proportional node 2 wide") << QSizeF(40, 20) << QList<int>{2} << QPointF(20, 0)
                                              << int(Proportional) << QRectF(100, 40, 60, 30);
    QTest::newRow("proportional node 6 keeps the top edge")
        << QSizeF(40, 20) << QList<int>{6} << QPointF(-20, 0) << int(Proportional) << QRectF(80, 50, 60, 30);
    // Constraints act on corners only. An edge middle changes a single side, so the height stays
    // 20 even with the proportions switched on.
    QTest::newRow("proportional leaves an edge middle free")
        << QSizeF(40, 20) << QList<int>{3} << QPointF(20, 0) << int(Proportional) << QRectF(100, 50, 60, 20);
}

void TestRectItem::nodeDrag()
{
    QFETCH(QSizeF, size);
    QFETCH(QList<int>, nodes);
    QFETCH(QPointF, delta);
    QFETCH(int, constraint);
    QFETCH(QRectF, result);
    EditedDocument edit;
    auto *rect = new TestRect(size);
    // Takes the number of the data row apart: 1 gives square only, 2 proportional only, and 11
    // gives both, since 11 % 10 is 1 and 11 is at least 10.
    rect->square = constraint % 10 == Square;
    rect->proportional = constraint == Proportional || constraint >= 10;
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    rect->setNodeFlags(flagsOf(nodes));
    edit.view.setCurrentNode(rect, nodes.first());

    // This point hits no handle, so the selection set above stays as it is and the press merely
    // takes the snapshot. Without it the drags below would change nothing.
    rect->pressNodes(QPoint(-1000, -1000));
    // Every step counts from the press, so the steps before the last leave no trace.
    rect->dragNodes(delta * 3);
    // Were the steps added up, the row for node 2 would end 20 units further right; counted from
    // the press, its width is 20 + 5 = 25.
    rect->dragNodes(delta);
    QVERIFY2(near(sceneRect(rect), result), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                           .arg(rect->pos().x())
                                                           .arg(rect->pos().y())
                                                           .arg(rect->storedWidth())
                                                           .arg(rect->storedHeight())));
    rect->releaseNodes();
    // The release gives up the snapshot, and the rectangle must stay as the last drag left it.
    // Both drag calls together count as a single undo step.
    QVERIFY(!rect->itemSave());
    QVERIFY(near(sceneRect(rect), result));
    QCOMPARE(edit.steps(), 1);
}

void TestRectItem::dragTurnedItemInItsOwnAxes()
{
    EditedDocument edit;
    auto *rect = new TestRect(QSizeF(20, 10));
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    // A quarter turn maps the item's (x, y) to (-y, x) on the page, so node 4, at (20, 10) in the
    // item, starts at (100 - 10, 50 + 20) = (90, 70).
    rect->setTransform(QTransform().rotate(90));
    rect->setNodeFlags(flagsOf({0}));
    edit.view.setCurrentNode(rect, 0);
    const QPointF opposite = rect->nodePos(4);
    rect->pressNodes(QPoint(-1000, -1000));
    // The item's x axis runs down the screen: a drag down narrows it from the left.
    rect->dragNodes(QPointF(0, 6));
    rect->releaseNodes();
    // The 6 units down lie along the item's x axis, so the width shrinks from 20 to 14 and the
    // height is untouched. Node 0 moves to (100, 56), while node 4 stays in place.
    QCOMPARE(rect->storedWidth(), 14.0);
    QCOMPARE(rect->storedHeight(), 10.0);
    QVERIFY(near(rect->nodePos(4), opposite));
    QVERIFY(near(rect->nodePos(0), QPointF(100, 56)));
}

void TestRectItem::shiftKeepsTheOppositeEdge()
{
    // Shift frees the proportions; it used to snap the moved origin as well, so that the
    // opposite edge left its place by up to a snapping step.
    EditedDocument edit;
    edit.view.setStateFlag(PvView::ShiftDown);
    auto *rect = new TestRect(QSizeF(20, 10));
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    rect->setNodeFlags(flagsOf({0}));
    edit.view.setCurrentNode(rect, 0);
    rect->pressNodes(QPoint(-1000, -1000));
    // Fractions smaller than a whole unit reveal any snapping. The origin goes to (100.3, 50.45)
    // and the size to 19.7 x 9.55, which add up to the unchanged edges at 120 and 60.
    rect->dragNodes(QPointF(0.3, 0.45));
    rect->releaseNodes();
    QVERIFY(qAbs(rect->pos().x() + rect->storedWidth() - 120.0) < 1e-9);
    QVERIFY(qAbs(rect->pos().y() + rect->storedHeight() - 60.0) < 1e-9);
    QVERIFY(qAbs(rect->pos().x() - 100.3) < 1e-9);
}

void TestRectItem::setNodePosition_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QRectF>("result");
    // A 20 x 10 rectangle at (100, 50).
    QTest::newRow("node 0") << 0 << QPointF(95, 40) << QRectF(95, 40, 25, 20);
    // Both directions are held at the minimum separately: the fixed corner is (120, 60), so the
    // origin stops at (119, 59) and leaves 1 x 1.
    QTest::newRow("node 0 past the opposite corner") << 0 << QPointF(150, 90) << QRectF(119, 59, 1, 1);
    // The x of 0 is far off the item on purpose: node 1 takes over only the y, so the left edge
    // must stay at 100.
    QTest::newRow("node 1") << 1 << QPointF(0, 45) << QRectF(100, 45, 20, 15);
    QTest::newRow("node 2") << 2 << QPointF(130, 45) << QRectF(100, 45, 30, 15);
    QTest::newRow("node 3") << 3 << QPointF(130, 0) << QRectF(100, 50, 30, 10);
    QTest::newRow("node 4") << 4 << QPointF(130, 70) << QRectF(100, 50, 30, 20);
    QTest::newRow("node 4 before the top-left corner") << 4 << QPointF(0, 0) << QRectF(100, 50, 1, 1);
    QTest::newRow("node 5") << 5 << QPointF(0, 70) << QRectF(100, 50, 20, 20);
    QTest::newRow("node 6") << 6 << QPointF(90, 70) << QRectF(90, 50, 30, 20);
    QTest::newRow("node 7") << 7 << QPointF(90, 0) << QRectF(90, 50, 30, 10);
    QTest::newRow("no such node") << 8 << QPointF(0, 0) << QRectF(100, 50, 20, 10);
}

void TestRectItem::setNodePosition()
{
    QFETCH(int, node);
    QFETCH(QPointF, point);
    QFETCH(QRectF, result);
    EditedDocument edit;
    auto *rect = new TestRect(QSizeF(20, 10));
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    // setNodePos() works only between beginChange() and endChange(), since it needs the snapshot
    // that a press would otherwise have taken.
    rect->beginChange();
    // Constraints and removed directions are for drags only.
    rect->square = true;
    rect->setNodePos(node, point);
    QVERIFY(near(sceneRect(rect), result));
    // The snapshot notes what kind of change took place. For nodes 0 to 7 that is the rectangle
    // change; for node 8 nothing happened, so the kind must still be 0.
    QCOMPARE(rect->itemSave()->changeKind, node < 8 ? int(PvItem::RectNodeChange) : 0);
    rect->endChange(false);
}

void TestRectItem::typedCoordinates()
{
    EditedDocument edit;
    auto *rect = new TestRect(QSizeF(20, 10));
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    const QRectF before = sceneRect(rect);

    // The middles of the top and bottom edge do not move sideways, nor those of the sides up.
    rect->beginChange();
    // Each call asks a middle for the one direction it cannot move in. The target 0 is far from
    // the item, so a call that got through would show at once.
    rect->setNodeSceneX(1, 0);
    rect->setNodeSceneY(3, 0);
    rect->setNodeSceneX(5, 0);
    rect->setNodeSceneY(7, 0);
    QCOMPARE(sceneRect(rect), before);

    // The current node is typed; one that is not selected gives way to the first selected one.
    edit.view.setCurrentNode(rect, 4);
    rect->setNodeFlags(flagsOf({6}));
    // Node 4 is current but not selected, so the value goes to node 6, the bottom-left corner. Its
    // x goes from 100 to 90 with the right edge fixed at 120, giving a width of 30.
    rect->setNodeX(90);
    QVERIFY(near(sceneRect(rect), QRectF(90, 50, 30, 10)));
    rect->endChange(false);

    // Nothing selected: node 0 of the current item.
    rect->setNodeFlags(0);
    rect->beginChange();
    // Node 0 takes the value, so the top goes from 50 to 40 and the height from 10 to 20, while
    // the bottom edge stays at 60.
    rect->setNodeY(40);
    QVERIFY(near(sceneRect(rect), QRectF(90, 40, 30, 20)));
    rect->endChange(false);

    // Nothing selected on an item that is not the current one: nothing.
    edit.view.setCurrentNode(nullptr, 4);
    rect->beginChange();
    rect->setNodeX(0);
    QVERIFY(near(sceneRect(rect), QRectF(90, 40, 30, 20)));
    // The angle and radius nodes are not the rectangle's.
    edit.view.setCurrentNode(rect, 8);
    rect->setNodeFlags(flagsOf({8}));
    rect->setNodeX(0);
    QVERIFY(near(sceneRect(rect), QRectF(90, 40, 30, 20)));
    rect->endChange(false);
}

void TestRectItem::typedWidthAndHeight()
{
    EditedDocument edit;
    auto *rect = new TestRect(QSizeF(20, 10));
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    // The width and height are typed in page units, whereas the stored size is in the item's own
    // units. The transform doubles the x axis, so a typed 60 is stored as 30, and the typed height
    // of 25 is stored unchanged.
    rect->setTransform(QTransform().rotate(30).scale(2, 1));
    rect->beginChange();
    rect->setWidth(60);
    rect->endChange(false);
    QVERIFY(qAbs(rect->width() - 60) < 1e-9);
    QVERIFY(qAbs(rect->storedWidth() - 30) < 1e-9);
    rect->beginChange();
    rect->setHeight(25);
    rect->endChange(false);
    QVERIFY(qAbs(rect->height() - 25) < 1e-9);
    QVERIFY(qAbs(rect->storedHeight() - 25) < 1e-9);
}

void TestRectItem::handlesStayOnTheirNodes_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::newRow("upright") << QTransform();
    QTest::newRow("turned a little") << QTransform().rotate(20);
    // Turned or mirrored, the corner on top of the screen is not node 0; its handle used to be
    // numbered 0 all the same, so that the press grabbed another corner than the one it hit.
    QTest::newRow("quarter turn") << QTransform().rotate(90);
    QTest::newRow("turned over") << QTransform().rotate(200);
    QTest::newRow("mirrored") << QTransform::fromScale(-1, 1);
    QTest::newRow("upside down") << QTransform::fromScale(1, -1);
}

// Looks at each handle under turned and mirrored transforms and demands that the handle with
// number n lies at node n. That pairing lets a press translate a hit handle straight into a node
// number.
void TestRectItem::handlesStayOnTheirNodes()
{
    QFETCH(QTransform, transform);
    EditedDocument edit;
    auto *rect = new TestRect(QSizeF(200, 100));
    QVERIFY(edit.view.insertItem(rect, QPointF(400, 300)));
    rect->setTransform(transform);
    const QPolygon handles = rect->viewHandles();
    QCOMPARE(handles.size(), 8);
    for (int n = 0; n < 8; ++n) {
        // Corners lie about 7 pixels out along the diagonal, middles on their edge.
        const QPoint node = edit.view.mapFromSceneAligned(rect->nodePos(n));
        // The limit adds the horizontal and vertical distances: a corner some 7 pixels out along
        // the diagonal is about 5 + 5 away, and the rest allows for rounding to whole pixels.
        QVERIFY2((handles.at(n) - node).manhattanLength() <= 12, qPrintable(QString::number(n)));
    }
    // With no current node in the view, the index read below can only come from the hit test
    // itself.
    edit.view.setCurrentNode(nullptr, -1);
    QVERIFY(rect->nodeAt(handles.at(2)));
    QCOMPARE(edit.view.hitNodeIndex(), 2);
}

void TestRectItem::paintNodesDrawsEveryHandle()
{
    EditedDocument edit;
    auto *rect = new TestRect(QSizeF(200, 100));
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    // Selects all eight nodes: 0x5555 has the eight even bits set, which hold the selection, and
    // leaves the pending bits between them clear.
    rect->setNodeFlags(0xFFFF & 0x5555);
    edit.view.setCurrentNode(rect, 4);
    const QPolygon handles = rect->viewHandles();
    // Handles are drawn around their points, so the image needs a margin beyond the outermost
    // points; otherwise the corner handles would be cut off.
    const QRect area = handles.boundingRect().adjusted(-10, -10, 10, 10);
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Handles are placed in view pixels, so the painter is shifted until the area's corner
        // falls on the image's (0, 0). The pixel lookups below subtract the same corner.
        painter.translate(-area.topLeft());
        rect->paintNodes(&painter);
    }
    for (int n = 0; n < 8; ++n) {
        const QColor centre = image.pixelColor(handles.at(n) - area.topLeft());
        QVERIFY2(centre != QColor(Qt::white), qPrintable(QString::number(n)));
    }
    // The current node's frame is red, the others blue.
    const QPoint corner4 = handles.at(4) - area.topLeft() + QPoint(3, 0);
    const QPoint corner0 = handles.at(0) - area.topLeft() + QPoint(3, 0);
    QVERIFY(image.pixelColor(corner4).red() > 200 && image.pixelColor(corner4).blue() < 100);
    QVERIFY(image.pixelColor(corner0).blue() > 200 && image.pixelColor(corner0).red() < 100);
}

void TestRectItem::pressGrabsTheNode()
{
    EditedDocument edit;
    auto *rect = new TestRect(QSizeF(200, 100));
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    // The counter is shared by all commands and carries on from earlier cases, so only its growth
    // is checked, not its value.
    const int macro = PvCommand::macroCounter;
    edit.press(rect, 4);
    QCOMPARE(edit.view.nodeItem(), rect);
    QCOMPARE(edit.view.hitNodeIndex(), 4);
    QCOMPARE(edit.view.activeNodeIndex(), 4);
    QCOMPARE(edit.view.nodeIndex(), 4);
    // Node 4 is the bottom-right corner: (100 + 200, 50 + 100). The reference point is the node
    // itself and not the handle, which is drawn a little outside.
    QCOMPARE(edit.view.dragRefPos(), QPointF(300, 150));
    QVERIFY(rect->isNodeSelected(4));
    QVERIFY(edit.view.testStateFlag(PvView::NodeSelectionReplaced));
    QVERIFY(edit.view.testStateFlag(PvView::NodeDragging));
    QVERIFY(PvCommand::macroCounter > macro);
    rect->releaseNodes();

    // With Ctrl the press toggles the node: deselected, nothing is dragged.
    edit.view.setStateFlag(PvView::CtrlDown);
    // Node 4 is still selected from the press before, so this one takes the mark away. A node that
    // has just been deselected must not start a drag.
    edit.press(rect, 4);
    QVERIFY(!rect->isNodeSelected(4));
    QVERIFY(!edit.view.testStateFlag(PvView::NodeDragging));
    QVERIFY(edit.view.testStateFlag(PvView::NodeAlreadySelected));
    rect->releaseNodes();
    edit.view.setStateFlag(PvView::CtrlDown, false);

    // Far from every handle nothing is grabbed.
    edit.view.setCurrentNode(nullptr, -1);
    // Forty pixels inward from the top-left handle is out of reach, while three pixels off the
    // handle of node 6 still counts as a hit.
    QVERIFY(!rect->nodeAt(rect->viewHandles().at(0) + QPoint(40, 40)));
    QVERIFY(rect->nodeAt(rect->viewHandles().at(6) + QPoint(3, -3)));
    QCOMPARE(edit.view.hitNodeIndex(), 6);
}

void TestRectItem::rubberBandSelection()
{
    EditedDocument edit;
    auto *rect = new TestRect(QSizeF(200, 100));
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    const QPolygon handles = rect->viewHandles();
    QCOMPARE(handles.size(), 8);
    rect->setNodeFlags(flagsOf({4}));
    // A band over nodes 0 and 1.
    const QRect band(handles.at(0) - QPoint(1, 1), handles.at(1) + QPoint(1, 1));
    rect->selectNodesInRect(band);
    // The mask keeps only the selection bits, because the band also sets pending bits, as the next
    // check shows. Node 4, selected before, is gone without Ctrl.
    QCOMPARE(rect->nodeFlags() & 0x5555, flagsOf({0, 1}));
    QVERIFY(rect->nodeFlags() & PvItemRect::pendingBit(0));
    int counters[9] = {};
    rect->countElements(counters);
    QCOMPARE(counters[0], 2);

    // With Ctrl held the nodes selected before stay selected.
    rect->setNodeFlags(flagsOf({4}));
    edit.view.setStateFlag(PvView::CtrlDown);
    rect->selectNodesInRect(band);
    QCOMPARE(rect->nodeFlags() & 0x5555, flagsOf({0, 1, 4}));
    edit.view.setStateFlag(PvView::CtrlDown, false);

    // The press clears the pending marks; deselecting keeps only the current item's node.
    edit.view.setCurrentNode(rect, 1);
    edit.view.setActiveNodeIndex(1);
    // A press that hits no handle keeps the selection but settles the pending marks, so from here
    // on the whole flag word can be compared without the mask.
    rect->pressNodes(QPoint(-1000, -1000));
    QCOMPARE(rect->nodeFlags(), flagsOf({0, 1, 4}));
    rect->deselectNodes(false);
    QCOMPARE(rect->nodeFlags(), flagsOf({1}));
    rect->deselectNodes(true);
    QCOMPARE(rect->nodeFlags(), 0);
    rect->releaseNodes();
}

void TestRectItem::oneUndoStepPerDrag()
{
    EditedDocument edit;
    auto *rect = new TestRect(QSizeF(200, 100));
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    // This shear maps the item's (x, y) to (x + 0.2 * y, y), so a drag on the page and the change
    // of size differ.
    rect->setTransform(QTransform().shear(0.2, 0));
    const QTransform transform = rect->transform();
    edit.press(rect, 0);
    for (int i = 1; i <= 10; ++i)
        rect->dragNodes(QPointF(3 * i, 2 * i));
    // The last step is (30, 20) from the press. In the item's axes that is y = 20 and x = 30 - 0.2
    // * 20 = 26, so the size becomes 200 - 26 = 174 by 100 - 20 = 80.
    rect->releaseNodes();
    const QPointF movedPos = rect->pos();
    const QTransform movedTransform = rect->transform();
    QVERIFY(movedPos != QPointF(100, 50));

    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Knoten verschieben"));
    QCOMPARE(edit.step(0)->id(), int(Pv::RectNodeCommandId));
    // Checked as a plain number besides the enum name, so that renumbering the enum is noticed.
    QCOMPARE(edit.step(0)->id(), 10);

    // Undo restores size, transform and position together; redo the resized state.
    edit.stack()->undo();
    QCOMPARE(rect->pos(), QPointF(100, 50));
    QCOMPARE(rect->transform(), transform);
    QCOMPARE(rect->storedWidth(), 200.0);
    QCOMPARE(rect->storedHeight(), 100.0);
    edit.stack()->redo();
    QCOMPARE(rect->pos(), movedPos);
    QCOMPARE(rect->transform(), movedTransform);
    // The drag counts in the item's own, sheared axes.
    QVERIFY(qAbs(rect->storedWidth() - 174.0) < 1e-9);
    QVERIFY(qAbs(rect->storedHeight() - 80.0) < 1e-9);
}

void TestRectItem::separateDragsStaySeparate()
{
    // A press that grabs a node starts a new macro number, so the second drag's command does
    // not fold into the first one's.
    EditedDocument edit;
    auto *rect = new TestRect(QSizeF(200, 100));
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    for (int i = 0; i < 2; ++i) {
        edit.press(rect, 4);
        rect->dragNodes(QPointF(10, 10));
        rect->releaseNodes();
    }
    QCOMPARE(edit.steps(), 2);
    // Both drags add 10 to the width, 200 to 220, and each has its own step, so undo can take them
    // back one at a time.
    QCOMPARE(rect->storedWidth(), 220.0);

    // A press and release without a move records nothing.
    edit.press(rect, 2);
    rect->releaseNodes();
    QCOMPARE(edit.steps(), 2);

    // The whole-item move through two opposite corners is recorded as well.
    rect->setNodeFlags(flagsOf({0, 4}));
    edit.view.setCurrentNode(rect, 0);
    // The press below hits no handle and so grabs no node. The case raises the number itself, as a
    // grabbing press would, to keep this move apart from the earlier commands.
    ++PvCommand::macroCounter;
    rect->pressNodes(QPoint(-1000, -1000));
    rect->dragNodes(QPointF(7, 3));
    rect->releaseNodes();
    QCOMPARE(rect->pos(), QPointF(107, 53));
    QCOMPARE(edit.steps(), 3);
    edit.stack()->undo();
    QCOMPARE(rect->pos(), QPointF(100, 50));
    edit.stack()->undo();
    // The first undo took back the move, the second one the second drag. The width of 210 is what
    // the first drag alone had left.
    QCOMPARE(rect->storedWidth(), 210.0);
}

void TestRectItem::typedValueIsOneUndoStep()
{
    EditedDocument edit;
    auto *rect = new TestRect(QSizeF(20, 10));
    QVERIFY(edit.view.insertItem(rect, QPointF(100, 50)));
    edit.view.setCurrentNode(rect, 4);
    // The reference node supplies the origin for typed distances: setNodeDeltaY() below counts
    // from the y of node 0, which is 50.
    edit.view.setReferenceNode(rect, 0);
    rect->setNodeFlags(flagsOf({4}));

    // A typed node coordinate, as the tool bar runs it: one macro around press, setter, release.
    PvUndoManager *undo = edit.document.ensureUndoManager();
    undo->beginMacro(edit.page, QStringLiteral("Knoten X-Position ändern"), false);
    rect->pressNodes(QPoint(0, 0));
    // Moves the right edge from 120 to 150 while the left stays at 100, so the width becomes 50.
    rect->setNodeX(150);
    rect->releaseNodes();
    undo->endMacro();
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(rect->storedWidth(), 50.0);

    // A typed distance to the reference node is recorded too.
    undo->beginMacro(edit.page, QStringLiteral("Knoten Y-Abstand ändern"), false);
    rect->pressNodes(QPoint(0, 0));
    // A distance of 30 from node 0 puts the bottom edge at 50 + 30 = 80, which makes the height
    // 30.
    rect->setNodeDeltaY(30);
    rect->releaseNodes();
    undo->endMacro();
    QCOMPARE(edit.steps(), 2);
    QCOMPARE(rect->storedHeight(), 30.0);
    // The macro is the step on the stack, and the rectangle's command is its only child. Press,
    // setter and release must not add further commands.
    QCOMPARE(edit.step(1)->childCount(), 1);
    QCOMPARE(edit.step(1)->child(0)->id(), int(Pv::RectNodeCommandId));
    // Inside the macro the command leaves the text to the macro.
    QVERIFY(edit.step(1)->child(0)->text().isEmpty());

    edit.stack()->undo();
    // Only the typed distance is taken back here; the width of 50 from the first macro stays until
    // the second undo.
    QCOMPARE(rect->storedHeight(), 10.0);
    edit.stack()->undo();
    QCOMPARE(sceneRect(rect), QRectF(100, 50, 20, 10));
}

void TestRectItem::nothingWithoutEditViewOrSnapshot()
{
    // This item is in no view. Even with a node selected and a change begun, there is nothing to
    // map points with, so edits do nothing and the handle polygon is empty.
    TestRect rect(QSizeF(20, 10));
    rect.setNodeFlags(flagsOf({4}));
    rect.beginChange();
    QVERIFY(!rect.dragNodes(QPointF(10, 10)));
    rect.setNodePos(4, QPointF(50, 50));
    QVERIFY(rect.viewHandles().isEmpty());
    QVERIFY(!rect.nodeAt(QPoint(0, 0)));
    rect.endChange(false);
    QCOMPARE(rect.storedWidth(), 20.0);

    // With a view but without the snapshot of a press the edits do nothing either.
    EditedDocument edit;
    auto *item = new TestRect(QSizeF(20, 10));
    QVERIFY(edit.view.insertItem(item, QPointF(0, 0)));
    item->setNodeFlags(flagsOf({4}));
    edit.view.setCurrentNode(item, 4);
    // Here the view, the selection and the current node are all in place, and only the press is
    // left out. Each way of editing must then leave the size alone, and pushNodeCommand() must
    // find nothing to record.
    QVERIFY(!item->dragNodes(QPointF(10, 10)));
    item->setNodePos(4, QPointF(50, 50));
    item->setNodeSceneX(4, 50);
    item->setNodeX(50);
    item->pushNodeCommand();
    QCOMPARE(item->storedWidth(), 20.0);
    QCOMPARE(edit.steps(), 0);
}

void TestRectItem::sizeElement()
{
    PvXmlFixture::Reader reader("<rectangle><size w=\"10\" h=\"5\"/></rectangle>");
    PvItemRoundRect rect(reader.reader());
    QVERIFY(!reader->hasError());
    // The file holds a quarter of the stored values: w = 10 is read as 40 and h = 5 as 20.
    QCOMPARE(rect.storedWidth(), 40.0);
    QCOMPARE(rect.storedHeight(), 20.0);
    QCOMPARE(rect.geometryRect(), QRectF(0, 0, 40, 20));

    // Sizes below the minimum are kept as read, the geometric rectangle is at least 1 x 1, and
    // such an item is not worth keeping.
    PvXmlFixture::Reader thin("<rectangle><size w=\"0\" h=\"5\"/></rectangle>");
    PvItemRoundRect line(thin.reader());
    QCOMPARE(line.storedWidth(), 0.0);
    // Only the geometric width is raised from 0 to 1. The stored 0 survives, so isValid() can
    // still tell that the item has no extent.
    QCOMPARE(line.geometryRect(), QRectF(0, 0, 1, 20));
    QVERIFY(!line.isValid());
}

void TestRectItem::placeAndCreate_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QString>("text");
    // While drawing, Shift works the other way round from a constraint key: without it the item is
    // forced square. The undo text follows the resulting shape, not the tool.
    QTest::newRow("square by default") << false << QSizeF(40, 40) << QStringLiteral("Quadrat erzeugen");
    QTest::newRow("free rectangle with Shift") << true << QSizeF(60, 40) << QStringLiteral("Rechteck erzeugen");
}

void TestRectItem::placeAndCreate()
{
    QFETCH(bool, shift);
    QFETCH(QSizeF, size);
    QFETCH(QString, text);
    EditedDocument edit;
    edit.view.setTool(Pv::ToolRect);
    edit.view.setStateFlag(PvView::ShiftDown, shift);
    auto *rect = new PvItemRoundRect(0);
    // The number is kept because undo deletes the object and redo builds another one. After that
    // the item can be found only by its id, not through the old pointer.
    const int id = rect->id();
    rect->place(QPointF(100, 100));
    QCOMPARE(rect->page(), edit.page);
    QCOMPARE(rect->storedWidth(), 0.0);
    // Drawing is treated as dragging the bottom-right corner, so node 4 is the hit node from the
    // start, with node 0 as its reference.
    QCOMPARE(edit.view.hitNodeIndex(), 4);
    QVERIFY(rect->hasPen());
    rect->startCreate(QPointF(130, 200));
    // The second point counts from the starting corner and replaces the first one. It gives 60 x
    // 40 with Shift; without Shift the shorter side makes it 40 x 40.
    rect->startCreate(QPointF(160, 140));
    QCOMPARE(QSizeF(rect->storedWidth(), rect->storedHeight()), size);
    QCOMPARE(edit.view.nodeItem(), rect);
    QCOMPARE(edit.view.nodeIndex(), 4);
    QCOMPARE(edit.view.refNodeIndex(), 0);
    QVERIFY(rect->isNodeSelected(4));
    QVERIFY(rect->finishPlacement());
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), text);

    // Undo deletes it; redo builds it again under its id with its line and size.
    const PvPen pen = rect->pen();
    edit.stack()->undo();
    QVERIFY(!PvItem::itemById(id));
    edit.stack()->redo();
    auto *again = dynamic_cast<PvItemRoundRect *>(PvItem::itemById(id));
    QVERIFY(again);
    QCOMPARE(again->page(), edit.page);
    QCOMPARE(again->pos(), QPointF(100, 100));
    QCOMPARE(QSizeF(again->storedWidth(), again->storedHeight()), size);
    QVERIFY(again->hasPen());
    QVERIFY(again->pen() == pen);
    QVERIFY(!again->hasBrush());

    // A drawing without extent is not kept and leaves nothing to undo.
    auto *dot = new PvItemRoundRect(0);
    // Read in advance because finishPlacement() gives up an item without extent, and the pointer
    // must not be used after that.
    const int dotId = dot->id();
    dot->place(QPointF(10, 10));
    dot->startCreate(QPointF(10, 10));
    QVERIFY(!dot->finishPlacement());
    QVERIFY(!PvItem::itemById(dotId));
    QCOMPARE(edit.steps(), 1);
}

void TestRectItem::deleteAndUndo()
{
    EditedDocument edit;
    auto *rect = new PvItemRoundRect(QPointF(40, 20), 6);
    // Line, filling, radius and transform all differ from a plain rectangle, so a property lost on
    // the way through delete and undo would show.
    rect->setPen(PvPen(PvPen::DashLine, 2.0, Qt::red, Pv::noColor));
    rect->setBrush(PvBrush(Qt::green));
    QVERIFY(edit.view.insertItem(rect, QPointF(5, 6)));
    rect->setTransform(QTransform().rotate(15));
    // The id, pen and brush are saved before the delete command runs, as the item is gone once it
    // has been pushed.
    const int id = rect->id();
    const PvPen pen = rect->pen();
    const PvBrush brush = rect->brush();
    rect->pushDeleteCommand();
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Rechteck löschen"));
    QVERIFY(!PvItem::itemById(id));
    edit.stack()->undo();
    // The lookup has to find an item under the old id, because other commands on the stack can
    // refer to it only by that number.
    auto *back = dynamic_cast<PvItemRoundRect *>(PvItem::itemById(id));
    QVERIFY(back);
    QCOMPARE(back->storedRadius(), 6.0);
    QCOMPARE(back->storedWidth(), 40.0);
    QCOMPARE(back->transform(), QTransform().rotate(15));
    QVERIFY(back->pen() == pen);
    QVERIFY(!(back->brush() != brush));
    edit.stack()->redo();
    QVERIFY(!PvItem::itemById(id));
}

void TestRectItem::placementHelpers()
{
    TestRect rect(QSizeF(40, 20));
    rect.setPos(100, 100);
    rect.setTransform(QTransform::fromScale(2, 1));
    // The position is taken as the right middle of the shape and turned into the top-left origin.
    // Scaled, the shape is 80 x 20 on the page, so the origin becomes (100 - 80, 100 - 10) = (20,
    // 90).
    rect.alignPosition(Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(rect.pos(), QPointF(20, 90));
    // A turn of 0.05 degrees is too small to be applied; the transform must come back exactly as
    // it was.
    rect.rotateAligned(0.05, Qt::AlignCenter);
    QCOMPARE(rect.transform(), QTransform::fromScale(2, 1));
    rect.rotateAligned(90, Qt::AlignCenter);
    QVERIFY(near(rect.transform().map(QPointF(40, 10)), QPointF(40, 10)));

    // The origin goes onto the top-left corner without moving the shape.
    TestRect turned(QSizeF(40, 20));
    // Turns the shape by 30 degrees about its own centre and puts that centre at (30, 40). The
    // top-left corner then lies near (17.68, 21.34), away from the item's position at (0, 0).
    turned.setTransform(QTransform().translate(30, 40).rotate(30).translate(-20, -10));
    const QPolygonF before = turned.sceneGeometryPolygon();
    turned.moveOriginToTopLeft();
    const QPolygonF after = turned.sceneGeometryPolygon();
    for (int i = 0; i < before.size(); ++i)
        QVERIFY(near(before.at(i), after.at(i)));
    // The offset has moved from the transform into the position: the item's (0, 0) is now its
    // position on the page, and the transform alone leaves that point where it is.
    QVERIFY(near(turned.pos(), turned.mapToScene(QPointF(0, 0))));
    QVERIFY(near(turned.transform().map(QPointF(0, 0)), QPointF(0, 0)));
}

// The moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header; otherwise its meta-object code would not be built in.
PV_TEST_MAIN(TestRectItem)
#include "tst_rect.moc"
