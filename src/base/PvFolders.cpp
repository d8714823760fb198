#include "PvFolders.h"

#include "PvProcessValues.h"
#include "PvUserOptions.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

namespace {

QString cachedApplicationDir;
bool backupDirPending = true;
bool previewCacheDirPending = true;

// Standalone: the data folder shared by all users, which is the second data location (the first
// is the user's own): the all-users program data on Windows, the first of the shared data folders
// (XDG_DATA_DIRS) elsewhere. Where there is no second one, the user's writable one.
QString libraryBase()
{
    if (Pv::isHostEdition())
        return Pv::hostEditionLibraryBase();
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DataLocation);
    if (locations.size() < 2)
        return QStandardPaths::writableLocation(QStandardPaths::DataLocation);
    return locations.at(1);
}

QString chosenDir(const QString &option, bool defaultOnly, const QString &computed)
{
    return QDir::toNativeSeparators(!defaultOnly && !option.isEmpty() ? option : computed);
}

// The folder is made once per process; a failure is left to the writer of the first file.
QString createdOnce(const QString &dir, bool &pending)
{
    if (pending) {
        pending = false;
        Pv::makePrivateDir(dir);
    }
    return dir;
}

} // namespace

namespace Pv {

QString iconsPrefix()
{
    return QStringLiteral(":/icons");
}

QString resourceImagesPrefix()
{
    return QStringLiteral(":/images");
}

QString cursorPrefix()
{
    return QStringLiteral(":/cursor");
}

QString applicationDir()
{
    if (cachedApplicationDir.isEmpty())
        cachedApplicationDir = QCoreApplication::applicationDirPath();
    return cachedApplicationDir;
}

QString pluginsDir()
{
    return applicationDir() + QStringLiteral("/plugins");
}

QString translationsDir()
{
    return translationsDirFor(applicationDir());
}

QString translationsDirFor(const QString &applicationDir)
{
    const int at = applicationDir.indexOf(QLatin1String("/Plenvo-build"));
    if (at > 0)
        return applicationDir.left(at) + QStringLiteral("/Plenvo/translations");
    return applicationDir + QStringLiteral("/translations");
}

QString installDir()
{
    return QCoreApplication::applicationDirPath();
}

QString helpDir()
{
    return installDir() + QStringLiteral("/help");
}

QString fontsDir()
{
    return installDir() + QStringLiteral("/fonts");
}

QString libraryDir(bool defaultOnly)
{
    const QString dir =
        chosenDir(libraryDirOption, defaultOnly, libraryBase() + QStringLiteral("/library"));
    qDebug() << "Library folder:" << dir;
    return dir;
}

QString templatesDir(bool defaultOnly)
{
    return chosenDir(templateDirOption, defaultOnly,
                     libraryBase() + QStringLiteral("/templates/") + language);
}

QString demoDir(bool defaultOnly)
{
    return chosenDir(demoDirOption, defaultOnly, libraryBase() + QStringLiteral("/demo"));
}

QString workspaceDir(bool defaultOnly)
{
    if (!defaultOnly && !workspaceDirOption.isEmpty())
        return QDir::toNativeSeparators(workspaceDirOption);
    const QString dir = documentsDir();
    qDebug() << "Workspace folder:" << QDir::toNativeSeparators(dir);
    return QDir::toNativeSeparators(dir);
}

QString exportDir()
{
    if (!exportDirOption.isEmpty())
        return QDir::toNativeSeparators(exportDirOption);
    return workspaceDir(false);
}

QString downloadsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString documentsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DataLocation);
}

QString backupDir()
{
    return createdOnce(dataDir() + QStringLiteral("/Backup"), backupDirPending);
}

QString previewCacheDir()
{
    return createdOnce(dataDir() + QStringLiteral("/PreviewCache"), previewCacheDirPending);
}

QString hostEditionLibraryBase()
{
    return hostEditionLibraryBaseFor(applicationDir());
}

QString hostEditionLibraryBaseFor(const QString &applicationDir)
{
    // Decided on the path's text, so that it also holds for a folder not yet installed.
    const QString folder = QDir::cleanPath(applicationDir);
    const QString parent = QFileInfo(folder).path();
    const bool parentHasParent = !QDir(parent).isRoot() && parent != folder
                                 && !parent.isEmpty() && parent != QLatin1String(".");
    const QString base = parentHasParent ? parent : folder;
    return QDir::toNativeSeparators(QDir::cleanPath(base + QStringLiteral("/Libs/PlenvoLibs")));
}

bool makePrivateDir(const QString &dir)
{
    const QString clean = QDir::cleanPath(dir);
    if (!QDir().mkpath(QFileInfo(clean).path()))
        return false;
#ifdef Q_OS_UNIX
    // Made at 0700 from the start, so that no other user can open it in between; one that is
    // there already is narrowed.
    const QByteArray path = QFile::encodeName(clean);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if ((info.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
#else
    return QDir().mkpath(clean);
#endif
}

bool isHostEdition()
{
#ifdef PV_HOST_EDITION
    return true;
#else
    return false;
#endif
}

} // namespace Pv
