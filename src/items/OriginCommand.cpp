/*
 * Passes the former position and transform to the base class with its own undo text.
 */
#include "OriginCommand.h"

OriginCommand::OriginCommand(PvItem *item, const QPointF &position, const QTransform &transform)
    : TransformCommand(item, position, transform, tr("Ursprung verschieben"))
{
}
