#include "PvTransparencyComboBox.h"

PvTransparencyComboBox::PvTransparencyComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(0, 0), QStringLiteral("90 %"), false, false)
{
    setMaxVisibleItems(20);
    // 255 - round(p x 2.55), halves going up; listed so that no rounding of 2.55 can shift one.
    static const int opacities[] = {255, 229, 204, 178, 153, 128, 102, 76, 51, 26};
    for (int i = 0; i < 10; ++i)
        addItem(QStringLiteral("%1 %").arg(i * 10), opacities[i]);
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedTransparency(int)));
}

void PvTransparencyComboBox::emitActivatedTransparency(int index)
{
    emit activatedTransparency(dataAtOrOne(index));
}
