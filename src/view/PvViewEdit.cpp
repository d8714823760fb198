#include "PvViewEdit.h"

#include "KvMessageBox.h"
#include "PvApplication.h"
#include "PvCommand.h"
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGeometry.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvGuideLineCreateCommand.h"
#include "PvGuideLinePropertiesCommand.h"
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
#include "PvPolygonPath.h"
#include "PvProcessValues.h"
#include "PvUnits.h"
#include "PvUndoManager.h"
#include "PvViewCornerWidget.h"
#include "PvViewHScrollBar.h"
#include "PvViewVScrollBar.h"
#include "PvBrush.h"
#include "PvItemText.h"
#include "PvItemPixmap.h"
#include "PvItemEllipse.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamWriter.h"
#include "PvXmlStreamReader.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QBuffer>
#include <QDropEvent>
#include <QMessageBox>
#include <QSvgGenerator>
#include <QMimeData>
#include <QClipboard>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QPalette>
#include <QPainter>
#include <QRadialGradient>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimerEvent>
#include <QUndoCommand>
#include <QUndoStack>
#include <QtMath>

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
    updateHighlightPalette();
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
    // A released scroll bar repaints the whole scene (eventFilter).
    horizontalScrollBar()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    m_pollTimer = startTimer(500, Qt::CoarseTimer);
    m_redrawTimer = 0;
}

PvViewEdit::~PvViewEdit()
{
    dropGuideLineMoveCommand();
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

namespace {

// Scene units per display unit: one scene unit is 0.25 mm; a px is one scene unit, or 0.8 of
// one while the editor is linked to the host (100 scene units show as 80 px there).
double sceneUnitsPerDisplayUnit(int unit, bool hosted)
{
    switch (unit) {
    case 0: return hosted ? 1.0 / 0.8 : 1.0;
    case 1: return 1.0 / 0.25;
    case 2: return 10.0 / 0.25;
    case 3: return 25.4 / 0.25;
    default: return 0.0;
    }
}

} // namespace

double PvViewEdit::toDisplayUnit(double value) const
{
    const double factor = sceneUnitsPerDisplayUnit(unit(), m_page && Pv::hostProcessId != 0);
    if (value == PvItem::mixedValue || factor == 0.0)
        return value;
    return value / factor;
}

double PvViewEdit::fromDisplayUnit(double value) const
{
    const double factor = sceneUnitsPerDisplayUnit(unit(), m_page && Pv::hostProcessId != 0);
    if (value == PvItem::mixedValue || factor == 0.0)
        return value;
    return value * factor;
}

QString PvViewEdit::unitName() const
{
    return Pv::unitName(unit());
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
    const int id = event->timerId();
    if (id == m_pollTimer) {
        // Announced at most once a poll, and never in the middle of a drag.
        PvDocument *document = this->document();
        if (document && document->modificationCount() != m_seenChangeCount && !m_buttonDown) {
            m_seenChangeCount = document->modificationCount();
            emit changed();
        }
        return;
    }
    if (id == m_redrawTimer) {
        killTimer(id);
        m_redrawTimer = 0;
        if (m_page && testStateFlag(DeferredRedraw)) {
            setStateFlag(DeferredRedraw, false);
            invalidate();
        }
        return;
    }
    if (id == m_autoScrollTimer) {
        killTimer(id);
        m_autoScrollTimer = 0;
        if (m_page)
            autoScrollStep();
        return;
    }
    PvView::timerEvent(event);
}

int PvViewEdit::autoScrollInterval(const QPoint &pos, const QSize &size)
{
    // The further outside, the faster, down to 100 ms.
    if (pos.y() < 0)
        return qBound(100, 3 * (pos.y() + 100), 300);
    if (pos.y() > size.height())
        return qBound(100, 5 * (size.height() + 100 - pos.y()), 600);
    if (pos.x() < 0)
        return qBound(100, 3 * (pos.x() + 100), 300);
    if (pos.x() > size.width())
        return qBound(100, 5 * (size.width() + 100 - pos.x()), 600);
    return 0;
}

void PvViewEdit::checkAutoScroll()
{
    if (m_autoScrollTimer)
        killTimer(m_autoScrollTimer);
    m_autoScrollTimer = 0;
    m_lastPos = viewport()->mapFromGlobal(QCursor::pos());
    const int interval = autoScrollInterval(m_lastPos, viewport()->size());
    if (interval > 0)
        m_autoScrollTimer = startTimer(interval);
}

void PvViewEdit::autoScrollStep()
{
    setStateFlag(AutoScrolled, true);
    if (!m_buttonDown)
        return;
    m_lastPos = viewport()->mapFromGlobal(QCursor::pos());
    const QSize size = viewport()->size();
    QScrollBar *vertical = verticalScrollBar();
    QScrollBar *horizontal = horizontalScrollBar();
    // The press point moves with the content, so that it stays on the scene point pressed.
    auto scroll = [](QScrollBar *bar, int room, int sign, int &pressCoordinate) {
        const int step = qMin(bar->singleStep() / 2, room);
        if (step < 1)
            return false;
        bar->setValue(bar->value() + sign * step);
        pressCoordinate -= sign * step;
        return true;
    };
    bool scrolled = true;
    if (m_lastPos.y() < 0)
        scrolled = scroll(vertical, vertical->value() - vertical->minimum(), -1, m_pressPos.ry());
    else if (m_lastPos.y() > size.height())
        scrolled = scroll(vertical, vertical->maximum() - vertical->value(), 1, m_pressPos.ry());
    else if (m_lastPos.x() < 0)
        scrolled = scroll(horizontal, horizontal->value() - horizontal->minimum(), -1, m_pressPos.rx());
    else if (m_lastPos.x() > size.width())
        scrolled = scroll(horizontal, horizontal->maximum() - horizontal->value(), 1, m_pressPos.rx());
    if (!scrolled)
        return;
    // Through the queue: its handling drags on and starts the next step.
    QCoreApplication::postEvent(viewport(), new QMouseEvent(QEvent::MouseMove, m_lastPos, viewport()->mapToGlobal(m_lastPos),
                                                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
}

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

void PvViewEdit::transformPress(QMouseEvent *event)
{
    takePressTarget();

    if (event->button() == Qt::RightButton) {
        if (m_highlightedGuideLine)
            updateGuideLineRect(m_highlightedGuideLine);
        else if (!m_selectedItems.contains(m_heldItem))
            selectItem(dynamic_cast<PvItem *>(m_heldItem));
        return;
    }
    if (event->button() != Qt::LeftButton || !m_editable)
        return;

    const bool ctrl = testStateFlag(CtrlDown);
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
            updateSelection(2, true);
            m_dragRefPos = m_originPos;
            requestGeometryState(Pv::GeometryPosSize);
            beginMacro(tr("Elemente verschieben"), false);
            beginSelectionChange();
        } else {
            setStateFlag(RubberBanding, true);
            startRubberBand(ctrl);
        }
        return;
    case 13:
        // No macro: the item's origin command is a step of its own.
        requestGeometryState(Pv::GeometryOrigin);
        m_dragRefPos = m_originPos;
        m_changeBegun = true;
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
    m_pressSelectionRect = m_selectionRect;
    m_pressFrame = framePoints(selectionPolygon());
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

void PvViewEdit::beginSelectionChange()
{
    m_changeBegun = true;
    for (QGraphicsItem *selected : m_selectedItems) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            item->beginChange();
    }
}

void PvViewEdit::endSelectionChange()
{
    if (!m_changeBegun)
        return;
    // Each item records the command of its own change; one that did not change records none.
    const QList<QGraphicsItem *> items = m_selectedItems;
    for (QGraphicsItem *selected : items) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            item->endChange(true);
    }
}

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

void PvViewEdit::startRubberBand(bool keepSelection)
{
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

void PvViewEdit::selectInBand(const QRect &band)
{
    m_rubberBand->setGeometry(band);
    QPainterPath path;
    path.addPolygon(mapToScene(band));
    path.closeSubpath();
    selectInRubberBand(path);
}

QPolygonF PvViewEdit::framePoints(const QPolygonF &polygon)
{
    // The frame as its four corners, without the closing repeat.
    return polygon.size() >= 4 ? QPolygonF(polygon.mid(0, 4)) : polygon;
}

void PvViewEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_page)
        return;
    const PvCurrentViewScope current(this);
    setStateFlag(MouseMoved, true);
    setStateFlag(ShiftDown, event->modifiers() & Qt::ShiftModifier);
    setStateFlag(CtrlDown, event->modifiers() & Qt::ControlModifier);
    m_lastPos = event->pos();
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
            CursorIndex index = shift ? PenGetCursor : PenSetCursor;
            if (m_styleState == Pv::StyleBrush)
                index = shift ? BrushGetCursor : BrushSetCursor;
            else if (m_styleState == Pv::StyleFont)
                index = shift ? FontGetCursor : FontSetCursor;
            setViewCursor(&m_cursors[index]);
        }
    } else {
        if (!m_buttonDown)
            setViewCursor(&m_cursors[toolCursor(m_tool)]);
        PvView::mouseMoveEvent(event);
    }

    // A guide line being moved tells the rulers itself.
    if (m_highlightedGuideLine)
        return;
    if ((m_itemInProgress || m_buttonDown) && leftHeld) {
        checkAutoScroll();
        emit selectionSizeChanged(true, nullptr);
    } else {
        emit selectionSizeChanged(false, &m_lastPos);
    }
}

void PvViewEdit::transformHover(const QPointF &scenePos)
{
    if (!m_buttonDown) {
        m_activeHandle = 0;
        m_handleCursorAngle = 0;
    }
    const int flags = Pv::selectionHandleFlags;
    if (!m_selectedItems.isEmpty() && m_activeHandle == 0) {
        auto square = [](const QPoint &centre) { return QRect(centre.x() - 5, centre.y() - 5, 11, 11); };
        if ((flags & 0x2) && square(mapFromScene(m_rotationHandlePos)).contains(m_lastPos)) {
            m_activeHandle = 14;
        } else if ((flags & 0x8) && square(mapFromScene(m_originPos)).contains(m_lastPos)) {
            m_activeHandle = 13;
        } else {
            auto find = [this](const QList<QPolygonF> &handles, int first) {
                for (int i = 0; i < handles.size(); ++i) {
                    const QPolygonF &handle = handles.at(i);
                    if (handle.boundingRect().contains(m_lastPos) && handle.size() > 3) {
                        m_activeHandle = first + i;
                        m_handleCursorAngle = handleEdgeAngle(m_activeHandle, QLineF(handle.at(1), handle.at(3)));
                        return true;
                    }
                }
                return false;
            };
            if (!((flags & 0x4) && find(shearHandlePolygons(), 9)) && (flags & 0x1))
                find(scaleHandlePolygons(8), 1);
        }
    }

    if (m_activeHandle >= 1 && m_activeHandle <= 12) {
        static const CursorIndex scaleCursors[10] = {
            SizeDiagCursor, SizeDiagCursor, SizeVertCursor, SizeDiag22Cursor, SizeDiag45Cursor,
            SizeDiag67Cursor, SizeHorizCursor, SizeDiag112Cursor, SizeDiag135Cursor, SizeDiag157Cursor};
        static const CursorIndex shearCursors[10] = {
            CursorCount, CursorCount, ShearVertCursor, ShearDiag22Cursor, ShearDiag45Cursor,
            ShearDiag67Cursor, ShearHorizCursor, ShearDiag112Cursor, ShearDiag135Cursor, ShearDiag157Cursor};
        const int code = PvGeometry::handleCursor(m_activeHandle, double(m_handleCursorAngle),
                                                  !testStateFlag(ShiftDown));
        if (code >= 0 && code <= 9) {
            const CursorIndex index = m_activeHandle <= 8 ? scaleCursors[code] : shearCursors[code];
            if (index != CursorCount)
                setViewCursor(&m_cursors[index]);
        }
        return;
    }
    if (m_activeHandle == 13) {
        setViewCursor(&m_cursors[MoveOriginCursor]);
        return;
    }
    if (m_activeHandle == 14) {
        setViewCursor(&m_cursors[RotateCursor]);
        return;
    }
    if (!m_editable) {
        setViewCursor(&m_cursors[ArrowCursor]);
        return;
    }
    if (PvGuideLine *guide = guideLineAt(scenePos, true)) {
        m_hoverGuideLine = guide;
        setGuideLineCursor(guide);
    } else if (QGraphicsItem *item = itemAt(true, m_lastPos)) {
        m_hoverItem = item;
        setViewCursor(&m_cursors[SizeAllCursor]);
    } else if (PvGuideLine *guide = guideLineAt(scenePos, false)) {
        m_hoverGuideLine = guide;
        setGuideLineCursor(guide);
    } else {
        const Pv::PageArea area = m_page ? m_page->regionAt(scenePos) : Pv::AreaOutside;
        const bool decoration = area >= Pv::AreaHeader && area <= Pv::AreaFrame;
        setViewCursor(&m_cursors[decoration ? BlackArrowCursor : ArrowCursor]);
    }
}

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
            selectInBand(QRect(m_pressPos, m_lastPos).normalized());
        }
        break;
    case 13: {
        updateSelectionRect();
        if (m_selectedItems.size() == 1) {
            if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first())) {
                m_originPos = item->moveOrigin(raw, true);
                const int index = item->originHandleIndex();
                m_originState = index >= 0 && index <= 8 ? index + 1 : 0;
            }
        } else {
            m_originPos = snapToSelectionPoints(m_dragRefPos + snapped);
            m_originState = handleAt(m_originPos);
        }
        resetRotationHandle();
        updateSelectionRect();
        break;
    }
    case 14: {
        updateSelectionRect();
        m_rotationHandlePos = m_pressRotationHandlePos + (scenePos - pressScenePos);
        dragRotationHandle();
        const double d = angleToOrigin(m_rotationHandlePos) - angleToOrigin(m_pressRotationHandlePos);
        for (QGraphicsItem *selected : m_selectedItems) {
            if (auto *item = dynamic_cast<PvItem *>(selected))
                item->rotate(m_pressSelectionRect, m_originPos, d);
        }
        updateSelection(0, true);
        break;
    }
    default:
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
    return l > 0.0 ? v / l : QPointF(0.0, 0.0);
}

double dotProduct(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

} // namespace

QPolygonF PvViewEdit::scaledFrame(const QPointF &raw) const
{
    QPolygonF f = m_pressFrame;
    const int handle = m_activeHandle;
    if (handle % 2 == 0) {
        // Edge handles: the two sides that meet the grabbed edge lengthen, the opposite edge stays.
        const int a = handle / 2 - 1;       // first corner of the grabbed edge
        const int b = (a + 1) % 4;          // its second corner
        QLineF sideA(f[(a + 3) % 4], f[a]);
        QLineF sideB(f[(b + 1) % 4], f[b]);
        moveFrameEdge(&sideA, &sideB, raw);
        f[a] = sideA.p2();
        f[b] = sideB.p2();
        return f;
    }
    const QPolygonF p = m_pressFrame;
    const int c = (handle - 1) / 2;
    const int opposite = (c + 2) % 4;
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
    const double w0 = length(p[1] - p[0]);
    const double h0 = length(p[2] - p[1]);
    if (h0 <= 0.0 || w0 <= 0.0)
        return f;
    const double r = w0 / h0;
    const QPointF u = unitVector(p[1] - p[0]); // along the top side
    const QPointF v = unitVector(p[3] - p[0]); // down the left side
    if (r < 1.0) {
        // The height stays; the dragged vertical side is placed from the other one.
        const double height = length(f[0] - f[3]);
        const bool rightDragged = c == 1 || c == 2;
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
    m_rotationHandlePos = h - (o - m_originPos);
    m_rotationRadius = length(m_rotationHandlePos - m_originPos);
    const QPointF d = m_originPos - m_rotationHandlePos;
    m_rotationAngle = foldedAngle(angleOf(d.x(), d.y()) - 90.0);
}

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
    setStateFlag(DoubleClicked, false);
    if (!m_itemInProgress)
        emit selectionSizeChanged(false, &m_lastPos);
}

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
                clearSelection(true);
            } else if (testStateFlag(CtrlDown)) {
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
    m_pressRotationHandlePos = m_rotationHandlePos;
    invalidate();
    endTextEdit();
}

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
            item->deselectNodes(true);
            item->pressNodes(m_pressPos);
        }
    }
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
            m_nodeItem = item;
        }
    }
    if (m_tool != Pv::ToolPixmap) {
        m_nodeIndex = m_hitNodeIndex;
        refreshCursorState();
    }
    updateSelection(0, true);
}

