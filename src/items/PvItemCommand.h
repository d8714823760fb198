#pragma once

#include "PvCommand.h"

class PvItem;

// Base of every undo command of a drawing item. It keeps the item's id, never a pointer, and
// looks the item up each time it runs, so that an item deleted and re-created by undo under its
// old id is found again; a command whose item is gone does nothing. Undo and redo are the same
// exchange of the stored state with the item's (restore).
class PvItemCommand : public PvCommand
{
public:
    explicit PvItemCommand(PvItem *item);

    void undo() override;
    void redo() override;
    // A newer command of the same id, macro number and item is folded into this one. Nothing is
    // copied: this command still holds the state from before the first of them.
    bool mergeWith(const QUndoCommand *other) override;

    int itemId() const { return m_itemId; }
    // The item registered under the id; null when it no longer exists.
    PvItem *item() const;

private:
    int m_itemId;
};
