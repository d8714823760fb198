/*
 * Checks how the view restacks selected items and aligns them to each other or to a guide line,
 * and that such a change is one undo step. Level builds an edited document with one rectangle per
 * index, and that index stays the name of the item in the checks. A test selects items by index,
 * runs an Operation on the view, then compares stacking order or outlines, the undo text and the
 * number of steps. The selection, and for guide alignments the highlighted guide line, must be set
 * before the operation runs.
 */
#include "PvTest.h"

#include "PvBoxCloser.h"
#include "PvEditedDocument.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvItemRoundRect.h"
#include "PvLayers.h"
#include "PvViewEdit.h"

#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

using Operation = std::function<void(PvViewEdit &)>;

// A level of rectangles, item i at z i, on the first layer.
struct Level : PvTest::EditedDocument
{
    // Inserts one item per rectangle, with its size and its top-left corner. The order of the list
    // is the stacking order, the first at the bottom.
    Level(const QList<QRectF> &rects)
    {
        view.resize(400, 300);
        for (const QRectF &r : rects) {
            auto *item = new PvItemRoundRect(QPointF(r.width(), r.height()), 0.0);
            // QGraphicsItem ignores setSelected(true) on an item without this flag, so select()
            // would have no effect.
            item->setFlag(QGraphicsItem::ItemIsSelectable, true);
            view.insertItem(item, r.topLeft());
            items << item;
        }
    }
    explicit Level(int count)
        : Level(squares(count))
    {
    }
    // Squares of side 10 at steps of 20, so neighbours are 10 apart and do not overlap: item 2
    // covers x 40 to 50. Static because the delegating constructor calls it before the members
    // exist.
    static QList<QRectF> squares(int count)
    {
        QList<QRectF> rects;
        for (int i = 0; i < count; ++i)
            rects << QRectF(i * 20.0, 0.0, 10.0, 10.0);
        return rects;
    }
    // Adds to the selection and clears nothing itself, so a second call does not start from an
    // empty selection. The view is updated once, after all the items have been marked.
    void select(const QList<int> &indices)
    {
        for (int i : indices)
            items.at(i)->setSelected(true);
        view.updateSelection(3, true);
    }
    // The original indices, bottom first.
    QList<int> stacking() const
    {
        // Sorts a copy, because the indices only mean something while items keeps its order of
        // insertion.
        QList<PvItem *> sorted = items;
        // Items of equal z keep their original order, so a tie would not show in the result.
        // arrange() therefore compares the z values as well.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const PvItem *a, const PvItem *b) { return a->zValue() < b->zValue(); });
        QList<int> order;
        // With z values 0, 4, 1, 2, 3 for the items 0 to 4 the result is 0, 2, 3, 4, 1.
        for (PvItem *item : sorted)
            order << items.indexOf(item);
        return order;
    }
    QString undoText() const { return document.undoText(); }

    // In order of insertion, never re-sorted. Level only refers to the items and deletes none of
    // them.
    QList<PvItem *> items;
};

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template of the global
// namespace. The Operation columns need it.
Q_DECLARE_METATYPE(Operation)

class TestArrange : public QObject
{
    Q_OBJECT
private slots:
    void arrange_data();
    void arrange();
    void arrangeNeedsOneLayer();
    void alignToSelection_data();
    void alignToSelection();
    void alignToGuideLine_data();
    void alignToGuideLine();
    void fallingGuideLineTakesTheOtherCorner();
    void nothingWithoutSelectionOrGuideLine();
};

