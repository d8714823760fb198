#include "PvPixmaps.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <QtMath>

namespace {

// Below this the rotation or shear is too small to see, and the picture is drawn axis-parallel
// so that it stays sharp.
const double axisParallelLimit = 0.005;
// A picture drawn one to one that covers this many device pixels is left to the painter: a
// resampled copy of it would cost more memory than it saves time.
const double directDrawLimit = 1000.0;

} // namespace

namespace Pv {

bool isPictureSizeAllowed(const QSize &size)
{
    return !size.isValid() || qint64(size.width()) * size.height() * 4 <= maxPictureBytes;
}

QPixmap greyPixmap(const QPixmap &pixmap, int low, int high)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int g = qMax(low, qMin((11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) >> 5, high));
            line[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    return QPixmap::fromImage(image, Qt::ColorOnly);
}

QPixmap centeredPixmap(const QPixmap &pixmap, int width, int height)
{
    if (pixmap.width() >= width && pixmap.height() >= height)
        return pixmap;
    QPixmap canvas(width, height);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawPixmap((width - pixmap.width()) / 2, (height - pixmap.height()) / 2, pixmap);
    return canvas;
}

void drawPixmap(QPainter *painter, const QRectF &target, const QPixmap &pixmap,
                QTransform *cacheTransform, QPixmap *cache, QPixmap *greyCache)
{
    if (!painter || pixmap.isNull())
        return;
    const QTransform t = painter->transform();
    const bool oneToOne = qFuzzyCompare(target.width(), double(pixmap.width()))
            && qFuzzyCompare(target.height(), double(pixmap.height()));
    if (oneToOne
        && (qAbs(t.m11()) * pixmap.width() >= directDrawLimit
            || qAbs(t.m22() * pixmap.height()) >= directDrawLimit)) {
        // A grey-drawn picture stays grey at every zoom; its grey copy is made for this paint
        // only, since keeping one of this size is what the direct case avoids.
        painter->drawPixmap(target.topLeft(), greyCache ? greyPixmap(pixmap, 140, 220) : pixmap);
        if (cache)
            *cache = QPixmap();
        if (greyCache)
            *greyCache = QPixmap();
        return;
    }

    const QRectF device = t.map(QPolygonF(target)).boundingRect();
    QTransform transform = cacheTransform ? *cacheTransform : QTransform();
    QPixmap picture = cache ? *cache : QPixmap();

    const double sx = target.width() / pixmap.width();
    const double sy = target.height() / pixmap.height();
    QTransform wanted;
    if (qAbs(t.m12()) < axisParallelLimit && qAbs(t.m21()) < axisParallelLimit) {
        wanted = QTransform::fromScale(t.m11() * sx, t.m22() * sy);
    } else {
        // The picture is fitted to the target before it is turned, as in the axis-parallel case.
        wanted = QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0.0, 0.0);
        if (!oneToOne)
            wanted = QTransform::fromScale(sx, sy) * wanted;
    }

    const bool stale = picture.isNull() || transform.m11() != wanted.m11()
            || transform.m12() != wanted.m12() || transform.m21() != wanted.m21()
            || transform.m22() != wanted.m22();
    QPixmap grey = greyCache ? *greyCache : QPixmap();
    if (stale) {
        transform = wanted;
        picture = pixmap.transformed(wanted, Qt::SmoothTransformation);
        if (greyCache)
            grey = greyPixmap(picture, 140, 220);
    } else if (greyCache && grey.isNull()) {
        grey = greyPixmap(picture, 140, 220);
    }

    // Restored as they were: a painter without window or viewport reports its view
    // transformation as off.
    const bool viewEnabled = painter->viewTransformEnabled();
    const bool worldEnabled = painter->worldMatrixEnabled();
    painter->setViewTransformEnabled(false);
    painter->setWorldMatrixEnabled(false);
    painter->drawPixmap(QPoint(int(device.left()), int(device.top())), greyCache ? grey : picture);
    if (cacheTransform)
        *cacheTransform = transform;
    if (cache)
        *cache = picture;
    if (greyCache)
        *greyCache = grey;
    painter->setViewTransformEnabled(viewEnabled);
    painter->setWorldMatrixEnabled(worldEnabled);
}

} // namespace Pv