void PvViewEdit::drawMove(QMouseEvent *event, const QPointF &scenePos, const QPointF &snapped)
{
    if (!m_editable)
        return;
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    switch (m_tool) {
    case Pv::ToolLine:
    case Pv::ToolCurve:
        setViewCursor(&m_cursors[m_tool == Pv::ToolLine ? DrawLineCursor : DrawCurveCursor]);
        if (m_itemInProgress && event->buttons() == Qt::NoButton && isCurrentLayerEditable(false)) {
            m_itemInProgress->startCreate(snapPoint(scenePos));
            updateSelection(1, true);
        }
        return;
    case Pv::ToolFreeLine:
        setViewCursor(&m_cursors[DrawFreelineCursor]);
        if (m_itemInProgress && isCurrentLayerEditable(false)) {
            m_itemInProgress->appendNode(&scenePos, 3.0);
            updateSelection(1, true);
        }
        return;
    default:
        break;
    }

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
    const bool shift = testStateFlag(ShiftDown);
    CursorIndex index = CreatePixmapCursor;
    if (m_tool == Pv::ToolRect)
        index = shift ? CreateRectCursor : CreateSquareCursor;
    else if (m_tool == Pv::ToolEllipse)
        index = shift ? CreateEllipseCursor : CreateCircleCursor;
    setViewCursor(&m_cursors[index]);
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

void PvViewEdit::startTextSelecting(PvItem *text)
{
    if (text != m_itemInProgress) {
        endTextEdit();
        setItemInProgress(text);
        text->place(snapPoint(mapToScene(m_pressPos)));
    }
    setStateFlag(TextSelecting, true);
    text->deselectNodes(true);
    m_hitNodeIndex = -1;
    m_nodeIndex = -1;
    updateSelectionRect();
}

bool PvViewEdit::drawNodeHover()
{
    PvItem *hit = selectedItemWithNodeAtPointer();
    if (!hit)
        return false;
    m_hoverItem = hit;
    const int node = m_hitNodeIndex;
    const bool shift = testStateFlag(ShiftDown);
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
    setViewCursor(&m_cursors[index]);
    return true;
}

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
            m_pressPos = event->pos();
            auto *polygon = new PvItemPolygon(0);
            setItemInProgress(polygon);
            polygon->place(snapPoint(mapToScene(m_pressPos)));
            m_overrideCursorSet = true;
        }
        return;
    case Pv::ToolFreeLine:
        if (m_itemInProgress) {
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

void PvViewEdit::nodePress(QMouseEvent *event)
{
    if (!m_editable)
        return;
    for (const StateFlag flag : {RubberBanding, NodeRubberBanding, NodeDragging, PathDragging, NodeSelectionReplaced,
                                 NodeAlreadySelected, ItemsMoved, TextSelecting})
        setStateFlag(flag, false);
    takePressTarget();
    auto *held = dynamic_cast<PvItem *>(m_heldItem);
    const bool ctrl = testStateFlag(CtrlDown);
    if (event->button() == Qt::RightButton) {
        nodeRightPress(held);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_highlightedGuideLine) {
        clearSelection(true);
        startMoveGuideLine(m_highlightedGuideLine, true, mapToScene(m_lastPos));
        return;
    }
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
    const bool grabbed = testStateFlag(NodeDragging) || testStateFlag(PathDragging);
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
            event->ignore();
            QGraphicsView::mousePressEvent(event);
            if (!event->isAccepted())
                endTextEdit();
            event->accept();
            return;
        }
        if ((m_selectedItems.isEmpty() || ctrl) && held && !isInSelection(held)) {
            endTextEdit();
            if (ctrl) {
                held->setSelected(true);
                updateSelection(1, true);
            } else {
                clearSelection(false);
                selectItem(held);
            }
            held->pressNodes(m_pressPos);
        } else {
            endTextEdit();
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
    if (m_hitNodeIndex == -1)
        m_activeNodeIndex = -1;
    m_nodeIndex = m_hitNodeIndex;
    updatePartnerNode();
}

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
            setViewCursor(&m_cursors[EditCursor]);
        } else if (testStateFlag(RubberBanding)) {
            if (m_rubberBand->isVisible())
                selectInBand(QRect(m_pressPos, m_lastPos).normalized());
        } else if (testStateFlag(NodeRubberBanding)) {
            const QRect band = QRect(m_pressPos, m_lastPos).normalized();
            m_rubberBand->setGeometry(band);
            for (QGraphicsItem *graphicsItem : m_selectedItems) {
                if (auto *item = dynamic_cast<PvItem *>(graphicsItem))
                    item->selectNodesInRect(band);
            }
        } else if (m_nodeItem) {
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
                m_nodeItem->dragNodes(scenePos);
            }
        }
        updateSelection(0, true);
        return;
    }
    // Hover.
    PvItem *hit = nullptr;
    if (m_buttonDown && m_nodeItem) {
        hit = m_nodeItem;
    } else {
        hit = selectedItemWithNodeAtPointer();
    }
    if (hit) {
        m_hoverItem = hit;
        static const CursorIndex nodeCursors[10] = {
            MoveNodeCursor, MoveNodeDiagCursor, MoveNodeVertCursor, MoveNodeDiag22Cursor, MoveNodeDiag45Cursor,
            MoveNodeDiag67Cursor, MoveNodeHorizCursor, MoveNodeDiag112Cursor, MoveNodeDiag135Cursor,
            MoveNodeDiag157Cursor};
        const int code = hit->nodeCursor(m_hitNodeIndex, testStateFlag(ShiftDown));
        setViewCursor(&m_cursors[code >= 0 && code <= 9 ? nodeCursors[code] : MoveNodeCursor]);
        return;
    }
    QGraphicsItem *under = itemAt(true, m_lastPos);
    if (m_tool == Pv::ToolNode && m_itemInProgress && under == m_itemInProgress
        && m_itemInProgress->type() == PvItem::TextKind) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    if (PvGuideLine *guide = guideLineAt(scenePos, true)) {
        m_hoverGuideLine = guide;
        setGuideLineCursor(guide);
        return;
    }
    if (under) {
        m_hoverItem = under;
        if (m_tool == Pv::ToolNode) {
            bool onOutline = false;
            for (QGraphicsItem *graphicsItem : m_selectedItems) {
                auto *item = dynamic_cast<PvItem *>(graphicsItem);
                if (item && item->isOnPath(m_lastPos))
                    onOutline = true;
            }
            setViewCursor(&m_cursors[onOutline ? MoveCurveCursor : NodeCursor]);
        } else if (under->type() == PvItem::TextKind) {
            setViewCursor(&m_cursors[EditCursor]);
        } else {
            setViewCursor(&m_cursors[under->type() == PvItem::GroupKind ? NoEditCursor : NoNodeCursor]);
        }
        return;
    }
    if (PvGuideLine *guide = guideLineAt(scenePos, false)) {
        m_hoverGuideLine = guide;
        setGuideLineCursor(guide);
        return;
    }
    setViewCursor(&m_cursors[m_tool == Pv::ToolNode ? NoNodeCursor : NoEditCursor]);
}

void PvViewEdit::nodeRelease(QMouseEvent *event)
{
    if (!m_editable)
        return;
    auto eachSelected = [this](const std::function<void(PvItem *)> &f) {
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
                if (!ctrl && band.width() < 3 && band.height() < 3) {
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
            updateCurrentNode();
            updatePartnerNode();
            m_activeNodeIndex = -1;
            updateSelection(3, true);
        }
        if (m_tool == Pv::ToolEdit && m_heldItem && m_heldItem->type() != PvItem::TextKind
            && m_heldItem->type() != PvItem::GroupKind)
            requestTool(Pv::ToolNode);
    } else if (event->button() == Qt::RightButton && testStateFlag(NodeDragging)) {
        eachSelected([](PvItem *item) { item->releaseNodes(); });
        updateSelection(1, true);
        setStateFlag(NodeDragging, false);
    }
}

void PvViewEdit::textPress(QMouseEvent *event)
{
    if (!m_editable || event->button() != Qt::LeftButton || !isCurrentLayerEditable(true))
        return;
    PvItem *editing = m_itemInProgress && m_itemInProgress->type() == PvItem::TextKind ? m_itemInProgress : nullptr;
    if (editing && editing->nodeAt(m_lastPos)) {
        // A node of the text in editing: its box is resized.
        m_heldItem = nullptr;
        m_nodeItem = nullptr;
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

void PvViewEdit::textMove(QMouseEvent *event, const QPointF &snapped)
{
    if (!m_editable)
        return;
    PvItem *editing = m_itemInProgress && m_itemInProgress->type() == PvItem::TextKind ? m_itemInProgress : nullptr;
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    if (editing && m_buttonDown && leftHeld && isCurrentLayerEditable(false)) {
        if (testStateFlag(TextSelecting)) {
            QGraphicsView::mouseMoveEvent(event);
            setViewCursor(&m_cursors[EditCursor]);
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
        setViewCursor(&m_cursors[MoveNodeCursor]);
        return;
    }
    for (QGraphicsItem *selected : m_selectedItems) {
        auto *item = dynamic_cast<PvItem *>(selected);
        if (!item || item->type() != PvItem::TextKind)
            continue;
        const QRect box = mapFromScene(item->mapToScene(item->geometryRect())).boundingRect().adjusted(1, 1, -1, -1);
        if (box.contains(m_lastPos)) {
            setViewCursor(&m_cursors[EditCursor]);
            return;
        }
    }
    setViewCursor(&m_cursors[TextCursor]);
}

void PvViewEdit::textRelease(QMouseEvent *event)
{
    if (!m_editable || !isCurrentLayerEditable(false))
        return;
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
    text->place(snapPoint(mapToScene(m_pressPos)));
    updateSelection(0, true);
}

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

void PvViewEdit::pipetteRelease(QMouseEvent *)
{
    if (!m_editable)
        return;
    auto *item = dynamic_cast<PvItem *>(itemAt(false, m_pressPos));
    m_heldItem = item;
    if (!item)
        return;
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
    setViewCursor(&m_cursors[ZoomCursor]);
}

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
    zoomRect(mapToScene(band).boundingRect());
}

// ---- Rotation handle, rubber band and frame points --------------------------------------------

double PvViewEdit::angleOf(double dx, double dy)
{
    // Scene y grows downwards: the angles turn clockwise on the screen.
    const double degrees = 180.0 / 3.141592653589793;
    if (std::fabs(dx) <= 1e-12)
        return dy >= 0.0 ? 90.0 : 270.0;
    if (dx > 0.0) {
        if (std::fabs(dy) <= 1e-12)
            return 0.0;
        const double a = std::atan(dy / dx) * degrees;
        return dy > 0.0 ? a : a + 360.0;
    }
    return std::atan(dy / dx) * degrees + 180.0;
}

double PvViewEdit::foldedAngle(double a)
{
    // A typed or computed angle can be huge or not a number; stepping by 360 would never end.
    if (!std::isfinite(a))
        return 0.0;
    a = std::fmod(a, 360.0);
    if (a < 0.0)
        a += 360.0;
    if (std::fabs(a - 360.0) * 1e12 <= qMin(std::fabs(a), 360.0))
        a = 0.0;
    return a;
}

double PvViewEdit::angleToOrigin(const QPointF &p) const
{
    return angleOf(p.x() - m_originPos.x(), p.y() - m_originPos.y());
}

void PvViewEdit::setRotationAngle(double angle)
{
    m_rotationAngle = foldedAngle(angle);
    const double s = m_scale > 0.0 ? m_scale : 1.0;
    m_rotationRadius = qBound(10.0 / s, m_rotationRadius, 600.0 / s);
    const double a = m_rotationAngle * 3.141592653589793 / 180.0;
    m_rotationHandlePos = QPointF(m_originPos.x() + m_rotationRadius * std::sin(a),
                                  m_originPos.y() - m_rotationRadius * std::cos(a));
    m_pressRotationHandlePos = m_rotationHandlePos;
}

void PvViewEdit::resetRotationHandle()
{
    double angle = 0.0;
    if (m_selectedItems.size() == 1) {
        if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first()))
            angle = PvGeometry::rectangleAngle(item->mapToScene(item->geometryRect()), false);
    }
    setRotationAngle(angle);
}

void PvViewEdit::selectInRubberBand(const QPainterPath &scenePath)
{
    if (!m_editable || !m_page)
        return;
    QGraphicsScene *scene = m_page->scene();
    scene->invalidate(m_selectionBoundingRect, QGraphicsScene::AllLayers);
    // The scene's selection notices must not rebuild the list meanwhile.
    ++m_operationDepth;
    const QList<QGraphicsItem *> before = m_selectedItems;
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
    scene->invalidate(m_selectionBoundingRect, QGraphicsScene::AllLayers);
}

int PvViewEdit::handleAt(const QPointF &p) const
{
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
    const int states[9] = {1, 2, 4, 3, 5, 7, 9, 8, 6};
    for (int i = 0; i < 9; ++i) {
        if (same(candidates[i]))
            return states[i];
    }
    return 0;
}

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
        const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        point = corners[state - 1];
    }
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

// ---- Snapping and hit testing --------------------------------------------------------------

namespace {

bool selectedOrInSelected(const QGraphicsItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->isSelected())
            return true;
    }
    return false;
}

double distanceToSegment(const QLineF &line, const QPointF &p)
{
    return PvGeometry::distance(PvGeometry::nearestPointOnSegment(line.p1(), line.p2(), p), p);
}

// The nearest crossing within radius of p of two gathered segments that are not joined end to
// start: the answer PvGeometry::nearestLinePairIntersection gives whenever it lies within
// radius, ties to the pair it meets first. A crossing within radius lies on two segments that
// pass within radius and inside the square around p, so only such segments are kept and only
// pairs whose boxes meet in that square are tested: the work follows the segments that crowd
// around the pointer, not the square of all gathered ones.
QPointF nearestCrossing(const QList<QLineF> &lines, const QPointF &p, double radius, bool *found)
{
    *found = false;
    // The segment's box clipped to the square; kept as numbers, as QRectF drops the boxes of
    // horizontal and vertical segments, which have no area.
    struct Candidate
    {
        int index;
        double left, top, right, bottom;
    };
    std::vector<Candidate> near;
    for (int i = 0; i < lines.size(); ++i) {
        const QLineF &line = lines.at(i);
        if (distanceToSegment(line, p) >= radius)
            continue;
        near.push_back({i, qMax(qMin(line.x1(), line.x2()), p.x() - radius),
                        qMax(qMin(line.y1(), line.y2()), p.y() - radius),
                        qMin(qMax(line.x1(), line.x2()), p.x() + radius),
                        qMin(qMax(line.y1(), line.y2()), p.y() + radius)});
    }
    std::sort(near.begin(), near.end(),
              [](const Candidate &a, const Candidate &b) { return a.left < b.left; });
    QPointF result = p;
    double best = radius;
    int bestFirst = -1;
    int bestSecond = -1;
    const auto joined = [](const QLineF &a, const QLineF &b) {
        const auto same = [](const QPointF &u, const QPointF &v) {
            return qAbs(u.x() - v.x()) <= 1e-12 && qAbs(u.y() - v.y()) <= 1e-12;
        };
        return same(a.p2(), b.p1()) || same(b.p2(), a.p1());
    };
    for (size_t k = 0; k < near.size(); ++k) {
        const Candidate &a = near[k];
        for (size_t m = k + 1; m < near.size() && near[m].left <= a.right; ++m) {
            const Candidate &b = near[m];
            if (b.top > a.bottom || b.bottom < a.top)
                continue;
            const int first = qMin(a.index, b.index);
            const int second = qMax(a.index, b.index);
            const QLineF &u = lines.at(first);
            const QLineF &v = lines.at(second);
            if (joined(u, v))
                continue;
            QPointF crossing;
            if (u.intersects(v, &crossing) != QLineF::BoundedIntersection)
                continue;
            const double d = PvGeometry::distance(crossing, p);
            // The pair met first in list order keeps a tie, as in the plain pairwise search.
            if (d < best || (d == best && bestFirst >= 0
                             && (first < bestFirst || (first == bestFirst && second < bestSecond)))) {
                best = d;
                result = crossing;
                bestFirst = first;
                bestSecond = second;
                *found = true;
            }
        }
    }
    return result;
}

QPointF gridPoint(const QPointF &p, const QPointF &origin, const QSizeF &interval)
{
    return QPointF(qRound((p.x() - origin.x()) / interval.width()) * interval.width() + origin.x(),
                   qRound((p.y() - origin.y()) / interval.height()) * interval.height() + origin.y());
}

} // namespace

bool PvViewEdit::snapToOutlines(const QPointF &p, const QList<QGraphicsItem *> &candidates, int bits,
                                QPointF *result) const
{
    const double radius = snapRadius / m_scale;
    const double gather = (snapRadius + 1) / m_scale;
    // Rule A: in the transform tool the selection moves as a whole and is never a target;
    // elsewhere a selected item's selected nodes are left out, or on the node item only the
    // node being dragged, so that a node never snaps to itself.
    struct Target
    {
        PvPolygonPath path;
        bool skipSelected;
        int excluded;
    };
    QVector<Target> targets;
    for (QGraphicsItem *candidate : candidates) {
        auto *item = dynamic_cast<PvItem *>(candidate);
        if (!item)
            continue;
        if (m_tool == Pv::ToolTransform && selectedOrInSelected(item))
            continue;
        Target target{PvPolygonPath(), m_tool != Pv::ToolTransform && item->isSelected(), -1};
        if (item == m_nodeItem && m_hitNodeIndex >= 0 && m_hitNodeIndex < item->nodeCount()) {
            // Only a polygon's node numbers name elements of its path; the nodes of the other
            // kinds move their whole outline, which then cannot be a target of its own node.
            if (item->type() != PvItem::PolygonKind)
                continue;
            target.excluded = m_hitNodeIndex;
        }
        target.path = item->scenePolygonPath();
        targets.append(target);
    }

    // Only targets nearer than the radius can win, so the searches look no farther: on a
    // crowded page that spares flattening the curves away from the pointer.
    if (bits & SnapNodes) {
        double best = PvGeometry::searchLimit;
        QPointF nearest;
        for (const Target &target : qAsConst(targets)) {
            bool found = false;
            const QPointF q = target.path.nearestNode(p, target.skipSelected, target.excluded, &found, radius);
            const double d = PvGeometry::distance(q, p);
            if (found && d < best) {
                best = d;
                nearest = q;
            }
        }
        if (best < radius) {
            *result = nearest;
            return true;
        }
    }

    if (bits & (SnapIntersections | SnapPaths)) {
        QList<QLineF> lines;
        QList<QLineF> *gathered = (bits & SnapIntersections) ? &lines : nullptr;
        double best = PvGeometry::searchLimit;
        QPointF nearest;
        for (const Target &target : qAsConst(targets)) {
            bool found = false;
            const QPointF q = target.path.nearestPathPoint(p, target.skipSelected, target.excluded, gathered,
                                                           &found, gather, radius);
            const double d = PvGeometry::distance(q, p);
            if (found && d < best) {
                best = d;
                nearest = q;
            }
        }
        if (bits & SnapIntersections) {
            // A crossing wins over a nearer outline point: it is the more deliberate target.
            bool found = false;
            const QPointF crossing = nearestCrossing(lines, p, radius, &found);
            if (found) {
                *result = crossing;
                return true;
            }
        }
        if ((bits & SnapPaths) && best < radius) {
            *result = nearest;
            return true;
        }
    }
    return false;
}

