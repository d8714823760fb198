#include "PvFileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

PvFileReplacement::PvFileReplacement(const QString &target) : m_target(target)
{
    // Resolved by hand, not by canonicalFilePath, so that a link to a file not yet there still
    // names the file it will be.
    QFileInfo info(target);
    int depth = 128;
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    if (depth > 0)
        m_target = info.filePath();
}

PvFileReplacement::~PvFileReplacement()
{
    discard();
}

bool PvFileReplacement::create()
{
    discard();
    m_error.clear();
    const QFileInfo info(m_target);
    if (info.exists()) {
        // The probe neither creates nor truncates; it gives the system's reason for a folder or a
        // file the user may not write.
        QFile probe(m_target);
        if (!probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
            m_error = probe.errorString();
            return false;
        }
        probe.close();
        if (!info.isFile()) {
            m_direct = true;
            m_temporary = m_target;
            return true;
        }
    }
    m_direct = false;

#ifdef Q_OS_WIN
    QTemporaryFile file(m_target + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open()) {
        m_error = file.errorString();
        return false;
    }
    m_temporary = file.fileName();
    file.close();
#else
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    struct stat kept {};
    const bool replacing = ::stat(QFile::encodeName(m_target).constData(), &kept) == 0;
    int code = EEXIST;
    for (int attempt = 0; attempt < 100 && code == EEXIST; ++attempt) {
        QString name = m_target + QLatin1Char('.');
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        // 0666 under the umask: the permissions any new file of the user gets.
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            code = errno;
            continue;
        }
        // The new file takes the place of the old one, so it takes its permissions too.
        if (replacing)
            ::fchmod(fd, kept.st_mode & 07777);
        ::close(fd);
        m_temporary = name;
        code = 0;
    }
    if (code != 0) {
        m_error = qt_error_string(code);
        return false;
    }
#endif
    m_pending = true;
    return true;
}

bool PvFileReplacement::commit()
{
    if (m_direct)
        return true;
    if (!m_pending)
        return false;
#ifdef Q_OS_WIN
    const bool moved = ::MoveFileExW(reinterpret_cast<const wchar_t *>(m_temporary.utf16()),
                                     reinterpret_cast<const wchar_t *>(m_target.utf16()),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!moved)
        m_error = qt_error_string(int(::GetLastError()));
#else
    const bool moved =
        ::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) == 0;
    if (!moved)
        m_error = qt_error_string(errno);
#endif
    if (!moved) {
        discard();
        return false;
    }
    m_pending = false;
    return true;
}

void PvFileReplacement::discard()
{
    if (m_pending)
        QFile::remove(m_temporary);
    m_pending = false;
}
