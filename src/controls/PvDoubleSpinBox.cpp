#include "PvDoubleSpinBox.h"

#include "PvItem.h"
#include "PvUserOptions.h"

#include <QKeyEvent>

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

void PvDoubleSpinBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit editingApply();
    QAbstractSpinBox::keyPressEvent(event);
}

void PvDoubleSpinBox::focusOutEvent(QFocusEvent *event)
{
    if (Pv::focusLostApplyBehaviour != 0)
        emit editingApply();
    QAbstractSpinBox::focusOutEvent(event);
}
