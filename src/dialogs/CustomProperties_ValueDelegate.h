#pragma once

#include <QStyledItemDelegate>

class ArrowKeyEater;

// The value column's editor, chosen by the row's type: a line edit, a number field with two
// decimals, a yes/no list, a date or a date-and-time field; none for an unknown type.
class CustomProperties_ValueDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CustomProperties_ValueDelegate(QWidget *table);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    ArrowKeyEater *m_eater;
};
