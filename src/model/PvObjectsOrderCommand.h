#pragma once

#include "PvObjectsPropertiesCommand.h"

#include <QList>

class PvObject;

// The order of a container's children, kept as ids. Protocol: build it (it takes the order),
// apply the new order with setOrder, push it.
class PvObjectsOrderCommand : public PvObjectsPropertiesCommand
{
public:
    explicit PvObjectsOrderCommand(PvObjects *container);

    // A list that does not name every child exactly once changes nothing.
    void setOrder(const QList<PvObject *> &objects);
    void restore() override;

    QList<int> storedOrder() const { return m_ids; }

protected:
    // Called after every change of the order; the layers refresh their page's items.
    virtual void orderChanged(PvObjects *container) {}

private:
    QList<int> m_ids;
};
