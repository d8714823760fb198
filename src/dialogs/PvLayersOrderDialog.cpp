/*
 * Lets the user rearrange layer rows and reports the resulting order. The buttons move the current
 * row through the shared table helpers; the change of the current cell then runs updateUi, which
 * enables or disables them for the new position.
 */
#include "PvLayersOrderDialog.h"

#include "PvObjectTable.h"
#include "PvLayer.h"

PvLayersOrderDialog::PvLayersOrderDialog(QWidget *parent)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);
    fitForm();
    Pv::setUpObjectTable(layersTable);
    connect(upButton, &QAbstractButton::clicked, this, &PvLayersOrderDialog::moveUp);
    connect(downButton, &QAbstractButton::clicked, this, &PvLayersOrderDialog::moveDown);
    // The arrow keys keep working on the table after a button was used.
    connect(upButton, &QAbstractButton::released, this, &PvLayersOrderDialog::focusLayersTable);
    connect(downButton, &QAbstractButton::released, this, &PvLayersOrderDialog::focusLayersTable);
    connect(layersTable, &QTableWidget::currentCellChanged, this, &PvLayersOrderDialog::updateUi);
}

void PvLayersOrderDialog::fillTable(const QObjectList &layers)
{
    Pv::appendObjectRows<PvLayer>(layersTable, layers);
}

// An entry is null when the row's layer is gone, so the caller has to check each one.
QList<PvLayer *> PvLayersOrderDialog::order() const
{
    return Pv::objectsOfRows<PvLayer>(layersTable);
}

void PvLayersOrderDialog::updateUi()
{
    Pv::enableMoveButtons(layersTable, upButton, downButton);
}

void PvLayersOrderDialog::moveUp()
{
    Pv::moveCurrentRow(layersTable, -1);
}

void PvLayersOrderDialog::moveDown()
{
    Pv::moveCurrentRow(layersTable, 1);
}

void PvLayersOrderDialog::focusLayersTable()
{
    layersTable->setFocus();
}

void PvLayersOrderDialog::showEvent(QShowEvent *event)
{
    // Sets the buttons for the filled table even if no cell change came after the last row was
    // added.
    updateUi();
    PvDialog::showEvent(event);
}
