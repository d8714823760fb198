// The edit commands: undo, clipboard, selection, duplicate, properties.

#include "PvMainWindow.h"

void PvMainWindow::editClearSelect()
{
    m_view->clearSelection(true);
}

void PvMainWindow::editUndo()
{
}

void PvMainWindow::editRedo()
{
}

void PvMainWindow::editCopy()
{
}

void PvMainWindow::editPaste()
{
}

void PvMainWindow::editCut()
{
}

void PvMainWindow::editDelete()
{
}

void PvMainWindow::editSelectAll()
{
}

void PvMainWindow::editDuplicate()
{
}

void PvMainWindow::editItemProperties()
{
}
