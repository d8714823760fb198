/*
 * Drives a rectangle with rounded corners through reading, writing, dragging, typed values,
 * merging of undo steps and copying, and compares the stored radius and size afterwards. The
 * interactive tests start from a framed 40 x 20 rectangle and call press, drag and release in that
 * order: the press takes the snapshot the later calls work from, and after the release the step is
 * on the undo stack. Sizes are scene units, four to the millimetre of the file, while the radius
 * is written without conversion. Node 8 is the radius node; nodes 0 to 7 resize the rectangle.
 */
#include "PvTest.h"

#include "PvEditedDocument.h"

#include "PvCommand.h"
#include "PvCommandIds.h"
#include "PvDocument.h"
#include "PvItemRoundRect.h"
#include "PvPage.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "PvXmlFixture.h"
#include "RadiusCommand.h"

#include <QUndoStack>
#include <QXmlStreamReader>

namespace {

struct EditedDocument : PvTest::EditedDocument
{
    // A framed 40 x 20 rectangle at (100, 50) with its radius node current and selected.
    PvItemRoundRect *radiusRect(double radius)
    {
        auto *rect = new PvItemRoundRect(QPointF(40, 20), radius);
        // The pen is set before the node is chosen: with neither line nor fill the item has eight
        // nodes, and index 8 would name none of them.
        rect->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
        view.insertItem(rect, QPointF(100, 50));
        // Selection and current node are two states. A drag looks at the current node to decide
        // between the radius and a corner, so both are set.
        rect->setNodeFlags(PvItemRect::selectedBit(8));
        view.setCurrentNode(rect, 8);
        return rect;
    }
};

QByteArray written(const PvItem &item)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) { item.writeElement(writer); });
}

// The children of the item element, each with its attributes in file order.
QStringList childElements(const QByteArray &xml)
{
    QStringList result;
    QXmlStreamReader reader(xml);
    // Enters the item element itself. The loop below then stops at each child and ends at the
    // item's end tag.
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        QString entry = reader.name().toString();
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            entry += QStringLiteral(" %1=%2").arg(attribute.name().toString(), attribute.value().toString());
        result.append(entry);
        // Moves to the child's end tag. Without this the next read would meet that end tag, return
        // false and end the loop after the first child.
        reader.skipCurrentElement();
    }
    return result;
}

} // namespace

// Qt Test runs the private slots in the order declared. Items and documents are made afresh in
// each, but PvCommand::macroCounter is static, so its value carries over from one test to the
// next.
class TestRoundRect : public QObject
{
    Q_OBJECT
private slots:
    void radiusTakesEffectClamped();
    void constructorClampsTheRadius();
    void radiusElement();
    void radiusNodeNeedsLineOrFill();
    void radiusNodeWinsOverCorner();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that one once
    // per row, so the two names must change together.
    void radiusDrag_data();
    void radiusDrag();
    void radiusDragChangesOnlyTheRadius();
    void typedRadius();
    void typedRadiusNodeValues();
    void radiusCommandsMerge();
    void nodeToolConstraints_data();
    void nodeToolConstraints();
    void copyAndOutline();
};

void TestRoundRect::radiusTakesEffectClamped()
{
    PvXmlFixture::Reader reader("<rectangle><size w=\"10\" h=\"5\"/><radius f=\"100\"/></rectangle>");
    PvItemRoundRect rect(reader.reader());
    QVERIFY(!reader->hasError());
    // The file's 10 x 5 mm are 40 x 20 units. The stored 100 is kept as read, and the limit of
    // half the shorter side, 10, applies when the radius is used. That puts node 8 at 40 - 10 = 30
    // on the top edge.
    QCOMPARE(rect.storedRadius(), 100.0);
    QCOMPARE(rect.effectiveRadius(), 10.0);
    QCOMPARE(rect.nodePos(8), QPointF(30, 0));
    QCOMPARE(rect.radius(), 10.0);
    // A radius beyond the sides used to give quarter ellipses over half the width and half the
    // height; the corners are quarter circles of half the height.
    const QPainterPath outline = rect.outlinePath();
    // The corner circle has its centre at (10, 10). The point (1.5, 1.5) is about 12 away and so
    // outside, (10, 1) is 9 away and inside. A quarter ellipse of 20 x 10 would leave (10, 1) out,
    // since 0.25 + 0.81 is above 1.
    QVERIFY(!outline.contains(QPointF(1.5, 1.5)));
    QVERIFY(outline.contains(QPointF(10, 1)));
    QVERIFY(outline.contains(QPointF(20, 10)));
    // A radius that does not convert is an error of the reader and stores 0.
    PvXmlFixture::Reader bad("<rectangle><radius f=\"rund\"/></rectangle>");
    PvItemRoundRect broken(bad.reader());
    QVERIFY(bad->hasError());
    QCOMPARE(broken.storedRadius(), 0.0);
}

