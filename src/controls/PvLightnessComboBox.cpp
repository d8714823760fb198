/*
 * Fills a list with 21 percentages, each carrying a grey level as item data, and translates
 * between that data and colours.
 */
#include "PvLightnessComboBox.h"

PvLightnessComboBox::PvLightnessComboBox()
    : PvComboBox(nullptr, QSize(0, 0), QStringLiteral("100 %"), false, false)
{
    setMaxVisibleItems(21);
    // "0 %" carries 1: a grey level of 0 would read as no lightness at all.
    static const int greys[] = {255, 252, 247, 240, 230, 218, 205, 189, 170, 140, 122,
                                106, 90,  70,  53,  38,  25,  15,  8,   3,   1};
    for (int i = 0; i < 21; ++i)
        addItem(QStringLiteral("%1 %").arg(100 - 5 * i), greys[i]);
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedLightness(int)));
}

void PvLightnessComboBox::setColor(const QColor &color)
{
    // Integer division drops the fraction: (255, 128, 0) gives 383 / 3 = 127, for which 122 at "50
    // %" is the nearest entry.
    setCurrentNearestData((color.red() + color.green() + color.blue()) / 3);
}

QColor PvLightnessComboBox::color() const
{
    const int v = dataAtOrOne(currentIndex());
    return QColor(v, v, v, 128);
}

void PvLightnessComboBox::emitActivatedLightness(int index)
{
    emit activatedLightness(dataAtOrOne(index));
}
