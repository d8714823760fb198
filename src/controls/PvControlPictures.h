#pragma once

#include <QPixmap>
#include <QString>

// The small pictures of the property boxes: the icon folder's picture of that name when it has
// one, else the box's own drawing of it (check mark, antialiasing, line ends and joins, origin
// markers). Unknown names without a file give a null pixmap. GUI thread only; drawn once.
namespace Pv {

QPixmap controlPixmap(const QString &name);

} // namespace Pv
