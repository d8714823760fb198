/*
 * Builds small paths whose element numbers are known beforehand and checks how PvPolygonPath
 * numbers, flags, edits, searches and maps them. Numbers run over moves, line ends and control
 * points alike, so a cubic takes three and is named by its last one. Each element has its own flag
 * byte, and in a closed path the closing node is the twin of its subpath's move and shares its
 * flags. Assigning a path normalises it while copying does not, which decides whether a closing
 * node is there at all. The expected indexes rest on the point order of the fixtures.
 */
#include "PvTest.h"

#include "PvPolygonPath.h"

#include <QGraphicsRectItem>

// Lets QPainterPath travel through the QVariant cells of a test table; addColumn and QFETCH would
// not compile for it otherwise.
Q_DECLARE_METATYPE(QPainterPath)

namespace {

// Needs at least one point, as first() must not be called on an empty vector. A point equal to the
// one before it adds no element, because QPainterPath drops such a line.
QPainterPath polyline(const QVector<QPointF> &points)
{
    QPainterPath path(points.first());
    for (int i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return path;
}

// Line (0,0)-(100,0), then a straight cubic (100,0)-(200,0) whose parameter runs uniformly
// along its length, then a line up to (200,100). Nodes 0, 1, 4, 5; control points 2, 3.
PvPolygonPath lineCubicLine()
{
    PvPolygonPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(100, 0));
    path.cubicTo(QPointF(100 + 100.0 / 3, 0), QPointF(100 + 200.0 / 3, 0), QPointF(200, 0));
    path.lineTo(QPointF(200, 100));
    return path;
}

// Two closed squares combined in one path: elements 0..4 and 5..9.
PvPolygonPath twoClosedSquares()
{
    QPainterPath p = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    p.addPath(polyline({{20, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 0}}));
    PvPolygonPath path;
    path = PvPolygonPath(p, true);
    return path;
}

} // namespace

class TestPolygonPath : public QObject
{
    Q_OBJECT
private slots:
    void assignmentNormalises_data();
    void assignmentNormalises();
    void copyKeepsPathAsItIs();
    void buildingKeepsOneFlagPerElement();
    void moveBeyondPainterPathRangeIsDropped();
    void lineToNudged_data();
    void lineToNudged();
    void twinsShareFlagsAndPosition();
    void reverse();
    void isValid_data();
    void isValid();
    void subpathNavigation();
    void segmentAt_data();
    void segmentAt();
    void curveParameterAt_data();
    void curveParameterAt();
    void nearestNode_data();
    void nearestNode();
    void nearestPathPoint();
    void nearestPathPointSkipsDraggedSegments();
    void nearestNodeNeverTheDraggedNodesTwin();
    void countElements_data();
    void countElements();
    void hasOneSelectedEnd_data();
    void hasOneSelectedEnd();
    void sceneMapping();
};

void TestPolygonPath::assignmentNormalises_data()
{
    QTest::addColumn<QPainterPath>("painterPath");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("closedAfter");

    // There and back on one line encloses nothing: three elements remain, but the closed state is
    // dropped.
    QTest::newRow("closed move,line,line ending on its start")
        << polyline({{0, 0}, {10, 0}, {0, 0}}) << true << 3 << false;
    QTest::newRow("closed triangle elsewhere gains its closing line")
        << polyline({{0, 0}, {10, 0}, {10, 10}}) << true << 4 << true;
    QTest::newRow("closed square already ending on its start")
        << polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}) << true << 5 << true;
    QTest::newRow("closed single line cannot stay closed")
        << polyline({{0, 0}, {10, 0}}) << true << 2 << false;
    QTest::newRow("open triangle stays open") << polyline({{0, 0}, {10, 0}, {10, 10}}) << false
                                              << 3 << false;
}

