/*
 * Checks PvItemPolygon from drawing to undo: the line, curve and freehand tools, hitting,
 * selecting and dragging nodes, the path commands, combining, splitting and breaking, XML,
 * painting, and the conversion of other shapes into polygons. Small builders (polyline, squares,
 * lens, wave) supply paths with known element numbers, and EditedDocument puts them into a current
 * view at 100 %. Gestures run as press, dragNodes, releaseNodes, with the view holding the hit
 * node, active node, current node and flags between the calls; the tests set these by hand where
 * the view would. The number, text and id of the undo steps show what an operation recorded, and
 * items are looked up by id after an undo because deletion may have replaced them.
 */
#include "PvTest.h"

#include "PathCommand.h"
#include "PolygonNodeCommand.h"
#include "PvCommand.h"
#include "PvCommandIds.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemEllipse.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvPage.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "PvXmlFixture.h"
#include "PvXmlKeywords.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QUndoStack>

#include <cmath>

namespace {

// A document shown at 100 % in an edit view that is current for the fixture's lifetime.
struct EditedDocument
{
    EditedDocument()
    {
        view.setPage(page);
        view.setDpi(PvView::baseDpi);
        view.pushCurrentView();
    }
    // The view is popped while it is still alive; the members are destroyed only after this body.
    ~EditedDocument() { view.popCurrentView(); }

    // Asks for the undo manager without creating one, so a document in which nothing was recorded
    // gives 0.
    int steps() const
    {
        return document.undoManager() && document.undoManager()->stack() ? document.undoManager()->stack()->count()
                                                                           : 0;
    }
    // Uses the undo manager unchecked, so a step must already have been recorded. QUndoStack
    // returns null for an index outside the stack.
    const QUndoCommand *step(int index) const { return document.undoManager()->stack()->command(index); }
    QUndoStack *stack() { return document.ensureUndoManager()->stack(); }

    // Inserts an item with a black pen, and a green brush if the path is closed. Inserting pushes
    // no undo step, so the counts in the tests start at 0. With the default position, element (50,
    // 0) lies at scene point (150, 100).
    PvItemPolygon *add(const PvPolygonPath &path, const QPointF &pos = QPointF(100, 100))
    {
        auto *item = new PvItemPolygon(path);
        item->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
        if (path.isClosed())
            item->setBrush(PvBrush(Qt::green));
        view.insertItem(item, pos);
        return item;
    }

    // The device pixel of element i, as the node tool computes it.
    QPoint device(const PvItemPolygon *item, int i) const
    {
        QPointF scene = item->nodePos(i);
        // With pixel hinting the node's place is aligned first; without the same step here the
        // computed pixel could miss the one the item uses.
        if (view.testStateFlag(PvView::PixelHinting))
            scene = view.alignToPixel(scene, false);
        return view.mapFromScene(scene);
    }

    // A press as the node tool gives it; the view then takes the grabbed element as its current
    // node and drops the other marks when the press selected a new node.
    void press(PvItemPolygon *item, const QPoint &viewPoint)
    {
        // These flags are results of a single press. They are cleared so that a check afterwards
        // sees this press and not an earlier one. CtrlDown and MultiNodeSelection are input and
        // stay as the test set them.
        for (PvView::StateFlag flag : {PvView::NodeSelectionReplaced, PvView::NodeDragging, PvView::PathDragging,
                                       PvView::NodeAlreadySelected})
            view.setStateFlag(flag, false);
        // With the current node cleared, nodeItem() is null after a press that grabs nothing,
        // which pressOnALineGrabsNothing relies on.
        view.setCurrentNode(nullptr, -1);
        item->pressNodes(viewPoint);
        if (view.nodeItem())
            view.setCurrentNode(view.nodeItem(), view.hitNodeIndex());
        // With false the node just pressed keeps its mark and the others lose theirs; the tests
        // pass true where all marks have to go.
        if (view.testStateFlag(PvView::NodeSelectionReplaced))
            item->deselectNodes(false);
    }

    // page is taken from document and so must follow it; the view comes last and is destroyed
    // before the page it shows.
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
};

// The first point becomes a move, the others lines. Closing adds an element back at the start when
// the last point lies elsewhere, so four corners give 5 elements.
PvPolygonPath polyline(const QList<QPointF> &points, bool closed = false)
{
    PvPolygonPath path;
    for (int i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.moveTo(points.at(i));
        else
            path.lineTo(points.at(i));
    }
    if (closed)
        path.close();
    return path;
}

// A closed path of square subpaths of side 20, each 40 to the right of the last.
PvPolygonPath squares(int count)
{
    PvPolygonPath path;
    for (int k = 0; k < count; ++k) {
        // Square 0 spans x from 0 to 20, square 1 from 40 to 60, square 2 from 80 to 100. Each has
        // 5 elements, so the second one starts at element 5.
        const double x = 40.0 * k;
        PvPolygonPath square = polyline({{x, 0}, {x + 20, 0}, {x + 20, 20}, {x, 20}}, true);
        path = path.merged(square, nullptr, nullptr);
    }
    return path;
}

// Move, a cubic to (60, 0) and a cubic back to (0, 0), closed: 7 elements, node 3 smooth, node 6
// the closing twin of node 0.
PvPolygonPath lens()
{
    PvPolygonPath path;
    path.moveTo(QPointF(0, 0));
    // The node is marked smooth although its handles, (40, -30) and (40, 30), do not lie on one
    // line through (60, 0). dragSmoothHandleAlignsTheOther can therefore see the alignment come
    // about.
    path.cubicTo(QPointF(20, -30), QPointF(40, -30), QPointF(60, 0), NodeSmooth);
    // This cubic already ends on the start point, so closing adds no element: 1 + 3 + 3 = 7.
    path.cubicTo(QPointF(40, 30), QPointF(20, 30), QPointF(0, 0));
    path.close();
    return path;
}

// An open path of three cubics along the x axis, nodes 0, 3, 6 and 9.
PvPolygonPath wave()
{
    PvPolygonPath path;
    path.moveTo(QPointF(0, 0));
    path.cubicTo(QPointF(10, -20), QPointF(30, -20), QPointF(40, 0));
    path.cubicTo(QPointF(50, 20), QPointF(70, 20), QPointF(80, 0));
    path.cubicTo(QPointF(90, -20), QPointF(110, -20), QPointF(120, 0));
    return path;
}

// Compares each coordinate on its own with an absolute tolerance, for points that went through a
// rotation, a scaling or a curve calculation.
bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-6)
{
    return std::fabs(a.x() - b.x()) < tolerance && std::fabs(a.y() - b.y()) < tolerance;
}

// Lists nodes and control points alike, in item coordinates. Element types and node flags are left
// out, so tests that care about those check them separately.
QList<QPointF> positions(const PvPolygonPath &path)
{
    QList<QPointF> result;
    for (int i = 0; i < path.elementCount(); ++i)
        result << path.elementPosition(i);
    return result;
}

// Nothing is promised about the order, so callers pick an item by whether it is closed, or sort
// the list.
QList<PvItemPolygon *> polygonsOf(PvPage *page)
{
    QList<PvItemPolygon *> result;
    for (PvItem *item : page->topLevelItems()) {
        if (auto *polygon = dynamic_cast<PvItemPolygon *>(item))
            result << polygon;
    }
    return result;
}

enum Ending { RightButton, DoubleClick };

} // namespace

class TestPolygon : public QObject
{
    Q_OBJECT
private slots:
    void drawWithLineAndCurveTools_data();
    void drawWithLineAndCurveTools();
    void singleClickDrawsNothing();
    void freehandThreshold_data();
    void freehandThreshold();
    void freehandStrokeBecomesCurves();
    void elementsBothWays();
    void paintsTheFillOnlyWhenClosed();
    void nodeQueries();
    void bakeTransformKeepsTheShape();

