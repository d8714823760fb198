/*
 * Turns mouse presses, moves and releases in the editing view into editing gestures, choosing the
 * handler by the current tool. With the transform tool a move without a button finds the handle or
 * guide line under the pointer, the press stores the starting state and opens a macro where one is
 * needed, and further moves compute the result from that starting state. The release lets the
 * items record their changes and then closes the macro. The press, move and release handlers share
 * m_activeHandle: 0 is no handle, 1 to 8 scale, 9 to 12 shear, 13 moves the origin and 14 rotates.
 */
#include "PvViewEdit.h"

#include "PvCurrentViewScope.h"
#include "PvGeometry.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvItem.h"
#include "PvItemGroup.h"
#include "PvPage.h"

#include <QGraphicsItem>
#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>
#include <cmath>

namespace {

// Repaints a part of the scene. The scene takes a null rectangle for the whole scene, and the
// rectangle of a selection that holds nothing is one: nothing is repainted for it.
void repaintSceneArea(QGraphicsScene *scene, const QRectF &rect)
{
    if (!rect.isEmpty())
        scene->invalidate(rect, QGraphicsScene::AllLayers);
}

// The cursor the pointer shows over the page with each tool while nothing else is hovered.
PvViewEdit::CursorIndex toolCursor(Pv::ToolState tool)
{
    switch (tool) {
    case Pv::ToolTransform: return PvViewEdit::ArrowCursor;
    case Pv::ToolNode: return PvViewEdit::NodeCursor;
    case Pv::ToolEdit: return PvViewEdit::EditCursor;
    case Pv::ToolLine: return PvViewEdit::DrawLineCursor;
    case Pv::ToolCurve: return PvViewEdit::DrawCurveCursor;
    case Pv::ToolFreeLine: return PvViewEdit::DrawFreelineCursor;
    case Pv::ToolRect: return PvViewEdit::CreateRectCursor;
    case Pv::ToolEllipse: return PvViewEdit::CreateEllipseCursor;
    case Pv::ToolText: return PvViewEdit::TextCursor;
    case Pv::ToolPixmap: return PvViewEdit::CreatePixmapCursor;
    case Pv::ToolPipette: return PvViewEdit::PenGetCursor;
    case Pv::ToolZoom: return PvViewEdit::ZoomCursor;
    case Pv::ToolPaste:
    case Pv::ToolDuplicate: return PvViewEdit::ClipboardCursor;
    }
    return PvViewEdit::ArrowCursor;
}

} // namespace

// Resets what the last gesture left before the tool's own handler runs. The Shift and Ctrl flags
// have to be set before the dispatch, because transformPress reads Ctrl from the flag and not from
// the event.
void PvViewEdit::mousePressEvent(QMouseEvent *event)
{
    if (!m_page)
        return;
    const PvCurrentViewScope current(this);
    m_shownCursor = nullptr;
    m_heldItem = nullptr;
    m_nodeItem = nullptr;
    m_highlightedGuideLine = nullptr;
    m_nodeIndex = 0;
    m_hitNodeIndex = -1;
    m_pressPos = event->pos();
    m_lastPos = event->pos();
    // With a zero reference the move handler snaps the distance itself. transformPress puts the
    // origin here when items or the origin are dragged, so that the resulting point is snapped
    // instead.
    m_dragRefPos = QPointF(0.0, 0.0);
    m_buttonDown = true;
    m_changeBegun = false;
    // A macro that an earlier gesture or operation left open ends here.
    if (m_macroDepth > 0)
        endMacro();
    setStateFlag(MouseMoved, false);
    setStateFlag(AutoScrolled, false);
    setStateFlag(ShiftDown, event->modifiers() & Qt::ShiftModifier);
    setStateFlag(CtrlDown, event->modifiers() & Qt::ControlModifier);
    emit selectionSizeChanged(false, nullptr);
    event->accept();
    // The text tool is excluded from the drawing branch explicitly, so it reaches textPress
    // whatever isDrawingTool says of it. Pipette, paste and duplicate have no branch of their own
    // here; their work is done in the release.
    if (m_tool == Pv::ToolTransform)
        transformPress(event);
    else if (isDrawingTool(m_tool) && m_tool != Pv::ToolText)
        drawPress(event);
    else if (m_tool == Pv::ToolText)
        textPress(event);
    else if (m_tool == Pv::ToolNode || m_tool == Pv::ToolEdit)
        nodePress(event);
    else if (m_tool == Pv::ToolZoom)
        zoomPress(event);
    else if (m_tool <= Pv::ToolPixmap)
        PvView::mousePressEvent(event);
}

