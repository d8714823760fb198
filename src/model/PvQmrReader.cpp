/*
 * Decodes a binary drawing into document pages: read() checks the fixed header, loads the field
 * directory, takes the page count from the first record, then reads pages and their items. Records
 * are handled in a strict order, readRecordHeader(), then lookups by field name, then
 * skipRecord(), because lookups work on the record entered last. The first lookup loads the whole
 * record into m_record, and m_spans grows as fields are walked. Groups recurse through
 * readItems(), readItem() and readGroup(), each level ending at its own end record. m_error is
 * never cleared once set, so after a fault reads yield zeros and the loops run out.
 */
#include "PvQmrReader.h"

#include "PvBrush.h"
#include "PvDocument.h"
#include "PvFont.h"
#include "PvItem.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvPaperSizes.h"
#include "PvPen.h"
#include "PvPolygonPath.h"
#include "PvXmlStreamWriter.h"

#include <QIODevice>
#include <QPixmap>
#include <QtEndian>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// ASCII case is ignored; the stored name is cut to 14 bytes already.
bool sameName(const char *stored, const char *wanted)
{
    return qstricmp(stored, wanted) == 0;
}

// Little-endian fields of a bitmap header; the caller has checked that they are there.
qint64 u16At(const QByteArray &dib, int offset)
{
    // Widened to 64 bits, as are its two siblings, so that sums and products of header fields do
    // not wrap at 32 bits.
    return qFromLittleEndian<quint16>(dib.constData() + offset);
}

qint64 u32At(const QByteArray &dib, int offset)
{
    return qFromLittleEndian<quint32>(dib.constData() + offset);
}

// Signed because width and height may be negative; in 64 bits std::abs can take even -2147483648.
qint64 i32At(const QByteArray &dib, int offset)
{
    return qFromLittleEndian<qint32>(dib.constData() + offset);
}

// The core header of 12 bytes has 16-bit fields; every other size is read as the info header,
// whose fields end at byte 36.
bool isCoreHeader(const QByteArray &dib)
{
    // The size test comes first, since u32At reads four bytes without checking.
    return dib.size() >= 12 && u32At(dib, 0) == 12;
}

// Data too short for the header they announce satisfy neither test, for example 20 bytes stating a
// size of 40; the callers treat that as a bitmap they cannot measure.
bool hasInfoHeader(const QByteArray &dib)
{
    return dib.size() >= 36 && u32At(dib, 0) != 12;
}

int colorsOfBits(qint64 bits)
{
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    // Other depths, such as 24 bits, have no implied palette; 0 is a valid count here, not a
    // failure.
    default: return 0;
    }
}

// A run-length bitmap states its pixel size apart from its data: a few bytes can announce an
// image of gigabytes. Its pixels must be what its runs can fill (at most 255 for two bytes), or
// few enough to cost nothing much; uncompressed pixels are backed by the data already.
bool decodedSizeIsBacked(const QByteArray &dib, qint64 imageSize)
{
    if (!hasInfoHeader(dib))
        return true;
    const qint64 compression = u32At(dib, 16);
    // Compression 1 and 2 are the run-length forms of 8 and 4 bits; a core header has no such
    // field and has returned above.
    if (compression != 1 && compression != 2)
        return true;
    const qint64 width = i32At(dib, 4);
    const qint64 height = std::abs(i32At(dib, 8));
    constexpr qint64 smallImage = qint64(1) << 22;
    // 128 rounds up 255 / 2. With 100000 bytes of runs up to 12800000 pixels pass; with very few
    // bytes the limit is still 4194304 pixels, such as 2048 x 2048.
    return width * height <= qMax(smallImage, 128 * imageSize);
}

// What the picture holds once decoded, at four bytes a pixel; the header is there.
qint64 decodedBytes(const QByteArray &dib)
{
    // At 65535 x 65535 pixels this is about 17 thousand million bytes, which is why the 64-bit
    // fields matter.
    if (isCoreHeader(dib))
        return 4 * u16At(dib, 4) * u16At(dib, 6);
    // Magnitudes are needed because dibImageSize returns the stated size of a run-length bitmap
    // before it looks at the sign of its height.
    return 4 * std::abs(i32At(dib, 4)) * std::abs(i32At(dib, 8));
}

// Texts of the old format may hold control characters that XML cannot carry; they become
// blanks here, so that the drawing shows what its next save writes.
QString fileText(const QString &text)
{
    return Pv::xmlSafeText(text);
}

} // namespace

// The device is borrowed, not owned. Its size is taken here as well as in read(), so that the
// record functions can check bounds when called on their own.
PvQmrReader::PvQmrReader(QIODevice *device)
    : m_device(device)
    , m_deviceSize(device ? device->size() : 0)
{
    // These buffers are shared by all items. A lookup overwrites only as many bytes as it copies,
    // so the rest may stem from an earlier item, and users must go by the returned size or the
    // terminator.
    std::memset(m_text, 0, sizeof m_text);
    std::memset(m_nodeTypes, 0, sizeof m_nodeTypes);
    std::fill(std::begin(m_points), std::end(m_points), 0.0f);
}

PvQmrReader::~PvQmrReader() = default;

QString PvQmrReader::errorString() const
{
    if (m_error)
        return QStringLiteral("Invalid QMR - File");
    return m_device ? m_device->errorString() : QString();
}

