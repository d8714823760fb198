/*
 * Chooses an entry's icon by its suffix first, then by comparing its path with three folders
 * looked up at construction, and leaves all others to Qt.
 */
#include "PvFileIconProvider.h"

#include "PvFolders.h"
#include "PvIcons.h"

#include <QFileInfo>

namespace {

QIcon folderIcon(const QString &large)
{
    // The folders share the 16-pixel picture; only the 32-pixel one tells them apart.
    QIcon icon;
    icon.addFile(Pv::iconsPrefix() + QStringLiteral("/Plenvo16.png"), QSize(16, 16));
    icon.addFile(Pv::iconsPrefix() + QLatin1Char('/') + large, QSize(32, 32));
    return icon;
}

} // namespace

PvFileIconProvider::PvFileIconProvider()
    : m_libraryDir(Pv::libraryDir(false))
    , m_demoDir(Pv::demoDir(false))
    , m_templatesDir(Pv::templatesDir(false))
{
}

PvFileIconProvider::~PvFileIconProvider() = default;

QIcon PvFileIconProvider::productIcon()
{
    QIcon icon;
    for (int size : {16, 20, 22, 24, 32})
        icon.addFile(Pv::iconsPrefix() + QStringLiteral("/Plenvo%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon PvFileIconProvider::icon(const QFileInfo &info) const
{
    // Lower case lets "PLAN.PLV" match too; suffix() is the part after the last dot.
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("plv"))
        return productIcon();
    if (suffix == QLatin1String("qmr"))
        return Pv::icon(QStringLiteral("PV-Editor16"));
    const QString path = info.absoluteFilePath();
    // Paths are compared as text, so the same folder reached through a link or spelled differently
    // gets Qt's icon.
    if (path == m_libraryDir)
        return folderIcon(QStringLiteral("PV-Library1.png"));
    if (path == m_demoDir)
        return folderIcon(QStringLiteral("PV-Demos1.png"));
    if (path == m_templatesDir)
        return folderIcon(QStringLiteral("PV-Templates1.png"));
    return QFileIconProvider::icon(info);
}
