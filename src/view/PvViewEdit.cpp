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

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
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
    m_textEditItem = nullptr;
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
