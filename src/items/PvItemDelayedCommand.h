#pragma once

#include "PvItemCommand.h"

// An item command pushed after the user already made the change interactively: it holds the
// state from before the change, so its first redo (the push) changes nothing but apply(), and
// every later undo and redo exchanges the states.
class PvItemDelayedCommand : public PvItemCommand
{
public:
    using PvItemCommand::PvItemCommand;

    void redo() override;
    // Run by the first redo; nothing here.
    virtual void apply() {}

    bool isDone() const { return m_done; }

private:
    bool m_done = false;
};
