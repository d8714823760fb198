/*
 * Tests how an item's origin, position, transform, polygon and nodes act together, and that its
 * measured scene outline is exact. Many tests place a 100 x 50 rectangle at (10, 20), so that its
 * edges lie at x 10 and 110 and at y 20 and 70, change it and compare scene points. beginChange()
 * opens a save that itemSave() returns until endChange(); while it is open, the deltas of
 * moveOrigin() and dragMove() count from the state at its start. The node distance and snapping
 * tests also need a document, a view and a PvCurrentViewScope that makes the view current.
 */
#include "PvTest.h"

#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvPage.h"
#include "PvTestItem.h"
#include "PvViewEdit.h"

#include <QLineF>
#include <QRandomGenerator>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(QTransform)

namespace {

// Switches the handles between following the item's transform and the axis-parallel frame.
struct HandleFlags
{
    // The flags are global, so the saved value is put back on destruction, also when a failed
    // check returns early; otherwise the next data row would start with this one's setting.
    explicit HandleFlags(bool follow) : m_saved(Pv::selectionHandleFlags)
    {
        // Changes bit 0x10 alone, so the other flags keep their values.
        Pv::selectionHandleFlags = follow ? (m_saved | 0x10) : (m_saved & ~0x10);
    }
    ~HandleFlags() { Pv::selectionHandleFlags = m_saved; }
    int m_saved;
};

// Compares each axis on its own and absolutely, with no share of the size; a NaN coordinate makes
// the result false.
bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-9)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

// Points are compared by index, so the same shape with another starting point or with a closing
// point added counts as different.
bool samePolygon(const QPolygonF &a, const QPolygonF &b, double tolerance = 1e-9)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!near(a[i], b[i], tolerance))
            return false;
    }
    return true;
}

// Bit for bit, the sign of zero included; QRectF's == allows a share of the size.
bool sameBits(const QRectF &a, const QRectF &b)
{
    const double av[4] = {a.x(), a.y(), a.width(), a.height()};
    const double bv[4] = {b.x(), b.y(), b.width(), b.height()};
    for (int i = 0; i < 4; ++i) {
        // == takes 0.0 and -0.0 as equal, so the sign bit is compared as well. A NaN makes the
        // rectangles differ.
        if (!(av[i] == bv[i]) || std::signbit(av[i]) != std::signbit(bv[i]))
            return false;
    }
    return true;
}

// Coordinates of every magnitude, with repeats and both zeros among them.
double randomCoordinate(QRandomGenerator &random)
{
    // Three of the eight draws, 5 to 7, reach the default with -1000 to 1000. The others, one draw
    // each, give the two zeros, whole numbers from -100 to 99, values up to 5e6 in size and values
    // up to 0.0005.
    switch (random.bounded(8)) {
    case 0: return 0.0;
    case 1: return -0.0;
    case 2: return double(random.bounded(200) - 100);
    case 3: return (random.generateDouble() - 0.5) * 1e7;
    case 4: return (random.generateDouble() - 0.5) * 1e-3;
    default: return (random.generateDouble() - 0.5) * 2000.0;
    }
}

// 17 significant digits tell any two different doubles apart, which a mismatch in the last bit
// needs to show at all.
QString text(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x(), 0, 'g', 17).arg(r.y(), 0, 'g', 17)
        .arg(r.width(), 0, 'g', 17).arg(r.height(), 0, 'g', 17);
}

// Twelve digits are enough here, since points are compared with a tolerance.
QString text(const QPointF &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 12).arg(p.y(), 0, 'g', 12);
}

// A rectangle whose corners are nodes 0 .. 3, for the typed node distances. ownKind is the
// change kind its node setter records, as the rectangle family does with its own kind.
class NodeItem : public PvTestItem
{
public:
    // A kind of 0 means that the node setter records nothing of its own.
    explicit NodeItem(int ownKind) : m_ownKind(ownKind) {}

