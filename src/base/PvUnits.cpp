/*
 * Maps unit numbers to names and back and finds their decimals; the position in unitNames is the
 * unit number, so its order must not change.
 */
#include "PvUnits.h"

namespace {
const char *const unitNames[] = {"px", "mm", "cm", "in"};
}

QString Pv::unitName(int unit)
{
    if (unit < 0 || unit > 3)
        return QString();
    return QLatin1String(unitNames[unit]);
}

int Pv::unitFromName(const QString &name)
{
    const QString lower = name.toLower();
    for (int unit = 0; unit < 4; ++unit) {
        if (lower == QLatin1String(unitNames[unit]))
            return unit;
    }
    return 2;
}

int Pv::unitDecimals(int unit, int divisor)
{
    // Rows are units, columns the divisors 1, 2 and 4: unit 1 at divisor 4 gives 3 decimals.
    static const int table[4][3] = {{0, 0, 1}, {2, 2, 3}, {3, 3, 4}, {3, 3, 4}};
    if (unit < 0 || unit > 3)
        return 3;
    switch (divisor) {
    case 1: return table[unit][0];
    case 2: return table[unit][1];
    case 4: return table[unit][2];
    default: return 3;
    }
}