QPointF PvViewEdit::snapPoint(const QPointF &p) const
{
    if (!m_page)
        return p;
    auto *self = const_cast<PvViewEdit *>(this);
    const PvPageSettings &settings = m_page->settings();
    const int bits = settings.snapPoints;
    // Ctrl held at the last press or move inverts the page's setting.
    const bool active = settings.snapEnabled != testStateFlag(CtrlDown);
    const double radius = snapRadius / m_scale;
    const double gather = (snapRadius + 1) / m_scale;
    const QPointF gridOrigin = settings.grid.gridOrigin;
    const QSizeF gridInterval = settings.grid.gridInterval;
    // A zero or negative interval (a file's grid base) has no grid points to snap to.
    const bool gridUsable = gridInterval.width() > 0.0 && gridInterval.height() > 0.0;

    if (active && (bits & 0x3F) && m_page->scene()) {
        const PvCurrentViewScope current(self);
        // Meanwhile the items answer by their bounding rectangles: the candidates are the items
        // whose bounds hold the point, topmost first, children included.
        self->setStateFlag(SnapLookup, true);
        const QList<QGraphicsItem *> candidates =
            m_page->scene()->items(p, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
        self->setStateFlag(SnapLookup, false);

        QPointF snapped;
        if ((bits & (SnapNodes | SnapIntersections | SnapPaths)) && snapToOutlines(p, candidates, bits, &snapped))
            return snapped;

        if (bits & (SnapCenters | SnapBoundingCorners | SnapBoundingRects)) {
            // Rule B: no selected item in any tool; a child counts as the item directly below
            // the open group (its top-level item at page level or outside the open group).
            QList<PvItem *> wholes;
            QSet<PvItem *> taken;
            for (QGraphicsItem *candidate : candidates) {
                if (selectedOrInSelected(candidate))
                    continue;
                QGraphicsItem *whole = candidate;
                while (whole->parentItem() && whole->parentItem() != m_openGroup)
                    whole = whole->parentItem();
                auto *item = dynamic_cast<PvItem *>(whole);
                if (item && !taken.contains(item)) {
                    taken.insert(item);
                    wholes.append(item);
                }
            }
            const auto nearestOf = [&](auto pointOf) {
                double best = PvGeometry::searchLimit;
                QPointF nearest;
                for (PvItem *item : qAsConst(wholes)) {
                    bool found = true;
                    const QPointF q = pointOf(item, &found);
                    const double d = PvGeometry::distance(q, p);
                    if (found && d < best) {
                        best = d;
                        nearest = q;
                    }
                }
                return std::make_pair(best, nearest);
            };
            if (bits & SnapCenters) {
                const auto hit = nearestOf([](PvItem *item, bool *) { return item->sceneCenter(); });
                if (hit.first < radius)
                    return hit.second;
            }
            if (bits & SnapBoundingCorners) {
                const auto hit = nearestOf([&p](PvItem *item, bool *found) {
                    return item->sceneRectPath().nearestNode(p, false, -1, found);
                });
                if (hit.first < radius)
                    return hit.second;
            }
            if (bits & SnapBoundingRects) {
                const auto hit = nearestOf([&p](PvItem *item, bool *found) {
                    return item->sceneRectPath().nearestPathPoint(p, false, -1, nullptr, found, 0.0);
                });
                if (hit.first < radius)
                    return hit.second;
            }
        }
    }

    PvGuideLines *guideLines = m_page->guideLines();
    if (active && (bits & SnapGuideLines) && guideLines && guideLines->isVisible()) {
        QList<QLineF> lines;
        double best = PvGeometry::searchLimit;
        QLineF nearestLine;
        QPointF nearestPoint;
        bool haveNearest = false;
        for (int i = 0; i < guideLines->count(); ++i) {
            PvGuideLine *guide = guideLines->lineAt(i);
            if (!guide || guide == m_highlightedGuideLine)
                continue;
            const QLineF line = guide->line();
            const QPointF q = PvGeometry::nearestPointOnSegment(line.p1(), line.p2(), p);
            const double d = PvGeometry::distance(q, p);
            if (d < gather)
                lines.append(line);
            if (d < best) {
                best = d;
                nearestLine = line;
                nearestPoint = q;
                haveNearest = true;
            }
        }
        bool found = false;
        const QPointF crossing = PvGeometry::nearestLinePairIntersection(lines, p, &found);
        if (found && PvGeometry::distance(crossing, p) < radius)
            return crossing;
        if (haveNearest && (bits & SnapGrid) && gridUsable) {
            // Where a guide line crosses the grid lines through the nearest grid point.
            const QPointF g = gridPoint(p, gridOrigin, gridInterval);
            const double w = gridInterval.width();
            const double h = gridInterval.height();
            const QList<QLineF> gridLines{QLineF(g.x() - w, g.y(), g.x() + w, g.y()),
                                          QLineF(g.x(), g.y() - h, g.x(), g.y() + h)};
            const QPointF onGrid = PvGeometry::nearestLineIntersection(gridLines, nearestLine, p, &found);
            if (found && PvGeometry::distance(onGrid, p) < radius)
                return onGrid;
        }
        if (haveNearest && best < radius)
            return nearestPoint;
    }

    if (active && (bits & SnapGrid) && gridUsable)
        return gridPoint(p, gridOrigin, gridInterval);

    // The device-pixel raster, counted from scene coordinate 0.
    const double sx = mapToScene(QPoint(1, 0)).x() - mapToScene(QPoint(0, 0)).x();
    const double sy = mapToScene(QPoint(0, 1)).y() - mapToScene(QPoint(0, 0)).y();
    if (sx <= 0.0 || sy <= 0.0)
        return p;
    return QPointF(qRound(p.x() / sx) * sx, qRound(p.y() / sy) * sy);
}

QPointF PvViewEdit::snapToSelectionPoints(QPointF p)
{
    if (testStateFlag(ShiftDown))
        return p;
    if (m_selectionSnapPoints.isEmpty()) {
        const QPolygonF frame(m_selectionRect);
        m_selectionSnapPoints << frame << m_selectionRect.center();
        for (QGraphicsItem *selected : qAsConst(m_selectedItems)) {
            if (auto *item = dynamic_cast<PvItem *>(selected))
                m_selectionSnapPoints << item->handlePolygon(false);
        }
    }
    double best = 100000.0;
    QPointF nearest = p;
    for (const QPointF &q : qAsConst(m_selectionSnapPoints)) {
        const double d = qAbs(q.x() - p.x()) + qAbs(q.y() - p.y());
        if (d < best) {
            best = d;
            nearest = q;
        }
    }
    return nearest;
}

PvGuideLine *PvViewEdit::guideLineAt(const QPointF &p, bool hoverTest) const
{
    PvGuideLines *guideLines = m_page ? m_page->guideLines() : nullptr;
    if (!guideLines || !guideLines->isVisible())
        return nullptr;
    double best = PvGeometry::searchLimit;
    PvGuideLine *nearest = nullptr;
    for (int i = guideLines->count() - 1; i >= 0; --i) {
        PvGuideLine *guide = guideLines->lineAt(i);
        if (!guide)
            continue;
        double d;
        if (hoverTest && !guide->onTop()) {
            // Under the items a line is grabbed at its anchor only.
            d = PvGeometry::distance(p, guide->position());
        } else {
            const QLineF line = guide->line();
            d = PvGeometry::distance(p, PvGeometry::nearestPointOnSegment(line.p1(), line.p2(), p));
        }
        if (d < best) {
            best = d;
            nearest = guide;
        }
    }
    return 4.0 / m_scale > best ? nearest : nullptr;
}

QPolygonF PvViewEdit::selectionPolygon() const
{
    if ((Pv::selectionHandleFlags & 0x10) && m_singleItemPolygon.size() > 3)
        return m_singleItemPolygon;
    const QRectF r = m_selectionRect;
    return QPolygonF() << r.topLeft() << r.topRight() << r.bottomRight() << r.bottomLeft() << r.topLeft();
}

namespace {

// Folds degrees into [0, 360), values within fuzz of 0 or 360 becoming 0.
double foldAngle(double angle)
{
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    if (qAbs(angle) <= 1e-12 || qFuzzyCompare(angle, 360.0))
        return 0.0;
    return angle;
}

QPolygonF rotatedAbout(const QPolygonF &polygon, double cx, double cy, double angle)
{
    if (qAbs(angle) <= 1e-12)
        return polygon;
    const double a = qDegreesToRadians(angle);
    const double c = std::cos(a);
    const double s = std::sin(a);
    QPolygonF rotated;
    for (const QPointF &q : polygon) {
        const double x = q.x() - cx;
        const double y = q.y() - cy;
        rotated << QPointF(x * c - y * s + cx, y * c + x * s + cy);
    }
    return rotated;
}

} // namespace

double PvViewEdit::cornerHandleAngle(const QPointF &corner, const QPointF &next, const QPointF &previous)
{
    const auto extended = [&corner](const QPointF &from) {
        QLineF line(from, corner);
        line.setLength(line.length() + 10.0);
        return line.p2();
    };
    const QPointF m = (extended(next) + extended(previous)) / 2.0;
    return foldAngle(405.0 - QLineF(corner, m).angle());
}

double PvViewEdit::edgeHandleAngle(const QPointF &a, const QPointF &b, const QPointF &inside)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const QPointF m = (a + b) / 2.0;
    const QLineF first(m, m + QPointF(-dy, dx) / 2.0);
    const QLineF second(m, m + QPointF(dy, -dx) / 2.0);
    const QLineF inward = PvGeometry::distance(first.p2(), inside) < PvGeometry::distance(second.p2(), inside)
                              ? first
                              : second;
    return foldAngle(270.0 - inward.angle());
}

QPolygonF PvViewEdit::squareHandle(int size, int cx, int cy, double angle)
{
    const int h = size / 2;
    const QPolygonF square = QPolygonF() << QPointF(cx - h, cy - h) << QPointF(cx + h, cy - h)
                                         << QPointF(cx + h, cy + h) << QPointF(cx - h, cy + h)
                                         << QPointF(cx - h, cy - h);
    return rotatedAbout(square, cx, cy, angle);
}

QPolygonF PvViewEdit::diamondHandle(int cx, int cy, double angle)
{
    const QPolygonF diamond = QPolygonF() << QPointF(cx, cy - 4) << QPointF(cx + 4, cy) << QPointF(cx, cy + 4)
                                          << QPointF(cx - 4, cy) << QPointF(cx, cy - 4);
    return rotatedAbout(diamond, cx, cy, angle);
}

QList<QPolygonF> PvViewEdit::scaleHandlePolygons(int size) const
{
    const QPolygonF f = PvGeometry::enclosingPolygon(selectionPolygon(), 0.1);
    QList<QPolygonF> handles;
    if (f.size() < 4)
        return handles;
    const double diagonal = 8.0 * std::sqrt(2.0);
    const auto corner = [&](int c, int n1, int n2) {
        const double theta = cornerHandleAngle(f[c], f[n1], f[n2]);
        const double rho = qDegreesToRadians(theta + 45.0);
        const QPoint at = mapFromSceneAligned(f[c]);
        handles << squareHandle(size, at.x() + qRound(std::sin(rho) * diagonal),
                                at.y() + qRound(-std::cos(rho) * diagonal), theta);
    };
    const auto edge = [&](int a, int b, int inside, int pa, int pb, int pInside) {
        const double theta = qDegreesToRadians(edgeHandleAngle(f[a], f[b], f[inside]));
        const QPoint at = mapFromSceneAligned((f[a] + f[b]) / 2.0);
        handles << squareHandle(size, at.x() + qRound(std::sin(theta) * 8.0), at.y() + qRound(-std::cos(theta) * 8.0),
                                edgeHandleAngle(f[pa], f[pb], f[pInside]) + 90.0);
    };
    corner(0, 1, 3);
    edge(0, 1, 2, 3, 0, 1);
    corner(1, 0, 2);
    edge(1, 2, 3, 0, 1, 2);
    corner(2, 3, 1);
    edge(2, 3, 0, 1, 2, 3);
    corner(3, 2, 0);
    edge(3, 0, 1, 2, 3, 0);
    return handles;
}

QList<QPolygonF> PvViewEdit::shearHandlePolygons() const
{
    const QPolygonF f = PvGeometry::enclosingPolygon(selectionPolygon(), 0.1);
    QList<QPolygonF> handles;
    if (f.size() < 4)
        return handles;
    for (int k = 0; k < 4; ++k) {
        const QPointF &a = f[k];
        const QPointF &b = f[(k + 1) % 4];
        const double theta = edgeHandleAngle(a, b, f[(k + 2) % 4]);
        const double r = qDegreesToRadians(theta);
        const QPoint at = mapFromSceneAligned((a + b) / 2.0);
        // Truncated toward zero, not rounded.
        handles << diamondHandle(at.x() + int(std::sin(r) * 20.0), at.y() + int(-std::cos(r) * 20.0), theta);
    }
    return handles;
}

int PvViewEdit::handleEdgeAngle(int handle, const QLineF &line)
{
    if (handle < 1 || handle > 12)
        return 0;
    double a = 360.0 - line.angle();
    switch (handle) {
    case 2: case 3: case 9: case 11: break;
    case 4: case 5: a -= 270.0; break;
    case 6: case 7: a -= 180.0; break;
    default: a -= 90.0; break; // 1, 8, 10, 12
    }
    return int(PvGeometry::normalizedAngle(a));
}

namespace {

// The crossing of the infinite line through side with the line through s of the given
// direction; the fallback when they are parallel.
QPointF crossingThrough(const QLineF &side, const QPointF &s, bool horizontal, const QPointF &fallback)
{
    const QLineF auxiliary = horizontal ? QLineF(s.x() - 100.0, s.y(), s.x() + 100.0, s.y())
                                        : QLineF(s.x(), s.y() - 100.0, s.x(), s.y() + 100.0);
    QPointF crossing;
    if (side.intersects(auxiliary, &crossing) == QLineF::NoIntersection)
        return fallback;
    return crossing;
}

} // namespace

void PvViewEdit::moveFrameEdge(QLineF *sideA, QLineF *sideB, const QPointF &delta) const
{
    if (!sideA || !sideB)
        return;
    const QLineF entryA = *sideA;
    const QLineF entryB = *sideB;
    const auto snapSide = [this, &delta](const QLineF &side, double *correction) {
        const QLineF e = PvGeometry::extendedLine(side.p1(), side.p2(), delta);
        const QPointF s = snapPoint(e.p2());
        const QPointF h = crossingThrough(side, s, true, side.p2());
        const QPointF v = crossingThrough(side, s, false, side.p2());
        const QPointF chosen = PvGeometry::distance(v, e.p2()) < PvGeometry::distance(h, e.p2()) ? v : h;
        *correction = PvGeometry::distance(chosen, e.p2());
        return QLineF(side.p1(), chosen);
    };
    double correctionA = 0.0;
    double correctionB = 0.0;
    const QLineF snappedA = snapSide(entryA, &correctionA);
    const QLineF snappedB = snapSide(entryB, &correctionB);
    // Both corners of the grabbed edge follow the movement of the better snap.
    if (correctionB < correctionA) {
        *sideB = snappedB;
        *sideA = PvGeometry::extendedLine(entryA.p1(), entryA.p2(), snappedB.p2() - entryB.p2());
    } else {
        *sideA = snappedA;
        *sideB = PvGeometry::extendedLine(entryB.p1(), entryB.p2(), snappedA.p2() - entryA.p2());
    }
}

void PvViewEdit::slideFrameEdge(QLineF *edge, const QPointF &delta) const
{
    if (!edge)
        return;
    const QLineF l = *edge;
    const QLineF o = PvGeometry::offsetLine(l.p1(), l.p2(), delta);
    const auto candidate = [this, &o, &l](bool firstEnd, double *correction) {
        const QPointF end = firstEnd ? o.p1() : o.p2();
        const QPointF s = snapPoint(end);
        const QPointF h = crossingThrough(o, s, true, end);
        const QPointF v = crossingThrough(o, s, false, end);
        const QPointF chosen = PvGeometry::distance(v, s) < PvGeometry::distance(h, s) ? v : h;
        const QLineF moved = l.translated(chosen - (firstEnd ? l.p1() : l.p2()));
        *correction = PvGeometry::distance(end, firstEnd ? moved.p1() : moved.p2());
        return moved;
    };
    double first = 0.0;
    double second = 0.0;
    const QLineF one = candidate(true, &first);
    const QLineF two = candidate(false, &second);
    *edge = second < first ? two : one;
}

bool PvViewEdit::insertItem(PvItem *item, const QPointF &scenePosition)
{
    if (!item || item->scene() || !m_page)
        return false;
    item->setPos(scenePosition);
    if (m_openGroup) {
        // Joins the group where it stands on the page, stacked on top of the group's children.
        m_openGroup->addToGroup(item, true);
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
    // The scene's selectionChanged rebuilds the list and finds it unchanged; inside an
    // operation the caches must follow by hand.
    item->setSelected(true);
    updateSelectionCaches();
    return true;
}

bool PvViewEdit::isInSelection(QGraphicsItem *item)
{
    if (!item)
        return false;
    ++m_operationDepth;
    bool inList = false;
    for (int i = m_selectedItems.size() - 1; i >= 0; --i) {
        if (m_selectedItems.at(i) == item) {
            inList = true;
            break;
        }
    }
    if (inList != item->isSelected())
        item->setSelected(inList);
    --m_operationDepth;
    return inList;
}

void PvViewEdit::clearSelection(bool notify)
{
    if (!m_page || !m_editable || m_selectedItems.isEmpty())
        return;
    updateSelectionRect();
    ++m_operationDepth;
    m_page->scene()->clearSelection();
    m_selectedItems.clear();
    m_baseSelection.clear();
    m_rubberBandItems.clear();
    m_baseSelectionRect = QRectF();
    m_baseBoundingRect = QRectF();
    m_selectionRect = QRectF(0, 0, 0, 0);
    m_selectionBoundingRect = QRectF(0, 0, 0, 0);
    m_singleItemPolygon.clear();
    m_selectionSnapPoints.clear();
    m_originPos = QPointF(100000.0, 100000.0);
    m_originState = 0;
    setStateFlag(MultiNodeSelection, false);
    --m_operationDepth;
    if (notify) {
        updateCurrentStyle(true);
        emit selectionChanged();
    }
}

void PvViewEdit::deleteSelection()
{
    if (m_itemInProgress && m_itemInProgress->type() == PvItem::TextKind)
        return; // the key belongs to the text being typed
    if (!m_page || !m_editable || m_selectedItems.isEmpty())
        return;
    if (m_openGroup) {
        // Deleting every child of the open group deletes the group itself.
        const PvCurrentViewScope current(this);
        if (PvItemGroup *group = m_openGroup->groupForItems(m_selectedItems)) {
            m_openGroup = group->parentGroup();
            selectItem(group);
        }
    }
    beginOperation();
    beginMacro(tr("Elemente löschen"), false);
    const QList<QGraphicsItem *> items = m_selectedItems;
    for (QGraphicsItem *selected : items) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            item->pushDeleteCommand();
    }
    endMacro();
    endOperation();
    documentModified();
}

