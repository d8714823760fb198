// The character map's rebuild for a new font: PvCharWidget::setFont tests the 65 504 code points
// from U+0020 against its script table and the font, beside a plain loop of QFontMetrics::inFont
// over the same code points with the same font. Each run passes a font the grid has not shown
// last, so every run rebuilds; the two kinds alternate, after one warm-up of each. Run it
// offscreen or under Xvfb (QT_QPA_PLATFORM=offscreen bench/bench_charmap).
#include "PvCharWidget.h"
#include "PvResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int runs = 15;

PvFont fontOfRun(int run)
{
    PvFont font;
    font.pixelSize = 12.0f + float(run % 4);
    return font;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The same display font the grid makes, asked about every code point without a filter.
double plainLoop(const PvFont &font, int &found)
{
    QFont qfont = font.toQFont();
    qfont.setHintingPreference(QFont::PreferNoHinting);
    QElapsedTimer timer;
    timer.start();
    const QFontMetrics metrics(qfont);
    found = 0;
    for (int cp = 0x20; cp <= 0xFFFF; ++cp)
        found += metrics.inFont(QChar(cp)) ? 1 : 0;
    return timer.nsecsElapsed() / 1e6;
}

double rebuild(PvCharWidget &grid, const PvFont &font)
{
    QElapsedTimer timer;
    timer.start();
    const bool rebuilt = grid.setFont(font);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!rebuilt)
        std::fprintf(stderr, "the grid did not rebuild\n");
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Pv::registerResources();

    PvCharWidget grid;
    int found = 0;
    plainLoop(fontOfRun(0), found);
    rebuild(grid, fontOfRun(0));

    std::vector<double> rebuilds;
    std::vector<double> loops;
    for (int run = 1; run <= runs; ++run) {
        const PvFont font = fontOfRun(run);
        rebuilds.push_back(rebuild(grid, font));
        loops.push_back(plainLoop(font, found));
    }
    const double r = median(rebuilds);
    const double l = median(loops);
    std::printf("character map rebuild for a new font, 65504 code points, median of %d runs\n", runs);
    std::printf("  PvCharWidget::setFont          %8.2f ms  (%d characters listed)\n", r,
                int(grid.characters().size()));
    std::printf("  plain QFontMetrics::inFont loop %7.2f ms  (%d code points in the font)\n", l, found);
    std::printf("  ratio rebuild / plain loop      %7.2f\n", l > 0 ? r / l : 0.0);
    return 0;
}
