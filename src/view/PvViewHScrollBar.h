#pragma once

#include <QScrollBar>

class PvViewEdit;

// The edit view's horizontal scroll bar. It is at least 20 pixels high, so that the page and
// layer controls the main window puts beside it fit; where that is taller than the style's
// scroll bar, the space around the bar is filled with the button colour.
class PvViewHScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit PvViewHScrollBar(PvViewEdit *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int barHeight() const;
};
