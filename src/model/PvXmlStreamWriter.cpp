#include "PvXmlStreamWriter.h"

#include "PvBrush.h"
#include "PvPen.h"
#include "PvPolygonPath.h"
#include "PvXmlKeywords.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QIODevice>
#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Millimetres per scene unit.
constexpr double mmPerSceneUnit = 0.25;

// Files carry CR LF line ends on every platform. Qt translates line ends of text-mode devices
// on Windows only, so elsewhere the writer writes through this filter. The writer hands over
// many small pieces: they are gathered, with the line ends translated, and go on to the target
// in large blocks, since every write into the target costs a device call of its own.
class CrLfDevice : public QIODevice
{
public:
    explicit CrLfDevice(QIODevice *target) : m_target(target)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

    // Hands on what is gathered; false, with the target's message, when the target refuses it.
    bool flushPending()
    {
        if (m_used == 0)
            return !m_failed;
        const qint64 used = m_used;
        m_used = 0;
        if (!m_failed && m_target->write(m_pending, used) != used) {
            setErrorString(Pv::writeErrorString(m_target));
            m_failed = true;
        }
        return !m_failed;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        const char *end = data + length;
        for (const char *p = data; p < end;) {
            // A line end takes two bytes: there is always room for them after a flush.
            if (qint64(sizeof m_pending) - m_used < 2 && !flushPending())
                return -1;
            const qint64 room = qint64(sizeof m_pending) - m_used;
            const char *stop = p + std::min<qint64>(end - p, room - 1);
            const auto *lineEnd = static_cast<const char *>(std::memchr(p, '\n', size_t(stop - p)));
            const char *copyEnd = lineEnd ? lineEnd : stop;
            std::memcpy(m_pending + m_used, p, size_t(copyEnd - p));
            m_used += copyEnd - p;
            p = copyEnd;
            if (lineEnd) {
                m_pending[m_used++] = '\r';
                m_pending[m_used++] = '\n';
                ++p;
            }
        }
        return m_failed ? -1 : length;
    }

private:
    QIODevice *m_target;
    char m_pending[64 * 1024];
    qint64 m_used = 0;
    bool m_failed = false;
};

// Spells a whole number backwards from end, as QString::number does; answers its start.
char *spellInt(qint64 value, char *end)
{
    char *p = end;
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        *--p = '-';
    return p;
}

// Millimetres spelt backwards from end (at least 32 bytes) from the thousandths, which is far
// cheaper than Qt's general formatting; null where Qt's formatting has to decide. Rounding the
// product to the thousandth is exact unless it lies next to a half, where Qt's formatting of
// the exact value decides.
char *spellLength(double mm, char *end)
{
    if (qAbs(mm) < 0.001) {
        *--end = '0';
        return end;
    }
    const double scaled = mm * 1000.0;
    const double fraction = std::fabs(scaled - std::trunc(scaled));
    if (!(std::fabs(scaled) < 2147483648.0 && std::fabs(fraction - 0.5) > 1e-6))
        return nullptr;
    const qint64 thousandths = std::llround(std::fabs(scaled));
    int decimals = int(thousandths % 1000);
    char *p = end;
    if (decimals != 0) {
        int digits = 3;
        while (decimals % 10 == 0) {
            decimals /= 10;
            --digits;
        }
        for (int i = 0; i < digits; ++i, decimals /= 10)
            *--p = char('0' + decimals % 10);
        *--p = '.';
    }
    p = spellInt(thousandths / 1000, p);
    if (mm < 0.0)
        *--p = '-';
    return p;
}

// "#aarrggbb" in lower case, built by hand: it is written for every pen and brush.
void spellColor(const QColor &color, char (&text)[9])
{
    static const char digits[] = "0123456789abcdef";
    const int fields[4] = {color.alpha(), color.red(), color.green(), color.blue()};
    text[0] = '#';
    for (int i = 0; i < 4; ++i) {
        text[1 + 2 * i] = digits[(fields[i] >> 4) & 0xF];
        text[2 + 2 * i] = digits[fields[i] & 0xF];
    }
}

