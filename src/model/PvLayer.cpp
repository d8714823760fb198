/*
 * Holds a layer's description and flags in a single record, which the commands copy whole and the
 * XML code handles attribute by attribute. Both constructors first give the layer a unique name;
 * the reading one then lets the element override name and flags. The properties factories capture
 * the present state, so they have to be called before the change they describe. Setters and
 * reading do not refresh the page's items; the layer commands do that when they restore.
 */
#include "PvLayer.h"

#include "PvCommandIds.h"
#include "PvLayerDeleteCommand.h"
#include "PvLayerPropertiesCommand.h"
#include "PvLayers.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

// The layer's name is not part of the record, so a caller looking for changes has to compare it
// separately, as PvLayerPropertiesCommand::hasEffect does.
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
    // Names the layer in case the element has no name; a name attribute replaces this one in
    // readAttributes.
    makeUniqueName();
    readAttributes(reader);
}

QString PvLayer::typeName() const
{
    return tr("Ebene");
}

PvRegisteredObject *PvLayer::relatedObject(int)
{
    // The path is layer, container, page; the result is null without a container or when the
    // container's parent is no registered object.
    PvObjects *layers = container();
    return layers ? qobject_cast<PvRegisteredObject *>(layers->parent()) : nullptr;
}

bool PvLayer::isDefault() const
{
    // PvLayers::writeXml does not store a lone layer that passes, so a new property that must
    // survive saving on its own belongs in this test.
    return index() == 0 && m_properties.visible && !m_properties.locked && m_properties.printable
           && m_properties.info.isEmpty() && hasDefaultName();
}

PvLayerCreateCommand *PvLayer::createAppendCommand()
{
    return new PvLayerCreateCommand(this, tr("Ebene anfügen"));
}

PvLayerCreateCommand *PvLayer::createInsertCommand()
{
    return new PvLayerCreateCommand(this, tr("Ebene einfügen"));
}

PvLayerDeleteCommand *PvLayer::createDeleteCommand()
{
    return new PvLayerDeleteCommand(this);
}

PvLayerPropertiesCommand *PvLayer::propertiesCommand()
{
    return new PvLayerPropertiesCommand(this, Pv::LayerPropertiesCommandId,
                                        tr("Eigenschaften von %1").arg(displayName()));
}

PvLayerPropertiesCommand *PvLayer::visibleCommand()
{
    // The trailing blank of the first text is the program's own.
    const QString text = isVisible() ? tr("%1 unsichtbar ") : tr("%1 sichtbar");
    return new PvLayerPropertiesCommand(this, Pv::LayerVisibleCommandId, text.arg(displayName()));
}

PvLayerPropertiesCommand *PvLayer::lockCommand()
{
    const QString text = isLocked() ? tr("%1 entriegeln") : tr("%1 verriegeln");
    return new PvLayerPropertiesCommand(this, Pv::LayerLockedCommandId, text.arg(displayName()));
}

PvLayerPropertiesCommand *PvLayer::printableCommand()
{
    const QString text = isPrintable() ? tr("%1 nicht druckbar") : tr("%1 druckbar");
    return new PvLayerPropertiesCommand(this, Pv::LayerPrintableCommandId, text.arg(displayName()));
}

void PvLayer::readAttributes(PvXmlStreamReader &reader)
{
    {
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QStringRef value = attribute.value();
            switch (Pv::xmlKeywords.token(attribute.name())) {
            // Both attributes set the name, so the later one wins; an empty value makes setName
            // fall back to a unique default name.
            case PvXmlKeywords::Name:
            case PvXmlKeywords::ProductName: setName(value.toString()); break;
            case PvXmlKeywords::Info: m_properties.info = value.toString(); break;
            case PvXmlKeywords::Visible: m_properties.visible = reader.toInt(value) != 0; break;
            case PvXmlKeywords::Locked: m_properties.locked = reader.toInt(value) != 0; break;
            case PvXmlKeywords::Printable: m_properties.printable = reader.toInt(value) != 0; break;
            case PvXmlKeywords::AutoInvisible: m_properties.autoInvisible = reader.toInt(value) != 0; break;
            case PvXmlKeywords::AutoLocked: m_properties.autoLocked = reader.toInt(value) != 0; break;
            case PvXmlKeywords::AutoGray: m_properties.autoGray = reader.toInt(value) != 0; break;
            default: break;
            }
        }
    }
    // Moves past the layer's end tag, so that the loop in PvLayers::readXml goes on with the next
    // sibling.
    reader.skipCurrentElement();
}

void PvLayer::writeXml(PvXmlStreamWriter &writer) const
{
    // A default name depends on language and position, so it is passed as an empty string: "Ebene
    // 2" at index 1 is such a name, at index 0 it is not.
    writer.writeNamedStartElement(PvXmlKeywords::Layer, hasDefaultName() ? QString() : name());
    writer.writeBoolAttribute(PvXmlKeywords::Visible, m_properties.visible);
    writer.writeBoolAttribute(PvXmlKeywords::Locked, m_properties.locked);
    writer.writeBoolAttribute(PvXmlKeywords::Printable, m_properties.printable);
    writer.writeBoolAttribute(PvXmlKeywords::AutoInvisible, m_properties.autoInvisible);
    writer.writeBoolAttribute(PvXmlKeywords::AutoLocked, m_properties.autoLocked);
    writer.writeBoolAttribute(PvXmlKeywords::AutoGray, m_properties.autoGray);
    writer.writeStringAttribute(PvXmlKeywords::Info, m_properties.info);
    writer.writeEndElement();
}