// After an error the device is no longer touched: the buffer is filled with zeros and the result
// is false, so callers never see uninitialised bytes.
bool PvQmrReader::readBytes(void *buffer, qint64 size)
{
    // Nothing to read leaves the buffer alone and just reports the state, which lets an empty
    // record load successfully.
    if (size <= 0)
        return !m_error;
    qint64 got = 0;
    if (!m_error && m_device)
        got = m_device->read(static_cast<char *>(buffer), size);
    if (got < 0)
        got = 0;
    if (got != size) {
        std::memset(static_cast<char *>(buffer) + got, 0, size_t(size - got));
        setError();
        return false;
    }
    return true;
}

quint16 PvQmrReader::readU16()
{
    uchar bytes[2];
    if (!readBytes(bytes, 2))
        return 0;
    // Put together from single bytes, so the result does not depend on the host's byte order: 34
    // 12 gives 0x1234.
    return quint16(bytes[0] | (bytes[1] << 8));
}

quint32 PvQmrReader::readVarint()
{
    uchar b = 0;
    if (!readBytes(&b, 1))
        return 0;
    if (b < 255)
        return b;
    // FF 2C 01 gives 300. FF 01 80 05 00 gives 0x8001, whose low 15 bits are 1, then 5, so (1 <<
    // 16) + 5 = 65541.
    const quint16 w = readU16();
    // A failed readU16 has given 0, so it leaves here as 0 with the error flag set.
    if (!(w & 0x8000))
        return w;
    const quint16 w2 = readU16();
    if (m_error)
        return 0;
    return (quint32(w & 0x7FFF) << 16) + w2;
}

int PvQmrReader::readFieldName(char *buffer)
{
    std::memset(buffer, 0, 16);
    const quint32 n = readVarint();
    // A name that is too long is not read at all: the device stays behind the length and the
    // caller has to stop, as readDirectory does. The buffer is then an empty string.
    if (m_error || n > quint32(MaxNameLength))
        return int(qMin<quint32>(n, 0x7FFFFFFF));
    const int kept = qMin(int(n), PvQmrField::KeptNameLength);
    // The excess must be consumed although it is dropped. Of a 15-byte name 14 bytes are kept, and
    // without reading the last one the field size that follows would start a byte early.
    if (readBytes(buffer, kept) && int(n) > kept) {
        char rest[MaxNameLength];
        readBytes(rest, int(n) - kept);
    }
    // A name may hold a zero byte; what follows it is not part of the name.
    buffer[kept] = '\0';
    return int(n);
}

void PvQmrReader::readDirectory(int typeCount)
{
    m_directory.clear();
    // The cached indices belong to the old directory and would point at the wrong fields of the
    // new one.
    m_namedFields.clear();
    for (int t = 0; t < typeCount && !m_error; ++t) {
        const quint16 typeId = readU16();
        const int fieldCount = readU16();
        if (m_error)
            return;
        if (fieldCount > MaxFieldCount) {
            setError();
            return;
        }
        // Types are appended in file order because a record names its type by position in this
        // list, not by the type id.
        m_directory.appendType(typeId, fieldCount);
        for (int f = 0; f < fieldCount && !m_error; ++f) {
            PvQmrField field;
            if (readFieldName(field.name) > MaxNameLength) {
                setError();
                return;
            }
            uchar bytes[4];
            // This also catches a name cut off by the end of the file, since readFieldName returns
            // the stated length even then.
            if (!readBytes(bytes, 4))
                return;
            // The shifts are done unsigned, so a set top bit is well defined and turns into the
            // sign only in the final cast.
            field.size = qint32(quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16
                                | quint32(bytes[3]) << 24);
            // Below 0 only the marker of a variable field has a meaning.
            if (field.size < 0 && !field.isVariable()) {
                setError();
                return;
            }
            m_directory.appendField(field);
        }
    }
}

qint64 PvQmrReader::readRecordHeader()
{
    // Everything derived from the previous record is dropped first; a span kept from it would send
    // lookups to offsets that mean nothing in the new data.
    m_record.clear();
    m_recordLoaded = false;
    m_spans.resize(0);
    m_spansBroken = false;
    m_fieldData = 0;
    const qint64 start = m_device ? m_device->pos() : 0;
    const quint32 typeIndex = readVarint();
    const quint32 length = readVarint();
    if (m_error) {
        // Index -1 leaves no current type, so nothing can be looked up in a record whose header
        // failed.
        m_directory.enterRecord(-1, 0, start);
        return start;
    }
    // The device cannot be null here: without one, readVarint has set the error above.
    const qint64 dataStart = m_device->pos();
    // A record that runs past the end of the file is a damaged file, not a short one to read on.
    if (dataStart + qint64(length) > m_deviceSize) {
        setError();
        m_directory.enterRecord(-1, 0, dataStart);
        return start;
    }
    m_directory.enterRecord(typeIndex, length, dataStart);
    return start;
}

// The seek is absolute, so it does not matter how much of the record was read, and a record
// without lookups is never loaded. It must run before another record is entered, because the end
// is that of the current one.
void PvQmrReader::skipRecord()
{
    if (m_error)
        return;
    if (!m_device->seek(m_directory.dataEnd()))
        setError();
}

bool PvQmrReader::loadRecord()
{
    if (m_recordLoaded)
        return !m_error;
    // Set before the attempt, so that a failed load is not repeated; later calls see the failure
    // through m_error.
    m_recordLoaded = true;
    // The length lies within the file, readRecordHeader has checked it.
    const qint64 length = m_directory.length();
    if (m_error || length > std::numeric_limits<int>::max() || !m_device->seek(m_directory.dataStart())) {
        setError();
        return false;
    }
    m_record.resize(int(length));
    return readBytes(m_record.data(), length);
}