QString keyword(int token)
{
    return Pv::xmlKeywords.name(token);
}

} // namespace

PvXmlStreamWriter::PvXmlStreamWriter(QIODevice *device)
    : m_target(device)
{
    const bool textMode = device && device->isOpen() && (device->openMode() & QIODevice::Text);
    setAutoFormatting(textMode);
    setAutoFormattingIndent(1);
#ifndef Q_OS_WIN
    if (textMode) {
        m_lineEndDevice = std::make_unique<CrLfDevice>(device);
        setDevice(m_lineEndDevice.get());
        return;
    }
#endif
    setDevice(device);
}

PvXmlStreamWriter::~PvXmlStreamWriter()
{
    // Whatever is still gathered reaches the device while the writer goes.
    flushLineEnds();
    // The stream writer must not outlive its device.
    setDevice(nullptr);
}

bool PvXmlStreamWriter::flushLineEnds()
{
    if (m_lineEndDevice && !static_cast<CrLfDevice *>(m_lineEndDevice.get())->flushPending())
        m_lineEndFailed = true;
    return !m_lineEndFailed;
}

void PvXmlStreamWriter::writeEndDocument()
{
    QXmlStreamWriter::writeEndDocument();
    flushLineEnds();
}

bool PvXmlStreamWriter::hasError() const
{
    return m_lineEndFailed || QXmlStreamWriter::hasError();
}

void PvXmlStreamWriter::writeHeader()
{
    writeStartDocument();
    writeDTD(QStringLiteral("<!DOCTYPE plen-vo>"));
    QXmlStreamWriter::writeStartElement(QStringLiteral("plen-vo"));
    QXmlStreamWriter::writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    QXmlStreamWriter::writeAttribute(QStringLiteral("creater-version"), QStringLiteral("2.1"));
}

void PvXmlStreamWriter::writeStartElement(int token)
{
    QXmlStreamWriter::writeStartElement(keyword(token));
}

void PvXmlStreamWriter::writeNamedStartElement(int token, const QString &name)
{
    writeStartElement(token);
    if (!name.isEmpty())
        writeStringAttribute(PvXmlKeywords::Name, name);
}

void PvXmlStreamWriter::writePageStart(const QString &name)
{
    writeNamedStartElement(PvXmlKeywords::Page, name);
}

void PvXmlStreamWriter::writeDocumentElement(int version, const QString &templateName)
{
    writeStartElement(PvXmlKeywords::Document);
    writeIntAttribute(PvXmlKeywords::Version, version);
    writeStringAttribute(PvXmlKeywords::Template, templateName);
    writeEndElement();
}

void PvXmlStreamWriter::writeRecovery(const QString &fileName, const QDateTime &fileTime)
{
    if (fileName.isEmpty())
        return;
    writeStartElement(PvXmlKeywords::Recovery);
    writeStringAttribute(PvXmlKeywords::FileName, fileName);
    // In UTC with its offset, so that a change of time zone or the repeated hour of autumn
    // between the copy and the next start cannot make the copy look older than its source.
    writeStringAttribute(PvXmlKeywords::FileTime, fileTime.toUTC().toString(Qt::ISODate));
    writeEndElement();
}

QString PvXmlStreamWriter::errorString() const
{
    if (!m_target || !hasError())
        return QString();
    return Pv::writeErrorString(m_target);
}

void PvXmlStreamWriter::writeValueAttribute(int token, const char *begin, const char *end)
{
    // One text, reused: the stream writer copies what it writes, so the value costs no
    // allocation of its own.
    const int size = int(end - begin);
    m_value.resize(size);
    QChar *out = m_value.data();
    for (int i = 0; i < size; ++i)
        out[i] = QLatin1Char(begin[i]);
    QXmlStreamWriter::writeAttribute(keyword(token), m_value);
}

