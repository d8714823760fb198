#pragma once

#include "PvItemRect.h"

#include <QCoreApplication>

// The rectangle of the drawing, element "rectangle": every rectangle and square, with a corner
// radius that may be 0. The radius (scene units, item coordinates) is kept as given; where it
// takes effect it is limited to half the width and half the height (the effective radius).
// While the item has a line or a fill it has a ninth node, on the top edge the effective radius
// left of the top-right corner, that edits the radius. Base of the picture and the text item.
class PvItemRoundRect : public PvItemRect
{
    Q_DECLARE_TR_FUNCTIONS(PvItemRoundRect)
public:
    // The snapshot of a radius edit: the effective radius at its start.
    class RoundRectSave : public PvItem::ItemSave
    {
    public:
        explicit RoundRectSave(const PvItemRoundRect *item);
        double radius;
    };

    // id 0 takes the next id; no pen, no brush, size -1 x -1, radius 0.
    explicit PvItemRoundRect(int id = 0);
    // Whole sides of at least 1; the radius limited to half of each side.
    PvItemRoundRect(const QPointF &size, double radius);
    // Reads the body of a "rectangle" element.
    explicit PvItemRoundRect(PvXmlStreamReader &reader);
    ~PvItemRoundRect() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    PvItem *clone(PvItem *parentItem) const override;
    void copyFrom(const PvItem *source, PvItem *parentItem) override;
    void writeContent(PvXmlStreamWriter &writer) const override;
    bool readElement(PvXmlStreamReader &reader) override;
    QString tagName() const override;
    QString displayName() const override;
    void pushNodeCommand() override;
    bool changedSinceSave() const override;
    void pushDeleteCommand() override;
    void pushCreateCommand() override;
    QPainterPath outlinePath() const override;
    bool dragNodes(const QPointF &sceneDelta) override;
    void setNodeX(double x) override;
    void setNodeY(double y) override;
    void setNodeSceneX(int node, double x) override;
    void setNodeSceneY(int node, double y) override;
    // The effective radius as seen in the scene: the distance of node 8 from the corner.
    double radius() const override;
    void setRadius(double radius) override;
    QPolygonF handlePolygon(bool none) const override;
    QPointF nodePos(int node) const override;
    void setNodePos(int node, const QPointF &scenePoint) override;
    int referenceNode(int node) const override;
    int nodeCount() const override;
    bool canConvertToPath() const override { return true; }
    QPainterPath geometryPath() const override;
    void createItemSave() override;

    QPolygonF sceneNodePositions() const override;
    QPolygon viewHandles() const override;
    bool isNodeVisible(const QPolygon &handles, int node) const override;
    bool keepSquare() const override;
    bool keepProportions() const override;

    // geometryPath, kept between paints until the rectangle or the radius changes.
    QPainterPath keptGeometryPath() const;
    double storedRadius() const { return m_radius; }
    void setStoredRadius(double radius);
    // min(radius, width / 2, height / 2) of the stored values.
    double effectiveRadius() const;

protected:
    // Without rounded corners the outline is Qt's plain rectangle, known by its corners.
    QRectF movedOutlineRect(double dx, double dy) const override;

private:
    // Node 8 is the current node of a drag or a typed value on this kind.
    bool editsRadiusNode() const;
    // The step of radius drags and typed values: the radius limited to 0 and half of each side.
    void setEditedRadius(ItemSave *save, double radius);
    void init();

    double m_radius = 0.0;
};
