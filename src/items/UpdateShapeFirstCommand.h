#pragma once

#include "PvCommandIds.h"
#include "PvItemCommand.h"

class PvItemGroup;

// Opens a font change of a group's children: its undo, which runs after the children's changes
// have been undone, refreshes the group's cached outline.
class UpdateShapeFirstCommand : public PvItemCommand
{
public:
    explicit UpdateShapeFirstCommand(PvItemGroup *group);

    int id() const override { return Pv::GroupShapeUpdateCommandId; }
    void undo() override;
    void redo() override {}
};
