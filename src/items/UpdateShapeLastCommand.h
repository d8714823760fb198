#pragma once

#include "PvCommandIds.h"
#include "PvItemCommand.h"

class PvItemGroup;

// Closes a font change of a group's children: its redo, which runs after the children's changes
// have been redone, refreshes the group's cached outline.
class UpdateShapeLastCommand : public PvItemCommand
{
public:
    explicit UpdateShapeLastCommand(PvItemGroup *group);

    int id() const override { return Pv::GroupShapeUpdateCommandId; }
    void undo() override {}
    void redo() override;
};
