#include "PvTest.h"

#include "PvEditedDocument.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvItemGroup.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvPolygonPath.h"
#include "PvViewEdit.h"

namespace {

// At 100 % one scene unit is one pixel: the snap radius is 8 units, the gathering radius 9.
//   rectangle A (0,0)-(100,100); rectangle B (96,96)-(196,196) above it;
//   a polyline (300,200) (400,300) (400,200) (300,300), whose first and last segments cross at
//   (350,250); a vertical guide line at x = 500 and a horizontal one at y = 400;
//   the grid from (5,5) every 30 units.
struct SnapPage : PvTest::EditedDocument
{
    SnapPage()
    {
        view.setDpi(PvView::baseDpi);
        page->settings().snapEnabled = true;
        page->settings().grid.gridOrigin = QPointF(5, 5);
        page->settings().grid.gridInterval = QSizeF(30, 30);
        a = addRect(QPointF(0, 0));
        b = addRect(QPointF(96, 96));
        PvPolygonPath path;
        path.moveTo(QPointF(300, 200));
        path.lineTo(QPointF(400, 300));
        path.lineTo(QPointF(400, 200));
        path.lineTo(QPointF(300, 300));
        polyline = new PvItemPolygon(path);
        polyline->setFlag(QGraphicsItem::ItemIsSelectable, true);
        view.insertItem(polyline, QPointF(0, 0));
        vertical = addGuide(QPointF(500, 0), 0.0);
        horizontal = addGuide(QPointF(0, 400), 90.0);
    }

    PvItemRoundRect *addRect(const QPointF &at)
    {
        auto *rect = new PvItemRoundRect(QPointF(100, 100), 0.0);
        rect->setFlag(QGraphicsItem::ItemIsSelectable, true);
        rect->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
        view.insertItem(rect, at);
        return rect;
    }

    PvGuideLine *addGuide(const QPointF &at, double angle)
    {
        auto *guide = static_cast<PvGuideLine *>(page->guideLines()->createObject(0));
        guide->setPosition(at);
        guide->setAngle(angle);
        return guide;
    }

    QPointF snap(const QPointF &p, int bits)
    {
        page->settings().snapPoints = bits;
        return view.snapPoint(p);
    }

    PvItemRoundRect *a = nullptr;
    PvItemRoundRect *b = nullptr;
    PvItemPolygon *polyline = nullptr;
    PvGuideLine *vertical = nullptr;
    PvGuideLine *horizontal = nullptr;
};

bool near(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6;
}

} // namespace

class TestSnapping : public QObject
{
    Q_OBJECT
private slots:
    void fixtureGeometry();
    void snapTargets_data();
    void snapTargets();
    void ctrlInvertsThePageSwitch();
    void degenerateGridFallsToThePixelRaster();
    void selectedItemsInTheTransformTool();
    void draggedNodeNeverSnapsToItself();
    void hiddenGuideLinesAreNoTargets();
    void selectionPointsAndGuideLinePick();
    void handles();
    void frameEdges();
    void groupsAnswerAsAWhole();
};

void TestSnapping::fixtureGeometry()
{
    // The table below counts on where the items landed.
    SnapPage f;
    QCOMPARE(f.a->sceneOutlineRect(false), QRectF(0, 0, 100, 100));
    QCOMPARE(f.b->sceneOutlineRect(false), QRectF(96, 96, 100, 100));
    QCOMPARE(f.polyline->sceneOutlineRect(false), QRectF(300, 200, 100, 100));
    QVERIFY(f.b->zValue() > f.a->zValue());
    QCOMPARE(f.view.scale(), 1.0);
}

