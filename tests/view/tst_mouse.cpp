/*
 * Drives the editing view with simulated mouse and keyboard input and checks what the user would
 * get: item boxes, selection, cursor, handles and undo steps. A test that needs a view builds a
 * fresh fixture, puts rectangles at known scene points, turns scene points into viewport pixels
 * with at() and then hovers, presses, moves and releases. Data-driven tests take their rows from
 * the slot of the same name ending in _data. The choice of selection handles is a program-wide
 * variable, so tests that change it go through a scoped guard that puts the old value back.
 */
#include "PvTest.h"
#include "PvGraphicsScene.h"
#include "PvPageFrame.h"
#include "PvPageSettings.h"

#include "PvMouseFixture.h"
#include "PvItemRoundRect.h"
#include "PvViewEdit.h"

#include <QRubberBand>
#include <QScrollBar>
#include <QUndoStack>

using PvTest::MouseFixture;
using PvTest::sceneBox;

// Test columns are stored as QVariant, so their type must be known to the meta-type system. The
// declaration has to stand at global scope and before the first addColumn or QFETCH that uses the
// type.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Restores the program-wide handle choice that a test widened.
struct HandleFlags
{
    // The initialiser reads the old value before the body overwrites it.
    explicit HandleFlags(int flags) : saved(Pv::selectionHandleFlags) { Pv::selectionHandleFlags = flags; }
    // A failing QCOMPARE or QVERIFY returns from the test function at once. The destructor still
    // runs then, so a failure here does not change the handles that later tests see.
    ~HandleFlags() { Pv::selectionHandleFlags = saved; }
    int saved;
};

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a test that has a _data
// slot once per row. Because a class with Q_OBJECT stands in a .cpp file, its moc output has to be
// included at the end.
class TestMouse : public QObject
{
    Q_OBJECT
private slots:
    void clickSelection_data();
    void clickSelection();
    void gesturesAreOneUndoStep_data();
    void gesturesAreOneUndoStep();
    void dragStartsOnlyTowardsThePointer();
    void arrowKeyWaitsForTheDrag();
    void originHandleJumpsToTheFramePoints();
    void rubberBand_data();
    void rubberBand();
    void ctrlBandAddsToTheSelection();
    void rightPressSelectsTheItemUnderIt();
    void notEditableSelectsNothing();
    void decorationsShowTheBlackArrow();
    void rotationAngles_data();
    void rotationAngles();
    void angleToOrigin_data();
    void angleToOrigin();
    void originStatesOfTheFrame();
    void autoScrollIntervals_data();
    void autoScrollIntervals();
    void autoScrollScrollsAndKeepsThePressedPoint();
};

// Two rows fix choices that are easy to change by accident: ctrl-click adds but does not toggle,
// and a plain click on an item of a larger selection keeps the rest, so that the whole group can
// be dragged.
void TestMouse::clickSelection_data()
{
    QTest::addColumn<QString>("selectedBefore"); // a, b or both
    QTest::addColumn<QString>("clickOn");        // a, b or space
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("selectedAfter");

    // The stream operator of a test row deduces the column type from its argument. A bare
    // Qt::NoModifier is of the enum type and would not match the KeyboardModifiers column, hence
    // the typed constants.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("click makes the only selection") << "a" << "b" << none << "b";
    QTest::newRow("ctrl-click adds") << "a" << "b" << ctrl << "ab";
    QTest::newRow("ctrl-click on a selected item keeps it") << "ab" << "a" << ctrl << "ab";
    QTest::newRow("click on a selected item keeps the others") << "ab" << "a" << none << "ab";
    QTest::newRow("click on empty space clears") << "ab" << "space" << none << "";
    QTest::newRow("ctrl-click on empty space keeps") << "ab" << "space" << ctrl << "ab";
}

