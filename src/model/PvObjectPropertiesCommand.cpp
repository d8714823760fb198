/*
 * Undo and later redos both run the virtual restore(), which swaps stored and live values, so one
 * routine serves both directions as long as the calls alternate.
 */
#include "PvObjectPropertiesCommand.h"

#include "PvObject.h"

PvObjectPropertiesCommand::PvObjectPropertiesCommand(PvRegisteredObject *page, PvObject *object)
    : PvObjectCommand(page, object)
    , m_name(object ? object->name() : QString())
{
}

void PvObjectPropertiesCommand::undo()
{
    restore();
}

void PvObjectPropertiesCommand::redo()
{
    if (!m_done) {
        apply();
        m_done = true;
    } else {
        restore();
    }
}

bool PvObjectPropertiesCommand::mergeWith(const QUndoCommand *other)
{
    return dynamic_cast<const PvObjectPropertiesCommand *>(other) && PvObjectCommand::mergeWith(other);
}

void PvObjectPropertiesCommand::restore()
{
    restoreName();
}

PvObject *PvObjectPropertiesCommand::restoreName()
{
    PvObject *object = this->object();
    if (!object)
        return nullptr;
    const QString current = object->name();
    // An empty stored name becomes the object's unique default name.
    object->setName(m_name);
    // Read before setName: an object named A with B stored ends as B with A stored, and the next
    // call reverses it.
    m_name = current;
    return object;
}
