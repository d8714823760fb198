/*
 * Copies the rectangle's stored size at construction and puts it back before the base class
 * restores the style.
 */
#include "PvRectCreateCommand.h"

#include "PvItemRect.h"

PvRectCreateCommand::PvRectCreateCommand(bool deleting, PvItemRect *item)
    : PvShapeCreateCommand(deleting, item)
{
    // Without an item the size stays 0 by 0.
    if (!item)
        return;
    m_rectWidth = item->storedWidth();
    m_rectHeight = item->storedHeight();
}

PvItem *PvRectCreateCommand::setCreated(PvItem *item)
{
    if (auto *rect = dynamic_cast<PvItemRect *>(item))
        rect->setSize(QSizeF(m_rectWidth, m_rectHeight));
    return PvShapeCreateCommand::setCreated(item);
}
