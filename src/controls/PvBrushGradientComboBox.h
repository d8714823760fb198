#pragma once

#include "PvBrush.h"
#include "PvComboBox.h"

// The gradient: the eight fill codes of one direction (each variant and its swapped-colour
// twin), shown as black-to-white samples drawn by the brush code of the drawing.
class PvBrushGradientComboBox : public PvComboBox
{
    Q_OBJECT
public:
    // Lists the horizontal gradients.
    explicit PvBrushGradientComboBox(QWidget *parent);

    // Lists the codes of another direction (PvBrush::GradientDirection, 1 to 6; any other leaves
    // the list empty) and keeps the same variant position current.
    void setDirection(int direction);
    int direction() const { return m_direction; }

signals:
    void activatedBrushGradient(PvBrush::GradientStyle brushGradient);

private slots:
    void emitActivatedBrushGradient(int index);

private:
    void addGradient(int code);

    int m_direction = 0;
};
