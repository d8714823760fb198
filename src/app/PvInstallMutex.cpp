#include "PvInstallMutex.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString lockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/PlenvoInstallMutex");
}

} // namespace

PvInstallMutex::PvInstallMutex()
    : m_lock(lockPath())
{
    // The result is not tested: the lock is a sign for others, never a reason not to start.
    m_lock.setStaleLockTime(0);
    m_lock.tryLock(0);
}
