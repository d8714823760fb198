#pragma once

#include "PvItem.h"

#include <QCoreApplication>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

// The item that owns other items as its children, groups included, to any depth; deleting the
// group deletes them. A child's position and transform are relative to the group, and the
// group's layer is the one that counts. The group has no pen, brush or size of its own and
// paints nothing itself: its style values are those of its children, and its outline is the
// convex hull of theirs, cached in group coordinates. The cache is valid only after
// updateBounds, which every change of the children or of their geometry ends with.
class PvItemGroup : public PvItem
{
    Q_DECLARE_TR_FUNCTIONS(PvItemGroup)
public:
    // Where an item stands in its parent's coordinates: what joining or leaving a group changes.
    struct Place
    {
        QPointF position;
        QTransform transform;
        double z = 0.0;
    };

    // An empty group; id 0 takes the next id, an explicit id is that of a group re-created by undo.
    explicit PvItemGroup(int id = 0);
    // Reads the body of a "group" element, its members included.
    explicit PvItemGroup(PvXmlStreamReader &reader);

    QRectF boundingRect() const override;
    // Hit where a child is hit, not anywhere inside the hull; during a snap lookup anywhere
    // inside the scene bounding box.
    bool contains(const QPointF &point) const override;
    bool collidesWithItem(const QGraphicsItem *other,
                          Qt::ItemSelectionMode mode = Qt::IntersectsItemShape) const override;
    bool collidesWithPath(const QPainterPath &path,
                          Qt::ItemSelectionMode mode = Qt::IntersectsItemShape) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    bool paintsAlikeInAnyArea(double scale) const override;

    PvItem *clone(PvItem *parentItem) const override;
    void writeContent(PvXmlStreamWriter &writer) const override;
    bool readElement(PvXmlStreamReader &reader) override;
    QString tagName() const override;
    QString displayName() const override;
    // An empty group is not worth keeping.
    bool isValid() const override;
    void prepare() override;
    void refresh() override;
    void pushPenCommand(const PvPen &pen) override;
    void pushBrushCommand(const PvBrush &brush) override;
    // The children's font commands between two commands that refresh the group's outline, so
    // that undo and redo leave it matching the changed children.
    void pushFontCommand(const PvFont &font) override;
    // One step: the children's delete commands, then the group's own.
    void pushDeleteCommand() override;
    // One step: the group's create command, then the children's.
    void pushCreateCommand() override;
    QRectF geometryRect() const override;
    QPainterPath outlinePath() const override;
    void updateBounds() override;
    QPolygonF handlePolygon(bool none) const override;

    // Merged over the children that have the value; fields they do not share become mixed.
    PvPen pen() const override;
    void setPen(const PvPen &pen) override;
    bool hasPen() const override;
    bool supportsPen() const override;
    PvBrush brush() const override;
    void setBrush(const PvBrush &brush) override;
    bool hasBrush() const override;
    bool supportsBrush() const override;
    PvFont font() const override;
    void setFont(const PvFont &font) override;
    bool hasFont() const override;
    bool supportsFont() const override;
    // True without children and as soon as one child is closed.
    bool isClosed() const override;

    // Makes the item a child keeping its scene geometry; it stacks above the other children
    // within the group's layer, one z step above the topmost, and the cache takes it in.
    void addToGroup(QGraphicsItem *item, bool selectable);
    // Adds the items unselectable, recomputes the cache and selects the group.
    void addItems(const QList<PvItem *> &items);
    // Gives the item to the group's parent (or the scene) keeping its scene geometry: the
    // group's transform is folded into the item's.
    void removeFromGroup(QGraphicsItem *item);
    // Takes every child out and lets the current edit view forget and delete the group; nothing
    // without a current edit view. The group no longer exists afterwards.
    void removeAll();

    // Group editing: the current edit view's open level becomes this group (enterGroup) or its
    // parent (leaveGroup), and the children of each window's open level are selectable, the
    // others not (without a window, the children of this group or of its parent). enterGroup
    // returns the first child, or null for an empty group; leaveGroup refreshes the cache of the
    // group and of its ancestors, leaves their positions and origins alone, and returns the
    // parent group (null at page level).
    PvItem *enterGroup();
    PvItemGroup *leaveGroup();
    // The group to delete when exactly these items go: this group when the list holds all of its
    // children, or the outermost of the groups above it that would be left empty. Null when a
    // child is missing from the list. Leaves every group it passes (leaveGroup).
    PvItemGroup *groupForItems(const QList<QGraphicsItem *> &items);

    // The direct children, in child order.
    QList<PvItem *> items() const;

    // Record the grouping as it is now, or push the ungrouping, whose first redo dissolves the
    // group. Without a current edit view nothing is recorded. formerPlaces holds where the
    // children stood before they joined, in child order, which undoing the grouping gives back.
    void createGroupCommand(const QList<Place> &formerPlaces = QList<Place>());
    void createUngroupCommand();

private:
    // addToGroup with the child that stacks last before the item joins (null for none).
    void joinGroup(QGraphicsItem *item, bool selectable, const QGraphicsItem *lastChild);
    // The cache grown by one more child: the hull of the old hull and the child's outline.
    void extendBounds(const QGraphicsItem *child);

    QRectF m_bounds;
    QPainterPath m_shape;
};