// Relies on m_activeHandle from the last hover and does not search for a handle again. Right and
// left button part ways early: the right one only selects, and the left one needs an editable
// view.
void PvViewEdit::transformPress(QMouseEvent *event)
{
    takePressTarget();

    if (event->button() == Qt::RightButton) {
        // An item that already belongs to the selection leaves it as it is, so a right click on
        // one of several selected items keeps them all. On empty space the held item is null, and
        // null is what selectItem receives.
        if (m_highlightedGuideLine)
            updateGuideLineRect(m_highlightedGuideLine);
        else if (!m_selectedItems.contains(m_heldItem))
            selectItem(dynamic_cast<PvItem *>(m_heldItem));
        return;
    }
    if (event->button() != Qt::LeftButton || !m_editable)
        return;

    const bool ctrl = testStateFlag(CtrlDown);
    // Handle 0 and the origin handle return from inside the switch. The scale, shear and rotation
    // handles break out and share the preparation below it.
    switch (m_activeHandle) {
    case 0:
        if (m_highlightedGuideLine) {
            clearSelection(true);
            startMoveGuideLine(m_highlightedGuideLine, true, mapToScene(m_lastPos));
            return;
        }
        setStateFlag(RubberBanding, false);
        setStateFlag(ItemsMoved, false);
        setStateFlag(Interacting, true);
        if (m_heldItem) {
            // Ctrl adds to the selection; a click never takes an item out of it.
            if (!m_selectedItems.contains(m_heldItem)) {
                if (!ctrl)
                    clearSelection(false);
                m_heldItem->setSelected(true);
            }
            // The selection is updated before the origin is read, so the drag reference is the
            // origin that belongs to the items about to move.
            updateSelection(2, true);
            m_dragRefPos = m_originPos;
            requestGeometryState(Pv::GeometryPosSize);
            // The macro is opened before the items begin their change. The release closes it only
            // after they have ended it, so the commands they record fall inside this one macro.
            beginMacro(tr("Elemente verschieben"), false);
            beginSelectionChange();
        } else {
            // transformDrag and transformRelease recognise a band by this flag together with a
            // null m_heldItem.
            setStateFlag(RubberBanding, true);
            startRubberBand(ctrl);
        }
        return;
    case 13:
        // No macro: the item's origin command is a step of its own.
        requestGeometryState(Pv::GeometryOrigin);
        // The move handler returns snapped as a distance from this point, so adding the two gives
        // the snapped position of the origin itself.
        m_dragRefPos = m_originPos;
        m_changeBegun = true;
        // Only a single selected item takes part in the origin change. With several selected, the
        // origin belongs to the view and no item begins a change.
        if (m_selectedItems.size() == 1) {
            if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first()))
                item->beginChange();
        }
        return;
    default:
        break;
    }
    setStateFlag(Interacting, true);
    endTextEdit();
    // Rectangle and frame are kept as they were at the press. Moves map the items from this fixed
    // frame to a new one, so rounding does not add up over a long drag.
    m_pressSelectionRect = m_selectionRect;
    m_pressFrame = framePoints(selectionPolygon());
    // The origin handle 13 has already returned above, so the last branch is left with handle 14,
    // the rotation.
    if (m_activeHandle <= 8) {
        requestGeometryState(Pv::GeometryPosSize);
        beginMacro(tr("Elemente skalieren"), false);
    } else if (m_activeHandle <= 12) {
        requestGeometryState(Pv::GeometryTransform);
        beginMacro(tr("Elemente scheren"), false);
    } else {
        requestGeometryState(Pv::GeometryAngle);
        beginMacro(tr("Elemente rotieren"), false);
    }
    beginSelectionChange();
    updateSelectionRect();
}

// Opens a change on the selected items; entries that are not a PvItem are passed over. Each call
// is paired with endSelectionChange, which relies on the flag set here.
void PvViewEdit::beginSelectionChange()
{
    m_changeBegun = true;
    for (QGraphicsItem *selected : m_selectedItems) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            item->beginChange();
    }
}

// Does nothing when no change was begun, as after a press that was refused. The flag stays set
// here and is cleared by mouseReleaseEvent at the end of the gesture.
void PvViewEdit::endSelectionChange()
{
    if (!m_changeBegun)
        return;
    // Each item records the command of its own change; one that did not change records none.
    const QList<QGraphicsItem *> items = m_selectedItems;
    // The loop runs over a copy, so it stays valid even if ending a change alters m_selectedItems.
    for (QGraphicsItem *selected : items) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            item->endChange(true);
    }
}

// Sets either the guide line or the held item, never both, and expects the caller to have cleared
// them. A guide line found by the last hover wins; otherwise the item under the press position is
// taken, which may be null.
void PvViewEdit::takePressTarget()
{
    // An undo since the last move may have deleted the line under the pointer.
    if (m_hoverGuideLine && !isOnPage(m_hoverGuideLine))
        m_hoverGuideLine = nullptr;
    if (m_hoverGuideLine)
        m_highlightedGuideLine = m_hoverGuideLine;
    else
        m_heldItem = itemAt(true, m_pressPos);
}

// Prepares the band and the selection it starts from. selectInRubberBand returns to this base at
// each move, so items the band leaves again drop out while those kept with Ctrl stay.
void PvViewEdit::startRubberBand(bool keepSelection)
{
    // The band starts without an area, so a click without a move stays below the three pixel limit
    // that transformRelease tests.
    m_rubberBand->setGeometry(QRect(m_pressPos, QSize(-1, -1)));
    m_rubberBand->show();
    m_rubberBandItems = currentLevelItems();
    if (keepSelection) {
        m_baseSelection = QSet<QGraphicsItem *>(m_selectedItems.begin(), m_selectedItems.end());
        m_baseSelectionRect = m_selectionRect;
        m_baseBoundingRect = m_selectionBoundingRect;
    } else {
        m_baseSelection.clear();
        m_baseSelectionRect = QRectF(0, 0, 0, 0);
        m_baseBoundingRect = QRectF(0, 0, 0, 0);
    }
}

// The band is a rectangle in viewport pixels. It is mapped to the scene as a polygon, because a
// view that is turned or sheared would not map it to an upright rectangle.
void PvViewEdit::selectInBand(const QRect &band)
{
    m_rubberBand->setGeometry(band);
    QPainterPath path;
    path.addPolygon(mapToScene(band));
    path.closeSubpath();
    selectInRubberBand(path);
}

