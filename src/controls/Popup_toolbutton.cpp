/*
 * Rebuilds the menu's single entry, a tool bar holding the actions, at construction and whenever
 * the parent tool bar docks or floats.
 */
#include "Popup_toolbutton.h"

#include <QMenu>
#include <QToolBar>
#include <QWidgetAction>

Popup_toolbutton::Popup_toolbutton(const QList<QAction *> &actions, QWidget *parent)
    : QToolButton(parent), actions(actions), popup_menu(new QMenu(this))
{
    setPopupMode(QToolButton::InstantPopup);
    setMenu(popup_menu);
    if (auto *bar = qobject_cast<QToolBar *>(parent))
        connect(bar, &QToolBar::topLevelChanged, this, &Popup_toolbutton::update_orientation);
    update_orientation(false);
}

void Popup_toolbutton::update_orientation(bool floated)
{
    Q_UNUSED(floated)
    // Clearing deletes the old widget action and with it the old tool bar.
    popup_menu->clear();
    // Owned by the menu, which is why clear() deletes it on the next rebuild.
    auto *item = new QWidgetAction(popup_menu);
    auto *bar = new QToolBar;
    // Without a parent tool bar the new one keeps QToolBar's horizontal default.
    if (const auto *parentBar = qobject_cast<const QToolBar *>(parentWidget()))
        bar->setOrientation(parentBar->orientation());
    bar->addActions(actions);
    item->setDefaultWidget(bar);
    popup_menu->addAction(item);
}
