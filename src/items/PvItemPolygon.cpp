/*
 * Draws, edits and stores an open or closed path of lines and cubics as a page item. Drawing runs
 * through place, startCreate, appendNode and finishPlacement, with the last element serving as the
 * point under the mouse. A node edit runs from pressNodes, which saves the path, over dragNodes,
 * which measures node moves from that saved path, to releaseNodes, which pushes one command if
 * something differs. Structural operations instead compute a new path from m_path and hand it to a
 * command, placing split-off pieces in new items. The current edit view holds the active, hit and
 * reference nodes, so most editing methods do nothing without one.
 */
#include "PvItemPolygon.h"

#include "PathCommand.h"
#include "PolygonCreateCommand.h"
#include "PolygonNodeCommand.h"
#include "PvCommand.h"
#include "PvPaintState.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QPainter>

#include <cmath>

// Curve parameter of the point grabbed on a cubic. pressNodes sets it once, and dragNodes uses the
// same value for the whole drag, so the curve is pulled at the place where it was taken. It is
// static, so one value serves all polygon items.
double PvItemPolygon::s_grabParameter = 0.0;
// Index of the last element of the grabbed cubic, written by isOnPath. 0 means no curve, which is
// unambiguous because element 0 is the start of the path and cannot end a cubic.
int PvItemPolygon::s_grabbedCurveEnd = 0;

// The item's scene transform and its inverse, taken once per edit step, so that moving many nodes
// does not invert the matrix for each of them. It must not outlive a change of the item's position
// or transform.
struct PvItemPolygon::EditMapping
{
    explicit EditMapping(const PvItemPolygon *item)
        : toScene(item->sceneTransform())
        , fromScene(toScene.inverted())
    {
    }
    // The displacement through the item's inverse transform, without the translation.
    QPointF localDelta(const QPointF &sceneDelta) const
    {
        // With a scale of 2 and an origin at scene (100, 50), a scene delta of (10, 0) maps to
        // (-45, -25) and the scene origin to (-50, -25); the difference is the local delta (5, 0).
        return fromScene.map(sceneDelta) - fromScene.map(QPointF(0.0, 0.0));
    }
    QTransform toScene;
    QTransform fromScene;
};

namespace {

// Compares the flags node by node. The element counts are compared first, so that each index of
// the loop exists in both paths.
bool sameFlags(const PvPolygonPath &a, const PvPolygonPath &b)
{
    const int n = a.elementCount();
    if (n != b.elementCount())
        return false;
    for (int i = 0; i < n; ++i) {
        if (a.nodeFlags(i) != b.nodeFlags(i))
            return false;
    }
    return true;
}

// Pieces that would make an item: more than one element and an extent.
bool isKeepable(const PvPolygonPath &path)
{
    if (path.elementCount() <= 1)
        return false;
    const QRectF r = path.boundingRect();
    // One extent is enough: a horizontal line of 50 x 0 is kept, while nodes lying on one spot
    // give 0 x 0 and are dropped.
    return r.width() > 0.001 || r.height() > 0.001;
}

} // namespace

// Keeps a copy of the path as it was when the edit began. Node moves start from this copy and
// changedSinceSave compares with it, so it has to stay untouched until the edit ends.
PvItemPolygon::PolygonSave::PolygonSave(const PvItemPolygon *item)
    : ItemSave(item)
    , path(item->path())
{
}

PvItemPolygon::PvItemPolygon(int id)
    : PvItemShape(id)
{
    m_kind = PolygonKind;
}

PvItemPolygon::PvItemPolygon(const PvPolygonPath &path)
    : PvItemShape(0)
    , m_path(path)
{
    m_kind = PolygonKind;
}

PvItemPolygon::PvItemPolygon(const QPainterPath &path, bool closed)
    : PvItemShape(0)
    , m_path(path, closed, false)
{
    m_kind = PolygonKind;
}

PvItemPolygon::PvItemPolygon(PvXmlStreamReader &reader, bool closed)
    : PvItemShape(0)
    , m_path(QPainterPath(), closed, false)
{
    m_kind = PolygonKind;
    // The closed state has to be in m_path before this call, because readElement passes
    // m_path.isClosed() on to the reader of the points.
    readElements(reader);
}

PvItemPolygon::~PvItemPolygon() = default;

void PvItemPolygon::setPath(const PvPolygonPath &path)
{
    // Qt must hear of the change while boundingRect still gives the old area, otherwise the
    // scene's index and repainting go stale. Code that alters m_path also has to reset
    // m_controlRectKnown.
    prepareGeometryChange();
    m_path = path;
    m_controlRectKnown = false;
}

void PvItemPolygon::setPath(PvPolygonPath &&path)
{
    prepareGeometryChange();
    m_path = std::move(path);
    m_controlRectKnown = false;
}

// Unites the box of the nodes and control points with the item's origin and widens it by the line.
// The control point box encloses the curves, since a cubic stays within the hull of its four
// points, and it needs no search for curve extremes.
QRectF PvItemPolygon::boundingRect() const
{
    // The scene asks often; a long path is walked once per change only.
    if (!m_controlRectKnown) {
        m_controlRect = m_path.painterPath().controlPointRect();
        m_controlRectKnown = true;
    }
    QRectF rect = m_controlRect;
    // The origin's round trip through the scene, kept while the transforms stay.
    const QTransform toScene = sceneTransform();
    const QTransform own = transform();
    // While the item save is marked modified, the origin is mapped anew on each call and the cache
    // stays invalid. Otherwise it is reused until the scene transform or the item's own transform
    // differs from the remembered one.
    if (!m_originKnown || (itemSave() && itemSave()->modified) || toScene != m_originScene || own != m_originTransform) {
        m_originLocal = mapFromScene(sceneOrigin());
        m_originScene = toScene;
        m_originTransform = own;
        m_originKnown = !(itemSave() && itemSave()->modified);
    }
    // The tiny size matters: QRectF::united ignores a rectangle of zero width and height, so a
    // bare point would be lost from the result.
    const QRectF origin(m_originLocal, QSizeF(0.001, 0.001));
    rect = rect.isNull() ? origin : rect.united(origin);
    adjustBoundingRect(rect, penWidth());
    return rect;
}

void PvItemPolygon::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Leaves before beginOutputPaint, so that each begin is matched by the endPaint below.
    if (!isPaintable() || paintsNothingVisible(painter, penWidth()))
        return;
    beginOutputPaint(painter);
    // Whether the fill is drawn is the shape's rule: a brush and a closed path.
    paintPath(painter, m_path.painterPath(), true, true);
    endPaint(painter);
}