void TestPolygonPath::assignmentNormalises()
{
    QFETCH(QPainterPath, painterPath);
    QFETCH(bool, closed);
    QFETCH(int, count);
    QFETCH(bool, closedAfter);

    PvPolygonPath path;
    // The third argument marks the nodes selected, which tells the given nodes from an added one
    // below. For the closed triangle the count 4 exceeds the 3 given, so byte 3 must be 0; the
    // other rows add nothing and expect NodeSelected.
    path = PvPolygonPath(painterPath, closed, true);
    QCOMPARE(path.elementCount(), count);
    QCOMPARE(path.isClosed(), closedAfter);
    // The added closing node gets a byte of its own.
    QCOMPARE(path.nodeFlags(count - 1), quint8(count > painterPath.elementCount() ? 0 : NodeSelected));
    QVERIFY(path.isValid());
}

void TestPolygonPath::copyKeepsPathAsItIs()
{
    // Closed but not ending on its start: assignment would add a fourth element here, copying
    // leaves three and keeps the closed state.
    const PvPolygonPath source(polyline({{0, 0}, {10, 0}, {10, 10}}), true);
    const PvPolygonPath copy(source);
    QCOMPARE(copy.elementCount(), 3);
    QVERIFY(copy.isClosed());
}

void TestPolygonPath::buildingKeepsOneFlagPerElement()
{
    PvPolygonPath path;
    path.moveTo(QPointF(5, 5), NodeSmooth);
    path.moveTo(QPointF(0, 0), NodeSymmetric); // replaces the first move and its byte
    path.lineTo(QPointF(10, 0), NodeSelected);
    QCOMPARE(path.elementCount(), 2);
    QCOMPARE(path.elementPosition(0), QPointF(0, 0));
    QCOMPARE(path.nodeFlags(0), quint8(NodeSymmetric));

    // A line to the current point adds nothing and leaves the byte of the last node alone.
    path.lineTo(QPointF(10, 0), NodeSmooth);
    QCOMPARE(path.elementCount(), 2);
    QCOMPARE(path.nodeFlags(1), quint8(NodeSelected));

    // Adds elements 2, 3 and 4; the flags go to the end node 4 and the two control points get 0.
    path.cubicTo(10, 5, 5, 10, 0, 10, NodeSmooth);
    QCOMPARE(path.elementCount(), 5);
    QCOMPARE(path.nodeFlags(2), quint8(0));
    QCOMPARE(path.nodeFlags(3), quint8(0));
    QCOMPARE(path.nodeFlags(4), quint8(NodeSmooth));

    // A point that is not a number is dropped without touching the last node's byte.
    path.moveTo(QPointF(qQNaN(), 0), NodeSymmetric);
    QCOMPARE(path.elementCount(), 5);
    QCOMPARE(path.nodeFlags(4), quint8(NodeSmooth));

    QVERIFY(path.close());
    QCOMPARE(path.elementCount(), 6);
    QCOMPARE(path.elementPosition(5), QPointF(0, 0));
    QVERIFY(path.isValid());

    PvPolygonPath tooShort;
    tooShort.moveTo(QPointF(0, 0));
    tooShort.lineTo(QPointF(1, 0));
    QVERIFY(!tooShort.close());
}

void TestPolygonPath::moveBeyondPainterPathRangeIsDropped()
{
    // A painter path ignores coordinates of 1e128 and beyond; a move there used to write a flag
    // byte into an empty vector.
    PvPolygonPath empty;
    empty.moveTo(QPointF(1e128, 0), NodeSmooth);
    QCOMPARE(empty.elementCount(), 0);
    QCOMPARE(empty.nodeFlags(0), quint8(0));

    PvPolygonPath path;
    path.moveTo(QPointF(1, 1), NodeSymmetric);
    // A second move normally replaces the first together with its byte, so the range must be
    // tested before anything is overwritten.
    path.moveTo(QPointF(0, -1e130), NodeSmooth);
    QCOMPARE(path.elementCount(), 1);
    QCOMPARE(path.elementPosition(0), QPointF(1, 1));
    QCOMPARE(path.nodeFlags(0), quint8(NodeSymmetric));
}

