/*
 * Turns mouse presses, moves and releases into the work of the drawing, node, text, placing,
 * pipette and zoom tools. A press finds its target and leaves it in shared members such as
 * m_itemInProgress, m_nodeItem, m_highlightedGuideLine and the state flags; the move and release
 * handlers act on these, so a gesture must arrive in that order. m_pressPos and m_lastPos are view
 * positions that must be current before a handler runs. endTextEdit closes whatever item is in
 * progress, drawn shapes as well as texts. The zoom handlers work without m_editable, unlike the
 * editing tools.
 */
#include "PvViewEdit.h"

#include "PvCommand.h"
#include "PvGuideLine.h"
#include "PvItem.h"
#include "PvItemText.h"
#include "PvItemPixmap.h"
#include "PvItemEllipse.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"

#include <QGraphicsItem>
#include <QMouseEvent>
#include <QRubberBand>

// ---- Drawing tools, pipette and zoom tool ------------------------------------------------------

void PvViewEdit::drawPress(QMouseEvent *event)
{
    if (!m_editable || event->button() != Qt::LeftButton || !isCurrentLayerEditable(true))
        return;
    const QPointF pressScenePos = mapToScene(m_pressPos);
    switch (m_tool) {
    case Pv::ToolLine:
    case Pv::ToolCurve:
        // The free end becomes a fixed node and a new free end starts on it.
        if (m_itemInProgress) {
            m_itemInProgress->appendNode(nullptr, 0.0);
            updateSelection(0, true);
        }
        return;
    case Pv::ToolFreeLine: {
        // Freehand points are taken as the hand made them, without snapping.
        auto *polygon = new PvItemPolygon(0);
        setItemInProgress(polygon);
        polygon->place(pressScenePos);
        m_overrideCursorSet = true;
        return;
    }
    default:
        break;
    }

    // Rectangle, ellipse and picture: a press on a node of a selected item drags that node.
    endTextEdit();
    const QList<QGraphicsItem *> selected = m_selectedItems;
    for (QGraphicsItem *graphicsItem : selected) {
        if (auto *item = dynamic_cast<PvItem *>(graphicsItem)) {
            // Old node marks go first, so that afterwards only nodes caught by this press are
            // marked.
            item->deselectNodes(true);
            item->pressNodes(m_pressPos);
        }
    }
    // m_nodeItem still being null is the sign that no node was grabbed, which relies on it being
    // null when the press arrives.
    if (!m_nodeItem) {
        PvItem *item = nullptr;
        if (m_tool == Pv::ToolRect)
            item = new PvItemRoundRect(0);
        else if (m_tool == Pv::ToolEllipse)
            item = new PvItemEllipse(0);
        else
            item = new PvItemPixmap(0);
        setItemInProgress(item);
        item->place(snapPoint(pressScenePos));
        if (m_tool == Pv::ToolPixmap) {
            // The item has asked for its picture; without one it removes itself.
            endTextEdit();
            requestTool(Pv::ToolTransform);
        } else {
            // drawMove looks at m_itemInProgress before m_nodeItem, so the new shape is sized by
            // startCreate and not by dragNodes.
            m_nodeItem = item;
        }
    }
    if (m_tool != Pv::ToolPixmap) {
        m_nodeIndex = m_hitNodeIndex;
        refreshCursorState();
    }
    updateSelection(0, true);
}

