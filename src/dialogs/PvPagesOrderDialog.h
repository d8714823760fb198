#pragma once

#include "PvDialog.h"
#include "ui_PvPagesOrderDialog.h"

#include <QList>
#include <QObjectList>

class PvPage;
class QShowEvent;

// Reorders the pages of the document one row at a time. The table is the model: the dialog never
// touches the objects, so Cancel needs no restore; the opening slot reads order() after OK and
// applies it through an undoable command.
class PvPagesOrderDialog : public PvDialog, public Ui::PvPagesOrderDialog
{
    Q_OBJECT
public:
    explicit PvPagesOrderDialog(QWidget *parent = nullptr);

    // Appends one row per object; the caller empties the table first (row count 0) and then
    // makes a row current.
    void fillTable(const QObjectList &pages);
    // The objects of the rows from top to bottom.
    QList<PvPage *> order() const;

public slots:
    void updateUi();
    void moveUp();
    void moveDown();
    void focusPagesTable();

protected:
    void showEvent(QShowEvent *event) override;
};
