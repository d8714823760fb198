/*
 * Hands the base class the given item or, without one, an empty group under the stored id.
 */
#include "GroupCreateCommand.h"

#include "PvItemGroup.h"

GroupCreateCommand::GroupCreateCommand(bool deleting, PvItemGroup *group)
    : PvItemCreateCommand(deleting, group)
{
}

PvItem *GroupCreateCommand::setCreated(PvItem *item)
{
    return PvItemCreateCommand::setCreated(item ? item : new PvItemGroup(itemId()));
}