void TestMouse::clickSelection()
{
    QFETCH(QString, selectedBefore);
    QFETCH(QString, clickOn);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, selectedAfter);

    MouseFixture f;
    PvItemRoundRect *a = f.addRect(QPointF(0, 0), QSizeF(100, 50));
    PvItemRoundRect *b = f.addRect(QPointF(200, 0), QSizeF(100, 50));
    a->setSelected(selectedBefore.contains('a'));
    b->setSelected(selectedBefore.contains('b'));
    const int steps = f.steps();
    // The point for "space" lies below both rectangles, which end at y = 50, and in the gap
    // between them, so the press hits no item.
    const QPointF target = clickOn == "a" ? QPointF(20, 20) : clickOn == "b" ? QPointF(220, 20) : QPointF(150, 200);
    f.click(f.at(target), modifiers);

    // The letters are appended in the fixed order a, b, so the expected strings must be written
    // "ab" and not "ba".
    QString after;
    if (a->isSelected())
        after += 'a';
    if (b->isSelected())
        after += 'b';
    QCOMPARE(after, selectedAfter);
    // The length of the string doubles as the expected number of items, which also catches a
    // selected item that is neither a nor b.
    QCOMPARE(f.view.selectedItems().size(), selectedAfter.size());
    // The macro of the press stays empty and is dropped.
    QCOMPARE(f.steps(), steps);
    QCOMPARE(f.view.macroDepth(), 0);
    QVERIFY(!f.view.isButtonDown());
}

// Each gesture on a 200 x 100 rectangle at (100, 100): the item after it, one step of the given
// text, and the item back where it was after undo.
void TestMouse::gesturesAreOneUndoStep_data()
{
    QTest::addColumn<QPointF>("grab");     // scene point of the handle or the item
    // Kept apart from the scene point because handles stand a fixed number of pixels outside the
    // frame. At the right edge 8 pixels out is the scaling handle and 20 pixels out the shearing
    // one.
    QTest::addColumn<QPoint>("offset");    // pixels from there to the handle
    QTest::addColumn<QPoint>("delta");     // pixels dragged
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("box");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("move") << QPointF(150, 120) << QPoint(0, 0) << QPoint(30, 20) << none
                          << "Elemente verschieben" << QRectF(130, 120, 200, 100);
    // The width leads: 100 pixels on 200 make a factor of 1.5, so the height becomes 150 although
    // the pointer went down by only 20.
    QTest::newRow("corner keeps 2:1") << QPointF(300, 200) << QPoint(8, 8) << QPoint(100, 20) << none
                                      << "Elemente skalieren" << QRectF(100, 100, 300, 150);
    QTest::newRow("corner with shift is free") << QPointF(300, 200) << QPoint(8, 8) << QPoint(100, 20)
                                               << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Elemente skalieren"
                                               << QRectF(100, 100, 300, 120);
    // Again the width leads: 240 / 200 = 1.2 gives a height of 120, not the 160 of the pointer.
    // The opposite corner (300, 200) stays, so the box starts at 300 - 240 = 60 and 200 - 120 =
    // 80.
    QTest::newRow("top-left corner keeps 2:1") << QPointF(100, 100) << QPoint(-8, -8) << QPoint(-40, -60) << none
                                               << "Elemente skalieren" << QRectF(60, 80, 240, 120);
    QTest::newRow("edge never keeps the ratio") << QPointF(300, 150) << QPoint(8, 0) << QPoint(50, 30) << none
                                                << "Elemente skalieren" << QRectF(100, 100, 250, 100);
    // Only the vertical part of the drag counts. The right edge slides down by 40 while the left
    // one stays, so the bounding box grows from 100 to 140 in height and keeps its width.
    QTest::newRow("shear slides the edge") << QPointF(300, 150) << QPoint(20, 0) << QPoint(10, 40) << none
                                           << "Elemente scheren" << QRectF(100, 100, 200, 140);
    // The handle starts 30 above the centre (200, 150) and ends 30 to the right of it, at (230,
    // 150). That is a quarter turn clockwise, which swaps width and height about the same centre.
    QTest::newRow("rotate a quarter") << QPointF(200, 120) << QPoint(0, 0) << QPoint(30, 30) << none
                                      << "Elemente rotieren" << QRectF(150, 50, 100, 200);
}