void TestRoundRect::constructorClampsTheRadius()
{
    PvItemRoundRect rect(QPointF(40, 20), 30);
    // Unlike a radius read from a file, one given to the constructor is limited at once: 30 is
    // stored as 10.
    QCOMPARE(rect.storedRadius(), 10.0);
    QCOMPARE(rect.displayName(), QStringLiteral("Rechteck"));
    QCOMPARE(PvItemRoundRect(QPointF(20, 20), 0).displayName(), QStringLiteral("Quadrat"));
    QCOMPARE(rect.type(), int(PvItem::RoundRectKind));
    PvItemRoundRect fresh;
    QCOMPARE(fresh.storedWidth(), -1.0);
    QVERIFY(!fresh.hasPen() && !fresh.hasBrush());
}

void TestRoundRect::radiusElement()
{
    // A 20 x 10 mm rectangle with a 1 mm radius and a line but no fill.
    PvItemRoundRect rect(QPointF(80, 40), 4);
    rect.setPen(PvPen(PvPen::SolidLine, 2.0, Qt::blue, Pv::noColor));
    const QByteArray xml = written(rect);
    const QStringList elements = childElements(xml);
    // Four children and no more: an item without fill writes no element for it. The checks below
    // also fix the order.
    QCOMPARE(elements.size(), 4);
    QVERIFY(elements.at(0).startsWith(QLatin1String("pos")));
    QVERIFY(elements.at(1).startsWith(QLatin1String("pen")));
    // 80 x 40 units times 0.25 give 20 x 10 mm, but the radius of 4 units stays 4.
    QCOMPARE(elements.at(2), QStringLiteral("size w=20 h=10"));
    QCOMPARE(elements.at(3), QStringLiteral("radius f=4"));

    PvXmlFixture::Reader reader(xml);
    PvItemRoundRect copy(reader.reader());
    QVERIFY(!reader->hasError());
    QCOMPARE(copy.storedRadius(), 4.0);
    QVERIFY(copy.pen() == rect.pen());
    // Comparing the second writing with the first also covers values that no getter is asked for
    // here.
    QCOMPARE(written(copy), xml);

    // Sharp corners write no radius; node 8 sits on the top-right corner.
    PvItemRoundRect sharp(QPointF(80, 40), 0);
    QVERIFY(!written(sharp).contains("radius"));
    QCOMPARE(sharp.nodePos(8), sharp.nodePos(2));
}

void TestRoundRect::radiusNodeNeedsLineOrFill()
{
    EditedDocument edit;
    auto *rect = new PvItemRoundRect(QPointF(40, 20), 5);
    QVERIFY(edit.view.insertItem(rect, QPointF(0, 0)));
    QCOMPARE(rect->nodeCount(), 8);
    QCOMPARE(rect->sceneNodePositions().size(), 8);
    QCOMPARE(rect->viewHandles().size(), 8);
    rect->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    // The pen alone adds the ninth node, on an item already in the view. Count, scene positions
    // and view handles must change together, because index 8 is used with each of them.
    QCOMPARE(rect->nodeCount(), 9);
    QCOMPARE(rect->sceneNodePositions().size(), 9);
    // The radius node lies on the top edge, one radius left of the corner: 40 - 5 = 35.
    QCOMPARE(rect->sceneNodePositions().at(8), QPointF(35, 0));
    QCOMPARE(rect->viewHandles().size(), 9);
    QCOMPARE(rect->referenceNode(8), 2);
}

