#include "PvViewEdit.h"

#include "KvMessageBox.h"
#include "PvApplication.h"
#include "PvCommand.h"
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGeometry.h"
#include "PvGraphicsScene.h"
#include "PvIcons.h"
#include "PvItem.h"
#include "PvItemGroup.h"
#include "PvLayer.h"
#include "PvLayerCreateCommand.h"
#include "PvLayerDeleteCommand.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvPageCreateCommand.h"
#include "PvPaintState.h"
#include "PvUndoManager.h"
#include "PvViewCornerWidget.h"
#include "PvViewHScrollBar.h"
#include "PvViewVScrollBar.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimerEvent>
#include <QUndoCommand>

#include <algorithm>
#include <cmath>

namespace Pv {
int selectionHandleFlags = 25;
bool outlineModeOption = false;
bool pixelHintingOption = true;
} // namespace Pv

const QColor PvViewEdit::deskColor(201, 211, 226);
const QColor PvViewEdit::shadowColor(121, 127, 136);

namespace {

// The cursor pictures with their hot spots, in the order of PvViewEdit::CursorIndex.
struct CursorPicture
{
    const char *name;
    int hotX;
    int hotY;
};
const CursorPicture cursorPictures[PvViewEdit::CursorCount] = {
    {"arrow", 0, 0},          {"blackArrow", 0, 0},     {"sizeVert", 5, 12},       {"sizeDiag22", 8, 11},
    {"sizeDiag45", 9, 9},     {"sizeDiag67", 12, 8},    {"sizeHoriz", 12, 5},      {"sizeDiag112", 12, 8},
    {"sizeDiag135", 9, 9},    {"sizeDiag157", 8, 12},   {"sizeDiag", 9, 9},        {"sizeAll", 12, 12},
    {"shearVert", 8, 10},     {"shearDiag22", 8, 10},   {"shearDiag45", 8, 8},     {"shearDiag67", 10, 8},
    {"shearHoriz", 10, 8},    {"shearDiag112", 10, 8},  {"shearDiag135", 8, 8},    {"shearDiag157", 8, 10},
    {"node", 0, 0},           {"noNode", 0, 0},         {"moveNode", 0, 0},        {"moveNodeDiag", 0, 0},
    {"moveNodeVert", 0, 0},   {"moveCurve", 0, 0},      {"moveNodeDiag22", 0, 0},  {"moveNodeDiag45", 0, 0},
    {"moveNodeDiag67", 0, 0}, {"moveNodeHoriz", 0, 0},  {"moveNodeDiag112", 0, 0}, {"moveNodeDiag135", 0, 0},
    {"moveNodeDiag157", 0, 0}, {"edit", 4, 8},          {"noEdit", 4, 8},          {"text", 4, 4},
    {"drawLine", 0, 0},       {"drawCurve", 0, 0},      {"drawFreeline", 0, 0},    {"createSquare", 4, 4},
    {"createRect", 4, 4},     {"createCircle", 4, 4},   {"createEllipse", 4, 4},   {"createPixmap", 0, 0},
    {"zoomSquare", 0, 0},     {"zoomRect", 0, 0},       {"zoomCircle", 0, 0},      {"zoomEllipse", 0, 0},
    {"clipboard", 0, 0},      {"moveOrigin", 0, 0},     {"rotate", 15, 15},        {"zoom", 4, 4},
    {"moveGuideline", 0, 0},  {"fixedGuideline", 0, 0}, {"penGet", 1, 30},         {"penSet", 1, 30},
    {"brushGet", 1, 30},      {"brushSet", 1, 30},      {"fontGet", 1, 30},        {"fontSet", 1, 30},
};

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

bool isDrawingTool(Pv::ToolState tool)
{
    return tool >= Pv::ToolLine && tool <= Pv::ToolPixmap;
}

// The selected items whose parent is the open group (the top-level items at page level), bottom
// first; items of equal z keep the scene's order.
QList<QGraphicsItem *> selectedItemsOfLevel(const QGraphicsScene *scene, const QGraphicsItem *level)
{
    QList<QGraphicsItem *> result;
    if (!scene)
        return result;
    for (QGraphicsItem *item : scene->selectedItems()) {
        if (item->parentItem() != level)
            continue;
        auto at = std::upper_bound(result.begin(), result.end(), item,
                                   [](const QGraphicsItem *a, const QGraphicsItem *b) {
                                       return a->zValue() < b->zValue();
                                   });
        result.insert(at, item);
    }
    return result;
}

} // namespace

PvViewEdit::PvViewEdit(QWidget *parent)
    : PvView(parent)
{
    // The queued connections to the main window carry these by name.
    static const bool registered = [] {
        qRegisterMetaType<Pv::ToolState>("Pv::ToolState");
        qRegisterMetaType<Pv::StyleState>("Pv::StyleState");
        return true;
    }();
    Q_UNUSED(registered)
    m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    for (int i = 0; i < CursorCount; ++i) {
        const CursorPicture &picture = cursorPictures[i];
        m_cursors[i] = QCursor(Pv::cursorPixmap(QLatin1String(picture.name)), picture.hotX, picture.hotY);
    }
    m_currentPen = PvPen(PvPen::NoLine, 1.0, Qt::black, Pv::noColor);
    m_currentBrush = PvBrush();
    m_currentBrush.bkColor = Pv::noColor;
    PvViewEdit::resetView();
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setDragMode(QGraphicsView::NoDrag);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setAcceptDrops(true);
    setHorizontalScrollBar(new PvViewHScrollBar(this));
    setCornerWidget(new PvViewCornerWidget(this));
    setVerticalScrollBar(new PvViewVScrollBar(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &PvViewEdit::scaleChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PvViewEdit::scaleChanged);
    m_pollTimer = startTimer(500, Qt::CoarseTimer);
    m_redrawTimer = 0;
}

PvViewEdit::~PvViewEdit()
{
    // Made inside an open macro it belongs to the macro.
    if (m_guideLineMoveCommand) {
        auto *command = dynamic_cast<PvCommand *>(m_guideLineMoveCommand);
        if (!command || !command->macro())
            delete m_guideLineMoveCommand;
        m_guideLineMoveCommand = nullptr;
    }
    if (s_currentEditView == this)
        s_currentEditView = nullptr;
    for (SavedCurrentViews &entry : s_viewStack) {
        if (entry.editView == this)
            entry.editView = nullptr;
    }
}

void PvViewEdit::resetView()
{
    PvView::resetView();
    m_tool = Pv::ToolTransform;
    m_styleState = Pv::StylePen;
    m_lastStyleState = Pv::StylePen;
    m_geometryState = Pv::GeometryPosSize;
    m_currentPen = PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor);
    m_currentBrush = PvBrush();
    m_currentBrush.bkColor = Qt::white;
    m_currentFont = PvFont();
    m_hoverItem = nullptr;
    m_itemInProgress = nullptr;
    m_textEditItem = nullptr;
    m_focusTextItem = nullptr;
    m_previousSingleItem = nullptr;
    m_hitNodeIndex = -1;
    m_activeNodeIndex = -1;
    m_nodeIndex = 0;
    m_refNodeIndex = -1;
    m_activeHandle = 0;
    m_handleCursorAngle = 0;
    m_hoverGuideLine = nullptr;
    m_highlightedGuideLine = nullptr;
    m_heldItem = nullptr;
    m_pipetteTarget = nullptr;
    m_nodeItem = nullptr;
    m_refNodeItem = nullptr;
    m_operationDepth = 0;
    m_openGroup = nullptr;
    // 0 makes the next setDpi apply whatever value it is given.
    m_dpi = 0.0;
    m_scale = 0.0;
    m_penDefined = true;
    m_brushDefined = true;
    m_fontDefined = true;
    m_overrideCursorSet = false;
    m_rotationRadius = 30.0;
    m_originPos = QPointF(100000.0, 100000.0);
    m_originState = 0;
    m_rotationAngle = 0.0;
    m_macroDepth = 0;
    // A timer forgotten while running would fire for the life of the view.
    if (m_autoScrollTimer)
        killTimer(m_autoScrollTimer);
    m_autoScrollTimer = 0;
    m_buttonDown = false;
    m_changeBegun = false;
    m_seenChangeCount = 0;
    m_backgroundImage = QImage();
    m_backgroundImageDpi = 0.0;
    if (m_redrawTimer)
        killTimer(m_redrawTimer);
    m_redrawTimer = 0;
    m_shownCursor = nullptr;
    setStateFlag(OutlineMode, Pv::outlineModeOption);
    setStateFlag(PixelHinting, Pv::pixelHintingOption);
    setRenderHint(QPainter::Antialiasing, true);
}