void TestMouse::gesturesAreOneUndoStep()
{
    QFETCH(QPointF, grab);
    QFETCH(QPoint, offset);
    QFETCH(QPoint, delta);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QRectF, box);

    // Declared before the fixture, so it is destroyed after it and the view lives its whole life
    // with the same handles.
    const HandleFlags flags(0x1f);
    MouseFixture f;
    PvItemRoundRect *item = f.addRect(QPointF(100, 100), QSizeF(200, 100));
    item->moveOriginToHandle(Pv::OriginCenter); // the rotation handle stands above the centre
    f.view.selectItem(item);
    f.view.updateSelection(3, true);
    f.view.resetRotationHandle();
    const int steps = f.steps();

    // The offset is added after the mapping to the viewport, which keeps it in pixels whatever the
    // scale of the view.
    const QPoint from = f.at(grab) + offset;
    f.drag(from, from + delta, modifiers);

    QCOMPARE(f.steps(), steps + 1);
    QCOMPARE(f.lastStepText(), text);
    const QRectF after = sceneBox(item);
    // Compared with a tolerance, since the box comes out of scaling, shearing and rotation in
    // floating point.
    QVERIFY2(qAbs(after.left() - box.left()) < 0.01 && qAbs(after.top() - box.top()) < 0.01
                 && qAbs(after.width() - box.width()) < 0.01 && qAbs(after.height() - box.height()) < 0.01,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(after.left()).arg(after.top()).arg(after.width()).arg(after.height())));
    QCOMPARE(f.view.macroDepth(), 0);

    f.document.undo();
    // The undo has to bring back the size as well as the position, because scaling from the
    // top-left corner changes both.
    const QRectF undone = sceneBox(item);
    QVERIFY(qAbs(undone.left() - 100) < 0.01 && qAbs(undone.top() - 100) < 0.01);
    QVERIFY(qAbs(undone.width() - 200) < 0.01 && qAbs(undone.height() - 100) < 0.01);
}

// Regression: an arrow key pressed during a drag replaced the drag's snapshot, so that the drag
// could not be undone and the rest of it was lost.
void TestMouse::arrowKeyWaitsForTheDrag()
{
    MouseFixture f;
    PvItemRoundRect *item = f.addRect(QPointF(100, 100), QSizeF(200, 100));
    f.view.selectItem(item);
    f.view.updateSelection(3, true);
    const int steps = f.steps();
    const QPoint from = f.at(QPointF(200, 150));
    f.hover(from);
    f.press(from);
    f.moveTo(from + QPoint(20, 10));
    // Sent between two moves while the left button is down. It must neither move the item nor add
    // a step: the box ends exactly 40 and 20 further, the sum of the mouse moves alone.
    QTest::keyClick(&f.view, Qt::Key_Right);
    f.moveTo(from + QPoint(40, 20));
    f.release(from + QPoint(40, 20));
    QCOMPARE(f.steps(), steps + 1);
    QCOMPARE(sceneBox(item).topLeft(), QPointF(140, 120));
    f.document.undo();
    QCOMPARE(sceneBox(item).topLeft(), QPointF(100, 100));
    // The count is the same after the undo, so steps() also counts a step that has been undone. It
    // cannot be used to tell whether an undo took place.
    QCOMPARE(f.steps(), steps + 1);

    // Without a button held the key moves the selection as before.
    QTest::keyClick(&f.view, Qt::Key_Right);
    QVERIFY(sceneBox(item).left() > 100.0);
}

// A snap target behind the pointer does not pull the selection back at the start of a drag.
void TestMouse::dragStartsOnlyTowardsThePointer()
{
    MouseFixture f;
    f.page->settings().snapEnabled = true;
    f.page->settings().snapPoints = SnapGrid;
    f.page->settings().grid.gridOrigin = QPointF(0, 0);
    f.page->settings().grid.gridInterval = QSizeF(40, 40);
    PvItemRoundRect *item = f.addRect(QPointF(0, 0), QSizeF(80, 80)); // origin (40, 40), on the grid
    f.view.selectItem(item);
    const QPoint from = f.at(QPointF(20, 20));
    f.hover(from);
    f.press(from);
    // 10 units right: the grid would keep the origin where it is.
    f.moveTo(from + QPoint(10, 0));
    QCOMPARE(sceneBox(item).topLeft(), QPointF(0, 0));
    QVERIFY(!f.view.testStateFlag(PvView::ItemsMoved));
    // 25 units right: the grid point ahead is taken.
    f.moveTo(from + QPoint(25, 0));
    QCOMPARE(sceneBox(item).topLeft(), QPointF(40, 0));
    f.release(from + QPoint(25, 0));
    QCOMPARE(f.lastStepText(), QStringLiteral("Elemente verschieben"));
}