// Each row expects two elements. QPainterPath drops a line to the current point, so a plain lineTo
// would leave the first and third rows without a line. On an empty path the line starts from an
// implied move to (0, 0).
void TestPolygonPath::lineToNudged_data()
{
    QTest::addColumn<bool>("startEmpty");
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("last");

    QTest::newRow("to the current point") << false << QPointF(10, 10) << 2 << QPointF(10, 10)
                                          << QPointF(10, 10);
    QTest::newRow("to another point") << false << QPointF(20, 10) << 2 << QPointF(10, 10)
                                      << QPointF(20, 10);
    // The end comes out 0.001 off the origin in both directions, so it stays distinct from the
    // implied start.
    QTest::newRow("empty path to the origin") << true << QPointF(0, 0) << 2 << QPointF(0, 0)
                                              << QPointF(0.001, 0.001);
    QTest::newRow("empty path elsewhere") << true << QPointF(5, 5) << 2 << QPointF(0, 0)
                                          << QPointF(5, 5);
}

void TestPolygonPath::lineToNudged()
{
    QFETCH(bool, startEmpty);
    QFETCH(QPointF, target);
    QFETCH(int, count);
    QFETCH(QPointF, first);
    QFETCH(QPointF, last);

    PvPolygonPath path;
    if (!startEmpty)
        path.moveTo(QPointF(10, 10));
    path.lineToNudged(target);
    QCOMPARE(path.elementCount(), count);
    QCOMPARE(path.elementType(count - 1), int(QPainterPath::LineToElement));
    QCOMPARE(path.elementPosition(0), first);
    QCOMPARE(path.elementPosition(count - 1), last);
    QCOMPARE(path.nodeFlags(count - 1), quint8(0));
}

void TestPolygonPath::twinsShareFlagsAndPosition()
{
    PvPolygonPath closed = twoClosedSquares();
    // Elements 0 to 4 are the first square, so 4 is the twin of 0 and 9 the twin of 5; flags must
    // not spill from one square to the other.
    closed.setNodeFlags(4, NodeSelected);
    QVERIFY(closed.hasNodeFlags(0, NodeSelected));
    closed.setNodeFlags(5, NodeSmooth); // a move passes its byte to its closing node
    QVERIFY(closed.hasNodeFlags(9, NodeSmooth));
    QVERIFY(!closed.hasNodeFlags(4, NodeSmooth));
    // Element 0 was selected through its twin, so toggling it clears both.
    closed.toggleNodeFlags(0, NodeSelected);
    QVERIFY(!closed.hasNodeFlags(4, NodeSelected));
    closed.setNodeFlags(2, NodeSelected | NodeSmooth);
    QVERIFY(closed.hasNodeFlags(2, NodeSelected | NodeSmooth));
    closed.clearNodeFlags(2, NodeSelected);
    QCOMPARE(closed.nodeFlags(2), quint8(NodeSmooth));

    // The last argument says whether the twin moves along: with true element 5 follows 9, with
    // false element 4 stays at (0, 0) and the square no longer ends on its start.
    closed.setElementPosition(9, QPointF(21, 1), true);
    QCOMPARE(closed.elementPosition(5), QPointF(21, 1));
    closed.setElementPosition(0, QPointF(-1, -1), false);
    QCOMPARE(closed.elementPosition(4), QPointF(0, 0));
    QCOMPARE(closed.boundingRect().topLeft(), QPointF(-1, -1));

    PvPolygonPath open(polyline({{0, 0}, {10, 0}, {10, 10}}), false);
    // Without the closed state the last node has no twin, so neither flags nor position reach
    // element 0.
    open.setNodeFlags(2, NodeSelected);
    QVERIFY(!open.hasNodeFlags(0, NodeSelected));
    open.setElementPosition(2, QPointF(5, 5), true);
    QCOMPARE(open.elementPosition(0), QPointF(0, 0));

    // Out of range requests change nothing and answer false.
    open.setNodeFlags(7, NodeSelected);
    open.setElementPosition(-1, QPointF(9, 9), true);
    QVERIFY(!open.hasNodeFlags(7, 0));
    QCOMPARE(open.elementCount(), 3);
}

