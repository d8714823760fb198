/*
 * Keeps the name and position of a container's child. The container counts how often a name
 * occurs, and the constructor, the rename signal and the destructor keep that count in step.
 * makeUniqueName relies on this: each name it sets is counted before its loop tests it.
 */
#include "PvObject.h"

#include "PvObjects.h"

PvObject::PvObject(PvObjects *parent, int id)
    : PvRegisteredObject(parent, id)
{
    Q_ASSERT(parent);
    if (parent) {
        parent->setChildrenChanged(true);
        // A new child is appended last.
        m_cachedIndex = parent->children().size() - 1;
        // The object name is still empty here, as is m_countedName, so the first rename takes back
        // exactly this count.
        parent->countChildName(QString(), 1);
    }
    // Every rename, also one through setObjectName, reaches the container's name count.
    connect(this, &QObject::objectNameChanged, this, [this](const QString &name) {
        if (PvObjects *objects = container()) {
            objects->countChildName(m_countedName, -1);
            objects->countChildName(name, 1);
        }
        m_countedName = name;
    });
}

PvObject::~PvObject()
{
    // While the container itself is being destroyed the cast fails, which is what we want.
    if (PvObjects *objects = container()) {
        // The parent is still set at this point, because QObject's own destructor detaches the
        // child later.
        objects->setChildrenChanged(true);
        objects->countChildName(m_countedName, -1);
    }
}

PvObjects *PvObject::container() const
{
    return qobject_cast<PvObjects *>(parent());
}

void PvObject::setName(const QString &name)
{
    // A non-empty name is taken as it is, even if a sibling has it.
    setObjectName(name);
    if (name.isEmpty())
        makeUniqueName();
}

QString PvObject::defaultName() const
{
    return QStringLiteral("%1 %2").arg(typeName()).arg(index() + 1);
}

QString PvObject::displayName() const
{
    if (hasDefaultName())
        return QStringLiteral("'%1'").arg(defaultName());
    return QStringLiteral("%1 '%2'").arg(typeName(), name());
}

int PvObject::siblingsNamed(const QString &name) const
{
    const PvObjects *objects = container();
    return objects ? objects->childrenNamed(name) : 0;
}

bool PvObject::isNameUnique() const
{
    // The object itself is counted too, so 1 means unique.
    return siblingsNamed(name()) < 2;
}

void PvObject::makeUniqueName()
{
    QString current = name();
    if (current.isEmpty()) {
        current = defaultName();
        setObjectName(current);
    }
    while (siblingsNamed(current) >= 2) {
        int digits = 0;
        while (digits < current.size() && current.at(current.size() - 1 - digits).isDigit())
            ++digits;
        // A taken "Ebene 2" splits into "Ebene " and 2 and becomes "Ebene 3"; a taken "Plan"
        // becomes "Plan1".
        const QString stem = current.left(current.size() - digits);
        if (digits > 0) {
            bool ok = false;
            // A run of digits too long for an int counts as 0, so the suffix becomes 1.
            int number = current.right(digits).toInt(&ok);
            // INT_MAX also restarts at 1, since adding 1 to it would overflow.
            if (!ok || number == INT_MAX)
                number = 0;
            current = stem + QString::number(number + 1);
        } else {
            current = stem + QLatin1Char('1');
        }
        setObjectName(current);
    }
}

int PvObject::index() const
{
    const QObject *p = parent();
    if (!p)
        return -1;
    const QObjectList &list = p->children();
    if (m_cachedIndex >= 0 && m_cachedIndex < list.size() && list.at(m_cachedIndex) == this)
        return m_cachedIndex;
    // The hint is stale once siblings were moved, inserted or removed before this one, so search
    // and remember the new position.
    m_cachedIndex = list.indexOf(const_cast<PvObject *>(this));
    return m_cachedIndex;
}