// Needs a current type, a loaded record and an index below the type's field count. Offsets are
// stored nowhere: a field starts where the one before it ends, so all earlier fields must be
// walked first, and m_spans keeps them for later lookups.
bool PvQmrReader::spanFields(int index)
{
    const PvQmrRecordType *type = m_directory.currentType();
    const qint64 length = m_record.size();
    while (m_spans.size() <= index) {
        // A broken field ends the walk for good, but the spans in front of it stay valid and can
        // still be found.
        if (m_spansBroken)
            return false;
        const PvQmrField &field = type->fields.at(m_spans.size());
        qint64 offset = m_spans.isEmpty() ? 0 : m_spans.last().offset + m_spans.last().size;
        // Not negative for a fixed field, since readDirectory refuses that; the marker of a
        // variable field is replaced below.
        qint64 size = field.size;
        if (field.isVariable()) {
            // The varint as readVarint reads it, from the record's data.
            const auto *data = reinterpret_cast<const uchar *>(m_record.constData());
            // Unchecked, so each use below first makes sure that two bytes are left.
            auto u16At = [&](qint64 at) { return quint16(data[at] | (data[at + 1] << 8)); };
            if (offset >= length) {
                m_spansBroken = true;
                return false;
            }
            // The offset moves past the size prefix, so the span covers the data alone. A variable
            // field at offset 10 with bytes 03 61 62 63 becomes {11, 3}, and the next field starts
            // at 14.
            const uchar b = data[offset++];
            size = b;
            if (b == 255) {
                if (offset + 2 > length) {
                    m_spansBroken = true;
                    return false;
                }
                const quint16 w = u16At(offset);
                offset += 2;
                size = w;
                if (w & 0x8000) {
                    if (offset + 2 > length) {
                        m_spansBroken = true;
                        return false;
                    }
                    size = (qint64(w & 0x7FFF) << 16) + u16At(offset);
                    offset += 2;
                }
            }
        }
        // A field that runs past its record would read the next record as its data.
        if (offset + size > length) {
            m_spansBroken = true;
            return false;
        }
        m_spans.append({offset, size});
    }
    return true;
}

// Needs a valid current type, which findField checks before calling. A name the type lacks is
// cached as an empty list, so repeated misses do not compare the names again.
const QVector<int> &PvQmrReader::fieldsNamed(const char *name)
{
    const int typeIndex = int(m_directory.typeIndex());
    // readDirectory empties the table, so it is built anew at the first lookup after that.
    if (m_namedFields.size() != m_directory.typeCount())
        m_namedFields = QVector<QHash<QByteArray, QVector<int>>>(m_directory.typeCount());
    QHash<QByteArray, QVector<int>> &named = m_namedFields[typeIndex];
    const QByteArray key(name);
    auto found = named.constFind(key);
    if (found != named.constEnd())
        return found.value();
    QVector<int> indices;
    const QVector<PvQmrField> &fields = m_directory.typeAt(typeIndex).fields;
    for (int i = 0; i < fields.size(); ++i) {
        // A type may declare a name more than once; every occurrence is kept, and findField
        // chooses by cursor and size.
        if (sameName(fields.at(i).name, name))
            indices.append(i);
    }
    // The reference points into the cache; findField is done with it before another lookup can
    // insert.
    return named.insert(key, indices).value();
}

qint64 PvQmrReader::findField(const char *name, qint64 minSize)
{
    const PvQmrRecordType *type = m_directory.currentType();
    // A type without fields is just a miss, while a record that cannot be loaded has set the
    // error.
    if (m_error || !type || type->fields.isEmpty() || !loadRecord())
        return -1;
    const int fieldCount = type->fields.size();
    // The walk visits the fields from the cursor to the last, then from the first up to the
    // cursor; the fields before the cursor are known already, since the cursor only passes
    // fields walked.
    const int start = m_directory.fieldCursor() > fieldCount ? 0 : m_directory.fieldCursor() - 1;
    const QVector<int> &named = fieldsNamed(name);
    // The cursor counts from 1 and is left on the field after the hit. A hit at index 4 sets 6, so
    // the next lookup starts at index 5, or at 0 if the type has only 5 fields. Repeating a lookup
    // therefore moves on to the next field of the same name.
    auto found = [&](int index) {
        m_directory.setFieldCursor(index + 2);
        m_fieldData = m_spans.at(index).offset;
        return m_spans.at(index).size;
    };
    // The indices ascend, so the binary search finds the first one at or behind the start.
    for (auto it = std::lower_bound(named.begin(), named.end(), start); it != named.end(); ++it) {
        // Every field walked on the way must lie within the record.
        if (!spanFields(*it)) {
            setError();
            return -1;
        }
        if (m_spans.at(*it).size >= minSize)
            return found(*it);
    }
    // Wrapping passes all remaining fields, so they must fit too. Looking up an absent name can
    // thus reveal a damaged record.
    if (!spanFields(fieldCount - 1)) {
        setError();
        return -1;
    }
    for (auto it = named.begin(); it != named.end() && *it < start; ++it) {
        if (m_spans.at(*it).size >= minSize)
            return found(*it);
    }
    // A miss leaves the cursor where it was, so optional fields can be tried without disturbing
    // later lookups.
    return -1;
}

// The buffer stays untouched when the field is absent, and its tail when the field is short, so
// callers preset the values they want by default. An absent field and an empty one both return 0.
int PvQmrReader::readField(const char *name, void *buffer, int maxSize)
{
    const qint64 size = findField(name, 0);
    if (size < 0)
        return 0;
    const qint64 copied = qBound<qint64>(0, maxSize, size);
    if (copied > 0)
        std::memcpy(buffer, m_record.constData() + m_fieldData, size_t(copied));
    // The full size may exceed maxSize, so callers that use it as a count must limit it, as
    // readPolygon does.
    return int(size);
}

