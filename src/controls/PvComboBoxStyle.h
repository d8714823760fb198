#pragma once

#include <QProxyStyle>
#include <QStyleOptionComboBox>

// The one button style of every property combo box, a proxy over Fusion. It paints the button
// panel without the hover look, and caches every state's picture, so only a new combination is
// drawn again. Created by the first PvComboBox and never deleted.
class PvComboBoxStyle : public QProxyStyle
{
public:
    PvComboBoxStyle();

    // The process-wide instance; made on the first call.
    static PvComboBoxStyle *instance();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    // The cache key of a button picture: state, direction, active sub-controls, palette and size,
    // each written least significant byte first, low nibble first, then the flags.
    static QString cacheKey(const QStyleOptionComboBox &option);
};
