#pragma once

#include "PvLayer.h"
#include "PvObjectPropertiesCommand.h"

// Name, description and flags of a layer. The id (17 properties, 18 visible, 19 locked,
// 20 printable) comes from the factory, so that repeated toggles of one layer merge.
class PvLayerPropertiesCommand : public PvObjectPropertiesCommand
{
public:
    PvLayerPropertiesCommand(PvLayer *layer, int commandId, const QString &text);

    int id() const override { return m_commandId; }
    bool hasEffect() const override;
    void restore() override;

private:
    int m_commandId;
    PvLayerProperties m_properties;
};
