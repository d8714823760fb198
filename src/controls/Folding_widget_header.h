#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

// The title row of a folding widget, with the button that folds it. The expanded state is the
// one it starts in.
class Folding_widget_header : public QFrame
{
    Q_OBJECT
public:
    explicit Folding_widget_header(const QString &title, QWidget *parent = nullptr);

    bool is_expanded() const { return expanded; }
    QToolButton *button() const { return tool_button; }
    void set_title(const QString &title);

signals:
    // For the owner; the button does not emit it.
    void change_visibilty();

private slots:
    void button_pressed();

private:
    void show_state();

    QLabel *title_label;
    QToolButton *tool_button;
    bool expanded = true;
};