// Serves both the drag and the plain hover. Line and curve follow the pointer between clicks, with
// no button held; the box shapes are sized while the left button is down.
void PvViewEdit::drawMove(QMouseEvent *event, const QPointF &scenePos, const QPointF &snapped)
{
    if (!m_editable)
        return;
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    switch (m_tool) {
    case Pv::ToolLine:
    case Pv::ToolCurve:
        setViewCursor(&cursorAt(m_tool == Pv::ToolLine ? DrawLineCursor : DrawCurveCursor));
        // With a button held the free end stays put, so a slight shake during a click does not
        // move the node just fixed by drawPress.
        if (m_itemInProgress && event->buttons() == Qt::NoButton && isCurrentLayerEditable(false)) {
            m_itemInProgress->startCreate(snapPoint(scenePos));
            updateSelection(1, true);
        }
        return;
    case Pv::ToolFreeLine:
        setViewCursor(&cursorAt(DrawFreelineCursor));
        // No button is tested: for this tool the item lives from drawPress to drawRelease, so its
        // existence means that a stroke is running.
        if (m_itemInProgress && isCurrentLayerEditable(false)) {
            m_itemInProgress->appendNode(&scenePos, 3.0);
            updateSelection(1, true);
        }
        return;
    default:
        break;
    }

    // A shape being created takes the snapped pointer position, while a grabbed node of an
    // existing item takes the snapped value handed in by the caller.
    if (m_buttonDown && leftHeld) {
        if (!isCurrentLayerEditable(false))
            return;
        if (m_itemInProgress)
            m_itemInProgress->startCreate(snapPoint(scenePos));
        else if (m_nodeItem)
            m_nodeItem->dragNodes(snapped);
        updateSelection(1, true);
        return;
    }
    if (drawNodeHover())
        return;
    // Same Shift rule as for corner nodes in drawNodeHover: the square and circle cursors show
    // without Shift, the rectangle and ellipse cursors with it.
    const bool shift = testStateFlag(ShiftDown);
    CursorIndex index = CreatePixmapCursor;
    if (m_tool == Pv::ToolRect)
        index = shift ? CreateRectCursor : CreateSquareCursor;
    else if (m_tool == Pv::ToolEllipse)
        index = shift ? CreateEllipseCursor : CreateCircleCursor;
    setViewCursor(&cursorAt(index));
}

PvItem *PvViewEdit::selectedItemWithNodeAtPointer()
{
    // nodeAt records the node it finds in the view; the last selected item hit wins.
    m_hitNodeIndex = -1;
    PvItem *hit = nullptr;
    for (QGraphicsItem *graphicsItem : m_selectedItems) {
        auto *item = dynamic_cast<PvItem *>(graphicsItem);
        if (item && item->nodeAt(m_lastPos))
            hit = item;
    }
    return hit;
}

// Puts a text into editing and marks the gesture as selecting characters. A text already in
// editing is kept as it is, so its edit is not restarted by a second press. The callers for the
// left button then pass the event on to QGraphicsView.
void PvViewEdit::startTextSelecting(PvItem *text)
{
    if (text != m_itemInProgress) {
        endTextEdit();
        setItemInProgress(text);
        text->place(snapPoint(mapToScene(m_pressPos)));
    }
    setStateFlag(TextSelecting, true);
    text->deselectNodes(true);
    // No node may count as grabbed while characters are selected.
    m_hitNodeIndex = -1;
    m_nodeIndex = -1;
    updateSelectionRect();
}

// Returns true when the pointer is on a node of a selected item and the cursor is set, so the
// caller must not set another one.
bool PvViewEdit::drawNodeHover()
{
    PvItem *hit = selectedItemWithNodeAtPointer();
    if (!hit)
        return false;
    m_hoverItem = hit;
    const int node = m_hitNodeIndex;
    const bool shift = testStateFlag(ShiftDown);
    // The eight frame nodes alternate: 0, 2, 4 and 6 are corners, 1, 3, 5 and 7 edges. On a
    // rectangle, node 4 shows the square cursor or, with Shift, the rectangle one; node 5 ignores
    // Shift. Nodes from 8 on, and other kinds of item, keep MoveNodeCursor.
    const bool corner = node >= 0 && node < 8 && node % 2 == 0;
    const bool edge = node >= 0 && node < 8 && node % 2 == 1;
    CursorIndex index = MoveNodeCursor;
    if (hit->type() == PvItem::RoundRectKind && corner)
        index = shift ? ZoomRectCursor : ZoomSquareCursor;
    else if (hit->type() == PvItem::RoundRectKind && edge)
        index = ZoomRectCursor;
    else if (hit->type() == PvItem::EllipseKind && corner)
        index = shift ? ZoomEllipseCursor : ZoomCircleCursor;
    else if (hit->type() == PvItem::EllipseKind && edge)
        index = ZoomEllipseCursor;
    setViewCursor(&cursorAt(index));
    return true;
}

