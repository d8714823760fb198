#include "PvLayerCreateCommand.h"

#include "PvPage.h"

PvLayerCreateCommand::PvLayerCreateCommand(PvLayer *layer, const QString &text)
    : PvObjectCreateCommand(layer)
    , m_properties(layer->properties())
{
    if (!macro())
        setText(text);
}

void PvLayerCreateCommand::restoreObject(PvObject *object)
{
    auto *layer = qobject_cast<PvLayer *>(object);
    if (!layer)
        return;
    layer->setProperties(m_properties);
    // Items refer to layers by index: a layer that came back changes what they are bound to.
    if (auto *page = qobject_cast<PvPage *>(layer->relatedObject(0)))
        page->updateItemsLayerState();
}
