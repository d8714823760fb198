#pragma once

#include "PvCommand.h"

class PvObject;

// Base of the commands on one registered object (a page, a layer, a guide line). It keeps the
// object's id and looks the object up whenever it runs; a missing object makes it do nothing.
class PvObjectCommand : public PvCommand
{
public:
    PvObjectCommand(PvRegisteredObject *page, PvObject *object);

    int objectId() const { return m_objectId; }
    // Same id, same macro, same object.
    bool mergeWith(const QUndoCommand *other) override;

protected:
    // The object under the stored id, null when it does not exist (or is no PvObject).
    PvObject *object() const;

private:
    int m_objectId;
};
