#include "PvObjectsOrderCommand.h"

#include "PvObjects.h"

PvObjectsOrderCommand::PvObjectsOrderCommand(PvObjects *container)
    : PvObjectsPropertiesCommand(container)
    , m_ids(container ? container->objectIds() : QList<int>())
{
}

void PvObjectsOrderCommand::setOrder(const QList<PvObject *> &objects)
{
    PvObjects *container = this->container();
    if (!container)
        return;
    container->reorder(objects);
    orderChanged(container);
}

void PvObjectsOrderCommand::restore()
{
    PvObjects *container = this->container();
    if (!container)
        return;
    const QList<int> current = container->objectIds();
    // A stored list that no longer matches the children changes nothing but is still exchanged.
    container->reorderByIds(m_ids);
    m_ids = current;
    orderChanged(container);
}
