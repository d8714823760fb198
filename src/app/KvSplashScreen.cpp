/*
 * Paints a picture with text lines over it and pushes each change onto the screen itself, so
 * progress shows even while the caller is busy and no event loop runs. Setting a layout or a text
 * ends in refresh, which repaints at once and then processes pending events. Layouts and texts
 * share one map keyed by line number, so a line needs its layout before a text can be set on it.
 */
#include "KvSplashScreen.h"

#include "KvMessageBox.h"

#include <QApplication>
#include <QDebug>
#include <QPainter>
#include <QScreen>
#include <QThread>

KvSplashScreen::KvSplashScreen(const QPixmap &picture, const QRect &area,
                               const QMap<int, MessageLayout> &layouts)
    : QFrame(nullptr, Qt::Widget | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_picture(picture)
{
    // Installed on the application object, the filter sees the events of other widgets too, which
    // is how eventFilter notices a message box.
    qApp->installEventFilter(this);
    for (auto it = layouts.cbegin(); it != layouts.cend(); ++it)
        setMessageLayout(it.key(), it.value());
    minimumVisibleTime = 3000;
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(m_picture.size());
    m_elapsed.start();
    // Half of the free space goes to each side: a picture 400 wide in an area 1920 wide that
    // starts at 0 lands at x = 760.
    move(area.left() + (area.width() - m_picture.width()) / 2,
         area.top() + (area.height() - m_picture.height()) / 2);
}

KvSplashScreen::~KvSplashScreen()
{
    // Events go on meanwhile, so the program stays alive while the picture is kept up.
    while (m_elapsed.elapsed() < minimumVisibleTime) {
        repaint();
        QCoreApplication::processEvents();
        qApp->removeEventFilter(this);
        QThread::msleep(50);
    }
    m_picture = QPixmap();
    m_lines.clear();
}

QFont KvSplashScreen::defaultFont()
{
    int dpi = 96;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dpi = qMax(1, qRound(screen->physicalDotsPerInchX()));
    // Integer division: 768 / 96 gives 8 points and 768 / 192 gives 4. Above 768 dpi it gives 0,
    // which is no valid font size, so 1 is the floor.
    return QFont(QStringLiteral("Sans-Serif"), qMax(1, 768 / dpi));
}

void KvSplashScreen::setMessageLayout(int line, const MessageLayout &layout)
{
    m_lines[line].layout = layout;
    refresh();
}

void KvSplashScreen::showMessage(const int line, const QString &text)
{
    // A lookup with operator[] would create the unknown line instead of reporting it.
    auto it = m_lines.find(line);
    if (it == m_lines.end()) {
        qWarning() << "Message-line " << line << " does not exist!";
        return;
    }
    it->text = text;
    refresh();
}

void KvSplashScreen::refresh()
{
    repaint();
    QCoreApplication::processEvents();
}

void KvSplashScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
    for (const MessageLine &line : qAsConst(m_lines)) {
        painter.setPen(line.layout.color);
        painter.setFont(line.layout.font);
        painter.drawText(QRect(line.layout.x, line.layout.y, width(), height()),
                         line.layout.flags, line.text);
    }
}

bool KvSplashScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (!isHidden() && event->type() == KvMessageBox::BoxRunning)
        hide();
    // The event is only observed; the base class returns false, so it still reaches its receiver.
    return QFrame::eventFilter(watched, event);
}
