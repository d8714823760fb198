/*
 * Swaps the stored position with the item's on each restore.
 */
#include "PosCommand.h"

#include "PvItem.h"

PosCommand::PosCommand(PvItem *item, const QPointF &position)
    : PvItemDelayedCommand(item)
    , m_position(position)
{
    if (!macro())
        setText(tr("Position ändern"));
}

void PosCommand::restore()
{
    PvItem *item = this->item();
    if (!item)
        return;
    // After a move from x 10 to 30 the command holds 10: undo sets 10 and keeps 30 for redo.
    const QPointF current = item->pos();
    item->setPos(m_position);
    m_position = current;
}
