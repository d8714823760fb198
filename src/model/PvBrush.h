#pragma once

#include "PvStyle.h"

#include <QColor>
#include <QtGlobal>

class QBrush;

// The fill attribute of every closed item. Only the fields of the current style are used; the
// others keep their values so that switching styles back and forth restores them. Code 0 and the
// sentinels of PvStyle.h mark a field undefined, as for the pen.
class PvBrush
{
public:
    enum BrushStyle : qint32 {
        UndefinedFill = 0,
        NoFill = 1,
        SolidFill = 2,
        PatternFill = 3,
        GradientFill = 4,
        TextureFill = 5
    };
    // 8 x 8 hatch images; their opaque black pixels are the lines.
    enum PatternStyle : qint32 {
        UndefinedPattern = 0,
        HorPattern = 1,
        VerPattern,
        CrossPattern,
        BDiagPattern,
        FDiagPattern,
        DiagCrossPattern,
        Dense8Pattern,
        Dense7Pattern,
        Dense6Pattern,
        Dense5Pattern,
        Dense4Pattern,
        Dense3Pattern,
        Dense2Pattern,
        Dense1Pattern = 14
    };
    enum GradientDirection : qint32 {
        UndefinedDirection = 0,
        HorizontalGradient = 1,
        VerticalGradient = 2,
        DiagonalGradient = 3,     // top left to bottom right
        AntiDiagonalGradient = 4, // top right to bottom left
        RadialGradient = 5,
        ConicalGradient = 6
    };
    // Direction d owns the codes 4d-3 .. 4d; adding SwappedColors to a code swaps its colours.
    enum GradientStyle : qint32 { UndefinedGradient = 0, SwappedColors = 100 };
    enum TextureStyle : qint32 { UndefinedTexture = 0, FirstTexture = 1, LastTexture = 32 };

    PvBrush();
    explicit PvBrush(const QColor &color);

    bool operator!=(const PvBrush &other) const;

    void setColorUnlessNone(const QColor &c);

    int gradientDirection() const;
    // Position 0..7 in the direction's order 4d-3, 4d-3+100, 4d-2, 4d-2+100, ...
    int gradientVariant() const;
    void setGradientDirection(int d);
    void setFillCode(int code);

    // A one-colour gradient: bkColor is then a grey of alpha 128 whose red value is the lightness
    // of the second stop, which keeps the hue and saturation of color.
    bool isSingleColor() const;
    void setSingleColor(bool singleColor);
    void convertGreyToSingleColor();

    // Served from process-wide caches that own the brushes; null when nothing is painted. The
    // scale is not part of the keys: whoever paints at another scale clears the caches around it.
    const QBrush *cachedBrush(int scale) const;
    QBrush toQBrush() const;
    static void clearCache();

    // Single colours standing for a hatch or a texture, for outputs that cannot fill with them.
    QColor patternColor() const;
    QColor textureColor() const;

    void normalize();
    void apply(const PvBrush &change);
    void merge(const PvBrush &other);

    BrushStyle style = NoFill;
    PatternStyle pattern = FDiagPattern;
    GradientStyle gradient = GradientStyle(1);
    TextureStyle texture = FirstTexture;
    QColor color = QColor(Qt::black); // its alpha is the fill's transparency for every style
    QColor bkColor = Pv::noColor;     // hatch background, second gradient colour or lightness marker
};
