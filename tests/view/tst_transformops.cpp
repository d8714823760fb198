/*
 * Checks the view's size, position, mirror, rotation and transform operations by the geometry they
 * leave and the undo steps they record. Most cases run through one table: a drawing is built from
 * rectangles with its items selected, the origin is set, the operation runs, and the united
 * outline, step text and undo are compared. The other tests cover what a bounding frame cannot
 * show, such as which corner ended up where, the origin after several turns, or a turned item's
 * side lengths. The origin must be set before the operation, because scaling, turning and
 * mirroring work about it. Typed sizes and positions are in mm, while frames and origins are in
 * scene units.
 */
#include "PvTest.h"

#include <cmath>
#include <limits>

#include "PvEditedDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemRoundRect.h"
#include "PvTestShape.h"
#include "PvViewEdit.h"

#include <functional>

namespace {

using Operation = std::function<void(PvViewEdit &)>;

// The tolerance is absolute because many expected coordinates are 0, where a relative comparison
// would reject the tiny remainders a rotation leaves. A NaN on either side makes this false, so it
// cannot pass unnoticed.
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-6;
}

// Position and size are compared as stored, without normalizing: a rectangle with negative width
// does not equal the same area written with positive width.
bool sameRect(const QRectF &a, const QRectF &b)
{
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width()) && near(a.height(), b.height());
}

QString show(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Rectangles on a page whose display unit is mm (4 scene units).
struct Drawing : PvTest::EditedDocument
{
    // Each rectangle becomes an item of that size inserted at its top-left corner, so the list
    // passed in is also the starting geometry in scene units. The items end up selected together.
    explicit Drawing(const QList<QRectF> &rects)
    {
        view.resize(400, 300);
        for (const QRectF &r : rects)
            add(new PvItemRoundRect(QPointF(r.width(), r.height()), 0.0), r.topLeft());
    }
    // The order matters: QGraphicsItem ignores setSelected(true) while the item is not selectable,
    // so the flag comes first, and the view's selection is refreshed last, once the item is in the
    // scene, selected and listed.
    void add(PvItem *item, const QPointF &pos)
    {
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        view.insertItem(item, pos);
        item->setSelected(true);
        items << item;
        view.updateSelection(3, true);
    }
    // Starts from a null rectangle, which QRectF's union skips, so the scene's zero point is not
    // pulled into the result. For turned items this is the upright box around them, which is why
    // some tests look at the polygon instead.
    QRectF frame() const
    {
        QRectF r;
        for (const PvItem *item : items)
            r |= item->sceneOutlineRect(false);
        return r;
    }

    // Kept in the order of insertion; tests with one rectangle reach their item through first().
    QList<PvItem *> items;
};

} // namespace

// Makes the function type storable in a QVariant, which addColumn and QFETCH need. The macro has
// to stand at global scope and before the first use, hence after the unnamed namespace and ahead
// of the test class.
Q_DECLARE_METATYPE(Operation)

class TestTransformOps : public QObject
{
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void reflectTurnsUpsideDown();
    void fourQuarterTurnsKeepTheOrigin();
    void leftAndNegativeRightAreOneTurn();
    void angleSetKeepsTheOriginOfSeveral();
    void degenerateFrameRecordsNothing();
    void turnedFrameScalesAlongItsSides();
    void rotationAngleFoldsAnyValue_data();
    void rotationAngleFoldsAnyValue();
};

