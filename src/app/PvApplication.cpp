#include "PvApplication.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

QString PvApplication::s_copyrightYear = QStringLiteral("2022");
int PvApplication::waitCursorCount = 0;

QString PvApplication::copyrightYear()
{
    return s_copyrightYear;
}

void PvApplication::setWaitCursor()
{
    // Documents are also loaded where there is no screen (previews, tools).
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
}

void PvApplication::beginWaitCursor()
{
    if (waitCursorCount++ == 0)
        setWaitCursor();
}

void PvApplication::endWaitCursor()
{
    if (waitCursorCount <= 0)
        return;
    if (--waitCursorCount == 0 && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}
