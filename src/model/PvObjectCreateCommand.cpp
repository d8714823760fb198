/*
 * Runs creation and deletion through two helpers, recreate and deleteObject; m_deleting decides
 * which of them undo and redo call. Container and objects are looked up by id each time, because
 * either may have been rebuilt in between.
 */
#include "PvObjectCreateCommand.h"

#include "PvObject.h"
#include "PvObjects.h"

PvObjectCreateCommand::PvObjectCreateCommand(PvObject *object)
    : PvObjectCommand(object->relatedObject(0), object)
    , m_containerId(object->container() ? object->container()->id() : 0)
    , m_index(object->index())
    , m_name(object->name())
{
    if (PvObjects *container = object->container()) {
        PvObject *current = container->currentObject();
        // If the new object is already current, m_previousCurrentId stays 0 and undo selects no
        // other.
        if (current && current != object)
            m_previousCurrentId = current->id();
    }
}

void PvObjectCreateCommand::undo()
{
    if (m_deleting) {
        recreate();
        return;
    }
    auto *container = qobject_cast<PvObjects *>(PvRegisteredObject::object(m_containerId));
    deleteObject();
    // Found by id, since its index may have shifted with the deletion.
    auto *previous = qobject_cast<PvObject *>(PvRegisteredObject::object(m_previousCurrentId));
    if (container && previous && previous->container() == container)
        container->setCurrentIndex(previous->index());
}

void PvObjectCreateCommand::redo()
{
    if (m_deleting)
        deleteObject();
    else
        recreate();
}

void PvObjectCreateCommand::recreate()
{
    auto *container = qobject_cast<PvObjects *>(PvRegisteredObject::object(m_containerId));
    if (!container)
        return;
    // Right after a creation the object still exists, so it is reused and just gets its stored
    // state again.
    PvObject *object = this->object();
    if (!object) {
        object = container->insertObject(m_index, objectId());
        if (!object)
            return;
        objectRecreated(object);
    }
    container->setCurrentIndex(m_index);
    object->setName(m_name);
    restoreObject(object);
}

void PvObjectCreateCommand::deleteObject()
{
    // The destructor unregisters the object and takes it out of its container.
    delete object();
}