QVariant PvItemPolygon::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt sends this before the selection state changes, with the new state as the value. An item
    // about to be deselected gives up its selected nodes too, including the active one.
    if (change == ItemSelectedChange && !value.toBool() && PvViewEdit::currentEditView() && page())
        deselectNodes(true);
    return PvItemShape::itemChange(change, value);
}

PvItem *PvItemPolygon::clone(PvItem *parentItem) const
{
    auto *copy = new PvItemPolygon(m_path);
    copy->copyFrom(this, parentItem);
    return copy;
}

void PvItemPolygon::writeContent(PvXmlStreamWriter &writer) const
{
    PvItemShape::writeContent(writer);
    writer.writePainterPath(m_path);
}

bool PvItemPolygon::readElement(PvXmlStreamReader &reader)
{
    if (reader.token() != PvXmlKeywords::Points)
        return PvItemShape::readElement(reader);
    setPath(reader.readPainterPath(m_path.isClosed()));
    return true;
}

QString PvItemPolygon::tagName() const
{
    // The tag follows the current state of the path, so closing a polyline changes the element
    // name it is written under.
    return m_path.isClosed() ? QStringLiteral("polygon") : QStringLiteral("polyline");
}

QString PvItemPolygon::displayName() const
{
    return m_path.isClosed() ? tr("Polygon") : tr("Polylinie");
}

bool PvItemPolygon::isValid() const
{
    return m_path.isValid();
}

// The extent of the path alone, without the line width and the origin that boundingRect adds.
QRectF PvItemPolygon::geometryRect() const
{
    return m_path.boundingRect();
}

QPainterPath PvItemPolygon::outlinePath() const
{
    return m_path.painterPath();
}

QPointF PvItemPolygon::firstPoint() const
{
    return m_path.elementPosition(0);
}

PvPolygonPath PvItemPolygon::scenePolygonPath() const
{
    return m_path.mappedToScene(this);
}

void PvItemPolygon::createItemSave()
{
    // The save must be a PolygonSave: dragNodes and the coordinate setters do nothing with another
    // kind, and moveElement casts to it without a check.
    installItemSave(new PolygonSave(this));
}

// Commands.

void PvItemPolygon::pushNodeCommand()
{
    // Needs the item save of the running edit, so it has to be called before the save is given up.
    // A press and release without movement pushes nothing, because changedSinceSave finds equal
    // paths.
    const ItemSave *save = itemSave();
    if (save && PvViewEdit::currentEditView() && save->changeKind == PolygonNodeChange && changedSinceSave())
        pushCommand(new PolygonNodeCommand(this));
}

bool PvItemPolygon::changedSinceSave() const
{
    const auto *save = dynamic_cast<const PolygonSave *>(itemSave());
    if (!save)
        return false;
    // The closed state is compared on its own, since the element comparison below looks only at
    // types and coordinates.
    if (PvItemShape::changedSinceSave() || save->path.isClosed() != m_path.isClosed())
        return true;
    // Element by element: QPainterPath's own comparison allows a share of the path's size. Node
    // flags alone are no change.
    const QPainterPath before = save->path.painterPath();
    const QPainterPath now = m_path.painterPath();
    // Equal counts are required before the loop, which uses one index for both paths.
    if (before.elementCount() != now.elementCount())
        return true;
    for (int i = 0; i < now.elementCount(); ++i) {
        const QPainterPath::Element a = before.elementAt(i);
        const QPainterPath::Element b = now.elementAt(i);
        if (a.type != b.type || !sameValue(a.x, b.x) || !sameValue(a.y, b.y))
            return true;
    }
    return false;
}

void PvItemPolygon::pushDeleteCommand()
{
    // One command class serves both directions: true records a deletion, false in
    // pushCreateCommand a creation.
    if (PvViewEdit::currentEditView())
        pushCommand(new PolygonCreateCommand(true, this));
}

void PvItemPolygon::pushCreateCommand()
{
    if (PvViewEdit::currentEditView())
        pushCommand(new PolygonCreateCommand(false, this));
}

// Takes the finished new path and leaves m_path to the command. It does not test for an edit view;
// its callers do that before they compute a result.
void PvItemPolygon::pushPathCommand(const PvPolygonPath &path)
{
    pushCommand(new PathCommand(this, path));
}

// Drawing with the tools.

void PvItemPolygon::setDrawingState(int last)
{
    // Makes the last element the current, hit and active node and the one before it the reference.
    // With two elements these are 1 and 0. The view is not tested here, so callers must have made
    // sure that there is one.
    PvViewEdit *view = PvViewEdit::currentEditView();
    view->setCurrentNode(this, last);
    view->setReferenceNode(this, last - 1);
    view->setHitNodeIndex(last);
    view->setActiveNodeIndex(last);
}

void PvItemPolygon::place(const QPointF &scenePoint)
{
    PvItemShape::place(scenePoint);
    prepareGeometryChange();
    // The second element is the rubber point that follows the mouse.
    m_path.lineToNudged(QPointF(0.0, 0.0));
    m_controlRectKnown = false;
    // The rubber point becomes the hit node, which is how startCreate knows what to move to the
    // mouse.
    if (PvViewEdit *view = PvViewEdit::currentEditView())
        view->setHitNodeIndex(m_path.elementCount() - 1);
}

void PvItemPolygon::startCreate(const QPointF &scenePoint)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    const int grabbed = view->hitNodeIndex();
    // The index comes from the view and may not fit this path, so it is checked before use.
    // Without a fitting index nothing moves, but the last element still becomes the current node.
    if (grabbed >= 0 && grabbed < m_path.elementCount()) {
        prepareGeometryChange();
        m_path.setElementPosition(grabbed, mapFromScene(scenePoint), true);
        m_controlRectKnown = false;
    }
    setDrawingState(m_path.elementCount() - 1);
}

