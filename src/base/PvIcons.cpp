#include "PvIcons.h"

#include "PvFolders.h"
#include "PvLazyIconEngine.h"
#include "PvPictureFiles.h"
#include "PvPixmaps.h"

#include <QResource>

#include <memory>

namespace Pv {

bool greyIconsOption = false;

namespace {

QString resourcePath(const QString &prefix, const QString &name, const QString &suffix)
{
    if (name.startsWith(QLatin1Char(':')))
        return name;
    return prefix + QLatin1Char('/') + name + suffix;
}

void addPicture(QIcon &icon, const QPixmap &pixmap, bool grey)
{
    if (pixmap.isNull())
        return;
    icon.addPixmap(grey ? greyPixmap(pixmap, 140, 220) : pixmap, QIcon::Normal, QIcon::Off);
}

// How an icon is made from its name: a whole path or a name ending in a digit ("Plenvo64") is
// its one file; a name with a 16-pixel file has size variants; any other name is a single file.
struct IconFiles
{
    QString first;
    bool sized = false;
    bool single = false;
};

IconFiles iconFiles(const QString &name, const QString &prefix)
{
    IconFiles files;
    if (name.startsWith(QLatin1Char(':')) || name.back().isNumber()) {
        files.first = resourcePath(prefix, name, QStringLiteral(".png"));
        return files;
    }
    const QString small = resourcePath(prefix, name, QStringLiteral("16.png"));
    files.sized = QResource(small).isValid();
    files.single = !files.sized;
    files.first = files.sized ? small : resourcePath(prefix, name, QStringLiteral(".png"));
    return files;
}

QIcon loadIcon(const IconFiles &files, const QString &name, const QString &prefix, bool grey)
{
    QIcon result;
    const QPixmap pixmap = picturePixmap(files.first);
    addPicture(result, pixmap, grey);
    if (files.sized || (files.single && pixmap.width() == 16 && pixmap.height() == 16)) {
        addPicture(result, centeredPixmap(pixmap, 20, 20), grey);
        addPicture(result, centeredPixmap(pixmap, 22, 22), grey);
    }
    if (files.sized)
        addPicture(result, picturePixmap(resourcePath(prefix, name, QStringLiteral("24.png"))), grey);
    return result;
}

} // namespace

QIcon icon(const QString &name)
{
    if (name.isEmpty())
        return QIcon();
    // The pictures are read when the icon is first drawn or asked for its sizes, with the folder
    // and the grey option of this moment.
    const QString prefix = iconsPrefix();
    const bool grey = greyIconsOption;
    const IconFiles files = iconFiles(name, prefix);
    if (!files.sized) {
        const bool exists = QResource(files.first).isValid();
        return PvLazyIconEngine::icon([files, name, prefix, grey] { return loadIcon(files, name, prefix, grey); },
                                      exists);
    }
    // A bar or a menu draws one size: only its file is read. The 16-pixel picture, read once,
    // serves the centred sizes too.
    const auto small = std::make_shared<QPixmap>();
    const QString smallFile = files.first;
    const auto readSmall = [small, smallFile] {
        if (small->isNull())
            *small = picturePixmap(smallFile);
        return *small;
    };
    const auto shown = [grey](const QPixmap &pixmap) { return grey ? greyPixmap(pixmap, 140, 220) : pixmap; };
    QVector<PvLazyIconEngine::Picture> pictures{
        {QSize(16, 16), [readSmall, shown] { return shown(readSmall()); }},
        {QSize(20, 20), [readSmall, shown] { return shown(centeredPixmap(readSmall(), 20, 20)); }},
        {QSize(22, 22), [readSmall, shown] { return shown(centeredPixmap(readSmall(), 22, 22)); }},
    };
    const QString large = resourcePath(prefix, name, QStringLiteral("24.png"));
    if (QResource(large).isValid())
        pictures.append({QSize(24, 24), [large, shown] { return shown(picturePixmap(large)); }});
    return PvLazyIconEngine::icon(pictures);
}

QPixmap iconPixmap(const QString &name)
{
    return picturePixmap(resourcePath(iconsPrefix(), name, QStringLiteral(".png")));
}

QPixmap imagePixmap(const QString &name)
{
    return picturePixmap(resourcePath(resourceImagesPrefix(), name, QStringLiteral(".png")));
}

QPixmap cursorPixmap(const QString &name)
{
    return picturePixmap(resourcePath(cursorPrefix(), name, QStringLiteral(".png")));
}

} // namespace Pv
