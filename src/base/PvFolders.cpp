#include "PvFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace {

bool backupDirPending = true;

} // namespace

namespace Pv {

QString backupDir()
{
    const QString dir =
        QStandardPaths::writableLocation(QStandardPaths::DataLocation) + QStringLiteral("/Backup");
    if (backupDirPending) {
        backupDirPending = false;
        QDir().mkpath(dir);
    }
    return dir;
}

} // namespace Pv
