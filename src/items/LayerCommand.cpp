#include "LayerCommand.h"

#include "PvItem.h"

LayerCommand::LayerCommand(PvItem *item, int layerIndex)
    : PvItemCommand(item)
    , m_layerIndex(layerIndex)
{
    if (!macro())
        setText(tr("Ebenenzuordnung ändern"));
}

void LayerCommand::restore()
{
    PvItem *item = this->item();
    if (!item)
        return;
    const int current = item->layerIndex();
    // Drops the cached layer so that the index is looked up again, and applies its state.
    item->setLayerIndex(m_layerIndex);
    m_layerIndex = current;
}
