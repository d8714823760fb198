// Options, help and the update check.

#include "PvMainWindow.h"

#include "About_dialog.h"
#include "KvMessageBox.h"
#include "KvUpdateDialog.h"
#include "PvFileNames.h"
#include "PvFolders.h"
#include "PvOptionsDialog.h"
#include "PvProcessValues.h"
#include "PvUserOptions.h"
#include "Pv_about_config.h"

#include <QActionGroup>
#include <QDateTime>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

// Handles the options dialog, the external help viewer, the about dialog and the search for
// updates, and adds small helpers for tool actions and screen-dependent fonts. The manual and the
// automatic update check share m_updateDialog: while it is set, a check is running and neither
// starts another. The manual check stays in its modal dialog until that closes, whereas the
// automatic one works without showing its dialog and ends in updateFound(). The help viewer is one
// process per window, replaced on each request.
bool PvMainWindow::firstHelpRequest = true;

void PvMainWindow::extrasOptions()
{
    PvOptionsDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored at once: a crash must not lose them, nor another window's exit overwrite them.
    writeOptions();
    // The template folder and the backup options may have changed.
    updateTemplateActions();
    restartBackupTimer();
}

// Closes a viewer that is still running and starts a new one, first the program beside the
// application, then one found through the search path. The waits block the window: up to 5 seconds
// for the old viewer and up to 30 for each start.
void PvMainWindow::helpContext()
{
    if (firstHelpRequest) {
        // The viewer's cache of an earlier collection; never the data location's parent when
        // that location is unknown.
        const QString data = Pv::dataDir();
        if (!data.isEmpty())
            Pv::removeDirRecursively(data + QStringLiteral("/.Plenvo"));
        firstHelpRequest = false;
    }
    if (m_helpProcess) {
        if (m_helpProcess->state() != QProcess::NotRunning) {
            m_helpProcess->terminate();
            m_helpProcess->waitForFinished(5000);
        }
        // If the viewer ended during the wait, its finished signal has already run
        // helpViewerClosed(), which cleared the pointer, and this delete does nothing. If it did
        // not, deleting the object kills the process.
        delete m_helpProcess;
        m_helpProcess = nullptr;
    }
    m_helpProcess = new QProcess(this);
    connect(m_helpProcess, SIGNAL(finished(int,QProcess::ExitStatus)), this, SLOT(helpViewerClosed()));
    const QStringList arguments = {QStringLiteral("-collectionFile"), Pv::helpDir() + QStringLiteral("/Plenvo.qhc"),
                                   QStringLiteral("-enableRemoteControl")};
    m_helpProcess->start(Pv::applicationDir() + QStringLiteral("/assistant"), arguments, QIODevice::ReadWrite);
    if (m_helpProcess->waitForStarted(30000))
        return;
    // A start that fails emits no finished signal, so helpViewerClosed() has not run and the same
    // object can be used again.
    m_helpProcess->start(QStringLiteral("assistant"), arguments, QIODevice::ReadWrite);
    if (m_helpProcess->waitForStarted(30000))
        return;
    KvMessageBox::criticalApp(this, tr("<p>Qt Assistant konnte von<br /><b>%1</b><br />nicht gestartet werden!</p>")
                                        .arg(QCoreApplication::applicationName()));
}

void PvMainWindow::helpViewerClosed()
{
    if (!m_helpProcess)
        return;
    // Deleted from the event loop: the process object is still emitting.
    m_helpProcess->deleteLater();
    m_helpProcess = nullptr;
}

void PvMainWindow::helpAbout()
{
    // Declared before the dialog so that it is destroyed after it; the dialog holds a pointer to
    // it.
    Pv_about_config config;
    About_dialog dialog(&config);
    dialog.exec();
}

void PvMainWindow::helpCheckUpdate()
{
    // Set before anything else, so that an automatic check still to come in this window is
    // dropped.
    m_manualCheckStarted = true;
    Pv::updateLastCheckOption = QDateTime::currentDateTimeUtc();
    if (m_updateDialog) {
        KvMessageBox::information(this, QCoreApplication::applicationName(),
                                  tr("Es wird bereits nach einem Update gesucht. \nBitte warten sie bis diese Suche beendet wurde.\n"));
        return;
    }
    m_updateDialog = KvUpdateDialog::create(this);
    m_updateDialog->setAnnouncementShownFlag(m_announcementShown);
    connect(m_updateDialog, SIGNAL(announcementShown()), this, SLOT(updateAnnouncementShown()));
    m_updateDialog->setWindowTitle(tr("%1 aktualisieren").arg(QCoreApplication::applicationName()));
    // Has to come before exec(), which returns only when the dialog is closed. updateAvailable is
    // not connected here, so updateFound() takes no part in a manual check.
    emit m_updateDialog->triggerCheck();
    m_updateDialog->exec();
    delete m_updateDialog;
    m_updateDialog = nullptr;
}

