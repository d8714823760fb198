/*
 * Edits a type cell through a combo box and moves the value between box and model as displayed
 * text. The view calls createEditor(), then setEditorData(), and setModelData() when the edit is
 * committed.
 */
#include "NameTypeTable_TypeDelegate.h"

#include "ArrowKeyEater.h"
#include "DocumentProperties.h"

#include <QComboBox>

NameTypeTable_TypeDelegate::NameTypeTable_TypeDelegate(QWidget *table)
    : QStyledItemDelegate(table)
    , m_eater(new ArrowKeyEater(table))
{
}

QWidget *NameTypeTable_TypeDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                  const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    // Relies on the type codes being consecutive from TextPropertyType to DateTimePropertyType; a
    // type outside that range would not be offered.
    for (int code = TextPropertyType; code <= DateTimePropertyType; ++code)
        box->addItem(CustomProperty::typeName(code), code);
    box->setCurrentIndex(0);
    // One filter object serves every editor this delegate creates.
    box->installEventFilter(m_eater);
    return box;
}

void NameTypeTable_TypeDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // Text that matches no entry exactly gives -1, which leaves the box without a selection.
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void NameTypeTable_TypeDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                              const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}

void NameTypeTable_TypeDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                      const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
