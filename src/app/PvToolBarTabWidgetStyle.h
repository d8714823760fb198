#pragma once

#include <QProxyStyle>

// Flat, slightly rounded tabs on a compact frame for the tab tool bars, over Qt's "Fusion" style
// (which it takes and owns as its base).
class PvToolBarTabWidgetStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit PvToolBarTabWidgetStyle(QStyle *base);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
};
