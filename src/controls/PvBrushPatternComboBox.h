#pragma once

#include "PvBrush.h"
#include "PvComboBox.h"

// The hatch pattern: codes 1 to 14 of PvBrush::PatternStyle, each shown as a black sample drawn
// by the brush code of the drawing.
class PvBrushPatternComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvBrushPatternComboBox(QWidget *parent);

signals:
    void activatedBrushPattern(PvBrush::PatternStyle brushPattern);

private slots:
    void emitActivatedBrushPattern(int index);

private:
    void addPattern(int pattern);
};