void PvXmlStreamWriter::writeIntAttribute(int token, int value)
{
    char text[16];
    char *end = text + sizeof text;
    writeValueAttribute(token, spellInt(value, end), end);
}

void PvXmlStreamWriter::writeDoubleAttribute(int token, double value)
{
    QXmlStreamWriter::writeAttribute(keyword(token), QString::number(value, 'g', 6));
}

void PvXmlStreamWriter::writeBoolAttribute(int token, bool value)
{
    QXmlStreamWriter::writeAttribute(keyword(token), value ? QStringLiteral("1") : QStringLiteral("0"));
}

void PvXmlStreamWriter::writeColorAttribute(int token, const QColor &color)
{
    char text[9];
    spellColor(color, text);
    writeValueAttribute(token, text, text + sizeof text);
}

void PvXmlStreamWriter::writeLengthAttribute(int token, double sceneUnits)
{
    char text[32];
    char *end = text + sizeof text;
    if (const char *p = spellLength(sceneUnits * mmPerSceneUnit, end))
        writeValueAttribute(token, p, end);
    else
        QXmlStreamWriter::writeAttribute(keyword(token), Pv::lengthToString(sceneUnits));
}

void PvXmlStreamWriter::writeStringAttribute(int token, const QString &text)
{
    QXmlStreamWriter::writeAttribute(keyword(token), Pv::xmlSafeText(text));
}

void PvXmlStreamWriter::writeAttribute(const QString &qualifiedName, const QString &value)
{
    QXmlStreamWriter::writeAttribute(qualifiedName, Pv::xmlSafeText(value));
}

void PvXmlStreamWriter::writeCDATA(const QString &text)
{
    QXmlStreamWriter::writeCDATA(Pv::xmlSafeText(text));
}

void PvXmlStreamWriter::writeCharacters(const QString &text)
{
    QXmlStreamWriter::writeCharacters(Pv::xmlSafeText(text));
}

void PvXmlStreamWriter::writeIntElement(int token, int value)
{
    writeStartElement(token);
    writeIntAttribute(PvXmlKeywords::I, value);
    writeEndElement();
}

void PvXmlStreamWriter::writeDoubleElement(int token, double value)
{
    writeStartElement(token);
    writeDoubleAttribute(PvXmlKeywords::F, value);
    writeEndElement();
}

void PvXmlStreamWriter::writeBoolElement(int token, bool value)
{
    writeStartElement(token);
    writeBoolAttribute(PvXmlKeywords::B, value);
    writeEndElement();
}

void PvXmlStreamWriter::writeStringElement(int token, const QString &text, bool skipIfEmpty)
{
    if (skipIfEmpty && text.isEmpty())
        return;
    writeStartElement(token);
    writeStringAttribute(PvXmlKeywords::S, text);
    writeEndElement();
}

void PvXmlStreamWriter::writeLengthElement(int token, double sceneUnits)
{
    writeStartElement(token);
    writeLengthAttribute(PvXmlKeywords::Mm, sceneUnits);
    writeEndElement();
}

void PvXmlStreamWriter::writePos(const QPointF &position)
{
    writePointElement(PvXmlKeywords::Pos, position);
}

void PvXmlStreamWriter::writePointElement(int token, const QPointF &point)
{
    // The reader takes x and y by position: keep this order.
    writeStartElement(token);
    writeLengthAttribute(PvXmlKeywords::X, point.x());
    writeLengthAttribute(PvXmlKeywords::Y, point.y());
    writeEndElement();
}

void PvXmlStreamWriter::writeSizeElement(int token, const QSizeF &size)
{
    writeStartElement(token);
    writeLengthAttribute(PvXmlKeywords::W, size.width());
    writeLengthAttribute(PvXmlKeywords::H, size.height());
    writeEndElement();
}

void PvXmlStreamWriter::writeColorElement(const QColor &color)
{
    writeStartElement(PvXmlKeywords::GridColor);
    writeColorAttribute(PvXmlKeywords::C, color);
    writeEndElement();
}

