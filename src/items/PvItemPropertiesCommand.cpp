/*
 * Keeps one set of item properties and swaps it with the item's own on every restore, so one
 * command serves both undo and redo. hasEffect compares the two sets.
 */
#include "PvItemPropertiesCommand.h"

#include "PvItem.h"

PvItemPropertiesCommand::PvItemPropertiesCommand(PvItem *item)
    : PvItemDelayedCommand(item)
{
    if (item) {
        m_flags = item->libraryFlags();
        m_name = item->name();
        m_info = item->info();
    }
    if (!macro())
        setText(tr("Eigenschaften von Element ändern"));
}

bool PvItemPropertiesCommand::hasEffect() const
{
    const PvItem *item = this->item();
    return !item || item->libraryFlags() != m_flags || item->name() != m_name || item->info() != m_info;
}

void PvItemPropertiesCommand::restore()
{
    PvItem *item = this->item();
    if (!item)
        return;
    // The current values are read before the setters overwrite them; they become the set that the
    // next restore puts back.
    const int flags = item->libraryFlags();
    const QString name = item->name();
    const QString info = item->info();
    item->setLibraryFlags(m_flags);
    item->setName(m_name);
    item->setInfo(m_info);
    m_flags = flags;
    m_name = name;
    m_info = info;
}
