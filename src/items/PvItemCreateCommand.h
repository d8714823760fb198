#pragma once

#include "PvItemBaseData.h"
#include "PvItemCommand.h"

#include <QCoreApplication>
#include <QPointF>
#include <QSet>
#include <QTransform>

class PvItemGroup;

// One command for both creating and deleting an item. It stores where the item stood (parent
// group, position, layer, z value, transform, selection) and what the item base owns (library
// flags, name, info text, product contents); the item kinds derive from it, store a copy of
// their own content and rebuild the item under its old id in setCreated.
class PvItemCreateCommand : public PvItemCommand
{
    Q_DECLARE_TR_FUNCTIONS(PvItemCreateCommand)
public:
    PvItemCreateCommand(bool deleting, PvItem *item);

    void undo() override;
    void redo() override;

    // Fills the stored data into the item and puts it back on the page; the most derived class
    // builds the item under the stored id when it is given null and passes it on. The base
    // returns null for null, and the item unchanged when the page no longer exists.
    virtual PvItem *setCreated(PvItem *item);

    // While one lives, updateGroupChain only notes the groups it meets; when the outermost one
    // ends, each noted group that still exists computes its bounds once, innermost first. A
    // group of n members is then deleted or brought back in n steps, not in n hulls of n.
    class BoundsBatch
    {
    public:
        BoundsBatch() { ++s_batchDepth; }
        ~BoundsBatch();
        Q_DISABLE_COPY(BoundsBatch)
    };

    bool isDeleting() const { return m_deleting; }
    int parentGroupId() const { return m_parentGroupId; }
    QPointF position() const { return m_position; }
    int layerIndex() const { return m_layerIndex; }
    double zValue() const { return m_zValue; }
    QTransform transform() const { return m_transform; }
    bool wasSelected() const { return m_selected; }

protected:
    // Removes and deletes the item, which every edit view showing its page forgets first; its
    // former parent group, or null.
    PvItemGroup *removeItem();
    // The item and every group around it recompute their bounds, innermost first.
    static void updateGroupChain(PvItem *item);

private:
    PvItem *create();

    static int s_batchDepth;
    // Ids, never pointers: a noted group may be deleted before the batch ends.
    static QSet<int> s_pendingGroups;

    bool m_deleting;
    int m_parentGroupId = 0;
    QPointF m_position;
    int m_layerIndex = -1;
    double m_zValue = 0.0;
    QTransform m_transform;
    bool m_selected = false;
    PvItemBaseData m_baseData;
};
