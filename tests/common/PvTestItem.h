#pragma once

#include "PvItem.h"

#include <QRectF>

// A plain rectangle item for the tests of the item base: it follows the painting protocol,
// writes its size after the envelope and counts the commands it is asked to record.
class PvTestItem : public PvItem
{
public:
    explicit PvTestItem(const QRectF &rect = QRectF(0, 0, 100, 50), int id = 0);

    PvItem *clone(PvItem *parentItem) const override;
    void writeContent(PvXmlStreamWriter &writer) const override;
    bool readElement(PvXmlStreamReader &reader) override;
    QString tagName() const override;
    QString displayName() const override;
    bool isValid() const override;
    void pushDeleteCommand() override { ++deleteCommands; }
    void pushCreateCommand() override { ++createCommands; }
    QRectF geometryRect() const override { return m_rect; }
    QPainterPath geometryPath() const override;
    PvPen pen() const override { return linePen; }
    bool hasPen() const override { return true; }
    bool supportsPen() const override { return true; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override { return geometryPath(); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setRect(const QRectF &rect);

    PvPen linePen{PvPen::SolidLine, 1.0, Qt::black, Pv::noColor};
    int deleteCommands = 0;
    int createCommands = 0;
    int paintCount = 0;        // paints that passed isPaintable
    double paintOpacity = -1;  // the painter's opacity while the item drew itself

private:
    QRectF m_rect;
};
