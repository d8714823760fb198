#pragma once

#include <QString>

// The system texts of the log's session block.
class OS_information_interface
{
public:
    virtual ~OS_information_interface() = default;
    virtual QString os_name() = 0;
    virtual QString get_computer_architecture() = 0;
    virtual QString user_name() = 0;
    virtual QString computer_name() = 0;
};
