/*
 * Swaps the maximum width with the docking state: docked_maximum_width while docked, no limit
 * while floating. A dock dragged out by the user reaches onTopLevelChanged() without passing
 * through change_floating_state().
 */
#include "K_dock_widget.h"

#include <QDebug>

K_dock_widget::K_dock_widget(const QString &title, QWidget *parent, int dockedWidth)
    : QDockWidget(title, parent), docked_maximum_width(dockedWidth)
{
    setMaximumWidth(docked_maximum_width);
    connect(this, &QDockWidget::topLevelChanged, this, &K_dock_widget::onTopLevelChanged);
}

void K_dock_widget::change_floating_state()
{
    // The width for the state it is about to take.
    setMaximumWidth(isFloating() ? docked_maximum_width : QWIDGETSIZE_MAX);
    setFloating(!isFloating());
    show();
}

void K_dock_widget::showMaximized()
{
    // Floated first, so that a window is maximised and not a docked child.
    setFloating(true);
    QWidget::showMaximized();
}

void K_dock_widget::onTopLevelChanged(bool isTopLevel)
{
    qDebug() << "isTopLevel" << isTopLevel;
    setMaximumWidth(isTopLevel ? QWIDGETSIZE_MAX : docked_maximum_width);
    if (isTopLevel) {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
        // Changing the window flags hides a widget, so it must be shown again.
        show();
    }
}
