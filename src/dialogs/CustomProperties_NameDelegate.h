/*
 * Declares the delegate that offers the property names as a list in the cell and reports each
 * choice to the table, which adapts the row's type and value.
 */
#pragma once

#include <QStyledItemDelegate>

class ArrowKeyEater;
class CustomPropertiesTable;

// The name column's editor: an empty entry, then the defined names.
class CustomProperties_NameDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CustomProperties_NameDelegate(CustomPropertiesTable *table);

    // Although const, it overwrites the table's static record of the edited row.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    ArrowKeyEater *m_eater;
    // Not owned; the table is the delegate's parent and deletes it.
    CustomPropertiesTable *m_table;
};
