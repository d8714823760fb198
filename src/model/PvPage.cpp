#include "PvPage.h"

#include "PvBrush.h"
#include "PvCommand.h"
#include "PvCommandIds.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvGridPropertiesCommand.h"
#include "PvGuideLine.h"
#include "PvGuideLineDeleteCommand.h"
#include "PvGuideLines.h"
#include "PvIcons.h"
#include "PvItem.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvLayer.h"
#include "PvLayerDeleteCommand.h"
#include "PvLayers.h"
#include "PvLoadBudget.h"
#include "PvObjects.h"
#include "PvOpenMacroScope.h"
#include "PvPageCreateCommand.h"
#include "PvPageDeleteCommand.h"
#include "PvPaintState.h"
#include "PvPaperSizes.h"
#include "PvProcessValues.h"
#include "PvSnapPropertiesCommand.h"
#include "PvUnitPropertiesCommand.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QGraphicsItem>
#include <QHash>
#include <QIcon>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QTimer>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

// Page commands of these kinds concern the page itself; every other kind names a neighbour.
bool concernsPageItself(int kind)
{
    return kind == 21 || kind == 22 || kind == 24 || kind == 25;
}

int kindSlot(int kind)
{
    const int slot = kind - (QGraphicsItem::UserType + 1);
    return slot >= 0 && slot < 6 ? slot : -1;
}

// Only the program's items carry its kind codes. A dynamic_cast down the item classes costs
// about as much as measuring the item, for each item of a large page.
PvItem *programItem(QGraphicsItem *item)
{
    return kindSlot(item->type()) >= 0 ? static_cast<PvItem *>(item) : nullptr;
}

// The scene's items in no particular order: a union needs no stacking order, Qt's scene index
// leaves the list unsorted for order -1, and sorting the items of a large imported page costs
// more than the union itself.
QList<QGraphicsItem *> unsortedItems(const QGraphicsScene *scene)
{
    return scene ? scene->items(Qt::SortOrder(-1)) : QList<QGraphicsItem *>();
}

} // namespace

PvPage::PvPage(PvObjects *parent, int id)
    : PvObject(parent, id)
{
    m_guideLines = new PvGuideLines(this, id != 0 ? id + 1 : 0);
    m_layers = new PvLayers(this, id != 0 ? id + 2 : 0);
    m_scene = new PvGraphicsScene(this);
    m_scene->setBspTreeDepth(sceneIndexDepth);

    // The container holds pages only. A later page starts as a copy of the page before it,
    // which for a page inserted in the middle is the last page: it is created last and moved.
    const int index = this->index();
    PvPage *previous = parent && index > 0 ? qobject_cast<PvPage *>(parent->objectAt(index - 1)) : nullptr;
    if (!previous) {
        m_settings.setPaperSize(0);
    } else {
        m_settings = previous->settings();
        m_settings.info.clear();
        m_settings.zoomState = 2;
    }
    m_settings.updateGridInterval();
    updateSceneRect();
    makeUniqueName();
}

void PvPage::restoreContainerIds(int guideLinesId, int layersId)
{
    if (guideLinesId != 0 && m_guideLines->id() != guideLinesId && !PvRegisteredObject::object(guideLinesId)) {
        delete m_guideLines;
        m_guideLines = new PvGuideLines(this, guideLinesId);
    }
    // The new layer container builds its first layer under the id after its own.
    if (layersId != 0 && m_layers->id() != layersId && !PvRegisteredObject::object(layersId)
        && !PvRegisteredObject::object(layersId + 1)) {
        delete m_layers;
        m_layers = new PvLayers(this, layersId);
    }
}

PvPage::~PvPage()
{
    // The items report their removal to the page; they must go while this object is a page.
    delete m_scene;
    m_scene = nullptr;
}

QString PvPage::typeName() const
{
    return tr("Seite");
}

PvRegisteredObject *PvPage::relatedObject(int kind)
{
    if (concernsPageItself(kind))
        return this;
    PvObjects *pages = container();
    if (!pages)
        return nullptr;
    const int index = this->index();
    if (PvObject *before = pages->objectAt(index - 1))
        return before;
    return pages->objectAt(index + 1);
}

void PvPage::itemAdded(int kind)
{
    ++m_itemCount;
    const int slot = kindSlot(kind);
    if (slot >= 0)
        ++m_kindCounts[slot];
}