void PvViewEdit::selectAll()
{
    if (!m_page)
        return;
    if (m_textEditItem) {
        const PvCurrentViewScope current(this);
        m_textEditItem->selectAll();
        return;
    }
    clearSelection(false);
    beginOperation();
    for (QGraphicsItem *item : currentLevelItems())
        item->setSelected(true);
    endOperation();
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
    const QList<PvItem *> items = selectedPvItems();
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
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (testStateFlag(DeferredRedraw) && !(dispatcher && dispatcher->hasPendingEvents())) {
        if (m_redrawTimer)
            killTimer(m_redrawTimer);
        m_redrawTimer = 0;
        setStateFlag(DeferredRedraw, false);
    }
    PvBrush::clearCache();
    Pv::outlineMode = testStateFlag(OutlineMode);
    Pv::outputMode = 0;
    Pv::outputScale = 1.0;
    painter->setClipping(false);
    painter->setRenderHint(QPainter::Antialiasing, false);
    m_scenePaintTransform = painter->transform();
    if (Pv::hostProcessId != 0)
        drawHostBackground(painter, exposed);
    else
        drawDesk(painter, exposed);
    if (m_page->settings().grid.gridLayer == 1)
        drawGrid(painter, exposed);
    if (PvGraphicsScene *scene = m_page->scene())
        scene->drawBackground(painter, exposed);
    drawGuideLines(painter, false);
    if (m_openGroup && m_editable)
        drawDashedRect(painter, m_openGroup->sceneOutlineRect(false), Qt::lightGray);
    painter->setRenderHint(QPainter::Antialiasing, true);
}

void PvViewEdit::drawDesk(QPainter *painter, const QRectF &exposed)
{
    painter->fillRect(exposed, deskColor);
    const QSizeF size = pageSize();
    const double w = size.width();
    const double h = size.height();
    // Three device pixels of shadow, one more at the bottom and right.
    const double s = 3.0 / m_scale;
    const double t = 1.0 / m_scale;
    painter->setPen(Qt::NoPen);
    auto corner = [&](const QPointF &c, double radius) {
        const QRectF square(c.x() - s, c.y() - s, 2 * s, 2 * s);
        if (!square.intersects(exposed))
            return;
        QRadialGradient gradient(c, radius, c);
        gradient.setColorAt(0, shadowColor);
        gradient.setColorAt(1, deskColor);
        painter->fillRect(square, gradient);
    };
    auto edge = [&](const QRectF &rect, const QPointF &from, const QPointF &to) {
        if (!rect.intersects(exposed))
            return;
        QLinearGradient gradient(from, to);
        gradient.setColorAt(0, shadowColor);
        gradient.setColorAt(1, deskColor);
        painter->fillRect(rect, gradient);
    };
    corner(QPointF(0, 0), s);
    corner(QPointF(w, 0), s);
    corner(QPointF(0, h), s);
    corner(QPointF(w, h), s + t);
    edge(QRectF(-s, 0, s, h), QPointF(0, 0), QPointF(-s, 0));
    edge(QRectF(w, 0, s + t, h), QPointF(w, 0), QPointF(w + s + t, 0));
    edge(QRectF(0, -s, w, s + t), QPointF(0, t), QPointF(0, -s));
    edge(QRectF(0, h, w, s + t), QPointF(0, h), QPointF(0, h + s + t));
    painter->fillRect(QRectF(0, 0, w, h), Qt::white);
}

