// The file commands: new, templates, open, recent files, save, the save questions, the title, and
// the closing of the window.

#include "PvMainWindow.h"

#include "KvMessageBox.h"
#include "KvStatusBar.h"
#include "PvAction.h"
#include "PvDocument.h"
#include "PvDocumentPreviewCache.h"
#include "PvFileDialog.h"
#include "PvFolders.h"
#include "PvHostLibrary.h"
#include "PvHostServer.h"
#include "PvLibrary.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvToolBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>

namespace {

// The places of the open and save dialogs: computer, home, documents, desktop, library,
// templates and demos.
const int filePlaces = 239;

// Qt separates the filters by two semicolons. The first entry matches all three suffixes together,
// the others one each.
QString allFilesFilter()
{
    return QStringLiteral("Plenvo, AutoCAD (*.plv *.qmr *.dxf);;Plenvo 2 (*.plv);;Plenvo 1 (*.qmr);;AutoCAD (*.dxf)");
}

// An existing folder of the path, or empty.
QString existingFolderOf(const QString &path)
{
    // Only the folder has to exist; the file itself may be gone, as can happen with an entry of
    // the recent files.
    const QString folder = QFileInfo(path).absolutePath();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

QString PvMainWindow::strippedName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Returns true when the caller may replace or close the drawing: there was nothing to save, the
// save succeeded, or the user declined it. False, after a cancel or a failed save, means the
// caller must stop and leave the drawing as it is.
bool PvMainWindow::maybeSave()
{
    // A drawing that belongs to a host item is settled entirely in this block. The recovery state
    // is not looked at, and fileSave hands the drawing back instead of writing it to its own path.
    if (Pv::hostItem != 0) {
        if (!Pv::askHostSave || !m_document->isModified())
            return true;
        // A drawing that did not read in full goes back only when the user says so.
        if (Pv::hostAutoUpdate && !m_hostDrawingDamaged)
            return fileSave();
        // Reached when automatic update is off, or when it is on but the drawing is marked as
        // damaged.
        const QMessageBox::StandardButton answer = KvMessageBox::warning(
            this, QCoreApplication::applicationName(),
            tr("<p>Das Dokument<br/><b>%1</b><br/>wurde geändert.<br/><br/>Wollen Sie die Änderungen "
               "übernehmen?</p>").arg(m_document->fileName().toHtmlEscaped()),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Yes)
            return fileSave();
        if (answer == QMessageBox::No)
            return true;
        // The cancelled question also calls off a pending restart, as at the end of the method.
        Pv::restartPending = false;
        return false;
    }
    // A recovered drawing is asked about even when it is unmodified since it was opened, because
    // its recovered content has not been saved regularly yet.
    if (!m_document->isModified() && m_document->recoverySourceName().isEmpty())
        return true;

    // The file name goes into markup as the text it is.
    const QString name = m_document->fileName().toHtmlEscaped();
    QString text;
    if (!m_document->recoverySourceName().isEmpty()) {
        text = name.isEmpty() ? tr("<p>Das Dokument wurde wiederhergestellt.<br/><br/>Das Dokument wurde noch nicht "
                                   "gespeichert!<br/>Wollen Sie die Änderungen speichern?</p>")
                              : tr("<p>Das Dokument<br/><b>%1</b><br/>wurde wiederhergestellt.<br/><br/>Seit der "
                                   "letzten regulären Speicherung wurden Änderungen vorgenommen!<br/>Wollen Sie die "
                                   "Änderungen speichern?</p>")
                                    .arg(name);
    } else {
        text = name.isEmpty() ? tr("<p>Das Dokument wurde geändert.<br/><br/>Wollen Sie die Änderungen speichern?</p>")
                              : tr("<p>Das Dokument<br/><b>%1</b><br/>wurde geändert.<br/><br/>Wollen Sie die "
                                   "Änderungen speichern?</p>")
                                    .arg(name);
    }
    const QMessageBox::StandardButton answer =
        KvMessageBox::run(this, QCoreApplication::applicationName(), QMessageBox::Warning, text,
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QString(), false);
    // The result of the save is passed on, so cancelling the Save as dialog or a failed write
    // counts like a cancel here and keeps the drawing open.
    if (answer == QMessageBox::Yes)
        return fileSave();
    // Declining gives up the changes for good, so the recovery file goes too.
    if (answer == QMessageBox::No) {
        m_document->removeRecoveryFile();
        return true;
    }
    // Cancelled, also by closing the box: the window stays, and with it a restart waits no more.
    Pv::restartPending = false;
    return false;
}

// Names the document and brings the recent files and the title into line. The name is set first
// because updateWindowTitle reads it back from the document. An empty name, as a new drawing or
// one from a template has, never enters the recent files, and neither does any name while a host
// process is set.
void PvMainWindow::setCurrentFile(const QString &fileName)
{
    m_document->setFileName(fileName);
    if (!fileName.isEmpty() && Pv::hostProcessId == 0) {
        m_recentFiles.moveToFront(fileName);
        updateRecentFileActions();
    }
    updateWindowTitle();
}

void PvMainWindow::updateWindowTitle()
{
    const QString fileName = m_document ? m_document->fileName() : QString();
    const QString name = fileName.isEmpty() ? tr("Unbenannt") : strippedName(fileName);
    QString restored;
    QString protection;
    if (m_document) {
        if (!m_document->recoverySourceName().isEmpty())
            restored = tr("[WIEDERHERGESTELLT]");
        // Only one of the two marks is shown, and encryption takes precedence. The write-protected
        // mark means that a named drawing outside a host has no held file; an unnamed drawing has
        // none to hold and gets no mark.
        if (m_document->encryption().isEncrypted())
            protection = tr("[GESCHÜTZT]");
        else if (Pv::hostProcessId == 0 && !fileName.isEmpty() && !m_document->heldFile())
            protection = tr("[SCHREIBGESCHÜTZT]");
    }
    // Qt replaces [*] with the modified marker or with nothing, depending on the window's modified
    // state. All four values go into a single arg() call, so that a "%3" inside a file name is not
    // taken for a placeholder.
    setWindowTitle(QStringLiteral("%1 - %2[*] %3   %4")
                       .arg(QCoreApplication::applicationName(), name, restored, protection));
}

// Fills the ten existing actions from the list instead of creating new ones. With three files,
// actions 0 to 2 are filled and shown and 3 to 9 hidden; entries beyond the tenth get no action.
void PvMainWindow::updateRecentFileActions()
{
    if (Pv::hostProcessId != 0)
        return;
    // Comes before the count is taken, since removing entries shifts the indices used below.
    m_recentFiles.removeMissingFiles();
    const int count = m_recentFiles.count();
    for (int i = 0; i < 10; ++i) {
        PvAction *action = m_recentFileActions[i];
        if (i < count) {
            const QString path = m_recentFiles.fileName(i);
            action->setIcon(m_recentFiles.icon(i));
            action->setText(strippedName(path));
            // recentOpen reads the full path back from here; the visible text holds only the file
            // name.
            action->setData(path);
            action->setStatusTip(tr("%1 Datei '%2' öffnen").arg(QCoreApplication::applicationName(), path));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    // The button is null when there is no toolbar or the action has no tool button in it, so each
    // use below checks it.
    auto *button = m_fileToolBar ? qobject_cast<QToolButton *>(m_fileToolBar->widgetForAction(m_fileOpenPopup))
                                 : nullptr;
    m_recentMenu->menuAction()->setVisible(count > 0);
    // Without entries the open action loses its menu and its button becomes a plain one. With
    // entries, the button gets a separate arrow for the menu, and a click on the button itself
    // still triggers the action.
    if (count == 0) {
        m_fileOpenPopup->setMenu(nullptr);
        if (button)
            button->setPopupMode(QToolButton::DelayedPopup);
    } else {
        m_recentPopupMenu->menuAction()->setEnabled(true);
        m_fileOpenPopup->setMenu(m_recentPopupMenu);
        if (button)
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Brings the folder watch and the ten template actions up to date, in the same way
// updateRecentFileActions does for the recent files.
void PvMainWindow::updateTemplateActions()
{
    if (Pv::hostProcessId != 0)
        return;
    const QString folder = Pv::templatesDir(false);
    // The watched folder follows the option, which may have changed since the last look.
    const QStringList watched = m_templateWatcher->directories();
    // The lists also differ when nothing is watched, for instance because the folder did not exist
    // last time. A later call therefore starts watching a folder that has been created in the
    // meantime.
    if (watched != QStringList(folder)) {
        // Qt prints a warning when it is asked to remove an empty list of paths.
        if (!watched.isEmpty())
            m_templateWatcher->removePaths(watched);
        if (QFileInfo(folder).isDir())
            m_templateWatcher->addPath(folder);
    }

    m_templates.load(folder, {QStringLiteral("*.plv")});
    const int count = m_templates.count();
    for (int i = 0; i < 10; ++i) {
        PvAction *action = m_templateActions[i];
        if (i < count) {
            action->setText(m_templates.displayName(i));
            action->setIcon(m_templates.icon(i));
            // The file name is what templateNew loads; the display name serves only for the text
            // and the status tip.
            action->setData(m_templates.fileName(i));
            action->setStatusTip(tr("Erzeugt eine neue %1 Datei aus Vorlage '%2'")
                                     .arg(QCoreApplication::applicationName(), m_templates.displayName(i)));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    if (count == 0) {
        m_fileNewPopup->setMenu(nullptr);
    } else {
        m_templateMenu->menuAction()->setEnabled(true);
        m_fileNewPopup->setMenu(m_templateMenu);
    }
}

// A change in any folder other than the current templates folder is ignored, such as a late notice
// for one that was watched before the option changed.
void PvMainWindow::updateFileSystem(QString path)
{
    // File names differ in case on this platform.
    if (path == Pv::templatesDir(false))
        updateTemplateActions();
}

// Makes the document the window's own and deletes the one before it, so callers must not use the
// old document afterwards. The document must not be null, as it is used without a check.
void PvMainWindow::setDocument(PvDocument *document)
{
    // The view has to let go of its page before the document that owns the page is deleted.
    m_view->setPage(nullptr);
    // Passing the current document again only sets it up anew; without this check it would be
    // deleted and then used.
    if (m_document != document)
        delete m_document;
    m_document = document;
    // The count at this moment becomes the starting point, so that changes of the previous
    // document do not count for this one.
    m_backupChangeCount = document->modificationCount();
    // The view passes the document's signal on as its own. The unique connection keeps the signal
    // from arriving twice when the same document is set again.
    connect(document, SIGNAL(undoRedoChanged()), m_view, SIGNAL(undoRedoChanged()), Qt::UniqueConnection);
    // Showing a page resets the view's pen, brush and font, so the page comes first and the
    // values of the style controls are applied to it afterwards.
    m_view->setPage(document->pageAt(0));
    applyViewSettings();
    PvDocumentPreviewCache::store(document);
    setCurrentFile(document->fileName());
    updatePageSelector();
    updateUi();
}

// Starts from the default template if one is set, exists and can be loaded, otherwise from an
// empty document with the user data applied.
void PvMainWindow::fileNew()
{
    if (Pv::hostProcessId != 0 || !maybeSave())
        return;
    // Only after maybeSave has agreed: a cancel there has to leave the recovery file in place.
    m_document->removeRecoveryFile();
    const QString standard = m_templates.defaultFileName();
    if (!standard.isEmpty() && QFileInfo::exists(standard) && loadFile(standard, true))
        return;
    auto *document = new PvDocument(m_central);
    document->applyUserData();
    setDocument(document);
}

void PvMainWindow::templateNew()
{
    if (Pv::hostProcessId != 0 || !maybeSave())
        return;
    // The path travels in the data of the action that was triggered. Called in any other way,
    // there is no sender and nothing is loaded.
    if (auto *action = qobject_cast<QAction *>(sender()))
        loadFile(action->data().toString(), true);
}

void PvMainWindow::templateNewMore()
{
    if (Pv::hostProcessId != 0 || !maybeSave())
        return;
    const QString path = PvFileDialog::getOpenFileName(this, tr("Neu aus Vorlage"), Pv::templatesDir(false),
                                                       QStringLiteral("Plenvo 2 (*.plv)"), QFileDialog::Options(),
                                                       filePlaces);
    if (!path.isEmpty())
        loadFile(path, true);
}

void PvMainWindow::fileOpen()
{
    if (Pv::hostProcessId != 0 || !maybeSave())
        return;
    // The dialog starts in the folder of the open drawing, else in that of the most recent file if
    // it still exists, else in the workspace.
    QString folder;
    const QString current = m_document->fileName();
    if (!current.isEmpty()) {
        // Cuts at the last slash: for "C:/plans/a.plv" that is position 8, which leaves
        // "C:/plans".
        folder = current.left(current.lastIndexOf(QLatin1Char('/')));
    } else if (m_recentFiles.count() > 0) {
        folder = existingFolderOf(m_recentFiles.fileName(0));
        if (folder.isEmpty())
            folder = Pv::workspaceDir(false);
    } else {
        folder = Pv::workspaceDir(false);
    }
    const QString path =
        PvFileDialog::getOpenFileName(this, tr("Öffnen"), folder, allFilesFilter(), QFileDialog::Options(), filePlaces);
    if (!path.isEmpty())
        loadFile(path, false);
}

void PvMainWindow::recentOpen()
{
    if (Pv::hostProcessId != 0 || !maybeSave())
        return;
    if (auto *action = qobject_cast<QAction *>(sender()))
        loadFile(action->data().toString(), false);
}

void PvMainWindow::recentClear()
{
    if (Pv::hostProcessId != 0)
        return;
    m_recentFiles.setDefaultIndex(0);
    m_recentFiles.clear();
    // With the list now empty, this hides all ten actions and takes the menu off the open action.
    updateRecentFileActions();
}

// Saves to the known file, asks for a name, or hands the drawing back to the host, whichever
// applies. The result tells maybeSave whether the drawing may be given up.
bool PvMainWindow::fileSave()
{
    if (PvPage *page = currentPage()) {
        // A reference, so the resolution and scroll position are stored in the page itself. This
        // happens before any way of saving below, so that the saved drawing carries the current
        // view.
        PvPageSettings &settings = page->settings();
        settings.dpi = m_view->dpi();
        settings.horizScrollPos = m_view->horizontalScrollBar()->value();
        settings.vertScrollPos = m_view->verticalScrollBar()->value();
    }
    // Without a host library the hand-back is not attempted and the save counts as failed.
    if (Pv::hostItem != 0)
        return Pv::hostLibrary() && handBack();
    const QString name = m_document->fileName();
    if (!name.isEmpty() && QFileInfo::exists(name))
        return saveFile(name, true);
    // The name no longer leads to an existing file. Once it is cleared, fileSaveAs proposes a
    // folder instead of the vanished path.
    m_document->setFileName(QString());
    return fileSaveAs();
}

bool PvMainWindow::fileSaveAs()
{
    if (Pv::hostProcessId != 0)
        return false;
    QString proposed = m_document->fileName();
    // An unnamed drawing is proposed the folder of the most recent file, or the workspace if that
    // folder is gone. The trailing slash makes the proposal a folder without a file name.
    if (proposed.isEmpty()) {
        QString folder = m_recentFiles.count() > 0 ? existingFolderOf(m_recentFiles.fileName(0)) : QString();
        if (folder.isEmpty())
            folder = Pv::workspaceDir(false);
        proposed = folder + QLatin1Char('/');
    }
    const QString path = PvFileDialog::getSaveFileName(this, tr("Speichern unter"), proposed, nullptr,
                                                       QFileDialog::Options());
    if (path.isEmpty())
        return false;
    const bool saved = saveFile(path, true);
    if (saved)
        m_view->updateEditable();
    return saved;
}

// Works out the name to write, asks where that name was not the user's choice, and saves. Returns
// false for an empty path, a declined question or a failed write. With rename set, the document
// takes the written file as its current one.
bool PvMainWindow::saveFile(const QString &path, bool rename)
{
    if (path.isEmpty())
        return false;
    QString target = path;
    const QString suffix = QFileInfo(target).suffix().toLower();
    // An unknown suffix is kept as part of the name: "plan" becomes "plan.plv" and "plan.v2"
    // becomes "plan.v2.plv". Only qmr and dxf are replaced, so "plan.dxf" becomes "plan.plv", and
    // that needs the user's consent.
    if (suffix != QLatin1String("plv") && suffix != QLatin1String("qmr") && suffix != QLatin1String("dxf")) {
        target += QStringLiteral(".plv");
    } else if (suffix != QLatin1String("plv")) {
        // Drawings are written in the native format only: the same name with its suffix.
        const QFileInfo info(target);
        // completeBaseName cuts at the last dot only, so "a.b.dxf" turns into "a.b.plv" and not
        // "a.plv".
        target = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".plv");
        const QString question = tr("<p>Datei <b>'%1'</b> als<br/>Datei <b>'%2'</b> speichern?</p>").arg(path.toHtmlEscaped(), target.toHtmlEscaped());
        if (KvMessageBox::questionApp(this, question) != QMessageBox::Yes)
            return false;
    }
    // Nobody chose the rewritten name: a file of that name is not replaced without asking.
    if (target != path && QFileInfo::exists(target)) {
        // Canonical paths resolve links and relative parts, so the document's own file is
        // recognised however its path is written. The target exists at this point, so its
        // canonical path is not empty and cannot match that of a missing own file.
        const QFileInfo own(m_document->fileName());
        const bool isOwn = !m_document->fileName().isEmpty()
                           && QFileInfo(target).canonicalFilePath() == own.canonicalFilePath();
        if (!isOwn && KvMessageBox::questionApp(this, tr("Datei existiert bereits. Überschreiben?")) != QMessageBox::Yes)
            return false;
    }

    // The cast is unchecked: the window's status bar has to be a KvStatusBar.
    auto *bar = static_cast<KvStatusBar *>(statusBar());
    bar->showMessage(tr("Datei wird gespeichert..."), 0);
    // A failed save returns before the lines below, so the document stays modified and keeps its
    // recovery file.
    if (!m_document->saveAs(target, m_view)) {
        KvMessageBox::criticalDetails(this, m_document->errorString(), m_document->errorDetails());
        return false;
    }
    m_document->removeRecoveryFile();
    m_document->setModified(false);
    bar->showMessage(tr("Datei wurde gespeichert"), 2000);
    updateUi();
    if (target == m_library->fileName())
        m_library->restoreLibrary();
    // The written name counts, not the requested one, since the suffix may have been changed
    // above.
    if (rename)
        setCurrentFile(target);
    return true;
}

// Opens the file in a second document and swaps it in through setDocument only on success, so a
// failed load leaves the current drawing in the window. It does not ask about unsaved changes; the
// file commands here call maybeSave first.
bool PvMainWindow::loadFile(const QString &path, bool asTemplate)
{
    if (Pv::hostProcessId != 0 || path.isEmpty())
        return false;
    // A template is read from its own path; for a drawing, recoveryFileFor decides which file is
    // read.
    const QString readPath = asTemplate ? path : recoveryFileFor(path);
    // The new document holds the file itself; file names differ in case on this platform.
    const bool reopening = m_document->fileName() == path;
    // The current document gives up its hold before the new one opens the same file.
    if (reopening)
        m_document->releaseFile();

    auto *document = new PvDocument(this);
    if (!document->openFile(readPath, !asTemplate, m_view, 0)) {
        KvMessageBox::criticalApp(this, document->errorString());
        delete document;
        // The current drawing stays after all, so it takes hold of its file again, provided the
        // file still exists.
        if (reopening && QFileInfo::exists(path)) {
            QFile *held = nullptr;
            if (m_document->holdFile(&held, path, true))
                m_document->setHeldFile(held);
        }
        return false;
    }
    // The name is cleared so that the first save goes through fileSaveAs instead of overwriting
    // the template; where the drawing came from is kept as the template name.
    if (asTemplate) {
        document->setTemplateName(strippedName(path));
        document->setFileName(QString());
        document->applyUserData();
    }
    const QString notice = document->loadNotice();
    setDocument(document);
    // Said once the drawing is open, so that the user sees what it is about; plain text, which a
    // file name in it must not turn into markup.
    if (!notice.isEmpty())
        KvMessageBox::warning(this, QApplication::applicationName(),
                              Qt::convertFromPlainText(notice, Qt::WhiteSpaceNormal), QMessageBox::Ok, QMessageBox::Ok);
    return true;
}

void PvMainWindow::closeEvent(QCloseEvent *event)
{
    // A dialog still works on the drawing that closing would take away: the window closes once
    // the dialog has ended.
    if (QApplication::activeModalWidget()) {
        event->ignore();
        // Stands in for the refused close until the dialog has ended.
        holdHostMessage(0, 0, 0);
        return;
    }
    // Nothing has been taken down yet at this point, so a cancel leaves the window fully usable.
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    // The window is going away: the edit view lets go of the drawing and starts an edit that is
    // never finished, so that nothing reacts to the document any more.
    m_view->clearPage();
    m_view->beginOperation();
    m_document->removeRecoveryFile();
    writeSettings();
    event->accept();
    // Comes last because the save question before it may still hand the drawing back, which needs
    // the host connection.
    releaseHost();
}

// Ends the connection to the host and closes the server. The host is told first, since those calls
// need the two ids that are then set to zero. With the ids at zero, a second call sends the host
// nothing more.
void PvMainWindow::releaseHost()
{
    if (const Pv::HostLibrary *host = Pv::hostLibrary()) {
        if (Pv::hostItem != 0)
            host->disconnect(Pv::hostItem);
        if (Pv::hostProcessId != 0)
            host->clearServer(Pv::hostProcessId);
    }
    Pv::hostItem = 0;
    Pv::hostProcessId = 0;
    if (m_hostServer)
        m_hostServer->close();
}

void PvMainWindow::resizeEvent(QResizeEvent *event)
{
    storeNormalGeometry();
    QMainWindow::resizeEvent(event);
}

void PvMainWindow::moveEvent(QMoveEvent *event)
{
    storeNormalGeometry();
    QMainWindow::moveEvent(event);
}
