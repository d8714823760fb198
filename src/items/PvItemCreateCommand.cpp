#include "PvItemCreateCommand.h"

#include "PvItem.h"
#include "PvItemGroup.h"
#include "PvPage.h"
#include "PvViewEdit.h"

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
    bool selectable = !group;
    bool selected = false;
    if (view && view->page() == page) {
        view->clearSelection(true);
        selectable = group == view->openGroup();
        selected = m_selected;
    }
    page->insertItem(item, group, m_layerIndex, m_position, selectable, selected, m_zValue);
    return item;
}

void PvItemCreateCommand::updateGroupChain(PvItem *item)
{
    if (!item)
        return;
    item->updateBounds();
    for (PvItemGroup *group = item->parentGroup(); group; group = group->parentGroup())
        group->updateBounds();
}
