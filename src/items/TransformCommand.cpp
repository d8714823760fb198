/*
 * Exchanges an item's transform and position with the values kept in the command. The caller
 * passes the old values in, since by the time of the push the item already has the new ones.
 */
#include "TransformCommand.h"

#include "PvItem.h"

TransformCommand::TransformCommand(PvItem *item, const QPointF &position, const QTransform &transform)
    : TransformCommand(item, position, transform, tr("Transformation ändern"))
{
}

TransformCommand::TransformCommand(PvItem *item, const QPointF &position, const QTransform &transform,
                                   const QString &text)
    : PvItemDelayedCommand(item)
    , m_position(position)
    , m_transform(transform)
{
    if (!macro())
        setText(text);
}

void TransformCommand::restore()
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
    // Comes last, so that the bounds are worked out from the new transform and position together.
    item->updateBounds();
}
