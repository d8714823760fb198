#include "PvLayer.h"

#include "PvLayers.h"

bool PvLayerProperties::operator==(const PvLayerProperties &other) const
{
    return info == other.info && visible == other.visible && locked == other.locked
           && printable == other.printable && autoInvisible == other.autoInvisible
           && autoLocked == other.autoLocked && autoGray == other.autoGray;
}

PvLayer::PvLayer(PvLayers *layers, int id)
    : PvObject(layers, id)
{
    makeUniqueName();
}

PvLayer::PvLayer(PvLayers *layers, PvXmlStreamReader &reader)
    : PvObject(layers, 0)
{
    makeUniqueName();
    readAttributes(reader);
}

QString PvLayer::typeName() const
{
    return tr("Ebene");
}

PvRegisteredObject *PvLayer::relatedObject(int)
{
    PvObjects *layers = container();
    return layers ? qobject_cast<PvRegisteredObject *>(layers->parent()) : nullptr;
}

bool PvLayer::isDefault() const
{
    return index() == 0 && m_properties.visible && !m_properties.locked && m_properties.printable
           && m_properties.info.isEmpty() && hasDefaultName();
}

void PvLayer::readAttributes(PvXmlStreamReader &) {}
void PvLayer::writeXml(PvXmlStreamWriter &) const {}