    QPointF nodePos(int node) const override { return mapToScene(corner(node)); }
    int nodeCount() const override { return 4; }
    void setNodeSceneX(int node, double x) override { moveCorner(node, x, true); }
    void setNodeSceneY(int node, double y) override { moveCorner(node, y, false); }

private:
    // Corners run clockwise from the top left; a node outside 0 to 3 is clamped to the nearest
    // one.
    QPointF corner(int node) const
    {
        const QRectF r = geometryRect();
        const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        return corners[qBound(0, node, 3)];
    }
    void moveCorner(int node, double value, bool horizontal)
    {
        // One scene coordinate is replaced and the other kept. The point then goes back through
        // mapFromScene(), because the rectangle is in item coordinates: in a turned item one scene
        // coordinate can change both local ones.
        QPointF scene = nodePos(node);
        (horizontal ? scene.rx() : scene.ry()) = value;
        const QPointF local = mapFromScene(scene);
        QRectF r = geometryRect();
        // Each setter moves the two edges that meet in its corner, so the opposite corner stays
        // put: in (0, 0, 100, 50), node 2 moved to (60, 50) gives 60 x 50.
        switch (node) {
        case 0: r.setTopLeft(local); break;
        case 1: r.setTopRight(local); break;
        case 2: r.setBottomRight(local); break;
        default: r.setBottomLeft(local); break;
        }
        setRect(r);
        // Outside an open change there is no save to mark.
        if (m_ownKind != 0 && itemSave())
            itemSave()->changeKind = m_ownKind;
    }
    int m_ownKind;
};

} // namespace

// A slot ending in _data runs ahead of the test of the same name, which then runs once for each
// row.
class TestItemGeometry : public QObject
{
    Q_OBJECT
private slots:
    void originHandleGivesPosition_data();
    void originHandleGivesPosition();
    void flattenedItemKeepsItsPlace_data();
    void flattenedItemKeepsItsPlace();
    void freeOriginIsNoHandle_data();
    void freeOriginIsNoHandle();
    void zeroMoveJumpsToNearestHandle();
    void moveOriginWithShiftSnaps();
    void freeOriginStateChangesNothing();
    void resetTransformKeepsCentreOrigin();
    void applyTransformRefusesSingular();
    void setPolygonRefuses_data();
    void setPolygonRefuses();
    void setPolygonMovesWithoutScaling();
    void fittedTransformKeepsOriginPoint();
    void rotateTurnsAboutCentre();
    void dragMoveCountsFromStart();
    void scaleOfSides_data();
    void scaleOfSides();
    void nodeDeltaWithoutReferenceIsMixed();
    void nodeDeltaKeepsTheSettersKind_data();
    void nodeDeltaKeepsTheSettersKind();
    void sceneOutlineIsTheMappedOutline_data();
    void sceneOutlineIsTheMappedOutline();
};

void TestItemGeometry::originHandleGivesPosition_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<int>("state");
    QTest::addColumn<QPointF>("position");

    // A 100 x 50 rectangle at (10, 20); the state n stands for handle n - 1.
    const QTransform identity;
    const QTransform wide = QTransform::fromScale(2, 1);
    const QTransform turned = QTransform().rotate(90);
    const QTransform sheared = QTransform().shear(0.5, 0);
    QTest::newRow("top left") << identity << true << 1 << QPointF(10, 20);
    QTest::newRow("centre") << identity << true << 5 << QPointF(60, 45);
    QTest::newRow("bottom middle") << identity << false << 9 << QPointF(60, 70);
    // A scale of 2 in x puts the right edge at 10 + 200 = 210, while the middle height stays at 20
    // + 25 = 45.
    QTest::newRow("scaled, right middle") << wide << true << 8 << QPointF(210, 45);
    QTest::newRow("scaled, centre") << wide << false << 5 << QPointF(110, 45);
    // A quarter turn takes (x, y) to (-y, x): the top-right corner (100, 0) lands at (0, 100),
    // with the position added at (10, 120). The axis-parallel frame spans x -40 to 10 and y 20 to
    // 120, so its own top-right corner is (10, 20).
    QTest::newRow("turned, corner follows") << turned << true << 2 << QPointF(10, 120);
    QTest::newRow("turned, frame corner") << turned << false << 2 << QPointF(10, 20);
    QTest::newRow("turned, centre") << turned << false << 5 << QPointF(-15, 70);
    // The shear adds half of y to x: the bottom-left corner (0, 50) goes to (25, 50), in the scene
    // (35, 70), while the frame's bottom-left corner stays at x 10.
    QTest::newRow("sheared, corner follows") << sheared << true << 4 << QPointF(35, 70);
    QTest::newRow("sheared, frame corner") << sheared << false << 4 << QPointF(10, 70);
    QTest::newRow("sheared, left middle follows") << sheared << true << 6 << QPointF(22.5, 45);
}