void PvPage::itemRemoved(int kind)
{
    --m_itemCount;
    const int slot = kindSlot(kind);
    if (slot >= 0)
        --m_kindCounts[slot];
}

void PvPage::resetSceneIndex()
{
    // Once for a whole deletion, after it: rebuilt at its first item, the index left all other
    // items unindexed, where Qt looks up each further deleted item from the front of the list.
    if (m_sceneIndexResetPending)
        return;
    m_sceneIndexResetPending = true;
    QTimer::singleShot(0, this, [this] {
        m_sceneIndexResetPending = false;
        // Each change of the depth rebuilds the index from scratch.
        m_scene->setBspTreeDepth(0);
        m_scene->setBspTreeDepth(sceneIndexDepth);
    });
}

int PvPage::kindCount(int kind) const
{
    const int slot = kindSlot(kind);
    return slot >= 0 ? m_kindCounts[slot] : 0;
}

QList<PvItem *> PvPage::topLevelItems(Qt::SortOrder order) const
{
    QList<PvItem *> result;
    if (!m_scene)
        return result;
    for (QGraphicsItem *item : m_scene->items(order)) {
        if (item->parentItem())
            continue;
        if (auto *pvItem = dynamic_cast<PvItem *>(item))
            result.append(pvItem);
    }
    return result;
}

QList<QGraphicsItem *> PvPage::collectItems(Qt::SortOrder order) const
{
    QList<QGraphicsItem *> result;
    if (!m_scene)
        return result;
    for (QGraphicsItem *item : m_scene->items(order)) {
        if (!item->parentItem())
            result.append(item);
    }
    return result;
}

void PvPage::activateItems()
{
    for (PvItem *item : topLevelItems())
        item->prepare();
}

void PvPage::releaseItems()
{
    disconnect(this, nullptr, nullptr, nullptr);
    for (PvItem *item : topLevelItems())
        item->refresh();
}

void PvPage::updateItemsLayerState()
{
    for (PvItem *item : topLevelItems())
        item->updateLayerState();
}

void PvPage::updateItemsRect()
{
    m_itemsOutlineRect = QRectF();
    m_itemsBoundingRectKnown = false;
    for (QGraphicsItem *graphicsItem : unsortedItems(m_scene)) {
        if (graphicsItem->parentItem())
            continue;
        if (const PvItem *item = programItem(graphicsItem))
            m_itemsOutlineRect |= item->sceneOutlineRect(false);
    }
    if (m_loadedItemsUnmeasured) {
        // The scene rectangle of a loaded page is completed as the load would have done it.
        m_loadedItemsUnmeasured = false;
        m_sceneRect |= m_itemsOutlineRect;
    }
}

QRectF PvPage::itemsBoundingRect() const
{
    measureLoadedItems();
    if (!m_itemsBoundingRectKnown) {
        m_itemsBoundingRect = QRectF();
        for (QGraphicsItem *graphicsItem : unsortedItems(m_scene)) {
            if (graphicsItem->parentItem())
                continue;
            if (const PvItem *item = programItem(graphicsItem))
                m_itemsBoundingRect |= item->sceneBoundingRect();
        }
        m_itemsBoundingRectKnown = true;
    }
    return m_itemsBoundingRect;
}

void PvPage::updateSceneRect()
{
    m_loadedItemsUnmeasured = false;
    updateItemsRect();
    const double w = m_settings.paperWidth;
    const double h = m_settings.paperHeight;
    m_sceneRect = QRectF(-w / 2, -h / 2, 2 * w, 2 * h) | m_itemsOutlineRect;
}

void PvPage::applyPaperSize()
{
    if (m_settings.paperSize == PvPaperSizes::Custom)
        m_settings.setPaperSize(PvPaperSizes::Custom,
                                QSizeF(m_settings.paperWidth * 0.25, m_settings.paperHeight * 0.25));
    else
        m_settings.setPaperSize(m_settings.paperSize);
    updateSceneRect();

    PvViewEdit *view = PvViewEdit::currentEditView();
    PvPage *shown = view ? view->page() : nullptr;
    if (!shown)
        return;
    // A page fitted whole, by its width or by its height stays fitted.
    view->reapplyZoomMode();
}