// With 4 scene units to the mm, the single 10 x 5 rectangle is 2.5 mm wide and 1.25 mm high. Typed
// values are mm, whereas the origin and expected columns are scene units.
void TestTransformOps::geometry_data()
{
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QRectF>("expected"); // the union of the outlines afterwards
    QTest::addColumn<QString>("undoText"); // empty: nothing recorded

    const QList<QRectF> one{QRectF(0, 0, 10, 5)};
    const QList<QRectF> two{QRectF(0, 0, 10, 5), QRectF(20, 10, 10, 10)}; // union (0,0)-(30,20)
    const QString none;
    // The left edge lies 2 units from the origin and moves to 4 units, giving x = -2; the top goes
    // from 1 unit away to 2, giving y = -1. The size doubles to 20 x 10.
    QTest::newRow("double about an inner origin")
        << one << QPointF(2, 1) << Operation([](PvViewEdit &v) { v.sizeDouble(); }) << QRectF(-2, -1, 20, 10)
        << QStringLiteral("Auf das Doppelte vergrößern");
    QTest::newRow("half about the top-left corner")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.sizeHalf(); }) << QRectF(0, 0, 5, 2.5)
        << QStringLiteral("Auf die Hälfte verkleinern");
    QTest::newRow("up by 2.5")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.sizeUp(2.5); }) << QRectF(0, 0, 25, 12.5)
        << QStringLiteral("Um Faktor 2.5 vergrößern");
    // The origin is the bottom-right corner, which stays at (10,5) while the size halves. The step
    // text names the factor 2 as typed, not the 0.5 that is applied.
    QTest::newRow("down by 2 shows the factor given")
        << one << QPointF(10, 5) << Operation([](PvViewEdit &v) { v.sizeDown(2); }) << QRectF(5, 2.5, 5, 2.5)
        << QStringLiteral("Um Faktor 2 verkleinern");
    QTest::newRow("up by 1 does nothing")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.sizeUp(1); }) << one.first() << none;
    QTest::newRow("down by 0 does nothing")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.sizeDown(0); }) << one.first() << none;
    // The frame grows by half its size on each side, from (0,0)-(30,20) to (-15,-10)-(45,30); the
    // two items scale as one, gaps included.
    QTest::newRow("double two items about the frame centre")
        << two << QPointF(15, 10) << Operation([](PvViewEdit &v) { v.sizeDouble(); }) << QRectF(0, 0, 30, 20).adjusted(-15, -10, 15, 10)
        << QStringLiteral("Auf das Doppelte vergrößern");
    // 5 mm is 20 units, so the width doubles: the left edge moves from 2 to 4 units before the
    // origin, and the vertical extent is untouched.
    QTest::newRow("width 5 mm about the origin")
        << one << QPointF(2, 1) << Operation([](PvViewEdit &v) { v.sizeSetWidth(5); }) << QRectF(-2, 0, 20, 5)
        << QStringLiteral("Breite ändern");
    // 5 mm is 20 units, four times the height of 5. The top edge, 1 unit above the origin at y =
    // 1, moves to 4 units above it, y = -3.
    QTest::newRow("height 5 mm about the origin")
        << one << QPointF(2, 1) << Operation([](PvViewEdit &v) { v.sizeSetHeight(5); }) << QRectF(0, -3, 10, 20)
        << QStringLiteral("Höhe ändern");
    QTest::newRow("width 0 is ignored")
        << one << QPointF(2, 1) << Operation([](PvViewEdit &v) { v.sizeSetWidth(0); }) << one.first() << none;
    QTest::newRow("x 10 mm puts a top-left origin there")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.sizeSetXPos(10); }) << QRectF(40, 0, 10, 5)
        << QStringLiteral("X-Position ändern");
    // The origin, not the top edge, goes to the typed place: from y = 1 to -5 mm = -20 units, a
    // shift of -21 that the rectangle follows.
    QTest::newRow("y -5 mm moves the origin there")
        << one << QPointF(2, 1) << Operation([](PvViewEdit &v) { v.sizeSetYPos(-5); }) << QRectF(0, -21, 10, 5)
        << QStringLiteral("Y-Position ändern");
    QTest::newRow("x 2500 is ignored")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.sizeSetXPos(2500); }) << one.first() << none;
    // The horizontal mirror flips y about a horizontal axis through the origin. With the axis at y
    // = 0 the span 0 to 5 becomes -5 to 0, while the x range stays.
    QTest::newRow("mirror about the top edge: above the former place")
        << one << QPointF(5, 0) << Operation([](PvViewEdit &v) { v.reflectHoriz(); }) << QRectF(0, -5, 10, 5)
        << QStringLiteral("Horizontal spiegeln");
    QTest::newRow("mirror about the left edge")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.reflectVert(); }) << QRectF(-10, 0, 10, 5)
        << QStringLiteral("Vertikal spiegeln");
    // Scene y points down, so a clockwise quarter turn about (0,0) takes (x,y) to (-y,x). The far
    // corner (10,5) lands on (-5,10).
    QTest::newRow("quarter turn right is clockwise")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.angleRotate90Right(); }) << QRectF(-5, 0, 5, 10)
        << QStringLiteral("Um 90° nach rechts drehen");
    QTest::newRow("quarter turn left")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.angleRotate90Left(); }) << QRectF(0, -10, 5, 10)
        << QStringLiteral("Um 90° nach links drehen");
    QTest::newRow("a turn by 0 does nothing")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.angleRotateRight(0); }) << one.first() << none;
    // -90 is folded into 0 to 360 before use, so the text shows 270. The far corner (10,5) goes to
    // (5,-10), the same result as a quarter turn left.
    QTest::newRow("angle -90 is a turn to 270")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.angleSet(-90); }) << QRectF(0, -10, 5, 10)
        << QStringLiteral("Winkel auf 270 ändern");
    QTest::newRow("a transform keeps the origin on its corner")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.transformSet(QTransform::fromScale(2, 3)); })
        << QRectF(0, 0, 20, 15) << QStringLiteral("Transformation setzen");
    // The determinant is 1*4 - 2*2 = 0: this matrix would flatten the item onto a line and could
    // not be inverted, so it must be refused.
    QTest::newRow("a singular transform changes nothing")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.transformSet(QTransform(1, 2, 2, 4, 0, 0)); })
        << one.first() << none;
    QTest::newRow("reset of an untransformed item records nothing")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.transformReset(); }) << one.first() << none;
    // Regression: a value the selection already has recorded a step that changed nothing.
    QTest::newRow("x equal to the origin's records nothing")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.sizeSetXPos(0); }) << one.first() << none;
    // 0.25 mm is 1 scene unit, exactly where the origin already is. The size rows below work
    // alike: 2.5 mm is the present width of 10 and 1.25 mm the present height of 5.
    QTest::newRow("y equal to the origin's records nothing")
        << one << QPointF(2, 1) << Operation([](PvViewEdit &v) { v.sizeSetYPos(0.25); }) << one.first() << none;
    QTest::newRow("the width it has records nothing")
        << one << QPointF(2, 1) << Operation([](PvViewEdit &v) { v.sizeSetWidth(2.5); }) << one.first() << none;
    QTest::newRow("the height it has records nothing")
        << one << QPointF(2, 1) << Operation([](PvViewEdit &v) { v.sizeSetHeight(1.25); }) << one.first() << none;
    QTest::newRow("the angle it has records nothing")
        << one << QPointF(2, 1) << Operation([](PvViewEdit &v) { v.angleSet(0); }) << one.first() << none;
    QTest::newRow("the transform it has records nothing")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) { v.transformSet(QTransform()); }) << one.first()
        << none;
    // Two calls run in one operation; only the text of the last one is compared, and the undo loop
    // in geometry() has to get back past both.
    QTest::newRow("reset after a scale")
        << one << QPointF(0, 0) << Operation([](PvViewEdit &v) {
               v.transformSet(QTransform::fromScale(2, 3));
               v.transformReset();
           })
        << one.first() << QStringLiteral("Transformation zurücksetzen");
}