// Ends or starts a drawing, depending on the tool. For a line, the first click creates the polygon
// on release, moves carry its free end, each further press fixes a node, and a double click or
// another button finishes it.
void PvViewEdit::drawRelease(QMouseEvent *event)
{
    if (!m_editable || !isCurrentLayerEditable(false))
        return;
    switch (m_tool) {
    case Pv::ToolLine:
    case Pv::ToolCurve:
        // A double click ends the drawing closed, another button open.
        if (event->button() != Qt::LeftButton || testStateFlag(DoubleClicked)) {
            endTextEdit();
        } else if (!m_itemInProgress) {
            // The press position is moved to the point of release, so the line starts where the
            // button was let go.
            m_pressPos = event->pos();
            auto *polygon = new PvItemPolygon(0);
            setItemInProgress(polygon);
            polygon->place(snapPoint(mapToScene(m_pressPos)));
            m_overrideCursorSet = true;
        }
        return;
    case Pv::ToolFreeLine:
        if (m_itemInProgress) {
            // The last point is taken unsnapped like the rest of the stroke, and must be added
            // before endTextEdit closes the item.
            const QPointF last = mapToScene(m_lastPos);
            m_itemInProgress->appendNode(&last, 0.0);
            endTextEdit();
        }
        return;
    default:
        break;
    }
    if (event->button() != Qt::LeftButton || testStateFlag(DoubleClicked))
        return;
    // A new shape is finished by endTextEdit alone; releaseNodes below is for nodes of items that
    // already existed.
    if (m_itemInProgress) {
        endTextEdit();
        if (m_tool == Pv::ToolPixmap)
            requestTool(Pv::ToolTransform);
        return;
    }
    const QList<QGraphicsItem *> selected = m_selectedItems;
    for (QGraphicsItem *graphicsItem : selected) {
        if (auto *item = dynamic_cast<PvItem *>(graphicsItem))
            item->releaseNodes();
    }
    updateSelection(3, true);
}

