#pragma once

#include <QSettings>

// The one settings store. Made on the stack for each read or write, so that nothing holds the
// store open: the user's store named by the application in the standalone edition, the
// machine-wide store of the host product's edition (where a process without the rights to write
// there silently stores nothing).
class PvSettings : public QSettings
{
public:
    PvSettings();
};
