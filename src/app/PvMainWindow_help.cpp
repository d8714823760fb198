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

// The help viewer has ended; the help command fills it.
void PvMainWindow::helpViewerClosed()
{
}

// The update check's answers; the update check fills them.
void PvMainWindow::updateFound(bool, QString)
{
}

void PvMainWindow::updateAnnouncementShown()
{
}

// No tool action stays checked; the help command uses it while its viewer runs.
void PvMainWindow::toolGroupUncheck()
{
}
