/*
 * Draws and edits an ellipse that is whole, a pie or an open arc, on top of the rectangle item.
 * Two stored angles, in degrees counter-clockwise from the right as Qt counts them, and a closed
 * flag decide the shape; equal angles mean the whole ellipse. The paths for painting and geometry
 * and the two extra handles, 8 at the stop end and 9 at the start, are derived from these. An
 * interactive edit needs createItemSave first: node changes are computed from that snapshot, and
 * pushNodeCommand turns the difference into an undo command.
 */
#include "PvItemEllipse.h"

#include "AngleCommand.h"
#include "EllipseCreateCommand.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QtMath>

#include <cmath>

namespace {

bool isFullArc(double startAngle, double stopAngle)
{
    // qFuzzyCompare is relative and would tell 0 from 1e-15; adding 1 to both sides makes angles
    // at zero comparable.
    return qFuzzyCompare(startAngle + 1.0, stopAngle + 1.0);
}

double sweepOf(double startAngle, double stopAngle)
{
    // An arc that crosses zero gets a full turn added: start 300 and stop 60 give 60 - 300 + 360 =
    // 120 degrees.
    return stopAngle > startAngle ? stopAngle - startAngle : stopAngle - startAngle + 360.0;
}

} // namespace

// The arc ends are only placeholders here; createItemSave overwrites them, and they stay at the
// top left corner when the arc has no ends to find.
PvItemEllipse::EllipseSave::EllipseSave(const PvItemEllipse *item)
    : ItemSave(item)
    , closed(item->m_closed)
    , startAngle(item->m_startAngle)
    , stopAngle(item->m_stopAngle)
    , arcStart(item->geometryRect().topLeft())
    , arcEnd(item->geometryRect().topLeft())
{
}

PvItemEllipse::PvItemEllipse(int id)
    : PvItemRect(id)
{
    m_kind = EllipseKind;
    m_rectWidth = -1.0;
    m_rectHeight = -1.0;
}

PvItemEllipse::PvItemEllipse(double startAngle, const QPointF &size, bool closed, double stopAngle)
    : PvItemRect(size)
    , m_startAngle(startAngle)
    , m_stopAngle(stopAngle)
    , m_closed(closed)
{
    m_kind = EllipseKind;
}

PvItemEllipse::PvItemEllipse(PvXmlStreamReader &reader)
    : PvItemEllipse(0)
{
    readElements(reader);
}

PvItemEllipse::~PvItemEllipse() = default;

// Converts between the stored angle and the one shown to the user, which runs clockwise from the
// top: stored 0 gives 450 - 360 = 90, stored 90 gives 0. The formula is its own inverse, so
// getters and setters share it. One subtraction is enough for angles from 0 to 360.
double PvItemEllipse::shownAngle(double angle)
{
    double shown = 450.0 - angle;
    if (shown >= 360.0)
        shown -= 360.0;
    return shown;
}

bool PvItemEllipse::isFull() const
{
    return isFullArc(m_startAngle, m_stopAngle);
}

// Takes angles in the stored convention, without the conversion that setStartAngle makes, and
// works without an item save. The scene has to hear of the change before the angles move, because
// the outline depends on them.
void PvItemEllipse::setStoredAngles(double startAngle, double stopAngle)
{
    prepareGeometryChange();
    m_startAngle = startAngle;
    m_stopAngle = stopAngle;
}

void PvItemEllipse::setClosed(bool closed)
{
    prepareGeometryChange();
    m_closed = closed;
}