    void nodeHitRectangle_data();
    void nodeHitRectangle();
    void clickSelectsAndCtrlClickDeselects();
    void controlPointsOfTheHandleNodeOnly();
    void pressOnALineGrabsNothing();
    void rubberBandSelection();
    void nodeMarksAndHandles();
    void dragSelectedNodesWithTheirControlPoints();
    void dragSmoothHandleAlignsTheOther();
    void typedCoordinates();
    void bendACubic();

    void commands_data();
    void commands();
    void undoDeletionRestoresTheItem();
    void commandInMacroHasNoText();
    void pathCommandOfDeletedItemDoesNothing();
    void combineAndJoin();
    void splitThreeSubpaths();
    void breakPolygon();
    void deletePolygonNodes();
    void nothingWithoutEditView();
    void convertToPath_data();
    void convertToPath();
};

void TestPolygon::drawWithLineAndCurveTools_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QString>("text");
    // The element counts follow from three clicked points A, B and C. Lines give 3 elements, or 4
    // with the closing one. The curve tool uses three elements for each segment after the move: 1
    // + 2 * 3 = 7 open and 1 + 3 * 3 = 10 closed.
    QTest::newRow("right button leaves a polyline") << int(Pv::ToolLine) << int(RightButton) << false << 3
                                                    << QStringLiteral("Polylinie zeichnen");
    QTest::newRow("double click closes it") << int(Pv::ToolLine) << int(DoubleClick) << true << 4
                                            << QStringLiteral("Polygon zeichnen");
    QTest::newRow("curve tool makes straight cubics") << int(Pv::ToolCurve) << int(RightButton) << false << 7
                                                      << QStringLiteral("Polylinie zeichnen");
    QTest::newRow("closed curve") << int(Pv::ToolCurve) << int(DoubleClick) << true << 10
                                  << QStringLiteral("Polygon zeichnen");
}

void TestPolygon::drawWithLineAndCurveTools()
{
    QFETCH(int, tool);
    QFETCH(int, ending);
    QFETCH(bool, closed);
    QFETCH(int, elements);
    QFETCH(QString, text);
    EditedDocument edit;
    // A filled selection gives the view a current brush.
    auto *filled = new PvItemEllipse(0, QPointF(10, 10), true, 0);
    filled->setBrush(PvBrush(Qt::red));
    edit.view.insertItem(filled, QPointF(500, 500));
    edit.view.selectItem(filled);
    edit.view.updateCurrentStyle(false);
    edit.view.clearSelection(false);
    QCOMPARE(edit.view.currentBrush().style, PvBrush::SolidFill);
    // Created after the style was set up, so it counts only the signals sent while drawing.
    QSignalSpy styles(&edit.view, &PvViewEdit::styleChanged);

    edit.view.setTool(Pv::ToolState(tool));
    // This flag decides at the end whether the shape is closed, so it must start cleared for the
    // right-button rows.
    edit.view.setStateFlag(PvView::DoubleClicked, false);
    auto *item = new PvItemPolygon(0);
    // Kept because undo deletes the item, and redo is expected to bring it back under the same id.
    const int id = item->id();
    edit.view.setItemInProgress(item);
    // First release at A, then presses at B and C with the mouse moving between them.
    item->place(QPointF(100, 100));
    QCOMPARE(item->page(), edit.page);
    // Placing gives two nodes, the fixed start and a loose end that follows the mouse. The loose
    // end is the hit node, number 1.
    QCOMPARE(item->nodeCount(), 2);
    QCOMPARE(edit.view.hitNodeIndex(), 1);
    // Moves the loose end to the mouse position without adding a node.
    item->startCreate(QPointF(180, 100));
    QCOMPARE(item->nodePos(1), QPointF(180, 100));
    // Fixes the loose end as B and adds a new one after it, which becomes the current node 2 with
    // node 1 as its reference.
    item->appendNode(nullptr, 0);
    QCOMPARE(item->nodeCount(), 3);
    QCOMPARE(edit.view.nodeItem(), item);
    QCOMPARE(edit.view.nodeIndex(), 2);
    QCOMPARE(edit.view.refNodeIndex(), 1);
    item->startCreate(QPointF(180, 140));
    item->appendNode(nullptr, 0);
    if (ending == DoubleClick)
        edit.view.setStateFlag(PvView::DoubleClicked);
    // The path now has A, B, C and a loose end left on C. Finishing removes that extra node, so an
    // open line is left with 3 elements.
    QVERIFY(item->finishPlacement());

    QCOMPARE(item->isClosed(), closed);
    QCOMPARE(item->nodeCount(), elements);
    QCOMPARE(item->nodePos(0), QPointF(100, 100));
    QCOMPARE(item->tagName(), closed ? QStringLiteral("polygon") : QStringLiteral("polyline"));
    QCOMPARE(item->hasBrush(), closed);
    // Only a closed shape takes over the view's brush, and only then is a style change reported.
    QCOMPARE(styles.count(), closed ? 1 : 0);
    QCOMPARE(edit.view.hitNodeIndex(), 0);
    QCOMPARE(edit.view.refNodeIndex(), 1);
    if (tool == Pv::ToolCurve) {
        // Control points at a quarter and three quarters of each segment; the first node selected.
        const PvPolygonPath &path = item->path();
        QCOMPARE(path.elementType(1), int(QPainterPath::CurveToElement));
        // Between (100, 100) and (180, 100) a quarter of the way is x = 120 and three quarters is
        // x = 160. On the way down from y = 100 to y = 140 the same rule gives 110 and 130.
        QCOMPARE(item->nodePos(1), QPointF(120, 100));
        QCOMPARE(item->nodePos(2), QPointF(160, 100));
        QCOMPARE(item->nodePos(4), QPointF(180, 110));
        QCOMPARE(item->nodePos(5), QPointF(180, 130));
        QVERIFY(path.hasNodeFlags(0, NodeSelected));
        if (closed)
            QCOMPARE(path.elementType(7), int(QPainterPath::CurveToElement));
    } else {
        QCOMPARE(item->nodePos(2), QPointF(180, 140));
    }
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), text);
    // Copied before undo, since item must not be used once it has been deleted.
    const QList<QPointF> drawn = positions(item->path());
    edit.stack()->undo();
    QVERIFY(!PvItem::itemById(id));
    // Redo builds the item anew, so it is fetched by id and its path compared with the copy.
    edit.stack()->redo();
    auto *again = dynamic_cast<PvItemPolygon *>(PvItem::itemById(id));
    QVERIFY(again);
    QCOMPARE(again->isClosed(), closed);
    QCOMPARE(positions(again->path()), drawn);
    QCOMPARE(again->nodeCount(), elements);
}

void TestPolygon::singleClickDrawsNothing()
{
    EditedDocument edit;
    edit.view.setTool(Pv::ToolLine);
    auto *item = new PvItemPolygon(0);
    const int id = item->id();
    item->place(QPointF(50, 50));
    // After one click only the start and its loose end exist. Finishing then returns false,
    // deletes the item and records nothing.
    QVERIFY(!item->finishPlacement());
    QVERIFY(!PvItem::itemById(id));
    QCOMPARE(edit.steps(), 0);
    QVERIFY(edit.page->topLevelItems().isEmpty());
}

void TestPolygon::freehandThreshold_data()
{
    QTest::addColumn<QPointF>("moved");
    QTest::addColumn<bool>("added");
    // A move counts once it exceeds 3 on one axis. Both axes are judged separately: (3, 3) is
    // about 4.2 long and is still dropped, while (3.5, 0) is taken.
    QTest::newRow("3 in both directions") << QPointF(3, 3) << false;
    QTest::newRow("3 back in both directions") << QPointF(-3, -3) << false;
    QTest::newRow("3.5 in x") << QPointF(3.5, 0) << true;
    QTest::newRow("3.5 back in y") << QPointF(0, -3.5) << true;
}

