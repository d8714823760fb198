/*
 * Supplies the preview picture for a family row and draws the text and line of a heading row. A
 * missing preview is requested from the combo box, which stores it in the shared item, and is then
 * read back from there.
 */
#include "PvFontComboBoxDelegate.h"

#include "PvFontComboBox.h"
#include "PvFontComboBoxItem.h"

#include <QPainter>

PvFontComboBoxDelegate::PvFontComboBoxDelegate(PvFontComboBox *combo, int iconWidth, QString sampleText)
    : PvComboBoxDelegate(combo, iconWidth, sampleText), m_fontCombo(combo)
{
}

QPixmap PvFontComboBoxDelegate::itemPixmap(int index) const
{
    PvFontComboBoxItem *item = m_fontCombo->itemAt(index);
    if (!item)
        return QPixmap();
    // Renders this row and the nine after it, so painting the following rows finds their previews
    // ready.
    if (item->png.isNull())
        m_fontCombo->renderPreviews(index, 10);
    QPixmap pixmap;
    pixmap.loadFromData(item->png, "PNG");
    return pixmap;
}

void PvFontComboBoxDelegate::drawSeparator(QPainter *painter, const QRect &rowRect, int index) const
{
    QFont font = painter->font();
    font.setItalic(true);
    painter->setFont(font);
    // Row 0 is a heading only when program families exist, so it is theirs.
    const QString heading = index == 0 ? tr("Plenvo Schriften") : tr("System Schriften");
    const int y = (rowRect.top() + rowRect.bottom()) / 2;
    // In a row starting at 0 the text begins at 4, so the line leaves a gap of 2 pixels after it.
    // It is drawn before the pen is darkened for the text.
    painter->drawLine(painter->fontMetrics().horizontalAdvance(heading) + 6, y, rowRect.right(), y);
    QPen pen = painter->pen();
    pen.setColor(pen.color().darker(200));
    painter->setPen(pen);
    painter->drawText(rowRect.adjusted(4, 0, 0, -4), Qt::AlignLeft | Qt::AlignVCenter, heading);
}