QPainterPath PvItemEllipse::ellipsePath(bool closed, const QSizeF &size, double startAngle, double stopAngle)
{
    const QRectF rect(0.0, 0.0, size.width(), size.height());
    QPainterPath path;
    // A whole ellipse has no lines to the centre, so the closed flag makes no difference to its
    // path.
    if (isFullArc(startAngle, stopAngle)) {
        path.addEllipse(rect);
        return path;
    }
    if (!closed) {
        // The open arc at once: Qt starts its curves on the same point that arcMoveTo finds.
        // Where the curves would not follow it (an arc too short for one, or an ellipse so
        // small that its start is taken for its centre), the pie below is cut down instead.
        QPainterPath open;
        open.arcMoveTo(rect, startAngle);
        if (open.elementCount() == 1 && !(QPointF(open.elementAt(0)) == rect.center())) {
            open.arcTo(rect, startAngle, sweepOf(startAngle, stopAngle));
            if (open.elementCount() > 1 && open.elementAt(1).isCurveTo())
                return open;
        }
    }
    path.moveTo(rect.center());
    path.arcTo(rect, startAngle, sweepOf(startAngle, stopAngle));
    path.closeSubpath();
    const int count = path.elementCount();
    // With a null rectangle arcTo adds nothing, and the path holds just the move to the centre;
    // elementAt(1) below would then be out of range.
    if (closed || count <= 1)
        return path;

    // The open arc: the same curves without the two lines through the centre.
    QPainterPath open;
    open.moveTo(path.elementAt(1));
    // A pie with one curve has 6 elements: 0 the centre, 1 the arc's start, 2 to 4 the curve, 5
    // the line back. The loop runs from 2 and stops short of that last line; a curve takes three
    // elements, so j skips its two data elements.
    for (int j = 2; j < count - 2; ++j) {
        const QPainterPath::Element e = path.elementAt(j);
        if (e.isLineTo()) {
            open.lineTo(e);
        } else if (e.isCurveTo() && j + 2 < count && path.elementAt(j + 1).type == QPainterPath::CurveToDataElement
                   && path.elementAt(j + 2).type == QPainterPath::CurveToDataElement) {
            open.cubicTo(e, path.elementAt(j + 1), path.elementAt(j + 2));
            j += 2;
        }
    }
    return open;
}

// Builds the arc as a pie whose element order others rely on: 1 is the arc's start and the last
// but one its end. A whole ellipse loses its lines to the centre even when withCentre is set.
QPainterPath PvItemEllipse::arcPath(bool withCentre) const
{
    const QRectF rect = geometryRect();
    const bool full = isFull();
    QPainterPath path;
    path.moveTo(rect.center());
    path.arcTo(rect, full ? 0.0 : m_startAngle, full ? 360.0 : sweepOf(m_startAngle, m_stopAngle));
    path.closeSubpath();
    if (withCentre && !full)
        return path;
    const int count = path.elementCount();
    if (count > 1) {
        // The two lines through the centre collapse onto the arc's ends.
        const QPointF start = path.elementAt(1);
        const QPointF end = path.elementAt(count - 2);
        // Moving the elements instead of dropping them leaves both lines with zero length and the
        // element count unchanged.
        path.setElementPositionAt(0, start.x(), start.y());
        path.setElementPositionAt(count - 1, end.x(), end.y());
    }
    return path;
}

QPainterPath PvItemEllipse::geometryPath() const
{
    return ellipsePath(m_closed, QSizeF(m_rectWidth, m_rectHeight), m_startAngle, m_stopAngle);
}

QPainterPath PvItemEllipse::outlinePath() const
{
    return geometryPath();
}

// The point depends on the shape: the centre for a pie, the arc's start for an open arc, the
// rightmost point for a whole ellipse.
QPointF PvItemEllipse::firstPoint() const
{
    const QPainterPath path = geometryPath();
    return path.elementCount() > 0 ? QPointF(path.elementAt(0)) : QPointF();
}

void PvItemEllipse::updateClosed(const QPointF &itemPoint)
{
    // The test uses the whole ellipse, not the present pie, so the answer does not depend on the
    // angles just set.
    QPainterPath ellipse;
    ellipse.addEllipse(geometryRect());
    setClosed(ellipse.contains(itemPoint));
}

void PvItemEllipse::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!isPaintable() || paintsNothingVisible(painter, penWidth()))
        return;
    beginPaint(painter);
    // A pie is filled, an open arc not; a full ellipse follows its flag.
    const QRectF g = geometryRect();
    // The numbers are the key under which the outline is kept. Whatever else arcPath comes to
    // depend on must be added here, or an old outline would be painted.
    const QPainterPath arc = keptOutline({g.width(), g.height(), m_startAngle, m_stopAngle, m_closed ? 1.0 : 0.0},
                                         [this] { return arcPath(m_closed); });
    paintPath(painter, arc, true, m_closed);
    endPaint(painter);
}

PvItem *PvItemEllipse::clone(PvItem *parentItem) const
{
    // The closed flag stands between the size and the stop angle. Since bool and double convert
    // into each other silently, swapped arguments would still compile.
    auto *copy = new PvItemEllipse(m_startAngle, QPointF(m_rectWidth, m_rectHeight), m_closed, m_stopAngle);
    copy->copyFrom(this, parentItem);
    return copy;
}