// Decides what a press of the node or edit tool starts: moving a guide line, dragging nodes or an
// outline, selecting characters, selecting an item or drawing a rubber band. The outcome is kept
// in the state flags, which nodeMove and nodeRelease read.
void PvViewEdit::nodePress(QMouseEvent *event)
{
    if (!m_editable)
        return;
    // Flags of the former gesture are cleared first, so that those found set further down belong
    // to this press.
    for (const StateFlag flag : {RubberBanding, NodeRubberBanding, NodeDragging, PathDragging, NodeSelectionReplaced,
                                 NodeAlreadySelected, ItemsMoved, TextSelecting})
        setStateFlag(flag, false);
    // Must come before m_heldItem is read in the next step.
    takePressTarget();
    auto *held = dynamic_cast<PvItem *>(m_heldItem);
    const bool ctrl = testStateFlag(CtrlDown);
    if (event->button() == Qt::RightButton) {
        nodeRightPress(held);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A highlighted guide line wins over the items under the pointer and ends the handler before a
    // macro is opened.
    if (m_highlightedGuideLine) {
        clearSelection(true);
        startMoveGuideLine(m_highlightedGuideLine, true, mapToScene(m_lastPos));
        return;
    }
    // This copy holds the selection as it was at the press. Later steps that need the state after
    // endTextEdit read m_selectedItems instead.
    const QList<QGraphicsItem *> selected = m_selectedItems;
    auto eachSelected = [&selected](const std::function<void(PvItem *)> &f) {
        for (QGraphicsItem *graphicsItem : selected) {
            if (auto *item = dynamic_cast<PvItem *>(graphicsItem))
                f(item);
        }
    };
    if (!selected.isEmpty()) {
        beginMacro(tr("Knoten verschieben"), false);
        eachSelected([this](PvItem *item) { item->pressNodes(m_pressPos); });
    }
    // Valid only after pressNodes has run for the selected items, since the flags were cleared at
    // the top.
    const bool grabbed = testStateFlag(NodeDragging) || testStateFlag(PathDragging);
    // A plain press on an item outside the selection gives up the node marks now; the item itself
    // may be selected only in nodeRelease.
    if (!grabbed && !ctrl && held && !selected.contains(held)) {
        setStateFlag(NodeAlreadySelected, false);
        setStateFlag(NodeSelectionReplaced, true);
    }
    if (testStateFlag(NodeSelectionReplaced)
        || (testStateFlag(NodeAlreadySelected) && !ctrl && !testStateFlag(NodeDragging) && !held)) {
        // Only the current node keeps its mark.
        eachSelected([](PvItem *item) { item->deselectNodes(false); });
        updateSelectionRect();
    }
    if (!grabbed) {
        if (!selected.isEmpty()) {
            // The empty node macro closes at once.
            eachSelected([](PvItem *item) { item->releaseNodes(); });
            setStateFlag(NodeDragging, false);
            endMacro();
        }
        if (m_tool == Pv::ToolEdit && held && held->type() == PvItem::TextKind && !ctrl) {
            eachSelected([](PvItem *item) { item->deselectNodes(false); });
            startTextSelecting(held);
            // The event is marked as ignored before the base class gets it, so isAccepted then
            // tells whether the text took the press. If not, the edit is closed again. The final
            // accept keeps the press from travelling on to the parent widget.
            event->ignore();
            QGraphicsView::mousePressEvent(event);
            if (!event->isAccepted())
                endTextEdit();
            event->accept();
            return;
        }
        // A new item is selected at once if nothing was selected or Ctrl adds it. With another
        // selection and no Ctrl, a band is started instead, and nodeRelease selects the item if
        // the band stays as small as a click.
        if ((m_selectedItems.isEmpty() || ctrl) && held && !isInSelection(held)) {
            endTextEdit();
            if (ctrl) {
                held->setSelected(true);
                updateSelection(1, true);
            } else {
                clearSelection(false);
                selectItem(held);
            }
            // The loop above covered only the former selection, so the item selected just now
            // needs its own call to let the same press grab one of its nodes.
            held->pressNodes(m_pressPos);
        } else {
            endTextEdit();
            // Without a selection the band picks items; with one it picks nodes of the selected
            // items. Ctrl keeps the nodes marked so far.
            if (m_selectedItems.isEmpty()) {
                setStateFlag(RubberBanding, true);
            } else {
                setStateFlag(NodeRubberBanding, true);
                if (!ctrl) {
                    for (QGraphicsItem *graphicsItem : m_selectedItems) {
                        if (auto *item = dynamic_cast<PvItem *>(graphicsItem))
                            item->deselectNodes(false);
                    }
                }
                updateSelectionRect();
            }
            startRubberBand(ctrl);
        }
    } else {
        requestGeometryState(Pv::GeometryNodes);
        updateSelection(0, true);
    }
    // A press beside the nodes also drops the active node, so that it does not outlive the current
    // one.
    if (m_hitNodeIndex == -1)
        m_activeNodeIndex = -1;
    m_nodeIndex = m_hitNodeIndex;
    updatePartnerNode();
}

// Prepares the selection for a right click with the same node rules as nodePress, but without
// rubber band or event forwarding. With nothing selected, the item under the pointer is selected,
// and a text also goes into editing.
void PvViewEdit::nodeRightPress(PvItem *held)
{
    // No macro for the right button: it prepares the context menu.
    if (m_highlightedGuideLine) {
        updateGuideLineRect(m_highlightedGuideLine);
        clearSelection(true);
        return;
    }
    if (m_selectedItems.isEmpty()) {
        if (!held)
            return;
        selectItem(held);
        // Only a text can be put into editing; any other item stays as it is.
        if (held->type() != PvItem::TextKind)
            return;
        startTextSelecting(held);
        return;
    }
    const bool ctrl = testStateFlag(CtrlDown);
    const QList<QGraphicsItem *> selected = m_selectedItems;
    for (QGraphicsItem *graphicsItem : selected) {
        if (auto *item = dynamic_cast<PvItem *>(graphicsItem))
            item->pressNodes(m_pressPos);
    }
    // As in nodePress, this counts only after pressNodes. A NodeDragging left set here is ended by
    // the right button branch of nodeRelease.
    const bool grabbed = testStateFlag(NodeDragging) || testStateFlag(PathDragging);
    if (!grabbed && !ctrl && held && !selected.contains(held)) {
        setStateFlag(NodeAlreadySelected, false);
        setStateFlag(NodeSelectionReplaced, true);
    }
    if (testStateFlag(NodeSelectionReplaced)
        || (testStateFlag(NodeAlreadySelected) && !ctrl && !testStateFlag(NodeDragging) && !held)) {
        for (QGraphicsItem *graphicsItem : selected) {
            if (auto *item = dynamic_cast<PvItem *>(graphicsItem))
                item->deselectNodes(false);
        }
        updateSelectionRect();
    }
    setStateFlag(NodeRubberBanding, true);
    if (m_hitNodeIndex == -1)
        m_activeNodeIndex = -1;
    m_nodeIndex = m_hitNodeIndex;
    updatePartnerNode();
    if (grabbed) {
        requestGeometryState(Pv::GeometryNodes);
        updateSelection(1, true);
    }
}

// With the left button held it carries on what nodePress began; otherwise it only chooses the
// hover item and cursor. The branches are tried in a fixed order, guide line first, so at most one
// of them acts.
void PvViewEdit::nodeMove(QMouseEvent *event, const QPointF &scenePos, const QPointF &raw, const QPointF &snapped)
{
    if (!m_editable)
        return;
    if (m_buttonDown && (event->buttons() & Qt::LeftButton)) {
        if (m_highlightedGuideLine) {
            m_hoverGuideLine = m_highlightedGuideLine;
            moveGuideLineTo(m_highlightedGuideLine, raw, true);
            return;
        }
        if (testStateFlag(TextSelecting) && m_itemInProgress) {
            QGraphicsView::mouseMoveEvent(event);
            setViewCursor(&cursorAt(EditCursor));
        } else if (testStateFlag(RubberBanding)) {
            if (m_rubberBand->isVisible())
                selectInBand(QRect(m_pressPos, m_lastPos).normalized());
        } else if (testStateFlag(NodeRubberBanding)) {
            // normalized is needed for drags up or to the left, which would otherwise give a
            // rectangle of negative size.
            const QRect band = QRect(m_pressPos, m_lastPos).normalized();
            m_rubberBand->setGeometry(band);
            for (QGraphicsItem *graphicsItem : m_selectedItems) {
                if (auto *item = dynamic_cast<PvItem *>(graphicsItem))
                    item->selectNodesInRect(band);
            }
        } else if (m_nodeItem) {
            // The test compares the directions per axis. With raw (4, 3) and snapped (-2, -1) both
            // products are negative and the nodes stay; with snapped (5, 0) the first is 20 and
            // they move. Once ItemsMoved is set the test is skipped, so the nodes can also be
            // dragged back to their start.
            if (testStateFlag(NodeDragging)) {
                // A snap target behind the pointer must not make the node jump back at the start.
                if (testStateFlag(ItemsMoved) || snapped.x() * raw.x() > 0.0 || snapped.y() * raw.y() > 0.0) {
                    for (QGraphicsItem *graphicsItem : m_selectedItems) {
                        if (auto *item = dynamic_cast<PvItem *>(graphicsItem))
                            item->dragNodes(snapped);
                    }
                    setStateFlag(ItemsMoved, true);
                }
            } else if (testStateFlag(PathDragging)) {
                // An outline drag concerns the pressed item alone and takes the unsnapped pointer
                // position.
                m_nodeItem->dragNodes(scenePos);
            }
        }
        updateSelection(0, true);
        return;
    }
    // Hover.
    PvItem *hit = nullptr;
    // While a button is down the item grabbed at the press stays the target, even if the pointer
    // has left its node.
    if (m_buttonDown && m_nodeItem) {
        hit = m_nodeItem;
    } else {
        hit = selectedItemWithNodeAtPointer();
    }
    if (hit) {
        m_hoverItem = hit;
        // Indexed by the code from nodeCursor, so the order of the entries must match those codes.
        // A code outside 0 to 9 gives MoveNodeCursor.
        static const CursorIndex nodeCursors[10] = {
            MoveNodeCursor, MoveNodeDiagCursor, MoveNodeVertCursor, MoveNodeDiag22Cursor, MoveNodeDiag45Cursor,
            MoveNodeDiag67Cursor, MoveNodeHorizCursor, MoveNodeDiag112Cursor, MoveNodeDiag135Cursor,
            MoveNodeDiag157Cursor};
        const int code = hit->nodeCursor(m_hitNodeIndex, testStateFlag(ShiftDown));
        setViewCursor(&cursorAt(code >= 0 && code <= 9 ? nodeCursors[code] : MoveNodeCursor));
        return;
    }
    QGraphicsItem *under = itemAt(true, m_lastPos);
    // Over the text in editing the base class handles the move, and no cursor of the view is set.
    if (m_tool == Pv::ToolNode && m_itemInProgress && under == m_itemInProgress
        && m_itemInProgress->type() == PvItem::TextKind) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    // Guide lines are asked for twice: those found with true win over items, those found with
    // false count only where no item lies under the pointer.
    if (PvGuideLine *guide = guideLineAt(scenePos, true)) {
        m_hoverGuideLine = guide;
        setGuideLineCursor(guide);
        return;
    }
    if (under) {
        m_hoverItem = under;
        if (m_tool == Pv::ToolNode) {
            // The outline test covers all selected items, not just the one found under the
            // pointer.
            bool onOutline = false;
            for (QGraphicsItem *graphicsItem : m_selectedItems) {
                auto *item = dynamic_cast<PvItem *>(graphicsItem);
                if (item && item->isOnPath(m_lastPos))
                    onOutline = true;
            }
            setViewCursor(&cursorAt(onOutline ? MoveCurveCursor : NodeCursor));
        } else if (under->type() == PvItem::TextKind) {
            setViewCursor(&cursorAt(EditCursor));
        } else {
            setViewCursor(&cursorAt(under->type() == PvItem::GroupKind ? NoEditCursor : NoNodeCursor));
        }
        return;
    }
    if (PvGuideLine *guide = guideLineAt(scenePos, false)) {
        m_hoverGuideLine = guide;
        setGuideLineCursor(guide);
        return;
    }
    setViewCursor(&cursorAt(m_tool == Pv::ToolNode ? NoNodeCursor : NoEditCursor));
}

// Ends the gesture according to the flags that nodePress set. The right button only has to end a
// node drag; a double click skips the left button part.
void PvViewEdit::nodeRelease(QMouseEvent *event)
{
    if (!m_editable)
        return;
    auto eachSelected = [this](const std::function<void(PvItem *)> &f) {
        // The copy is made anew at each call, so it reflects the selection at that moment.
        const QList<QGraphicsItem *> selected = m_selectedItems;
        for (QGraphicsItem *graphicsItem : selected) {
            if (auto *item = dynamic_cast<PvItem *>(graphicsItem))
                f(item);
        }
    };
    if (event->button() == Qt::LeftButton && !testStateFlag(DoubleClicked)) {
        if (m_highlightedGuideLine) {
            finishMoveGuideLine(m_highlightedGuideLine);
            m_highlightedGuideLine = nullptr;
        } else if (testStateFlag(TextSelecting)) {
            QGraphicsView::mouseReleaseEvent(event);
            setStateFlag(TextSelecting, false);
        } else if (testStateFlag(NodeDragging)) {
            // Each item records its own node command.
            eachSelected([](PvItem *item) { item->releaseNodes(); });
            updateSelection(3, true);
            setStateFlag(NodeDragging, false);
        } else if (m_nodeItem && testStateFlag(PathDragging)) {
            m_nodeItem->releaseNodes();
            updateSelection(3, true);
            setStateFlag(PathDragging, false);
        } else {
            const bool ctrl = testStateFlag(CtrlDown);
            if (testStateFlag(RubberBanding)) {
                const QRect band = m_rubberBand->geometry();
                m_rubberBand->hide();
                if (!ctrl && band.width() < 3 && band.height() < 3)
                    clearSelection(false);
                m_rubberBandItems.clear();
            } else if (testStateFlag(NodeRubberBanding)) {
                const QRect band = m_rubberBand->geometry();
                m_rubberBand->hide();
                // Both sides must be below 3 pixels to count as a click. A QRect built from two
                // corners includes both, so from x 10 to 11 the width is 2 and still a click,
                // while 10 to 12 gives 3 and a band.
                if (!ctrl && band.width() < 3 && band.height() < 3) {
                    // A click on empty ground clears the selection and one on an unselected item
                    // selects that item. If the node was already selected before, all node marks
                    // are removed instead.
                    if (!testStateFlag(NodeAlreadySelected)) {
                        if (!m_heldItem)
                            clearSelection(false);
                        else if (!m_selectedItems.contains(m_heldItem))
                            selectItem(dynamic_cast<PvItem *>(m_heldItem));
                    } else {
                        eachSelected([](PvItem *item) { item->deselectNodes(true); });
                    }
                }
            }
            // Done after the selection is settled, because the current and the partner node depend
            // on it.
            updateCurrentNode();
            updatePartnerNode();
            m_activeNodeIndex = -1;
            updateSelection(3, true);
        }
        // With the edit tool, a click on an item that is neither text nor group leads on to the
        // node tool.
        if (m_tool == Pv::ToolEdit && m_heldItem && m_heldItem->type() != PvItem::TextKind
            && m_heldItem->type() != PvItem::GroupKind)
            requestTool(Pv::ToolNode);
    } else if (event->button() == Qt::RightButton && testStateFlag(NodeDragging)) {
        eachSelected([](PvItem *item) { item->releaseNodes(); });
        updateSelection(1, true);
        setStateFlag(NodeDragging, false);
    }
}

// Tells three presses apart: on a node of the text in editing, which starts resizing; inside a
// selected text, which starts character selection; and elsewhere, which ends the edit so that
// textRelease can create a new text there. A text that is not selected counts as elsewhere.
void PvViewEdit::textPress(QMouseEvent *event)
{
    if (!m_editable || event->button() != Qt::LeftButton || !isCurrentLayerEditable(true))
        return;
    PvItem *editing = m_itemInProgress && m_itemInProgress->type() == PvItem::TextKind ? m_itemInProgress : nullptr;
    if (editing && editing->nodeAt(m_lastPos)) {
        // A node of the text in editing: its box is resized.
        m_heldItem = nullptr;
        m_nodeItem = nullptr;
        // nodeAt in the condition has just recorded a node, so the index is cleared and pressNodes
        // determines it afresh.
        m_hitNodeIndex = -1;
        setStateFlag(RubberBanding, false);
        setStateFlag(NodeRubberBanding, false);
        setStateFlag(ItemsMoved, false);
        setStateFlag(TextSelecting, false);
        m_dragRefPos = m_originPos;
        editing->deselectNodes(true);
        editing->pressNodes(m_pressPos);
        m_nodeIndex = m_hitNodeIndex;
        updateSelectionRect();
        return;
    }
    auto *hit = dynamic_cast<PvItem *>(itemAt(true, m_pressPos));
    if (hit && hit->type() == PvItem::TextKind && m_selectedItems.contains(hit)) {
        startTextSelecting(hit);
        // The text control places its cursor.
        event->ignore();
        // Same handling as in nodePress: the event goes in ignored, and a text that does not
        // accept it leaves editing again.
        QGraphicsView::mousePressEvent(event);
        if (!event->isAccepted())
            endTextEdit();
        event->accept();
        return;
    }
    clearSelection(false);
    endTextEdit();
    setStateFlag(TextSelecting, false);
}

// Resizes the text box or extends the character selection while the button is held, and otherwise
// sets the cursor. Which of the two runs depends on the TextSelecting flag from textPress.
void PvViewEdit::textMove(QMouseEvent *event, const QPointF &snapped)
{
    if (!m_editable)
        return;
    PvItem *editing = m_itemInProgress && m_itemInProgress->type() == PvItem::TextKind ? m_itemInProgress : nullptr;
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    if (editing && m_buttonDown && leftHeld && isCurrentLayerEditable(false)) {
        if (testStateFlag(TextSelecting)) {
            QGraphicsView::mouseMoveEvent(event);
            setViewCursor(&cursorAt(EditCursor));
            return;
        }
        // The grabbed node moves once the drag leads away from the press.
        const QPointF raw = mapToScene(m_lastPos) - mapToScene(m_pressPos);
        if (testStateFlag(ItemsMoved) || snapped.x() * raw.x() > 0.0 || snapped.y() * raw.y() > 0.0) {
            editing->dragNodes(snapped);
            setStateFlag(ItemsMoved, true);
        }
        updateSelection(1, true);
        return;
    }
    if (editing && !m_buttonDown && editing->nodeAt(m_lastPos)) {
        setViewCursor(&cursorAt(MoveNodeCursor));
        return;
    }
    for (QGraphicsItem *selected : m_selectedItems) {
        auto *item = dynamic_cast<PvItem *>(selected);
        if (!item || item->type() != PvItem::TextKind)
            continue;
        // The item rectangle goes through the scene into view pixels and is taken in by one pixel
        // per side: a box from 0 to 99 tests as 1 to 98. For a turned text this is the upright box
        // around it.
        const QRect box = mapFromScene(item->mapToScene(item->geometryRect())).boundingRect().adjusted(1, 1, -1, -1);
        if (box.contains(m_lastPos)) {
            setViewCursor(&cursorAt(EditCursor));
            return;
        }
    }
    setViewCursor(&cursorAt(TextCursor));
}

// Completes what textPress began. Only when no text is in editing does the click create a new one,
// so the click that ends an edit by pressing elsewhere also opens the next text.
void PvViewEdit::textRelease(QMouseEvent *event)
{
    if (!m_editable || !isCurrentLayerEditable(false))
        return;
    // The base class gets the release before the button is checked, as it also got the press and
    // the moves.
    if (testStateFlag(TextSelecting)) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton || testStateFlag(DoubleClicked))
        return;
    if (m_itemInProgress && m_itemInProgress->type() == PvItem::TextKind) {
        m_itemInProgress->releaseNodes();
        return;
    }
    endTextEdit();
    // A new empty text in editing at the click.
    auto *text = new PvItemText(0);
    setItemInProgress(text);
    // The text starts at the snapped press position, even if the pointer moved before the release.
    text->place(snapPoint(mapToScene(m_pressPos)));
    updateSelection(0, true);
}

