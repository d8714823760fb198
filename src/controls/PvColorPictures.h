#pragma once

#include <QPixmap>
#include <QString>

// The pictures of the colour boxes: the tool pictures above the colour bar ("colorPen",
// "colorBrush", "colorCan", "colorText", 16 x 16) and the colour dialog's window icon
// ("palette"). The icon folder's picture of that name wins when it has one; otherwise the
// picture is drawn here once. Unknown names give a null pixmap. GUI thread only.
namespace Pv {

QPixmap colorPixmap(const QString &name);

} // namespace Pv
