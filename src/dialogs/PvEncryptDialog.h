#pragma once

#include "PvDialog.h"
#include "PvEncryption.h"
#include "ui_PvEncryptDialog.h"

// "Datei mit Passwort schützen": sets the document's password and the actions that need it, and
// either only accepts the settings (Ok) or accepts them with the protected form of the file
// ("Schützen"), which is compressed and checked by this program, not encrypted. A password that is set is never shown, not even as a row of dots: the fields
// start empty and say in their placeholders that it is set. While both stay empty it is kept;
// typed into both it is replaced; "Passwort entfernen" and Ok remove it.
class PvEncryptDialog : public PvDialog, public Ui::PvEncryptDialog
{
    Q_OBJECT
public:
    explicit PvEncryptDialog(QWidget *parent);

    void setEncryption(const PvEncryption &encryption);
    PvEncryption encryption() const;

    // The checks of the two fields with their messages; required refuses an empty password.
    // A kept password passes.
    bool checkPassword(bool required);

public slots:
    void accept() override;
    void encrypt();

private:
    // The record has a password, both fields are empty and removing it is not chosen.
    bool keepsPassword() const;
    void removePasswordToggled(bool remove);
    void showPasswordSet(bool set);

    PvEncryption m_encryption;
    bool m_encrypt = false;
};
