/*
 * Holds the values of a page's drawing frame, compares two frames and carries one through XML as a
 * single element with attributes only. writeXml and readXml use the same keywords and matching
 * length, colour and integer conversions, so an attribute added to one needs its counterpart in
 * the other. The colour names take no part in the comparison or the XML.
 */
#include "PvPageFrame.h"

#include "PvProcessValues.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QtMath>

// The grey's name follows Pv::language as it is at construction; a later change of language leaves
// existing frames as they are.
PvPageFrame::PvPageFrame()
    : lineColorName(Pv::language == QLatin1String("de") ? QStringLiteral("Grau") : QStringLiteral("Grey"))
    , backgroundColorName(QStringLiteral("Transparent"))
{
}

bool PvPageFrame::operator==(const PvPageFrame &other) const
{
    // qFuzzyCompare is relative, to about 12 digits: 30.0 equals 30.00000000001, but a length of 0
    // equals only 0, however small the other value is.
    return type == other.type && qFuzzyCompare(borderLeft, other.borderLeft)
           && qFuzzyCompare(borderTop, other.borderTop) && qFuzzyCompare(borderRight, other.borderRight)
           && qFuzzyCompare(borderBottom, other.borderBottom) && qFuzzyCompare(frameWidth, other.frameWidth)
           && qFuzzyCompare(sectorSize, other.sectorSize) && sectorLines == other.sectorLines
           && lineColor == other.lineColor && qFuzzyCompare(lineWidth, other.lineWidth)
           && backgroundColor == other.backgroundColor && logoPos == other.logoPos;
}

void PvPageFrame::writeXml(PvXmlStreamWriter &writer) const
{
    writer.writeStartElement(PvXmlKeywords::Frame);
    writer.writeIntAttribute(PvXmlKeywords::Type, type);
    writer.writeLengthAttribute(PvXmlKeywords::BorderLeft, borderLeft);
    writer.writeLengthAttribute(PvXmlKeywords::BorderTop, borderTop);
    writer.writeLengthAttribute(PvXmlKeywords::BorderRight, borderRight);
    writer.writeLengthAttribute(PvXmlKeywords::BorderBottom, borderBottom);
    writer.writeLengthAttribute(PvXmlKeywords::FrameWidth, frameWidth);
    writer.writeLengthAttribute(PvXmlKeywords::SectorSize, sectorSize);
    writer.writeIntAttribute(PvXmlKeywords::SectorLines, sectorLines ? 1 : 0);
    writer.writeColorAttribute(PvXmlKeywords::LineColor, lineColor);
    writer.writeLengthAttribute(PvXmlKeywords::LineWidth, lineWidth);
    writer.writeColorAttribute(PvXmlKeywords::BackgroundColor, backgroundColor);
    writer.writeIntAttribute(PvXmlKeywords::LogoPos, logoPos);
    writer.writeEndElement();
}

void PvPageFrame::readXml(PvXmlStreamReader &reader)
{
    {
        // Taken before the reader moves on, since the attributes belong to the current start
        // element. The local copy also keeps alive the strings that each QStringRef value points
        // into.
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QStringRef value = attribute.value();
            // Dispatch by token makes the order of the attributes irrelevant, and an unknown one
            // is passed over.
            switch (Pv::xmlKeywords.token(attribute.name())) {
            case PvXmlKeywords::Type: type = reader.toInt(value); break;
            case PvXmlKeywords::LogoPos: logoPos = reader.toInt(value); break;
            case PvXmlKeywords::BorderLeft: borderLeft = reader.toLength(value); break;
            case PvXmlKeywords::BorderTop: borderTop = reader.toLength(value); break;
            case PvXmlKeywords::BorderRight: borderRight = reader.toLength(value); break;
            case PvXmlKeywords::BorderBottom: borderBottom = reader.toLength(value); break;
            case PvXmlKeywords::FrameWidth: frameWidth = reader.toLength(value); break;
            case PvXmlKeywords::SectorSize: sectorSize = reader.toLength(value); break;
            case PvXmlKeywords::LineWidth: lineWidth = reader.toLength(value); break;
            // Written as 1 or 0, but any non-zero number reads as true.
            case PvXmlKeywords::SectorLines: sectorLines = reader.toInt(value) != 0; break;
            case PvXmlKeywords::LineColor: lineColor = reader.toColor(value); break;
            case PvXmlKeywords::BackgroundColor: backgroundColor = reader.toColor(value); break;
            default: break;
            }
        }
    }
    // Moves to the frame's end tag, past any child elements, so that the caller can go on with the
    // next sibling.
    reader.skipCurrentElement();
}
