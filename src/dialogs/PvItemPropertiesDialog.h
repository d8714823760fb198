#pragma once

#include "PvDialog.h"
#include "ui_PvItemPropertiesDialog.h"

class PvItem;
class QShowEvent;

// Edits the name, the description and the library flags of one drawing item. Accepting writes
// straight into the item; the opening slot took the item's properties command before and
// pushes it. The tab and the size it was closed with come back at the next opening, within one
// run of the program.
class PvItemPropertiesDialog : public PvDialog, public Ui::PvItemPropertiesDialog
{
    Q_OBJECT
public:
    PvItemPropertiesDialog(QWidget *parent, PvItem *item);

    void setItem(PvItem *item);
    PvItem *item() const { return m_item; }

public slots:
    void updateUi();
    void done(int result) override;
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Not owned; items are no QObjects, and the dialog lives only for the opening slot's exec().
    PvItem *m_item = nullptr;

    static int s_lastTab;
    static int s_lastWidth;
    static int s_lastHeight;
};
