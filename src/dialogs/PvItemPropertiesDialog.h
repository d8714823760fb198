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
    // The item, looked up again: null once it has gone while the dialog was open.
    PvItem *item() const;

public slots:
    void updateUi();
    void done(int result) override;
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Items are no QObjects: the dialog keeps the item's id and finds the item by it, so that an
    // item deleted while the dialog is open (its page cleared) is never written into.
    int m_itemId = 0;

    static int s_lastTab;
    static int s_lastWidth;
    static int s_lastHeight;
};
