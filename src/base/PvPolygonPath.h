#pragma once

#include "PvGeometry.h"

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

class QGraphicsItem;

// Flag byte of one path element. Only NodeSmooth and NodeSymmetric reach files; the selection
// bits live in memory only. A node with neither shape bit is a cusp.
enum PvNodeFlags : quint8 {
    NodeSmooth = 0x01,    // both handles on one line through the node, own lengths
    NodeSymmetric = 0x02, // both handles on one line through the node, equal lengths
    NodeSelected = 0x10,
    NodeRubberBand = 0x20, // taken by the rubber band being dragged
};

// Geometry of a polyline, polygon or Bézier path: a painter path of move, line and cubic elements,
// a closed flag and one flag byte per element (control points carry 0). A plain value type.
//
// Nodes are moves, line ends and cubic ends; a segment is named by the node it ends at. In a
// closed path the closing node of a subpath and its move node are twins: same point, same byte.
// Coordinates are item coordinates in scene units unless a function says otherwise.
class PvPolygonPath
{
public:
    PvPolygonPath() = default;
    // Takes path and closed flag as they are; every byte 0, or NodeSelected with selectAll.
    PvPolygonPath(const QPainterPath &path, bool closed, bool selectAll = false);
    PvPolygonPath(const PvPolygonPath &other);
    // Normalises: a closed path gets its closing line, and a path of 3 elements or fewer cannot
    // stay closed. Every result stored into an item passes through here.
    PvPolygonPath &operator=(const PvPolygonPath &other);
    // The same, taking over the other's storage: a path read from a file is closed in place
    // rather than copied first.
    PvPolygonPath &operator=(PvPolygonPath &&other);

