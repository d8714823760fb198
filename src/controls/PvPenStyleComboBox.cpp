/*
 * Draws each line style into a small pixmap and keeps the style number as item data, which the
 * activation slot turns back into a PvPen::PenStyle.
 */
#include "PvPenStyleComboBox.h"

#include "PvStyle.h"

#include <QPainter>

PvPenStyleComboBox::PvPenStyleComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(40, 20), QString(), true, false)
{
    // Relies on the styles from SolidLine to DashDotDotLine having consecutive numbers.
    for (int style = PvPen::SolidLine; style <= PvPen::DashDotDotLine; ++style)
        insertStyle(count(), style);
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedPenStyle(int)));
}

void PvPenStyleComboBox::insertStyle(int index, int style)
{
    QPixmap pixmap(40, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (style == PvPen::NoLine) {
        painter.drawText(QRect(0, 0, 40, 20), Qt::AlignLeft | Qt::AlignVCenter, tr("Keine"));
    } else {
        const PvPen pen(PvPen::PenStyle(style), 1.0, QColor(Qt::black), Pv::noColor);
        painter.setPen(pen.toQPen());
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawLine(0, 10, 40, 10);
    }
    // The painter must let go of the pixmap before the icon is made from it.
    painter.end();
    insertItem(index, QIcon(pixmap), QString(), style);
}

void PvPenStyleComboBox::setNoneAllowed(bool allowed)
{
    // Entry 0 tells whether "Keine" is present, so a repeated call neither adds it twice nor
    // removes a line sample.
    const bool first = dataAtOr(0, 0) == PvPen::NoLine;
    if (allowed && !first)
        insertStyle(0, PvPen::NoLine);
    else if (!allowed && first)
        removeItem(0);
}

void PvPenStyleComboBox::emitActivatedPenStyle(int index)
{
    emit activatedPenStyle(PvPen::PenStyle(dataAt(index)));
}