void PvXmlStreamWriter::writeTransform(const QTransform &t)
{
    if (t.isIdentity())
        return;
    writeStartElement(PvXmlKeywords::Transform);
    QXmlStreamWriter::writeAttribute(keyword(PvXmlKeywords::M11), Pv::doubleToString(t.m11()));
    QXmlStreamWriter::writeAttribute(keyword(PvXmlKeywords::M12), Pv::doubleToString(t.m12()));
    QXmlStreamWriter::writeAttribute(keyword(PvXmlKeywords::M13), Pv::doubleToString(t.m13()));
    QXmlStreamWriter::writeAttribute(keyword(PvXmlKeywords::M21), Pv::doubleToString(t.m21()));
    QXmlStreamWriter::writeAttribute(keyword(PvXmlKeywords::M22), Pv::doubleToString(t.m22()));
    QXmlStreamWriter::writeAttribute(keyword(PvXmlKeywords::M23), Pv::doubleToString(t.m23()));
    // The translation is a length, stored in millimetres like every other length.
    writeLengthAttribute(PvXmlKeywords::M31, t.dx());
    writeLengthAttribute(PvXmlKeywords::M32, t.dy());
    QXmlStreamWriter::writeAttribute(keyword(PvXmlKeywords::M33), Pv::doubleToString(t.m33()));
    writeEndElement();
}

void PvXmlStreamWriter::writePen(const PvPen &pen)
{
    writeStartElement(PvXmlKeywords::Pen);
    writeIntAttribute(PvXmlKeywords::Style, pen.style);
    writeLengthAttribute(PvXmlKeywords::Width, pen.width);
    writeColorAttribute(PvXmlKeywords::Color, pen.color);
    if (pen.hasBackground())
        writeColorAttribute(PvXmlKeywords::BkColor, pen.bkColor);
    if (pen.cap != PvPen::RoundCap)
        writeIntAttribute(PvXmlKeywords::Cap, pen.cap);
    if (pen.join != PvPen::RoundJoin)
        writeIntAttribute(PvXmlKeywords::Join, pen.join);
    if (pen.antialiasing != PvPen::AlwaysSmooth)
        writeIntAttribute(PvXmlKeywords::Antialiasing, pen.antialiasing);
    writeEndElement();
}

void PvXmlStreamWriter::writeBrush(const PvBrush &brush)
{
    // The reader applies the grey rule of old files when the second colour arrives, so "style"
    // must come first.
    writeStartElement(PvXmlKeywords::Brush);
    writeIntAttribute(PvXmlKeywords::Style, brush.style);
    switch (brush.style) {
    case PvBrush::SolidFill:
        writeColorAttribute(PvXmlKeywords::Color, brush.color);
        break;
    case PvBrush::PatternFill:
        writeIntAttribute(PvXmlKeywords::Pattern, brush.pattern);
        writeColorAttribute(PvXmlKeywords::Color, brush.color);
        writeColorAttribute(PvXmlKeywords::BkColor, brush.bkColor);
        break;
    case PvBrush::GradientFill:
        writeIntAttribute(PvXmlKeywords::Gradient, brush.gradient);
        writeColorAttribute(PvXmlKeywords::Color1, brush.color);
        writeColorAttribute(PvXmlKeywords::Color2, brush.bkColor);
        break;
    case PvBrush::TextureFill:
        // A texture keeps only the transparency of its colour.
        writeIntAttribute(PvXmlKeywords::Texture, brush.texture);
        writeIntAttribute(PvXmlKeywords::Alpha, brush.color.alpha());
        break;
    default:
        break;
    }
    writeEndElement();
}

void PvXmlStreamWriter::writePainterPath(const PvPolygonPath &path)
{
    writeStartElement(PvXmlKeywords::Points);
    const QPainterPath painterPath = path.painterPath();
    const int count = painterPath.elementCount();
    for (int i = 0; i < count; ++i)
        writePathPoint(painterPath.elementAt(i), path.nodeFlags(i) & (NodeSmooth | NodeSymmetric));
    writeEndElement();
}

