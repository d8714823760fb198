/*
 * Turns presses, drags and typed coordinates on eight nodes into a new position and size.
 * pressNodes opens a snapshot and picks the node, dragNodes or setNodePos computes a rectangle
 * from the snapshot and the input, applyRect stores it, and releaseNodes pushes the undo command
 * before it ends the change. Hit testing, selection and dragging share the node bits of the item
 * and the node indices of the edit view. Geometry is computed in item coordinates, so turned and
 * scaled items take the same path as upright ones.
 */
#include "PvItemRect.h"

#include "PvCommand.h"
#include "PvGeometry.h"
#include "PvPolygonPath.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"
#include "RectNodeCommand.h"

#include <QLineF>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {

QPointF midPoint(const QPointF &a, const QPointF &b)
{
    return (a + b) * 0.5;
}

} // namespace

PvItemRect::PvItemRect(int id)
    : PvItemShape(id)
{
}

PvItemRect::PvItemRect(const QPointF &size)
    : PvItemShape(0)
    , m_rectWidth(std::trunc(qMax(size.x(), 1.0)))
    , m_rectHeight(std::trunc(qMax(size.y(), 1.0)))
{
}

QRectF PvItemRect::geometryRect() const
{
    // The stored sides may be smaller, such as 0 while the item is being drawn. Code that goes
    // through this rectangle then sees the minimum, while nodePos, isValid and writeContent work
    // with the stored values.
    return QRectF(0.0, 0.0, qMax(m_rectWidth, minWidth()), qMax(m_rectHeight, minHeight()));
}

QRectF PvItemRect::boundingRect() const
{
    // A stroke centred on the edge reaches half its width outward, hence the half passed on below.
    // Without a pen the width is seven pixels converted to scene units: at scale 2 that is 3.5, so
    // 1.75 per side. With neither pen nor usable view it stays 1.
    double lineWidth = 1.0;
    const PvView *view = PvView::currentView();
    if (hasPen())
        lineWidth = penWidth();
    else if (view && view->scale() > 0.0)
        lineWidth = 7.0 / view->scale(); // seven device pixels
    QRectF rect = geometryRect();
    adjustBoundingRect(rect, lineWidth / 2.0);
    return rect;
}

bool PvItemRect::isSquare() const
{
    const double w = storedWidth();
    const double h = storedHeight();
    // The difference may be at most a 1e-12 part of the shorter side. Sides of 100 and 100.001
    // give 0.001 * 1e12 = 1e9, far above 100, so they are not square; two sides of 0 are.
    return qMin(std::fabs(w), std::fabs(h)) >= std::fabs(w - h) * 1e12;
}

void PvItemRect::setSize(const QSizeF &size)
{
    // Qt's scene index relies on the old bounding rectangle until this call, so it has to come
    // before the sides change. The other methods that resize the item keep the same order.
    prepareGeometryChange();
    m_rectWidth = size.width();
    m_rectHeight = size.height();
}

void PvItemRect::copyFrom(const PvItem *source, PvItem *parentItem)
{
    PvItemShape::copyFrom(source, parentItem);
    // A source of another kind hands over only what the base class copies. The node flags go
    // along, so the copy starts with the same nodes selected.
    if (const auto *rect = dynamic_cast<const PvItemRect *>(source)) {
        prepareGeometryChange();
        m_rectWidth = rect->m_rectWidth;
        m_rectHeight = rect->m_rectHeight;
        m_nodeFlags = rect->m_nodeFlags;
    }
}

void PvItemRect::writeContent(PvXmlStreamWriter &writer) const
{
    PvItemShape::writeContent(writer);
    // The stored sides are written, not those of geometryRect, so a value below the minimum is not
    // silently raised in the file.
    writer.writeSizeElement(PvXmlKeywords::Size, QSizeF(m_rectWidth, m_rectHeight));
}

bool PvItemRect::readElement(PvXmlStreamReader &reader)
{
    // Each class takes the elements it knows and passes the others up to its base.
    if (reader.token() != PvXmlKeywords::Size)
        return PvItemShape::readElement(reader);
    setSize(reader.readSize());
    return true;
}

