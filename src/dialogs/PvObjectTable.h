#pragma once

#include "PvRegisteredObject.h"

#include <QList>
#include <QObjectList>
#include <QTableWidget>
#include <QVariant>

class QWidget;

// The one-column tables of the layer and page dialogs: one row per page or layer, the row's
// item showing the object's name and holding the object itself as its user-role data.
namespace Pv {

// No corner button and no header that sorts or moves rows when clicked or dragged.
void setUpObjectTable(QTableWidget *table);

// Up is enabled below the first row, down above the last one.
void enableMoveButtons(const QTableWidget *table, QWidget *upButton, QWidget *downButton);
// Swaps the current row's item with the one above (step -1) or below (step 1) and makes that row
// current; nothing happens at the ends or without a current row.
void moveCurrentRow(QTableWidget *table, int step);

// Appends one row per object; an object of another class gets a row holding no object. A row
// keeps its object's id, not its address: the object may go while the dialog is open.
template<class T>
void appendObjectRows(QTableWidget *table, const QObjectList &objects)
{
    for (QObject *object : objects) {
        auto *item = new QTableWidgetItem(object->objectName());
        T *typed = qobject_cast<T *>(object);
        item->setData(Qt::UserRole, typed ? typed->id() : 0);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        const int row = table->rowCount();
        table->setRowCount(row + 1);
        table->setItem(row, 0, item);
    }
}

// The objects of the rows from top to bottom; null for a row without such an object, or whose
// object is gone.
template<class T>
QList<T *> objectsOfRows(const QTableWidget *table)
{
    QList<T *> objects;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        const int id = item ? item->data(Qt::UserRole).toInt() : 0;
        objects.append(id != 0 ? qobject_cast<T *>(PvRegisteredObject::object(id)) : nullptr);
    }
    return objects;
}

} // namespace Pv
