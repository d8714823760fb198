#include "PvToolBarTabBar.h"

#include "PvToolBar.h"

PvToolBarTabBar::PvToolBarTabBar(QWidget *parent)
    : QTabBar(parent)
{
}

void PvToolBarTabBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTabBar::mouseDoubleClickEvent(event);
    // The bar sits in a tab widget, which sits in the tool bar.
    QWidget *tabs = parentWidget();
    if (auto *bar = qobject_cast<PvToolBar *>(tabs ? tabs->parentWidget() : nullptr))
        emit bar->doubleClicked();
}
