#include "PvItemGroup.h"

#include "GroupCreateCommand.h"
#include "GroupTreeCommand.h"
#include "MakeGroupCommand.h"
#include "PvCommand.h"
#include "PvGeometry.h"
#include "PvLayer.h"
#include "PvOpenMacroScope.h"
#include "PvPage.h"
#include "PvStyle.h"
#include "PvView.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"
#include "UpdateShapeFirstCommand.h"
#include "UpdateShapeLastCommand.h"

#include <QGraphicsScene>

#include <algorithm>

namespace {

// The item's transform in its new parent's coordinates, with the translation taken out into
// the position p (and Qt's own rotation and scale, which the program never sets, taken out too).
QTransform transformAtPosition(const QGraphicsItem *item, QTransform t, const QPointF &p)
{
    if (!p.isNull())
        t = t * QTransform::fromTranslate(-p.x(), -p.y());
    const double scale = item->scale();
    if (item->rotation() != 0.0 || (scale != 1.0 && scale != 0.0)) {
        const QPointF o = item->transformOriginPoint();
        t.translate(o.x(), o.y());
        t.rotate(-item->rotation());
        t.scale(1.0 / scale, 1.0 / scale);
        t.translate(-o.x(), -o.y());
    }
    // Items are affine.
    return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
}

// A group has or supports a style as soon as one of its children does.
bool anyChild(const QList<PvItem *> &children, bool (PvItem::*test)() const)
{
    return std::any_of(children.cbegin(), children.cend(),
                       [test](const PvItem *child) { return (child->*test)(); });
}

} // namespace

PvItemGroup::PvItemGroup(int id)
    : PvItem(id)
{
    m_kind = GroupKind;
}

PvItemGroup::PvItemGroup(PvXmlStreamReader &reader)
    : PvItem(0)
{
    m_kind = GroupKind;
    readElements(reader);
    updateBounds();
}

QRectF PvItemGroup::boundingRect() const
{
    return m_bounds;
}

bool PvItemGroup::contains(const QPointF &point) const
{
    const PvView *view = PvView::currentView();
    if (view && view->testStateFlag(PvView::SnapLookup))
        return mapToScene(m_bounds).boundingRect().contains(mapToScene(point));
    for (const QGraphicsItem *child : childItems()) {
        if (child->contains(child->mapFromParent(point)))
            return true;
    }
    return false;
}

bool PvItemGroup::collidesWithItem(const QGraphicsItem *other, Qt::ItemSelectionMode mode) const
{
    for (const QGraphicsItem *child : childItems()) {
        if (child->collidesWithItem(other, mode))
            return true;
    }
    return false;
}

bool PvItemGroup::collidesWithPath(const QPainterPath &path, Qt::ItemSelectionMode mode) const
{
    for (const QGraphicsItem *child : childItems()) {
        if (child->collidesWithPath(child->mapFromParent(path), mode))
            return true;
    }
    return false;
}

void PvItemGroup::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The children paint themselves; the group brings only its selection frame.
    if (!isPaintable())
        return;
    beginPaint(painter);
    endPaint(painter);
}

bool PvItemGroup::paintsAlikeInAnyArea(double) const
{
    // The children are items of their own; the group draws no more than its selection frame.
    return !isSelected() && !showsLibraryDescription();
}

PvItem *PvItemGroup::clone(PvItem *parentItem) const
{
    auto *copy = new PvItemGroup;
    copy->copyFrom(this, parentItem);
    for (const PvItem *child : items())
        child->clone(copy);
    copy->prepareGeometryChange();
    copy->m_bounds = m_bounds;
    copy->m_shape = m_shape;
    return copy;
}

void PvItemGroup::writeContent(PvXmlStreamWriter &writer) const
{
    PvItem::writeContent(writer);
    writer.writeStartElement(PvXmlKeywords::Childs);
    for (const PvItem *child : items())
        child->writeElement(writer);
    writer.writeEndElement();
}

