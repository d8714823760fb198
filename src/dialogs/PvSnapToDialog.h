#pragma once

#include "PvDialog.h"
#include "ui_PvSnapToDialog.h"

#include <QList>

class PvPage;
class QCheckBox;

// Edits the snapping of one page: on or off, and the eight kinds of target. Bits of the target
// word beyond the eight are left as they are. Accepting writes straight into the page; recording
// the change for undo is the caller's work, which also gives the check boxes their texts.
class PvSnapToDialog : public PvDialog, public Ui::PvSnapToDialog
{
    Q_OBJECT
public:
    PvSnapToDialog(QWidget *parent, PvPage *page);

    void setPage(PvPage *page);
    PvPage *page() const { return m_page; }
    // The target check boxes in the order of their bits 1, 2, 4 ... 128.
    QList<QCheckBox *> targetChecks() const;

public slots:
    void accept() override;

private:
    PvPage *m_page = nullptr;
};