// The origin of one item goes to the nearest of its handle points, in a step of its own.
void TestMouse::originHandleJumpsToTheFramePoints()
{
    MouseFixture f;
    PvItemRoundRect *item = f.addRect(QPointF(100, 100), QSizeF(200, 100));
    item->moveOriginToHandle(Pv::OriginCenter); // where the view shows the origin
    f.view.selectItem(item);
    f.view.updateSelection(3, true);
    QCOMPARE(f.view.originPos(), QPointF(200, 150));
    // Collects the states the view reports during the drag. Comparing the whole list proves that
    // the origin change is reported once and that no other geometry change comes with it.
    QList<int> geometry;
    connect(&f.view, &PvViewEdit::geometryChanged, [&geometry](Pv::GeometryState state) { geometry.append(state); });
    const QPoint from = f.at(QPointF(200, 150));
    f.hover(from);
    QCOMPARE(f.view.activeHandle(), 13);
    // Cursors are compared by address: shownCursor() points into the view's own set, and null
    // means that none is chosen.
    QCOMPARE(f.view.shownCursor(), &f.view.cursorAt(PvViewEdit::MoveOriginCursor));
    // The release point is 10 and 5 units short of the corner (300, 200). The origin must land on
    // the corner itself and not where the pointer was let go.
    f.drag(from, f.at(QPointF(290, 195)));
    QCOMPARE(geometry, QList<int>{Pv::GeometryOrigin});
    QCOMPARE(f.view.originPos(), QPointF(300, 200));
    QCOMPARE(f.view.originState(), int(Pv::OriginBottomRight));
    QCOMPARE(f.steps(), 1);
    QCOMPARE(sceneBox(item), QRectF(100, 100, 200, 100)); // the shape stays
}

void TestMouse::rubberBand_data()
{
    QTest::addColumn<QRectF>("band");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("selected");

    // a covers (0, 0)-(100, 50), b (200, 0)-(300, 50).
    QTest::newRow("covers a whole") << QRectF(-10, -10, 120, 70) << Qt::KeyboardModifiers() << "a";
    // The band reaches from x = -10 to 250 and so ends in the middle of b. Without shift an item
    // has to lie wholly inside the band.
    QTest::newRow("half of b is not enough") << QRectF(-10, -10, 260, 70) << Qt::KeyboardModifiers() << "a";
    QTest::newRow("shift: touching is enough") << QRectF(-10, -10, 260, 70)
                                               << Qt::KeyboardModifiers(Qt::ShiftModifier) << "ab";
    // Both corner pixels belong to the band: from (150, 100) to (151, 104) it covers 2 columns and
    // 5 rows. Even this small a move must show the band.
    QTest::newRow("a 2 x 5 band is a band, not a click") << QRectF(150, 100, 1, 4) << Qt::KeyboardModifiers() << "";
    QTest::newRow("both") << QRectF(-10, -10, 330, 70) << Qt::KeyboardModifiers() << "ab";
}

void TestMouse::rubberBand()
{
    QFETCH(QRectF, band);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, selected);

    MouseFixture f;
    PvItemRoundRect *a = f.addRect(QPointF(0, 0), QSizeF(100, 50));
    PvItemRoundRect *b = f.addRect(QPointF(200, 0), QSizeF(100, 50));
    const QPoint from = f.at(band.topLeft());
    const QPoint to = f.at(band.bottomRight());
    f.hover(from, modifiers);
    f.press(from, modifiers);
    QVERIFY(f.view.testStateFlag(PvView::RubberBanding));
    f.moveTo(to, modifiers);
    QVERIFY(f.view.rubberBand()->isVisible());
    // The selection follows the band while it is dragged.
    QCOMPARE(a->isSelected(), selected.contains('a'));
    f.release(to, modifiers);
    QVERIFY(!f.view.rubberBand()->isVisible());
    QCOMPARE(a->isSelected(), selected.contains('a'));
    QCOMPARE(b->isSelected(), selected.contains('b'));
    QCOMPARE(f.view.selectedItems().size(), selected.size());
    // Selecting is not an edit, so the undo stack stays empty.
    QCOMPARE(f.steps(), 0);
}

