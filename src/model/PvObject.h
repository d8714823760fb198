#pragma once

#include "PvRegisteredObject.h"

class PvObjects;

// A named, indexed child of a PvObjects container (a page, a layer, a guide line). The name is
// the QObject object name; the container order is the QObject child order.
class PvObject : public PvRegisteredObject
{
    Q_OBJECT
public:
    // The container owns the object and must be given.
    explicit PvObject(PvObjects *parent, int id = 0);
    ~PvObject() override;

    // The translated word for the kind of object ("Seite", "Ebene", "Hilfslinie").
    virtual QString typeName() const = 0;
    // The object a command of the given kind concerns; used as the page of commands.
    virtual PvRegisteredObject *relatedObject(int kind) = 0;
    virtual bool isDefault() const { return false; }

    PvObjects *container() const;

    QString name() const { return objectName(); }
    void setName(const QString &name);
    QString defaultName() const;
    QString displayName() const;
    bool hasDefaultName() const { return name() == defaultName(); }
    bool isNameUnique() const;
    void makeUniqueName();

    // Position among the container's children, -1 when absent. The cached position is only a
    // hint and is trusted after checking that the child there is this object.
    int index() const;

private:
    int siblingsNamed(const QString &name) const;

    mutable int m_cachedIndex = 0;
    // The name as last counted by the container; objectNameChanged does not tell the old one.
    QString m_countedName;
};
