#pragma once

#include <QProxyStyle>

// The style of the whole program: the style Qt chose (the desktop's, or the one given on the
// command line), unchanged but for one thing. Every tool bar makes a button for the actions
// that do not fit, and Qt gives it the style's extension icon, read from three picture files,
// although the button shows only when a bar is too short for its actions. Here that icon reads
// its pictures when the button is first drawn: the window makes twenty bars at start-up.
class PvApplicationStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Takes over base, which may be the application's current style.
    explicit PvApplicationStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
