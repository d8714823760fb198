// Snapping, the grid and guide lines.

#include "PvMainWindow.h"

#include "PvDocument.h"
#include "PvPage.h"
#include "PvUnitPropertiesCommand.h"

#include <QActionGroup>
#include <QMenu>

void PvMainWindow::setGridUnitToCurrentPage()
{
    PvPage *page = m_document ? m_document->currentPage() : nullptr;
    QAction *checked = m_unitGroup ? m_unitGroup->checkedAction() : nullptr;
    if (!page || !checked)
        return;
    const int unit = checked->data().toInt();
    PvUnitPropertiesCommand *command = page->createUnitCommand();
    page->settings().gridUnit = unit;
    if (m_unitMenu)
        m_unitMenu->setIcon(unitIcon(unit));
    if (!command->hasEffect()) {
        delete command;
        return;
    }
    m_view->pushCommand(command, true);
    m_view->documentModified();
    updateUi();
}

bool PvMainWindow::guideLineProperties(PvGuideLine *)
{
    return false;
}

bool PvMainWindow::guideLineProperties(PvGuideLine *, bool)
{
    return false;
}

void PvMainWindow::snapToNode(bool)
{
}

void PvMainWindow::snapToIntersection(bool)
{
}

void PvMainWindow::snapToPath(bool)
{
}

void PvMainWindow::snapToCenter(bool)
{
}

void PvMainWindow::snapToBoundingNode(bool)
{
}

void PvMainWindow::snapToBoundingRect(bool)
{
}

void PvMainWindow::snapToGuide(bool)
{
}

void PvMainWindow::snapToGrid(bool)
{
}

void PvMainWindow::gridFullDensity()
{
}

void PvMainWindow::gridHalfDensity()
{
}

void PvMainWindow::gridQuarterDensity()
{
}

void PvMainWindow::gridVisible(bool)
{
}

void PvMainWindow::snapEnabled(bool)
{
}

void PvMainWindow::viewGridProperties()
{
}

void PvMainWindow::viewSnapToProperties()
{
}

void PvMainWindow::guideLineAdd()
{
}

void PvMainWindow::guideLineDelete()
{
}

void PvMainWindow::viewGuideLinesDeleteAll()
{
}

bool PvMainWindow::guideLineProperties()
{
    return false;
}

void PvMainWindow::viewGuideLinesSetVisible(bool)
{
}
