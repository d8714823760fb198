/*
 * Picks a new grid's colour name by language and compares two grids field by field.
 */
#include "PvPageGrid.h"

#include "PvProcessValues.h"

#include <QtMath>

PvPageGrid::PvPageGrid()
    : gridColorName(Pv::language == QLatin1String("de") ? QStringLiteral("Grau 10%") : QStringLiteral("Grey 10%"))
{
}

bool PvPageGrid::operator==(const PvPageGrid &other) const
{
    // qFuzzyCompare is relative and cannot match a tiny value against zero; the origin defaults to
    // 0, hence the absolute 1e-12.
    return gridType == other.gridType && qFuzzyCompare(gridBase.width(), other.gridBase.width())
           && qFuzzyCompare(gridBase.height(), other.gridBase.height())
           && qAbs(gridOrigin.x() - other.gridOrigin.x()) <= 1e-12
           && qAbs(gridOrigin.y() - other.gridOrigin.y()) <= 1e-12 && docGrid == other.docGrid
           && gridLayer == other.gridLayer && gridVisibleLayer == other.gridVisibleLayer
           && gridColor == other.gridColor;
}
