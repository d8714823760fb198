#pragma once

#include "PvObjects.h"

class PvLayer;
class PvLayersOrderCommand;
class PvXmlStreamReader;
class PvXmlStreamWriter;

// The ordered layers of a page with the current layer, the one new items go to. It always holds
// at least one layer after construction and after reading.
class PvLayers : public PvObjects
{
    Q_OBJECT
public:
    // A page with more layers is refused when read: far beyond any drawing, and every layer
    // read checks its name against all before it.
    enum { MaxLayers = 1000 };

    // With an explicit id the first layer takes id + 1, so a re-created page gets its old ids back.
    explicit PvLayers(QObject *page, int id = 0);

    PvObject *createObject(int id) override;

    PvLayer *layerAt(int index) const;
    PvLayer *currentLayer() const;

    // The caller builds it, reorders the layers, then pushes it.
    PvLayersOrderCommand *orderCommand();

    void writeXml(PvXmlStreamWriter &writer) const;
    void readXml(PvXmlStreamReader &reader);
};
