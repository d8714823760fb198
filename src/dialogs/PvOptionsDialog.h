#pragma once

#include "PvDialog.h"

class QDialogButtonBox;

// The program-wide settings dialog, "Optionen". It edits the process-wide option variables
// behind the settings group Options and never the settings store itself: the main window reads
// them at start and writes them at exit. Today it holds only its frame and buttons; the pages
// come with the options themselves.
class PvOptionsDialog : public PvDialog
{
    Q_OBJECT
public:
    explicit PvOptionsDialog(QWidget *parent);

    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QDialogButtonBox *m_buttonBox = nullptr;
};
