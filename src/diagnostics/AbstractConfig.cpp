/*
 * Runs a configuration's init() on first access and skips it from then on.
 */
#include "AbstractConfig.h"

AbstractConfig::AbstractConfig()
    : QObject(nullptr)
{
}

AbstractConfig::~AbstractConfig() = default;

void AbstractConfig::ensureInitialised()
{
    if (m_initialised)
        return;
    init();
    m_initialised = true;
}
