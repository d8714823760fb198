/*
 * Supplies the default null answer to queries and the counter behind interface ids.
 */
#include "Interface.h"

Interface *Interface::queryInterface(int, bool)
{
    return nullptr;
}

int Interface::newInterfaceId()
{
    static int lastId = 0; // GUI thread only
    return ++lastId;
}
