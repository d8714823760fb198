#pragma once

#include <QAbstractButton>

class QAction;

// A flat button that shows nothing but the icon of its action and follows the action's
// visibility, enabled state, icon and tool tip; a click triggers the action.
class Icon_button : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Icon_button(QAction *action, QWidget *parent = nullptr);

    QSize sizeHint() const override;

public slots:
    void update_button();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Everything but the visibility.
    void copy_from(const QAction *action);
};
