/*
 * Turns a click on a numbered button into tab_is_about_to_close() with that number; no tab is
 * removed here.
 */
#include "K_tab_widget.h"

#include <QAbstractButton>

K_tab_widget::K_tab_widget(QWidget *parent)
    : QTabWidget(parent)
{
}

void K_tab_widget::emit_close_tab_signal()
{
    const auto *button = qobject_cast<QAbstractButton *>(sender());
    if (!button)
        return;
    emit tab_is_about_to_close(button->text().toInt(nullptr, 10));
}