void TestRoundRect::radiusNodeWinsOverCorner()
{
    PvItemRoundRect rect(QPointF(40, 20), 0);
    // Handles placed by hand, 100 pixels apart, so that just the pair moved together below can
    // overlap.
    QPolygon handles(9);
    for (int i = 0; i < 9; ++i)
        handles[i] = QPoint(100 * i, 0);
    // The radius handle is at (800, 0). A corner 2 pixels from it in x and y is hidden; at 3
    // pixels in x it is shown again.
    handles[2] = QPoint(802, 2);
    QVERIFY(!rect.isNodeVisible(handles, 2));
    QVERIFY(rect.isNodeVisible(handles, 3));
    QVERIFY(rect.isNodeVisible(handles, 8));
    handles[2] = QPoint(803, 0);
    QVERIFY(rect.isNodeVisible(handles, 2));
    // Without the radius handle every node is shown.
    QVERIFY(rect.isNodeVisible(handles.mid(0, 8), 2));

    // Where the handles overlap, a hit goes to the radius node.
    EditedDocument edit;
    // Radius 0 puts node 8 exactly on the top-right corner, node 2.
    auto *framed = edit.radiusRect(0);
    edit.view.setCurrentNode(nullptr, -1);
    const QPolygon shown = framed->viewHandles();
    // nodeAt() answers whether a handle was hit and leaves its index in the view, so
    // hitNodeIndex() is read after each call.
    QVERIFY(framed->nodeAt(shown.at(8) + QPoint(2, -2)));
    QCOMPARE(edit.view.hitNodeIndex(), 8);
    QVERIFY(framed->nodeAt(shown.at(2) + QPoint(3, -3)));
    QCOMPARE(edit.view.hitNodeIndex(), 2);
}

void TestRoundRect::radiusDrag_data()
{
    // The result is the radius in effect at the press minus the x of the drag, held between 0 and
    // 10, half the height. The y part does not count: 4 dragged by (-3, 7) gives 4 + 3 = 7.
    QTest::addColumn<double>("radius");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<double>("result");
    QTest::newRow("far to the left: half the height") << 0.0 << QPointF(-50, 0) << 10.0;
    QTest::newRow("to the right: sharp corners") << 4.0 << QPointF(5, 0) << 0.0;
    // Regression: a drag that left the radius as it was recorded a step.
    QTest::newRow("sharp corners stay sharp: no step") << 0.0 << QPointF(5, 0) << 0.0;
    QTest::newRow("from the radius at the press") << 4.0 << QPointF(-3, 7) << 7.0;
    // The drag starts from the 10 in effect, not from the stored 100, so 10 - 4 = 6.
    QTest::newRow("from a stored radius beyond the sides") << 100.0 << QPointF(4, 0) << 6.0;
}

void TestRoundRect::radiusDrag()
{
    QFETCH(double, radius);
    QFETCH(QPointF, delta);
    QFETCH(double, result);
    EditedDocument edit;
    auto *rect = edit.radiusRect(0);
    // Set apart from the constructor, which would limit 100 to 10 before the test begins.
    rect->setStoredRadius(radius);
    rect->pressNodes(QPoint(-1000, -1000));
    // Each delta is measured from the press, not from the drag before it. Added up, the five parts
    // would come to three times the whole delta, and the row from 4 by -3 would end at 10 instead
    // of 7.
    for (int i = 1; i <= 5; ++i)
        rect->dragNodes(delta * i / 5.0);
    rect->releaseNodes();
    QCOMPARE(rect->storedRadius(), result);
    QCOMPARE(rect->storedWidth(), 40.0);
    QCOMPARE(rect->pos(), QPointF(100, 50));

    // A drag that ends at the radius in effect when it began leaves no step to undo.
    if (result == qMin(radius, 10.0)) {
        QCOMPARE(edit.steps(), 0);
        return;
    }
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Eckenradius ändern"));
    QCOMPARE(edit.step(0)->id(), int(Pv::CornerRadiusCommandId));
    QCOMPARE(edit.step(0)->id(), 11);
    edit.stack()->undo();
    // Undo returns to the radius in effect at the press: a stored 100 comes back as 10.
    QCOMPARE(rect->storedRadius(), qMin(radius, 10.0));
    edit.stack()->redo();
    QCOMPARE(rect->storedRadius(), result);
}

