#pragma once

#include "OS_information_interface.h"

// The session block's system texts on Linux.
class OS_information_linux : public OS_information_interface
{
public:
    // QSysInfo's pretty product name, e.g. "Debian GNU/Linux 12 (bookworm)".
    QString os_name() override;
    // "64 Bit" or "32 Bit" by the processor architecture, "Unknown Architecture" otherwise.
    QString get_computer_architecture() override;
    // $USER, else $LOGNAME.
    QString user_name() override;
    QString computer_name() override;

    // The architecture text of a QSysInfo::currentCpuArchitecture() name.
    static QString architectureText(const QString &cpuArchitecture);
};
