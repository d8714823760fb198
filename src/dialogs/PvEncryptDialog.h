#pragma once

#include "PvDialog.h"
#include "PvEncryption.h"
#include "ui_PvEncryptDialog.h"

// "Datei verschlüsseln": sets the document's password and the actions that need it, and either
// only accepts the settings (Ok) or accepts them with the encrypted form of the file
// ("Verschlüsseln"). The current password is never shown: while both fields are left alone it is
// kept; typed anew it is replaced; both fields emptied and Ok remove it.
class PvEncryptDialog : public PvDialog, public Ui::PvEncryptDialog
{
    Q_OBJECT
public:
    explicit PvEncryptDialog(QWidget *parent);

    void setEncryption(const PvEncryption &encryption);
    PvEncryption encryption() const;

    // The checks of the two fields with their messages; required refuses an empty password.
    bool checkPassword(bool required);

public slots:
    void accept() override;
    void encrypt();

private:
    void forgetKeptPassword();

    PvEncryption m_encryption;
    // The record's password stands in the fields, untouched so far.
    bool m_keepPassword = false;
    bool m_encrypt = false;
};
