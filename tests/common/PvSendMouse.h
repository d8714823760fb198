#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace PvTest {

// Sends one left-button mouse event to a widget; a move carries no button of its own, only the
// buttons held.
inline void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

} // namespace PvTest
