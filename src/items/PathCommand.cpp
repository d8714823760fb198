/*
 * Swaps whole polygon paths, the first time in the constructor and afterwards in restore.
 */
#include "PathCommand.h"

#include "PvItemPolygon.h"

PathCommand::PathCommand(PvItemPolygon *item, const PvPolygonPath &newPath)
    : PvItemDelayedCommand(item)
{
    if (!macro())
        setText(tr("Knoten verschieben"));
    if (!item)
        return;
    // The former path must be read before setPath replaces it.
    m_path = item->path();
    item->setPath(newPath);
}

void PathCommand::restore()
{
    auto *item = dynamic_cast<PvItemPolygon *>(this->item());
    if (!item)
        return;
    const PvPolygonPath path = item->path();
    item->setPath(m_path);
    m_path = path;
}
