#pragma once

#include "DocumentProperties.h"

class PvXmlStreamReader;
class PvXmlStreamWriter;

// The document's own properties record: the descriptive data in the native format.
class PvDocumentProperties : public DocumentProperties
{
public:
    PvDocumentProperties();

    QMap<QString, int> defaultCustomProperties() const override;

    // The "properties" element, or nothing for an empty record.
    void write(PvXmlStreamWriter &writer) const;
    // Called on the start of "properties"; fields the element does not mention keep their values.
    void read(PvXmlStreamReader &reader);
};
