#pragma once

#include "PvItemShape.h"

#include <QPolygon>
#include <QPolygonF>
#include <QSizeF>

class QPainter;

// Abstract base of the items whose geometry is a rectangle in their own coordinates: the
// rounded rectangle (and through it the picture and the text) and the ellipse. The rectangle
// always starts at the item origin; position and transform place it in the scene. It adds the
// width and height (scene units), eight resize nodes with a selection state per node, node
// editing by dragging and by typed coordinates with the square and proportional constraints
// that the kinds switch on, and the "size" element.
//
// Nodes: 0 top-left, then clockwise 1 top middle, 2 top-right, 3 right middle, 4 bottom-right,
// 5 bottom middle, 6 bottom-left, 7 left middle; a drag keeps the opposite node (n + 4) mod 8
// in place. Every node operation works against the current edit view and does nothing without
// one; the edits also need the snapshot that pressNodes opens.
class PvItemRect : public PvItemShape
{
public:
    // Each side is the whole part of at least 1 (2.7 gives 2, 0.4 gives 1); a new id.
    explicit PvItemRect(const QPointF &size);

    QRectF boundingRect() const override;

    void copyFrom(const PvItem *source, PvItem *parentItem) override;
    void writeContent(PvXmlStreamWriter &writer) const override;
    bool readElement(PvXmlStreamReader &reader) override;
    // A rectangle drawn with a zero extent is not kept.
    bool isValid() const override;
    void pushNodeCommand() override;
    bool changedSinceSave() const override;
    // (0, 0, max(width, minWidth), max(height, minHeight)).
    QRectF geometryRect() const override;
    void paintNodes(QPainter *painter) const override;
    bool nodeAt(const QPoint &viewPoint) override;
    void selectNodesInRect(const QRect &viewRect) override;
    void deselectNodes(bool all) override;
    void countElements(int *counters) const override;
    void place(const QPointF &scenePoint) override;
    void startCreate(const QPointF &scenePoint) override;
    void pressNodes(const QPoint &viewPoint) override;
    void releaseNodes() override;
    // sceneDelta is the scene displacement since the press.
    bool dragNodes(const QPointF &sceneDelta) override;
    void setNodeX(double x) override;
    void setNodeY(double y) override;
    void setNodeSceneX(int node, double x) override;
    void setNodeSceneY(int node, double y) override;
    int nodeCursor(int node, bool flag) const override;
    // The scene lengths of the top and the left edge.
    double width() const override;
    void setWidth(double width) override;
    double height() const override;
    void setHeight(double height) override;
    bool isNodeSelected(int node) const override;
    QPointF nodePos(int node) const override;
    void setNodePos(int node, const QPointF &scenePoint) override;
    int referenceNode(int node) const override;
    int nodeCount() const override { return 8; }
    bool isRectLike() const override { return true; }

    virtual void setSize(const QSizeF &size);
    // The geometric rectangle's nodes in the scene, in node order.
    virtual QPolygonF sceneNodePositions() const;
    // The handle points in viewport pixels of the current edit view, in node order; corners
    // are pushed 8 pixels outward along the diagonals. Empty without an edit view.
    virtual QPolygon viewHandles() const;
    // A hidden node is neither painted nor hit.
    virtual bool isNodeVisible(const QPolygon &handles, int node) const;
    virtual double storedWidth() const { return m_rectWidth; }
    virtual double storedHeight() const { return m_rectHeight; }
    // Constraints of a node drag; the square one wins.
    virtual bool keepSquare() const { return false; }
    virtual bool keepProportions() const { return false; }
    virtual double minWidth() const { return 1.0; }
    virtual double minHeight() const { return 1.0; }

    // Width and height equal, by a relative comparison.
    bool isSquare() const;
    int nodeFlags() const { return m_nodeFlags; }
    void setNodeFlags(int flags) { m_nodeFlags = flags; }
    // The two bits of node n: selected and pending (taken by the running rubber band).
    static int selectedBit(int node) { return 1 << (2 * node); }
    static int pendingBit(int node) { return 1 << (2 * node + 1); }

    // Placement helpers of the importers.
    void alignPosition(Qt::Alignment align);
    // Replaces the transform by a rotation of angle degrees about the item point (cx, cy).
    void setRotation(double angle, double cx, double cy);
    void rotateAligned(double angle, Qt::Alignment align);

protected:
    // The constructors of the kinds by id set their own starting size.
    explicit PvItemRect(int id);

    // The nine handles of the item base (or with none only the centre of the geometric
    // rectangle) followed by the scene nodes of geometryPath: the snap and origin targets of the
    // kinds whose outline is not the plain rectangle.
    QPolygonF outlineHandlePolygon(bool none, bool closed) const;
    // The handle square of half-size s around c, turned by angle degrees, closed.
    static QPolygonF handleSquare(const QPointF &c, double s, double angle);
    // The handle turn for painting and hit tests: the scene rectangle's angle, not normalised.
    double handleAngle() const;
    // Moves the item from its edit-start position so that its origin lies where the item point
    // topLeft was, without snapping: the opposite node must not move.
    void moveToTopLeft(const QPointF &topLeft);
    // The node the typed coordinate of the edit view's current node acts on; -1 none.
    int typedNode() const;
    void clearPendingBits();

    double m_rectWidth = 0.0;
    double m_rectHeight = 0.0;
    int m_nodeFlags = 0;

private:
    // Sets the new rectangle (in edit-start item coordinates) for the nodes that move the
    // top-left corner, or only the sides that change.
    void applyRect(int node, const QRectF &rect);
};
