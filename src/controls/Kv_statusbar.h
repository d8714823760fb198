#pragma once

#include <QPixmap>
#include <QStatusBar>

class QLabel;
class QTimer;

// A status bar for one message at a time, optionally with an icon before it. A time-out in
// milliseconds clears the message; 0 keeps it until the next one. A plain message hides the
// bar's other widgets; they stay hidden until their owner shows them again.
class Kv_statusbar : public QStatusBar
{
    Q_OBJECT
public:
    explicit Kv_statusbar(QWidget *parent = nullptr);

    QString message() const;

public slots:
    void showMessage(QString text, int timeout);
    void showMessage(QString text);
    void show_icon_message(QString text, QPixmap icon, int timeout);
    void show_icon_message(QString text, QPixmap icon);
    void show_info_message(QString text, int timeout);
    void show_info_message(QString text);
    void show_warning_message(QString text, int timeout);
    void show_warning_message(QString text);
    void clearMessage();

private:
    void show_text(const QString &text, int timeout);

    QLabel *icon_label;
    QLabel *message_label;
    QTimer *clear_timer = nullptr;
};
