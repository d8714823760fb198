#include "Icon_button.h"

#include <QAction>
#include <QPainter>

Icon_button::Icon_button(QAction *action, QWidget *parent)
    : QAbstractButton(parent)
{
    setIconSize(QSize(16, 16));
    if (action) {
        // Only a hidden action is copied here: showing waits for the parent, so that a button
        // made before its window does not appear as a window of its own.
        if (!action->isVisible())
            setVisible(false);
        copy_from(action);
        connect(action, &QAction::changed, this, &Icon_button::update_button);
        connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
    }
}

QSize Icon_button::sizeHint() const
{
    return iconSize();
}

void Icon_button::update_button()
{
    if (const auto *action = qobject_cast<const QAction *>(sender())) {
        setVisible(action->isVisible());
        copy_from(action);
    }
}

void Icon_button::copy_from(const QAction *action)
{
    setEnabled(action->isEnabled());
    setIcon(action->icon());
    setToolTip(action->toolTip());
}

void Icon_button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : isDown() ? QIcon::Selected : QIcon::Normal;
    icon().paint(&painter, rect(), Qt::AlignCenter, mode, isChecked() ? QIcon::On : QIcon::Off);
}
