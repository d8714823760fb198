#include "PvHostLibrary.h"

bool Pv::loadHostLibrary()
{
    return false;
}
