/*
 * Drives an editing view on a QGraphicsView: it follows the tool, page and edit rights, runs three
 * timers, and paints desk, grid, guide lines and selection marks around the scene's items. Changes
 * of tool, style and geometry are partly requested by signal, while setTool carries the tool
 * change out. During a paint the items report what they drew in viewport pixels, and
 * scrollContentsBy uses those lists to decide what to repaint beside the moved picture. Whatever a
 * scroll leaves over is gathered in m_laterRepaint and painted from a posted event. Code that
 * works through static helpers needs this view to be current, so calls into items are wrapped in a
 * push and pop or a PvCurrentViewScope.
 */
#include "PvViewEdit.h"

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
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvProcessValues.h"
#include "PvUnits.h"
#include "PvViewCornerWidget.h"
#include "PvViewHScrollBar.h"
#include "PvViewVScrollBar.h"
#include "PvBrush.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPalette>
#include <QPainter>
#include <QRadialGradient>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace Pv {
// A bit set tested while painting. 25 is 0x01 + 0x08 + 0x10, so drawForeground starts with scale
// handles (0x01) and frames that follow a turned item (0x10), but without the rotation line (0x02)
// and the shear handles (0x04).
int selectionHandleFlags = 25;
// resetView copies this and the next option into the view's own state flags, so assigning a new
// value here does not by itself alter a view that already exists.
bool outlineModeOption = false;
bool pixelHintingOption = true;
} // namespace Pv

// The page shadow fades from shadowColor to this colour, so the outer end of each gradient in
// drawDesk melts into the desk without a visible border.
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
// Looked up by position, so a new cursor needs its row at the same place as its enumerator. A row
// too many does not compile, but one too few leaves the last entry with a null name and no error.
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

} // namespace

// Builds the cursor at its first use and keeps it, with m_cursorsMade telling which entries are
// filled. The result refers to the stored object, so the same index yields the same address, which
// suits setViewCursor and its comparison by address. The index must be below CursorCount.
const QCursor &PvViewEdit::cursorAt(CursorIndex index) const
{
    // A view shows a handful of its sixty cursors in a session; reading them all would delay
    // the first painted page.
    if (!m_cursorsMade.test(index)) {
        const CursorPicture &picture = cursorPictures[index];
        m_cursors[index] = QCursor(Pv::cursorPixmap(QLatin1String(picture.name)), picture.hotX, picture.hotY);
        m_cursorsMade.set(index);
    }
    return m_cursors[index];
}

// Relies on the order of the enumerators: a tool declared between ToolLine and ToolPixmap counts
// as a drawing tool, and setTool then drops the selection when it is chosen.
bool PvViewEdit::isDrawingTool(Pv::ToolState tool)
{
    return tool >= Pv::ToolLine && tool <= Pv::ToolPixmap;
}

