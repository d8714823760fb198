/*
 * Draws one interface id on the first call and returns it on every later one.
 */
#include "IProduct.h"

int IProduct::interfaceId()
{
    static const int id = Interface::newInterfaceId();
    return id;
}
