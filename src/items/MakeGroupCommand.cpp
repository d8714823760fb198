#include "MakeGroupCommand.h"

#include "PvItemGroup.h"
#include "PvPage.h"
#include "PvViewEdit.h"

MakeGroupCommand::MakeGroupCommand(PvItemGroup *group, bool ungroup)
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
        for (const PvItem *child : group->items())
            m_childIds.append(child->id());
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
    if (auto *group = dynamic_cast<PvItemGroup *>(item()))
        group->removeAll();
}

void MakeGroupCommand::rebuild()
{
    // A dissolve that found the page not shown left the group standing: a second one under
    // the same id would take its children and leave it registered beside them.
    if (!showsPage() || PvItem::itemById(itemId()))
        return;
    QList<PvItem *> children;
    for (int id : qAsConst(m_childIds)) {
        if (PvItem *child = PvItem::itemById(id))
            children.append(child);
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
    page()->insertItem(group, parent, m_layerIndex, m_pos, true, false, m_z);
    group->setTransform(m_transform);
    group->addItems(children);
}
