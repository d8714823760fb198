/*
 * Rebuilds the whole list whenever the direction changes and paints each sample through PvBrush. A
 * row's data is its fill code, which is emitted when the row is chosen.
 */
#include "PvBrushGradientComboBox.h"

#include <QIcon>
#include <QPainter>

PvBrushGradientComboBox::PvBrushGradientComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(39, 39), QString(), true, false)
{
    setMaxVisibleItems(10);
    setDirection(PvBrush::HorizontalGradient);
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedBrushGradient(int)));
}

void PvBrushGradientComboBox::setDirection(int direction)
{
    // m_direction starts at 0, outside 1 to 6, so the constructor's call gets past this test.
    if (direction == m_direction)
        return;
    m_direction = direction;
    const int position = currentIndex();
    clear();
    if (direction >= PvBrush::HorizontalGradient && direction <= PvBrush::ConicalGradient) {
        // Four codes belong to a direction: 2 gives 4 * 2 - 3 = 5 up to 8. With the swapped twins
        // that makes eight rows.
        for (int code = 4 * direction - 3; code <= 4 * direction; ++code) {
            addGradient(code);
            addGradient(code + PvBrush::SwappedColors);
        }
    }
    // Needed because QComboBox makes the first row added to an empty list current. Position 5
    // stays 5, and an emptied list gets -1.
    setCurrentIndex(position < count() ? position : -1);
}

void PvBrushGradientComboBox::addGradient(int code)
{
    QPixmap pixmap(39, 39);
    pixmap.fill(Qt::transparent);
    PvBrush brush;
    brush.color = QColor(Qt::black);
    brush.bkColor = QColor(Qt::white);
    brush.style = PvBrush::GradientFill;
    brush.setFillCode(code);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The gradients are laid out on the bounding box of what they fill, so the sample is a shape.
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush.toQBrush());
    painter.drawRect(QRect(0, 1, 37, 37));
    painter.end();
    addItem(QIcon(pixmap), QString(), code);
}

void PvBrushGradientComboBox::emitActivatedBrushGradient(int index)
{
    emit activatedBrushGradient(PvBrush::GradientStyle(dataAt(index)));
}