void PvViewEdit::setDpi(double dpi)
{
    PvView::setDpi(dpi);
    emit scaleChanged();
}

void PvViewEdit::pushCurrentView()
{
    PvView::pushCurrentView();
    s_currentEditView = this;
}

void PvViewEdit::popCurrentView()
{
    PvView::popCurrentView();
}

int PvViewEdit::unit() const
{
    return m_page ? m_page->settings().gridUnit : PvView::unit();
}

double PvViewEdit::fromDisplayUnit(double value) const
{
    // One scene unit is 0.25 mm; a pixel is one scene unit.
    switch (unit()) {
    case 1: return value * 4.0;
    case 2: return value * 40.0;
    case 3: return value * 101.6;
    default: return value;
    }
}

void PvViewEdit::updateSceneRect(bool recompute)
{
    if (!m_page)
        return;
    if (recompute)
        m_page->updateSceneRect();
    // 32 units beyond the page's rectangle, so that the handles around items at its edge can
    // still be scrolled to.
    setSceneRect(m_page->sceneRect().adjusted(-32.0, -32.0, 32.0, 32.0));
}

void PvViewEdit::pageDestroyed()
{
    // The page took its items with it: every pointer into them is stale now.
    PvView::pageDestroyed();
    m_openGroup = nullptr;
    m_itemInProgress = nullptr;
    m_textEditItem = nullptr;
    m_focusTextItem = nullptr;
    m_nodeItem = nullptr;
    m_refNodeItem = nullptr;
    m_hoverItem = nullptr;
    m_heldItem = nullptr;
    m_previousSingleItem = nullptr;
    m_selectedItems.clear();
    m_selectionRect = QRectF(0, 0, 0, 0);
    m_selectionBoundingRect = QRectF(0, 0, 0, 0);
    m_singleItemPolygon.clear();
    m_editable = false;
}

void PvViewEdit::setPage(PvPage *page)
{
    if (page == m_page)
        return;
    groupCloseAll();
    if (m_page && m_page->scene())
        disconnect(m_page->scene(), &QGraphicsScene::selectionChanged, this, nullptr);
    PvView::setPage(page);
    if (!page) {
        m_editable = false;
        m_selectedItems.clear();
        updateSelectionCaches();
        return;
    }
    PvDocument *document = this->document();
    m_seenChangeCount = document ? document->modificationCount() : 0;
    // A page outside a document (a library or a test page) is always open for editing.
    m_editable = !document || document->isEditable();
    if (page->scene()) {
        connect(page->scene(), &QGraphicsScene::selectionChanged, this,
                QOverload<>::of(&PvViewEdit::updateSelection), Qt::UniqueConnection);
    }
    updateSelection(3, true);
    invalidate();
}

void PvViewEdit::updateEditable()
{
    if (!m_page)
        return;
    PvDocument *document = this->document();
    m_editable = !document || document->isEditable();
    // Without edit rights nothing is selected; with them again the selection starts empty.
    const bool wasEditable = m_editable;
    m_editable = true;
    clearSelection(true);
    m_editable = wasEditable;
    update();
}

void PvViewEdit::clearPage()
{
    if (m_page) {
        endTextEdit();
        clearSelection(false);
    }
    resetView();
    if (m_page) {
        // Every other view that shows the page forgets the items too.
        for (PvItem *item : m_page->topLevelItems())
            deleteItem(item);
        if (QGraphicsScene *scene = m_page->scene())
            scene->clear();
        m_selectedItems.clear();
        updateSelectionCaches();
        if (PvDocument *document = this->document())
            document->setModified(false);
        m_page->settings().snapPoints |= SnapGrid;
        zoomPage();
    }
    update();
}

PvDocument *PvViewEdit::document() const
{
    return m_page ? qobject_cast<PvDocument *>(m_page->container()) : nullptr;
}

void PvViewEdit::setStyleState(Pv::StyleState state)
{
    if (state != m_styleState)
        emit styleChanged(state);
}

void PvViewEdit::setTool(Pv::ToolState newTool)
{
    if (!m_editable && newTool != Pv::ToolZoom)
        newTool = Pv::ToolTransform;
    pushCurrentView();
    updateSelectionRect();
    endTextEdit();
    // The next command starts a new undo step instead of merging with the last one.
    ++PvCommand::macroCounter;
    const Pv::ToolState oldTool = m_tool;
    if (oldTool == Pv::ToolDuplicate) {
        m_duplicateBuffer.close();
        m_duplicateBuffer.setData(QByteArray());
    }
    // Starting to draw drops the selection, unless it comes from text editing or from a tool
    // that works on the selection (pipette, zoom, paste, duplicate).
    const bool oldKeeps = oldTool == Pv::ToolEdit || oldTool >= Pv::ToolPipette;
    if (isDrawingTool(newTool) && !oldKeeps)
        clearSelection(true);

    switch (newTool) {
    case Pv::ToolLine:
    case Pv::ToolCurve:
    case Pv::ToolFreeLine:
        if (m_currentPen.style == PvPen::NoLine) {
            m_currentPen.style = PvPen::SolidLine;
            emit penChanged();
        }
        m_tool = newTool;
        if (m_lastStyleState != Pv::StylePen)
            setStyleState(Pv::StylePen);
        break;
    case Pv::ToolRect:
    case Pv::ToolEllipse:
        // A shape with neither line nor fill could not be seen.
        if (m_currentPen.style == PvPen::NoLine && m_currentBrush.style == PvBrush::NoFill) {
            m_currentPen.style = PvPen::SolidLine;
            emit penChanged();
        }
        m_tool = newTool;
        if (m_lastStyleState == Pv::StyleFont)
            setStyleState(Pv::StylePen);
        break;
    case Pv::ToolText:
        m_tool = newTool;
        if (m_currentFont.fixedSize) {
            m_currentFont.fixedSize = 0;
            emit fontChanged();
        }
        break;
    case Pv::ToolPixmap:
        if (m_tool == Pv::ToolPixmap)
            clearSelection(false);
        m_tool = newTool;
        clearSelection(true);
        break;
    case Pv::ToolPipette:
        m_tool = newTool;
        clearSelection(true);
        break;
    default:
        m_tool = newTool;
        break;
    }

    if ((m_tool == Pv::ToolText || m_tool == Pv::ToolEdit) && m_page && m_editable && !m_selectedItems.isEmpty())
        beginTextEdit(dynamic_cast<PvItem *>(m_selectedItems.first()));
    updateSelection(1, true);
    refreshCursorState();
    popCurrentView();
    if (testStateFlag(OutlineMode))
        invalidate();
}

