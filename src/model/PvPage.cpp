#include "PvPage.h"

int PvPage::paperFormat(double a, double b, int &orientation)
{
    // The A-format sides in scene units plus 0.4; the first matching row decides.
    if (a < 840.4 && b < 1188.4) {
        orientation = a > b ? 1 : 0;
        return 0;
    }
    struct Row { double maxA, maxB; int code, orientation; };
    static const Row rows[] = {
        {1188.4, 840.4, 0, 1},  {1188.4, 1680.4, 8, 0}, {1680.4, 1188.4, 8, 1},
        {1680.4, 2376.4, 7, 0}, {2376.4, 1680.4, 7, 1}, {2376.4, 3364.4, 6, 0},
        {3364.4, 2376.4, 6, 1},
    };
    for (const Row &row : rows) {
        if (a < row.maxA && b < row.maxB) {
            orientation = row.orientation;
            return row.code;
        }
    }
    orientation = (a < 3364.4 && b < 4756.4) ? 0 : 1;
    return 5;
}
