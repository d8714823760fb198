#pragma once

#include <QLockFile>

// Tells an installer that the program runs: a lock file named "PlenvoInstallMutex" in the
// user's runtime folder, held for the life of the process (on Windows this is a named mutex).
// Nothing in the program tests it, so a second instance simply runs beside the first.
class PvInstallMutex
{
public:
    PvInstallMutex();
    Q_DISABLE_COPY(PvInstallMutex)

private:
    QLockFile m_lock;
};
