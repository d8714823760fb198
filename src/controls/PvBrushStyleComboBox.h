#pragma once

#include "PvBrush.h"
#include "PvComboBox.h"

// The fill style: text entries "Keine", "Farbe", "Schraffur", "Farbverlauf" and "Textur" with the
// codes of PvBrush::BrushStyle; "Keine" first only while allowed.
class PvBrushStyleComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvBrushStyleComboBox(QWidget *parent);

    void insertEntry(int index, int data, const QString &text);
    // Selects the style, putting "Keine" back first when asked for no fill; no entry is current
    // for a style the box does not list.
    void setBrushStyle(int style);
    void setNoneAllowed(bool allowed);

signals:
    void activatedBrushStyle(PvBrush::BrushStyle brushStyle);

private slots:
    void emitActivatedBrushStyle(int index);
};
