/*
 * Checks the path editing operations of PvPolygonPath by writing paths as short texts, running one
 * operation and comparing the text of the result. In most tests parse builds the input from a data
 * row, the operation returns a new path or a list of paths, and describe turns that back into the
 * notation for QCOMPARE. Where control points come out of a curve fit, the expected cubic is
 * computed with Pv::fitCubicBezier from the points the operation should have sampled. The later
 * tests use very large coordinates, where sampling must end and results must stay storable.
 */
#include "PvTest.h"

#include "PvBezierFit.h"
#include "PvPolygonPath.h"

#include <QGraphicsRectItem>

#include <cmath>

namespace {

// Paths are written as element lists: M move, L line, C first and D second control point or
// cubic end, each with "x,y" and, when its byte is not 0, "/hex"; a trailing Z marks the path
// closed. "M0,0/10 L4,0 Z" is a selected move and a line in a closed path.
PvPolygonPath parse(const QString &text)
{
    // Empty text gives an empty path, and a token that starts with an unexpected letter is skipped
    // without an error. A typing slip in a data row therefore shows up as a missing element, not
    // as a parse failure.
    PvPolygonPath path;
    const QStringList tokens = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Drops the kind letter, then splits off the byte after the slash. "D3,0/11" gives the point
    // 3,0 and the byte 0x11, which is the selected bit 0x10 together with the shape bit 1.
    const auto point = [](const QString &token, quint8 *flags) {
        const QStringList parts = token.mid(1).split(QLatin1Char('/'));
        const QStringList xy = parts.first().split(QLatin1Char(','));
        // A token without a slash sets the byte to 0, so nothing carries over from the token
        // before it.
        if (flags)
            *flags = parts.size() > 1 ? quint8(parts.at(1).toUInt(nullptr, 16)) : 0;
        return QPointF(xy.value(0).toDouble(), xy.value(1).toDouble());
    };
    bool closed = false;
    for (int i = 0; i < tokens.size(); ++i) {
        quint8 flags = 0;
        // Taking the first character is valid because SkipEmptyParts leaves no empty tokens, even
        // when the text has double blanks.
        const QChar kind = tokens.at(i).at(0);
        // Only remembered here, because closing has to wait until the last element is in the path.
        if (kind == QLatin1Char('Z')) {
            closed = true;
        } else if (kind == QLatin1Char('M')) {
            const QPointF p = point(tokens.at(i), &flags);
            path.moveTo(p, flags);
        } else if (kind == QLatin1Char('L')) {
            const QPointF p = point(tokens.at(i), &flags);
            // A cubic needs its two D tokens as well; a C with fewer than two tokens after it is
            // skipped.
            path.lineTo(p, flags);
        } else if (kind == QLatin1Char('C') && i + 2 < tokens.size()) {
            // Bytes written on the two control points are ignored. Only the end point carries
            // flags into the path.
            const QPointF c1 = point(tokens.at(i), nullptr);
            const QPointF c2 = point(tokens.at(i + 1), nullptr);
            const QPointF end = point(tokens.at(i + 2), &flags);
            path.cubicTo(c1, c2, end, flags);
            // The loop's own increment passes the C token, so two more steps pass both D tokens.
            i += 2;
        }
    }
    // Closing adds the last line when the text stops short of the start. "M0,0 L8,0 C9,1 D9,2 D8,4
    // Z" ends up with a line from 8,4 back to 0,0, which the withLinesToCurves rows count on.
    if (closed)
        path.close();
    return path;
}

// Rounds to six decimals so that tiny floating point differences don't reach the compared text:
// 4/3 becomes "1.333333".
QString number(double v)
{
    const double rounded = std::round(v * 1e6) / 1e6;
    // The comparison with 0.0 is true for negative zero too, so a result such as -0.0000001 prints
    // as "0" and not as "-0".
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'g', 10);
}

// Inverse of parse for elements given in its notation. A byte is printed for every element that
// has one, control points included, so a flag stored on the wrong element makes the comparison
// fail.
QString describe(const PvPolygonPath &path)
{
    static const char kinds[] = "MLCD";
    QStringList tokens;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF p = path.elementPosition(i);
        QString token = QLatin1Char(kinds[path.elementType(i)]) + number(p.x()) + QLatin1Char(',')
                        + number(p.y());
        if (path.nodeFlags(i))
            token += QLatin1Char('/') + QString::number(path.nodeFlags(i), 16);
        tokens << token;
    }
    if (path.isClosed())
        tokens << QStringLiteral("Z");
    return tokens.join(QLatin1Char(' '));
}

// Joins the paths with " | ". An empty list gives an empty string, which is how the rows express
// that an operation returned nothing.
QString describe(const QList<PvPolygonPath> &paths)
{
    QStringList parts;
    for (const PvPolygonPath &path : paths)
        parts << describe(path);
    return parts.join(QStringLiteral(" | "));
}

// True for an empty path as well, so callers check the element count beside it.
bool allFinite(const PvPolygonPath &path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF p = path.elementPosition(i);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    }
    return true;
}

// Writes a fitted cubic without its start point, which belongs to the element before it. Using
// number gives the expected text the same rounding as describe. endFlags brings its own slash, as
// in "/1".
QString cubicText(const QBezier &b, const QString &endFlags = QString())
{
    // The seven texts go into one arg call, which replaces the markers in a single pass, so
    // inserted text is not searched for markers again.
    return QStringLiteral("C%1,%2 D%3,%4 D%5,%6%7")
        .arg(number(b.x2), number(b.y2), number(b.x3), number(b.y3), number(b.x4), number(b.y4),
             endFlags);
}

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills a table, and the slot of
// the same name without that ending runs once for each row. A new test has to be declared here or
// it does not run.
class TestPathEdit : public QObject
{
    Q_OBJECT
private slots:
    void parseAndDescribeAgree();
    void receiverStaysUnchanged();

    void splitSubpaths_data();
    void splitSubpaths();
    void breakAtSelectedNodes_data();
    void breakAtSelectedNodes();
    void merged_data();
    void merged();
    void mergedMapsThroughItems();
    void withoutSelectedNodes_data();
    void withoutSelectedNodes();
    void withoutSelectedNodesFitsRemovedCurves();
    void withoutSelectedNodesClosesOverRemovedStart();
    void withoutSelectedNodesEndsOnHugeCurves();
    void withNodesAdded_data();
    void withNodesAdded();
    void withEndsJoined_data();
    void withEndsJoined();
    void joinedWith_data();
    void joinedWith();
    void joinedWithMapsThroughItems();

