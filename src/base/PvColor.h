#pragma once

#include "PvNamedColor.h"

#include <QBrush>
#include <QColor>

// The program's fixed palette of named colours and the colour conversions around the sentinels
// Pv::mixedColor and Pv::noColor.
namespace PvColor {

constexpr int paletteSize = 92;

// In the order the colour boxes list them. Filled once by initColorTable() after the translator
// is installed, so that the names come out in the user's language; never changed afterwards.
extern PvNamedColor paletteTable[paletteSize];

void initColorTable();

// By RGB alone: a transparent "none" is none whatever its alpha.
bool isNoColor(const QColor &c);

// The palette grey (HSV saturation below 10) whose HSL lightness is closest; the lower index
// wins a tie, and the first entry stands in when the table holds no grey.
QColor nearestGrey(int lightness);

QColor colorFromBrush(const QBrush &brush, bool noneAsNoColor);
QBrush brushFromColor(const QColor &c);

// A light grey of the colour's luminance, for the swatch of a disabled colour box.
QColor disabledGrey(const QColor &c);

} // namespace PvColor