void TestSnapping::snapTargets_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QPointF>("snapped");

    QTest::newRow("no targets: pixel raster") << QPointF(97.3, 3.4) << 0 << QPointF(97, 3);
    QTest::newRow("node within 8") << QPointF(97.3, 3.4) << int(SnapNodes) << QPointF(100, 0);
    QTest::newRow("node beyond 8: raster") << QPointF(91, 3.4) << int(SnapNodes) << QPointF(91, 3);
    QTest::newRow("equal nodes: the topmost item's") << QPointF(98, 98) << int(SnapNodes) << QPointF(96, 96);
    QTest::newRow("outline") << QPointF(50, 3.5) << int(SnapPaths) << QPointF(50, 0);
    QTest::newRow("outline after a node too far")
        << QPointF(50, 3.5) << int(SnapNodes | SnapPaths) << QPointF(50, 0);
    QTest::newRow("node beats a nearer outline point")
        << QPointF(94, 1) << int(SnapNodes | SnapPaths) << QPointF(100, 0);
    QTest::newRow("crossing 6.3 away beats outline 2.8 away")
        << QPointF(356, 252) << int(SnapIntersections | SnapPaths) << QPointF(350, 250);
    QTest::newRow("without the crossing bit the outline point")
        << QPointF(356, 252) << int(SnapPaths) << QPointF(354, 254);
    QTest::newRow("segments meeting at a node are no crossing")
        << QPointF(398, 297) << int(SnapIntersections) << QPointF(398, 297);
    QTest::newRow("two rectangles' outlines cross")
        << QPointF(98, 94) << int(SnapIntersections) << QPointF(100, 96);
    QTest::newRow("centre") << QPointF(52, 47) << int(SnapCenters) << QPointF(50, 50);
    QTest::newRow("bounding corner under the topmost item")
        << QPointF(99, 99) << int(SnapBoundingCorners) << QPointF(100, 100);
    QTest::newRow("bounding side") << QPointF(50, 3.5) << int(SnapBoundingRects) << QPointF(50, 0);
    QTest::newRow("guide line") << QPointF(503, 300) << int(SnapGuideLines) << QPointF(500, 300);
    QTest::newRow("guide crossing beats the nearer guide")
        << QPointF(505, 405) << int(SnapGuideLines) << QPointF(500, 400);
    QTest::newRow("guide line meets the grid line")
        << QPointF(503, 212) << int(SnapGuideLines | SnapGrid) << QPointF(500, 215);
    QTest::newRow("guide line where the grid crossing is too far")
        << QPointF(503, 207) << int(SnapGuideLines | SnapGrid) << QPointF(500, 207);
    QTest::newRow("grid: no radius") << QPointF(97.3, 3.4) << int(SnapGrid) << QPointF(95, 5);
    QTest::newRow("all bits, far from everything: grid")
        << QPointF(700, 700) << 0xFF << QPointF(695, 695);
    QTest::newRow("all bits: the node comes first") << QPointF(97.3, 3.4) << 0xFF << QPointF(100, 0);
}

void TestSnapping::snapTargets()
{
    QFETCH(QPointF, point);
    QFETCH(int, bits);
    QFETCH(QPointF, snapped);
    SnapPage f;
    const QPointF result = f.snap(point, bits);
    QVERIFY2(near(result, snapped), qPrintable(QStringLiteral("(%1, %2)").arg(result.x()).arg(result.y())));
}

void TestSnapping::ctrlInvertsThePageSwitch()
{
    SnapPage f;
    f.view.setStateFlag(PvView::CtrlDown, true);
    QCOMPARE(f.snap(QPointF(97.3, 3.4), 0xFF), QPointF(97, 3));
    f.page->settings().snapEnabled = false;
    QCOMPARE(f.snap(QPointF(97.3, 3.4), 0xFF), QPointF(100, 0));
    f.view.setStateFlag(PvView::CtrlDown, false);
    QCOMPARE(f.snap(QPointF(97.3, 3.4), 0xFF), QPointF(97, 3));
}

void TestSnapping::degenerateGridFallsToThePixelRaster()
{
    // A file's grid base of 0 once divided by zero here.
    SnapPage f;
    f.page->settings().grid.gridInterval = QSizeF(0, 30);
    QCOMPARE(f.snap(QPointF(700.4, 700.4), SnapGrid), QPointF(700, 700));
    f.page->settings().grid.gridInterval = QSizeF(-10, -10);
    QCOMPARE(f.snap(QPointF(503, 212), SnapGuideLines | SnapGrid), QPointF(500, 212));
}