int PvPage::paperFormat(double a, double b, int &orientation)
{
    // The A-format sides in scene units plus 0.4; the first matching row decides.
    if (a < 840.4 && b < 1188.4) {
        orientation = a > b ? 1 : 0;
        return 0;
    }
    struct Row { double maxA, maxB; int code, orientation; };
    static const Row rows[] = {
        {1188.4, 840.4, 0, 1},  {1188.4, 1680.4, 8, 0}, {1680.4, 1188.4, 8, 1},
        {1680.4, 2376.4, 7, 0}, {2376.4, 1680.4, 7, 1}, {2376.4, 3364.4, 6, 0},
        {3364.4, 2376.4, 6, 1},
    };
    for (const Row &row : rows) {
        if (a < row.maxA && b < row.maxB) {
            orientation = row.orientation;
            return row.code;
        }
    }
    orientation = (a < 3364.4 && b < 4756.4) ? 0 : 1;
    return 5;
}

QString PvPage::statisticsText() const
{
    const int layerCount = m_layers ? m_layers->count() : 0;
    const int groups = kindCount(PvItem::GroupKind);
    const int polygons = kindCount(PvItem::PolygonKind);
    const int rects = kindCount(PvItem::RoundRectKind);
    const int ellipses = kindCount(PvItem::EllipseKind);
    const int texts = kindCount(PvItem::TextKind);
    const int pixmaps = kindCount(PvItem::PixmapKind);
    const int all = groups + polygons + rects + ellipses + texts + pixmaps;

    QString text = QStringLiteral("<TABLE><TR><TD>") + tr("Anzahl Ebenen") + QStringLiteral("</TD><TD>: </TD><TD>")
                   + QString::number(layerCount);
    const QPair<QString, int> rows[] = {
        {tr("Anzahl Gruppen"), groups},   {tr("Anzahl Polylinien"), polygons},
        {tr("Anzahl Rechtecke"), rects},  {tr("Anzahl Ellipsen"), ellipses},
        {tr("Anzahl Texte"), texts},      {tr("Anzahl Bilder"), pixmaps},
    };
    for (const auto &row : rows)
        text += QStringLiteral("</TD></TR><TR><TD>") + row.first + QStringLiteral("</TD><TD>: </TD><TD>")
                + QString::number(row.second);
    text += QStringLiteral("</TD></TR><TR><TD><b>") + tr("Anzahl Elemente")
            + QStringLiteral("</b></TD><TD>: </TD><TD><b>") + QString::number(all)
            + QStringLiteral("</b></TD></TR></TABLE>");
    return text;
}

void PvPage::clearItemFlag4()
{
    for (PvItem *item : topLevelItems())
        item->setLibraryFlags(item->libraryFlags() & ~PvItem::PageIcon);
}

QRectF PvPage::contentRect(QPainter *painter)
{
    updateItemsRect();
    QRectF r = m_itemsOutlineRect;
    r |= m_scene->printRect(painter != nullptr);
    r |= m_scene->headerRect(painter);
    r |= m_scene->footerRect(painter);
    const double w = m_settings.paperWidth;
    const double h = m_settings.paperHeight;
    if (r.left() < 0.0)
        r.setLeft(0.0);
    if (r.top() < 0.0)
        r.setTop(0.0);
    if (r.right() > w)
        r.setRight(w);
    if (r.bottom() > h)
        r.setBottom(h);
    return r;
}

void PvPage::render(QPainter *painter, const QRect *printable)
{
    if (!painter || !painter->device())
        return;
    const QPaintDevice *device = painter->device();
    const QRectF target(0.0, 0.0, device->width(), device->height());
    const QRectF c = contentRect(painter);
    const double w = m_settings.paperWidth;
    const double h = m_settings.paperHeight;

    // The unprintable margins in scene units, each with 1 mm (4 units) to spare.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (printable && printable->width() > 0 && printable->height() > 0) {
        const double sx = w / printable->width();
        const double sy = h / printable->height();
        left = int(printable->left() * sx + 4.0);
        top = int(printable->top() * sy + 4.0);
        right = int((device->width() - printable->right()) * sx + 4.0);
        bottom = int((device->height() - printable->bottom()) * sy + 4.0);
    }

    // Content closer to an edge than the printer prints widens the source, so the page shrinks
    // a little as a whole rather than losing that content.
    QRectF source(0.0, 0.0, w, h);
    if (left > c.left() - source.left())
        source.setLeft(source.left() - (left - (c.left() - source.left())));
    if (top > c.top() - source.top())
        source.setTop(source.top() - (top - (c.top() - source.top())));
    if (right > source.right() - c.right())
        source.setRight(c.right() + right);
    if (bottom > source.bottom() - c.bottom())
        source.setBottom(c.bottom() + bottom);

    Pv::outlineMode = false;
    Pv::outputScale = device->width() / w;
    Pv::outputMode = 1;
    m_scene->render(painter, target, source, Qt::KeepAspectRatio);
}

