#include "PvXmlStreamReader.h"

#include "PvBrush.h"
#include "PvLoadBudget.h"
#include "PvPen.h"
#include "PvPixmaps.h"
#include "PvPolygonPath.h"
#include "PvStyle.h"
#include "PvTextSettings.h"
#include "PvXmlKeywords.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSizeF>
#include <QTextCodec>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// Scene units per millimetre.
constexpr double sceneUnitsPerMm = 4.0;

// The widest line the program draws (5 mm); the edit view's line-width commands keep to it too.
constexpr double maxPenWidth = 20.0;

double clampedCoordinate(double value)
{
    return qBound(-PvXmlStreamReader::maxCoordinate, value, PvXmlStreamReader::maxCoordinate);
}

int inRange(int value, int low, int high, int fallback)
{
    return value >= low && value <= high ? value : fallback;
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The numbers the writer writes ("-12.375", "40") are read here without Qt's general number
// parsing; anything else, and every error, takes Qt's path. Both round correctly, so a value
// reads the same either way.
bool fastDouble(const QStringRef &text, double &value)
{
    const int size = text.size();
    if (size == 0 || size > 24)
        return false;
    const ushort *chars = reinterpret_cast<const ushort *>(text.unicode());
    // Up to 15 digits are exact in a double, and so is every power of ten up to 1e22: one
    // division of the two then rounds correctly, as a full decimal conversion does.
    quint64 mantissa = 0;
    const bool negative = chars[0] == '-';
    int i = negative ? 1 : 0;
    const int wholeStart = i;
    for (; i < size && ushort(chars[i] - '0') < 10; ++i)
        mantissa = mantissa * 10 + ushort(chars[i] - '0');
    // A sign alone, or a point without a digit before it, is no number.
    if (i == wholeStart)
        return false;
    int decimals = 0;
    if (i < size) {
        if (chars[i] != '.' || i + 1 == size)
            return false;
        const int fractionStart = ++i;
        for (; i < size && ushort(chars[i] - '0') < 10; ++i)
            mantissa = mantissa * 10 + ushort(chars[i] - '0');
        if (i != size)
            return false;
        decimals = i - fractionStart;
    }
    const int digits = size - wholeStart - (decimals > 0 ? 1 : 0);
    if (digits <= 15) {
        static const double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // A whole number needs no division at all.
        const double magnitude = decimals == 0 ? double(mantissa) : double(mantissa) / powersOfTen[decimals];
        value = negative ? -magnitude : magnitude;
        return true;
    }
    char latin[24];
    for (int k = 0; k < size; ++k)
        latin[k] = char(chars[k]);
    const std::from_chars_result result = std::from_chars(latin, latin + size, value);
    return result.ec == std::errc() && result.ptr == latin + size;
}

bool fastInt(const QStringRef &text, int &value)
{
    const int size = text.size();
    const QChar *chars = text.unicode();
    const int first = size > 0 && chars[0] == QLatin1Char('-') ? 1 : 0;
    // Up to nine digits never overflow an int.
    if (size - first < 1 || size - first > 9)
        return false;
    int result = 0;
    for (int i = first; i < size; ++i) {
        const ushort u = chars[i].unicode();
        if (u < '0' || u > '9')
            return false;
        result = result * 10 + (u - '0');
    }
    value = first ? -result : result;
    return true;
}

// A single pass over the raw bytes that finds the first element, text or markup beyond the
// reader's bounds, before Qt's parser sees any of it. It follows XML's lexical structure only
// as far as it needs to: data that are not well-formed are left to Qt, which refuses them at
// or before the place where this pass stops.
class BoundsCheck
{
public:
    enum Fault { None, Attributes, AttributeValue, Text, Declaration };

    BoundsCheck(const char *data, qint64 size) : m_data(data), m_size(size) {}

    // The fault and the offset of its first byte.
    Fault run(qint64 &at)
    {
        qint64 pos = 0;
        while (pos < m_size) {
            const qint64 open = find('<', pos);
            if (open - pos > PvXmlStreamReader::maxTextBytes) {
                at = pos;
                return Text;
            }
            if (open >= m_size)
                return None;
            qint64 next = -1;
            const Fault fault = markup(open, next);
            if (fault != None) {
                at = open;
                return fault;
            }
            if (next < 0)
                return None;
            pos = next;
        }
        return None;
    }

private:
    qint64 find(char c, qint64 from) const
    {
        if (from >= m_size)
            return m_size;
        const void *hit = std::memchr(m_data + from, c, size_t(m_size - from));
        return hit ? static_cast<const char *>(hit) - m_data : m_size;
    }
    qint64 find(const char *text, qint64 from) const
    {
        const qint64 length = qint64(std::strlen(text));
        for (qint64 pos = find(text[0], from); pos + length <= m_size; pos = find(text[0], pos + 1)) {
            if (std::memcmp(m_data + pos, text, size_t(length)) == 0)
                return pos;
        }
        return m_size;
    }
    bool startsWith(qint64 pos, const char *text) const
    {
        const qint64 length = qint64(std::strlen(text));
        return pos + length <= m_size && std::memcmp(m_data + pos, text, size_t(length)) == 0;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // Markup that ends at a closing text: its body, from after the opening text, is bounded.
    Fault enclosed(qint64 bodyAt, const char *close, qint64 bound, qint64 &next) const
    {
        const qint64 end = find(close, bodyAt);
        if (end - bodyAt > bound)
            return Text;
        next = end < m_size ? end + qint64(std::strlen(close)) : -1;
        return None;
    }

    // The markup at open ('<'); next is where the text after it begins, -1 to stop.
    Fault markup(qint64 open, qint64 &next) const
    {
        const qint64 other = PvXmlStreamReader::maxAttributeBytes;
        if (startsWith(open, "<![CDATA["))
            return enclosed(open + 9, "]]>", PvXmlStreamReader::maxTextBytes, next);
        if (startsWith(open, "<!--"))
            return enclosed(open + 4, "-->", other, next) == None ? None : Declaration;
        if (startsWith(open, "<?"))
            return enclosed(open + 2, "?>", other, next) == None ? None : Declaration;
        if (startsWith(open, "<!"))
            return declaration(open + 2, next);
        if (startsWith(open, "</"))
            return enclosed(open + 2, ">", other, next) == None ? None : Declaration;
        return startTag(open + 1, next);
    }

    // A document type: its internal subset may hold '>' inside brackets and quotes.
    Fault declaration(qint64 pos, qint64 &next) const
    {
        const qint64 start = pos;
        int depth = 0;
        for (; pos < m_size; ++pos) {
            if (pos - start > PvXmlStreamReader::maxAttributeBytes)
                return Declaration;
            const char c = m_data[pos];
            if (startsWith(pos, "<!--")) {
                pos = find("-->", pos + 4) + 2;
            } else if (startsWith(pos, "<?")) {
                pos = find("?>", pos + 2) + 1;
            } else if (c == '"' || c == '\'') {
                pos = find(c, pos + 1);
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                next = pos + 1;
                return None;
            }
        }
        next = -1;
        return None;
    }

    Fault startTag(qint64 pos, qint64 &next) const
    {
        next = -1;
        int attributes = 0;
        while (pos < m_size && !isSpace(m_data[pos]) && m_data[pos] != '>' && m_data[pos] != '/')
            ++pos;
        for (;;) {
            while (pos < m_size && isSpace(m_data[pos]))
                ++pos;
            if (pos >= m_size)
                return None;
            if (m_data[pos] == '>' || (m_data[pos] == '/' && pos + 1 < m_size && m_data[pos + 1] == '>')) {
                next = pos + (m_data[pos] == '>' ? 1 : 2);
                return None;
            }
            // An attribute: its name, '=', then the quoted value.
            while (pos < m_size && !isSpace(m_data[pos]) && m_data[pos] != '=' && m_data[pos] != '>')
                ++pos;
            while (pos < m_size && isSpace(m_data[pos]))
                ++pos;
            if (pos >= m_size || m_data[pos] != '=')
                return None;
            ++pos;
            while (pos < m_size && isSpace(m_data[pos]))
                ++pos;
            if (pos >= m_size || (m_data[pos] != '"' && m_data[pos] != '\''))
                return None;
            if (++attributes > PvXmlStreamReader::maxAttributes)
                return Attributes;
            const qint64 close = find(m_data[pos], pos + 1);
            if (close - pos - 1 > PvXmlStreamReader::maxAttributeBytes)
                return AttributeValue;
            if (close >= m_size)
                return None;
            pos = close + 1;
        }
    }

    const char *m_data;
    const qint64 m_size;
};

} // namespace

PvXmlStreamReader::PvXmlStreamReader(QIODevice *device, const QString &fileName)
    : QXmlStreamReader(device)
    , m_fileName(fileName)
{
    // Every reader of the program hands in a buffer; its bytes are looked at in place.
    const auto *buffer = qobject_cast<const QBuffer *>(device);
    if (!buffer)
        return;
    const QByteArray &data = buffer->data();
    const qint64 start = qBound(qint64(0), buffer->pos(), qint64(data.size()));
    // The check reads ASCII markup; text in UTF-16 or UTF-32, which Qt takes by its byte order
    // mark or its zero bytes, is checked as the UTF-8 it stands for.
    const char *head = data.constData() + start;
    const qint64 headSize = data.size() - start;
    QByteArray converted;
    if (headSize >= 4 && (head[0] == 0 || head[1] == 0 || (quint8(head[0]) == 0xfe && quint8(head[1]) == 0xff)
                          || (quint8(head[0]) == 0xff && quint8(head[1]) == 0xfe))) {
        const char *name = head[0] == 0 && head[1] == 0   ? "UTF-32BE"
                           : head[2] == 0 && head[3] == 0 ? "UTF-32LE"
                           : head[0] == 0 || quint8(head[0]) == 0xfe ? "UTF-16BE"
                                                                     : "UTF-16LE";
        if (QTextCodec *codec = QTextCodec::codecForName(name))
            converted = codec->toUnicode(head, int(headSize)).toUtf8();
    }
    const QByteArray &bytes = converted.isNull() ? data : converted;
    const qint64 from = converted.isNull() ? start : 0;
    qint64 at = 0;
    const BoundsCheck::Fault fault = BoundsCheck(bytes.constData() + from, bytes.size() - from).run(at);
    if (fault == BoundsCheck::None)
        return;
    at += from;
    m_refusedLine = 1 + std::count(bytes.constData(), bytes.constData() + at, '\n');
    const qint64 lineStart = at > 0 ? bytes.lastIndexOf('\n', int(at) - 1) + 1 : 0;
    m_refusedColumn = at - lineStart;
    switch (fault) {
    case BoundsCheck::Attributes:
        raiseError(tr("Ein Element hat mehr als %1 Attribute.").arg(maxAttributes));
        break;
    case BoundsCheck::AttributeValue:
        raiseError(tr("Ein Attributwert ist länger als %1 MB.").arg(maxAttributeBytes / (1024 * 1024)));
        break;
    case BoundsCheck::Declaration:
        raiseError(tr("Eine Anweisung oder ein Kommentar ist länger als %1 MB.").arg(maxAttributeBytes / (1024 * 1024)));
        break;
    default:
        raiseError(tr("Ein Text ist länger als %1 MB.").arg(maxTextBytes / (1024 * 1024)));
        break;
    }
}

bool PvXmlStreamReader::readHeader(bool wholeDocument)
{
    // Data refused before parsing keep the reason of the refusal.
    if (hasError())
        return false;
    const QString product = QCoreApplication::applicationName();
    if (!readNextStartElement()
        || (name() != QLatin1String("plen-vo") && name() != QLatin1String("plenvo"))) {
        raiseError(tr("Kein %1 Format!").arg(product));
        return false;
    }

    const QXmlStreamAttributes attrs = attributes();
    m_version = attrs.value(QLatin1String("version")).toString();
    m_creatorVersion = m_version;
    const QString asRead = m_version;
    if (m_version == QLatin1String("1.0"))
        m_version = QStringLiteral("2.0");
    if (m_version != QLatin1String("2.0")) {
        raiseError(tr("Die Datei wurde mit einer neueren Version (%1) von %2 gespeichert!")
                       .arg(asRead, product));
        return false;
    }
    m_creatorVersion = attrs.value(QLatin1String("creater-version")).toString();
    if (m_creatorVersion.isEmpty())
        m_creatorVersion = m_version;

    m_fragment = !wholeDocument;
    Pv::resetTextSettings(wholeDocument);
    return true;
}

bool PvXmlStreamReader::readNextToken()
{
    if (!readNextStartElement())
        return false;
    m_token = Pv::xmlKeywords.token(name());
    return true;
}

bool PvXmlStreamReader::readStartElement(int token)
{
    if (readNextStartElement() && name() == Pv::xmlKeywords.name(token))
        return true;
    raiseError(tr("Kein %1 Version 2.0 Format!").arg(QCoreApplication::applicationName()));
    return false;
}

void PvXmlStreamReader::readDocumentElement(int &version, QString &templateName)
{
    version = 0;
    templateName.clear();
    {
        const QXmlStreamAttributes attrs = attributes();
        for (const QXmlStreamAttribute &attr : attrs) {
            switch (Pv::xmlKeywords.token(attr.name())) {
            case PvXmlKeywords::Version: version = toInt(attr.value()); break;
            case PvXmlKeywords::Template: templateName = attr.value().toString(); break;
            default: break;
            }
        }
    }
    skipCurrentElement();
}

void PvXmlStreamReader::readRecovery(QString &fileName, QDateTime &fileTime)
{
    {
        const QXmlStreamAttributes attrs = attributes();
        for (const QXmlStreamAttribute &attr : attrs) {
            switch (Pv::xmlKeywords.token(attr.name())) {
            case PvXmlKeywords::FileName: fileName = attr.value().toString(); break;
            case PvXmlKeywords::FileTime:
                // Copies are written in UTC with "Z"; older ones without an offset read as local.
                fileTime = QDateTime::fromString(attr.value().toString(), Qt::ISODate);
                break;
            default: break;
            }
        }
    }
    skipCurrentElement();
}

QString PvXmlStreamReader::readText()
{
    QString text;
    readNext();
    while (isCDATA()) {
        text += QXmlStreamReader::text();
        readNext();
    }
    return text;
}

QString PvXmlStreamReader::errorMessage() const
{
    const bool refused = m_refusedLine > 0;
    return tr("%1\nZeile %2, Spalte %3")
        .arg(errorString(), QString::number(refused ? m_refusedLine : lineNumber()),
             QString::number(refused ? m_refusedColumn : columnNumber()));
}

QStringRef PvXmlStreamReader::attributeValue(int index)
{
    return attributeValue(attributes(), index);
}

QStringRef PvXmlStreamReader::attributeValue(const QXmlStreamAttributes &attrs, int index)
{
    if (index < 0 || index >= attrs.size()) {
        raiseError(tr("Index außerhalb des zulässigen Bereiches!"));
        return QStringRef();
    }
    return attrs.at(index).value();
}

int PvXmlStreamReader::attributeInt(int index)
{
    return toInt(attributeValue(index));
}

double PvXmlStreamReader::attributeDouble(int index)
{
    return toDouble(attributeValue(index));
}

double PvXmlStreamReader::attributeLength(int index)
{
    return toLength(attributeValue(index));
}

bool PvXmlStreamReader::attributeBool(int index)
{
    return attributeInt(index) != 0;
}

QString PvXmlStreamReader::attributeString(int index)
{
    return attributeValue(index).toString();
}

QColor PvXmlStreamReader::attributeColor(int index)
{
    return toColor(attributeValue(index));
}

QStringRef PvXmlStreamReader::namedValue(int token) const
{
    return attributes().value(Pv::xmlKeywords.name(token));
}

int PvXmlStreamReader::currentAttribute()
{
    const QStringRef value = namedValue(PvXmlKeywords::Current);
    return value.isEmpty() ? 0 : toInt(value);
}

bool PvXmlStreamReader::visibleAttribute()
{
    return namedValue(PvXmlKeywords::Visible) != QLatin1String("0");
}

double PvXmlStreamReader::namedAttributeDouble(int token, double defaultValue)
{
    const QStringRef value = namedValue(token);
    return value.isEmpty() ? defaultValue : toDouble(value);
}

QString PvXmlStreamReader::namedAttributeString(int token, const QString &defaultValue)
{
    const QStringRef value = namedValue(token);
    return value.isEmpty() ? defaultValue : value.toString();
}

int PvXmlStreamReader::toInt(const QStringRef &text)
{
    int fast = 0;
    if (fastInt(text, fast))
        return fast;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) {
        raiseError(tr("Fehler beim Konvertieren in eine Ganzzahl!"));
        return 0;
    }
    return value;
}

