/*
 * Fills the rows of the custom properties and keeps type and value in step with the name. The
 * three static fields are the record of the row being edited: the name delegate fills them when an
 * editor opens, updateType() moves them on with each newly chosen name, and restoreRow() writes
 * type and value back from them after the editor is gone. Both slots work on the current row.
 */
#include "CustomPropertiesTable.h"

#include "CustomProperties_NameDelegate.h"
#include "CustomProperties_ValueDelegate.h"
#include "DocumentProperties.h"

#include <QHeaderView>

QString CustomPropertiesTable::savedName;
int CustomPropertiesTable::savedType = 0;
QString CustomPropertiesTable::savedValue;

CustomPropertiesTable::CustomPropertiesTable(QWidget *parent)
    : QTableWidget(parent)
{
}

namespace {

QTableWidgetItem *newCell(const QString &text, bool editable)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(editable ? Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled
                            : Qt::ItemIsSelectable);
    return cell;
}

QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *cell = table->item(row, column);
    return cell ? cell->text() : QString();
}

void setCellText(QTableWidget *table, int row, int column, const QString &text)
{
    if (QTableWidgetItem *cell = table->item(row, column))
        cell->setText(text);
}

} // namespace

void CustomPropertiesTable::addProperty(int row, const QString &name, int type, const QString &value)
{
    // -1 therefore appends, and so does a row equal to rowCount().
    if (row < 0 || row > rowCount())
        row = rowCount();
    insertRow(row);
    auto *nameCell = newCell(name, true);
    setItem(row, 0, nameCell);
    setItem(row, 1, newCell(name.isEmpty() ? QString() : CustomProperty::typeName(type), false));
    setItem(row, 2, newCell(name.isEmpty() ? QString() : value, true));
    setCurrentCell(row, 0);
    // Also runs when a row is later inserted at the top, which sets both column widths back to 120
    // and 60.
    if (row == 0) {
        // No highlight while the table has no focus.
        QPalette p = palette();
        p.setBrush(QPalette::Inactive, QPalette::Highlight, nameCell->background());
        // The selected cell's text would be drawn in the highlight's text colour on no
        // highlight: white on white.
        p.setBrush(QPalette::Inactive, QPalette::HighlightedText, p.brush(QPalette::Inactive, QPalette::Text));
        setPalette(p);
        setColumnWidth(0, 120);
        setColumnWidth(1, 60);
    }
}

void CustomPropertiesTable::setDefinedNames(QMap<QString, int> *names)
{
    // Not owned: the map must exist for as long as a name editor can open.
    m_names = names;
    setColumnHidden(1, true);
    setItemDelegateForColumn(0, new CustomProperties_NameDelegate(this));
    setItemDelegateForColumn(2, new CustomProperties_ValueDelegate(this));
    horizontalHeader()->setVisible(true);
    verticalHeader()->setVisible(true);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void CustomPropertiesTable::restoreRow()
{
    const int row = currentRow();
    if (row < 0 || cellText(this, row, 0) != savedName)
        return;
    setCellText(this, row, 1, CustomProperty::typeName(savedType));
    setCellText(this, row, 2, savedValue);
}

void CustomPropertiesTable::updateType(QString name)
{
    // One choice arrives twice, first through the combo box's signal and then from the delegate's
    // setModelData(); the second call ends here.
    if (name == savedName)
        return;
    savedName = name;
    const int row = currentRow();
    if (row < 0)
        return;
    if (name.isEmpty()) {
        setCellText(this, row, 1, QString());
        setCellText(this, row, 2, QString());
        return;
    }
    // A name that is not in the map, such as one kept from a file, takes the recorded type.
    const int defined = m_names ? m_names->value(name, NoPropertyType) : NoPropertyType;
    const int type = defined != NoPropertyType ? defined : savedType;
    // The value survives a change between names of the same type: going from one text property to
    // another leaves the value cell alone.
    if (type == CustomProperty::typeFromName(cellText(this, row, 1)))
        return;
    const QString value = CustomProperty::initialValue(type);
    setCellText(this, row, 1, CustomProperty::typeName(type));
    setCellText(this, row, 2, value);
    savedType = type;
    savedValue = value;
}
