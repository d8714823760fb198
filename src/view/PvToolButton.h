#pragma once

#include <QToolButton>

// A tool button that draws a small down arrow to the right of its icon, the mark of a button
// that opens a choice (the Style tool bar's drop-down buttons).
class PvToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit PvToolButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