void TestSnapping::selectedItemsInTheTransformTool()
{
    SnapPage f;
    f.a->setSelected(true);
    QCOMPARE(f.view.selectedItems(), QList<QGraphicsItem *>() << f.a);
    // The selection moves as a whole: none of its nodes or outlines is a target ...
    QCOMPARE(f.snap(QPointF(97.3, 3.4), SnapNodes | SnapPaths), QPointF(97, 3));
    // ... nor its centre or bounds, in any tool.
    QCOMPARE(f.snap(QPointF(52, 47), SnapCenters), QPointF(52, 47));
    f.view.setTool(Pv::ToolNode);
    f.a->setSelected(true);
    QCOMPARE(f.snap(QPointF(97.3, 3.4), SnapNodes), QPointF(100, 0));
    QCOMPARE(f.snap(QPointF(52, 47), SnapCenters), QPointF(52, 47));
}

void TestSnapping::draggedNodeNeverSnapsToItself()
{
    SnapPage f;
    f.view.setTool(Pv::ToolNode);
    f.polyline->setSelected(true);
    // Node 1 (400,300) is grabbed: it is left out; nodes and outlines elsewhere stay.
    f.view.setCurrentNode(f.polyline, 1);
    f.view.setHitNodeIndex(1);
    QCOMPARE(f.snap(QPointF(398, 298), SnapNodes), QPointF(398, 298));
    QCOMPARE(f.snap(QPointF(398, 296), SnapPaths), QPointF(398, 296));
    QCOMPARE(f.snap(QPointF(302, 202), SnapNodes), QPointF(300, 200));
    // Another node grabbed: node 1 is a target again.
    f.view.setHitNodeIndex(2);
    QCOMPARE(f.snap(QPointF(398, 298), SnapNodes), QPointF(400, 300));
    // No node grabbed: the item's selected nodes are left out. Rectangle nodes are no path
    // elements, so a grabbed rectangle node leaves the rectangle out as a whole.
    f.view.setHitNodeIndex(-1);
    QCOMPARE(f.snap(QPointF(398, 298), SnapNodes), QPointF(400, 300));
    f.view.setCurrentNode(f.a, 1);
    f.view.setHitNodeIndex(1);
    QCOMPARE(f.snap(QPointF(97.3, 3.4), SnapNodes | SnapPaths), QPointF(97, 3));
}

void TestSnapping::hiddenGuideLinesAreNoTargets()
{
    SnapPage f;
    f.page->guideLines()->setVisible(false);
    QCOMPARE(f.snap(QPointF(503, 300), SnapGuideLines), QPointF(503, 300));
    QCOMPARE(f.view.guideLineAt(QPointF(501, 300), false), nullptr);
}

void TestSnapping::selectionPointsAndGuideLinePick()
{
    SnapPage f;
    f.a->setSelected(true);
    f.polyline->setSelected(true);
    // The frame corners, its centre and every item's handle points; no radius.
    QCOMPARE(f.view.snapToSelectionPoints(QPointF(5000, -3000)), QPointF(400, 0));
    QCOMPARE(f.view.snapToSelectionPoints(QPointF(201, 149)), QPointF(200, 150));
    f.view.setStateFlag(PvView::ShiftDown, true);
    QCOMPARE(f.view.snapToSelectionPoints(QPointF(201, 149)), QPointF(201, 149));
    f.view.setStateFlag(PvView::ShiftDown, false);

    // Of two guide lines at equal distance the later one is picked; 4 pixels is the limit.
    PvGuideLine *twin = f.addGuide(QPointF(500, 0), 0.0);
    QCOMPARE(f.view.guideLineAt(QPointF(503, 100), false), twin);
    QCOMPARE(f.view.guideLineAt(QPointF(504, 100), false), nullptr);
    // Under the items a guide line is grabbed at its anchor only while hovering.
    QCOMPARE(f.view.guideLineAt(QPointF(2, 400), true), f.horizontal);
    QCOMPARE(f.view.guideLineAt(QPointF(200, 400), true), nullptr);
    f.horizontal->setOnTop(true);
    QCOMPARE(f.view.guideLineAt(QPointF(200, 400), true), f.horizontal);
}

