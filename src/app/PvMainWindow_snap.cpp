// Snapping, the grid and guide lines.

#include "PvMainWindow.h"

#include "PvDocument.h"
#include "PvPage.h"
#include "KvMessageBox.h"
#include "PvAction.h"
#include "PvCommand.h"
#include "PvGridDialog.h"
#include "PvGridPropertiesCommand.h"
#include "PvGuideLine.h"
#include "PvGuideLineCreateCommand.h"
#include "PvGuideLineDeleteCommand.h"
#include "PvGuideLineDialog.h"
#include "PvGuideLinePropertiesCommand.h"
#include "PvGuideLines.h"
#include "PvGuideLinesVisibleCommand.h"
#include "PvSnapPropertiesCommand.h"
#include "PvSnapToDialog.h"
#include "PvUnitPropertiesCommand.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>

// Changes the current page's unit, snap targets, grid and guide lines from menu actions and
// dialogs. Page changes share one order: the command is created while the page still holds the old
// settings, the new values are written straight into them, and then the command is pushed and the
// document marked modified. After a dialog the page is checked again before anything is pushed,
// and a command left over is deleted unless its macro() is set. Guide lines go through the view,
// whose highlighted guide is the one that add, delete and the menu's properties action work on.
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
    // A command without effect is never handed to the view, so it has to be freed here; the
    // document then stays unmodified as well.
    if (!command->hasEffect()) {
        delete command;
        return;
    }
    m_view->pushCommand(command, true);
    m_view->documentModified();
    updateUi();
}

// Expects a command that was created before the settings were changed; creating it afterwards
// would leave it without the old values.
void PvMainWindow::recordPageChange(PvCommand *command)
{
    m_view->pushCommand(command, true);
    m_view->documentModified();
}

// Sets or clears one flag and leaves the other targets alone: with snapPoints 0x05, switching 0x04
// off gives 0x01, and switching 0x80 on gives 0x85.
void PvMainWindow::setSnapTarget(int bit, bool on)
{
    PvPage *page = currentPage();
    if (!page)
        return;
    PvSnapPropertiesCommand *command = page->createSnapCommand();
    // This must be a reference, or the new mask would not reach the page's settings.
    int &points = page->settings().snapPoints;
    points = on ? points | bit : points & ~bit;
    recordPageChange(command);
    updateUi();
}

// This slot and the seven after it differ only in their bit, from 0x01 up to 0x80; each bit must
// stay unique because they share one mask.
void PvMainWindow::snapToNode(bool on)
{
    setSnapTarget(0x01, on);
}

void PvMainWindow::snapToIntersection(bool on)
{
    setSnapTarget(0x02, on);
}

void PvMainWindow::snapToPath(bool on)
{
    setSnapTarget(0x04, on);
}

void PvMainWindow::snapToCenter(bool on)
{
    setSnapTarget(0x08, on);
}

void PvMainWindow::snapToBoundingNode(bool on)
{
    setSnapTarget(0x10, on);
}

void PvMainWindow::snapToBoundingRect(bool on)
{
    setSnapTarget(0x20, on);
}

void PvMainWindow::snapToGuide(bool on)
{
    setSnapTarget(0x40, on);
}

void PvMainWindow::snapToGrid(bool on)
{
    setSnapTarget(0x80, on);
}

void PvMainWindow::snapEnabled(bool on)
{
    PvPage *page = currentPage();
    if (!page)
        return;
    PvSnapPropertiesCommand *command = page->createSnapCommand();
    // Only the main switch changes; the chosen targets stay in snapPoints and apply again when
    // snapping is switched back on.
    page->settings().snapEnabled = on;
    recordPageChange(command);
    updateUi();
    // Snapping to nothing would look like a fault: let the user choose what to snap to.
    if (on && page->settings().snapPoints == 0)
        viewSnapToProperties();
}

void PvMainWindow::setGridDensity(int divisor)
{
    PvPage *page = currentPage();
    if (!page)
        return;
    PvGridPropertiesCommand *command = page->createGridCommand();
    PvPageGrid &grid = page->settings().grid;
    // The interval is derived from gridBase and not from the previous interval, so repeated
    // choices do not add up: a base of 20 gives 5 for divisor 4, then 10 for divisor 2. The
    // divisor must not be zero.
    grid.gridInterval = grid.gridBase / divisor;
    grid.docGrid = divisor;
    recordPageChange(command);
    m_view->invalidate();
}

void PvMainWindow::gridFullDensity()
{
    setGridDensity(1);
}

void PvMainWindow::gridHalfDensity()
{
    setGridDensity(2);
}

void PvMainWindow::gridQuarterDensity()
{
    setGridDensity(4);
}

void PvMainWindow::gridVisible(bool on)
{
    PvPage *page = currentPage();
    if (!page)
        return;
    PvGridPropertiesCommand *command = page->createGridCommand();
    PvPageGrid &grid = page->settings().grid;
    // Layer 0 hides the grid. Showing it takes layer 2 if gridVisibleLayer is 2, and layer 1 for
    // any other value; gridVisibleLayer itself is not touched, so hiding keeps the preference.
    grid.gridLayer = !on ? 0 : grid.gridVisibleLayer == 2 ? 2 : 1;
    m_view->pushCommand(command, true);
    m_view->invalidate();
    m_view->documentModified();
    updateUi();
}