bool PvItemRect::isValid() const
{
    // Tests the stored sides: geometryRect is already raised to the minimum and would pass every
    // time.
    return m_rectWidth >= minWidth() && m_rectHeight >= minHeight();
}

QPointF PvItemRect::nodePos(int node) const
{
    // Uses the stored sides, while sceneNodePositions uses the raised ones; the two agree once
    // both sides reach the minimum. A node outside 0 to 7 gives the point (0, 0), not an error.
    const double w = m_rectWidth;
    const double h = m_rectHeight;
    switch (node) {
    case 0: return mapToScene(QPointF(0.0, 0.0));
    case 1: return mapToScene(QPointF(w / 2.0, 0.0));
    case 2: return mapToScene(QPointF(w, 0.0));
    case 3: return mapToScene(QPointF(w, h / 2.0));
    case 4: return mapToScene(QPointF(w, h));
    case 5: return mapToScene(QPointF(w / 2.0, h));
    case 6: return mapToScene(QPointF(0.0, h));
    case 7: return mapToScene(QPointF(0.0, h / 2.0));
    default: return QPointF();
    }
}

QPolygonF PvItemRect::sceneNodePositions() const
{
    const QRectF g = geometryRect();
    const QPointF corners[4] = {mapToScene(g.topLeft()), mapToScene(g.topRight()), mapToScene(g.bottomRight()),
                                mapToScene(g.bottomLeft())};
    QPolygonF nodes;
    // Corner k lands at index 2k and the middle after it at 2k + 1, which yields the node order.
    // For k = 3 the modulo leads back to corner 0, so node 7 is the middle of the left edge.
    for (int k = 0; k < 4; ++k)
        nodes << corners[k] << midPoint(corners[k], corners[(k + 1) % 4]);
    return nodes;
}

QPolygon PvItemRect::viewHandles() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return QPolygon();
    const QRectF g = geometryRect();
    const QPolygonF scene({mapToScene(g.topLeft()), mapToScene(g.topRight()), mapToScene(g.bottomRight()),
                           mapToScene(g.bottomLeft())});
    QList<int> sources;
    const QPolygonF normalized = PvGeometry::normalizedPolygon(scene, &sources);
    if (normalized.size() < 4 || sources.size() < 4)
        return QPolygon();

    // The outward directions follow the corners in screen order; each handle then goes back to
    // the place of its own corner, so that handle n stays node n on turned and mirrored items.
    const double beta0 = qDegreesToRadians(sceneAngle(true)) - M_PI / 4.0;
    QPoint corners[4];
    for (int k = 0; k < 4; ++k) {
        const double beta = beta0 + k * M_PI / 2.0;
        const int source = sources.at(k);
        // The value indexes the array of four below, so anything else ends the method with no
        // handles.
        if (source < 0 || source > 3)
            return QPolygon();
        corners[source] = view->mapFromSceneAligned(normalized.at(k))
                          + QPoint(int(std::trunc(8.0 * std::sin(beta))), int(std::trunc(-8.0 * std::cos(beta))));
    }
    QPolygon handles;
    // The middles are taken between the pushed corners, so they line up with the corner handles
    // instead of lying on the item's edge.
    for (int k = 0; k < 4; ++k) {
        const QPoint &a = corners[k];
        const QPoint &b = corners[(k + 1) % 4];
        handles << a
                << PvViewEdit::alignViewPoint(QPoint(int(std::trunc((a.x() + b.x()) * 0.5)),
                                                     int(std::trunc((a.y() + b.y()) * 0.5))));
    }
    return handles;
}

bool PvItemRect::isNodeVisible(const QPolygon &handles, int node) const
{
    // The base shows every node; PvItemRoundRect overrides this to hide nodes that its radius
    // handle covers.
    Q_UNUSED(handles)
    Q_UNUSED(node)
    return true;
}

