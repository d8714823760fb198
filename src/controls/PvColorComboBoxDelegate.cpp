/*
 * Turns a row's colour into a 20 x 20 swatch, asking the colour box for it on each call, so no
 * picture has to be renewed when rows change.
 */
#include "PvColorComboBoxDelegate.h"

#include "PvColorComboBox.h"
#include "PvStyle.h"

#include <QPainter>

PvColorComboBoxDelegate::PvColorComboBoxDelegate(PvColorComboBox *combo, int iconWidth, QString sampleText)
    : PvComboBoxDelegate(combo, iconWidth, sampleText), m_colorCombo(combo)
{
}

QPixmap PvColorComboBoxDelegate::itemPixmap(int index) const
{
    QPixmap pixmap(PvColorComboBox::swatchSize, PvColorComboBox::swatchSize);
    pixmap.fill(Qt::transparent);
    const QColor c = m_colorCombo->color(index);
    // The blank picture is not null, so paint() does not take a row without text for a separator.
    if (!c.isValid() || c == Pv::mixedColor)
        return pixmap;
    QPainter painter(&pixmap);
    if (c == Pv::noColor) {
        painter.setPen(Qt::lightGray);
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::darkGray);
        painter.setBrush(QBrush(c, Qt::SolidPattern));
    }
    painter.drawRect(2, 2, 15, 15);
    return pixmap;
}
