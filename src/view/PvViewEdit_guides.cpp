/*
 * Creates, moves, highlights and deletes the guide lines of the page. A new line pulled from a
 * ruler goes through createRulerGuideLine, moveGuideLine and releaseGuideLine, which either
 * records its creation or deletes it. An existing line goes through startMoveGuideLine,
 * moveGuideLineTo and finishMoveGuideLine, which keep a prepared move command until it is known
 * whether the line moved. Both ways share m_highlightedGuideLine for the current line and
 * m_guideLineOldPos as the origin of the movement.
 */
#include "PvViewEdit.h"

#include "KvMessageBox.h"
#include "PvCommand.h"
#include "PvCurrentViewScope.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvGuideLineCreateCommand.h"
#include "PvGuideLinePropertiesCommand.h"
#include "PvPage.h"

#include <QGuiApplication>
#include <QUndoCommand>

#include <cmath>

// ---- Guide lines ------------------------------------------------------------------------------

QPoint PvViewEdit::guideLineMark;

bool PvViewEdit::isOnPage(const PvGuideLine *guide) const
{
    // Compared, never followed: the pointer may be stale.
    PvGuideLines *lines = m_page ? m_page->guideLines() : nullptr;
    if (!lines)
        return false;
    for (const QObject *child : lines->children()) {
        if (child == guide)
            return true;
    }
    return false;
}

// Repaints the strip around the line at its present position. A move therefore needs two calls,
// one before the change for the old place and one after it for the new.
void PvViewEdit::updateGuideLineRect(PvGuideLine *guide)
{
    if (!m_page || !guide || !m_page->scene())
        return;
    const QLineF line = guide->line();
    // Five pixels on the screen, whatever the zoom: 2.5 scene units at scale 2, 10 at scale 0.5. A
    // scale of zero counts as 1 to avoid the division.
    const double margin = 5.0 / (m_scale > 0.0 ? m_scale : 1.0);
    // The margin covers the ring of the current guide line.
    const QRectF r = QRectF(line.p1(), line.p2()).normalized().adjusted(-margin, -margin, margin, margin);
    m_page->scene()->invalidate(r, QGraphicsScene::AllLayers);
}

void PvViewEdit::emitGuideLineSize(PvGuideLine *guide)
{
    // Passing null ends the highlight. If no line was highlighted nothing is emitted, so repeated
    // calls with null stay silent.
    if (guide) {
        if (m_highlightedGuideLine)
            updateGuideLineRect(m_highlightedGuideLine);
        m_highlightedGuideLine = guide;
        updateGuideLineRect(guide);
        // The signal carries the address of this point, so it is kept in a static member and not
        // in a local variable. All views share it, and the next call overwrites it.
        guideLineMark = mapFromScene(alignToPixel(guide->position(), false));
        emit selectionSizeChanged(false, &guideLineMark);
    } else if (m_highlightedGuideLine) {
        updateGuideLineRect(m_highlightedGuideLine);
        m_highlightedGuideLine = nullptr;
        m_hoverGuideLine = nullptr;
        emit selectionSizeChanged(false, nullptr);
    }
}

void PvViewEdit::dropGuideLineMoveCommand()
{
    // Made inside an open macro it belongs to the macro.
    if (!m_guideLineMoveCommand)
        return;
    auto *command = dynamic_cast<PvCommand *>(m_guideLineMoveCommand);
    // Only a command without a macro is deleted here; deleting one that a macro holds would leave
    // the macro with a dangling pointer.
    if (!command || !command->macro())
        delete m_guideLineMoveCommand;
    m_guideLineMoveCommand = nullptr;
}

void PvViewEdit::startMoveGuideLine(PvGuideLine *guide, bool recordMove, QPointF scenePos)
{
    if (!m_page || !m_editable || !guide)
        return;
    // A command left from an earlier move is removed even if the new line turns out to be fixed.
    dropGuideLineMoveCommand();
    if (guide->isFixed())
        return;
    // Fetched while the line is still at its old position, before the snap below changes it. A
    // line just created passes false, since its create command covers the placement.
    if (recordMove)
        m_guideLineMoveCommand = guide->moveCommand();
    updateGuideLineRect(guide);
    // The press pulls the line onto the snapped point; later moves count from there.
    guide->setPosition(snapPoint(scenePos));
    m_guideLineOldPos = guide->position();
    updateGuideLineRect(guide);
    update();
    emitGuideLineSize(guide);
}

void PvViewEdit::moveGuideLineTo(PvGuideLine *guide, QPointF delta, bool limitToView)
{
    if (!m_page || !m_editable || !guide || guide->isFixed())
        return;
    updateGuideLineRect(guide);
    // The delta is the whole way since the press. From x = 50, deltas of 8 and then 13 give 58 and
    // 63 before snapping, not 71.
    const QPointF q = snapPoint(m_guideLineOldPos + delta);
    const QRectF visible = mapToScene(rect()).boundingRect();
    // With the limit on, a point outside the visible part leaves the line where it was.
    if (!limitToView || visible.contains(q))
        guide->setPosition(q);
    updateGuideLineRect(guide);
    update();
    emitGuideLineSize(guide);
}

void PvViewEdit::finishMoveGuideLine(PvGuideLine *guide)
{
    if (!m_page || !m_editable || !guide)
        return;
    const QPointF moved = guide->position() - m_guideLineOldPos;
    // The small tolerance keeps rounding in the coordinates from counting as a move.
    if (!guide->isFixed() && (std::fabs(moved.x()) > 1e-12 || std::fabs(moved.y()) > 1e-12)) {
        if (m_guideLineMoveCommand) {
            QUndoCommand *command = m_guideLineMoveCommand;
            // Cleared before the push, so that dropGuideLineMoveCommand can no longer delete a
            // command that has been handed over.
            m_guideLineMoveCommand = nullptr;
            pushObjectCommand(command, false);
        }
        updateGuideLineRect(guide);
        documentModified();
    } else {
        updateGuideLineRect(guide);
        dropGuideLineMoveCommand();
    }
}