void TestTransformOps::geometry()
{
    QFETCH(QList<QRectF>, rects);
    QFETCH(QPointF, origin);
    QFETCH(Operation, operation);
    QFETCH(QRectF, expected);
    QFETCH(QString, undoText);

    Drawing d(rects);
    // The starting frame is taken before the operation because undo is compared with it at the
    // end. The step count is read only after the origin is set, so that call cannot be mistaken
    // for the operation's own step.
    const QRectF start = d.frame();
    d.view.setSelectionOrigin(origin);
    const int before = d.steps();
    operation(d.view);
    QVERIFY2(sameRect(d.frame(), expected), qPrintable(show(d.frame())));
    QCOMPARE(d.document.undoText(), undoText);
    if (undoText.isEmpty()) {
        QCOMPARE(d.steps(), before);
        return;
    }
    // The whole operation is one step, which undo takes back.
    QVERIFY(d.steps() > before);
    // In QUndoStack the index falls with each undo while the count stays, so the index is what
    // ends this loop. It also handles operations that recorded more than one step.
    while (d.stack()->canUndo() && d.steps() > before && d.stack()->index() > before)
        d.stack()->undo();
    QVERIFY2(sameRect(d.frame(), start), qPrintable(show(d.frame())));
}

void TestTransformOps::reflectTurnsUpsideDown()
{
    Drawing d({QRectF(0, 0, 10, 5)});
    // Mirroring about the centre leaves the frame unchanged, so the frame alone could not tell a
    // mirrored item from an untouched one; the first corner going from (0,0) to (0,5) does.
    d.view.setSelectionOrigin(QPointF(5, 2.5));
    d.view.reflectHoriz();
    // Same place, but the top-left corner of the shape is now at the bottom.
    QVERIFY(sameRect(d.frame(), QRectF(0, 0, 10, 5)));
    const QPolygonF corners = d.items.first()->sceneGeometryPolygon();
    QVERIFY2(near(corners.at(0).x(), 0) && near(corners.at(0).y(), 5), qPrintable(show(corners.boundingRect())));
}

