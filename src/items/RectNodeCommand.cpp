/*
 * Exchanges size, transform and position between the command and a rectangle item. The constructor
 * fills the three values from the item's snapshot or, without one, from the item itself; each
 * restore() swaps them, so running it twice brings back the first state.
 */
#include "RectNodeCommand.h"

#include "PvItemRect.h"

RectNodeCommand::RectNodeCommand(PvItemRect *item)
    : PvItemDelayedCommand(item)
{
    if (const PvItem::ItemSave *save = item ? item->itemSave() : nullptr) {
        m_position = save->position;
        m_transform = save->transform;
        m_size = save->geometryRect.size();
    } else if (item) {
        m_position = item->pos();
        m_transform = item->transform();
        m_size = item->geometryRect().size();
    }
    if (!macro())
        setText(tr("Knoten verschieben"));
}

void RectNodeCommand::restore()
{
    auto *item = dynamic_cast<PvItemRect *>(this->item());
    if (!item)
        return;
    // setSize prepares the geometry change.
    const QSizeF size(item->storedWidth(), item->storedHeight());
    // The old size was read above because this call overwrites it; the command then keeps it for
    // the next exchange.
    item->setSize(m_size);
    m_size = size;
    const QTransform transform = item->transform();
    item->setTransform(m_transform);
    m_transform = transform;
    const QPointF position = item->pos();
    item->setPos(m_position);
    m_position = position;
}