bool PvItemGroup::readElement(PvXmlStreamReader &reader)
{
    if (reader.token() != PvXmlKeywords::Childs)
        return PvItem::readElement(reader);
    PvPage::readItems(reader, nullptr, this, nullptr, nullptr, 0.0);
    return true;
}

QString PvItemGroup::tagName() const
{
    return QStringLiteral("group");
}

QString PvItemGroup::displayName() const
{
    return tr("Gruppe");
}

bool PvItemGroup::isValid() const
{
    return !childItems().isEmpty();
}

void PvItemGroup::prepare()
{
    for (PvItem *child : items())
        child->prepare();
}

void PvItemGroup::refresh()
{
    for (PvItem *child : items())
        child->refresh();
}

void PvItemGroup::pushPenCommand(const PvPen &pen)
{
    for (PvItem *child : items()) {
        if (child->hasPen())
            child->pushPenCommand(pen);
    }
}

void PvItemGroup::pushBrushCommand(const PvBrush &brush)
{
    for (PvItem *child : items()) {
        if (child->hasBrush())
            child->pushBrushCommand(brush);
    }
}

void PvItemGroup::pushFontCommand(const PvFont &font)
{
    pushCommand(new UpdateShapeFirstCommand(this));
    for (PvItem *child : items()) {
        if (child->hasFont())
            child->pushFontCommand(font);
    }
    pushCommand(new UpdateShapeLastCommand(this));
}

void PvItemGroup::pushDeleteCommand()
{
    // Every command built inside the scope becomes a child of the container:
    // redo deletes the children, then the group; undo brings the empty group back first.
    // The children are deleted in child order, the order in which Qt lets a large group go in
    // linear time; each comes back with its own z value, which keeps the stacking.
    auto *container = new GroupTreeCommand(page());
    {
        const PvOpenMacroScope scope(container);
        for (PvItem *child : items())
            child->pushDeleteCommand();
        new GroupCreateCommand(true, this);
    }
    pushCommand(container);
}

void PvItemGroup::pushCreateCommand()
{
    auto *container = new GroupTreeCommand(page());
    {
        const PvOpenMacroScope scope(container);
        new GroupCreateCommand(false, this);
        for (PvItem *child : items())
            child->pushCreateCommand();
    }
    pushCommand(container);
}

QRectF PvItemGroup::geometryRect() const
{
    return m_shape.boundingRect();
}

QPainterPath PvItemGroup::outlinePath() const
{
    return m_shape;
}

void PvItemGroup::updateBounds()
{
    prepareGeometryChange();
    QPolygonF points;
    for (const PvItem *child : items()) {
        const QPainterPath outline = child->mapToParent(child->outlinePath());
        for (const QPolygonF &polygon : outline.toSubpathPolygons(QTransform()))
            points += polygon;
    }
    m_shape = QPainterPath();
    if (!points.isEmpty())
        m_shape.addPolygon(PvGeometry::convexHull(points));
    QRectF bounds = m_shape.boundingRect();
    adjustBoundingRect(bounds, 0.0);
    m_bounds = bounds;
}

QPolygonF PvItemGroup::handlePolygon(bool none) const
{
    QPolygonF handles = PvItem::handlePolygon(none);
    for (const PvItem *child : items())
        handles += child->handlePolygon(true);
    return handles;
}

PvPen PvItemGroup::pen() const
{
    PvPen merged;
    return Pv::mergeValues(merged, items(), &PvItem::hasPen, &PvItem::pen) ? merged : PvItem::pen();
}

void PvItemGroup::setPen(const PvPen &pen)
{
    for (PvItem *child : items())
        child->setPen(pen);
}

bool PvItemGroup::hasPen() const
{
    return anyChild(items(), &PvItem::hasPen);
}

bool PvItemGroup::supportsPen() const
{
    return anyChild(items(), &PvItem::supportsPen);
}