bool PvPage::setupPrinter(QPrinter *printer, QPrinter::PaperSize fallback)
{
    if (!printer)
        return false;
    const auto orientation = m_settings.paperOrientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    auto prepare = [&](int paperSize) {
        printer->setPageSize(QPageSize(QPageSize::PageSizeId(paperSize)));
        printer->setPageOrientation(orientation);
        printer->setPageMargins(QMarginsF(0.0, 0.0, 0.0, 0.0), QPageLayout::Point);
        printer->setFullPage(true);
    };
    prepare(m_settings.paperSize);
    const QRectF paper = printer->pageLayout().fullRect(QPageLayout::Millimeter);
    if (qAbs(paper.width() - m_settings.paperWidth * 0.25) <= 10.0
        && qAbs(paper.height() - m_settings.paperHeight * 0.25) <= 10.0)
        return true;
    prepare(fallback);
    return false;
}

QPixmap PvPage::previewPixmap()
{
    const auto *document = qobject_cast<const PvDocument *>(container());
    if (document && document->encryption().isEncrypted()
        && (document->encryption().prohibit() & PvEncryption::View))
        return Pv::iconPixmap(QStringLiteral("fileEncrypt256"));

    const QSignalBlocker blocker(this);
    constexpr double size = 256.0;
    QPixmap pixmap(256, 256);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);

    // The paper widened on its shorter side to a square, and the sheet centred the same way.
    const double w = m_settings.paperWidth;
    const double h = m_settings.paperHeight;
    QRectF source;
    QRectF sheet;
    if (h > w) {
        source = QRectF(-(h - w) / 2.0, 0.0, h, h);
        const double a = size * (h - w) / h;
        sheet = QRectF(a / 2.0 + 2.0, 4.0, size - a - 4.0, size - 4.0);
    } else {
        source = QRectF(0.0, -(w - h) / 2.0, w, w);
        const double b = size * (w - h) / w;
        sheet = QRectF(4.0, b / 2.0 + 2.0, size - 4.0, size - b - 4.0);
    }

    PvBrush::clearCache();
    painter.setBrush(Qt::white);
    painter.setPen(Qt::darkGray);
    painter.drawRect(sheet);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    Pv::outlineMode = false;
    Pv::outputScale = size / w;
    Pv::outputMode = 0;
    m_scene->render(&painter, QRectF(0.0, 0.0, size, size), source, Qt::KeepAspectRatio);
    Pv::selectionOnly = false;
    painter.end();
    PvBrush::clearCache();
    return pixmap;
}

QIcon PvPage::itemIcon(PvItem *item)
{
    if (!item)
        return QIcon();
    const QSignalBlocker blocker(this);
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    m_scene->clearSelection();
    item->setSelected(true);

    // The outline with 8 units around, its shorter side widened to a square about its centre.
    QRectF r = item->sceneOutlineRect(false).adjusted(-8.0, -8.0, 8.0, 8.0);
    if (r.width() < r.height())
        r.adjust(-(r.height() - r.width()) / 2.0, 0.0, (r.height() - r.width()) / 2.0, 0.0);
    else
        r.adjust(0.0, -(r.width() - r.height()) / 2.0, 0.0, (r.width() - r.height()) / 2.0);

    constexpr int size = 32;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    PvBrush::clearCache();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    Pv::selectionOnly = true;
    Pv::outlineMode = false;
    Pv::outputScale = 0.75;
    Pv::outputMode = 0;
    m_scene->render(&painter, QRectF(0.0, 0.0, size, size), r, Qt::KeepAspectRatio);
    Pv::outputScale = 1.0;
    Pv::selectionOnly = false;
    painter.end();
    PvBrush::clearCache();

    for (QGraphicsItem *other : selected)
        other->setSelected(true);
    return QIcon(pixmap);
}

