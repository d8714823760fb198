#pragma once

#include "PvItemCreateCommand.h"

class PvItemGroup;

// Creates or deletes a group item on its own. The group's delete and create commands put it
// beside the children's commands, which bring the members back into the re-created empty
// group (which keeps its old id).
class GroupCreateCommand : public PvItemCreateCommand
{
public:
    GroupCreateCommand(bool deleting, PvItemGroup *group);

    PvItem *setCreated(PvItem *item) override;
};
