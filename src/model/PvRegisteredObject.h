#pragma once

#include <QHash>
#include <QObject>

// A QObject with a program-wide integer id, entered in one program-wide table from id to object.
// Undo commands keep these ids instead of pointers, so an object deleted by one command and
// re-created by its undo under the same id is found again by every other command.
class PvRegisteredObject : public QObject
{
    Q_OBJECT
public:
    // id 0 takes the next value of the id counter; an explicit id leaves the counter alone.
    explicit PvRegisteredObject(QObject *parent = nullptr, int id = 0);
    ~PvRegisteredObject() override;

    int id() const { return m_id; }

    // The object registered under the id, else the fallback.
    static PvRegisteredObject *object(int id, PvRegisteredObject *fallback = nullptr);

    // The last id handed out; ids are never reused by the counter.
    static int lastId() { return s_idCounter; }

protected:
    static void registerObject(int id, PvRegisteredObject *object);
    static void unregisterObject(int id);

private:
    const int m_id;

    static int s_idCounter;
    static QHash<int, PvRegisteredObject *> s_registry;
};
