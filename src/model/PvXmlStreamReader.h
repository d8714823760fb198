#pragma once

#include <QCoreApplication>
#include <QPointF>
#include <QString>
#include <QStringRef>
#include <QXmlStreamReader>

class PvBrush;
class PvLoadBudget;
class PvPen;
class PvPolygonPath;
class QColor;
class QDateTime;
class QIODevice;
class QPixmap;
class QSizeF;
class QTransform;

// The reader of the native format: documents and clipboard, duplicate and library fragments.
// It checks the header, turns element names into keyword ids and converts attribute values.
// Every problem is raised as a German error on the stream reader, which ends all further reads;
// a failed conversion yields 0 (black or the none colour for colours) and the caller carries on.
// Lengths come back in scene units.
class PvXmlStreamReader : public QXmlStreamReader
{
    Q_DECLARE_TR_FUNCTIONS(PvXmlStreamReader)
public:
    // Every length and point read stays within ±1e7 scene units (2.5 km): far beyond any paper,
    // yet at the largest zoom (50 pixels a unit) still well inside the int pixel coordinates of
    // a view, even with a paste offset added.
    static constexpr double maxCoordinate = 1e7;
    // What one element may hold. The format's richest element has about fifteen attributes,
    // and Qt's check for repeated names costs the square of their number; names, numbers and
    // colours stay far below a megabyte. The longest text the writer produces is a picture at
    // the picture limit (Pv::maxPictureBytes) as PNG in base64: a row's filter byte and the
    // stream's framing make at most 5/4 of the pixel bytes, base64 4/3 of that, 7/4 in all.
    // Comments, processing instructions and document types are never written and get the
    // tighter bound.
    static constexpr int maxAttributes = 64;
    static constexpr qint64 maxAttributeBytes = 4 * 1024 * 1024;
    static constexpr qint64 maxTextBytes = 224 * 1024 * 1024;

    // The device must be open; the reader does not own it. fileName is empty for fragments.
    // The data of a buffer are checked against the bounds above before anything is parsed: an
    // element beyond them raises the error at once, so that Qt never parses it.
    PvXmlStreamReader(QIODevice *device, const QString &fileName);
    PvXmlStreamReader(const PvXmlStreamReader &) = delete;
    PvXmlStreamReader &operator=(const PvXmlStreamReader &) = delete;

    QString fileName() const { return m_fileName; }
    // "2.0" once the header check has passed (files of version 1.0 are read as 2.0).
    QString version() const { return m_version; }
    // The root's "creater-version", or the version when the file has none.
    QString creatorVersion() const { return m_creatorVersion; }
    // The keyword id of the start element last read by readNextToken, 0 when unknown.
    int token() const { return m_token; }
    // Added to every point readPoint returns; zero except while a text item reads its base
    // elements.
    QPointF pointOffset() const { return m_pointOffset; }
    // What the document being read may still build: its pictures are weighed here, and what
    // is left out of it is counted here for the load notice; null, the default, for no bound
    // (a fragment is read whole or not at all). Not owned.
    PvLoadBudget *loadBudget() const { return m_loadBudget; }
    void setLoadBudget(PvLoadBudget *budget) { m_loadBudget = budget; }
    // The same for the texts of the page being read, which are laid out when a view shows it.
    PvLoadBudget *textBudget() const { return m_textBudget; }
    void setTextBudget(PvLoadBudget *budget) { m_textBudget = budget; }
    void setPointOffset(const QPointF &offset) { m_pointOffset = offset; }

    // Reads and checks the root element and sets the document-level text settings for a whole
    // document or a fragment. True when the content may be read; the reader then stands inside
    // the root.
    bool readHeader(bool wholeDocument);
    // The next start element inside the current one; false at the end of the current element or
    // on error.
    bool readNextToken();
    // Requires the next start element to be the given one; raises the format error otherwise.
    bool readStartElement(int token);
    void readDocumentElement(int &version, QString &templateName);
    // Keeps the passed values for missing attributes.
    void readRecovery(QString &fileName, QDateTime &fileTime);
    // The CDATA sections directly after the start tag, joined; empty for plain character data.
    QString readText();

    // The error text with its position, as shown to the user.
    QString errorMessage() const;

    // Readers of attributes let go of their copy of attributes() before the element is
    // skipped: the stream reader reuses its list for the next element and would otherwise
    // copy it in full.
    // By position: the name of the attribute is not looked at. A missing index raises an error.
    QStringRef attributeValue(int index);
    int attributeInt(int index);
    double attributeDouble(int index);
    double attributeLength(int index);
    bool attributeBool(int index);
    QString attributeString(int index);
    QColor attributeColor(int index);

    // By name: an absent or empty attribute counts as missing.
    int currentAttribute();
    bool visibleAttribute();
    double namedAttributeDouble(int token, double defaultValue);
    QString namedAttributeString(int token, const QString &defaultValue);

    int toInt(const QStringRef &text);
    double toDouble(const QStringRef &text);
    double toLength(const QStringRef &text);
    QColor toColor(const QStringRef &text);
    int toInt(const QString &text) { return toInt(QStringRef(&text)); }
    double toDouble(const QString &text) { return toDouble(QStringRef(&text)); }
    double toLength(const QString &text) { return toLength(QStringRef(&text)); }
    QColor toColor(const QString &text);

    // Value elements: read by attribute position, then the rest of the element is skipped.
    int readIntElement();
    double readDoubleElement();
    bool readBoolElement();
    QString readStringElement();
    double readLengthElement();
    QPointF readPoint();
    QSizeF readSize();
    QColor readColorElement();
    // By attribute name; missing entries keep those of the identity.
    QTransform readTransform();
    // An item's transform, its affine part. One that cannot be inverted would squeeze the item
    // onto a line or a point, where it can be neither seen nor picked: ok is false, and in a
    // fragment it raises the read error (a document reads the item without it and opens).
    QTransform readItemTransform(bool *ok);

    // Called on the element's start; read by attribute name. Values out of range are quietly
    // replaced, so that a damaged or foreign file still gives a usable style.
    PvPen readPen();
    PvBrush readBrush();
    // Called on the start of "points"; reads up to its end. The polygon item knows the closed
    // flag from its own element name.
    PvPolygonPath readPainterPath(bool closed);
    // One "point": returns its type; missing values are 0. No point offset is added.
    int readPathPoint(QPointF &point, int &flags);
    // Called on the start of "data". Data that do not decode, a picture too large to decode
    // safely, or one beyond the load budget (which counts it left out) give a null pixmap
    // without an error.
    QPixmap readPixmap();

private:
    QStringRef namedValue(int token) const;
    QStringRef attributeValue(const QXmlStreamAttributes &attrs, int index);
    // The lengths at positions 0 and 1, as attributeLength(0) and attributeLength(1).
    void readLengthPair(double &first, double &second);

    // Where the check of the data refused them (1-based line, 0-based column), 0 otherwise.
    qint64 m_refusedLine = 0;
    qint64 m_refusedColumn = 0;
    QString m_fileName;
    QString m_version;
    QString m_creatorVersion;
    // A fragment (clipboard, drag, duplicate) is read whole or not at all.
    bool m_fragment = false;
    int m_token = 0;
    QPointF m_pointOffset;
    PvLoadBudget *m_loadBudget = nullptr;
    PvLoadBudget *m_textBudget = nullptr;
};