void PvViewEdit::requestTool(Pv::ToolState tool)
{
    if (tool == m_tool)
        return;
    emit toolChanged(tool);
    const PvCurrentViewScope current(this);
    refreshCursorState();
}

void PvViewEdit::requestGeometryState(Pv::GeometryState state)
{
    if (state != m_geometryState)
        emit geometryChanged(state);
}

void PvViewEdit::setViewCursor(const QCursor *cursor)
{
    if (!cursor || cursor == m_shownCursor)
        return;
    viewport()->setCursor(*cursor);
    m_shownCursor = cursor;
}

void PvViewEdit::refreshCursorState()
{
    const PvCurrentViewScope current(this);
    m_shownCursor = nullptr;
    const QPoint pos = viewport()->mapFromGlobal(QCursor::pos());
    QMouseEvent move(QEvent::MouseMove, pos, viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     QGuiApplication::queryKeyboardModifiers());
    PvViewEdit::mouseMoveEvent(&move);
}

void PvViewEdit::setItemInProgress(PvItem *item)
{
    m_itemInProgress = item;
    emit undoRedoChanged();
}

void PvViewEdit::endTextEdit()
{
    const PvCurrentViewScope current(this);
    if (PvItem *item = m_itemInProgress) {
        // The item records its creation when it is valid and removes itself otherwise.
        m_itemInProgress = nullptr;
        item->finishPlacement();
        updateSelection(1, true);
        emit undoRedoChanged();
    }
    if (m_overrideCursorSet) {
        m_overrideCursorSet = false;
        if (PvApplication::waitCursorCount > 0)
            QGuiApplication::restoreOverrideCursor();
        PvApplication::waitCursorCount = 0;
    }
}

void PvViewEdit::beginTextEdit(PvItem *item)
{
    if (!item || item->type() != PvItem::TextKind)
        return;
    m_itemInProgress = item;
    if (m_page && m_macroDepth > 0)
        endMacro();
    const QPointF at = mapToScene(mapFromGlobal(QCursor::pos()));
    {
        const PvCurrentViewScope current(this);
        item->place(at);
    }
    emit undoRedoChanged();
}

void PvViewEdit::insertChar(QChar ch)
{
    if (!m_textEditItem)
        return;
    const PvCurrentViewScope current(this);
    m_textEditItem->insertChar(ch);
}

QChar PvViewEdit::curChar()
{
    return m_textEditItem ? m_textEditItem->currentChar() : QChar(0);
}

void PvViewEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_pollTimer) {
        // Announced at most once a poll, and never in the middle of a drag.
        PvDocument *document = this->document();
        if (document && document->modificationCount() != m_seenChangeCount && !m_buttonDown) {
            m_seenChangeCount = document->modificationCount();
            emit changed();
        }
        return;
    }
    if (event->timerId() == m_autoScrollTimer || event->timerId() == m_redrawTimer) {
        killTimer(event->timerId());
        if (event->timerId() == m_autoScrollTimer)
            m_autoScrollTimer = 0;
        else
            m_redrawTimer = 0;
        return;
    }
    PvView::timerEvent(event);
}

void PvViewEdit::mousePressEvent(QMouseEvent *event)
{
    m_buttonDown = true;
    m_pressPos = event->pos();
    m_lastPos = event->pos();
    setStateFlag(ShiftDown, event->modifiers() & Qt::ShiftModifier);
    setStateFlag(CtrlDown, event->modifiers() & Qt::ControlModifier);
    setStateFlag(MouseMoved, false);
    PvView::mousePressEvent(event);
}

void PvViewEdit::mouseMoveEvent(QMouseEvent *event)
{
    m_lastPos = event->pos();
    setStateFlag(ShiftDown, event->modifiers() & Qt::ShiftModifier);
    setStateFlag(CtrlDown, event->modifiers() & Qt::ControlModifier);
    if (m_buttonDown)
        setStateFlag(MouseMoved, true);
    else
        setViewCursor(&m_cursors[toolCursor(m_tool)]);
    PvView::mouseMoveEvent(event);
}

void PvViewEdit::mouseReleaseEvent(QMouseEvent *event)
{
    m_buttonDown = false;
    m_lastPos = event->pos();
    PvView::mouseReleaseEvent(event);
    setStateFlag(ShiftDown, false);
    setStateFlag(CtrlDown, false);
    setStateFlag(MouseMoved, false);
}

void PvViewEdit::setCurrentNode(PvItem *item, int index)
{
    m_nodeItem = item;
    m_nodeIndex = index;
}

void PvViewEdit::setReferenceNode(PvItem *item, int index)
{
    m_refNodeItem = item;
    m_refNodeIndex = index;
}

QPointF PvViewEdit::snapPoint(const QPointF &p) const
{
    if (!m_page)
        return p;
    const PvPageSettings &settings = m_page->settings();
    // Ctrl held at the last press or move inverts the page's setting.
    const bool active = settings.snapEnabled != testStateFlag(CtrlDown);
    if (active && (settings.snapPoints & SnapGrid)) {
        const QPointF origin = settings.grid.gridOrigin;
        const QSizeF interval = settings.grid.gridInterval;
        if (interval.width() > 0.0 && interval.height() > 0.0) {
            return QPointF(qRound((p.x() - origin.x()) / interval.width()) * interval.width() + origin.x(),
                           qRound((p.y() - origin.y()) / interval.height()) * interval.height() + origin.y());
        }
    }
    // The device-pixel raster, counted from scene coordinate 0.
    const double sx = mapToScene(QPoint(1, 0)).x() - mapToScene(QPoint(0, 0)).x();
    const double sy = mapToScene(QPoint(0, 1)).y() - mapToScene(QPoint(0, 0)).y();
    if (sx <= 0.0 || sy <= 0.0)
        return p;
    return QPointF(qRound(p.x() / sx) * sx, qRound(p.y() / sy) * sy);
}

bool PvViewEdit::insertItem(PvItem *item, const QPointF &scenePosition)
{
    if (!item || item->scene() || !m_page)
        return false;
    item->setPos(scenePosition);
    if (m_openGroup) {
        item->setParentItem(m_openGroup);
        item->setPos(m_openGroup->mapFromScene(scenePosition));
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    } else {
        const double z = nextZValue();
        m_page->scene()->addItem(item);
        item->setLayerIndex(-1);
        if (item->layer())
            item->setZValue(PvItem::layerZValue(item->layerIndex(), z));
    }
    documentModified();
    return true;
}

QList<QGraphicsItem *> PvViewEdit::currentLevelItems() const
{
    QList<QGraphicsItem *> level;
    if (m_openGroup) {
        level = m_openGroup->childItems();
        // Child order is insertion order; the stacking order is that of z.
        std::stable_sort(level.begin(), level.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) {
            return a->zValue() < b->zValue();
        });
    } else if (m_page) {
        for (PvItem *item : m_page->topLevelItems())
            level.append(item);
    }
    return level;
}

