#pragma once

#include <QTableWidget>

// The names dialog's table: column 0 the property name, typed freely, column 1 the name of its
// value type, chosen from the five types.
class NameTypeTable : public QTableWidget
{
    Q_OBJECT
public:
    // At most this many names.
    static constexpr int MaxRows = 100;

    explicit NameTypeTable(QWidget *parent = nullptr);

    void addName(const QString &name, int type);

public slots:
    // Appends an empty text row and makes its name current; refused beyond MaxRows.
    void addRowLater();
    void deleteRow();
};
