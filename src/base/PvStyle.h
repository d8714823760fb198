#pragma once

#include <QColor>

#include <functional>

// The sentinels and colour rules that pen, brush and font share. The RGB part and the alpha of a
// colour are judged apart: an RGB equal to that of mixedColor leaves the colour undefined (the
// selected items disagree, or a change keeps the colour), an alpha of exactly undefinedAlpha
// leaves the transparency undefined, and noColor (none, transparent) is known by its RGB alone.
namespace Pv {

// Constant-initialised, so that no other static value can see them unbuilt.
inline constexpr QColor mixedColor{1, 0, 0};
inline constexpr QColor noColor{2, 0, 0};
inline constexpr int undefinedAlpha = 1;

inline bool sameRgb(const QColor &a, const QColor &b) { return a.rgb() == b.rgb(); }

// True when the RGB part marks the colour undefined.
inline bool isMixedRgb(const QColor &c) { return sameRgb(c, mixedColor); }

// Folds other into the common value of a selection: a differing RGB becomes mixed (keeping
// color's alpha), then a differing alpha becomes undefinedAlpha.
void mergeColor(QColor &color, const QColor &other);

// Lays the defined parts of a change over color: its RGB unless invalid or mixed, its alpha
// unless undefinedAlpha.
void applyColor(QColor &color, const QColor &change);

// Repairs an undefined colour: an invalid or mixed RGB becomes replacementRgb (alpha kept), and
// an undefined alpha becomes opaque.
void normalizeColor(QColor &color, QRgb replacementRgb);

// The common style value of the elements that have one (has(element)): the first such value is
// taken whole and every further one merged into it, so that a value is never mixed with the
// default it started from. False, with merged untouched, when no element has one. Serves pen,
// brush and font alike, over a group's children and over a selection; has and get may be
// member-function pointers.
template <typename Value, typename Range, typename Has, typename Get>
bool mergeValues(Value &merged, const Range &elements, Has has, Get get)
{
    bool found = false;
    for (const auto &element : elements) {
        if (!std::invoke(has, element))
            continue;
        if (found) {
            merged.merge(std::invoke(get, element));
        } else {
            merged = std::invoke(get, element);
            found = true;
        }
    }
    return found;
}

} // namespace Pv
