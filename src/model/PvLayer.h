#pragma once

#include "PvObject.h"

class PvLayerCreateCommand;
class PvLayerDeleteCommand;
class PvLayerPropertiesCommand;
class PvLayers;
class PvXmlStreamReader;
class PvXmlStreamWriter;

// The description and the six flags of a layer, copied whole by the layer commands.
struct PvLayerProperties
{
    QString info;
    bool visible = true;
    bool locked = false;
    bool printable = true;
    bool autoInvisible = false; // shown only while it is the current layer
    bool autoLocked = false;    // editable only while it is the current layer
    bool autoGray = false;      // drawn greyed while hidden or locked, also for not being current

    bool operator==(const PvLayerProperties &other) const;
    bool operator!=(const PvLayerProperties &other) const { return !(*this == other); }
};

// One layer of a page. Items refer to it by its index in the page's layer container.
class PvLayer : public PvObject
{
    Q_OBJECT
public:
    explicit PvLayer(PvLayers *layers, int id = 0);
    PvLayer(PvLayers *layers, PvXmlStreamReader &reader);

    QString typeName() const override;
    // The page that holds the layer's container, for every kind of command.
    PvRegisteredObject *relatedObject(int kind) override;
    // The flags that only matter while other layers are current are not looked at.
    bool isDefault() const override;

    // Command factories; nothing is pushed. The properties commands record the layer as it is
    // now, so the caller builds them, changes the layer, then pushes them; the toggles' texts
    // therefore name the state after the change.
    PvLayerCreateCommand *createAppendCommand();
    PvLayerCreateCommand *createInsertCommand();
    PvLayerDeleteCommand *createDeleteCommand();
    PvLayerPropertiesCommand *propertiesCommand();
    PvLayerPropertiesCommand *visibleCommand();
    PvLayerPropertiesCommand *lockCommand();
    PvLayerPropertiesCommand *printableCommand();

    void readAttributes(PvXmlStreamReader &reader);
    void writeXml(PvXmlStreamWriter &writer) const;

    const PvLayerProperties &properties() const { return m_properties; }
    void setProperties(const PvLayerProperties &properties) { m_properties = properties; }

    QString info() const { return m_properties.info; }
    void setInfo(const QString &info) { m_properties.info = info; }
    bool isVisible() const { return m_properties.visible; }
    void setVisible(bool on) { m_properties.visible = on; }
    bool isLocked() const { return m_properties.locked; }
    void setLocked(bool on) { m_properties.locked = on; }
    bool isPrintable() const { return m_properties.printable; }
    void setPrintable(bool on) { m_properties.printable = on; }
    bool autoInvisible() const { return m_properties.autoInvisible; }
    void setAutoInvisible(bool on) { m_properties.autoInvisible = on; }
    bool autoLocked() const { return m_properties.autoLocked; }
    void setAutoLocked(bool on) { m_properties.autoLocked = on; }
    bool autoGray() const { return m_properties.autoGray; }
    void setAutoGray(bool on) { m_properties.autoGray = on; }

private:
    PvLayerProperties m_properties;
};
