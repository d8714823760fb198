/*
 * Prefers a square of 386 pixels (16 * 24 + 2), widened by the scroll bar.
 */
#include "CharScrollArea.h"

#include <QStyle>

CharScrollArea::CharScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

QSize CharScrollArea::sizeHint() const
{
    return QSize(386 + style()->pixelMetric(QStyle::PM_ScrollBarExtent), 386);
}