// Makes a line and starts its movement at once, without recording anything for undo; that is left
// to releaseGuideLine. Hidden guide lines are shown first, or the new one could not be seen.
bool PvViewEdit::createGuideLine(QPointF scenePos, double angle)
{
    if (!m_page || !m_editable)
        return false;
    PvGuideLines *lines = m_page->guideLines();
    if (!lines)
        return false;
    if (!lines->isVisible()) {
        invalidate();
        lines->setVisible(true);
    }
    const PvCurrentViewScope current(this);
    // Origin of the drag: moveGuideLine subtracts it from each later pointer position.
    m_dragRefPos = scenePos;
    // A page takes this many lines by hand; the file reader accepts more.
    PvGuideLine *line = nullptr;
    if (lines->count() < maxGuideLines)
        line = qobject_cast<PvGuideLine *>(lines->createObject(0));
    // Null when the page is full, which tells createRulerGuideLine that there is nothing to drag.
    m_highlightedGuideLine = line;
    bool result = false;
    if (line) {
        line->setPosition(scenePos);
        line->setAngle(angle);
        startMoveGuideLine(line, false, m_dragRefPos);
        result = true;
    } else {
        KvMessageBox::criticalApp(this, tr("Maximal %1 Hilfslinien!").arg(maxGuideLines));
    }
    documentModified();
    emit guidelineChanged();
    return result;
}

void PvViewEdit::createRulerGuideLine(const QPoint &globalPos, double angle)
{
    if (!m_page || !m_editable)
        return;
    createGuideLine(mapToScene(viewport()->mapFromGlobal(globalPos)), angle);
    if (m_highlightedGuideLine)
        QGuiApplication::setOverrideCursor(cursorAt(MoveGuidelineCursor));
}

void PvViewEdit::createHorizGuideLine(QPoint pos)
{
    // A horizontal line has the angle 90 and a vertical one 0.
    createRulerGuideLine(pos, 90.0);
}

void PvViewEdit::create45DegreesGuideLine(QPoint pos, bool shiftFlag)
{
    createRulerGuideLine(pos, shiftFlag ? -45.0 : 45.0);
}

void PvViewEdit::createVertGuideLine(QPoint pos)
{
    createRulerGuideLine(pos, 0.0);
}

void PvViewEdit::moveGuideLine(QPoint pos)
{
    PvGuideLine *line = m_highlightedGuideLine;
    if (!m_page || !m_editable || !line)
        return;
    const PvCurrentViewScope current(this);
    updateGuideLineRect(line);
    const QPointF s = mapToScene(viewport()->mapFromGlobal(pos));
    // Not limited to the view, because dragging the new line back out is the way to discard it.
    moveGuideLineTo(line, s - m_dragRefPos, false);
    updateGuideLineRect(line);
    update();
}

void PvViewEdit::releaseGuideLine(QPoint pos)
{
    if (!m_page || !m_editable)
        return;
    const PvCurrentViewScope current(this);
    PvGuideLine *line = m_highlightedGuideLine;
    if (!line)
        return;
    QGuiApplication::restoreOverrideCursor();
    updateGuideLineRect(line);
    // Both pointers are cleared before the line may be deleted, so neither is left dangling.
    m_highlightedGuideLine = nullptr;
    m_hoverGuideLine = nullptr;
    // Released over a ruler or elsewhere outside the view the new line is dropped.
    if (rect().contains(mapFromGlobal(pos)))
        pushCommand(line->createCommand(), false);
    else
        delete line;
    refreshCursorState();
}

void PvViewEdit::deleteAllGuideLines()
{
    if (!m_page || !m_editable || !m_page->guideLines())
        return;
    // The lines are about to go, so nothing may keep pointing at one of them.
    m_highlightedGuideLine = nullptr;
    m_hoverGuideLine = nullptr;
    PvGuideLines *lines = m_page->guideLines();
    beginMacro(tr("Alle Hilfslinen löschen"), false);
    const int count = lines->count();
    QList<PvGuideLine *> all;
    for (int i = 0; i < count; ++i) {
        if (PvGuideLine *line = lines->lineAt(i))
            all.append(line);
    }
    // Each becomes a child of the open macro and runs when the macro is recorded. The last line
    // goes first: undo then puts the lines back from the first on, each at its old index, and
    // the container keeps its order.
    for (int i = all.size() - 1; i >= 0; --i)
        all.at(i)->deleteCommand();
    endMacro();
    if (m_page && m_page->scene())
        m_page->scene()->invalidate(QRectF(-100000.0, -100000.0, 200000.0, 200000.0), QGraphicsScene::AllLayers);
    documentModified();
    emit guidelineChanged();
}

void PvViewEdit::setGuideLinesVisible(bool visible)
{
    if (!m_page || !m_page->guideLines())
        return;
    // Visibility counts as a change of the document, but no undo command is pushed here.
    m_page->guideLines()->setVisible(visible);
    invalidate();
    documentModified();
}

void PvViewEdit::setGuideLineCursor(PvGuideLine *guide)
{
    if (!m_page || !m_editable || !guide)
        return;
    // The cursor is passed by address, so cursorAt has to return a reference to a cursor that
    // outlives this call.
    setViewCursor(&cursorAt(guide->isFixed() ? FixedGuidelineCursor : MoveGuidelineCursor));
}