    void moveTo(const QPointF &p, quint8 flags = 0);
    void lineTo(const QPointF &p, quint8 flags = 0);
    // A line that ends exactly on p even when p is the current point.
    void lineToNudged(const QPointF &p);
    void cubicTo(const QPointF &c1, const QPointF &c2, const QPointF &end, quint8 flags = 0);
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double endX, double endY,
                 quint8 flags = 0);
    void cubicToCoordinates(double c1x, double c1y, double c2x, double c2y, double endX,
                            double endY, quint8 flags = 0)
    {
        cubicTo(c1x, c1y, c2x, c2y, endX, endY, flags);
    }
    bool close();

    bool isClosed() const { return m_closed; }
    int elementCount() const { return m_path.elementCount(); }
    // Element kind as QPainterPath::ElementType; -1 outside the range.
    int elementType(int i) const;
    // Position of element i; the origin outside the range.
    QPointF elementPosition(int i) const;
    QPainterPath painterPath() const { return m_path; }
    void setElementPosition(int i, const QPointF &p, bool withTwin);
    QRectF boundingRect() const;
    bool isValid() const;
    void reverse();

    bool isSubpathStart(int i) const;
    int subpathStart(int i) const;
    bool isSubpathEnd(int i) const;
    int subpathEnd(int i) const;
    bool isClosingNode(int i) const;
    int subpathElementCount(int i) const;
    bool isControlPoint(int i) const;
    // Whether element i is node itself or, in a closed path, its closing twin.
    bool isSameNode(int i, int node) const;
    bool isCurveStart(int i) const;

    // The whole flag byte of element i; 0 outside the range.
    quint8 nodeFlags(int i) const;
    bool hasNodeFlags(int i, quint8 bits) const;
    void setNodeFlags(int i, quint8 bits);
    void clearNodeFlags(int i, quint8 bits);
    void toggleNodeFlags(int i, quint8 bits);

    // Index of the segment whose stroke of the given width holds p; 0 for none.
    int segmentAt(double width, const QPointF &p) const;
    // Share of the length of the cubic under p nearest to p, to 0.001; 0 off every segment.
    double curveParameterAt(double width, const QPointF &p) const;
    // Nearest node closer than 2000, else p. A valid index leaves out only that element (a
    // node together with its closing twin; a control point is no node, so every node counts);
    // without one skipSelected passes over the selected nodes. A caller that needs only nearer
    // points passes a smaller limit, which spares the work on everything farther.
    QPointF nearestNode(const QPointF &p, bool skipSelected, int index, bool *found,
                        double limit = PvGeometry::searchLimit) const;
    // Nearest point on the segments closer than 2000, else p; segments nearer than lineDistance
    // are appended to lines for intersection snapping. Left out: with a valid index the segments
    // touching that node (for a control point its cubic), else with skipSelected those touching
    // a selected node.
    QPointF nearestPathPoint(const QPointF &p, bool skipSelected, int index, QList<QLineF> *lines,
                             bool *found, double lineDistance,
                             double limit = PvGeometry::searchLimit) const;
    // Adds this path's node-tool statistics; counters are only incremented, so that a caller
    // can sum them over a selection. Any pointer may be null.
    void countElements(int *selectedNodes, int *selectedNodesToo, int *selectedLines,
                       int *selectedCurves, int *selectedInnerNodes, int *selectedEndNodes,
                       int *curveAttachments, int *closedPolygons, int *combinedPolygons) const;
    bool hasOneSelectedEnd() const;

    PvPolygonPath mappedToScene(const QGraphicsItem *item) const;
    PvPolygonPath mappedFromScene(const QGraphicsItem *item) const;
    QPolygonF sceneNodePolygon(const QGraphicsItem *item) const;

    // Structural edits of the node tool. Each returns a new path and leaves this one as it is;
    // the caller stores a result through assignment, which normalises it. Where points of
    // another path are taken and both items are given, they are mapped from `from`'s
    // coordinates into `to`'s through the scene.

    // One closed path per subpath of a closed path; nothing for an open one.
    QList<PvPolygonPath> splitSubpaths() const;
    // Open pieces, without flags, between the selected nodes; each selected node ends one piece
    // and starts the next. dropSegments also drops the segments between neighbouring selected
    // nodes. Nothing when no node is selected.
    QList<PvPolygonPath> breakAtSelectedNodes(bool dropSegments) const;
    // This path with every subpath of a closed other appended; open paths are never combined.
    PvPolygonPath merged(const PvPolygonPath &other, const QGraphicsItem *from,
                         const QGraphicsItem *to) const;
    // Without the selected nodes; where a removed stretch held a curve, one cubic is fitted
    // over it.
    PvPolygonPath withoutSelectedNodes() const;
    // A selected midpoint in every segment at least 4 units long between two selected nodes.
    PvPolygonPath withNodesAdded() const;
    // An open path closed at its two selected ends: by a line with withLine (unless the ends
    // already meet), else by moving both ends to their midpoint.
    PvPolygonPath withEndsJoined(bool withLine) const;
    // This path continued by other, joined at the one selected end of each.
    PvPolygonPath joinedWith(bool withLine, const QGraphicsItem *from, const QGraphicsItem *to,
                             const PvPolygonPath &other) const;

    // Segment and node kinds. These keep the closed flag; alignHandles works in place.

    // Lines between two selected nodes, or every line, become straight cubics.
    PvPolygonPath withLinesToCurves(bool all) const;
    // Cubics between two selected nodes become lines.
    PvPolygonPath withCurvesToLines() const;
    PvPolygonPath withCuspNodes() const;
    PvPolygonPath withSmoothNodes(bool all) const;
    PvPolygonPath withSymmetricNodes() const;
    // Turns the two handles of the node next to control point i onto one line through the node,
    // as that node's smooth or symmetric bit asks. The node never moves.
    void alignHandles(int i);
    // The cubic ending at node end refitted to pass through target, which the user grabbed at
    // length share t of the cubic. A fit that fails keeps the old cubic.
    PvPolygonPath withCurveReshaped(int end, const QPointF &target, double t) const;
    // A freehand polyline as smooth cubics fitted over chunks of about ten points.
    PvPolygonPath smoothedFreehand() const;

private:
    void syncFlags();
    void invalidateBounds() { m_bounds = QRectF(0, 0, -1, -1); }
    void structureChanged();
    const QVector<int> &moveIndices() const;
    void copyToTwin(int i);

    bool m_closed = false;
    QPainterPath m_path;
    QVector<quint8> m_nodeFlags;
    mutable QRectF m_bounds = QRectF(0, 0, -1, -1);
    // Indices of the move elements, built on demand, so that subpath queries on long paths
    // cost a binary search rather than a walk.
    mutable QVector<int> m_moveIndices;
    mutable bool m_moveIndicesKnown = false;
};
