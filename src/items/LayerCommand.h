#pragma once

#include "PvCommandIds.h"
#include "PvItemCommand.h"

#include <QCoreApplication>

// Moves an item's top-level item to another layer; built with the new layer index, which the
// push exchanges into the item. Never merged on the undo stack.
class LayerCommand : public PvItemCommand
{
    Q_DECLARE_TR_FUNCTIONS(LayerCommand)
public:
    LayerCommand(PvItem *item, int layerIndex);

    int id() const override { return Pv::NoMergeCommandId; }
    void restore() override;

    int layerIndex() const { return m_layerIndex; }

private:
    int m_layerIndex;
};