QIcon PvPage::pageIcon()
{
    const QList<PvItem *> items = topLevelItems(Qt::DescendingOrder);
    PvItem *chosen = nullptr;
    for (PvItem *item : items) {
        const int flags = item->libraryFlags();
        if ((flags & PvItem::LibraryElement) && (flags & PvItem::PageIcon)) {
            chosen = item;
            break;
        }
    }
    if (!chosen) {
        for (PvItem *item : items) {
            if (item->libraryFlags() & PvItem::LibraryElement) {
                chosen = item;
                break;
            }
        }
    }
    return chosen ? itemIcon(chosen) : QIcon();
}

void PvPage::pushViewHistory(double dpi, int hScroll, int vScroll)
{
    // A page never shown or zoomed has no state to return to yet.
    if (qAbs(m_settings.dpi) <= 1e-12) {
        m_settings.dpi = dpi;
        m_settings.horizScrollPos = hScroll;
        m_settings.vertScrollPos = vScroll;
        return;
    }
    m_backHistory.append({dpi, hScroll, vScroll});
    if (m_backHistory.size() > HistoryLimit)
        m_backHistory.removeFirst();
    m_forwardHistory.clear();
}

bool PvPage::viewBack(double &dpi, int &hScroll, int &vScroll)
{
    if (m_backHistory.isEmpty())
        return false;
    const PvPageViewState left{dpi, hScroll, vScroll};
    const PvPageViewState shown = m_backHistory.takeLast();
    dpi = shown.dpi;
    hScroll = shown.horizontalScroll;
    vScroll = shown.verticalScroll;
    m_forwardHistory.prepend(left);
    if (m_forwardHistory.size() > HistoryLimit)
        m_forwardHistory.removeLast();
    return true;
}

bool PvPage::viewForward(double &dpi, int &hScroll, int &vScroll)
{
    if (m_forwardHistory.isEmpty())
        return false;
    const PvPageViewState left{dpi, hScroll, vScroll};
    const PvPageViewState shown = m_forwardHistory.takeFirst();
    dpi = shown.dpi;
    hScroll = shown.horizontalScroll;
    vScroll = shown.verticalScroll;
    m_backHistory.append(left);
    if (m_backHistory.size() > HistoryLimit)
        m_backHistory.removeFirst();
    return true;
}

namespace {

// The tool bars hand the mixed-value marker through every conversion untouched.
bool isMixedValue(double value)
{
    return qAbs(value - PvItem::mixedValue) < 1e-12;
}

bool isKnownUnit(int unit)
{
    return unit >= 0 && unit <= 3;
}

// One scene unit is 0.25 mm; a "px" of the host product is 1.25 scene units.
double pixelFactor()
{
    return Pv::hostProcessId != 0 ? 0.8 : 1.0;
}

} // namespace

double PvPage::toDisplayUnit(double sceneUnits) const
{
    if (!isKnownUnit(m_settings.gridUnit) || isMixedValue(sceneUnits))
        return sceneUnits;
    switch (m_settings.gridUnit) {
    case 0: return sceneUnits * pixelFactor();
    case 1: return sceneUnits * 0.25;
    case 2: return sceneUnits * 0.25 / 10.0;
    default: return sceneUnits * 0.25 / 25.4;
    }
}

double PvPage::fromDisplayUnit(double value) const
{
    if (!isKnownUnit(m_settings.gridUnit) || isMixedValue(value))
        return value;
    switch (m_settings.gridUnit) {
    case 0: return value / pixelFactor();
    case 1: return value / 0.25;
    case 2: return value / 0.25 * 10.0;
    default: return value / 0.25 * 25.4;
    }
}

Pv::PageArea PvPage::regionAt(const QPointF &p) const
{
    if (m_scene->headerRect(nullptr).contains(p))
        return Pv::AreaHeader;
    if (m_scene->footerRect(nullptr).contains(p))
        return Pv::AreaFooter;
    if (m_scene->logoRect().contains(p))
        return Pv::AreaLogo;
    const QRectF border = m_scene->printRect(false).adjusted(-2.0, -2.0, 2.0, 2.0);
    if (border.contains(p) && !m_scene->frameRect(false).contains(p))
        return Pv::AreaFrame;
    if (QRectF(0.0, 0.0, m_settings.paperWidth, m_settings.paperHeight).contains(p))
        return Pv::AreaPage;
    return Pv::AreaOutside;
}