void TestPolygonPath::reverse()
{
    PvPolygonPath open;
    open.moveTo(QPointF(0, 0), NodeSmooth);
    open.cubicTo(QPointF(5, -5), QPointF(10, -5), QPointF(15, 0), NodeSymmetric);
    open.lineTo(QPointF(30, 0));
    // Element i moves to 4 - i with its byte: node 3 goes to 1, node 0 to 4. The types cannot be
    // mirrored likewise, since the first control point of a cubic must be the CurveToElement;
    // element 2, which was the second one, takes that type.
    open.reverse();
    QCOMPARE(open.elementPosition(0), QPointF(30, 0));
    QCOMPARE(open.nodeFlags(0), quint8(0));
    QCOMPARE(open.nodeFlags(1), quint8(NodeSymmetric));
    QCOMPARE(open.elementType(2), int(QPainterPath::CurveToElement));
    QCOMPARE(open.nodeFlags(4), quint8(NodeSmooth));
    QCOMPARE(open.elementPosition(4), QPointF(0, 0));

    PvPolygonPath closed = twoClosedSquares();
    closed.setNodeFlags(1, NodeSmooth);
    closed.reverse();
    // In a closed path node 1 stays in place with its byte; mirroring the ten elements would have
    // sent it to 8.
    QCOMPARE(closed.elementPosition(1), QPointF(10, 0));
    QCOMPARE(closed.nodeFlags(1), quint8(NodeSmooth));
}

void TestPolygonPath::isValid_data()
{
    QTest::addColumn<QPainterPath>("painterPath");
    QTest::addColumn<bool>("valid");
    QTest::newRow("one element") << QPainterPath(QPointF(3, 3)) << false;
    // An extent above 0.001 in one direction is enough: 0.0005 by 0.0009 fails, 0 by 0.002 passes.
    QTest::newRow("all points within 0.001") << polyline({{0, 0}, {0.0005, 0.0009}, {0, 0.0002}})
                                             << false;
    QTest::newRow("thin vertical line") << polyline({{0, 0}, {0, 0.002}}) << true;
    QTest::newRow("empty") << QPainterPath() << false;
}

void TestPolygonPath::isValid()
{
    QFETCH(QPainterPath, painterPath);
    QFETCH(bool, valid);
    QCOMPARE(PvPolygonPath(painterPath, false).isValid(), valid);
}

void TestPolygonPath::subpathNavigation()
{
    const PvPolygonPath closed = twoClosedSquares();
    QCOMPARE(closed.elementCount(), 10);
    QVERIFY(closed.isSubpathStart(5));
    QVERIFY(!closed.isSubpathStart(6));
    QVERIFY(!closed.isSubpathStart(10));
    QCOMPARE(closed.subpathStart(7), 5);
    QCOMPARE(closed.subpathStart(5), 5);
    QCOMPARE(closed.subpathStart(4), 0);
    QCOMPARE(closed.subpathEnd(1), 4);
    QCOMPARE(closed.subpathEnd(5), 9);
    QVERIFY(closed.isSubpathEnd(4));
    QVERIFY(closed.isClosingNode(9));
    QVERIFY(!closed.isClosingNode(8));
    QCOMPARE(closed.subpathElementCount(7), 5);

    // An open path is one run from its first to its last element for these queries.
    PvPolygonPath open(closed.painterPath(), false);
    QCOMPARE(open.subpathStart(7), 0);
    QCOMPARE(open.subpathEnd(1), 9);
    QVERIFY(!open.isClosingNode(4));
    // The count still goes by the moves: 7 lies in 5 to 9 and gives five, although the start and
    // end above span all ten.
    QCOMPARE(open.subpathElementCount(7), 5);

    const PvPolygonPath curve = lineCubicLine();
    QVERIFY(!curve.isControlPoint(1));
    QVERIFY(curve.isControlPoint(2));
    QVERIFY(curve.isControlPoint(3));
    QVERIFY(!curve.isControlPoint(4));
    QVERIFY(!curve.isControlPoint(9));
    QVERIFY(curve.isCurveStart(2));
    QVERIFY(!curve.isCurveStart(3));
    QCOMPARE(curve.elementType(6), -1);
}

