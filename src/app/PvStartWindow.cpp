#include "PvStartWindow.h"

#include <QCoreApplication>

PvStartWindow::PvStartWindow()
{
    setWindowTitle(QCoreApplication::applicationName());
    setCentralWidget(new QWidget(this));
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
