/*
 * Keeps a bounds batch alive around the base class's undo or redo, ending it only after that call
 * returns.
 */
#include "GroupTreeCommand.h"

#include "PvItemCreateCommand.h"

GroupTreeCommand::GroupTreeCommand(PvRegisteredObject *page)
    : PvCommand(page)
{
}

void GroupTreeCommand::undo()
{
    const PvItemCreateCommand::BoundsBatch batch;
    PvCommand::undo();
}

void GroupTreeCommand::redo()
{
    const PvItemCreateCommand::BoundsBatch batch;
    PvCommand::redo();
}