// Places copies with one click, at the press position and not where the button is let go. Tools
// other than paste duplicate.
void PvViewEdit::placeRelease(QMouseEvent *event)
{
    if (!m_editable || !isCurrentLayerEditable(false) || event->button() != Qt::LeftButton
        || testStateFlag(DoubleClicked))
        return;
    const QPointF at = snapPoint(mapToScene(m_pressPos));
    if (m_tool == Pv::ToolPaste)
        pasteAt(at);
    else
        duplicateAt(at);
    // Shift keeps placing copies.
    if (!testStateFlag(ShiftDown))
        requestTool(Pv::ToolTransform);
}

// Transfers style between the view and the clicked item: with Shift from the item into the current
// value, without Shift from the current value onto the item. A click on empty ground only clears
// m_heldItem.
void PvViewEdit::pipetteRelease(QMouseEvent *)
{
    if (!m_editable)
        return;
    auto *item = dynamic_cast<PvItem *>(itemAt(false, m_pressPos));
    m_heldItem = item;
    if (!item)
        return;
    // Reading changes no item, so there is no macro here; a signal reports the new current value.
    // An item without the attribute changes nothing.
    if (testStateFlag(ShiftDown)) {
        // Shift reads the attribute of the style tab shown.
        if (m_styleState == Pv::StylePen && item->hasPen()) {
            m_currentPen = item->pen();
            emit penChanged();
        } else if (m_styleState == Pv::StyleBrush && item->hasBrush()) {
            m_currentBrush = item->brush();
            emit brushChanged();
        } else if (m_styleState == Pv::StyleFont && item->hasFont()) {
            m_currentFont = item->font();
            emit fontChanged();
        }
        return;
    }
    // Repeated applications to one item are one undo step; another item starts a new one.
    if (item != m_pipetteTarget) {
        ++PvCommand::macroCounter;
        m_pipetteTarget = item;
    }
    // These three macro texts stay untranslated.
    if (m_styleState == Pv::StylePen) {
        beginMacro(QStringLiteral("Linienattribute ändern"), true);
        item->pushPenCommand(m_currentPen);
    } else if (m_styleState == Pv::StyleBrush) {
        beginMacro(QStringLiteral("Füllattribute ändern"), true);
        item->pushBrushCommand(m_currentBrush);
    } else {
        beginMacro(QStringLiteral("Schriftattribute ändern"), true);
        item->pushFontCommand(m_currentFont);
    }
    endMacro();
    documentModified();
}

