#pragma once

#include "PvComboBoxDelegate.h"

class PvFontComboBox;

// Draws each family's preview, rendering missing previews ten rows at a time, and the two
// heading rows above the program's and the system's families.
class PvFontComboBoxDelegate : public PvComboBoxDelegate
{
    Q_OBJECT
public:
    PvFontComboBoxDelegate(PvFontComboBox *combo, int iconWidth, QString sampleText);

    QPixmap itemPixmap(int index) const override;
    void drawSeparator(QPainter *painter, const QRect &rowRect, int index) const override;

private:
    PvFontComboBox *m_fontCombo;
};
