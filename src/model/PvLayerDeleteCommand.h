#pragma once

#include "PvLayerCreateCommand.h"

// Deletes a layer; built inside the macro of the page's or the layer action's delete, which
// names the step.
class PvLayerDeleteCommand : public PvLayerCreateCommand
{
public:
    explicit PvLayerDeleteCommand(PvLayer *layer, const QString &text = QString());
};
