#pragma once

#include <QtGlobal>

class QPainter;
class QPixmap;
class QRectF;
class QSize;
class QTransform;

// Picture helpers that the items, controls and icon loaders share. GUI thread only; they keep
// no state between calls.
namespace Pv {

// A few compressed kilobytes of PNG can claim a picture of gigabytes, which would stall the
// program for seconds or exhaust a 32-bit process. Pictures are drawn one pixel per scene unit,
// so no sensible drawing comes near this many bytes of decoded picture (4 bytes a pixel).
constexpr qint64 maxPictureBytes = 128 * 1024 * 1024;

// Whether a picture of the size an image header declares may be decoded. An unknown (invalid)
// size is left to the decoder.
bool isPictureSizeAllowed(const QSize &size);

// A copy of the picture in light greys: every pixel gets the grey value (11 R + 16 G + 5 B) / 32
// clamped to [low, high] in all three channels; alpha is kept. The bounds 140 and 220 are the
// look of disabled entries and grey-drawn items.
QPixmap greyPixmap(const QPixmap &pixmap, int low, int high);

// The picture centred on a transparent canvas of width x height; a picture at least that large
// in both directions comes back unchanged, one larger in only one direction is cut evenly there.
QPixmap centeredPixmap(const QPixmap &pixmap, int width, int height);

// Draws the picture into target (painter coordinates). The caller keeps the drawing cache: the
// transformation the resampled picture was made for, the resampled picture and its grey copy;
// any pointer may be null. The picture is resampled only when the scale, rotation or shear of the
// painter changes, so scrolling reuses it. Passing greyCache asks for the grey picture; a
// caller that wants colour passes null there and clears its own grey cache. A picture drawn one
// to one that covers 1000 device pixels or more is left to the painter and empties the caches.
void drawPixmap(QPainter *painter, const QRectF &target, const QPixmap &pixmap,
                QTransform *cacheTransform, QPixmap *cache, QPixmap *greyCache);

} // namespace Pv
