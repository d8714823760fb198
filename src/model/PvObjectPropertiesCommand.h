#pragma once

#include "PvObjectCommand.h"

#include <QString>

// Base of the commands that change the properties of one object. The command is built before
// the change (it stores the current values), the caller changes the object and pushes it; its
// first redo therefore does nothing but apply(), and every later step exchanges the stored
// values with the object's.
class PvObjectPropertiesCommand : public PvObjectCommand
{
public:
    PvObjectPropertiesCommand(PvRegisteredObject *page, PvObject *object);

    bool isDone() const { return m_done; }

    void undo() override;
    void redo() override;
    // Same id, same macro, same object, and a properties command too.
    bool mergeWith(const QUndoCommand *other) override;
    // Exchanges the name; subclasses exchange their own values on the object restoreName gives.
    void restore() override;
    // The first redo; nothing unless a subclass needs it.
    virtual void apply() {}

protected:
    // Exchanges the object's name with the stored one and returns the object, null when absent.
    PvObject *restoreName();
    QString storedName() const { return m_name; }

private:
    bool m_done = false;
    QString m_name;
};
