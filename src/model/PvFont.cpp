/*
 * Keeps a set of text attributes in which a field may be undefined, and serves three uses with it.
 * merge folds the fonts of a selection into one and marks what differs, apply writes only the
 * defined fields of a change over a font, and toQFont hands the result to Qt. The markers lie
 * outside the valid values: empty family, size 0, flag 255, stretch 0, alignment 0, verticalAlign
 * -1. normalize replaces them with defaults, and both apply and toQFont depend on it.
 */
#include "PvFont.h"

#include <QFont>
#include <QFontInfo>
#include <cmath>

namespace {

// A flag has three states, since 255 stands for undefined. It must pass this test before it is
// used as a bool, where 255 would count as true.
bool isFlag(quint8 value)
{
    return value == 0 || value == 1;
}

bool isValidStretch(qint32 stretch)
{
    return stretch >= 50 && stretch <= 200;
}

bool isDefinedSize(float size)
{
    return std::fabs(size) > 0.00001f;
}

// Sizes typed in points land on fractional pixels; only sizes that agree to a part in 10^5 are
// one value of a selection.
bool sameSize(float a, float b)
{
    // Multiplying avoids a division by a zero size: 0 and 0 match, 0 and 13.3 do not. For 13.3333
    // and 13.3334 the left side is about 10, below 13.3333, so they match; 13.3333 and 13.3335
    // give about 20 and do not.
    return std::fabs(double(a) - double(b)) * 100000.0 <= qMin(std::fabs(double(a)), std::fabs(double(b)));
}

} // namespace

PvFont::PvFont() = default;

// One combined alignment can be passed for both parameters, as the masks split it: 0x84 gives
// hAlign 0x04 and vAlign 0x80. A transparent background is stored as noColor, so that "no
// background" has one form and such fonts compare equal.
PvFont::PvFont(float pixelSize, float pointSize, const QString &family, const QColor &foreground,
               const QColor &background, quint8 bold, quint8 italic, quint8 underline, quint8 strikeOut,
               qint32 stretch, qint32 hAlign, qint32 vAlign, qint32 verticalAlign, quint8 fixedSize)
    : family(family),
      pixelSize(pixelSize > 0 ? pixelSize : float(double(pointSize) * 96.0 / 72.0)),
      foreground(foreground),
      background(background == QColor(Qt::transparent) ? Pv::noColor : background),
      bold(bold),
      italic(italic),
      underline(underline),
      strikeOut(strikeOut),
      stretch(stretch),
      hAlign(hAlign & 0x0F),
      vAlign(vAlign & 0xE0),
      verticalAlign(verticalAlign),
      fixedSize(fixedSize)
{
}

// Sizes count as whole pixels, the way toQFont uses them: 13.333 equals 13, but 13.4 differs from
// 13.6. merge is stricter and marks the first pair as different.
bool PvFont::operator==(const PvFont &other) const
{
    return family == other.family && qRound(pixelSize) == qRound(other.pixelSize) && foreground == other.foreground
        && background == other.background && bold == other.bold && italic == other.italic
        && underline == other.underline && strikeOut == other.strikeOut && stretch == other.stretch
        && hAlign == other.hAlign && vAlign == other.vAlign && verticalAlign == other.verticalAlign
        && fixedSize == other.fixedSize;
}

QString PvFont::defaultFamily()
{
    // Kept empty (and asked again) until the font system has an answer.
    static QString family;
    if (family.isEmpty())
        family = QFontInfo(QFont(QStringLiteral("PT Sans"))).family();
    return family;
}

QFont PvFont::toQFont() const
{
    // A normalized copy is used because markers are no values for a QFont; a bold of 255 would
    // come out as bold. Colours, alignment and verticalAlign are not carried over.
    PvFont value = *this;
    value.normalize();
    QFont font(value.family);
    font.setPixelSize(qRound(value.pixelSize));
    font.setWeight(value.bold ? QFont::Bold : QFont::Normal);
    font.setUnderline(value.underline);
    font.setItalic(value.italic);
    font.setStrikeOut(value.strikeOut);
    font.setStretch(value.stretch);
    return font;
}

// Gives the starting point for a change: set single fields afterwards, and apply leaves the others
// alone. It is no starting point for merge, where a marker never gives way to a value.
void PvFont::setUndefined()
{
    family.clear();
    pixelSize = 0;
    // The text code tests a colour change against the sentinel as a whole value.
    foreground = Pv::mixedColor;
    background = Pv::mixedColor;
    bold = italic = underline = strikeOut = fixedSize = undefinedFlag;
    stretch = 0;
    hAlign = 0;
    vAlign = 0;
    verticalAlign = -1;
}

void PvFont::normalize()
{
    if (family.isEmpty())
        family = defaultFamily();
    if (!isDefinedSize(pixelSize))
        pixelSize = defaultPixelSize;
    Pv::normalizeColor(foreground, qRgb(0, 0, 0));
    Pv::normalizeColor(background, Pv::noColor.rgb());
    for (quint8 *flag : {&bold, &italic, &underline, &strikeOut, &fixedSize})
        if (!isFlag(*flag))
            *flag = 0;
    if (!isValidStretch(stretch))
        stretch = 100;
    if (hAlign == 0)
        hAlign = 0x01;
    if (vAlign == 0)
        vAlign = 0x80;
    if (verticalAlign == -1)
        verticalAlign = 0;
}

void PvFont::apply(const PvFont &change)
{
    if (!change.family.isEmpty())
        family = change.family;
    if (isDefinedSize(change.pixelSize))
        pixelSize = change.pixelSize;
    Pv::applyColor(foreground, change.foreground);
    Pv::applyColor(background, change.background);
    // Both arrays must name the same five flags in the same order, or one attribute would be
    // written into another. 0 is a defined value, so a change can also switch bold off.
    const quint8 *from[] = {&change.bold, &change.italic, &change.underline, &change.strikeOut, &change.fixedSize};
    quint8 *to[] = {&bold, &italic, &underline, &strikeOut, &fixedSize};
    for (int i = 0; i < 5; ++i)
        if (isFlag(*from[i]))
            *to[i] = *from[i];
    if (isValidStretch(change.stretch))
        stretch = change.stretch;
    if (change.hAlign != 0)
        hAlign = change.hAlign;
    if (change.vAlign != 0)
        vAlign = change.vAlign;
    if (change.verticalAlign != -1)
        verticalAlign = change.verticalAlign;
    // Also fills in markers this font held before the change.
    normalize();
}

// Begin with a copy of the first font and merge the others into it. Markers stick: bold 1 and 0
// give 255, and a third font with 1 leaves it at 255.
void PvFont::merge(const PvFont &other)
{
    if (family != other.family)
        family.clear();
    if (!sameSize(pixelSize, other.pixelSize))
        pixelSize = 0;
    Pv::mergeColor(foreground, other.foreground);
    Pv::mergeColor(background, other.background);
    const quint8 *from[] = {&other.bold, &other.italic, &other.underline, &other.strikeOut, &other.fixedSize};
    quint8 *to[] = {&bold, &italic, &underline, &strikeOut, &fixedSize};
    for (int i = 0; i < 5; ++i)
        if (*to[i] != *from[i])
            *to[i] = undefinedFlag;
    if (stretch != other.stretch)
        stretch = 0;
    if (hAlign != other.hAlign)
        hAlign = 0;
    if (vAlign != other.vAlign)
        vAlign = 0;
    if (verticalAlign != other.verticalAlign)
        verticalAlign = -1;
}
