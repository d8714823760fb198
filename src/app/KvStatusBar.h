#pragma once

#include <QPixmap>
#include <QStatusBar>

class QLabel;
class QTimer;

// The main window's status bar: one message at a time in a label of its own, with an optional
// icon in front and an optional time-out (milliseconds; 0 or less keeps the message). A plain
// message hides every other widget of the bar; bringing them back is the owner's work.
class KvStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit KvStatusBar(QWidget *parent = nullptr);
    ~KvStatusBar() override;

    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *messageLabel() const { return m_messageLabel; }
    // Every widget of the bar but the size grip goes; the message label shows.
    void hideWidgetsForMessage();

public slots:
    void showMessage(const QString &text, int timeout = 0);
    void showIconMessage(const QString &text, const QPixmap &icon, int timeout = 0);
    void showInfoMessage(const QString &text, int timeout = 0);
    void showWarningMessage(const QString &text, int timeout = 0);
    void clearMessage();

private:
    void setText(const QString &text, int timeout);

    QLabel *m_iconLabel;
    QLabel *m_messageLabel;
    QTimer *m_clearTimer = nullptr;
};
