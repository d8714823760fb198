#include "PvPictureFiles.h"

#include "PvPixmaps.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QSysInfo>
#include <QtEndian>

#include <png.h>

#include <cstring>

namespace {

// What the chunks of a plain PNG file tell before its pixels.
struct PlainPng
{
    int width = 0;
    int height = 0;
    bool alpha = false;
    // From a pHYs chunk in pixels per metre, else 0.
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
};

// Whether data is a PNG file of the kind the generator writes: 8 bits per channel, RGB or RGBA,
// not interlaced, with nothing but its header, resolution, pixels and end. Any other chunk
// (gamma, colour profile, palette, transparency, text) could make Qt's reader give another
// image, so such a file is left to it.
bool isPlainPng(const QByteArray &data, PlainPng *png)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (data.size() < 8 || std::memcmp(data.constData(), signature, 8) != 0)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qint64 size = data.size();
    qint64 at = 8;
    bool header = false;
    while (at + 12 <= size) {
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        const QByteArray type(data.constData() + at + 4, 4);
        const qint64 body = at + 8;
        if (length > quint32(size) || body + qint64(length) + 4 > size)
            return false;
        if (!header) {
            // The header comes first: width, height, bit depth, colour type, compression,
            // filter and interlace method.
            if (type != "IHDR" || length != 13)
                return false;
            png->width = int(qFromBigEndian<quint32>(bytes + body));
            png->height = int(qFromBigEndian<quint32>(bytes + body + 4));
            const uchar depth = bytes[body + 8];
            const uchar colour = bytes[body + 9];
            if (png->width <= 0 || png->height <= 0 || depth != 8 || (colour != 2 && colour != 6)
                || bytes[body + 10] != 0 || bytes[body + 11] != 0 || bytes[body + 12] != 0)
                return false;
            png->alpha = colour == 6;
            header = true;
        } else if (type == "pHYs") {
            if (length != 9)
                return false;
            if (bytes[body + 8] == 1) {
                png->dotsPerMeterX = int(qFromBigEndian<quint32>(bytes + body));
                png->dotsPerMeterY = int(qFromBigEndian<quint32>(bytes + body + 4));
            }
        } else if (type == "IEND") {
            return true;
        } else if (type != "IDAT") {
            return false;
        }
        at = body + length + 4;
    }
    return false;
}

// The pixels of a plain PNG in the format Qt's reader gives it: ARGB32 with alpha, else RGB32.
QImage decodePlainPng(const QByteArray &data, const PlainPng &png)
{
    if (!Pv::isPictureSizeAllowed(QSize(png.width, png.height)))
        return QImage();
    QImage image(png.width, png.height, png.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    png_image reader;
    std::memset(&reader, 0, sizeof reader);
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&reader, data.constData(), size_t(data.size())))
        return QImage();
    // The 32-bit words of Qt's formats hold A, R, G, B from the top byte down; without alpha the
    // top byte is 0xff, which is what libpng fills in.
    reader.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    if (int(reader.width) != png.width || int(reader.height) != png.height
        || !png_image_finish_read(&reader, nullptr, image.bits(), image.bytesPerLine(), nullptr)) {
        png_image_free(&reader);
        return QImage();
    }
    if (png.dotsPerMeterX > 0 && png.dotsPerMeterY > 0) {
        image.setDotsPerMeterX(png.dotsPerMeterX);
        image.setDotsPerMeterY(png.dotsPerMeterY);
    }
    return image;
}

bool isCompiledIn(const QString &fileName)
{
    return fileName.startsWith(QLatin1Char(':'));
}

} // namespace

namespace Pv {

QImage readPicture(const QString &fileName)
{
    // Files on disk may be anything and change at any time: Qt reads them as before.
    if (!isCompiledIn(fileName))
        return QImage(fileName);
    // A missing picture is null, as Qt's reader would find.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray data = file.readAll();
    PlainPng png;
    if (isPlainPng(data, &png)) {
        const QImage image = decodePlainPng(data, png);
        if (!image.isNull())
            return image;
    }
    return QImage(fileName);
}

QPixmap picturePixmap(const QString &fileName)
{
    if (!isCompiledIn(fileName))
        return QPixmap(fileName);
    // Compiled-in pictures never change, so their name is key enough.
    const QString key = QStringLiteral("pv_picture") + fileName;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QImage image = readPicture(fileName);
    if (image.isNull())
        return QPixmap();
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace Pv
