#pragma once

class QImage;
class QPixmap;
class QString;

// Reading the compiled-in pictures. They are plain 8-bit RGB or RGBA PNG files, written by the
// build's generator; those are decoded here directly, because Qt's reader first loads every
// image-format plugin and asks each of them about every file, which costs the start-up several
// milliseconds and each picture a multiple of its decoding. Any other file or picture goes to
// Qt's reader, and the result is in every case the image Qt's reader gives. GUI thread only.
namespace Pv {

// The picture as QImage(fileName) reads it.
QImage readPicture(const QString &fileName);
// The picture as QPixmap(fileName) reads it; a compiled-in picture is decoded once and then
// taken from the pixmap cache, as Qt does.
QPixmap picturePixmap(const QString &fileName);

} // namespace Pv
