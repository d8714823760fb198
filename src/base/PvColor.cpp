/*
 * Fills and searches the table of named palette colours and converts between colours and brushes.
 * The table is the only state: initColorTable must run before nearestGrey is of use, while the
 * other functions do not touch it. colorFromBrush and brushFromColor translate between a brush
 * without a pattern and the colour Pv::noColor, which isNoColor recognises; disabledGrey is plain
 * arithmetic on one colour.
 */
#include "PvColor.h"

#include "PvStyle.h"

#include <QObject>
#include <cstdlib>

PvNamedColor PvColor::paletteTable[PvColor::paletteSize];

// Works in two stages: a local list carries the untranslated names, and the loop looks each one up
// through the translator installed at that moment. A translator installed later changes no name
// already stored.
void PvColor::initColorTable()
{
    struct Entry
    {
        const char *name;
        QColor color;
    };
    // An extra row fails to compile, but a missing one only leaves a null name and an invalid
    // colour at the end, so paletteSize must change together with the rows. A row's position is
    // its palette index. QT_TRANSLATE_NOOP merely marks the text for translation; its context must
    // stay "QObject", and the text is the lookup key, so even the two blanks in "Grau  5%" count.
    const Entry entries[paletteSize] = {
        {QT_TRANSLATE_NOOP("QObject", "Schwarz"), Qt::black},
        {QT_TRANSLATE_NOOP("QObject", "Weiß"), Qt::white},
        {QT_TRANSLATE_NOOP("QObject", "Rot"), Qt::red},
        {QT_TRANSLATE_NOOP("QObject", "Grün"), Qt::green},
        {QT_TRANSLATE_NOOP("QObject", "Blau"), Qt::blue},
        {QT_TRANSLATE_NOOP("QObject", "Türkis"), Qt::cyan},
        {QT_TRANSLATE_NOOP("QObject", "Magenta"), Qt::magenta},
        {QT_TRANSLATE_NOOP("QObject", "Gelb"), Qt::yellow},
        {QT_TRANSLATE_NOOP("QObject", "Dunkelgrau"), Qt::darkGray},
        {QT_TRANSLATE_NOOP("QObject", "Grau"), Qt::gray},
        {QT_TRANSLATE_NOOP("QObject", "Hellgrau"), Qt::lightGray},
        {QT_TRANSLATE_NOOP("QObject", "Dunkelrot"), Qt::darkRed},
        {QT_TRANSLATE_NOOP("QObject", "Dunkelgrün"), Qt::darkGreen},
        {QT_TRANSLATE_NOOP("QObject", "Dunkelblau"), Qt::darkBlue},
        {QT_TRANSLATE_NOOP("QObject", "Zyan"), Qt::darkCyan},
        {QT_TRANSLATE_NOOP("QObject", "Lila"), Qt::darkMagenta},
        {QT_TRANSLATE_NOOP("QObject", "Braun"), Qt::darkYellow},
        {QT_TRANSLATE_NOOP("QObject", "Grau 90%"), QColor(31, 31, 31)},
        {QT_TRANSLATE_NOOP("QObject", "Grau 80%"), QColor(51, 51, 51)},
        {QT_TRANSLATE_NOOP("QObject", "Grau 70%"), QColor(76, 76, 76)},
        {QT_TRANSLATE_NOOP("QObject", "Grau 60%"), QColor(102, 102, 102)},
        {QT_TRANSLATE_NOOP("QObject", "Grau 50%"), QColor(127, 127, 127)},
        {QT_TRANSLATE_NOOP("QObject", "Grau 40%"), QColor(153, 153, 153)},
        {QT_TRANSLATE_NOOP("QObject", "Grau 30%"), QColor(179, 179, 179)},
        {QT_TRANSLATE_NOOP("QObject", "Grau 20%"), QColor(204, 204, 204)},
        {QT_TRANSLATE_NOOP("QObject", "Grau 10%"), QColor(230, 230, 230)},
        {QT_TRANSLATE_NOOP("QObject", "Grau  5%"), QColor(240, 240, 240)},
        {QT_TRANSLATE_NOOP("QObject", "Blaugrau"), QColor(230, 230, 255)},
        {QT_TRANSLATE_NOOP("QObject", "Rot 1"), QColor(255, 51, 102)},
        {QT_TRANSLATE_NOOP("QObject", "Rot 2"), QColor(220, 35, 0)},
        {QT_TRANSLATE_NOOP("QObject", "Rot 3"), QColor(184, 71, 0)},
        {QT_TRANSLATE_NOOP("QObject", "Rot 4"), QColor(255, 51, 51)},
        {QT_TRANSLATE_NOOP("QObject", "Rot 5"), QColor(235, 97, 61)},
        {QT_TRANSLATE_NOOP("QObject", "Rot 6"), QColor(184, 71, 71)},
        {QT_TRANSLATE_NOOP("QObject", "Rot 7"), QColor(184, 0, 71)},
        {QT_TRANSLATE_NOOP("QObject", "Rot 8"), QColor(153, 40, 76)},
        {QT_TRANSLATE_NOOP("QObject", "Magenta 1"), QColor(148, 0, 107)},
        {QT_TRANSLATE_NOOP("QObject", "Magenta 2"), QColor(148, 71, 107)},
        {QT_TRANSLATE_NOOP("QObject", "Magenta 3"), QColor(148, 71, 148)},
        {QT_TRANSLATE_NOOP("QObject", "Magenta 4"), QColor(153, 102, 204)},
        {QT_TRANSLATE_NOOP("QObject", "Magenta 5"), QColor(107, 71, 148)},
        {QT_TRANSLATE_NOOP("QObject", "Magenta 6"), QColor(107, 35, 148)},
        {QT_TRANSLATE_NOOP("QObject", "Magenta 7"), QColor(107, 0, 148)},
        {QT_TRANSLATE_NOOP("QObject", "Magenta 8"), QColor(94, 17, 166)},
        {QT_TRANSLATE_NOOP("QObject", "Blau 1"), QColor(40, 0, 153)},
        {QT_TRANSLATE_NOOP("QObject", "Blau 2"), QColor(71, 0, 184)},
        {QT_TRANSLATE_NOOP("QObject", "Blau 3"), QColor(35, 0, 220)},
        {QT_TRANSLATE_NOOP("QObject", "Blau 4"), QColor(35, 35, 220)},
        {QT_TRANSLATE_NOOP("QObject", "Blau 5"), QColor(0, 71, 255)},
        {QT_TRANSLATE_NOOP("QObject", "Blau 6"), QColor(0, 153, 255)},
        {QT_TRANSLATE_NOOP("QObject", "Blau 7"), QColor(0, 184, 255)},
        {QT_TRANSLATE_NOOP("QObject", "Blau 8"), QColor(153, 204, 255)},
        {QT_TRANSLATE_NOOP("QObject", "Türkis 1"), QColor(0, 220, 255)},
        {QT_TRANSLATE_NOOP("QObject", "Türkis 2"), QColor(0, 204, 204)},
        {QT_TRANSLATE_NOOP("QObject", "Türkis 3"), QColor(35, 184, 220)},
        {QT_TRANSLATE_NOOP("QObject", "Türkis 4"), QColor(71, 184, 184)},
        {QT_TRANSLATE_NOOP("QObject", "Türkis 5"), QColor(51, 163, 163)},
        {QT_TRANSLATE_NOOP("QObject", "Türkis 6"), QColor(25, 138, 138)},
        {QT_TRANSLATE_NOOP("QObject", "Türkis 7"), QColor(0, 107, 107)},
        {QT_TRANSLATE_NOOP("QObject", "Türkis 8"), QColor(0, 74, 74)},
        {QT_TRANSLATE_NOOP("QObject", "Grün 1"), QColor(53, 94, 0)},
        {QT_TRANSLATE_NOOP("QObject", "Grün 2"), QColor(92, 133, 38)},
        {QT_TRANSLATE_NOOP("QObject", "Grün 3"), QColor(125, 166, 71)},
        {QT_TRANSLATE_NOOP("QObject", "Grün 4"), QColor(148, 189, 94)},
        {QT_TRANSLATE_NOOP("QObject", "Grün 5"), QColor(0, 174, 0)},
        {QT_TRANSLATE_NOOP("QObject", "Grün 6"), QColor(51, 204, 102)},
        {QT_TRANSLATE_NOOP("QObject", "Grün 7"), QColor(61, 235, 61)},
        {QT_TRANSLATE_NOOP("QObject", "Grün 8"), QColor(35, 255, 35)},
        {QT_TRANSLATE_NOOP("QObject", "Gelb 1"), QColor(230, 255, 0)},
        {QT_TRANSLATE_NOOP("QObject", "Gelb 2"), QColor(255, 255, 153)},
        {QT_TRANSLATE_NOOP("QObject", "Gelb 3"), QColor(255, 255, 102)},
        {QT_TRANSLATE_NOOP("QObject", "Gelb 4"), QColor(230, 230, 76)},
        {QT_TRANSLATE_NOOP("QObject", "Gelb 5"), QColor(204, 204, 0)},
        {QT_TRANSLATE_NOOP("QObject", "Gelb 6"), QColor(179, 179, 0)},
        {QT_TRANSLATE_NOOP("QObject", "Gelb 7"), QColor(128, 128, 25)},
        {QT_TRANSLATE_NOOP("QObject", "Gelb 8"), QColor(102, 102, 0)},
        {QT_TRANSLATE_NOOP("QObject", "Braun 1"), QColor(76, 25, 0)},
        {QT_TRANSLATE_NOOP("QObject", "Braun 2"), QColor(102, 51, 0)},
        {QT_TRANSLATE_NOOP("QObject", "Braun 3"), QColor(128, 76, 25)},
        {QT_TRANSLATE_NOOP("QObject", "Braun 4"), QColor(153, 102, 51)},
        {QT_TRANSLATE_NOOP("QObject", "Orange 1"), QColor(204, 102, 51)},
        {QT_TRANSLATE_NOOP("QObject", "Orange 2"), QColor(255, 102, 51)},
        {QT_TRANSLATE_NOOP("QObject", "Orange 3"), QColor(255, 153, 102)},
        {QT_TRANSLATE_NOOP("QObject", "Orange 4"), QColor(255, 204, 153)},
        {QT_TRANSLATE_NOOP("QObject", "Bordeaux"), QColor(153, 51, 102)},
        {QT_TRANSLATE_NOOP("QObject", "Blassgelb"), QColor(255, 255, 204)},
        {QT_TRANSLATE_NOOP("QObject", "Blassgrün"), QColor(204, 255, 255)},
        {QT_TRANSLATE_NOOP("QObject", "Rosa"), QColor(255, 204, 255)},
        {QT_TRANSLATE_NOOP("QObject", "Dunkellila"), QColor(102, 0, 102)},
        {QT_TRANSLATE_NOOP("QObject", "Lachs"), QColor(255, 128, 128)},
        {QT_TRANSLATE_NOOP("QObject", "Hellblau"), QColor(153, 153, 255)},
        {QT_TRANSLATE_NOOP("QObject", "Seeblau"), QColor(0, 102, 204)},
    };
    for (int i = 0; i < paletteSize; ++i) {
        paletteTable[i].color = entries[i].color;
        paletteTable[i].name = QObject::tr(entries[i].name);
    }
}