QPolygonF PvItemRect::handleSquare(const QPointF &c, double s, double angle)
{
    QPolygonF square({QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() - s), QPointF(c.x() + s, c.y() + s),
                      QPointF(c.x() - s, c.y() + s)});
    // An angle of practically 0 skips the rotation and keeps the corner coordinates exact. Since y
    // points down, a positive angle turns clockwise on the screen: at 90 degrees the corner (-s,
    // -s) goes to (s, -s).
    if (std::fabs(angle) > 1e-12) {
        const double a = qDegreesToRadians(angle);
        const double cosA = std::cos(a);
        const double sinA = std::sin(a);
        for (QPointF &p : square) {
            const double x = p.x() - c.x();
            const double y = p.y() - c.y();
            p = QPointF(x * cosA - y * sinA + c.x(), y * cosA + x * sinA + c.y());
        }
    }
    square << square.first();
    return square;
}

double PvItemRect::handleAngle() const
{
    return PvGeometry::rectangleAngle(sceneGeometryPolygon(), false);
}

void PvItemRect::paintNodes(QPainter *painter) const
{
    const QPolygon handles = viewHandles();
    if (handles.isEmpty())
        return;
    // Rounded to whole degrees, as in nodeAt, so that the square that is hit has the same turn as
    // the one that is painted.
    const double angle = qRound(handleAngle());
    for (int i = 0; i < handles.size(); ++i) {
        if (!isNodeVisible(handles, i))
            continue;
        setNodeHandleStyle(painter, i, angle);
        // Nodes beyond the eight resize nodes are drawn as circles to tell them apart.
        if (i < 8)
            painter->drawPolygon(handleSquare(handles.at(i), 3.0, angle));
        else
            painter->drawEllipse(QPointF(handles.at(i)), 3.0, 3.0);
    }
}

bool PvItemRect::nodeAt(const QPoint &viewPoint)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return false;
    // The squares tested have half-size 4 against the 3 that is painted, which leaves a margin of
    // one pixel around each handle. On a miss the view's node indices stay as they were.
    const QPolygon handles = viewHandles();
    const double angle = qRound(handleAngle());
    // The highest node wins where the squares overlap.
    for (int i = handles.size() - 1; i >= 0; --i) {
        if (!isNodeVisible(handles, i))
            continue;
        if (!handleSquare(handles.at(i), 4.0, angle).containsPoint(viewPoint, Qt::WindingFill))
            continue;
        // Another node grabbed starts a new drag, whose command must not merge with the last.
        if (i != view->hitNodeIndex())
            ++PvCommand::macroCounter;
        view->setHitNodeIndex(i);
        view->setActiveNodeIndex(i);
        return true;
    }
    return false;
}

void PvItemRect::selectNodesInRect(const QRect &viewRect)
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    const QPolygon handles = viewHandles();
    const bool ctrl = view->testStateFlag(PvView::CtrlDown);
    for (int i = 0; i < handles.size(); ++i) {
        // Seven pixels wide with the handle in the middle pixel, close to the painted square but
        // without its turn.
        const QRect square(handles.at(i).x() - 3, handles.at(i).y() - 3, 7, 7);
        if (square.intersects(viewRect)) {
            // A node that was selected before the rubber band reached it gets no pending bit; only
            // newly caught ones are marked.
            if (!isNodeSelected(i))
                m_nodeFlags |= selectedBit(i) | pendingBit(i);
        } else if (!ctrl && (m_nodeFlags & (selectedBit(i) | pendingBit(i)))) {
            // Without Ctrl a node outside the band loses its selection; with Ctrl it keeps its
            // state. The pending bit stays set here, and pressNodes and releaseNodes clear it.
            m_nodeFlags &= ~selectedBit(i);
        }
    }
    update();
}

void PvItemRect::deselectNodes(bool all)
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    // With all false, the active node survives if this item owns the view's current node.
    // Otherwise kept is -1, which matches no node, and the whole selection goes. The loop runs to
    // nodeCount(), so extra nodes of derived kinds are included.
    const int kept = !all && view && view->nodeItem() == this ? view->activeNodeIndex() : -1;
    for (int n = 0; n < nodeCount(); ++n) {
        if (n != kept)
            m_nodeFlags &= ~selectedBit(n);
    }
    update();
}

