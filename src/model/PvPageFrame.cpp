#include "PvPageFrame.h"

#include "PvProcessValues.h"

#include <QtMath>

PvPageFrame::PvPageFrame()
    : lineColorName(Pv::language == QLatin1String("de") ? QStringLiteral("Grau") : QStringLiteral("Grey"))
    , backgroundColorName(QStringLiteral("Transparent"))
{
}

bool PvPageFrame::operator==(const PvPageFrame &other) const
{
    return type == other.type && qFuzzyCompare(borderLeft, other.borderLeft)
           && qFuzzyCompare(borderTop, other.borderTop) && qFuzzyCompare(borderRight, other.borderRight)
           && qFuzzyCompare(borderBottom, other.borderBottom) && qFuzzyCompare(frameWidth, other.frameWidth)
           && qFuzzyCompare(sectorSize, other.sectorSize) && sectorLines == other.sectorLines
           && lineColor == other.lineColor && qFuzzyCompare(lineWidth, other.lineWidth)
           && backgroundColor == other.backgroundColor && logoPos == other.logoPos;
}
