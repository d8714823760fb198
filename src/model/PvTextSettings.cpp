#include "PvTextSettings.h"

namespace Pv {

double textMarginLeft = 0.0;
double textMarginTop = 0.0;
QString textFontSizeUnit = QStringLiteral("pt");

void resetTextSettings(bool wholeDocument)
{
    if (wholeDocument) {
        textMarginLeft = 0.0;
        textMarginTop = 0.0;
        textFontSizeUnit = QStringLiteral("pt");
    } else {
        textMarginLeft = 2.0;
        textMarginTop = 0.0;
        textFontSizeUnit = QStringLiteral("px");
    }
}

} // namespace Pv