int PvQmrReader::readStringField(const char *name, char *buffer, int maxSize)
{
    if (maxSize <= 0)
        return 0;
    const int size = readField(name, buffer, maxSize);
    // A field of 300 bytes in a buffer of 256 is cut to 255: the zero replaces the last byte
    // copied, while 300 is still returned.
    buffer[qMin(size, maxSize - 1)] = '\0';
    return size;
}

QByteArray PvQmrReader::readBitmapField()
{
    // The least size of 1 makes the lookup pass over empty fields of this name.
    const qint64 size = findField("BM", 1);
    // The field lies within the file, so its size is that of data the file really holds.
    if (size < 0 || size > std::numeric_limits<int>::max() - 14)
        return QByteArray();
    QByteArray bitmap(int(size) + 14, '\0');
    std::memcpy(bitmap.data() + 14, m_record.constData() + m_fieldData, size_t(size));
    return bitmap;
}

bool PvQmrReader::read(PvDocument *document)
{
    // Exceptions, such as a failed allocation, end in the error flag instead of leaving the
    // function. Pages built before a fault stay in the document.
    try {
        if (!m_device || !document) {
            setError();
            return false;
        }
        m_deviceSize = m_device->size();
        char magic[4];
        if (!readBytes(magic, 4) || std::memcmp(magic, "SVGF", 4) != 0) {
            setError();
            return false;
        }
        // 134 is 128 plus the three 16-bit words read next.
        if (m_deviceSize < 134 || !m_device->seek(128)) {
            setError();
            return false;
        }
        const int directoryOffset = readU16();
        const int version = readU16();
        const int typeCount = readU16();
        if (m_error || version < MinVersion || typeCount < MinTypeCount) {
            setError();
            return false;
        }
        // The offset counts from byte 130, just behind its own word, so 4 means the directory
        // follows the fixed header directly.
        if (directoryOffset + 130 > m_deviceSize || !m_device->seek(directoryOffset + 130)) {
            setError();
            return false;
        }
        readDirectory(typeCount);
        int pageCount = 0;
        if (m_error || !readHeaderRecord(&pageCount)) {
            setError();
            return false;
        }
        // Pages the document already holds count as well. A file with fewer pages than it states
        // runs into its end, which sets the error and stops the loop.
        while (!m_error && document->count() < pageCount)
            readPage(document);
        if (document->count() == 0)
            setError();
    } catch (...) {
        setError();
    }
    return !m_error;
}

bool PvQmrReader::readHeaderRecord(int *pageCount)
{
    readRecordHeader();
    if (m_error || m_directory.currentTypeId() != HeaderRecord)
        return false;
    // Zeros make a one-byte field a valid low half, and an absent field a count of 0, which is
    // refused below.
    uchar bytes[2] = {0, 0};
    readField("PgCnt", bytes, 2);
    *pageCount = bytes[0] | (bytes[1] << 8);
    skipRecord();
    return !m_error && *pageCount >= 1 && *pageCount <= MaxPageCount;
}

void PvQmrReader::readPage(PvDocument *document)
{
    readRecordHeader();
    if (m_error)
        return;
    // Between pages anything that is not a page is passed over, a record of no known type too.
    if (m_directory.currentTypeId() != PageRecord) {
        skipRecord();
        return;
    }
    auto *page = static_cast<PvPage *>(document->createObject(0));
    PvPageSettings &settings = page->settings();

    char name[256];
    // The second test is needed because a field with a size may still begin with a zero byte; the
    // page then keeps the name it has.
    if (readStringField("PgNme", name, sizeof name) > 0 && name[0] != '\0')
        page->setName(fileText(QString::fromUtf8(name)));
    quint8 orientation = 0;
    if (readField("PgOri", &orientation, 1) > 0)
        settings.setOrientation(orientation == 1 ? 0 : 1);
    quint8 format = 0;
    // An absent field keeps the paper size the page was created with, while an unlisted code
    // selects A4.
    if (readField("PgFmt", &format, 1) > 0) {
        switch (format) {
        case 0: settings.setPaperSize(8); break; // A3
        case 2: settings.setPaperSize(9); break; // A5
        case 3: settings.setPaperSize(1); break; // B5
        default: settings.setPaperSize(PvPaperSizes::A4); break;
        }
    }
    // The items are separate records behind this one, so it must be left before readItems starts.
    skipRecord();
    readItems(page, nullptr, 0);
    settings.updateGridInterval();
    page->updateSceneRect();
}

void PvQmrReader::readItems(PvPage *page, PvItemGroup *parent, int depth)
{
    // Every level of nested groups costs stack.
    if (depth > MaxGroupDepth) {
        // The page's own items are at depth 0, so 256 nested groups pass and the 257th is a format
        // error.
        setError();
        return;
    }
    // Each nesting level starts its own z at 0.
    double z = 0.0;
    while (!m_error) {
        readRecordHeader();
        if (m_error)
            return;
        const int typeId = m_directory.currentTypeId();
        if (typeId == EndRecord) {
            skipRecord();
            return;
        }
        // Stricter than between pages: within a page a record whose type is not in the directory
        // is a format error, whereas a known type that makes no item is only skipped.
        if (typeId == PvQmrDirectory::NoType) {
            setError();
            return;
        }
        bool isGroup = false;
        PvItem *item = readItem(page, typeId, depth, &isGroup);
        // A group has left its own record before its children; every other item leaves it here.
        if (!isGroup)
            skipRecord();
        if (!item)
            continue;
        if (m_error) {
            // The item has not been handed to the page yet, so it is still this function's to
            // delete.
            delete item;
            return;
        }
        // Bounds and origin are settled only now, because the children were added while readGroup
        // ran.
        if (page->addItem(item, parent, z, nullptr) && isGroup) {
            item->updateBounds();
            item->moveOriginToTopLeft();
        }
    }
}

