#include "PvViewEdit.h"

#include "PvApplication.h"
#include "PvCurrentViewScope.h"
#include "PvItem.h"
#include "PvPage.h"

#include <QGraphicsItem>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QRubberBand>
#include <QScrollBar>

// ---- Keys, wheel, double click, context menu, enter, leave, resize ----------------------------

void PvViewEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_page)
        return;
    setStateFlag(Interacting, false);
    const bool editTools = m_tool == Pv::ToolTransform || m_tool == Pv::ToolNode || m_tool == Pv::ToolEdit
                           || m_tool == Pv::ToolText;
    if (!editTools) {
        // The release that follows finishes a line or a curve; it belongs to this gesture.
        setStateFlag(DoubleClicked);
        m_buttonDown = true;
        return;
    }
    if (!m_editable || event->button() != Qt::LeftButton)
        return;
    const PvCurrentViewScope current(this);
    if (m_hoverGuideLine) {
        emit editGuideLine(m_hoverGuideLine);
        return;
    }
    m_buttonDown = true;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    QGraphicsItem *hit = itemAt(true, m_pressPos);
    auto *item = dynamic_cast<PvItem *>(hit);
    if (hit && hit->type() == PvItem::GroupKind) {
        selectItem(item);
        setStateFlag(DoubleClicked);
        groupOpen(true);
    } else if (hit && hit->type() == PvItem::TextKind) {
        if (m_tool != Pv::ToolEdit) {
            selectItem(item);
            requestTool(Pv::ToolEdit);
            setStateFlag(DoubleClicked);
        } else if (ctrl) {
            selectItem(item);
            requestTool(Pv::ToolTransform);
            setStateFlag(DoubleClicked);
        } else {
            // The text control selects the word under the pointer.
            QGraphicsView::mouseDoubleClickEvent(event);
        }
    } else if (hit) {
        requestTool(m_tool == Pv::ToolTransform || m_tool == Pv::ToolEdit ? Pv::ToolNode : Pv::ToolTransform);
        setStateFlag(DoubleClicked);
    } else {
        const Pv::PageArea area = m_page->regionAt(mapToScene(m_pressPos));
        if (area == Pv::AreaHeader || area == Pv::AreaFooter || area == Pv::AreaLogo || area == Pv::AreaFrame) {
            emit editPageProperties(area);
        } else if (m_tool == Pv::ToolEdit) {
            requestTool(Pv::ToolTransform);
        } else if (m_openGroup && m_selectedItems.isEmpty()) {
            groupClose();
            setStateFlag(DoubleClicked);
        } else if (ctrl) {
            requestTool(m_tool == Pv::ToolTransform ? Pv::ToolNode : Pv::ToolTransform);
        }
    }
}

void PvViewEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QGraphicsView::contextMenuEvent(event);
    if (m_rubberBand)
        m_rubberBand->hide();
    if (m_hoverGuideLine) {
        m_buttonDown = false;
        emit showContextGuideLineMenu();
        return;
    }
    const Pv::PageArea area = m_page ? m_page->regionAt(mapToScene(m_lastPos)) : Pv::PageArea(0);
    switch (m_tool) {
    case Pv::ToolTransform:
        m_buttonDown = false;
        if (m_hoverItem)
            emit showContextItemMenu();
        else
            emit showContextDefaultMenu(area);
        break;
    case Pv::ToolNode:
        m_buttonDown = false;
        if (m_hoverItem)
            emit showContextNodeMenu();
        else
            emit showContextDefaultMenu(area);
        break;
    case Pv::ToolEdit:
    case Pv::ToolText:
        m_buttonDown = false;
        if (m_textEditItem)
            emit showContextEditMenu();
        else
            emit showContextDefaultMenu(area);
        break;
    case Pv::ToolCurve:
        // The right click has just finished the curve.
        m_buttonDown = false;
        requestTool(Pv::ToolNode);
        break;
    default:
        break;
    }
}