double PvViewEdit::nextZValue() const
{
    const QList<QGraphicsItem *> level = currentLevelItems();
    return level.isEmpty() ? 0.0 : level.last()->zValue() + 1.0;
}

bool PvViewEdit::selectItem(PvItem *item)
{
    if (!m_editable)
        return false;
    if (!item) {
        clearSelection(false);
        return false;
    }
    if (m_selectedItems.size() == 1 && m_selectedItems.first() == item)
        return true;
    m_selectedItems.removeAll(item);
    clearSelection(false);
    m_selectedItems.append(item);
    item->setSelected(true);
    updateSelectionCaches();
    return true;
}

void PvViewEdit::clearSelection(bool notify)
{
    if (!m_page || !m_editable || m_selectedItems.isEmpty())
        return;
    ++m_operationDepth;
    m_page->scene()->clearSelection();
    m_selectedItems.clear();
    m_selectionRect = QRectF(0, 0, 0, 0);
    m_selectionBoundingRect = QRectF(0, 0, 0, 0);
    m_singleItemPolygon.clear();
    m_originPos = QPointF(100000.0, 100000.0);
    m_originState = 0;
    setStateFlag(MultiNodeSelection, false);
    --m_operationDepth;
    if (notify) {
        updateCurrentStyle(true);
        emit selectionChanged();
    }
}

PvItemGroup *PvViewEdit::forgetItem(PvItem *item)
{
    if (!item)
        return nullptr;
    // This view forgets the item also when it does not show the item's scene.
    if (!item->scene() || !item->scene()->views().contains(this))
        forgetItems({item}, item->parentGroup());
    return deleteItem(item);
}

PvItemGroup *PvViewEdit::deleteItem(PvItem *item)
{
    if (!item)
        return nullptr;
    // The members of a group go with it: no view may keep them either. Only the live items
    // are walked, so that a view's own pointers are compared, never followed.
    QSet<const QGraphicsItem *> gone{item};
    QList<const QGraphicsItem *> pending{item};
    while (!pending.isEmpty()) {
        for (const QGraphicsItem *child : pending.takeLast()->childItems()) {
            gone.insert(child);
            pending.append(child);
        }
    }
    PvItemGroup *parent = item->parentGroup();
    bool wasOpen = false;
    if (QGraphicsScene *scene = item->scene()) {
        for (QGraphicsView *shown : scene->views()) {
            if (auto *view = qobject_cast<PvViewEdit *>(shown))
                wasOpen = view->forgetItems(gone, parent) || wasOpen;
        }
    }
    // An open group that was the item or lay inside it closes up to the item's parent, once for
    // all views, as the selectable flags it restores belong to the scene.
    if (wasOpen) {
        if (auto *group = dynamic_cast<PvItemGroup *>(item))
            group->leaveGroup();
    }
    delete item;
    return parent;
}

bool PvViewEdit::forgetItems(const QSet<const QGraphicsItem *> &gone, PvItemGroup *openGroupAfter)
{
    auto forget = [&gone](auto *&pointer) {
        if (pointer && gone.contains(pointer))
            pointer = nullptr;
    };
    forget(m_hoverItem);
    forget(m_itemInProgress);
    forget(m_textEditItem);
    forget(m_focusTextItem);
    forget(m_nodeItem);
    forget(m_refNodeItem);
    forget(m_heldItem);
    forget(m_previousSingleItem);
    m_selectedItems.erase(std::remove_if(m_selectedItems.begin(), m_selectedItems.end(),
                                         [&gone](const QGraphicsItem *item) { return gone.contains(item); }),
                          m_selectedItems.end());
    if (!m_openGroup || !gone.contains(m_openGroup))
        return false;
    m_openGroup = openGroupAfter;
    return true;
}

void PvViewEdit::documentModified()
{
    PvDocument *document = this->document();
    if (!document)
        return;
    const bool wasModified = document->isModified();
    document->setModificationCount(document->modificationCount() + 1);
    document->setModified(true);
    if (!wasModified) {
        updateCurrentStyle(false);
        emit modified();
    }
}

void PvViewEdit::updateCurrentStyle(bool adjustStyle)
{
    if (m_operationDepth > 0)
        return;
    PvPen pen;
    PvBrush brush;
    PvFont font;
    bool hasPen = false;
    bool hasBrush = false;
    bool hasFont = false;
    QList<PvItem *> items;
    for (QGraphicsItem *selected : m_selectedItems) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            items.append(item);
    }
    if (items.isEmpty()) {
        pen = m_currentPen;
        brush = m_currentBrush;
        font = m_currentFont;
        pen.normalize();
        brush.normalize();
        font.normalize();
        hasPen = hasBrush = hasFont = true;
    } else if (items.size() == 1) {
        PvItem *item = items.first();
        hasPen = item->supportsPen();
        hasBrush = item->supportsBrush();
        hasFont = item->supportsFont();
        if (hasPen)
            pen = item->pen();
        if (hasBrush)
            brush = item->brush();
        if (hasFont)
            font = item->font();
    } else {
        hasPen = Pv::mergeValues(pen, items, &PvItem::hasPen, &PvItem::pen);
        hasBrush = Pv::mergeValues(brush, items, &PvItem::hasBrush, &PvItem::brush);
        hasFont = Pv::mergeValues(font, items, &PvItem::hasFont, &PvItem::font);
    }

    // A value the selection does not have changes nothing shown but its defined state.
    if ((hasPen && !(pen == m_currentPen)) || hasPen != m_penDefined) {
        if (hasPen)
            m_currentPen = pen;
        m_penDefined = hasPen;
        emit penChanged();
    }
    if ((hasBrush && brush != m_currentBrush) || hasBrush != m_brushDefined) {
        if (hasBrush)
            m_currentBrush = brush;
        m_brushDefined = hasBrush;
        emit brushChanged();
    }
    if ((hasFont && !(font == m_currentFont)) || hasFont != m_fontDefined) {
        if (hasFont)
            m_currentFont = font;
        m_fontDefined = hasFont;
        emit fontChanged();
    }

    if (!adjustStyle || !m_page || !m_editable || items.isEmpty())
        return;
    // Style 1 of a pen or brush means none: such a tab has nothing to show.
    const bool linePen = hasPen && pen.style != PvPen::NoLine;
    const bool fillBrush = hasBrush && brush.style != PvBrush::NoFill;
    switch (m_styleState) {
    case Pv::StylePen:
        if (!hasPen || pen.style == PvPen::NoLine) {
            if (m_lastStyleState != Pv::StyleFont && fillBrush)
                setStyleState(Pv::StyleBrush);
            else if (hasFont)
                setStyleState(Pv::StyleFont);
            else if (fillBrush)
                setStyleState(Pv::StyleBrush);
        }
        break;
    case Pv::StyleBrush:
        if (!hasBrush || brush.style == PvBrush::NoFill) {
            if (m_lastStyleState != Pv::StyleFont && linePen)
                setStyleState(Pv::StylePen);
            else if (hasFont)
                setStyleState(Pv::StyleFont);
            else if (linePen)
                setStyleState(Pv::StylePen);
        }
        break;
    case Pv::StyleFont:
        if (!hasFont) {
            if (m_lastStyleState != Pv::StyleBrush && linePen)
                setStyleState(Pv::StylePen);
            else if (hasBrush)
                setStyleState(Pv::StyleBrush);
            else if (linePen)
                setStyleState(Pv::StylePen);
        }
        break;
    }
}