void TestMouse::ctrlBandAddsToTheSelection()
{
    MouseFixture f;
    PvItemRoundRect *a = f.addRect(QPointF(0, 0), QSizeF(100, 50));
    PvItemRoundRect *b = f.addRect(QPointF(200, 0), QSizeF(100, 50));
    f.view.selectItem(a);
    const QPoint from = f.at(QPointF(190, -10));
    f.hover(from, Qt::ControlModifier);
    f.press(from, Qt::ControlModifier);
    // The band encloses b alone; a is selected only because it was before the press.
    f.moveTo(f.at(QPointF(310, 60)), Qt::ControlModifier);
    QVERIFY(a->isSelected() && b->isSelected());
    // Shrinking the band lets go of b but never of the base selection.
    f.moveTo(f.at(QPointF(250, 60)), Qt::ControlModifier);
    QVERIFY(a->isSelected());
    QVERIFY(!b->isSelected());
    f.moveTo(f.at(QPointF(310, 60)), Qt::ControlModifier);
    f.release(f.at(QPointF(310, 60)), Qt::ControlModifier);
    QCOMPARE(f.view.selectedItems().size(), 2);
}

void TestMouse::rightPressSelectsTheItemUnderIt()
{
    MouseFixture f;
    PvItemRoundRect *a = f.addRect(QPointF(0, 0), QSizeF(100, 50));
    PvItemRoundRect *b = f.addRect(QPointF(200, 0), QSizeF(100, 50));
    a->setSelected(true);
    b->setSelected(true);
    f.hover(f.at(QPointF(20, 20)));
    f.press(f.at(QPointF(20, 20)), Qt::NoModifier, Qt::RightButton);
    f.release(f.at(QPointF(20, 20)), Qt::NoModifier, Qt::RightButton);
    // An item already selected keeps the whole selection for the context menu.
    QCOMPARE(f.view.selectedItems().size(), 2);
    // Leaves a as the only selected item. Were b still selected, the right press on it would keep
    // both, as in the first half of the test.
    f.view.selectItem(a);
    f.hover(f.at(QPointF(220, 20)));
    f.press(f.at(QPointF(220, 20)), Qt::NoModifier, Qt::RightButton);
    f.release(f.at(QPointF(220, 20)), Qt::NoModifier, Qt::RightButton);
    QCOMPARE(f.view.selectedItems(), QList<QGraphicsItem *>{b});
}

// Over the frame band nothing can be picked: the pointer says so with the black arrow.
void TestMouse::decorationsShowTheBlackArrow()
{
    MouseFixture f;
    PvPageFrame &frame = f.page->settings().frame;
    frame.type = 2;
    frame.frameWidth = 20.0;
    f.page->scene()->update();
    const QRectF border = f.page->scene()->printRect(false);
    const QRectF inner = f.page->scene()->frameRect(false);
    // Brings the left border into the viewport, as the hover points below must lie in the visible
    // part of the view.
    f.view.centerOn(border.left(), border.center().y());
    // The middle between the outer and the inner rectangle is inside the band whatever width the
    // scene gives it.
    f.hover(f.at(QPointF((border.left() + inner.left()) / 2.0, border.center().y())));
    QCOMPARE(f.view.shownCursor(), &f.view.cursorAt(PvViewEdit::BlackArrowCursor));
    f.hover(f.at(QPointF(inner.left() + 30.0, border.center().y())));
    QCOMPARE(f.view.shownCursor(), &f.view.cursorAt(PvViewEdit::ArrowCursor));
}

void TestMouse::notEditableSelectsNothing()
{
    MouseFixture f;
    PvItemRoundRect *a = f.addRect(QPointF(0, 0), QSizeF(100, 50));
    f.document.setFileName(QStringLiteral("/nowhere/read-only.plv")); // opened read-only
    // Called after the file name is set, so that the view takes up the new state of the document
    // before the drag.
    f.view.updateEditable();
    f.drag(f.at(QPointF(20, 20)), f.at(QPointF(60, 60)));
    QVERIFY(!a->isSelected());
    QCOMPARE(sceneBox(a).topLeft(), QPointF(0, 0));
    QCOMPARE(f.view.shownCursor(), nullptr); // the release lets the next hover choose
    f.hover(f.at(QPointF(20, 20)));
    QCOMPARE(f.view.shownCursor(), &f.view.cursorAt(PvViewEdit::ArrowCursor));
}

