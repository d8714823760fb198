/*
 * Runs the ellipse item through its angle arithmetic, outline, XML form, node handling, undo and
 * painting. Some tests build a bare item and read its state directly; others put one into an
 * edited document, change it as a user would and then count and inspect the undo steps. Two angle
 * systems meet here: stored angles run counter-clockwise from three o'clock, shown angles
 * clockwise from twelve. Equal start and stop angles mean a full ellipse, not an empty arc. Node 8
 * is the stop end of the arc and node 9 the start end. An interactive change goes through
 * pressNodes, then a drag or a typed value, then releaseNodes.
 */
#include "PvTest.h"

#include "PvEditedDocument.h"

#include "AngleCommand.h"
#include "PvCommandIds.h"
#include "PvDocument.h"
#include "PvItemEllipse.h"
#include "PvPage.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "PvXmlFixture.h"

#include <QImage>
#include <QPainter>
#include <QUndoStack>
#include <QXmlStreamReader>
#include <QtMath>

namespace {

// Gives the interactive tests a document, page and view with an undo stack whose steps they can
// count.
struct EditedDocument : PvTest::EditedDocument
{
    // A 100 x 50 ellipse at the scene origin with a line and a fill.
    PvItemEllipse *ellipse(double startAngle, double stopAngle, bool closed = true)
    {
        // The constructor takes the stop angle last, after size and closed flag. Both angles are
        // stored angles, so a caller's ellipse(30, 120) starts above three o'clock and ends left
        // of twelve.
        auto *item = new PvItemEllipse(startAngle, QPointF(100, 50), closed, stopAngle);
        item->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
        item->setBrush(PvBrush(Qt::red));
        // Inserting this way adds no undo step, which is why the tests count their own changes
        // from one. With the item at the scene origin, item and scene coordinates are the same
        // numbers.
        view.insertItem(item, QPointF(0, 0));
        return item;
    }
};

// The item's XML as bytes. The round-trip tests compare two such results byte for byte, so an item
// that is read and written again has to give the same elements, order and number format.
QByteArray written(const PvItem &item)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) { item.writeElement(writer); });
}

// Lists the direct children of the root element in document order, so a test can check presence
// and order together. Pen, brush and position appear by name alone; size, angles and flag carry
// their values, as in "size w=25 h=12.5".
QStringList childElements(const QByteArray &xml)
{
    QStringList result;
    QXmlStreamReader reader(xml);
    // Steps onto the root element. The loop below then stops at the end of the root, because
    // readNextStartElement returns false at the end of the current element.
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        QString entry = name;
        // The attributes of the elements this kind writes itself.
        if (name == QLatin1String("size") || name.endsWith(QLatin1String("Angle")) || name == QLatin1String("closed")) {
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                entry += QStringLiteral(" %1=%2").arg(attribute.name().toString(), attribute.value().toString());
        }
        result.append(entry);
        // Moves past the child's end tag. Without it the next call would descend into the child's
        // own content, or return false at its end tag and end the loop after one entry.
        reader.skipCurrentElement();
    }
    return result;
}

// The point of the ellipse (0, 0, 100, 50) at the given angle, scaled towards the centre.
QPointF onEllipse(double angle, double scale = 1.0)
{
    // The angle is the ellipse's parameter, not the angle seen from the centre: x and y are scaled
    // by their own radius, 50 and 25. The sine is subtracted because y grows downwards, so 90
    // degrees gives (50, 0), the top.
    const double a = qDegreesToRadians(angle);
    return QPointF(50 + 50 * scale * std::cos(a), 25 - 25 * scale * std::sin(a));
}