void TestItemGeometry::originHandleGivesPosition()
{
    QFETCH(QTransform, transform);
    QFETCH(bool, follow);
    QFETCH(int, state);
    QFETCH(QPointF, position);

    HandleFlags flags(follow);
    PvTestItem item(QRectF(0, 0, 100, 50));
    item.setTransform(transform);
    item.setPos(10, 20);
    // Taken before the origin moves: the position becomes the handle point, so the transform has
    // to make up for it or the shape would shift.
    const QPolygonF shape = item.sceneGeometryPolygon();

    const QPointF origin = item.moveOriginToHandle(state);
    QVERIFY2(near(item.pos(), position), qPrintable(text(item.pos())));
    QVERIFY(near(origin, position));
    QVERIFY(near(item.sceneOrigin(), position));
    QCOMPARE(item.originHandleIndex(), state - 1);
    // The shape stays where it was; outside a change nothing stays open.
    QVERIFY(samePolygon(item.sceneGeometryPolygon(), shape));
    QVERIFY(!item.itemSave());
}

void TestItemGeometry::flattenedItemKeepsItsPlace_data()
{
    // A circle seen edge-on: no scene point maps back to one point of the item.
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<int>("handle"); // 0: the origin to the top-left corner
    const QTransform flat(1, 0, 0, 0, 0, 0);
    QTest::newRow("flattened to no height, origin to the centre") << flat << 5;
    // Maps (x, y) to (0.6x, 0.8x), a slanted line that keeps the item's full width, as 0.36 + 0.64
    // = 1.
    QTest::newRow("turned and flattened, origin to a corner") << QTransform(0.6, 0.8, 0, 0, 0, 0) << 3;
    QTest::newRow("flattened, origin to the top left") << flat << 0;
}

void TestItemGeometry::flattenedItemKeepsItsPlace()
{
    QFETCH(QTransform, transform);
    QFETCH(int, handle);
    PvItemEllipse item(0.0, QPointF(140, 140), true, 0.0);
    item.setTransform(transform);
    item.setPos(300, 200);
    const QPainterPath outline = item.sceneTransform().map(item.outlinePath());
    const QPointF origin = item.sceneOrigin();
    // With no inverse to work with, the origin must stay at its scene point, and the outline with
    // it, instead of going to the requested handle.
    if (handle > 0)
        QVERIFY(near(item.moveOriginToHandle(handle), origin));
    else
        item.moveOriginToTopLeft();
    const QPainterPath after = item.sceneTransform().map(item.outlinePath());
    // The counts come first, as the loop indexes both paths up to the count of the earlier one.
    QCOMPARE(after.elementCount(), outline.elementCount());
    for (int i = 0; i < outline.elementCount(); ++i)
        QVERIFY2(near(after.elementAt(i), outline.elementAt(i), 1e-9), qPrintable(text(after.elementAt(i))));
    QVERIFY(near(item.sceneOrigin(), origin));
    QVERIFY(!item.itemSave());
}

void TestItemGeometry::freeOriginIsNoHandle_data()
{
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<int>("handle");
    QTest::newRow("on a corner") << QPointF(110, 70) << 2;
    // Off by 0.004 on each axis still counts as the handle, while 0.02 in x does not, so the
    // tolerance lies between the two.
    QTest::newRow("within the tolerance") << QPointF(10.004, 20.004) << 0;
    QTest::newRow("0.02 away") << QPointF(10.02, 20) << -1;
    QTest::newRow("inside") << QPointF(40, 30) << -1;
}

void TestItemGeometry::freeOriginIsNoHandle()
{
    QFETCH(QPointF, origin);
    QFETCH(int, handle);
    PvTestItem item(QRectF(0, 0, 100, 50));
    item.setPos(10, 20);
    // The argument is a scene point and is taken exactly, without a jump to a handle. An origin on
    // no handle is reported as -1, and the rectangle must not move in either case.
    QVERIFY(near(item.setOrigin(origin), origin));
    QCOMPARE(item.originHandleIndex(), handle);
    QCOMPARE(item.sceneGeometryPolygon().boundingRect(), QRectF(10, 20, 100, 50));
}