void PvViewEdit::updateSelectionCaches()
{
    m_selectionRect = QRectF(0, 0, 0, 0);
    m_selectionBoundingRect = QRectF(0, 0, 0, 0);
    m_singleItemPolygon.clear();
    if (m_selectedItems.size() == 1) {
        if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first()))
            m_singleItemPolygon = item->sceneGeometryPolygon();
    }
    for (QGraphicsItem *selected : m_selectedItems) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            m_selectionRect |= item->sceneOutlineRect(false);
        m_selectionBoundingRect |= selected->sceneBoundingRect();
    }
}

QPoint PvViewEdit::alignViewPoint(const QPoint &viewportPoint)
{
    const PvViewEdit *view = s_currentEditView;
    if (!view)
        return viewportPoint;
    return view->mapFromScene(view->alignToPixel(view->mapToScene(viewportPoint), false));
}

void PvViewEdit::drawBackground(QPainter *painter, const QRectF &exposed)
{
    if (!m_page)
        return;
    PvBrush::clearCache();
    Pv::outlineMode = testStateFlag(OutlineMode);
    Pv::outputMode = 0;
    Pv::outputScale = 1.0;
    painter->setClipping(false);
    painter->setRenderHint(QPainter::Antialiasing, false);
    m_scenePaintTransform = painter->transform();
    QGraphicsView::drawBackground(painter, exposed);
    painter->setRenderHint(QPainter::Antialiasing, true);
}

void PvViewEdit::paintSelectionFrame(QPainter *painter, PvItem *item)
{
    if (!m_editable || !item)
        return;
    const bool drawingTool = m_tool >= Pv::ToolNode && m_tool <= Pv::ToolPixmap;
    const bool onlySelected = m_selectedItems.size() == 1 && m_selectedItems.first() == item;
    if (!((drawingTool && item->isSelected()) || onlySelected))
        return;
    const QTransform saved = painter->transform();
    painter->setTransform(m_scenePaintTransform);
    if ((m_tool == Pv::ToolTransform && (Pv::selectionHandleFlags & 0x10)) || drawingTool || !item->hasPen())
        drawDashedPolygon(painter, m_singleItemPolygon, Qt::black, true);
    else
        drawDashedPolygon(painter, QPolygonF(m_selectionRect), Qt::black, true);
    painter->setTransform(saved);
}

void PvViewEdit::drawDashedPolygon(QPainter *painter, const QPolygonF &scenePolygon, const QColor &color,
                                   bool opaqueWhite)
{
    QPolygonF polygon;
    polygon.reserve(scenePolygon.size());
    for (const QPointF &point : scenePolygon)
        polygon.append(alignToPixel(point, true));
    polygon = PvGeometry::normalizedPolygon(polygon);
    const QRectF bounds = polygon.boundingRect();
    if (bounds.width() <= 2.0 || bounds.height() <= 2.0 || polygon.size() < 4)
        return;
    painter->setRenderHint(QPainter::Antialiasing, PvGeometry::isRotatedRect(polygon));
    painter->setBrush(Qt::NoBrush);
    if (opaqueWhite) {
        painter->setBackgroundMode(Qt::OpaqueMode);
        painter->setBackground(QBrush(Qt::white));
    } else {
        painter->setBackgroundMode(Qt::TransparentMode);
    }
    QPen pen(color, 1.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setCosmetic(true);
    pen.setDashPattern({1.0, 2.0});
    painter->setPen(pen);
    painter->drawPolyline(polygon);
    painter->setRenderHint(QPainter::Antialiasing, true);
}

// ---- Selection bookkeeping ----------------------------------------------------------------

void PvViewEdit::updateSelection()
{
    updateSelection(1, true);
}

void PvViewEdit::updateSelection(int mode, bool refreshStyle)
{
    if (m_operationDepth > 0)
        return;
    QGraphicsScene *scene = m_page ? m_page->scene() : nullptr;
    const QList<QGraphicsItem *> before = m_selectedItems;
    m_selectedItems = m_editable ? selectedItemsOfLevel(scene, m_openGroup) : QList<QGraphicsItem *>();
    updateSelectionCaches();
    if (m_selectedItems.isEmpty()) {
        m_originPos = QPointF(100000.0, 100000.0);
        m_originState = 0;
    } else if (mode & 2) {
        m_originPos = m_selectionRect.center();
    }
    if (refreshStyle)
        updateCurrentStyle(true);
    if (before != m_selectedItems) {
        // A new selection starts a new undo step.
        ++PvCommand::macroCounter;
        emit selectionChanged();
    }
}

void PvViewEdit::updateSelectionRect()
{
    if (m_selectionBoundingRect.isEmpty() || !scene())
        return;
    // A few pixels beyond the frame cover its handles.
    viewport()->update(mapFromScene(m_selectionBoundingRect).boundingRect().adjusted(-12, -12, 12, 12));
}

// ---- The edit frame -------------------------------------------------------------------------

void PvViewEdit::pushCommand(PvCommand *command, bool mergeable)
{
    pushObjectCommand(command, mergeable);
}

void PvViewEdit::beginMacro(const QString &text, bool mergeable)
{
    if (!m_page)
        return;
    ++m_macroDepth;
    PvDocument *document = this->document();
    if (!document)
        return;
    document->ensureUndoManager()->beginMacro(m_page, text, mergeable);
    // The commands inside announce nothing on their own; endMacro announces the step once.
    document->blockSignals(true);
}

void PvViewEdit::endMacro()
{
    if (!m_page || m_macroDepth == 0)
        return;
    --m_macroDepth;
    PvDocument *document = this->document();
    if (!document || !document->undoManager())
        return;
    document->undoManager()->endMacro();
    document->blockSignals(false);
    emit document->undoRedoChanged();
}

void PvViewEdit::beginOperation()
{
    pushCurrentView();
    endTextEdit();
    if (m_operationDepth == 0)
        updateSelectionRect();
    ++m_operationDepth;
    m_heldItem = nullptr;
}

void PvViewEdit::endOperation(bool recomputeOrigin, bool refreshStyle)
{
    if (m_operationDepth > 0)
        --m_operationDepth;
    if (m_operationDepth == 0)
        updateSelection(recomputeOrigin ? 3 : 1, refreshStyle);
    popCurrentView();
}

bool PvViewEdit::hasSelection() const
{
    return m_page && m_editable && !m_selectedItems.isEmpty();
}

bool PvViewEdit::selectionAllGroups() const
{
    if (!hasSelection())
        return false;
    return std::all_of(m_selectedItems.begin(), m_selectedItems.end(),
                       [](const QGraphicsItem *item) { return item->type() == PvItem::GroupKind; });
}

int PvViewEdit::selectionItemType() const
{
    if (!hasSelection())
        return 0;
    const int type = m_selectedItems.first()->type();
    for (const QGraphicsItem *item : m_selectedItems) {
        if (item->type() != type)
            return 0;
    }
    return type;
}

int PvViewEdit::selectionLayer() const
{
    if (!hasSelection())
        return -1;
    int layer = -2;
    for (QGraphicsItem *selected : m_selectedItems) {
        auto *item = dynamic_cast<PvItem *>(selected);
        // A child reports the layer of its top-level item; an unbound item the one it shows on.
        const PvLayer *itemLayer = item ? item->layer() : nullptr;
        const int index = itemLayer ? itemLayer->index() : -1;
        if (layer == -2)
            layer = index;
        else if (layer != index)
            return -1;
    }
    return layer;
}

bool PvViewEdit::selectionTransformed() const
{
    if (!hasSelection())
        return false;
    return std::any_of(m_selectedItems.begin(), m_selectedItems.end(), [](const QGraphicsItem *item) {
        const QTransform transform = item->transform();
        return transform.isRotating() || transform.isScaling();
    });
}

void PvViewEdit::moveSelectionToLayer(int layer)
{
    if (!hasSelection())
        return;
    beginOperation();
    beginMacro(tr("Auswahl auf andere Ebene verschieben"), true);
    const QList<QGraphicsItem *> items = m_selectedItems;
    for (QGraphicsItem *selected : items) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            item->pushLayerCommand(layer);
    }
    endMacro();
    endOperation();
    if (QGraphicsScene *scene = this->scene())
        scene->invalidate(QRectF(QPointF(-100000.0, -100000.0), QPointF(99999.0, 99999.0)), QGraphicsScene::AllLayers);
    documentModified();
}

