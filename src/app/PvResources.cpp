/*
 * Registers the compiled-in resources once; a static flag turns later calls away.
 */
#include "PvResources.h"

#include <QtGlobal>

// Kept at global scope because Q_INIT_RESOURCE does not work inside a namespace.
static void initGeneratedResources()
{
    Q_INIT_RESOURCE(pvgenerated);
}

void Pv::registerResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    initGeneratedResources();
}