void TestMouse::rotationAngles_data()
{
    QTest::addColumn<double>("angle");
    // The angle is brought into the range from 0 up to but not including 360. QCOMPARE on doubles
    // is relative, so where 0 is expected only an exact 0 passes, not a tiny remainder.
    QTest::addColumn<double>("kept");
    QTest::addColumn<double>("radius"); // pixels, at 200 %
    QTest::addColumn<double>("radiusKept");
    QTest::newRow("negative") << -90.0 << 270.0 << 30.0 << 30.0;
    QTest::newRow("two turns") << 720.0 << 0.0 << 30.0 << 30.0;
    QTest::newRow("fuzzily a turn") << 359.9999999999999 << 0.0 << 30.0 << 30.0;
    // The radius is kept between 10 and 600 pixels, so 2 is raised and 1000 is cut.
    QTest::newRow("too short a handle") << 90.0 << 90.0 << 2.0 << 10.0;
    QTest::newRow("too long a handle") << 90.0 << 90.0 << 1000.0 << 600.0;
}

void TestMouse::rotationAngles()
{
    QFETCH(double, angle);
    QFETCH(double, kept);
    QFETCH(double, radius);
    QFETCH(double, radiusKept);

    const HandleFlags flags(0x1f);
    MouseFixture f;
    f.view.setDpi(203.2);
    PvItemRoundRect *item = f.addRect(QPointF(100, 100), QSizeF(200, 100));
    item->moveOriginToHandle(Pv::OriginCenter); // away from the corner handles
    f.view.selectItem(item);
    f.view.updateSelection(3, true);
    // Read after the item is selected and updated, since the origin belongs to the selection. Here
    // it is the centre of the item, (200, 150).
    const QPointF origin = f.view.originPos();
    // Drag the handle out to the wanted radius first.
    f.view.resetRotationHandle();
    const QPoint handle = f.at(f.view.rotationHandlePos());
    const QPoint out = f.at(origin) - QPoint(0, int(radius));
    f.drag(handle, out);
    // The selection update after the release places the handle anew, within its clamp.
    QVERIFY(qAbs(f.view.rotationRadius() * 2.0 - radiusKept) < 1e-9);
    f.view.setRotationAngle(angle);
    QCOMPARE(f.view.rotationAngle(), kept);
    QVERIFY(qAbs(f.view.rotationRadius() * 2.0 - radiusKept) < 1e-9);
    // Rotation angles start straight above the origin and run clockwise, as y grows downwards.
    // With 270 degrees and a radius of 15 the sine is -1 and the cosine 0, which puts the handle
    // at (185, 150).
    const double a = kept * 3.141592653589793 / 180.0;
    const QPointF expected(origin.x() + f.view.rotationRadius() * std::sin(a),
                           origin.y() - f.view.rotationRadius() * std::cos(a));
    QVERIFY(QLineF(f.view.rotationHandlePos(), expected).length() < 1e-9);
}

// Zero lies to the right here and the angle grows clockwise, so below is 90. This differs from
// rotationAngle(), whose zero points up; the two must not be mixed without adding or taking away
// 90.
void TestMouse::angleToOrigin_data()
{
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("angle");
    QTest::newRow("below") << QPointF(0, 10) << 90.0;
    QTest::newRow("above") << QPointF(0, -10) << 270.0;
    QTest::newRow("left") << QPointF(-10, 0) << 180.0;
    QTest::newRow("right") << QPointF(10, 0) << 0.0;
    QTest::newRow("up right") << QPointF(10, -10) << 315.0;
}

void TestMouse::angleToOrigin()
{
    QFETCH(QPointF, offset);
    QFETCH(double, angle);
    MouseFixture f;
    PvItemRoundRect *item = f.addRect(QPointF(100, 100), QSizeF(200, 100));
    f.view.selectItem(item);
    f.view.updateSelection(3, true);
    QCOMPARE(f.view.angleToOrigin(f.view.originPos() + offset), angle);
}