double PvXmlStreamReader::toDouble(const QStringRef &text)
{
    double fast = 0.0;
    if (fastDouble(text, fast))
        return fast;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "nan" and "inf" parse, but must never reach geometry.
    if (!ok || !qIsFinite(value)) {
        raiseError(tr("Fehler beim Konvertieren in eine Gleitkommazahl!"));
        return 0.0;
    }
    return value;
}

double PvXmlStreamReader::toLength(const QStringRef &text)
{
    double fast = 0.0;
    if (fastDouble(text, fast))
        return clampedCoordinate(fast * sceneUnitsPerMm);
    bool ok = false;
    const double value = text.toDouble(&ok) * sceneUnitsPerMm;
    if (!ok || !qIsFinite(value)) {
        raiseError(tr("Fehler beim Konvertieren in eine Gleitkommazahl!"));
        return 0.0;
    }
    return clampedCoordinate(value);
}

QColor PvXmlStreamReader::toColor(const QString &text)
{
    return toColor(QStringRef(&text));
}

QColor PvXmlStreamReader::toColor(const QStringRef &text)
{
    if (text.size() != 9 || text.at(0) != QLatin1Char('#')) {
        raiseError(tr("Fehler beim Konvertieren in einen Farbwert!"));
        return Pv::noColor;
    }
    int fields[4];
    for (int i = 0; i < 4; ++i) {
        const int high = hexDigit(text.at(1 + 2 * i));
        const int low = hexDigit(text.at(2 + 2 * i));
        if (high < 0 || low < 0) {
            raiseError(tr("Fehler beim Konvertieren in einen Farbwert!"));
            return QColor(0, 0, 0);
        }
        fields[i] = high * 16 + low;
    }
    return QColor(fields[1], fields[2], fields[3], fields[0]);
}

