#include "PvItemCreateCommand.h"

#include "PvItem.h"
#include "PvItemGroup.h"
#include "PvPage.h"
#include "PvViewEdit.h"

#include <algorithm>
#include <utility>

PvItemCreateCommand::PvItemCreateCommand(bool deleting, PvItem *item)
    : PvItemCommand(item)
    , m_deleting(deleting)
    , m_baseData(item)
{
    if (!item)
        return;
    if (const PvItemGroup *group = item->parentGroup())
        m_parentGroupId = group->id();
    m_position = item->pos();
    m_layerIndex = item->layerIndex();
    m_zValue = item->zValue();
    m_transform = item->transform();
    m_selected = item->isSelected();
    if (!macro()) {
        setText(deleting ? tr("%1 löschen").arg(item->displayName())
                         : tr("%1 erzeugen").arg(item->displayName()));
    }
}

void PvItemCreateCommand::redo()
{
    if (m_deleting)
        updateGroupChain(removeItem());
    else if (!item())
        updateGroupChain(create());
}

void PvItemCreateCommand::undo()
{
    if (m_deleting)
        updateGroupChain(create());
    else
        updateGroupChain(removeItem());
}

PvItem *PvItemCreateCommand::create()
{
    PvItem *created = setCreated(nullptr);
    // An item that found no page to go back to would stay registered under its id without an
    // owner, and later commands would change an item nobody sees.
    if (created && !created->scene() && !created->parentItem()) {
        delete created;
        return nullptr;
    }
    return created;
}

PvItemGroup *PvItemCreateCommand::removeItem()
{
    PvItem *item = this->item();
    PvPage *page = this->page();
    if (!item || !page)
        return nullptr;
    // Whichever view is current (none, for an undo from a menu), no view that shows the page
    // may keep the item.
    return PvViewEdit::deleteItem(item);
}

PvItem *PvItemCreateCommand::setCreated(PvItem *item)
{
    if (!item)
        return nullptr;
    PvPage *page = this->page();
    if (!page)
        return item;
    auto *group = m_parentGroupId ? dynamic_cast<PvItemGroup *>(PvItem::itemById(m_parentGroupId)) : nullptr;
    m_baseData.applyTo(item);
    item->setTransform(m_transform);
    item->prepare();

    PvViewEdit *view = PvViewEdit::currentEditView();
    // Selectable where some window on the page has its level open.
    const bool selectable = PvViewEdit::isOpenLevel(page, group);
    bool selected = false;
    if (view && view->page() == page) {
        view->clearSelection(true);
        selected = m_selected;
    }
    page->insertItem(item, group, m_layerIndex, m_position, selectable, selected, m_zValue);
    return item;
}

int PvItemCreateCommand::s_batchDepth = 0;
QSet<int> PvItemCreateCommand::s_pendingGroups;

void PvItemCreateCommand::updateGroupChain(PvItem *item)
{
    if (!item)
        return;
    if (s_batchDepth == 0 || item->type() != PvItem::GroupKind)
        item->updateBounds();
    else
        s_pendingGroups.insert(item->id());
    for (PvItemGroup *group = item->parentGroup(); group; group = group->parentGroup()) {
        if (s_batchDepth == 0)
            group->updateBounds();
        else
            s_pendingGroups.insert(group->id());
    }
}

PvItemCreateCommand::BoundsBatch::~BoundsBatch()
{
    if (--s_batchDepth > 0)
        return;
    QList<std::pair<int, PvItemGroup *>> groups;
    for (int id : qAsConst(s_pendingGroups)) {
        if (auto *group = dynamic_cast<PvItemGroup *>(PvItem::itemById(id))) {
            int depth = 0;
            for (const QGraphicsItem *above = group->parentItem(); above; above = above->parentItem())
                ++depth;
            groups.append({depth, group});
        }
    }
    s_pendingGroups.clear();
    // A group's outline is made of its children's: the deepest groups go first.
    std::sort(groups.begin(), groups.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &entry : qAsConst(groups))
        entry.second->updateBounds();
}