PvBrush PvItemGroup::brush() const
{
    PvBrush merged;
    return Pv::mergeValues(merged, items(), &PvItem::hasBrush, &PvItem::brush) ? merged : PvItem::brush();
}

void PvItemGroup::setBrush(const PvBrush &brush)
{
    for (PvItem *child : items())
        child->setBrush(brush);
}

bool PvItemGroup::hasBrush() const
{
    return anyChild(items(), &PvItem::hasBrush);
}

bool PvItemGroup::supportsBrush() const
{
    return anyChild(items(), &PvItem::supportsBrush);
}

PvFont PvItemGroup::font() const
{
    PvFont merged;
    return Pv::mergeValues(merged, items(), &PvItem::hasFont, &PvItem::font) ? merged : PvItem::font();
}

void PvItemGroup::setFont(const PvFont &font)
{
    // A new font changes the size of the texts, and with them the outline.
    prepareGeometryChange();
    for (PvItem *child : items())
        child->setFont(font);
    updateBounds();
}

bool PvItemGroup::hasFont() const
{
    return anyChild(items(), &PvItem::hasFont);
}

bool PvItemGroup::supportsFont() const
{
    return anyChild(items(), &PvItem::supportsFont);
}

bool PvItemGroup::isClosed() const
{
    // Children that disagree make the group closed, as do none at all.
    const QList<PvItem *> children = items();
    if (children.isEmpty())
        return true;
    for (const PvItem *child : children) {
        if (child->isClosed())
            return true;
    }
    return false;
}

void PvItemGroup::addToGroup(QGraphicsItem *item, bool selectable)
{
    const QList<QGraphicsItem *> before = childItems();
    joinGroup(item, selectable, before.isEmpty() ? nullptr : before.last());
    if (item && item->parentItem() == this)
        extendBounds(item);
}

void PvItemGroup::extendBounds(const QGraphicsItem *child)
{
    const auto *item = dynamic_cast<const PvItem *>(child);
    if (!item)
        return;
    // The hull of the old hull and the new outline is the hull of all children: one child
    // costs what its own outline costs, not what the whole group does.
    QPolygonF points;
    for (const QPolygonF &polygon : m_shape.toSubpathPolygons(QTransform()))
        points += polygon;
    for (const QPolygonF &polygon : item->mapToParent(item->outlinePath()).toSubpathPolygons(QTransform()))
        points += polygon;
    prepareGeometryChange();
    m_shape = QPainterPath();
    if (!points.isEmpty())
        m_shape.addPolygon(PvGeometry::convexHull(points));
    QRectF bounds = m_shape.boundingRect();
    adjustBoundingRect(bounds, 0.0);
    m_bounds = bounds;
}

void PvItemGroup::joinGroup(QGraphicsItem *item, bool selectable, const QGraphicsItem *lastChild)
{
    if (!item || item == this)
        return;
    QTransform t = item->itemTransform(this);
    // The item's position point moves into the group; what its own transform shifts stays in
    // the transform, so that resetting the transform still moves it back.
    const QGraphicsItem *former = item->parentItem();
    item->setPos(former ? mapFromItem(former, item->pos()) : mapFromScene(item->pos()));
    item->setParentItem(this);

    if (auto *pvItem = dynamic_cast<PvItem *>(item)) {
        if (const PvLayer *layer = pvItem->layer()) {
            // The item stacks one step above the group's last child within the group's layer:
            // members with z values of their own keep their order through delete and undo.
            const int index = layer->index();
            item->setZValue(lastChild ? PvItem::layerZValue(index, lastChild->zValue() + 1.0)
                                      : PvItem::layerZValue(index, 0.0));
        }
    }
    item->setFlag(ItemIsSelectable, selectable);
    item->setTransform(transformAtPosition(item, t, item->pos()));
}