// Compares each axis by itself, so the tolerance is a square around the point, and a difference
// equal to the tolerance already counts as not near.
bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-6)
{
    return qAbs(a.x() - b.x()) < tolerance && qAbs(a.y() - b.y()) < tolerance;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with the suffix _data supplies the
// rows for the test of the same name. Tests build their own items, so no state passes from one to
// the next.
class TestEllipse : public QObject
{
    Q_OBJECT
private slots:
    void shownAngles_data();
    void shownAngles();
    void typedShownAngle();
    void sweepRunsCounterClockwise();
    void angleNodes();
    void fullEllipseElements();
    void arcElements_data();
    void arcElements();
    void outOfRangeAnglesAreClamped_data();
    void outOfRangeAnglesAreClamped();
    void fullEllipseReadOpen();
    void angleNodeOnPoint_data();
    void angleNodeOnPoint();
    void angleDrag_data();
    void angleDrag();
    void typedAngleNodeValues();
    void angleNodesHideCloseCorners();
    void drawCircleAndUndo();
    void resizeKeepsTheAngles();
    void paintsTheFillOnlyWhenClosed_data();
    void paintsTheFillOnlyWhenClosed();
};

// The rows follow shown = (450 - stored) modulo 360. Stored 0 gives 90, stored 180 gives 270, and
// 90.5 gives 359.5, where the result passes twelve o'clock and wraps.
void TestEllipse::shownAngles_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("shown");
    QTest::newRow("three o'clock") << 0.0 << 90.0;
    QTest::newRow("twelve o'clock") << 90.0 << 0.0;
    QTest::newRow("nine o'clock") << 180.0 << 270.0;
    QTest::newRow("six o'clock") << 270.0 << 180.0;
    QTest::newRow("half past one") << 45.0 << 45.0;
    QTest::newRow("just before twelve") << 90.5 << 359.5;
}

void TestEllipse::shownAngles()
{
    QFETCH(double, stored);
    QFETCH(double, shown);
    QCOMPARE(PvItemEllipse::shownAngle(stored), shown);
    // The conversion is its own inverse, so one function serves both directions.
    QCOMPARE(PvItemEllipse::shownAngle(shown), stored);
    // The constructor takes stored angles while startAngle() and stopAngle() answer in shown ones.
    // For stored 0 the item reports a start of 90 and, from stored 10, a stop of 80.
    PvItemEllipse ellipse(stored, QPointF(10, 10), true, stored + 10);
    QCOMPARE(ellipse.startAngle(), shown);
    QCOMPARE(ellipse.stopAngle(), PvItemEllipse::shownAngle(stored + 10));
}

// The setters take shown angles, as a user types them: 45 is stored as 45, but 0 is stored as 90.
// Each typed value sits in its own macro and so becomes one step on the stack.
void TestEllipse::typedShownAngle()
{
    EditedDocument edit;
    auto *ellipse = edit.ellipse(0, 0);
    PvUndoManager *undo = edit.document.ensureUndoManager();
    undo->beginMacro(edit.page, QStringLiteral("Startwinkel ändern"), false);
    ellipse->pressNodes(QPoint(0, 0));
    ellipse->setStartAngle(45);
    ellipse->releaseNodes();
    undo->endMacro();
    QCOMPARE(ellipse->storedStartAngle(), 45.0);
    undo->beginMacro(edit.page, QStringLiteral("Endwinkel ändern"), false);
    ellipse->pressNodes(QPoint(0, 0));
    ellipse->setStopAngle(0);
    ellipse->releaseNodes();
    undo->endMacro();
    QCOMPARE(ellipse->storedStopAngle(), 90.0);
    QCOMPARE(edit.steps(), 2);
    // The macro wraps a single command. Setting the angle must not add a second one for the press
    // or the release.
    QCOMPARE(edit.step(1)->childCount(), 1);
    QCOMPARE(edit.step(1)->child(0)->id(), int(Pv::EllipseAngleCommandId));
    // Takes back the second macro alone: the stop angle returns to 0 while the start angle from
    // the first macro stays at 45.
    edit.stack()->undo();
    QCOMPARE(ellipse->storedStopAngle(), 0.0);
    QCOMPARE(ellipse->storedStartAngle(), 45.0);

    // Without the press's snapshot a typed angle does nothing.
    ellipse->setStartAngle(10);
    QCOMPARE(ellipse->storedStartAngle(), 45.0);
}

