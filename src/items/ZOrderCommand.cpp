#include "ZOrderCommand.h"

#include "PvItem.h"

ZOrderCommand::ZOrderCommand(PvItem *item, double z)
    : PvItemCommand(item)
    , m_z(z)
{
    if (!macro())
        setText(tr("Zeichenreihenfolge ändern"));
}

void ZOrderCommand::restore()
{
    PvItem *item = this->item();
    // The z value carries the layer in its high bits; an item outside a page has none to
    // re-base on and keeps its value.
    if (!item || !item->layer())
        return;
    const double current = item->zValue();
    item->setZValue(PvItem::layerZValue(item->layerIndex(), m_z));
    m_z = current;
}
