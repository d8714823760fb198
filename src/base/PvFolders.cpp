#include "PvFolders.h"

#include "PvProcessValues.h"
#include "PvUserOptions.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>

namespace {

bool backupDirPending = true;

// The data folder shared by all users: the second data location (the first is the user's own).
// With fewer locations, as in test mode, the last one there is.
QString libraryBase()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DataLocation);
    if (locations.isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::DataLocation);
    return locations.value(1, locations.last());
}

QString chosenDir(const QString &option, bool defaultOnly, const QString &computed)
{
    return QDir::toNativeSeparators(!defaultOnly && !option.isEmpty() ? option : computed);
}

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

} // namespace Pv
