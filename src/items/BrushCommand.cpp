/*
 * Exchanges the stored brush with the item's on each restore, so one method serves both
 * directions.
 */
#include "BrushCommand.h"

#include "PvItem.h"

BrushCommand::BrushCommand(PvItem *item, const PvBrush &brush)
    : PvItemCommand(item)
    , m_brush(brush)
{
    if (!macro())
        setText(tr("Füllattribute ändern"));
}

void BrushCommand::restore()
{
    PvItem *item = this->item();
    if (!item)
        return;
    // Read first, because setBrush replaces it.
    const PvBrush current = item->brush();
    item->setBrush(m_brush);
    m_brush = current;
    item->update();
}
