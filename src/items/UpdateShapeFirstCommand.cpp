/*
 * Refreshes a group's bounds on undo; an item that is no group is skipped.
 */
#include "UpdateShapeFirstCommand.h"

#include "PvItemGroup.h"

UpdateShapeFirstCommand::UpdateShapeFirstCommand(PvItemGroup *group)
    : PvItemCommand(group)
{
}

void UpdateShapeFirstCommand::undo()
{
    if (auto *group = dynamic_cast<PvItemGroup *>(item()))
        group->updateBounds();
}
