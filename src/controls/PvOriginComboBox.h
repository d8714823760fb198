#pragma once

#include "PvComboBox.h"
#include "PvViewEdit.h"

// The fixed point of scaling and rotation among nine positions of the selection's frame; shows
// "Ursprung frei wählbar" while the origin is placed freely (no entry current).
class PvOriginComboBox : public PvComboBox
{
    Q_OBJECT
public:
    explicit PvOriginComboBox(QWidget *parent);

    QString noSelectionText() const override;
    QPixmap noSelectionPixmap() const override;

signals:
    void activatedOrigin(Pv::OriginState origin);

private slots:
    void emitActivatedOrigin(int index);
};