    void withLinesToCurves_data();
    void withLinesToCurves();
    void withCurvesToLines_data();
    void withCurvesToLines();
    void withCuspNodes_data();
    void withCuspNodes();
    void withSmoothNodes_data();
    void withSmoothNodes();
    void withSymmetricNodes_data();
    void withSymmetricNodes();
    void alignHandles_data();
    void alignHandles();
    void withCurveReshaped_data();
    void withCurveReshaped();
    void withCurveReshapedKeepsCurveWhenFitFails_data();
    void withCurveReshapedKeepsCurveWhenFitFails();
    void withCurveReshapedAlignsNeighbours();
    void smoothedFreehand_data();
    void smoothedFreehand();
    void smoothedFreehandChunks();
    void smoothedFreehandNeverStoresNonFinitePoints();
};

// The other tests lean on this round trip. The text has a move, lines, a cubic, bytes and a
// closing mark, and it already ends on its start, so closing has nothing to add.
void TestPathEdit::parseAndDescribeAgree()
{
    const QString text = QStringLiteral("M0,0/10 L4,0 C5,1 D6,1 D7,0/3 L0,0 Z");
    QCOMPARE(describe(parse(text)), text);
}

// Every node is selected, so the operations that act on selected nodes have something to work on.
// The results are dropped on purpose: only the receiver's text at the end counts, which would show
// a change leaking back through shared data.
void TestPathEdit::receiverStaysUnchanged()
{
    const QString text = QStringLiteral("M0,0/10 L4,0/10 C5,1 D6,1 D8,0/11 L9,0/10");
    const PvPolygonPath path = parse(text);
    path.withoutSelectedNodes();
    path.withNodesAdded();
    path.breakAtSelectedNodes(true);
    path.withLinesToCurves(true);
    path.withCurvesToLines();
    path.withCuspNodes();
    path.withSmoothNodes(true);
    path.withSymmetricNodes();
    path.withCurveReshaped(4, QPointF(6, 3), 0.5);
    path.smoothedFreehand();
    QCOMPARE(describe(path), text);
}

void TestPathEdit::splitSubpaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("parts");
    // An open path comes back as an empty list, not as a list holding the path itself.
    QTest::newRow("open path gives nothing") << "M0,0 L4,0 L4,4" << "";
    QTest::newRow("one closed subpath") << "M0,0/1 L4,0 L4,4 L0,0/1 Z"
                                         << "M0,0/1 L4,0 L4,4 L0,0/1 Z";
    // The notation has one Z for the whole path, yet each part comes back closed in its own right.
    QTest::newRow("two squares, bytes kept")
        << "M0,0 L4,0/10 L4,4 L0,0 M10,0/1 C12,-1 D13,-1 D14,0/2 L14,4 L10,0/1 Z"
        << "M0,0 L4,0/10 L4,4 L0,0 Z | M10,0/1 C12,-1 D13,-1 D14,0/2 L14,4 L10,0/1 Z";
    QTest::newRow("a later part gets its closing line")
        << "M0,0 L4,0 L4,4 L0,0 M10,0 L14,0 L14,4 Z"
        << "M0,0 L4,0 L4,4 L0,0 Z | M10,0 L14,0 L14,4 L10,0 Z";
    // The middle part has only two elements, a move and a line, and stays open. The part after it
    // has three and gets the line back to 20,0.
    QTest::newRow("a later part too short to close is open")
        << "M0,0 L4,0 L4,4 L0,0 M10,0 L14,0 M20,0 L24,0 L24,4 Z"
        << "M0,0 L4,0 L4,4 L0,0 Z | M10,0 L14,0 | M20,0 L24,0 L24,4 L20,0 Z";
}

void TestPathEdit::splitSubpaths()
{
    QFETCH(QString, path);
    QFETCH(QString, parts);
    QCOMPARE(describe(parse(path).splitSubpaths()), parts);
}

void TestPathEdit::breakAtSelectedNodes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("dropSegments");
    QTest::addColumn<QString>("pieces");
    // The two markers hold the bytes of the third and fourth node, so one template serves selected
    // and unselected variants.
    const QString line5 = QStringLiteral("M0,0 L1,0 L2,0%1 L3,0%2 L4,0");
    QTest::newRow("open, third node: pieces share it")
        << line5.arg("/10", "") << false << "M0,0 L1,0 L2,0 | M2,0 L3,0 L4,0";
    QTest::newRow("open, third and fourth node")
        << line5.arg("/10", "/10") << false << "M0,0 L1,0 L2,0 | M2,0 L3,0 | M3,0 L4,0";
    // Dropping applies to the segment between two neighbouring selected nodes, here 2,0 to 3,0.
    // The pieces before and after it stay.
    QTest::newRow("open, third and fourth node, segment between dropped")
        << line5.arg("/10", "/10") << true << "M0,0 L1,0 L2,0 | M3,0 L4,0";
    QTest::newRow("nothing selected gives nothing") << line5.arg("", "") << false << "";
    // The two ends are treated differently: a selected first node leaves a one-point piece in
    // front, while a selected last node in the next row adds no piece behind.
    QTest::newRow("open, first node: a one-point piece first")
        << "M0,0/10 L1,0 L2,0" << false << "M0,0 | M0,0 L1,0 L2,0";
    QTest::newRow("open, last node: one piece") << "M0,0 L1,0 L2,0/10" << false
                                                << "M0,0 L1,0 L2,0";
    // The one-point piece at the first node is what remains, since each segment lies between two
    // selected nodes and is dropped.
    QTest::newRow("open, every node, dropped: only points")
        << "M0,0/10 L1,0/10 L2,0/10" << true << "M0,0";
    QTest::newRow("one node") << "M0,0/10" << false << "M0,0";
    QTest::newRow("cubics are kept, bytes dropped")
        << "M0,0/1 C1,1 D2,1 D3,0/11 C4,-1 D5,-1 D6,0/1" << false
        << "M0,0 C1,1 D2,1 D3,0 | M3,0 C4,-1 D5,-1 D6,0";
    // The second piece runs from the selected node across the old seam and back to it. The seam
    // point 0,0 was stored twice, as move and as closing end, but appears once in the piece.
    QTest::newRow("closed, one node: one point and the path opened there")
        << "M0,0 L4,0 L4,4/10 L0,4 L0,0 Z" << false << "M4,4 | M4,4 L0,4 L0,0 L4,0 L4,4";
    // The move node and its closing twin are one break, so no extra piece follows at the end.
    QTest::newRow("closed, move node") << "M0,0/10 L4,0 L4,4 L0,0/10 Z" << false
                                       << "M0,0 | M0,0 L4,0 L4,4 L0,0";
    // The last piece joins what followed the last break to what came before the first one: 0,4
    // over 0,0 to 4,0.
    QTest::newRow("closed, two nodes") << "M0,0 L4,0/10 L4,4 L0,4/10 L0,0 Z" << false
                                       << "M4,0 | M4,0 L4,4 L0,4 | M0,4 L0,0 L4,0";
    QTest::newRow("closed with cubics") << "M0,0 C1,-1 D3,-1 D4,0/10 L4,4 L0,0 Z" << false
                                        << "M4,0 | M4,0 L4,4 L0,0 C1,-1 D3,-1 D4,0";
}