void PvMainWindow::viewGridProperties()
{
    PvPage *page = currentPage();
    if (!page)
        return;
    PvGridDialog dialog(this, page);
    PvGridPropertiesCommand *command = page->createGridCommand();
    // The dialog runs its own event loop, during which the page can be destroyed; the guarded
    // pointer then becomes null.
    const QPointer<PvPage> shown = page;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted && shown && currentPage() == shown && command->hasEffect()) {
        recordPageChange(command);
        m_view->invalidate();
        updateUi();
    } else if (!command->macro()) {
        delete command;
    }
}

void PvMainWindow::viewSnapToProperties()
{
    PvPage *page = currentPage();
    if (!page)
        return;
    PvSnapToDialog dialog(this, page);
    // Labels are matched to the check boxes by position, so this order must follow that of
    // targetChecks(); it is also the order of the snap bits.
    const PvAction *targets[] = {m_snapToNode, m_snapToIntersection, m_snapToPath, m_snapToCenter,
                                 m_snapToBoundingNode, m_snapToBoundingRect, m_snapToGuide, m_snapToGrid};
    const QList<QCheckBox *> checks = dialog.targetChecks();
    for (int i = 0; i < checks.size() && i < 8; ++i)
        checks[i]->setText(targets[i]->text());
    PvSnapPropertiesCommand *command = page->createSnapCommand();
    const QPointer<PvPage> shown = page;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted && shown && currentPage() == shown && command->hasEffect()) {
        recordPageChange(command);
        updateUi();
    } else if (!command->macro()) {
        delete command;
    }
}

// Guide lines.

void PvMainWindow::guideLineAdd()
{
    PvPage *page = currentPage();
    if (!page)
        return;
    const QSizeF size = m_view->pageSize();
    // The new guide starts at a quarter of the page size, for example at (50, 25) on a page of 200
    // by 100, with an angle of 0.
    if (!m_view->createGuideLine(QPointF(size.width() * 0.25, size.height() * 0.25), 0.0))
        return;
    PvGuideLine *guide = m_view->highlightedGuideLine();
    if (!guide)
        return;
    // No properties command is made for a new guide. Its create command is pushed once the dialog
    // is accepted, so adding and editing count as one change.
    if (guideLineProperties(guide, false)) {
        m_view->pushCommand(guide->createCommand(), false);
        return;
    }
    if (m_view->isEditable()) {
        // The view must let go of the guide before it is deleted, or it would keep pointers to a
        // destroyed object.
        m_view->setHighlightedGuideLine(nullptr);
        m_view->setHoverGuideLine(nullptr);
        delete guide;
        m_view->invalidate();
        m_view->documentModified();
        emit m_view->guidelineChanged();
    }
}

void PvMainWindow::guideLineDelete()
{
    PvGuideLine *guide = m_view ? m_view->highlightedGuideLine() : nullptr;
    if (!currentPage() || !m_view->isEditable() || !guide)
        return;
    m_view->setHighlightedGuideLine(nullptr);
    m_view->setHoverGuideLine(nullptr);
    m_view->pushCommand(guide->deleteCommand(), false);
    m_view->invalidate();
    m_view->documentModified();
    emit m_view->guidelineChanged();
}

void PvMainWindow::viewGuideLinesDeleteAll()
{
    if (!currentPage())
        return;
    if (KvMessageBox::questionApp(this, tr("<p>Alle Hilfslinien löschen?</p>")) == QMessageBox::Yes)
        m_view->deleteAllGuideLines();
}

bool PvMainWindow::guideLineProperties()
{
    return guideLineProperties(m_view ? m_view->highlightedGuideLine() : nullptr, true);
}

bool PvMainWindow::guideLineProperties(PvGuideLine *guideLine)
{
    return guideLineProperties(guideLine, true);
}

// Returns true only if the dialog was accepted and both the guide and the page shown at the start
// are still there.
bool PvMainWindow::guideLineProperties(PvGuideLine *guideLine, bool propertiesCmd)
{
    // Nothing was edited, so nothing was accepted.
    if (!guideLine || !currentPage())
        return false;
    PvGuideLineDialog dialog(this);
    m_view->emitGuideLineSize(guideLine);
    dialog.setGuideLine(guideLine);
    // Taken before the dialog runs, so that the command starts from the unedited guide.
    PvGuideLinePropertiesCommand *command = propertiesCmd ? guideLine->propertiesCommand() : nullptr;
    const QPointer<PvGuideLine> edited = guideLine;
    const QPointer<PvPage> shown = currentPage();
    bool accepted = dialog.exec() == QDialog::Accepted && edited && shown && currentPage() == shown;
    if (accepted) {
        m_view->invalidate();
        m_view->documentModified();
        if (command)
            m_view->pushCommand(command, false);
    } else {
        ++PvCommand::macroCounter;
        if (command && !command->macro())
            delete command;
    }
    // Ends the size display started before the dialog, on acceptance and on cancelling alike.
    m_view->emitGuideLineSize(nullptr);
    return accepted;
}

void PvMainWindow::viewGuideLinesSetVisible(bool on)
{
    PvPage *page = currentPage();
    if (!page)
        return;
    PvGuideLinesVisibleCommand *command = page->guideLines()->visibleCommand();
    m_view->setGuideLinesVisible(on);
    recordPageChange(command);
    updateUi();
}