bool PvItemRect::isNodeSelected(int node) const
{
    // Two bits per node let a 32-bit int hold 16 nodes; the range test keeps the shift within
    // those bits.
    return node >= 0 && node < 16 && (m_nodeFlags & selectedBit(node));
}

void PvItemRect::countElements(int *counters) const
{
    if (!counters)
        return;
    // Adds to counters[0] without resetting it, so the caller can sum over several items. Nodes
    // above 7 are not counted.
    for (int n = 0; n < 8; ++n) {
        if (isNodeSelected(n))
            ++counters[0];
    }
}

int PvItemRect::referenceNode(int node) const
{
    // The opposite node is four steps on: 1 gives 5, and 6 gives (6 + 4) % 8 = 2. Any other number
    // falls back to node 0.
    return node >= 0 && node < 8 ? (node + 4) % 8 : 0;
}

int PvItemRect::nodeCursor(int node, bool flag) const
{
    if (node < 0 || node > 7)
        return 0;
    return PvGeometry::handleCursor(node + 1, !flag, handleAngle());
}

void PvItemRect::clearPendingBits()
{
    for (int n = 0; n < 16; ++n)
        m_nodeFlags &= ~pendingBit(n);
}

void PvItemRect::place(const QPointF &scenePoint)
{
    // Asked before the base call, so that nothing the base does to the page can change the answer.
    const bool isNew = !page();
    PvItemShape::place(scenePoint);
    if (!isNew)
        return;
    prepareGeometryChange();
    // The size given at construction is dropped, since the drag sets the extent. If nothing is
    // drawn, the zero sides make isValid return false.
    m_rectWidth = 0.0;
    m_rectHeight = 0.0;
    // The drawing drags the bottom-right corner.
    if (PvViewEdit *view = PvViewEdit::currentEditView())
        view->setHitNodeIndex(4);
}

void PvItemRect::startCreate(const QPointF &scenePoint)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    prepareGeometryChange();
    // Node 4 follows the pointer while node 0, the item origin, stays as the reference.
    view->setCurrentNode(this, 4);
    view->setReferenceNode(this, 0);
    view->setHitNodeIndex(4);
    view->setActiveNodeIndex(4);
    m_nodeFlags |= selectedBit(4);
    // Because the origin stays fixed, the point in item coordinates is the size itself: (30, 20)
    // gives 30 by 20 with Shift held and 20 by 20 without.
    const QPointF p = mapFromScene(scenePoint);
    m_rectWidth = p.x();
    m_rectHeight = p.y();
    // The tools draw squares unless Shift is held.
    if (!view->testStateFlag(PvView::ShiftDown))
        m_rectWidth = m_rectHeight = qMin(m_rectWidth, m_rectHeight);
}

void PvItemRect::pressNodes(const QPoint &viewPoint)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    // The snapshot comes first because the drag and the typed edits measure from it and return
    // early without it.
    createItemSave();
    saveOriginReference();
    clearPendingBits();
    // Records whether a node was selected before this press; it has to run before the code below
    // changes the selection.
    for (int n = 0; n < nodeCount(); ++n) {
        if (isNodeSelected(n)) {
            view->setStateFlag(PvView::NodeAlreadySelected);
            break;
        }
    }
    // Skipped when the view already has a current node item, so one press is not claimed by a
    // second item. nodeAt stores the hit in the view, and the lines below read it from there.
    if (!view->nodeItem() && nodeAt(viewPoint)) {
        view->setCurrentNode(this, view->nodeIndex());
        const QPolygonF nodes = sceneNodePositions();
        const int grabbed = view->hitNodeIndex();
        // The reference is the node's true position in the scene, not its handle, which
        // viewHandles pushes outward.
        if (grabbed >= 0 && grabbed < nodes.size())
            view->setDragRefPos(nodes.at(grabbed));
        const int handle = view->activeNodeIndex();
        if (handle >= 0 && handle < 16) {
            // Ctrl toggles the node; a plain press adds an unselected node and leaves it to the
            // flag to tell that the selection changed. A node that Ctrl has just deselected starts
            // no drag, as the test after this one shows.
            if (view->testStateFlag(PvView::CtrlDown)) {
                m_nodeFlags ^= selectedBit(handle);
            } else if (!isNodeSelected(handle)) {
                m_nodeFlags |= selectedBit(handle);
                view->setStateFlag(PvView::NodeSelectionReplaced);
            }
            if (isNodeSelected(handle))
                view->setStateFlag(PvView::NodeDragging);
        }
        // Grabbing the same node again also counts as a new gesture, whose command must stay
        // separate from the previous one.
        ++PvCommand::macroCounter;
    }
    update();
}

