/*
 * Exchanges a polygon's path, transform and position with the stored ones, so a node edit can be
 * undone and redone by the same method.
 */
#include "PolygonNodeCommand.h"

#include "PvItemPolygon.h"

PolygonNodeCommand::PolygonNodeCommand(PvItemPolygon *item)
    : PvItemDelayedCommand(item)
{
    // The snapshot still has the state from before the edit; without one the item's present state
    // is stored.
    if (const auto *save = item ? dynamic_cast<const PvItemPolygon::PolygonSave *>(item->itemSave()) : nullptr) {
        m_position = save->position;
        m_transform = save->transform;
        m_path = save->path;
    } else if (item) {
        m_position = item->pos();
        m_transform = item->transform();
        m_path = item->path();
    }
    if (!macro())
        setText(tr("Knoten verschieben"));
}

void PolygonNodeCommand::restore()
{
    auto *item = dynamic_cast<PvItemPolygon *>(this->item());
    if (!item)
        return;
    // setPath prepares the geometry change.
    const PvPolygonPath path = item->path();
    // Path points are local to the item, so they land in the right place only with the transform
    // and position of the same moment.
    item->setPath(m_path);
    m_path = path;
    const QTransform transform = item->transform();
    item->setTransform(m_transform);
    m_transform = transform;
    const QPointF position = item->pos();
    item->setPos(m_position);
    m_position = position;
}
