/*
 * Reorders children by detaching them and attaching them again in the wanted sequence. The current
 * child is kept as an index and a guarded pointer; while that child is still here the pointer
 * wins, so the index follows it through moves. Lookups by index answer null when out of range.
 */
#include "PvObjects.h"

#include "PvObject.h"

#include <QSet>

PvObjects::PvObjects(QObject *parent, int id)
    : PvRegisteredObject(parent, id)
{
}

void PvObjects::countChildName(const QString &name, int change)
{
    const auto it = m_nameCounts.find(name);
    // Entries exist only while positive: 2 changed by -1 stays as 1, another -1 erases it, and a
    // decrease for an unknown name is ignored.
    if (it == m_nameCounts.end()) {
        if (change > 0)
            m_nameCounts.insert(name, change);
    } else if ((it.value() += change) <= 0) {
        m_nameCounts.erase(it);
    }
}

PvObject *PvObjects::objectAt(int index) const
{
    const QObjectList &list = children();
    if (index < 0 || index >= list.size())
        return nullptr;
    return qobject_cast<PvObject *>(list.at(index));
}

PvObject *PvObjects::currentObject() const
{
    return objectAt(currentIndex());
}

int PvObjects::currentIndex() const
{
    const int n = count();
    if (m_currentIndex < 0)
        m_currentIndex = 0;
    // Without children this gives -1, which objectAt turns into null; a later call with children
    // lifts it to 0.
    if (m_currentIndex >= n)
        m_currentIndex = n - 1;
    if (!m_currentObject || n == 0)
        return m_currentIndex;
    const QObjectList &list = children();
    if (list.at(m_currentIndex) == m_currentObject)
        return m_currentIndex;
    // The current child moved or others were inserted or removed before it: find it again.
    const int found = list.indexOf(m_currentObject.data());
    if (found >= 0)
        m_currentIndex = found;
    return m_currentIndex;
}

void PvObjects::setCurrentIndex(int index)
{
    const int n = count();
    if (index >= n)
        index = n - 1;
    if (index < 0)
        index = 0;
    m_currentIndex = index;
    if (n > 0)
        m_currentObject = objectAt(index);
}

PvObject *PvObjects::insertObject(int index, int id)
{
    // Resolved before createObject, so a negative index means the place of the present current
    // child.
    if (index < 0)
        index = currentIndex();
    PvObject *object = createObject(id);
    const int last = count() - 1;
    // With three old children and index 1, last is 3 and move(3, 1) puts the new child second.
    if (object && index < last)
        move(last, index);
    return object;
}

void PvObjects::reattach(const QObjectList &order)
{
    // Detach all first: setParent appends to the child list but does nothing for an unchanged
    // parent.
    for (QObject *child : order)
        child->setParent(nullptr);
    for (QObject *child : order)
        child->setParent(this);
}

void PvObjects::move(int from, int to)
{
    QObjectList list = children();
    Q_ASSERT(from >= 0 && from < list.size() && to >= 0 && to < list.size());
    QObject *moved = list.takeAt(from);
    list.insert(to, moved);
    reattach(list);
}

QList<int> PvObjects::objectIds() const
{
    QList<int> ids;
    for (QObject *child : children()) {
        if (auto *object = qobject_cast<PvRegisteredObject *>(child))
            ids.append(object->id());
    }
    return ids;
}

void PvObjects::reorderByIds(const QList<int> &ids)
{
    QList<PvObject *> objects;
    for (int id : ids)
        objects.append(qobject_cast<PvObject *>(PvRegisteredObject::object(id)));
    reorder(objects);
}

void PvObjects::reorder(const QList<PvObject *> &objects)
{
    // Equal size and distinct children of this container together prove a permutation; a null from
    // an unknown id is refused too.
    if (objects.size() != count())
        return;
    QSet<PvObject *> seen;
    for (PvObject *object : objects) {
        if (!object || object->parent() != this || seen.contains(object))
            return;
        seen.insert(object);
    }
    QObjectList order;
    for (PvObject *object : objects)
        order.append(object);
    reattach(order);
    m_childrenChanged = true;
}

bool PvObjects::allNamesDefault() const
{
    for (QObject *child : children()) {
        auto *object = qobject_cast<PvObject *>(child);
        if (object && !object->hasDefaultName())
            return false;
    }
    return true;
}

void PvObjects::setCount(int n)
{
    if (n < 0)
        n = 0;
    while (count() > n)
        delete children().last();
    while (count() < n) {
        // Without a new child count() would not grow and the loop would not end.
        if (!createObject(0))
            break;
    }
}
