/*
 * Turns an XML document into a flat list of events and plays that list back through a plain
 * QXmlStreamWriter. xmlEvents does the parsing once, ahead of time, so a timed bareWrite pass
 * contains only writer calls. The list keeps document order, and the nesting lies solely in the
 * order of start and end events.
 */
#pragma once

#include <QIODevice>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

// The baseline of the save benchmarks: the saved XML as a list of writer calls, so that a bare
// QXmlStreamWriter pass writes exactly the same elements.
namespace PvBench {

struct XmlEvent
{
    enum Type { Start, End, Characters, Cdata };
    Type type;
    // The element name for Start, the text itself for Characters and Cdata, empty for End.
    QString name;
    QXmlStreamAttributes attributes;
};

inline std::vector<XmlEvent> xmlEvents(const QByteArray &xml)
{
    std::vector<XmlEvent> events;
    QXmlStreamReader reader(xml);
    // A parse error also ends the loop, and the events read up to there are returned.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            events.push_back({XmlEvent::Start, reader.name().toString(), reader.attributes()});
            break;
        case QXmlStreamReader::EndElement: events.push_back({XmlEvent::End, QString(), {}}); break;
        case QXmlStreamReader::Characters:
            // Whitespace between elements is dropped, since an indenting writer makes its own.
            if (!reader.isWhitespace())
                events.push_back({reader.isCDATA() ? XmlEvent::Cdata : XmlEvent::Characters,
                                  reader.text().toString(), {}});
            break;
        default: break;
        }
    }
    return events;
}

inline void bareWrite(QIODevice *device, const std::vector<XmlEvent> &events, bool indented)
{
    QXmlStreamWriter writer(device);
    writer.setAutoFormatting(indented);
    writer.setAutoFormattingIndent(1);
    writer.writeStartDocument();
    for (const XmlEvent &event : events) {
        switch (event.type) {
        case XmlEvent::Start:
            writer.writeStartElement(event.name);
            writer.writeAttributes(event.attributes);
            break;
        // The writer remembers its open elements, so an end event needs no name.
        case XmlEvent::End: writer.writeEndElement(); break;
        case XmlEvent::Characters: writer.writeCharacters(event.name); break;
        case XmlEvent::Cdata: writer.writeCDATA(event.name); break;
        }
    }
    writer.writeEndDocument();
}

} // namespace PvBench
