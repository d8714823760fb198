/*
 * Builds a PNG byte by byte, so that the size in its header and the amount of image data can
 * disagree. monoPng makes the header and the compressed rows, and pngChunk frames each part with
 * its length and checksum.
 */
#include "PvTestPictures.h"

namespace {

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char c : data) {
        crc ^= quint8(c);
        // The subtraction turns a set low bit into a mask of all ones, so the polynomial is
        // applied only then.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    // The length counts the data alone, while the checksum covers type and data.
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

} // namespace

namespace PvTestPictures {

QByteArray monoPng(quint32 width, quint32 height, quint32 rowsPresent)
{
    QByteArray header = bigEndian(width) + bigEndian(height);
    header.append(char(1)).append(char(0)).append(char(0)).append(char(0)).append(char(0));
    // Each row has a filter byte and its pixels rounded up to bytes: width 10 takes 1 + 2 = 3.
    const QByteArray raw(int((1 + (width + 7) / 8) * rowsPresent), '\0');
    // qCompress puts the length in front of a zlib stream.
    const QByteArray zlib = qCompress(raw, 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlib)
           + pngChunk("IEND", QByteArray());
}

} // namespace PvTestPictures