void PvViewEdit::drawHostBackground(QPainter *painter, const QRectF &exposed)
{
    // The host's dialog colour, as its worksheet shows around the drawing.
    painter->fillRect(exposed, QGuiApplication::palette().color(QPalette::Button));
    const QImage *image = Pv::hostBackgroundImage;
    if (!image || image->isNull() || !Pv::hostBackgroundImageVisible)
        return;
    painter->setOpacity(1.0 - Pv::hostBackgroundImageOpacity / 100.0);
    if (m_dpi < 200.0) {
        if (!qFuzzyCompare(m_backgroundImageDpi, m_dpi)) {
            m_backgroundImageDpi = m_dpi;
            const double factor = m_dpi / baseDpi / 0.8;
            m_backgroundImage = image->scaled(qRound(image->width() * factor), qRound(image->height() * factor),
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        const QTransform saved = painter->transform();
        painter->setTransform(QTransform());
        painter->drawImage(mapFromScene(QPointF(0, 0)), m_backgroundImage);
        painter->setTransform(saved);
    } else {
        if (!qFuzzyCompare(m_backgroundImageDpi, m_dpi)) {
            m_backgroundImageDpi = m_dpi;
            m_backgroundImage = image->scaled(qRound(image->width() * 1.25), qRound(image->height() * 1.25),
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        painter->drawImage(QPointF(0, 0), m_backgroundImage);
    }
    painter->setOpacity(1.0);
    QPen red(Qt::red, 0);
    red.setCosmetic(true);
    painter->setPen(red);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(QPointF(0, 0), pageSize()));
}

void PvViewEdit::drawForeground(QPainter *painter, const QRectF &exposed)
{
    if (!m_page)
        return;
    painter->setClipping(false);
    if (PvGraphicsScene *scene = m_page->scene())
        scene->drawForeground(painter, exposed);
    if (m_page->settings().grid.gridLayer == 2)
        drawGrid(painter, exposed);
    drawGuideLines(painter, true);
    if (!m_editable || m_selectedItems.isEmpty())
        return;
    if (m_selectedItems.size() > 1)
        drawDashedRect(painter, m_selectionRect, Qt::black);
    switch (m_tool) {
    case Pv::ToolTransform:
        drawItemOrigins(painter);
        if (testStateFlag(Interacting)) {
            if (m_activeHandle == 14) {
                if (Pv::selectionHandleFlags & 0x02)
                    drawRotationLine(painter, m_originPos, m_rotationHandlePos);
                drawOriginMarker(painter, m_originPos);
            } else if (m_activeHandle == 0) {
                drawOriginMarker(painter, m_originPos);
            }
        } else {
            if (Pv::selectionHandleFlags & 0x01)
                drawScaleHandles(painter);
            if (Pv::selectionHandleFlags & 0x04)
                drawShearHandles(painter);
            if (Pv::selectionHandleFlags & 0x02)
                drawRotationLine(painter, m_originPos, m_rotationHandlePos);
            drawOriginMarker(painter, m_originPos);
        }
        break;
    case Pv::ToolNode:
    case Pv::ToolEdit:
    case Pv::ToolText:
        drawItemNodes(painter);
        break;
    case Pv::ToolLine:
    case Pv::ToolCurve:
    case Pv::ToolFreeLine:
    case Pv::ToolRect:
    case Pv::ToolEllipse:
    case Pv::ToolPixmap:
        if (!m_itemInProgress)
            drawItemNodes(painter);
        break;
    default:
        break;
    }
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

void PvViewEdit::drawDashedRect(QPainter *painter, const QRectF &sceneRect, const QColor &color)
{
    const QPolygonF polygon({sceneRect.topLeft(), sceneRect.topRight(), sceneRect.bottomRight(),
                             sceneRect.bottomLeft(), sceneRect.topLeft()});
    drawDashedPolygon(painter, polygon, color, false);
}

void PvViewEdit::drawGrid(QPainter *painter, const QRectF &exposed)
{
    if (!m_page)
        return;
    const PvPageGrid &grid = m_page->settings().grid;
    double iw = grid.gridInterval.width();
    double ih = grid.gridInterval.height();
    int n = (grid.docGrid == 2 || grid.docGrid == 4) ? grid.docGrid : 1;
    const double bw = grid.gridBase.width();
    const double bh = grid.gridBase.height();
    // A damaged grid without extent has no lines to step along.
    if (iw <= 0.0 || ih <= 0.0 || bw <= 0.0 || bh <= 0.0)
        return;
    const QPoint zero = mapFromScene(QPointF(0, 0));
    // Coarsened to the half base grid and to the base grid before the grid is left out.
    for (int check = 0;; ++check) {
        const int dx = mapFromScene(QPointF(iw, 0)).x() - zero.x();
        const int dy = mapFromScene(QPointF(0, ih)).y() - zero.y();
        if (dx >= 5 && dy >= 5)
            break;
        if (n == 1 || check == 2)
            return;
        iw *= 2;
        ih *= 2;
        n /= 2;
    }

    const QSizeF size = pageSize();
    const double left = qMax(exposed.left() - 1, -1.0);
    const double right = qMin(size.width() + 1, exposed.right() + 1);
    const double top = qMax(exposed.top() - 1, -1.0);
    const double bottom = qMin(size.height() + 1, exposed.bottom() + 1);
    if (left > right || top > bottom)
        return;
    // The first column and row lie on the base grid; the jump spares stepping from an origin
    // far away.
    auto first = [](double origin, double base, double low, double interval) {
        double v = origin + std::floor((low - origin) / base) * base;
        while (v <= low)
            v += base;
        while (v > low + interval)
            v -= base;
        return v;
    };
    const double x0 = first(grid.gridOrigin.x(), bw, left, iw);
    const double y0 = first(grid.gridOrigin.y(), bh, top, ih);

    const QTransform saved = painter->transform();
    painter->setTransform(QTransform());
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QTransform device = viewportTransform();
    auto toDevice = [&](double x, double y) {
        return device.map(alignToPixel(QPointF(x, y), false)).toPoint();
    };
    QPen pen(QBrush(grid.gridColor), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    const QRect pageClip = device.mapRect(QRectF(QPointF(0, 0), size)).toAlignedRect().adjusted(1, 1, -1, -1);

    if (grid.gridType == 1 || grid.gridType == 2) {
        QVector<QPoint> points;
        QVector<QLine> crosses;
        if (grid.gridType == 1)
            points.reserve(150000);
        else
            crosses.reserve(150000);
        for (double y = y0; y <= bottom; y += ih) {
            for (double x = x0; x <= right; x += iw) {
                const QPoint p = toDevice(x, y);
                if (grid.gridType == 1) {
                    points.append(p);
                } else {
                    crosses.append(QLine(p.x() - 1, p.y(), p.x() + 1, p.y()));
                    crosses.append(QLine(p.x(), p.y() - 1, p.x(), p.y() + 1));
                }
            }
        }
        if (grid.gridType == 1) {
            painter->drawPoints(points.constData(), points.size());
        } else {
            painter->setClipRect(pageClip);
            painter->drawLines(crosses);
            painter->setClipping(false);
        }
    } else {
        painter->setClipRect(pageClip);
        QVector<QLine> minor;
        QVector<QLine> major;
        minor.reserve(1000);
        major.reserve(1000);
        int counter = n;
        for (double y = y0; y <= bottom; y += ih, ++counter)
            (n == 1 || counter % n == 0 ? major : minor).append(QLine(toDevice(left, y), toDevice(right, y)));
        counter = n;
        for (double x = x0; x <= right; x += iw, ++counter)
            (n == 1 || counter % n == 0 ? major : minor).append(QLine(toDevice(x, top), toDevice(x, bottom)));
        if (n != 1) {
            const QColor base = grid.gridColor;
            const int l = base.lightness();
            QColor minorColor;
            if (base.rgb() == QColor(Qt::black).rgb()) {
                minorColor = QColor(Qt::gray);
            } else {
                const int raised = l > 230 ? l : l > 200 ? l + 5 : l > 150 ? l + 20 : l + 60;
                minorColor = QColor::fromHsl(base.hslHue(), base.hslSaturation(), qMin(raised, 255), 255);
            }
            const int lowered = l > 200 ? l - 10 : l > 150 ? l - 20 : l > 50 ? l - 40 : l;
            const QColor majorColor = QColor::fromHsl(base.hslHue(), base.hslSaturation(), lowered, 255);
            QPen minorPen(QBrush(minorColor), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            minorPen.setCosmetic(true);
            QPen majorPen(QBrush(majorColor), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            majorPen.setCosmetic(true);
            painter->setPen(minorPen);
            painter->drawLines(minor);
            painter->setPen(majorPen);
        }
        painter->drawLines(major);
        painter->setClipping(false);
    }
    painter->setTransform(saved);
    painter->setRenderHint(QPainter::Antialiasing, true);
}

void PvViewEdit::drawGuideLines(QPainter *painter, bool onTop)
{
    const PvGuideLines *lines = m_page ? m_page->guideLines() : nullptr;
    if (!lines || !lines->isVisible())
        return;
    const QTransform saved = painter->transform();
    painter->setTransform(QTransform());
    painter->setBrush(Qt::NoBrush);
    const QTransform device = viewportTransform();
    for (int i = 0; i < lines->count(); ++i) {
        const PvGuideLine *guide = lines->lineAt(i);
        if (!guide || guide->onTop() != onTop)
            continue;
        const double angle = guide->angle();
        const bool axisParallel = std::fabs(angle) <= 1e-12 || qFuzzyCompare(angle, 90.0)
                                  || qFuzzyCompare(angle, 180.0) || qFuzzyCompare(angle, 270.0)
                                  || qFuzzyCompare(angle, 360.0);
        const bool oblique = !axisParallel;
        painter->setPen(QPen(QBrush(guide->color()), oblique ? 0.75 : 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setRenderHint(QPainter::Antialiasing, oblique);
        const QLineF line = guide->line();
        const QPoint a = device.map(alignToPixel(line.p1(), oblique)).toPoint();
        const QPoint b = device.map(alignToPixel(line.p2(), oblique)).toPoint();
        painter->drawLine(a, b);

        QPointF marker = device.map(alignToPixel(guide->position(), oblique)).toPoint();
        if (oblique)
            marker = PvGeometry::nearestPointOnSegment(a, b, marker);
        painter->setPen(QPen(QBrush(guide->color()), 1.0));
        if (axisParallel) {
            painter->translate(0.5, 0.5);
            painter->setRenderHint(QPainter::Antialiasing, true);
        }
        painter->drawEllipse(marker, 2.0, 2.0);
        if (guide == m_highlightedGuideLine)
            painter->drawEllipse(marker, 5.0, 5.0);
        painter->setTransform(QTransform());
    }
    painter->setTransform(saved);
    painter->setRenderHint(QPainter::Antialiasing, true);
}

void PvViewEdit::drawOriginMarker(QPainter *painter, const QPointF &scenePoint)
{
    if (!m_editable)
        return;
    const QTransform saved = painter->transform();
    painter->setTransform(QTransform::fromTranslate(0.5, 0.5));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPoint q = mapFromScene(alignToPixel(scenePoint, false));
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawRect(QRectF(QPointF(q.x() - 3, q.y() - 3), QPointF(q.x() + 3, q.y() + 3)));
    painter->setPen(QPen(Qt::red, 1.0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(QPointF(q.x() - 2, q.y() - 2), QPointF(q.x() + 1, q.y() + 1)));
    painter->drawLine(QPoint(q.x(), q.y() - 5), QPoint(q.x(), q.y() + 5));
    painter->drawLine(QPoint(q.x() - 5, q.y()), QPoint(q.x() + 5, q.y()));
    painter->setTransform(saved);
}

void PvViewEdit::drawRotationLine(QPainter *painter, const QPointF &from, const QPointF &to)
{
    if (!m_editable)
        return;
    const QTransform saved = painter->transform();
    painter->setTransform(QTransform());
    const QPoint a = mapFromScene(alignToPixel(from, false));
    const QPoint b = mapFromScene(alignToPixel(to, false));
    painter->setRenderHint(QPainter::Antialiasing, a.x() != b.x() && a.y() != b.y());
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::white, 1.0));
    painter->drawLine(a, b);
    QPen dashed(Qt::red, 1.0);
    dashed.setCosmetic(true);
    dashed.setCapStyle(Qt::FlatCap);
    dashed.setDashPattern({1.0, 2.0});
    painter->setPen(dashed);
    painter->drawLine(a, b);
    QRadialGradient ball(0.75, 0.25, 1.0);
    ball.setCoordinateMode(QGradient::ObjectBoundingMode);
    ball.setColorAt(0.0, QColor(255, 175, 175));
    ball.setColorAt(1.0, QColor(255, 0, 0));
    painter->setPen(QPen(Qt::white));
    painter->setBrush(ball);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawEllipse(QPointF(b), 6.0, 6.0);
    painter->setTransform(saved);
}

// The selected items' markers, painted in viewport pixels on the pixel centres.
template<typename Paint>
static void paintSelectedMarkers(QPainter *painter, const QList<QGraphicsItem *> &selection, Paint paint)
{
    const QTransform saved = painter->transform();
    painter->setTransform(QTransform::fromTranslate(0.5, 0.5));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QList<QGraphicsItem *> items = selection;
    for (QGraphicsItem *selected : items) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            paint(item);
    }
    painter->setTransform(saved);
}

void PvViewEdit::drawItemOrigins(QPainter *painter)
{
    if (m_editable)
        paintSelectedMarkers(painter, m_selectedItems, [painter](PvItem *item) { item->paintFirstPoint(painter); });
}

void PvViewEdit::drawItemNodes(QPainter *painter)
{
    if (m_editable)
        paintSelectedMarkers(painter, m_selectedItems, [painter](PvItem *item) { item->paintNodes(painter); });
}

void PvViewEdit::drawScaleHandles(QPainter *painter)
{
    drawScaleHandles(painter, scaleHandlePolygons(6));
}

void PvViewEdit::drawShearHandles(QPainter *painter)
{
    drawShearHandles(painter, shearHandlePolygons());
}

void PvViewEdit::drawScaleHandles(QPainter *painter, const QList<QPolygonF> &handles)
{
    if (!m_editable || handles.isEmpty())
        return;
    const QTransform saved = painter->transform();
    painter->setTransform(QTransform::fromTranslate(0.5, 0.5));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QBrush(Qt::blue), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(QColor(0, 255, 0));
    // Round handles show that the frame follows a turned item.
    const bool circles = (Pv::selectionHandleFlags & 0x10) && PvGeometry::isRotatedRect(handles.first());
    for (const QPolygonF &handle : handles) {
        if (circles && handle.size() > 2)
            painter->drawEllipse((handle.at(0) + handle.at(2)) / 2, 3.0, 3.0);
        else
            painter->drawPolygon(handle);
    }
    painter->setTransform(saved);
}

void PvViewEdit::drawShearHandles(QPainter *painter, const QList<QPolygonF> &handles)
{
    if (!m_editable || handles.isEmpty())
        return;
    const QTransform saved = painter->transform();
    painter->setTransform(QTransform::fromTranslate(0.5, 0.5));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QBrush(Qt::darkYellow), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->setBrush(QColor(255, 255, 0));
    for (const QPolygonF &handle : handles) {
        painter->drawPolygon(handle);
        if (handle.size() > 2)
            painter->drawLine(handle.at(0), handle.at(2));
    }
    painter->setTransform(saved);
}

void PvViewEdit::paintPlaceholder(QPainter *painter, const QRectF &rect)
{
    painter->setPen(QPen(Qt::darkGray));
    painter->setBrush(deskColor);
    painter->drawRect(rect);
    painter->setFont(QFont(QStringLiteral("Arial"), 16));
    painter->setPen(QPen(Qt::red));
    painter->drawPixmap(4, 4, Pv::iconPixmap(QStringLiteral("fileEncrypt24")));
    painter->drawText(QPointF(32, 24), tr("Die Zeichnung kann nicht angezeigt werden, weil sie verschlüsselt ist!"));
}

// ---- Selection bookkeeping ----------------------------------------------------------------

void PvViewEdit::updateSelection()
{
    if (m_operationDepth == 0)
        updateSelection(3, true);
}

void PvViewEdit::updateSelection(int mode, bool adjustStyle)
{
    if (m_operationDepth > 0)
        return;
    if (!m_page || !m_editable) {
        // A view that cannot edit keeps no list, so that it never holds items of a page it
        // no longer shows.
        if (!m_selectedItems.isEmpty()) {
            m_selectedItems.clear();
            updateSelectionCaches();
        }
        return;
    }
    const PvCurrentViewScope current(this);
    updateSelectionRect();
    if (mode & 1) {
        if (m_selectedItems.size() == 1)
            m_previousSingleItem = m_selectedItems.first();
        const QList<QGraphicsItem *> rebuilt = selectedItemsOfLevel(m_page->scene(), m_openGroup);
        if (rebuilt != m_selectedItems) {
            // A new selection starts a new undo step.
            ++PvCommand::macroCounter;
            m_selectedItems = rebuilt;
        }
        if (m_selectedItems.size() == 1 && m_selectedItems.first() == m_previousSingleItem)
            m_previousSingleItem = nullptr;
        std::fill(std::begin(m_nodeCounters), std::end(m_nodeCounters), 0);
        m_convertibleCount = 0;
        for (QGraphicsItem *selected : m_selectedItems) {
            if (auto *item = dynamic_cast<PvItem *>(selected)) {
                item->countElements(m_nodeCounters);
                if (item->canConvertToPath())
                    ++m_convertibleCount;
            }
        }
        setStateFlag(MultiNodeSelection, m_nodeCounters[0] >= 2);
    }
    updateSelectionCaches();
    if (mode & 2) {
        PvItem *single = m_selectedItems.size() == 1 ? dynamic_cast<PvItem *>(m_selectedItems.first()) : nullptr;
        if (!single)
            single = dynamic_cast<PvItem *>(m_heldItem);
        if (single) {
            m_originPos = single->sceneOrigin();
            const int handle = single->originHandleIndex();
            m_originState = handle >= 0 && handle <= 8 ? handle + 1 : 0;
        } else {
            m_originState = 5;
            m_originPos = m_selectionRect.center();
        }
        m_selectionSnapPoints.clear();
        resetRotationHandle();
    }
    if (mode & 1) {
        updateCurrentStyle(adjustStyle);
        emit selectionChanged();
    } else if (mode & 4) {
        emit selectionSizeChanged(true, nullptr);
    }
    updateSelectionRect();
}

void PvViewEdit::updateSelectionRect()
{
    if (!m_page || !m_editable || m_selectedItems.isEmpty() || !scene())
        return;
    // The margin covers the handles outside the frame: shear handles reach farthest.
    int margin = 17;
    if (m_tool == Pv::ToolTransform) {
        if (Pv::selectionHandleFlags & 0x04)
            margin = 29;
        else if (Pv::selectionHandleFlags & 0x01)
            margin = 15;
    }
    const QRectF sceneArea = m_selectionRect | m_selectionBoundingRect;
    const QRect area = mapFromScene(sceneArea).boundingRect().adjusted(-margin, -margin, margin, margin);
    viewport()->update(area | markerRepaintRect());
}

QRect PvViewEdit::markerRepaintRect() const
{
    QRect area;
    if (m_tool != Pv::ToolTransform)
        return area;
    if (Pv::selectionHandleFlags & (0x02 | 0x08)) {
        const QPoint o = mapFromScene(m_originPos);
        area |= QRect(QPoint(o.x() - 7, o.y() - 7), QPoint(o.x() + 7, o.y() + 7));
    }
    if (Pv::selectionHandleFlags & 0x02) {
        const QPoint r = mapFromScene(m_rotationHandlePos);
        area |= QRect(QPoint(r.x() - 9, r.y() - 9), QPoint(r.x() + 9, r.y() + 9));
    }
    return area;
}

void PvViewEdit::updateMarkerRect()
{
    if (m_page)
        viewport()->update(markerRepaintRect());
}

QString PvViewEdit::selectionStatusText() const
{
    if (!m_page || m_selectedItems.isEmpty())
        return QString();
    QString text;
    auto *first = dynamic_cast<PvItem *>(m_selectedItems.first());
    if (m_selectedItems.size() == 1 && first) {
        text = first->displayName();
        if (first->type() == PvItem::GroupKind)
            text += QStringLiteral(": ") + tr("%1 Elemente").arg(first->childItems().size(), 0, 10, QLatin1Char(' '));
    } else {
        text = tr("%1 Elemente").arg(m_selectedItems.size(), 0, 10, QLatin1Char(' '));
    }
    if (m_page->layers() && m_page->layers()->count() > 1) {
        if (m_editable && m_selectedItems.size() > 1 && selectionLayer() == -1) {
            text += tr(" in unterschiedlichen Ebenen");
        } else if (const PvLayer *layer = first ? first->layer() : nullptr) {
            if (layer->hasDefaultName())
                text += tr(" in ") + layer->name();
            else
                text += tr(" in Ebene %1").arg(layer->name());
        }
    }
    return text;
}

// ---- Tool-bar values ------------------------------------------------------------------------

namespace {

// The item that answers the shape values: the only selected one, else the node item when it
// is selected.
PvItem *shapeItem(const PvViewEdit *view, bool editable)
{
    const QList<QGraphicsItem *> &items = view->selectedItems();
    if (!view->page() || !editable)
        return nullptr;
    if (items.size() == 1)
        return dynamic_cast<PvItem *>(items.first());
    PvItem *node = view->nodeItem();
    return node && items.contains(node) ? node : nullptr;
}

} // namespace

double PvViewEdit::selectionXPos() const
{
    return hasSelection() ? toDisplayUnit(m_originPos.x()) : 0.0;
}

double PvViewEdit::selectionYPos() const
{
    return hasSelection() ? toDisplayUnit(m_originPos.y()) : 0.0;
}

double PvViewEdit::selectionWidth() const
{
    const QPolygonF frame = selectionPolygon();
    if (!hasSelection() || frame.size() < 2)
        return 0.0;
    return toDisplayUnit(QLineF(frame.at(0), frame.at(1)).length());
}

double PvViewEdit::selectionHeight() const
{
    const QPolygonF frame = selectionPolygon();
    if (!hasSelection() || frame.size() < 3)
        return 0.0;
    return toDisplayUnit(QLineF(frame.at(1), frame.at(2)).length());
}

int PvViewEdit::selectionOriginState() const
{
    return hasSelection() ? m_originState : 0;
}

double PvViewEdit::selectionTransformM11() const
{
    return hasSelection() ? m_selectedItems.first()->transform().m11() : 1.0;
}

double PvViewEdit::selectionTransformM12() const
{
    return hasSelection() ? m_selectedItems.first()->transform().m12() : 0.0;
}

double PvViewEdit::selectionTransformM21() const
{
    return hasSelection() ? m_selectedItems.first()->transform().m21() : 0.0;
}

double PvViewEdit::selectionTransformM22() const
{
    return hasSelection() ? m_selectedItems.first()->transform().m22() : 1.0;
}

double PvViewEdit::nodeXPos() const
{
    const bool valid = m_nodeIndex >= 0 && m_nodeItem && m_selectedItems.contains(m_nodeItem);
    return valid ? toDisplayUnit(m_nodeItem->nodePos(m_nodeIndex).x()) : PvItem::mixedValue;
}

double PvViewEdit::nodeYPos() const
{
    const bool valid = m_nodeIndex >= 0 && m_nodeItem && m_selectedItems.contains(m_nodeItem);
    return valid ? toDisplayUnit(m_nodeItem->nodePos(m_nodeIndex).y()) : PvItem::mixedValue;
}

double PvViewEdit::nodeDeltaX() const
{
    const bool valid = m_nodeIndex >= 0 && m_nodeItem && m_selectedItems.contains(m_nodeItem);
    if (!valid)
        return PvItem::mixedValue;
    const PvCurrentViewScope current(const_cast<PvViewEdit *>(this));
    return toDisplayUnit(PvItem::nodeDeltaX());
}

double PvViewEdit::nodeDeltaY() const
{
    const bool valid = m_nodeIndex >= 0 && m_nodeItem && m_selectedItems.contains(m_nodeItem);
    if (!valid)
        return PvItem::mixedValue;
    const PvCurrentViewScope current(const_cast<PvViewEdit *>(this));
    return toDisplayUnit(PvItem::nodeDeltaY());
}

double PvViewEdit::rectWidth() const
{
    const PvItem *item = shapeItem(this, m_editable);
    return item ? toDisplayUnit(item->width()) : PvItem::mixedValue;
}

double PvViewEdit::rectHeight() const
{
    const PvItem *item = shapeItem(this, m_editable);
    return item ? toDisplayUnit(item->height()) : PvItem::mixedValue;
}

double PvViewEdit::roundRectRadius() const
{
    const PvItem *item = shapeItem(this, m_editable);
    return item ? toDisplayUnit(item->radius()) : PvItem::mixedValue;
}

double PvViewEdit::ellipseStartAngle() const
{
    const PvItem *item = shapeItem(this, m_editable);
    return item ? item->startAngle() : PvItem::mixedValue;
}

double PvViewEdit::ellipseStopAngle() const
{
    const PvItem *item = shapeItem(this, m_editable);
    return item ? item->stopAngle() : PvItem::mixedValue;
}

void PvViewEdit::updateCurrentNode()
{
    if (m_nodeIndex >= 0)
        return;
    const PvCurrentViewScope current(this);
    for (int i = m_selectedItems.size() - 1; i >= 0; --i) {
        auto *item = dynamic_cast<PvItem *>(m_selectedItems.at(i));
        if (!item)
            continue;
        for (int node = item->nodeCount() - 1; node >= 0; --node) {
            if (item->isNodeSelected(node)) {
                setCurrentNode(item, node);
                return;
            }
        }
    }
    if (auto *first = m_selectedItems.isEmpty() ? nullptr : dynamic_cast<PvItem *>(m_selectedItems.first()))
        setCurrentNode(first, first->initialNode());
}

void PvViewEdit::updatePartnerNode()
{
    setReferenceNode(nullptr, -1);
    if (!m_nodeItem || m_nodeIndex < 0)
        return;
    const PvCurrentViewScope current(this);
    PvItem *candidateItem = nullptr;
    int candidateNode = -1;
    for (QGraphicsItem *selected : m_selectedItems) {
        auto *item = dynamic_cast<PvItem *>(selected);
        if (!item)
            continue;
        for (int node = 0; node < item->nodeCount(); ++node) {
            if (!item->isNodeSelected(node) || !item->isAnchorNode(node))
                continue;
            if (item == m_nodeItem && node == m_nodeIndex)
                continue;
            if (candidateItem) {
                // Two other selected nodes: no reference is the obvious one.
                setReferenceNode(nullptr, -1);
                return;
            }
            candidateItem = item;
            candidateNode = node;
        }
    }
    if (candidateItem)
        setReferenceNode(candidateItem, candidateNode);
    else
        setReferenceNode(m_nodeItem, m_nodeItem->referenceNode(m_nodeIndex));
}

// ---- Undo and redo texts ----------------------------------------------------------------------

QString PvViewEdit::undoText(bool plain) const
{
    const QString base = plain ? tr("Rückgängig") : tr("&Rückgängig");
    if (!m_page)
        return base;
    if (m_textEditItem)
        return m_textEditItem->canUndo() ? base + QStringLiteral(": ") + m_textEditItem->undoText() : base;
    PvDocument *document = this->document();
    const PvUndoManager *manager = document ? document->undoManager() : nullptr;
    if (!manager || !manager->stack() || !manager->stack()->canUndo())
        return base;
    return base + QStringLiteral(": ") + document->undoText();
}

bool PvViewEdit::canRedo() const
{
    if (!m_page)
        return false;
    if (m_textEditItem)
        return m_textEditItem->canRedo();
    PvDocument *document = this->document();
    const PvUndoManager *manager = document ? document->undoManager() : nullptr;
    if (!manager || !manager->stack())
        return false;
    // A merged step that undid itself silently leaves nothing to redo.
    if (manager->silentUndo() && manager->stack()->index() == manager->stack()->count() - 1)
        return false;
    return manager->stack()->canRedo();
}

QString PvViewEdit::redoText(bool plain) const
{
    const QString base = plain ? tr("Wiederherstellen") : tr("&Wiederherstellen");
    if (!canRedo())
        return base;
    const QString text = m_textEditItem ? m_textEditItem->redoText() : document()->redoText();
    return base + QStringLiteral(": ") + text;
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
    QList<PvItem *> items = selectedPvItems();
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

// ---- Arrange, align, rotate, reflect, size and transform ------------------------------------

namespace {

// The foot of the perpendicular from o onto the unbounded line through a and b; false for a
// side of length 0, which has no direction.
bool footPoint(const QPointF &a, const QPointF &b, const QPointF &o, QPointF *foot)
{
    const QLineF side(a, b);
    if (side.p1() == side.p2())
        return false;
    QLineF normal = QLineF::fromPolar(1.0, PvGeometry::normalizedAngle(side.angle() + 90.0));
    normal.translate(o);
    return side.intersects(normal, foot) != QLineF::NoIntersection;
}

// Both lines unbounded.
bool meet(const QLineF &a, const QLineF &b, QPointF *point)
{
    return a.intersects(b, point) != QLineF::NoIntersection;
}

// The four corners of a rectangle, top-left first, clockwise on screen.
QPolygonF cornersOf(const QRectF &rect)
{
    return QPolygonF({rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()});
}

} // namespace

void PvViewEdit::runSelectionMacro(const QString &text, bool recomputeOrigin, const std::function<void()> &work)
{
    beginOperation();
    beginMacro(text, false);
    work();
    endMacro();
    documentModified();
    endOperation(recomputeOrigin, true);
}

QList<PvItem *> PvViewEdit::selectedPvItems() const
{
    QList<PvItem *> items;
    for (QGraphicsItem *selected : m_selectedItems) {
        if (auto *item = dynamic_cast<PvItem *>(selected))
            items.append(item);
    }
    return items;
}

QPolygonF PvViewEdit::selectionFrame() const
{
    if ((Pv::selectionHandleFlags & 0x10) && m_singleItemPolygon.size() > 3)
        return m_singleItemPolygon;
    return cornersOf(m_selectionRect);
}

void PvViewEdit::renumberLevel(const QList<QGraphicsItem *> &order)
{
    for (int i = 0; i < order.size(); ++i) {
        if (auto *item = dynamic_cast<PvItem *>(order.at(i)))
            item->pushZValueCommand(i);
    }
}

namespace {

enum ArrangeMode { ToFront, ToBack, Forward, Backward, Reverse };

// The new stacking order of level (bottom first) with the selected items moved as mode says.
QList<QGraphicsItem *> arrangedLevel(const QList<QGraphicsItem *> &level, const QList<QGraphicsItem *> &selection,
                                     ArrangeMode mode)
{
    const QSet<QGraphicsItem *> selected(selection.begin(), selection.end());
    QList<QGraphicsItem *> result;
    const int n = level.size();
    switch (mode) {
    case ToFront:
    case ToBack:
        for (QGraphicsItem *item : level) {
            if (!selected.contains(item))
                result.append(item);
        }
        if (mode == ToFront)
            result.append(selection);
        else
            result = selection + result;
        break;
    case Forward:
        // Each run of selected items moves one place up, past the item directly above it.
        for (int i = 0; i < n;) {
            if (!selected.contains(level.at(i))) {
                result.append(level.at(i++));
                continue;
            }
            int k = i;
            while (k < n && selected.contains(level.at(k)))
                ++k;
            if (k < n)
                result.append(level.at(k));
            result.append(level.mid(i, k - i));
            i = k + 1;
        }
        break;
    case Backward:
        // The mirror image, built from the top down and turned round at the end.
        for (int a = n - 1; a >= 0;) {
            if (!selected.contains(level.at(a))) {
                result.append(level.at(a--));
                continue;
            }
            int i = a;
            while (i >= 0 && selected.contains(level.at(i)))
                --i;
            if (i >= 0)
                result.append(level.at(i));
            for (int j = a; j > i; --j)
                result.append(level.at(j));
            a = i - 1;
        }
        std::reverse(result.begin(), result.end());
        break;
    case Reverse:
        break;
    }
    return result;
}

} // namespace

void PvViewEdit::arrangeSelection(const char *text, int mode)
{
    if (!hasSelection())
        return;
    if (m_selectedItems.size() > 1 && selectionLayer() == -1) {
        showDifferentLayersMessage();
        return;
    }
    runSelectionMacro(tr(text), true, [this, mode] {
        if (mode != Reverse) {
            renumberLevel(arrangedLevel(currentLevelItems(), m_selectedItems, ArrangeMode(mode)));
            return;
        }
        const QList<PvItem *> items = selectedPvItems();
        QList<double> z;
        for (const PvItem *item : items)
            z.append(item->zValue());
        // The selection is sorted by z, so the ends swap inwards; the middle one stays.
        for (int k = 0; k < items.size(); ++k)
            items.at(k)->pushZValueCommand(z.at(items.size() - 1 - k));
    });
}

void PvViewEdit::arrangeToFront() { arrangeSelection(QT_TR_NOOP("Nach vorne setzen"), ToFront); }
void PvViewEdit::arrangeToBack() { arrangeSelection(QT_TR_NOOP("Nach hinten setzen"), ToBack); }
void PvViewEdit::arrangeForward() { arrangeSelection(QT_TR_NOOP("Eins nach vorne setzen"), Forward); }
void PvViewEdit::arrangeBackward() { arrangeSelection(QT_TR_NOOP("Eins nach hinten setzen"), Backward); }
void PvViewEdit::arrangeReverse() { arrangeSelection(QT_TR_NOOP("Zeichenreihenfolge umkehren"), Reverse); }

void PvViewEdit::alignSelection(const char *text, int edge)
{
    if (!hasSelection() || m_selectedItems.size() < 2)
        return;
    const QRectF s = m_selectionRect;
    runSelectionMacro(tr(text), true, [this, s, edge] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            const QRectF r = item->sceneOutlineRect(false);
            QPointF delta;
            switch (edge) {
            case Qt::AlignLeft: delta.setX(s.x() - r.x()); break;
            case Qt::AlignHCenter: delta.setX((s.x() + s.width() * 0.5) - (r.x() + r.width() * 0.5)); break;
            case Qt::AlignRight: delta.setX((s.x() + s.width()) - (r.x() + r.width())); break;
            case Qt::AlignTop: delta.setY(s.y() - r.y()); break;
            case Qt::AlignVCenter: delta.setY((s.y() + s.height() * 0.5) - (r.y() + r.height() * 0.5)); break;
            default: delta.setY((s.y() + s.height()) - (r.y() + r.height())); break;
            }
            item->dragMove(delta, true);
            item->endChange(true);
        }
    });
}

void PvViewEdit::alignLeft() { alignSelection(QT_TR_NOOP("Links ausrichten"), Qt::AlignLeft); }
void PvViewEdit::alignHCenter() { alignSelection(QT_TR_NOOP("Horizontal zentriert ausrichten"), Qt::AlignHCenter); }
void PvViewEdit::alignRight() { alignSelection(QT_TR_NOOP("Rechts ausrichten"), Qt::AlignRight); }
void PvViewEdit::alignTop() { alignSelection(QT_TR_NOOP("Oben ausrichten"), Qt::AlignTop); }
void PvViewEdit::alignVCenter() { alignSelection(QT_TR_NOOP("Vertikal zentriert ausrichten"), Qt::AlignVCenter); }
void PvViewEdit::alignBottom() { alignSelection(QT_TR_NOOP("Unten ausrichten"), Qt::AlignBottom); }

void PvViewEdit::alignToGuideLine(const char *text, int edge)
{
    if (!hasSelection() || !m_highlightedGuideLine)
        return;
    const PvGuideLine *guide = m_highlightedGuideLine;
    const double d = guide->angle();
    // Rising to the right on screen: the item touches the line with the corner nearest to it.
    const bool rising = (d > 0.0 && d <= 90.0) || (d > 180.0 && d <= 270.0);
    const QLineF guideLine = guide->line();
    const QPointF guidePos = guide->position();
    runSelectionMacro(tr(text), true, [this, edge, rising, guideLine, guidePos] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            const QRectF r = item->sceneOutlineRect(false);
            const double left = r.x();
            const double right = r.x() + r.width();
            const double top = r.y();
            const double bottom = r.y() + r.height();
            const auto whole = [](double v) { return std::trunc(v); };
            QLineF reference;
            switch (edge) {
            case Qt::AlignLeft: {
                const double y = whole(rising ? bottom : top);
                reference = QLineF(whole(left - 1.0), y, whole(right + 1.0), y);
                break;
            }
            case Qt::AlignRight: {
                const double y = whole(rising ? top : bottom);
                reference = QLineF(whole(left - 1.0), y, whole(right + 1.0), y);
                break;
            }
            case Qt::AlignHCenter: {
                const double y = top + r.height() * 0.5;
                reference = QLineF(left - 1.0, y, right + 1.0, y);
                break;
            }
            case Qt::AlignTop: {
                const double x = whole(rising ? right : left);
                reference = QLineF(x, whole(top - 1.0), x, whole(top + 1.0));
                break;
            }
            case Qt::AlignBottom: {
                const double x = whole(rising ? left : right);
                reference = QLineF(x, whole(top - 1.0), x, whole(top + 1.0));
                break;
            }
            default: {
                const double x = left + r.width() * 0.5;
                reference = QLineF(x, top - 1.0, x, top + 1.0);
                break;
            }
            }
            // A parallel guide line gives no crossing; its position is the target then.
            QPointF p = guidePos;
            QPointF crossing;
            if (meet(reference, guideLine, &crossing))
                p = crossing;
            QPointF delta;
            switch (edge) {
            case Qt::AlignLeft: delta.setX(p.x() - right); break;
            case Qt::AlignRight: delta.setX(p.x() - left); break;
            case Qt::AlignHCenter: delta.setX(p.x() - (left + r.width() * 0.5)); break;
            case Qt::AlignTop: delta.setY(p.y() - bottom); break;
            case Qt::AlignBottom: delta.setY(p.y() - top); break;
            default: delta.setY(p.y() - (top + r.height() * 0.5)); break;
            }
            item->dragMove(delta, true);
            item->endChange(true);
        }
    });
}

void PvViewEdit::alignLeftGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Links an Hilfslinie ausrichten"), Qt::AlignLeft);
}
void PvViewEdit::alignHCenterGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Horizontal zentriert an Hilfslinie ausrichten"), Qt::AlignHCenter);
}
void PvViewEdit::alignRightGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Rechts an Hilfslinie ausrichten"), Qt::AlignRight);
}
void PvViewEdit::alignTopGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Oben an Hilfslinie ausrichten"), Qt::AlignTop);
}
void PvViewEdit::alignVCenterGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Vertikal zentriert an Hilfslinie ausrichten"), Qt::AlignVCenter);
}
void PvViewEdit::alignBottomGuideLine()
{
    alignToGuideLine(QT_TR_NOOP("Unten an Hilfslinie ausrichten"), Qt::AlignBottom);
}

