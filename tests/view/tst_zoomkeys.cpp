/*
 * Sends arrow keys, Escape, releases of Ctrl and wheel turns to a PvViewEdit and checks movement,
 * tool, zoom and undo steps. Keyed starts each case with two selected rectangles at 200 %, where
 * one pixel is half a scene unit; the expected distances build on that. The wheel tests also
 * depend on PvApplication::started, a flag shared by the whole program, which is set once before
 * the tests and must be true again after the one that clears it.
 */
#include "PvTest.h"

#include "PvApplication.h"
#include "PvEditedDocument.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvPolygonPath.h"
#include "PvViewEdit.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QUndoStack>
#include <QWheelEvent>

namespace {

// Two selected rectangles in a shown view at 200 %, whose tool requests the view grants at
// once, as the main window does.
struct Keyed : PvTest::EditedDocument
{
    Keyed()
    {
        view.resize(600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QObject::connect(&view, &PvViewEdit::toolChanged, &view, &PvViewEdit::setTool);
        view.zoomDpi(PvView::baseDpi * 2.0);
        for (const QRectF &r : {QRectF(100, 100, 40, 20), QRectF(200, 100, 40, 20)}) {
            auto *item = new PvItemRoundRect(QPointF(r.width(), r.height()), 0.0);
            item->setFlag(QGraphicsItem::ItemIsSelectable, true);
            view.insertItem(item, r.topLeft());
            // Selecting an item directly doesn't go through the view, hence the updateSelection()
            // after the loop.
            item->setSelected(true);
            items << item;
        }
        view.updateSelection(3, true);
    }
    int percent() const { return qRound(view.dpi() / PvView::baseDpi * 100.0); }
    // Sends one turn straight to the viewport, with the delta as the vertical angle and no pixel
    // delta. The position lies inside the 600 by 400 window.
    void wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPointF pos(200, 150);
        QWheelEvent event(pos, view.viewport()->mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &event);
    }
    // In order of insertion: 0 is the left rectangle, 1 the right one.
    QList<PvItem *> items;
};

} // namespace

class TestZoomKeys : public QObject
{
    Q_OBJECT
private slots:
    // While the flag is false, Ctrl with the wheel doesn't zoom, as wheelBeforeStart() shows.
    void initTestCase() { PvApplication::started = true; }
    void arrows_data();
    void arrows();
    void tenPressesAreOneStep();
    void arrowsInOtherTools();
    void arrowsMoveSelectedNodes();
    void notEditable();
    void escape();
    void ctrlReleaseAfterPlacement();
    void ctrlWheel_data();
    void ctrlWheel();
    void wheelWithoutCtrlScrolls();
    void wheelBeforeStart();
    void undoRedoRebuildTheSelection();
};

// A plain arrow moves by one pixel, 0.5 units at 200 %; with Ctrl it is ten times as much, 5
// units. The y axis points down, so Up is negative.
void TestZoomKeys::arrows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QPointF>("moved");
    QTest::newRow("Right") << int(Qt::Key_Right) << false << QPointF(0.5, 0);
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << true << QPointF(5, 0);
    QTest::newRow("Left") << int(Qt::Key_Left) << false << QPointF(-0.5, 0);
    QTest::newRow("Up") << int(Qt::Key_Up) << false << QPointF(0, -0.5);
    QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << true << QPointF(0, 5);
}

void TestZoomKeys::arrows()
{
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(QPointF, moved);
    Keyed f;
    QCOMPARE(f.percent(), 200);
    const QPointF a = f.items.at(0)->pos();
    const QPointF b = f.items.at(1)->pos();
    QTest::keyClick(&f.view, Qt::Key(key), ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(f.items.at(0)->pos(), a + moved);
    QCOMPARE(f.items.at(1)->pos(), b + moved);
    // Both items move, yet there is a single step. Its text is compared literally, so a new
    // wording has to be changed here too.
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.step(0)->text(), QStringLiteral("Elemente verschieben"));
}

void TestZoomKeys::tenPressesAreOneStep()
{
    Keyed f;
    const QPointF a = f.items.at(0)->pos();
    // Ten moves of 0.5 add up to 5 units. The presses merge into one step, so a single undo takes
    // the item all the way back, and both items are still selected.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&f.view, Qt::Key_Right);
    QCOMPARE(f.items.at(0)->pos(), a + QPointF(5, 0));
    QCOMPARE(f.steps(), 1);
    f.view.undo();
    QCOMPARE(f.items.at(0)->pos(), a);
    QCOMPARE(f.view.selectedItems().size(), 2);
}

void TestZoomKeys::arrowsInOtherTools()
{
    Keyed f;
    const QPointF a = f.items.at(0)->pos();
    f.view.setTool(Pv::ToolZoom);
    // With the zoom tool the arrows must neither move the selected items nor add a step.
    QTest::keyClick(&f.view, Qt::Key_Right);
    QCOMPARE(f.items.at(0)->pos(), a);
    QCOMPARE(f.steps(), 0);
}

