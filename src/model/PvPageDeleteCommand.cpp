/*
 * Records a page's container ids, layer ids and guide-line visibility while the page still exists,
 * and puts them back on the page that objectRecreated receives, containers first, then layers.
 */
#include "PvPageDeleteCommand.h"

#include "PvGuideLines.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPage.h"

PvPageDeleteCommand::PvPageDeleteCommand(PvPage *page, const QString &text)
    : PvPageCreateCommand(page, text)
    , m_guideLinesId(page->guideLines() ? page->guideLines()->id() : 0)
    , m_layersId(page->layers() ? page->layers()->id() : 0)
    , m_layerIds(page->layers() ? page->layers()->objectIds() : QList<int>())
    , m_guideLinesVisible(!page->guideLines() || page->guideLines()->isVisible())
{
    m_deleting = true;
}

void PvPageDeleteCommand::objectRecreated(PvObject *object)
{
    auto *page = qobject_cast<PvPage *>(object);
    if (page) {
        page->restoreContainerIds(m_guideLinesId, m_layersId);
        // Fetched only after restoreContainerIds, which may have put a new container in place of
        // the old one.
        if (PvGuideLines *lines = page->guideLines())
            lines->setVisible(m_guideLinesVisible);
    }
    PvLayers *layers = page ? page->layers() : nullptr;
    if (!layers || m_layerIds.isEmpty())
        return;
    const QList<int> fresh = layers->objectIds();
    // Old layers are made before surplus ones go: with old ids 7 and 9, both free, and a fresh 12,
    // this creates 7 and 9, then the next loop deletes 12.
    for (int id : m_layerIds) {
        if (!fresh.contains(id) && !PvRegisteredObject::object(id))
            layers->createObject(id);
    }
    for (int id : fresh) {
        if (!m_layerIds.contains(id))
            delete layers->layerAt(layers->objectIds().indexOf(id));
    }
    layers->reorderByIds(m_layerIds);
    layers->setCurrentIndex(0);
}
