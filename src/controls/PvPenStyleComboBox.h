#pragma once

#include "PvComboBox.h"
#include "PvPen.h"

// The line style: drawn samples of styles 2 to 8, and "Keine" (no line) first while allowed.
class PvPenStyleComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvPenStyleComboBox(QWidget *parent);

    void insertStyle(int index, int style);
    void setNoneAllowed(bool allowed);

signals:
    void activatedPenStyle(PvPen::PenStyle penStyle);

private slots:
    void emitActivatedPenStyle(int index);
};
