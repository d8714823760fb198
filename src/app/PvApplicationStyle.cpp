/*
 * Hands icon requests on to the base style, except for the two tool bar extension buttons, which
 * get an icon built around a function that fetches the real one later.
 */
#include "PvApplicationStyle.h"

#include "PvLazyIconEngine.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>

PvApplicationStyle::PvApplicationStyle(QStyle *base)
    : QProxyStyle(base)
{
}

QIcon PvApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                       const QWidget *widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The pictures depend on the direction only; the button may be gone when they are read.
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    // The function can outlive the base style. QPointer turns null when that style is deleted, and
    // the application's current style answers instead.
    const QPointer<QStyle> base = baseStyle();
    return PvLazyIconEngine::icon([base, standardIcon, direction] {
        // The caller's option is valid only during the call, so a new one carries the direction.
        QStyleOption directed;
        directed.direction = direction;
        QStyle *style = base ? base.data() : QApplication::style();
        return style->standardIcon(standardIcon, &directed, nullptr);
    });
}
