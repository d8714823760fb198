// Draws the compiled-in hatch patterns and fill textures into a folder.
// Patterns are 8 x 8 bit masks: opaque black pixels are hatch lines, every other pixel is white.
// Textures are 128 x 128 tiles drawn from seeded noise, so every build produces the same bytes.
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtMath>
#include <cstdio>

namespace {

struct Pattern
{
    const char *name;
    unsigned char rows[8];
};

const Pattern patterns[] = {
    {"Hor", {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"Ver", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
    {"Cross", {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
    {"BDiag", {0x10, 0x20, 0x40, 0x80, 0x01, 0x02, 0x04, 0x08}},
    {"FDiag", {0x08, 0x04, 0x02, 0x01, 0x80, 0x40, 0x20, 0x10}},
    {"DiagCross", {0x18, 0x24, 0x42, 0x81, 0x81, 0x42, 0x24, 0x18}},
    {"Dense8", {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"Dense7", {0x88, 0x00, 0x00, 0x00, 0x88, 0x00, 0x00, 0x00}},
    {"Dense6", {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
    {"Dense5", {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00}},
    {"Dense4", {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {"Dense3", {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF}},
    {"Dense2", {0x77, 0xFF, 0xFF, 0xFF, 0x77, 0xFF, 0xFF, 0xFF}},
    {"Dense1", {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
};

enum Kind { Marble, Wood, Speckle, Weave, Paper, Glass, Grain, Brick, Drops, Grass, Plastic, Mesh, Flowers, Fossil, Corrugated };

struct Texture
{
    const char *name;
    Kind kind;
    QRgb base;
    QRgb accent;
    unsigned seed;
};

const Texture textures[] = {
    {"WhiteMarble", Marble, 0xf2f0ec, 0x9a9a9e, 1},
    {"GreenMarble", Marble, 0x2f6b4f, 0xc8e0d0, 2},
    {"BrownMarble", Marble, 0x8a5a3c, 0xe0c8a8, 3},
    {"BlackWalnut", Wood, 0x3a2618, 0x1e130b, 4},
    {"Walnut", Wood, 0x7a5032, 0x4e3120, 5},
    {"Oak", Wood, 0xc29a62, 0x8e6a3c, 6},
    {"Cork", Speckle, 0xb8875a, 0x6e4a2a, 7},
    {"Tissue", Weave, 0xe8e2d8, 0xc8c0b4, 8},
    {"Linen", Weave, 0xd8ccb4, 0xb0a288, 9},
    {"BlueCotton", Weave, 0x4a6ea8, 0x2c4c80, 10},
    {"SilkPaper", Paper, 0xf4f0e6, 0xdcd6c8, 11},
    {"PinkSilkPaper", Paper, 0xf4d0d8, 0xdcaebc, 12},
    {"ResyclingPaper", Paper, 0xcfc8b8, 0x9e9684, 13},
    {"NewsPaper", Paper, 0xdedad0, 0x8a8a88, 14},
    {"LetterPaper", Paper, 0xfafaf6, 0xe4e4dc, 15},
    {"PaperBag", Paper, 0xb89a6a, 0x8e7448, 16},
    {"Pergament", Paper, 0xe8d8a8, 0xc0a870, 17},
    {"Papyrus", Weave, 0xd8c48c, 0xa89058, 18},
    {"Glas1", Glass, 0xbcd8e4, 0xffffff, 19},
    {"Glas2", Glass, 0x9cc8b4, 0xeaffff, 20},
    {"Glas3", Glass, 0xc4c4dc, 0xffffff, 21},
    {"Sand", Grain, 0xd8c090, 0xa88c5c, 22},
    {"Granite", Grain, 0x8c8480, 0x302c2c, 23},
    {"Bricking", Brick, 0xa84a30, 0xd0c8bc, 24},
    {"NaturalBricking", Brick, 0x9c7c5c, 0x5c5048, 25},
    {"WaterDrops", Drops, 0x6c9cc8, 0xe0f0ff, 26},
    {"Gras", Grass, 0x3c7c28, 0x9cd060, 27},
    {"RedPlastic", Plastic, 0xc02020, 0xff8080, 28},
    {"PurpleMesh", Mesh, 0x6c3c8c, 0x2c1040, 29},
    {"FlowerBouqet", Flowers, 0x3c6c30, 0xe05070, 30},
    {"FishFossil", Fossil, 0xc8b898, 0x7c6c50, 31},
    {"CorrugatetIron", Corrugated, 0x9ca4a8, 0x5c6468, 32},
};

const int tileSize = 128;

// Small deterministic hash-based value noise that tiles with the given period.
double lattice(unsigned seed, int x, int y, int period)
{
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    unsigned h = seed * 374761393u + unsigned(x) * 668265263u + unsigned(y) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFF) / 65535.0;
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

double noise(unsigned seed, double x, double y, int period)
{
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = smooth(x - x0);
    const double fy = smooth(y - y0);
    const double a = lattice(seed, x0, y0, period);
    const double b = lattice(seed, x0 + 1, y0, period);
    const double c = lattice(seed, x0, y0 + 1, period);
    const double d = lattice(seed, x0 + 1, y0 + 1, period);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Fractal sum over octaves; every octave tiles within the 128-pixel tile.
double fbm(unsigned seed, double x, double y, int octaves = 4)
{
    double sum = 0.0;
    double amplitude = 0.5;
    int period = 4;
    double scale = period / double(tileSize);
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * noise(seed + unsigned(i) * 101u, x * scale, y * scale, period);
        amplitude *= 0.5;
        period *= 2;
        scale *= 2.0;
    }
    return sum / (1.0 - std::pow(0.5, octaves));
}

QRgb mix(QRgb a, QRgb b, double t)
{
    t = qBound(0.0, t, 1.0);
    return qRgb(int(qRed(a) + (qRed(b) - qRed(a)) * t), int(qGreen(a) + (qGreen(b) - qGreen(a)) * t),
                int(qBlue(a) + (qBlue(b) - qBlue(a)) * t));
}

double value(const Texture &t, int x, int y)
{
    const double n = fbm(t.seed, x, y);
    switch (t.kind) {
    case Marble:
        return std::pow(std::abs(std::sin((x + y) * M_PI / 64.0 + n * 8.0)), 0.25) < 0.6 ? 0.9 : n * 0.35;
    case Wood: {
        const double rings = std::sin((y + n * 40.0) * M_PI / 8.0);
        return 0.5 + 0.5 * rings * (0.6 + 0.4 * n);
    }
    case Speckle:
        return lattice(t.seed, x, y, tileSize) > 0.82 ? 1.0 : n * 0.5;
    case Weave: {
        const bool warp = ((x / 4) + (y / 4)) % 2 == 0;
        const double thread = warp ? std::abs(std::sin(x * M_PI / 4.0)) : std::abs(std::sin(y * M_PI / 4.0));
        return 0.7 * (1.0 - thread) + 0.3 * n;
    }
    case Paper:
        return 0.6 * n + 0.4 * lattice(t.seed, x, y, tileSize) * (lattice(t.seed + 7, x / 3, y / 3, tileSize / 3 + 1) > 0.9 ? 1.0 : 0.2);
    case Glass:
        return std::pow(n, 3.0);
    case Grain:
        return 0.5 * lattice(t.seed, x, y, tileSize) + 0.5 * n;
    case Brick: {
        const int row = y / 16;
        const int shift = (row % 2) * 16;
        const bool mortar = (y % 16) < 2 || ((x + shift) % 32) < 2;
        return mortar ? 1.0 : 0.25 * n;
    }
    case Drops: {
        double best = 1.0;
        for (int i = 0; i < 24; ++i) {
            const double cx = lattice(t.seed, i, 0, 64) * tileSize;
            const double cy = lattice(t.seed, i, 1, 64) * tileSize;
            const double r = 4.0 + lattice(t.seed, i, 2, 64) * 8.0;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const double d = std::hypot(x - cx - dx * tileSize, y - cy - dy * tileSize) / r;
                    best = std::min(best, d);
                }
        }
        return best < 1.0 ? 1.0 - best : 0.2 * n;
    }
    case Grass:
        return std::abs(std::sin(x * M_PI / 3.0 + n * 12.0)) * (0.5 + 0.5 * n);
    case Plastic:
        return 0.3 * n + 0.7 * std::pow(std::max(0.0, std::sin((x - y) * M_PI / 128.0)), 8.0);
    case Mesh:
        return (x % 8 < 2 || y % 8 < 2) ? 1.0 : 0.2 * n;
    case Flowers: {
        const double petals = lattice(t.seed, x / 8, y / 8, tileSize / 8);
        const double cx = (x % 8) - 3.5;
        const double cy = (y % 8) - 3.5;
        return (petals > 0.6 && cx * cx + cy * cy < 10.0) ? 1.0 : 0.3 * n;
    }
    case Fossil: {
        const double cx = x - 64.0;
        const double cy = (y - 64.0) * 2.2;
        const double body = std::sqrt(cx * cx + cy * cy);
        const bool bone = body < 48.0 && std::abs(std::sin(x * M_PI / 6.0)) > 0.85;
        return bone ? 1.0 : 0.4 * n;
    }
    case Corrugated:
        return 0.5 + 0.4 * std::sin(x * M_PI / 8.0) + 0.1 * n;
    }
    return n;
}

bool writePatterns(const QString &dir)
{
    QDir().mkpath(dir);
    for (const Pattern &p : patterns) {
        QImage image(8, 8, QImage::Format_ARGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                image.setPixel(x, y, (p.rows[y] & (0x80 >> x)) ? 0xFF000000 : 0xFFFFFFFF);
        if (!image.save(dir + QLatin1Char('/') + QLatin1String(p.name) + QStringLiteral(".png"), "PNG"))
            return false;
    }
    return true;
}

bool writeTextures(const QString &dir)
{
    QDir().mkpath(dir);
    for (const Texture &t : textures) {
        QImage image(tileSize, tileSize, QImage::Format_RGB32);
        for (int y = 0; y < tileSize; ++y)
            for (int x = 0; x < tileSize; ++x)
                image.setPixel(x, y, mix(t.base, t.accent, value(t, x, y)));
        if (!image.save(dir + QLatin1Char('/') + QLatin1String(t.name) + QStringLiteral(".jpg"), "JPG", 90))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pvresgen <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!writePatterns(out + QStringLiteral("/pattern")) || !writeTextures(out + QStringLiteral("/textures"))) {
        std::fprintf(stderr, "pvresgen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