namespace {

// The kinds of the program by their element token.
PvPage::ItemCreator builtInCreator(int token)
{
    switch (token) {
    case PvXmlKeywords::Group:
        return [](PvXmlStreamReader &reader) -> PvItem * { return new PvItemGroup(reader); };
    case PvXmlKeywords::Rectangle:
        return [](PvXmlStreamReader &reader) -> PvItem * { return new PvItemRoundRect(reader); };
    case PvXmlKeywords::Ellipse:
        return [](PvXmlStreamReader &reader) -> PvItem * { return new PvItemEllipse(reader); };
    case PvXmlKeywords::Pixmap:
        return [](PvXmlStreamReader &reader) -> PvItem * { return new PvItemPixmap(reader); };
    case PvXmlKeywords::Text:
        return [](PvXmlStreamReader &reader) -> PvItem * { return new PvItemText(reader); };
    case PvXmlKeywords::Polyline:
        return [](PvXmlStreamReader &reader) -> PvItem * { return new PvItemPolygon(reader, false); };
    case PvXmlKeywords::Polygon:
        return [](PvXmlStreamReader &reader) -> PvItem * { return new PvItemPolygon(reader, true); };
    default:
        return PvPage::ItemCreator();
    }
}

QHash<int, PvPage::ItemCreator> &itemCreators()
{
    static QHash<int, PvPage::ItemCreator> creators{
        {PvXmlKeywords::Group, builtInCreator(PvXmlKeywords::Group)},
        {PvXmlKeywords::Rectangle, builtInCreator(PvXmlKeywords::Rectangle)},
        {PvXmlKeywords::Ellipse, builtInCreator(PvXmlKeywords::Ellipse)},
        {PvXmlKeywords::Pixmap, builtInCreator(PvXmlKeywords::Pixmap)},
        {PvXmlKeywords::Text, builtInCreator(PvXmlKeywords::Text)},
        {PvXmlKeywords::Polyline, builtInCreator(PvXmlKeywords::Polyline)},
        {PvXmlKeywords::Polygon, builtInCreator(PvXmlKeywords::Polygon)}};
    return creators;
}

// Active readItems calls: the page's "items" is the first, each nested group's "childs" one more.
int itemsDepth = 0;

// Counts one readItems call for as long as it runs, also when an item's reader throws.
class ItemsDepthScope
{
public:
    ItemsDepthScope() { ++itemsDepth; }
    ~ItemsDepthScope() { --itemsDepth; }
    ItemsDepthScope(const ItemsDepthScope &) = delete;
    ItemsDepthScope &operator=(const ItemsDepthScope &) = delete;
};

// Sets the reader's text budget for as long as it lives, also when a reader throws.
class TextBudgetScope
{
public:
    TextBudgetScope(PvXmlStreamReader &reader, PvLoadBudget *budget)
        : m_reader(reader)
        , m_before(reader.textBudget())
    {
        reader.setTextBudget(budget);
    }
    ~TextBudgetScope() { m_reader.setTextBudget(m_before); }
    TextBudgetScope(const TextBudgetScope &) = delete;
    TextBudgetScope &operator=(const TextBudgetScope &) = delete;

private:
    PvXmlStreamReader &m_reader;
    PvLoadBudget *m_before;
};

} // namespace

void PvPage::setItemCreator(int token, const ItemCreator &creator)
{
    const ItemCreator own = creator ? creator : builtInCreator(token);
    if (own)
        itemCreators().insert(token, own);
    else
        itemCreators().remove(token);
}

