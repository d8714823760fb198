/*
 * Answers one metric, the small-icon size, itself and passes the other queries to QProxyStyle, so
 * menus get large pictures without further changes.
 */
#include "PvIconMenuStyle.h"

#include <QStyleFactory>

PvIconMenuStyle::PvIconMenuStyle()
    : QProxyStyle(QStyleFactory::create(QString()))
{
}

PvIconMenuStyle *PvIconMenuStyle::instance()
{
    static PvIconMenuStyle *style = new PvIconMenuStyle;
    return style;
}

int PvIconMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_SmallIconSize)
        return 98;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
