#pragma once

#include <QStyledItemDelegate>

class ArrowKeyEater;

// The type column's editor: a list of the five type names, each carrying its code.
class NameTypeTable_TypeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit NameTypeTable_TypeDelegate(QWidget *table);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    ArrowKeyEater *m_eater;
};