// A closed rectangle of five points comes back with four. Fewer than four points come back
// unchanged, so callers have to test for a size of exactly 4 before they use the corners.
QPolygonF PvViewEdit::framePoints(const QPolygonF &polygon)
{
    // The frame as its four corners, without the closing repeat.
    return polygon.size() >= 4 ? QPolygonF(polygon.mid(0, 4)) : polygon;
}

// Works out the drag distances once and hands them to the tool. Outside a drag with the left
// button both distances are zero and the press position equals the current one.
void PvViewEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_page)
        return;
    const PvCurrentViewScope current(this);
    setStateFlag(MouseMoved, true);
    setStateFlag(ShiftDown, event->modifiers() & Qt::ShiftModifier);
    setStateFlag(CtrlDown, event->modifiers() & Qt::ControlModifier);
    m_lastPos = event->pos();
    // Both hover targets are cleared at each move and have to be found again; transformHover and
    // transformDrag set them.
    m_hoverGuideLine = nullptr;
    m_hoverItem = nullptr;
    const QPointF scenePos = mapToScene(m_lastPos);
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    QPointF raw(0.0, 0.0);
    QPointF snapped(0.0, 0.0);
    QPointF pressScenePos = scenePos;
    if (m_buttonDown && leftHeld) {
        pressScenePos = mapToScene(m_pressPos);
        raw = scenePos - pressScenePos;
        // The reference point is snapped, not the distance. With the reference at x 13, a raw
        // distance of 4 and snapping to tens, 17 becomes 20 and the snapped distance is 7.
        snapped = snapPoint(m_dragRefPos + raw) - m_dragRefPos;
    }

    if (m_tool == Pv::ToolTransform) {
        if (m_buttonDown && leftHeld)
            transformDrag(scenePos, pressScenePos, raw, snapped);
        else
            transformHover(scenePos);
    } else if (isDrawingTool(m_tool) && m_tool != Pv::ToolText) {
        drawMove(event, scenePos, snapped);
    } else if (m_tool == Pv::ToolText) {
        textMove(event, snapped);
    } else if (m_tool == Pv::ToolNode || m_tool == Pv::ToolEdit) {
        nodeMove(event, scenePos, raw, snapped);
    } else if (m_tool == Pv::ToolZoom) {
        zoomMove(event);
    } else if (m_tool == Pv::ToolPipette) {
        if (m_editable) {
            const bool shift = testStateFlag(ShiftDown);
            // Shift switches from the set to the get cursor. The pen pair is the default and is
            // replaced only for the brush and font styles.
            CursorIndex index = shift ? PenGetCursor : PenSetCursor;
            if (m_styleState == Pv::StyleBrush)
                index = shift ? BrushGetCursor : BrushSetCursor;
            else if (m_styleState == Pv::StyleFont)
                index = shift ? FontGetCursor : FontSetCursor;
            setViewCursor(&cursorAt(index));
        }
    } else {
        if (!m_buttonDown)
            setViewCursor(&cursorAt(toolCursor(m_tool)));
        PvView::mouseMoveEvent(event);
    }

    // A guide line being moved tells the rulers itself.
    if (m_highlightedGuideLine)
        return;
    // During a drag the signal carries a null position; otherwise it carries the pointer position.
    if ((m_itemInProgress || m_buttonDown) && leftHeld) {
        checkAutoScroll();
        emit selectionSizeChanged(true, nullptr);
    } else {
        emit selectionSizeChanged(false, &m_lastPos);
    }
}

