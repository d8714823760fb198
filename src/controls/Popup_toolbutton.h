#pragma once

#include <QList>
#include <QToolButton>

class QAction;
class QMenu;

// A tool button whose pop-up is a small tool bar of its actions, laid out like the tool bar the
// button stands in.
class Popup_toolbutton : public QToolButton
{
    Q_OBJECT
public:
    Popup_toolbutton(const QList<QAction *> &actions, QWidget *parent = nullptr);

    QMenu *popup() const { return popup_menu; }

public slots:
    void update_orientation(bool floated);

private:
    QList<QAction *> actions;
    QMenu *popup_menu;
};
