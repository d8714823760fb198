/*
 * Keeps a page's layers, creating the first one itself, and stores them together with the current
 * index. Reading fills existing layers first, creates more as needed, then adjusts the count and
 * selects the current one.
 */
#include "PvLayers.h"

#include "PvLayer.h"
#include "PvLayersOrderCommand.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

PvLayers::PvLayers(QObject *page, int id)
    : PvObjects(page, id)
{
    // Id 5 gives the first layer id 6; an id of 0 is passed on as 0.
    createObject(id != 0 ? id + 1 : 0);
    setCurrentIndex(0);
}

PvObject *PvLayers::createObject(int id)
{
    return new PvLayer(this, id);
}

PvLayer *PvLayers::layerAt(int index) const
{
    return qobject_cast<PvLayer *>(objectAt(index));
}

PvLayer *PvLayers::currentLayer() const
{
    return qobject_cast<PvLayer *>(currentObject());
}

PvLayersOrderCommand *PvLayers::orderCommand()
{
    return new PvLayersOrderCommand(this, tr("Ebenenreihenfolge ändern"));
}

void PvLayers::writeXml(PvXmlStreamWriter &writer) const
{
    // A page with nothing but its default layer stores no layers at all.
    if (count() == 0 || (count() == 1 && layerAt(0)->isDefault()))
        return;
    writer.writeStartElement(PvXmlKeywords::Layers);
    writer.writeIntAttribute(PvXmlKeywords::Current, currentIndex());
    for (int i = 0; i < count(); ++i) {
        if (PvLayer *layer = layerAt(i))
            layer->writeXml(writer);
    }
    writer.writeEndElement();
}

void PvLayers::readXml(PvXmlStreamReader &reader)
{
    // The attribute belongs to the enclosing element, so it is read before readNextToken moves on.
    const int current = reader.currentAttribute();
    int n = 0;
    while (reader.readNextToken()) {
        if (reader.token() != PvXmlKeywords::Layer) {
            reader.skipCurrentElement();
            continue;
        }
        if (n >= MaxLayers) {
            reader.raiseError(tr("Die Seite hat zu viele Ebenen."));
            break;
        }
        // Layers the page already has are reused and keep their ids.
        if (n < count())
            layerAt(n)->readAttributes(reader);
        else
            new PvLayer(this, reader);
        ++n;
    }
    // At least n layers exist by now, so this can only drop surplus ones the page had before
    // reading.
    setCount(n);
    if (count() == 0) {
        createObject(0);
        setCurrentIndex(0);
    } else {
        // Set last, because the index refers to the finished list.
        setCurrentIndex(current);
    }
}
