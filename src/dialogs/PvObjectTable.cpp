/*
 * Sets up the one-column object tables and moves their rows, keeping the moved row current.
 */
#include "PvObjectTable.h"

#include <QHeaderView>
#include <QWidget>

namespace Pv {

void setUpObjectTable(QTableWidget *table)
{
    table->setCornerButtonEnabled(false);
    table->horizontalHeader()->setSectionsClickable(false);
    table->verticalHeader()->setSectionsClickable(false);
    table->verticalHeader()->setSectionsMovable(false);
}

void enableMoveButtons(const QTableWidget *table, QWidget *upButton, QWidget *downButton)
{
    const int row = table->currentRow();
    upButton->setEnabled(row > 0);
    downButton->setEnabled(row < table->rowCount() - 1);
}

void moveCurrentRow(QTableWidget *table, int step)
{
    const int row = table->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= table->rowCount())
        return;
    // takeItem hands both items over without deleting them. Calling setItem on an occupied cell
    // would delete the item there, so both cells are emptied first.
    QTableWidgetItem *moving = table->takeItem(row, 0);
    QTableWidgetItem *swapped = table->takeItem(other, 0);
    table->setItem(row, 0, swapped);
    table->setItem(other, 0, moving);
    // Emits the cell change by which a dialog can update its move buttons.
    table->setCurrentCell(other, 0);
}

} // namespace Pv
