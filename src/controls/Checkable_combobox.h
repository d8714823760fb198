#pragma once

#include <QComboBox>

class QLineEdit;
class QStandardItemModel;

// A combo box of checkable entries. Its field shows the checked entries; a text typed into it
// and confirmed with Return becomes a new entry.
class Checkable_combobox : public QComboBox
{
    Q_OBJECT
public:
    explicit Checkable_combobox(QWidget *parent = nullptr);

    QStandardItemModel *item_model() const { return items; }

private slots:
    void add_edited_text_to_model();
    void itemchanged();

private:
    QStandardItemModel *items;
    QLineEdit *line_edit;
};