// The rows start from the items 0 to count-1 stacked in that order, so a row can be read as a
// permutation of the start.
void TestArrange::arrange_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QList<int>>("stacking"); // original indices, bottom first
    QTest::addColumn<QString>("undoText");    // empty: nothing recorded

    const auto front = Operation([](PvViewEdit &v) { v.arrangeToFront(); });
    const auto back = Operation([](PvViewEdit &v) { v.arrangeToBack(); });
    const auto forward = Operation([](PvViewEdit &v) { v.arrangeForward(); });
    const auto backward = Operation([](PvViewEdit &v) { v.arrangeBackward(); });
    const auto reverse = Operation([](PvViewEdit &v) { v.arrangeReverse(); });
    const QString none;
    // Item 1 goes from z 1 to z 4, and the items 2, 3 and 4 drop to 1, 2 and 3.
    QTest::newRow("to front: the others move down one place")
        << 5 << QList<int>{1} << front << QList<int>{0, 2, 3, 4, 1} << QStringLiteral("Nach vorne setzen");
    // The items 1 and 3 take z 0 and 1, then 0, 2 and 4 follow at 2, 3 and 4. Neither group
    // changes its inner order.
    QTest::newRow("to back: both at the bottom in their order")
        << 5 << QList<int>{1, 3} << back << QList<int>{1, 3, 0, 2, 4} << QStringLiteral("Nach hinten setzen");
    // The item has nothing above it to pass, and then no undo step may be left behind either.
    QTest::newRow("forward on the topmost changes nothing")
        << 5 << QList<int>{4} << forward << QList<int>{0, 1, 2, 3, 4} << none;
    // The two move as a block and item 3 drops from z 3 to 1. Raised one by one from the bottom, 1
    // would pass 2 and 2 would pass 1 again, and nothing would change.
    QTest::newRow("forward: a run passes the item above it")
        << 4 << QList<int>{1, 2} << forward << QList<int>{0, 3, 1, 2} << QStringLiteral("Eins nach vorne setzen");
    // Item 0 passes 1 and item 2 passes 3. The unselected item 1 between them makes them two runs.
    QTest::newRow("forward: separate items each move one up")
        << 4 << QList<int>{0, 2} << forward << QList<int>{1, 0, 3, 2} << QStringLiteral("Eins nach vorne setzen");
    // Item 0 trades places with 1, while 2 and 3 have no unselected item above them. One moving
    // item is enough for an undo step.
    QTest::newRow("forward: a run at the top stays")
        << 4 << QList<int>{0, 2, 3} << forward << QList<int>{1, 0, 2, 3} << QStringLiteral("Eins nach vorne setzen");
    QTest::newRow("backward on the bottom changes nothing")
        << 5 << QList<int>{0} << backward << QList<int>{0, 1, 2, 3, 4} << none;
    // The mirror image of forward: item 1 rises from z 1 to 3, and 2 and 3 drop to 1 and 2.
    QTest::newRow("backward: a run passes the item below it")
        << 4 << QList<int>{2, 3} << backward << QList<int>{0, 2, 3, 1} << QStringLiteral("Eins nach hinten setzen");
    // The items 0 and 1 have no unselected item below them; only 3 moves, past 2.
    QTest::newRow("backward: a run at the bottom stays")
        << 4 << QList<int>{0, 1, 3} << backward << QList<int>{0, 1, 3, 2} << QStringLiteral("Eins nach hinten setzen");
    // The selected items exchange the places they already hold, here 0, 2 and 4. The unselected
    // items 1 and 3 between them do not move.
    QTest::newRow("reverse three: the middle one keeps its place")
        << 5 << QList<int>{0, 2, 4} << reverse << QList<int>{4, 1, 2, 3, 0}
        << QStringLiteral("Zeichenreihenfolge umkehren");
    QTest::newRow("reverse four")
        << 4 << QList<int>{0, 1, 2, 3} << reverse << QList<int>{3, 2, 1, 0} << QStringLiteral("Zeichenreihenfolge umkehren");
    QTest::newRow("reverse one changes nothing") << 3 << QList<int>{1} << reverse << QList<int>{0, 1, 2} << none;
}

void TestArrange::arrange()
{
    QFETCH(int, count);
    QFETCH(QList<int>, selected);
    QFETCH(Operation, operation);
    QFETCH(QList<int>, stacking);
    QFETCH(QString, undoText);

    Level f(count);
    f.select(selected);
    operation(f.view);
    QCOMPARE(f.stacking(), stacking);
    // The level is numbered 0 .. n-1 in its new order.
    for (int i = 0; i < count; ++i)
        QCOMPARE(f.items.at(stacking.at(i))->zValue(), double(i));
    QCOMPARE(f.undoText(), undoText);
    // One step for the whole operation, however many items were renumbered, and none where the row
    // expects no text.
    QCOMPARE(f.steps(), undoText.isEmpty() ? 0 : 1);
    // The selection stays the same items.
    QCOMPARE(f.view.selectedItems().size(), selected.size());
    // Rows that recorded nothing have nothing to undo. For the others a single undo must bring
    // back the order 0 to count-1.
    if (f.steps() > 0) {
        f.stack()->undo();
        QList<int> start;
        for (int i = 0; i < count; ++i)
            start << i;
        QCOMPARE(f.stacking(), start);
    }
}