// Works in two modes. Without a point it adds a new rubber point on top of the last node; with a
// point it extends the line, provided the mouse has moved far enough. The path must already have
// an element, since the last one is read first.
void PvItemPolygon::appendNode(const QPointF *scenePoint, double minDistance)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    const QPointF last = m_path.elementPosition(m_path.elementCount() - 1);
    if (!scenePoint) {
        // A new rubber point on top of the node just set.
        prepareGeometryChange();
        m_path.lineToNudged(last);
        m_controlRectKnown = false;
    } else {
        const QPointF p = mapFromScene(*scenePoint);
        // The distance is tested per axis in item coordinates. With a last node at (10, 10) and a
        // minimum of 3, the point (12, 13) is skipped because neither 2 nor 3 exceeds 3, while
        // (14, 10) is added.
        if (std::fabs(p.x() - last.x()) > minDistance || std::fabs(p.y() - last.y()) > minDistance) {
            prepareGeometryChange();
            m_path.lineTo(p, 0);
            m_controlRectKnown = false;
        }
    }
    // Runs even when the point was too close and skipped; the last element is then simply made
    // current again.
    setDrawingState(m_path.elementCount() - 1);
    markChanged();
}

// Turns the drawn points into the final path. A free line is smoothed as a whole; with the other
// tools the path is rebuilt without its last element. A double click closes a valid path, and only
// then does the item get the current brush, as an open path shows no fill.
bool PvItemPolygon::finishPlacement()
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return false;
    const Pv::ToolState tool = view->tool();
    PvPolygonPath result;
    if (tool == Pv::ToolFreeLine) {
        result = m_path.smoothedFreehand();
    } else {
        // The rubber point goes.
        const int n = m_path.elementCount();
        if (n > 0)
            result.moveTo(m_path.elementPosition(0), 0);
        // With three nodes set and one rubber point, n is 4 and the loop adds elements 1 and 2 to
        // the move, leaving three. A drawing with one node and its rubber point shrinks to a lone
        // move.
        for (int i = 1; i < n - 1; ++i)
            result.lineTo(m_path.elementPosition(i), 0);
        if (tool == Pv::ToolCurve) {
            result = result.withLinesToCurves(true);
            result.setNodeFlags(0, NodeSelected);
        }
    }
    if (result.elementCount() > 1)
        prepareGeometryChange();
    m_path = result;
    m_controlRectKnown = false;

    if (isValid() && view->testStateFlag(PvView::DoubleClicked)) {
        prepareGeometryChange();
        m_path.close();
        if (tool == Pv::ToolCurve) {
            // The closing line becomes a straight cubic as well.
            m_path = m_path.withLinesToCurves(true);
            m_path.setNodeFlags(0, NodeSelected);
        }
        m_controlRectKnown = false;
        setBrush(view->currentBrush());
        view->setStyleState(Pv::StyleBrush);
    }
    // The view is set up before the base class finishes the placement, because that call may
    // discard the item.
    view->setHitNodeIndex(0);
    view->setActiveNodeIndex(0);
    view->setReferenceNode(this, 1);
    view->setCurrentNode(this, view->nodeIndex());
    // Records the creation, or drops a drawing that is not worth keeping.
    return PvItemShape::finishPlacement();
}

// Moves the item's transform into its points without changing what is seen. With a scale of 2, the
// point (10, 5) becomes (20, 10) and the transform becomes the identity, while the position stays
// as it is.
void PvItemPolygon::bakeTransform()
{
    const QTransform t = transform();
    prepareGeometryChange();
    // The item point p showed at pos + t(p); with the identity it must be t(p) itself.
    PvPolygonPath baked = m_path;
    const int n = baked.elementCount();
    // Reads from the untouched m_path and writes to the copy, so that no point is mapped twice.
    for (int i = 0; i < n; ++i)
        baked.setElementPosition(i, t.map(m_path.elementPosition(i)), false);
    // Calls the QGraphicsItem version directly, past any override in the classes between.
    QGraphicsItem::setTransform(QTransform());
    m_path = baked;
    m_controlRectKnown = false;
}

// Node tool.

QTransform PvItemPolygon::deviceTransform() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    return view ? view->viewportTransform() : QTransform();
}

// Maps an element to the scene, aligns it to the pixel grid if the view does so, and rounds it to
// a view pixel. paintNodes takes the same steps, so a node is hit where its handle is drawn;
// change both together.
QPoint PvItemPolygon::devicePoint(int i, const QTransform &toDevice) const
{
    QPointF scenePoint = sceneTransform().map(m_path.elementPosition(i));
    const PvView *view = PvView::currentView();
    if (view && view->testStateFlag(PvView::PixelHinting))
        scenePoint = view->alignToPixel(scenePoint, false);
    return toDevice.map(scenePoint).toPoint();
}

namespace {

// The hit square of a node or control point, borders included.
bool hits(const QPoint &device, const QPoint &p)
{
    // A node at (100, 100) is hit from 95 to 104 on both axes, a square of 10 x 10 pixels that
    // reaches a little beyond the drawn handle.
    return p.x() >= device.x() - 5 && p.x() <= device.x() + 4 && p.y() >= device.y() - 5 && p.y() <= device.y() + 4;
}

} // namespace