// The order of the two angles decides which part is meant, as the sweep goes from start up to
// stop. The two probe points lie halfway out from the centre, one inside the 20 degree slice and
// one opposite it, so swapping the angles must swap the answers.
void TestEllipse::sweepRunsCounterClockwise()
{
    const QSizeF size(100, 50);
    const QPointF at20 = onEllipse(20, 0.5);
    const QPointF at200 = onEllipse(200, 0.5);
    // Start 10, stop 30: 20 degrees; start 30, stop 10: 340 degrees.
    QVERIFY(PvItemEllipse::ellipsePath(true, size, 10, 30).contains(at20));
    QVERIFY(!PvItemEllipse::ellipsePath(true, size, 10, 30).contains(at200));
    QVERIFY(!PvItemEllipse::ellipsePath(true, size, 30, 10).contains(at20));
    QVERIFY(PvItemEllipse::ellipsePath(true, size, 30, 10).contains(at200));

    // The open arc runs from the start to the stop point without the lines to the centre.
    const QPainterPath open = PvItemEllipse::ellipsePath(false, size, 10, 30);
    // Qt's curves meet the ellipse within a few hundredths of a unit.
    QVERIFY(near(open.elementAt(0), onEllipse(10), 0.05));
    QVERIFY(near(open.currentPosition(), onEllipse(30), 0.05));
    QVERIFY(!near(open.pointAtPercent(0.5), QPointF(50, 25), 10));
    // Equal angles give the whole outline even for an open path, so the bounds are those of the
    // full ellipse.
    QCOMPARE(PvItemEllipse::ellipsePath(false, size, 0, 0).boundingRect(), QRectF(0, 0, 100, 50));
}

// Node positions include the item's position, here (10, 20), while firstPoint() stays in item
// coordinates. That is why the pie's first point is the centre at (50, 25), without the offset.
void TestEllipse::angleNodes()
{
    PvItemEllipse arc(30, QPointF(100, 50), true, 120);
    arc.setPos(10, 20);
    QVERIFY(near(arc.nodePos(9), onEllipse(30) + QPointF(10, 20), 0.05));
    QVERIFY(near(arc.nodePos(8), onEllipse(120) + QPointF(10, 20), 0.05));
    // The angle nodes have no opposite node, so they measure from the top-left corner, node 0. A
    // resize node such as 2 uses the one across from it, 6.
    QCOMPARE(arc.referenceNode(8), 0);
    QCOMPARE(arc.referenceNode(9), 0);
    QCOMPARE(arc.referenceNode(2), 6);
    QCOMPARE(arc.nodeCount(), 10);
    const QPolygonF nodes = arc.sceneNodePositions();
    QCOMPARE(nodes.size(), 10);
    QVERIFY(near(nodes.at(8), arc.nodePos(8)));
    QVERIFY(near(nodes.at(9), arc.nodePos(9)));
    QVERIFY(near(arc.firstPoint(), QPointF(50, 25)));

    // A full ellipse has both angle nodes on its centre.
    PvItemEllipse full(0, QPointF(100, 50), true, 0);
    full.setPos(10, 20);
    // The centre (50, 25) plus the position (10, 20).
    QCOMPARE(full.nodePos(8), QPointF(60, 45));
    QCOMPARE(full.nodePos(9), QPointF(60, 45));
    QVERIFY(full.isFull());
    QCOMPARE(full.displayName(), QStringLiteral("Ellipse"));
    // Equal width and height alone turn the name into that of a circle.
    QCOMPARE(PvItemEllipse(0, QPointF(30, 30), true, 0).displayName(), QStringLiteral("Kreis"));
    QCOMPARE(full.type(), int(PvItem::EllipseKind));
    QCOMPARE(full.handlePolygon(true).first(), QPointF(60, 45));
}

