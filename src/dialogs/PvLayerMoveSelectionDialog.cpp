/*
 * Presents the given layers as table rows, leaving the table's set-up and its rows to the shared
 * helpers in PvObjectTable.
 */
#include "PvLayerMoveSelectionDialog.h"

#include "PvLayer.h"
#include "PvObjectTable.h"

PvLayerMoveSelectionDialog::PvLayerMoveSelectionDialog(QWidget *parent)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);
    fitForm();
    Pv::setUpObjectTable(layersTable);
}

void PvLayerMoveSelectionDialog::fillTable(const QObjectList &layers)
{
    Pv::appendObjectRows<PvLayer>(layersTable, layers);
}