// Draws the squares of the nodes first, then the control points around the active node. The
// control points appear only if this is the view's node item, a single selected node is active and
// its index still fits the path.
void PvItemPolygon::paintNodes(QPainter *painter) const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    const QTransform toDevice = deviceTransform();
    const int n = m_path.elementCount();
    const bool open = !m_path.isClosed();
    QVector<QPoint> device(n);
    // Taken once before the loop; calling devicePoint for each element would compute the scene
    // transform every time.
    const QTransform toScene = sceneTransform();
    const PvView *current = PvView::currentView();
    const bool hinting = current && current->testStateFlag(PvView::PixelHinting);
    for (int i = 0; i < n; ++i) {
        QPointF scenePoint = toScene.map(m_path.elementPosition(i));
        if (hinting)
            scenePoint = current->alignToPixel(scenePoint, false);
        device[i] = toDevice.map(scenePoint).toPoint();
    }

    for (int i = 0; i < n; ++i) {
        if (m_path.isControlPoint(i))
            continue;
        const int x = device.at(i).x();
        const int y = device.at(i).y();
        int inner = 3; // half-size towards the top-left; the square ends one pixel short of it
        // In an open path the handles show the direction: the rectangle is 3 wide at the start, 7
        // at the end and 5 in between or in a closed path.
        if (open && i == 0)
            inner = 2;
        else if (open && i == n - 1)
            inner = 4;
        setNodeHandleStyle(painter, i, 0.0);
        painter->drawRect(QRectF(QPointF(x - inner, y - inner), QPointF(x + inner - 1, y + inner - 1)));
    }

    const int h = view->activeNodeIndex();
    if (view->nodeItem() != this || view->testStateFlag(PvView::MultiNodeSelection) || h < 0 || h >= n
        || !m_path.hasNodeFlags(h, NodeSelected))
        return;
    // The cubics that start or end at h, or at h's twin in a closed path.
    const int s = m_path.isClosed() ? m_path.subpathStart(h) : 0;
    const int k = m_path.isClosed() ? m_path.subpathElementCount(h) : n;
    // A closed subpath holds its start twice, as the move and as the closing node. Both have
    // curves that belong to the same visible corner, so the curves of the twin are collected as
    // well.
    const bool hCloses = m_path.isClosingNode(h);
    const bool twinCloses = m_path.isClosingNode(h + k - 1);
    QPen linePen(QBrush(Qt::blue), 1.0, Qt::DotLine, Qt::FlatCap, Qt::BevelJoin);
    linePen.setCosmetic(true);
    // The handle lines change the background mode and antialiasing of the view's painter.
    painter->save();
    // First control points of those cubics: h starts one at h + 1 or ends one at h - 2; its twin
    // starts the first cubic of the subpath or ends the closing one.
    QVector<int> cubics{h + 1, h - 2};
    if (hCloses)
        cubics << h - k + 2;
    if (twinCloses)
        cubics << h + k - 3;
    // In a closed subpath of elements 0 to 6 with two cubics, h = 6 gives 7, 4 and 1, and h = 0
    // gives 1, -2 and 4. The test below throws out 7 and -2 and leaves both cubics in each case.
    for (int i : cubics) {
        // The range test comes first, so that the type is asked only for elements of h's own
        // subpath. It also removes candidates that would reach into a neighbouring subpath.
        if (i <= s || i >= s + k || m_path.elementType(i) != QPainterPath::CurveToElement || !m_path.isCurveStart(i))
            continue;
        for (int c = i; c <= i + 1; ++c) {
            // A cubic's first control point is joined to the node before the cubic, the second to
            // its end node: for a cubic at 1, 2 and 3 these are 1 to 0 and 2 to 3.
            const QPoint node = device.at(c == i ? i - 1 : i + 2);
            const QPoint point = device.at(c);
            painter->setBackgroundMode(Qt::TransparentMode);
            // Only slanted lines are smoothed; horizontal and vertical ones stay sharp.
            painter->setRenderHint(QPainter::Antialiasing, node.x() != point.x() && node.y() != point.y());
            // Set again for each line, since the handle style applied below replaces the pen.
            painter->setPen(linePen);
            painter->drawLine(point, node);
            setNodeHandleStyle(painter, c, 0.0);
            painter->drawEllipse(QPointF(point), 3.0, 3.0);
        }
    }
    painter->restore();
}

// Looks for a handle under the mouse and stores it in the view. The control points of the active
// node are tried first, so that they can be grabbed even where they lie over a node; then all
// nodes are tried. With Ctrl or several nodes selected, control points are left out.
bool PvItemPolygon::nodeAt(const QPoint &viewPoint)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return false;
    const QTransform toDevice = deviceTransform();
    const int n = m_path.elementCount();
    const int h = view->activeNodeIndex();
    if (!view->testStateFlag(PvView::CtrlDown) && !view->testStateFlag(PvView::MultiNodeSelection) && h >= 0
        && h < n) {
        const int k = m_path.subpathElementCount(h);
        const int s = m_path.subpathStart(h);
        // Nearest first: the control points next to h, then the far ones of the same two cubics.
        // The additions below are their counterparts at the twin: with k = 7, h = 6 adds 2 and 1,
        // and h = 0 adds 4 and 5.
        QVector<int> candidates{h + 1, h - 1, h + 2, h - 2};
        if (m_path.isClosingNode(h))
            candidates << h - k + 3 << h - k + 2;
        if (m_path.isClosingNode(h + k - 1))
            candidates << h + k - 3 << h + k - 2;
        for (int c : candidates) {
            // Only the control points shown, those of h's own subpath, can be grabbed.
            if (c < s || c >= s + k || !m_path.isControlPoint(c))
                continue;
            if (hits(devicePoint(c, toDevice), viewPoint)) {
                // Only the hit node changes. The active node remains the one whose control points
                // are shown, so they stay visible during the drag.
                view->setHitNodeIndex(c);
                return true;
            }
        }
    }
    // Searched from the end, so that of the two nodes at the start of a closed subpath the closing
    // one is found, the same one isAnchorNode accepts.
    for (int i = n - 1; i >= 0; --i) {
        if (m_path.isControlPoint(i) || !hits(devicePoint(i, toDevice), viewPoint))
            continue;
        view->setHitNodeIndex(i);
        view->setActiveNodeIndex(i);
        return true;
    }
    return false;
}

// Called with the current rubber band rectangle. Nodes it takes carry an extra mark, so that they
// can be released when the band shrinks, while nodes selected earlier stay selected. With Ctrl
// held nothing is released.
void PvItemPolygon::selectNodesInRect(const QRect &viewRect)
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    const QTransform toDevice = deviceTransform();
    const bool ctrl = view->testStateFlag(PvView::CtrlDown);
    const int n = m_path.elementCount();
    for (int i = 0; i < n; ++i) {
        if (m_path.isControlPoint(i))
            continue;
        if (viewRect.contains(devicePoint(i, toDevice))) {
            if (!m_path.hasNodeFlags(i, NodeSelected))
                m_path.setNodeFlags(i, NodeSelected | NodeRubberBand);
        } else if (!ctrl && m_path.hasNodeFlags(i, NodeSelected | NodeRubberBand)) {
            // Only what this rubber band took is given back.
            m_path.clearNodeFlags(i, NodeSelected);
        }
    }
    update();
}

void PvItemPolygon::clearAllFlags(quint8 bits)
{
    const int n = m_path.elementCount();
    for (int i = 0; i < n; ++i) {
        if (m_path.nodeFlags(i) & bits)
            m_path.clearNodeFlags(i, bits);
    }
}

void PvItemPolygon::deselectNodes(bool all)
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    const int h = view->activeNodeIndex();
    // Asked before the flags are cleared, as the answer depends on them. With all false, the
    // selected active node of the current node item survives.
    const bool keep = !all && view->nodeItem() == this && m_path.hasNodeFlags(h, NodeSelected);
    clearAllFlags(NodeSelected);
    if (keep)
        m_path.setNodeFlags(h, NodeSelected);
    update();
}

// The array must have room for nine counters; a null pointer is ignored.
void PvItemPolygon::countElements(int *counters) const
{
    if (!counters)
        return;
    m_path.countElements(&counters[0], &counters[1], &counters[2], &counters[3], &counters[4], &counters[5],
                         &counters[6], &counters[7], &counters[8]);
}

