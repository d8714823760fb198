/*
 * Extends the rectangle command: setCreated restores the radius, then passes the item down for
 * size, style and page.
 */
#include "PvRoundRectCreateCommand.h"

#include "PvItemRoundRect.h"

PvRoundRectCreateCommand::PvRoundRectCreateCommand(bool deleting, PvItemRoundRect *item)
    : PvRectCreateCommand(deleting, item)
    , m_radius(item ? item->storedRadius() : 0.0)
{
}

PvItem *PvRoundRectCreateCommand::setCreated(PvItem *item)
{
    // Must precede the cast, since a null item would get no radius.
    if (!item)
        item = new PvItemRoundRect(itemId());
    if (auto *rect = dynamic_cast<PvItemRoundRect *>(item))
        rect->setStoredRadius(m_radius);
    return PvRectCreateCommand::setCreated(item);
}