PvViewEdit::PvViewEdit(QWidget *parent)
    : PvView(parent)
{
    // The queued connections to the main window carry these by name.
    static const bool registered = [] {
        // The initializer of a function-local static runs once per process, however many views are
        // created.
        qRegisterMetaType<Pv::ToolState>("Pv::ToolState");
        qRegisterMetaType<Pv::StyleState>("Pv::StyleState");
        return true;
    }();
    Q_UNUSED(registered)
    m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    // Reads and sets the palette of m_rubberBand, so the rubber band must exist by now.
    updateHighlightPalette();
    m_currentPen = PvPen(PvPen::NoLine, 1.0, Qt::black, Pv::noColor);
    m_currentBrush = PvBrush();
    m_currentBrush.bkColor = Pv::noColor;
    // Named with its class because a virtual call in a constructor does not reach a derived
    // override anyway.
    PvViewEdit::resetView();
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setDragMode(QGraphicsView::NoDrag);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    // QGraphicsView then no longer saves and restores the painter around background, items and
    // foreground. The drawing functions below therefore put back the transform they replace, and a
    // new one must do the same or everything drawn after it is displaced.
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setAcceptDrops(true);
    // The view takes ownership of the new bars and deletes the ones they replace, so the
    // connections further down must be made after both exchanges.
    setHorizontalScrollBar(new PvViewHScrollBar(this));
    setCornerWidget(new PvViewCornerWidget(this));
    setVerticalScrollBar(new PvViewVScrollBar(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Scrolling is reported through the same signal as a new scale, so that whoever follows the
    // visible part of the scene needs one connection for both.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &PvViewEdit::scaleChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PvViewEdit::scaleChanged);
    // Drives the check for document changes in timerEvent, so listeners hear of a change up to
    // about half a second late.
    m_pollTimer = startTimer(500, Qt::CoarseTimer);
    m_redrawTimer = 0;
}

// Clears the static references to this view, since the current view pointer and the saved entries
// outlive it.
PvViewEdit::~PvViewEdit()
{
    dropGuideLineMoveCommand();
    if (s_currentEditView == this)
        s_currentEditView = nullptr;
    // Entries are blanked and not removed, so the depth of the stack still matches the pops that
    // are due.
    for (SavedCurrentViews &entry : s_viewStack) {
        if (entry.editView == this)
            entry.editView = nullptr;
    }
}

// Returns tool, pens, scale and interaction state to their starting values; the constructor and
// clearPage use it. The item pointers are set to null without touching what they point to, so
// anything that must still be finished, such as text entry, has to be ended before the call. The
// list of selected items is not emptied here.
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
    m_dropItem = nullptr;
    m_pipetteTarget = nullptr;
    m_nodeItem = nullptr;
    m_refNodeItem = nullptr;
    m_operationDepth = 0;
    m_openGroup = nullptr;
    // 0 makes the next setDpi apply whatever value it is given.
    m_dpi = 0.0;
    // drawDesk divides by the scale, so a scale has to be set before a page is painted; clearPage
    // calls zoomPage for its page afterwards.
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
    m_placeInserted = false;
    m_changeBegun = false;
    m_seenChangeCount = 0;
    m_backgroundImage = QImage();
    // A zero differs from any real resolution in qFuzzyCompare, so the next host background is
    // scaled anew instead of using the image dropped above.
    m_backgroundImageDpi = 0.0;
    if (m_redrawTimer)
        killTimer(m_redrawTimer);
    m_redrawTimer = 0;
    // Forgetting the cursor makes the next setViewCursor apply its argument even when it is the
    // one shown before.
    m_shownCursor = nullptr;
    setStateFlag(OutlineMode, Pv::outlineModeOption);
    setStateFlag(PixelHinting, Pv::pixelHintingOption);
    setRenderHint(QPainter::Antialiasing, true);
}

// The signal follows the base class call so that receivers read the new scale. It is sent even
// when the value was the same.
void PvViewEdit::setDpi(double dpi)
{
    PvView::setDpi(dpi);
    emit scaleChanged();
}

// Makes this view the one that static helpers such as alignViewPoint read from s_currentEditView.
// A push needs its matching popCurrentView on every path out, as in setTool.
void PvViewEdit::pushCurrentView()
{
    PvView::pushCurrentView();
    s_currentEditView = this;
}

void PvViewEdit::popCurrentView()
{
    PvView::popCurrentView();
}

// The page's own grid unit comes first, so two views on different pages can show different units;
// without a page the base class decides.
int PvViewEdit::unit() const
{
    return m_page ? m_page->settings().gridUnit : PvView::unit();
}

namespace {

// Scene units per display unit: one scene unit is 0.25 mm; a px is one scene unit, or 0.8 of
// one while the editor is linked to the host (100 scene units show as 80 px there).
double sceneUnitsPerDisplayUnit(int unit, bool hosted)
{
    // Examples: 10 mm (unit 1) are 10 * 4 = 40 scene units, and one inch (unit 3) is 101.6. An
    // unknown unit gives 0.0, which both callers take as a sign to leave the value unconverted.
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
    // mixedValue is a marker and not a length. Converting it would turn it into an ordinary number
    // that later comparisons no longer recognise. The second test also keeps a zero factor out of
    // the division.
    if (value == PvItem::mixedValue || factor == 0.0)
        return value;
    return value / factor;
}

// The inverse of toDisplayUnit with the same exceptions, so a value survives the way there and
// back apart from rounding: 2.5 cm become 100 scene units, and 100 become 2.5 again.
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

QPoint PvViewEdit::viewportPoint(const QPointF &scenePoint) const
{
    return PvGeometry::roundToPixel(viewportTransform().map(scenePoint));
}

// With recompute false the page keeps the rectangle it has and just the margin is applied. A page
// rectangle from (0, 0) of 840 by 1188 units gives the view one from (-32, -32) of 904 by 1252.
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

// May only forget, since following any of these pointers would reach freed memory. The selection
// rectangles and the frame polygon are emptied as well, because painting and repaint calculations
// read them apart from the items.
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
    m_dropItem = nullptr;
    m_previousSingleItem = nullptr;
    m_selectedItems.clear();
    m_selectionRect = QRectF(0, 0, 0, 0);
    m_selectionBoundingRect = QRectF(0, 0, 0, 0);
    m_singleItemPolygon.clear();
    // Without edit rights the selection marks are not drawn, and setTool accepts nothing but zoom
    // and transform.
    m_editable = false;
}

// Moves the view to another page, or to none when page is null. Groups are closed and the old
// scene is remembered before the base class call, because m_page names the new page from then on.
void PvViewEdit::setPage(PvPage *page)
{
    if (page == m_page)
        return;
    groupCloseAll();
    QGraphicsScene *left = m_page ? m_page->scene() : nullptr;
    // Without this the old page's selection changes would go on calling updateSelection in a view
    // that shows something else.
    if (left)
        disconnect(left, &QGraphicsScene::selectionChanged, this, nullptr);
    PvView::setPage(page);
    // The other windows on the page left keep their own levels; this one starts at page level.
    if (left && (!page || left != page->scene()))
        updateSelectableItems(left);
    // Runs after the base class call, so that the levels are worked out with this view already on
    // its new page.
    if (page && page->scene())
        updateSelectableItems(page->scene());
    if (!page) {
        m_editable = false;
        m_selectedItems.clear();
        updateSelectionCaches();
        return;
    }
    PvDocument *document = this->document();
    // Takes the changes made so far as seen; otherwise the next poll would announce the document
    // as changed merely because its page was shown.
    m_seenChangeCount = document ? document->modificationCount() : 0;
    // A page outside a document (a library or a test page) is always open for editing.
    m_editable = !document || document->isEditable();
    if (page->scene()) {
        // The unique connection keeps a return to the same scene from adding a second call of
        // updateSelection for one change.
        connect(page->scene(), &QGraphicsScene::selectionChanged, this,
                QOverload<>::of(&PvViewEdit::updateSelection), Qt::UniqueConnection);
    }
    updateSelection(3, true);
    invalidate();
}

// Reads the edit rights again and empties the selection whichever way they changed.
void PvViewEdit::updateEditable()
{
    if (!m_page)
        return;
    PvDocument *document = this->document();
    m_editable = !document || document->isEditable();
    // Without edit rights nothing is selected; with them again the selection starts empty.
    const bool wasEditable = m_editable;
    // Raised for the call to clearSelection and then put back. Despite its name, wasEditable holds
    // the rights just read from the document, not those from before this call.
    m_editable = true;
    clearSelection(true);
    m_editable = wasEditable;
    update();
}

// Empties the page in a fixed order: text entry and selection end while their items still exist,
// the view state is reset, the items are reported as deleted and then the scene is cleared.
// Clearing the scene first would leave pointers to destroyed items behind.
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
        // The items are gone by now, so the list is emptied before the cached rectangles are
        // worked out from it.
        m_selectedItems.clear();
        updateSelectionCaches();
        if (PvDocument *document = this->document())
            document->setModified(false);
        m_page->settings().snapPoints |= SnapGrid;
        // Needed after resetView, which has set both resolution and scale to zero.
        zoomPage();
    }
    update();
}

// Null both without a page and when the page's container is not a PvDocument. setPage and
// updateEditable read a null result on an existing page as permission to edit.
PvDocument *PvViewEdit::document() const
{
    return m_page ? qobject_cast<PvDocument *>(m_page->container()) : nullptr;
}

// Sends a request and leaves m_styleState as it is; a receiver has to carry the change out.
// requestGeometryState works the same way.
void PvViewEdit::setStyleState(Pv::StyleState state)
{
    if (state != m_styleState)
        emit styleChanged(state);
}

