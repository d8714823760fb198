#pragma once

#include <QDockWidget>

// A dock widget that is held to a maximum width while docked and may grow freely while it floats,
// as a window of its own with the usual title-bar buttons.
class K_dock_widget : public QDockWidget
{
    Q_OBJECT
public:
    // dockedWidth: the maximum width while docked, in pixels.
    explicit K_dock_widget(const QString &title, QWidget *parent = nullptr, int dockedWidth = QWIDGETSIZE_MAX);

public slots:
    void change_floating_state();
    void showMaximized();
    void onTopLevelChanged(bool isTopLevel);

private:
    int docked_maximum_width;
};