void PvXmlStreamWriter::writePathPoint(const QPainterPath::Element &element, int flags)
{
    writeStartElement(PvXmlKeywords::Point);
    writeIntAttribute(PvXmlKeywords::Type, element.type);
    flags &= NodeSmooth | NodeSymmetric;
    if (flags != 0)
        writeIntAttribute(PvXmlKeywords::Flags, flags);
    writeLengthAttribute(PvXmlKeywords::X, element.x);
    writeLengthAttribute(PvXmlKeywords::Y, element.y);
    writeEndElement();
}

void PvXmlStreamWriter::writePixmap(const QPixmap &pixmap)
{
    writePixmapText(pixmapText(pixmap));
}

void PvXmlStreamWriter::writePixmapText(const QByteArray &base64)
{
    if (base64.isEmpty())
        return;
    writeStartElement(PvXmlKeywords::Data);
    // Base64 holds no character that needs a look.
    QXmlStreamWriter::writeCharacters(QString::fromLatin1(base64));
    writeEndElement();
}

QByteArray PvXmlStreamWriter::pixmapText(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return QByteArray();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!pixmap.save(&buffer, "PNG"))
        return QByteArray();
    return png.toBase64();
}

namespace Pv {

namespace {

// Tab, line feed and carriage return are the only controls XML 1.0 allows.
inline bool isForbiddenControl(ushort c)
{
    return c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D;
}

// The first character from which the text is not XML, or its size.
int firstForbidden(const QString &text)
{
    const ushort *p = text.utf16();
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const ushort c = p[i];
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (isForbiddenControl(c) || c == 0xFFFE || c == 0xFFFF)
            return i;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < size && QChar::isLowSurrogate(p[i + 1])) {
                ++i;
                continue;
            }
            return i;
        }
        if (QChar::isLowSurrogate(c))
            return i;
    }
    return size;
}

} // namespace

bool isXmlSafeText(const QString &text)
{
    return firstForbidden(text) == text.size();
}

QString xmlSafeText(const QString &text)
{
    int i = firstForbidden(text);
    const int size = text.size();
    if (i == size)
        return text;
    QString safe = text;
    QChar *p = safe.data();
    for (; i < size; ++i) {
        const ushort c = p[i].unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(p[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (isForbiddenControl(c) || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c))
            p[i] = QLatin1Char(' ');
    }
    return safe;
}

QString writeErrorString(const QIODevice *device)
{
    // A device without a message of its own answers Qt's default text, as a fresh one does: a
    // write that stopped short without an error of the system, as the last write onto a full
    // disk does.
    const QString own = device ? device->errorString() : QString();
    if (!own.isEmpty() && own != QBuffer().errorString())
        return own;
    return PvXmlStreamWriter::tr("Die Datei wurde nicht vollständig geschrieben; möglicherweise ist der "
                                 "Datenträger voll.");
}

QString lengthToString(double sceneUnits)
{
    const double mm = sceneUnits * mmPerSceneUnit;
    char text[32];
    char *end = text + sizeof text;
    if (const char *p = spellLength(mm, end))
        return QString::fromLatin1(p, int(end - p));
    return trimNumber(QString::number(mm, 'f', 3));
}

QString colorToString(const QColor &color)
{
    char text[9];
    spellColor(color, text);
    return QString::fromLatin1(text, int(sizeof text));
}

QString doubleToString(double value)
{
    return trimNumber(QString::number(value, 'g', 6));
}

QString trimNumber(QString text)
{
    if (!text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e'))
        || text.contains(QLatin1Char('E')))
        return text;
    int end = text.size();
    while (end > 1 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    if (end > 1 && text.at(end - 1) == QLatin1Char('.'))
        --end;
    text.truncate(end);
    return text;
}

} // namespace Pv
