/*
 * Gives the general order command its id and text for layers, and updates the page's items after a
 * reordering, since their stacking follows the layers.
 */
#include "PvLayersOrderCommand.h"

#include "PvCommandIds.h"
#include "PvLayers.h"
#include "PvPage.h"

PvLayersOrderCommand::PvLayersOrderCommand(PvLayers *layers, const QString &text)
    : PvObjectsOrderCommand(layers)
{
    if (!macro())
        setText(text);
}

int PvLayersOrderCommand::id() const
{
    return Pv::LayersOrderCommandId;
}

void PvLayersOrderCommand::orderChanged(PvObjects *container)
{
    if (auto *page = qobject_cast<PvPage *>(container->parent()))
        page->updateItemsLayerState();
}