void TestSnapping::handles()
{
    QCOMPARE(PvViewEdit::handleEdgeAngle(13, QLineF(0, 0, 10, 0)), 0);
    QCOMPARE(PvViewEdit::handleEdgeAngle(14, QLineF(0, 0, 10, 0)), 0);
    // An upright frame: corner 1 is top-left with its outward diagonal up-left, the edge handle
    // 2 points up, 4 right, 6 down, 8 left.
    QCOMPARE(PvViewEdit::cornerHandleAngle(QPointF(0, 0), QPointF(10, 0), QPointF(0, 10)), 270.0);
    QCOMPARE(PvViewEdit::edgeHandleAngle(QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)), 0.0);
    QCOMPARE(PvViewEdit::edgeHandleAngle(QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)), 90.0);
    QCOMPARE(PvViewEdit::edgeHandleAngle(QPointF(10, 10), QPointF(0, 10), QPointF(0, 0)), 180.0);
    QCOMPARE(PvViewEdit::edgeHandleAngle(QPointF(0, 10), QPointF(0, 0), QPointF(10, 0)), 270.0);
    QCOMPARE(PvViewEdit::squareHandle(6, 10, 20, 0.0),
             QPolygonF() << QPointF(7, 17) << QPointF(13, 17) << QPointF(13, 23) << QPointF(7, 23) << QPointF(7, 17));

    SnapPage f;
    Pv::selectionHandleFlags = 25;
    f.a->setSelected(true);
    const QList<QPolygonF> scale = f.view.scaleHandlePolygons(6);
    QCOMPARE(scale.size(), 8);
    // Eight pixels outside the corner in x and y, and outward from the edge midpoints.
    const QPoint topLeft = f.view.mapFromSceneAligned(QPointF(-0.0, 0.0));
    const QPoint centre1 = scale.at(0).boundingRect().center().toPoint();
    QVERIFY(qAbs(centre1.x() - (topLeft.x() - 8)) <= 1 && qAbs(centre1.y() - (topLeft.y() - 8)) <= 1);
    const QPoint top = f.view.mapFromSceneAligned(QPointF(50, 0));
    const QPoint centre2 = scale.at(1).boundingRect().center().toPoint();
    QVERIFY(qAbs(centre2.x() - top.x()) <= 1 && qAbs(centre2.y() - (top.y() - 8)) <= 1);
    QCOMPARE(f.view.shearHandlePolygons().size(), 4);
}

void TestSnapping::frameEdges()
{
    // Grid snapping alone: the corners of a grabbed edge land on grid lines, both by one move.
    SnapPage f;
    f.page->settings().snapPoints = SnapGrid;
    QLineF top(5, 5, 65, 5);
    QLineF bottom(5, 65, 65, 65);
    f.view.moveFrameEdge(&top, &bottom, QPointF(20, 0));
    QCOMPARE(top, QLineF(5, 5, 95, 5));
    QCOMPARE(bottom, QLineF(5, 65, 95, 65));

    // A slanted side: its end stays on its own line where that line meets a grid line.
    QLineF slanted(5, 5, 65, 35);
    QLineF level(5, 65, 65, 65);
    f.view.moveFrameEdge(&slanted, &level, QPointF(10, 5));
    QVERIFY(qAbs((slanted.p2().y() - 5) * 2 - (slanted.p2().x() - 5)) < 1e-9);
    QCOMPARE(level.p2() - QPointF(65, 65), slanted.p2() - QPointF(65, 35));

    // Sliding slides along the edge only, snapped at its first end on a tie.
    QLineF edge(5, 5, 65, 5);
    f.view.slideFrameEdge(&edge, QPointF(20, 3));
    QCOMPARE(edge, QLineF(35, 5, 95, 5));
}

void TestSnapping::groupsAnswerAsAWhole()
{
    // Centres and bounds come from the closed group; inside the open group from its children.
    SnapPage f;
    auto *group = new PvItemGroup;
    f.view.insertItem(group, QPointF(0, 0));
    group->addToGroup(f.addRect(QPointF(600, 600)), false);
    group->addToGroup(f.addRect(QPointF(700, 600)), false);
    group->updateBounds();
    QCOMPARE(group->sceneCenter(), QPointF(700, 650));
    QCOMPARE(f.snap(QPointF(652, 652), SnapCenters), QPointF(652, 652));
    QCOMPARE(f.snap(QPointF(702, 652), SnapCenters), QPointF(700, 650));
    // Nodes are the children's own, group or not.
    QCOMPARE(f.snap(QPointF(603, 603), SnapNodes), QPointF(600, 600));
    f.view.setOpenGroup(group);
    QCOMPARE(f.snap(QPointF(652, 652), SnapCenters), QPointF(650, 650));
    f.view.setOpenGroup(nullptr);
}

PV_TEST_MAIN(TestSnapping)
#include "tst_snapping.moc"
