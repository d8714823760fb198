/*
 * Exchanges a layer's properties with the stored ones on each restore, so the same command can go
 * back and forth.
 */
#include "PvLayerPropertiesCommand.h"

#include "PvPage.h"

PvLayerPropertiesCommand::PvLayerPropertiesCommand(PvLayer *layer, int commandId, const QString &text)
    : PvObjectPropertiesCommand(layer->relatedObject(commandId), layer)
    , m_commandId(commandId)
    , m_properties(layer->properties())
{
    if (!macro())
        setText(text);
}

bool PvLayerPropertiesCommand::hasEffect() const
{
    // A layer that no longer exists counts as no effect.
    const auto *layer = qobject_cast<const PvLayer *>(object());
    return layer && (layer->name() != storedName() || layer->properties() != m_properties);
}

void PvLayerPropertiesCommand::restore()
{
    auto *layer = qobject_cast<PvLayer *>(restoreName());
    if (!layer)
        return;
    // The state being replaced is kept for the next restore, which puts it back.
    const PvLayerProperties current = layer->properties();
    layer->setProperties(m_properties);
    m_properties = current;
    if (auto *page = qobject_cast<PvPage *>(layer->relatedObject(m_commandId)))
        page->updateItemsLayerState();
}
