/*
 * Defines the shared paint state with its starting values: full-colour, unscaled on-screen
 * painting.
 */
#include "PvPaintState.h"

namespace Pv {

bool outlineMode = false;
int outputMode = 0;
double outputScale = 1.0;
double hostPenScale = 1.0;
bool selectionOnly = false;

bool itemActive = true;
bool layerGrey = false;
bool dimmed = false;

} // namespace Pv