void PvViewEdit::showDifferentLayersMessage()
{
    KvMessageBox::critical(this, QCoreApplication::applicationName(),
                           tr("Befehl kann nicht ausgeführt werden, weil sich die ausgewählten Elemente in "
                              "unterschiedlichen Ebenen befinden!"));
}

template <typename Operation>
void PvViewEdit::runOnSelection(const char *text, Operation operation)
{
    if (!hasSelection())
        return;
    beginOperation();
    beginMacro(tr(text), false);
    QList<PvItem *> items;
    for (QGraphicsItem *selected : m_selectedItems) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            items.append(item);
    }
    operation(items);
    endMacro();
    endOperation();
}

template <typename Setter>
void PvViewEdit::runNodeSetter(const QList<QGraphicsItem *> &targets, const char *text, Setter setter,
                               bool markModified)
{
    beginOperation();
    beginMacro(tr(text), false);
    for (QGraphicsItem *target : targets) {
        auto *item = dynamic_cast<PvItem *>(target);
        if (!item)
            continue;
        // The item's node-change protocol: its snapshot, the change, its node command.
        item->pressNodes(QPoint(0, 0));
        setter(item);
        item->releaseNodes();
    }
    endMacro();
    endOperation();
    if (markModified)
        documentModified();
}

// ---- Node operations ------------------------------------------------------------------------

namespace {

// Each selected item applies the operation to its own selected nodes.
template <typename Method>
auto eachItem(Method method)
{
    return [method](const QList<PvItem *> &items) {
        for (PvItem *item : items)
            (item->*method)();
    };
}

} // namespace

void PvViewEdit::nodeDelete()
{
    runOnSelection(QT_TR_NOOP("Knoten löschen"), eachItem(&PvItem::nodeDelete));
}

void PvViewEdit::nodeAdd()
{
    runOnSelection(QT_TR_NOOP("Knoten einfügen"), eachItem(&PvItem::nodeAdd));
}

namespace {

// One item joins its own two selected ends, two items join each other; more join nothing.
auto joinEnds(bool withLine)
{
    return [withLine](const QList<PvItem *> &items) {
        if (items.size() == 1)
            items.first()->nodeJoin(withLine);
        else if (items.size() == 2)
            items.first()->nodeJoin(items.at(1), withLine);
    };
}

} // namespace

void PvViewEdit::nodeJoin()
{
    runOnSelection(QT_TR_NOOP("Endknoten verbinden"), joinEnds(false));
}

void PvViewEdit::nodeJoinLine()
{
    runOnSelection(QT_TR_NOOP("Endknoten mit Linie verbinden"), joinEnds(true));
}

void PvViewEdit::nodeBreak()
{
    runOnSelection(QT_TR_NOOP("An Knoten trennen"), [](const QList<PvItem *> &items) {
        for (PvItem *item : items)
            item->nodeBreak(false);
    });
}

void PvViewEdit::nodeBreakLine()
{
    runOnSelection(QT_TR_NOOP("Linie zwischen Knoten entfernen"), [](const QList<PvItem *> &items) {
        for (PvItem *item : items)
            item->nodeBreak(true);
    });
}

void PvViewEdit::nodeToCurve()
{
    runOnSelection(QT_TR_NOOP("In Kurve umwandeln"), eachItem(&PvItem::nodeToCurve));
}

void PvViewEdit::nodeToLine()
{
    runOnSelection(QT_TR_NOOP("In Linie umwandeln"), eachItem(&PvItem::nodeToLine));
}

void PvViewEdit::nodeCurveCusp()
{
    runOnSelection(QT_TR_NOOP("In Ecken umwandeln"), eachItem(&PvItem::nodeCurveCusp));
}

void PvViewEdit::nodeCurveSmooth()
{
    runOnSelection(QT_TR_NOOP("Knoten glätten"), eachItem(&PvItem::nodeCurveSmooth));
}

void PvViewEdit::nodeCurveSymetric()
{
    runOnSelection(QT_TR_NOOP("Knoten symmetrisch machen"), eachItem(&PvItem::nodeCurveSymetric));
}

void PvViewEdit::nodeConvertToPath()
{
    endTextEdit();
    runOnSelection(QT_TR_NOOP("In Polygone umwandeln"), eachItem(&PvItem::convertToPath));
}

void PvViewEdit::nodeMerge()
{
    if (m_selectedItems.size() < 2)
        return;
    runOnSelection(QT_TR_NOOP("Polygone kombinieren"), [](const QList<PvItem *> &items) {
        for (int i = 1; i < items.size(); ++i)
            items.first()->nodeMerge(items.at(i));
    });
}

void PvViewEdit::nodeResolve()
{
    runOnSelection(QT_TR_NOOP("Polygone zerlegen"), eachItem(&PvItem::nodeResolve));
}

// ---- Geometry setters -----------------------------------------------------------------------

void PvViewEdit::nodeSetXPos(double xPos)
{
    if (!hasSelection())
        return;
    const double x = fromDisplayUnit(xPos);
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Knoten X-Position ändern"), [x](PvItem *item) { item->setNodeX(x); },
                  false);
}

void PvViewEdit::nodeSetYPos(double yPos)
{
    if (!hasSelection())
        return;
    const double y = fromDisplayUnit(yPos);
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Knoten Y-Position ändern"), [y](PvItem *item) { item->setNodeY(y); },
                  false);
}

void PvViewEdit::nodeSetDeltaX(double deltaX)
{
    // Only the current node moves, and only while its item is selected.
    if (m_nodeIndex < 0 || !m_nodeItem || !m_selectedItems.contains(m_nodeItem) || !m_page || !m_editable)
        return;
    const double d = fromDisplayUnit(deltaX);
    runNodeSetter({m_nodeItem}, QT_TR_NOOP("Knoten X-Delta ändern"), [d](PvItem *item) { item->setNodeDeltaX(d); },
                  false);
}

void PvViewEdit::nodeSetDeltaY(double deltaY)
{
    if (m_nodeIndex < 0 || !m_nodeItem || !m_selectedItems.contains(m_nodeItem) || !m_page || !m_editable)
        return;
    const double d = fromDisplayUnit(deltaY);
    runNodeSetter({m_nodeItem}, QT_TR_NOOP("Knoten Y-Delta ändern"), [d](PvItem *item) { item->setNodeDeltaY(d); },
                  false);
}