void PvPage::readItems(PvXmlStreamReader &reader, QGraphicsScene *scene, PvItemGroup *parentGroup,
                       const QPointF *offset, QList<PvItem *> *created, double z)
{
    if (created)
        created->clear();
    // Every level of nested groups costs stack; a file may not nest them without bound.
    if (itemsDepth > MaxGroupDepth) {
        reader.raiseError(tr("Die Gruppen sind zu tief verschachtelt."));
        return;
    }
    const ItemsDepthScope depth;
    while (reader.readNextToken()) {
        const auto creator = itemCreators().constFind(reader.token());
        PvItem *item = creator != itemCreators().constEnd() ? (*creator)(reader) : nullptr;
        if (!item) {
            if (!reader.isEndElement())
                reader.skipCurrentElement();
            continue;
        }
        // A text costs its layout when the page is first shown; past the page's budget it is
        // left out, and counted for the document's notice.
        if (PvLoadBudget *texts = reader.textBudget()) {
            auto *text = dynamic_cast<PvItemText *>(item);
            if (text && text->isValid() && !texts->admitText(text->htmlText().size())) {
                if (reader.loadBudget())
                    reader.loadBudget()->noteLeftOut(PvLoadBudget::Text);
                delete item;
                continue;
            }
        }
        addLoadedItem(item, scene, parentGroup, z, offset, created);
    }
}

bool PvPage::addLoadedItem(PvItem *item, QGraphicsScene *scene, PvItemGroup *parentGroup, double &z,
                           const QPointF *offset, QList<PvItem *> *created)
{
    if (!item)
        return false;
    if (!item->isValid()) {
        delete item;
        return false;
    }
    if (offset)
        item->moveBy(offset->x(), offset->y());
    if (parentGroup) {
        if (offset) {
            // Pasted into the open group: it keeps where it was seen, and its origin, which
            // joining put at its local zero point, goes back onto a handle.
            parentGroup->addToGroup(item, true);
            item->moveOrigin(QPointF(0.0, 0.0), false);
        } else {
            // Members of a group are selected with their group.
            item->setParentItem(parentGroup);
            item->setFlag(QGraphicsItem::ItemIsSelectable, false);
        }
        item->setZValue(z);
    } else {
        if (scene)
            scene->addItem(item);
        // Every flag change goes through itemChange, also one that changes nothing.
        if (!(item->flags() & QGraphicsItem::ItemIsSelectable))
            item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        if (offset) {
            item->setZValue(z);
            // Pasted items land on the page's current layer.
            item->setLayerIndex(-1);
            item->updateLayerState();
            item->prepare();
        } else {
            // Items read with a page are prepared when a view shows the page.
            item->updateLayerState(z);
        }
    }
    // Selecting needs the selectable flag, so it comes last.
    if (offset)
        item->setSelected(true);
    z += 1.0;
    if (created)
        created->append(item);
    return true;
}

bool PvPage::addItem(PvItem *item, PvItemGroup *parentGroup, double &z, const QPointF *offset)
{
    return addLoadedItem(item, m_scene, parentGroup, z, offset, nullptr);
}

bool PvPage::insertItem(PvItem *item, PvItemGroup *parentGroup, int layerIndex, const QPointF &pos,
                        bool selectable, bool selected, double z)
{
    if (!item || item->scene())
        return false;
    if (parentGroup) {
        item->setParentItem(parentGroup);
        item->setFlag(QGraphicsItem::ItemIsSelectable, selectable);
        item->setZValue(z);
    } else {
        m_scene->addItem(item);
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        item->setLayerIndex(layerIndex);
        item->updateLayerState();
        if (PvLayer *layer = item->layer())
            item->setZValue(PvItem::layerZValue(layer->index(), z));
    }
    item->setPos(pos);
    item->setSelected(selected);
    return true;
}

void PvPage::groupSelectedItems(PvItemGroup *parentGroup)
{
    const QList<PvItem *> candidates = parentGroup ? parentGroup->items() : topLevelItems();
    QList<PvItem *> selected;
    for (PvItem *item : candidates) {
        if (item->isSelected())
            selected.append(item);
    }
    if (selected.isEmpty() || (selected.size() == 1 && selected.first()->type() == PvItem::GroupKind))
        return;

    auto *group = new PvItemGroup;
    if (parentGroup)
        group->setParentItem(parentGroup);
    else
        m_scene->addItem(group);

    // The group's origin goes to the top-left corner of the selection frame.
    QRectF frame;
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (view && view->page() == this) {
        frame = view->selectionRect();
    } else {
        for (const PvItem *item : qAsConst(selected))
            frame |= item->sceneOutlineRect(false);
    }
    group->setPos(parentGroup ? parentGroup->mapFromScene(frame.topLeft()) : frame.topLeft());
    group->setZValue(candidates.last()->zValue());
    if (!parentGroup)
        group->setLayerIndex(m_layers->currentIndex());

    // Undoing the grouping puts each member back as it stood, among its old neighbours.
    QHash<const PvItem *, PvItemGroup::Place> before;
    for (const PvItem *item : qAsConst(selected))
        before.insert(item, {item->pos(), item->transform(), item->zValue()});
    group->addItems(selected);
    QList<PvItemGroup::Place> formerPlaces;
    for (const PvItem *member : group->items())
        formerPlaces.append(before.value(member, {member->pos(), member->transform(), member->zValue()}));
    group->createGroupCommand(formerPlaces);
}