// Ends what the old tool had open, decides whether the selection survives, adapts pen or font to
// the new tool and then refreshes selection and cursor. The view is made current for the whole of
// it, so an early return added between the push and the pop would leave the stack unbalanced.
void PvViewEdit::setTool(Pv::ToolState newTool)
{
    // Zoom changes nothing in the document, so it stays available without edit rights; any other
    // request falls back to the transform tool.
    if (!m_editable && newTool != Pv::ToolZoom)
        newTool = Pv::ToolTransform;
    pushCurrentView();
    updateSelectionRect();
    endTextEdit();
    // The next command starts a new undo step instead of merging with the last one.
    ++PvCommand::macroCounter;
    const Pv::ToolState oldTool = m_tool;
    if (oldTool == Pv::ToolDuplicate) {
        // QBuffer ignores setData while it is open, so it is closed first; in the other order the
        // old data would stay.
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
        // These tools draw nothing but a line, so a pen without one is switched to solid and the
        // listeners are told.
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
        // The brush style may stay for a closed shape, which has a fill as well as a line; just
        // the font style makes no sense here.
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

    // The list holds plain graphics items, so the cast can give null; beginTextEdit turns away
    // null and anything that is not a text item.
    if ((m_tool == Pv::ToolText || m_tool == Pv::ToolEdit) && m_page && m_editable && !m_selectedItems.isEmpty())
        beginTextEdit(dynamic_cast<PvItem *>(m_selectedItems.first()));
    updateSelection(1, true);
    refreshCursorState();
    popCurrentView();
    if (testStateFlag(OutlineMode))
        invalidate();
}

// Asks for a tool by signal without setting m_tool. The cursor is refreshed afterwards, so that
// with a direct connection it already belongs to the tool that the receiver set.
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

// Compares addresses and not pictures, which spares a setCursor for each small mouse movement. The
// pointer is kept, so the cursor must be a lasting object: a temporary rebuilt at the same address
// would be taken for the one already shown. Null leaves the cursor alone.
void PvViewEdit::setViewCursor(const QCursor *cursor)
{
    if (!cursor || cursor == m_shownCursor)
        return;
    viewport()->setCursor(*cursor);
    m_shownCursor = cursor;
}

// Sends a made-up mouse move without buttons to the view's own handler, so the cursor fits a new
// tool before the mouse really moves. The call is direct, not through the event queue, and finds
// the view current.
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

// Finishes whatever item is being placed or edited; with none in progress it goes on to the
// override cursor. setTool and clearPage call it before they change state that the item may still
// need.
void PvViewEdit::endTextEdit()
{
    const PvCurrentViewScope current(this);
    // The member is cleared before finishPlacement, because the item may remove itself there and
    // anything that runs meanwhile should find no item in progress.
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
    // An undo macro still open is closed before the text entry starts, so that the two are not
    // joined into one step.
    if (m_page && m_macroDepth > 0)
        endMacro();
    const QPointF at = mapToScene(mapFromGlobal(QCursor::pos()));
    {
        // The inner block limits how long the view is current to the call of place; the signal
        // below is sent after the former state is back.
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

// A null character stands for "no text is being edited".
QChar PvViewEdit::curChar()
{
    return m_textEditItem ? m_textEditItem->currentChar() : QChar(0);
}

// Serves the view's own three timers by id and hands unknown ones to the base class. The poll
// timer runs on, while the other two are killed on arrival and so fire once per start.
void PvViewEdit::timerEvent(QTimerEvent *event)
{
    const int id = event->timerId();
    if (id == m_pollTimer) {
        // Announced at most once a poll, and never in the middle of a drag.
        PvDocument *document = this->document();
        // The count is compared and not reset, so a change made while the button is down stays
        // different and is announced by the first poll after the release. It is stored before the
        // signal, so a slot that lets events through does not cause the same announcement twice.
        if (document && document->modificationCount() != m_seenChangeCount && !m_buttonDown) {
            m_seenChangeCount = document->modificationCount();
            emit changed();
        }
        return;
    }
    if (id == m_redrawTimer) {
        killTimer(id);
        m_redrawTimer = 0;
        // drawBackground may have caught up in the meantime and cleared the flag; then no further
        // repaint is needed.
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

// Milliseconds until the next scroll step, or 0 while the pointer is inside. Above the view y =
// -10 gives 3 * 90 = 270 and y = -80 gives 60, raised to 100. With a height of 400, y = 410 gives
// 5 * 90 = 450. The vertical direction is tested first, and a coordinate equal to the width or
// height still counts as inside.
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

// Replaces a timer already running, so at most one is pending. With the pointer inside the
// viewport none is started and scrolling stops.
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

// Makes one scroll step and posts a mouse move for the new position. As the timer does not repeat,
// the chain ends when the button is up or the bar has reached its end.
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
        // Half a single step, but no more than the room left: with a single step of 20 and 6 left
        // it moves 6, with 0 left it reports failure. Scrolling down by 10 moves the picture up,
        // so the press point's y drops by 10 as well.
        const int step = qMin(bar->singleStep() / 2, room);
        if (step < 1)
            return false;
        bar->setValue(bar->value() + sign * step);
        pressCoordinate -= sign * step;
        return true;
    };
    // Stays true when the pointer has come back inside before the timer fired; the mouse move is
    // then posted without scrolling.
    bool scrolled = true;
    if (m_lastPos.y() < 0)
        scrolled = scroll(vertical, vertical->value() - vertical->minimum(), -1, m_pressPos.ry());
    else if (m_lastPos.y() > size.height())
        scrolled = scroll(vertical, vertical->maximum() - vertical->value(), 1, m_pressPos.ry());
    else if (m_lastPos.x() < 0)
        scrolled = scroll(horizontal, horizontal->value() - horizontal->minimum(), -1, m_pressPos.rx());
    else if (m_lastPos.x() > size.width())
        scrolled = scroll(horizontal, horizontal->maximum() - horizontal->value(), 1, m_pressPos.rx());
    // At the end of the range no move is posted, so nothing starts another timer until the mouse
    // itself moves.
    if (!scrolled)
        return;
    // Through the queue: its handling drags on and starts the next step.
    QCoreApplication::postEvent(viewport(), new QMouseEvent(QEvent::MouseMove, m_lastPos, viewport()->mapToGlobal(m_lastPos),
                                                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
}

// Snaps a viewport point by way of the scene and back, using the current edit view because a
// static function has none of its own. Without a current view the point is returned as it came.
QPoint PvViewEdit::alignViewPoint(const QPoint &viewportPoint)
{
    const PvViewEdit *view = s_currentEditView;
    if (!view)
        return viewportPoint;
    return view->mapFromScene(view->alignToPixel(view->mapToScene(viewportPoint), false));
}

void PvViewEdit::paintEvent(QPaintEvent *event)
{
    // What this paint covers whole is painted afresh; the items in it report their areas again.
    const QRegion painted = event->region();
    // An area that is merely touched stays in the list, since part of it keeps its old pixels. Its
    // item may report it again, and addScreenFixedArea drops the duplicate.
    m_screenFixedAreas.erase(std::remove_if(m_screenFixedAreas.begin(), m_screenFixedAreas.end(),
                                            [&painted](const QRect &r) { return painted.contains(r); }),
                             m_screenFixedAreas.end());
    // Every item that drew where this paint reaches draws again and reports anew.
    if (QRegion(viewport()->rect()).subtracted(painted).isEmpty()) {
        // A paint of the whole viewport is the one occasion on which the overflow mark is taken
        // back, because only then do all visible items report again.
        m_areaDependentItems.clear();
        m_areaDependentItemsOverflow = false;
    } else {
        m_areaDependentItems.erase(std::remove_if(m_areaDependentItems.begin(), m_areaDependentItems.end(),
                                                  [&painted](const QRect &r) { return painted.intersects(r); }),
                                   m_areaDependentItems.end());
    }
    // scrollContentsBy compares this with the transform then in force: if they differ, the lists
    // belong to another zoom and must not be moved along.
    m_paintedTransform = transform();
    m_paintedRegion = painted;
    // Opens the report functions for the time of the base class paint. Drawing done outside it,
    // where no painted region is known, adds nothing to the lists.
    m_paintingViewport = true;
    PvView::paintEvent(event);
    m_paintingViewport = false;
    m_paintedRegion = QRegion();
    // Beyond a few, their bounding rectangle stands for them all.
    constexpr int manyAreas = 64;
    if (m_screenFixedAreas.size() > manyAreas) {
        QRect bounds;
        for (const QRect &r : qAsConst(m_screenFixedAreas))
            bounds |= r;
        m_screenFixedAreas = {bounds};
    }
}

// Lets a caller skip drawing that the current paint does not reach. Outside a viewport paint the
// answer is yes, so nothing is left out there.
bool PvViewEdit::paintsViewportArea(const QRectF &viewportRect) const
{
    return !m_paintingViewport || m_paintedRegion.intersects(viewportRect.toAlignedRect());
}

void PvViewEdit::addScreenFixedArea(const QRectF &viewportRect)
{
    if (!m_paintingViewport)
        return;
    // One pixel more on each side takes in the soft edge of antialiased drawing.
    const QRect r = viewportRect.toAlignedRect().adjusted(-1, -1, 1, 1);
    if (!m_screenFixedAreas.contains(r))
        m_screenFixedAreas.append(r);
}

// Records where an item draws when its look depends on the painted area. The rectangle is in
// viewport pixels and is valid for the present zoom; scrolling moves it along.
void PvViewEdit::addAreaDependentItem(const PvItem *item)
{
    if (!m_paintingViewport || m_areaDependentItemsOverflow || item->paintsAlikeInAnyArea(m_scale))
        return;
    // Beyond this many the scroll looks them up in the scene, as cheap then as this list.
    constexpr int manyItems = 1000;
    if (m_areaDependentItems.size() >= manyItems) {
        // The list is emptied as well, because a partial one would let acrossViewport overlook
        // items. The mark sends it to the scene's index instead.
        m_areaDependentItemsOverflow = true;
        m_areaDependentItems.clear();
        return;
    }
    m_areaDependentItems.append(item->drawnViewportRect(m_scale, viewportTransform()));
}

QRegion PvViewEdit::withWholeFixedAreas(const QRegion &region) const
{
    // A repaint that cuts through a gradient lets its colour steps fall differently from those
    // of a repaint of all of it: such areas are painted whole or not at all.
    QRegion result = region;
    // An area added late in the first pass can touch one that was tested earlier. With areas A
    // from 0 to 10 and B from 8 to 20 and a region at 15, the first pass passes over A and adds B,
    // and the second then finds A.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QRect &r : m_screenFixedAreas) {
            if (result.intersects(r))
                result += r;
        }
    }
    return result;
}

// After Qt has moved the picture, moves the recorded areas with it and works out what else must be
// painted besides the strip that came in. That is split in two: what adjoins the strip is updated
// at once, the rest goes through m_laterRepaint.
void PvViewEdit::scrollContentsBy(int dx, int dy)
{
    PvView::scrollContentsBy(dx, dy);
    QWidget *port = viewport();
    // After a zoom the whole viewport is painted anyway.
    if (!m_page || (dx == 0 && dy == 0) || !port->updatesEnabled() || transform() != m_paintedTransform)
        return;
    const QRect shown = port->rect();
    // The part of the picture that stayed on the screen, moved by the scroll.
    const QRect kept = shown & shown.translated(dx, dy);
    for (QRect &r : m_screenFixedAreas)
        r.translate(dx, dy);
    m_screenFixedAreas.erase(std::remove_if(m_screenFixedAreas.begin(), m_screenFixedAreas.end(),
                                            [&shown](const QRect &r) { return !r.intersects(shown); }),
                             m_screenFixedAreas.end());
    // A repaint still waiting from an earlier scroll refers to the picture, which has moved on, so
    // it moves too.
    m_laterRepaint.translate(dx, dy);
    for (QRect &r : m_areaDependentItems)
        r.translate(dx, dy);
    m_areaDependentItems.erase(std::remove_if(m_areaDependentItems.begin(), m_areaDependentItems.end(),
                                              [&shown](const QRect &r) { return !r.intersects(shown); }),
                               m_areaDependentItems.end());
    // Some drawing (a turned picture, the page's frame lines, a selected item's frame) comes
    // out a little differently where the painted area cuts it off: what of it reached across
    // the edge before the scroll (it now reaches into the strip that scrolled in) or reaches
    // across it now is painted again, and so is the edge itself where the page's frame
    // crosses it. What lies beside the strip is painted with it; the rest, on the edge
    // the picture moved away from and wherever the picture keeps to the screen, is painted
    // next on its own, so that the strip does not grow into a repaint of all that lies between.
    QRegion beside;
    for (const QRect &r : qAsConst(m_screenFixedAreas))
        m_laterRepaint += r;
    m_laterRepaint += obliqueGuideLineRegion() | frameCornerRegion(kept);
    constexpr int edge = 3;
    if (dy != 0) {
        // With dy = -20 in a viewport 600 high, the seam looked at here is 580, where the new
        // strip begins. The next line looks at 0, the top edge that the picture moved across. For
        // a positive dy the two change sides.
        beside += acrossViewport(Qt::Horizontal, dy < 0 ? kept.bottom() + 1 : kept.top(), kept);
        m_laterRepaint += acrossViewport(Qt::Horizontal, dy < 0 ? 0 : shown.height(), kept);
        m_laterRepaint += frameEdgeRegion(QRect(0, dy < 0 ? 0 : shown.height() - edge, shown.width(), edge));
    }
    if (dx != 0) {
        beside += acrossViewport(Qt::Vertical, dx < 0 ? kept.right() + 1 : kept.left(), kept);
        m_laterRepaint += acrossViewport(Qt::Vertical, dx < 0 ? 0 : shown.width(), kept);
        m_laterRepaint += frameEdgeRegion(QRect(dx < 0 ? 0 : shown.width() - edge, 0, edge, shown.height()));
    }
    beside &= shown;
    if (!beside.isEmpty())
        port->update(withWholeFixedAreas(beside));
    m_laterRepaint &= shown;
    // Several scrolls in a row share one event, and their regions add up until it is delivered.
    if (!m_laterRepaint.isEmpty() && !m_laterRepaintPosted) {
        // Behind the repaint of the strip, which waits at the same low priority.
        m_laterRepaintPosted = true;
        QCoreApplication::postEvent(this, new QEvent(laterRepaintEvent), Qt::LowEventPriority);
    }
}

void PvViewEdit::customEvent(QEvent *event)
{
    if (event->type() != laterRepaintEvent) {
        PvView::customEvent(event);
        return;
    }
    // Taken back before the repaint, so that a scroll from here on posts its own event again.
    m_laterRepaintPosted = false;
    // The areas the strip's repaint reported count now as well.
    if (!m_laterRepaint.isEmpty())
        viewport()->update(withWholeFixedAreas(m_laterRepaint) & viewport()->rect());
    // Can be emptied at once, since update has taken its own copy of the region and paints later.
    m_laterRepaint = QRegion();
}

// Finds what is drawn across a line at pixel position at and returns one band that covers it over
// the whole length of area, or an empty rectangle when nothing crosses. The line runs along the
// given orientation.
QRect PvViewEdit::acrossViewport(Qt::Orientation orientation, int at, const QRect &area) const
{
    QGraphicsScene *scene = this->scene();
    if (!scene || area.isEmpty())
        return QRect();
    const bool horizontal = orientation == Qt::Horizontal;
    // Two pixels thick, so that it touches both sides of the seam: at = 580 covers the rows 579
    // and 580.
    const QRect line = horizontal ? QRect(area.left(), at - 1, area.width(), 2) : QRect(at - 1, area.top(), 2, area.height());
    QRect bounds;
    if (!m_areaDependentItemsOverflow) {
        // Every item on the screen was painted since the last zoom and told then (the page's
        // scene holds the program's items only).
        for (const QRect &drawn : m_areaDependentItems) {
            if (drawn.intersects(line))
                bounds |= drawn;
        }
    } else {
        // The index holds the items by their bounding rectangles with the room for handles, so
        // that a line across a large page meets thousands of them.
        const QList<QGraphicsItem *> items =
            scene->items(mapToScene(line).boundingRect(), Qt::IntersectsItemBoundingRect, Qt::SortOrder(-1));
        const QTransform device = viewportTransform();
        for (QGraphicsItem *item : items) {
            // What the item draws, not its bounding rectangle with the room for handles.
            const auto *pvItem = dynamic_cast<const PvItem *>(item);
            // Qt cuts off only some kinds of drawing at the painted area's edge.
            if (pvItem && pvItem->paintsAlikeInAnyArea(m_scale))
                continue;
            const QRect drawn = pvItem ? pvItem->drawnViewportRect(m_scale, device)
                                       : device.mapRect(item->sceneBoundingRect()).toAlignedRect();
            if (drawn.intersects(line))
                bounds |= drawn;
        }
    }
    // The selection's frame, handles and markers are drawn over the items.
    if (m_editable && !m_selectedItems.isEmpty()) {
        // The 30 pixels leave room for handles and markers, which keep their size on the screen at
        // any zoom and stick out beyond the scene rectangles.
        const QRect decorations =
            mapFromScene(m_selectionRect | m_selectionBoundingRect).boundingRect().adjusted(-30, -30, 30, 30)
            | markerRepaintRect();
        if (decorations.intersects(line))
            bounds |= decorations;
    }
    if (bounds.isEmpty())
        return QRect();
    // One band along the whole line: a region of many small rectangles would clip every item
    // drawn in it at great cost.
    bounds = bounds.adjusted(-2, -2, 2, 2);
    // With area covering 800 by 580 pixels and items found in the rows 560 to 600, the band spans
    // the full width from row 558 and is then cut off at row 579, the last of the area.
    const QRect band = horizontal ? QRect(area.left(), bounds.top(), area.width(), bounds.height())
                                  : QRect(bounds.left(), area.top(), bounds.width(), area.height());
    return band & area;
}

// Gives the part of a narrow edge strip in which the page frame or the logo draws, so that a
// scroll repaints no more of the edge than that.
QRegion PvViewEdit::frameEdgeRegion(const QRect &edge) const
{
    const PvGraphicsScene *scene = m_page ? m_page->scene() : nullptr;
    if (!scene || edge.isEmpty())
        return QRegion();
    const PvPageFrame &frame = m_page->settings().frame;
    // The logo is a scaled picture, drawn a little differently where the painted area cuts it.
    QRegion logo;
    if (frame.logoPos != 0) {
        const QRectF logoRect = scene->logoRect();
        if (!logoRect.isEmpty())
            logo = QRegion(mapFromScene(logoRect).boundingRect().adjusted(-2, -2, 2, 2)) & edge;
    }
    // A page without a frame can still have a logo, hence the logo's region and not an empty one.
    if (frame.type == 0)
        return logo;
    // Sector lines cross the whole page.
    if (frame.type == 2 && frame.sectorLines)
        return edge;
    // Otherwise the frame draws only in the band between its outer and inner rectangle; the
    // items inside need no repaint along the edge (what reaches across it is looked up on its own).
    const QRect outer = mapFromScene(scene->printRect(true)).boundingRect().adjusted(-3, -3, 3, 3);
    const QRect inner = mapFromScene(scene->frameRect(true)).boundingRect().adjusted(3, 3, -3, -3);
    QRegion band(outer);
    // When zoomed far out, the shrunken inner rectangle can turn inside out; nothing is then cut
    // away and the whole outer rectangle counts.
    if (inner.isValid())
        band -= inner;
    return (band & edge) | logo;
}

// Collects the places around the four frame corners whose look depends on where the picture was
// cut. The argument is the part of the picture that stayed on the screen.
QRegion PvViewEdit::frameCornerRegion(const QRect &kept) const
{
    QRegion region;
    const PvGraphicsScene *scene = m_page ? m_page->scene() : nullptr;
    if (!scene || m_page->settings().frame.type == 0)
        return region;
    // Where the sides of the frame's two rectangles meet, a side that the viewport cuts off
    // ends differently; so does the whole of a corner tick that the viewport or the scrolled-in
    // strip cuts.
    const QRectF outer = scene->printRect(false);
    const QRectF inner = scene->frameRect(false);
    const QRect inside = kept.adjusted(3, 3, -3, -3);
    const QPointF outerCorners[4] = {outer.topLeft(), outer.topRight(), outer.bottomRight(), outer.bottomLeft()};
    const QPointF innerCorners[4] = {inner.topLeft(), inner.topRight(), inner.bottomRight(), inner.bottomLeft()};
    for (int i = 0; i < 4; ++i) {
        const QPoint a = mapFromScene(outerCorners[i]);
        const QPoint b = mapFromScene(innerCorners[i]);
        const QRect tick = QRect(a, b).normalized().adjusted(-4, -4, 4, 4);
        // A tick that touches the kept part without lying at least 3 pixels inside it is repainted
        // whole. In the other cases two squares of 9 by 9 pixels around the corner points are
        // enough, and those off the screen fall away at the end.
        if (tick.intersects(kept) && !inside.contains(tick)) {
            region += tick;
        } else {
            region += QRect(a - QPoint(4, 4), QSize(9, 9));
            region += QRect(b - QPoint(4, 4), QSize(9, 9));
        }
    }
    return region & viewport()->rect();
}

namespace {

// The part of the segment from a to b inside the rectangle; false when none is.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    // t runs from 0 at a to 1 at b, and each side of the rectangle narrows the range from t0 to
    // t1. For (-10, 5) to (10, 5) and a rectangle from (0, 0) to (20, 10), the left side gives t0
    // = 0.5 and t1 stays 1, so the result is (0, 5) to (10, 5).
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: it is wholly outside when q is negative,
        // otherwise the side sets no limit and must not be divided by.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = qMax(t0, t);
        else
            t1 = qMin(t1, t);
        if (t0 > t1)
            return false;
    }
    // Both ends are computed from the old start, which the next assignment overwrites.
    const QPointF from = a;
    a = from + QPointF(dx, dy) * t0;
    b = from + QPointF(dx, dy) * t1;
    return true;
}

bool isAxisParallel(double angle)
{
    // qFuzzyCompare is of no use against zero, so that angle has a fixed tolerance. The other
    // tests cover the quarter turns up to 360, so angles are expected in that range.
    return std::fabs(angle) <= 1e-12 || qFuzzyCompare(angle, 90.0) || qFuzzyCompare(angle, 180.0)
           || qFuzzyCompare(angle, 270.0) || qFuzzyCompare(angle, 360.0);
}

} // namespace

// The area of the slanted guide lines and their markers in viewport pixels. It has to follow the
// geometry in drawGuideLines, or parts of a line would be missed after a scroll.
QRegion PvViewEdit::obliqueGuideLineRegion() const
{
    QRegion region;
    const PvGuideLines *lines = m_page ? m_page->guideLines() : nullptr;
    if (!lines || !lines->isVisible())
        return region;
    const QTransform device = viewportTransform();
    const QRect shown = viewport()->rect();
    const QRectF area = QRectF(shown).adjusted(-4.0, -4.0, 4.0, 4.0);
    for (int i = 0; i < lines->count(); ++i) {
        const PvGuideLine *guide = lines->lineAt(i);
        if (!guide || isAxisParallel(guide->angle()))
            continue;
        // The same ends and marker as drawGuideLines.
        const QLineF line = guide->line();
        const QPoint a = device.map(alignToPixel(line.p1(), true)).toPoint();
        const QPoint b = device.map(alignToPixel(line.p2(), true)).toPoint();
        const QPointF marker = PvGeometry::nearestPointOnSegment(
            a, b, QPointF(device.map(alignToPixel(guide->position(), true)).toPoint()));
        // The box reaches 8 pixels from the centre and so takes in the larger ring of radius 5
        // around a highlighted guide line.
        region += QRectF(marker.x() - 8.0, marker.y() - 8.0, 16.0, 16.0).toAlignedRect();
        QPointF from = a;
        QPointF to = b;
        if (!clipSegment(from, to, area))
            continue;
        // Short pieces of the line, each in a box a few pixels wider than the line.
        const double length = qMax(std::fabs(to.x() - from.x()), std::fabs(to.y() - from.y()));
        // One box around a diagonal would cover most of the viewport. A length of 100 pixels gives
        // ceil(100 / 24) = 5 pieces of 20 pixels, whose small boxes follow the line.
        const int pieces = qMax(1, int(std::ceil(length / 24.0)));
        for (int k = 0; k < pieces; ++k) {
            const QPointF p = from + (to - from) * (double(k) / pieces);
            const QPointF q = from + (to - from) * (double(k + 1) / pieces);
            region += QRectF(p, q).normalized().adjusted(-3.0, -3.0, 3.0, 3.0).toAlignedRect();
        }
    }
    return region & shown;
}

// Paints what lies under the items, from back to front: desk or host background, lower grid, the
// scene's own background, lower guide lines and the frame of an open group. It also prepares
// shared state that the item painting relies on.
void PvViewEdit::drawBackground(QPainter *painter, const QRectF &exposed)
{
    if (!m_page)
        return;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // With no events waiting, this paint already does the work of the postponed redraw, so its
    // timer is stopped and the flag cleared.
    if (testStateFlag(DeferredRedraw) && !(dispatcher && dispatcher->hasPendingEvents())) {
        if (m_redrawTimer)
            killTimer(m_redrawTimer);
        m_redrawTimer = 0;
        setStateFlag(DeferredRedraw, false);
    }
    PvBrush::clearCache();
    // These are globals that all views share, so they are set afresh at each paint; otherwise the
    // items would be drawn in the mode used last by another view or output.
    Pv::outlineMode = testStateFlag(OutlineMode);
    Pv::outputMode = 0;
    Pv::outputScale = 1.0;
    painter->setClipping(false);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Kept for paintSelectionFrame, which is handed a painter with another transform and has to
    // return to scene coordinates.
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
    // The steps above leave antialiasing in different states; the items that follow start with it
    // on.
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
    // Fills a square around the whole corner point although a quarter of it lies on the page; the
    // white page painted last covers that part.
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
    // Must stay last, since the corner squares and the top edge reach a little way into the page.
    painter->fillRect(QRectF(0, 0, w, h), Qt::white);
}

void PvViewEdit::drawHostBackground(QPainter *painter, const QRectF &exposed)
{
    // The host's dialog colour, as its worksheet shows around the drawing.
    painter->fillRect(exposed, QGuiApplication::palette().color(QPalette::Button));
    const QImage *image = Pv::hostBackgroundImage;
    if (!image || image->isNull() || !Pv::hostBackgroundImageVisible)
        return;
    // Works as a transparency in percent: 0 paints the image solid, 30 paints it at 0.7 and 100
    // makes it vanish.
    painter->setOpacity(1.0 - Pv::hostBackgroundImageOpacity / 100.0);
    // At low resolutions the image is scaled once to its size on the screen and copied pixel by
    // pixel. From 200 on, the stored image has a fixed size and the painter enlarges it, so that
    // memory does not grow with the zoom.
    if (m_dpi < 200.0) {
        if (!qFuzzyCompare(m_backgroundImageDpi, m_dpi)) {
            m_backgroundImageDpi = m_dpi;
            // At the base resolution the factor is 1 / 0.8 = 1.25, so 80 image pixels cover 100
            // scene units, in line with the conversion for hosted display units.
            const double factor = m_dpi / baseDpi / 0.8;
            m_backgroundImage = image->scaled(qRound(image->width() * factor), qRound(image->height() * factor),
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        const QTransform saved = painter->transform();
        // The image already has its final size, so it is drawn without the view's transform, which
        // would scale it a second time.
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
    // The painter state is not saved around the background, so a reduced opacity would carry over
    // to the items.
    painter->setOpacity(1.0);
    QPen red(Qt::red, 0);
    red.setCosmetic(true);
    painter->setPen(red);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(QPointF(0, 0), pageSize()));
}

// Paints what lies over the items: the scene's foreground, upper grid, upper guide lines and then
// the marks of the selection, which depend on the tool. A view without edit rights stops before
// the marks.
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
    // A single item gets its frame from paintSelectionFrame; this rectangle joins several.
    if (m_selectedItems.size() > 1)
        drawDashedRect(painter, m_selectionRect, Qt::black);
    switch (m_tool) {
    case Pv::ToolTransform:
        drawItemOrigins(painter);
        // While something is being dragged the handles are left out. Handle 14 keeps the rotation
        // line, if enabled, and the origin; handle 0 keeps just the origin marker. At rest the
        // bits of selectionHandleFlags decide, and the origin marker is drawn in any case.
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
        // The nodes wait until the item being drawn is finished.
        if (!m_itemInProgress)
            drawItemNodes(painter);
        break;
    default:
        break;
    }
}

// Draws the dashed frame of one item. The transform tool frames it only when it is the sole
// selected item, while the tools from ToolNode to ToolPixmap frame any selected item.
void PvViewEdit::paintSelectionFrame(QPainter *painter, PvItem *item)
{
    if (!m_editable || !item)
        return;
    const bool drawingTool = m_tool >= Pv::ToolNode && m_tool <= Pv::ToolPixmap;
    const bool onlySelected = m_selectedItems.size() == 1 && m_selectedItems.first() == item;
    if (!((drawingTool && item->isSelected()) || onlySelected))
        return;
    const QTransform saved = painter->transform();
    // Back to scene coordinates, in which both frame polygons are kept. The transform comes from
    // drawBackground, which runs before the items in a paint.
    painter->setTransform(m_scenePaintTransform);
    // The item's own polygon can follow its rotation. The plain selection rectangle is left for
    // the transform tool with bit 0x10 off and an item that has a pen.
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
    // A frame no more than two scene units wide or high would just cover the item with dots, so it
    // is left out.
    if (bounds.width() <= 2.0 || bounds.height() <= 2.0 || polygon.size() < 4)
        return;
    painter->setRenderHint(QPainter::Antialiasing, PvGeometry::isRotatedRect(polygon));
    painter->setBrush(Qt::NoBrush);
    if (opaqueWhite) {
        // In opaque mode the gaps between the dashes are filled with white, so the frame stays
        // visible on dark items.
        painter->setBackgroundMode(Qt::OpaqueMode);
        painter->setBackground(QBrush(Qt::white));
    } else {
        painter->setBackgroundMode(Qt::TransparentMode);
    }
    QPen pen(color, 1.0);
    // A flat cap keeps the dashes one pixel long; a square one would lengthen them and close half
    // of each gap.
    pen.setCapStyle(Qt::FlatCap);
    pen.setCosmetic(true);
    pen.setDashPattern({1.0, 2.0});
    painter->setPen(pen);
    painter->drawPolyline(polygon);
    painter->setRenderHint(QPainter::Antialiasing, true);
}

void PvViewEdit::drawDashedRect(QPainter *painter, const QRectF &sceneRect, const QColor &color)
{
    // The first corner is repeated at the end because drawDashedPolygon draws an open polyline,
    // which would otherwise lack its fourth side.
    const QPolygonF polygon({sceneRect.topLeft(), sceneRect.topRight(), sceneRect.bottomRight(),
                             sceneRect.bottomLeft(), sceneRect.topLeft()});
    drawDashedPolygon(painter, polygon, color, false);
}

// Draws the part of the grid that lies both on the page and in the exposed area, as points, small
// crosses or lines depending on gridType. The spacing is tested in pixels first, so a dense grid
// is thinned out or left away.
void PvViewEdit::drawGrid(QPainter *painter, const QRectF &exposed)
{
    if (!m_page)
        return;
    const PvPageGrid &grid = m_page->settings().grid;
    double iw = grid.gridInterval.width();
    double ih = grid.gridInterval.height();
    // The number of fine steps in one base step: 1, 2 or 4.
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
        // Lines closer than 5 pixels are too dense. With n = 4 and 2 pixels the interval doubles
        // to 4 pixels (n = 2) and then to 8 (n = 1), which is drawn. Starting from 1 pixel it ends
        // at 4 with n = 1, and no grid appears.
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
        // v stays on the base grid, because the counters further down take the first line as a
        // main line. For low = 95, base 40 and interval 10 it starts at 80, steps to 120 and
        // returns to 80, since 120 would skip visible lines at 100 and 110.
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
    // The grid is drawn in whole viewport pixels, so that lines come out equally thick and sharp
    // at any zoom.
    painter->setTransform(QTransform());
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QTransform device = viewportTransform();
    auto toDevice = [&](double x, double y) {
        return device.map(alignToPixel(QPointF(x, y), false)).toPoint();
    };
    QPen pen(QBrush(grid.gridColor), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    // One pixel smaller on each side, which keeps grid lines and crosses off the page's border.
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
        // Starting at n makes the first line a main line. With n = 4 one main line is followed by
        // three fine ones; with n = 1 all lines are main lines.
        int counter = n;
        for (double y = y0; y <= bottom; y += ih, ++counter)
            (n == 1 || counter % n == 0 ? major : minor).append(QLine(toDevice(left, y), toDevice(right, y)));
        counter = n;
        for (double x = x0; x <= right; x += iw, ++counter)
            (n == 1 || counter % n == 0 ? major : minor).append(QLine(toDevice(x, top), toDevice(x, bottom)));
        // A divided grid gets a lighter shade for the fine lines and a darker one for the main
        // lines. A lightness of 160 gives 180 and 140, one of 100 gives 160 and 60. An undivided
        // grid keeps the pen set above, in the plain grid colour.
        if (n != 1) {
            const QColor base = grid.gridColor;
            const int l = base.lightness();
            QColor minorColor;
            // Black has no hue to lighten, so its fine lines are simply grey.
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

// Called twice per paint, once below and once above the items, and draws the guide lines whose
// onTop matches. Changes to the geometry belong in obliqueGuideLineRegion too.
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
        // The rounded ends shift a slanted line slightly, so the marker is moved to the nearest
        // point on the line as it is really drawn.
        if (oblique)
            marker = PvGeometry::nearestPointOnSegment(a, b, marker);
        painter->setPen(QPen(QBrush(guide->color()), 1.0));
        if (axisParallel) {
            // Moves the circle to the centre of the pixels that the unsmoothed line fills. The
            // transform is reset at the end of the pass, or the shift would add up from one guide
            // line to the next.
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
    // Worked out in viewport pixels, so the marker has the same size at any zoom. The half pixel
    // in the transform puts its lines on pixel centres.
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
    // Horizontal and vertical lines stay sharp without smoothing; just a slanted one needs it.
    painter->setRenderHint(QPainter::Antialiasing, a.x() != b.x() && a.y() != b.y());
    painter->setBrush(Qt::NoBrush);
    // A solid white line goes under the red dashes, so the gaps stand out on any background.
    painter->setPen(QPen(Qt::white, 1.0));
    painter->drawLine(a, b);
    QPen dashed(Qt::red, 1.0);
    dashed.setCosmetic(true);
    dashed.setCapStyle(Qt::FlatCap);
    dashed.setDashPattern({1.0, 2.0});
    painter->setPen(dashed);
    painter->drawLine(a, b);
    QRadialGradient ball(0.75, 0.25, 1.0);
    // The gradient's coordinates are fractions of the ball, so the highlight sits at its upper
    // right wherever the handle is.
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
    // A copy, cheap through Qt's implicit sharing, so that a selection changed by the paint
    // callback does not disturb the loop.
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

// Expects the polygons in viewport pixels, since the view's transform is replaced by a shift of
// half a pixel.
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
        // The middle between two opposite corners is the centre of the handle: (10, 10) and (16,
        // 16) give a circle around (13, 13).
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
        // The diagonal sets the shear handles apart from the scale handles by more than their
        // colour.
        if (handle.size() > 2)
            painter->drawLine(handle.at(0), handle.at(2));
    }
    painter->setTransform(saved);
}

// Draws a box with icon and message in place of a drawing that cannot be shown. Icon and text have
// fixed coordinates that do not follow rect, so the painter's origin should be near the
// rectangle's top left corner.
void PvViewEdit::paintPlaceholder(QPainter *painter, const QRectF &rect)
{
    painter->setPen(QPen(Qt::darkGray));
    painter->setBrush(deskColor);
    painter->drawRect(rect);
    painter->setFont(QFont(QStringLiteral("Arial"), 16));
    painter->setPen(QPen(Qt::red));
    painter->drawPixmap(4, 4, Pv::iconPixmap(QStringLiteral("fileEncrypt24")));
    painter->drawText(QPointF(32, 24), tr("Die Zeichnung kann nicht angezeigt werden, weil sie geschützt ist!"));
}

void PvViewEdit::updateHighlightPalette()
{
    QColor highlight = m_rubberBand->palette().color(QPalette::Highlight);
    // An absolute value, about 70 percent opaque, so calling this repeatedly does not make the
    // rubber band fainter.
    highlight.setAlpha(180);
    // Starts from an empty palette, so just the highlight is fixed and the other colours are still
    // inherited.
    QPalette palette;
    palette.setColor(QPalette::Highlight, highlight);
    m_rubberBand->setPalette(palette);
}
