#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QVector>

#include <initializer_list>

// Writes first-generation drawing files for the tests: the fixed header, a directory of record
// types and the records, byte for byte as the reader expects them. It starts with one directory
// entry for each record type the reader knows, with the fields it reads; tests that need another
// directory clear it and declare their own. Every part of the header can be set wrong on purpose.
class PvQmrBuilder
{
public:
    static constexpr qint32 Variable = qint32(0x80000000u);

    struct Field
    {
        QByteArray name;
        qint32 size; // bytes, or Variable
    };

    PvQmrBuilder();

    // Header values; typeCount -1 states the number of declared types.
    QByteArray magic = "SVGF";
    int version = 0x0100;
    int directoryOffset = 4;
    int typeCount = -1;

    void clearTypes();
    // Returns the type's index in the directory.
    int addType(quint16 typeId, const QList<Field> &fields);
    // The index of the first declared type of that id; -1 for none.
    int indexOf(quint16 typeId) const;

    // A record of the first declared type of that id. Each declared field takes its value from
    // the map: a fixed field is cut or padded with zeros to its size, a variable field gets its
    // size in front; a field missing from the map is zeros or empty.
    void add(quint16 typeId, const QHash<QByteArray, QByteArray> &values = {});
    // A record of any type index with exactly the given data.
    void addRaw(quint64 typeIndex, const QByteArray &data);
    // Bytes after the records, or in their place.
    void append(const QByteArray &bytes) { m_records += bytes; }

    // Records of the types the reader knows.
    void header(int pageCount);
    void page(const QByteArray &name = QByteArray(), int orientation = 0, int format = 1);
    void end();

    QByteArray bytes() const;

    // Value encodings of the format, little-endian.
    static QByteArray u8(quint8 v);
    static QByteArray u16(quint16 v);
    static QByteArray i16(qint16 v);
    static QByteArray u32(quint32 v);
    static QByteArray i32(qint32 v);
    static QByteArray floats(std::initializer_list<float> values);
    static QByteArray points(const QVector<QPointF> &millimetres);
    static QByteArray varint(quint64 v);
    // "LS": style and width code, colour.
    static QByteArray line(int style, int width, int r = 0, int g = 0, int b = 0);
    // "FS": fill code and colour.
    static QByteArray fill(int code, int r = 0, int g = 0, int b = 0);
    // A bottom-up 24-bit bitmap with an info header and no file header; every pixel the colour.
    static QByteArray dib(int width, int height, quint32 rgb = 0xff0000);

private:
    QList<quint16> m_typeIds;
    QList<QList<Field>> m_fields;
    QByteArray m_records;
};
