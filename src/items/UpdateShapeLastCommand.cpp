/*
 * Refreshes a group's bounds on redo; an item that is no group is skipped.
 */
#include "UpdateShapeLastCommand.h"

#include "PvItemGroup.h"

UpdateShapeLastCommand::UpdateShapeLastCommand(PvItemGroup *group)
    : PvItemCommand(group)
{
}

void UpdateShapeLastCommand::redo()
{
    if (auto *group = dynamic_cast<PvItemGroup *>(item()))
        group->updateBounds();
}
