#pragma once

#include <QCoreApplication>
#include <QPainterPath>
#include <QString>
#include <QXmlStreamWriter>
#include <memory>

class PvBrush;
class PvPen;
class PvPolygonPath;
class QColor;
class QDateTime;
class QGraphicsItem;
class QIODevice;
class QPixmap;
class QPointF;
class QSizeF;
class QTransform;

// The writer of the native format: documents, clipboard, duplicate and library fragments. It
// names elements and attributes by keyword id and writes the format's typed values. Lengths are
// taken in scene units and written in millimetres.
class PvXmlStreamWriter : public QXmlStreamWriter
{
    Q_DECLARE_TR_FUNCTIONS(PvXmlStreamWriter)
public:
    // The device must be open; the writer never opens, closes or deletes it. A device open in
    // text mode gets one element per line with CR LF line ends, any other device no line breaks.
    explicit PvXmlStreamWriter(QIODevice *device);
    ~PvXmlStreamWriter();
    PvXmlStreamWriter(const PvXmlStreamWriter &) = delete;
    PvXmlStreamWriter &operator=(const PvXmlStreamWriter &) = delete;

    // When set, the items whose parent is this item are written with their scene position and
    // transform, so that the children of an entered group travel as free items. Not owned.
    QGraphicsItem *relativeItem() const { return m_relativeItem; }
    void setRelativeItem(QGraphicsItem *item) { m_relativeItem = item; }

    // Ends the document and hands on to the device whatever the writer still holds.
    void writeEndDocument();
    // Also true when the device refused what the writer handed on at the end.
    bool hasError() const;

    // XML declaration, DOCTYPE and the open root element; the caller ends the root.
    void writeHeader();

    using QXmlStreamWriter::writeStartElement;
    void writeStartElement(int token);
    // An empty name writes no "name" attribute.
    void writeNamedStartElement(int token, const QString &name);
    void writePageStart(const QString &name);
    void writeDocumentElement(int version, const QString &templateName);
    // Nothing for an empty file name.
    void writeRecovery(const QString &fileName, const QDateTime &fileTime);

    // The device's own message after a failed write, else empty. A device that took less than
    // it was given without saying why (a full disk) gets the text of Pv::writeErrorString.
    QString errorString() const;

    // Shadow the stream writer's text writers, which copy forbidden characters into the file
    // (CDATA) or refuse the whole document for them (attributes).
    void writeCDATA(const QString &text);
    void writeCharacters(const QString &text);
    void writeAttribute(const QString &qualifiedName, const QString &value);

    void writeIntAttribute(int token, int value);
    void writeDoubleAttribute(int token, double value);
    void writeBoolAttribute(int token, bool value);
    void writeColorAttribute(int token, const QColor &color);
    void writeLengthAttribute(int token, double sceneUnits);
    // Characters that XML 1.0 forbids become blanks (Pv::xmlSafeText), here and in every other
    // text the writer is handed: a file that cannot be read back must never count as saved.
    void writeStringAttribute(int token, const QString &text);

    void writeIntElement(int token, int value);
    void writeDoubleElement(int token, double value);
    void writeBoolElement(int token, bool value);
    void writeStringElement(int token, const QString &text, bool skipIfEmpty);
    void writeLengthElement(int token, double sceneUnits);
    void writePos(const QPointF &position);
    void writePointElement(int token, const QPointF &point);
    void writeSizeElement(int token, const QSizeF &size);
    // Always "gridColor", the format's only colour element.
    void writeColorElement(const QColor &color);
    // Nothing for the identity.
    void writeTransform(const QTransform &transform);

    // Only what differs from the defaults, or matters for the style, is written.
    void writePen(const PvPen &pen);
    void writeBrush(const PvBrush &brush);
    // The closed flag is not written here: the polygon item stores it in its element name.
    void writePainterPath(const PvPolygonPath &path);
    // Only the shape bits of flags are stored; the selection bits live in memory only.
    void writePathPoint(const QPainterPath::Element &element, int flags);
    // PNG in base64; nothing for a null picture or one that cannot be encoded.
    void writePixmap(const QPixmap &pixmap);
    // The same from the text pixmapText answered; nothing for an empty one.
    void writePixmapText(const QByteArray &base64);
    // The PNG of a picture in base64, as writePixmap writes it; empty for a null picture or
    // one that cannot be encoded. Encoding is slow: a caller that saves the same picture again
    // keeps the text.
    static QByteArray pixmapText(const QPixmap &pixmap);

private:
    // Hands on to the device what the writer holds so far; false once the device refused some.
    bool flushLineEnds();
    // An attribute whose value is the Latin-1 text from begin to end.
    void writeValueAttribute(int token, const char *begin, const char *end);

    QIODevice *m_target = nullptr;
    std::unique_ptr<QIODevice> m_lineEndDevice;
    bool m_lineEndFailed = false;
    QString m_value;
    QGraphicsItem *m_relativeItem = nullptr;
};

namespace Pv {

// The text with every character that XML 1.0 does not allow (the C0 controls but tab, line feed
// and carriage return; U+FFFE, U+FFFF and unpaired surrogates) replaced by a blank. Texts without
// such characters come back as they are, without a copy.
QString xmlSafeText(const QString &text);
bool isXmlSafeText(const QString &text);

// What a failed write into the device tells the user: the device's own message, or, when it has
// none (a write that stopped short, as on a full disk), that the file is incomplete.
QString writeErrorString(const QIODevice *device);

// Millimetres with at most three decimals, trailing zeros dropped; "0" below 0.001 mm.
QString lengthToString(double sceneUnits);
// "#aarrggbb" in lower-case hexadecimal.
QString colorToString(const QColor &color);
// %g with 6 significant digits, trimmed.
QString doubleToString(double value);
// Drops trailing zeros after a decimal point, and the point itself when nothing follows it;
// texts with an exponent are left alone.
QString trimNumber(QString text);

} // namespace Pv
