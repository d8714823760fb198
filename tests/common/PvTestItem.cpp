/*
 * Gives the item base a concrete item with little behaviour of its own: a black rectangle that
 * saves its size and leaves other elements to the base class. Painting records what happened, so a
 * test can compare the count and opacity afterwards.
 */
#include "PvTestItem.h"

#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QPainter>

PvTestItem::PvTestItem(const QRectF &rect, int id)
    : PvItem(id)
    , m_rect(rect)
{
    m_kind = RoundRectKind;
}

PvItem *PvTestItem::clone(PvItem *parentItem) const
{
    auto *copy = new PvTestItem(m_rect);
    copy->copyFrom(this, parentItem);
    return copy;
}

void PvTestItem::writeContent(PvXmlStreamWriter &writer) const
{
    PvItem::writeContent(writer);
    writer.writeSizeElement(PvXmlKeywords::Size, m_rect.size());
}

bool PvTestItem::readElement(PvXmlStreamReader &reader)
{
    if (reader.token() == PvXmlKeywords::Size) {
        // Only the size is stored, so the corner stays: a rectangle at (10, 10) that reads 30 by
        // 20 still starts at (10, 10).
        setRect(QRectF(m_rect.topLeft(), reader.readSize()));
        return true;
    }
    return PvItem::readElement(reader);
}

QString PvTestItem::tagName() const
{
    return QStringLiteral("rectangle");
}

QString PvTestItem::displayName() const
{
    return QStringLiteral("Rechteck");
}

bool PvTestItem::isValid() const
{
    // One side is enough: 100 by 0 is valid, 0 by 0 is not.
    return m_rect.width() > 0.0 || m_rect.height() > 0.0;
}

QPainterPath PvTestItem::geometryPath() const
{
    QPainterPath path;
    path.addRect(m_rect);
    return path;
}

QRectF PvTestItem::boundingRect() const
{
    QRectF rect = m_rect;
    adjustBoundingRect(rect, 0.0);
    return rect;
}

void PvTestItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!isPaintable())
        return;
    beginPaint(painter);
    ++paintCount;
    // Read between beginPaint and endPaint, so it is the opacity the fill below is drawn with.
    paintOpacity = painter->opacity();
    painter->fillRect(m_rect, Qt::black);
    endPaint(painter);
}

void PvTestItem::setRect(const QRectF &rect)
{
    // Qt needs this call before the bounds change, or the scene's index keeps outdated bounds.
    prepareGeometryChange();
    m_rect = rect;
}