// Distance at which the mouse counts as on the path: seven view pixels plus the line width, which
// counts as at least one pixel. At scale 2 a pixel is 0.5, so a line of width 3 gives 3.5 + 3 =
// 6.5, and a path without line gives 4.
double PvItemPolygon::pathTolerance() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    const double pixel = view && view->scale() > 0.0 ? 1.0 / view->scale() : 1.0;
    const double m = !hasPen() || Pv::outlineMode ? pixel : qMax(pixel, pen().width);
    return 7.0 * pixel + m;
}

// Besides answering, it remembers the curve found in s_grabbedCurveEnd, which dragNodes needs.
// Without a hit on a cubic the old value stays, so it means something only after a true result.
bool PvItemPolygon::isOnPath(const QPoint &viewPoint) const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return false;
    const QPointF local = mapFromScene(view->mapToScene(viewPoint));
    const int b = m_path.segmentAt(pathTolerance(), local);
    // Only cubics can be bent; lines never count.
    if (b == 0 || !m_path.isControlPoint(b - 1))
        return false;
    s_grabbedCurveEnd = b;
    return true;
}

// Starts a node edit. The item save is made first, even if nothing of this item is hit, because a
// drag moves the selected nodes of every pressed item and measures them from the save.
void PvItemPolygon::pressNodes(const QPoint &viewPoint)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    createItemSave();
    saveOriginReference();
    clearAllFlags(NodeRubberBand);
    // Tells the view that nodes were selected before this press, so it must run before the code
    // below changes the selection.
    for (int i = 0; i < m_path.elementCount(); ++i) {
        if (m_path.hasNodeFlags(i, NodeSelected)) {
            view->setStateFlag(PvView::NodeAlreadySelected);
            break;
        }
    }
    // Every selected item is pressed; only the first hit becomes current.
    if (view->nodeItem()) {
        update();
        return;
    }
    if (nodeAt(viewPoint)) {
        view->setCurrentNode(this, view->nodeIndex());
        const int grabbed = view->hitNodeIndex();
        if (grabbed >= 0 && grabbed < m_path.elementCount())
            view->setDragRefPos(nodePos(grabbed));
        const int h = view->activeNodeIndex();
        ++PvCommand::macroCounter;
        // With Ctrl the press only toggles the node and returns before NodeDragging is set, so it
        // does not start a node drag.
        if (view->testStateFlag(PvView::CtrlDown)) {
            m_path.toggleNodeFlags(h, NodeSelected);
            update();
            return;
        }
        // An already selected node keeps the selection as it is, so that a group can be dragged by
        // any of its nodes. The flag records that this press selected the node.
        if (!m_path.hasNodeFlags(h, NodeSelected)) {
            m_path.setNodeFlags(h, NodeSelected);
            view->setStateFlag(PvView::NodeSelectionReplaced);
        }
        view->setStateFlag(PvView::NodeDragging);
    } else if (isOnPath(viewPoint) && view->itemAt(false, viewPoint) == this) {
        // Reached only if this item is the one found under the mouse, so a curve hidden below
        // another item is not grabbed. isOnPath has already stored the curve; here the place on it
        // is added.
        s_grabParameter = m_path.curveParameterAt(pathTolerance(), mapFromScene(view->mapToScene(viewPoint)));
        view->setCurrentNode(this, view->nodeIndex());
        view->setStateFlag(PvView::PathDragging);
        ++PvCommand::macroCounter;
    }
    update();
}

void PvItemPolygon::releaseNodes()
{
    if (!PvViewEdit::currentEditView())
        return;
    clearAllFlags(NodeRubberBand);
    if (itemSave()) {
        // The command is pushed between restoring the origin and ending the change, because
        // pushNodeCommand needs the item save to see whether anything moved.
        restoreOrigin(false);
        pushNodeCommand();
        endChange(false);
    }
    update();
}

// Moves one element from its saved position and returns the scene displacement it really made,
// snapping included. Because of the saved start, deltas are totals since the press: after 2 and
// then 5, a node from x = 10 stands at 15, not at 17. The item save must be a PolygonSave.
QPointF PvItemPolygon::moveElement(int i, const QPointF &localDelta, bool snap, const EditMapping &map)
{
    const auto *save = static_cast<const PolygonSave *>(itemSave());
    const QPointF start = save->path.elementPosition(i);
    QPointF moved = start + localDelta;
    if (snap) {
        // The snap works in scene coordinates, so the point goes out to the scene and comes back.
        if (const PvViewEdit *view = PvViewEdit::currentEditView())
            moved = map.fromScene.map(view->snapPoint(map.toScene.map(moved)));
    }
    m_path.setElementPosition(i, moved, true);
    // Snapping may have asked for the bounds meanwhile.
    m_controlRectKnown = false;
    return map.toScene.map(moved) - map.toScene.map(start);
}

QPointF PvItemPolygon::moveElementByDelta(int i, const QPointF &sceneDelta, bool snap)
{
    // Without a saved path there is no start to measure from, and a zero displacement is returned.
    if (!dynamic_cast<const PolygonSave *>(itemSave()))
        return QPointF();
    const EditMapping map(this);
    m_controlRectKnown = false;
    return moveElement(i, map.localDelta(sceneDelta), snap, map);
}

// Replaces one scene coordinate of the saved position and maps the point back, so in a rotated
// item both local coordinates may change. For a saved scene point (10, 20) and x = 35, the element
// goes to (35, 20) and the result is (25, 0).
QPointF PvItemPolygon::setElementSceneCoordinate(int i, double v, bool horizontal, const EditMapping &map)
{
    const auto *save = static_cast<const PolygonSave *>(itemSave());
    const QPointF start = save->path.elementPosition(i);
    QPointF scenePoint = map.toScene.map(start);
    if (horizontal)
        scenePoint.setX(v);
    else
        scenePoint.setY(v);
    const QPointF local = map.fromScene.map(scenePoint);
    m_path.setElementPosition(i, local, true);
    m_controlRectKnown = false;
    return map.toScene.map(local) - map.toScene.map(start);
}

QPointF PvItemPolygon::setElementSceneX(int i, double v)
{
    if (!dynamic_cast<const PolygonSave *>(itemSave()))
        return QPointF();
    m_controlRectKnown = false;
    return setElementSceneCoordinate(i, v, true, EditMapping(this));
}

QPointF PvItemPolygon::setElementSceneY(int i, double v)
{
    if (!dynamic_cast<const PolygonSave *>(itemSave()))
        return QPointF();
    m_controlRectKnown = false;
    return setElementSceneCoordinate(i, v, false, EditMapping(this));
}

