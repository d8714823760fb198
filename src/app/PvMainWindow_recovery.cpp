// Recovery copies: the automatic backup of a changed drawing and the copies found at the start.

#include "PvMainWindow.h"

#include "KvStatusBar.h"
#include "PvDocument.h"
#include "PvFolders.h"
#include "PvProcessValues.h"
#include "PvUserOptions.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The longest period between two backups: a day. A stored value beyond it, or below a minute,
// would otherwise overflow the timer's milliseconds or write a copy all the time.
constexpr qint64 maxBackupMinutes = 1440;

QStringList backupCopies(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.plv")}, QDir::Files, QDir::Unsorted);
}

} // namespace

int PvMainWindow::backupIntervalMs(int minutes)
{
    return int(qBound<qint64>(1, qint64(minutes), maxBackupMinutes) * 60000);
}

void PvMainWindow::restartBackupTimer()
{
    if (m_autoBackupTimer) {
        killTimer(m_autoBackupTimer);
        m_autoBackupTimer = 0;
    }
    if (Pv::autoBackupOption)
        m_autoBackupTimer = startTimer(backupIntervalMs(Pv::autoBackupIntervalOption), Qt::CoarseTimer);
}

bool PvMainWindow::saveBackup(bool showMessages)
{
    if (Pv::hostProcessId != 0 || !m_document || !m_document->isModified()
        || m_document->modificationCount() == m_backupChangeCount)
        return false;
    auto *bar = static_cast<KvStatusBar *>(statusBar());
    if (showMessages)
        bar->showMessage(tr("Backup wird gespeichert..."), 0);
    if (m_document->saveCopy()) {
        m_backupChangeCount = m_document->modificationCount();
        if (showMessages)
            bar->showMessage(tr("Backup wurde gespeichert"), 2000);
    } else if (showMessages) {
        // The change count stays: the next tick tries again.
        bar->showMessage(tr("Backup konnte nicht gespeichert werden!"), 2000);
    }
    return false;
}

bool PvMainWindow::hasRecoveryCopy() const
{
    return m_document && m_document->heldRecoveryFile();
}

QString PvMainWindow::findRecoveryFile()
{
    const QString folder = QDir::cleanPath(Pv::backupDir());
    for (const QString &name : backupCopies(folder)) {
        const QString path = folder + QLatin1Char('/') + name;
        if (!QFileInfo::exists(path) || PvDocument::canHold(path))
            return path;
    }
    return QString();
}

QString PvMainWindow::recoveryFileFor(const QString &path)
{
    const QString folder = QDir::cleanPath(Pv::backupDir());
    const QFileInfo info(path);
    // File names differ in case on this platform.
    if (info.absolutePath() == folder)
        return path;
    const QString expected = PvDocument::recoveryFileName(path);
    const QString absolute = info.absoluteFilePath();
    for (const QString &name : backupCopies(folder)) {
        const QString copy = folder + QLatin1Char('/') + name;
        if (copy != expected)
            continue;
        // Only a copy that says it is this file's stands in for it; one that cannot be read so
        // is left alone for whoever it belongs to.
        QString source;
        if (PvDocument::readRecoverySource(copy, source) && source == absolute && PvDocument::canHold(copy))
            return copy;
        return path;
    }
    return path;
}