void PvViewEdit::rotateSelection(double angle)
{
    if (angle == 0.0 || !hasSelection())
        return;
    const QString text = angle > 0.0 ? tr("Um %1° nach rechts drehen").arg(angle)
                                     : tr("Um %1° nach links drehen").arg(-angle);
    // The origin stays where it is, so that further turns use the same centre.
    runSelectionMacro(text, false, [this, angle] {
        setRotationAngle(m_rotationAngle + angle);
        const QPointF origin = m_originPos;
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->rotate(item->sceneOutlineRect(false), origin, angle);
            item->endChange(true);
        }
    });
}

void PvViewEdit::angleRotate90Left() { rotateSelection(-90.0); }
void PvViewEdit::angleRotate90Right() { rotateSelection(90.0); }
void PvViewEdit::angleRotateLeft(double angle) { rotateSelection(-angle); }
void PvViewEdit::angleRotateRight(double angle) { rotateSelection(angle); }

void PvViewEdit::angleSet(double angle)
{
    if (!hasSelection())
        return;
    if (angle < 0.0)
        angle += 360.0;
    runSelectionMacro(tr("Winkel auf %1 ändern").arg(angle), m_selectedItems.size() == 1, [this, angle] {
        const double delta = angle - m_rotationAngle;
        setRotationAngle(angle);
        const QPointF origin = m_originPos;
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->rotate(item->sceneOutlineRect(false), origin, delta);
            item->endChange(true);
        }
    });
}

void PvViewEdit::reflectHoriz()
{
    if (!hasSelection())
        return;
    const QRectF s = m_selectionRect;
    // A negative height trades top and bottom corners: the mirror image about the line y = oy.
    const QRectF t(s.x(), 2.0 * m_originPos.y() - s.y(), s.width(), -s.height());
    runSelectionMacro(tr("Horizontal spiegeln"), true, [this, s, t] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->setPolygon(cornersOf(s), cornersOf(t));
            item->endChange(true);
        }
    });
}

void PvViewEdit::reflectVert()
{
    if (!hasSelection())
        return;
    const QRectF s = m_selectionRect;
    const QRectF t(2.0 * m_originPos.x() - s.x(), s.y(), -s.width(), s.height());
    runSelectionMacro(tr("Vertikal spiegeln"), true, [this, s, t] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->setPolygon(cornersOf(s), cornersOf(t));
            item->endChange(true);
        }
    });
}

void PvViewEdit::scaleSelection(const QString &text, double factor)
{
    if (qFuzzyCompare(factor, 1.0) || !hasSelection())
        return;
    const QPolygonF p = selectionFrame();
    if (p.size() < 4)
        return;
    const QPointF o = m_originPos;
    // Each side is scaled along itself about the foot of the perpendicular from the origin.
    const int ends[4][2] = {{0, 1}, {2, 3}, {1, 2}, {0, 3}}; // sides A, B, C, D
    QPointF scaled[4][2];
    for (int side = 0; side < 4; ++side) {
        const QPointF a = p.at(ends[side][0]);
        const QPointF b = p.at(ends[side][1]);
        QPointF foot;
        if (!footPoint(a, b, o, &foot))
            return;
        scaled[side][0] = foot + (a - foot) * factor;
        scaled[side][1] = foot + (b - foot) * factor;
    }
    // The new sides run through the scaled ends of their neighbours.
    const QLineF sideA(scaled[3][0], scaled[2][0]); // D0', C1'
    const QLineF sideB(scaled[3][1], scaled[2][1]); // D3', C2'
    const QLineF sideC(scaled[0][1], scaled[1][0]); // A1', B2'
    const QLineF sideD(scaled[0][0], scaled[1][1]); // A0', B3'
    QPointF q0, q1, q2, q3;
    if (!meet(sideA, sideD, &q0) || !meet(sideA, sideC, &q1) || !meet(sideB, sideC, &q2)
        || !meet(sideB, sideD, &q3))
        return;
    const QPolygonF q({q0, q1, q2, q3});
    runSelectionMacro(text, true, [this, p, q] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->setPolygon(p, q);
            item->endChange(true);
        }
    });
}

void PvViewEdit::sizeDouble() { scaleSelection(tr("Auf das Doppelte vergrößern"), 2.0); }
void PvViewEdit::sizeHalf() { scaleSelection(tr("Auf die Hälfte verkleinern"), 0.5); }
void PvViewEdit::sizeUp(double factor) { scaleSelection(tr("Um Faktor %1 vergrößern").arg(factor), factor); }

void PvViewEdit::sizeDown(double factor)
{
    // A factor of 0 would scale by infinity; such a value comes from no tool-bar field.
    if (factor == 0.0 || !std::isfinite(factor))
        return;
    scaleSelection(tr("Um Faktor %1 verkleinern").arg(factor), 1.0 / factor);
}

void PvViewEdit::setSelectionPosition(const char *text, double value, bool x)
{
    // Written so that a value that is no number is refused too.
    if (!hasSelection() || !(value >= -2000.0 && value <= 2000.0))
        return;
    const double v = fromDisplayUnit(value);
    const QPointF delta = x ? QPointF(v - m_originPos.x(), 0.0) : QPointF(0.0, v - m_originPos.y());
    runSelectionMacro(tr(text), true, [this, delta] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->dragMove(delta, true);
            item->endChange(true);
        }
    });
}

void PvViewEdit::sizeSetXPos(double xPos) { setSelectionPosition(QT_TR_NOOP("X-Position ändern"), xPos, true); }
void PvViewEdit::sizeSetYPos(double yPos) { setSelectionPosition(QT_TR_NOOP("Y-Position ändern"), yPos, false); }

void PvViewEdit::setSelectionSize(const char *text, double value, bool width)
{
    if (!hasSelection() || !(value >= 0.001))
        return;
    const double length = fromDisplayUnit(value);
    const QPolygonF p = selectionFrame();
    if (p.size() < 4)
        return;
    const QPointF o = m_originPos;
    QPolygonF q = p.mid(0, 4);
    // The width sides are A (0, 1) and B (2, 3), the height sides C (1, 2) and D (0, 3); each
    // gets the length about the foot of the perpendicular from the origin.
    const int ends[2][2] = {{0, 1}, {2, 3}};
    const int heightEnds[2][2] = {{1, 2}, {0, 3}};
    for (int side = 0; side < 2; ++side) {
        const int i = width ? ends[side][0] : heightEnds[side][0];
        const int j = width ? ends[side][1] : heightEnds[side][1];
        QPointF foot;
        if (!footPoint(p.at(i), p.at(j), o, &foot))
            return;
        const double ratio = length / QLineF(p.at(i), p.at(j)).length();
        q[i] = foot + (p.at(i) - foot) * ratio;
        q[j] = foot + (p.at(j) - foot) * ratio;
    }
    const QPolygonF from = p.mid(0, 4);
    runSelectionMacro(tr(text), true, [this, from, q] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->setPolygon(from, q);
            item->endChange(true);
        }
    });
}

void PvViewEdit::sizeSetWidth(double width) { setSelectionSize(QT_TR_NOOP("Breite ändern"), width, true); }
void PvViewEdit::sizeSetHeight(double height) { setSelectionSize(QT_TR_NOOP("Höhe ändern"), height, false); }

void PvViewEdit::transformReset()
{
    if (!hasSelection())
        return;
    runSelectionMacro(tr("Transformation zurücksetzen"), true, [this] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->resetTransform();
            item->endChange(true);
        }
    });
}

void PvViewEdit::transformSet(QTransform trans)
{
    if (!hasSelection())
        return;
    runSelectionMacro(tr("Transformation setzen"), true, [this, trans] {
        for (PvItem *item : selectedPvItems()) {
            item->beginChange();
            item->applyTransform(trans);
            item->endChange(true);
        }
    });
}

// ---- Operations completed by later parts of the edit view ----------------------------------
// They exist with their final signatures so that the main window can connect them now.

void PvViewEdit::applyCurrentStyle(Pv::StyleState kind, const QString &text, bool leaveEditMode, bool focusItem)
{
    if (!m_editable)
        return;
    auto has = [kind](const PvItem *item) {
        return kind == Pv::StylePen ? item->hasPen() : kind == Pv::StyleBrush ? item->hasBrush() : item->hasFont();
    };
    auto push = [this, kind](PvItem *item) {
        if (kind == Pv::StylePen)
            item->pushPenCommand(m_currentPen);
        else if (kind == Pv::StyleBrush)
            item->pushBrushCommand(m_currentBrush);
        else
            item->pushFontCommand(m_currentFont);
    };
    const bool defined =
        kind == Pv::StylePen ? m_penDefined : kind == Pv::StyleBrush ? m_brushDefined : m_fontDefined;
    bool bracketOpen = false;
    if (m_selectedItems.size() == 1) {
        pushCurrentView();
        auto *item = dynamic_cast<PvItem *>(m_selectedItems.first());
        // A text being typed that is still empty keeps its editor.
        if (item && item->isValid() && leaveEditMode)
            endTextEdit();
        if (m_operationDepth == 0)
            updateSelectionRect();
        ++m_operationDepth;
        m_heldItem = nullptr;
        bracketOpen = true;
        if (m_selectedItems.size() == 1) {
            if (auto *still = dynamic_cast<PvItem *>(m_selectedItems.first())) {
                beginMacro(text, true);
                push(still);
                endMacro();
                documentModified();
            }
        }
        if (focusItem) {
            setFocus();
            if (m_itemInProgress) {
                pushCurrentView();
                m_itemInProgress->setFocus(Qt::OtherFocusReason);
                popCurrentView();
            }
        }
    } else if (m_selectedItems.size() > 1 && defined) {
        beginOperation();
        bracketOpen = true;
        beginMacro(text, true);
        const QList<QGraphicsItem *> selected = m_selectedItems;
        for (QGraphicsItem *graphicsItem : selected) {
            auto *item = dynamic_cast<PvItem *>(graphicsItem);
            if (item && has(item))
                push(item);
        }
        endMacro();
        documentModified();
    }
    if (bracketOpen) {
        if (m_operationDepth > 0)
            --m_operationDepth;
        // The current value stays as set: it is not recomputed from the items.
        if (m_operationDepth == 0)
            updateSelection(3, false);
        popCurrentView();
    }
    m_styleState = kind;
    m_lastStyleState = kind;
}