void PvItemRect::releaseNodes()
{
    clearPendingBits();
    // The order matters: restoreOrigin may still adjust the item, pushNodeCommand reads the
    // snapshot, and only then does endChange finish the edit.
    if (itemSave()) {
        restoreOrigin(false);
        pushNodeCommand();
        endChange(false);
    }
    update();
}

void PvItemRect::pushNodeCommand()
{
    const ItemSave *save = itemSave();
    // changeKind is set by dragNodes and setNodePos. The last test drops a drag that came back to
    // where it began, so no empty undo step appears.
    if (save && PvViewEdit::currentEditView() && save->changeKind == RectNodeChange && changedSinceSave())
        pushCommand(new RectNodeCommand(this));
}

bool PvItemRect::changedSinceSave() const
{
    const ItemSave *save = itemSave();
    if (!save)
        return false;
    // Compares the raised sides, which are also what the snapshot holds; two stored sizes below
    // the minimum therefore count as equal.
    const QSizeF size = geometryRect().size();
    return PvItemShape::changedSinceSave() || !sameValue(size.width(), save->geometryRect.width())
           || !sameValue(size.height(), save->geometryRect.height());
}

void PvItemRect::moveToTopLeft(const QPointF &topLeft)
{
    // Needs an open snapshot. The item returns to its start position first, so repeated drag steps
    // do not add up. The difference of the two mapped points leaves just the turn and scale: at a
    // 90 degree turn, topLeft (10, 0) moves an item from (100, 50) to (100, 60).
    const QPointF start = itemSave()->position;
    setPos(start);
    setPos(start + mapToParent(topLeft) - mapToParent(QPointF(0.0, 0.0)));
}

void PvItemRect::applyRect(int node, const QRectF &rect)
{
    // Nodes 4 and 5 leave the origin alone. For node 3 the top-left is (0, 0), which puts the item
    // back at its edit-start position.
    if (node != 4 && node != 5)
        moveToTopLeft(rect.topLeft());
    // The middle of a horizontal edge changes the height alone, and below that of a vertical edge
    // the width alone; the other stored side is not touched.
    if (node != 1 && node != 5)
        m_rectWidth = rect.width();
    if (node != 3 && node != 7)
        m_rectHeight = rect.height();
}