// The left button starts an empty band at the pointer. The right button walks through the zoom
// steps, back without Shift and forward with it.
void PvViewEdit::zoomPress(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_rubberBand->setGeometry(QRect(m_pressPos, QSize(0, 0)));
        m_rubberBand->show();
    } else if (event->button() == Qt::RightButton) {
        if (testStateFlag(ShiftDown))
            zoomNext();
        else
            zoomPrev();
    }
}

void PvViewEdit::zoomMove(QMouseEvent *event)
{
    if (m_buttonDown && (event->buttons() & Qt::LeftButton)) {
        m_rubberBand->setGeometry(QRect(m_pressPos, m_lastPos).normalized());
        return;
    }
    setViewCursor(&cursorAt(ZoomCursor));
}

// Zooms to the band, or by one step if the band is too small. The rectangle is read before the
// band is hidden and mapped to the scene only when it is used.
void PvViewEdit::zoomRelease(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QRect band = m_rubberBand->geometry();
    m_rubberBand->hide();
    // A band of 3 pixels or less across is a click: one step about the cursor.
    if (band.width() <= 3 || band.height() <= 3) {
        if (testStateFlag(ShiftDown))
            zoomMinusCursor();
        else
            zoomPlusCursor();
        return;
    }
    // mapToScene returns a polygon for a rectangle; its bounding box gives an upright scene
    // rectangle even if the view is turned.
    zoomRect(mapToScene(band).boundingRect());
}