void TestPathEdit::breakAtSelectedNodes()
{
    QFETCH(QString, path);
    QFETCH(bool, dropSegments);
    QFETCH(QString, pieces);
    const QList<PvPolygonPath> result = parse(path).breakAtSelectedNodes(dropSegments);
    QCOMPARE(describe(result), pieces);
    // Pieces of a closed path are open too, even when a piece ends on the point where it starts,
    // as "M4,4 L0,4 L0,0 L4,0 L4,4" does.
    for (const PvPolygonPath &piece : result)
        QVERIFY(!piece.isClosed());
}

void TestPathEdit::merged_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("result");
    // The square carries bytes on its move node and closing twin, so the rows also show that flags
    // of the other path come along.
    const QString square = QStringLiteral("M10,0/1 L14,0 L14,4 L10,0/1 Z");
    QTest::newRow("closed with closed") << "M0,0 L4,0/10 L4,4 L0,0 Z" << square
                                        << "M0,0 L4,0/10 L4,4 L0,0 M10,0/1 L14,0 L14,4 L10,0/1 Z";
    // An empty receiver simply takes over the other path, although an open receiver, as in the
    // next row, refuses it.
    QTest::newRow("empty with closed") << "" << square << square;
    QTest::newRow("open path stays as it is") << "M0,0 L4,0 L4,4" << square << "M0,0 L4,0 L4,4";
    QTest::newRow("open other is not taken") << "M0,0 L4,0 L4,4 L0,0 Z" << "M10,0 L14,0 L14,4"
                                             << "M0,0 L4,0 L4,4 L0,0 Z";
    QTest::newRow("cubics of other are taken")
        << "M0,0 L4,0 L4,4 L0,0 Z" << "M10,0 C11,-1 D13,-1 D14,0/2 L10,4 L10,0 Z"
        << "M0,0 L4,0 L4,4 L0,0 M10,0 C11,-1 D13,-1 D14,0/2 L10,4 L10,0 Z";
}

void TestPathEdit::merged()
{
    QFETCH(QString, path);
    QFETCH(QString, other);
    QFETCH(QString, result);
    QCOMPARE(describe(parse(path).merged(parse(other), nullptr, nullptr)), result);
}

// Only positions are set on the items, so mapping is a plain shift of 100-0 and 0-50. The other
// path's corner 4,4 lands on 104,-46, while the receiver's own points don't move.
void TestPathEdit::mergedMapsThroughItems()
{
    QGraphicsRectItem from;
    from.setPos(100, 0);
    QGraphicsRectItem to;
    to.setPos(0, 50);
    const PvPolygonPath other = parse(QStringLiteral("M0,0 L4,0 L4,4 L0,0 Z"));
    const PvPolygonPath square = parse(QStringLiteral("M0,0 L1,0 L1,1 L0,0 Z"));
    QCOMPARE(describe(square.merged(other, &from, &to)),
             QStringLiteral("M0,0 L1,0 L1,1 L0,0 M100,-50 L104,-50 L104,-46 L100,-50 Z"));
    // Without both items the points are taken as they are.
    QCOMPARE(describe(square.merged(other, &from, nullptr)),
             QStringLiteral("M0,0 L1,0 L1,1 L0,0 M0,0 L4,0 L4,4 L0,0 Z"));
}

void TestPathEdit::withoutSelectedNodes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    QTest::newRow("middle of three collinear nodes") << "M0,0 L1,0/10 L2,0" << "M0,0 L2,0";
    // The next kept node becomes the move element and keeps its own byte.
    QTest::newRow("first node of an open path") << "M0,0/10 L1,0/1 L2,2" << "M1,0/1 L2,2";
    QTest::newRow("last node of an open path") << "M0,0 L1,0 L2,2/10" << "M0,0 L1,0";
    QTest::newRow("every node") << "M0,0/10 L1,0/10 L2,2/10" << "";
    QTest::newRow("one node, kept") << "M3,3/1" << "M3,3/1";
    QTest::newRow("one node, selected") << "M3,3/10" << "";
    QTest::newRow("nothing selected keeps cubics")
        << "M0,0 C1,1 D2,1 D3,0/1 L5,0" << "M0,0 C1,1 D2,1 D3,0/1 L5,0";
    // Only the line goes. The cubic keeps its control points and now starts at 0,0 instead of 2,0,
    // without a new fit.
    QTest::newRow("line node before a kept cubic: the cubic stays")
        << "M0,0 L2,0/10 C3,1 D4,1 D5,0" << "M0,0 C3,1 D4,1 D5,0";
    QTest::newRow("open path losing its first cubic starts at its end")
        << "M0,0/10 C1,1 D2,1 D3,0/1 L5,0" << "M3,0/1 L5,0";
    QTest::newRow("open path losing its last cubic ends before it")
        << "M0,0 L2,0 C3,1 D4,1 D5,0/10" << "M0,0 L2,0";
    // With the move node gone, the seam passes to the next kept node: 10,0 becomes the start and
    // is repeated as the closing end. The byte is set on both twins, because they stand for one
    // node.
    QTest::newRow("closed square losing its move node")
        << "M0,0/10 L10,0 L10,10 L0,10 L0,0/10 Z" << "M10,0 L10,10 L0,10 L10,0 Z";
    QTest::newRow("closed square losing an inner node")
        << "M0,0 L10,0 L10,10/10 L0,10 L0,0 Z" << "M0,0 L10,0 L0,10 L0,0 Z";
    // Two distinct nodes are still a closed path, a line there and back. It is not turned into an
    // open one.
    QTest::newRow("closed triangle down to two nodes")
        << "M0,0 L10,0/10 L10,10 L0,0 Z" << "M0,0 L10,10 L0,0 Z";
}

void TestPathEdit::withoutSelectedNodes()
{
    QFETCH(QString, path);
    QFETCH(QString, result);
    QCOMPARE(describe(parse(path).withoutSelectedNodes()), result);
}

