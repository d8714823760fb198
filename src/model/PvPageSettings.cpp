#include "PvPageSettings.h"

#include "PvPaperSizes.h"
#include "PvProcessValues.h"

#include <QtMath>

#include <cmath>

PvPageSettings::PvPageSettings()
    : gridUnit(Pv::hostProcessId != 0 ? 0 : 1)
{
}

void PvPageSettings::setPaperSize(int code, const QSizeF &customMillimetres)
{
    // A code from outside the table (a damaged file) must never index past it.
    if (!PvPaperSizes::isValidCode(code))
        code = PvPaperSizes::A4;
    paperSize = code;
    if (code == PvPaperSizes::Custom) {
        // A size that is not a positive number (damaged or missing in a file) keeps the page's
        // current dimension, as when the file named none.
        auto sane = [](double mm) { return std::isfinite(mm) && mm > 0.0; };
        auto pick = [&](double mm, double current, double a4) {
            if (!sane(mm))
                mm = sane(current * 0.25) ? current * 0.25 : a4;
            return qMax(qMin(mm, 2000.0), 10.0) * 4.0;
        };
        paperWidth = pick(customMillimetres.width(), paperWidth, 297.0);
        paperHeight = pick(customMillimetres.height(), paperHeight, 210.0);
        return;
    }
    const QSizeF mm = PvPaperSizes::size(code);
    if (paperOrientation == 0) {
        paperWidth = mm.width() * 4.0;
        paperHeight = mm.height() * 4.0;
    } else {
        paperWidth = mm.height() * 4.0;
        paperHeight = mm.width() * 4.0;
    }
}

void PvPageSettings::setOrientation(int orientation)
{
    if (paperSize != PvPaperSizes::Custom && orientation != paperOrientation) {
        paperOrientation = orientation;
        setPaperSize(paperSize);
    }
}

void PvPageSettings::updateGridInterval()
{
    switch (grid.docGrid) {
    case 2: grid.gridInterval = grid.gridBase * 0.5; break;
    case 4: grid.gridInterval = grid.gridBase * 0.25; break;
    default: grid.gridInterval = grid.gridBase; break;
    }
}

bool PvPageSettings::samePaper(const PvPageSettings &other) const
{
    return paperSize == other.paperSize && qFuzzyCompare(paperWidth, other.paperWidth)
           && qFuzzyCompare(paperHeight, other.paperHeight) && paperOrientation == other.paperOrientation;
}
