#pragma once

#include <QTabBar>

// The tab bar of a tab tool bar; a double click on it is the owning bar's doubleClicked().
class PvToolBarTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit PvToolBarTabBar(QWidget *parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