void PvViewEdit::rectSetWidth(double width)
{
    if (!hasSelection())
        return;
    const double w = fromDisplayUnit(width);
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Breite des Rechtecks ändern"), [w](PvItem *item) { item->setWidth(w); },
                  true);
}

void PvViewEdit::rectSetHeight(double height)
{
    if (!hasSelection())
        return;
    const double h = fromDisplayUnit(height);
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Höhe des Rechtecks ändern"), [h](PvItem *item) { item->setHeight(h); },
                  true);
}

void PvViewEdit::roundRectSetRadius(double radius)
{
    if (!hasSelection())
        return;
    const double r = fromDisplayUnit(radius);
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Eckenradius des Rechtecks ändern"),
                  [r](PvItem *item) { item->setRadius(r); }, true);
}

// The item's start angle is shown reversed, as the end of the arc: hence the swapped texts.
void PvViewEdit::ellipseSetStartAngle(double angle)
{
    if (!hasSelection())
        return;
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Endwinkel für Kreisbogen ändern"),
                  [angle](PvItem *item) { item->setStartAngle(angle); }, true);
}

void PvViewEdit::ellipseSetStopAngle(double angle)
{
    if (!hasSelection())
        return;
    runNodeSetter(m_selectedItems, QT_TR_NOOP("Anfangswinkel für Kreisbogen ändern"),
                  [angle](PvItem *item) { item->setStopAngle(angle); }, true);
}

// ---- Groups ---------------------------------------------------------------------------------

void PvViewEdit::groupCreate()
{
    if (!hasSelection())
        return;
    beginOperation();
    beginMacro(tr("Gruppe erzeugen"), false);
    m_page->groupSelectedItems(m_openGroup);
    endMacro();
    endOperation();
    documentModified();
}

void PvViewEdit::groupDestroy()
{
    if (!hasSelection())
        return;
    beginOperation();
    beginMacro(tr("Gruppen auflösen"), false);
    const QList<QGraphicsItem *> items = m_selectedItems;
    for (QGraphicsItem *selected : items) {
        if (auto *group = dynamic_cast<PvItemGroup *>(selected))
            group->createUngroupCommand();
    }
    endMacro();
    endOperation();
    documentModified();
}

void PvViewEdit::groupOpen(PvItemGroup *curGroup)
{
    if (!curGroup || curGroup == m_openGroup)
        return;
    beginOperation();
    m_openGroup = curGroup;
    curGroup->enterGroup();
    endOperation();
}

void PvViewEdit::groupOpen(bool selFlag)
{
    if (!hasSelection() || m_selectedItems.size() != 1)
        return;
    auto *group = dynamic_cast<PvItemGroup *>(m_selectedItems.first());
    if (!group)
        return;
    beginOperation();
    if (m_openGroup)
        m_openGroup->update();
    m_openGroup = group;
    group->enterGroup();
    if (selFlag) {
        if (QGraphicsItem *hit = itemAt(true, m_pressPos)) {
            hit->setSelected(true);
            if (m_tool == Pv::ToolEdit || m_tool == Pv::ToolText)
                beginTextEdit(dynamic_cast<PvItem *>(hit));
        }
    }
    endOperation();
}

void PvViewEdit::groupClose()
{
    if (!m_openGroup)
        return;
    beginOperation();
    const int id = m_openGroup->id();
    m_openGroup = m_openGroup->leaveGroup();
    // The group that was closed ends up selected.
    if (id != 0) {
        if (PvItem *closed = PvItem::itemById(id))
            closed->setSelected(true);
    }
    endOperation();
}

void PvViewEdit::groupCloseAll()
{
    beginOperation();
    while (m_openGroup)
        m_openGroup = m_openGroup->leaveGroup();
    endOperation();
}

// ---- Layers and pages -----------------------------------------------------------------------

void PvViewEdit::setCurrentLayer(int index)
{
    if (!m_page)
        return;
    const PvCurrentViewScope current(this);
    endTextEdit();
    clearSelection(true);
    while (m_openGroup)
        m_openGroup = m_openGroup->leaveGroup();
    if (PvLayers *layers = m_page->layers())
        layers->setCurrentIndex(index);
    m_page->updateItemsLayerState();
}

void PvViewEdit::pushObjectCommand(QUndoCommand *command, bool mergeable)
{
    if (!command)
        return;
    PvDocument *document = m_page ? this->document() : nullptr;
    if (!document) {
        disposeOf(command);
        return;
    }
    // A rejected push announces nothing; the callers mark the document all the same.
    if (document->ensureUndoManager()->push(command, mergeable))
        emit document->undoRedoChanged();
}

void PvViewEdit::disposeOf(QUndoCommand *command)
{
    // A command built inside an open macro belongs to the macro.
    auto *pvCommand = dynamic_cast<PvCommand *>(command);
    if (!pvCommand || !pvCommand->macro())
        delete command;
}

void PvViewEdit::layerAdd(PvLayer *layer)
{
    if (!m_page || !layer)
        return;
    pushObjectCommand(layer->createAppendCommand(), false);
    invalidate();
    documentModified();
}

void PvViewEdit::layerInsert(PvLayer *layer)
{
    if (!m_page || !layer)
        return;
    pushObjectCommand(layer->createInsertCommand(), false);
    invalidate();
    documentModified();
}

void PvViewEdit::layerDelete(PvLayer *layer)
{
    if (!m_page || !layer)
        return;
    if (m_itemInProgress && m_itemInProgress->type() == PvItem::TextKind)
        return;
    beginOperation();
    beginMacro(tr("Ebene löschen"), false);
    for (PvItem *item : m_page->topLevelItems()) {
        if (item->layer() == layer)
            item->pushDeleteCommand();
    }
    layer->createDeleteCommand();
    endMacro();
    endOperation();
    // The layers after the deleted one moved down by one: their items must stack by their new
    // index, or they and every item added to those layers later draw in the wrong order.
    m_page->updateItemsLayerState();
    if (QGraphicsScene *scene = this->scene())
        scene->invalidate(QRectF(-100000.0, -100000.0, 200000.0, 200000.0), QGraphicsScene::AllLayers);
    documentModified();
}

void PvViewEdit::pushLayersOrderCommand(QUndoCommand *command)
{
    if (!m_page) {
        disposeOf(command);
        return;
    }
    pushObjectCommand(command, false);
    documentModified();
    invalidate();
}

void PvViewEdit::pushLayerPropertiesCommand(QUndoCommand *command)
{
    if (!m_page) {
        disposeOf(command);
        return;
    }
    pushObjectCommand(command, true);
    m_page->updateItemsLayerState();
    documentModified();
    invalidate();
}

void PvViewEdit::pushPageCommand(PvCommand *command)
{
    const PvCurrentViewScope current(this);
    endTextEdit();
    clearSelection(true);
    pushCommand(command, false);
}

void PvViewEdit::pageAdd(PvPage *page)
{
    if (!m_page || !page || page == m_page)
        return;
    pushPageCommand(page->appendPageCommand());
    setPage(page);
    documentModified();
}

void PvViewEdit::pageInsert(PvPage *page)
{
    if (!m_page || !page || page == m_page)
        return;
    pushPageCommand(page->insertPageCommand());
    setPage(page);
    documentModified();
}