// Several items on different layers are refused with a message and stay as they are.
void TestArrange::arrangeNeedsOneLayer()
{
    Level f(3);
    f.page->layers()->createObject(0);
    // Item 2 goes to another layer than 0 and 1, so 0 and 2 together span two layers.
    f.items.at(2)->setLayerIndex(1);
    PvTest::BoxCloser closer(QStringLiteral("Plenvo"));
    // A reference and not a copy, so the checks below read what the closer holds at that moment.
    const QString &shown = closer.shown;
    // Taken after the layer change, so the comparison at the end covers the arranging alone.
    const QList<double> before{f.items.at(0)->zValue(), f.items.at(1)->zValue(), f.items.at(2)->zValue()};

    // One item never asks about layers.
    f.select({2});
    f.view.arrangeToBack();
    QVERIFY(shown.isEmpty());
    QCOMPARE(f.undoText(), QStringLiteral("Nach hinten setzen"));
    // Takes the change back but leaves the step on the stack, which is why the count below is 1
    // and not 0.
    f.stack()->undo();

    f.select({0, 2});
    f.view.arrangeToFront();
    QVERIFY(shown.contains(QStringLiteral("unterschiedlichen Ebenen")));
    QCOMPARE(f.steps(), 1); // only the undone step of before
    // The count alone would not show a new step: it would replace the undone one and leave the
    // count at 1, but the index would then be 1.
    QCOMPARE(f.stack()->index(), 0);
    const QList<double> after{f.items.at(0)->zValue(), f.items.at(1)->zValue(), f.items.at(2)->zValue()};
    QCOMPARE(after, before);
}

void TestArrange::alignToSelection_data()
{
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QList<QRectF>>("expected"); // outline rectangles afterwards
    QTest::addColumn<QString>("undoText");

    const QList<QRectF> rects{QRectF(0, 0, 10, 10), QRectF(20, 30, 30, 20)}; // union (0,0)-(50,50)
    QTest::newRow("left")
        << rects << Operation([](PvViewEdit &v) { v.alignLeft(); })
        << QList<QRectF>{QRectF(0, 0, 10, 10), QRectF(0, 30, 30, 20)} << QStringLiteral("Links ausrichten");
    // The centre of 0 to 30 is 15, so the item 10 wide starts at 10. The one 30 wide is centred
    // already and stays.
    QTest::newRow("horizontal centre of widths 10 and 30 over 0 .. 30")
        << QList<QRectF>{QRectF(0, 0, 10, 10), QRectF(0, 20, 30, 10)}
        << Operation([](PvViewEdit &v) { v.alignHCenter(); })
        << QList<QRectF>{QRectF(10, 0, 10, 10), QRectF(0, 20, 30, 10)}
        << QStringLiteral("Horizontal zentriert ausrichten");
    // The right side of the union is 50, so the item 10 wide goes to x 40. The other one gives
    // that edge and stays.
    QTest::newRow("right")
        << rects << Operation([](PvViewEdit &v) { v.alignRight(); })
        << QList<QRectF>{QRectF(40, 0, 10, 10), QRectF(20, 30, 30, 20)} << QStringLiteral("Rechts ausrichten");
    QTest::newRow("top")
        << rects << Operation([](PvViewEdit &v) { v.alignTop(); })
        << QList<QRectF>{QRectF(0, 0, 10, 10), QRectF(20, 0, 30, 20)} << QStringLiteral("Oben ausrichten");
    // The centre of 0 to 50 is 25. Less half the heights, 5 and 10, this gives y 20 and 15, so
    // both items move.
    QTest::newRow("vertical centre")
        << rects << Operation([](PvViewEdit &v) { v.alignVCenter(); })
        << QList<QRectF>{QRectF(0, 20, 10, 10), QRectF(20, 15, 30, 20)}
        << QStringLiteral("Vertikal zentriert ausrichten");
    // The lower edge of the union is 50, so the item 10 high goes to y 40.
    QTest::newRow("bottom")
        << rects << Operation([](PvViewEdit &v) { v.alignBottom(); })
        << QList<QRectF>{QRectF(0, 40, 10, 10), QRectF(20, 30, 30, 20)} << QStringLiteral("Unten ausrichten");
}

