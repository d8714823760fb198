/*
 * Assembles a drawing file in memory from two lists kept in step, the type ids and their fields,
 * and one growing byte array of records. Declaring a type fixes its index; add() looks that index
 * up, lays the values out in declared field order and appends the record at once. Only bytes()
 * joins header, directory and records, so header values may change until then, while a type has to
 * be declared before add() can use it.
 */
#include "PvQmrBuilder.h"

#include <QtEndian>

#include <cstring>

PvQmrBuilder::PvQmrBuilder()
{
    const qint32 v = Variable;
    // Records name their type by its position in this list, not by its id: id 1 gets index 0 and
    // id 100 gets index 3. Inserting an entry shifts the index of those after it.
    addType(1, {{"PgCnt", 2}});
    addType(2, {{"PgNme", v}, {"PgOri", 1}, {"PgFmt", 1}});
    addType(3, {});
    addType(100, {{"FL", 1}, {"NA", v}, {"IN", v}});
    addType(101, {{"LS", 6}, {"LF", v}, {"LP", v}});
    addType(102, {{"LS", 6}, {"FS", 9}, {"LF", v}, {"LP", v}});
    addType(103, {{"LS", 6}, {"FS", 9}, {"RC", 16}, {"AG", 2}, {"RR", 4}});
    addType(104, {{"LS", 6}, {"FS", 9}, {"RC", 16}, {"AG", 2}, {"ST", 2}, {"SP", 2}, {"AC", 1}});
    addType(105, {{"TF", 54}, {"JH", 1}, {"JV", 1}, {"PO", 8}, {"AG", 2}, {"TX", v}});
    addType(106, {{"BM", v}, {"PO", 8}, {"SZ", 8}});
    addType(107, {{"XX", v}});
    addType(109, {{"FL", 1}, {"NA", v}, {"IN", v}, {"CR", 2}});
}

void PvQmrBuilder::clearTypes()
{
    // Records added before keep their old indexes, which then refer to whatever is declared next.
    m_typeIds.clear();
    m_fields.clear();
}

int PvQmrBuilder::addType(quint16 typeId, const QList<Field> &fields)
{
    m_typeIds.append(typeId);
    m_fields.append(fields);
    return m_typeIds.size() - 1;
}

int PvQmrBuilder::indexOf(quint16 typeId) const
{
    return m_typeIds.indexOf(typeId);
}

void PvQmrBuilder::add(quint16 typeId, const QHash<QByteArray, QByteArray> &values)
{
    // Of two types with the same id only the first is found; the other needs addRaw with the index
    // addType returned.
    const int index = indexOf(typeId);
    Q_ASSERT(index >= 0);
    QByteArray data;
    for (const Field &field : m_fields.at(index)) {
        QByteArray value = values.value(field.name);
        if (field.size == Variable) {
            data += varint(quint64(value.size())) + value;
        } else {
            // For a field of two bytes, three lose the last and one gets a zero behind it, so the
            // fields that follow keep their offsets.
            value = value.left(field.size);
            value.append(QByteArray(field.size - value.size(), '\0'));
            data += value;
        }
    }
    addRaw(quint64(index), data);
}

void PvQmrBuilder::addRaw(quint64 typeIndex, const QByteArray &data)
{
    m_records += varint(typeIndex) + varint(quint64(data.size())) + data;
}

void PvQmrBuilder::header(int pageCount)
{
    add(1, {{"PgCnt", u16(quint16(pageCount))}});
}

void PvQmrBuilder::page(const QByteArray &name, int orientation, int format)
{
    // The closing zero counts in the stored size: a name of one letter has size 2, an empty one
    // size 0.
    add(2, {{"PgNme", name.isEmpty() ? QByteArray() : name + '\0'},
            {"PgOri", u8(quint8(orientation))},
            {"PgFmt", u8(quint8(format))}});
}

void PvQmrBuilder::end()
{
    add(3);
}

