/*
 * Adds a corner radius to the rectangle, with a ninth node on the top edge to edit it. Node 8 is
 * handled here and the other nodes go to PvItemRect; both routes set the snapshot's changeKind,
 * from which pushNodeCommand chooses the undo command. The stored radius may exceed what the sides
 * allow and is limited where it is drawn, measured or edited. The radius node exists only with a
 * pen or brush, and nodeCount, sceneNodePositions and viewHandles have to agree on that.
 */
#include "PvItemRoundRect.h"

#include "PvGeometry.h"
#include "PvPaintState.h"
#include "PvRoundRectCreateCommand.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"
#include "RadiusCommand.h"

#include <QLineF>

#include <cmath>

PvItemRoundRect::RoundRectSave::RoundRectSave(const PvItemRoundRect *item)
    : ItemSave(item)
    , radius(item->effectiveRadius())
{
}

PvItemRoundRect::PvItemRoundRect(int id)
    : PvItemRect(id)
{
    init();
}

PvItemRoundRect::PvItemRoundRect(const QPointF &size, double radius)
    : PvItemRect(size)
{
    m_kind = RoundRectKind;
    // The base constructor has already set the sides, so they can limit the radius here: 50 by 20
    // with a radius of 15 gives 10.
    m_radius = qMin(radius, qMin(m_rectWidth / 2.0, m_rectHeight / 2.0));
}

PvItemRoundRect::PvItemRoundRect(PvXmlStreamReader &reader)
    : PvItemRect(0)
{
    // Has to run before reading, or it would overwrite the size from the file with -1.
    init();
    readElements(reader);
}

PvItemRoundRect::~PvItemRoundRect() = default;

void PvItemRoundRect::init()
{
    m_kind = RoundRectKind;
    // Below every default minimum, so isValid rejects the item until a real size is set.
    m_rectWidth = -1.0;
    m_rectHeight = -1.0;
}

double PvItemRoundRect::effectiveRadius() const
{
    // Limits without changing m_radius, so a radius squeezed by a resize comes back. A stored 30
    // acts as 20 at 80 by 40, and as 30 again at 80 by 80.
    return qMin(m_radius, qMin(m_rectWidth / 2.0, m_rectHeight / 2.0));
}

void PvItemRoundRect::setStoredRadius(double radius)
{
    prepareGeometryChange();
    m_radius = radius;
}

QPainterPath PvItemRoundRect::geometryPath() const
{
    // Qt would limit each radius to its own half side, which turns the corners of a long
    // radius into quarter ellipses; both take the smaller limit, as the radius node does. A
    // radius of 0 or less gives the plain rectangle.
    const QRectF g = geometryRect();
    // Limited by the raised sides of geometryRect, since that is the rectangle being drawn.
    const double r = qMin(m_radius, qMin(g.width() / 2.0, g.height() / 2.0));
    QPainterPath path;
    path.addRoundedRect(g, r, r, Qt::AbsoluteSize);
    return path;
}

QPainterPath PvItemRoundRect::keptGeometryPath() const
{
    const QRectF g = geometryRect();
    // The path is shaped by these three values; anything new that geometryPath comes to depend on
    // belongs in this list too.
    return keptOutline({g.width(), g.height(), m_radius}, [this] { return geometryPath(); });
}

QPainterPath PvItemRoundRect::outlinePath() const
{
    return geometryPath();
}

QRectF PvItemRoundRect::movedOutlineRect(double dx, double dy) const
{
    // The corners as Qt's rectangle path has them; a radius above 0 (or not a number), and a
    // rectangle that Qt would leave empty, take the path.
    const QRectF g = geometryRect();
    // The tests are negated because any comparison with NaN is false; this way NaN also takes the
    // base route.
    if (!(m_radius <= 0.0) || !(g.width() > 0.0) || !(g.height() > 0.0) || !std::isfinite(g.right())
        || !std::isfinite(g.bottom()))
        return PvItemRect::movedOutlineRect(dx, dy);
    const double right = g.x() + g.width();
    const double bottom = g.y() + g.height();
    // The first corner is repeated at the end to close the outline, hence five points.
    const QPointF corners[5] = {{g.x(), g.y()}, {right, g.y()}, {right, bottom}, {g.x(), bottom}, {g.x(), g.y()}};
    return movedLinesBounds(corners, 5, dx, dy);
}

void PvItemRoundRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Leaves before beginOutputPaint, so that begin and end stay paired.
    if (!isPaintable() || paintsNothingVisible(painter, penWidth()))
        return;
    beginOutputPaint(painter);
    paintPath(painter, keptGeometryPath(), true, true);
    endPaint(painter);
}