PvPageCreateCommand *PvPage::appendPageCommand()
{
    return new PvPageCreateCommand(this, tr("Seite anfügen"));
}

PvPageCreateCommand *PvPage::insertPageCommand()
{
    return new PvPageCreateCommand(this, tr("Seite einfügen"));
}

PvCommand *PvPage::deleteCommand()
{
    auto *tree = new PvCommand(relatedObject(0));
    tree->setText(tr("%1 löschen").arg(displayName()));

    {
        // Every command built now becomes a child of the tree, in this order.
        const PvOpenMacroScope scope(tree);
        for (PvItem *item : topLevelItems())
            item->pushDeleteCommand();
        for (int i = 0; i < m_layers->count(); ++i)
            new PvLayerDeleteCommand(m_layers->layerAt(i));
        for (int i = 0; i < m_guideLines->count(); ++i)
            new PvGuideLineDeleteCommand(m_guideLines->lineAt(i), tr("Hilfsline löschen"));
        new PvPageDeleteCommand(this, tr("Seite löschen"));
    }
    return tree;
}

PvUnitPropertiesCommand *PvPage::createUnitCommand()
{
    return new PvUnitPropertiesCommand(this, tr("Einheit ändern"));
}

PvGridPropertiesCommand *PvPage::createGridCommand()
{
    return new PvGridPropertiesCommand(this, tr("Gitter ändern"));
}

PvSnapPropertiesCommand *PvPage::createSnapCommand()
{
    return new PvSnapPropertiesCommand(this, tr("Einrasten ändern"));
}

void PvPage::writeXml(PvXmlStreamWriter &writer) const
{
    writer.writePageStart(hasDefaultName() ? QString() : name());
    const auto *document = qobject_cast<const PvDocument *>(container());
    m_settings.writeXml(writer, document && (document->viewOptions() & 1));
    m_guideLines->writeXml(writer);
    m_layers->writeXml(writer);
    writer.writeStartElement(PvXmlKeywords::Items);
    for (PvItem *item : topLevelItems()) {
        if (item->isValid())
            item->writeElement(writer);
    }
    writer.writeEndElement();
    writer.writeEndElement();
}

void PvPage::readXml(PvXmlStreamReader &reader)
{
    m_scene->clear();
    setName(reader.namedAttributeString(PvXmlKeywords::Name, QString()));
    // A document read under a budget gives each page one for its texts: a view lays out the
    // texts of the page it shows, so many pages of a few thousand texts each open as fast as
    // one of them.
    PvLoadBudget texts(MaxTextUnits);
    const TextBudgetScope textScope(reader, reader.loadBudget() ? &texts : nullptr);
    while (reader.readNextToken()) {
        switch (reader.token()) {
        case PvXmlKeywords::Items: readItems(reader, m_scene, nullptr, nullptr, nullptr, 0.0); break;
        case PvXmlKeywords::GuideLines: m_guideLines->readXml(reader); break;
        case PvXmlKeywords::Layers: m_layers->readXml(reader); break;
        default: m_settings.readElement(reader); break;
        }
    }
    if (m_settings.paperSize == PvPaperSizes::Custom)
        m_settings.setPaperSize(PvPaperSizes::Custom,
                                QSizeF(m_settings.paperWidth * 0.25, m_settings.paperHeight * 0.25));
    else
        m_settings.setPaperSize(m_settings.paperSize);
    m_settings.updateGridInterval();
    // The paper part now; the items are measured when a rectangle is first asked for.
    m_itemsOutlineRect = QRectF();
    m_itemsBoundingRectKnown = false;
    m_sceneRect = QRectF(-m_settings.paperWidth / 2, -m_settings.paperHeight / 2,
                         2 * m_settings.paperWidth, 2 * m_settings.paperHeight);
    m_loadedItemsUnmeasured = true;
}
