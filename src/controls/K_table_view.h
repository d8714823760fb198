#pragma once

#include <QTableView>

// The common library's table view; it adds nothing to QTableView yet.
class K_table_view : public QTableView
{
    Q_OBJECT
public:
    explicit K_table_view(QWidget *parent = nullptr);
};
