#pragma once

#include <QString>

// Display units of lengths: 0 "px" (one scene unit), 1 "mm", 2 "cm", 3 "in".
namespace Pv {

QString unitName(int unit);
// Unknown names, the empty one included, give 2 (cm), as older files expect.
int unitFromName(const QString &name);
// Decimals shown for a length in the unit at the page's document-grid divisor.
int unitDecimals(int unit, int divisor);

} // namespace Pv