void TestMouse::originStatesOfTheFrame()
{
    MouseFixture f;
    PvItemRoundRect *item = f.addRect(QPointF(100, 100), QSizeF(200, 100));
    // An arbitrary value that shows whether the output argument is written. Without a selection it
    // must be left as it was.
    QPointF unchanged(7, 7);
    f.view.originStatePos(1, unchanged);
    QCOMPARE(unchanged, QPointF(7, 7)); // nothing selected
    QCOMPARE(f.view.handleAt(QPointF(100, 100)), 0);

    f.view.selectItem(item);
    f.view.updateSelection(3, true);
    for (const int flags : {0x19, 0x09}) {
        // Lives for one pass of the loop, so the original choice is back before the next one is
        // set. The handle numbers must be the same under both choices.
        const HandleFlags frame(flags);
        for (int state = 1; state <= 5; ++state) {
            QPointF p(7, 7);
            f.view.originStatePos(state, p);
            // The two functions are inverse to each other for the states 1 to 5: the point given
            // for a state is found again as the handle of that number.
            QCOMPARE(f.view.handleAt(p), state);
        }
        QCOMPARE(f.view.handleAt(QPointF(200, 150)), 5);
        QCOMPARE(f.view.handleAt(QPointF(200, 100)), 7);
        QCOMPARE(f.view.handleAt(QPointF(100, 150)), 6);
        // A miss by a hundredth of a unit already finds no handle, so callers must pass the exact
        // point and not a pointer position.
        QCOMPARE(f.view.handleAt(QPointF(300, 200.01)), 0);
        QPointF p;
        f.view.originStatePos(3, p);
        QCOMPARE(p, QPointF(300, 200));
    }
}

// For a viewport of 400 x 300. Above and to the left the interval is 300 less 3 per pixel outside,
// so 30 above gives 300 - 90 = 210. Below and to the right it is 500 less 5 per pixel, so 20 below
// gives 500 - 100 = 400. It does not fall below 100, and 0 means no scrolling.
void TestMouse::autoScrollIntervals_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("interval");
    QTest::newRow("30 above") << QPoint(100, -30) << 210;
    QTest::newRow("80 above") << QPoint(100, -80) << 100;
    QTest::newRow("just above") << QPoint(100, -1) << 297;
    QTest::newRow("20 below") << QPoint(100, 320) << 400;
    QTest::newRow("far below") << QPoint(100, 1000) << 100;
    QTest::newRow("just below") << QPoint(100, 301) << 495;
    QTest::newRow("left") << QPoint(-50, 100) << 150;
    QTest::newRow("right") << QPoint(410, 100) << 450;
    QTest::newRow("inside") << QPoint(100, 100) << 0;
    // The distance is counted from the size itself, so x = 400 and y = 300 still count as inside
    // although the last pixels are 399 and 299.
    QTest::newRow("on the border") << QPoint(400, 300) << 0;
}

void TestMouse::autoScrollIntervals()
{
    QFETCH(QPoint, pos);
    QFETCH(int, interval);
    QCOMPARE(PvViewEdit::autoScrollInterval(pos, QSize(400, 300)), interval);
}

void TestMouse::autoScrollScrollsAndKeepsThePressedPoint()
{
    MouseFixture f;
    f.view.setDpi(406.4); // room to scroll in every direction
    f.view.centerOn(200, 150);
    QScrollBar *bar = f.view.verticalScrollBar();
    const QPoint from(300, 200);
    f.hover(from);
    f.press(from);
    // The press point is remembered in scene coordinates. While the view scrolls, its pixel
    // position has to move along, or the band would lose the corner where it began.
    const QPointF pressed = f.view.mapToScene(f.view.pressPos());
    const int before = bar->value();
    // Below the viewport: the band drags on by itself.
    f.moveTo(QPoint(300, f.view.viewport()->height() + 20));
    QVERIFY(f.view.isAutoScrolling());
    // Scrolling is done by a timer, so the event loop has to run until the bar moves. The long
    // limit only matters on a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > before, 30000);
    QVERIFY(f.view.testStateFlag(PvView::AutoScrolled));
    QCOMPARE(f.view.mapToScene(f.view.pressPos()), pressed);
    // Back inside it stops.
    f.moveTo(QPoint(300, 300));
    QVERIFY(!f.view.isAutoScrolling());
    f.release(QPoint(300, 300));
    QVERIFY(!f.view.testStateFlag(PvView::AutoScrolled));
}

PV_TEST_MAIN(TestMouse)
#include "tst_mouse.moc"