void TestRoundRect::radiusDragChangesOnlyTheRadius()
{
    // A selected corner beside the radius node: only the radius changes while node 8 is current.
    EditedDocument edit;
    auto *rect = edit.radiusRect(0);
    rect->setNodeFlags(PvItemRect::selectedBit(8) | PvItemRect::selectedBit(4));
    rect->pressNodes(QPoint(-1000, -1000));
    rect->dragNodes(QPointF(-6, 3));
    rect->releaseNodes();
    QCOMPARE(rect->storedRadius(), 6.0);
    QCOMPARE(rect->storedWidth(), 40.0);
    QCOMPARE(rect->storedHeight(), 20.0);

    // With the corner current, the corner is dragged.
    edit.view.setCurrentNode(rect, 4);
    // Shift frees the node tool from keeping the proportions, so the sides change independently:
    // 40 - 6 = 34 and 20 + 3 = 23.
    edit.view.setStateFlag(PvView::ShiftDown);
    rect->pressNodes(QPoint(-1000, -1000));
    rect->dragNodes(QPointF(-6, 3));
    rect->releaseNodes();
    QCOMPARE(rect->storedRadius(), 6.0);
    QCOMPARE(rect->storedWidth(), 34.0);
    QCOMPARE(rect->storedHeight(), 23.0);
    // The resize is not folded into the radius step before it.
    QCOMPARE(edit.steps(), 2);
    QCOMPARE(edit.step(1)->text(), QStringLiteral("Knoten verschieben"));
}

void TestRoundRect::typedRadius()
{
    EditedDocument edit;
    auto *rect = edit.radiusRect(2);
    // Measured in the scene: the item is drawn twice as wide.
    rect->setTransform(QTransform::fromScale(2, 1));
    QCOMPARE(rect->radius(), 4.0);
    PvUndoManager *undo = edit.document.ensureUndoManager();
    undo->beginMacro(edit.page, QStringLiteral("Eckenradius des Rechtecks ändern"), false);
    rect->pressNodes(QPoint(0, 0));
    // A typed radius is a scene length. At twice the width, 12 in the scene is 6 in the item.
    rect->setRadius(12);
    rect->releaseNodes();
    undo->endMacro();
    QCOMPARE(rect->storedRadius(), 6.0);
    QCOMPARE(rect->radius(), 12.0);
    QCOMPARE(edit.steps(), 1);
    // The macro is the step on the stack, and the radius command is its one child.
    QCOMPARE(edit.step(0)->childCount(), 1);
    QCOMPARE(edit.step(0)->child(0)->id(), int(Pv::CornerRadiusCommandId));
    edit.stack()->undo();
    QCOMPARE(rect->storedRadius(), 2.0);

    // Without a press there is no snapshot and nothing changes.
    rect->setRadius(8);
    QCOMPARE(rect->storedRadius(), 2.0);
}

void TestRoundRect::typedRadiusNodeValues()
{
    EditedDocument edit;
    auto *rect = edit.radiusRect(0);
    PvUndoManager *undo = edit.document.ensureUndoManager();
    // The x of the current radius node.
    undo->beginMacro(edit.page, QStringLiteral("Knoten X-Position ändern"), false);
    rect->pressNodes(QPoint(0, 0));
    // The right edge is at 100 + 40 = 140, so a node at x 133 means a radius of 7.
    rect->setNodeX(133);
    rect->releaseNodes();
    undo->endMacro();
    QCOMPARE(rect->storedRadius(), 7.0);
    // The distance to its reference node, the top-right corner.
    edit.view.setReferenceNode(rect, 2);
    undo->beginMacro(edit.page, QStringLiteral("Knoten X-Abstand ändern"), false);
    rect->pressNodes(QPoint(0, 0));
    // Three units left of the top-right corner is a radius of 3, whatever it was before.
    rect->setNodeDeltaX(-3);
    rect->releaseNodes();
    undo->endMacro();
    QCOMPARE(rect->storedRadius(), 3.0);
    QCOMPARE(edit.steps(), 2);
    QCOMPARE(edit.step(1)->child(0)->id(), int(Pv::CornerRadiusCommandId));
    edit.stack()->undo();
    QCOMPARE(rect->storedRadius(), 7.0);
}

