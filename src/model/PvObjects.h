#pragma once

#include "PvRegisteredObject.h"

#include <QHash>
#include <QList>
#include <QPointer>

class PvObject;

// An ordered container of PvObject children with a current child (the document of its pages,
// the layer and guide-line containers of a page). The order is the QObject child order: there
// is no second list to keep in step.
class PvObjects : public PvRegisteredObject
{
    Q_OBJECT
public:
    explicit PvObjects(QObject *parent = nullptr, int id = 0);

    virtual PvObject *objectAt(int index) const;
    virtual PvObject *currentObject() const;
    // Creates a child of the container's kind under the id (0: a new id), appended last.
    virtual PvObject *createObject(int id) = 0;
    virtual PvObject *insertObject(int index, int id);

    int count() const { return children().size(); }
    int currentIndex() const;
    void setCurrentIndex(int index);

    void move(int from, int to);
    QList<int> objectIds() const;
    void reorderByIds(const QList<int> &ids);
    void reorder(const QList<PvObject *> &objects);
    bool allNamesDefault() const;
    void setCount(int count);

    // Set on every construction, destruction and reordering of a child; the user interface
    // clears it once it has rebuilt its page or layer lists.
    bool childrenChanged() const { return m_childrenChanged; }
    void setChildrenChanged(bool changed) { m_childrenChanged = changed; }

    // How many children bear the name; the children keep it up to date, so that finding a
    // unique name does not scan all siblings (opening a document of many pages).
    int childrenNamed(const QString &name) const { return m_nameCounts.value(name, 0); }
    // A child arrives with the empty name and leaves with the name it had last.
    void countChildName(const QString &name, int change);

private:
    void reattach(const QObjectList &order);

    QHash<QString, int> m_nameCounts;
    QPointer<PvObject> m_currentObject;
    mutable int m_currentIndex = 0;
    bool m_childrenChanged = false;
};