// The expected curves come from the same fit function, so these checks pin down which points are
// sampled and in which order, not how good the fit is.
void TestPathEdit::withoutSelectedNodesFitsRemovedCurves()
{
    // Two short cubics (each shorter than 2 units, so sampled once at their middle) around a
    // removed node become one cubic fitted through start, middles, removed node and end.
    const QBezier first = QBezier::fromPoints({0, 0}, {0.3, 0.5}, {0.7, 0.5}, {1, 0});
    const QBezier second = QBezier::fromPoints({1, 0}, {1.3, -0.5}, {1.7, -0.5}, {2, 0});
    const PvPolygonPath path = parse(QStringLiteral("M0,0 C0.3,0.5 D0.7,0.5 D1,0/10 "
                                                    "C1.3,-0.5 D1.7,-0.5 D2,0/1 L3,0"));
    // Both middles are taken at parameter 0.5. The removed node stays in the list as a point to
    // fit, though it is no longer a node of the result.
    const QBezier expected = Pv::fitCubicBezier(
        {first.pt1(), first.pointAt(0.5), first.pt4(), second.pointAt(0.5), second.pt4()});
    QCOMPARE(describe(path.withoutSelectedNodes()),
             QStringLiteral("M0,0 ") + cubicText(expected, "/1") + QStringLiteral(" L3,0"));

    // A removed curve followed by a kept line: the fit runs on to the line's end.
    const PvPolygonPath curveLine =
        parse(QStringLiteral("M0,0 C0.3,0.5 D0.7,0.5 D1,0/10 L2,0"));
    const QBezier curveLineFit =
        Pv::fitCubicBezier({first.pt1(), first.pointAt(0.5), first.pt4(), QPointF(2, 0)});
    QCOMPARE(describe(curveLine.withoutSelectedNodes()),
             QStringLiteral("M0,0 ") + cubicText(curveLineFit));

    // Longer cubics are sampled about once per unit: a 10-unit straight cubic gives 9 points.
    const PvPolygonPath longer = parse(QStringLiteral("M0,0 C3,0 D7,0 D10,0/10 C13,0 D17,0 D20,0"));
    const PvPolygonPath result = longer.withoutSelectedNodes();
    // One cubic is left: a move, two control points and an end. As the sampled points lie on the x
    // axis, the fitted control points must have y 0 as well.
    QCOMPARE(result.elementCount(), 4);
    QCOMPARE(result.elementPosition(3), QPointF(20, 0));
    QCOMPARE(result.elementPosition(1).y(), 0.0);
    QCOMPARE(result.elementPosition(2).y(), 0.0);
}

void TestPathEdit::withoutSelectedNodesClosesOverRemovedStart()
{
    // The move node of a closed path goes, with a removed curve on either side of it: the
    // closing cubic runs from the last kept node through both curves to the first kept node,
    // and the removed node leaves no point behind.
    const PvPolygonPath curves = parse(QStringLiteral(
        "M0,0/10 C0.3,0.5 D0.7,0.5 D1,0 L1,1 C0.7,1.3 D0.3,1.3 D0,0/10 Z"));
    const PvPolygonPath result = curves.withoutSelectedNodes();
    QCOMPARE(result.elementCount(), 5);
    QVERIFY(result.isClosed());
    // Compares the text only up to the letter C, eleven characters, since the control points
    // depend on the fit. The end point is checked by position below.
    QCOMPARE(describe(result).left(11), QStringLiteral("M1,0 L1,1 C"));
    QCOMPARE(result.elementPosition(4), QPointF(1, 0));

    // Removed move node reached by a curve and followed by a line.
    const PvPolygonPath curveThenLine =
        parse(QStringLiteral("M0,0/10 L1,0 L1,1 C0.7,1.3 D0.3,1.3 D0,0/10 Z"));
    const PvPolygonPath closing = curveThenLine.withoutSelectedNodes();
    QCOMPARE(closing.elementCount(), 5);
    QCOMPARE(closing.elementPosition(0), QPointF(1, 0));
    // The closing cubic has to land exactly on the new start; otherwise closing the path would
    // need a further line.
    QCOMPARE(closing.elementPosition(4), QPointF(1, 0));
    // Assigning to a fresh path must keep both the element count and the closed mark.
    PvPolygonPath stored;
    stored = closing;
    QCOMPARE(stored.elementCount(), 5); // no closing line back through the removed node
    QVERIFY(stored.isClosed());
}

void TestPathEdit::withoutSelectedNodesEndsOnHugeCurves()
{
    // A damaged file may hold a cubic of absurd length: sampling stays bounded and every stored
    // point is finite.
    const PvPolygonPath huge = parse(QStringLiteral(
        "M0,0 C1e12,1e12 D2e12,1e12 D3e12,0/10 C4e12,-1e12 D5e12,-1e12 D6e12,0"));
    // One sample per unit would mean trillions of points here, so this call comes back in
    // reasonable time only if the number of samples has a limit.
    const PvPolygonPath thinned = huge.withoutSelectedNodes();
    QCOMPARE(thinned.elementCount(), 4);
    QVERIFY(allFinite(thinned));

    // Points this far out give fitted control points beyond what a painter path takes.
    const PvPolygonPath overflowing = parse(QStringLiteral(
        "M-9e127,0 C-5e127,9e127 D5e127,9e127 D9e127,0/10 L9e127,9e127"));
    // Shows that the input itself was stored in full, with coordinates just inside the painter
    // path's range. A missing element in the result then comes from the operation.
    QCOMPARE(overflowing.elementCount(), 5);
    const PvPolygonPath result = overflowing.withoutSelectedNodes();
    // Even when the fitted control points can't be stored, the result must still have a cubic, and
    // it must reach the original end.
    QCOMPARE(result.elementCount(), 4);
    QCOMPARE(result.elementPosition(3), QPointF(9e127, 9e127));
}

void TestPathEdit::withNodesAdded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    // Units here are the two sides added up: 2+1 gives 3 for this line and 3+1 gives 4 in the next
    // row, although the straight distance there is only about 3.16.
    QTest::newRow("3-unit line is too short") << "M0,0/10 L2,1/10" << "M0,0/10 L2,1/10";
    // The added node takes the byte of the segment's end node, 11, and not the start node's 10.
    QTest::newRow("4-unit line gains its midpoint, selected")
        << "M0,0/10 L3,1/11" << "M0,0/10 L1.5,0.5/11 L3,1/11";
    QTest::newRow("only between two selected nodes")
        << "M0,0 L8,0/10 L16,0/10 L24,0" << "M0,0 L8,0/10 L12,0/10 L16,0/10 L24,0";
    // Halving the control polygon gives 0,2 4,4 8,2, then 2,3 6,3, and at last 4,3 as the new
    // node. The curve's shape stays the same, and both halves end with the byte 12.
    QTest::newRow("long cubic split at its middle")
        << "M0,0/10 C0,4 D8,4 D8,0/12" << "M0,0/10 C0,2 D2,3 D4,3/12 C6,3 D8,2 D8,0/12";
    QTest::newRow("short cubic stays") << "M0,0/10 C0,1 D1,1 D1,0/10"
                                       << "M0,0/10 C0,1 D1,1 D1,0/10";
    QTest::newRow("one node") << "M0,0/10" << "M0,0/10";
}