void PvItemEllipse::writeContent(PvXmlStreamWriter &writer) const
{
    PvItemRect::writeContent(writer);
    // A whole ellipse is marked in the file by the absence of these elements; on reading, the
    // angles and the flag then stay as constructed.
    if (isFull())
        return;
    writer.writeDoubleElement(PvXmlKeywords::StartAngle, m_startAngle);
    writer.writeDoubleElement(PvXmlKeywords::StopAngle, m_stopAngle);
    writer.writeBoolElement(PvXmlKeywords::Closed, m_closed);
}

bool PvItemEllipse::readElement(PvXmlStreamReader &reader)
{
    switch (reader.token()) {
    case PvXmlKeywords::StartAngle:
        // sweepOf and shownAngle correct by one turn at most, so values from a file are held
        // within 0 to 360; 400 is read as 360.
        m_startAngle = qBound(0.0, reader.readDoubleElement(), 360.0);
        return true;
    case PvXmlKeywords::StopAngle:
        m_stopAngle = qBound(0.0, reader.readDoubleElement(), 360.0);
        return true;
    case PvXmlKeywords::Closed:
        m_closed = reader.readIntElement() != 0;
        return true;
    default:
        return PvItemRect::readElement(reader);
    }
}

QString PvItemEllipse::tagName() const
{
    return QStringLiteral("ellipse");
}

QString PvItemEllipse::displayName() const
{
    return isSquare() ? tr("Kreis") : tr("Ellipse");
}

QPointF PvItemEllipse::nodePos(int node) const
{
    if (node != 8 && node != 9)
        return PvItemRect::nodePos(node);
    // A whole ellipse has no ends, so both angle nodes report its centre here, while
    // sceneNodePositions places their handles on the rim.
    if (isFull())
        return mapToScene(QPointF(m_rectWidth / 2.0, m_rectHeight / 2.0));
    QPointF start, end;
    if (!arcEnds(&start, &end))
        return mapToScene(QPointF());
    return mapToScene(node == 8 ? end : start);
}

// Returns false and leaves both outputs untouched when the path is too short; createItemSave
// relies on that to keep its placeholders.
bool PvItemEllipse::arcEnds(QPointF *start, QPointF *end) const
{
    // The pie's lines through the centre end on the arc's ends.
    const QPainterPath pie = arcPath(true);
    const int count = pie.elementCount();
    if (count < 2)
        return false;
    *start = pie.elementAt(1);
    *end = pie.elementAt(count - 2);
    return true;
}

QPolygonF PvItemEllipse::sceneNodePositions() const
{
    QPolygonF nodes = PvItemRect::sceneNodePositions();
    QPointF start, end;
    // The stop end goes first so that, after the rectangle's eight nodes, it lands at index 8 and
    // the start at 9. On a whole ellipse both sit on the rightmost point.
    if (arcEnds(&start, &end))
        nodes << mapToScene(end) << mapToScene(start);
    return nodes;
}

QPolygon PvItemEllipse::viewHandles() const
{
    QPolygon handles = PvItemRect::viewHandles();
    const PvViewEdit *view = PvViewEdit::currentEditView();
    const QPolygonF nodes = sceneNodePositions();
    // Fewer than ten nodes means that arcEnds found nothing, and the rectangle's handles stand
    // alone.
    if (handles.isEmpty() || !view || nodes.size() < 10)
        return handles;
    handles << view->mapFromSceneAligned(nodes.at(8)) << view->mapFromSceneAligned(nodes.at(9));
    return handles;
}

bool PvItemEllipse::isNodeVisible(const QPolygon &handles, int node) const
{
    // The angle handles themselves never give way, and without them there is nothing to give way
    // to.
    if (node > 7 || node < 0 || handles.size() < 10)
        return true;
    // A corner or middle closer than 3 pixels to an angle handle gives way to it.
    for (int angleNode : {8, 9}) {
        const QPoint d = handles.at(node) - handles.at(angleNode);
        // Compares squared distances: an offset of (2, 2) gives 8 and hides the node, (3, 0) gives
        // 9 and keeps it.
        if (d.x() * d.x() + d.y() * d.y() < 9)
            return false;
    }
    return true;
}

