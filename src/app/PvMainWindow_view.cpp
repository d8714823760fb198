// The view commands: full screen, status bar, ruler, library, outline, desktops, zoom box.

#include "PvMainWindow.h"

#include "PvDocument.h"
#include "PvLibrary.h"
#include "PvPage.h"
#include "PvRuler.h"
#include "PvProcessValues.h"
#include "PvUserOptions.h"

#include <QStatusBar>

void PvMainWindow::viewToggleFullScreen()
{
    if (isFullScreen())
        showMaximized();
    else
        showFullScreen();
}

void PvMainWindow::viewShowStatusBar(bool on)
{
    statusBar()->setVisible(on);
}

void PvMainWindow::viewToolRotate(bool)
{
}

void PvMainWindow::viewToolShear(bool)
{
}

void PvMainWindow::viewToolTransRect(bool)
{
}

void PvMainWindow::viewShowOutline(bool)
{
}

void PvMainWindow::viewShowRuler(bool on)
{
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
        if (!library || library->count() == 0 || (library->count() == 1 && library->pageAt(0)->isDefault()))
            m_library->restoreLibrary();
    }
    m_library->setVisible(on);
}

void PvMainWindow::viewShowHinting(bool)
{
}

void PvMainWindow::viewStandardDesktop()
{
}

void PvMainWindow::viewMinimalDesktop()
{
}

void PvMainWindow::viewMaximalDesktop()
{
}

void PvMainWindow::viewUserDesktop()
{
}

void PvMainWindow::viewSaveUserDesktop()
{
}

void PvMainWindow::viewBkImageProperties()
{
}

void PvMainWindow::viewAutoUpdate(bool on)
{
    Pv::hostAutoUpdate = on;
    if (on)
        autoUpdateHost();
}

void PvMainWindow::zoomComboChanged()
{
}

void PvMainWindow::zoomComboHighlighted(Pv::ZoomState, QString zoomFactor)
{
    statusBar()->showMessage(zoomFactor);
}

// The host's background image shown or hidden and its opacity; the host link fills it.
void PvMainWindow::viewUpdateBkImage(bool, int)
{
}
