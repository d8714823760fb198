#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The small pictures of the property boxes (check mark, antialiasing, line ends and joins, origin
// markers, the colour boxes' tools, the colour dialog's palette): the icon folder's picture of
// that name; a null pixmap for a name without one. GUI thread only.
namespace Pv {

QPixmap controlPixmap(const QString &name);
// That picture drawn unscaled and centred on a transparent canvas of the given size, as an entry
// icon of a property box.
QPixmap controlIconPixmap(const QString &name, const QSize &size);

} // namespace Pv
