#pragma once

#include "PvItemRect.h"

#include <QCoreApplication>
#include <QPainterPath>

// Circles, ellipses, open arcs and pies, element "ellipse". The ellipse fills the geometric
// rectangle; a start and a stop angle (degrees in the QPainterPath convention: 0 at three
// o'clock, counter-clockwise on screen) cut an arc out of it, and the closed flag makes the arc
// a pie through the centre, filled with the brush, or leaves it an open arc without fill. Equal
// angles mean the full ellipse. The tool bar shows angles clockwise from twelve o'clock.
// Nodes 8 (the arc end, stop angle) and 9 (the arc start) follow the eight resize nodes.
class PvItemEllipse : public PvItemRect
{
    Q_DECLARE_TR_FUNCTIONS(PvItemEllipse)
public:
    // The snapshot of an angle edit: angles, flag and the arc's end points (item coordinates)
    // at its start.
    class EllipseSave : public PvItem::ItemSave
    {
    public:
        explicit EllipseSave(const PvItemEllipse *item);
        bool closed;
        double startAngle;
        double stopAngle;
        QPointF arcStart;
        QPointF arcEnd;
    };

    // id 0 takes the next id; no pen, no brush, size -1 x -1, full and closed.
    explicit PvItemEllipse(int id = 0);
    // Whole sides of at least 1; a new id.
    PvItemEllipse(double startAngle, const QPointF &size, bool closed, double stopAngle);
    // Reads the body of an "ellipse" element.
    explicit PvItemEllipse(PvXmlStreamReader &reader);
    ~PvItemEllipse() override;

    // The geometry of any ellipse, arc or pie in the rectangle (0, 0, size).
    static QPainterPath ellipsePath(bool closed, const QSizeF &size, double startAngle, double stopAngle);
    // Shown = 450 - stored, less 360 from 360 on; the conversion is its own inverse.
    static double shownAngle(double angle);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    PvItem *clone(PvItem *parentItem) const override;
    void writeContent(PvXmlStreamWriter &writer) const override;
    bool readElement(PvXmlStreamReader &reader) override;
    QString tagName() const override;
    QString displayName() const override;
    void pushNodeCommand() override;
    bool changedSinceSave() const override;
    void pushDeleteCommand() override;
    void pushCreateCommand() override;
    QPainterPath outlinePath() const override;
    QPointF firstPoint() const override;
    bool dragNodes(const QPointF &sceneDelta) override;
    void setNodeX(double x) override;
    void setNodeY(double y) override;
    void setNodeSceneX(int node, double x) override;
    void setNodeSceneY(int node, double y) override;
    // The shown angles.
    double startAngle() const override;
    void setStartAngle(double angle) override;
    double stopAngle() const override;
    void setStopAngle(double angle) override;
    QPolygonF handlePolygon(bool none) const override;
    QPointF nodePos(int node) const override;
    void setNodePos(int node, const QPointF &scenePoint) override;
    int referenceNode(int node) const override;
    int nodeCount() const override { return 10; }
    bool isClosed() const override { return m_closed; }
    bool canConvertToPath() const override { return true; }
    QPainterPath geometryPath() const override;
    void createItemSave() override;

    QPolygonF sceneNodePositions() const override;
    QPolygon viewHandles() const override;
    bool isNodeVisible(const QPolygon &handles, int node) const override;
    bool keepSquare() const override;
    bool keepProportions() const override;

    // The pie path in the geometric rectangle, or without the centre the arc alone.
    QPainterPath arcPath(bool withCentre) const;
    // closed becomes whether the item point lies inside the full ellipse.
    void updateClosed(const QPointF &itemPoint);

    // The stored angles, in the QPainterPath convention.
    double storedStartAngle() const { return m_startAngle; }
    double storedStopAngle() const { return m_stopAngle; }
    void setStoredAngles(double startAngle, double stopAngle);
    void setClosed(bool closed);
    bool isFull() const;

private:
    // Node 8 or 9 is the current node of a drag or a typed value on this kind.
    bool editsAngleNode() const;
    // Moves the angle node to the item point; the step of drags and typed values.
    void setAngleNode(int node, const QPointF &itemPoint);
    // The arc's start and end in item coordinates; false where the path has no arc.
    bool arcEnds(QPointF *start, QPointF *end) const;
    // Sets one stored angle from a shown one while an angle edit runs.
    void setShownAngle(double *stored, double angle);

    double m_startAngle = 0.0;
    double m_stopAngle = 0.0;
    bool m_closed = true;
};