bool PvItemRect::dragNodes(const QPointF &sceneDelta)
{
    ItemSave *save = itemSave();
    if (!save || !PvViewEdit::currentEditView())
        return false;
    prepareGeometryChange();
    auto selected = [this](int n) { return isNodeSelected(n); };
    if ((selected(0) && selected(4)) || (selected(2) && selected(6))) {
        // Two opposite corners move the whole item. Recorded as a node edit, whose command
        // restores the position too: a plain move would leave the gesture without an undo step.
        dragMove(sceneDelta, true);
        save->changeKind = RectNodeChange;
        return true;
    }

    // The displacement is converted as a vector, by subtracting the mapped origin, so that dx runs
    // along the item's width. On an item turned by 90 degrees, a scene delta of (0, 10) becomes
    // (10, 0).
    const QPointF d = mapFromScene(sceneDelta) - mapFromScene(QPointF(0.0, 0.0));
    double dx = d.x();
    double dy = d.y();
    const bool square = keepSquare();
    // Width divided by height as the sides stand now; a height of 0 gives 0 and so switches the
    // constraint off below.
    const double a = m_rectHeight != 0.0 ? m_rectWidth / m_rectHeight : 0.0;
    // A ratio of a collapsed rectangle keeps nothing.
    const bool proportional = !square && keepProportions() && a > 0.0 && std::isfinite(a);
    // The longer side leads in a proportional drag and the other is computed from it.
    const bool tall = m_rectHeight > m_rectWidth;
    // sceneDelta counts from the press, so each step starts again from the snapshot's sides
    // instead of the previous step's result.
    const double w0 = save->geometryRect.width();
    const double h0 = save->geometryRect.height();
    const double minW = minWidth();
    const double minH = minHeight();

    // The lowest selected node decides how the rectangle changes. Further selected nodes only lock
    // an axis in the cases below.
    int node = -1;
    for (int n = 0; n < 8 && node < 0; ++n) {
        if (selected(n))
            node = n;
    }
    // Nothing to resize, but the drag still counts as handled.
    if (node < 0)
        return true;

    QRectF r;
    switch (node) {
    case 0: {
        // With both top corners selected the top edge moves as a whole, so the sideways part is
        // dropped; with both left corners the vertical part is.
        if (selected(2))
            dx = 0.0;
        if (selected(6))
            dy = 0.0;
        // The edge stops one minimum before the opposite one. At w0 = 100 and a minimum of 1, dx =
        // 150 gives left = 99 and width 1; dx = -20 gives left = -20 and width 120.
        const double left = qMin(dx, w0 - minW);
        const double top = qMin(dy, h0 - minH);
        r = QRectF(left, top, w0 - left, h0 - top);
        // The square hangs on the bottom-right corner. From 100 by 100, a delta of (10, 20) leaves
        // 90 by 80, so s = 80 and the rectangle is (20, 20, 80, 80). setLeft and setTop likewise
        // keep the right and bottom edges.
        if (square) {
            const double s = qMin(r.width(), r.height());
            r = QRectF(w0 - s, h0 - s, s, s);
        } else if (proportional) {
            if (tall)
                r.setLeft(w0 - r.height() * a);
            else
                r.setTop(h0 - r.width() / a);
        }
        break;
    }
    // The middles of edges ignore the square and proportional constraints and change one side
    // only.
    case 1: {
        const double top = qMin(dy, h0 - minH);
        r = QRectF(0.0, top, w0, h0 - top);
        break;
    }
    case 2: {
        // Node 0 cannot be selected here, as it would have been chosen first; only the pair
        // forming the right edge needs a lock.
        if (selected(4))
            dy = 0.0;
        const double right = qMax(w0 + dx, minW);
        const double top = qMin(dy, h0 - minH);
        r = QRectF(0.0, top, right, h0 - top);
        // Here the bottom-left corner (0, h0) stays in place, so a shorter square starts at h0 -
        // s.
        if (square) {
            const double s = qMin(r.width(), r.height());
            r = QRectF(0.0, h0 - s, s, s);
        } else if (proportional) {
            if (tall)
                r.setWidth(r.height() * a);
            else
                r.setTop(h0 - r.width() / a);
        }
        break;
    }
    case 3:
        r = QRectF(0.0, 0.0, qMax(w0 + dx, minW), h0);
        break;
    case 4: {
        if (selected(6))
            dx = 0.0;
        double w = qMax(w0 + dx, minW);
        double h = qMax(h0 + dy, minH);
        // The origin is the fixed corner, so only the sides change. With proportions, 200 by 100
        // dragged by (20, 50) has a = 2: the width leads with 220, the height becomes 110 and dy
        // is ignored.
        if (square) {
            w = h = qMin(w, h);
        } else if (proportional) {
            if (tall)
                w = a * h;
            else
                h = w / a;
        }
        r = QRectF(0.0, 0.0, w, h);
        break;
    }
    case 5:
        r = QRectF(0.0, 0.0, w0, qMax(h0 + dy, minH));
        break;
    case 6: {
        const double left = qMin(dx, w0 - minW);
        const double bottom = qMax(h0 + dy, minH);
        r = QRectF(left, 0.0, w0 - left, bottom);
        // The fixed corner is the top-right one at (w0, 0). Pairs with node 0 or 4 never arrive
        // here, because the lower number was chosen.
        if (square) {
            const double s = qMin(r.width(), r.height());
            r = QRectF(w0 - s, 0.0, s, s);
        } else if (proportional) {
            if (tall)
                r.setLeft(w0 - r.height() * a);
            else
                r.setHeight(r.width() / a);
        }
        break;
    }
    default: {
        const double left = qMin(dx, w0 - minW);
        r = QRectF(left, 0.0, w0 - left, h0);
        break;
    }
    }
    // r is given in item coordinates of the edit start, which is what applyRect expects.
    applyRect(node, r);
    save->changeKind = RectNodeChange;
    markChanged();
    return true;
}