void PvMainWindow::autoCheckUpdate()
{
    if (m_manualCheckStarted || m_updateDialog || !Pv::autoUpdateCheck)
        return;
    // -1 stands for "not asked yet"; the answer turns it into 1 or 0, and the question does not
    // come again while that value is kept.
    if (Pv::updateAutoCheckOption == -1) {
        const QMessageBox::StandardButton answer = KvMessageBox::question(
            this, tr("Auf Aktualisierung prüfen?"),
            tr("%1 kann beim Starten automatisch nach Updates suchen. Wenn Sie dies nicht erlauben, ist es trotzdem "
               "jederzeit möglich über das Menü Hilfe -> Auf Updates prüfen... manuell die Suche zu starten.\n\n"
               "Möchten Sie die automatische Suche aktivieren?")
                .arg(QCoreApplication::applicationName()),
            false, QMessageBox::Yes | QMessageBox::No);
        Pv::updateAutoCheckOption = answer == QMessageBox::Yes ? 1 : 0;
    }
    if (Pv::updateAutoCheckOption != 1)
        return;
    // A check never recorded is due.
    const QDateTime last = Pv::updateLastCheckOption;
    if (last.isValid()) {
        // Whole days, rounded down: 47 hours are 169200 seconds and count as 1 day, so with an
        // interval of 2 the check waits until 48 hours have passed.
        const qint64 days = last.secsTo(QDateTime::currentDateTimeUtc()) / 86400;
        if (days < Pv::updateIntervalOption)
            return;
    }
    m_updateDialog = KvUpdateDialog::create(this);
    m_updateDialog->setAnnouncementShownFlag(m_announcementShown);
    connect(m_updateDialog, SIGNAL(announcementShown()), this, SLOT(updateAnnouncementShown()));
    connect(m_updateDialog, SIGNAL(updateAvailable(bool,QString)), this, SLOT(updateFound(bool,QString)));
    m_updateDialog->setWindowTitle(tr("%1 aktualisieren").arg(QCoreApplication::applicationName()));
    emit m_updateDialog->triggerCheck();
}

void PvMainWindow::updateFound(bool available, const QString version)
{
    KvUpdateDialog *dialog = m_updateDialog;
    m_updateDialog = nullptr;
    if (available) {
        const QString app = QCoreApplication::applicationName();
        // The text is shown as HTML, so the received version is escaped. Passing all three values
        // in one arg() call keeps a "%1" inside one of them from being replaced.
        const QString text = tr("<p>Es ist eine neue Version von %1 verfügbar:</p>Installierte Version: <b>%2</b><br />"
                                "Verfügbare Version: <b>%3</b><p>Möchten Sie die neue Version jetzt herunterladen?</p>")
                                 .arg(app, QCoreApplication::applicationVersion(), version.toHtmlEscaped());
        Pv::updateLastCheckOption = QDateTime::currentDateTimeUtc();
        if (KvMessageBox::run(this, tr("%1 aktualisieren").arg(app), QMessageBox::Question, text,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QString(), true)
                == QMessageBox::Yes
            && dialog) {
            // Set again while the dialog is open, so that another check is refused during that
            // time.
            m_updateDialog = dialog;
            dialog->exec();
            m_updateDialog = nullptr;
        }
    }
    // The dialog is still emitting this signal: it goes from the event loop.
    if (dialog)
        dialog->deleteLater();
}

void PvMainWindow::updateAnnouncementShown()
{
    m_announcementShown = true;
}

void PvMainWindow::toolGroupUncheck()
{
    if (!m_toolGroup)
        return;
    // setChecked() emits toggled but not triggered, so slots connected to triggered do not run.
    for (QAction *action : m_toolGroup->actions())
        action->setChecked(false);
}

QFont PvMainWindow::scaledFont(int points, int dpi)
{
    if (dpi <= 0)
        dpi = 96;
    QFont font(QStringLiteral("Sans-Serif"));
    // Shrinks the size as the resolution grows: 9 points at 120 dpi give 864 / 120, cut to 7, and
    // at 96 dpi stay 9. The lower limit of 1 is needed because Qt rejects a point size of 0.
    font.setPointSize(qMax(1, points * 96 / dpi));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QFont PvMainWindow::scaledFont(int points)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the 0 makes the other overload assume 96 dpi, which leaves the size
    // unchanged.
    return scaledFont(points, screen ? int(screen->physicalDotsPerInchX()) : 0);
}