void TestPolygon::freehandThreshold()
{
    QFETCH(QPointF, moved);
    QFETCH(bool, added);
    EditedDocument edit;
    edit.view.setTool(Pv::ToolFreeLine);
    auto *item = new PvItemPolygon(0);
    item->place(QPointF(100, 100));
    const QPointF start(120, 100);
    // Lies 20 away from the placed point, well past the threshold, so it becomes the node that the
    // next move is measured from.
    item->appendNode(&start, 3);
    const int before = item->nodeCount();
    const QPointF next = start + moved;
    item->appendNode(&next, 3);
    QCOMPARE(item->nodeCount(), before + (added ? 1 : 0));
    // The current node is the last one whether or not the move added a node.
    QCOMPARE(edit.view.nodeIndex(), item->nodeCount() - 1);
}

void TestPolygon::freehandStrokeBecomesCurves()
{
    EditedDocument edit;
    edit.view.setTool(Pv::ToolFreeLine);
    auto *item = new PvItemPolygon(0);
    item->place(QPointF(100, 100));
    for (int i = 1; i <= 24; ++i) {
        // Each point is 5 further along x than the one before, more than the threshold of 3, so
        // none is dropped on the way.
        const QPointF p(100 + 5 * i, 100 + 20 * std::sin(i / 4.0));
        // The last point comes with a threshold of 0, so that the stroke ends exactly where the
        // mouse was released.
        item->appendNode(&p, i == 24 ? 0 : 3);
    }
    QVERIFY(item->finishPlacement());
    QVERIFY(!item->isClosed());
    // Finishing replaces the straight pieces by fitted cubics. Only the two ends are compared with
    // the drawn points, since the fit may pass near the others.
    QCOMPARE(item->path().elementType(1), int(QPainterPath::CurveToElement));
    QVERIFY(near(item->nodePos(0), QPointF(100, 100)));
    QVERIFY(near(item->nodePos(item->nodeCount() - 1), QPointF(220, 100 + 20 * std::sin(6.0))));
    QCOMPARE(edit.steps(), 1);
}

void TestPolygon::elementsBothWays()
{
    PvPolygonPath curved = lens();
    PvItemPolygon polygon(curved);
    polygon.setPen(PvPen(PvPen::DashLine, 2.0, Qt::red, Pv::noColor));
    polygon.setBrush(PvBrush(Qt::green));
    polygon.setPos(40, 20);
    PvItemPolygon line(polyline({{0, 0}, {40, 0}, {40, 40}}));
    line.setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    line.setBrush(PvBrush(Qt::green)); // an open line is never filled, so no brush is written
    const QByteArray xml = PvXmlFixture::write([&](PvXmlStreamWriter &writer) {
        writer.writeStartElement(PvXmlKeywords::Items);
        polygon.writeElement(writer);
        line.writeElement(writer);
        writer.writeEndElement();
    });
    QVERIFY2(xml.contains("<polygon>") && xml.contains("<polyline>"), xml);
    // Two items were given a brush but only one is written, the one of the closed polygon.
    QCOMPARE(xml.count("<brush"), 1);
    QCOMPARE(xml.count("<points>"), 2);
    QVERIFY2(xml.contains("flags=\"1\""), xml);

    PvDocument copy;
    PvPage *page = copy.pageAt(0);
    PvXmlFixture::Reader reader(xml);
    PvPage::readItems(reader.reader(), page->scene(), nullptr, nullptr, nullptr, 0.0);
    QVERIFY(!reader->hasError());
    const QList<PvItemPolygon *> read = polygonsOf(page);
    QCOMPARE(read.size(), 2);
    // The two items are told apart by whether they are closed, so the test does not depend on the
    // order in which the page lists them.
    PvItemPolygon *readPolygon = read.at(0)->isClosed() ? read.at(0) : read.at(1);
    PvItemPolygon *readLine = read.at(0)->isClosed() ? read.at(1) : read.at(0);
    QVERIFY(readPolygon->isClosed());
    QVERIFY(!readLine->isClosed());
    QCOMPARE(positions(readPolygon->path()), positions(polygon.path()));
    // The whole flag value is compared, so the smooth mark must come back and no other mark with
    // it.
    QCOMPARE(readPolygon->path().nodeFlags(3), quint8(NodeSmooth));
    QCOMPARE(readPolygon->pos(), QPointF(40, 20));
    QVERIFY(readPolygon->hasBrush());
    QVERIFY(readPolygon->pen() == polygon.pen());
    QCOMPARE(positions(readLine->path()), positions(line.path()));
    QVERIFY(!readLine->hasBrush());
    QCOMPARE(readLine->displayName(), QStringLiteral("Polylinie"));
    QCOMPARE(readPolygon->displayName(), QStringLiteral("Polygon"));
}

void TestPolygon::paintsTheFillOnlyWhenClosed()
{
    // Without an edit view, as printing and export paint.
    for (bool closed : {true, false}) {
        PvItemPolygon item(polyline({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, closed));
        const PvPen pen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor);
        const PvBrush red(Qt::red);
        item.replaceStyle(&pen, &red); // a brush also on the open line, as a file may give it
        QImage image(120, 70, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // The shift leaves room for the pen outside the shape, whose corner (0, 0) now falls
            // on image point (10, 10).
            painter.translate(10, 10);
            item.paint(&painter, nullptr, nullptr);
        }
        // Image point (60, 35) is (50, 25) in the item, the middle of the shape: red if it was
        // filled and white if not.
        QCOMPARE(image.pixelColor(60, 35) == QColor(Qt::red), closed);
        // The line along the top.
        QVERIFY(image.pixelColor(60, 9) != QColor(Qt::white) || image.pixelColor(60, 10) != QColor(Qt::white));
    }
}

void TestPolygon::nodeQueries()
{
    PvItemPolygon item(lens());
    item.setPos(10, 0);
    QCOMPARE(item.nodeCount(), 7);
    // In a closed path whose last node lies on the first, the last one stands for both: node 6
    // here and not node 0.
    QCOMPARE(item.initialNode(), 6);
    QVERIFY(!item.isAnchorNode(0)); // its closing twin stands for it
    QVERIFY(!item.isAnchorNode(1));
    QVERIFY(item.isAnchorNode(3));
    QVERIFY(item.isAnchorNode(6));
    // The reference is the node before, with control points skipped. Going back from node 3 leads
    // to node 0, which is given as its twin 6.
    QCOMPARE(item.referenceNode(3), 6); // node 0, replaced by its twin
    QCOMPARE(item.referenceNode(6), 3);
    QCOMPARE(item.referenceNode(0), 3);
    // nodePos() adds the item's position, 60 + 10, while firstPoint() below stays in item
    // coordinates.
    QCOMPARE(item.nodePos(3), QPointF(70, 0));
    // An index past the last element gives a default point instead of reading beyond the path.
    QCOMPARE(item.nodePos(7), QPointF());
    QCOMPARE(item.firstPoint(), QPointF(0, 0));
    QCOMPARE(item.geometryRect(), item.path().boundingRect());
    // The geometry covers the curve alone, whereas the bounding rectangle must also take in the
    // control points, which lie outside it.
    QVERIFY(item.boundingRect().contains(item.path().painterPath().controlPointRect()));
    const QPolygonF handles = item.handlePolygon(false);
    QVERIFY(handles.size() > 9);
    QVERIFY(handles.contains(item.nodePos(3)));

    PvItemPolygon open(polyline({{0, 0}, {10, 0}, {10, 10}}));
    QCOMPARE(open.initialNode(), 0);
    QVERIFY(open.isAnchorNode(0));
    // The first node of an open line has none before it, so its reference is the one after. Node 2
    // again takes the one before.
    QCOMPARE(open.referenceNode(0), 1);
    QCOMPARE(open.referenceNode(2), 1);
}

void TestPolygon::bakeTransformKeepsTheShape()
{
    PvItemPolygon item(lens());
    item.setPos(30, 40);
    item.setTransform(QTransform().rotate(30).scale(2, 1));
    // Taken in scene coordinates, which must be the same before and after, while the item's own
    // path changes.
    const PvPolygonPath before = item.scenePolygonPath();
    // Works the transform into the path's elements and resets it to identity; the item's position
    // is not part of it.
    item.bakeTransform();
    QVERIFY(item.transform().isIdentity());
    QCOMPARE(item.pos(), QPointF(30, 40));
    const PvPolygonPath after = item.scenePolygonPath();
    for (int i = 0; i < before.elementCount(); ++i)
        QVERIFY(near(after.elementPosition(i), before.elementPosition(i)));
    QCOMPARE(item.path().nodeFlags(3), quint8(NodeSmooth));
}

