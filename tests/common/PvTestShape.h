#pragma once

#include "PvItemShape.h"

#include <QPolygonF>

// A polygon or polyline shape for the tests of the shape base: it paints its outline with
// paintPath and counts the create and delete commands it is asked to record. solid makes it
// behave like the kinds that are always solid (pictures, texts).
class PvTestShape : public PvItemShape
{
public:
    explicit PvTestShape(const QPolygonF &points, bool closed = true, int id = 0);

    PvItem *clone(PvItem *parentItem) const override;
    QString tagName() const override;
    QString displayName() const override;
    bool isValid() const override { return m_points.size() > 1; }
    void pushDeleteCommand() override { ++deleteCommands; }
    void pushCreateCommand() override { ++createCommands; }
    QRectF geometryRect() const override { return m_points.boundingRect(); }
    QPainterPath geometryPath() const override;
    bool isClosed() const override { return m_closed; }
    bool isSolid(bool outlineMode) const override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    bool solid = false;
    int deleteCommands = 0;
    int createCommands = 0;

private:
    QPolygonF m_points;
    bool m_closed;
};
