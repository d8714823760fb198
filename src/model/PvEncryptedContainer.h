#pragma once

#include <QByteArray>

// The "encrypted" form of a native file: a header line beginning "EPLV", the marker CR LF 0x1A,
// the container version 1, then the document compressed by qCompress with its first 64 bytes
// scrambled by a fixed byte. Despite its name nothing here is encrypted: no password or key goes
// into these bytes, and anyone who knows the format gets the document back. It only keeps the
// XML out of plain sight. The password of the document's protection record does not protect
// the content either: it is a verifier that this program checks before the protected actions.
namespace Pv {

// A file-format constant: changing it makes every encrypted file unreadable.
constexpr quint8 containerScrambleByte = 0xA7;
constexpr int containerScrambledBytes = 64;
constexpr char containerVersion = 1;
// The largest document a container may hold, uncompressed. The payload's length prefix is what
// the reader allocates before it inflates anything, so a forged prefix could otherwise make a
// small file claim gigabytes. A drawing of tens of thousands of items takes a few megabytes of
// XML, pictures included rarely more than some tens: this limit lies far above any real drawing
// and far below what would strain the machine. The writer refuses larger documents, so that
// nothing is saved that could not be opened again.
constexpr int containerMaxDocumentBytes = 256 * 1024 * 1024;

// True for data that begin with the container's tag (and hold more than the tag).
bool isEncryptedContainer(const QByteArray &data);

// The whole container around the XML of a document; empty when the XML is larger than
// containerMaxDocumentBytes or the compressed data come out at 64 bytes or fewer, too short to
// be scrambled as the format demands.
QByteArray encodeContainer(const QByteArray &xml);

enum class ContainerResult {
    Decoded,            // xml holds the document
    NoMarker,           // the header line never ends: the data are not a container after all
    Invalid,            // wrong version byte or too few payload bytes
    DecompressFailed    // the payload does not decompress into what it claims
};

// Unpacks a container. Sizes claimed by the data are checked against containerMaxDocumentBytes
// and against what the data can hold before anything is allocated for them.
ContainerResult decodeContainer(const QByteArray &data, QByteArray &xml);

} // namespace Pv
