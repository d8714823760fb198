/*
 * Shows messages in two labels of its own instead of QStatusBar's temporary text. The public
 * variants all lead to show_text(), which sets the text and replaces any running timer. The
 * timer's time-out runs clearMessage(). clear_timer is null whenever no time-out is pending, and
 * both methods rely on that.
 */
#include "Kv_statusbar.h"

#include "PvPictureFiles.h"

#include <QLabel>
#include <QSizeGrip>
#include <QTimer>

Kv_statusbar::Kv_statusbar(QWidget *parent)
    : QStatusBar(parent), icon_label(new QLabel(this)), message_label(new QLabel(this))
{
    icon_label->setObjectName(QStringLiteral("icon_label"));
    message_label->setObjectName(QStringLiteral("message_label"));
    addWidget(icon_label);
    addWidget(message_label);
    icon_label->hide();
}

QString Kv_statusbar::message() const
{
    // The text as displayed: line breaks have become blanks, and it is empty after clearMessage().
    return message_label->text();
}

void Kv_statusbar::showMessage(QString text, int timeout)
{
    const bool keepGrip = isSizeGripEnabled();
    // Both labels are direct children and are hidden too; show_text() brings back the message
    // label, while the icon stays hidden.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!(keepGrip && qobject_cast<QSizeGrip *>(child)))
            child->hide();
    }
    show_text(text, timeout);
}

void Kv_statusbar::showMessage(QString text)
{
    showMessage(text, 0);
}

void Kv_statusbar::show_icon_message(QString text, QPixmap icon, int timeout)
{
    // Unlike showMessage(), this leaves the bar's other widgets as they are.
    icon_label->setPixmap(icon);
    icon_label->show();
    show_text(text, timeout);
}

void Kv_statusbar::show_icon_message(QString text, QPixmap icon)
{
    show_icon_message(text, icon, 0);
}

void Kv_statusbar::show_info_message(QString text, int timeout)
{
    show_icon_message(text, Pv::picturePixmap(QStringLiteral(":/icons/resources/information.png")), timeout);
}

void Kv_statusbar::show_info_message(QString text)
{
    show_info_message(text, 0);
}

void Kv_statusbar::show_warning_message(QString text, int timeout)
{
    show_icon_message(text, Pv::picturePixmap(QStringLiteral(":/icons/resources/warning16.png")), timeout);
}

void Kv_statusbar::show_warning_message(QString text)
{
    show_warning_message(text, 0);
}

void Kv_statusbar::clearMessage()
{
    icon_label->hide();
    if (clear_timer) {
        // This may run inside the timer's own time-out.
        clear_timer->deleteLater();
        clear_timer = nullptr;
    }
    message_label->clear();
    reformat();
}

void Kv_statusbar::show_text(const QString &text, int timeout)
{
    // Works on a copy, since replace() changes the string in place. The bar has one line, so a
    // break becomes a blank.
    message_label->setText(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    message_label->show();
    message_label->resize(message_label->minimumSizeHint().width(), message_label->height());
    if (clear_timer) {
        // A pending time-out of the old message must not clear the new one.
        clear_timer->stop();
        disconnect(clear_timer, &QTimer::timeout, this, &Kv_statusbar::clearMessage);
        clear_timer->deleteLater();
        clear_timer = nullptr;
    }
    // A negative time-out acts like 0: no timer is made and the message stays.
    if (timeout > 0) {
        clear_timer = new QTimer(this);
        clear_timer->setSingleShot(true);
        connect(clear_timer, &QTimer::timeout, this, &Kv_statusbar::clearMessage);
        clear_timer->start(timeout);
    }
    reformat();
}
