#pragma once

#include "PvDialog.h"
#include "PvEncryption.h"
#include "ui_PvDecryptDialog.h"

// "Passwortschutz aufheben": asks for the document's password before its protection is lifted. The typed
// text is tested against the record's verifier; the third wrong entry ends the dialog rejected.
class PvDecryptDialog : public PvDialog, public Ui::PvDecryptDialog
{
    Q_OBJECT
public:
    static constexpr int MaxTries = 3;

    explicit PvDecryptDialog(QWidget *parent);

    void setEncryption(const PvEncryption &encryption);
    int failedTries() const { return m_failedTries; }

public slots:
    void accept() override;

private:
    PvEncryption m_encryption;
    int m_failedTries = 0;
};
