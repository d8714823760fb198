/*
 * Passes the parent on to QTableView and sets up nothing else.
 */
#include "K_table_view.h"

K_table_view::K_table_view(QWidget *parent)
    : QTableView(parent)
{
}