// A full, closed ellipse writes neither angles nor flag, and the reader has to supply them: absent
// angles mean 0 and an absent flag means closed. There is no pen element because no pen was set.
void TestEllipse::fullEllipseElements()
{
    PvItemEllipse full(0, QPointF(100, 50), true, 0);
    full.setBrush(PvBrush(Qt::red));
    const QByteArray xml = written(full);
    QCOMPARE(childElements(xml), QStringList({"pos", "brush", "size w=25 h=12.5"}));

    PvXmlFixture::Reader reader(xml);
    PvItemEllipse copy(reader.reader());
    QVERIFY(!reader->hasError());
    QVERIFY(copy.isFull());
    QVERIFY(copy.isClosed());
    QVERIFY(copy.hasBrush());
    // Sizes are written at a quarter of the item's own units, so w=25 reads back as 100.
    QCOMPARE(copy.storedWidth(), 100.0);
    QCOMPARE(written(copy), xml);
}

void TestEllipse::arcElements_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("elements");
    QTest::newRow("pie") << true
                         << QStringList({"pos", "pen", "brush", "size w=25 h=12.5", "startAngle f=30",
                                         "stopAngle f=120.5", "closed b=1"});
    // An open arc is not filled and writes no fill, though it keeps it.
    QTest::newRow("open arc") << false
                              << QStringList({"pos", "pen", "size w=25 h=12.5", "startAngle f=30",
                                              "stopAngle f=120.5", "closed b=0"});
}

// The item is filled first and opened afterwards, which shows that opening keeps the brush in
// memory. It is lost on the way through the file, since an open arc does not write it, and so the
// copy has a brush just when it is closed.
void TestEllipse::arcElements()
{
    QFETCH(bool, closed);
    QFETCH(QStringList, elements);
    PvItemEllipse arc(30, QPointF(100, 50), true, 120.5);
    arc.setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    arc.setBrush(PvBrush(Qt::red));
    arc.setClosed(closed);
    QVERIFY(arc.hasBrush());
    const QByteArray xml = written(arc);
    QCOMPARE(childElements(xml), elements);

    PvXmlFixture::Reader reader(xml);
    PvItemEllipse copy(reader.reader());
    QVERIFY(!reader->hasError());
    QCOMPARE(copy.storedStartAngle(), 30.0);
    QCOMPARE(copy.storedStopAngle(), 120.5);
    QCOMPARE(copy.isClosed(), closed);
    QCOMPARE(copy.hasBrush(), closed);
    QCOMPARE(written(copy), xml);
}

// Values outside 0 to 360 are cut to the nearest limit, not wrapped: 400 becomes 360, not 40, and
// -5 becomes 0. The rows also leave elements out, so the defaults of start 0 and closed are
// covered too.
void TestEllipse::outOfRangeAnglesAreClamped_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<bool>("closed");
    QTest::newRow("above a full turn") << QByteArray("<startAngle f=\"400\"/><stopAngle f=\"90\"/>") << 360.0
                                       << 90.0 << true;
    QTest::newRow("negative") << QByteArray("<startAngle f=\"-5\"/><stopAngle f=\"90\"/><closed b=\"0\"/>")
                              << 0.0 << 90.0 << false;
    QTest::newRow("any other closed value is true")
        << QByteArray("<stopAngle f=\"370\"/><closed b=\"2\"/>") << 0.0 << 360.0 << true;
}

void TestEllipse::outOfRangeAnglesAreClamped()
{
    QFETCH(QByteArray, body);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(bool, closed);
    PvXmlFixture::Reader reader("<ellipse><size w=\"25\" h=\"12.5\"/>" + body + "</ellipse>");
    PvItemEllipse ellipse(reader.reader());
    QVERIFY(!reader->hasError());
    QCOMPARE(ellipse.storedStartAngle(), start);
    QCOMPARE(ellipse.storedStopAngle(), stop);
    QCOMPARE(ellipse.isClosed(), closed);
}

