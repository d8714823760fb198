#pragma once

#include "PvComboBox.h"

// Opacity of a line or a fill: "0 %" to "90 %" transparency, carrying the opacity 255 to 26.
class PvTransparencyComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvTransparencyComboBox(QWidget *parent);

signals:
    void activatedTransparency(int transparency);

private slots:
    void emitActivatedTransparency(int index);
};
