/*
 * Shows one message at a time through setText, where the message slots meet: it fills the label,
 * replaces the clearing timer and lets the base class arrange the widgets anew. A plain message
 * first hides the other widgets, while the icon variants put a picture in front and leave the rest
 * of the bar alone. When the timer fires, clearMessage removes icon, timer and text.
 */
#include "KvStatusBar.h"

#include "PvPictureFiles.h"

#include <QLabel>
#include <QSizeGrip>
#include <QTimer>

KvStatusBar::KvStatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_iconLabel(new QLabel(this))
    , m_messageLabel(new QLabel(this))
{
    m_messageLabel->setOpenExternalLinks(true);
    m_iconLabel->hide();
    addWidget(m_iconLabel);
    addWidget(m_messageLabel);
}

KvStatusBar::~KvStatusBar()
{
    delete m_clearTimer;
    delete m_iconLabel;
    delete m_messageLabel;
}

void KvStatusBar::showMessage(const QString &text, int timeout)
{
    hideWidgetsForMessage();
    setText(text, timeout);
}

void KvStatusBar::hideWidgetsForMessage()
{
    // The search is recursive and also finds the bar's own two labels, so the message label has to
    // be shown again after the loop.
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (isSizeGripEnabled() && qobject_cast<QSizeGrip *>(widget))
            continue;
        widget->hide();
    }
    m_messageLabel->show();
}

void KvStatusBar::showIconMessage(const QString &text, const QPixmap &icon, int timeout)
{
    m_iconLabel->setPixmap(icon);
    m_iconLabel->show();
    setText(text, timeout);
}

void KvStatusBar::showInfoMessage(const QString &text, int timeout)
{
    showIconMessage(text, Pv::picturePixmap(QStringLiteral(":/icons/resources/information.png")), timeout);
}

void KvStatusBar::showWarningMessage(const QString &text, int timeout)
{
    showIconMessage(text, Pv::picturePixmap(QStringLiteral(":/icons/resources/warning16.png")), timeout);
}

void KvStatusBar::clearMessage()
{
    m_iconLabel->hide();
    if (m_clearTimer) {
        // This slot may be running inside the timer's own timeout signal, so the timer must
        // outlive the call; a plain delete would destroy the sender while it is still emitting.
        m_clearTimer->deleteLater();
        m_clearTimer = nullptr;
    }
    m_messageLabel->clear();
    hideOrShow();
}

// Every message replaces the timer of the one before, so an earlier time-out never clears a
// later message.
void KvStatusBar::setText(const QString &text, int timeout)
{
    m_messageLabel->setText(text);
    m_messageLabel->resize(m_messageLabel->minimumSizeHint());
    if (m_clearTimer) {
        disconnect(m_clearTimer, &QTimer::timeout, this, &KvStatusBar::clearMessage);
        delete m_clearTimer;
        m_clearTimer = nullptr;
    }
    if (timeout > 0) {
        // A QTimer repeats by default, but clearMessage disposes of this one at its first
        // time-out. It has no parent, so setText, clearMessage and the destructor have to delete
        // it.
        m_clearTimer = new QTimer;
        connect(m_clearTimer, &QTimer::timeout, this, &KvStatusBar::clearMessage);
        m_clearTimer->start(timeout);
    }
    hideOrShow();
}
