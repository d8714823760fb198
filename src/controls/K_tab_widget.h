#pragma once

#include <QTabWidget>

// A tab widget whose tabs are closed by numbered buttons of the owner: each button's text is the
// index of the tab it closes.
class K_tab_widget : public QTabWidget
{
    Q_OBJECT
public:
    explicit K_tab_widget(QWidget *parent = nullptr);

signals:
    void tab_is_about_to_close(int index);

public slots:
    void emit_close_tab_signal();
};