void TestEllipse::fullEllipseReadOpen()
{
    // A full ellipse that a file marks open paints no fill; it is written without the fill it
    // does not paint and without angles or flag, and reads back as the full, closed ellipse.
    PvItemEllipse original(0, QPointF(100, 50), true, 0);
    original.setPen(PvPen(PvPen::DashLine, 2.0, Qt::blue, Pv::noColor));
    original.setBrush(PvBrush(Qt::red));
    QByteArray file = written(original);
    // Makes sure the file holds a fill to begin with; otherwise its absence after rewriting would
    // prove nothing.
    QVERIFY(file.contains("<brush"));
    // Adds equal angles other than 0, so the item must recognise a full ellipse by comparing the
    // two angles and not by looking for zeros.
    file.replace("</ellipse>", "<startAngle f=\"40\"/><stopAngle f=\"40\"/><closed b=\"0\"/></ellipse>");
    PvXmlFixture::Reader reader(file);
    PvItemEllipse ellipse(reader.reader());
    QVERIFY(!reader->hasError());
    QVERIFY(ellipse.isFull());
    QVERIFY(!ellipse.isClosed());
    QVERIFY(ellipse.hasBrush());
    const QByteArray xml = written(ellipse);
    QCOMPARE(childElements(xml), QStringList({"pos", "pen", "size w=25 h=12.5"}));

    PvXmlFixture::Reader again(xml);
    PvItemEllipse copy(again.reader());
    QVERIFY(!again->hasError());
    QVERIFY(copy.isFull());
    QVERIFY(copy.isClosed());
    QVERIFY(!copy.hasBrush());
    QVERIFY(copy.pen() == ellipse.pen());
    QCOMPARE(written(copy), xml);
}

void TestEllipse::angleNodeOnPoint_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<bool>("full");
    // A 100 x 50 ellipse whose start angle is 180.
    QTest::newRow("three o'clock: 360 becomes 0") << 8 << QPointF(100, 25) << 180.0 << 0.0 << false;
    QTest::newRow("twelve o'clock") << 8 << QPointF(50, 0) << 180.0 << 90.0 << false;
    QTest::newRow("six o'clock") << 8 << QPointF(50, 50) << 180.0 << 270.0 << false;
    QTest::newRow("onto the start: full again") << 8 << QPointF(0, 25) << 0.0 << 0.0 << true;
    // The point is (92.5, -11.8). Dividing its offsets from the centre by the radii gives 0.85 and
    // 1.47, hence 60 degrees; the undivided offsets would give about 41.
    QTest::newRow("the ellipse's own angle") << 8 << onEllipse(60, 1.7) << 180.0 << 60.0 << false;
    QTest::newRow("start node below left") << 9 << onEllipse(225, 0.3) << 225.0 << 10.0 << false;
}

void TestEllipse::angleNodeOnPoint()
{
    QFETCH(int, node);
    QFETCH(QPointF, point);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(bool, full);
    EditedDocument edit;
    // The arc begins open, so the closed flag found after the stop meets the start must have been
    // set by that move.
    auto *ellipse = edit.ellipse(180, 10, false);
    ellipse->beginChange();
    ellipse->setNodePos(node, point);
    QVERIFY(qAbs(ellipse->storedStartAngle() - start) < 1e-9);
    QVERIFY(qAbs(ellipse->storedStopAngle() - stop) < 1e-9);
    QCOMPARE(ellipse->isFull(), full);
    if (full)
        QVERIFY(ellipse->isClosed());
    // Read before endChange, while the change is still in progress. Moving an angle node has to
    // mark it as an angle change, not as a resize.
    QCOMPARE(ellipse->itemSave()->changeKind, int(PvItem::ArcAngleChange));
    ellipse->endChange(false);
}

