/*
 * Pins the results of the plane geometry helpers: angles, cursor codes for handles, hulls,
 * normalised outlines, clipping, intersections and offsets. Most tests are a table of rows plus a
 * function that fetches one row and makes the call, so a new case usually needs just a new row.
 * Coordinates are those of the screen, with y growing downwards, which makes angles grow
 * clockwise. Polygons are compared corner by corner, so the starting corner, the winding and a
 * repeated closing point are part of each expected result.
 */
#include "PvTest.h"

#include "PvGeometry.h"

#include <QtMath>

namespace {

// A 5-point rectangle 10 × 5 whose first edge runs at the given direction.
QPolygonF rotatedRectangle(double degrees)
{
    const double a = qDegreesToRadians(degrees);
    const QPointF u(std::cos(a), std::sin(a));
    // The first direction turned by a quarter. At 90 degrees u is (0, 1) and v is (-1, 0), so the
    // corners are (3, 4), (3, 14), (-2, 14) and (-2, 4), and the first point is repeated to close
    // the outline.
    const QPointF v(-u.y(), u.x());
    const QPointF p0(3, 4);
    return QPolygonF({p0, p0 + 10 * u, p0 + 10 * u + 5 * v, p0 + 5 * v, p0});
}

// Compares in order with the tolerance of isSamePoint. The same shape with another first corner or
// the opposite winding counts as different.
bool samePolygon(const QPolygonF &a, const QPolygonF &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!PvGeometry::isSamePoint(a[i], b[i]))
            return false;
    }
    return true;
}

} // namespace

class TestGeometry : public QObject
{
    Q_OBJECT
private slots:
    void vectorAngle_data();
    void vectorAngle();
    void normalizedAngle_data();
    void normalizedAngle();
    void handleCursor_data();
    void handleCursor();
    void convexHull_data();
    void convexHull();
    void normalizedPolygon_data();
    void normalizedPolygon();
    void rectangleAngle_data();
    void rectangleAngle();
    void nearestPointOnSegment_data();
    void nearestPointOnSegment();
    void intersections();
    void clipLine_data();
    void clipLine();
    void lineOffsets();
    void pointTests();
    void enclosingPolygon_data();
    void enclosingPolygon();
};

void TestGeometry::vectorAngle_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("angle");
    QTest::newRow("+x") << 1.0 << 0.0 << 0.0;
    QTest::newRow("+y, down on screen") << 0.0 << 1.0 << 90.0;
    QTest::newRow("-x") << -1.0 << 0.0 << 180.0;
    QTest::newRow("-y") << 0.0 << -1.0 << 270.0;
    QTest::newRow("fourth quadrant") << 1.0 << -1.0 << 315.0;
    QTest::newRow("second quadrant") << -1.0 << 1.0 << 135.0;
    QTest::newRow("third quadrant") << -1.0 << -1.0 << 225.0;
    // A vector without length has no direction. The agreed answer is 90, not 0, and callers may
    // meet it when two points coincide.
    QTest::newRow("null vector") << 0.0 << 0.0 << 90.0;
}

void TestGeometry::vectorAngle()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(double, angle);
    QCOMPARE(PvGeometry::vectorAngle(dx, dy), angle);
}

// At most one full turn is added or taken away: -30 becomes 330, but 725 becomes 365 and stays
// above 360. Values a rounding error away from 0 or 360 become 0.
void TestGeometry::normalizedAngle_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("normalized");
    QTest::newRow("negative") << -30.0 << 330.0;
    QTest::newRow("fuzzily a full turn") << 360.0000000000001 << 0.0;
    QTest::newRow("full turn") << 360.0 << 0.0;
    QTest::newRow("fuzzily zero") << 1e-13 << 0.0;
    QTest::newRow("one step only") << 725.0 << 365.0;
    QTest::newRow("inside") << 45.0 << 45.0;
}