void TestItemGeometry::zeroMoveJumpsToNearestHandle()
{
    PvTestItem item(QRectF(0, 0, 100, 50));
    item.setPos(10, 20);
    item.setOrigin(QPointF(100, 25));
    QCOMPARE(item.originHandleIndex(), -1);
    // From (100, 25) the corner (110, 20) is about 11 away and the right middle (110, 45) about
    // 22, so handle 1 is taken.
    QVERIFY(near(item.moveOrigin(QPointF(0, 0), false), QPointF(110, 20)));
    QCOMPARE(item.originHandleIndex(), 1);

    // Within a change the delta counts from the start, and each step lands on a handle.
    item.beginChange();
    // From the start (110, 20) this asks for (80, 40), to which the centre is nearest at about 21.
    item.moveOrigin(QPointF(-30, 20), false);
    QVERIFY(near(item.sceneOrigin(), QPointF(60, 45)));
    // Counted from the start this asks for (20, 20) and lands on the top left. Counted from the
    // centre reached before, it would ask for (-30, 45) and land on the left middle.
    item.moveOrigin(QPointF(-90, 0), false);
    QVERIFY(near(item.sceneOrigin(), QPointF(10, 20)));
    item.endChange(false);
    QCOMPARE(item.sceneGeometryPolygon().boundingRect(), QRectF(10, 20, 100, 50));
}

void TestItemGeometry::moveOriginWithShiftSnaps()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    page->settings().snapEnabled = true;
    page->settings().snapPoints = SnapGrid;
    page->settings().grid.gridOrigin = QPointF(0, 0);
    page->settings().grid.gridInterval = QSizeF(8, 8);
    PvViewEdit view;
    view.setPage(page);
    PvCurrentViewScope current(&view);
    auto *item = new PvTestItem(QRectF(0, 0, 100, 50));
    view.insertItem(item, QPointF(10, 20));

    view.setStateFlag(PvView::ShiftDown, true);
    item->beginChange();
    // With Shift the origin goes to the snapped point, not to a handle.
    item->moveOrigin(QPointF(27, 7), true);
    // The wanted point is (10 + 27, 20 + 7) = (37, 27); on the grid of 8 the nearest crossing is
    // (40, 24).
    QVERIFY2(near(item->sceneOrigin(), QPointF(40, 24)), qPrintable(text(item->sceneOrigin())));
    // Has to be read before endChange(), as the save exists only while the change is open.
    QCOMPARE(item->itemSave()->changeKind, int(PvItem::OriginChange));
    item->endChange(false);
    QCOMPARE(item->sceneGeometryPolygon().boundingRect(), QRectF(10, 20, 100, 50));
}

void TestItemGeometry::freeOriginStateChangesNothing()
{
    PvTestItem item(QRectF(0, 0, 100, 50));
    item.setPos(10, 20);
    item.setOrigin(QPointF(33, 44));
    const QTransform before = item.transform();
    // The states for handles run from 1 to 9. 0 and 10 lie just outside and leave the origin where
    // it was, whereas 5 moves it to the centre.
    QVERIFY(near(item.moveOriginToHandle(0), QPointF(33, 44)));
    QCOMPARE(item.transform(), before);
    QVERIFY(near(item.moveOriginToHandle(10), QPointF(33, 44)));
    QVERIFY(near(item.moveOriginToHandle(5), QPointF(60, 45)));
}

void TestItemGeometry::resetTransformKeepsCentreOrigin()
{
    PvTestItem item(QRectF(0, 0, 100, 50));
    item.setTransform(QTransform().rotate(30).scale(2, 1));
    item.setPos(200, 100);
    // The centre (50, 25) is scaled to (100, 25), turned by 30 degrees to about (74.1, 71.7) and
    // moved to (274.1, 171.7). The reset must keep the origin at that point.
    const QPointF centre = item.moveOriginToHandle(5);
    QCOMPARE(item.originHandleIndex(), 4);

    QVERIFY(item.resetTransform());
    // A translation may remain, so the transform is not compared with the identity.
    QVERIFY(!item.transform().isScaling() && !item.transform().isRotating());
    QCOMPARE(item.originHandleIndex(), 4);
    QVERIFY2(near(item.sceneOrigin(), centre), qPrintable(text(item.sceneOrigin())));
    QVERIFY(near(item.sceneOutlineRect(false).center(), centre));
    QCOMPARE(item.sceneOutlineRect(false).size(), QSizeF(100, 50));
    // A transform that is at most a translation has nothing to reset.
    QVERIFY(!item.resetTransform());
}