int PvXmlStreamReader::readIntElement()
{
    const int value = attributeInt(0);
    skipCurrentElement();
    return value;
}

double PvXmlStreamReader::readDoubleElement()
{
    const double value = attributeDouble(0);
    skipCurrentElement();
    return value;
}

bool PvXmlStreamReader::readBoolElement()
{
    const bool value = attributeBool(0);
    skipCurrentElement();
    return value;
}

QString PvXmlStreamReader::readStringElement()
{
    const QString value = attributeString(0);
    skipCurrentElement();
    return value;
}

double PvXmlStreamReader::readLengthElement()
{
    const double value = attributeLength(0);
    skipCurrentElement();
    return value;
}

QPointF PvXmlStreamReader::readPoint()
{
    double x = 0.0;
    double y = 0.0;
    readLengthPair(x, y);
    skipCurrentElement();
    return QPointF(clampedCoordinate(x + m_pointOffset.x()), clampedCoordinate(y + m_pointOffset.y()));
}

QSizeF PvXmlStreamReader::readSize()
{
    double width = 0.0;
    double height = 0.0;
    readLengthPair(width, height);
    skipCurrentElement();
    return QSizeF(width, height);
}

void PvXmlStreamReader::readLengthPair(double &first, double &second)
{
    // One copy of the attribute list for both values; it goes before the element is skipped.
    const QXmlStreamAttributes attrs = attributes();
    first = toLength(attributeValue(attrs, 0));
    second = toLength(attributeValue(attrs, 1));
}