void TestArrange::alignToSelection()
{
    QFETCH(QList<QRectF>, rects);
    QFETCH(Operation, operation);
    QFETCH(QList<QRectF>, expected);
    QFETCH(QString, undoText);

    Level f(rects);
    f.select({0, 1});
    operation(f.view);
    for (int i = 0; i < rects.size(); ++i)
        QCOMPARE(f.items.at(i)->sceneOutlineRect(false), expected.at(i));
    QCOMPARE(f.undoText(), undoText);
    // The moves of both items share one step, so the single undo below has to put both back.
    QCOMPARE(f.steps(), 1);
    f.stack()->undo();
    for (int i = 0; i < rects.size(); ++i)
        QCOMPARE(f.items.at(i)->sceneOutlineRect(false), rects.at(i));
}

// The operation names the side of the line the item ends up on: left puts its right side on the
// line. Angles of 0 and 180 give a vertical line, 90 and 270 a horizontal one.
void TestArrange::alignToGuideLine_data()
{
    QTest::addColumn<QPointF>("guidePos");
    QTest::addColumn<double>("guideAngle");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QRectF>("expected"); // the outline of the item, (10, 20) sized 30 x 10 before
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<double>("top");      // where the item starts

    const auto left = Operation([](PvViewEdit &v) { v.alignLeftGuideLine(); });
    const auto top = Operation([](PvViewEdit &v) { v.alignTopGuideLine(); });
    const QSizeF size(30, 10);
    QTest::newRow("left of a vertical line: the right side touches it")
        << QPointF(100, 0) << 0.0 << left << QRectF(QPointF(70, 20), size) << QStringLiteral("Links an Hilfslinie ausrichten") << 20.0;
    QTest::newRow("right of a vertical line")
        << QPointF(100, 0) << 0.0 << Operation([](PvViewEdit &v) { v.alignRightGuideLine(); })
        << QRectF(QPointF(100, 20), size) << QStringLiteral("Rechts an Hilfslinie ausrichten") << 20.0;
    // 100 less half the width of 30 is 85. The angle of 180 shows that a line turned half round
    // still counts as vertical.
    QTest::newRow("centred on a vertical line")
        << QPointF(100, 0) << 180.0 << Operation([](PvViewEdit &v) { v.alignHCenterGuideLine(); })
        << QRectF(QPointF(85, 20), size) << QStringLiteral("Horizontal zentriert an Hilfslinie ausrichten") << 20.0;
    // The lower edge goes to y 100, so the item 10 high starts at 90; x stays at 10.
    QTest::newRow("above a horizontal line")
        << QPointF(0, 100) << 90.0 << top << QRectF(QPointF(10, 90), size) << QStringLiteral("Oben an Hilfslinie ausrichten") << 20.0;
    QTest::newRow("below a horizontal line")
        << QPointF(0, 100) << 270.0 << Operation([](PvViewEdit &v) { v.alignBottomGuideLine(); })
        << QRectF(QPointF(10, 100), size) << QStringLiteral("Unten an Hilfslinie ausrichten") << 20.0;
    QTest::newRow("centred on a horizontal line")
        << QPointF(0, 100) << 90.0 << Operation([](PvViewEdit &v) { v.alignVCenterGuideLine(); })
        << QRectF(QPointF(10, 95), size) << QStringLiteral("Vertikal zentriert an Hilfslinie ausrichten") << 20.0;
    // A vertical line has no height to align to, so the y of the guide position serves instead: 60
    // less the height of 10 is 50.
    QTest::newRow("top against a vertical line: parallel, the bottom goes to its y")
        << QPointF(100, 60) << 0.0 << top << QRectF(QPointF(10, 50), size) << QStringLiteral("Oben an Hilfslinie ausrichten") << 20.0;
    // Rising to the right through (100, 0): y = -(x - 100); the bottom y 30 is met at x 70.
    QTest::newRow("left of a rising line: the bottom-right corner on it")
        << QPointF(100, 0) << 45.0 << left << QRectF(QPointF(40, 20), size) << QStringLiteral("Links an Hilfslinie ausrichten") << 20.0;
    // The bottom 30.5 counts as 30, so the corner ends half a unit below the line.
    QTest::newRow("left of a rising line: the bottom in whole units")
        << QPointF(100, 0) << 45.0 << left << QRectF(QPointF(40, 20.5), size) << QStringLiteral("Links an Hilfslinie ausrichten") << 20.5;
}

