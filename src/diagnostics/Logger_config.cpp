#include "Logger_config.h"

#include "PvSettings.h"

QString Logger_config::defaultKeySetting()
{
    return QStringLiteral("Diagnostics/LogDefaultKey");
}

QString Logger_config::builtInDefaultKey()
{
    return QStringLiteral("quaml");
}

void Logger_config::init()
{
    // The key is a setting, so that it can be changed without a new build.
    m_cryptKey = PvSettings().value(defaultKeySetting(), builtInDefaultKey()).toString();
}
