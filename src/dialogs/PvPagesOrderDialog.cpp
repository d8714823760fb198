/*
 * Lets the user reorder pages as table rows, with two buttons that shift the current row up or
 * down by one. The slots leave the row work to shared table helpers, and order() reads the result
 * back from the rows. A change of the current cell runs updateUi(), which has both buttons' states
 * set again.
 */
#include "PvPagesOrderDialog.h"

#include "PvObjectTable.h"
#include "PvPage.h"

PvPagesOrderDialog::PvPagesOrderDialog(QWidget *parent)
    : PvDialog(parent)
{
    setFixedFrame();
    setupUi(this);
    fitForm();
    Pv::setUpObjectTable(pagesTable);
    connect(upButton, &QAbstractButton::clicked, this, &PvPagesOrderDialog::moveUp);
    connect(downButton, &QAbstractButton::clicked, this, &PvPagesOrderDialog::moveDown);
    // The arrow keys keep working on the table after a button was used.
    connect(upButton, &QAbstractButton::released, this, &PvPagesOrderDialog::focusPagesTable);
    connect(downButton, &QAbstractButton::released, this, &PvPagesOrderDialog::focusPagesTable);
    connect(pagesTable, &QTableWidget::currentCellChanged, this, &PvPagesOrderDialog::updateUi);
}

void PvPagesOrderDialog::fillTable(const QObjectList &pages)
{
    Pv::appendObjectRows<PvPage>(pagesTable, pages);
}

QList<PvPage *> PvPagesOrderDialog::order() const
{
    return Pv::objectsOfRows<PvPage>(pagesTable);
}

void PvPagesOrderDialog::updateUi()
{
    Pv::enableMoveButtons(pagesTable, upButton, downButton);
}

void PvPagesOrderDialog::moveUp()
{
    Pv::moveCurrentRow(pagesTable, -1);
}

void PvPagesOrderDialog::moveDown()
{
    Pv::moveCurrentRow(pagesTable, 1);
}

void PvPagesOrderDialog::focusPagesTable()
{
    pagesTable->setFocus();
}

void PvPagesOrderDialog::showEvent(QShowEvent *event)
{
    // The buttons are also set here, so their state is right at opening even when no current cell
    // change came before.
    updateUi();
    PvDialog::showEvent(event);
}
