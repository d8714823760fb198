/*
 * Checks and repairs file names and deletes folder trees. sanitizedFileName uses isValidFileName
 * to decide whether a prefix is needed; removeDirRecursively empties a folder depth first before
 * removing it.
 */
#include "PvFileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>

namespace {

bool isLink(const QFileInfo &info)
{
    return info.isSymLink() || info.isJunction();
}

// Removes the link itself, whatever it points to.
bool removeLink(const QFileInfo &info)
{
    const QString path = info.absoluteFilePath();
    if (QFile::remove(path))
        return true;
    // A Windows link to a folder is a directory entry and goes with rmdir, which never
    // touches the target.
    return info.isDir() && QDir().rmdir(path);
}

} // namespace

namespace Pv {

bool isValidFileName(const QString &name)
{
    const QRegExp pattern(
        QStringLiteral(R"(^(?!^(PRN|AUX|CLOCK\$|NUL|CON|COM\d|LPT\d|\..*)(\..+)?$)[^\x00-\x1f\?*:\;|/]+$)"),
        Qt::CaseSensitive, QRegExp::RegExp);
    return pattern.exactMatch(name);
}

QString sanitizedFileName(const QString &name)
{
    static const QString refused = QStringLiteral("/\\*?\"<>|:;");
    QString result = name;
    for (QChar &c : result) {
        if (c.unicode() < 0x20 || refused.contains(c))
            c = QLatin1Char('_');
    }
    if (isValidFileName(result))
        return result;
    // The prefix cures what replacement cannot: "CON" becomes "_CON", ".abc" becomes "_.abc", and
    // an empty name becomes "_".
    return QLatin1Char('_') + result;
}

bool removeDirRecursively(const QString &path)
{
    const QFileInfo top(path);
    // A link to a folder is removed; one to anything else is left in place and reported as
    // success, as a plain file is below.
    if (isLink(top))
        return !top.isDir() || removeLink(top);
    if (!top.isDir())
        return true;

    QDir dir(path);
    // Hidden and system entries must be listed too, since the final rmdir takes only an empty
    // folder.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::AllDirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        bool removed;
        // Comes first because isDir follows links and would send the deletion into the target.
        if (isLink(entry))
            removed = removeLink(entry);
        else if (entry.isDir())
            removed = removeDirRecursively(entry.absoluteFilePath());
        else
            removed = QFile::remove(entry.absoluteFilePath());
        if (!removed)
            return false;
    }
    return dir.rmdir(dir.absolutePath());
}

} // namespace Pv
