#pragma once

#include "PvItemBaseData.h"
#include "PvItemCommand.h"
#include "PvItemGroup.h"

#include <QCoreApplication>
#include <QList>
#include <QPointF>
#include <QTransform>

// Records a grouping or an ungrouping. It keeps the ids of the group and of its children, never
// pointers, and rebuilds the group under its old id or dissolves it. Each direction gives the
// children the places they had, in and outside the group, as they were recorded: folding the
// group's transform in or out again would leave rounding noise in what is saved. It never
// merges. Both directions act only on the page the current edit view shows.
class MakeGroupCommand : public PvItemCommand
{
    Q_DECLARE_TR_FUNCTIONS(MakeGroupCommand)
public:
    using Place = PvItemGroup::Place;

    // Records the group as it is now. A grouping is pushed after the group was built, so its
    // first redo does nothing; an ungrouping dissolves the group at its first redo and keeps
    // where the children then stand. formerPlaces are the children's places from before a
    // grouping, in child order: dissolving gives them back, so that the children stand and
    // stack among their old neighbours as they did.
    MakeGroupCommand(PvItemGroup *group, bool ungroup, const QList<Place> &formerPlaces = QList<Place>());

    void undo() override;
    void redo() override;

    bool isUngroup() const { return m_ungroup; }
    int parentGroupId() const { return m_parentGroupId; }
    QList<int> childIds() const { return m_childIds; }

private:
    bool showsPage() const;
    void dissolve();
    void rebuild();

    bool m_doneOnce = false;
    bool m_ungroup;
    int m_parentGroupId = 0;
    QPointF m_pos;
    double m_z = 0.0;
    int m_layerIndex = -1;
    // A group turned before it is dissolved comes back turned, so that undoing the turn
    // afterwards turns its children back.
    QTransform m_transform;
    QList<int> m_childIds;
    // The children's places inside the group, which a rebuilt group gives back, and outside
    // it (empty until known: an ungrouping learns them when it first dissolves the group).
    QList<Place> m_inside;
    QList<Place> m_outside;
    // The rebuilt group is a new object: it takes back its name, info, flags and contents.
    PvItemBaseData m_baseData;
};
