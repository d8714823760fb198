#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The small pictures of the property boxes: the icon folder's picture of that name when it has
// one, else the box's own drawing of it (check mark, antialiasing, line ends and joins, origin
// markers, the colour boxes' "colorPen", "colorBrush", "colorCan", "colorText" and the colour
// dialog's "palette"). Unknown names without a file give a null pixmap. GUI thread only; drawn once.
namespace Pv {

QPixmap controlPixmap(const QString &name);
// That picture drawn unscaled and centred on a transparent canvas of the given size, as an entry
// icon of a property box.
QPixmap controlIconPixmap(const QString &name, const QSize &size);

} // namespace Pv