// A segment is named by the element it ends on, which leaves 0 free to mean none, as element 0 is
// a move and ends no segment.
void TestPolygonPath::segmentAt_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("segment");
    QTest::newRow("on the first line") << QPointF(50, 1) << 1;
    QTest::newRow("on the cubic, named by its end") << QPointF(150, -1) << 4;
    QTest::newRow("on the last line") << QPointF(199, 50) << 5;
    QTest::newRow("beside every segment") << QPointF(50, 10) << 0;
}

void TestPolygonPath::segmentAt()
{
    QFETCH(QPointF, point);
    QFETCH(int, segment);
    QCOMPARE(lineCubicLine().segmentAt(4.0, point), segment);
}

// On the fixture's cubic x = 100 + 100 t, so x = 123.4 gives 0.234 even from one unit beside the
// curve. A result of 0 is also the answer when no segment is near.
void TestPolygonPath::curveParameterAt_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("parameter");
    QTest::newRow("middle") << QPointF(150, 0) << 0.5;
    QTest::newRow("refined to thousandths") << QPointF(123.4, 1) << 0.234;
    QTest::newRow("off every segment") << QPointF(150, 50) << 0.0;
}

void TestPolygonPath::curveParameterAt()
{
    QFETCH(QPointF, point);
    QFETCH(double, parameter);
    // The tolerance is far below a thousandth, so the refined value has to land on 0.234 itself
    // and not on a neighbouring step.
    QVERIFY(qAbs(lineCubicLine().curveParameterAt(4.0, point) - parameter) < 1e-9);
}

void TestPolygonPath::nearestNode_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("skipSelected");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPointF>("result");

    // Node 4 (200,0) is selected; the control points (133,0) and (167,0) are never nodes.
    QTest::newRow("nearest node") << QPointF(90, 5) << false << -1 << true << QPointF(100, 0);
    QTest::newRow("control points are passed over")
        << QPointF(134, 0) << false << -1 << true << QPointF(100, 0);
    QTest::newRow("dragged node alone is left out")
        << QPointF(195, 0) << true << 4 << true << QPointF(100, 0);
    QTest::newRow("other selected nodes stay targets while a node is dragged")
        << QPointF(195, 0) << true << 1 << true << QPointF(200, 0);
    // Index -1 is the case in which the selected flag alone excludes node 4; node 1 at 95 units
    // then beats node 5 at about 100.1.
    QTest::newRow("selected node skipped when no node is dragged")
        << QPointF(195, 0) << true << -1 << true << QPointF(100, 0);
    QTest::newRow("dragged control point may snap to a selected node")
        << QPointF(195, 0) << true << 3 << true << QPointF(200, 0);
    QTest::newRow("selected node taken without skipping")
        << QPointF(195, 0) << false << -1 << true << QPointF(200, 0);
    // The limit itself is out: node 0 is exactly 2000 away, and the unchanged input point comes
    // back with found false.
    QTest::newRow("2000 away finds nothing") << QPointF(-2000, 0) << false << -1 << false
                                             << QPointF(-2000, 0);
    QTest::newRow("just within 2000") << QPointF(-1999.5, 0) << false << -1 << true
                                      << QPointF(0, 0);
}

void TestPolygonPath::nearestNode()
{
    QFETCH(QPointF, point);
    QFETCH(bool, skipSelected);
    QFETCH(int, index);
    QFETCH(bool, found);
    QFETCH(QPointF, result);

    PvPolygonPath path = lineCubicLine();
    path.setNodeFlags(4, NodeSelected);
    // Starting from the opposite value makes the test fail if the flag is never written.
    bool wasFound = !found;
    QCOMPARE(path.nearestNode(point, skipSelected, index, &wasFound), result);
    QCOMPARE(wasFound, found);
}