void TestArrange::alignToGuideLine()
{
    QFETCH(QPointF, guidePos);
    QFETCH(double, guideAngle);
    QFETCH(Operation, operation);
    QFETCH(QRectF, expected);
    QFETCH(QString, undoText);
    // Differs from 20 only in the last row, where 20.5 puts the bottom at 30.5. Used unrounded,
    // that would give x 39.5 instead of 40.
    QFETCH(double, top);

    // One item is enough for a guide line.
    Level f({QRectF(10, top, 30, 10)});
    auto *guide = new PvGuideLine(f.page->guideLines());
    guide->setPosition(guidePos);
    guide->setAngle(guideAngle);
    // The guide alignments take the highlighted line as their reference and do nothing without
    // one, so it is set before the operation.
    f.view.setHighlightedGuideLine(guide);
    f.select({0});
    operation(f.view);
    const QRectF r = f.items.at(0)->sceneOutlineRect(false);
    // A position on a sloped line is a calculated one, so a small rounding error is allowed.
    QVERIFY2(qAbs(r.x() - expected.x()) < 1e-6 && qAbs(r.y() - expected.y()) < 1e-6,
             qPrintable(QStringLiteral("%1,%2").arg(r.x()).arg(r.y())));
    // Aligning moves the item and must not resize it.
    QCOMPARE(r.size(), expected.size());
    QCOMPARE(f.undoText(), undoText);
}

// For a line falling to the right the left alignment touches it with the top-right corner.
void TestArrange::fallingGuideLineTakesTheOtherCorner()
{
    Level f({QRectF(10, 20, 30, 10), QRectF(0, 60, 10, 10)});
    auto *guide = new PvGuideLine(f.page->guideLines());
    guide->setPosition(QPointF(100, 0));
    // Through (100, 0) the line runs as y = x - 100. With y kept, the top-right corners belong at
    // (120, 20) and (160, 60).
    guide->setAngle(135.0);
    f.view.setHighlightedGuideLine(guide);
    f.select({0, 1});
    f.view.alignLeftGuideLine();
    // The long line stands for the endless one; each item is placed on its own.
    const QLineF line = guide->line();
    for (PvItem *item : f.items) {
        const QRectF r = item->sceneOutlineRect(false);
        // The perpendicular is shifted to pass through the corner. Where it crosses the line is
        // the point nearest to the corner, so the distance between the two is how far the corner
        // is off the line.
        QLineF normal = line.normalVector();
        normal.translate(r.topRight() - normal.p1());
        QPointF foot;
        // Fills in the crossing even where it lies beyond the ends of the two segments.
        line.intersects(normal, &foot);
        QVERIFY2(QLineF(foot, r.topRight()).length() < 1e-6, qPrintable(QStringLiteral("%1,%2").arg(r.x()).arg(r.y())));
        QCOMPARE(r.size(), QSizeF(item == f.items.first() ? 30 : 10, 10));
    }
    // Each item gets its own shift, yet both belong to one undo step.
    QCOMPARE(f.steps(), 1);
}

void TestArrange::nothingWithoutSelectionOrGuideLine()
{
    Level f(2);
    // These two calls run with no item selected and no guide line highlighted.
    f.view.arrangeToFront();
    f.view.alignLeftGuideLine();
    f.select({0});
    // One item has nothing to align with; without a guide line there is no reference.
    f.view.alignLeft();
    f.view.alignBottom();
    f.view.alignLeftGuideLine();
    // Undone steps would count here too, so 0 means that none of the calls recorded anything.
    QCOMPARE(f.steps(), 0);
    QCOMPARE(f.items.at(0)->sceneOutlineRect(false), QRectF(0, 0, 10, 10));
}

PV_TEST_MAIN(TestArrange)
#include "tst_arrange.moc"
