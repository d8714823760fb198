/*
 * Exchanges the stored pen with the item's on each restore, so undo and redo share one method.
 */
#include "PenCommand.h"

#include "PvItem.h"

PenCommand::PenCommand(PvItem *item, const PvPen &pen)
    : PvItemCommand(item)
    , m_pen(pen)
{
    if (!macro())
        setText(tr("Linienattribute ändern"));
}

void PenCommand::restore()
{
    PvItem *item = this->item();
    if (!item)
        return;
    // Read first, because setPen replaces it.
    const PvPen current = item->pen();
    item->setPen(m_pen);
    m_pen = current;
    item->update();
}