void TestPolygonPath::nearestPathPoint()
{
    const PvPolygonPath path = lineCubicLine();
    bool found = false;
    QList<QLineF> lines;
    QCOMPARE(path.nearestPathPoint(QPointF(40, 5), false, -1, &lines, &found, 9.0),
             QPointF(40, 0));
    QVERIFY(found);
    // Only the first line lies within 9 of the point.
    QCOMPARE(lines, QList<QLineF>() << QLineF(0, 0, 100, 0));

    // A point on the flattened cubic: within the flattening tolerance of the curve.
    lines.clear();
    const QPointF onCurve = path.nearestPathPoint(QPointF(150, 3), false, -1, &lines, &found, 4.0);
    QVERIFY(found);
    QVERIFY(qAbs(onCurve.x() - 150) < 0.2 && qAbs(onCurve.y()) < 0.2);
    QVERIFY(!lines.isEmpty());
    // The cubic is searched as chords, and these are gathered, not the curve. Each must lie
    // between x 100 and 200, which the first line, starting at 0, would not.
    for (const QLineF &line : qAsConst(lines))
        QVERIFY(line.p1().x() >= 100 && line.p2().x() <= 200);

    // The nearest point of the path, (200, 100), is about 2900 away; the input comes back
    // unchanged, and lines may be null.
    QCOMPARE(path.nearestPathPoint(QPointF(100, 3000), false, -1, nullptr, &found, 9.0),
             QPointF(100, 3000));
    QVERIFY(!found);
}

void TestPolygonPath::nearestPathPointSkipsDraggedSegments()
{
    PvPolygonPath path = lineCubicLine();
    path.setNodeFlags(1, NodeSelected);
    // The first answer below, (200, 5), lies 100 units off although 9.0 is passed: that distance
    // limits the gathered lines, not the search.
    bool found = false;
    // Node 1 is dragged: the line and the cubic touching it drop out, the last line is left.
    QCOMPARE(path.nearestPathPoint(QPointF(100, 5), true, 1, nullptr, &found, 9.0),
             QPointF(200, 5));
    // Control point 2 is dragged: its own cubic drops out, the selected line still counts.
    QCOMPARE(path.nearestPathPoint(QPointF(120, 5), true, 2, nullptr, &found, 9.0),
             QPointF(100, 0));
    QVERIFY(found);
    // Node 1 is dragged while node 4 is selected too: only the segments at node 1 drop out.
    path.setNodeFlags(4, NodeSelected);
    QCOMPARE(path.nearestPathPoint(QPointF(205, 50), true, 1, nullptr, &found, 9.0),
             QPointF(200, 50));
    QVERIFY(found);
}

void TestPolygonPath::nearestNodeNeverTheDraggedNodesTwin()
{
    // Dragging the move node of a closed square must not snap it onto its own closing twin.
    const PvPolygonPath path = twoClosedSquares();
    bool found = false;
    // With 0 and its twin 4 out, (10, 0) and (0, 10) are equally far, about 9.06; the lower
    // element number wins.
    QCOMPARE(path.nearestNode(QPointF(1, 1), false, 0, &found), QPointF(10, 0));
    QCOMPARE(path.nearestNode(QPointF(1, 1), false, 4, &found), QPointF(10, 0));
    // Both lines meeting at (0, 0) drop out, though one of them is just 1 unit away; the line x =
    // 10 is nearest at 5.
    QCOMPARE(path.nearestPathPoint(QPointF(5, 1), false, 4, nullptr, &found, 9.0), QPointF(10, 1));
    QVERIFY(found);
}

