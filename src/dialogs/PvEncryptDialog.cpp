#include "PvEncryptDialog.h"

#include "KvMessageBox.h"

#include <QPushButton>

namespace {

// What the two fields show for a password that is set: its length is not the password's.
const QString keptPasswordMark(8, QChar(0x2022));

} // namespace

PvEncryptDialog::PvEncryptDialog(QWidget *parent)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);
    fitForm();
    connect(encryptButton, &QPushButton::clicked, this, &PvEncryptDialog::encrypt);
    if (QPushButton *ok = buttonBox->button(QDialogButtonBox::Ok))
        ok->setToolTip(tr("Übernehmen ohne zu verschlüsseln"));
    connect(passwordEdit, &QLineEdit::textEdited, this, &PvEncryptDialog::forgetKeptPassword);
    connect(confirmationEdit, &QLineEdit::textEdited, this, &PvEncryptDialog::forgetKeptPassword);
}

void PvEncryptDialog::setEncryption(const PvEncryption &encryption)
{
    m_encryption = encryption;
    // Editing always needs the password once one is set.
    prohibitEditCheck->setChecked(true);
    prohibitEditCheck->setEnabled(false);
    prohibitDisplayCheck->setChecked(encryption.prohibit() & PvEncryption::View);
    prohibitPrintCheck->setChecked(encryption.prohibit() & PvEncryption::Print);
    prohibitExportCheck->setChecked(encryption.prohibit() & PvEncryption::Export);
    m_keepPassword = encryption.hasPassword();
    passwordEdit->setText(m_keepPassword ? keptPasswordMark : QString());
    confirmationEdit->setText(m_keepPassword ? keptPasswordMark : QString());
}

void PvEncryptDialog::forgetKeptPassword()
{
    if (!m_keepPassword)
        return;
    // The first key in either field starts a new password; the other field empties with it.
    m_keepPassword = false;
    QLineEdit *edited = qobject_cast<QLineEdit *>(sender());
    for (QLineEdit *field : {passwordEdit, confirmationEdit}) {
        if (field != edited && field->text() == keptPasswordMark)
            field->clear();
    }
    if (edited && edited->text().contains(keptPasswordMark.at(0)))
        edited->setText(edited->text().remove(keptPasswordMark.at(0)));
}

PvEncryption PvEncryptDialog::encryption() const
{
    PvEncryption result = m_encryption;
    result.setEncrypted(m_encrypt);
    if (!m_keepPassword)
        result.setPassword(passwordEdit->text());
    int prohibit = result.hasPassword() ? PvEncryption::Edit : 0;
    if (prohibitDisplayCheck->isChecked())
        prohibit |= PvEncryption::View;
    if (prohibitPrintCheck->isChecked())
        prohibit |= PvEncryption::Print;
    if (prohibitExportCheck->isChecked())
        prohibit |= PvEncryption::Export;
    result.setProhibit(prohibit);
    return result;
}

bool PvEncryptDialog::checkPassword(bool required)
{
    if (m_keepPassword)
        return true;
    const QString password = passwordEdit->text();
    QString error;
    if (password != confirmationEdit->text())
        error = tr("Passwort und bestätigtes Passwort stimmen nicht überein!");
    else if ((required || !password.isEmpty()) && password.size() < 4)
        error = tr("Das Passwort muss mindestens 4 Zeichen lang sein!");
    else if ((required || !password.isEmpty()) && password.size() > 32)
        error = tr("Das Passwort darf maximal 32 Zeichen lang sein!");
    if (error.isEmpty())
        return true;
    KvMessageBox::critical(this, windowTitle(), error);
    return false;
}

void PvEncryptDialog::accept()
{
    if (!checkPassword(false))
        return;
    m_encrypt = false;
    QDialog::accept();
}

void PvEncryptDialog::encrypt()
{
    if (!checkPassword(true))
        return;
    m_encrypt = true;
    QDialog::accept();
}
