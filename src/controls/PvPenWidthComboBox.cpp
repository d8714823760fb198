#include "PvPenWidthComboBox.h"

#include "PvUnits.h"

#include <QPainter>

namespace {

struct WidthEntry {
    double threshold; // mm
    double data;      // scene units
    const char *texts[4]; // px, mm, cm, in
};

// The px and inch texts are display values of their own, not computed from the width.
const WidthEntry widthEntries[] = {
    {0.13, 0.52, {"0.5", "0.13", "0.013", "0.005"}},
    {0.25, 1.0, {"1.0", "0.25", "0.025", "0.010"}},
    {0.35, 1.4, {"1.5", "0.35", "0.035", "0.015"}},
    {0.5, 2.0, {"2.0", "0.50", "0.050", "0.020"}},
    {0.7, 2.8, {"3.0", "0.70", "0.070", "0.030"}},
    {1.0, 4.0, {"4.0", "1.00", "0.100", "0.040"}},
    {1.4, 5.6, {"6.0", "1.40", "0.140", "0.050"}},
    {2.0, 8.0, {"8.0", "2.00", "0.200", "0.100"}},
    {3.0, 12.0, {"12.0", "3.00", "0.300", "0.150"}},
    {4.0, 16.0, {"16.0", "4.00", "0.400", "0.200"}},
    {5.0, 20.0, {"20.0", "5.00", "0.500", "0.250"}},
};

} // namespace

PvPenWidthComboBox::PvPenWidthComboBox(QWidget *parent, float maximumWidth)
    : PvComboBox(parent, QSize(30, 20), QStringLiteral("0.000 XX"), false, false)
{
    setMaxVisibleItems(20);
    // Unit 1 and maximum 0 are stored, so any positive maximum fills the list.
    setUnit(1, maximumWidth);
    connect(this, SIGNAL(activated(int)), this, SLOT(emitActivatedPenWidth(int)));
}

void PvPenWidthComboBox::setUnit(int unit, float maximumWidth)
{
    if (unit == m_unit && qFuzzyCompare(maximumWidth, m_maximumWidth))
        return;
    m_unit = unit;
    m_maximumWidth = maximumWidth;
    const int index = currentIndex();
    clear();
    if (unit >= 0 && unit <= 3) {
        for (const WidthEntry &entry : widthEntries) {
            if (double(maximumWidth) + 0.001 >= entry.threshold)
                addWidth(entry.data, QLatin1String(entry.texts[unit]) + QLatin1Char(' ') + Pv::unitName(unit));
        }
    }
    setCurrentIndex(index < count() ? index : -1);
}

void PvPenWidthComboBox::addWidth(double width, const QString &text)
{
    QPixmap pixmap(30, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    QPen pen;
    // 2.8 drawn as it is looks no wider than 2.0 at this size.
    pen.setWidthF(qFuzzyCompare(width, 2.8) ? 3.2 : width);
    painter.setPen(pen);
    painter.drawLine(QPointF(0, 10.4), QPointF(30, 10.4));
    painter.end();
    addItem(QIcon(pixmap), text, width);
}

void PvPenWidthComboBox::emitActivatedPenWidth(int index)
{
    const QVariant data = itemData(index);
    emit activatedPenWidth(data.isValid() ? data.toDouble() : 0.0);
}
