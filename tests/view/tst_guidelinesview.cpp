/*
 * Drives guide lines through the edit view the way the rulers and the mouse do, then checks the
 * line, the highlight, the override cursor and the undo steps. A ruler drag is one of the create
 * calls followed by moveGuideLine and releaseGuideLine, all in global coordinates. A drag of an
 * existing line goes through hover, press, move and release in viewport coordinates. Each test
 * builds its own GuideFixture, so no document or undo stack is shared between them.
 */
#include "PvTest.h"

#include "PvBoxCloser.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvMouseFixture.h"
#include "PvViewEdit.h"

#include <QMessageBox>
#include <QRubberBand>
#include <QTimer>
#include <QUndoStack>

using PvTest::BoxCloser;
using PvTest::MouseFixture;

namespace {

// Adds to the mouse fixture what guide lines need. The ruler calls of the view take global points,
// hence global(), while hover, press and release take the viewport points that at() gives.
struct GuideFixture : MouseFixture
{
    PvGuideLines *lines() const { return page->guideLines(); }
    QPoint global(const QPointF &scenePoint) const { return view.viewport()->mapToGlobal(at(scenePoint)); }
    // Makes the line directly in the page's collection, past the view, so no undo step is
    // recorded. Tests can therefore compare steps() with the steps of the action under test alone.
    PvGuideLine *addLine(const QPointF &position, double angle)
    {
        auto *line = qobject_cast<PvGuideLine *>(lines()->createObject(0));
        line->setPosition(position);
        line->setAngle(angle);
        return line;
    }
};

} // namespace

class TestGuideLinesView : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void rulerDragCreatesALine_data();
    void rulerDragCreatesALine();
    void rulerDragReleasedOutsideLeavesNothing();
    void movingWithTheTransformTool_data();
    void movingWithTheTransformTool();
    void fixedLineIgnoresMoves();
    void lineUndoneUnderThePointerIsForgotten();
    void transformToolStopsAtTheVisibleArea();
    void deleteAllIsOneStep();
    void showingAndHidingRecordsNothing();
    void limitOfLinesIsTold();
    void highlightIsTranslucent();
};

void TestGuideLinesView::rulerDragCreatesALine_data()
{
    QTest::addColumn<int>("ruler"); // 0 horizontal, 1 vertical, 2 corner, 3 corner with Shift
    QTest::addColumn<double>("angle");
    // The angle counts from the vertical: 0 is an upright line and 90 a level one, so the
    // horizontal ruler gives 90.
    QTest::newRow("horizontal ruler") << 0 << 90.0;
    QTest::newRow("vertical ruler") << 1 << 0.0;
    QTest::newRow("corner ruler") << 2 << 45.0;
    QTest::newRow("corner ruler with shift") << 3 << 315.0;
}

void TestGuideLinesView::rulerDragCreatesALine()
{
    QFETCH(int, ruler);
    QFETCH(double, angle);
    GuideFixture f;
    QSignalSpy changed(&f.view, &PvViewEdit::guidelineChanged);
    // Hidden beforehand, so that the visibility check after the creation proves something.
    f.lines()->setVisible(false);
    const QPoint start = f.global(QPointF(50, 40));
    switch (ruler) {
    case 0: f.view.createHorizGuideLine(start); break;
    case 1: f.view.createVertGuideLine(start); break;
    default: f.view.create45DegreesGuideLine(start, ruler == 3); break;
    }
    QCOMPARE(f.lines()->count(), 1);
    QVERIFY(f.lines()->isVisible()); // a new line shows them again
    PvGuideLine *line = f.lines()->lineAt(0);
    QCOMPARE(f.view.highlightedGuideLine(), line);
    // The override cursor belongs to the whole application. A drag that ended without restoring it
    // would leak into the tests that follow.
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(changed.count(), 1);

    f.view.moveGuideLine(f.global(QPointF(120, 80)));
    f.view.moveGuideLine(f.global(QPointF(130, 90)));
    f.view.releaseGuideLine(f.global(QPointF(130, 90)));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(f.view.highlightedGuideLine(), nullptr);
    QCOMPARE(line->angle(), angle);
    QCOMPARE(line->position(), QPointF(130, 90));
    // Creation, both moves and the release make one step. Undoing it removes the line instead of
    // taking it back to where the drag began.
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.lastStepText(), QStringLiteral("Hilfslinie erzeugen"));
    f.document.undo();
    QCOMPARE(f.lines()->count(), 0);
    f.document.redo();
    QCOMPARE(f.lines()->count(), 1);
}

