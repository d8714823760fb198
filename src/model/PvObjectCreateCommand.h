#pragma once

#include "PvObjectCommand.h"

#include <QString>

// Creates or deletes one object of a container; the same class serves both directions. A
// re-created object gets its old id back, so every other command that names it finds it again.
class PvObjectCreateCommand : public PvObjectCommand
{
public:
    explicit PvObjectCreateCommand(PvObject *object);

    bool isDeleting() const { return m_deleting; }
    int containerId() const { return m_containerId; }
    int objectIndex() const { return m_index; }

    void undo() override;
    void redo() override;

protected:
    // Writes the subclass's stored data into the (found or re-created) object.
    virtual void restoreObject(PvObject *object) = 0;
    // Called on an object that recreate() has just built anew under its old id.
    virtual void objectRecreated(PvObject *object) {}

    bool m_deleting = false;

private:
    void recreate();
    void deleteObject();

    int m_containerId = 0;
    int m_index = 0;
    QString m_name;
    // The container's current object before a creation, current again when it is undone.
    int m_previousCurrentId = 0;
};
