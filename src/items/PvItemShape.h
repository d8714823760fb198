#pragma once

#include "PvItem.h"

#include <memory>
#include <optional>

class QBrush;
class QPainter;
class QPen;

// Base of the items with a line and a fill: the rectangle family and the polygon. It owns the
// item's pen and brush, both optional (no pen: no line; no brush: no fill), keeps the rules of
// which shapes may have them, writes and reads them, builds the hit-test shape along the line
// and paints a path with them on screen and into devices. The kinds supply the geometry and
// call paintPath from their paint().
class PvItemShape : public PvItem
{
public:
    explicit PvItemShape(int id = 0);
    ~PvItemShape() override;

    // Filled shapes hit inside, others along their line, at least one device pixel wide.
    QPainterPath shape() const override;
    void copyFrom(const PvItem *source, PvItem *parentItem) override;
    void writeContent(PvXmlStreamWriter &writer) const override;
    bool readElement(PvXmlStreamReader &reader) override;
    // A new shape drawn with a tool takes the edit view's pen and brush, and a thin black line
    // when that leaves it with neither.
    void place(const QPointF &scenePoint) override;

    // Without a pen: the value of no line.
    PvPen pen() const override;
    // A closed shape loses its line for the no-line pen; an open one keeps a solid line. Only
    // the defined fields are laid over an existing pen.
    void setPen(const PvPen &pen) override;
    bool hasPen() const override { return m_pen.has_value(); }
    // The line's width in scene units; 0 without a line.
    double penWidth() const { return m_pen ? m_pen->width : 0.0; }
    bool supportsPen() const override { return true; }
    // Without a brush: the no-fill value.
    PvBrush brush() const override;
    // Only closed shapes are filled; the no-fill brush removes the fill.
    void setBrush(const PvBrush &brush) override;
    bool hasBrush() const override { return m_brush != nullptr; }
    bool supportsBrush() const override { return isClosed(); }
    bool isSolid(bool outlineMode) const override;
    // Copies of the values, or none for null, without the setter rules: the create commands put
    // back exactly the line and fill the item had.
    void replaceStyle(const PvPen *pen, const PvBrush *brush);

    // One device pixel of the current view in scene units, or the pen's width when wider.
    double hitStrokeWidth() const;

    // The Qt pens and brushes of the current paint, or null for none. They point into shared
    // caches and scratch values and stay valid only until the next call of the same operation.
    QPen *paintPen() const;
    bool paintsAlikeInAnyArea(double scale) const override;
    QPen *backgroundPen() const;
    const QBrush *paintBrush(QPainter *painter) const;
    const QBrush *backgroundBrush() const;
    // The width rule: a view's zoom, the host's pen scale or the device's output scale, with the
    // least widths that stay visible; cosmetic exactly on screen.
    void adjustQPen(QPen &qpen) const;

    // Paints a path given in item coordinates, between beginPaint and endPaint.
    void paintPath(QPainter *painter, const QPainterPath &path, bool withPen, bool withBrush) const;

private:
    void paintRuns(QPainter *painter, const QPainterPath &path) const;

    // In the item: nearly every shape has a line, and a page of them would otherwise make one
    // more allocation per item.
    std::optional<PvPen> m_pen;
    std::unique_ptr<PvBrush> m_brush;
};