int PvItemEllipse::referenceNode(int node) const
{
    return node == 8 || node == 9 ? 0 : PvItemRect::referenceNode(node);
}

QPolygonF PvItemEllipse::handlePolygon(bool none) const
{
    return outlineHandlePolygon(none, m_closed);
}

bool PvItemEllipse::keepSquare() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    return view && view->tool() == Pv::ToolEllipse && !view->testStateFlag(PvView::ShiftDown);
}

bool PvItemEllipse::keepProportions() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    return view && !view->testStateFlag(PvView::ShiftDown);
}

void PvItemEllipse::createItemSave()
{
    auto *save = new EllipseSave(this);
    // The ends are recorded once, so that a drag adds its whole offset to a fixed point and no
    // rounding builds up between mouse moves.
    arcEnds(&save->arcStart, &save->arcEnd);
    installItemSave(save);
}

bool PvItemEllipse::editsAngleNode() const
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view || !(isNodeSelected(8) || isNodeSelected(9)))
        return false;
    const int current = view->nodeIndex();
    // The view's current node may belong to another ellipse; this one follows with the same node
    // as long as one of its own angle handles is selected.
    return dynamic_cast<PvItemEllipse *>(view->nodeItem()) && (current == 8 || current == 9);
}

// Turns the end at the node towards p, given in item coordinates. Each call starts again from the
// saved angles, so it replaces the previous call, and a snap to the whole ellipse is undone once
// the point moves on.
void PvItemEllipse::setAngleNode(int node, const QPointF &p)
{
    auto *save = dynamic_cast<EllipseSave *>(itemSave());
    if (!save || !PvViewEdit::currentEditView())
        return;
    prepareGeometryChange();
    m_startAngle = save->startAngle;
    m_stopAngle = save->stopAngle;

    // The angle of the ellipse's own parameter, so that the node lands on the point's ray. The
    // sides are those of the geometric rectangle: a collapsed side would make the ratio NaN.
    const double w = qMax(m_rectWidth, minWidth());
    const double h = qMax(m_rectHeight, minHeight());
    // Offsets from the centre, with y turned upwards because item coordinates grow downwards while
    // the angles run counter-clockwise.
    const double c = p.x() - w / 2.0;
    const double d = h / 2.0 - p.y();
    double f;
    // Points on an axis are settled first, which avoids dividing by zero; the centre itself counts
    // as 90 degrees.
    if (std::fabs(c) <= 1e-12) {
        f = d >= 0.0 ? 90.0 : 270.0;
    } else if (std::fabs(d) <= 1e-12) {
        f = c >= 0.0 ? 360.0 : 180.0;
    } else {
        // Scaling by w / h undoes the ellipse's stretch: at 200 by 100 the point (150, 25) has c =
        // 50 and d = 25, so atan(0.5 * 2) gives 45 degrees. As atan covers just the right half,
        // (50, 25) gives -45 + 180 = 135 and (150, 75) gives -45 + 360 = 315.
        f = qRadiansToDegrees(std::atan(d / c * w / h));
        if (c < 0.0)
            f += 180.0;
        else if (d < 0.0)
            f += 360.0;
    }
    // The right-hand axis yields 360 above; it is stored as 0 so that this direction has one
    // value.
    if (qFuzzyCompare(f, 360.0))
        f = 0.0;
    if (node == 8)
        m_stopAngle = f;
    else
        m_startAngle = f;
    // Ends within a degree of each other give the full ellipse back.
    if (std::fabs(m_startAngle - m_stopAngle) < 1.0) {
        m_startAngle = 0.0;
        m_stopAngle = 0.0;
        m_closed = true;
    }
    // Tells pushNodeCommand that an angle command is due.
    save->changeKind = ArcAngleChange;
    markChanged();
}

void PvItemEllipse::setNodePos(int node, const QPointF &scenePoint)
{
    if (node == 8 || node == 9)
        setAngleNode(node, mapFromScene(scenePoint));
    else
        PvItemRect::setNodePos(node, scenePoint);
}

