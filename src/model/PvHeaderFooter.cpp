/*
 * Stores which field appears in each of the five places of a header or footer, together with the
 * font, and turns field codes into text. A place holds an integer code, with 0 for an empty place.
 * The codes are saved and loaded as plain numbers, and PvPageFieldText resolves one to its text
 * for a given page at the moment of the call.
 */
#include "PvHeaderFooter.h"

#include "PvApplication.h"
#include "PvDocument.h"
#include "PvFont.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QtMath>

namespace {

// Relative comparison to about one part in 10^12. Unlike a division it copes with zero: 0 equals 0
// but no other size.
bool fuzzyEqual(double a, double b)
{
    return qAbs(a - b) * 1000000000000. <= qMin(qAbs(a), qAbs(b));
}

} // namespace

PvHeaderFooter::PvHeaderFooter(int kind)
    : kind(kind)
    , fontFamily(PvFont::defaultFamily())
    , colorName(Pv::language == QLatin1String("de") ? QStringLiteral("Grau") : QStringLiteral("Grey"))
{
}

// kind and colorName are not compared, so a header and a footer with the same places, font and
// colour are equal.
bool PvHeaderFooter::operator==(const PvHeaderFooter &other) const
{
    return entireLeft == other.entireLeft && left == other.left && center == other.center
           && right == other.right && entireRight == other.entireRight
           && fontFamily == other.fontFamily && fuzzyEqual(fontSize, other.fontSize)
           && color == other.color;
}

bool PvHeaderFooter::isUsed() const
{
    return entireLeft != 0 || left != 0 || center != 0 || right != 0 || entireRight != 0;
}

void PvHeaderFooter::writeXml(PvXmlStreamWriter &writer) const
{
    // Font and colour alone do not make an element: with all five places empty they are not saved.
    if (!isUsed())
        return;
    writer.writeStartElement(kind == Header ? PvXmlKeywords::Header : PvXmlKeywords::Footer);
    writer.writeIntAttribute(PvXmlKeywords::EntireLeft, entireLeft);
    writer.writeIntAttribute(PvXmlKeywords::Left, left);
    writer.writeIntAttribute(PvXmlKeywords::Center, center);
    writer.writeIntAttribute(PvXmlKeywords::Right, right);
    writer.writeIntAttribute(PvXmlKeywords::EntireRight, entireRight);
    writer.writeStringAttribute(PvXmlKeywords::FontName, fontFamily);
    writer.writeDoubleAttribute(PvXmlKeywords::FontSize, fontSize);
    writer.writeColorAttribute(PvXmlKeywords::FontColor, color);
    writer.writeEndElement();
}

// The caller picks the object for the element, as kind is not read here. Missing attributes keep
// their present values, and codes are stored unchecked because PvPageFieldText answers an unknown
// one with an empty string.
void PvHeaderFooter::readXml(PvXmlStreamReader &reader)
{
    {
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QStringRef value = attribute.value();
            switch (Pv::xmlKeywords.token(attribute.name())) {
            case PvXmlKeywords::EntireLeft: entireLeft = reader.toInt(value); break;
            case PvXmlKeywords::Left: left = reader.toInt(value); break;
            case PvXmlKeywords::Center: center = reader.toInt(value); break;
            case PvXmlKeywords::Right: right = reader.toInt(value); break;
            case PvXmlKeywords::EntireRight: entireRight = reader.toInt(value); break;
            case PvXmlKeywords::FontName: fontFamily = value.toString(); break;
            case PvXmlKeywords::FontSize:
                // Caps the size only from above: 5000 becomes 999.
                fontSize = qMin(reader.toDouble(value), double(PvFont::maxPointSize));
                break;
            case PvXmlKeywords::FontColor: color = reader.toColor(value); break;
            default: break;
            }
        }
    }
    reader.skipCurrentElement();
}

// Works in two stages. The first switch handles fields that need no document or have their own
// answer without one; the second reads the document's properties and is reached only with a
// document. A null page, or one whose container is no document, counts as having no document.
QString PvPageFieldText(int code, PvPage *page)
{
    PvDocument *document = page ? qobject_cast<PvDocument *>(page->container()) : nullptr;
    switch (code) {
    case FieldProduct:
        return QStringLiteral("%1™ ").arg(QCoreApplication::applicationName())
               + QCoreApplication::applicationVersion()
               + PvHeaderFooter::tr(" – Verfahrensfließbilder einfach gezeichnet");
    case FieldCopyright:
        return PvHeaderFooter::tr("Copyright © %1 Dolvo Kesk").arg(PvApplication::copyrightYear());
    case FieldPage:
        if (!document)
            return QString();
        // index() counts from 0, so the third of seven pages gives "Seite 3 von 7".
        return PvHeaderFooter::tr("Seite %1 von %2").arg(page->index() + 1).arg(document->count());
    case FieldFileName:
        // A document that has no file name yet gets the same placeholder as a missing document.
        if (!document || document->fileName().isEmpty())
            return PvHeaderFooter::tr("Unbenannt");
        return QFileInfo(document->fileName()).fileName();
    case FieldFilePath:
        if (!document || document->fileName().isEmpty())
            return PvHeaderFooter::tr("Unbenannt");
        // The name is returned as the document holds it, while FieldFileName cuts off the
        // directories.
        return document->fileName();
    case FieldDate:
        // The clock is read at each call, so the text follows the day of output and not the day of
        // saving.
        return QDate::currentDate().toString(Qt::ISODate);
    case FieldDateTime:
        return QDateTime::currentDateTime().toString(Qt::ISODate);
    default:
        break;
    }
    // Guards the reference below, which needs a document. The remaining fields are empty without
    // one.
    if (!document)
        return QString();
    const PvDocumentProperties &properties = document->properties();
    switch (code) {
    case FieldAuthor: return properties.author();
    case FieldInitials: return properties.initials();
    case FieldAddress: return properties.address();
    case FieldEMail: return properties.eMail();
    case FieldCompany: return properties.company();
    case FieldTitle: return properties.title();
    default: return QString();
    }
}
