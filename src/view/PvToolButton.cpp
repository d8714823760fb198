/*
 * Lets the current style draw the whole tool button first, then paints a small arrow pixmap on top
 * of it.
 */
#include "PvToolButton.h"

#include "PvIcons.h"

#include <QPainter>
#include <QStyleOptionToolButton>

PvToolButton::PvToolButton(QWidget *parent)
    : QToolButton(parent)
{
}

void PvToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
    // The arrow moves with the pressed button.
    const int s = (option.state & QStyle::State_Sunken) ? 1 : 0;
    // With a rect from 0 to 39 and a 16-pixel icon, x is 59 / 2 = 29.
    const int x = (option.rect.left() + option.rect.right() + option.iconSize.width() + 4) / 2 + s;
    const int y = option.rect.top() + option.iconSize.height() / 2 + 4 + s;
    painter.drawPixmap(x, y, Pv::iconPixmap(QStringLiteral("arrowHeadDown5")));
}
