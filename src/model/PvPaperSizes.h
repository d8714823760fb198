#pragma once

#include <QSizeF>

// The standard paper sizes in millimetres, portrait except Ledger, indexed by the QPrinter
// paper-size code; the last entry (30) is the custom size.
namespace PvPaperSizes {

enum { Count = 31, Custom = 30, A4 = 0 };

QSizeF size(int code); // an empty size for codes outside the table
bool isValidCode(int code);

} // namespace PvPaperSizes
