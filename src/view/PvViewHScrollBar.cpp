/*
 * The constructor, the size hint and the painting all measure against the style's scroll bar
 * extent, which barHeight() raises to 20 pixels if it is smaller.
 */
#include "PvViewHScrollBar.h"

#include "PvViewEdit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

PvViewHScrollBar::PvViewHScrollBar(PvViewEdit *parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
    setFixedHeight(barHeight());
}

int PvViewHScrollBar::barHeight() const
{
    return qMax(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), 20);
}

QSize PvViewHScrollBar::sizeHint() const
{
    return QSize(100, barHeight());
}

void PvViewHScrollBar::paintEvent(QPaintEvent *event)
{
    // Filled before the base class paints, so that the bar lands on top.
    if (height() > style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)) {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().button());
    }
    QScrollBar::paintEvent(event);
}
