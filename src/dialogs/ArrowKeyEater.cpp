/*
 * Filters an editor's key events and passes Up and Down, press and release alike, to the parent.
 */
#include "ArrowKeyEater.h"

#include <QCoreApplication>
#include <QKeyEvent>

ArrowKeyEater::ArrowKeyEater(QObject *table)
    : QObject(table)
{
}

bool ArrowKeyEater::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && parent()) {
            QCoreApplication::sendEvent(parent(), event);
            // Stops the event here, so that the editor does not act on the same key as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
