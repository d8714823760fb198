#pragma once

#include "PvLoadBudget.h"
#include "PvQmrDirectory.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>

class PvBrush;
class PvDocument;
class PvFont;
class PvItem;
class PvItemGroup;
class PvPage;
class PvPen;
class PvPolygonPath;
class QIODevice;

// Reads a drawing of the first-generation binary format (".qmr", data beginning with "SVGF")
// into a document; the format is never written. After a fixed header comes a directory that
// names the fields of every record type; records carry a type index, a length and the field
// bytes, and fields are looked up by name.
//
// The file comes from outside: every count, size and offset it states is checked against the
// record and the file before it is used. A fault of the container is a format error (the error
// flag, "Invalid QMR - File"); an item that cannot be made is dropped and the page goes on.
class PvQmrReader
{
    Q_DECLARE_TR_FUNCTIONS(PvQmrReader)
public:
    // Limits of the format.
    static constexpr int MinVersion = 0x0100;
    static constexpr int MinTypeCount = 3;
    static constexpr int MaxFieldCount = 512;
    static constexpr int MaxNameLength = 15;
    static constexpr int MaxPageCount = 512;
    // Groups nest; a file may not nest them without bound.
    static constexpr int MaxGroupDepth = 256;

    // Record type ids.
    enum RecordType {
        HeaderRecord = 1,
        PageRecord = 2,
        EndRecord = 3,
        GroupRecord = 100,
        PolylineRecord = 101,
        PolygonRecord = 102,
        RectangleRecord = 103,
        EllipseRecord = 104,
        TextRecord = 105,
        PictureRecord = 106,
        KeepOneGroupRecord = 109
    };

    // The device is open for reading; the reader starts at its current position.
    explicit PvQmrReader(QIODevice *device);
    ~PvQmrReader();
    PvQmrReader(const PvQmrReader &) = delete;
    PvQmrReader &operator=(const PvQmrReader &) = delete;

    // Reads the whole file into the document; true when no format error was found. Never
    // throws.
    bool read(PvDocument *document);
    bool hasError() const { return m_error; }
    // "Invalid QMR - File" after a format error, else the device's own text.
    QString errorString() const;
    // What the texts and pictures read have taken of the reader's budget, and what it left out.
    const PvLoadBudget &budget() const { return m_budget; }

    // The number forms. A read past the end of the device is a format error and gives 0.
    quint16 readU16();
    // One byte below 255; else a u16 with bit 15 clear; else that u16's low 15 bits as the high
    // half of a 31-bit value whose low half is a second u16.
    quint32 readVarint();

    // Reads a declared field name into the 16-byte buffer (at most 14 bytes kept, zero-
    // terminated) and returns its full length.
    int readFieldName(char *buffer);
    void readDirectory(int typeCount);
    const PvQmrDirectory &directory() const { return m_directory; }
    // Enters the next record; returns the position where it began.
    qint64 readRecordHeader();
    // Moves to the end of the record entered last.
    void skipRecord();
    // Looks the field up in the current record, walking on from the field cursor and wrapping
    // round once, and copies at most maxSize bytes of it into the buffer. Returns the field's
    // full size, 0 when the record has no such field.
    int readField(const char *name, void *buffer, int maxSize);
    // A little-endian signed 16-bit field; 0 where the record has none.
    qint16 readInt16Field(const char *name);
    // As readField, then ends the text with a zero byte within the buffer.
    int readStringField(const char *name, char *buffer, int maxSize);
    // The first field "BM" of the current record that is not empty, behind 14 bytes of room for
    // a bitmap file header; empty when there is none.
    QByteArray readBitmapField();

    // The line, fill and font fields of the current record.
    PvPen readPen();
    PvBrush readBrush();
    PvFont readFont();

    // The path of a polyline or polygon from its points (x, y pairs in millimetres) and node
    // types; the path is relative to its first point, which becomes the returned position.
    static PvPolygonPath buildPath(const float *points, int pointCount, const quint8 *types, int typeCount,
                                   bool closed, QPointF *position);

    // Sizes of a Windows device-independent bitmap (without its file header). Each is -1 when
    // the bytes it needs are missing or the values it reads make no sense.
    static int dibColorCount(const QByteArray &dib);
    static qint64 dibHeaderSize(const QByteArray &dib);
    static qint64 dibStride(int bits, qint64 width);
    static qint64 dibImageSize(const QByteArray &dib);

    // A coordinate in millimetres as scene units (times 4) limited to -4000 .. 4000, or for a
    // length to 0 .. 4000; a value that is not a number counts as 0.
    static double position(double millimetres);
    static double length(double millimetres);

private:
    void setError() { m_error = true; }
    // False on a short read, which is a format error; the rest of the buffer is zeroed.
    bool readBytes(void *buffer, qint64 size);
    // Reads the data of the record entered last into memory, once, at its first lookup.
    bool loadRecord();
    // Makes the fields up to that index (0-based) known: where their data lie in the record.
    // False when a field before or at it runs past the record, which the caller's walk
    // reaching it makes a format error.
    bool spanFields(int index);
    // The indices of the current type's fields of that name, ascending.
    const QVector<int> &fieldsNamed(const char *name);
    // Finds the next field of that name and at least minSize bytes, walking from the field
    // cursor and wrapping round once, and leaves m_fieldData on its data; its size, or -1.
    qint64 findField(const char *name, qint64 minSize);

    bool readHeaderRecord(int *pageCount);
    void readPage(PvDocument *document);
    void readItems(PvPage *page, PvItemGroup *parent, int depth);
    PvItem *readItem(PvPage *page, int typeId, int depth, bool *isGroup);
    // The group's own record, then its children up to their end record.
    PvItem *readGroup(PvPage *page, bool keepOne, int depth);
    PvItem *readPolygon(bool closed);
    PvItem *readRectangle();
    PvItem *readText();
    PvItem *readPicture();
    // A field of two floats; (0, 0) when absent.
    QPointF readPoint(const char *name);
    PvItem *readEllipse();
    // "RC" as position and size in scene units; false for a rectangle without extent.
    bool readRect(QPointF *position, QSizeF *size);
    // "AG" in degrees, 0 .. 360.
    double readAngle();

    // Where a field's data lie in its record's data, its size in front of a variable one
    // already read.
    struct FieldSpan
    {
        qint64 offset;
        qint64 size;
    };

    QIODevice *m_device;
    qint64 m_deviceSize = 0;
    bool m_error = false;
    PvQmrDirectory m_directory;
    PvLoadBudget m_budget;
    // The record entered last: its data once a lookup has read them, and its fields walked so
    // far in declared order; a lookup reads them from here, never from the device.
    QByteArray m_record;
    bool m_recordLoaded = false;
    QVector<FieldSpan> m_spans;
    // A field behind the known ones runs past the record.
    bool m_spansBroken = false;
    // The data of the field found last, an offset into m_record.
    qint64 m_fieldData = 0;
    // For each record type, the fields of each name looked up: a type may declare hundreds.
    QVector<QHash<QByteArray, QVector<int>>> m_namedFields;
    char m_text[1024];
    quint8 m_nodeTypes[1000];
    float m_points[2 * 3000]; // x, y in millimetres
};