// Tests the handles in a fixed order, rotation, origin, shear and then scale, and the first hit
// wins where they overlap. Guide lines and items are looked for only when no handle is hit.
void PvViewEdit::transformHover(const QPointF &scenePos)
{
    // While a button is held the handle chosen before the press is kept, so a gesture cannot
    // change its kind halfway.
    if (!m_buttonDown) {
        m_activeHandle = 0;
        m_handleCursorAngle = 0;
    }
    // The bits switch handle kinds on: 0x1 scale, 0x2 rotation, 0x4 shear and 0x8 origin. handleAt
    // and originStatePos read 0x10 to choose between the frame and the upright rectangle.
    const int flags = Pv::selectionHandleFlags;
    if (!m_selectedItems.isEmpty() && m_activeHandle == 0) {
        // The square reaches five pixels to each side of the centre pixel, 11 in all. It is
        // measured in the viewport, so its size does not depend on the zoom.
        auto square = [](const QPoint &centre) { return QRect(centre.x() - 5, centre.y() - 5, 11, 11); };
        if ((flags & 0x2) && square(viewportPoint(m_rotationHandlePos)).contains(m_lastPos)) {
            m_activeHandle = 14;
        } else if ((flags & 0x8) && square(viewportPoint(m_originPos)).contains(m_lastPos)) {
            m_activeHandle = 13;
        } else {
            // The index in the list is added to the first handle number: the third shear polygon
            // has index 2 and becomes handle 11. The test uses the bounding rectangle, so a turned
            // handle also reacts slightly outside its outline.
            auto find = [this](const QList<QPolygonF> &handles, int first) {
                for (int i = 0; i < handles.size(); ++i) {
                    const QPolygonF &handle = handles.at(i);
                    if (handle.boundingRect().contains(m_lastPos) && handle.size() > 3) {
                        m_activeHandle = first + i;
                        // Points 1 and 3 are read here, which is why the condition above demands
                        // more than three points.
                        m_handleCursorAngle = handleEdgeAngle(m_activeHandle, QLineF(handle.at(1), handle.at(3)));
                        return true;
                    }
                }
                return false;
            };
            // Scale handles are tried only when shear handles are switched off or none of them was
            // hit.
            if (!((flags & 0x4) && find(shearHandlePolygons(), 9)) && (flags & 0x1))
                find(scaleHandlePolygons(8), 1);
        }
    }

    if (m_activeHandle >= 1 && m_activeHandle <= 12) {
        static const CursorIndex scaleCursors[10] = {
            SizeDiagCursor, SizeDiagCursor, SizeVertCursor, SizeDiag22Cursor, SizeDiag45Cursor,
            SizeDiag67Cursor, SizeHorizCursor, SizeDiag112Cursor, SizeDiag135Cursor, SizeDiag157Cursor};
        // CursorCount marks the codes that have no shear cursor; for them the cursor is left as it
        // is.
        static const CursorIndex shearCursors[10] = {
            CursorCount, CursorCount, ShearVertCursor, ShearDiag22Cursor, ShearDiag45Cursor,
            ShearDiag67Cursor, ShearHorizCursor, ShearDiag112Cursor, ShearDiag135Cursor, ShearDiag157Cursor};
        const int code = PvGeometry::handleCursor(m_activeHandle, double(m_handleCursorAngle),
                                                  !testStateFlag(ShiftDown));
        if (code >= 0 && code <= 9) {
            const CursorIndex index = m_activeHandle <= 8 ? scaleCursors[code] : shearCursors[code];
            if (index != CursorCount)
                setViewCursor(&cursorAt(index));
        }
        // Leaving here keeps the hover targets null, so a guide line beneath a handle is not taken
        // by the following press.
        return;
    }
    if (m_activeHandle == 13) {
        setViewCursor(&cursorAt(MoveOriginCursor));
        return;
    }
    if (m_activeHandle == 14) {
        setViewCursor(&cursorAt(RotateCursor));
        return;
    }
    if (!m_editable) {
        setViewCursor(&cursorAt(ArrowCursor));
        return;
    }
    // Guide lines are searched twice with a different flag. Those found with true win over an
    // item, and those found only with false give way to it.
    if (PvGuideLine *guide = guideLineAt(scenePos, true)) {
        m_hoverGuideLine = guide;
        setGuideLineCursor(guide);
    } else if (QGraphicsItem *item = itemAt(true, m_lastPos)) {
        m_hoverItem = item;
        setViewCursor(&cursorAt(SizeAllCursor));
    } else if (PvGuideLine *guide = guideLineAt(scenePos, false)) {
        m_hoverGuideLine = guide;
        setGuideLineCursor(guide);
    } else {
        const Pv::PageArea area = m_page ? m_page->regionAt(scenePos) : Pv::AreaOutside;
        // The range test depends on the order of the enumeration: an area inserted between
        // AreaHeader and AreaFrame would get the black arrow too.
        const bool decoration = area >= Pv::AreaHeader && area <= Pv::AreaFrame;
        setViewCursor(&cursorAt(decoration ? BlackArrowCursor : ArrowCursor));
    }
}

// The items receive the whole distance since the press and not the step since the last move.
// Nothing happens in a view that is not editable.
void PvViewEdit::transformDrag(const QPointF &scenePos, const QPointF &pressScenePos, const QPointF &raw,
                               const QPointF &snapped)
{
    if (!m_editable)
        return;
    switch (m_activeHandle) {
    case 0:
        if (m_highlightedGuideLine) {
            m_hoverGuideLine = m_highlightedGuideLine;
            moveGuideLineTo(m_highlightedGuideLine, raw, true);
        } else if (m_heldItem) {
            m_hoverItem = m_heldItem;
            QPointF delta;
            bool step = false;
            // With Ctrl the first step is taken unsnapped and at once. After it ItemsMoved is set,
            // and later moves are snapped as usual.
            if (testStateFlag(CtrlDown) && !testStateFlag(ItemsMoved)) {
                delta = raw;
                step = true;
            } else {
                // A snap target behind the pointer must not make the selection jump back at
                // the start of the drag.
                step = testStateFlag(ItemsMoved) || snapped.x() * raw.x() > 0.0 || snapped.y() * raw.y() > 0.0;
                delta = snapped;
            }
            if (step) {
                for (QGraphicsItem *selected : m_selectedItems) {
                    if (auto *item = dynamic_cast<PvItem *>(selected))
                        item->dragMove(delta, true);
                }
                setStateFlag(ItemsMoved, true);
            }
            updateSelection(2, true);
        } else if (testStateFlag(RubberBanding)) {
            // Dragging to the left or upwards gives a rectangle with negative size; normalizing
            // puts its corners in order.
            selectInBand(QRect(m_pressPos, m_lastPos).normalized());
        }
        break;
    case 13: {
        updateSelectionRect();
        if (m_selectedItems.size() == 1) {
            if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first())) {
                m_originPos = item->moveOrigin(raw, true);
                // Handle indices 0 to 8 become states 1 to 9, so index 4 gives 5, the centre. Any
                // other index gives 0, no named point.
                const int index = item->originHandleIndex();
                m_originState = index >= 0 && index <= 8 ? index + 1 : 0;
            }
        } else {
            // The sum is the snapped position, which may then be pulled to a point of the
            // selection. handleAt finds out whether it ended on one of the nine named points.
            m_originPos = snapToSelectionPoints(m_dragRefPos + snapped);
            m_originState = handleAt(m_originPos);
        }
        // The rotation handle is placed around the origin, so it has to follow when the origin
        // moves.
        resetRotationHandle();
        updateSelectionRect();
        break;
    }
    case 14: {
        updateSelectionRect();
        m_rotationHandlePos = m_pressRotationHandlePos + (scenePos - pressScenePos);
        dragRotationHandle();
        // The rotation is the angle seen from the origin now, less the one at the press. Passing
        // the zero direction does no harm: from 350 to 10 degrees gives -340, the same turn as 20.
        const double d = angleToOrigin(m_rotationHandlePos) - angleToOrigin(m_pressRotationHandlePos);
        for (QGraphicsItem *selected : m_selectedItems) {
            if (auto *item = dynamic_cast<PvItem *>(selected))
                item->rotate(m_pressSelectionRect, m_originPos, d);
        }
        updateSelection(0, true);
        break;
    }
    default:
        // Without four corners at the press there is no frame to map from, and the items stay as
        // they are.
        if (m_pressFrame.size() != 4)
            break;
        updateSelectionRect();
        const QPolygonF frame = m_activeHandle <= 8 ? scaledFrame(raw) : shearedFrame(raw);
        for (QGraphicsItem *selected : m_selectedItems) {
            if (auto *item = dynamic_cast<PvItem *>(selected))
                item->setPolygon(m_pressFrame, frame);
        }
        updateSelection(m_activeHandle <= 8 ? 2 : 0, true);
        break;
    }
}

