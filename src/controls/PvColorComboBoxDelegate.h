#pragma once

#include "PvComboBoxDelegate.h"

class PvColorComboBox;

// The popup rows of a colour box: each row's icon is a swatch of its colour, an empty outline
// for none or transparent, and nothing for the edit entry.
class PvColorComboBoxDelegate : public PvComboBoxDelegate
{
public:
    PvColorComboBoxDelegate(PvColorComboBox *combo, int iconWidth, QString sampleText);

    QPixmap itemPixmap(int index) const override;

private:
    PvColorComboBox *m_colorCombo;
};
