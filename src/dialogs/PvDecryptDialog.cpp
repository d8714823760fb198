/*
 * Lets OK close the dialog only when the password matches, so setEncryption() has to come before
 * the user can confirm.
 */
#include "PvDecryptDialog.h"

#include "KvMessageBox.h"

PvDecryptDialog::PvDecryptDialog(QWidget *parent)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);
    fitForm();
}

void PvDecryptDialog::setEncryption(const PvEncryption &encryption)
{
    m_encryption = encryption;
}

void PvDecryptDialog::accept()
{
    if (m_encryption.checkPassword(passwordEdit->text())) {
        QDialog::accept();
        return;
    }
    KvMessageBox::critical(this, windowTitle(), tr("Das Passwort ist falsch!"));
    // Counted over the dialog's whole life; the message appears before the last failure closes it.
    if (++m_failedTries >= MaxTries)
        reject();
}
