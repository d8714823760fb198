/*
 * Binds an undo command to an item by id; a null item gives id 0, which item() answers with null
 * without a lookup.
 */
#include "PvItemCommand.h"

#include "PvItem.h"
#include "PvPage.h"

PvItemCommand::PvItemCommand(PvItem *item)
    : PvCommand(item ? item->page() : nullptr)
    , m_itemId(item ? item->id() : 0)
{
}

void PvItemCommand::undo()
{
    restore();
}

void PvItemCommand::redo()
{
    restore();
}

bool PvItemCommand::mergeWith(const QUndoCommand *other)
{
    const auto *command = dynamic_cast<const PvItemCommand *>(other);
    // Differing macro numbers keep two changes apart as separate undo steps.
    return command && other->id() == id() && command->macroNumber() == macroNumber()
           && command->itemId() == m_itemId;
}

PvItem *PvItemCommand::item() const
{
    return m_itemId ? PvItem::itemById(m_itemId) : nullptr;
}