// Moves each selected node with moveNode, which must return the scene displacement, and carries
// the attached control points along by that amount. The result tells whether a node was selected.
// Elements start from the saved path, so one that is reached twice is not moved twice as far.
template <typename MoveNode>
bool PvItemPolygon::moveSelectedNodes(MoveNode moveNode, const EditMapping &map)
{
    const int n = m_path.elementCount();
    bool any = false;
    int start = 0;
    // Followers are not snapped themselves; they take over the displacement of their node after
    // its snap, which keeps the shape of the curve at the node.
    const auto follow = [&](int j, const QPointF &localDelta) {
        if (j >= 0 && j < n)
            moveElement(j, localDelta, false, map);
    };
    // QPainterPath gives the curve type to the first of a cubic's three elements only, so this
    // type on the next element means that a cubic starts at the node.
    const auto isFirstControl = [this](int j) { return m_path.elementType(j) == QPainterPath::CurveToElement; };
    for (int i = 0; i < n; ++i) {
        const int type = m_path.elementType(i);
        if (type == QPainterPath::MoveToElement)
            start = i;
        if (!m_path.hasNodeFlags(i, NodeSelected) || m_path.isControlPoint(i))
            continue;
        any = true;
        const QPointF d = map.localDelta(moveNode(i));
        if (type == QPainterPath::MoveToElement) {
            if (isFirstControl(i + 1))
                follow(i + 1, d);
        } else if (type == QPainterPath::LineToElement) {
            if (isFirstControl(i + 1))
                follow(i + 1, d);
            if (m_path.isClosingNode(i))
                follow(start, d);
        } else {
            // The end of a cubic takes its second control point along. In a closed path of
            // elements 0 to 6 with two cubics, moving node 6 also moves 5 and, because 6 closes
            // the path, its twin 0 and control point 1.
            follow(i - 1, d);
            if (isFirstControl(i + 1))
                follow(i + 1, d);
            if (m_path.isClosingNode(i)) {
                follow(start, d);
                if (isFirstControl(start + 1))
                    follow(start + 1, d);
            }
        }
    }
    return any;
}

// The point p has two meanings: while a curve is bent it is the mouse position in the scene, and
// otherwise the displacement in the scene since the press.
bool PvItemPolygon::dragNodes(const QPointF &p)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    auto *save = dynamic_cast<PolygonSave *>(itemSave());
    if (!view || !save)
        return false;
    prepareGeometryChange();
    m_controlRectKnown = false;
    const bool snap = view->testStateFlag(PvView::ShiftDown);

    if (view->testStateFlag(PvView::PathDragging) && view->nodeItem() == this && s_grabbedCurveEnd != 0) {
        // Reshapes the current path rather than the saved one, with the curve and parameter fixed
        // at the press.
        m_path = m_path.withCurveReshaped(s_grabbedCurveEnd, mapFromScene(p), s_grabParameter);
        // Recorded like every other node edit, so that the bend is one undo step.
        save->changeKind = PolygonNodeChange;
        markChanged();
        return true;
    }

    const EditMapping map(this);
    const int g = view->hitNodeIndex();
    const bool controlPointGrabbed = view->testStateFlag(PvView::NodeDragging) && view->nodeItem() == this
                                     && g >= 0 && g < save->path.elementCount() && save->path.isControlPoint(g);
    if (!controlPointGrabbed) {
        const QPointF localDelta = map.localDelta(p);
        const bool any = moveSelectedNodes([&](int i) { return moveElement(i, localDelta, snap, map); }, map);
        // Set even if no node was selected; pushNodeCommand still compares the paths before it
        // records anything.
        save->changeKind = PolygonNodeChange;
        if (!any)
            return false;
        markChanged();
        return true;
    }

    moveElement(g, map.localDelta(p), snap, map);
    m_path.alignHandles(g);
    m_path.setElementPosition(g, snapLocalPoint(m_path.elementPosition(g)), true);
    // Aligned a second time because the snap just before may have moved g away from where the
    // first alignment left it.
    m_path.alignHandles(g);
    m_controlRectKnown = false;
    save->changeKind = PolygonNodeChange;
    markChanged();
    return true;
}

// Sets an absolute scene coordinate. A current control point moves alone and its handles are
// realigned; otherwise all selected nodes get the same value and line up. With nodes at x = 10 and
// 40, a value of 25 moves them by 15 and -15, each with its own control points.
void PvItemPolygon::setNodeCoordinate(double v, bool horizontal)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    auto *save = dynamic_cast<PolygonSave *>(itemSave());
    if (!view || !save)
        return;
    prepareGeometryChange();
    m_controlRectKnown = false;
    const EditMapping map(this);
    const int c = view->nodeIndex();
    if (view->nodeItem() == this && c >= 0 && c < save->path.elementCount() && save->path.isControlPoint(c)) {
        setElementSceneCoordinate(c, v, horizontal, map);
        m_path.alignHandles(c);
        m_controlRectKnown = false;
        save->changeKind = PolygonNodeChange;
        markChanged();
        return;
    }
    const bool any =
        moveSelectedNodes([&](int i) { return setElementSceneCoordinate(i, v, horizontal, map); }, map);
    // With nothing selected, the current node item moves its first element instead.
    if (!any && view->nodeItem() == this)
        setElementSceneCoordinate(0, v, horizontal, map);
    save->changeKind = PolygonNodeChange;
    markChanged();
}

void PvItemPolygon::setNodeX(double x)
{
    setNodeCoordinate(x, true);
}

void PvItemPolygon::setNodeY(double y)
{
    setNodeCoordinate(y, false);
}

// Moves this one element, whatever is selected, and takes no neighbours along. It works from the
// item save and does nothing without one.
void PvItemPolygon::setNodeSceneX(int node, double x)
{
    setElementSceneX(node, x);
}

void PvItemPolygon::setNodeSceneY(int node, double y)
{
    setElementSceneY(node, y);
}

QPolygonF PvItemPolygon::handlePolygon(bool none) const
{
    return PvItemShape::handlePolygon(none) << m_path.sceneNodePolygon(this);
}

// Control points do not carry a selection of their own here: one counts as selected if an element
// up to two places away is. For a cubic at 1, 2 and 3 this lets control point 1 see its nodes 0
// and 3.
bool PvItemPolygon::isNodeSelected(int node) const
{
    if (m_path.hasNodeFlags(node, NodeSelected))
        return true;
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view || view->nodeItem() != this || !m_path.isControlPoint(node))
        return false;
    for (int j : {node - 2, node - 1, node + 1, node + 2}) {
        if (m_path.hasNodeFlags(j, NodeSelected))
            return true;
    }
    return false;
}

