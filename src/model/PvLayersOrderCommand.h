#pragma once

#include "PvObjectsOrderCommand.h"

class PvLayers;

// The order of a page's layers ("Ebenenreihenfolge ändern").
class PvLayersOrderCommand : public PvObjectsOrderCommand
{
public:
    PvLayersOrderCommand(PvLayers *layers, const QString &text);

    int id() const override;

protected:
    // The items' z values follow the layer order.
    void orderChanged(PvObjects *container) override;
};
