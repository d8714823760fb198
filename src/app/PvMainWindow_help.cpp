// Options, help and the update check.

#include "PvMainWindow.h"

void PvMainWindow::extrasOptions()
{
}

void PvMainWindow::helpContext()
{
}

void PvMainWindow::helpAbout()
{
}

void PvMainWindow::helpCheckUpdate()
{
}

void PvMainWindow::autoCheckUpdate()
{
}
