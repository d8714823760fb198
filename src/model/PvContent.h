#pragma once

#include "InterfaceProvider.h"

class PvXmlStreamReader;
class PvXmlStreamWriter;

// A block of data that an item carries in its "contents" element; it has no effect on drawing.
class PvContent : public InterfaceProvider
{
public:
    // Called on the block's start element; true when the block holds anything worth keeping.
    virtual bool read(PvXmlStreamReader &reader) = 0;
    virtual void write(PvXmlStreamWriter &writer) const = 0;
};
