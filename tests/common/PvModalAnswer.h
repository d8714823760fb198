#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace PvTest {

// How long a test waits for a window it answers: far beyond what any dialog takes to come up on a
// busy machine, and still well inside the time CTest gives a test.
constexpr int modalTimeoutMs = 30000;

// The window a test means, by its title or its object name.
inline bool isNamed(const QWidget *window, const QString &name)
{
    return !name.isEmpty() && (window->windowTitle() == name || window->objectName() == name);
}

// Answers one modal window (a dialog, a message box, a file dialog) in place of a user: waits
// until the modal window on top is a visible T called `name` and hands it to `steps` once; a
// window the steps leave up is cancelled. Bound to its scope, so an answer not taken answers
// nothing in a later test. A window of another name stays untouched unless it holds the event
// loop for the whole time-out: then the test fails and that window is cancelled, so that the
// test ends instead of hanging.
template <class T = QDialog>
class ModalAnswer
{
public:
    ModalAnswer(const QString &name, const std::function<void(T *)> &steps, int timeoutMs = modalTimeoutMs)
        : m_name(name), m_steps(steps), m_timeoutMs(timeoutMs), m_deadline(timeoutMs)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(10);
    }
    ModalAnswer(const ModalAnswer &) = delete;
    ModalAnswer &operator=(const ModalAnswer &) = delete;

    bool taken() const { return m_taken; }
    // For a window the event loop opens: true once it was answered, false after the time-out.
    bool wait()
    {
        return QTest::qWaitFor([this] { return m_taken || m_deadline.hasExpired(); }, m_timeoutMs + 1000) && m_taken;
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        T *window = qobject_cast<T *>(modal);
        if (window && window->isVisible() && isNamed(window, m_name)) {
            m_timer.stop();
            m_taken = true;
            QPointer<T> guard(window);
            m_steps(window);
            if (guard && guard->isVisible())
                guard->close();
            return;
        }
        if (!m_deadline.hasExpired())
            return;
        m_timer.stop();
        if (modal && modal->isVisible()) {
            const QString message = QStringLiteral("waited for \"%1\", \"%2\" held the event loop")
                                        .arg(m_name, modal->windowTitle());
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    QString m_name;
    std::function<void(T *)> m_steps;
    int m_timeoutMs;
    QDeadlineTimer m_deadline;
    QTimer m_timer;
    bool m_taken = false;
};

// Answers every message box of one title with one button while it lives, keeping what each box
// said ("title|text" in `shown`, and the titles and texts apart). A box of another title is left
// alone unless it holds the event loop for the whole time-out: then the test fails and the box is
// closed, so that the test ends instead of hanging.
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer(const QString &title, QMessageBox::StandardButton button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, title, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                m_other = nullptr;
                return;
            }
            if (box->windowTitle() != title) {
                if (box != m_other) {
                    m_other = box;
                    m_since.setRemainingTime(modalTimeoutMs);
                }
                if (m_since.hasExpired()) {
                    QTest::qFail(qPrintable("a box \"" + box->windowTitle() + "\" held the event loop"), __FILE__, __LINE__);
                    m_other = nullptr;
                    box->reject();
                }
                return;
            }
            m_other = nullptr;
            titles << box->windowTitle();
            texts << box->text();
            shown << box->windowTitle() + QLatin1Char('|') + box->text();
            if (QAbstractButton *b = box->button(button))
                b->click();
            else
                box->reject();
        });
        m_timer.start(10);
    }
    QStringList titles;
    QStringList texts;
    QStringList shown;

private:
    QTimer m_timer;
    QPointer<QMessageBox> m_other;
    QDeadlineTimer m_since;
};

} // namespace PvTest