void TestItemGeometry::applyTransformRefusesSingular()
{
    PvTestItem item(QRectF(0, 0, 100, 50));
    item.setPos(10, 20);
    item.moveOriginToHandle(1);
    // A factor of 0 leaves no inverse; the call returns false and the transform stays as it was.
    QVERIFY(!item.applyTransform(QTransform::fromScale(0, 1)));
    QCOMPARE(item.transform(), QTransform());

    // The origin stays on its handle at its scene point.
    QVERIFY(item.applyTransform(QTransform::fromScale(2, 3)));
    QVERIFY(near(item.sceneOrigin(), QPointF(10, 20)));
    QCOMPARE(item.originHandleIndex(), 0);
    // With the origin on the top left the rectangle grows to the right and down only, to 100 * 2
    // by 50 * 3.
    QCOMPARE(item.sceneOutlineRect(false), QRectF(10, 20, 200, 150));
}

void TestItemGeometry::setPolygonRefuses_data()
{
    QTest::addColumn<QPolygonF>("from");
    QTest::addColumn<QPolygonF>("to");
    const QPolygonF corners({{10, 20}, {110, 20}, {110, 70}, {10, 70}});
    // In each row one side is degenerate: a single point, a segment without length, or four points
    // on one line.
    QTest::newRow("single point") << QPolygonF({{10, 20}}) << corners;
    // The vector is spelled out because two pairs in braces could also build a QRectF, which
    // QPolygonF accepts as well.
    QTest::newRow("two equal points") << corners << QPolygonF(QVector<QPointF>{{5, 5}, {5, 5}});
    QTest::newRow("onto a line") << corners << QPolygonF({{10, 20}, {110, 20}, {210, 20}, {110, 20}});
}

void TestItemGeometry::setPolygonRefuses()
{
    QFETCH(QPolygonF, from);
    QFETCH(QPolygonF, to);
    PvTestItem item(QRectF(0, 0, 100, 50));
    item.setPos(10, 20);
    QVERIFY(!item.setPolygon(from, to));
    QCOMPARE(item.transform(), QTransform());
    QCOMPARE(item.pos(), QPointF(10, 20));
    // A refusal must not leave a change open either.
    QVERIFY(!item.itemSave());
}

void TestItemGeometry::setPolygonMovesWithoutScaling()
{
    // Two segments of the same length and direction are both widened into bands 0.2 wide.
    PvTestItem item(QRectF(0, 0, 100, 50));
    item.setPos(10, 20);
    QVERIFY(item.setPolygon(QPolygonF(QVector<QPointF>{{10, 20}, {110, 20}}), QPolygonF(QVector<QPointF>{{30, 50}, {130, 50}})));
    // The item is shifted by (20, 30): its top left from (10, 20) to (30, 50), its bottom right
    // from (110, 70) to (130, 100). The equal band widths cancel out, so the height keeps its
    // scale although a segment has no height of its own.
    QVERIFY(near(item.mapToScene(QPointF(0, 0)), QPointF(30, 50)));
    QVERIFY(near(item.mapToScene(QPointF(100, 50)), QPointF(130, 100)));
    QVERIFY(qAbs(item.scaleX() - 1.0) < 1e-9 && qAbs(item.scaleY() - 1.0) < 1e-9);
}