void TestPolygon::nodeHitRectangle_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("hit");
    QTest::newRow("on the node") << QPoint(0, 0) << true;
    // The hit area runs from -5 to +4 on both axes with its borders included, 10 by 10 pixels, so
    // it reaches one pixel further to the left and up.
    QTest::newRow("top-left border") << QPoint(-5, -5) << true;
    QTest::newRow("bottom-right border") << QPoint(4, 4) << true;
    QTest::newRow("one past the left") << QPoint(-6, 0) << false;
    QTest::newRow("one past the right") << QPoint(5, 0) << false;
    QTest::newRow("one past the bottom") << QPoint(0, 5) << false;
}

void TestPolygon::nodeHitRectangle()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, hit);
    EditedDocument edit;
    PvItemPolygon *item = edit.add(polyline({{0, 0}, {60, 0}, {60, 60}}));
    // Both indices start at -1 because a miss leaves them untouched, which the checks below depend
    // on.
    edit.view.setHitNodeIndex(-1);
    edit.view.setActiveNodeIndex(-1);
    QCOMPARE(item->nodeAt(edit.device(item, 1) + offset), hit);
    QCOMPARE(edit.view.hitNodeIndex(), hit ? 1 : -1);
    QCOMPARE(edit.view.activeNodeIndex(), hit ? 1 : -1);
}

void TestPolygon::clickSelectsAndCtrlClickDeselects()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(polyline({{0, 0}, {60, 0}, {60, 60}}));
    // Each press raises this counter. Drags that share its value can be merged into one undo step.
    const int macro = PvCommand::macroCounter;
    edit.press(item, edit.device(item, 2));
    QCOMPARE(edit.view.nodeItem(), item);
    QCOMPARE(edit.view.activeNodeIndex(), 2);
    // The reference for dragging is the grabbed node in scene coordinates: (60, 60) plus the
    // item's position (100, 100).
    QCOMPARE(edit.view.dragRefPos(), QPointF(160, 160));
    QVERIFY(item->isNodeSelected(2));
    QVERIFY(edit.view.testStateFlag(PvView::NodeSelectionReplaced));
    QVERIFY(edit.view.testStateFlag(PvView::NodeDragging));
    QVERIFY(PvCommand::macroCounter > macro);
    item->releaseNodes();
    // The copy of the item kept for a drag is let go at release, and since nothing was dragged no
    // step is recorded.
    QVERIFY(!item->itemSave());

    // press() does not clear this flag, so it holds for the following presses until it is switched
    // off.
    edit.view.setStateFlag(PvView::CtrlDown);
    edit.press(item, edit.device(item, 2));
    QVERIFY(edit.view.testStateFlag(PvView::NodeAlreadySelected));
    // With Ctrl, pressing a selected node only removes its mark; nothing is grabbed for dragging.
    QVERIFY(!item->isNodeSelected(2));
    QVERIFY(!edit.view.testStateFlag(PvView::NodeDragging));
    item->releaseNodes();
    // Ctrl adds nodes to the selection.
    edit.press(item, edit.device(item, 0));
    edit.press(item, edit.device(item, 1));
    QVERIFY(item->isNodeSelected(0) && item->isNodeSelected(1));
    edit.view.setStateFlag(PvView::CtrlDown, false);
    // Deselecting the item's selection clears its nodes.
    item->setSelected(true);
    item->setSelected(false);
    QVERIFY(!item->isNodeSelected(0) && !item->isNodeSelected(1));
    // Selecting and deselecting nodes never reached the undo stack.
    QCOMPARE(edit.steps(), 0);
}

void TestPolygon::controlPointsOfTheHandleNodeOnly()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(lens());
    // Node 3 selected as the handle node: its handles 2 and 4 can be grabbed.
    edit.press(item, edit.device(item, 3));
    QCOMPARE(edit.view.activeNodeIndex(), 3);
    item->releaseNodes();
    QVERIFY(item->nodeAt(edit.device(item, 4)));
    QCOMPARE(edit.view.hitNodeIndex(), 4);
    // Hitting a handle changes only the hit node. The active node stays 3, since that is the node
    // whose handles are shown.
    QCOMPARE(edit.view.activeNodeIndex(), 3);
    QVERIFY(item->isNodeSelected(4)); // shown as selected beside its node
    QVERIFY(!item->isNodeSelected(0));
    // With several nodes selected no control point is grabbed.
    edit.view.setStateFlag(PvView::MultiNodeSelection);
    edit.view.setHitNodeIndex(-1);
    QVERIFY(!item->nodeAt(edit.device(item, 4)));
    edit.view.setStateFlag(PvView::MultiNodeSelection, false);

    // The start node of the closed path shows the second control point of the closing cubic.
    item->deselectNodes(true);
    edit.press(item, edit.device(item, 0));
    QCOMPARE(edit.view.activeNodeIndex(), 6); // the closing twin lies on top and wins
    item->releaseNodes();
    // 0 and 6 are the same point of the closed path, so both must offer the same two handles: 5,
    // which ends the closing cubic, and 1, which begins the first one.
    for (int handle : {0, 6}) {
        edit.view.setActiveNodeIndex(handle);
        edit.view.setHitNodeIndex(-1);
        QVERIFY(item->nodeAt(edit.device(item, 5)));
        QCOMPARE(edit.view.hitNodeIndex(), 5);
        QVERIFY(item->nodeAt(edit.device(item, 1)));
        QCOMPARE(edit.view.hitNodeIndex(), 1);
    }
}

void TestPolygon::pressOnALineGrabsNothing()
{
    EditedDocument edit;
    PvItemPolygon *line = edit.add(polyline({{0, 0}, {100, 0}, {100, 100}}));
    // The middle of the first line, 50 pixels from the nodes at both ends, so no node's hit area
    // reaches it.
    edit.press(line, edit.view.mapFromScene(QPointF(150, 100)));
    QVERIFY(!edit.view.nodeItem());
    QVERIFY(!edit.view.testStateFlag(PvView::PathDragging));
    line->releaseNodes();

    // A cubic under the press is grabbed for bending.
    PvItemPolygon *curve = edit.add(lens(), QPointF(300, 300));
    // The two cubics of the lens are equally long, so a quarter of the whole path is the middle of
    // the first one, about (30, -22.5) in the item.
    const QPointF onCurve = curve->mapToScene(curve->path().painterPath().pointAtPercent(0.25));
    edit.press(curve, edit.view.mapFromScene(onCurve));
    QCOMPARE(edit.view.nodeItem(), curve);
    QVERIFY(edit.view.testStateFlag(PvView::PathDragging));
    // The grabbed cubic is named by the element it ends in, here node 3.
    QCOMPARE(PvItemPolygon::grabbedCurveEnd(), 3);
    // The press lies near parameter 0.5, but it was rounded to a whole pixel, so only a range is
    // checked.
    QVERIFY(PvItemPolygon::grabParameter() > 0.2 && PvItemPolygon::grabParameter() < 0.8);
    curve->releaseNodes();
}