// Where the dragged end is let go also sets the closed flag: inside the outline gives a pie,
// outside an open arc. The last row lies outside, yet ends closed, because 30.4 is close enough to
// the start at 30 to make the ellipse full, and that resets both angles to 0.
void TestEllipse::angleDrag_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QPointF>("target"); // item point the arc end or start is dragged to
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<bool>("closed");
    // The arc runs from 30 to 120 degrees.
    QTest::newRow("end inside: a pie") << 8 << onEllipse(150, 0.5) << 30.0 << 150.0 << true;
    QTest::newRow("end outside: an open arc") << 8 << onEllipse(150, 1.5) << 30.0 << 150.0 << false;
    QTest::newRow("start inside") << 9 << onEllipse(300, 0.8) << 300.0 << 120.0 << true;
    QTest::newRow("end within half a degree of the start: the full closed ellipse")
        << 8 << onEllipse(30.4, 1.5) << 0.0 << 0.0 << true;
}

void TestEllipse::angleDrag()
{
    QFETCH(int, node);
    QFETCH(QPointF, target);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(bool, closed);
    EditedDocument edit;
    auto *ellipse = edit.ellipse(30, 120);
    // The node has to be both selected on the item and current in the view for the drag to act on
    // it.
    ellipse->setNodeFlags(PvItemRect::selectedBit(node));
    edit.view.setCurrentNode(ellipse, node);
    const QPointF from = ellipse->nodePos(node);
    ellipse->pressNodes(QPoint(-1000, -1000));
    // dragNodes takes the whole offset since the press, not the distance from the last move. The
    // four calls pass a quarter, a half, three quarters and the full way, and the item must end on
    // the target without adding them up.
    for (int i = 1; i <= 4; ++i)
        ellipse->dragNodes((target - from) * i / 4.0);
    ellipse->releaseNodes();
    QVERIFY(qAbs(ellipse->storedStartAngle() - start) < 1e-6);
    QVERIFY(qAbs(ellipse->storedStopAngle() - stop) < 1e-6);
    QCOMPARE(ellipse->isClosed(), closed);
    QCOMPARE(ellipse->storedWidth(), 100.0);

    // Four moves between one press and one release make one step.
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Winkel ändern"));
    QCOMPARE(edit.step(0)->id(), int(Pv::EllipseAngleCommandId));
    // Pins the number as well as the name, so renumbering the command ids shows up here.
    QCOMPARE(edit.step(0)->id(), 12);
    edit.stack()->undo();
    QCOMPARE(ellipse->storedStartAngle(), 30.0);
    QCOMPARE(ellipse->storedStopAngle(), 120.0);
    // The closed flag belongs to the same step as the angles, so undo restores it even where the
    // drag had opened the arc.
    QVERIFY(ellipse->isClosed());
    edit.stack()->redo();
    QVERIFY(qAbs(ellipse->storedStopAngle() - stop) < 1e-6);
    QCOMPARE(ellipse->isClosed(), closed);
}