void TestPathEdit::withNodesAdded()
{
    QFETCH(QString, path);
    QFETCH(QString, result);
    QCOMPARE(describe(parse(path).withNodesAdded()), result);
}

void TestPathEdit::withEndsJoined_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withLine");
    QTest::addColumn<QString>("result");
    // Joining clears the selected bit on both ends but leaves the shape bit: 11 becomes 1.
    QTest::newRow("with a line") << "M0,0/10 L4,0 L4,4/11" << true
                                 << "M0,0 L4,0 L4,4/1 L0,0 Z";
    // Without a line both ends move to the middle of 0,0 and 4,4, so the path closes at 2,2 and no
    // element is added.
    QTest::newRow("ends meeting in their midpoint") << "M0,0/10 L4,0 L4,4/10" << false
                                                    << "M2,2 L4,0 L2,2 Z";
    // Ends this close are treated as meeting, which avoids a line of almost no length. Both move
    // to 0.00025.
    QTest::newRow("ends 0.0005 apart merge even with a line")
        << "M0,0/10 L4,0 L4,4 L0.0005,0/10" << true << "M0.00025,0 L4,0 L4,4 L0.00025,0 Z";
    // Both ends must be selected; otherwise the path comes back as it was, selection included. The
    // rows after it are returned unchanged in the same way.
    QTest::newRow("one end unselected") << "M0,0 L4,0 L4,4/10" << true << "M0,0 L4,0 L4,4/10";
    QTest::newRow("two elements only") << "M0,0/10 L4,0/10" << true << "M0,0/10 L4,0/10";
    QTest::newRow("one node") << "M0,0/10" << true << "M0,0/10";
    QTest::newRow("already closed") << "M0,0/10 L4,0 L4,4 L0,0/10 Z" << true
                                    << "M0,0/10 L4,0 L4,4 L0,0/10 Z";
}

void TestPathEdit::withEndsJoined()
{
    QFETCH(QString, path);
    QFETCH(bool, withLine);
    QFETCH(QString, result);
    QCOMPARE(describe(parse(path).withEndsJoined(withLine)), result);
}

void TestPathEdit::joinedWith_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("withLine");
    QTest::addColumn<QString>("result");
    QTest::newRow("last to first, with a line")
        << "M0,0 L4,0/10" << "M6,0/10 L8,0/1" << true << "M0,0 L4,0 L6,0 L8,0/1";
    QTest::newRow("last to first, meeting in the middle")
        << "M0,0 L4,0/10" << "M6,0/10 L8,0" << false << "M0,0 L5,0 L8,0";
    // The receiver's selected end has to come last and the other path's has to come first.
    // Whichever path has it on the wrong side is reversed; here that is the receiver, in the next
    // row the other path.
    QTest::newRow("both first: receiver reversed, other as it is")
        << "M4,0/10 L0,0" << "M6,0/10 L8,0" << true << "M0,0 L4,0 L6,0 L8,0";
    QTest::newRow("both last: other reversed")
        << "M0,0 L4,0/10" << "M8,0 L6,0/10" << true << "M0,0 L4,0 L6,0 L8,0";
    // The gap of 0.0004 is bridged by moving both ends to 4.0002, even though a line was asked
    // for.
    QTest::newRow("touching ends merge even with a line")
        << "M0,0 L4,0/10" << "M4.0004,0/10 L8,0" << true << "M0,0 L4.0002,0 L8,0";
    QTest::newRow("cubics follow") << "M0,0 L4,0/10" << "M4,0/10 C5,1 D7,1 D8,0/2" << true
                                   << "M0,0 L4,0 C5,1 D7,1 D8,0/2";
    // With both ends of the other path selected, it isn't clear which one to join, so the receiver
    // is returned with its selection still set.
    QTest::newRow("other with both ends selected") << "M0,0 L4,0/10" << "M6,0/10 L8,0/10"
                                                   << true << "M0,0 L4,0/10";
    QTest::newRow("one-node receiver") << "M0,0/10" << "M6,0/10 L8,0" << true << "M0,0/10";
}

void TestPathEdit::joinedWith()
{
    QFETCH(QString, path);
    QFETCH(QString, other);
    QFETCH(bool, withLine);
    QFETCH(QString, result);
    QCOMPARE(describe(parse(path).joinedWith(withLine, nullptr, nullptr, parse(other))), result);
}

// The first item belongs to the other path and the second to the receiver, although the other path
// is the last argument. The shift by 10 turns 0,0 and 2,2 into 10,0 and 12,2, and the result is in
// the receiver's coordinates.
void TestPathEdit::joinedWithMapsThroughItems()
{
    QGraphicsRectItem from;
    from.setPos(10, 0);
    QGraphicsRectItem to;
    const PvPolygonPath path = parse(QStringLiteral("M0,0 L4,0/10"));
    const PvPolygonPath other = parse(QStringLiteral("M0,0/10 L2,2"));
    QCOMPARE(describe(path.joinedWith(true, &from, &to, other)),
             QStringLiteral("M0,0 L4,0 L10,0 L12,2"));
}

void TestPathEdit::withLinesToCurves_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("result");
    // The control points go to a quarter and three quarters of the line: for 0 to 8 that is 2 and
    // 6. The curve still runs straight, and the node's byte is kept.
    QTest::newRow("selected line") << "M0,0/10 L8,0/11" << false << "M0,0/10 C2,0 D6,0 D8,0/11";
    QTest::newRow("only between two selected nodes")
        << "M0,0 L8,0/10 L8,8/10" << false << "M0,0 L8,0/10 C8,2 D8,6 D8,8/10";
    // Selection plays no part with the all flag. The existing cubic stays as it is, and the
    // closing line from 8,4 to 0,0 is converted too, with handles at 6,3 and 2,1.
    QTest::newRow("all") << "M0,0 L8,0 C9,1 D9,2 D8,4 Z" << true
                         << "M0,0 C2,0 D6,0 D8,0 C9,1 D9,2 D8,4 C6,3 D2,1 D0,0 Z";
    QTest::newRow("one node") << "M0,0/10" << true << "M0,0/10";
}

void TestPathEdit::withLinesToCurves()
{
    QFETCH(QString, path);
    QFETCH(bool, all);
    QFETCH(QString, result);
    QCOMPARE(describe(parse(path).withLinesToCurves(all)), result);
}