void TestPolygonPath::countElements_data()
{
    QTest::addColumn<int>("fixture");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QVector<int>>("counters");

    // 0: open polyline of four nodes; 1: line, cubic, line; 2: two closed squares.
    QTest::newRow("two inner nodes and their line") << 0 << QList<int>{1, 2}
                                                    << QVector<int>{2, 2, 1, 0, 2, 0, 0, 0, 0};
    QTest::newRow("both ends") << 0 << QList<int>{0, 3} << QVector<int>{2, 2, 0, 0, 0, 2, 0, 0, 0};
    // Elements 1 and 4 bound the cubic, so the fourth counter rises and the third, which took the
    // line in the first row, stays 0.
    QTest::newRow("both ends of a cubic") << 1 << QList<int>{1, 4}
                                          << QVector<int>{2, 2, 0, 1, 2, 0, 2, 0, 0};
    QTest::newRow("nothing selected in a combined path")
        << 2 << QList<int>{} << QVector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1};
    // Selecting 4 flags 0 as well, yet the first counter shows one node while the fifth shows 2.
    // The last counter is 1 for the combined path with or without a selection.
    QTest::newRow("closing node counts for its twin")
        << 2 << QList<int>{4} << QVector<int>{1, 1, 0, 0, 2, 0, 0, 0, 1};
}

void TestPolygonPath::countElements()
{
    QFETCH(int, fixture);
    QFETCH(QList<int>, selection);
    QFETCH(QVector<int>, counters);

    PvPolygonPath path;
    if (fixture == 0)
        path = PvPolygonPath(polyline({{0, 0}, {10, 0}, {20, 0}, {30, 0}}), false);
    else if (fixture == 1)
        path = lineCubicLine();
    else
        path = twoClosedSquares();
    for (int i : selection)
        path.setNodeFlags(i, NodeSelected);

    QVector<int> c(9, 0);
    path.countElements(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8]);
    QCOMPARE(c, counters);

    // Counters are only added to, so a selection can be summed; null counters are allowed.
    path.countElements(&c[0], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    QCOMPARE(c[0], 2 * counters[0]);
}

void TestPolygonPath::hasOneSelectedEnd_data()
{
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("result");
    QTest::newRow("first end") << QList<int>{0} << false << true;
    QTest::newRow("last end") << QList<int>{2} << false << true;
    QTest::newRow("both ends") << QList<int>{0, 2} << false << false;
    QTest::newRow("inner node") << QList<int>{1} << false << false;
    QTest::newRow("closed path") << QList<int>{0} << true << false;
}

void TestPolygonPath::hasOneSelectedEnd()
{
    QFETCH(QList<int>, selection);
    QFETCH(bool, closed);
    QFETCH(bool, result);
    // The constructor adds no closing node, so in the last row the closed state alone makes the
    // answer false for the selected first node.
    PvPolygonPath path(polyline({{0, 0}, {10, 0}, {10, 10}}), closed);
    for (int i : selection)
        path.setNodeFlags(i, NodeSelected);
    QCOMPARE(path.hasOneSelectedEnd(), result);

    // One element is first and last at once; selected as it is, it still does not count as one
    // end.
    PvPolygonPath single(QPainterPath(QPointF(1, 1)), false, true);
    QVERIFY(!single.hasOneSelectedEnd());
}

void TestPolygonPath::sceneMapping()
{
    QGraphicsRectItem item;
    // Without a parent or a rotation the item maps by adding (10, 20), which turns (200, 100) into
    // (210, 120).
    item.setPos(10, 20);
    PvPolygonPath path = lineCubicLine();
    path.setNodeFlags(4, NodeSmooth);

    const PvPolygonPath scene = path.mappedToScene(&item);
    QCOMPARE(scene.elementPosition(5), QPointF(210, 120));
    QCOMPARE(scene.nodeFlags(4), quint8(NodeSmooth));
    QCOMPARE(scene.boundingRect(), QRectF(10, 20, 200, 100));
    QCOMPARE(scene.mappedFromScene(&item).painterPath(), path.painterPath());

    const QPolygonF nodes = path.sceneNodePolygon(&item);
    // Four points from six elements: the control points 2 and 3 are left out.
    QCOMPARE(nodes, QPolygonF({QPointF(10, 20), QPointF(110, 20), QPointF(210, 20),
                               QPointF(210, 120)}));
}

PV_TEST_MAIN(TestPolygonPath)
#include "tst_polygonpath.moc"
