#pragma once

#include "PvComboBox.h"

// The line width: eleven widths from 0.13 mm to 5 mm, listed up to a maximum, their texts in the
// display unit. The item data is the width in scene units (0.25 mm).
class PvPenWidthComboBox : public PvComboBox
{
    Q_OBJECT
public:
    // The maximum width in millimetres.
    PvPenWidthComboBox(QWidget *parent, float maximumWidth);

    // Refills the list for a display unit (0 px, 1 mm, 2 cm, 3 in) and a maximum in millimetres;
    // the current index number is kept. Nothing happens when both are unchanged.
    void setUnit(int unit, float maximumWidth);

    int unit() const { return m_unit; }
    float maximumWidth() const { return m_maximumWidth; }

signals:
    void activatedPenWidth(double width);

private slots:
    void emitActivatedPenWidth(int index);

private:
    void addWidth(double width, const QString &text);

    int m_unit = 1;
    float m_maximumWidth = 0.0f;
};
