// The file commands: new, open, save, export, print, recent files, templates, backups.

#include "PvMainWindow.h"

#include "PvDocument.h"

#include <QApplication>
#include <QFileInfo>

bool PvMainWindow::saveBackup(bool)
{
    // No document is written as a recovery copy yet.
    return false;
}

bool PvMainWindow::hasRecoveryCopy() const
{
    return false;
}

void PvMainWindow::setCurrentFile(const QString &fileName)
{
    if (m_document)
        m_document->setFileName(fileName);
    const QString app = QCoreApplication::applicationName();
    setWindowTitle(fileName.isEmpty() ? app
                                      : QStringLiteral("%1 - %2").arg(QFileInfo(fileName).fileName(), app));
}

void PvMainWindow::updateRecentFileActions()
{
}

void PvMainWindow::updateTemplateActions()
{
}

void PvMainWindow::showDocument(PvDocument *document)
{
    PvDocument *old = m_document;
    m_document = document;
    m_view->setPage(document->pageAt(0));
    m_view->zoomPage();
    if (old && old != document)
        delete old;
    m_backupChangeCount = 0;
    updateSelectors();
}

void PvMainWindow::fileNew()
{
    showDocument(new PvDocument(m_central));
    setCurrentFile(QString());
}

void PvMainWindow::updateFileSystem(QString)
{
}

// The commands below are carried out with the window's other work; until then they do nothing.

void PvMainWindow::templateNew()
{
}

void PvMainWindow::templateNewMore()
{
}

void PvMainWindow::fileOpen()
{
}

void PvMainWindow::fileSave()
{
}

void PvMainWindow::fileSaveAs()
{
}

void PvMainWindow::fileExport()
{
}

void PvMainWindow::fileEncrypt()
{
}

void PvMainWindow::fileDecrypt()
{
}

void PvMainWindow::recentOpen()
{
}

void PvMainWindow::recentClear()
{
}

void PvMainWindow::filePrint()
{
}

void PvMainWindow::filePrintPreview()
{
}

void PvMainWindow::fileProperties()
{
}