namespace {

// The crossing of two infinite lines; false for parallel ones.
bool crossing(const QLineF &a, const QLineF &b, QPointF *at)
{
    return a.intersects(b, at) != QLineF::NoIntersection;
}

double length(const QPointF &v)
{
    return std::hypot(v.x(), v.y());
}

QPointF unitVector(const QPointF &v)
{
    const double l = length(v);
    // A vector without length has no direction and gives a zero vector, which avoids a division by
    // zero.
    return l > 0.0 ? v / l : QPointF(0.0, 0.0);
}

double dotProduct(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

} // namespace

// Returns the press frame as the dragged handle changes it. Corners run clockwise from the top
// left as 0 to 3; odd handles are corners and even ones the edges between them. Corner drags keep
// the proportions unless Shift is held.
QPolygonF PvViewEdit::scaledFrame(const QPointF &raw) const
{
    QPolygonF f = m_pressFrame;
    const int handle = m_activeHandle;
    if (handle % 2 == 0) {
        // Edge handles: the two sides that meet the grabbed edge lengthen, the opposite edge stays.
        const int a = handle / 2 - 1;       // first corner of the grabbed edge
        // Handle 4 gives corners 1 and 2, the right edge. Its sides then run from corner 0 to 1
        // and from 3 to 2, so the movable ends are the second points.
        const int b = (a + 1) % 4;          // its second corner
        QLineF sideA(f[(a + 3) % 4], f[a]);
        QLineF sideB(f[(b + 1) % 4], f[b]);
        moveFrameEdge(&sideA, &sideB, raw);
        f[a] = sideA.p2();
        f[b] = sideB.p2();
        return f;
    }
    const QPolygonF p = m_pressFrame;
    // Handle 5 gives corner 2; corner 0 lies opposite and stays, and corners 3 and 1 are the
    // neighbours to be found again.
    const int c = (handle - 1) / 2;
    const int opposite = (c + 2) % 4;
    // The corner's own position is snapped here, which is why the function takes the raw distance
    // and not the snapped one.
    const QPointF moved = snapPoint(p[c] + raw);
    // Both sides through the dragged corner move parallel; the neighbours are where they cross the
    // unchanged sides through the opposite corner. Parallel sides keep the old neighbour.
    for (const int n : {(c + 1) % 4, (c + 3) % 4}) {
        const QLineF movedSide(moved, moved + (p[n] - p[c]));
        const QLineF fixedSide(p[opposite], p[n]);
        QPointF at;
        if (crossing(movedSide, fixedSide, &at))
            f[n] = at;
    }
    f[c] = moved;
    if (testStateFlag(ShiftDown))
        return f;
    // The proportions come from the frame at the press. A frame without width or height has none,
    // and the freely dragged result is returned for it.
    const double w0 = length(p[1] - p[0]);
    const double h0 = length(p[2] - p[1]);
    if (h0 <= 0.0 || w0 <= 0.0)
        return f;
    const double r = w0 / h0;
    const QPointF u = unitVector(p[1] - p[0]); // along the top side
    const QPointF v = unitVector(p[3] - p[0]); // down the left side
    // The longer side follows the pointer and the shorter one is derived. A frame 50 wide and 100
    // high has a ratio of 0.5, so a dragged height of 160 gives a width of 80.
    if (r < 1.0) {
        // The height stays; the dragged vertical side is placed from the other one.
        const double height = length(f[0] - f[3]);
        const bool rightDragged = c == 1 || c == 2;
        // A corner dragged past the opposite side mirrors the frame. The top side then points
        // against its old direction, and the negative sign keeps the derived width mirrored as
        // well.
        const double sign = dotProduct(f[1] - f[0], u) < 0.0 ? -1.0 : 1.0;
        const QPointF w = u * (height * r * sign);
        if (rightDragged) {
            f[1] = f[0] + w;
            f[2] = f[3] + w;
        } else {
            f[0] = f[1] - w;
            f[3] = f[2] - w;
        }
    } else {
        // The same with the axes exchanged: 100 by 50 has a ratio of 2, and a dragged width of 160
        // gives a height of 80.
        const double width = length(f[1] - f[0]);
        const bool bottomDragged = c == 2 || c == 3;
        const double sign = dotProduct(f[3] - f[0], v) < 0.0 ? -1.0 : 1.0;
        const QPointF h = v * (width / r * sign);
        if (bottomDragged) {
            f[3] = f[0] + h;
            f[2] = f[1] + h;
        } else {
            f[0] = f[3] - h;
            f[1] = f[2] - h;
        }
    }
    return f;
}

// Slides one edge of the press frame while the two other corners stay. Handle 9 takes corners 0
// and 1, the top edge, and handle 12 takes corners 3 and 0, where the modulo closes the circle.
QPolygonF PvViewEdit::shearedFrame(const QPointF &raw) const
{
    QPolygonF f = m_pressFrame;
    const int a = m_activeHandle - 9;
    const int b = (a + 1) % 4;
    QLineF edge(f[a], f[b]);
    slideFrameEdge(&edge, raw);
    f[a] = edge.p1();
    f[b] = edge.p2();
    return f;
}

void PvViewEdit::dragRotationHandle()
{
    // The handle snaps in the frame of the snapped origin.
    const QPointF o = snapPoint(m_originPos);
    const QPointF h = snapPoint(m_rotationHandlePos);
    // Subtracting the origin's own snap offset keeps the direction between the two snapped points.
    // With snapping to fives, an origin at (12, 7) goes to (10, 5); a handle snapped to (30, 5) is
    // then placed at (32, 7), exactly level with the real origin.
    m_rotationHandlePos = h - (o - m_originPos);
    m_rotationRadius = length(m_rotationHandlePos - m_originPos);
    const QPointF d = m_originPos - m_rotationHandlePos;
    // The vector runs from the handle to the origin. A handle straight above gives 90 degrees, so
    // subtracting 90 makes that position zero, as setRotationAngle expects.
    m_rotationAngle = foldedAngle(angleOf(d.x(), d.y()) - 90.0);
}

// The tool's handler runs first, while the held item, the modifier flags and the macro still
// exist. They are cleared only afterwards, even when the handler returned early.
void PvViewEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // A release whose press happened elsewhere does nothing.
    if (!m_page || !m_buttonDown)
        return;
    const PvCurrentViewScope current(this);
    setStateFlag(Interacting, false);
    setStateFlag(MouseMoved, false);
    m_shownCursor = nullptr;
    m_buttonDown = false;
    if (m_tool == Pv::ToolTransform)
        transformRelease(event);
    else if (isDrawingTool(m_tool) && m_tool != Pv::ToolText)
        drawRelease(event);
    else if (m_tool == Pv::ToolText)
        textRelease(event);
    else if (m_tool == Pv::ToolNode || m_tool == Pv::ToolEdit)
        nodeRelease(event);
    else if (m_tool == Pv::ToolZoom)
        zoomRelease(event);
    else if (m_tool == Pv::ToolPipette)
        pipetteRelease(event);
    else if (m_tool == Pv::ToolPaste || m_tool == Pv::ToolDuplicate)
        placeRelease(event);
    else if (m_tool <= Pv::ToolPixmap)
        PvView::mouseReleaseEvent(event);

