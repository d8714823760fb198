#pragma once

#include "PvPageCreateCommand.h"

#include <QList>

// Deletes a page with its scene, layers and guide lines. It is the last child of the command
// tree that the page builds (items, layers and guide lines first), so that undo brings the page
// back first and then everything on it under the old ids.
class PvPageDeleteCommand : public PvPageCreateCommand
{
public:
    PvPageDeleteCommand(PvPage *page, const QString &text);

    int guideLinesId() const { return m_guideLinesId; }
    int layersId() const { return m_layersId; }

protected:
    // A page built anew gets its containers back under the ids they had, whatever the id scheme
    // would give them, so that the guide-line and layer commands find them again. It has one
    // fresh layer; the page had its own layers, which may no longer include the first one it
    // was built with. The layers come back under their old ids in their old order, and a fresh
    // layer that was not among them goes, so that no item on the page changes its layer. The
    // guide lines come back shown or hidden as they were.
    void objectRecreated(PvObject *object) override;

private:
    int m_guideLinesId = 0;
    int m_layersId = 0;
    QList<int> m_layerIds;
    // A new container shows its lines; hidden ones stay hidden after the undo.
    bool m_guideLinesVisible = true;
};
