#pragma once

#include "PvDialog.h"
#include "ui_PvGridDialog.h"

class PvPage;
class QCheckBox;
class Spinbox_synchronizer;

// Edits the grid of one page: origin, base spacing, document grid, visibility and side, style and
// colour. Lengths are shown in the page's display unit. Accepting writes straight into the page;
// recording the change for undo is the caller's work.
class PvGridDialog : public PvDialog, public Ui::PvGridDialog
{
    Q_OBJECT
public:
    PvGridDialog(QWidget *parent, PvPage *page);

    void setPage(PvPage *page);
    PvPage *page() const { return m_page; }
    QCheckBox *synchronizeCheck() const { return m_synchronizeCheck; }

public slots:
    void accept() override;
    // The style's default colour; only a click on a style button asks for it.
    void updateColor();

private:
    PvPage *m_page = nullptr;
    QCheckBox *m_synchronizeCheck = nullptr;
    Spinbox_synchronizer *m_synchronizer = nullptr;
};