PvItem *PvItemRoundRect::clone(PvItem *parentItem) const
{
    auto *copy = new PvItemRoundRect(0);
    copy->copyFrom(this, parentItem);
    return copy;
}

void PvItemRoundRect::copyFrom(const PvItem *source, PvItem *parentItem)
{
    PvItemRect::copyFrom(source, parentItem);
    // Copies the stored radius, not the limited one, so the copy reacts to a later resize as its
    // source would.
    if (const auto *rect = dynamic_cast<const PvItemRoundRect *>(source))
        m_radius = rect->m_radius;
}

void PvItemRoundRect::writeContent(PvXmlStreamWriter &writer) const
{
    PvItemRect::writeContent(writer);
    // In scene units, unlike the lengths of the format.
    if (m_radius > 0.0)
        writer.writeDoubleElement(PvXmlKeywords::Radius, m_radius);
}

bool PvItemRoundRect::readElement(PvXmlStreamReader &reader)
{
    if (reader.token() != PvXmlKeywords::Radius)
        return PvItemRect::readElement(reader);
    // Kept as written; it is limited only where it takes effect.
    setStoredRadius(reader.readDoubleElement());
    return true;
}

QString PvItemRoundRect::tagName() const
{
    return QStringLiteral("rectangle");
}

QString PvItemRoundRect::displayName() const
{
    return isSquare() ? tr("Quadrat") : tr("Rechteck");
}

int PvItemRoundRect::nodeCount() const
{
    return hasPen() || hasBrush() ? 9 : 8;
}

int PvItemRoundRect::referenceNode(int node) const
{
    // The radius is measured from the top-right corner, so that corner is its reference.
    return node == 8 ? 2 : PvItemRect::referenceNode(node);
}

QPointF PvItemRoundRect::nodePos(int node) const
{
    // At a width of 100 and a radius of 20 the node sits at (80, 0); a radius of 0 puts it on the
    // corner.
    if (node == 8)
        return mapToScene(QPointF(m_rectWidth - effectiveRadius(), 0.0));
    return PvItemRect::nodePos(node);
}

QPolygonF PvItemRoundRect::sceneNodePositions() const
{
    QPolygonF nodes = PvItemRect::sceneNodePositions();
    if (hasPen() || hasBrush()) {
        const QRectF g = geometryRect();
        nodes << mapToScene(QPointF(g.x() + g.width() - effectiveRadius(), g.y()));
    }
    return nodes;
}

QPolygon PvItemRoundRect::viewHandles() const
{
    QPolygon handles = PvItemRect::viewHandles();
    const PvViewEdit *view = PvViewEdit::currentEditView();
    // An empty list must stay empty: a radius handle added to it would take index 0 and pass for
    // the top-left node.
    if (handles.isEmpty() || !view || !(hasPen() || hasBrush()))
        return handles;
    // Unlike the corners the radius handle is not pushed outward.
    const QRectF g = geometryRect();
    handles << view->mapFromSceneAligned(mapToScene(QPointF(g.x() + g.width() - effectiveRadius(), g.y())));
    return handles;
}

bool PvItemRoundRect::isNodeVisible(const QPolygon &handles, int node) const
{
    // Fewer than nine handles means there is no radius handle to hide behind.
    if (node >= 8 || handles.size() < 9 || node < 0)
        return true;
    // Where the radius handle covers a corner or a middle, the radius handle wins.
    const QPoint d = handles.at(node) - handles.at(8);
    // Compares squared distances, so nodes nearer than 3 pixels are hidden: an offset of (2, 2)
    // gives 8 and hides, (3, 0) gives 9 and shows.
    return d.x() * d.x() + d.y() * d.y() >= 9;
}

QPolygonF PvItemRoundRect::handlePolygon(bool none) const
{
    return outlineHandlePolygon(none, true);
}

bool PvItemRoundRect::keepSquare() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    // Applies only while the rectangle tool is active. Elsewhere keepProportions takes over, and
    // Shift frees both.
    return view && view->tool() == Pv::ToolRect && !view->testStateFlag(PvView::ShiftDown);
}

bool PvItemRoundRect::keepProportions() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    return view && !view->testStateFlag(PvView::ShiftDown);
}

void PvItemRoundRect::createItemSave()
{
    // dragNodes and changedSinceSave cast the snapshot to this type to reach the radius at the
    // press.
    installItemSave(new RoundRectSave(this));
}

bool PvItemRoundRect::editsRadiusNode() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    // The view's current node may belong to another rounded rectangle, so several items with node
    // 8 selected can follow one drag.
    return view && isNodeSelected(8) && dynamic_cast<PvItemRoundRect *>(view->nodeItem()) && view->nodeIndex() == 8;
}

