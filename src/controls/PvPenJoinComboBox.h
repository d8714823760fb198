#pragma once

#include "PvComboBox.h"
#include "PvPen.h"

// How the segments of a line meet: bevelled, mitred or round. Shows icons only.
class PvPenJoinComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvPenJoinComboBox(QWidget *parent);

signals:
    void activatedPenJoin(PvPen::PenJoinStyle penJoin);

private slots:
    void emitActivatedPenJoin(int index);
};