void PvViewEdit::pageDelete()
{
    if (!m_page)
        return;
    auto *neighbour = qobject_cast<PvPage *>(m_page->relatedObject(0));
    if (!neighbour)
        return;
    PvDocument *document = this->document();
    {
        const PvCurrentViewScope current(this);
        endTextEdit();
        clearSelection(true);
        PvPage *old = m_page;
        setPage(neighbour);
        if (document)
            pushCommand(old->deleteCommand(), false);
    }
    documentModified();
}

void PvViewEdit::pushPagesOrderCommand(QUndoCommand *command)
{
    PvDocument *document = this->document();
    if (!m_page || !document || document->count() < 2) {
        disposeOf(command);
        return;
    }
    {
        const PvCurrentViewScope current(this);
        pushObjectCommand(command, false);
    }
    documentModified();
    invalidate();
}

void PvViewEdit::pushPagePropertiesCommand(QUndoCommand *command)
{
    if (!m_page) {
        disposeOf(command);
        return;
    }
    pushObjectCommand(command, true);
    documentModified();
    invalidate();
}

bool PvViewEdit::isCurrentLayerEditable(bool showMessage)
{
    PvLayer *layer = m_page && m_page->layers() ? m_page->layers()->currentLayer() : nullptr;
    if (!layer || (layer->isVisible() && !layer->isLocked()))
        return true;
    if (showMessage)
        KvMessageBox::critical(this, tr("Fehler"), tr("%1 ist gesperrt!").arg(layer->displayName()));
    return false;
}

// ---- Operations completed by later parts of the edit view ----------------------------------
// They exist with their final signatures so that the main window can connect them now.

void PvViewEdit::arrangeToFront() {}
void PvViewEdit::arrangeToBack() {}
void PvViewEdit::arrangeForward() {}
void PvViewEdit::arrangeBackward() {}
void PvViewEdit::arrangeReverse() {}
void PvViewEdit::alignLeft() {}
void PvViewEdit::alignHCenter() {}
void PvViewEdit::alignRight() {}
void PvViewEdit::alignTop() {}
void PvViewEdit::alignVCenter() {}
void PvViewEdit::alignBottom() {}
void PvViewEdit::alignLeftGuideLine() {}
void PvViewEdit::alignHCenterGuideLine() {}
void PvViewEdit::alignRightGuideLine() {}
void PvViewEdit::alignTopGuideLine() {}
void PvViewEdit::alignVCenterGuideLine() {}
void PvViewEdit::alignBottomGuideLine() {}

void PvViewEdit::angleRotate90Left() {}
void PvViewEdit::angleRotate90Right() {}
void PvViewEdit::angleRotateLeft(double) {}
void PvViewEdit::angleRotateRight(double) {}
void PvViewEdit::reflectHoriz() {}
void PvViewEdit::reflectVert() {}
void PvViewEdit::angleSet(double) {}
void PvViewEdit::sizeDouble() {}
void PvViewEdit::sizeHalf() {}
void PvViewEdit::sizeUp(double) {}
void PvViewEdit::sizeDown(double) {}
void PvViewEdit::sizeSetXPos(double) {}
void PvViewEdit::sizeSetYPos(double) {}
void PvViewEdit::sizeSetWidth(double) {}
void PvViewEdit::sizeSetHeight(double) {}
void PvViewEdit::transformReset() {}
void PvViewEdit::transformSet(QTransform) {}

void PvViewEdit::setCurPen(QString) {}
void PvViewEdit::setCurPenStyle(PvPen::PenStyle) {}
void PvViewEdit::setCurPenWidth(double) {}
void PvViewEdit::setCurPenColor(QColor) {}
void PvViewEdit::setCurPenBkColor(QColor) {}
void PvViewEdit::setCurPenTransparency(int) {}
void PvViewEdit::setCurPenCap(PvPen::PenCapStyle) {}
void PvViewEdit::setCurPenJoin(PvPen::PenJoinStyle) {}
void PvViewEdit::setCurPenAntialiasing(PvPen::PenAntialiasing) {}
void PvViewEdit::setCurBrush(QString) {}
void PvViewEdit::setCurBrushStyle(PvBrush::BrushStyle) {}
void PvViewEdit::setCurBrushColor(QColor) {}
void PvViewEdit::setCurBrushPatternColor(QColor) {}
void PvViewEdit::setCurBrushPatternBkColor(QColor) {}
void PvViewEdit::setCurBrushGradientColors(bool) {}
void PvViewEdit::setCurBrushGradientColor1(QColor) {}
void PvViewEdit::setCurBrushGradientColor2(QColor) {}
void PvViewEdit::setCurBrushGradientLightness(QColor) {}
void PvViewEdit::setCurBrushTransparency(int) {}
void PvViewEdit::setCurBrushPattern(PvBrush::PatternStyle) {}
void PvViewEdit::setCurBrushGradientDirection(PvBrush::GradientDirection) {}
void PvViewEdit::setCurBrushGradient(PvBrush::GradientStyle) {}
void PvViewEdit::setCurBrushTexture(PvBrush::TextureStyle) {}
void PvViewEdit::setCurFont(QString, bool, bool) {}
void PvViewEdit::setCurFontFamily(QString, bool) {}
void PvViewEdit::setCurFontPixelSize(float, bool) {}
void PvViewEdit::setCurFontForeground(QColor) {}
void PvViewEdit::setCurFontBackground(QColor) {}
void PvViewEdit::setCurFontBold(char) {}
void PvViewEdit::setCurFontItalic(char) {}
void PvViewEdit::setCurFontUnderline(char) {}
void PvViewEdit::setCurFontNarrow(char) {}
void PvViewEdit::setCurFontHAlign(Qt::Alignment) {}
void PvViewEdit::setCurFontVAlign(Qt::Alignment) {}
void PvViewEdit::setCurFontVerticalAlign(QTextCharFormat::VerticalAlignment) {}
void PvViewEdit::setCurFontFixedSize(char) {}
void PvViewEdit::setOriginPos(double, double) {}
void PvViewEdit::setOriginState(Pv::OriginState) {}

void PvViewEdit::zoomMinus() {}
void PvViewEdit::zoomPlus() {}
void PvViewEdit::zoomMinusCursor() {}
void PvViewEdit::zoomPlusCursor() {}
void PvViewEdit::zoomDpi(double, QPointF *) {}
void PvViewEdit::zoomRect(QRectF) {}
void PvViewEdit::zoomWheel(QPoint, int) {}
void PvViewEdit::zoomPrev() {}
void PvViewEdit::zoomNext() {}

void PvViewEdit::zoom1_1()
{
    PvView::zoom1_1();
    if (m_page)
        m_page->settings().zoomState = 0;
}

void PvViewEdit::zoomPage()
{
    PvView::zoomPage();
    if (m_page)
        m_page->settings().zoomState = 2;
}

void PvViewEdit::zoomPageWidth() {}
void PvViewEdit::zoomPageHeight() {}
void PvViewEdit::zoomSelection() {}
void PvViewEdit::zoomAll() {}

void PvViewEdit::createHorizGuideLine(QPoint) {}
void PvViewEdit::create45DegreesGuideLine(QPoint, bool) {}
void PvViewEdit::createVertGuideLine(QPoint) {}
void PvViewEdit::releaseGuideLine(QPoint) {}
void PvViewEdit::moveGuideLine(QPoint) {}
