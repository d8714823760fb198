// The view commands: full screen, status bar, ruler, library, outline, desktops, zoom box.

#include "PvMainWindow.h"

#include "KvMessageBox.h"
#include "KvStatusBar.h"
#include "PvAction.h"
#include "PvBkImageDialog.h"
#include "PvDocument.h"
#include "PvLibrary.h"
#include "PvPage.h"
#include "PvRuler.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvToolBar.h"
#include "PvUserOptions.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QStatusBar>
#include <QToolButton>

void PvMainWindow::viewToggleFullScreen()
{
    if (isFullScreen())
        showMaximized();
    else
        showFullScreen();
}

void PvMainWindow::viewShowStatusBar(bool on)
{
    Pv::showStatusBarOption = on;
    statusBar()->setVisible(on);
}

// Turns one handle bit on or off and leaves the others alone: flags 0x02 with bit 0x04 switched on
// become 0x06, and switching 0x02 off then leaves 0x04. The tool, the geometry state and the user
// interface are updated even when the flags stay as they were.
void PvMainWindow::setSelectionHandle(int bit, bool on)
{
    const int flags = on ? Pv::selectionHandleFlags | bit : Pv::selectionHandleFlags & ~bit;
    if (flags != Pv::selectionHandleFlags) {
        // updateSelectionRect runs once with the old flags and once with the new ones, so the
        // assignment has to stay between the two calls.
        m_view->updateSelectionRect();
        Pv::selectionHandleFlags = flags;
        m_view->updateSelectionRect();
    }
    // The handles belong to the transform tool.
    m_view->setTool(Pv::ToolTransform);
    // A missing lock action counts as unlocked; only a checked lock keeps the geometry state from
    // being set back to 0.
    if (!m_geometryLock || !m_geometryLock->isChecked())
        m_view->requestGeometryState(Pv::GeometryState(0));
    updateUi();
}

void PvMainWindow::viewToolRotate(bool on)
{
    setSelectionHandle(0x02, on);
}

void PvMainWindow::viewToolShear(bool on)
{
    setSelectionHandle(0x04, on);
}

void PvMainWindow::viewToolTransRect(bool on)
{
    setSelectionHandle(0x10, on);
}

void PvMainWindow::viewShowOutline(bool on)
{
    Pv::outlineModeOption = on;
    if (currentPage())
        m_view->documentModified();
    if (m_view->testStateFlag(PvView::OutlineMode) != on) {
        m_view->setStateFlag(PvView::OutlineMode, on);
        m_view->invalidate();
    }
}

void PvMainWindow::viewShowRuler(bool on)
{
    // The wish is stored even while the document's encryption prohibits viewing and the rulers
    // stay hidden. Calling this again with the stored option, for a document without that ban,
    // shows them.
    Pv::showRulerOption = on;
    const PvEncryption *encryption = m_document ? &m_document->encryption() : nullptr;
    const bool hidden = encryption && encryption->isEncrypted() && (encryption->prohibit() & PvEncryption::View);
    for (PvRuler *ruler : {m_cornerRuler, m_horizontalRuler, m_verticalRuler})
        ruler->setVisible(on && !hidden);
}

void PvMainWindow::viewShowLibrary(bool on)
{
    if (on) {
        PvDocument *library = m_library->document();
        // A library that is absent, has no pages or has just one default page counts as empty and
        // is restored before it is shown; one with two pages is left alone.
        if (!library || library->count() == 0 || (library->count() == 1 && library->pageAt(0)->isDefault()))
            m_library->restoreLibrary();
    }
    m_library->setVisible(on);
}

void PvMainWindow::viewShowHinting(bool on)
{
    Pv::pixelHintingOption = on;
    if (m_view->testStateFlag(PvView::PixelHinting) != on) {
        m_view->setStateFlag(PvView::PixelHinting, on);
        m_view->invalidate();
    }
}

// Puts a window layout and its options in place for the four desktop commands. Hinting and host
// updating are switched on whatever the desktop, so they are no parameters.
void PvMainWindow::applyDesktop(const QByteArray &state, bool rulers, bool statusBar, bool smallIcons,
                                bool iconText, bool smallIconText, bool locked)
{
    // The version number 0 has to match the one given to saveState in viewSaveUserDesktop, or Qt
    // refuses the state. An empty state changes no layout, yet the options below still apply.
    restoreState(state, 0);
    m_viewShowRuler->setChecked(rulers);
    // Called directly as well, because setChecked emits no toggled signal when the action already
    // has that state.
    viewShowRuler(rulers);
    m_viewShowStatusBar->setChecked(statusBar);
    viewShowStatusBar(statusBar);
    Pv::smallIconTextOption = smallIconText;
    Pv::showIconTextOption = iconText;
    m_viewToolSmallIconText->setChecked(smallIconText);
    m_viewToolIconText->setChecked(iconText);
    m_viewToolSmallIcons->setChecked(smallIcons);
    viewToolSmallIcons(smallIcons);
    m_viewToolBarLocked->setChecked(locked);
    viewToolBarLocked(locked);
    m_viewShowHinting->setChecked(true);
    viewShowHinting(true);
    Pv::hostAutoUpdate = true;
    if (m_viewAutoUpdate)
        m_viewAutoUpdate->setChecked(true);
    if (Pv::hostItem != 0)
        fileSave();
    updateUi();
}