void TestGuideLinesView::rulerDragReleasedOutsideLeavesNothing()
{
    GuideFixture f;
    f.view.createHorizGuideLine(f.global(QPointF(50, 40)));
    f.view.moveGuideLine(f.global(QPointF(50, 60)));
    // Mapped from the view and not from its viewport: x = -20 lies 20 pixels left of the view's
    // own edge.
    f.view.releaseGuideLine(f.view.mapToGlobal(QPoint(-20, 50))); // over the ruler
    QCOMPARE(f.lines()->count(), 0);
    QCOMPARE(f.steps(), 0);
    QVERIFY(!QGuiApplication::overrideCursor());
    // The document counts as modified although neither a line nor an undo step is left.
    QVERIFY(f.document.isModified());
    // Later ruler moves and releases find no line.
    f.view.moveGuideLine(f.global(QPointF(50, 80)));
    f.view.releaseGuideLine(f.global(QPointF(50, 80)));
    QCOMPARE(f.steps(), 0);
}

// A drag of a horizontal line at y 100 that is on top of the items; the moves go by
// the given pixels from the press, the last one is released.
void TestGuideLinesView::movingWithTheTransformTool_data()
{
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<int>("steps");
    // The position is (10, 100) although the line was added at (0, 100): the press shifts it along
    // itself to the pressed point, and this alone makes no step.
    QTest::newRow("click records nothing") << QList<QPoint>{} << QPointF(10, 100) << 0;
    // Both offsets count from the press and don't add up: the last one, 30 pixels, takes y from
    // 100 to 130.
    QTest::newRow("moved by 30") << QList<QPoint>{{0, 15}, {0, 30}} << QPointF(10, 130) << 1;
    QTest::newRow("moved and back records nothing") << QList<QPoint>{{0, 10}, {0, 0}} << QPointF(10, 100) << 0;
}

void TestGuideLinesView::movingWithTheTransformTool()
{
    QFETCH(QList<QPoint>, moves);
    QFETCH(QPointF, position);
    QFETCH(int, steps);
    GuideFixture f;
    // Something has to be selected for the press to drop. The square ends at y 50, well clear of
    // the line at y 100.
    PvItemRoundRect *item = f.addRect(QPointF(0, 0), QSizeF(50, 50));
    f.view.selectItem(item);
    PvGuideLine *line = f.addLine(QPointF(0, 100), 90.0);
    line->setOnTop(true);
    const QPoint from = f.at(QPointF(10, 100));
    f.hover(from);
    QCOMPARE(f.view.hoverGuideLine(), line);
    // Compares addresses: the view has to show this very entry of its cursors, not merely one of
    // the same shape.
    QCOMPARE(f.view.shownCursor(), &f.view.cursorAt(PvViewEdit::MoveGuidelineCursor));
    f.press(from);
    // The press takes the line onto the pressed point and drops the selection.
    QCOMPARE(f.view.highlightedGuideLine(), line);
    QCOMPARE(line->position(), QPointF(10, 100));
    QVERIFY(f.view.selectedItems().isEmpty());
    for (const QPoint &move : moves)
        f.moveTo(from + move);
    f.release(moves.isEmpty() ? from : from + moves.last());
    QCOMPARE(line->position(), position);
    QCOMPARE(f.view.highlightedGuideLine(), nullptr);
    QCOMPARE(f.steps(), steps);
    if (steps) {
        QCOMPARE(f.lastStepText(), QStringLiteral("Hilfsline verschieben"));
        // Undo leads to (0, 100), the place before the press, so the step covers the shift made by
        // the press as well as the moves.
        f.document.undo();
        QCOMPARE(line->position(), QPointF(0, 100));
    }
}

void TestGuideLinesView::fixedLineIgnoresMoves()
{
    GuideFixture f;
    PvGuideLine *line = f.addLine(QPointF(0, 100), 90.0);
    line->setOnTop(true);
    line->setFixed(true);
    const QPoint from = f.at(QPointF(10, 100));
    f.hover(from);
    QCOMPARE(f.view.shownCursor(), &f.view.cursorAt(PvViewEdit::FixedGuidelineCursor));
    f.drag(from, from + QPoint(0, 40));
    // Even the shift onto the pressed point, which a movable line makes, must not happen here.
    QCOMPARE(line->position(), QPointF(0, 100));
    QCOMPARE(f.steps(), 0);
}

// Regression: a press after the hovered line was undone away used the deleted line.
void TestGuideLinesView::lineUndoneUnderThePointerIsForgotten()
{
    GuideFixture f;
    f.view.createHorizGuideLine(f.global(QPointF(50, 40)));
    f.view.releaseGuideLine(f.global(QPointF(50, 40)));
    f.lines()->lineAt(0)->setOnTop(true);
    const QPoint on = f.at(QPointF(50, 40));
    f.hover(on);
    QVERIFY(f.view.hoverGuideLine());
    // The pointer stays where it is between the undo and the press, so no hover in between can
    // refresh the hovered line.
    f.document.undo();
    QCOMPARE(f.lines()->count(), 0);
    f.press(on);
    QCOMPARE(f.view.highlightedGuideLine(), nullptr);
    // With the line gone the press hits empty paper and starts a rubber band.
    QVERIFY(f.view.testStateFlag(PvView::RubberBanding));
    f.release(on);
    QCOMPARE(f.steps(), 1);
}