void PvItemRect::setNodePos(int node, const QPointF &scenePoint)
{
    ItemSave *save = itemSave();
    if (!save || !PvViewEdit::currentEditView() || node < 0 || node > 7)
        return;
    prepareGeometryChange();
    const double w0 = save->geometryRect.width();
    const double h0 = save->geometryRect.height();
    const double minW = minWidth();
    const double minH = minHeight();
    // These nodes leave the origin in place, so the point can be mapped with the current position.
    // Unlike a drag, a typed position applies neither the square nor the proportional constraint.
    if (node == 4 || node == 5) {
        const QPointF q = mapFromScene(scenePoint);
        if (node == 4)
            m_rectWidth = qMax(q.x(), minW);
        m_rectHeight = qMax(q.y(), minH);
    } else {
        // Back to the start position before mapping, so that q and the snapshot's sides share one
        // coordinate system. For node 0 with w0 = 100, q.x = 30 gives left = 30 and width 70.
        setPos(save->position);
        const QPointF q = mapFromScene(scenePoint);
        const double left = qMin(q.x(), w0 - minW);
        const double top = qMin(q.y(), h0 - minH);
        QRectF r;
        switch (node) {
        case 0: r = QRectF(left, top, w0 - left, h0 - top); break;
        case 1: r = QRectF(0.0, top, w0, h0 - top); break;
        case 2: r = QRectF(0.0, top, qMax(q.x(), minW), h0 - top); break;
        case 3: r = QRectF(0.0, 0.0, qMax(q.x(), minW), h0); break;
        case 6: r = QRectF(left, 0.0, w0 - left, qMax(q.y(), minH)); break;
        default: r = QRectF(left, 0.0, w0 - left, h0); break;
        }
        applyRect(node, r);
    }
    save->changeKind = RectNodeChange;
    markChanged();
}

void PvItemRect::setNodeSceneX(int node, double x)
{
    const ItemSave *save = itemSave();
    if (!save)
        return;
    const double w0 = save->geometryRect.width();
    const double h0 = save->geometryRect.height();
    QPointF corner;
    switch (node) {
    case 0: corner = QPointF(0.0, 0.0); break;
    case 2:
    case 3: corner = QPointF(w0, 0.0); break;
    case 4: corner = QPointF(w0, h0); break;
    case 6:
    case 7: corner = QPointF(0.0, h0); break;
    default: return; // the middles of the top and bottom edges cannot move sideways
    }
    // The other coordinate comes from the node's corner at its edit-start size. For an upright 100
    // by 50 item at (10, 20), node 2 with x = 150 becomes the point (150, 20), and so a width of
    // 140.
    setNodePos(node, QPointF(x, mapToScene(corner).y()));
}

void PvItemRect::setNodeSceneY(int node, double y)
{
    const ItemSave *save = itemSave();
    if (!save)
        return;
    const double w0 = save->geometryRect.width();
    const double h0 = save->geometryRect.height();
    QPointF corner;
    switch (node) {
    case 0:
    case 1: corner = QPointF(0.0, 0.0); break;
    case 2: corner = QPointF(w0, 0.0); break;
    case 4:
    case 5: corner = QPointF(w0, h0); break;
    case 6: corner = QPointF(0.0, h0); break;
    // The middles of the left and right edges cannot move up or down.
    default: return;
    }
    setNodePos(node, QPointF(mapToScene(corner).x(), y));
}

