/*
 * Combines colours part by part, so that an undefined RGB or alpha in one operand leaves the other
 * part usable.
 */
#include "PvStyle.h"

void Pv::mergeColor(QColor &color, const QColor &other)
{
    if (!sameRgb(color, other)) {
        QColor mixed = mixedColor;
        mixed.setAlpha(color.alpha());
        color = mixed;
    }
    // An undefined alpha stays undefined: 255 merged with 128 gives 1, and merging 255 again
    // differs from 1 and gives 1 once more.
    if (color.alpha() != other.alpha())
        color.setAlpha(undefinedAlpha);
}

void Pv::applyColor(QColor &color, const QColor &change)
{
    if (change.isValid() && !isMixedRgb(change)) {
        QColor taken = change;
        taken.setAlpha(color.alpha());
        color = taken;
    }
    if (change.alpha() != undefinedAlpha)
        color.setAlpha(change.alpha());
}

void Pv::normalizeColor(QColor &color, QRgb replacementRgb)
{
    if (!color.isValid() || isMixedRgb(color))
        color = QColor(qRed(replacementRgb), qGreen(replacementRgb), qBlue(replacementRgb), color.alpha());
    if (color.alpha() == undefinedAlpha)
        color.setAlpha(255);
}
