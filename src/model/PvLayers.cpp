#include "PvLayers.h"

#include "PvLayer.h"

PvLayers::PvLayers(QObject *page, int id)
    : PvObjects(page, id)
{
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
