/*
 * Builds each row as two text cells and lets a delegate edit the second as a choice of types. Rows
 * are appended through addName(), whether they come from a loaded map or from the user's add
 * button, so the first-row setup happens in one place.
 */
#include "NameTypeTable.h"

#include "DocumentProperties.h"
#include "NameTypeTable_TypeDelegate.h"

#include <QHeaderView>
#include <QMessageBox>

NameTypeTable::NameTypeTable(QWidget *parent)
    : QTableWidget(parent)
{
    setItemDelegateForColumn(1, new NameTypeTable_TypeDelegate(this));
    horizontalHeader()->setVisible(true);
    verticalHeader()->setVisible(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
}

void NameTypeTable::addName(const QString &name, int type)
{
    const int row = rowCount();
    // The row must exist before setItem(), which does not place items outside the table.
    insertRow(row);
    auto *nameItem = new QTableWidgetItem(name);
    setItem(row, 0, nameItem);
    setItem(row, 1, new QTableWidgetItem(CustomProperty::typeName(type)));
    if (row == 0) {
        // No highlight while the table has no focus.
        QPalette p = palette();
        p.setBrush(QPalette::Inactive, QPalette::Highlight, nameItem->background());
        // The selected cell's text would be drawn in the highlight's text colour on no
        // highlight: white on white.
        p.setBrush(QPalette::Inactive, QPalette::HighlightedText, p.brush(QPalette::Inactive, QPalette::Text));
        setPalette(p);
        setColumnWidth(0, 200);
        setColumnWidth(1, 100);
    }
}

void NameTypeTable::addRowLater()
{
    // The limit is checked here, not in addName(): with 100 rows present the 101st is refused with
    // a message.
    if (rowCount() >= MaxRows) {
        QWidget *dialog = window();
        QMessageBox::critical(dialog, dialog->windowTitle(), tr("Maximal %1 Namen!").arg(MaxRows));
        return;
    }
    addName(QString(), TextPropertyType);
    setCurrentCell(rowCount() - 1, 0);
}

void NameTypeTable::deleteRow()
{
    // With no current cell the row is -1 and nothing is removed.
    const int row = currentRow();
    if (row >= 0)
        removeRow(row);
}