void TestGuideLinesView::transformToolStopsAtTheVisibleArea()
{
    GuideFixture f;
    PvGuideLine *line = f.addLine(QPointF(0, 100), 90.0);
    line->setOnTop(true);
    const QPoint from = f.at(QPointF(10, 100));
    const int bottom = f.view.height();
    f.hover(from);
    f.press(from);
    f.moveTo(QPoint(from.x(), bottom - 10));
    const QPointF inside = line->position();
    // Far below the view the move is ignored, and the line keeps the position of the last move
    // inside.
    f.moveTo(QPoint(from.x(), bottom + 200));
    QCOMPARE(line->position(), inside);
    f.release(QPoint(from.x(), bottom + 200));
    // Unlike a new line from the ruler, which vanishes when released outside, an existing one
    // stays and its move is recorded.
    QCOMPARE(f.steps(), 1);
}

void TestGuideLinesView::deleteAllIsOneStep()
{
    GuideFixture f;
    QSignalSpy changed(&f.view, &PvViewEdit::guidelineChanged);
    f.addLine(QPointF(0, 100), 90.0);
    f.addLine(QPointF(50, 0), 0.0);
    f.addLine(QPointF(10, 10), 45.0);
    f.view.deleteAllGuideLines();
    QCOMPARE(f.lines()->count(), 0);
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.lastStepText(), QStringLiteral("Alle Hilfslinen löschen"));
    // One signal for the whole deletion, not one for each of the three lines.
    QCOMPARE(changed.count(), 1);
    f.document.undo();
    QCOMPARE(f.lines()->count(), 3);
    // Undo has to bring the lines back in their old order too, as the index shows.
    QCOMPARE(f.lines()->lineAt(1)->position(), QPointF(50, 0));
    QCOMPARE(f.lines()->lineAt(2)->angle(), 45.0);
}

void TestGuideLinesView::showingAndHidingRecordsNothing()
{
    GuideFixture f;
    PvGuideLine *line = f.addLine(QPointF(0, 100), 90.0);
    line->setOnTop(true);
    f.view.setGuideLinesVisible(false);
    QVERIFY(!f.lines()->isVisible());
    QVERIFY(f.document.isModified());
    QCOMPARE(f.steps(), 0);
    // Hidden lines are not under the pointer.
    f.hover(f.at(QPointF(10, 100)));
    QCOMPARE(f.view.hoverGuideLine(), nullptr);
    // The same point is hovered again, so visibility alone makes the difference between the two
    // results.
    f.view.setGuideLinesVisible(true);
    f.hover(f.at(QPointF(10, 100)));
    QCOMPARE(f.view.hoverGuideLine(), line);
}

void TestGuideLinesView::limitOfLinesIsTold()
{
    GuideFixture f;
    for (int i = 0; i < PvViewEdit::maxGuideLines; ++i)
        f.addLine(QPointF(i, 0), 0.0);
    // Has to exist before the call, which does not return until its message box is closed.
    BoxCloser closer(QStringLiteral("Plenvo"));
    f.view.createHorizGuideLine(f.global(QPointF(50, 40)));
    // The number is spelled out here while the loop uses maxGuideLines. If the number shown
    // changes, this literal has to follow.
    QCOMPARE(closer.shown, QStringLiteral("Plenvo|Maximal 100 Hilfslinien!"));
    QCOMPARE(f.lines()->count(), PvViewEdit::maxGuideLines);
    QCOMPARE(f.view.highlightedGuideLine(), nullptr);
    QVERIFY(!QGuiApplication::overrideCursor());
    // The release that ends the refused drag finds no line and must record nothing.
    f.view.releaseGuideLine(f.global(QPointF(50, 40)));
    QCOMPARE(f.steps(), 0);
}

void TestGuideLinesView::highlightIsTranslucent()
{
    GuideFixture f;
    QRubberBand *band = f.view.rubberBand();
    QPalette palette = band->palette();
    // Sets an opaque blue for all colour groups. The update has to keep the hue and lower just the
    // alpha, from 255 to 180.
    palette.setColor(QPalette::Highlight, QColor(0, 0, 255));
    band->setPalette(palette);
    f.view.updateHighlightPalette();
    QCOMPARE(band->palette().color(QPalette::Highlight), QColor(0, 0, 255, 180));
    // A palette holds a colour for each group, so the inactive one has to be checked on its own.
    QCOMPARE(band->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(0, 0, 255, 180));
}

// The moc include after it is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
PV_TEST_MAIN(TestGuideLinesView)
#include "tst_guidelinesview.moc"
