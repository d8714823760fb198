#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QFrame>
#include <QMap>
#include <QPixmap>
#include <QRect>
#include <QString>

// A frameless, always-on-top picture window with numbered text lines, shown while the main
// window is built. Deleting it waits (processing events) until it has been visible for the
// minimum time; a message box hides it for good, so that it never covers the box.
class KvSplashScreen : public QFrame
{
public:
    // Where and how one line is drawn: the offsets move the widget-sized text rectangle, so a
    // negative x offset with right alignment keeps that many pixels free at the right edge.
    struct MessageLayout
    {
        int x = 0;
        int y = 0;
        QFont font = defaultFont();
        QColor color = Qt::black;
        int flags = Qt::AlignLeft;
    };

    // The picture is centred in area; the window is not shown.
    KvSplashScreen(const QPixmap &picture, const QRect &area,
                   const QMap<int, MessageLayout> &layouts);
    ~KvSplashScreen() override;

    // Creates or re-lays a line; an existing line keeps its text, a new one starts empty.
    void setMessageLayout(int line, const MessageLayout &layout);
    // Replaces the text of an existing line; an unknown line is only reported in the log.
    void showMessage(const int line, const QString &text);

    // Milliseconds the splash screen stays at least, counted from its construction.
    int minimumVisibleTime = 3000;

    // "Sans-Serif" at 8 points on a 96-dpi screen, scaled to the screen's physical dpi.
    static QFont defaultFont();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct MessageLine
    {
        QString text;
        MessageLayout layout;
    };
    void refresh();

    QPixmap m_picture;
    QMap<int, MessageLine> m_lines;
    QElapsedTimer m_elapsed;
};
