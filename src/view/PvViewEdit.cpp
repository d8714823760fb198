#include "PvViewEdit.h"

#include "PvDocument.h"
#include "PvGeometry.h"
#include "PvGraphicsScene.h"
#include "PvItem.h"
#include "PvItemGroup.h"
#include "PvPage.h"
#include "PvPaintState.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace Pv {
int selectionHandleFlags = 25;
bool outlineModeOption = false;
bool pixelHintingOption = true;
} // namespace Pv

namespace {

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
}

PvViewEdit::~PvViewEdit()
{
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
    m_heldItem = nullptr;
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
    m_originPos = QPointF(100000.0, 100000.0);
    m_originState = 0;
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
    m_openGroup = nullptr;
    PvView::setPage(page);
    // A page outside a document (a library or a test page) is always open for editing.
    PvDocument *document = this->document();
    m_editable = page && (!document || document->isEditable());
    m_selectedItems = selectedItemsOfLevel(page ? page->scene() : nullptr, nullptr);
    updateSelectionCaches();
    if (page)
        invalidate();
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

void PvViewEdit::setTool(Pv::ToolState tool)
{
    if (!m_editable && tool != Pv::ToolZoom)
        tool = Pv::ToolTransform;
    m_tool = tool;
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

double PvViewEdit::nextZValue() const
{
    QList<QGraphicsItem *> level;
    if (m_openGroup) {
        level = m_openGroup->childItems();
    } else if (m_page) {
        for (PvItem *item : m_page->topLevelItems())
            level.append(item);
    }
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

    if (!(pen == m_currentPen) || hasPen != m_penDefined) {
        if (hasPen)
            m_currentPen = pen;
        m_penDefined = hasPen;
        emit penChanged();
    }
    if (brush != m_currentBrush || hasBrush != m_brushDefined) {
        if (hasBrush)
            m_currentBrush = brush;
        m_brushDefined = hasBrush;
        emit brushChanged();
    }
    if (!(font == m_currentFont) || hasFont != m_fontDefined) {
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