    // Closes the macro opened at the press, after the items have recorded their commands in it.
    if (m_macroDepth > 0)
        endMacro();
    m_hoverItem = m_heldItem;
    m_changeBegun = false;
    m_heldItem = nullptr;
    if (testStateFlag(AutoScrolled)) {
        updateSceneRect(true);
        setStateFlag(AutoScrolled, false);
    }
    setStateFlag(ShiftDown, false);
    setStateFlag(CtrlDown, false);
    // The flag lasts until the release that belongs to the double click, where transformRelease
    // uses it to skip its work.
    setStateFlag(DoubleClicked, false);
    if (!m_itemInProgress)
        emit selectionSizeChanged(false, &m_lastPos);
}

// Completes the gesture by the handle that began it. An early return for another button, a double
// click or a view that is not editable still leaves the macro to mouseReleaseEvent.
void PvViewEdit::transformRelease(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_editable || testStateFlag(DoubleClicked))
        return;
    switch (m_activeHandle) {
    case 0:
        if (m_highlightedGuideLine) {
            finishMoveGuideLine(m_highlightedGuideLine);
            m_highlightedGuideLine = nullptr;
        }
        if (m_heldItem) {
            endSelectionChange();
            updateSelection(0, true);
        } else if (testStateFlag(RubberBanding)) {
            const QRect band = m_rubberBand->geometry();
            m_rubberBand->hide();
            // A plain click on empty space clears the selection.
            if (!testStateFlag(CtrlDown) && band.width() < 3 && band.height() < 3) {
                // Both width and height have to stay below three pixels; a long thin band is still
                // a selection.
                clearSelection(true);
            } else if (testStateFlag(CtrlDown)) {
                // The kept base has served its purpose once the band ends; without Ctrl it was
                // already emptied at the start of the band.
                m_baseSelection.clear();
                m_baseSelectionRect = QRectF(0, 0, 0, 0);
                m_baseBoundingRect = QRectF(0, 0, 0, 0);
            }
            m_rubberBandItems.clear();
            updateSelection(3, true);
        }
        setStateFlag(ItemsMoved, false);
        break;
    case 13:
        // The condition matches the press, where only a single selected item began a change of its
        // origin.
        if (m_changeBegun && m_selectedItems.size() == 1) {
            if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first()))
                item->endChange(true);
        }
        updateSelection(0, true);
        break;
    default:
        endSelectionChange();
        updateSelection(m_selectedItems.size() == 1 ? 3 : 1, true);
        break;
    }
    // The present place of the handle becomes the starting point of the next rotation; with the
    // old one, the next drag would apply this turn again.
    m_pressRotationHandlePos = m_rotationHandlePos;
    invalidate();
    endTextEdit();
}

