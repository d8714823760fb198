/*
 * Keeps the field's text as a summary of the checked entries. Each data change in the model, and
 * each entry added with Return, rebuilds the summary from all rows, so no separate list of checked
 * entries has to be kept in step.
 */
#include "Checkable_combobox.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStandardItemModel>

Checkable_combobox::Checkable_combobox(QWidget *parent)
    : QComboBox(parent), items(new QStandardItemModel(this)), line_edit(new QLineEdit(this))
{
    setModel(items);
    setEditable(true);
    setLineEdit(line_edit);
    // New entries come only through add_edited_text_to_model, as checkable entries.
    setInsertPolicy(QComboBox::NoInsert);
    connect(line_edit, &QLineEdit::returnPressed, this, &Checkable_combobox::add_edited_text_to_model);
    // After the combo box's own handler, which puts the current entry's text into the field.
    connect(items, &QAbstractItemModel::dataChanged, this, &Checkable_combobox::itemchanged);
    itemchanged();
}

void Checkable_combobox::add_edited_text_to_model()
{
    auto *item = new QStandardItem(line_edit->text());
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    // An explicit state is needed even for unchecked: without data in this role the view draws no
    // check box.
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    item->setData(QVariant(), Qt::UserRole + 1);
    items->appendRow(item);
    // Called directly, because the data was set before the item joined the model and appendRow()
    // emits no dataChanged.
    itemchanged();
}

void Checkable_combobox::itemchanged()
{
    QStringList checked;
    for (int row = 0; row < items->rowCount(); ++row) {
        const QStandardItem *item = items->item(row);
        if (item && item->checkState() == Qt::Checked)
            checked << item->text();
    }
    const QString joined = checked.join(QStringLiteral(" , "));
    // Checked "A" and "B" show as "A , B", or as their count when that is wider than the box; the
    // tool tip lists them in full either way.
    if (checked.isEmpty())
        line_edit->setText(tr("Keine Auswahl"));
    else if (fontMetrics().horizontalAdvance(joined) > width())
        line_edit->setText(tr("%1 Elemente ausgewählt").arg(checked.size()));
    else
        line_edit->setText(joined);
    setToolTip(checked.join(QLatin1Char('\n')));
}