void TestEllipse::typedAngleNodeValues()
{
    EditedDocument edit;
    auto *ellipse = edit.ellipse(180, 10);
    ellipse->setNodeFlags(PvItemRect::selectedBit(8));
    edit.view.setCurrentNode(ellipse, 8);
    PvUndoManager *undo = edit.document.ensureUndoManager();
    // A typed y: the arc end keeps its x, and the stop angle becomes that of the point reached.
    undo->beginMacro(edit.page, QStringLiteral("Knoten Y-Position ändern"), false);
    ellipse->pressNodes(QPoint(0, 0));
    // The node moves from its place on the outline to (99.24, 0), off the ellipse, and the angle
    // is taken from there.
    ellipse->setNodeY(0);
    ellipse->releaseNodes();
    undo->endMacro();
    const double endX = 50 * std::cos(qDegreesToRadians(10.0));
    // The offsets from the centre are 49.24 and 25. The factor 2 is the ratio of width to height,
    // which turns the seen angle into the ellipse's own: atan(50 / 49.24) is about 45.4 degrees.
    QVERIFY(qAbs(ellipse->storedStopAngle() - qRadiansToDegrees(std::atan(25.0 / endX * 2.0))) < 0.01);

    // The distance to the reference node, the top-left corner.
    edit.view.setReferenceNode(ellipse, 0);
    undo->beginMacro(edit.page, QStringLiteral("Knoten X-Abstand ändern"), false);
    ellipse->pressNodes(QPoint(0, 0));
    // Corner 0 is at x = 0, so a distance of 50 puts the node above the centre. After the first
    // change it is in the upper half, which makes the angle 90 and not 270.
    ellipse->setNodeDeltaX(50);
    ellipse->releaseNodes();
    undo->endMacro();
    QCOMPARE(ellipse->storedStopAngle(), 90.0);
    QCOMPARE(edit.steps(), 2);
    QCOMPARE(edit.step(1)->child(0)->id(), int(Pv::EllipseAngleCommandId));
    edit.stack()->undo();
    edit.stack()->undo();
    QCOMPARE(ellipse->storedStopAngle(), 10.0);
}

// A resize handle is hidden when it nearly coincides with an angle node, so the angle node stays
// reachable. Handles are spaced 100 apart, with node 8 at x = 800 and node 9 at 900. Offsets of up
// to 2 on either axis hide node 3; an offset of 3 does not.
void TestEllipse::angleNodesHideCloseCorners()
{
    PvItemEllipse ellipse(0, QPointF(100, 50), true, 0);
    QPolygon handles(10);
    for (int i = 0; i < 10; ++i)
        handles[i] = QPoint(100 * i, 0);
    handles[3] = QPoint(902, 1);
    QVERIFY(!ellipse.isNodeVisible(handles, 3));
    handles[3] = QPoint(801, -2);
    QVERIFY(!ellipse.isNodeVisible(handles, 3));
    handles[3] = QPoint(803, 0);
    QVERIFY(ellipse.isNodeVisible(handles, 3));
    QVERIFY(ellipse.isNodeVisible(handles, 9));
    // A polygon of nine points, without node 9, must be accepted as well.
    QVERIFY(ellipse.isNodeVisible(handles.mid(0, 9), 3));

    // On screen: ten handles, the angle nodes where the arc ends are.
    EditedDocument edit;
    auto *arc = edit.ellipse(30, 120);
    const QPolygon shown = arc->viewHandles();
    QCOMPARE(shown.size(), 10);
    QCOMPARE(shown.at(8), edit.view.mapFromSceneAligned(arc->nodePos(8)));
    // Clears the current node first, so the index found below comes from the hit test, which
    // returns success and leaves the node number in the view.
    edit.view.setCurrentNode(nullptr, -1);
    QVERIFY(arc->nodeAt(shown.at(9)));
    QCOMPARE(edit.view.hitNodeIndex(), 9);
}