// ---- Rotation handle, rubber band and frame points --------------------------------------------

double PvViewEdit::angleOf(double dx, double dy)
{
    // Scene y grows downwards: the angles turn clockwise on the screen.
    const double degrees = 180.0 / 3.141592653589793;
    // Vertical vectors are handled before the division by dx. A vector without length lands here
    // too and counts as 90 degrees.
    if (std::fabs(dx) <= 1e-12)
        return dy >= 0.0 ? 90.0 : 270.0;
    if (dx > 0.0) {
        if (std::fabs(dy) <= 1e-12)
            return 0.0;
        const double a = std::atan(dy / dx) * degrees;
        // Results lie from 0 up to below 360: (1, 1) gives 45, and (1, -1) gives -45 and is raised
        // to 315.
        return dy > 0.0 ? a : a + 360.0;
    }
    // The arc tangent cannot tell opposite directions apart, so half a turn is added on the left
    // side: (-1, 1) gives -45 and becomes 135.
    return std::atan(dy / dx) * degrees + 180.0;
}

// Brings an angle into the range from 0 to below 360: 725 becomes 5 and -90 becomes 270. Infinite
// values and values that are not numbers become 0.
double PvViewEdit::foldedAngle(double a)
{
    // A typed or computed angle can be huge or not a number; stepping by 360 would never end.
    if (!std::isfinite(a))
        return 0.0;
    a = std::fmod(a, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle would end just below 360 and be shown as a full turn. Values within
    // about 3.6e-10 of 360 are therefore set to 0.
    if (std::fabs(a - 360.0) * 1e12 <= qMin(std::fabs(a), 360.0))
        a = 0.0;
    return a;
}

double PvViewEdit::angleToOrigin(const QPointF &p) const
{
    return angleOf(p.x() - m_originPos.x(), p.y() - m_originPos.y());
}

// Places the handle for an angle that is zero straight above the origin and grows clockwise. The
// m_originPos in force is used, so the origin has to be set first.
void PvViewEdit::setRotationAngle(double angle)
{
    m_rotationAngle = foldedAngle(angle);
    const double s = m_scale > 0.0 ? m_scale : 1.0;
    // The limits are divided by the scale, so the handle keeps a usable distance on screen at any
    // zoom. At scale 2 the radius lies between 5 and 300 scene units.
    m_rotationRadius = qBound(10.0 / s, m_rotationRadius, 600.0 / s);
    const double a = m_rotationAngle * 3.141592653589793 / 180.0;
    m_rotationHandlePos = QPointF(m_originPos.x() + m_rotationRadius * std::sin(a),
                                  m_originPos.y() - m_rotationRadius * std::cos(a));
    // Both positions are made equal, so a rotation drag that follows starts from a turn of zero.
    m_pressRotationHandlePos = m_rotationHandlePos;
}

// A single item gives the handle its own angle. Several items have no common one, and the handle
// then stands at zero.
void PvViewEdit::resetRotationHandle()
{
    double angle = 0.0;
    if (m_selectedItems.size() == 1) {
        if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first()))
            angle = PvGeometry::rectangleAngle(item->mapToScene(item->geometryRect()), false);
    }
    setRotationAngle(angle);
}

