#pragma once

#include <QScrollBar>

// The edit view's vertical scroll bar: the style's width, no keyboard focus.
class PvViewVScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit PvViewVScrollBar(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
