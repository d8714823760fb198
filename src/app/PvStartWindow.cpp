/*
 * Fills the window entirely in its constructor, so the application's name and version must be set
 * beforehand. Both backup methods answer false, as there is no document here.
 */
#include "PvStartWindow.h"

#include "KvStatusBar.h"

#include <QCoreApplication>

PvStartWindow::PvStartWindow()
{
    setWindowTitle(QCoreApplication::applicationName());
    setCentralWidget(new QWidget(this));
    auto *bar = new KvStatusBar(this);
    setStatusBar(bar);
    bar->showMessage(QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(),
                                                 QCoreApplication::applicationVersion()));
    resize(1024, 768);
}

bool PvStartWindow::saveBackup(bool)
{
    return false;
}

bool PvStartWindow::hasRecoveryCopy() const
{
    return false;
}
