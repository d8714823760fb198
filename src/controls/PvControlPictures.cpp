/*
 * Fetches pictures through Pv::iconPixmap and, for entry icons, paints them centred on a
 * transparent canvas.
 */
#include "PvControlPictures.h"

#include "PvIcons.h"

#include <QPainter>

QPixmap Pv::controlPixmap(const QString &name)
{
    return Pv::iconPixmap(name);
}

QPixmap Pv::controlIconPixmap(const QString &name, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    const QPixmap picture = controlPixmap(name);
    QPainter painter(&pixmap);
    // A 16 pixel picture on a 22 pixel canvas starts at 3; a larger one starts below zero and is
    // cropped.
    painter.drawPixmap((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    return pixmap;
}