void TestItemGeometry::fittedTransformKeepsOriginPoint()
{
    // Stretching to the right with the origin on the right middle: the origin point travels
    // with the right edge, and once the change ends it is again the position.
    PvTestItem item(QRectF(0, 0, 100, 50));
    item.setPos(10, 20);
    item.moveOriginToHandle(8);
    item.beginChange();
    const QPolygonF from({{10, 20}, {110, 20}, {110, 70}, {10, 70}});
    const QPolygonF to({{10, 20}, {310, 20}, {310, 70}, {10, 70}});
    // The width goes from 100 to 300, a factor of 3 about the left edge, which carries the right
    // middle from (110, 45) to (310, 45).
    QVERIFY(item.setPolygon(from, to));
    QVERIFY(item.itemSave()->modified);
    QVERIFY2(near(item.sceneOrigin(), QPointF(310, 45)), qPrintable(text(item.sceneOrigin())));
    item.endChange(false);
    QVERIFY(near(item.pos(), QPointF(310, 45)));
    QVERIFY(near(item.mapToScene(QPointF(100, 25)), QPointF(310, 45)));
    QCOMPARE(item.originHandleIndex(), 7);
    // samePolygon() wants equal counts, so only the first four points are taken to match the four
    // of the target.
    QVERIFY(samePolygon(item.sceneGeometryPolygon().mid(0, 4), to, 1e-6));
    QVERIFY(qAbs(item.scaleX() - 3.0) < 1e-9);
}

void TestItemGeometry::rotateTurnsAboutCentre()
{
    PvTestItem item(QRectF(0, 0, 100, 50));
    item.setPos(10, 20);
    item.moveOriginToHandle(1);
    const QRectF reference = item.sceneOutlineRect(false);
    // The top left lies (-50, -25) from the centre (60, 45); a quarter turn makes that (25, -50),
    // which puts the origin at (85, -5).
    QVERIFY(item.rotate(reference, reference.center(), 90));
    QVERIFY(near(item.sceneOutlineRect(false).center(), QPointF(60, 45), 1e-6));
    // Rounded to whole numbers, since the turn may leave the sides only close to 50 and 100.
    QCOMPARE(item.sceneOutlineRect(false).size().toSize(), QSize(50, 100));
    // The origin went round with its point: the old top-left corner.
    QVERIFY2(near(item.sceneOrigin(), QPointF(85, -5), 1e-6), qPrintable(text(item.sceneOrigin())));
    QVERIFY(near(item.pos(), item.sceneOrigin()));
    QVERIFY(qAbs(item.sceneAngle(false) - 90.0) < 1e-6);
    // A reference rectangle without extent is refused.
    QVERIFY(!item.rotate(QRectF(5, 5, 0, 0), QPointF(5, 5), 45));
}

void TestItemGeometry::dragMoveCountsFromStart()
{
    PvTestItem item(QRectF(0, 0, 100, 50));
    item.setPos(10, 20);
    item.beginChange();
    item.dragMove(QPointF(5, 7), true);
    // The repeated delta must not add up: x is 10 + 5 = 15, not 20.
    item.dragMove(QPointF(5, 7), true);
    QCOMPARE(item.pos(), QPointF(15, 27));
    item.endChange(false);

    // A child moves by the scene delta, whatever its parent's scale.
    PvTestItem parent(QRectF(0, 0, 10, 10));
    parent.setTransform(QTransform::fromScale(2, 2));
    // Allocated on the heap, as a graphics item deletes its children when it goes.
    auto *child = new PvTestItem(QRectF(0, 0, 10, 10));
    child->setParentItem(&parent);
    const QPointF before = child->mapToScene(QPointF(0, 0));
    // The parent doubles lengths, so a scene delta of (10, 4) is a move of (5, 2) in the parent's
    // coordinates.
    child->dragMove(QPointF(10, 4), false);
    QVERIFY(near(child->mapToScene(QPointF(0, 0)), before + QPointF(10, 4)));
}

void TestItemGeometry::scaleOfSides_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<double>("scaleX");
    QTest::addColumn<double>("scaleY");
    QTest::newRow("doubled wide") << QRectF(0, 0, 100, 50) << QTransform::fromScale(2, 1) << 2.0 << 1.0;
    // The side (100, 0) becomes 300 long and (0, 50) becomes 25 long, whatever the turn, which
    // gives 3 and 0.5.
    QTest::newRow("turned and scaled") << QRectF(0, 0, 100, 50) << QTransform().rotate(30).scale(3, 0.5) << 3.0
                                       << 0.5;
    // The scales are ratios of side lengths, so a mirrored item still reports 1, not -1.
    QTest::newRow("mirrored") << QRectF(0, 0, 100, 50) << QTransform::fromScale(-1, 1) << 1.0 << 1.0;
    // A side of length 0 has no ratio; its scale counts as 1, while the other side still reports
    // 2.
    QTest::newRow("no width") << QRectF(0, 0, 0, 50) << QTransform::fromScale(2, 2) << 1.0 << 2.0;
}

