#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>

namespace PvTest {

// Answers the program's own modal dialogs (not its message boxes) in place of a user while it
// exists: each dialog that opens is handed to the next queued answer, which may fill it in and
// returns true for OK, false for Cancel. The title of every dialog is recorded; a dialog beyond
// the queue is counted as unexpected and cancelled.
class DialogAnswers : public QObject
{
public:
    using Answer = std::function<bool(QDialog *)>;

    DialogAnswers()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || qobject_cast<QMessageBox *>(dialog) || dialog == m_answering)
                return;
            m_answering = dialog;
            titles.append(dialog->windowTitle());
            icons.append(!dialog->windowIcon().isNull());
            bool ok = false;
            if (m_answers.isEmpty())
                ++unexpected;
            else
                ok = m_answers.takeFirst()(dialog);
            m_answering = nullptr;
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
        m_timer.start(10);
    }

    DialogAnswers &answer(const Answer &answer)
    {
        m_answers.append(answer);
        return *this;
    }
    DialogAnswers &ok()
    {
        return answer([](QDialog *) { return true; });
    }
    DialogAnswers &cancel()
    {
        return answer([](QDialog *) { return false; });
    }
    bool allTaken() const { return m_answers.isEmpty() && unexpected == 0; }

    QStringList titles;
    QList<bool> icons;
    int unexpected = 0;

private:
    QTimer m_timer;
    QList<Answer> m_answers;
    QDialog *m_answering = nullptr;
};

} // namespace PvTest
