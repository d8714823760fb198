#pragma once

#include "PvModalAnswer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

namespace PvTest {

// Answers the program's own modal dialogs (not its message boxes) in place of a user while it
// exists: each answer names the dialog it is for (its title or object name) and is handed that
// dialog once it is up; it may fill it in and returns true for OK, false for Cancel. The title of
// every dialog answered is recorded. A dialog beyond the queue, or one of another name that stays
// up for the time-out, is counted as unexpected and cancelled, so that the test fails instead of
// hanging. Made inside a test, it answers nothing after that test.
class DialogAnswers : public QObject
{
public:
    using Answer = std::function<bool(QDialog *)>;

    explicit DialogAnswers(int timeoutMs = modalTimeoutMs) : m_timeoutMs(timeoutMs)
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswers::poll);
        m_timer.start(10);
    }

    DialogAnswers &answer(const QString &name, const Answer &answer)
    {
        m_answers.append({name, answer});
        return *this;
    }
    DialogAnswers &ok(const QString &name)
    {
        return answer(name, [](QDialog *) { return true; });
    }
    DialogAnswers &cancel(const QString &name)
    {
        return answer(name, [](QDialog *) { return false; });
    }
    bool allTaken() const { return m_answers.isEmpty() && unexpected == 0; }

    QStringList titles;
    QList<bool> icons;
    // Titles of the dialogs nobody asked for.
    QStringList unexpectedTitles;
    int unexpected = 0;

private:
    struct Named
    {
        QString name;
        Answer answer;
    };

    void poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || qobject_cast<QMessageBox *>(dialog) || !dialog->isVisible() || dialog == m_answering) {
            m_waitingOn = nullptr;
            return;
        }
        if (!m_answers.isEmpty() && isNamed(dialog, m_answers.first().name)) {
            const Answer answer = m_answers.takeFirst().answer;
            m_waitingOn = nullptr;
            titles.append(dialog->windowTitle());
            icons.append(!dialog->windowIcon().isNull());
            QPointer<QDialog> guard(dialog);
            m_answering = dialog;
            const bool ok = answer(dialog);
            m_answering = nullptr;
            if (!guard)
                return;
            if (ok)
                dialog->accept();
            // An OK the dialog refused (a field it does not take) leaves it up: that is no answer.
            if (guard && guard->isVisible()) {
                if (ok) {
                    ++unexpected;
                    unexpectedTitles.append(dialog->windowTitle() + QStringLiteral(" (OK refused)"));
                }
                dialog->reject();
            }
            return;
        }
        // Another dialog: it may be on its way to the one expected, or left over; it ends the test
        // only once it has stayed up for the time-out, and at once when nothing more is expected.
        if (dialog != m_waitingOn) {
            m_waitingOn = dialog;
            m_since.setRemainingTime(m_answers.isEmpty() ? 0 : m_timeoutMs);
        }
        if (!m_since.hasExpired())
            return;
        m_waitingOn = nullptr;
        ++unexpected;
        unexpectedTitles.append(dialog->windowTitle());
        dialog->reject();
    }

    QTimer m_timer;
    QList<Named> m_answers;
    QPointer<QDialog> m_answering;
    QPointer<QDialog> m_waitingOn;
    QDeadlineTimer m_since;
    int m_timeoutMs;
};

} // namespace PvTest