void PvViewEdit::setCurPen(QString text)
{
    applyCurrentStyle(Pv::StylePen, text, true, false);
}

namespace {

// The clamps of the style fields compare as unsigned numbers, so negative codes fall back too.
template <typename T>
T clampedCode(T value, unsigned highest, T fallback)
{
    return unsigned(value) > highest ? fallback : value;
}

} // namespace

void PvViewEdit::setCurPenStyle(PvPen::PenStyle style)
{
    m_currentPen.style = clampedCode(style, 8, PvPen::SolidLine);
    setCurPen(tr("Linientyp ändern"));
}

void PvViewEdit::setCurPenWidth(double width)
{
    // 20 scene units are 5 mm; 0 is the undefined width.
    m_currentPen.width = width > 20.0 ? 20.0 : width > 0.0 ? width : 0.0;
    setCurPen(tr("Linienstärke ändern"));
}

void PvViewEdit::setCurPenColor(QColor color)
{
    if (color != Pv::noColor)
        m_currentPen.color = color;
    setCurPen(tr("Linienfarbe ändern"));
}

void PvViewEdit::setCurPenBkColor(QColor bkColor)
{
    m_currentPen.bkColor = bkColor;
    setCurPen(tr("Linienhintergrundfarbe ändern"));
}

void PvViewEdit::setCurPenTransparency(int transparency)
{
    QColor color = m_currentPen.color;
    color.setAlpha(transparency);
    if (color != Pv::noColor)
        m_currentPen.color = color;
    m_currentPen.bkColor.setAlpha(transparency);
    setCurPen(tr("Linientransparenz ändern"));
}

void PvViewEdit::setCurPenCap(PvPen::PenCapStyle cap)
{
    m_currentPen.cap = clampedCode(cap, 3, PvPen::RoundCap);
    setCurPen(tr("Linienenden ändern"));
}

void PvViewEdit::setCurPenJoin(PvPen::PenJoinStyle join)
{
    m_currentPen.join = clampedCode(join, 3, PvPen::RoundJoin);
    setCurPen(tr("Linienverbindung ändern"));
}

void PvViewEdit::setCurPenAntialiasing(PvPen::PenAntialiasing antialiasing)
{
    m_currentPen.antialiasing = clampedCode(antialiasing, 3, PvPen::AlwaysSmooth);
    setCurPen(tr("Linienkantenglättung ändern"));
}

void PvViewEdit::setCurBrush(QString text)
{
    applyCurrentStyle(Pv::StyleBrush, text, true, false);
}

void PvViewEdit::setCurBrushStyle(PvBrush::BrushStyle style)
{
    const PvBrush::BrushStyle old = m_currentBrush.style;
    if (style == old)
        return;
    // The colours follow the style, so that a new fill shows at once; alpha is not compared.
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const bool isWhite = Pv::sameRgb(m_currentBrush.color, white);
    const bool isBlack = Pv::sameRgb(m_currentBrush.color, black);
    auto setColor = [this](const QColor &c) { m_currentBrush.setColorUnlessNone(c); };
    if (old == PvBrush::NoFill && style == PvBrush::SolidFill) {
        setColor(white);
    } else if (old == PvBrush::NoFill && (style == PvBrush::PatternFill || style == PvBrush::GradientFill)) {
        setColor(black);
    } else if (old == PvBrush::SolidFill && style == PvBrush::PatternFill && isWhite) {
        setColor(black);
        m_currentBrush.bkColor = Pv::noColor;
    } else if (old == PvBrush::SolidFill && style == PvBrush::GradientFill && isWhite) {
        setColor(black);
        m_currentBrush.bkColor = white;
    } else if ((old == PvBrush::PatternFill || old == PvBrush::GradientFill) && style == PvBrush::SolidFill
               && isBlack) {
        setColor(white);
    } else if (old == PvBrush::GradientFill && style == PvBrush::PatternFill && isBlack) {
        m_currentBrush.bkColor = Pv::noColor;
    }
    m_currentBrush.style = clampedCode(style, 5, PvBrush::SolidFill);
    setCurBrush(tr("Flächentyp ändern"));
}

void PvViewEdit::setCurBrushColor(QColor color)
{
    if (color != Pv::noColor)
        m_currentBrush.color = color;
    setCurBrush(tr("Flächenfarbe ändern"));
}

void PvViewEdit::setCurBrushPatternColor(QColor color)
{
    // The hatch colour is the brush colour.
    if (color != Pv::noColor)
        m_currentBrush.color = color;
    setCurBrush(tr("Schraffurfarbe ändern"));
}

void PvViewEdit::setCurBrushPatternBkColor(QColor bkColor)
{
    m_currentBrush.bkColor = bkColor;
    setCurBrush(tr("Schraffurhintergrundfarbe ändern"));
}

void PvViewEdit::setCurBrushGradientColors(bool singleColor)
{
    m_currentBrush.setSingleColor(singleColor);
    setCurBrush(singleColor ? tr("Eine Farbe") : tr("Zwei Farben"));
}

void PvViewEdit::setCurBrushGradientColor1(QColor color)
{
    color.setAlpha(m_currentBrush.color.alpha());
    if (color != Pv::noColor)
        m_currentBrush.color = color;
    setCurBrush(tr("Farbverlauf 1. Farbe ändern"));
}

void PvViewEdit::setCurBrushGradientColor2(QColor color)
{
    m_currentBrush.bkColor = color;
    setCurBrush(tr("Farbverlauf 2. Farbe ändern"));
}

void PvViewEdit::setCurBrushGradientLightness(QColor color)
{
    // The lightness box delivers a grey of alpha 128, the one-colour marker.
    m_currentBrush.bkColor = color;
    setCurBrush(tr("Helligkeit der 2. Farbe ändern"));
}

void PvViewEdit::setCurBrushTransparency(int transparency)
{
    QColor color = m_currentBrush.color;
    color.setAlpha(transparency);
    if (color != Pv::noColor)
        m_currentBrush.color = color;
    setCurBrush(tr("Flächentransparenz ändern"));
}

void PvViewEdit::setCurBrushPattern(PvBrush::PatternStyle patternStyle)
{
    m_currentBrush.pattern = clampedCode(patternStyle, 14, PvBrush::BDiagPattern);
    setCurBrush(tr("Schraffurtyp ändern"));
}

void PvViewEdit::setCurBrushGradientDirection(PvBrush::GradientDirection gradientDirection)
{
    m_currentBrush.setGradientDirection(gradientDirection);
    setCurBrush(tr("Farbverlaufrichtung ändern"));
}

void PvViewEdit::setCurBrushGradient(PvBrush::GradientStyle gradientStyle)
{
    m_currentBrush.setFillCode(gradientStyle);
    setCurBrush(tr("Farbverlauftyp ändern"));
}

void PvViewEdit::setCurBrushTexture(PvBrush::TextureStyle textureStyle)
{
    m_currentBrush.texture = clampedCode(textureStyle, 32, PvBrush::TextureStyle(22));
    setCurBrush(tr("Texturtyp ändern"));
}

void PvViewEdit::setCurFont(QString text, bool leaveEditMode, bool focusItem)
{
    applyCurrentStyle(Pv::StyleFont, text, leaveEditMode, focusItem);
}

void PvViewEdit::applyFontField(const std::function<void(PvFont &)> &store, const QString &text,
                                bool leaveEditMode, bool focusItem)
{
    const PvFont saved = m_currentFont;
    m_currentFont.setUndefined();
    store(m_currentFont);
    setCurFont(text, leaveEditMode, focusItem);
    m_currentFont = saved;
    store(m_currentFont);
}

void PvViewEdit::setCurFontFamily(QString family, bool focusItem)
{
    applyFontField([&](PvFont &f) { f.family = family; }, tr("Schriftart ändern"), false, focusItem);
}

void PvViewEdit::setCurFontPixelSize(float pixelSize, bool focusItem)
{
    applyFontField([&](PvFont &f) { f.pixelSize = pixelSize; }, tr("Schriftgrad ändern"), false, focusItem);
}

void PvViewEdit::setCurFontForeground(QColor foreground)
{
    applyFontField([&](PvFont &f) { f.foreground = foreground; }, tr("Schriftfarbe ändern"), false, true);
}

void PvViewEdit::setCurFontBackground(QColor background)
{
    applyFontField([&](PvFont &f) { f.background = background; }, tr("Schrifthintergrund ändern"), false, true);
}

void PvViewEdit::setCurFontBold(char bold)
{
    applyFontField([&](PvFont &f) { f.bold = quint8(bold); },
                   bold ? tr("Schrift fett") : tr("Schrift nicht fett"), false, true);
}

void PvViewEdit::setCurFontItalic(char italic)
{
    applyFontField([&](PvFont &f) { f.italic = quint8(italic); },
                   italic ? tr("Schrift kursiv") : tr("Schrift nicht kursiv"), false, true);
}

void PvViewEdit::setCurFontUnderline(char underline)
{
    applyFontField([&](PvFont &f) { f.underline = quint8(underline); },
                   underline ? tr("Schrift unterstrichen") : tr("Schrift nicht unterstrichen"), false, true);
}

void PvViewEdit::setCurFontNarrow(char narrow)
{
    applyFontField([&](PvFont &f) { f.stretch = narrow ? 75 : 100; },
                   narrow ? tr("Schriftbreite schmal") : tr("Schriftbreite normal"), false, true);
}

void PvViewEdit::setCurFontHAlign(Qt::Alignment hAlign)
{
    // The text follows the unmasked value.
    QString text;
    switch (int(hAlign)) {
    case 1: text = tr("Text links"); break;
    case 2: text = tr("Text rechts"); break;
    case 4: text = tr("Text zentriert"); break;
    case 8: text = tr("Text block"); break;
    default: text = tr("Textausrichtung"); break;
    }
    applyFontField([&](PvFont &f) { f.hAlign = int(hAlign) & 0xF; }, text, false, true);
}

void PvViewEdit::setCurFontVAlign(Qt::Alignment vAlign)
{
    QString text;
    switch (int(vAlign)) {
    case 0x20: text = tr("Text oben"); break;
    case 0x40: text = tr("Text unten"); break;
    case 0x80: text = tr("Text mittig"); break;
    default: text = tr("Textausrichtung"); break;
    }
    applyFontField([&](PvFont &f) { f.vAlign = int(vAlign) & 0xE0; }, text, false, true);
}

void PvViewEdit::setCurFontVerticalAlign(QTextCharFormat::VerticalAlignment verticalAlign)
{
    QString text;
    switch (int(verticalAlign)) {
    case 0: text = tr("Text normal"); break;
    case 1: text = tr("Text hochstellen"); break;
    case 2: text = tr("Text tiefstellen"); break;
    default: text = tr("Textposition"); break;
    }
    applyFontField([&](PvFont &f) { f.verticalAlign = int(verticalAlign); }, text, false, true);
}

void PvViewEdit::setCurFontFixedSize(char fixedSize)
{
    applyFontField([&](PvFont &f) { f.fixedSize = quint8(fixedSize); },
                   fixedSize ? tr("Textzelle fixiert") : tr("Textzelle nicht fixiert"), true, false);
}

void PvViewEdit::moveItemOrigin(PvItem *item, const std::function<QPointF()> &move)
{
    beginMacro(tr("Ursprung verschieben"), false);
    item->beginChange();
    m_originPos = move();
    const int index = item->originHandleIndex();
    m_originState = Pv::OriginState(index >= 0 && index <= 8 ? index + 1 : 0);
    item->endChange(true);
    endMacro();
    documentModified();
}

void PvViewEdit::setOriginPos(double x, double y)
{
    if (!hasSelection())
        return;
    const QPointF point(fromDisplayUnit(x), fromDisplayUnit(y));
    beginOperation();
    const bool single = m_selectedItems.size() == 1;
    if (single) {
        if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first()))
            moveItemOrigin(item, [&] { return item->setOrigin(point); });
    } else {
        // The origin of several items is view state: nothing is recorded.
        m_originPos = point;
        m_originState = Pv::OriginState(handleAt(point));
    }
    setRotationAngle(m_rotationAngle);
    endOperation(single, true);
}

void PvViewEdit::setOriginState(Pv::OriginState originState)
{
    if (!hasSelection() || originState == 0)
        return;
    beginOperation();
    const bool single = m_selectedItems.size() == 1;
    if (single) {
        if (auto *item = dynamic_cast<PvItem *>(m_selectedItems.first()))
            moveItemOrigin(item, [&] { return item->moveOriginToHandle(int(originState)); });
    } else {
        originStatePos(int(originState), m_originPos);
        m_originState = originState;
    }
    setRotationAngle(m_rotationAngle);
    endOperation(single, true);
}

double PvViewEdit::effectiveDpi(double dpi) const
{
    // As setDpi treats the request: nothing for 0, whole percents within the limits.
    if (std::fabs(dpi) <= 1e-12)
        return m_dpi;
    return qBound(minDpi, qRound(dpi / baseDpi * 100.0) / 100.0 * baseDpi, maxDpi);
}

QRectF PvViewEdit::visibleSceneRect() const
{
    const QRect area = viewport()->geometry();
    return QRectF(mapToScene(QPoint(0, 0)),
                  mapToScene(QPoint(area.right() - area.left() + 1, area.bottom() - area.top() + 1)));
}

void PvViewEdit::ensureSelectionVisible()
{
    if (m_editable && !m_selectedItems.isEmpty())
        ensureVisible(m_selectionBoundingRect, 10, 10);
}

void PvViewEdit::zoomMinus()
{
    const int p = qRound(m_dpi / baseDpi * 100.0);
    const int step = p < 201 ? 10 : p < 501 ? 20 : p < 1001 ? 50 : 100;
    zoomDpi(baseDpi * (p - step) / 100.0, nullptr);
    setFocus();
}

void PvViewEdit::zoomPlus()
{
    const int p = qRound(m_dpi / baseDpi * 100.0);
    const int step = p < 199 ? 10 : p < 499 ? 20 : p < 999 ? 50 : 100;
    zoomDpi(baseDpi * (p + step) / 100.0, nullptr);
    setFocus();
}

void PvViewEdit::zoomMinusCursor()
{
    zoomWheel(mapFromGlobal(QCursor::pos()), -1);
}

void PvViewEdit::zoomPlusCursor()
{
    zoomWheel(mapFromGlobal(QCursor::pos()), 1);
}