// Rebuilds the selection from the base at each move of the band. With Shift an item only has to be
// touched; without it the whole outline has to lie inside the band.
void PvViewEdit::selectInRubberBand(const QPainterPath &scenePath)
{
    if (!m_editable || !m_page)
        return;
    QGraphicsScene *scene = m_page->scene();
    // The old selection area is repainted here and the new one at the end, since the frame may
    // have shrunk or moved in between.
    repaintSceneArea(scene, m_selectionBoundingRect);
    // The scene's selection notices must not rebuild the list meanwhile.
    ++m_operationDepth;
    const QList<QGraphicsItem *> before = m_selectedItems;
    // Starts with the items selected so far and loses those the band hits again. What remains and
    // is not part of the base is deselected at the end.
    QSet<QGraphicsItem *> remembered(before.begin(), before.end());
    m_selectedItems.clear();
    for (QGraphicsItem *item : before) {
        if (m_baseSelection.contains(item))
            m_selectedItems.append(item);
    }
    m_selectionRect = m_baseSelectionRect;
    m_selectionBoundingRect = m_baseBoundingRect;
    m_originState = 0;
    m_originPos = QPointF(100000.0, 100000.0);
    const bool touch = testStateFlag(ShiftDown);
    const QRectF pathBounds = scenePath.boundingRect();
    // Only items whose bounds meet the band can be covered or touched by it: the scene's index
    // finds them, so that a move costs what lies under the band, not what lies on the page. The
    // items the band may select are those of the level shown at the press.
    QList<QGraphicsItem *> candidates;
    // The stored list serves only as a test for whether the level holds anything. Which items
    // belong to that level is decided by their parent, which has to be the open group, or null
    // when none is open.
    if (!m_rubberBandItems.isEmpty()) {
        candidates = scene->items(pathBounds, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder);
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [this](const QGraphicsItem *item) { return item->parentItem() != m_openGroup; }),
                         candidates.end());
    }
    for (QGraphicsItem *candidate : candidates) {
        auto *item = dynamic_cast<PvItem *>(candidate);
        if (!item)
            continue;
        const QRectF outline = item->sceneOutlineRect(true);
        bool hit;
        if (touch) {
            // The two rectangle tests come first because they are cheap; the exact shape is
            // compared only for items that pass them.
            hit = pathBounds.intersects(outline) && scenePath.intersects(outline)
                  && item->collidesWithPath(item->mapFromScene(scenePath), Qt::IntersectsItemShape);
        } else {
            hit = scenePath.contains(outline);
        }
        if (!hit || !item->isEnabled() || !item->isVisible())
            continue;
        item->setSelected(true);
        if (!m_selectedItems.contains(item))
            m_selectedItems.append(item);
        m_selectionRect = m_selectionRect.isNull() ? item->sceneOutlineRect(false)
                                                   : m_selectionRect | item->sceneOutlineRect(false);
        m_selectionBoundingRect = m_selectionBoundingRect.isNull() ? item->sceneBoundingRect()
                                                                   : m_selectionBoundingRect | item->sceneBoundingRect();
        remembered.remove(item);
    }
    for (QGraphicsItem *item : remembered) {
        if (!m_baseSelection.contains(item))
            item->setSelected(false);
    }
    --m_operationDepth;
    repaintSceneArea(scene, m_selectionBoundingRect);
}

// Returns 1 to 4 for the corners clockwise from the top left, 5 for the centre and 6 to 9 for the
// middles of the left, top, right and bottom side. 0 means that the point is none of these.
int PvViewEdit::handleAt(const QPointF &p) const
{
    // Calculated points are seldom exactly equal, so a difference below 0.001 scene units on each
    // axis counts as the same point.
    auto same = [&p](const QPointF &q) {
        return std::fabs(p.x() - q.x()) < 0.001 && std::fabs(p.y() - q.y()) < 0.001;
    };
    const QRectF r = m_selectionRect;
    // Nothing selected: no frame points.
    if (r.width() <= 0.0 || r.height() <= 0.0)
        return 0;
    if (Pv::selectionHandleFlags & 0x10) {
        const QPolygonF f = framePoints(selectionPolygon());
        if (f.size() != 4)
            return 0;
        // The frame of a turned selection does not match its upright rectangle, so the corners and
        // side middles come from the frame. Only the centre is taken from the rectangle.
        const QPointF candidates[9] = {f[0], f[1], f[2], f[3], r.center(), (f[0] + f[1]) / 2.0,
                                       (f[1] + f[2]) / 2.0, (f[2] + f[3]) / 2.0, (f[3] + f[0]) / 2.0};
        const int states[9] = {1, 2, 3, 4, 5, 7, 8, 9, 6};
        for (int i = 0; i < 9; ++i) {
            if (same(candidates[i]))
                return states[i];
        }
        return 0;
    }
    if (r.width() <= 0.0 || r.height() <= 0.0)
        return 0;
    const QPointF c = r.center();
    const QPointF candidates[9] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), c,
                                   QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()),
                                   QPointF(r.right(), c.y()), QPointF(r.left(), c.y())};
    // The bottom left corner is listed before the bottom right one, hence 4 before 3. Both tables
    // have to be changed together, as they are linked only by their index.
    const int states[9] = {1, 2, 4, 3, 5, 7, 9, 8, 6};
    for (int i = 0; i < 9; ++i) {
        if (same(candidates[i]))
            return states[i];
    }
    return 0;
}

// Gives the position for states 1 to 5, the reverse of handleAt for the corners and the centre.
// For other states, or a selection without area, the point is left unchanged, so the caller has to
// pass a meaningful value in.
void PvViewEdit::originStatePos(int state, QPointF &point) const
{
    const QRectF r = m_selectionRect;
    const bool sized = r.width() > 0.0 && r.height() > 0.0;
    if (state == 5) {
        if (sized)
            point = r.center();
        return;
    }
    if (state < 1 || state > 4 || !sized)
        return;
    if (Pv::selectionHandleFlags & 0x10) {
        const QPolygonF f = framePoints(selectionPolygon());
        if (f.size() == 4)
            point = f[state - 1];
    } else {
        // These corners run clockwise, unlike the list in handleAt, so that the state less one is
        // the index: state 3 gives the bottom right.
        const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        point = corners[state - 1];
    }
}

// Stores the pointer and the index without checking either. A new press sets them back to null and
// 0.
void PvViewEdit::setCurrentNode(PvItem *item, int index)
{
    m_nodeItem = item;
    m_nodeIndex = index;
}

// Kept apart from the current node: mousePressEvent does not reset this pair, so it outlasts a new
// press.
void PvViewEdit::setReferenceNode(PvItem *item, int index)
{
    m_refNodeItem = item;
    m_refNodeIndex = index;
}
