#pragma once

#include <QObject>

// Hands the Up and Down keys of a table's cell editor to the table, so that the arrows move the
// current cell instead of changing the editor's value or entry. Its parent is the table.
class ArrowKeyEater : public QObject
{
    Q_OBJECT
public:
    explicit ArrowKeyEater(QObject *table);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
