#pragma once

#include "PvDialog.h"
#include "ui_PvLayerMoveSelectionDialog.h"

#include <QObjectList>

// Lets the user pick the layer the selected items move to: a read-only table of the page's
// layers. The opening slot fills it, makes a row current and, after OK, moves the selection to
// the layer of the current row.
class PvLayerMoveSelectionDialog : public PvDialog, public Ui::PvLayerMoveSelectionDialog
{
    Q_OBJECT
public:
    explicit PvLayerMoveSelectionDialog(QWidget *parent = nullptr);

    // Appends one row per layer; the caller empties the table first (row count 0).
    void fillTable(const QObjectList &layers);
};
