#pragma once

#include "PvItemShape.h"
#include "PvPolygonPath.h"

#include <QCoreApplication>
#include <QList>
#include <QPointF>

class QPainter;
class QTransform;

// Polylines, polygons and Bézier paths, elements "polyline" and "polygon": the whole geometry is
// one path in item coordinates, whose closed flag makes the item a polygon. It is drawn with the
// line, curve and freehand tools, and every other shape becomes one when it is turned into a
// path. In the node tool each node and control point is a handle of its own; the selection of
// nodes lives in the path's flag bytes, the rest of the node-tool state in the edit view.
//
// Edit-view state used here: the current item and node (nodeItem, nodeIndex), the reference
// node, the grabbed element (hitNodeIndex), the handle node whose control points are shown
// (activeNodeIndex), the press point (dragRefPos) and the state bits ShiftDown, CtrlDown,
// MultiNodeSelection (several nodes selected), PathDragging (a cubic is being bent),
// NodeDragging (the handle node was selected at the press), NodeSelectionReplaced (the press
// selected it), NodeAlreadySelected (the item had a selected node) and DoubleClicked (the
// drawing ended with a double click).
class PvItemPolygon : public PvItemShape
{
    Q_DECLARE_TR_FUNCTIONS(PvItemPolygon)
public:
    // The snapshot of a node edit: the item's snapshot and the path at the press.
    class PolygonSave : public PvItem::ItemSave
    {
    public:
        explicit PolygonSave(const PvItemPolygon *item);
        PvPolygonPath path;
    };

    // id 0 takes the next id; no pen, no brush, an empty open path.
    explicit PvItemPolygon(int id = 0);
    // A new id; the path as it is.
    explicit PvItemPolygon(const PvPolygonPath &path);
    // A new id; the path without node flags.
    PvItemPolygon(const QPainterPath &path, bool closed);
    // Reads the body of a "polyline" (closed false) or "polygon" (closed true) element.
    PvItemPolygon(PvXmlStreamReader &reader, bool closed);
    ~PvItemPolygon() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    PvItem *clone(PvItem *parentItem) const override;
    void writeContent(PvXmlStreamWriter &writer) const override;
    bool readElement(PvXmlStreamReader &reader) override;
    QString tagName() const override;
    QString displayName() const override;
    bool isValid() const override;
    void pushNodeCommand() override;
    bool changedSinceSave() const override;
    void pushDeleteCommand() override;
    void pushCreateCommand() override;
    QRectF geometryRect() const override;
    QPainterPath outlinePath() const override;
    QPointF firstPoint() const override;
    PvPolygonPath scenePolygonPath() const override;

    // The node tool; positions of the view are device pixels of the current edit view.
    void paintNodes(QPainter *painter) const override;
    bool nodeAt(const QPoint &viewPoint) override;
    void selectNodesInRect(const QRect &viewRect) override;
    void deselectNodes(bool all) override;
    void countElements(int *counters) const override;
    bool isOnPath(const QPoint &viewPoint) const override;

    // Drawing with the line, curve and freehand tools.
    void place(const QPointF &scenePoint) override;
    bool finishPlacement() override;
    void appendNode(const QPointF *scenePoint, double minDistance) override;
    void startCreate(const QPointF &scenePoint) override;

    void pressNodes(const QPoint &viewPoint) override;
    void releaseNodes() override;
    // A scene point while a cubic is bent, else the scene displacement since the press.
    bool dragNodes(const QPointF &p) override;
    void setNodeX(double x) override;
    void setNodeY(double y) override;
    void setNodeSceneX(int node, double x) override;
    void setNodeSceneY(int node, double y) override;
    // The path takes over the transform; the shape stays where it is.
    void bakeTransform() override;
    QPolygonF handlePolygon(bool none) const override;
    bool isNodeSelected(int node) const override;
    bool isAnchorNode(int node) const override;
    QPointF nodePos(int node) const override;
    int initialNode() const override;
    int referenceNode(int node) const override;
    int nodeCount() const override { return m_path.elementCount(); }

    bool nodeDelete() override;
    bool nodeAdd() override;
    bool nodeJoin(bool line) override;
    bool nodeBreak(bool line) override;
    bool nodeJoin(PvItem *item, bool line) override;
    bool nodeMerge(PvItem *item) override;
    bool nodeResolve() override;
    bool nodeToCurve() override;
    bool nodeToLine() override;
    bool nodeCurveCusp() override;
    bool nodeCurveSmooth() override;
    bool nodeCurveSymetric() override;

    bool isClosed() const override { return m_path.isClosed(); }
    QPainterPath geometryPath() const override { return m_path.painterPath(); }
    void createItemSave() override;

    const PvPolygonPath &path() const { return m_path; }
    // Assigns (and so normalises) the path.
    void setPath(const PvPolygonPath &path);
    void setPath(PvPolygonPath &&path);
    // Records the new path as one undo step; the item shows it at once.
    void pushPathCommand(const PvPolygonPath &path);

    // One new selected polygon per path that is worth keeping, inserted by the edit view at its
    // position with the pen and the brush, and z values 0.001, 0.002, ... above z.
    static void createItemsFromPaths(const QList<QPointF> &positions, const QList<PvPolygonPath> &scenePaths,
                                     const PvPen &pen, const PvBrush &brush, double z);

    // Moves element i from its snapshot position by the scene displacement (snapped through the
    // edit view with snap); the scene displacement applied.
    QPointF moveElementByDelta(int i, const QPointF &sceneDelta, bool snap);
    // Element i at its snapshot position with the scene x (or y) replaced by v; the scene
    // displacement applied.
    QPointF setElementSceneX(int i, double v);
    QPointF setElementSceneY(int i, double v);

    // The share of the length of the grabbed cubic at the last press that grabbed one.
    static double grabParameter() { return s_grabParameter; }
    // End node of the cubic the last isOnPath hit; 0 none.
    static int grabbedCurveEnd() { return s_grabbedCurveEnd; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // Transforms of one node edit, taken once for the whole path.
    struct EditMapping;
    QPointF moveElement(int i, const QPointF &localDelta, bool snap, const EditMapping &map);
    QPointF setElementSceneCoordinate(int i, double v, bool horizontal, const EditMapping &map);
    // Moves the control points attached to the selected nodes by what each node moved.
    template <typename MoveNode>
    bool moveSelectedNodes(MoveNode moveNode, const EditMapping &map);
    void setNodeCoordinate(double v, bool horizontal);
    // Device pixel of element i; local to device is the item's scene transform and the view's.
    QPoint devicePoint(int i, const QTransform &toDevice) const;
    QTransform deviceTransform() const;
    double pathTolerance() const;
    void setDrawingState(int last);
    // Removes the bits from every element.
    void clearAllFlags(quint8 bits);
    // The common end of the operations that may split or delete the item; this item may be gone
    // afterwards.
    void finishStructureEdit(bool deleteItem, const QList<QPointF> &positions,
                             const QList<PvPolygonPath> &scenePaths);
    bool recordIfChanged(const PvPolygonPath &result, bool changed);

    PvPolygonPath m_path;
    mutable QRectF m_controlRect;
    mutable bool m_controlRectKnown = false;
    // The origin in item coordinates as boundingRect works it out, with the transforms it
    // was worked out for.
    mutable QPointF m_originLocal;
    mutable QTransform m_originScene;
    mutable QTransform m_originTransform;
    mutable bool m_originKnown = false;

    static double s_grabParameter;
    static int s_grabbedCurveEnd;
};
