// Options, help and the update check.

#include "PvMainWindow.h"

#include "About_dialog.h"
#include "Pv_about_config.h"

void PvMainWindow::extrasOptions()
{
}

void PvMainWindow::helpContext()
{
}

void PvMainWindow::helpAbout()
{
    Pv_about_config config;
    About_dialog dialog(&config);
    dialog.exec();
}

void PvMainWindow::helpCheckUpdate()
{
}

void PvMainWindow::autoCheckUpdate()
{
}
