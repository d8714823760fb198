#include "MakeGroupCommand.h"

#include "PvItemGroup.h"
#include "PvLayer.h"
#include "PvPage.h"
#include "PvViewEdit.h"

MakeGroupCommand::MakeGroupCommand(PvItemGroup *group, bool ungroup, const QList<double> &formerZ)
    : PvItemCommand(group)
    , m_ungroup(ungroup)
    , m_baseData(group)
{
    if (group) {
        if (const PvItemGroup *parent = group->parentGroup())
            m_parentGroupId = parent->id();
        m_pos = group->pos();
        m_z = group->zValue();
        m_layerIndex = group->layerIndex();
        m_transform = group->transform();
        for (const PvItem *child : group->items()) {
            m_childIds.append(child->id());
            m_childZ.append(child->zValue());
        }
        if (formerZ.size() == m_childIds.size())
            m_formerZ = formerZ;
    }
    if (!macro())
        setText(ungroup ? tr("Gruppe auflösen") : tr("Gruppe erzeugen"));
}

void MakeGroupCommand::redo()
{
    if (m_ungroup) {
        dissolve();
    } else if (!m_doneOnce) {
        // The group exists already when the grouping is recorded.
        m_doneOnce = true;
    } else {
        rebuild();
    }
}

void MakeGroupCommand::undo()
{
    if (m_ungroup)
        rebuild();
    else
        dissolve();
}

bool MakeGroupCommand::showsPage() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    PvPage *page = this->page();
    return view && page && view->page() == page;
}

void MakeGroupCommand::dissolve()
{
    if (!showsPage())
        return;
    auto *group = dynamic_cast<PvItemGroup *>(item());
    if (!group)
        return;
    group->removeAll();
    for (int i = 0; i < m_formerZ.size(); ++i) {
        if (PvItem *child = PvItem::itemById(m_childIds.at(i)))
            child->setZValue(m_formerZ.at(i));
    }
}

void MakeGroupCommand::rebuild()
{
    // A dissolve that found the page not shown left the group standing: a second one under
    // the same id would take its children and leave it registered beside them.
    if (!showsPage() || PvItem::itemById(itemId()))
        return;
    QList<PvItem *> children;
    QList<double> childZ;
    for (int i = 0; i < m_childIds.size(); ++i) {
        if (PvItem *child = PvItem::itemById(m_childIds.at(i))) {
            children.append(child);
            childZ.append(m_childZ.value(i));
        }
    }
    if (children.isEmpty())
        return;
    PvItemGroup *parent = nullptr;
    if (m_parentGroupId != 0) {
        parent = dynamic_cast<PvItemGroup *>(PvItem::itemById(m_parentGroupId));
        if (!parent)
            return;
    }

    auto *group = new PvItemGroup(itemId());
    m_baseData.applyTo(group);
    page()->insertItem(group, parent, m_layerIndex, m_pos, PvViewEdit::isOpenLevel(page(), parent), false, m_z);
    group->setTransform(m_transform);
    group->addItems(children);
    // Joining restacks the children; they take back the order they had in the group, on the
    // layer that joining gave them.
    for (int i = 0; i < children.size(); ++i) {
        PvItem *child = children.at(i);
        const PvLayer *layer = child->layer();
        child->setZValue(layer ? PvItem::layerZValue(layer->index(), childZ.at(i)) : childZ.at(i));
    }
}