bool PvItemPolygon::isAnchorNode(int node) const
{
    if (m_path.isControlPoint(node))
        return false;
    // In a closed path the closing twin stands for the move node.
    return !(m_path.isClosed() && (node == 0 || m_path.elementType(node) == QPainterPath::MoveToElement));
}

QPointF PvItemPolygon::nodePos(int node) const
{
    // An index outside the path gives (0, 0), which cannot be told from a node at the scene
    // origin.
    if (node < 0 || node >= m_path.elementCount())
        return QPointF();
    return mapToScene(m_path.elementPosition(node));
}

int PvItemPolygon::initialNode() const
{
    // In a closed path the closing node is taken instead of element 0, since isAnchorNode does not
    // accept the move node there.
    return m_path.isClosed() ? m_path.subpathEnd(0) : 0;
}

// Finds the neighbour a node is measured against: the nearest node before it, or the next one
// after node 0. With cubics ending at 3 and 6, node 6 gives 3 and node 3 gives 0; in a closed path
// that 0 is replaced by the closing node 6.
int PvItemPolygon::referenceNode(int node) const
{
    const int n = m_path.elementCount();
    int result = 0;
    if (node > 0) {
        // The minimum lets an index beyond the path start the search at the last element.
        for (int j = qMin(node, n) - 1; j >= 0; --j) {
            if (!m_path.isControlPoint(j)) {
                result = j;
                break;
            }
        }
    } else {
        for (int j = node + 1; j < n; ++j) {
            if (j >= 0 && !m_path.isControlPoint(j)) {
                result = j;
                break;
            }
        }
    }
    if (m_path.isClosed() && (result == 0 || m_path.elementType(result) == QPainterPath::MoveToElement))
        result = m_path.subpathEnd(result);
    return result;
}

// Node operations.

bool PvItemPolygon::recordIfChanged(const PvPolygonPath &result, bool changed)
{
    // Common end of the operations that change only this item: an unchanged result leaves no undo
    // step and returns false.
    if (!PvViewEdit::currentEditView() || !changed)
        return false;
    pushPathCommand(result);
    markChanged();
    return true;
}

bool PvItemPolygon::nodeAdd()
{
    if (!PvViewEdit::currentEditView())
        return false;
    const PvPolygonPath result = m_path.withNodesAdded();
    return recordIfChanged(result, result.elementCount() != m_path.elementCount());
}

bool PvItemPolygon::nodeJoin(bool line)
{
    if (!PvViewEdit::currentEditView())
        return false;
    const PvPolygonPath result = m_path.withEndsJoined(line);
    return recordIfChanged(result, result.isClosed() != m_path.isClosed());
}

bool PvItemPolygon::nodeToCurve()
{
    if (!PvViewEdit::currentEditView())
        return false;
    const PvPolygonPath result = m_path.withLinesToCurves(false);
    // A line takes one element and a cubic three, so each converted line raises the count by two
    // and comparing counts is enough. The way back in nodeToLine lowers it in the same manner.
    return recordIfChanged(result, result.elementCount() != m_path.elementCount());
}

bool PvItemPolygon::nodeToLine()
{
    if (!PvViewEdit::currentEditView())
        return false;
    const PvPolygonPath result = m_path.withCurvesToLines();
    return recordIfChanged(result, result.elementCount() != m_path.elementCount());
}

namespace {

// Used where the number of elements may stay the same and only flags or control points differ, so
// counts would not reveal the change.
bool nodeKindsChanged(const PvPolygonPath &before, const PvPolygonPath &after)
{
    return before.isClosed() != after.isClosed() || before.painterPath() != after.painterPath()
           || !sameFlags(before, after);
}

} // namespace

bool PvItemPolygon::nodeCurveCusp()
{
    if (!PvViewEdit::currentEditView())
        return false;
    const PvPolygonPath result = m_path.withCuspNodes();
    return recordIfChanged(result, nodeKindsChanged(m_path, result));
}

bool PvItemPolygon::nodeCurveSmooth()
{
    if (!PvViewEdit::currentEditView())
        return false;
    const PvPolygonPath result = m_path.withSmoothNodes(false);
    return recordIfChanged(result, nodeKindsChanged(m_path, result));
}

bool PvItemPolygon::nodeCurveSymetric()
{
    if (!PvViewEdit::currentEditView())
        return false;
    const PvPolygonPath result = m_path.withSymmetricNodes();
    return recordIfChanged(result, nodeKindsChanged(m_path, result));
}

bool PvItemPolygon::nodeJoin(PvItem *item, bool line)
{
    // The type test is what permits the static cast; an item cannot be joined with itself.
    auto *other = item && item != this && item->type() == PolygonKind ? static_cast<PvItemPolygon *>(item) : nullptr;
    if (!PvViewEdit::currentEditView() || !other)
        return false;
    const PvPolygonPath result = m_path.joinedWith(line, other, this, other->path());
    if (result.elementCount() == m_path.elementCount())
        return false;
    // The result was computed before this, while the other item and its path could still be read.
    other->pushDeleteCommand();
    pushPathCommand(result);
    markChanged();
    return true;
}

bool PvItemPolygon::nodeMerge(PvItem *item)
{
    auto *other = item && item != this && item->type() == PolygonKind ? static_cast<PvItemPolygon *>(item) : nullptr;
    if (!PvViewEdit::currentEditView() || !other)
        return false;
    const PvPolygonPath result = m_path.merged(other->path(), other, this);
    // A result of one element or none would leave no usable path, and an equal count means that
    // nothing was added. In both cases the two items stay as they are.
    if (result.elementCount() <= 1 || result.elementCount() == m_path.elementCount())
        return false;
    other->pushDeleteCommand();
    pushPathCommand(result);
    markChanged();
    return true;
}

// Last step of splitting and deleting. Positions come in parent coordinates and paths in scene
// coordinates, mapped by the caller beforehand, so that nothing has to be mapped through this item
// once it has been deleted.
void PvItemPolygon::finishStructureEdit(bool deleteItem, const QList<QPointF> &positions,
                                        const QList<PvPolygonPath> &scenePaths)
{
    const PvPen pen = this->pen();
    const PvBrush brush = this->brush();
    const double z = zValue();
    // Outside a macro the deletion takes the item at once: nothing of it is read afterwards.
    if (deleteItem)
        pushDeleteCommand();
    createItemsFromPaths(positions, scenePaths, pen, brush, z);
    markChanged();
}

