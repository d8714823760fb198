#pragma once

#include "PvCommand.h"

// The container of a group's delete or create command: the children's commands and the group's
// own. It runs them as one batch of group-bounds updates (PvItemCreateCommand::BoundsBatch), so
// that each group's outline is computed once per undo or redo, however many members it has.
class GroupTreeCommand : public PvCommand
{
public:
    explicit GroupTreeCommand(PvRegisteredObject *page);

    void undo() override;
    void redo() override;
};