void PvViewEdit::wheelEvent(QWheelEvent *event)
{
    if (!PvApplication::started) {
        event->ignore();
        return;
    }
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Scrolling paints what scrolled in and what stays fixed on the screen
        // (scrollContentsBy), not the whole view.
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Whole notches only: 120 eighths of a degree are one step, a touchpad's small deltas none.
    const int steps = (event->angleDelta().y() / 8) / 8;
    zoomWheel(event->position().toPoint(), steps);
    event->accept();
    if (m_redrawTimer)
        killTimer(m_redrawTimer);
    m_redrawTimer = 0;
    if (m_page && m_page->kindCount(PvItem::TextKind) > 300 && m_dpi < 50.0) {
        // Many texts at a small zoom paint cheaply until the wheel has rested.
        setStateFlag(DeferredRedraw);
        m_redrawTimer = startTimer(500, Qt::CoarseTimer);
    } else {
        setStateFlag(DeferredRedraw, false);
    }
}

void PvViewEdit::keyPressEvent(QKeyEvent *event)
{
    if (!m_editable)
        return;
    refreshCursorState();
    if (m_tool == Pv::ToolEdit || m_tool == Pv::ToolText || !m_page || m_selectedItems.isEmpty()) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left: step = QPoint(-1, 0); break;
    case Qt::Key_Up: step = QPoint(0, -1); break;
    case Qt::Key_Right: step = QPoint(1, 0); break;
    case Qt::Key_Down: step = QPoint(0, 1); break;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // A mouse drag holds the items' snapshot of its own change: a key step would replace it,
    // and the drag could then neither go on nor be undone.
    if (m_buttonDown)
        return;
    // One device pixel at the current zoom, ten with Ctrl.
    QPointF delta = mapToScene(step) - mapToScene(QPoint(0, 0));
    if (event->modifiers() & Qt::ControlModifier)
        delta *= 10.0;
    setStateFlag(ShiftDown, false);
    setStateFlag(CtrlDown, false);
    if (m_tool == Pv::ToolTransform) {
        beginOperation();
        beginMacro(tr("Elemente verschieben"), true);
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->dragMove(delta, true);
            item->endChange(true);
        }
        endMacro();
        endOperation();
    } else if (m_tool == Pv::ToolNode) {
        beginOperation();
        beginMacro(tr("Knoten verschieben"), true);
        for (PvItem *item : selectedPvItems()) {
            // A press far outside the view grabs no node: only the selected ones move.
            item->pressNodes(QPoint(-100000, -100000));
            item->dragNodes(delta);
            item->releaseNodes();
        }
        endMacro();
        endOperation();
    }
}

void PvViewEdit::keyReleaseEvent(QKeyEvent *event)
{
    if (!m_editable)
        return;
    refreshCursorState();
    const int key = event->key();
    if (testStateFlag(DeferredRedraw) && key == Qt::Key_Control) {
        if (m_redrawTimer)
            killTimer(m_redrawTimer);
        m_redrawTimer = 0;
        setStateFlag(DeferredRedraw, false);
        QTimer::singleShot(0, this, &PvView::invalidate);
    }
    const bool placing = m_tool == Pv::ToolPaste || m_tool == Pv::ToolDuplicate;
    if (key == Qt::Key_Escape) {
        if (placing) {
            requestTool(Pv::ToolTransform);
        } else if (m_tool != Pv::ToolPipette) {
            endTextEdit();
            clearSelection(false);
        }
    } else if (key == Qt::Key_Control && placing && m_placedOnce) {
        requestTool(Pv::ToolTransform);
    }
    if (m_tool == Pv::ToolPipette)
        QGraphicsView::keyReleaseEvent(event);
}

void PvViewEdit::enterEvent(QEvent *event)
{
    if (!m_editable)
        return;
    QGraphicsView::enterEvent(event);
    m_shownCursor = nullptr;
    // A button released outside the view left no release here. A drag that scrolls the view by
    // itself still has its button held, whatever pointer moves the system reports meanwhile.
    if (QGuiApplication::mouseButtons() == Qt::NoButton && !isAutoScrolling() && !testStateFlag(AutoScrolled))
        m_buttonDown = false;
}

void PvViewEdit::leaveEvent(QEvent *event)
{
    if (!m_page || !m_editable || !m_buttonDown || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    m_shownCursor = nullptr;
    if (m_overrideCursorSet)
        checkAutoScroll();
    QGraphicsView::leaveEvent(event);
    if (!m_highlightedGuideLine)
        emit selectionSizeChanged(false, nullptr);
}

void PvViewEdit::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (m_page)
        reapplyZoomMode();
}