PvItem *PvQmrReader::readItem(PvPage *page, int typeId, int depth, bool *isGroup)
{
    switch (typeId) {
    case GroupRecord:
    case KeepOneGroupRecord:
        *isGroup = true;
        return readGroup(page, typeId == KeepOneGroupRecord, depth);
    case PolylineRecord:
    case PolygonRecord:
        return readPolygon(typeId == PolygonRecord);
    case RectangleRecord:
        return readRectangle();
    case EllipseRecord:
        return readEllipse();
    case TextRecord:
        return readText();
    case PictureRecord:
        return readPicture();
    // Even a page record lands here when it appears among items: no item is made and the caller
    // passes it over.
    default:
        return nullptr;
    }
}

PvItem *PvQmrReader::readGroup(PvPage *page, bool keepOne, int depth)
{
    auto *group = new PvItemGroup;
    quint8 flags = 0;
    // The preset 0 leaves both library flags off when the field is absent; other bits of the byte
    // are masked away below.
    readField("FL", &flags, 1);
    group->setLibraryFlags(flags & (PvItem::LibraryElement | PvItem::ShowDescription));
    if (readStringField("NA", m_text, sizeof m_text) > 0)
        group->setName(fileText(QString::fromUtf8(m_text)));
    if (readStringField("IN", m_text, sizeof m_text) > 0)
        group->setInfo(fileText(QString::fromUtf8(m_text)));
    qint16 kept = 0;
    if (keepOne)
        kept = readInt16Field("CR");
    // All fields of the group must be read before this point, since the children replace the
    // current record and also reuse m_text.
    skipRecord();
    readItems(page, group, depth + 1);
    if (keepOne) {
        // Held as a separate list, so the loop does not depend on what deleting a child does to
        // the group's own.
        const QList<PvItem *> children = group->items();
        if (!children.isEmpty()) {
            // An index out of range is limited, not refused: with 3 children 7 keeps the last one
            // and -1 the first.
            const int index = qBound(0, int(kept), children.size() - 1);
            for (int i = 0; i < children.size(); ++i) {
                if (i != index)
                    delete children.at(i);
            }
        }
    }
    // Returned after an error too; readItems deletes it in that case.
    return group;
}

PvItem *PvQmrReader::readPolygon(bool closed)
{
    const PvPen pen = readPen();
    const PvBrush brush = closed ? readBrush() : PvBrush();
    // readField returns the size in the file, so both counts are limited to what the arrays hold.
    // A node type takes one byte and a point eight; an incomplete pair at the end is dropped, so
    // 20 bytes make 2 points.
    const int typeCount = qMin(readField("LF", m_nodeTypes, sizeof m_nodeTypes), int(sizeof m_nodeTypes));
    const int pointBytes = qMin(readField("LP", m_points, sizeof m_points), int(sizeof m_points));
    QPointF pos;
    // Assigning normalises the path: a closed one gets its closing line.
    PvPolygonPath path;
    path = buildPath(m_points, pointBytes / 8, m_nodeTypes, typeCount, closed, &pos);
    auto *item = new PvItemPolygon(path);
    item->setPos(pos);
    item->setPen(pen);
    if (closed)
        item->setBrush(brush);
    return item;
}