void TestPathEdit::withCurvesToLines_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    // Both ends of a cubic must be selected. The second cubic ends on an unselected node and
    // stays, and the converted one keeps the byte of its end node.
    QTest::newRow("between selected nodes")
        << "M0,0/10 C2,1 D6,1 D8,0/12 C9,1 D9,2 D8,4" << "M0,0/10 L8,0/12 C9,1 D9,2 D8,4";
    QTest::newRow("closed, closing cubic")
        << "M0,0/10 L8,0 L8,8/10 C6,6 D2,2 D0,0/10 Z" << "M0,0/10 L8,0 L8,8/10 L0,0/10 Z";
    QTest::newRow("one node") << "M0,0/10" << "M0,0/10";
}

void TestPathEdit::withCurvesToLines()
{
    QFETCH(QString, path);
    QFETCH(QString, result);
    QCOMPARE(describe(parse(path).withCurvesToLines()), result);
}

void TestPathEdit::withCuspNodes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    // Clears bits 1 and 2 but leaves the selected bit: 11 and 12 both become 10. The last node
    // isn't selected, so it keeps its 2, and no handle moves.
    QTest::newRow("selected nodes lose both shape bits")
        << "M0,0/11 C1,1 D2,1 D3,0/12 C4,-1 D5,-1 D6,0/2"
        << "M0,0/10 C1,1 D2,1 D3,0/10 C4,-1 D5,-1 D6,0/2";
    // The move node is not selected in the input, yet it ends up with 10: the whole byte of the
    // closing twin is carried over, selection included.
    QTest::newRow("closing node takes its twin along")
        << "M0,0/1 L4,0 L4,4 L0,0/11 Z" << "M0,0/10 L4,0 L4,4 L0,0/10 Z";
    QTest::newRow("one node") << "M0,0/13" << "M0,0/10";
}

void TestPathEdit::withCuspNodes()
{
    QFETCH(QString, path);
    QFETCH(QString, result);
    QCOMPARE(describe(parse(path).withCuspNodes()), result);
}

void TestPathEdit::withSmoothNodes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("result");
    // The line between the handle ends, from -2,1 to 3,1, gives the common direction 5,0. Both
    // handles are laid along it on opposite sides of the node.
    QTest::newRow("handles (-2,1) and (3,1) become (-2.5,0) and (2.5,0)")
        << "M-5,0 C-4,1 D-2,1 D0,0/10 C3,1 D4,1 D5,0" << false
        << "M-5,0 C-4,1 D-2.5,0 D0,0/11 C2.5,0 D4,1 D5,0";
    // Handles already opposite each other keep their different lengths; only the flag changes.
    QTest::newRow("handles on one line stay")
        << "M-5,0 C-4,-4 D-1,-1 D0,0/10 C4,4 D4,1 D5,0" << false
        << "M-5,0 C-4,-4 D-1,-1 D0,0/11 C4,4 D4,1 D5,0";
    // Such a node has no handles to align, so it can't become smooth. Its symmetric bit is cleared
    // all the same: 12 becomes 10.
    QTest::newRow("node between two lines stays a cusp")
        << "M0,0 L4,0/12 L4,4" << false << "M0,0 L4,0/10 L4,4";
    QTest::newRow("move node before a line becomes smooth") << "M0,0/10 L4,0" << false
                                                            << "M0,0/11 L4,0";
    // Smooth replaces symmetric and is not added to it, so 12 becomes 11 and not 13.
    QTest::newRow("symmetric bit goes") << "M0,0/12 C1,1 D3,1 D4,0" << false
                                        << "M0,0/11 C1,1 D3,1 D4,0";
    QTest::newRow("unselected nodes stay") << "M0,0 L4,0/2 C5,1 D7,1 D8,0" << false
                                           << "M0,0 L4,0/2 C5,1 D7,1 D8,0";
    // The line node has only an outgoing handle, so its byte changes but no point moves. The end
    // of the last cubic is left out even with the all flag.
    QTest::newRow("all: line node before a cubic becomes smooth, last cubic end keeps its byte")
        << "M0,0 L4,0/2 C5,1 D7,1 D8,0/2" << true << "M0,0/1 L4,0/1 C5,1 D7,1 D8,0/2";
    QTest::newRow("one node") << "M0,0/10" << false << "M0,0/11";
}

void TestPathEdit::withSmoothNodes()
{
    QFETCH(QString, path);
    QFETCH(bool, all);
    QFETCH(QString, result);
    QCOMPARE(describe(parse(path).withSmoothNodes(all)), result);
}

void TestPathEdit::withSymmetricNodes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    // Half the difference between the handles is used for both sides: 3,2 minus -1,0 is 4,2, so
    // they become 2,1 and -2,-1.
    QTest::newRow("handles (-1,0) and (3,2) become (-2,-1) and (2,1)")
        << "M-5,0 C-4,1 D-1,0 D0,0/11 C3,2 D4,1 D5,0"
        << "M-5,0 C-4,1 D-2,-1 D0,0/12 C2,1 D4,1 D5,0";
    QTest::newRow("node between two lines stays a cusp") << "M0,0 L4,0/11 L4,4"
                                                         << "M0,0 L4,0/10 L4,4";
    QTest::newRow("move node") << "M0,0/11 L4,0" << "M0,0/12 L4,0";
}

void TestPathEdit::withSymmetricNodes()
{
    QFETCH(QString, path);
    QFETCH(QString, result);
    QCOMPARE(describe(parse(path).withSymmetricNodes()), result);
}

