#pragma once

#include "PvDialog.h"
#include "ui_PvLayersOrderDialog.h"

#include <QList>
#include <QObjectList>

class PvLayer;
class QShowEvent;

// Reorders the layers of the current page one row at a time. The table is the model: the dialog never
// touches the objects, so Cancel needs no restore; the opening slot reads order() after OK and
// applies it through an undoable command.
class PvLayersOrderDialog : public PvDialog, public Ui::PvLayersOrderDialog
{
    Q_OBJECT
public:
    explicit PvLayersOrderDialog(QWidget *parent = nullptr);

    // Appends one row per object; the caller empties the table first (row count 0) and then
    // makes a row current.
    void fillTable(const QObjectList &layers);
    // The objects of the rows from top to bottom.
    QList<PvLayer *> order() const;

public slots:
    void updateUi();
    void moveUp();
    void moveDown();
    void focusLayersTable();

protected:
    void showEvent(QShowEvent *event) override;
};