bool PvQmrReader::readRect(QPointF *position, QSizeF *size)
{
    // Two opposite corners in millimetres: 10, 10, 30, 20 gives position (40, 40) and size (80,
    // 40). An absent field stays all zero, has no extent and drops the item.
    float rc[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    readField("RC", rc, sizeof rc);
    *position = QPointF(PvQmrReader::position(rc[0]), PvQmrReader::position(rc[1]));
    *size = QSizeF(length(double(rc[2]) - rc[0]), length(double(rc[3]) - rc[1]));
    // A rectangle drawn backwards has no extent; the item would make it one unit wide.
    return size->width() > 0.0 && size->height() > 0.0;
}

qint16 PvQmrReader::readInt16Field(const char *name)
{
    // A field of one byte leaves the high half 0 and reads as 0 .. 255; FE FF reads as -2.
    uchar bytes[2] = {0, 0};
    readField(name, bytes, 2);
    return qint16(bytes[0] | (bytes[1] << 8));
}

double PvQmrReader::readAngle()
{
    // Stored in tenths of a degree: 450 is 45.0. Values outside the range are limited, not
    // wrapped, so a negative angle becomes 0.
    return qBound(0.0, readInt16Field("AG") / 10.0, 360.0);
}

PvItem *PvQmrReader::readRectangle()
{
    const PvPen pen = readPen();
    const PvBrush brush = readBrush();
    QPointF pos;
    QSizeF size;
    if (!readRect(&pos, &size))
        return nullptr;
    const double angle = readAngle();
    float radius = 0.0f;
    readField("RR", &radius, 4);
    auto *item = new PvItemRoundRect(QPointF(size.width(), size.height()), length(radius));
    item->setPos(pos);
    item->rotateAligned(angle, Qt::AlignHCenter | Qt::AlignVCenter);
    item->setPen(pen);
    item->setBrush(brush);
    return item;
}

PvItem *PvQmrReader::readEllipse()
{
    const PvPen pen = readPen();
    const PvBrush brush = readBrush();
    QPointF pos;
    QSizeF size;
    if (!readRect(&pos, &size))
        return nullptr;
    const double angle = readAngle();
    const int st = readInt16Field("ST");
    const int sp = readInt16Field("SP");
    quint8 open = 0;
    readField("AC", &open, 1);

    // Tenths of a degree, clockwise from twelve o'clock in the file.
    int start = 0;
    int stop = 0;
    // Exactly one full turn, or a difference above two turns, leaves start and stop both 0.
    const int d = std::abs(sp - st);
    if (d != 3600 && d <= 7200) {
        // One whole turn is taken off, so 4500 counts as 900.
        const int span = d > 3600 ? d - 3600 : d;
        // Changes to counter-clockwise from three o'clock, where the file's stop becomes the
        // start. ST 0 and SP 900 give 0 to 900, the upper right quarter. ST 0 and SP 2700 give
        // -1800, raised by one turn to 1800, and a stop of 4500.
        start = 900 - sp;
        if (start < 0)
            start += ((-start + 3599) / 3600) * 3600;
        stop = start + span;
    }
    auto *item = new PvItemEllipse(start / 10.0, QPointF(size.width(), size.height()), open == 0, stop / 10.0);
    item->setPos(pos);
    item->rotateAligned(angle, Qt::AlignHCenter | Qt::AlignVCenter);
    item->setPen(pen);
    item->setBrush(brush);
    return item;
}

// Left in millimetres; the callers convert through position() or length(), which also limit the
// values.
QPointF PvQmrReader::readPoint(const char *name)
{
    float xy[2] = {0.0f, 0.0f};
    readField(name, xy, sizeof xy);
    return QPointF(double(xy[0]), double(xy[1]));
}

PvItem *PvQmrReader::readText()
{
    if (readStringField("TX", m_text, sizeof m_text) <= 0)
        return nullptr;
    // Texts are decoded as Latin-1, unlike the names and infos, which are UTF-8. Decoding stops at
    // the first zero byte.
    const QString text = fileText(QString::fromLatin1(m_text));
    // Charged before any item or font is built, so a text beyond the budget costs no more than its
    // string.
    if (!m_budget.admitText(text.size()))
        return nullptr;
    const double angle = readAngle();
    const PvFont font = readFont();
    quint8 jh = 0;
    quint8 jv = 0;
    readField("JH", &jh, 1);
    readField("JV", &jv, 1);
    const QPointF anchor = readPoint("PO");

    // Stored at once, without a text control: the page makes it when it is shown. A stored
    // box never drops below a text's least height, so a text lower than that is made live.
    // A text ending in "</html>" was always read as rich text (its markup bounded), and stays so.
    const bool rich = text.endsWith(QLatin1String("</html>"));
    PvItemText *item = rich ? nullptr : PvItemText::fromPlainText(text, font);
    if (!item || item->storedHeight() < item->minHeight()) {
        delete item;
        item = new PvItemText(text, &font);
    }
    const double radians = qDegreesToRadians(angle);
    // Worked in scene units because the margin is given in them; position() multiplies by 4 again,
    // hence the division below.
    double x = anchor.x() * 4.0;
    double y = anchor.y() * 4.0;
    // The old program set left and top aligned texts off their anchor by the text margin.
    if (jh != 2 && jh != 3)
        x -= 2.0 * std::cos(radians);
    // At 0 degrees a left and top aligned text moves 2 units in x and none in y; at 90 degrees it
    // is the other way round.
    if (jv != 2 && jv != 3)
        y -= 2.0 * std::sin(radians);
    item->setPos(position(x / 4.0), position(y / 4.0));

    Qt::Alignment align = jh == 2 ? Qt::AlignRight : jh == 3 ? Qt::AlignHCenter : Qt::AlignLeft;
    align |= jv == 2 ? Qt::AlignBottom : jv == 3 ? Qt::AlignVCenter : Qt::AlignTop;
    item->alignPosition(align);
    item->rotateAligned(angle, align);
    item->updateFontFromDocument();
    return item;
}

PvItem *PvQmrReader::readPicture()
{
    QByteArray bitmap = readBitmapField();
    if (bitmap.isEmpty())
        return nullptr;
    // A view, not a copy: bitmap must outlive it. The file header is written later into the 14
    // bytes in front of the view.
    const QByteArray dib = QByteArray::fromRawData(bitmap.constData() + 14, bitmap.size() - 14);
    const qint64 headerSize = dibHeaderSize(dib);
    const qint64 imageSize = dibImageSize(dib);
    if (headerSize < 0 || imageSize < 0 || headerSize + imageSize > dib.size() || !decodedSizeIsBacked(dib, imageSize))
        return nullptr;
    // Asked only after the sizes have proved consistent, and before decoding, which is where the
    // memory is spent.
    if (!m_budget.admitPicture(decodedBytes(dib)))
        return nullptr;
    // Bytes behind the pixels are left out. For 2 x 2 pixels of 24 bits with a 40-byte header,
    // rows take 8 bytes, so the file is 40 + 16 + 14 = 70 bytes.
    const qint64 fileSize = headerSize + imageSize + 14;
    uchar *file = reinterpret_cast<uchar *>(bitmap.data());
    // The Windows bitmap file header: signature, total size at 2, reserved bytes at 6 and the
    // offset of the pixels at 10, which is 54 in that example.
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian(quint32(fileSize), file + 2);
    qToLittleEndian(quint32(0), file + 6);
    qToLittleEndian(quint32(headerSize + 14), file + 10);
    QPixmap pixmap;
    if (!pixmap.loadFromData(file, uint(fileSize)))
        return nullptr;

    const QPointF topLeft = readPoint("PO");
    const QPointF size = readPoint("SZ");
    auto *item = new PvItemPixmap(pixmap);
    item->setPos(position(topLeft.x()), position(topLeft.y()));
    // The item shows the picture at its own size and is never smaller; a smaller box from the
    // file would make the item invalid and lose the picture.
    item->setSize(QSizeF(qMax(length(size.x()), double(pixmap.width())),
                         qMax(length(size.y()), double(pixmap.height()))));
    return item;
}

PvPen PvQmrReader::readPen()
{
    // Byte 0 is the style, byte 1 a width code, bytes 2 to 4 red, green and blue. Without the
    // field all are 0, which means no line and a width of 0.4.
    uchar ls[6] = {0, 0, 0, 0, 0, 0};
    readField("LS", ls, sizeof ls);
    PvPen pen;
    pen.width = 1.0;
    pen.bkColor = Pv::noColor;
    pen.cap = PvPen::FlatCap;
    switch (ls[0]) {
    case 0: pen.style = PvPen::NoLine; pen.cap = PvPen::RoundCap; break;
    case 2: pen.style = PvPen::DotLine; break;
    case 3: pen.style = PvPen::DashLine; break;
    case 4: pen.style = PvPen::DashDotLine; break;
    case 5: pen.style = PvPen::DashDotDotLine; break;
    case 6: pen.style = PvPen::WideDashLine; break;
    case 7:
    case 8: pen.style = PvPen::WiderDashLine; break;
    // Style 1 and everything above 8 is a solid line.
    default: pen.style = PvPen::SolidLine; pen.cap = PvPen::RoundCap; break;
    }
    switch (ls[1]) {
    case 0: pen.width = 0.4; break;
    case 2: pen.width = 2.0; break;
    case 3: pen.width = 3.0; break;
    case 4: pen.width = 4.0; break;
    case 5: pen.width = 6.0; break;
    case 6: pen.width = 8.0; break;
    default: pen.width = 1.0; break;
    }
    pen.width = qMin(pen.width, 20.0);
    const QColor color(ls[2], ls[3], ls[4]);
    // A file colour equal to the marker for no colour would make the line vanish, so the pen keeps
    // its default colour then.
    if (!Pv::sameRgb(color, Pv::noColor))
        pen.color = color;
    return pen;
}

PvBrush PvQmrReader::readBrush()
{
    // Byte 0 is the style and bytes 1 to 3 the colour; an absent field gives style 0, no fill.
    uchar fs[9] = {};
    readField("FS", fs, sizeof fs);
    const QColor color(fs[1], fs[2], fs[3]);
    PvBrush brush;
    auto hatch = [&](PvBrush::PatternStyle pattern) {
        brush.style = PvBrush::PatternFill;
        brush.pattern = pattern;
        brush.setColorUnlessNone(color);
        brush.bkColor = Pv::noColor;
    };
    switch (fs[0]) {
    case 0: brush.style = PvBrush::NoFill; break;
    case 2:
    case 3:
        // These two styles use a fixed black pattern and ignore the colour in the file.
        brush.style = PvBrush::PatternFill;
        brush.pattern = PvBrush::Dense7Pattern;
        brush.color = QColor(Qt::black);
        brush.bkColor = Pv::noColor;
        break;
    case 4: hatch(PvBrush::HorPattern); break;
    case 5: hatch(PvBrush::VerPattern); break;
    case 6: hatch(PvBrush::FDiagPattern); break;
    case 7: hatch(PvBrush::BDiagPattern); break;
    case 8: hatch(PvBrush::CrossPattern); break;
    case 9: hatch(PvBrush::DiagCrossPattern); break;
    default:
        // Code 1 and every code from 10 on.
        brush.style = PvBrush::SolidFill;
        brush.setColorUnlessNone(color);
        break;
    }
    return brush;
}

PvFont PvQmrReader::readFont()
{
    // Used are the colour at 0, the height at 4, the weight at 12, three style flags from 14 and
    // the face name at 22, whose 32 bytes end the field. A shorter field leaves the rest 0: not
    // bold and without a family.
    uchar tf[54] = {};
    readField("TF", tf, sizeof tf);
    PvFont font;
    font.foreground = QColor(tf[0], tf[1], tf[2]);
    const int height = qMin(int(qint16(tf[4] | (tf[5] << 8))), PvFont::maxPointSize);
    const int weight = qint16(tf[12] | (tf[13] << 8));
    font.bold = weight > 400 ? 1 : 0;
    font.italic = tf[14];
    font.underline = tf[15];
    font.strikeOut = tf[16];
    // Points to pixels at 96 per inch: 12 becomes 16.
    font.pixelSize = float(height * 96.0 / 72.0);
    const char *face = reinterpret_cast<const char *>(tf + 22);
    // A name that fills all 32 bytes has no terminator, so the length is bounded here.
    font.family = fileText(QString::fromUtf8(face, int(qstrnlen(face, 32))));
    return font;
}

int PvQmrReader::dibColorCount(const QByteArray &dib)
{
    if (isCoreHeader(dib))
        return colorsOfBits(u16At(dib, 10));
    if (!hasInfoHeader(dib))
        return -1;
    const qint64 used = u32At(dib, 32);
    // A stated count takes precedence over the depth: 8 bits with 16 colours used has 16 entries,
    // not 256.
    if (used != 0)
        return used > std::numeric_limits<int>::max() ? -1 : int(used);
    return colorsOfBits(u16At(dib, 14));
}

// The distance from the start of the bitmap to its pixels. Core palettes take 3 bytes an entry,
// others 4: with 256 colours that is 12 + 768 = 780, or 40 + 1024 = 1064.
qint64 PvQmrReader::dibHeaderSize(const QByteArray &dib)
{
    const int colors = dibColorCount(dib);
    if (colors < 0)
        return -1;
    if (isCoreHeader(dib))
        return 12 + 3 * qint64(colors);
    const qint64 size = u32At(dib, 0);
    // Compression 3 puts three 4-byte colour masks behind the header, and no palette is counted.
    if (u32At(dib, 16) == 3)
        return size + 12;
    return size + 4 * qint64(colors);
}

qint64 PvQmrReader::dibStride(int bits, qint64 width)
{
    // Rows are padded to 4 bytes, or to 8 above 32 bits. For 24 bits and width 5, (120 + 31) >> 3
    // is 18, rounded down to 16, which holds the 15 bytes of pixels.
    if (bits <= 32)
        return ((qint64(bits) * width + 31) >> 3) & ~qint64(3);
    return ((qint64(bits) * width + 63) >> 3) & ~qint64(7);
}

qint64 PvQmrReader::dibImageSize(const QByteArray &dib)
{
    qint64 stride = 0;
    qint64 height = 0;
    if (isCoreHeader(dib)) {
        stride = dibStride(int(u16At(dib, 10)), u16At(dib, 4));
        height = u16At(dib, 6);
    } else if (hasInfoHeader(dib)) {
        const qint64 compression = u32At(dib, 16);
        if (compression == 1 || compression == 2)
            return u32At(dib, 20);
        stride = dibStride(int(u16At(dib, 14)), i32At(dib, 4));
        height = i32At(dib, 8);
    } else {
        return -1;
    }
    // A negative width or height, or a size beyond any field, is a bitmap that cannot be made.
    if (stride < 0 || height < 0 || (height > 0 && stride > (qint64(1) << 40) / height))
        return -1;
    // The check above keeps this at 2^40 or less, so it cannot overflow; a height of 0 gives 0 and
    // skips the division.
    return stride * height;
}

PvPolygonPath PvQmrReader::buildPath(const float *points, int pointCount, const quint8 *types, int typeCount,
                                     bool closed, QPointF *position)
{
    // The same limits as m_points and m_nodeTypes, so counts beyond those arrays are never
    // followed.
    pointCount = qBound(0, pointCount, 3000);
    typeCount = qBound(0, typeCount, 1000);
    auto at = [&](int k) { return QPointF(double(points[2 * k]), double(points[2 * k + 1])); };
    const QPointF origin = pointCount > 0 ? at(0) : QPointF();
    auto local = [&](const QPointF &p) {
        return QPointF(PvQmrReader::position(p.x() - origin.x()), PvQmrReader::position(p.y() - origin.y()));
    };
    // Bits 2 and 3 mark a curve node; the low two bits go to the path as the node's kind.
    auto isCurve = [&](int i) { return (types[i] & 0x0C) != 0; };

    PvPolygonPath path(QPainterPath(), closed);
    *position = QPointF(PvQmrReader::position(origin.x()), PvQmrReader::position(origin.y()));
    // The path starts at its own origin even when there are no points.
    path.moveTo(QPointF(0.0, 0.0), typeCount > 0 ? types[0] & 3 : 0);
    // The index of the next node's point. A plain node takes one entry, a curve node three: its
    // position, its outgoing tangent and its incoming one. Types curve, curve, plain thus have
    // their nodes at 0, 3 and 6.
    int e = typeCount > 0 && isCurve(0) ? 3 : 1;
    for (int i = 1; i < typeCount && e < pointCount; ++i) {
        if (isCurve(i - 1) && isCurve(i)) {
            if (e >= 3 && e + 2 < pointCount) {
                // Control points lie a third of the tangent away from their nodes. From (0, 0)
                // with tangent (30, 0) to (60, 0) with tangent (30, 0) they are (10, 0) and (50,
                // 0), which become 40 and 200 in scene units.
                const QPointF c1 = at(e - 3) + at(e - 2) / 3.0;
                const QPointF c2 = at(e) - at(e + 2) / 3.0;
                path.cubicTo(local(c1), local(c2), local(at(e)), types[i] & 3);
            }
            // Advances even when the tangents are cut off; the index then lies beyond the points
            // and the loop ends without that node.
            e += 3;
        } else {
            // A segment is curved only between two curve nodes; otherwise it is straight, though a
            // curve node's tangents are still stepped over.
            path.lineTo(local(at(e)), 0);
            e += isCurve(i) ? 3 : 1;
        }
    }
    return path;
}

double PvQmrReader::position(double millimetres)
{
    // Infinity counts as 0 too, not as the limit; a finite 1250 becomes 5000 and is limited to
    // 4000.
    if (!std::isfinite(millimetres))
        return 0.0;
    return qBound(-4000.0, millimetres * 4.0, 4000.0);
}

double PvQmrReader::length(double millimetres)
{
    if (!std::isfinite(millimetres))
        return 0.0;
    // Negative lengths become 0, which is how readRect recognises a rectangle drawn backwards.
    return qBound(0.0, millimetres * 4.0, 4000.0);
}
