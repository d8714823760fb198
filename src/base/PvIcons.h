#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Loaders of the compiled-in pictures. A name is short ("fileNew", "sizeVert") and resolved in
// the loader's resource folder; a name that begins with ":" is a whole resource path. A missing
// picture gives a null pixmap or an icon without that size; nothing is reported. GUI thread only.
namespace Pv {

// Whether icons are drawn in light greys (the grey-icon option).
extern bool greyIconsOption;

// The icon of a tool-bar or menu picture: the 16-pixel file with its 20 and 22 pixel centred
// copies and the 24-pixel file when the name has size variants, else the single file (a single
// 16 x 16 picture also centred on 20 and 22 pixels). A name ending in a digit names its one file.
// The files are read when the icon is first drawn or asked about, with the grey option of the
// moment the icon was made.
QIcon icon(const QString &name);
// The picture name + ".png" in the icon folder.
QPixmap iconPixmap(const QString &name);
// The picture name + ".png" in the image folder.
QPixmap imagePixmap(const QString &name);
// The picture name + ".png" in the cursor folder.
QPixmap cursorPixmap(const QString &name);

} // namespace Pv