bool PvItemRoundRect::dragNodes(const QPointF &sceneDelta)
{
    if (!PvViewEdit::currentEditView())
        return false;
    if (!editsRadiusNode())
        return PvItemRect::dragNodes(sceneDelta);
    auto *save = dynamic_cast<RoundRectSave *>(itemSave());
    if (!save)
        return false;
    // Every step starts again from the radius at the press; to the left the corners get rounder.
    const double dx = mapFromScene(sceneDelta).x() - mapFromScene(QPointF(0.0, 0.0)).x();
    // From a radius of 10, a drag of 5 to the left gives dx = -5 and so 15.
    setEditedRadius(save, save->radius - dx);
    return true;
}

void PvItemRoundRect::setEditedRadius(ItemSave *save, double radius)
{
    prepareGeometryChange();
    // Kept between 0 and half the shorter side, so dragging past either end just stops there.
    m_radius = qMin(qMax(radius, 0.0), qMin(m_rectWidth / 2.0, m_rectHeight / 2.0));
    save->changeKind = RadiusChange;
    markChanged();
}

void PvItemRoundRect::setNodePos(int node, const QPointF &scenePoint)
{
    if (node != 8) {
        PvItemRect::setNodePos(node, scenePoint);
        return;
    }
    ItemSave *save = itemSave();
    if (!save || !PvViewEdit::currentEditView())
        return;
    // Only the item's x counts: at a width of 100, a point at x = 85 gives a radius of 15.
    setEditedRadius(save, m_rectWidth - mapFromScene(scenePoint).x());
}

void PvItemRoundRect::setNodeX(double x)
{
    if (!PvViewEdit::currentEditView())
        return;
    // Asked before the base, whose typedNode knows only nodes 0 to 7.
    if (editsRadiusNode())
        setNodeSceneX(8, x);
    else
        PvItemRect::setNodeX(x);
}

void PvItemRoundRect::setNodeY(double y)
{
    if (!PvViewEdit::currentEditView())
        return;
    if (editsRadiusNode())
        setNodeSceneY(8, y);
    else
        PvItemRect::setNodeY(y);
}

void PvItemRoundRect::setNodeSceneX(int node, double x)
{
    if (node != 8) {
        PvItemRect::setNodeSceneX(node, x);
        return;
    }
    if (!itemSave())
        return;
    // The other coordinate is kept from the node's present position.
    QPointF p = nodePos(8);
    p.setX(x);
    setNodePos(8, p);
}

void PvItemRoundRect::setNodeSceneY(int node, double y)
{
    if (node != 8) {
        PvItemRect::setNodeSceneY(node, y);
        return;
    }
    if (!itemSave())
        return;
    // On an upright item a new y leaves the radius unchanged, because setNodePos evaluates only
    // the item's x; on a turned item it has an effect.
    QPointF p = nodePos(8);
    p.setY(y);
    setNodePos(8, p);
}

double PvItemRoundRect::radius() const
{
    // A scene length like width(), so the item's scale is included.
    return QLineF(nodePos(2), nodePos(8)).length();
}

void PvItemRoundRect::setRadius(double radius)
{
    const QPointF p0 = nodePos(0);
    const QPointF p2 = nodePos(2);
    const double d = QLineF(p0, p2).length();
    // The distance runs from node 0: with a top edge of 100, a radius of 20 puts the node 80 along
    // it.
    setNodePos(8, PvGeometry::pointAtDistance(p0, p2, d - radius));
}

void PvItemRoundRect::pushNodeCommand()
{
    const ItemSave *save = itemSave();
    if (!save || !PvViewEdit::currentEditView())
        return;
    // The base reacts to RectNodeChange and the test below to RadiusChange, so one edit does not
    // get both commands.
    PvItemRect::pushNodeCommand();
    if (save->changeKind == RadiusChange && changedSinceSave())
        pushCommand(new RadiusCommand(this));
}

bool PvItemRoundRect::changedSinceSave() const
{
    const auto *save = dynamic_cast<const RoundRectSave *>(itemSave());
    // Compares limited radii, so a resize that squeezes the radius counts as a change, while an
    // excess that has no effect does not.
    return PvItemRect::changedSinceSave() || (save && !sameValue(effectiveRadius(), save->radius));
}

void PvItemRoundRect::pushDeleteCommand()
{
    // Deleting and creating share one command class; the flag tells which of the two is recorded.
    pushCommand(new PvRoundRectCreateCommand(true, this));
}

void PvItemRoundRect::pushCreateCommand()
{
    pushCommand(new PvRoundRectCreateCommand(false, this));
}
