/*
 * Ties a command to its object by id, so the command still works after the object was deleted and
 * re-created under that id.
 */
#include "PvObjectCommand.h"

#include "PvObject.h"

PvObjectCommand::PvObjectCommand(PvRegisteredObject *page, PvObject *object)
    : PvCommand(page)
    , m_objectId(object ? object->id() : 0)
{
}

bool PvObjectCommand::mergeWith(const QUndoCommand *other)
{
    // Nothing is taken over from the later command, so this one keeps its older stored state.
    const auto *command = dynamic_cast<const PvObjectCommand *>(other);
    return command && command->id() == id() && command->macroNumber() == macroNumber()
           && command->m_objectId == m_objectId;
}

PvObject *PvObjectCommand::object() const
{
    return m_objectId ? qobject_cast<PvObject *>(PvRegisteredObject::object(m_objectId)) : nullptr;
}