void TestEllipse::drawCircleAndUndo()
{
    EditedDocument edit;
    edit.view.setTool(Pv::ToolEllipse);
    auto *ellipse = new PvItemEllipse(0);
    const int id = ellipse->id();
    ellipse->place(QPointF(10, 10));
    // The drag spans 60 by 40, and the kept square takes the smaller side, so the result is a 40
    // by 40 circle.
    ellipse->startCreate(QPointF(70, 50));
    QCOMPARE(ellipse->storedWidth(), 40.0);
    QCOMPARE(ellipse->storedHeight(), 40.0);
    QVERIFY(ellipse->keepSquare());
    QVERIFY(ellipse->finishPlacement());
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Kreis erzeugen"));

    // An arc cut from it, then deleted: undo brings back the arc with its angles and flag.
    ellipse->setStoredAngles(20, 200);
    ellipse->setClosed(false);
    ellipse->pushDeleteCommand();
    QCOMPARE(edit.steps(), 2);
    QCOMPARE(edit.step(1)->text(), QStringLiteral("Kreis löschen"));
    QVERIFY(!PvItem::itemById(id));
    edit.stack()->undo();
    // Looks the item up by its id, which survives deletion and undo. The earlier pointer is not
    // used after the delete command.
    auto *back = dynamic_cast<PvItemEllipse *>(PvItem::itemById(id));
    QVERIFY(back);
    QCOMPARE(back->storedStartAngle(), 20.0);
    QCOMPARE(back->storedStopAngle(), 200.0);
    QVERIFY(!back->isClosed());
    QCOMPARE(back->storedWidth(), 40.0);
    QVERIFY(back->hasPen());

    // A copy keeps angles, flag, exact size and style.
    back->setSize(QSizeF(40.5, 20.25));
    PvItem *copy = back->clone(nullptr);
    auto *clone = dynamic_cast<PvItemEllipse *>(copy);
    QVERIFY(clone);
    QCOMPARE(clone->storedWidth(), 40.5);
    QCOMPARE(clone->storedStopAngle(), 200.0);
    QVERIFY(!clone->isClosed());
    QVERIFY(clone->pen() == back->pen());
    delete copy;
}

void TestEllipse::resizeKeepsTheAngles()
{
    // The eight resize nodes work as on the rectangle; with Shift the proportions are free.
    EditedDocument edit;
    auto *arc = edit.ellipse(30, 120);
    edit.view.setStateFlag(PvView::ShiftDown);
    // Selects an angle node along with the resize node. The current node, 3, decides what the drag
    // does, so the step is a node move and not an angle change.
    arc->setNodeFlags(PvItemRect::selectedBit(3) | PvItemRect::selectedBit(8));
    edit.view.setCurrentNode(arc, 3);
    arc->pressNodes(QPoint(-1000, -1000));
    // Node 3 is the middle of the right side and follows x alone: the width grows by 20 to 120,
    // and the 5 downwards leaves the height at 50.
    arc->dragNodes(QPointF(20, 5));
    arc->releaseNodes();
    QCOMPARE(arc->storedWidth(), 120.0);
    QCOMPARE(arc->storedHeight(), 50.0);
    QCOMPARE(arc->storedStartAngle(), 30.0);
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Knoten verschieben"));
}

// The slice runs from 0 to 300 degrees. The probed item point (40, 35) lies at about 243 degrees
// and under half way out, so it is inside both the slice and the full ellipse, and the closed flag
// alone decides its colour.
void TestEllipse::paintsTheFillOnlyWhenClosed_data()
{
    QTest::addColumn<double>("stop");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("filled");
    QTest::newRow("pie") << 300.0 << true << true;
    QTest::newRow("open arc") << 300.0 << false << false;
    QTest::newRow("full ellipse") << 0.0 << true << true;
    QTest::newRow("full ellipse marked open") << 0.0 << false << false;
}

void TestEllipse::paintsTheFillOnlyWhenClosed()
{
    QFETCH(double, stop);
    QFETCH(bool, closed);
    QFETCH(bool, filled);
    PvItemEllipse ellipse(0, QPointF(100, 50), true, stop);
    ellipse.setBrush(PvBrush(Qt::red));
    ellipse.setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    ellipse.setClosed(closed);
    QImage image(120, 70, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the unfilled rows need a known background.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        // Leaves a margin of 10 around the 100 x 50 ellipse in the 120 x 70 image; the probe below
        // adds the same 10.
        painter.translate(10, 10);
        ellipse.paint(&painter, nullptr, nullptr);
    }
    // A point inside the pie, below and left of the centre.
    QCOMPARE(image.pixelColor(10 + 40, 10 + 35) == QColor(Qt::red), filled);
}

PV_TEST_MAIN(TestEllipse)
#include "tst_ellipse.moc"