QColor PvXmlStreamReader::readColorElement()
{
    const QColor value = attributeColor(0);
    skipCurrentElement();
    return value;
}

QTransform PvXmlStreamReader::readTransform()
{
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    {
        const QXmlStreamAttributes attrs = attributes();
        for (const QXmlStreamAttribute &attr : attrs) {
            const int token = Pv::xmlKeywords.token(attr.name());
            if (token < PvXmlKeywords::M11 || token > PvXmlKeywords::M33)
                continue;
            const bool translation = token == PvXmlKeywords::M31 || token == PvXmlKeywords::M32;
            m[token - PvXmlKeywords::M11] = translation ? toLength(attr.value()) : toDouble(attr.value());
        }
    }
    skipCurrentElement();
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
}

QTransform PvXmlStreamReader::readItemTransform(bool *ok)
{
    const QTransform t = readTransform();
    const QTransform affine(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
    *ok = affine.isInvertible();
    if (*ok)
        return affine;
    if (m_fragment && !hasError())
        raiseError(tr("Die Transformation eines Elements ist nicht umkehrbar!"));
    return QTransform();
}

PvPen PvXmlStreamReader::readPen()
{
    // A pen element always stands for a line: start solid, not from the no-line default.
    PvPen pen;
    pen.style = PvPen::SolidLine;
    pen.width = 1.0;
    pen.color = QColor(Qt::black);
    pen.bkColor = Pv::noColor;
    pen.cap = PvPen::RoundCap;
    pen.join = PvPen::RoundJoin;
    pen.antialiasing = PvPen::AlwaysSmooth;

    {
        const QXmlStreamAttributes attrs = attributes();
        for (const QXmlStreamAttribute &attr : attrs) {
            switch (Pv::xmlKeywords.token(attr.name())) {
            case PvXmlKeywords::Style:
                pen.style = PvPen::PenStyle(inRange(toInt(attr.value()), 0, 8, PvPen::SolidLine));
                break;
            case PvXmlKeywords::Width: {
                const double width = toLength(attr.value());
                pen.width = width > maxPenWidth ? maxPenWidth : (width > 0.0 ? width : 0.0);
                break;
            }
            case PvXmlKeywords::Color: {
                // The none colour is no line colour; a colour that fails to convert leaves the line black.
                const QColor color = toColor(attr.value());
                if (color != Pv::noColor)
                    pen.color = color;
                break;
            }
            case PvXmlKeywords::BkColor:
                pen.bkColor = toColor(attr.value());
                break;
            case PvXmlKeywords::Cap:
                pen.cap = PvPen::PenCapStyle(inRange(toInt(attr.value()), 0, 3, PvPen::RoundCap));
                break;
            case PvXmlKeywords::Join:
                pen.join = PvPen::PenJoinStyle(inRange(toInt(attr.value()), 0, 3, PvPen::RoundJoin));
                break;
            case PvXmlKeywords::Antialiasing:
                pen.antialiasing = PvPen::PenAntialiasing(
                    inRange(toInt(attr.value()), 0, 3, PvPen::AlwaysSmooth));
                break;
            default:
                break;
            }
        }
    }
    skipCurrentElement();
    return pen;
}

PvBrush PvXmlStreamReader::readBrush()
{
    // Files of 2.0.0 marked a one-colour gradient by a grey second colour alone.
    const bool greyMarksSingleColor = m_creatorVersion == QLatin1String("2.0.0");
    PvBrush brush;
    {
        const QXmlStreamAttributes attrs = attributes();
        for (const QXmlStreamAttribute &attr : attrs) {
            switch (Pv::xmlKeywords.token(attr.name())) {
            case PvXmlKeywords::Style:
                brush.style = PvBrush::BrushStyle(inRange(toInt(attr.value()), 0, 5, PvBrush::SolidFill));
                break;
            case PvXmlKeywords::Color:
            case PvXmlKeywords::Color1: {
                const QColor color = toColor(attr.value());
                if (color != Pv::noColor)
                    brush.color = color;
                break;
            }
            case PvXmlKeywords::BkColor:
            case PvXmlKeywords::Color2:
                brush.bkColor = toColor(attr.value());
                if (greyMarksSingleColor)
                    brush.convertGreyToSingleColor();
                break;
            case PvXmlKeywords::Pattern:
                brush.pattern = PvBrush::PatternStyle(
                    inRange(toInt(attr.value()), 0, PvBrush::Dense1Pattern, PvBrush::BDiagPattern));
                break;
            case PvXmlKeywords::Gradient: {
                const int code = toInt(attr.value());
                const bool known = (code >= 0 && code <= 24) || (code >= 101 && code <= 124);
                brush.gradient = PvBrush::GradientStyle(known ? code : 1);
                break;
            }
            case PvXmlKeywords::Texture:
                brush.texture = PvBrush::TextureStyle(
                    inRange(toInt(attr.value()), 0, PvBrush::LastTexture, 22));
                break;
            case PvXmlKeywords::Alpha:
                // A texture keeps only a transparency; an alpha out of range would make the colour
                // invalid, so it is clamped.
                brush.color = QColor(0, 0, 0, qBound(0, toInt(attr.value()), 255));
                break;
            default:
                break;
            }
        }
    }
    skipCurrentElement();
    return brush;
}

PvPolygonPath PvXmlStreamReader::readPainterPath(bool closed)
{
    PvPolygonPath path(QPainterPath(), closed);
    // A cubic arrives as three points: first control point, second control point, end point.
    QPointF curve[3];
    int pending = 0;
    while (readNextToken()) {
        if (m_token != PvXmlKeywords::Point) {
            skipCurrentElement();
            continue;
        }
        QPointF point;
        int flags = 0;
        const int type = readPathPoint(point, flags);
        // Selection bits in a file would select nodes behind the user's back.
        const quint8 shape = quint8(flags & (NodeSmooth | NodeSymmetric));
        switch (type) {
        case QPainterPath::MoveToElement:
            path.moveTo(point, shape);
            break;
        case QPainterPath::LineToElement:
            path.lineTo(point, shape);
            break;
        case QPainterPath::CurveToElement:
            curve[0] = point;
            pending = 1;
            break;
        case QPainterPath::CurveToDataElement:
            if (pending == 1 || pending == 2) {
                curve[pending] = point;
                if (pending == 2)
                    path.cubicTo(curve[0], curve[1], curve[2], shape);
                ++pending;
            }
            break;
        default:
            raiseError(tr("Fehler in painter path!"));
            break;
        }
    }
    return path;
}

int PvXmlStreamReader::readPathPoint(QPointF &point, int &flags)
{
    int type = 0;
    double x = 0.0;
    double y = 0.0;
    flags = 0;
    {
        const QXmlStreamAttributes attrs = attributes();
        for (const QXmlStreamAttribute &attr : attrs) {
            switch (Pv::xmlKeywords.token(attr.name())) {
            case PvXmlKeywords::Type: type = toInt(attr.value()); break;
            case PvXmlKeywords::Flags: flags = toInt(attr.value()); break;
            case PvXmlKeywords::X: x = toLength(attr.value()); break;
            case PvXmlKeywords::Y: y = toLength(attr.value()); break;
            default: break;
            }
        }
    }
    skipCurrentElement();
    point = QPointF(x, y);
    return type;
}

QPixmap PvXmlStreamReader::readPixmap()
{
    // Collects the character data up to the end of "data"; stray children are passed over, so
    // that the caller goes on behind the element in every case. The base64 is decoded straight
    // from the reader's text, as QByteArray::fromBase64 does (other characters are passed
    // over), without a Latin-1 copy of a text that may be hundreds of megabytes long.
    QByteArray bytes;
    quint32 bits = 0;
    int bitCount = 0;
    while (!atEnd()) {
        readNext();
        if (isCharacters()) {
            const QStringRef chunk = text();
            bytes.reserve(bytes.size() + chunk.size() / 4 * 3 + 3);
            for (const QChar c : chunk) {
                const ushort u = c.unicode();
                int digit;
                if (u >= 'A' && u <= 'Z')
                    digit = u - 'A';
                else if (u >= 'a' && u <= 'z')
                    digit = u - 'a' + 26;
                else if (u >= '0' && u <= '9')
                    digit = u - '0' + 52;
                else if (u == '+')
                    digit = 62;
                else if (u == '/')
                    digit = 63;
                else
                    continue;
                bits = (bits << 6) | quint32(digit);
                bitCount += 6;
                if (bitCount >= 8) {
                    bitCount -= 8;
                    bytes += char(bits >> bitCount);
                    bits &= (1u << bitCount) - 1;
                }
            }
        } else if (isStartElement()) {
            skipCurrentElement();
        } else if (isEndElement()) {
            break;
        }
    }
    if (bytes.isEmpty() || hasError())
        return QPixmap();

    // Only the raster formats that the program writes (PNG) and that its picture tool opens
    // are read, each named by its signature: probing every image plugin costs more than
    // decoding a small picture, and would hand a compressed vector picture to a plugin that
    // inflates it whole merely to tell its size.
    QByteArray format;
    const auto startsWith = [&bytes](const char *signature) { return bytes.startsWith(signature); };
    if (startsWith("\x89PNG\r\n\x1a\n"))
        format = QByteArrayLiteral("png");
    else if (startsWith("\xff\xd8\xff"))
        format = QByteArrayLiteral("jpeg");
    else if (startsWith("GIF87a") || startsWith("GIF89a"))
        format = QByteArrayLiteral("gif");
    else if (startsWith("BM"))
        format = QByteArrayLiteral("bmp");
    else if (startsWith("/* XPM */"))
        format = QByteArrayLiteral("xpm");
    else if (startsWith("#define"))
        format = QByteArrayLiteral("xbm");
    else if (bytes.size() > 2 && bytes.at(0) == 'P' && bytes.at(1) >= '1' && bytes.at(1) <= '6')
        format = bytes.at(1) == '1' || bytes.at(1) == '4'   ? QByteArrayLiteral("pbm")
                 : bytes.at(1) == '2' || bytes.at(1) == '5' ? QByteArrayLiteral("pgm")
                                                            : QByteArrayLiteral("ppm");
    else
        return QPixmap();
    QImage image;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader imageReader(&buffer, format);
        // A header that the named reader does not take is not offered to the others.
        imageReader.setAutoDetectImageFormat(false);
        // The header tells the size before anything is decoded; the picture is decoded once.
        const QSize size = imageReader.size();
        if (!Pv::isPictureSizeAllowed(size))
            return QPixmap();
        // Weighed before it is decoded, as the per-picture limit does, by 4 bytes a pixel.
        if (m_loadBudget && !m_loadBudget->admitPicture(size.isValid() ? qint64(size.width()) * size.height() * 4 : 0))
            return QPixmap();
        image = imageReader.read();
    }
    bytes = QByteArray();
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(std::move(image));
}
