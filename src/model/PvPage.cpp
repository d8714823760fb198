#include "PvPage.h"

#include "PvGraphicsScene.h"
#include "PvGuideLines.h"
#include "PvItem.h"
#include "PvLayers.h"
#include "PvObjects.h"
#include "PvPaperSizes.h"
#include "PvViewEdit.h"

#include <QGraphicsItem>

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

} // namespace

PvPage::PvPage(PvObjects *parent, int id)
    : PvObject(parent, id)
{
    m_guideLines = new PvGuideLines(this, id != 0 ? id + 1 : 0);
    m_layers = new PvLayers(this, id != 0 ? id + 2 : 0);
    m_scene = new PvGraphicsScene(this);
    m_scene->setBspTreeDepth(8);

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
    m_itemsBoundingRect = QRectF();
    for (PvItem *item : topLevelItems()) {
        m_itemsOutlineRect |= item->sceneOutlineRect(false);
        m_itemsBoundingRect |= item->sceneBoundingRect();
    }
}

void PvPage::updateSceneRect()
{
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
    view->updateSceneRect(false);
    // Fitting the width or the height alone comes with the zoom commands.
    if (shown->settings().zoomState == 2)
        view->zoomPage();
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
