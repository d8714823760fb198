#include "PvIcons.h"

#include "PvFolders.h"
#include "PvPixmaps.h"

#include <QResource>

namespace Pv {

bool greyIconsOption = false;

namespace {

QString resourcePath(const QString &prefix, const QString &name, const QString &suffix)
{
    if (name.startsWith(QLatin1Char(':')))
        return name;
    return prefix + QLatin1Char('/') + name + suffix;
}

void addPicture(QIcon &icon, const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return;
    icon.addPixmap(greyIconsOption ? greyPixmap(pixmap, 140, 220) : pixmap, QIcon::Normal, QIcon::Off);
}

} // namespace

QIcon icon(const QString &name)
{
    QIcon result;
    if (name.isEmpty())
        return result;
    const QString prefix = iconsPrefix();
    if (name.startsWith(QLatin1Char(':'))) {
        addPicture(result, QPixmap(name));
        return result;
    }
    // Names such as "Plenvo64" choose their size themselves.
    if (name.back().isNumber()) {
        addPicture(result, QPixmap(resourcePath(prefix, name, QStringLiteral(".png"))));
        return result;
    }
    const QString small = resourcePath(prefix, name, QStringLiteral("16.png"));
    if (QResource(small).isValid()) {
        const QPixmap pixmap(small);
        addPicture(result, pixmap);
        addPicture(result, centeredPixmap(pixmap, 20, 20));
        addPicture(result, centeredPixmap(pixmap, 22, 22));
        addPicture(result, QPixmap(resourcePath(prefix, name, QStringLiteral("24.png"))));
        return result;
    }
    const QPixmap single(resourcePath(prefix, name, QStringLiteral(".png")));
    addPicture(result, single);
    if (single.width() == 16 && single.height() == 16) {
        addPicture(result, centeredPixmap(single, 20, 20));
        addPicture(result, centeredPixmap(single, 22, 22));
    }
    return result;
}

QPixmap iconPixmap(const QString &name)
{
    return QPixmap(resourcePath(iconsPrefix(), name, QStringLiteral(".png")));
}

QPixmap imagePixmap(const QString &name)
{
    return QPixmap(resourcePath(resourceImagesPrefix(), name, QStringLiteral(".png")));
}

QPixmap cursorPixmap(const QString &name)
{
    return QPixmap(resourcePath(cursorPrefix(), name, QStringLiteral(".png")));
}

} // namespace Pv
