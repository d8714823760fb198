/*
 * Edits a private copy of an encryption record: setEncryption() fills the controls from it, both
 * ways of accepting check the fields first, and encryption() builds the result from the copy and
 * the controls. Whether the old password survives is decided by keepsPassword() alone; the check
 * and the result both ask it, so they agree. m_encrypt holds which way the dialog was accepted, so
 * encryption() is meant to be read after accept() or encrypt() has run.
 */
#include "PvEncryptDialog.h"

#include "KvMessageBox.h"

#include <QPushButton>

PvEncryptDialog::PvEncryptDialog(QWidget *parent)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);
    // Only a record with a password offers to remove it (setEncryption).
    removePasswordCheck->setVisible(false);
    fitForm();
    connect(encryptButton, &QPushButton::clicked, this, &PvEncryptDialog::encrypt);
    if (QPushButton *ok = buttonBox->button(QDialogButtonBox::Ok))
        ok->setToolTip(tr("Schutz setzen und mit der Zeichnung speichern; die Zeichnung bleibt zum Bearbeiten "
                          "offen, bis sie geschlossen wird"));
    connect(removePasswordCheck, &QCheckBox::toggled, this, &PvEncryptDialog::removePasswordToggled);
}

void PvEncryptDialog::setEncryption(const PvEncryption &encryption)
{
    m_encryption = encryption;
    // Editing always needs the password once one is set.
    prohibitEditCheck->setChecked(true);
    // Shown for information only: encryption() does not read this box but derives the Edit bit
    // from whether there is a password.
    prohibitEditCheck->setEnabled(false);
    prohibitDisplayCheck->setChecked(encryption.prohibit() & PvEncryption::View);
    prohibitPrintCheck->setChecked(encryption.prohibit() & PvEncryption::Print);
    prohibitExportCheck->setChecked(encryption.prohibit() & PvEncryption::Export);
    passwordEdit->clear();
    confirmationEdit->clear();
    removePasswordCheck->setChecked(false);
    removePasswordCheck->setVisible(encryption.hasPassword());
    // Called directly, because setChecked(false) above emits toggled only when the box was
    // checked; otherwise no signal would bring the placeholders up to date.
    showPasswordSet(encryption.hasPassword());
    // The dialog's layout still holds the group's size of before the check box was shown or
    // hidden.
    passwordGroup->updateGeometry();
    PvDialog::fitToLayout(this);
}

void PvEncryptDialog::showPasswordSet(bool set)
{
    passwordEdit->setPlaceholderText(set ? tr("Ein Passwort ist gesetzt") : QString());
    confirmationEdit->setPlaceholderText(set ? tr("Leer lassen, um es zu behalten") : QString());
}

void PvEncryptDialog::removePasswordToggled(bool remove)
{
    // Nothing typed may look as if it became the new password, and there is nothing to encrypt
    // with.
    passwordEdit->clear();
    confirmationEdit->clear();
    for (QWidget *widget : {static_cast<QWidget *>(passwordEdit), static_cast<QWidget *>(confirmationEdit),
                            static_cast<QWidget *>(passwodLabel), static_cast<QWidget *>(confirmationLabel),
                            static_cast<QWidget *>(encryptButton)})
        widget->setEnabled(!remove);
    // Unchecking the box brings the placeholders back, since m_encryption still holds the password
    // until encryption() is read.
    showPasswordSet(!remove && m_encryption.hasPassword());
}

bool PvEncryptDialog::keepsPassword() const
{
    return m_encryption.hasPassword() && !removePasswordCheck->isChecked() && passwordEdit->text().isEmpty()
        && confirmationEdit->text().isEmpty();
}

PvEncryption PvEncryptDialog::encryption() const
{
    PvEncryption result = m_encryption;
    result.setEncrypted(m_encrypt);
    // A kept password is left alone here; writing the empty field into the record would erase it.
    if (!keepsPassword())
        result.setPassword(removePasswordCheck->isChecked() ? QString() : passwordEdit->text());
    // Without a password the Edit bit is dropped, whatever the record held before. With a password
    // and only the print box checked the result is Edit | Print.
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
    if (keepsPassword())
        return true;
    const QString password = removePasswordCheck->isChecked() ? QString() : passwordEdit->text();
    const QString confirmation = removePasswordCheck->isChecked() ? QString() : confirmationEdit->text();
    QString error;
    // Filling only one of the two fields ends here as well. Lengths 4 and 32 pass, 3 and 33 do
    // not; two empty fields pass only when no password is required.
    if (password != confirmation)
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
    // Set only after the check has passed, so a refused attempt leaves the earlier value.
    m_encrypt = false;
    QDialog::accept();
}

void PvEncryptDialog::encrypt()
{
    if (!checkPassword(true))
        return;
    m_encrypt = true;
    // The base class is called directly: this class's own accept() would set m_encrypt back to
    // false.
    QDialog::accept();
}
