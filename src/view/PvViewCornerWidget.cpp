/*
 * Fills the part of the widget that needs repainting with the palette's button brush.
 */
#include "PvViewCornerWidget.h"

#include <QPaintEvent>
#include <QPainter>

PvViewCornerWidget::PvViewCornerWidget(QWidget *parent)
    : QWidget(parent)
{
}

void PvViewCornerWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().button());
}