void PvViewEdit::zoomDpi(double dpi, QPointF *pos)
{
    if (!m_page)
        return;
    const double target = effectiveDpi(dpi);
    if (qFuzzyCompare(target, m_dpi))
        return;
    const QPointF centre = pos ? *pos : visibleSceneRect().center();
    viewport()->setUpdatesEnabled(false);
    m_page->pushViewHistory(m_dpi, horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_page->settings().zoomState = 0;
    setDpi(target);
    centerOn(centre);
    ensureSelectionVisible();
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::zoomRect(QRectF rect)
{
    // An empty rectangle (no items, a click without a band) has no resolution to fit.
    if (!m_page || !(rect.width() > 0.0) || !(rect.height() > 0.0))
        return;
    const QRect area = viewport()->geometry();
    const double w = area.right() - area.left() + 1;
    const double h = area.bottom() - area.top() + 1;
    const double target = effectiveDpi(qMin(h / rect.height(), w / rect.width()) * baseDpi);
    if (qFuzzyCompare(target, m_dpi))
        return;
    viewport()->setUpdatesEnabled(false);
    m_page->pushViewHistory(m_dpi, horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_page->settings().zoomState = 0;
    setDpi(target);
    centerOn(rect.center());
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::zoomWheel(QPoint pos, int steps)
{
    if (!m_page)
        return;
    const double target = effectiveDpi(qBound(minDpi, m_dpi + m_dpi / 10.0 * steps, maxDpi));
    if (qFuzzyCompare(target, m_dpi))
        return;
    const QPointF s = mapToScene(pos);
    viewport()->setUpdatesEnabled(false);
    m_page->pushViewHistory(m_dpi, horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_page->settings().zoomState = 0;
    setDpi(target);
    // The scene point under the pointer stays there (scroll values are scene units times scale).
    horizontalScrollBar()->setValue(int(s.x() * m_scale - pos.x()));
    verticalScrollBar()->setValue(int(s.y() * m_scale - pos.y()));
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::zoomPrev()
{
    stepViewHistory(&PvPage::viewBack);
}

void PvViewEdit::zoomNext()
{
    stepViewHistory(&PvPage::viewForward);
}

void PvViewEdit::stepViewHistory(bool (PvPage::*step)(double &dpi, int &hScroll, int &vScroll))
{
    if (!m_page)
        return;
    double d = m_dpi;
    int h = horizontalScrollBar()->value();
    int v = verticalScrollBar()->value();
    if (!(m_page->*step)(d, h, v))
        return;
    viewport()->setUpdatesEnabled(false);
    m_page->settings().zoomState = 0;
    setDpi(d);
    horizontalScrollBar()->setValue(h);
    verticalScrollBar()->setValue(v);
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::zoom1_1()
{
    if (!m_page)
        return;
    const double target = Pv::hostProcessId != 0 ? hostedDpi : baseDpi;
    if (qFuzzyCompare(target, m_dpi))
        return;
    const QRectF visible = visibleSceneRect();
    viewport()->setUpdatesEnabled(false);
    updateSceneRect(true);
    m_page->pushViewHistory(m_dpi, horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_page->settings().zoomState = 0;
    const bool zoomingIn = target > m_dpi;
    setDpi(target);
    if (zoomingIn) {
        centerOn(visible.center());
    } else {
        const QSizeF size = pageSize();
        centerOn(size.width() / 2.0, size.height() / 2.0);
        ensureVisible(visible, 10, 10);
    }
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::fitPage(int mode)
{
    if (!m_page)
        return;
    const QRect area = viewport()->geometry();
    const double w = area.right() - area.left() + 1;
    const double h = area.bottom() - area.top() + 1;
    const double m = pageMargin();
    const QSizeF size = pageSize();
    // A paper without extent has no resolution that fits it.
    if (!(size.width() > 0.0) || !(size.height() > 0.0))
        return;
    const double byWidth = (w - 2 * m) / size.width() * baseDpi;
    const double byHeight = (h - 2 * m) / size.height() * baseDpi;
    const double target = mode == 2 ? qMin(byHeight, byWidth) : mode == 3 ? byWidth : byHeight;
    viewport()->setUpdatesEnabled(false);
    if (!qFuzzyCompare(effectiveDpi(target), m_dpi)) {
        updateSceneRect(true);
        m_page->pushViewHistory(m_dpi, horizontalScrollBar()->value(), verticalScrollBar()->value());
        m_page->settings().zoomState = mode;
        setDpi(target);
    }
    if (mode != 4)
        centerPageHorizontally();
    if (mode != 3)
        centerPageVertically();
    if (mode != 2)
        ensureSelectionVisible();
    viewport()->setUpdatesEnabled(true);
    emit zoomChanged();
}

void PvViewEdit::zoomPage()
{
    fitPage(2);
}

void PvViewEdit::zoomPageWidth()
{
    fitPage(3);
}

void PvViewEdit::zoomPageHeight()
{
    fitPage(4);
}

void PvViewEdit::zoomSelection()
{
    if (!m_page || !m_editable || m_selectedItems.isEmpty())
        return;
    updateSceneRect(true);
    zoomRect(m_selectionBoundingRect);
}

void PvViewEdit::zoomAll()
{
    if (!m_page)
        return;
    updateSceneRect(true);
    zoomRect(m_page->itemsOutlineRect());
}

void PvViewEdit::reapplyZoomMode()
{
    if (!m_page)
        return;
    updateSceneRect(false);
    switch (m_page->settings().zoomState) {
    case 2: zoomPage(); break;
    case 3: zoomPageWidth(); break;
    case 4: zoomPageHeight(); break;
    default: break;
    }
}

void PvViewEdit::fitPageToBackgroundImage()
{
    m_backgroundImageDpi = 0.0;
    if (m_page && Pv::hostBackgroundImage && !Pv::hostBackgroundImage->isNull()) {
        // One host pixel is 1 / 0.8 scene unit, a scene unit 0.25 mm.
        double w = Pv::hostBackgroundImage->width() / 0.8 * 0.25;
        double h = Pv::hostBackgroundImage->height() / 0.8 * 0.25;
        w = qMax(10.0, qMin(w, 2000.0));
        h = qMax(10.0, qMin(h, 2000.0));
        PvPageSettings &settings = m_page->settings();
        settings.paperSize = 30; // QPrinter::Custom
        settings.paperWidth = w * 4.0;
        settings.paperHeight = h * 4.0;
        updateSceneRect(false);
    }
    invalidate();
}

void PvViewEdit::undo()
{
    if (!m_page)
        return;
    if (m_textEditItem && m_textEditItem->canUndo()) {
        const PvCurrentViewScope current(this);
        m_textEditItem->undo();
        updateCurrentStyle(false);
        return;
    }
    PvDocument *document = this->document();
    PvUndoManager *manager = document ? document->undoManager() : nullptr;
    if (!manager || !manager->stack() || !manager->stack()->canUndo())
        return;
    endTextEdit();
    beginOperation();
    document->undo();
    endOperation(true, true);
    ++PvCommand::macroCounter;
    invalidate();
    documentModified();
}

void PvViewEdit::redo()
{
    if (!m_page)
        return;
    if (m_textEditItem && m_textEditItem->canRedo()) {
        const PvCurrentViewScope current(this);
        m_textEditItem->redo();
        updateCurrentStyle(false);
        return;
    }
    PvDocument *document = this->document();
    PvUndoManager *manager = document ? document->undoManager() : nullptr;
    if (!manager || !manager->stack())
        return;
    QUndoStack *stack = manager->stack();
    if ((manager->silentUndo() && stack->index() == stack->count() - 1) || !stack->canRedo())
        return;
    endTextEdit();
    beginOperation();
    document->redo();
    endOperation(true, true);
    ++PvCommand::macroCounter;
    invalidate();
    documentModified();
}

// ---- Clipboard, duplicate and drops ------------------------------------------------------------

namespace {

// Clipboard pictures are drawn at 96 dpi and only for selections up to this size (scene units).
constexpr double clipboardLimit = 4096.0;
constexpr double clipboardDpi = 96.0;

// The wait cursor of long operations; nested brackets set and restore it once.
struct WaitCursor
{
    WaitCursor()
    {
        if (PvApplication::waitCursorCount++ == 0)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (PvApplication::waitCursorCount > 0 && --PvApplication::waitCursorCount == 0)
            QGuiApplication::restoreOverrideCursor();
    }
};

bool fitsClipboard(const QRectF &r)
{
    return r.width() > 0.0 && r.width() <= clipboardLimit && r.height() > 0.0 && r.height() <= clipboardLimit;
}

} // namespace

QByteArray PvViewEdit::selectionFragment() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite | QIODevice::Text);
    {
        PvXmlStreamWriter writer(&buffer);
        // Children of an open group travel with their scene positions.
        writer.setRelativeItem(m_openGroup);
        writer.writeHeader();
        writer.writePointElement(PvXmlKeywords::SelectionPos, m_selectionRect.topLeft());
        writer.writeStartElement(PvXmlKeywords::Items);
        for (PvItem *item : selectedPvItems())
            item->writeElement(writer);
        writer.writeEndElement();
        writer.writeEndElement();
        writer.writeEndDocument();
    }
    buffer.close();
    return bytes;
}

QList<PvItem *> PvViewEdit::readFragment(const QByteArray &bytes, const QPointF &scenePos, QString *error)
{
    QList<PvItem *> created;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    PvXmlStreamReader reader(&buffer, QString());
    if (reader.readHeader(false) && reader.readStartElement(PvXmlKeywords::SelectionPos)) {
        const QPointF offset = scenePos - reader.readPoint();
        if (reader.readStartElement(PvXmlKeywords::Items))
            PvPage::readItems(reader, m_page->scene(), m_openGroup, &offset, &created, nextZValue());
    }
    if (error)
        *error = reader.hasError() ? reader.errorMessage() : QString();
    return created;
}

bool PvViewEdit::copySelection()
{
    if (!m_page)
        return false;
    if (m_textEditItem) {
        const PvCurrentViewScope current(this);
        m_textEditItem->copy();
        return true;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!m_editable || m_selectedItems.isEmpty() || !clipboard)
        return false;
    const WaitCursor wait;
    clipboard->clear(QClipboard::Clipboard);
    auto *data = new QMimeData;
    data->setData(PvXmlKeywords::fragmentMimeType(), selectionFragment());

    const QRectF r = m_selectionRect;
    if (fitsClipboard(r)) {
        // The SVG's user units are pixels at 96 dpi.
        const double f = (clipboardDpi / baseDpi) * (clipboardDpi / baseDpi);
        const QRectF target(r.x() * f, r.y() * f, r.width() * f, r.height() * f);
        QByteArray svg;
        QBuffer svgBuffer(&svg);
        svgBuffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&svgBuffer);
        generator.setResolution(int(clipboardDpi));
        generator.setSize(target.size().toSize());
        generator.setViewBox(target);
        const PvDocument *document = this->document();
        generator.setTitle(document ? document->fileName() : QString());
        generator.setDescription(QStringLiteral("Drawn with %1").arg(QCoreApplication::applicationName()));
        PvBrush::clearCache();
        QPainter painter(&generator);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        Pv::renderWithoutDecorations = true;
        m_page->scene()->render(&painter, target, r, Qt::KeepAspectRatio);
        Pv::renderWithoutDecorations = false;
        painter.end();
        PvBrush::clearCache();
        data->setData(QStringLiteral("image/svg+xml"), svg);
    }

    setExportScale(clipboardDpi, true, 0);
    const QRectF b = m_selectionBoundingRect;
    if (fitsClipboard(b)) {
        const QRectF target(0.0, 0.0, b.width() * clipboardDpi / baseDpi, b.height() * clipboardDpi / baseDpi);
        QImage image(int(target.width()), int(target.height()), QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = int(384000.0 / baseDpi);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        PvBrush::clearCache();
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.fillRect(image.rect(), Qt::white);
        Pv::renderWithoutDecorations = true;
        m_page->scene()->render(&painter, target, b, Qt::KeepAspectRatio);
        Pv::renderWithoutDecorations = false;
        // A white one-pixel border all round.
        const int w = image.width();
        const int h = image.height();
        painter.fillRect(0, 0, w, 1, Qt::white);
        painter.fillRect(0, h - 1, w, 1, Qt::white);
        painter.fillRect(0, 0, 1, h, Qt::white);
        painter.fillRect(w - 1, 0, 1, h, Qt::white);
        painter.end();
        PvBrush::clearCache();
        data->setImageData(image);
    }
    setExportScale(clipboardDpi, false, 0);
    clipboard->setMimeData(data, QClipboard::Clipboard);
    return true;
}

void PvViewEdit::pasteAt(QPointF scenePos)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!m_page || !data)
        return;
    clearSelection(false);
    beginOperation();
    if (data->hasFormat(PvXmlKeywords::fragmentMimeType())) {
        QString error;
        const QList<PvItem *> items = readFragment(data->data(PvXmlKeywords::fragmentMimeType()), scenePos, &error);
        if (items.size() == 1) {
            beginMacro(tr("%1 aus Zwischenablage einfügen").arg(items.first()->displayName()), false);
            items.first()->pushCreateCommand();
            endMacro();
        } else if (!items.isEmpty()) {
            beginMacro(tr("%1 Elemente aus Zwischenablage einfügen").arg(items.size()), false);
            for (PvItem *item : items)
                item->pushCreateCommand();
            endMacro();
        }
        if (!error.isEmpty()) {
            KvMessageBox::warning(this, QCoreApplication::applicationName(),
                                  tr("Fehler beim Zugriff auf die Zwischenablage:\n\n%1").arg(error),
                                  QMessageBox::Ok, QMessageBox::Ok);
        }
        documentModified();
    } else if (data->hasImage() || (data->hasText() && !data->text().isEmpty())) {
        const bool image = data->hasImage();
        PvItem *item = image ? static_cast<PvItem *>(new PvItemPixmap(qvariant_cast<QImage>(data->imageData())))
                             : static_cast<PvItem *>(new PvItemText(data->text()));
        double z = nextZValue();
        // An item not valid for the page is deleted by the page.
        const bool added = m_page->addItem(item, m_openGroup, z, &scenePos);
        beginMacro(image ? tr("Bild aus Zwischenablage einfügen") : tr("Text aus Zwischenablage einfügen"), false);
        if (added)
            item->pushCreateCommand();
        endMacro();
        documentModified();
    }
    m_page->updateSceneRect();
    m_placedOnce = true;
    endOperation(true, true);
    invalidate();
}

void PvViewEdit::startDuplicate()
{
    if (m_tool != Pv::ToolDuplicate) {
        emit toolChanged(Pv::ToolDuplicate);
        const PvCurrentViewScope current(this);
        refreshCursorState();
    }
    m_duplicateBuffer.close();
    m_duplicateBuffer.setData(selectionFragment());
    m_placedOnce = false;
}

void PvViewEdit::duplicateAt(QPointF scenePos)
{
    if (!m_page)
        return;
    clearSelection(false);
    beginOperation();
    // Reader errors are not reported: the fragment is the view's own.
    const QList<PvItem *> items = readFragment(m_duplicateBuffer.data(), scenePos, nullptr);
    if (!items.isEmpty()) {
        beginMacro(items.size() == 1 ? tr("%1 duplizieren").arg(items.first()->displayName())
                                     : tr("%1 Elemente duplizieren").arg(items.size()),
                   false);
        for (PvItem *item : items) {
            item->prepare();
            item->pushCreateCommand();
        }
        endMacro();
    }
    m_page->updateSceneRect();
    endOperation(true, true);
    invalidate();
    documentModified();
    m_placedOnce = true;
}

void PvViewEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_editable || !m_page || !event->mimeData()->hasFormat(PvXmlKeywords::fragmentMimeType()) || !isCurrentLayerEditable(true))
        return;
    event->acceptProposedAction();
    m_pressPos = event->pos();
    m_dropItem = nullptr;
    clearSelection(true);
    beginOperation();
    QString error;
    QList<PvItem *> items = readFragment(event->mimeData()->data(PvXmlKeywords::fragmentMimeType()), snapPoint(mapToScene(m_pressPos)),
                                         &error);
    // A library fragment holds one symbol; anything beyond it is not dropped.
    if (!items.isEmpty())
        m_dropItem = items.takeFirst();
    for (PvItem *extra : items)
        deleteItem(extra);
    if (m_dropItem)
        m_dragRefPos = m_dropItem->pos();
    if (error.isEmpty() && m_dropItem) {
        // An index that names no layer makes the item follow the page's current layer.
        m_dropItem->setLayerIndex(-1);
        m_dropItem->setSelected(true);
        m_dropItem->beginChange();
    } else {
        if (m_dropItem)
            deleteItem(m_dropItem);
        m_dropItem = nullptr;
        KvMessageBox::warning(this, QCoreApplication::applicationName(),
                              tr("Fehler beim Zugriff auf die Bibliothek:\n\n%1").arg(error), QMessageBox::Ok,
                              QMessageBox::Ok);
    }
    endOperation();
    invalidate();
    setStateFlag(Interacting);
}

void PvViewEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (!m_dropItem || !m_editable)
        return;
    const PvCurrentViewScope current(this);
    const QPoint c = mapFromGlobal(QCursor::pos());
    const QPointF target = snapPoint(mapToScene(c) - mapToScene(m_pressPos) + m_dragRefPos);
    m_dropItem->dragMove(target - m_dragRefPos, false);
    updateSelection(2, true);
    event->acceptProposedAction();
    emit selectionSizeChanged(true, nullptr);
}

void PvViewEdit::dragLeaveEvent(QDragLeaveEvent *)
{
    if (!m_editable)
        return;
    setStateFlag(Interacting, false);
    if (m_dropItem) {
        PvItem *item = m_dropItem;
        m_dropItem = nullptr;
        deleteItem(item);
        updateSelection(3, true);
    }
    setFocus();
}

void PvViewEdit::dropEvent(QDropEvent *event)
{
    if (!m_editable || !isCurrentLayerEditable(true))
        return;
    // A drop after an unreadable fragment still ends the drag as a drop would.
    if (m_dropItem) {
        event->acceptProposedAction();
        const PvCurrentViewScope current(this);
        PvItem *item = m_dropItem;
        item->endChange(false);
        item->prepare();
        beginMacro(QStringLiteral("Element aus Bibliothek einfügen"), false);
        item->pushCreateCommand();
        endMacro();
        m_dropItem = nullptr;
        documentModified();
    }
    setStateFlag(Interacting, false);
    updateSelection(2, true);
    requestTool(Pv::ToolTransform);
    setFocus();
}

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
        QGraphicsView::wheelEvent(event);
        invalidate();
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

bool PvViewEdit::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == verticalScrollBar() || watched == horizontalScrollBar())
        && event->type() == QEvent::MouseButtonRelease)
        invalidate();
    return false;
}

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

void PvViewEdit::updateGuideLineRect(PvGuideLine *guide)
{
    if (!m_page || !guide || !m_page->scene())
        return;
    const QLineF line = guide->line();
    const double margin = 5.0 / (m_scale > 0.0 ? m_scale : 1.0);
    // The margin covers the ring of the current guide line.
    const QRectF r = QRectF(line.p1(), line.p2()).normalized().adjusted(-margin, -margin, margin, margin);
    m_page->scene()->invalidate(r, QGraphicsScene::AllLayers);
}

void PvViewEdit::emitGuideLineSize(PvGuideLine *guide)
{
    if (guide) {
        if (m_highlightedGuideLine)
            updateGuideLineRect(m_highlightedGuideLine);
        m_highlightedGuideLine = guide;
        updateGuideLineRect(guide);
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
    if (!command || !command->macro())
        delete m_guideLineMoveCommand;
    m_guideLineMoveCommand = nullptr;
}

void PvViewEdit::startMoveGuideLine(PvGuideLine *guide, bool recordMove, QPointF scenePos)
{
    if (!m_page || !m_editable || !guide)
        return;
    dropGuideLineMoveCommand();
    if (guide->isFixed())
        return;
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
    const QPointF q = snapPoint(m_guideLineOldPos + delta);
    const QRectF visible = mapToScene(rect()).boundingRect();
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
    if (!guide->isFixed() && (std::fabs(moved.x()) > 1e-12 || std::fabs(moved.y()) > 1e-12)) {
        if (m_guideLineMoveCommand) {
            QUndoCommand *command = m_guideLineMoveCommand;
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
    m_dragRefPos = scenePos;
    // A page takes this many lines by hand; the file reader accepts more.
    PvGuideLine *line = nullptr;
    if (lines->count() < maxGuideLines)
        line = qobject_cast<PvGuideLine *>(lines->createObject(0));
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
        QGuiApplication::setOverrideCursor(m_cursors[MoveGuidelineCursor]);
}

void PvViewEdit::createHorizGuideLine(QPoint pos)
{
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
    m_page->guideLines()->setVisible(visible);
    invalidate();
    documentModified();
}

void PvViewEdit::setGuideLineCursor(PvGuideLine *guide)
{
    if (!m_page || !m_editable || !guide)
        return;
    setViewCursor(&m_cursors[guide->isFixed() ? FixedGuidelineCursor : MoveGuidelineCursor]);
}

void PvViewEdit::updateHighlightPalette()
{
    QColor highlight = m_rubberBand->palette().color(QPalette::Highlight);
    highlight.setAlpha(180);
    QPalette palette;
    palette.setColor(QPalette::Highlight, highlight);
    m_rubberBand->setPalette(palette);
}
