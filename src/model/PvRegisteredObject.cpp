/*
 * Keeps the table from id to object in step with the objects' lifetimes: construction enters an
 * object, destruction removes its entry.
 */
#include "PvRegisteredObject.h"

int PvRegisteredObject::s_idCounter = 0;
QHash<int, PvRegisteredObject *> PvRegisteredObject::s_registry;

// The counter is raised before use, so the first automatic id is 1.
PvRegisteredObject::PvRegisteredObject(QObject *parent, int id)
    : QObject(parent)
    , m_id(id != 0 ? id : ++s_idCounter)
{
    registerObject(m_id, this);
}

PvRegisteredObject::~PvRegisteredObject()
{
    unregisterObject(m_id);
}

PvRegisteredObject *PvRegisteredObject::object(int id, PvRegisteredObject *fallback)
{
    return s_registry.value(id, fallback);
}

void PvRegisteredObject::registerObject(int id, PvRegisteredObject *object)
{
    // A re-created object replaces whatever entry still stands under its id.
    s_registry.insert(id, object);
}

void PvRegisteredObject::unregisterObject(int id)
{
    s_registry.remove(id);
}