void TestItemGeometry::scaleOfSides()
{
    QFETCH(QRectF, rect);
    QFETCH(QTransform, transform);
    QFETCH(double, scaleX);
    QFETCH(double, scaleY);
    PvTestItem item(rect);
    item.setTransform(transform);
    QVERIFY(qAbs(item.scaleX() - scaleX) < 1e-9);
    QVERIFY(qAbs(item.scaleY() - scaleY) < 1e-9);
}

void TestItemGeometry::nodeDeltaWithoutReferenceIsMixed()
{
    // Asked before this test has a view: without a current view there is no distance, and
    // mixedValue is returned in its place.
    QCOMPARE(PvItem::nodeDeltaX(), PvItem::mixedValue);
    PvDocument document;
    PvViewEdit view;
    view.setPage(document.pageAt(0));
    PvCurrentViewScope current(&view);
    NodeItem item(0);
    view.setCurrentNode(&item, 2);
    // A current node alone is not enough, as a distance needs both nodes.
    view.setReferenceNode(nullptr, -1);
    QCOMPARE(PvItem::nodeDeltaX(), PvItem::mixedValue);
    QCOMPARE(PvItem::nodeDeltaY(), PvItem::mixedValue);
    view.setReferenceNode(&item, 0);
    // The distance is the current node minus the reference node, here the bottom right less the
    // top left.
    QCOMPARE(PvItem::nodeDeltaX(), 100.0);
    QCOMPARE(PvItem::nodeDeltaY(), 50.0);
}

void TestItemGeometry::nodeDeltaKeepsTheSettersKind_data()
{
    QTest::addColumn<int>("ownKind");
    QTest::addColumn<int>("recorded");
    // With 0 the node setter records no kind, so the polygon's has to come from the distance
    // setter.
    QTest::newRow("polygon node") << 0 << int(PvItem::PolygonNodeChange);
    QTest::newRow("rectangle node") << int(PvItem::RectNodeChange) << int(PvItem::RectNodeChange);
    QTest::newRow("corner radius") << int(PvItem::RadiusChange) << int(PvItem::RadiusChange);
    QTest::newRow("arc angle") << int(PvItem::ArcAngleChange) << int(PvItem::ArcAngleChange);
}

void TestItemGeometry::nodeDeltaKeepsTheSettersKind()
{
    // A typed distance used to overwrite every kind with the polygon's, so that the node
    // commands of the rectangle family and the ellipse found nothing to record.
    QFETCH(int, ownKind);
    QFETCH(int, recorded);
    PvDocument document;
    PvViewEdit view;
    view.setPage(document.pageAt(0));
    PvCurrentViewScope current(&view);
    auto *item = new NodeItem(ownKind);
    view.insertItem(item, QPointF(10, 20));
    view.setCurrentNode(item, 2);
    view.setReferenceNode(item, 0);
    // Taken after the item is inserted and the nodes are set, so that only the two typed distances
    // are counted.
    const int changes = document.modificationCount();

    item->beginChange();
    // Node 2 goes to the reference node plus the distance: x = 10 + 60 = 70, and then y = 20 + 30
    // = 50. Each of the two calls counts as one modification.
    item->setNodeDeltaX(60);
    item->setNodeDeltaY(30);
    QCOMPARE(item->itemSave()->changeKind, recorded);
    QCOMPARE(item->nodePos(2), QPointF(70, 50));
    QCOMPARE(PvItem::nodeDeltaX(), 60.0);
    QCOMPARE(document.modificationCount(), changes + 2);
    item->endChange(false);

    // Without an open change a typed distance does nothing.
    item->setNodeDeltaX(10);
    QCOMPARE(item->nodePos(2), QPointF(70, 50));
}

void TestItemGeometry::sceneOutlineIsTheMappedOutline_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("polyline") << 0;
    QTest::newRow("polygon") << 1;
    QTest::newRow("curves and lines") << 2;
    QTest::newRow("arc") << 3;
    QTest::newRow("ellipse") << 4;
    QTest::newRow("rectangle") << 5;
    QTest::newRow("rounded rectangle") << 6;
}

