/*
 * Copies a name-to-type map into an editable table and builds a new map from the rows when names()
 * is called, so edits reach the caller only through that call. The defaults are a private copy
 * used by the reset alone, and the last window size is shared by all instances.
 */
#include "EditNamesDialog.h"

#include <QMessageBox>

int EditNamesDialog::s_lastWidth = 0;
int EditNamesDialog::s_lastHeight = 0;

EditNamesDialog::EditNamesDialog(const QMap<QString, int> &names, const QMap<QString, int> &defaults,
                                 QWidget *parent)
    : QDialog(parent)
    , m_defaults(defaults)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    connect(addRowButton, &QPushButton::clicked, nameTypeTable, &NameTypeTable::addRowLater);
    connect(deleteRowButton, &QPushButton::clicked, nameTypeTable, &NameTypeTable::deleteRow);
    connect(resetButton, &QPushButton::clicked, this, &EditNamesDialog::resetTypes);
    // An entry with an empty key gets no row, matching names(), which drops such rows.
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (!it.key().isEmpty())
            nameTypeTable->addName(it.key(), it.value());
    }
    // Both sizes are 0 until a dialog has been closed, so the first one keeps the form's size.
    if (s_lastWidth > 0 && s_lastHeight > 0)
        resize(s_lastWidth, s_lastHeight);
}

EditNamesDialog::~EditNamesDialog() = default;

QMap<QString, int> EditNamesDialog::names() const
{
    QMap<QString, int> result;
    for (int row = 0; row < nameTypeTable->rowCount(); ++row) {
        const QTableWidgetItem *nameItem = nameTypeTable->item(row, 0);
        const QString name = nameItem ? nameItem->text() : QString();
        if (name.isEmpty())
            continue;
        const QTableWidgetItem *typeItem = nameTypeTable->item(row, 1);
        // The cell holds the type's displayed name, which is turned back into its code here; a
        // missing cell is read as an empty name.
        result.insert(name, CustomProperty::typeFromName(typeItem ? typeItem->text() : QString()));
    }
    return result;
}

void EditNamesDialog::done(int r)
{
    // Accepting and rejecting both pass through here, so the size is kept either way.
    s_lastWidth = width();
    s_lastHeight = height();
    QDialog::done(r);
}

void EditNamesDialog::resetTypes()
{
    if (QMessageBox::warning(this, windowTitle(), tr("Auf Standardnamen zurücksetzen?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    // Replaces the rows only; the caller's names stay as they were until it reads names().
    nameTypeTable->setRowCount(0);
    for (auto it = m_defaults.cbegin(); it != m_defaults.cend(); ++it) {
        if (!it.key().isEmpty())
            nameTypeTable->addName(it.key(), it.value());
    }
}