void TestGeometry::normalizedAngle()
{
    QFETCH(double, angle);
    QFETCH(double, normalized);
    // QCOMPARE on doubles is relative, so an expected 0.0 is met by zero alone. A leftover such as
    // 1e-13 would fail.
    QCOMPARE(PvGeometry::normalizedAngle(angle), normalized);
}

// The rows fit codes 1 to 8 that advance by one for each 22.5 degrees, with sectors centred on
// their angle, so the first bound is 11.25. Handle 1 with the corner flag has code 8 at 0 degrees.
// At 60 degrees it has passed three sectors, and 8 + 3 = 11 wraps to 3. Angles repeat after a half
// turn, so 200 counts as 20. An unknown handle gives 0.
void TestGeometry::handleCursor_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<bool>("corner");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("cursor");
    QTest::newRow("edge handle turned two sectors") << 2 << false << 45.0 << 4;
    QTest::newRow("side handle at a quarter turn") << 4 << true << 90.0 << 2;
    QTest::newRow("corner handle, free resize") << 1 << false << 0.0 << 1;
    QTest::newRow("corner handle, proportional") << 1 << true << 0.0 << 8;
    QTest::newRow("no such handle") << 13 << true << 0.0 << 0;
    QTest::newRow("sector bound is exclusive") << 3 << true << 11.25 << 4;
    QTest::newRow("just past the bound") << 3 << true << 11.26 << 5;
    QTest::newRow("second half turn repeats") << 6 << false << 200.0 << 3;
    QTest::newRow("wraps past the last code") << 1 << true << 60.0 << 3;
    QTest::newRow("shear handle") << 11 << false << 315.0 << 4;
}

void TestGeometry::handleCursor()
{
    QFETCH(int, handle);
    QFETCH(bool, corner);
    QFETCH(double, angle);
    QFETCH(int, cursor);
    QCOMPARE(PvGeometry::handleCursor(handle, corner, angle), cursor);
    // The edit view's argument order gives the same answer.
    QCOMPARE(PvGeometry::handleCursor(handle, angle, corner), cursor);
}

