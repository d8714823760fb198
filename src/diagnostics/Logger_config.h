#pragma once

#include "Abstract_logger_config.h"

// The program's log configuration: the table of its base, with the default scrambling key.
class Logger_config : public Abstract_logger_config
{
public:
    // The setting that holds the default key, and the key it has when the setting is missing.
    static QString defaultKeySetting();
    static QString builtInDefaultKey();

protected:
    void init() override;
};
