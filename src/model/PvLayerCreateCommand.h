#pragma once

#include "PvLayer.h"
#include "PvObjectCreateCommand.h"

// Adds a layer ("Ebene anfügen", "Ebene einfügen"); pushed after the layer was created.
class PvLayerCreateCommand : public PvObjectCreateCommand
{
public:
    PvLayerCreateCommand(PvLayer *layer, const QString &text);

protected:
    void restoreObject(PvObject *object) override;

private:
    PvLayerProperties m_properties;
};