// Two turns right are followed by two left, so the angle runs 90, 180, 90, 0 instead of going full
// circle. The origin is off-centre, where an error in any turn would shift it. Turns in a row are
// not merged: four steps remain.
void TestTransformOps::fourQuarterTurnsKeepTheOrigin()
{
    Drawing d({QRectF(0, 0, 10, 5)});
    const QPointF origin(3, 1);
    d.view.setSelectionOrigin(origin);
    d.view.angleRotate90Right();
    QCOMPARE(d.view.originPos(), origin);
    QCOMPARE(d.view.rotationAngle(), 90.0);
    d.view.angleRotate90Right();
    QCOMPARE(d.view.originPos(), origin);
    d.view.angleRotate90Left();
    d.view.angleRotate90Left();
    QCOMPARE(d.view.originPos(), origin);
    QCOMPARE(d.view.rotationAngle(), 0.0);
    QVERIFY2(sameRect(d.frame(), QRectF(0, 0, 10, 5)), qPrintable(show(d.frame())));
    QCOMPARE(d.steps(), 4);
}

void TestTransformOps::leftAndNegativeRightAreOneTurn()
{
    Drawing left({QRectF(0, 0, 10, 5)});
    Drawing right({QRectF(0, 0, 10, 5)});
    left.view.setSelectionOrigin(QPointF(0, 0));
    right.view.setSelectionOrigin(QPointF(0, 0));
    left.view.angleRotateLeft(30);
    right.view.angleRotateRight(-30);
    QCOMPARE(left.document.undoText(), QStringLiteral("Um 30° nach links drehen"));
    QCOMPARE(right.document.undoText(), left.document.undoText());
    QVERIFY(sameRect(left.frame(), right.frame()));
    // Without this check the test would also pass if neither call turned anything.
    QVERIFY(!sameRect(left.frame(), QRectF(0, 0, 10, 5)));
    // The handle turned with the items: 30 degrees counter-clockwise is 330.
    QCOMPARE(left.view.rotationAngle(), 330.0);
}

void TestTransformOps::angleSetKeepsTheOriginOfSeveral()
{
    Drawing d({QRectF(0, 0, 10, 5), QRectF(20, 0, 10, 5)});
    const QPointF origin(1, 1);
    d.view.setSelectionOrigin(origin);
    d.view.angleSet(45);
    QCOMPARE(d.view.originPos(), origin);
    QCOMPARE(d.view.rotationAngle(), 45.0);
    QCOMPARE(d.document.undoText(), QStringLiteral("Winkel auf 45 ändern"));
    // A second absolute angle turns by the difference only.
    d.view.angleSet(90);
    // The result must be 90 degrees in total about (1,1), not 45 + 90. That turn takes (x,y) to
    // (2-y, x), so the original frame (0,0)-(30,5) becomes x from -3 to 2 and y from 0 to 30.
    QVERIFY2(sameRect(d.frame(), QRectF(-3, 0, 5, 30)), qPrintable(show(d.frame())));
}