void TestRoundRect::radiusCommandsMerge()
{
    // Radius steps of one item in one macro number fold into one, which undoes to the radius
    // before the first of them; a new macro number keeps the next step apart.
    EditedDocument edit;
    auto *rect = edit.radiusRect(0);
    // Each drag starts where the one before ended, so the radius goes from 0 to 1, 3 and 6.
    for (int i = 1; i <= 3; ++i) {
        rect->pressNodes(QPoint(-1000, -1000));
        rect->dragNodes(QPointF(-i, 0));
        rect->releaseNodes();
    }
    QCOMPARE(rect->storedRadius(), 6.0);
    QCOMPARE(edit.steps(), 1);
    ++PvCommand::macroCounter;
    rect->pressNodes(QPoint(-1000, -1000));
    rect->dragNodes(QPointF(-1, 0));
    rect->releaseNodes();
    QCOMPARE(edit.steps(), 2);
    // Takes back the last drag, from 7 to 6. The next undo takes back the three merged ones
    // together.
    edit.stack()->undo();
    QCOMPARE(rect->storedRadius(), 6.0);
    edit.stack()->undo();
    QCOMPARE(rect->storedRadius(), 0.0);
}

void TestRoundRect::nodeToolConstraints_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QSizeF>("size");
    // The corner moves 20 to the right, which makes 60 x 20. Keeping 2 : 1 turns that into 60 x
    // 30, and the rectangle tool makes a square of the shorter side, 20.
    QTest::newRow("node tool keeps the proportions") << int(Pv::ToolNode) << false << QSizeF(60, 30);
    QTest::newRow("node tool with Shift is free") << int(Pv::ToolNode) << true << QSizeF(60, 20);
    QTest::newRow("rectangle tool keeps it square") << int(Pv::ToolRect) << false << QSizeF(20, 20);
}

void TestRoundRect::nodeToolConstraints()
{
    QFETCH(int, tool);
    QFETCH(bool, shift);
    QFETCH(QSizeF, size);
    EditedDocument edit;
    edit.view.setTool(Pv::ToolState(tool));
    edit.view.setStateFlag(PvView::ShiftDown, shift);
    auto *rect = edit.radiusRect(0);
    rect->setNodeFlags(PvItemRect::selectedBit(4));
    edit.view.setCurrentNode(rect, 4);
    rect->pressNodes(QPoint(-1000, -1000));
    rect->dragNodes(QPointF(20, 0));
    rect->releaseNodes();
    QCOMPARE(QSizeF(rect->storedWidth(), rect->storedHeight()), size);
}

void TestRoundRect::copyAndOutline()
{
    EditedDocument edit;
    auto *rect = edit.radiusRect(5);
    rect->setBrush(PvBrush(Qt::yellow));
    rect->setTransform(QTransform().rotate(20));
    PvItem *copy = rect->clone(nullptr);
    auto *round = dynamic_cast<PvItemRoundRect *>(copy);
    QVERIFY(round);
    // A copy gets an id of its own, while radius, selected nodes, transform and fill are taken
    // over.
    QVERIFY(round->id() != rect->id());
    QCOMPARE(round->storedRadius(), 5.0);
    QCOMPARE(round->nodeFlags(), rect->nodeFlags());
    QCOMPARE(round->transform(), rect->transform());
    QVERIFY(!(round->brush() != rect->brush()));
    QVERIFY(round->canConvertToPath());
    // The snap and origin targets: the nine handles, then the outline's nodes.
    const QPolygonF handles = rect->handlePolygon(false);
    QVERIFY(handles.size() > 9);
    // With true the list begins at the middle of the rectangle, taken through the rotation.
    QCOMPARE(rect->handlePolygon(true).first(), rect->mapToScene(QPointF(20, 10)));
    // The caller owns the clone.
    delete copy;
}

// The class is declared in a .cpp file, so its moc output is included after this line.
PV_TEST_MAIN(TestRoundRect)
#include "tst_roundrect.moc"
