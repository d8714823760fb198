// Setting and lifting a document's password protection.

#include "PvMainWindow.h"

#include "PvDecryptDialog.h"
#include "PvDocument.h"
#include "PvEncryptDialog.h"

void PvMainWindow::fileEncrypt()
{
    PvEncryptDialog dialog(this);
    dialog.setEncryption(m_document->encryption());
    if (dialog.exec() != QDialog::Accepted)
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
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Lifted for this run only: the password stays with the drawing, and the next save writes
    // it protected again.
    m_document->encryption().setEncrypted(false);
    applyViewSettings();
}
