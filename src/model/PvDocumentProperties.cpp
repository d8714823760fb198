/*
 * Carries a drawing's descriptive data to and from the "properties" element of the native XML.
 * Writing puts out the fixed text fields first, then the custom properties and the custom names as
 * two separate lists. Reading dispatches on the token of each child element, so it does not depend
 * on that order. Both directions share the caller's stream object and its position, so each start
 * element written needs its end, and each element read must be consumed whole before the next
 * token is fetched.
 */
#include "PvDocumentProperties.h"

#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

PvDocumentProperties::PvDocumentProperties()
{
    // The base constructor could only reach its own defaults.
    setCustomNames(defaultCustomProperties());
}

QMap<QString, int> PvDocumentProperties::defaultCustomProperties() const
{
    // The qualified call bypasses virtual dispatch; without the class name this override would
    // call itself without end.
    return DocumentProperties::defaultCustomProperties();
}

void PvDocumentProperties::write(PvXmlStreamWriter &writer) const
{
    if (isEmpty())
        return;
    writer.writeStartElement(PvXmlKeywords::Properties);
    writer.writeStringElement(PvXmlKeywords::Title, title(), true);
    writer.writeStringElement(PvXmlKeywords::Keywords, keywords(), true);
    writer.writeStringElement(PvXmlKeywords::Author, author(), true);
    writer.writeStringElement(PvXmlKeywords::Initials, initials(), true);
    writer.writeStringElement(PvXmlKeywords::Address, address(), true);
    writer.writeStringElement(PvXmlKeywords::EMail, eMail(), true);
    writer.writeStringElement(PvXmlKeywords::Company, company(), true);
    writer.writeStringElement(PvXmlKeywords::Comment, comment(), true);

    const QList<CustomProperty> properties = customProperties();
    if (!properties.isEmpty()) {
        writer.writeStartElement(PvXmlKeywords::CustomProperties);
        for (const CustomProperty &property : properties) {
            writer.writeStartElement(PvXmlKeywords::CustomProperty);
            writer.writeStringAttribute(PvXmlKeywords::Name, property.name);
            writer.writeIntAttribute(PvXmlKeywords::Type, property.type);
            writer.writeStringAttribute(PvXmlKeywords::Value, property.value);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }

    // The defined names travel with the properties that use them, and whenever they were changed.
    const QMap<QString, int> names = customNames();
    // Unchanged defaults can be left out when no property is set: a new record already starts with
    // them, and read() touches the names only if the element is present. One custom property is
    // enough to write the full list, defaults included.
    if (!properties.isEmpty() || names != defaultCustomProperties()) {
        writer.writeStartElement(PvXmlKeywords::CustomNames);
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            if (it.key().isEmpty())
                continue;
            writer.writeStartElement(PvXmlKeywords::CustomName);
            writer.writeStringAttribute(PvXmlKeywords::Name, it.key());
            writer.writeIntAttribute(PvXmlKeywords::Type, it.value());
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

namespace {

// Two attribute names are accepted for a name on reading, while write() uses only Name. If an
// element carries both, the later attribute wins.
bool isName(int token)
{
    return token == PvXmlKeywords::Name || token == PvXmlKeywords::ProductName;
}

// Expects the reader on the start of the list. Entries keep their file order, and duplicates or
// entries without a name are kept too, unlike in readCustomNames().
QList<CustomProperty> readCustomProperties(PvXmlStreamReader &reader)
{
    QList<CustomProperty> properties;
    while (reader.readNextToken()) {
        if (reader.token() != PvXmlKeywords::CustomProperty) {
            reader.skipCurrentElement();
            continue;
        }
        CustomProperty property;
        {
            // The attributes belong to the current start element, so they are taken before
            // skipCurrentElement() moves the reader past it.
            const QXmlStreamAttributes attrs = reader.attributes();
            for (const QXmlStreamAttribute &attr : attrs) {
                const int token = Pv::xmlKeywords.token(attr.name());
                if (isName(token))
                    property.name = attr.value().toString();
                else if (token == PvXmlKeywords::Type)
                    property.type = reader.toInt(attr.value());
                else if (token == PvXmlKeywords::Value)
                    property.value = attr.value().toString();
            }
        }
        reader.skipCurrentElement();
        properties.append(property);
    }
    return properties;
}

QMap<QString, int> readCustomNames(PvXmlStreamReader &reader)
{
    QMap<QString, int> names;
    while (reader.readNextToken()) {
        if (reader.token() != PvXmlKeywords::CustomName) {
            reader.skipCurrentElement();
            continue;
        }
        QString name;
        // An entry without a type attribute counts as text.
        int type = TextPropertyType;
        {
            const QXmlStreamAttributes attrs = reader.attributes();
            for (const QXmlStreamAttribute &attr : attrs) {
                const int token = Pv::xmlKeywords.token(attr.name());
                if (isName(token))
                    name = attr.value().toString();
                else if (token == PvXmlKeywords::Type)
                    type = reader.toInt(attr.value());
            }
        }
        reader.skipCurrentElement();
        // Nameless entries and those of NoPropertyType are dropped. A name that occurs twice keeps
        // the type of its last entry, since insert() replaces the value.
        if (!name.isEmpty() && type != NoPropertyType)
            names.insert(name, type);
    }
    return names;
}

} // namespace

// Returns no result: on a broken stream the loop ends, the fields read so far stay set and the
// error remains with the reader.
void PvDocumentProperties::read(PvXmlStreamReader &reader)
{
    while (reader.readNextToken()) {
        switch (reader.token()) {
        case PvXmlKeywords::Title: setTitle(reader.readStringElement()); break;
        case PvXmlKeywords::Keywords: setKeywords(reader.readStringElement()); break;
        case PvXmlKeywords::Author: setAuthor(reader.readStringElement()); break;
        case PvXmlKeywords::Initials: setInitials(reader.readStringElement()); break;
        case PvXmlKeywords::Address: setAddress(reader.readStringElement()); break;
        case PvXmlKeywords::EMail: setEMail(reader.readStringElement()); break;
        case PvXmlKeywords::Company: setCompany(reader.readStringElement()); break;
        case PvXmlKeywords::Comment: setComment(reader.readStringElement()); break;
        case PvXmlKeywords::CustomProperties: setCustomProperties(readCustomProperties(reader)); break;
        case PvXmlKeywords::CustomNames: setCustomNames(readCustomNames(reader)); break;
        // Unknown elements are skipped with everything inside them; otherwise a nested "title",
        // say, would be taken for the document's own.
        default: reader.skipCurrentElement(); break;
        }
    }
}