// A page measures its items through their scene outline; the shortcut for items that are only
// moved must give the very rectangle of the outline mapped into the scene, last bits included.
void TestItemGeometry::sceneOutlineIsTheMappedOutline()
{
    QFETCH(int, kind);
    // A fixed seed per kind lets the round named in a failure be repeated. Adding or removing a
    // draw changes the rounds after it.
    QRandomGenerator random(4711 + kind);
    for (int round = 0; round < 3000; ++round) {
        // The group goes after its member.
        std::unique_ptr<PvItemGroup> group;
        // A group deletes its children. The item is destroyed first and takes itself out of the
        // group, so it is not deleted twice.
        std::unique_ptr<PvItem> item;
        switch (kind) {
        case 0:
        case 1:
        case 2: {
            PvPolygonPath path;
            path.moveTo(QPointF(randomCoordinate(random), randomCoordinate(random)));
            // Gives 1 to 12 segments. Points can coincide or share a coordinate, so outlines
            // without width or height may occur too.
            const int nodes = 1 + int(random.bounded(12));
            for (int i = 0; i < nodes; ++i) {
                const QPointF p(randomCoordinate(random), randomCoordinate(random));
                if (kind == 2 && random.bounded(2))
                    path.cubicTo(QPointF(randomCoordinate(random), randomCoordinate(random)),
                                 QPointF(randomCoordinate(random), randomCoordinate(random)), p);
                else
                    path.lineTo(p);
            }
            if (kind == 1)
                path.close();
            item = std::make_unique<PvItemPolygon>(path);
            break;
        }
        case 3: {
            const QSizeF size(1.0 + random.generateDouble() * 500.0, 1.0 + random.generateDouble() * 500.0);
            // Start and stop are drawn independently, so the start may be the larger of the two.
            // The sides begin at 1 and are therefore not empty.
            const double start = random.generateDouble() * 360.0;
            const double stop = random.generateDouble() * 360.0;
            item = std::make_unique<PvItemPolygon>(PvItemEllipse::ellipsePath(false, size, start, stop), false);
            break;
        }
        case 4:
            item = std::make_unique<PvItemEllipse>(0.0, QPointF(1.0 + random.bounded(900), 1.0 + random.bounded(900)),
                                                   true, 0.0);
            break;
        default:
            // The second argument is 0 for the plain rectangle and 1 to 50 for the rounded one.
            item = std::make_unique<PvItemRoundRect>(QPointF(1.0 + random.bounded(900), 1.0 + random.bounded(900)),
                                                     kind == 6 ? 1.0 + random.bounded(50) : 0.0);
            break;
        }
        item->setPos(randomCoordinate(random), randomCoordinate(random));
        // Moved by its own transform too, as the importers leave it, and now and then turned.
        QTransform transform = QTransform::fromTranslate(randomCoordinate(random), randomCoordinate(random));
        // One transform in eight is turned, but only half of them are set, so about one round in
        // sixteen tests an item that is more than moved.
        if (random.bounded(8) == 0)
            transform.rotate(random.generateDouble() * 360.0);
        if (random.bounded(2))
            item->setTransform(transform);
        // One item in four gets a group that is itself only moved, so its scene offset is made up
        // of several translations.
        if (random.bounded(4) == 0) {
            group = std::make_unique<PvItemGroup>();
            group->setPos(randomCoordinate(random), randomCoordinate(random));
            item->setParentItem(group.get());
        }
        // The expected value takes the long way: the whole path is mapped into the scene first and
        // its bounds are taken after that.
        const QRectF expected = item->mapToScene(item->outlinePath()).boundingRect();
        const QRectF measured = item->sceneOutlineRect(false);
        // Compared without a tolerance, as adding the offsets in another order, or to the finished
        // rectangle, can change the last bit.
        if (!sameBits(measured, expected))
            QFAIL(qPrintable(QStringLiteral("round %1: %2 instead of %3").arg(round).arg(text(measured), text(expected))));
    }
}

PV_TEST_MAIN(TestItemGeometry)
#include "tst_itemgeometry.moc"