void TestPolygon::rubberBandSelection()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(polyline({{0, 0}, {40, 0}, {80, 0}, {120, 0}}));
    // path() returns a const reference to the item's own path. The cast lets a test set marks
    // there directly, without a press and without an undo step.
    auto *path = const_cast<PvPolygonPath *>(&item->path());
    path->setNodeFlags(3, NodeSelected); // selected before the rubber band
    const QPoint a = edit.device(item, 0);
    // The nodes lie at x = 100, 140, 180 and 220 in the scene. With a margin of 10 pixels the band
    // takes the first three and stops short of node 3.
    item->selectNodesInRect(QRect(a - QPoint(10, 10), edit.device(item, 2) + QPoint(10, 10)));
    QVERIFY(item->isNodeSelected(0) && item->isNodeSelected(1) && item->isNodeSelected(2));
    QVERIFY(item->isNodeSelected(3));
    // Shrunk back over node 2: what the band took goes, what was selected before stays.
    item->selectNodesInRect(QRect(a - QPoint(10, 10), edit.device(item, 1) + QPoint(10, 10)));
    QVERIFY(item->isNodeSelected(1));
    QVERIFY(!item->isNodeSelected(2));
    QVERIFY(item->isNodeSelected(3));
    // The press of the next gesture ends the band: its bits go.
    item->pressNodes(QPoint(-1000, -1000));
    item->releaseNodes();
    QVERIFY(!item->path().hasNodeFlags(0, NodeRubberBand));
}

void TestPolygon::nodeMarksAndHandles()
{
    EditedDocument edit;
    // Without hinting device() maps the nodes directly, with no alignment in between.
    edit.view.setStateFlag(PvView::PixelHinting, false);
    PvItemPolygon *item = edit.add(polyline({{0, 0}, {50, 0}, {100, 0}}));
    const QColor background(Qt::black);
    const QRect area(edit.device(item, 0) - QPoint(20, 20), edit.device(item, 2) + QPoint(20, 20));
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(background);
    {
        QPainter painter(&image);
        // paintNodes() draws in view coordinates; the shift puts the corner of the chosen area on
        // the image's origin.
        painter.translate(-area.topLeft());
        item->paintNodes(&painter);
    }
    // The width of the mark on the node's row, in pixels.
    const auto markWidth = [&](int i) {
        const QPoint c = edit.device(item, i) - area.topLeft();
        int left = c.x();
        int right = c.x();
        while (image.pixelColor(left - 1, c.y()) != background)
            --left;
        while (image.pixelColor(right + 1, c.y()) != background)
            ++right;
        return right - left + 1;
    };
    // The marks differ by their place in the path: the first node is drawn smallest, inner ones
    // larger and the last one largest. Where the first and last node coincide, both can still be
    // seen.
    QCOMPARE(markWidth(0), 4);
    QCOMPARE(markWidth(1), 6);
    QCOMPARE(markWidth(2), 8);

    // The handles of the handle node: those of the cubics that end and start at it.
    PvItemPolygon *curve = edit.add(wave(), QPointF(100, 300));
    edit.press(curve, edit.device(curve, 3));
    curve->releaseNodes();
    // The control points lie up to 20 off the axis, well within the margins of 40 and 60.
    const QRect curveArea(edit.device(curve, 0) - QPoint(40, 60), edit.device(curve, 9) + QPoint(40, 60));
    QImage handles(curveArea.size(), QImage::Format_RGB32);
    handles.fill(background);
    {
        QPainter painter(&handles);
        painter.translate(-curveArea.topLeft());
        curve->paintNodes(&painter);
    }
    const auto inked = [&](int i) {
        return handles.pixelColor(edit.device(curve, i) - curveArea.topLeft()) != background;
    };
    // Elements 1 and 2 belong to the cubic that ends in node 3, and 4 and 5 to the one that starts
    // there. Elements 7 and 8 belong to the last cubic, which does not touch node 3.
    for (int i : {1, 2, 4, 5})
        QVERIFY2(inked(i), qPrintable(QString::number(i)));
    QVERIFY(!inked(7));
    QVERIFY(!inked(8));
    // With several nodes selected none is shown.
    edit.view.setStateFlag(PvView::MultiNodeSelection);
    // Cleared first, or the handles from the previous paint would still be in the image.
    handles.fill(background);
    {
        QPainter painter(&handles);
        painter.translate(-curveArea.topLeft());
        curve->paintNodes(&painter);
    }
    QVERIFY(!inked(4));
}

void TestPolygon::dragSelectedNodesWithTheirControlPoints()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(lens());
    // A copy by value; the item's own path changes with the drag.
    const PvPolygonPath start = item->path();
    auto *path = const_cast<PvPolygonPath *>(&item->path());
    path->setNodeFlags(3, NodeSelected);
    path->setNodeFlags(6, NodeSelected); // and its twin 0
    // Set by hand because the nodes were marked directly, not by presses in the view.
    edit.view.setStateFlag(PvView::MultiNodeSelection);
    edit.press(item, edit.device(item, 3));
    QVERIFY(item->dragNodes(QPointF(10, 5)));
    // The result is the start plus (4, 2). Had the drags added up, it would be (14, 7).
    QVERIFY(item->dragNodes(QPointF(4, 2))); // from the press again, never cumulative
    // All seven elements move, since the control points go along with their nodes and the twin 0
    // goes with node 6.
    for (int i = 0; i < 7; ++i)
        QVERIFY2(near(item->path().elementPosition(i), start.elementPosition(i) + QPointF(4, 2)), qPrintable(QString::number(i)));
    item->releaseNodes();
    // Two drags within one press leave a single step.
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->id(), int(Pv::PolygonNodeCommandId));
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Knoten verschieben"));
    edit.stack()->undo();
    QCOMPARE(positions(item->path()), positions(start));

    // One node of a polyline: only it moves.
    PvItemPolygon *line = edit.add(polyline({{0, 0}, {50, 0}, {100, 0}}));
    edit.view.setStateFlag(PvView::MultiNodeSelection, false);
    edit.press(line, edit.device(line, 1));
    QVERIFY(line->dragNodes(QPointF(0, 20)));
    // A line has no control points to take along, so only (50, 0) moves, to (50, 20).
    QCOMPARE(positions(line->path()), QList<QPointF>({{0, 0}, {50, 20}, {100, 0}}));
    line->releaseNodes();
}

void TestPolygon::dragSmoothHandleAlignsTheOther()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(lens());
    // A handle can be grabbed only while its node is the active one, so node 3 is pressed and
    // released first.
    edit.press(item, edit.device(item, 3));
    item->releaseNodes();
    // The other handle goes from (60, 0) to (40, 30), which makes it about 36.06 long.
    const double otherLength = QLineF(item->path().elementPosition(3), item->path().elementPosition(4)).length();
    // The incoming handle at (40, -30) is dragged to (30, -60).
    edit.press(item, edit.device(item, 2));
    QCOMPARE(edit.view.hitNodeIndex(), 2);
    QVERIFY(item->dragNodes(QPointF(-10, -30)));
    const QPointF node = item->path().elementPosition(3);
    const QPointF in = item->path().elementPosition(2);
    const QPointF out = item->path().elementPosition(4);
    // Dragging a handle leaves its node where it is.
    QVERIFY(near(node, QPointF(60, 0)));
    // Opposite handle on the same line through the node, its length kept.
    const double cross = (in.x() - node.x()) * (out.y() - node.y()) - (in.y() - node.y()) * (out.x() - node.x());
    QVERIFY(std::fabs(cross) < 1e-6);
    QVERIFY(std::fabs(QLineF(node, out).length() - otherLength) < 1e-6);
    item->releaseNodes();
    QCOMPARE(edit.steps(), 1);
}