// The hull comes back closed, clockwise on the screen and without collinear inner points. Points
// on one line give an outline that runs there and back, such as (0, 0), (0, 5), (0, 0). No points
// give an empty polygon.
void TestGeometry::convexHull_data()
{
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<QPolygonF>("hull");
    QTest::newRow("square and centre")
        << QPolygonF({{10, 10}, {0, 0}, {5, 5}, {0, 10}, {10, 0}})
        << QPolygonF({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    QTest::newRow("three points on a vertical line")
        << QPolygonF({{0, 3}, {0, 5}, {0, 0}}) << QPolygonF({{0, 0}, {0, 5}, {0, 0}});
    QTest::newRow("starts where the outline stops climbing")
        << QPolygonF({{0, 10}, {5, 0}, {10, 10}}) << QPolygonF({{5, 0}, {10, 10}, {0, 10}, {5, 0}});
    QTest::newRow("collinear inner point dropped")
        << QPolygonF({{0, 0}, {5, 0}, {10, 0}, {10, 10}})
        << QPolygonF({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    QTest::newRow("empty") << QPolygonF() << QPolygonF();
}

void TestGeometry::convexHull()
{
    QFETCH(QPolygonF, points);
    QFETCH(QPolygonF, hull);
    QCOMPARE(PvGeometry::convexHull(points), hull);
}

// The result is closed, clockwise on the screen and starts at a fixed corner whatever the input
// order. "sources" holds the input index of each result corner, leaving out the closing point. In
// the first row (0, 0) was input 2, (10, 0) was 3, (10, 10) was 0 and (0, 10) was 1, hence 2, 3,
// 0, 1.
void TestGeometry::normalizedPolygon_data()
{
    QTest::addColumn<QPolygonF>("polygon");
    QTest::addColumn<QPolygonF>("normalized");
    QTest::addColumn<QList<int>>("sources");
    const QPolygonF square({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    QTest::newRow("closed, starting bottom right")
        << QPolygonF({{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}) << square
        << QList<int>{2, 3, 0, 1};
    QTest::newRow("open, other winding") << QPolygonF({{0, 0}, {0, 10}, {10, 10}, {10, 0}})
                                         << square << QList<int>{0, 3, 2, 1};
    QTest::newRow("diamond starts at the flatter left edge")
        << QPolygonF({{5, 0}, {10, 5}, {5, 10}, {0, 5}})
        << QPolygonF({{0, 5}, {5, 0}, {10, 5}, {5, 10}, {0, 5}}) << QList<int>{3, 0, 1, 2};
    QTest::newRow("one point") << QPolygonF(QVector<QPointF>{QPointF(1, 1)}) << QPolygonF() << QList<int>{};
}

void TestGeometry::normalizedPolygon()
{
    QFETCH(QPolygonF, polygon);
    QFETCH(QPolygonF, normalized);
    QFETCH(QList<int>, sources);
    // The 99 shows that the list is replaced and not appended to. In the one-point row it must be
    // gone although there are no corners to report.
    QList<int> found{99};
    QCOMPARE(PvGeometry::normalizedPolygon(polygon, &found), normalized);
    QCOMPARE(found, sources);
}

// Angles close to a quarter turn snap to it: 90.3 gives 90 and 359.6 gives 0, while 1.0 is already
// far enough away to stay.
void TestGeometry::rectangleAngle_data()
{
    QTest::addColumn<QPolygonF>("polygon");
    QTest::addColumn<bool>("normalizeFirst");
    QTest::addColumn<double>("angle");
    QTest::newRow("snapped to a quarter turn") << rotatedRectangle(90.3) << false << 90.0;
    QTest::newRow("one degree stays") << rotatedRectangle(1.0) << false << 1.0;
    QTest::newRow("snapped to zero from below") << rotatedRectangle(359.6) << false << 0.0;
    QTest::newRow("thirty degrees") << rotatedRectangle(30.0) << false << 30.0;
    // The first edge runs from (3, 4) to (-7, 4), which is 180 degrees. Once the corners are
    // reordered to begin at (-7, -1), the first edge runs along +x and the angle is 0.
    QTest::newRow("normalised axis-parallel") << rotatedRectangle(180.0) << true << 0.0;
    // The first edge has no length here. The expected 270 fits the second edge's direction, 0,
    // less a quarter turn.
    QTest::newRow("first two points equal")
        << QPolygonF({{0, 0}, {0, 0}, {10, 0}, {10, 10}}) << false << 270.0;
    QTest::newRow("too few points") << QPolygonF({{0, 0}, {10, 0}, {10, 10}}) << false << 0.0;
}

void TestGeometry::rectangleAngle()
{
    QFETCH(QPolygonF, polygon);
    QFETCH(bool, normalizeFirst);
    QFETCH(double, angle);
    // An absolute tolerance is used because the corners come from sine and cosine, and a relative
    // comparison would fail on the rows that expect 0.
    QVERIFY(qAbs(PvGeometry::rectangleAngle(polygon, normalizeFirst) - angle) < 1e-9);
}

void TestGeometry::nearestPointOnSegment_data()
{
    QTest::addColumn<QLineF>("segment");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("nearest");
    QTest::newRow("beyond the end") << QLineF(0, 0, 10, 10) << QPointF(20, 30) << QPointF(10, 10);
    QTest::newRow("before the start") << QLineF(0, 0, 10, 10) << QPointF(-5, -1) << QPointF(0, 0);
    // The projection is (0 * 10 + 10 * 10) / 200 = 0.5 of the way along, which is (5, 5). For the
    // point (20, 30) the share is 500 / 200 = 2.5 and is limited to the end of the segment.
    QTest::newRow("projected inside") << QLineF(0, 0, 10, 10) << QPointF(0, 10) << QPointF(5, 5);
    QTest::newRow("horizontal, clamped") << QLineF(0, 2, 10, 2) << QPointF(15, 7)
                                         << QPointF(10, 2);
    // The segment runs from the larger y to the smaller, so limiting the point to the segment must
    // not depend on the order of its ends.
    QTest::newRow("vertical") << QLineF(3, 10, 3, 0) << QPointF(-4, 6) << QPointF(3, 6);
}

void TestGeometry::nearestPointOnSegment()
{
    QFETCH(QLineF, segment);
    QFETCH(QPointF, point);
    QFETCH(QPointF, nearest);
    QCOMPARE(PvGeometry::nearestPointOnSegment(segment.p1(), segment.p2(), point), nearest);
}

// When nothing is found the functions return the reference point unchanged, which looks like a
// valid point. The flag alone tells the two apart, and it's reused here to show that each call
// writes it both ways.
void TestGeometry::intersections()
{
    const QList<QLineF> cross{QLineF(0, 0, 10, 10), QLineF(0, 10, 10, 0)};
    bool found = false;
    QCOMPARE(PvGeometry::nearestLinePairIntersection(cross, QPointF(4, 6), &found), QPointF(5, 5));
    QVERIFY(found);

    // Neighbours of one outline meet at their shared node: no crossing.
    const QList<QLineF> joined{QLineF(0, 0, 10, 0), QLineF(10, 0, 10, 10)};
    QCOMPARE(PvGeometry::nearestLinePairIntersection(joined, QPointF(9, 1), &found),
             QPointF(9, 1));
    QVERIFY(!found);

    // Of two crossings the nearer wins; one 2000 or more away is never reported.
    const QList<QLineF> grid{QLineF(0, 0, 100, 0), QLineF(10, -5, 10, 5), QLineF(90, -5, 90, 5)};
    QCOMPARE(PvGeometry::nearestLinePairIntersection(grid, QPointF(80, 1), &found),
             QPointF(90, 0));
    QCOMPARE(PvGeometry::nearestLinePairIntersection(cross, QPointF(5, 2005), &found),
             QPointF(5, 2005));
    QVERIFY(!found);

    // Against one line the extensions count, parallels do not.
    const QLineF probe(0, 20, 1, 20);
    QCOMPARE(PvGeometry::nearestLineIntersection({QLineF(50, 0, 50, 1), QLineF(0, 0, 1, 0)},
                                                 probe, QPointF(0, 0), &found),
             QPointF(50, 20));
    QVERIFY(found);
    QCOMPARE(PvGeometry::nearestLineIntersection({QLineF(0, 0, 1, 0)}, probe, QPointF(3, 3),
                                                 &found),
             QPointF(3, 3));
    QVERIFY(!found);
}

// In these rows the result is 0 when no part of the line lies in the rectangle, 1 when the second
// point is kept and 2 when the second point was moved. A 1 doesn't mean that the line is
// unchanged, since the first point may have been cut.
void TestGeometry::clipLine_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<int>("result");
    QTest::addColumn<QLineF>("clipped");
    QTest::newRow("inside") << QLineF(10, 10, 20, 20) << 1 << QLineF(10, 10, 20, 20);
    QTest::newRow("entirely left") << QLineF(-20, 10, -10, 90) << 0 << QLineF(-20, 10, -10, 90);
    QTest::newRow("inside to outside") << QLineF(50, 50, 150, 50) << 2 << QLineF(50, 50, 100, 50);
    QTest::newRow("through both sides") << QLineF(-50, 50, 150, 50) << 2 << QLineF(0, 50, 100, 50);
    // At x = 0 the line is at y = 20.5 * 10 / 20 = 10.25, which is cut to 10. The end inside the
    // rectangle keeps its fraction.
    QTest::newRow("crossing point truncated to whole units")
        << QLineF(-10, 0, 10, 20.5) << 1 << QLineF(0, 10, 10, 20.5);
    QTest::newRow("passing the corner outside") << QLineF(-10, 50, 50, -10) << 2
                                                << QLineF(0, 40, 40, 0);
    // The points are overwritten although the result is 0: both ends have moved to (-10, 0). After
    // a 0 the caller can't count on having its original line.
    QTest::newRow("missing the corner") << QLineF(-20, 10, 10, -20) << 0 << QLineF(-10, 0, -10, 0);
}

void TestGeometry::clipLine()
{
    QFETCH(QLineF, line);
    QFETCH(int, result);
    QFETCH(QLineF, clipped);
    // clipLine works on the points in place, so each call gets fresh copies of the ends.
    QPointF p1 = line.p1();
    QPointF p2 = line.p2();
    QCOMPARE(PvGeometry::clipLine(QRectF(0, 0, 100, 100), &p1, &p2), result);
    QCOMPARE(QLineF(p1, p2), clipped);

    // An empty rectangle clips nothing.
    p1 = line.p1();
    p2 = line.p2();
    QCOMPARE(PvGeometry::clipLine(QRectF(0, 0, 0, 100), &p1, &p2), 1);
    QCOMPARE(QLineF(p1, p2), line);
}

// For horizontal and vertical segments just the part of the offset along the segment counts: (3,
// 5) on a horizontal one adds 3 to x and the 5 is dropped. extendedLine moves the end alone,
// offsetLine moves both ends.
void TestGeometry::lineOffsets()
{
    QCOMPARE(PvGeometry::extendedLine(QPointF(0, 0), QPointF(10, 0), QPointF(3, 5)),
             QLineF(0, 0, 13, 0));
    QCOMPARE(PvGeometry::extendedLine(QPointF(0, 0), QPointF(0, 10), QPointF(3, -4)),
             QLineF(0, 0, 0, 6));
    // Only the first point of the given line is used. Its end (99, 99) leaves no trace in the
    // result, which runs to the separate end point moved by 3.
    QCOMPARE(PvGeometry::offsetLine(QLineF(0, 0, 99, 99), QPointF(10, 0), QPointF(3, 5)),
             QLineF(3, 0, 13, 0));
    QCOMPARE(PvGeometry::offsetLine(QPointF(0, 0), QPointF(10, 0), QPointF(-2, 5)),
             QLineF(-2, 0, 8, 0));
    // A segment without direction stays as it is.
    QCOMPARE(PvGeometry::extendedLine(QPointF(1, 1), QPointF(1, 1), QPointF(3, 5)),
             QLineF(1, 1, 1, 1));
    // The direction (3, 4) has length 5, so a distance of 10 gives (0.6 * 10, 0.8 * 10) = (6, 8),
    // beyond the second point.
    const QPointF far = PvGeometry::pointAtDistance(QPointF(0, 0), QPointF(3, 4), 10);
    QVERIFY(PvGeometry::isSamePoint(far, QPointF(6, 8)));
}

void TestGeometry::pointTests()
{
    // The tolerance of about 0.001 applies to each coordinate on its own. This point is 0.0009 off
    // in both, or about 0.0013 in a straight line, and still counts as the same.
    QVERIFY(PvGeometry::isSamePoint(QPointF(1, 1), QPointF(1.0009, 0.9991)));
    QVERIFY(!PvGeometry::isSamePoint(QPointF(1, 1), QPointF(1.0011, 1)));
    QCOMPARE(PvGeometry::distance(QPointF(1, 1), QPointF(4, 5)), 5.0);
    // Points are ordered by x first. y decides only when x is equal.
    QVERIFY(PvGeometry::pointLessThan(QPointF(0, 9), QPointF(1, 0)));
    QVERIFY(PvGeometry::pointLessThan(QPointF(1, 0), QPointF(1, 9)));

    QVERIFY(!PvGeometry::isNonDegenerate(QPolygonF(QVector<QPointF>{QPointF(1, 1)})));
    // The vector is spelled out because a bare pair of points could also be read as the two
    // corners of a QRectF, which QPolygonF accepts as well.
    QVERIFY(!PvGeometry::isNonDegenerate(QPolygonF(QVector<QPointF>{{1, 1}, {1.0005, 1}})));
    // Just the first three points count: they coincide within the tolerance, so the distant fourth
    // point doesn't help. Below, the third point differs and the outline passes.
    QVERIFY(!PvGeometry::isNonDegenerate(QPolygonF({{1, 1}, {1, 1}, {1, 1.0005}, {5, 5}})));
    QVERIFY(PvGeometry::isNonDegenerate(QPolygonF({{1, 1}, {1, 1}, {5, 5}})));
    QVERIFY(PvGeometry::isNonDegenerate(QPolygonF(QVector<QPointF>{{1, 1}, {2, 1}})));

    // A rectangle parallel to the axes isn't rotated, in either winding. The diamond is.
    QVERIFY(!PvGeometry::isRotatedRect(QPolygonF({{0, 0}, {10, 0}, {10, 5}, {0, 5}})));
    QVERIFY(!PvGeometry::isRotatedRect(QPolygonF({{0, 0}, {0, 5}, {10, 5}, {10, 0}})));
    QVERIFY(PvGeometry::isRotatedRect(QPolygonF({{5, 0}, {10, 5}, {5, 10}, {0, 5}})));
}

// With a distance of 1, a single point becomes a square of side 2 around it, and no point at all
// gives that square around the origin. A segment becomes a strip of width 2 that ends flush with
// its ends. When two of the first three points coincide, the other pair forms the segment and
// later points are ignored.
void TestGeometry::enclosingPolygon_data()
{
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<QPolygonF>("polygon");
    QTest::newRow("no point") << QPolygonF() << QPolygonF({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    QTest::newRow("one point") << QPolygonF(QVector<QPointF>{QPointF(5, 5)})
                               << QPolygonF({{4, 4}, {6, 4}, {6, 6}, {4, 6}});
    QTest::newRow("same three points") << QPolygonF({{5, 5}, {5, 5}, {5.0005, 5}, {9, 9}})
                                       << QPolygonF({{4, 4}, {6, 4}, {6, 6}, {4, 6}});
    QTest::newRow("segment") << QPolygonF(QVector<QPointF>{{0, 0}, {10, 0}})
                             << QPolygonF({{0, 1}, {0, -1}, {10, -1}, {10, 1}});
    QTest::newRow("there and back") << QPolygonF({{0, 0}, {10, 0}, {0, 0}})
                                    << QPolygonF({{0, 1}, {0, -1}, {10, -1}, {10, 1}});
    QTest::newRow("first two the same") << QPolygonF({{0, 0}, {0, 0}, {0, 10}, {3, 3}})
                                        << QPolygonF({{-1, 0}, {1, 0}, {1, 10}, {-1, 10}});
    QTest::newRow("second and third the same")
        << QPolygonF({{0, 0}, {10, 0}, {10, 0}, {3, 3}})
        << QPolygonF({{0, -1}, {10, -1}, {10, 1}, {0, 1}});
    // A proper outline isn't widened by the distance. It just loses its closing point, so the
    // result has four corners like the others.
    QTest::newRow("a real frame") << QPolygonF({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})
                                  << QPolygonF({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
}

void TestGeometry::enclosingPolygon()
{
    QFETCH(QPolygonF, points);
    QFETCH(QPolygonF, polygon);
    const QPolygonF result = PvGeometry::enclosingPolygon(points, 1.0);
    // The comparison includes the starting corner, and that differs between the rows for a
    // segment, so the expected polygons can't be reordered freely.
    QVERIFY2(samePolygon(result, polygon),
             qPrintable(QStringLiteral("%1 points").arg(result.size())));
}

PV_TEST_MAIN(TestGeometry)
#include "tst_geometry.moc"