void PvItemGroup::addItems(const QList<PvItem *> &items)
{
    // Qt sorts the children again after every change, so the last child is followed here
    // instead of asked for: children stack by z value, then in the order they joined.
    const QList<QGraphicsItem *> before = childItems();
    const QGraphicsItem *last = before.isEmpty() ? nullptr : before.last();
    for (PvItem *item : items) {
        if (!item || item == this)
            continue;
        joinGroup(item, false, last);
        if (!last || item->zValue() >= last->zValue())
            last = item;
    }
    if (PvViewEdit::currentEditView())
        prepareGeometryChange();
    updateBounds();
    setSelected(true);
}

void PvItemGroup::removeFromGroup(QGraphicsItem *item)
{
    if (!item || item->parentItem() != this)
        return;
    QGraphicsItem *parent = parentItem();
    const QTransform t = parent ? item->itemTransform(parent) : item->sceneTransform();
    // As in joinGroup: the position point leaves the group, the item's own shift stays in its
    // transform.
    const QPointF p = parent ? mapToItem(parent, item->pos()) : mapToScene(item->pos());
    item->setParentItem(parent);
    // Selectable where some window has the new level open; members of a closed group are not.
    item->setFlag(ItemIsSelectable, PvViewEdit::isOpenLevel(scene(), parent));
    item->setPos(p);
    item->setTransform(transformAtPosition(item, t, p));
}

void PvItemGroup::removeAll()
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    for (QGraphicsItem *child : childItems()) {
        removeFromGroup(child);
        child->setSelected(false);
    }
    view->forgetItem(this); // deletes this group
}

PvItem *PvItemGroup::enterGroup()
{
    const QList<PvItem *> children = items();
    if (page()) {
        // The current edit view's level becomes this group; another window keeps its own.
        QSet<const QGraphicsItem *> levels = PvViewEdit::openLevels(scene(), PvViewEdit::currentEditView());
        levels.insert(this);
        PvViewEdit::setSelectableLevels(scene(), levels);
    } else {
        for (PvItem *child : children)
            child->setFlag(ItemIsSelectable, true);
    }
    return children.isEmpty() ? nullptr : children.first();
}

PvItemGroup *PvItemGroup::leaveGroup()
{
    PvItemGroup *parent = parentGroup();
    if (page()) {
        QSet<const QGraphicsItem *> levels = PvViewEdit::openLevels(scene(), PvViewEdit::currentEditView());
        levels.insert(parent);
        PvViewEdit::setSelectableLevels(scene(), levels);
    } else {
        for (QGraphicsItem *child : childItems())
            child->setFlag(ItemIsSelectable, false);
    }
    // The children may have changed while the group was open. The origins stay where they are:
    // moving them here would change positions that no undo step records.
    for (PvItemGroup *group = this; group; group = group->parentGroup())
        group->updateBounds();
    return parent;
}

PvItemGroup *PvItemGroup::groupForItems(const QList<QGraphicsItem *> &items)
{
    const QList<QGraphicsItem *> children = childItems();
    if (items.size() < children.size())
        return nullptr;
    for (QGraphicsItem *child : children) {
        if (!items.contains(child))
            return nullptr;
    }
    PvItemGroup *group = this;
    for (;;) {
        PvItemGroup *parent = group->leaveGroup();
        if (!parent || parent->childItems().size() != 1)
            return group;
        group = parent;
    }
}

QList<PvItem *> PvItemGroup::items() const
{
    QList<PvItem *> result;
    for (QGraphicsItem *child : childItems()) {
        if (auto *item = dynamic_cast<PvItem *>(child))
            result.append(item);
    }
    return result;
}

void PvItemGroup::createGroupCommand(const QList<Place> &formerPlaces)
{
    pushCommand(new MakeGroupCommand(this, false, formerPlaces));
}

void PvItemGroup::createUngroupCommand()
{
    pushCommand(new MakeGroupCommand(this, true));
}
