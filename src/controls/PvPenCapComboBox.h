#pragma once

#include "PvComboBox.h"
#include "PvPen.h"

// How a line ends: square, flat or round. Shows icons only.
class PvPenCapComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvPenCapComboBox(QWidget *parent);

signals:
    void activatedPenCap(PvPen::PenCapStyle penCap);

private slots:
    void emitActivatedPenCap(int index);
};
