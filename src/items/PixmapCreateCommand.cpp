/*
 * Keeps a picture's pixmap so that setCreated can fill a new item with it.
 */
#include "PixmapCreateCommand.h"

#include "PvItemPixmap.h"

PixmapCreateCommand::PixmapCreateCommand(bool deleting, PvItemPixmap *item)
    : PvRoundRectCreateCommand(deleting, item)
{
    // Without an item the pixmap stays null.
    if (item)
        m_pixmap = item->pixmap();
}

PvItem *PixmapCreateCommand::setCreated(PvItem *item)
{
    Q_UNUSED(item)
    auto *picture = new PvItemPixmap(itemId());
    picture->setPixmap(m_pixmap);
    return PvRoundRectCreateCommand::setCreated(picture);
}
