/*
 * Holds a product's property ranges, references and category, reads and writes them as XML and
 * offers them through a product interface. The interface object keeps only a pointer to its block
 * and forwards each call to it. read() fills the members from child elements, and write() puts
 * them out again under one Product element.
 */
#include "PvProductContent.h"

#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

Interface *PvProductContent::I_Product::queryInterface(int interfaceId, bool createNew)
{
    return m_content->queryInterface(interfaceId, createNew);
}

QString PvProductContent::I_Product::category() const
{
    return m_content->category();
}

// The interface member stores this block's address, which is why the block cannot be copied: a
// copied member would still point to the old block.
PvProductContent::PvProductContent()
    : m_product(this)
{
}

Interface *PvProductContent::queryInterface(int, bool createNew)
{
    IProduct::interfaceId(); // the product id is taken on the first query
    // The new object also points back to this block, so the caller must not use it after the block
    // is gone.
    if (createNew)
        return new I_Product(this);
    return &m_product;
}

// Adds to the lists without clearing them, so a second call appends; a category replaces the
// earlier one. Missing attributes give "unknown" or 0.0, and the entry still counts as found.
bool PvProductContent::read(PvXmlStreamReader &reader)
{
    const QString unknown = QStringLiteral("unknown");
    bool found = false;
    while (reader.readNextToken()) {
        switch (reader.token()) {
        case PvXmlKeywords::PropertyRange: {
            PropertyRange range;
            range.property = reader.namedAttributeString(PvXmlKeywords::Property, unknown);
            range.minValue = reader.namedAttributeDouble(PvXmlKeywords::MinValue, 0.0);
            range.maxValue = reader.namedAttributeDouble(PvXmlKeywords::MaxValue, 0.0);
            m_propertyRanges.append(range);
            found = true;
            break;
        }
        case PvXmlKeywords::Reference:
            m_references.append(reader.namedAttributeString(PvXmlKeywords::Code, unknown));
            found = true;
            break;
        case PvXmlKeywords::Category:
            m_category = reader.namedAttributeString(PvXmlKeywords::ProductName, unknown);
            found = true;
            break;
        default:
            break;
        }
        // Runs for known and unknown elements alike, and after the attributes are read, because it
        // moves the reader to the element's end.
        reader.skipCurrentElement();
    }
    return found;
}

void PvProductContent::write(PvXmlStreamWriter &writer) const
{
    writer.writeStartElement(PvXmlKeywords::Product);
    for (const PropertyRange &range : m_propertyRanges) {
        writer.writeStartElement(PvXmlKeywords::PropertyRange);
        writer.writeStringAttribute(PvXmlKeywords::Property, range.property);
        writer.writeDoubleAttribute(PvXmlKeywords::MinValue, range.minValue);
        writer.writeDoubleAttribute(PvXmlKeywords::MaxValue, range.maxValue);
        writer.writeEndElement();
    }
    for (const QString &code : m_references) {
        writer.writeStartElement(PvXmlKeywords::Reference);
        writer.writeStringAttribute(PvXmlKeywords::Code, code);
        writer.writeEndElement();
    }
    // Tests for presence, not content: a category set to an empty string is still written, though
    // category() returns the same for both cases.
    if (m_category) {
        writer.writeStartElement(PvXmlKeywords::Category);
        writer.writeStringAttribute(PvXmlKeywords::ProductName, *m_category);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}
