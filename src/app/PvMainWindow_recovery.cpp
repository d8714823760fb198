// Recovery copies: the automatic backup of a changed drawing and the copies found at the start.

#include "PvMainWindow.h"

bool PvMainWindow::saveBackup(bool)
{
    // No document is written as a recovery copy yet.
    return false;
}

bool PvMainWindow::hasRecoveryCopy() const
{
    return false;
}

QString PvMainWindow::findRecoveryFile()
{
    // No recovery copies are looked for yet.
    return QString();
}

QString PvMainWindow::recoveryFileFor(const QString &path)
{
    return path;
}