QByteArray PvQmrBuilder::bytes() const
{
    QByteArray out = magic.left(4);
    out.append(QByteArray(4 - out.size(), '\0'));
    out.append(QByteArray(124, '\0'));
    out += u16(quint16(directoryOffset)) + u16(quint16(version))
           + u16(quint16(typeCount < 0 ? m_typeIds.size() : typeCount));
    // The directory starts at directoryOffset + 130. The default 4 gives 134, exactly the 128
    // bytes and three 16-bit values written so far; 10 adds six zeros, and 0 cuts off version and
    // type count.
    if (directoryOffset + 130 > out.size())
        out.append(QByteArray(directoryOffset + 130 - out.size(), '\0'));
    else
        out.truncate(directoryOffset + 130);
    for (int t = 0; t < m_typeIds.size(); ++t) {
        out += u16(m_typeIds.at(t)) + u16(quint16(m_fields.at(t).size()));
        for (const Field &field : m_fields.at(t))
            out += varint(quint64(field.name.size())) + field.name + i32(field.size);
    }
    return out + m_records;
}

QByteArray PvQmrBuilder::u8(quint8 v)
{
    return QByteArray(1, char(v));
}

QByteArray PvQmrBuilder::u16(quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    return QByteArray(bytes, 2);
}

QByteArray PvQmrBuilder::i16(qint16 v)
{
    return u16(quint16(v));
}

QByteArray PvQmrBuilder::u32(quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    return QByteArray(bytes, 4);
}

QByteArray PvQmrBuilder::i32(qint32 v)
{
    return u32(quint32(v));
}

QByteArray PvQmrBuilder::floats(std::initializer_list<float> values)
{
    QByteArray out;
    for (float f : values) {
        quint32 bits;
        std::memcpy(&bits, &f, 4);
        out += u32(bits);
    }
    return out;
}

QByteArray PvQmrBuilder::points(const QVector<QPointF> &millimetres)
{
    QByteArray out;
    for (const QPointF &p : millimetres)
        out += floats({float(p.x()), float(p.y())});
    return out;
}

QByteArray PvQmrBuilder::varint(quint64 v)
{
    // 255 marks a longer form, so it cannot stand for itself: 254 takes one byte, 255 takes three.
    if (v < 255)
        return u8(quint8(v));
    // The top bit of the next word tells the two longer forms apart: 300 is 255 and the word
    // 0x012C, 40000 is 255 and the words 0x8000 and 0x9C40.
    if (v < 0x8000)
        return u8(255) + u16(quint16(v));
    // The long form holds 31 bits; larger values are cut, as a damaged file would state them.
    return u8(255) + u16(quint16(0x8000 | ((v >> 16) & 0x7FFF))) + u16(quint16(v & 0xFFFF));
}

QByteArray PvQmrBuilder::line(int style, int width, int r, int g, int b)
{
    return u8(quint8(style)) + u8(quint8(width)) + u8(quint8(r)) + u8(quint8(g)) + u8(quint8(b)) + u8(0);
}

QByteArray PvQmrBuilder::fill(int code, int r, int g, int b)
{
    return u8(quint8(code)) + u8(quint8(r)) + u8(quint8(g)) + u8(quint8(b)) + QByteArray(5, '\0');
}

QByteArray PvQmrBuilder::dib(int width, int height, quint32 rgb)
{
    // Bitmap rows fill whole groups of four bytes: width 3 gives (72 + 31) >> 3 = 12, so nine
    // colour bytes get three zeros.
    const int stride = ((24 * width + 31) >> 3) & ~3;
    QByteArray out = u32(40) + i32(width) + i32(height) + u16(1) + u16(24) + u32(0)
                     + u32(quint32(stride * height)) + i32(2835) + i32(2835) + u32(0) + u32(0);
    QByteArray row;
    for (int x = 0; x < width; ++x)
        row += u8(rgb & 0xff) + u8((rgb >> 8) & 0xff) + u8((rgb >> 16) & 0xff);
    row.append(QByteArray(stride - row.size(), '\0'));
    for (int y = 0; y < height; ++y)
        out += row;
    return out;
}
