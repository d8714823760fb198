#include "PvEncryptedContainer.h"

#include <zlib.h>

namespace {

const char tag[] = "EPLV";
const char headerText[] = "EPLV Encrypted Plenvo File Version 2.1";
const char notice[] = "This file is protected and can be opened only with Plenvo.";
const char marker[] = "\r\n\x1a";

// Deflate cannot shrink data by more than about 1032 to 1, so a length prefix claiming more
// than this many bytes per compressed byte is a lie, and is refused before a buffer of that
// size is allocated.
constexpr qint64 maxInflateRatio = 1040;

// Inflates the zlib stream into exactly claimed bytes. The buffer never grows: a stream that
// yields a byte more, or ends short, is refused at that point, so a forged length prefix costs
// no more than the length it claims.
bool inflateExactly(const char *stream, qint64 streamBytes, quint32 claimed, QByteArray &xml)
{
    xml.resize(int(claimed));
    z_stream z;
    z.zalloc = Z_NULL;
    z.zfree = Z_NULL;
    z.opaque = Z_NULL;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream));
    z.avail_in = uInt(streamBytes);
    z.next_out = reinterpret_cast<Bytef *>(xml.data());
    z.avail_out = uInt(claimed);
    if (inflateInit(&z) != Z_OK)
        return false;
    int status = Z_OK;
    while (status == Z_OK && z.avail_out > 0)
        status = inflate(&z, Z_NO_FLUSH);
    bool exact = false;
    if (status == Z_STREAM_END) {
        exact = z.avail_out == 0;
    } else if (status == Z_OK || status == Z_BUF_ERROR) {
        // The buffer is full: the stream must end here, without a further byte of output.
        char probe;
        z.next_out = reinterpret_cast<Bytef *>(&probe);
        z.avail_out = 1;
        exact = z.avail_out == 1 && inflate(&z, Z_NO_FLUSH) == Z_STREAM_END && z.avail_out == 1;
    }
    inflateEnd(&z);
    return exact;
}

void scramble(QByteArray &data, int offset)
{
    char *bytes = data.data() + offset;
    for (int i = 0; i < Pv::containerScrambledBytes; ++i)
        bytes[i] = char(quint8(bytes[i]) ^ Pv::containerScrambleByte);
}

} // namespace

namespace Pv {

bool isEncryptedContainer(const QByteArray &data)
{
    return data.size() > 4 && data.startsWith(tag);
}

QByteArray encodeContainer(const QByteArray &xml)
{
    if (xml.size() > containerMaxDocumentBytes)
        return QByteArray();
    QByteArray compressed = qCompress(xml);
    if (compressed.size() <= containerScrambledBytes)
        return QByteArray();
    // A fixed XOR, not a cipher: it hides the compressed stream's header, nothing more.
    scramble(compressed, 0);

    QByteArray container(headerText);
    container += ' ';
    container += notice;
    container += marker;
    container += containerVersion;
    container += compressed;
    return container;
}

ContainerResult decodeContainer(const QByteArray &data, QByteArray &xml)
{
    xml.clear();
    const int markerAt = data.indexOf(marker, 4);
    if (markerAt < 0)
        return ContainerResult::NoMarker;
    const int versionAt = markerAt + 3;
    const int payloadAt = versionAt + 1;
    if (versionAt >= data.size() || data.at(versionAt) != containerVersion
        || data.size() - payloadAt < containerScrambledBytes)
        return ContainerResult::Invalid;

    QByteArray payload = data.mid(payloadAt);
    scramble(payload, 0);
    const quint32 claimed = (quint32(quint8(payload.at(0))) << 24) | (quint32(quint8(payload.at(1))) << 16)
        | (quint32(quint8(payload.at(2))) << 8) | quint32(quint8(payload.at(3)));
    const qint64 streamBytes = payload.size() - 4;
    if (claimed == 0 || claimed > quint32(containerMaxDocumentBytes)
        || qint64(claimed) > streamBytes * maxInflateRatio)
        return ContainerResult::DecompressFailed;

    // qCompress records the exact length; anything else is a damaged or forged stream.
    if (!inflateExactly(payload.constData() + 4, streamBytes, claimed, xml)) {
        xml.clear();
        return ContainerResult::DecompressFailed;
    }
    return ContainerResult::Decoded;
}

} // namespace Pv
