#pragma once

#include "PvComboBox.h"

#include <QColor>

// The grey level of a gradient's second colour: "100 %" (255) to "0 %" (1) in uneven steps.
// Built without a parent; the tool bar that receives it becomes its parent.
class PvLightnessComboBox : public PvComboBox
{
    Q_OBJECT
public:
    PvLightnessComboBox();

    // Selects the entry nearest to the colour's mean grey; the earlier entry wins a tie.
    void setColor(const QColor &color);
    // The current grey with alpha 128, the form in which a brush holds a lightness.
    QColor color() const;

signals:
    void activatedLightness(int lightness);

private slots:
    void emitActivatedLightness(int index);
};
