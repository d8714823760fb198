#include "MakeGroupCommand.h"

#include "PvGraphicsScene.h"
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
    if (!showsPage())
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
    if (parent)
        group->setParentItem(parent);
    else
        PvViewEdit::currentEditView()->page()->scene()->addItem(group);
    group->setPos(m_pos);
    group->setTransform(m_transform);
    group->setZValue(m_z);
    group->setLayerIndex(m_layerIndex);
    group->addItems(children);
}