void TestPolygon::typedCoordinates()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(polyline({{0, 0}, {50, 0}, {100, 0}}));
    // No node selected: element 0 of the current item moves.
    edit.view.setCurrentNode(item, 1);
    item->pressNodes(QPoint(-1000, -1000));
    // The typed value is a scene coordinate. The item stands at x = 100, so element 0 gets x = -10
    // in its own path.
    item->setNodeX(90);
    item->releaseNodes();
    QCOMPARE(item->nodePos(0), QPointF(90, 100));
    QCOMPARE(item->nodePos(1), QPointF(150, 100));
    QCOMPARE(edit.steps(), 1);

    // Selected nodes take the typed value, each from its own place; each typed value is a macro
    // of the view's own.
    ++PvCommand::macroCounter;
    auto *path = const_cast<PvPolygonPath *>(&item->path());
    path->setNodeFlags(1, NodeSelected);
    path->setNodeFlags(2, NodeSelected);
    item->pressNodes(QPoint(-1000, -1000));
    item->setNodeY(130);
    item->releaseNodes();
    // Both selected nodes take y = 130 and keep their own x, whereas a drag would have moved them
    // by a common offset.
    QCOMPARE(item->nodePos(1), QPointF(150, 130));
    QCOMPARE(item->nodePos(2), QPointF(200, 130));
    QCOMPARE(item->nodePos(0), QPointF(90, 100));
    QCOMPARE(edit.steps(), 2);

    // A typed control point of the current node's cubic.
    ++PvCommand::macroCounter;
    PvItemPolygon *curve = edit.add(lens());
    // Element 1 is a control point. It takes the typed value itself, unlike node 1 of the polyline
    // above, for which element 0 was moved.
    edit.view.setCurrentNode(curve, 1);
    curve->pressNodes(QPoint(-1000, -1000));
    curve->setNodeY(20);
    curve->releaseNodes();
    // Only y was typed: x stays at 100 + 20, and y goes from 70 to 20.
    QCOMPARE(curve->nodePos(1), QPointF(120, 20));
    QCOMPARE(edit.steps(), 3);
}

void TestPolygon::bendACubic()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(lens());
    const PvPolygonPath start = item->path();
    const QPointF onCurve = item->mapToScene(start.painterPath().pointAtPercent(0.25));
    edit.press(item, edit.view.mapFromScene(onCurve));
    QVERIFY(edit.view.testStateFlag(PvView::PathDragging));
    // While a curve is being bent, dragNodes() takes the scene position of the mouse, not an
    // offset from the press as it does for nodes.
    QVERIFY(item->dragNodes(onCurve + QPointF(0, -20)));
    // The ends stay, the control points moved.
    QCOMPARE(item->path().elementPosition(3), QPointF(60, 0));
    // Pulling the curve up by 20 moves its control points up, towards smaller y.
    QVERIFY(item->path().elementPosition(1).y() < start.elementPosition(1).y());
    item->releaseNodes();
    QCOMPARE(edit.steps(), 1);
    // One undo restores the control points together, as the whole bend is a single step.
    edit.stack()->undo();
    QCOMPARE(positions(item->path()), positions(start));
}

enum Operation { DragNode, DragTwice, AddNodes, AddNodesTwice, ToCurves, ToLines, Smooth, Cusp, JoinEnds, DeleteToOneNode };

void TestPolygon::commands_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("texts");
    // -1 is the default id of QUndoCommand, with which the stack never tries to merge. The node
    // drag has an id of its own, so that a following drag can be merged into it.
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("itemGone");
    const QString node = QStringLiteral("Knoten verschieben");
    QTest::newRow("node drag") << int(DragNode) << true << QStringList{node} << QList<int>{8} << false;
    QTest::newRow("drags of one press merge") << int(DragTwice) << true << QStringList{node} << QList<int>{8} << false;
    QTest::newRow("add nodes") << int(AddNodes) << true << QStringList{node} << QList<int>{-1} << false;
    QTest::newRow("path commands never merge")
        << int(AddNodesTwice) << true << QStringList{node, node} << QList<int>{-1, -1} << false;
    QTest::newRow("lines to curves") << int(ToCurves) << true << QStringList{node} << QList<int>{-1} << false;
    // Rows with a false result must also leave the stack untouched: no texts and no ids.
    QTest::newRow("no curve to turn into a line") << int(ToLines) << false << QStringList{} << QList<int>{} << false;
    QTest::newRow("smooth") << int(Smooth) << true << QStringList{node} << QList<int>{-1} << false;
    QTest::newRow("a cusp already") << int(Cusp) << false << QStringList{} << QList<int>{} << false;
    QTest::newRow("join the ends") << int(JoinEnds) << true << QStringList{node} << QList<int>{-1} << false;
    // A single node is no line. The operation first records the changed path and then the deletion
    // of the item, hence two steps.
    QTest::newRow("deleting all but one node deletes the item")
        << int(DeleteToOneNode) << true << QStringList{node, QStringLiteral("Polylinie löschen")} << QList<int>{-1, -1}
        << true;
}

void TestPolygon::commands()
{
    QFETCH(int, operation);
    QFETCH(bool, result);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, ids);
    QFETCH(bool, itemGone);
    EditedDocument edit;
    PvItemPolygon *item = edit.add(polyline({{0, 0}, {50, 0}, {100, 0}}));
    const int id = item->id();
    const PvPolygonPath start = item->path();
    // Points into the item itself, so marks set through it are seen by the operation that follows.
    auto *path = const_cast<PvPolygonPath *>(&item->path());
    bool done = false;
    switch (operation) {
    case DragNode:
    case DragTwice:
        edit.press(item, edit.device(item, 1));
        done = item->dragNodes(QPointF(0, 10));
        item->releaseNodes();
        if (operation == DragTwice) {
            // A press that hits nothing starts no new merge sequence.
            edit.view.setCurrentNode(nullptr, -1);
            item->pressNodes(QPoint(-1000, -1000));
            // Node 1 is still marked from the first press, so it moves although this press hit
            // nothing. The macro counter has not changed either, so both drags end up in one step.
            item->dragNodes(QPointF(0, 30));
            item->releaseNodes();
        }
        break;
    case AddNodes:
    case AddNodesTwice:
        path->setNodeFlags(0, NodeSelected);
        path->setNodeFlags(1, NodeSelected);
        // One node is added between the two selected ones, making 3 nodes into 4.
        done = item->nodeAdd();
        // nodeAdd() stands first in the condition so that it runs whatever done holds.
        if (operation == AddNodesTwice)
            done = item->nodeAdd() && done;
        break;
    case ToCurves:
        path->setNodeFlags(1, NodeSelected);
        path->setNodeFlags(2, NodeSelected);
        done = item->nodeToCurve();
        break;
    case ToLines:
        path->setNodeFlags(1, NodeSelected);
        path->setNodeFlags(2, NodeSelected);
        done = item->nodeToLine();
        break;
    case Smooth:
        path->setNodeFlags(0, NodeSelected); // the start of an open line has no handles to turn
        done = item->nodeCurveSmooth();
        break;
    case Cusp:
        path->setNodeFlags(1, NodeSelected);
        done = item->nodeCurveCusp();
        break;
    case JoinEnds:
        path->setNodeFlags(0, NodeSelected);
        path->setNodeFlags(2, NodeSelected);
        // Joining the two ends of the same line closes it.
        done = item->nodeJoin(true);
        QVERIFY(item->isClosed());
        break;
    case DeleteToOneNode:
        path->setNodeFlags(1, NodeSelected);
        path->setNodeFlags(2, NodeSelected);
        done = item->nodeDelete();
        break;
    }
    QCOMPARE(done, result);
    QCOMPARE(edit.steps(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(edit.step(i)->text(), texts.at(i));
        QCOMPARE(edit.step(i)->id(), ids.at(i));
    }
    QCOMPARE(!PvItem::itemById(id), itemGone);
    if (texts.isEmpty())
        return;
    // If the item was deleted its pointer must not be followed, so an empty path takes its place
    // and is not compared later.
    const PvPolygonPath changed = itemGone ? PvPolygonPath() : item->path();
    // Undoes all steps at once; the row with two steps has to get back to the start as well.
    edit.stack()->setIndex(0);
    auto *back = dynamic_cast<PvItemPolygon *>(PvItem::itemById(id));
    QVERIFY(back);
    QCOMPARE(positions(back->path()), positions(start));
    QVERIFY(!back->isClosed());
    edit.stack()->setIndex(texts.size());
    QCOMPARE(!PvItem::itemById(id), itemGone);
    if (!itemGone) {
        QCOMPARE(positions(back->path()), positions(changed));
        // Path commands change the existing item, so the pointer stays the same through undo and
        // redo.
        QCOMPARE(back, item); // nothing was built anew
    }
}