void TestPathEdit::alignHandles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("result");
    // Elements 1, 2, 4 and 5 are handles, and 0, 3 and 6 are nodes. Only 2 and 4 sit beside the
    // smooth middle node, so only these two indices change anything; the result is the same from
    // either side, and the handle named by the index moves too.
    const QString smooth = QStringLiteral("M-5,0 C-4,1 D-2,1 D0,0/1 C3,1 D4,1 D5,0");
    const QString aligned = QStringLiteral("M-5,0 C-4,1 D-2.5,0 D0,0/1 C2.5,0 D4,1 D5,0");
    QTest::newRow("from the outgoing handle") << smooth << 4 << aligned;
    QTest::newRow("from the incoming handle") << smooth << 2 << aligned;
    QTest::newRow("from a node: nothing") << smooth << 3 << smooth;
    QTest::newRow("before the first element") << smooth << -1 << smooth;
    QTest::newRow("after the last element") << smooth << 7 << smooth;
    QTest::newRow("first handle of an open path: no incoming handle") << smooth << 1 << smooth;
    QTest::newRow("last handle of an open path: no outgoing handle") << smooth << 5 << smooth;
    QTest::newRow("cusp node") << "M-5,0 C-4,1 D-2,1 D0,0 C3,1 D4,1 D5,0" << 4
                               << "M-5,0 C-4,1 D-2,1 D0,0 C3,1 D4,1 D5,0";
    // Seen from the node the handles are -5,0 and -1.4,4.8, each 5 long. Their difference 3.6,4.8
    // has the direction 0.6,0.8, which puts them at 3,4 and -3,-4, still 5 long.
    QTest::newRow("smooth, turned onto the line between the handles")
        << "M-8,0 C-6,1 D-5,0 D0,0/1 C-1.4,4.8 D4,1 D5,0" << 4
        << "M-8,0 C-6,1 D-3,-4 D0,0/1 C3,4 D4,1 D5,0";
    // A handle lying on its node has no direction, so neither side is touched.
    QTest::newRow("smooth, a handle on the node: nothing")
        << "M-5,0 C-4,1 D0,0 D0,0/1 C3,1 D4,1 D5,0" << 4
        << "M-5,0 C-4,1 D0,0 D0,0/1 C3,1 D4,1 D5,0";
    // With both shape bits set, the unequal handles -1,-1 and 4,4 stay as they are. Symmetric
    // rules would have made them equally long.
    QTest::newRow("smooth and symmetric: smooth rules")
        << "M-5,0 C-4,1 D-1,-1 D0,0/3 C4,4 D4,1 D5,0" << 4
        << "M-5,0 C-4,1 D-1,-1 D0,0/3 C4,4 D4,1 D5,0";
    QTest::newRow("line before the node") << "M-5,0 L0,0/2 C3,2 D4,1 D5,0" << 2
                                          << "M-5,0 L0,0/2 C3,2 D4,1 D5,0";
    // The move node and the closing end are one node, so its outgoing handle is element 1 and its
    // incoming one is element 6. Half the difference of 1,-1 and 0,3 is 0.5,-2, and the incoming
    // handle gets the opposite.
    const QString closed = QStringLiteral("M0,0/2 C1,-1 D3,-1 D4,0 L4,4 C2,4 D0,3 D0,0/2 Z");
    const QString closedAligned =
        QStringLiteral("M0,0/2 C0.5,-2 D3,-1 D4,0 L4,4 C2,4 D-0.5,2 D0,0/2 Z");
    QTest::newRow("closed: move node from its outgoing handle") << closed << 1 << closedAligned;
    QTest::newRow("closed: closing node from its incoming handle") << closed << 6 << closedAligned;
    // One cubic supplies both handles of the only node. Half the difference of 2,-4 and 4,2 is
    // -1,-3, with 1,3 on the other side.
    QTest::newRow("closed teardrop of one cubic") << "M0,0/2 C2,-4 D4,2 D0,0/2 Z" << 1
                                                  << "M0,0/2 C-1,-3 D1,3 D0,0/2 Z";
    QTest::newRow("one node") << "M0,0/1" << 0 << "M0,0/1";
}

void TestPathEdit::alignHandles()
{
    QFETCH(QString, path);
    QFETCH(int, index);
    QFETCH(QString, result);
    // Unlike the operations that return a new path, alignHandles changes the path in place, so the
    // test needs a copy it can modify.
    PvPolygonPath edited = parse(path);
    edited.alignHandles(index);
    QCOMPARE(describe(edited), result);
}

void TestPathEdit::withCurveReshaped_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<QVector<double>>("percentages");
    QTest::newRow("grabbed near the end") << 0.9 << QVector<double>{0, 0.25, -1, 1};
    QTest::newRow("grabbed in the middle") << 0.5 << QVector<double>{0, 0.15, -1, 0.85, 1};
    QTest::newRow("grabbed near the start") << 0.2 << QVector<double>{0, -1, 0.75, 1};
}

void TestPathEdit::withCurveReshaped()
{
    QFETCH(double, t);
    QFETCH(QVector<double>, percentages); // -1 stands for the target at t
    // Has to be the same cubic as in the path text further down, since the expected samples are
    // taken from it.
    QPainterPath cubic(QPointF(0, 0));
    cubic.cubicTo(QPointF(1, 4), QPointF(6, 4), QPointF(8, 0));
    const QPointF target(5, 6);
    QVector<QPointF> points;
    QVector<double> parameters;
    for (double at : percentages) {
        points << (at < 0 ? target : cubic.pointAtPercent(at));
        parameters << (at < 0 ? t : at);
    }
    // The parameters are handed to the fit, so the target is matched at t and not at a value
    // derived from the points' spacing.
    const QBezier expected = Pv::fitCubicBezier(points, &parameters);

    // Index 3 is the cubic's end. Its byte and the line after it must come through the reshaping
    // unchanged.
    const PvPolygonPath shifted = parse(QStringLiteral("M0,0 C1,4 D6,4 D8,0/10 L9,0"));
    QCOMPARE(describe(shifted.withCurveReshaped(3, target, t)),
             QStringLiteral("M0,0 ") + cubicText(expected, "/10") + QStringLiteral(" L9,0"));
}

void TestPathEdit::withCurveReshapedKeepsCurveWhenFitFails_data()
{
    QTest::addColumn<double>("t");
    QTest::newRow("grabbed at the start") << 0.0;
    QTest::newRow("grabbed at the end") << 1.0;
}

void TestPathEdit::withCurveReshapedKeepsCurveWhenFitFails()
{
    // At t 0 or 1 the target adds nothing to the normal equations: their system is singular.
    QFETCH(double, t);
    const QString text = QStringLiteral("M0,0 C1,4 D6,4 D8,0/10 L9,0");
    const PvPolygonPath reshaped = parse(text).withCurveReshaped(3, QPointF(5, 6), t);
    QCOMPARE(describe(reshaped), text);

    // No cubic ends at the given node: nothing to reshape, and the neighbours' alignment stays
    // within the path.
    QCOMPARE(describe(parse(QStringLiteral("M0,0/1")).withCurveReshaped(3, QPointF(5, 6), t)),
             QStringLiteral("M0,0/1"));
}