bool PvItemEllipse::dragNodes(const QPointF &sceneDelta)
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!view)
        return false;
    if (!editsAngleNode())
        return PvItemRect::dragNodes(sceneDelta);
    const auto *save = dynamic_cast<const EllipseSave *>(itemSave());
    if (!save)
        return false;
    const int node = view->nodeIndex();
    // Subtracting the mapped origin removes the item's translation, which must not act on an
    // offset, and keeps its rotation and scale.
    const QPointF d = mapFromScene(sceneDelta) - mapFromScene(QPointF(0.0, 0.0));
    const QPointF p = (node == 8 ? save->arcEnd : save->arcStart) + d;
    setAngleNode(node, p);
    // Inside the ellipse the arc becomes a pie, outside an open arc. An arc that snapped back
    // to the full ellipse stays closed, so that it keeps painting and saving its fill.
    if (!isFull())
        updateClosed(p);
    return true;
}

void PvItemEllipse::setNodeX(double x)
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!itemSave() || !view)
        return;
    if (editsAngleNode())
        setNodeSceneX(view->nodeIndex(), x);
    else
        PvItemRect::setNodeX(x);
}

void PvItemEllipse::setNodeY(double y)
{
    const PvViewEdit *view = PvViewEdit::currentEditView();
    if (!itemSave() || !view)
        return;
    if (editsAngleNode())
        setNodeSceneY(view->nodeIndex(), y);
    else
        PvItemRect::setNodeY(y);
}

void PvItemEllipse::setNodeSceneX(int node, double x)
{
    if (node != 8 && node != 9) {
        PvItemRect::setNodeSceneX(node, x);
        return;
    }
    const auto *save = dynamic_cast<const EllipseSave *>(itemSave());
    if (!save)
        return;
    // The other coordinate comes from the save, not from the node's present place, so the result
    // does not depend on earlier calls under the same save.
    const QPointF saved = node == 8 ? save->arcEnd : save->arcStart;
    setAngleNode(node, QPointF(mapFromScene(QPointF(x, 0.0)).x(), saved.y()));
}

void PvItemEllipse::setNodeSceneY(int node, double y)
{
    if (node != 8 && node != 9) {
        PvItemRect::setNodeSceneY(node, y);
        return;
    }
    const auto *save = dynamic_cast<const EllipseSave *>(itemSave());
    if (!save)
        return;
    const QPointF saved = node == 8 ? save->arcEnd : save->arcStart;
    setAngleNode(node, QPointF(saved.x(), mapFromScene(QPointF(0.0, y)).y()));
}

double PvItemEllipse::startAngle() const
{
    return shownAngle(m_startAngle);
}

void PvItemEllipse::setStartAngle(double angle)
{
    setShownAngle(&m_startAngle, angle);
}

// Writes an angle given as shown into the member that stored points to; 0, the top, is stored as
// 90. Without an item save or a current edit view nothing changes.
void PvItemEllipse::setShownAngle(double *stored, double angle)
{
    ItemSave *save = itemSave();
    if (!save || !PvViewEdit::currentEditView())
        return;
    prepareGeometryChange();
    *stored = shownAngle(angle);
    save->changeKind = ArcAngleChange;
    markChanged();
}

double PvItemEllipse::stopAngle() const
{
    return shownAngle(m_stopAngle);
}

void PvItemEllipse::setStopAngle(double angle)
{
    setShownAngle(&m_stopAngle, angle);
}

void PvItemEllipse::pushNodeCommand()
{
    const ItemSave *save = itemSave();
    if (!save || !PvViewEdit::currentEditView())
        return;
    // The save is read again after this call, so the base must leave it installed. Its own
    // commands reach the undo stack before the angle command.
    PvItemRect::pushNodeCommand();
    if (save->changeKind == ArcAngleChange && changedSinceSave())
        pushCommand(new AngleCommand(this));
}

bool PvItemEllipse::changedSinceSave() const
{
    const auto *save = dynamic_cast<const EllipseSave *>(itemSave());
    // The flag counts by itself: dragging an end across the rim along the same ray changes closed
    // but neither angle.
    return PvItemRect::changedSinceSave()
           || (save && (save->closed != m_closed || !sameValue(save->startAngle, m_startAngle)
                        || !sameValue(save->stopAngle, m_stopAngle)));
}

void PvItemEllipse::pushDeleteCommand()
{
    // The command's redo deletes this item, and a push runs redo at once, so nothing may use the
    // item after this call.
    pushCommand(new EllipseCreateCommand(true, this));
}

void PvItemEllipse::pushCreateCommand()
{
    // The item already exists, so the redo run by the push finds it under its id and builds
    // nothing.
    pushCommand(new EllipseCreateCommand(false, this));
}