void TestPolygon::undoDeletionRestoresTheItem()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(lens());
    item->setPen(PvPen(PvPen::DashLine, 2.0, Qt::red, Pv::noColor));
    item->setTransform(QTransform().rotate(15));
    const int id = item->id();
    // Pen, brush and path are copied because the deletion takes the item with it; the restored one
    // is compared with these copies.
    const PvPen pen = item->pen();
    const PvBrush brush = item->brush();
    const PvPolygonPath path = item->path();
    item->pushDeleteCommand();
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Polygon löschen"));
    QVERIFY(!PvItem::itemById(id));
    // The deleted item is rebuilt from the command and can be found again under its old id.
    edit.stack()->undo();
    auto *back = dynamic_cast<PvItemPolygon *>(PvItem::itemById(id));
    QVERIFY(back);
    QVERIFY(back->isClosed());
    QCOMPARE(positions(back->path()), positions(path));
    QCOMPARE(back->path().nodeFlags(3), quint8(NodeSmooth));
    QVERIFY(back->pen() == pen);
    QVERIFY(back->hasBrush());
    QVERIFY(!(back->brush() != brush));
    QCOMPARE(back->transform(), QTransform().rotate(15));
    QCOMPARE(back->page(), edit.page);
    edit.stack()->redo();
    QVERIFY(!PvItem::itemById(id));
}

void TestPolygon::commandInMacroHasNoText()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(polyline({{0, 0}, {50, 0}, {100, 0}}));
    auto *path = const_cast<PvPolygonPath *>(&item->path());
    path->setNodeFlags(0, NodeSelected);
    path->setNodeFlags(1, NodeSelected);
    PvUndoManager *undo = edit.document.ensureUndoManager();
    // Commands recorded until endMacro() become children of one step, which is the step that
    // carries the text.
    undo->beginMacro(edit.page, QStringLiteral("Knoten hinzufügen"), false);
    QVERIFY(item->nodeAdd());
    // Inside the macro the path is already there.
    QCOMPARE(item->nodeCount(), 4);
    undo->endMacro();
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Knoten hinzufügen"));
    QCOMPARE(edit.step(0)->childCount(), 1);
    // The same command has a text when it is recorded on its own; as a child it stays empty and
    // leaves the naming to the macro.
    QVERIFY(edit.step(0)->child(0)->text().isEmpty());
    edit.stack()->undo();
    QCOMPARE(item->nodeCount(), 3);
}

void TestPolygon::pathCommandOfDeletedItemDoesNothing()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(polyline({{0, 0}, {50, 0}, {100, 0}}));
    const int id = item->id();
    PvPolygonPath longer = item->path();
    longer.lineTo(QPointF(100, 50));
    // The constructor already puts the longer path into the item, so it has 4 nodes before any
    // redo.
    PathCommand command(item, longer);
    QCOMPARE(item->nodeCount(), 4);
    // QUndoStack calls redo() once when a command is pushed. As the path is in place by then, that
    // first call must not do anything.
    command.redo(); // the first redo changes nothing
    QCOMPARE(item->nodeCount(), 4);
    // Deletes the item directly, with no command, so that the path command outlives its item.
    PvViewEdit::deleteItem(item);
    QVERIFY(!PvItem::itemById(id));
    // The command has to find that its item no longer exists. Neither call may bring it back.
    command.undo();
    command.redo();
    QVERIFY(!PvItem::itemById(id));
}

void TestPolygon::combineAndJoin()
{
    EditedDocument edit;
    PvItemPolygon *line = edit.add(polyline({{0, 0}, {50, 0}, {100, 0}}));
    PvItemPolygon *square = edit.add(squares(1), QPointF(300, 100));
    PvItemPolygon *other = edit.add(squares(1), QPointF(400, 100));
    const int otherId = other->id();
    // An open polyline is never combined with a polygon, nor a polygon with it.
    QVERIFY(!line->nodeMerge(square));
    QVERIFY(!square->nodeMerge(line));
    // An item is not combined with itself either, as it would have to be deleted and kept at once.
    QVERIFY(!square->nodeMerge(square));
    QCOMPARE(edit.steps(), 0);
    // Two polygons: the second goes into the first.
    QVERIFY(square->nodeMerge(other));
    QVERIFY(!PvItem::itemById(otherId));
    QCOMPARE(square->path().splitSubpaths().size(), 2);
    // Element 5 begins the second square. It keeps its place in the scene, although its
    // coordinates now count from the first item's position.
    QCOMPARE(square->nodePos(5), QPointF(400, 100));

    // Joining the selected end nodes of two polylines: the second is deleted, the first goes on.
    PvItemPolygon *first = edit.add(polyline({{0, 0}, {50, 0}}), QPointF(100, 300));
    PvItemPolygon *second = edit.add(polyline({{0, 0}, {50, 0}}), QPointF(180, 300));
    const int secondId = second->id();
    // Marks the end of the first line at (150, 300) and the start of the second at (180, 300), the
    // two nodes that face each other.
    const_cast<PvPolygonPath *>(&first->path())->setNodeFlags(1, NodeSelected);
    const_cast<PvPolygonPath *>(&second->path())->setNodeFlags(0, NodeSelected);
    auto *ellipse = new PvItemEllipse(0, QPointF(10, 10), true, 0);
    edit.view.insertItem(ellipse, QPointF(600, 600));
    // The other item must be a polygon item; an ellipse is refused and nothing changes.
    QVERIFY(!first->nodeJoin(ellipse, true));
    QVERIFY(first->nodeJoin(second, true));
    QVERIFY(!PvItem::itemById(secondId));
    // Both lines keep their two nodes, 2 + 2 = 4, and the last one lies at 180 + 50 = 230.
    QCOMPARE(first->nodeCount(), 4);
    QCOMPARE(first->nodePos(3), QPointF(230, 300));
}

void TestPolygon::splitThreeSubpaths()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(squares(3));
    // A value other than the default, so that the z values of the new items can be traced back to
    // it.
    item->setZValue(5.0);
    const PvPen pen = item->pen();
    QVERIFY(item->nodeResolve());
    // The original item stays and keeps the first square; the other two become items of their own.
    QCOMPARE(item->path().splitSubpaths().size(), 1);
    QCOMPARE(item->nodePos(0), QPointF(100, 100));
    QList<PvItemPolygon *> created = polygonsOf(edit.page);
    created.removeOne(item);
    QCOMPARE(created.size(), 2);
    // Sorting by z value puts the parts in the order of their subpaths, which the checks below
    // count on.
    std::sort(created.begin(), created.end(),
              [](const PvItemPolygon *a, const PvItemPolygon *b) { return a->zValue() < b->zValue(); });
    // Each new item lies 0.001 above the previous one, just over the original at 5 and in the
    // order of the subpaths.
    QCOMPARE(created.at(0)->zValue(), 5.001);
    QCOMPARE(created.at(1)->zValue(), 5.002);
    for (int k = 0; k < 2; ++k) {
        const PvItemPolygon *part = created.at(k);
        QVERIFY(part->isSelected());
        QVERIFY(part->isClosed());
        QVERIFY(part->pen() == pen);
        QVERIFY(part->hasBrush());
        // A new item is positioned at the first point of its subpath: x = 140 for the second
        // square and 180 for the third.
        QCOMPARE(part->pos(), QPointF(100 + 40.0 * (k + 1), 100));
    }
    // One polygon is not split.
    QVERIFY(!created.at(0)->nodeResolve());
    // Undo takes the new items away and brings the subpaths back.
    const int before = edit.steps();
    // One split without a macro takes three steps here, so all of them must be undone to get the
    // single item back.
    QCOMPARE(before, 3);
    edit.stack()->setIndex(0);
    QCOMPARE(polygonsOf(edit.page).size(), 1);
    QCOMPARE(item->path().splitSubpaths().size(), 3);
}

