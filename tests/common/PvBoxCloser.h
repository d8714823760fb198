#pragma once

#include "PvModalAnswer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace PvTest {

// Closes each modal message box of the given title while it exists and keeps the title and text
// of the last one, and the texts of all. A box of another title is left alone unless it holds the event loop for the
// whole time-out: then the test fails and that box is closed, so that the test ends.
class BoxCloser : public QObject
{
public:
    explicit BoxCloser(const QString &title, int timeoutMs = modalTimeoutMs) : m_title(title), m_timeoutMs(timeoutMs)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                m_other = nullptr;
                return;
            }
            if (box->windowTitle() == m_title) {
                m_other = nullptr;
                shown = box->windowTitle() + QLatin1Char('|') + box->text();
                texts.append(box->text());
                box->accept();
                return;
            }
            if (box != m_other) {
                m_other = box;
                m_since.setRemainingTime(m_timeoutMs);
            }
            if (!m_since.hasExpired())
                return;
            QTest::qFail(qPrintable(QStringLiteral("waited for a box \"%1\", \"%2\" held the event loop")
                                        .arg(m_title, box->windowTitle())),
                         __FILE__, __LINE__);
            m_other = nullptr;
            box->reject();
        });
        m_timer.start(20);
    }
    QString shown;
    // The texts of all boxes closed.
    QStringList texts;

private:
    QString m_title;
    int m_timeoutMs;
    QTimer m_timer;
    QPointer<QMessageBox> m_other;
    QDeadlineTimer m_since;
};

} // namespace PvTest
