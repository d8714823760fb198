/*
 * Creates, finds, saves and loads the guide lines of a page. Reading takes the visible flag first
 * and then builds one line for each matching child element; the line joins this container through
 * its constructor.
 */
#include "PvGuideLines.h"

#include "PvGuideLine.h"
#include "PvGuideLinesVisibleCommand.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

PvGuideLines::PvGuideLines(QObject *page, int id)
    : PvObjects(page, id)
{
}

PvObject *PvGuideLines::createObject(int id)
{
    return new PvGuideLine(this, id);
}

PvGuideLine *PvGuideLines::lineAt(int index) const
{
    return qobject_cast<PvGuideLine *>(objectAt(index));
}

PvGuideLinesVisibleCommand *PvGuideLines::visibleCommand()
{
    return new PvGuideLinesVisibleCommand(this, m_visible ? tr("Hilfslinien sichtbar") : tr("Hilfslinien unsichtbar"));
}

void PvGuideLines::writeXml(PvXmlStreamWriter &writer) const
{
    // Without lines the element is left out, and the visible flag with it.
    if (count() == 0)
        return;
    writer.writeStartElement(PvXmlKeywords::GuideLines);
    writer.writeBoolAttribute(PvXmlKeywords::Visible, m_visible);
    for (int i = 0; i < count(); ++i) {
        if (PvGuideLine *line = lineAt(i))
            line->writeXml(writer);
    }
    writer.writeEndElement();
}

void PvGuideLines::readXml(PvXmlStreamReader &reader)
{
    m_visible = reader.visibleAttribute();
    while (reader.readNextToken()) {
        if (reader.token() != PvXmlKeywords::GuideLine) {
            // Skips an unknown element with all its content, so that nested elements are not taken
            // for guide lines.
            reader.skipCurrentElement();
            continue;
        }
        // Lines already present count too. In an empty container the 1000th line is accepted and
        // the 1001st raises the error.
        if (count() >= MaxLines) {
            reader.raiseError(tr("Die Seite hat zu viele Hilfslinien."));
            break;
        }
        new PvGuideLine(this, reader);
    }
}
