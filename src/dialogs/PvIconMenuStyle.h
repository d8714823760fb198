#pragma once

#include <QProxyStyle>

// The style of menus whose entries carry large preview pictures: the small-icon size is 98
// pixels, every other metric the application style's. One instance serves the whole program.
class PvIconMenuStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Created on first use and kept until the process ends.
    static PvIconMenuStyle *instance();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    PvIconMenuStyle();
};
