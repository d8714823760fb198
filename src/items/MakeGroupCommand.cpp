#include "MakeGroupCommand.h"

#include "PvItemGroup.h"
#include "PvLayer.h"
#include "PvPage.h"
#include "PvViewEdit.h"

namespace {

MakeGroupCommand::Place placeOf(const PvItem *item)
{
    return {item->pos(), item->transform(), item->zValue()};
}

} // namespace

MakeGroupCommand::MakeGroupCommand(PvItemGroup *group, bool ungroup, const QList<Place> &formerPlaces)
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
            m_inside.append(placeOf(child));
        }
        if (formerPlaces.size() == m_childIds.size())
            m_outside = formerPlaces;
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
    const bool known = m_outside.size() == m_childIds.size();
    for (int i = 0; i < m_childIds.size(); ++i) {
        PvItem *child = PvItem::itemById(m_childIds.at(i));
        if (!child)
            continue;
        if (!known) {
            m_outside.append(placeOf(child));
            continue;
        }
        const Place &place = m_outside.at(i);
        child->setPos(place.position);
        child->setTransform(place.transform);
        child->setZValue(place.z);
    }
    // A child gone before the first dissolve leaves no place to learn; the others are only
    // given back when every one is known.
    if (!known && m_outside.size() != m_childIds.size())
        m_outside.clear();
}

void MakeGroupCommand::rebuild()
{
    // A dissolve that found the page not shown left the group standing: a second one under
    // the same id would take its children and leave it registered beside them.
    if (!showsPage() || PvItem::itemById(itemId()))
        return;
    QList<PvItem *> children;
    QList<Place> places;
    for (int i = 0; i < m_childIds.size(); ++i) {
        if (PvItem *child = PvItem::itemById(m_childIds.at(i))) {
            children.append(child);
            places.append(m_inside.value(i, placeOf(child)));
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
    // The children join where they stood in the group, in the order they had there, on the
    // layer that joining gives them.
    for (int i = 0; i < children.size(); ++i) {
        PvItem *child = children.at(i);
        const Place &place = places.at(i);
        child->setParentItem(group);
        child->setFlag(QGraphicsItem::ItemIsSelectable, false);
        child->setPos(place.position);
        child->setTransform(place.transform);
        const PvLayer *layer = child->layer();
        child->setZValue(layer ? PvItem::layerZValue(layer->index(), place.z) : place.z);
    }
    group->updateBounds();
    group->setSelected(true);
}
