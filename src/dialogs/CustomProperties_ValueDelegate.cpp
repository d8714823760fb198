/*
 * Opens an editor that fits the row's type, loads the cell's text into it and writes the result
 * back as text. The type is not kept in the delegate: createEditor(), setEditorData() and
 * setModelData() each look it up in the row's type cell. As the type can change while an editor is
 * open, the editor's class is checked as well before anything is loaded or stored.
 */
#include "CustomProperties_ValueDelegate.h"

#include "ArrowKeyEater.h"
#include "DocumentProperties.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>

namespace {

// Starts from the index of a value cell and reads the type name from column 1 of the same row;
// this works although that column is hidden.
int rowType(const QModelIndex &index)
{
    return CustomProperty::typeFromName(index.sibling(index.row(), 1).data(Qt::DisplayRole).toString());
}

// The spin box's protected text for a value, in its own (inherited German) locale.
class NumberEditor : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // textFromValue() writes the set number of decimals without the group separator, unless the
    // box shows one: 1234.5 becomes 1234,50 in a German locale.
    QString valueText() const { return textFromValue(value()); }
};

} // namespace

CustomProperties_ValueDelegate::CustomProperties_ValueDelegate(QWidget *table)
    : QStyledItemDelegate(table)
    , m_eater(new ArrowKeyEater(table))
{
}

QWidget *CustomProperties_ValueDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                      const QModelIndex &index) const
{
    QWidget *editor = nullptr;
    switch (rowType(index)) {
    case TextPropertyType:
        // Returned without the key filter, since Up and Down do not change the text of a line
        // edit.
        return new QLineEdit(parent);
    case NumberPropertyType: {
        auto *box = new NumberEditor(parent);
        box->setDecimals(2);
        // setValue() clips to this range: a stored 2000000 appears as 1000000, and that is what
        // setModelData() then writes.
        box->setRange(-1000000.0, 1000000.0);
        editor = box;
        break;
    }
    case YesNoPropertyType: {
        auto *box = new QComboBox(parent);
        // The order matters: setEditorData() selects entry 0 for yes and entry 1 for no. The cell
        // receives the translated word, not a number.
        box->addItem(QCoreApplication::translate("CustomPropertiesTable", "Ja"));
        box->addItem(QCoreApplication::translate("CustomPropertiesTable", "Nein"));
        editor = box;
        break;
    }
    case DatePropertyType: {
        auto *box = new QDateEdit(parent);
        box->setCalendarPopup(true);
        editor = box;
        break;
    }
    case DateTimePropertyType: {
        auto *box = new QDateTimeEdit(parent);
        box->setCalendarPopup(true);
        editor = box;
        break;
    }
    default:
        return nullptr;
    }
    editor->installEventFilter(m_eater);
    return editor;
}

void CustomProperties_ValueDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    switch (rowType(index)) {
    case TextPropertyType:
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->setText(text);
        break;
    case NumberPropertyType:
        if (auto *box = qobject_cast<QDoubleSpinBox *>(editor))
            box->setValue(CustomProperty::numberFromText(text));
        break;
    case YesNoPropertyType:
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentIndex(CustomProperty::yesFromText(text) ? 0 : 1);
        break;
    case DatePropertyType:
        if (auto *box = qobject_cast<QDateEdit *>(editor)) {
            const QDate date = CustomProperty::dateFromText(text);
            // Text that cannot be read as a date leaves the field at its default date.
            if (date.isValid())
                box->setDate(date);
        }
        break;
    case DateTimePropertyType:
        // A QDateEdit passes this cast too, because it derives from QDateTimeEdit.
        if (auto *box = qobject_cast<QDateTimeEdit *>(editor)) {
            const QDateTime time = CustomProperty::dateTimeFromText(text);
            if (time.isValid())
                box->setDateTime(time);
        }
        break;
    default:
        break;
    }
}

void CustomProperties_ValueDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                                  const QModelIndex &index) const
{
    // The row's type is read again: an editor of another type writes nothing.
    QString text;
    const int type = rowType(index);
    // NumberEditor has no Q_OBJECT and so cannot be told apart by qobject_cast; the static_cast
    // below relies on createEditor() making no other kind of spin box. The date-and-time branch
    // compares the meta-object for the exact class, because a cast would accept a QDateEdit as
    // well: if the type changes from date to date-and-time under an open QDateEdit, nothing is
    // written.
    if (type == TextPropertyType && qobject_cast<QLineEdit *>(editor))
        text = static_cast<QLineEdit *>(editor)->text();
    else if (type == NumberPropertyType && qobject_cast<QDoubleSpinBox *>(editor))
        text = static_cast<NumberEditor *>(editor)->valueText();
    else if (type == YesNoPropertyType && qobject_cast<QComboBox *>(editor))
        text = static_cast<QComboBox *>(editor)->currentText();
    // The default locale's short forms, which the readers of the record take back.
    else if (type == DatePropertyType && qobject_cast<QDateEdit *>(editor))
        text = QLocale().toString(static_cast<QDateEdit *>(editor)->date(), QLocale::ShortFormat);
    else if (type == DateTimePropertyType && editor->metaObject() == &QDateTimeEdit::staticMetaObject)
        text = QLocale().toString(static_cast<QDateTimeEdit *>(editor)->dateTime(), QLocale::ShortFormat);
    else
        return;
    // An empty line edit gets here too and empties the cell.
    model->setData(index, text, Qt::EditRole);
}

void CustomProperties_ValueDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                          const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
