#pragma once

#include "PvCommand.h"

class PvObjects;

// Base of the commands on a whole container (the order of pages or layers, the guide lines'
// visibility). Built before the change; the first redo does nothing, every later step exchanges.
class PvObjectsPropertiesCommand : public PvCommand
{
public:
    explicit PvObjectsPropertiesCommand(PvObjects *container);

    int containerId() const { return m_containerId; }
    bool isDone() const { return m_done; }

    void undo() override;
    void redo() override;
    // Same id, same macro, same container.
    bool mergeWith(const QUndoCommand *other) override;
    // No effect once the container is gone.
    bool hasEffect() const override;

protected:
    PvObjects *container() const;

private:
    int m_containerId;
    bool m_done = false;
};
