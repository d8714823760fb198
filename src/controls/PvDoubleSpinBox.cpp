#include "PvDoubleSpinBox.h"

#include "PvItem.h"
#include "PvUserOptions.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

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

namespace {

constexpr int maxIntegerDigits = 4;

// The number part of a field's text: without prefix, suffix and surrounding blanks.
QString numberPart(const QDoubleSpinBox &box, const QString &text)
{
    QString number = text;
    if (!box.prefix().isEmpty() && number.startsWith(box.prefix()))
        number.remove(0, box.prefix().size());
    if (!box.suffix().isEmpty() && number.endsWith(box.suffix()))
        number.chop(box.suffix().size());
    return number.trimmed();
}

} // namespace

QValidator::State PvDoubleSpinBox::validate(QString &input, int &) const
{
    if (!specialValueText().isEmpty() && input == specialValueText())
        return QValidator::Acceptable;
    const QString number = numberPart(*this, input);
    int i = 0;
    // A sign is kept while typing even where the range has no negatives: the range check below
    // leaves "-5" unfinished, so it is shown as typed and never applied.
    if (i < number.size() && (number.at(i) == QLatin1Char('-') || number.at(i) == QLatin1Char('+')))
        ++i;
    int integerDigits = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; i < number.size(); ++i) {
        const QChar c = number.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            if (point && ++fractionDigits > decimals())
                return QValidator::Invalid;
            if (!point && ++integerDigits > maxIntegerDigits)
                return QValidator::Invalid;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !point && decimals() > 0) {
            point = true;
        } else {
            // A second separator is a group separator, refused like every other character.
            return QValidator::Invalid;
        }
    }
    if (integerDigits + fractionDigits == 0)
        return QValidator::Intermediate;
    const double value = valueFromText(input);
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

double PvDoubleSpinBox::valueFromText(const QString &text) const
{
    QString number = numberPart(*this, text);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return QLocale::c().toDouble(number);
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
