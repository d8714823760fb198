#pragma once

#include <QDoubleSpinBox>

// The number field of the geometry tool bar. It tells its owner when the value is to be applied:
// on every step, and on Return or Enter and on losing the focus (when the user's option asks for
// it) after the user typed a value the field takes. A field left as it was shown, or holding
// text it refuses, applies nothing: its shown value is rounded to the field's decimals, and
// applying it would change the selection by the rounding.
// A field that accepts the mixed value shows the edit view's marker for "no common value" as a
// disabled 0.
class PvDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    PvDoubleSpinBox(QWidget *parent, bool acceptsMixedValue = false);

    bool acceptsMixedValue() const { return m_acceptsMixedValue; }
    void setMixedValue(double value);

    void stepBy(int steps) override;

    // Typed values: "," and "." are both the decimal point, whatever the locale, and there are
    // no group separators and at most four integer digits. (Qt's own reading drops the group
    // separator of the locale, so "12,5" under the C locale would become 125.)
    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;

signals:
    void editingApply();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The user changed the text since the field last showed a value, and it reads as one.
    bool hasTypedValue() const;
    void applyTypedValue();

    const bool m_acceptsMixedValue;
};
