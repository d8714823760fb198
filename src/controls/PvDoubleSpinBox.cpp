#include "PvDoubleSpinBox.h"

#include "PvItem.h"
#include "PvUserOptions.h"

#include <QKeyEvent>
#include <QLineEdit>

PvDoubleSpinBox::PvDoubleSpinBox(QWidget *parent, bool acceptsMixedValue)
    : QDoubleSpinBox(parent), m_acceptsMixedValue(acceptsMixedValue)
{
}

void PvDoubleSpinBox::setMixedValue(double value)
{
    if (!m_acceptsMixedValue) {
        setValue(value);
        return;
    }
    // The marker is a fixed constant, so exact equality is meant.
    if (value == PvItem::mixedValue) {
        setValue(0.0);
        setEnabled(false);
    } else {
        setValue(value);
        setEnabled(true);
    }
}

void PvDoubleSpinBox::stepBy(int steps)
{
    QAbstractSpinBox::stepBy(steps);
    emit editingApply();
}

bool PvDoubleSpinBox::hasTypedValue() const
{
    const QLineEdit *edit = lineEdit();
    if (!edit || !edit->isModified())
        return false;
    QString text = edit->text();
    int pos = edit->cursorPosition();
    return validate(text, pos) == QValidator::Acceptable;
}

void PvDoubleSpinBox::applyTypedValue()
{
    if (!hasTypedValue())
        return;
    // The field now holds what was applied: a second Return applies nothing more.
    lineEdit()->setModified(false);
    emit editingApply();
}

void PvDoubleSpinBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        applyTypedValue();
    QAbstractSpinBox::keyPressEvent(event);
}

void PvDoubleSpinBox::focusOutEvent(QFocusEvent *event)
{
    if (Pv::focusLostApplyBehaviour != 0)
        applyTypedValue();
    QAbstractSpinBox::focusOutEvent(event);
}
