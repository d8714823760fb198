/*
 * Edits a property name through a list that is built anew from the table's names each time an
 * editor opens. createEditor() also records the row's name, type and value in the table's static
 * fields. From then on a change of the selection runs updateType(), which adapts the row at once,
 * before setModelData() writes the name itself to the model.
 */
#include "CustomProperties_NameDelegate.h"

#include "ArrowKeyEater.h"
#include "CustomPropertiesTable.h"
#include "DocumentProperties.h"

#include <QComboBox>

CustomProperties_NameDelegate::CustomProperties_NameDelegate(CustomPropertiesTable *table)
    : QStyledItemDelegate(table)
    , m_eater(new ArrowKeyEater(table))
    , m_table(table)
{
}

QWidget *CustomProperties_NameDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                     const QModelIndex &index) const
{
    auto *box = new QComboBox(parent);
    box->setEditable(false);
    box->setMaxVisibleItems(20);
    box->installEventFilter(m_eater);
    // Must stay the first entry: setEditorData() inserts an undefined name at position 1, right
    // behind it.
    box->addItem(QString());
    if (const QMap<QString, int> *names = m_table->definedNames()) {
        // The map iterates in key order, so the names appear sorted.
        for (auto it = names->cbegin(); it != names->cend(); ++it) {
            if (!it.key().isEmpty())
                box->addItem(it.key());
        }
    }
    const auto text = [this, &index](int column) {
        const QTableWidgetItem *cell = m_table->item(index.row(), column);
        return cell ? cell->text() : QString();
    };
    // Recorded before setEditorData() selects the row's own name: the signal this causes then
    // finds an unchanged name, and updateType() leaves the row alone.
    CustomPropertiesTable::savedName = text(0);
    CustomPropertiesTable::savedType = CustomProperty::typeFromName(text(1));
    CustomPropertiesTable::savedValue = text(2);
    // Connected after the list is filled, because adding the first entry makes it current and
    // would report an empty name, for which updateType() clears type and value.
    connect(box, &QComboBox::currentTextChanged, m_table, &CustomPropertiesTable::updateType);
    connect(box, &QObject::destroyed, m_table, &CustomPropertiesTable::restoreRow, Qt::QueuedConnection);
    return box;
}

void CustomProperties_NameDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    const QString name = index.data(Qt::EditRole).toString();
    int entry = box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0 && !name.isEmpty()) {
        // A name from a file that is no longer defined stays choosable.
        box->insertItem(1, name);
        entry = 1;
    }
    box->setCurrentIndex(entry);
}

void CustomProperties_NameDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                                 const QModelIndex &index) const
{
    const QString name = static_cast<QComboBox *>(editor)->currentText();
    model->setData(index, name, Qt::EditRole);
    m_table->updateType(name);
}

void CustomProperties_NameDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                         const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
