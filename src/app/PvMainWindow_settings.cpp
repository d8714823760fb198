// The window's stored settings: geometry, tool-bar layout, library and language.

#include "PvMainWindow.h"

#include "PvAction.h"
#include "PvLibrary.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvViewLibrary.h"

#include <QApplication>
#include <QScreen>
#include <QStatusBar>

namespace {

// The settings layout this window reads and writes.
const int settingsVersion = 8448;

} // namespace

void PvMainWindow::readSettings()
{
    PvSettings settings;
    if (settings.value(QStringLiteral("Version")).toInt() != settingsVersion) {
        // Also the size to come back to, and the size where no window manager maximises.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    move(settings.value(QStringLiteral("MainWindow/Pos"), QPoint(100, 100)).toPoint());
    resize(settings.value(QStringLiteral("MainWindow/Size"), QSize(1024, 768)).toSize());
    if (settings.value(QStringLiteral("MainWindow/Maximized"), false).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
    m_toolWindowState = settings.value(QStringLiteral("ToolWindows/State")).toByteArray();
    if (!m_toolWindowState.isEmpty())
        restoreState(m_toolWindowState, 0);
    const QByteArray user = settings.value(QStringLiteral("ToolWindows/UserState")).toByteArray();
    if (!user.isEmpty())
        m_userDesktop = user;
    // Only the file name is set here: setup loads the library when the dock is shown.
    m_library->setFileName(settings.value(QStringLiteral("Library/Path"), m_library->fileName()).toString());
    m_library->setPageIndex(settings.value(QStringLiteral("Library/PageIndex"), 0).toInt());
    m_library->setZoomMode(settings.value(QStringLiteral("Library/PageZoom"), 0).toInt());
}

void PvMainWindow::writeSettings()
{
    PvSettings settings;
    settings.setValue(QStringLiteral("Version"), settingsVersion);
    const bool maximized = isMaximized() || isFullScreen();
    settings.setValue(QStringLiteral("MainWindow/Maximized"), maximized);
    if (!maximized) {
        settings.setValue(QStringLiteral("MainWindow/Pos"), pos());
        settings.setValue(QStringLiteral("MainWindow/Size"), size());
    }
    settings.setValue(QStringLiteral("ToolWindows/State"), saveState(0));
    settings.setValue(QStringLiteral("ToolWindows/UserState"), m_userDesktop);
    settings.setValue(QStringLiteral("View/SmallIcons"), m_viewToolSmallIcons->isChecked());
    settings.setValue(QStringLiteral("View/ShowIconText"), m_viewToolIconText->isChecked());
    settings.setValue(QStringLiteral("View/SmallIconText"), m_viewToolSmallIconText->isChecked());
    settings.setValue(QStringLiteral("View/ShowRuler"), m_showRuler);
    settings.setValue(QStringLiteral("Library/Path"), m_library->fileName());
    settings.setValue(QStringLiteral("Library/PageIndex"), m_library->pageIndex());
    settings.setValue(QStringLiteral("Library/PageZoom"), m_library->view()->zoomMode());
    // A language given on the command line holds for that start only: the stored choice stays.
    if (Pv::languageOrigin != QLatin1String("cmdline"))
        settings.setValue(QStringLiteral("Options/Language"), Pv::languageOrigin);
    settings.setValue(QStringLiteral("Status"), 0);
}

void PvMainWindow::applyViewSettings()
{
    viewShowRuler(PvSettings().value(QStringLiteral("View/ShowRuler"), true).toBool());
    m_viewShowStatusBar->setChecked(statusBar()->isVisibleTo(this) || !isVisible());
}