void PvMainWindow::viewStandardDesktop()
{
    if (KvMessageBox::questionApp(this, tr("Standard Desktop setzen?")) != QMessageBox::Yes)
        return;
    const int width = QApplication::desktop()->width();
    applyDesktop(m_standardDesktop, true, true, smallIconsFor(width), iconTextFor(width), true, true);
}

void PvMainWindow::viewMinimalDesktop()
{
    if (KvMessageBox::questionApp(this, tr("Minimal Desktop setzen?")) != QMessageBox::Yes)
        return;
    applyDesktop(m_minimalDesktop, false, false, true, false, true, true);
}

void PvMainWindow::viewMaximalDesktop()
{
    if (KvMessageBox::questionApp(this, tr("Maximal Desktop setzen?")) != QMessageBox::Yes)
        return;
    const int width = QApplication::desktop()->width();
    applyDesktop(m_maximalDesktop, true, true, smallIconsFor(width), iconTextFor(width), true, true);
}

void PvMainWindow::viewUserDesktop()
{
    if (KvMessageBox::questionApp(this, tr("Benutzer Desktop setzen?")) != QMessageBox::Yes)
        return;
    applyDesktop(m_userDesktop, Pv::userShowRulerOption, Pv::userShowStatusBarOption, Pv::userSmallIconsOption,
                 Pv::userShowIconTextOption, Pv::userSmallIconTextOption, Pv::userLockToolBarsOption);
}

void PvMainWindow::viewSaveUserDesktop()
{
    if (KvMessageBox::questionApp(this, tr("Aktuellen Desktop als Benutzer Desktop speichern?")) != QMessageBox::Yes)
        return;
    // The layout and the six options are what viewUserDesktop hands to applyDesktop. Hinting and
    // host updating are not kept, since applyDesktop turns them on anyway.
    m_userDesktop = saveState(0);
    Pv::userShowRulerOption = Pv::showRulerOption;
    Pv::userShowStatusBarOption = Pv::showStatusBarOption;
    Pv::userLockToolBarsOption = Pv::lockToolBarsOption;
    Pv::userSmallIconsOption = Pv::smallIconsOption;
    Pv::userShowIconTextOption = Pv::showIconTextOption;
    Pv::userSmallIconTextOption = Pv::smallIconTextOption;
    writeSettings();
    // The program is still running: a crash later in this run must not pass for a normal end,
    // which would reopen the last file by itself at the next start.
    PvSettings().setValue(QStringLiteral("Status"), 1);
}

void PvMainWindow::viewBkImageProperties()
{
    PvBkImageDialog dialog(this);
    // Connected before exec, so changes signalled while the dialog is open reach the view at once;
    // the connection ends with the dialog, which lives on the stack.
    connect(&dialog, &PvBkImageDialog::updateBkImage, this, &PvMainWindow::viewUpdateBkImage);
    dialog.exec();
}

void PvMainWindow::viewAutoUpdate(bool on)
{
    Pv::hostAutoUpdate = on;
    if (on)
        autoUpdateHost();
}

void PvMainWindow::zoomComboChanged()
{
    switch (int(m_zoomComboBox->zoomState())) {
    case 0: m_view->zoomDpi(m_zoomComboBox->enteredDpi(), nullptr); break;
    case 1: m_view->zoom1_1(); break;
    case 2: m_view->zoomPage(); break;
    case 3: m_view->zoomPageWidth(); break;
    case 4: m_view->zoomPageHeight(); break;
    case 5: m_view->zoomSelection(); break;
    case 6: m_view->zoomAll(); break;
    default: break;
    }
    if (!m_zoomComboBox->lineEditClicked())
        m_view->setFocus();
    // Must follow the switch: the box shows the resolution the view really has, which for the
    // fitting states is known only after zooming.
    m_zoomComboBox->setZoom(m_view->dpi());
}

void PvMainWindow::zoomComboHighlighted(Pv::ZoomState zoomState, QString zoomFactor)
{
    QString text;
    switch (int(zoomState)) {
    case 0: text = tr("Zoomfaktor auf %1 einstellen").arg(zoomFactor); break;
    case 1: text = m_zoom1_1->statusTip(); break;
    case 2:
    case 4: text = m_zoomPage->statusTip(); break;
    case 3: text = m_zoomPageWidth->statusTip(); break;
    case 5: text = m_zoomSelection->statusTip(); break;
    case 6: text = m_zoomAll->statusTip(); break;
    default: break;
    }
    auto *bar = qobject_cast<KvStatusBar *>(statusBar());
    if (!bar)
        return;
    // A state without a text clears the tip of the entry highlighted before; a timeout of 0 keeps
    // a shown tip until it is replaced or cleared.
    if (text.isEmpty())
        bar->clearMessage();
    else
        bar->showMessage(text, 0);
}

void PvMainWindow::viewUpdateBkImage(bool visible, int opacity)
{
    Pv::hostBackgroundImageVisible = visible;
    Pv::hostBackgroundImageOpacity = opacity;
    m_view->invalidate();
}