void TestZoomKeys::arrowsMoveSelectedNodes()
{
    Keyed f;
    f.view.clearSelection(true);
    PvPolygonPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(60, 0));
    path.lineTo(QPointF(60, 60));
    auto *line = new PvItemPolygon(path);
    line->setFlag(QGraphicsItem::ItemIsSelectable, true);
    f.view.insertItem(line, QPointF(100, 200));
    f.view.selectItem(line);
    f.view.setTool(Pv::ToolNode);
    // The last node alone, by a node rubber band around it.
    const QPoint last = f.view.mapFromScene(QPointF(160, 260));
    {
        // The band is given in view pixels, so the item is told which view they refer to. The
        // inner block ends this before the keys are sent.
        const PvCurrentViewScope current(&f.view);
        line->selectNodesInRect(QRect(last - QPoint(3, 3), last + QPoint(3, 3)));
    }
    QVERIFY(line->isNodeSelected(2));
    QVERIFY(!line->isNodeSelected(1));
    QTest::keyClick(&f.view, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(&f.view, Qt::Key_Right, Qt::ControlModifier);
    // Two moves of 5 units take the node from 160 to 170 in one merged step, while its neighbour
    // stays in place.
    QCOMPARE(line->nodePos(2), QPointF(170, 260));
    QCOMPARE(line->nodePos(1), QPointF(160, 200));
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.step(0)->text(), QStringLiteral("Knoten verschieben"));
}

void TestZoomKeys::notEditable()
{
    Keyed f;
    // A file opened without holding it is read-only.
    f.document.setFileName(QStringLiteral("elsewhere.pvo"));
    // Has the view take in the changed document before the key arrives.
    f.view.updateEditable();
    const QPointF a = f.items.at(0)->pos();
    QTest::keyClick(&f.view, Qt::Key_Right);
    QCOMPARE(f.items.at(0)->pos(), a);
}

void TestZoomKeys::escape()
{
    Keyed f;
    QTest::keyClick(&f.view, Qt::Key_Escape);
    QVERIFY(f.view.selectedItems().isEmpty());

    f.items.at(0)->setSelected(true);
    f.view.updateSelection(3, true);
    // With a selection and the paste tool, Escape goes back to ToolTransform; in the case above it
    // cleared the selection.
    f.view.setTool(Pv::ToolPaste);
    QTest::keyClick(&f.view, Qt::Key_Escape);
    QCOMPARE(f.view.tool(), Pv::ToolTransform);
}

void TestZoomKeys::ctrlReleaseAfterPlacement()
{
    Keyed f;
    f.view.startDuplicate();
    QCOMPARE(f.view.tool(), Pv::ToolDuplicate);
    // Before any placement Ctrl is only a modifier.
    QTest::keyRelease(&f.view, Qt::Key_Control);
    QCOMPARE(f.view.tool(), Pv::ToolDuplicate);
    // Places a copy without the mouse. From now on letting go of Ctrl ends duplicating, which the
    // same release before it did not.
    f.view.duplicateAt(QPointF(300, 300));
    QTest::keyRelease(&f.view, Qt::Key_Control);
    QCOMPARE(f.view.tool(), Pv::ToolTransform);
}

// A turn counts from an amount of 64 on and then gives one full step, however large it is: 64 and
// 120 both lead to 220. The values 60 and -63 stay below that and are ignored.
void TestZoomKeys::ctrlWheel_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("percent");
    QTest::newRow("notch up") << 120 << 220;
    QTest::newRow("notch down") << -120 << 180;
    QTest::newRow("64") << 64 << 220;
    QTest::newRow("touchpad 60") << 60 << 200;
    QTest::newRow("touchpad -63") << -63 << 200;
}

void TestZoomKeys::ctrlWheel()
{
    QFETCH(int, delta);
    QFETCH(int, percent);
    Keyed f;
    const int h = f.view.horizontalScrollBar()->value();
    f.wheel(delta, Qt::ControlModifier);
    QCOMPARE(f.percent(), percent);
    // A turn too small to zoom must not scroll sideways instead.
    if (percent == 200)
        QCOMPARE(f.view.horizontalScrollBar()->value(), h);
}

void TestZoomKeys::wheelWithoutCtrlScrolls()
{
    Keyed f;
    const int v = f.view.verticalScrollBar()->value();
    f.wheel(-120, Qt::NoModifier);
    QCOMPARE(f.percent(), 200);
    // A negative delta scrolls down, which raises the value of the vertical bar.
    QVERIFY(f.view.verticalScrollBar()->value() > v);
}

void TestZoomKeys::wheelBeforeStart()
{
    Keyed f;
    PvApplication::started = false;
    f.wheel(120, Qt::ControlModifier);
    // Set back before the comparison, since a failing QCOMPARE returns at once and would leave the
    // flag false for the tests that follow.
    PvApplication::started = true;
    QCOMPARE(f.percent(), 200);
}

void TestZoomKeys::undoRedoRebuildTheSelection()
{
    Keyed f;
    QSignalSpy selection(&f.view, &PvViewEdit::selectionChanged);
    f.view.undo(); // nothing to undo
    QCOMPARE(f.steps(), 0);
    QTest::keyClick(&f.view, Qt::Key_Down);
    const QPointF moved = f.items.at(1)->pos();
    // Undo and redo must find the moved items without the help of the selection.
    f.view.clearSelection(true);
    f.view.undo();
    QCOMPARE(f.stack()->index(), 0);
    // One press of Down had moved the item by 0.5 units, and undo takes off just that.
    QCOMPARE(f.items.at(1)->pos(), moved - QPointF(0, 0.5));
    f.view.redo();
    QCOMPARE(f.stack()->index(), 1);
    QCOMPARE(f.items.at(1)->pos(), moved);
    f.view.redo(); // nothing to redo
    QCOMPARE(f.stack()->index(), 1);
}

PV_TEST_MAIN(TestZoomKeys)
#include "tst_zoomkeys.moc"