void TestPathEdit::withCurveReshapedAlignsNeighbours()
{
    // The reshaped cubic's start and end node are smooth: their other handles follow.
    const PvPolygonPath path = parse(QStringLiteral(
        "M-8,0 C-6,-2 D-2,-2 D0,0/1 C2,2 D6,2 D8,0/1 C10,-2 D14,-2 D16,0"));
    const PvPolygonPath reshaped = path.withCurveReshaped(6, QPointF(4, 5), 0.5);
    QCOMPARE(reshaped.elementCount(), path.elementCount());
    // Nodes 3 and 6 are the start and end of the reshaped cubic. A cross product near zero puts
    // both handles on one line, and a negative dot product puts them on opposite sides of the
    // node.
    for (int node : {3, 6}) {
        const QPointF n = reshaped.elementPosition(node);
        const QPointF in = reshaped.elementPosition(node - 1) - n;
        const QPointF out = reshaped.elementPosition(node + 1) - n;
        QVERIFY2(qAbs(in.x() * out.y() - in.y() * out.x()) < 1e-9, qPrintable(describe(reshaped)));
        QVERIFY(QPointF::dotProduct(in, out) < 0);
    }
    // The handles were already aligned in the input, so the loop above would also pass on an
    // untouched path. This comparison shows that the curve really changed.
    QVERIFY(reshaped.elementPosition(4) != path.elementPosition(4));

    // The first cubic of a closed path: the handles at the twin nodes follow.
    const PvPolygonPath closed =
        parse(QStringLiteral("M0,0/1 C2,-2 D6,-2 D8,0 L8,8 C6,6 D-2,4 D0,0/1 Z"));
    const PvPolygonPath bent = closed.withCurveReshaped(3, QPointF(4, -6), 0.5);
    const QPointF in = bent.elementPosition(9);
    const QPointF out = bent.elementPosition(1);
    QVERIFY(qAbs(in.x() * out.y() - in.y() * out.x()) < 1e-9);
    QVERIFY(bent.isClosed());
}

void TestPathEdit::smoothedFreehand_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    QTest::newRow("one point") << "M0,0" << "M0,0";
    // Two points stay a plain line and get no smooth bit; a cubic is made from three points on.
    QTest::newRow("two points") << "M0,0 L4,0" << "M0,0 L4,0";
    // The middle point 2,3 has no influence: the control points lie on the two ends, which makes
    // the cubic run straight.
    QTest::newRow("three points: one straight cubic")
        << "M0,0 L2,3 L4,0" << "M0,0/1 C0,0 D4,0 D4,0";
    // Evenly spaced points on a line put the control points at thirds of the way, 4/3 and 8/3,
    // shown with six decimals.
    QTest::newRow("collinear points") << "M0,0 L1,0 L2,0 L3,0 L4,0"
                                      << "M0,0/1 C1.333333,0 D2.666667,0 D4,0";
}

void TestPathEdit::smoothedFreehand()
{
    QFETCH(QString, path);
    QFETCH(QString, result);
    QCOMPARE(describe(parse(path).smoothedFreehand()), result);
}

void TestPathEdit::smoothedFreehandChunks()
{
    // 25 points: chunks of 8, 8 and the last 9 points, each cubic ending on its chunk's last
    // point; every node that starts a cubic is smooth, the last keeps byte 0.
    PvPolygonPath stroke;
    for (int i = 0; i < 25; ++i)
        stroke.lineTo(QPointF(i, (i % 4) * 0.5), 0);
    stroke.setElementPosition(0, QPointF(0, 0), false);
    // The checks below use element i as point i, which holds only if the stroke has exactly one
    // element for each point.
    QCOMPARE(stroke.elementCount(), 25);
    const PvPolygonPath smoothed = stroke.smoothedFreehand();
    // One move and three cubics of three elements each. The cubics end at elements 3, 6 and 9, on
    // the points 7, 15 and 24.
    QCOMPARE(smoothed.elementCount(), 10);
    QCOMPARE(smoothed.elementPosition(3), stroke.elementPosition(7));
    QCOMPARE(smoothed.elementPosition(6), stroke.elementPosition(15));
    QCOMPARE(smoothed.elementPosition(9), stroke.elementPosition(24));
    QCOMPARE(smoothed.nodeFlags(0), quint8(NodeSmooth));
    QCOMPARE(smoothed.nodeFlags(3), quint8(NodeSmooth));
    QCOMPARE(smoothed.nodeFlags(6), quint8(NodeSmooth));
    QCOMPARE(smoothed.nodeFlags(9), quint8(0));

    // The last cubic's incoming handle is fitted over points 16..24 and left alone; the handles
    // at the inner nodes are aligned.
    QVector<QPointF> chunk;
    for (int i = 16; i <= 24; ++i)
        chunk << stroke.elementPosition(i);
    // The cubic starts on the node at point 15, but its fit begins with point 16, the first of its
    // own chunk. Element 8 is its second control point and belongs to the last node, which is not
    // aligned.
    QCOMPARE(smoothed.elementPosition(8), Pv::fitCubicBezier(chunk).pt3());
    for (int node : {3, 6}) {
        const QPointF n = smoothed.elementPosition(node);
        const QPointF in = smoothed.elementPosition(node - 1) - n;
        const QPointF out = smoothed.elementPosition(node + 1) - n;
        QVERIFY(qAbs(in.x() * out.y() - in.y() * out.x()) < 1e-9);
    }
}

void TestPathEdit::smoothedFreehandNeverStoresNonFinitePoints()
{
    // Points near the largest double make the fit overflow; the straight cubic stands in.
    const QVector<QPointF> extreme{{-1.7e308, 0}, {-1e308, 1.7e308}, {1e308, 1.7e308}, {1.7e308, 0}};
    // Makes sure that these points do drive the fit beyond finite values, so the fallback has a
    // real case to cover.
    QVERIFY(!Pv::hasFiniteControlPoints(Pv::fitCubicBezier(extreme)));

    // A painter path takes no coordinate of 1e128 or beyond: a fit that leaves that range falls
    // back to the straight cubic too, and the stroke keeps its end.
    const PvPolygonPath stroke =
        parse(QStringLiteral("M-9e127,0 L-5e127,9e127 L5e127,9e127 L9e127,0"));
    // The coordinates lie just below the limit, so the stroke is stored whole and the fit is what
    // leaves the range.
    QCOMPARE(stroke.elementCount(), 4);
    const PvPolygonPath smoothed = stroke.smoothedFreehand();
    QCOMPARE(smoothed.elementCount(), 4);
    QVERIFY(allFinite(smoothed));
    // In the straight cubic the first control point equals the start and the second equals the
    // end, as in the three-point row.
    QCOMPARE(smoothed.elementPosition(1), QPointF(-9e127, 0));
    QCOMPARE(smoothed.elementPosition(2), QPointF(9e127, 0));
    QCOMPARE(smoothed.elementPosition(3), QPointF(9e127, 0));
}

// The class with Q_OBJECT is defined in this source file, so its meta-object code has to be
// included after it; otherwise linking fails.
PV_TEST_MAIN(TestPathEdit)
#include "tst_pathedit.moc"
