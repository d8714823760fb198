/*
 * The width is asked from the style on each call to sizeHint(), not stored at construction.
 */
#include "PvViewVScrollBar.h"

#include <QStyle>

PvViewVScrollBar::PvViewVScrollBar(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

QSize PvViewVScrollBar::sizeHint() const
{
    return QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), 100);
}