void TestTransformOps::degenerateFrameRecordsNothing()
{
    PvTest::EditedDocument d;
    // Drawing only makes rectangles, so the flat shape is set up by hand here, in the same order:
    // selectable, inserted, selected, view refreshed.
    auto *line = new PvTestShape(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(10, 0)}), false);
    line->setFlag(QGraphicsItem::ItemIsSelectable, true);
    d.view.insertItem(line, QPointF(0, 0));
    line->setSelected(true);
    d.view.updateSelection(3, true);
    // The frame has sides of length 0: no foot point, no step.
    d.view.sizeDouble();
    d.view.sizeSetHeight(5);
    QCOMPARE(d.steps(), 0);
    QCOMPARE(line->sceneOutlineRect(false), QRectF(0, 0, 10, 0));
}

// A turned rectangle's frame is its own polygon: scaling is uniform about the origin, and a typed
// width stretches along the turned width sides only.
void TestTransformOps::turnedFrameScalesAlongItsSides()
{
    Drawing d({QRectF(0, 0, 10, 5)});
    d.view.setSelectionOrigin(QPointF(0, 0));
    d.view.angleRotateRight(30);
    const QPolygonF turned = d.items.first()->sceneGeometryPolygon();
    const QPointF origin(3, 4);
    d.view.setSelectionOrigin(origin);
    d.view.sizeDouble();
    const QPolygonF doubled = d.items.first()->sceneGeometryPolygon();
    for (int i = 0; i < 4; ++i) {
        // Uniform scaling moves a corner to twice its distance from the origin in the same
        // direction. Comparing corner by corner also catches a swapped or mirrored polygon, which
        // a bounding box would hide.
        const QPointF expected = origin + (turned.at(i) - origin) * 2.0;
        QVERIFY2(near(doubled.at(i).x(), expected.x()) && near(doubled.at(i).y(), expected.y()),
                 qPrintable(QStringLiteral("corner %1").arg(i)));
    }

    // After doubling, the sides are 20 and 10. With the origin on corner 0, typing 40 units
    // doubles the width again from that corner, and the other side must stay 10.
    d.view.setSelectionOrigin(doubled.at(0));
    d.view.sizeSetWidth(10); // 40 scene units
    const QPolygonF wide = d.items.first()->sceneGeometryPolygon();
    QVERIFY(near(QLineF(wide.at(0), wide.at(1)).length(), 40.0));
    QVERIFY(near(QLineF(wide.at(1), wide.at(2)).length(), 10.0));
    // The corner under the origin stays; the width keeps its direction.
    QVERIFY(near(wide.at(0).x(), doubled.at(0).x()) && near(wide.at(0).y(), doubled.at(0).y()));
    // Stretching along the page axes instead of the turned side would tilt this edge. QLineF
    // measures counter-clockwise, so the direction is 330 degrees, well away from the jump between
    // 360 and 0 that would upset a plain difference.
    QVERIFY(near(QLineF(wide.at(0), wide.at(1)).angle(), QLineF(turned.at(0), turned.at(1)).angle()));
}

// The result must lie from 0 up to but not including 360, so 360 gives 0, and 7290 = 20 * 360 + 90
// gives 90. A remainder alone is not enough: for -90 it stays negative, and for infinity it is not
// a number, so both need handling of their own.
void TestTransformOps::rotationAngleFoldsAnyValue_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("folded");
    QTest::newRow("negative") << -90.0 << 270.0;
    QTest::newRow("full turn") << 360.0 << 0.0;
    QTest::newRow("many turns") << 7290.0 << 90.0;
    // Stepping by 360 never ended on these.
    QTest::newRow("huge") << 1e300 << std::fmod(1e300, 360.0);
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

void TestTransformOps::rotationAngleFoldsAnyValue()
{
    QFETCH(double, angle);
    QFETCH(double, folded);
    PvTest::EditedDocument d;
    d.view.setRotationAngle(angle);
    // QCOMPARE is relative for doubles, so where 0 is expected no deviation passes, and a NaN left
    // in the view would fail.
    QCOMPARE(d.view.rotationAngle(), folded);
}

PV_TEST_MAIN(TestTransformOps)
#include "tst_transformops.moc"