void TestPolygon::breakPolygon()
{
    // Breaking a polygon at one node leaves one open polyline from that node round to it.
    EditedDocument edit;
    PvItemPolygon *item = edit.add(squares(1));
    // Node 2 is the corner (20, 20), scene point (120, 120).
    const_cast<PvPolygonPath *>(&item->path())->setNodeFlags(2, NodeSelected);
    QVERIFY(item->nodeBreak(false));
    QList<PvItemPolygon *> items = polygonsOf(edit.page);
    QCOMPARE(items.size(), 1);
    PvItemPolygon *open = items.first();
    QVERIFY(!open->isClosed());
    // The four corners plus the broken one a second time: the line starts and ends at the same
    // point without being closed.
    QCOMPARE(open->nodeCount(), 5);
    QCOMPARE(open->nodePos(0), QPointF(120, 120));
    QCOMPARE(open->nodePos(4), QPointF(120, 120));
    edit.stack()->setIndex(0);
    // The list is fetched again, because undo may have replaced the item it held.
    items = polygonsOf(edit.page);
    QCOMPARE(items.size(), 1);
    QVERIFY(items.first()->isClosed());

    // Two neighbouring nodes with the line variant: the segment between them goes.
    PvItemPolygon *other = edit.add(squares(1), QPointF(300, 100));
    // These are the corners at (320, 100) and (320, 120), the ends of the square's right side.
    const_cast<PvPolygonPath *>(&other->path())->setNodeFlags(1, NodeSelected);
    const_cast<PvPolygonPath *>(&other->path())->setNodeFlags(2, NodeSelected);
    // Nothing broken where nothing is selected.
    items.first()->deselectNodes(true);
    QVERIFY(!items.first()->nodeBreak(false));
    QVERIFY(other->nodeBreak(true));
    items = polygonsOf(edit.page);
    QCOMPARE(items.size(), 2);
    PvItemPolygon *piece = items.at(0)->isClosed() ? items.at(1) : items.at(0);
    QVERIFY(!piece->isClosed());
    // With the right side gone the line runs from (320, 120) the long way round to (320, 100),
    // through all four corners, and none is repeated.
    QCOMPARE(piece->nodeCount(), 4);
    QCOMPARE(piece->nodePos(0), QPointF(320, 120));
    QCOMPARE(piece->nodePos(3), QPointF(320, 100));

    // An open line broken at an inner node: two pieces, the second a new item.
    PvItemPolygon *line = edit.add(polyline({{0, 0}, {50, 0}, {100, 0}}), QPointF(100, 400));
    const_cast<PvPolygonPath *>(&line->path())->setNodeFlags(1, NodeSelected);
    QVERIFY(line->nodeBreak(false));
    // The node at (50, 0) ends the first piece; the new item carries on from there.
    QCOMPARE(positions(line->path()), QList<QPointF>({{0, 0}, {50, 0}}));
    // The first square, the broken second square and the two pieces of this line.
    QCOMPARE(polygonsOf(edit.page).size(), 4);
}

void TestPolygon::deletePolygonNodes()
{
    EditedDocument edit;
    PvItemPolygon *item = edit.add(squares(2));
    const_cast<PvPolygonPath *>(&item->path())->setNodeFlags(1, NodeSelected);
    QVERIFY(item->nodeDelete());
    const QList<PvPolygonPath> parts = item->path().splitSubpaths();
    QCOMPARE(parts.size(), 2);
    // The square had 5 elements counting its closing one; without one corner 4 are left. The other
    // subpath keeps its 5.
    QCOMPARE(parts.at(0).elementCount(), 4); // a triangle, closed
    QCOMPARE(parts.at(1).elementCount(), 5);
    edit.stack()->undo();
    QCOMPARE(item->path().splitSubpaths().at(0).elementCount(), 5);
}

void TestPolygon::nothingWithoutEditView()
{
    // Made without EditedDocument, so no edit view is current and the operations below have to
    // refuse.
    PvDocument document;
    PvItemPolygon *item = new PvItemPolygon(polyline({{0, 0}, {50, 0}, {100, 0}}));
    // The scene takes ownership of the item, so the test does not delete it.
    document.pageAt(0)->scene()->addItem(item);
    auto *path = const_cast<PvPolygonPath *>(&item->path());
    path->setNodeFlags(0, NodeSelected);
    path->setNodeFlags(1, NodeSelected);
    QVERIFY(!item->nodeAdd());
    QVERIFY(!item->nodeDelete());
    QVERIFY(!item->finishPlacement());
    QVERIFY(!item->nodeAt(QPoint(0, 0)));
    item->pressNodes(QPoint(0, 0));
    // Without a view the press does not even keep a copy of the item, so there is nothing for a
    // drag to work from.
    QVERIFY(!item->itemSave());
    QVERIFY(!item->dragNodes(QPointF(5, 5)));
    QCOMPARE(item->nodeCount(), 3);
    // Either no undo manager came into being or its stack is empty; both mean that nothing was
    // recorded.
    QVERIFY(!document.undoManager() || document.undoManager()->stack()->count() == 0);
}

void TestPolygon::convertToPath_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("stop");
    QTest::addColumn<bool>("closed");
    QTest::newRow("rounded rectangle") << int(PvItem::RoundRectKind) << 0.0 << true;
    QTest::newRow("full ellipse") << int(PvItem::EllipseKind) << 0.0 << true;
    // The only open shape among the rows: it must come out as a polyline, without the brush.
    QTest::newRow("open arc") << int(PvItem::EllipseKind) << 180.0 << false;
}

void TestPolygon::convertToPath()
{
    QFETCH(int, kind);
    QFETCH(double, stop);
    QFETCH(bool, closed);
    EditedDocument edit;
    PvItemShape *shape = nullptr;
    if (kind == PvItem::RoundRectKind)
        shape = new PvItemRoundRect(QPointF(80, 40), 10);
    else
        shape = new PvItemEllipse(0, QPointF(80, 40), closed, stop);
    shape->setPen(PvPen(PvPen::DashLine, 2.0, Qt::red, Pv::noColor));
    shape->setBrush(PvBrush(Qt::green));
    QVERIFY(edit.view.insertItem(shape, QPointF(200, 100)));
    // Rotated before converting, so the outline can match only if the transform is carried over.
    shape->setTransform(QTransform().rotate(20));
    shape->setZValue(3.0);
    QVERIFY(shape->canConvertToPath());
    const int id = shape->id();
    const PvPen pen = shape->pen();
    // Measured in the scene before the conversion, as the shape no longer exists afterwards.
    const QRectF outline = shape->mapToScene(shape->geometryPath()).boundingRect();

    PvUndoManager *undo = edit.document.ensureUndoManager();
    // The conversion deletes one item and creates another; the macro binds both into one step.
    undo->beginMacro(edit.page, QStringLiteral("In Polygone umwandeln"), false);
    QVERIFY(shape->convertToPath());
    undo->endMacro();
    QVERIFY(!PvItem::itemById(id));
    const QList<PvItemPolygon *> polygons = polygonsOf(edit.page);
    QCOMPARE(polygons.size(), 1);
    PvItemPolygon *polygon = polygons.first();
    QCOMPARE(polygon->isClosed(), closed);
    QVERIFY(polygon->pen() == pen);
    // The shape was given a brush in every row, but an open path is not filled and does not take
    // it over.
    QCOMPARE(polygon->hasBrush(), closed);
    QVERIFY(polygon->isSelected());
    QCOMPARE(polygon->zValue(), 3.0);
    // Both outlines are compared in scene coordinates, so position and transform may be divided
    // differently between item and path.
    const QRectF converted = polygon->mapToScene(polygon->geometryPath()).boundingRect();
    QVERIFY(near(converted.topLeft(), outline.topLeft(), 1e-6) && near(converted.bottomRight(), outline.bottomRight(), 1e-6));
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("In Polygone umwandeln"));
    // A single undo has to remove the polygon and bring the shape back under its old id.
    edit.stack()->undo();
    QVERIFY(PvItem::itemById(id));
    QVERIFY(polygonsOf(edit.page).isEmpty());
}

// TestPolygon is declared in this .cpp with Q_OBJECT, so moc's result has to be included after the
// class.
PV_TEST_MAIN(TestPolygon)
#include "tst_polygon.moc"
