#pragma once

#include "PvDialog.h"
#include "ui_PvGuideLineDialog.h"

class PvGuideLine;

// Edits one guide line: position in the page's display unit, angle, fixed, side and colour.
// Accepting writes straight into the line; recording the change for undo is the caller's work.
class PvGuideLineDialog : public PvDialog, public Ui::PvGuideLineDialog
{
    Q_OBJECT
public:
    explicit PvGuideLineDialog(QWidget *parent);

    void setGuideLine(PvGuideLine *guideLine);
    PvGuideLine *guideLine() const { return m_guideLine; }

public slots:
    void accept() override;

private:
    PvGuideLine *m_guideLine = nullptr;
};