// Takes a closed path apart: the first subpath stays in this item and each further one goes to a
// new item. Of three subpaths, 0 stays and 1 and 2 move out. With a single subpath there is
// nothing to do.
bool PvItemPolygon::nodeResolve()
{
    if (!PvViewEdit::currentEditView() || !m_path.isClosed())
        return false;
    const QList<PvPolygonPath> parts = m_path.splitSubpaths();
    if (parts.size() <= 1)
        return false;
    QList<QPointF> positions;
    QList<PvPolygonPath> scenePaths;
    for (int i = 1; i < parts.size(); ++i) {
        positions << mapToParent(parts.at(i).elementPosition(0));
        scenePaths << parts.at(i).mappedToScene(this);
    }
    // A first part of one element or none cannot stay as the item's path, so the item is deleted
    // instead.
    const bool keep = parts.first().elementCount() > 1;
    if (keep)
        pushPathCommand(parts.first());
    finishStructureEdit(!keep, positions, scenePaths);
    return true;
}

bool PvItemPolygon::nodeBreak(bool line)
{
    if (!PvViewEdit::currentEditView())
        return false;
    QList<QPointF> positions;
    QList<PvPolygonPath> scenePaths;
    // Maps a piece while this item still has its old place: its first point gives the new item's
    // position, and the path itself goes to the scene.
    const auto collect = [&](const PvPolygonPath &piece) {
        positions << mapToParent(piece.elementPosition(0));
        scenePaths << piece.mappedToScene(this);
    };
    bool keep = false;
    if (!m_path.isClosed()) {
        // An empty list means that no break took place. Otherwise the first piece stays in this
        // item if it is valid, and the others become new items.
        const QList<PvPolygonPath> pieces = m_path.breakAtSelectedNodes(line);
        if (pieces.isEmpty())
            return false;
        for (int i = 1; i < pieces.size(); ++i) {
            if (pieces.at(i).isValid())
                collect(pieces.at(i));
        }
        keep = pieces.first().isValid();
        if (keep)
            pushPathCommand(pieces.first());
    } else {
        bool broken = false;
        QList<PvPolygonPath> kept;
        for (const PvPolygonPath &part : m_path.splitSubpaths()) {
            const QList<PvPolygonPath> pieces = part.breakAtSelectedNodes(line);
            if (pieces.isEmpty()) {
                // A subpath without a break is kept whole, so breaking one outline does not
                // disturb the others.
                kept << part;
                continue;
            }
            broken = true;
            for (const PvPolygonPath &piece : pieces) {
                if (isKeepable(piece))
                    kept << piece;
            }
        }
        // Returns before any command is pushed, so a call that breaks nothing leaves no trace.
        if (!broken)
            return false;
        PvPolygonPath combined;
        // Subpaths that are still closed are gathered into this item again, and open pieces leave
        // it. They share this item's coordinates, so merging needs no items to map between.
        for (const PvPolygonPath &part : qAsConst(kept)) {
            if (part.isClosed())
                combined = combined.merged(part, nullptr, nullptr);
            else
                collect(part);
        }
        keep = combined.isValid();
        if (keep) {
            pushPathCommand(combined);
            // New items are selected when they are created, so this item gives up its selection to
            // them and keeps it only if there are none.
            setSelected(positions.isEmpty());
        }
    }
    finishStructureEdit(!keep, positions, scenePaths);
    return true;
}

bool PvItemPolygon::nodeDelete()
{
    if (!PvViewEdit::currentEditView())
        return false;
    QList<QPointF> positions;
    QList<PvPolygonPath> scenePaths;
    bool changed = false;
    bool keep = false;
    if (!m_path.isClosed()) {
        const PvPolygonPath result = m_path.withoutSelectedNodes();
        changed = result.elementCount() != m_path.elementCount();
        keep = result.isValid();
        pushPathCommand(result);
    } else {
        PvPolygonPath combined;
        for (const PvPolygonPath &part : m_path.splitSubpaths()) {
            const PvPolygonPath reduced = part.withoutSelectedNodes();
            if (reduced.elementCount() != part.elementCount())
                changed = true;
            // A subpath left without a valid path disappears. One that is still closed stays in
            // this item; one that has become open goes to a new item.
            if (!reduced.isValid())
                continue;
            if (reduced.isClosed()) {
                combined = combined.merged(reduced, nullptr, nullptr);
            } else {
                positions << mapToParent(reduced.elementPosition(0));
                scenePaths << reduced.mappedToScene(this);
            }
        }
        keep = combined.isValid();
        if (keep) {
            pushPathCommand(combined);
            setSelected(positions.isEmpty());
        }
    }
    if (!changed)
        return false;
    // If nothing is left for this item, it is deleted here. For an open path both lists are empty,
    // so no new items arise.
    finishStructureEdit(!keep, positions, scenePaths);
    return true;
}

// Creates one item for each usable piece, with the style and level of the original. Positions and
// paths belong together by index; entries without a partner are ignored.
void PvItemPolygon::createItemsFromPaths(const QList<QPointF> &positions, const QList<PvPolygonPath> &scenePaths,
                                         const PvPen &pen, const PvBrush &brush, double z)
{
    PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return;
    const int count = qMin(positions.size(), scenePaths.size());
    for (int i = 0; i < count; ++i) {
        const PvPolygonPath &scenePath = scenePaths.at(i);
        if (!isKeepable(scenePath))
            continue;
        auto *item = new PvItemPolygon(0);
        if (!view->insertItem(item, positions.at(i))) {
            // The view did not take the item, so it still belongs to this method and has to be
            // freed here.
            delete item;
            continue;
        }
        // Set only after the insertion, because mapping from the scene needs the item's final
        // place in it.
        item->setPath(scenePath.mappedFromScene(item));
        item->setPen(pen);
        item->setBrush(brush);
        // Pieces are stacked in list order just above the original: with z = 2.5 they get 2.501,
        // 2.502 and so on. A skipped piece leaves a gap.
        const double itemZ = z + (i + 1) * 0.001;
        item->setZValue(item->layer() ? layerZValue(item->layerIndex(), itemZ) : itemZ);
        item->setSelected(true);
        // Comes last, when path, pen, brush and level are in place, so that the creation is
        // recorded for the finished item.
        item->pushCreateCommand();
    }
}
