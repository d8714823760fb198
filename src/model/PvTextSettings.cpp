/*
 * Holds three process-wide text settings, resets them before a read and lets settings elements
 * replace them. Resetting and reading change the shared values, while writing takes the program's
 * own constants, so what was read earlier never shows up in the output.
 */
#include "PvTextSettings.h"

#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

namespace {

// The margins the text item lays out with, in scene units.
constexpr double ownMarginLeft = 2.0;
constexpr double ownMarginTop = 0.0;

} // namespace

namespace Pv {

double textMarginLeft = 0.0;
double textMarginTop = 0.0;
QString textFontSizeUnit = QStringLiteral("pt");

void resetTextSettings(bool wholeDocument)
{
    if (wholeDocument) {
        textMarginLeft = 0.0;
        textMarginTop = 0.0;
        textFontSizeUnit = QStringLiteral("pt");
    } else {
        textMarginLeft = ownMarginLeft;
        textMarginTop = ownMarginTop;
        textFontSizeUnit = defaultFontSizeUnit();
    }
}

QString defaultFontSizeUnit()
{
    return QStringLiteral("px");
}

void writeTextSettings(PvXmlStreamWriter &writer)
{
    writer.writeLengthElement(PvXmlKeywords::TextMarginLeft, ownMarginLeft);
    writer.writeLengthElement(PvXmlKeywords::TextMarginTop, ownMarginTop);
    writer.writeStringElement(PvXmlKeywords::TextFontSizeUnit, defaultFontSizeUnit(), false);
}

bool readTextSettings(PvXmlStreamReader &reader)
{
    switch (reader.token()) {
    // Lengths stand in the file as millimetres and arrive as scene units, four to the millimetre:
    // 0.5 becomes 2.0.
    case PvXmlKeywords::TextMarginLeft: textMarginLeft = reader.readLengthElement(); return true;
    case PvXmlKeywords::TextMarginTop: textMarginTop = reader.readLengthElement(); return true;
    case PvXmlKeywords::TextFontSizeUnit: textFontSizeUnit = reader.readStringElement(); return true;
    // Nothing is consumed here, so the caller still has to handle or skip the element.
    default: return false;
    }
}

} // namespace Pv
