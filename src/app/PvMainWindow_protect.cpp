// Setting and lifting a document's password protection.

#include "PvMainWindow.h"

#include "PvDecryptDialog.h"
#include "PvDocument.h"
#include "PvEncryptDialog.h"

#include <QPointer>

void PvMainWindow::fileEncrypt()
{
    PvEncryptDialog dialog(this);
    dialog.setEncryption(m_document->encryption());
    // The answer belongs to the drawing the dialog was opened for.
    const QPointer<PvDocument> document = m_document;
    if (dialog.exec() != QDialog::Accepted || document != m_document)
        return;
    if (currentPage())
        m_view->documentModified();
    m_view->clearSelection(true);
    m_document->encryption() = dialog.encryption();
    applyViewSettings();
}

void PvMainWindow::fileDecrypt()
{
    // The dialog gets the record, not a password: the record keeps only a verifier to test
    // the typed password against.
    PvDecryptDialog dialog(this);
    dialog.setEncryption(m_document->encryption());
    const QPointer<PvDocument> document = m_document;
    if (dialog.exec() != QDialog::Accepted || document != m_document)
        return;
    // Lifted for this run only: the password stays with the drawing, and the next save writes
    // it protected again.
    m_document->encryption().setEncrypted(false);
    applyViewSettings();
}