int PvItemRect::typedNode() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!itemSave() || !view)
        return -1;
    const int current = view->nodeIndex();
    if (current < 0 || current > 7)
        return -1;
    // The view's current node has priority if it is selected here, then the lowest selected node.
    // With none selected, node 0 serves, but only if this item owns the current node.
    if (isNodeSelected(current))
        return current;
    for (int n = 0; n < 8; ++n) {
        if (isNodeSelected(n))
            return n;
    }
    return view->nodeItem() == this ? 0 : -1;
}

void PvItemRect::setNodeX(double x)
{
    const int node = typedNode();
    if (node >= 0)
        setNodeSceneX(node, x);
}

void PvItemRect::setNodeY(double y)
{
    const int node = typedNode();
    if (node >= 0)
        setNodeSceneY(node, y);
}

double PvItemRect::width() const
{
    // Measured between scene points, so the item's scale counts: a stored width of 50 scaled by 2
    // gives 100.
    return QLineF(nodePos(0), nodePos(2)).length();
}

void PvItemRect::setWidth(double width)
{
    // Node 0 stays and node 2 is placed along the top edge, which also holds on a turned item. As
    // setNodePos does the work, an open snapshot is required.
    setNodePos(2, PvGeometry::pointAtDistance(nodePos(0), nodePos(2), width));
}

double PvItemRect::height() const
{
    return QLineF(nodePos(0), nodePos(6)).length();
}

void PvItemRect::setHeight(double height)
{
    // The same along the left edge, with node 6 measured from node 0.
    setNodePos(6, PvGeometry::pointAtDistance(nodePos(0), nodePos(6), height));
}

QPolygonF PvItemRect::outlineHandlePolygon(bool none, bool closed) const
{
    QPolygonF handles;
    if (none)
        handles << mapToScene(geometryRect().center());
    else
        handles = PvItem::handlePolygon(false);
    // Appended last, so the indices of the handles before them do not depend on the outline.
    handles << PvPolygonPath(geometryPath(), closed).sceneNodePolygon(this);
    return handles;
}

void PvItemRect::alignPosition(Qt::Alignment align)
{
    const QTransform t = transform();
    double x = pos().x();
    double y = pos().y();
    switch (align & Qt::AlignHorizontal_Mask) {
    // Shifts the item so that the given position becomes its right edge or centre. With a width of
    // 100, no scaling and x = 200, centring moves the origin to 150; left and top alignment need
    // no shift.
    case Qt::AlignRight: x -= storedWidth() * t.m11(); break;
    case Qt::AlignHCenter: x -= storedWidth() * t.m11() * 0.5; break;
    default: break;
    }
    switch (align & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom: y -= storedHeight() * t.m22(); break;
    case Qt::AlignVCenter: y -= storedHeight() * t.m22() * 0.5; break;
    default: break;
    }
    setPos(x, y);
}

void PvItemRect::setRotation(double angle, double cx, double cy)
{
    // QTransform applies the last call first: the point goes to the origin, is turned there and
    // goes back, so (cx, cy) maps to itself.
    setTransform(QTransform().translate(cx, cy).rotate(angle).translate(-cx, -cy));
}

void PvItemRect::rotateAligned(double angle, Qt::Alignment align)
{
    // A turn of at most 0.1 degrees is ignored and the existing transform stays.
    if (std::fabs(angle) <= 0.1)
        return;
    const QTransform t = transform();
    double cx = 0.0;
    double cy = 0.0;
    switch (align & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight: cx = storedWidth() * t.m11(); break;
    case Qt::AlignHCenter: cx = storedWidth() * t.m11() * 0.5; break;
    default: break;
    }
    switch (align & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom: cy = storedHeight() * t.m22(); break;
    case Qt::AlignVCenter: cy = storedHeight() * t.m22() * 0.5; break;
    default: break;
    }
    setRotation(angle, cx, cy);
}
