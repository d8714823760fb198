#pragma once

#include <QTabWidget>

class PvToolBarTabWidgetStyle;

// The tab widget of a tab tool bar (the Style and Geometry bars): flat tabs of 16-pixel icons on
// a compact frame, drawn by a style of its own over "Fusion" whatever the program's style is.
class PvToolBarTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit PvToolBarTabWidget(QWidget *parent = nullptr);
    ~PvToolBarTabWidget() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PvToolBarTabWidgetStyle *m_style = nullptr;
};
