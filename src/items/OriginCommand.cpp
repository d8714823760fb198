#include "OriginCommand.h"

#include "PvItem.h"

OriginCommand::OriginCommand(PvItem *item, const QPointF &position, const QTransform &transform)
    : PvItemDelayedCommand(item)
    , m_position(position)
    , m_transform(transform)
{
    if (!macro())
        setText(tr("Ursprung verschieben"));
}

void OriginCommand::restore()
{
    PvItem *item = this->item();
    if (!item)
        return;
    const QTransform transform = item->transform();
    item->setTransform(m_transform);
    m_transform = transform;
    const QPointF position = item->pos();
    item->setPos(m_position);
    m_position = position;
    item->updateBounds();
}
