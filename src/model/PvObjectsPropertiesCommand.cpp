/*
 * Keeps the container's id instead of a pointer and looks it up at each use, so a container
 * rebuilt under the same id is found again.
 */
#include "PvObjectsPropertiesCommand.h"

#include "PvObjects.h"

PvObjectsPropertiesCommand::PvObjectsPropertiesCommand(PvObjects *container)
    : PvCommand(nullptr)
    , m_containerId(container ? container->id() : 0)
{
}

void PvObjectsPropertiesCommand::undo()
{
    restore();
}

void PvObjectsPropertiesCommand::redo()
{
    if (!m_done)
        m_done = true;
    else
        restore();
}

bool PvObjectsPropertiesCommand::mergeWith(const QUndoCommand *other)
{
    const auto *command = dynamic_cast<const PvObjectsPropertiesCommand *>(other);
    return command && command->id() == id() && command->macroNumber() == macroNumber()
           && command->m_containerId == m_containerId;
}

bool PvObjectsPropertiesCommand::hasEffect() const
{
    return container() != nullptr;
}

PvObjects *PvObjectsPropertiesCommand::container() const
{
    // Id 0 marks a command built without a container; an id held by another kind of object also
    // gives null.
    return m_containerId ? qobject_cast<PvObjects *>(PvRegisteredObject::object(m_containerId)) : nullptr;
}
