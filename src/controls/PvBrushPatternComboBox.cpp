/*
 * Adds one row per hatch pattern, with a sample painted through PvBrush and the pattern code as
 * data. The loop relies on the codes following each other without gaps.
 */
#include "PvBrushPatternComboBox.h"

#include "PvStyle.h"

#include <QIcon>
#include <QPainter>

PvBrushPatternComboBox::PvBrushPatternComboBox(QWidget *parent)
    : PvComboBox(parent, QSize(40, 20), QString(), true, false)
{
    setMaxVisibleItems(15);
    for (int pattern = PvBrush::HorPattern; pattern <= PvBrush::Dense1Pattern; ++pattern)
        addPattern(pattern);
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedBrushPattern(int)));
}

void PvBrushPatternComboBox::addPattern(int pattern)
{
    QPixmap pixmap(40, 20);
    // A new pixmap has undefined contents, and the hatch leaves gaps.
    pixmap.fill(Qt::transparent);
    PvBrush brush;
    brush.color = QColor(Qt::black);
    brush.style = PvBrush::PatternFill;
    brush.pattern = PvBrush::PatternStyle(pattern);
    brush.bkColor = Pv::noColor; // no background: the popup's own shows through
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Rows 1 to 18 of 20 are painted, leaving a clear line above and below.
    painter.fillRect(QRect(0, 1, 40, 18), brush.toQBrush());
    painter.end();
    addItem(QIcon(pixmap), QString(), pattern);
}

void PvBrushPatternComboBox::emitActivatedBrushPattern(int index)
{
    // The code is not the row number: row 0 holds code 1.
    emit activatedBrushPattern(PvBrush::PatternStyle(dataAt(index)));
}
