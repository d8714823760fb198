#include "PolygonCreateCommand.h"

#include "PvItemPolygon.h"

PolygonCreateCommand::PolygonCreateCommand(bool deleting, PvItemPolygon *item)
    : PvShapeCreateCommand(deleting, item)
{
    if (!item)
        return;
    m_path = item->path();
    if (!macro())
        setText(deleting ? tr("%1 löschen").arg(item->displayName()) : tr("%1 zeichnen").arg(item->displayName()));
}

PvItem *PolygonCreateCommand::setCreated(PvItem *item)
{
    Q_UNUSED(item)
    auto *polygon = new PvItemPolygon(itemId());
    // The path goes in before the item joins the page, so that it is placed with its extent.
    polygon->setPath(m_path);
    return PvShapeCreateCommand::setCreated(polygon);
}