bool PvColor::isNoColor(const QColor &c)
{
    return Pv::sameRgb(c, Pv::noColor);
}

// Linear search by distance in lightness. For 95 the grey 102 wins with a distance of 7, ahead of
// 76 with 19. For 89 both are 13 away, and 76 is returned because it comes first in the table.
QColor PvColor::nearestGrey(int lightness)
{
    int best = 0;
    // Larger than any distance between two lightness values of 0 to 255, so the first grey met
    // always becomes the candidate.
    int smallest = 100000;
    for (int i = 0; i < paletteSize; ++i) {
        const QColor &c = paletteTable[i].color;
        // Leaves out tinted entries such as Blaugrau (230, 230, 255), whose saturation is 25;
        // black and white have saturation 0 and take part as greys.
        if (c.saturation() >= 10)
            continue;
        const int d = std::abs(lightness - c.lightness());
        if (d < smallest) {
            smallest = d;
            best = i;
        }
    }
    return paletteTable[best].color;
}

// Any style except Qt::NoBrush yields the brush's own colour. With noneAsNoColor false an empty
// brush becomes black and can no longer be told from a black one, so passing the result to
// brushFromColor would turn no fill into a black fill.
QColor PvColor::colorFromBrush(const QBrush &brush, bool noneAsNoColor)
{
    if (brush.style() != Qt::NoBrush)
        return brush.color();
    return noneAsNoColor ? Pv::noColor : QColor(Qt::black);
}

QBrush PvColor::brushFromColor(const QColor &c)
{
    // Checked first because the sentinel is itself a colour value and would otherwise be painted
    // as a solid fill.
    if (isNoColor(c))
        return QBrush(Qt::NoBrush);
    return QBrush(c, Qt::SolidPattern);
}

QColor PvColor::disabledGrey(const QColor &c)
{
    // The weights 11, 16 and 5 add up to 32, so a pure grey keeps its value before the clamp. The
    // limits hold the result between 140 and 220: red (255, 0, 0) gives 87 and is raised to 140,
    // yellow (255, 255, 0) gives 215 and stays, white gives 255 and is lowered to 220.
    const int g = qBound(140, (11 * c.red() + 16 * c.green() + 5 * c.blue()) / 32, 220);
    return QColor(g, g, g, c.alpha());
}
