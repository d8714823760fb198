#pragma once

#include "KvMessageBox.h"
#include "PvFileDialog.h"
#include "PvShownText.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <functional>

namespace PvTest {

// Answers the program's message boxes and file dialogs in place of a user while it exists: the
// program hands each box and file dialog over as it runs it, so no answer depends on time. Each
// box takes the next queued button (a button queued with a title only a box of that title), each
// file dialog the next queued path, and both are recorded as they were asked. A box or dialog beyond the queue is recorded, counted as unexpected and
// cancelled (the box's escape answer, an empty path).
class Answers
{
public:
    struct Box
    {
        QString title;
        QString text;
        QString detailedText;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        Qt::TextFormat textFormat;
        // The text as the box shows it.
        QString shown() const { return shownText(text, textFormat); }
    };

    Answers()
    {
        KvMessageBox::setResponder([this](KvMessageBox &box) {
            boxes.append({box.windowTitle(), box.text(), box.detailedText(), box.icon(), box.standardButtons(),
                          box.standardButton(box.defaultButton()), box.textFormat()});
            if (whenBox)
                whenBox(box);
            // A box beyond the queue, or not the one the next answer names, gets no answer of it.
            if (m_buttons.isEmpty()
                || (!m_buttons.first().title.isEmpty() && m_buttons.first().title != box.windowTitle())) {
                ++unexpected;
                return box.standardButtons() & QMessageBox::Cancel ? QMessageBox::Cancel
                       : box.standardButtons() & QMessageBox::No   ? QMessageBox::No
                                                                   : QMessageBox::Ok;
            }
            return m_buttons.takeFirst().button;
        });
        PvFileDialog::setResponder([this](const PvFileDialog::Request &request) {
            dialogs.append(request);
            if (m_paths.isEmpty()) {
                ++unexpected;
                return QString();
            }
            return m_paths.takeFirst();
        });
    }
    ~Answers()
    {
        KvMessageBox::setResponder(KvMessageBox::Responder());
        PvFileDialog::setResponder(PvFileDialog::Responder());
    }
    Answers(const Answers &) = delete;
    Answers &operator=(const Answers &) = delete;

    // The next box takes the button; with a title, only a box of that title takes it.
    Answers &box(QMessageBox::StandardButton button, const QString &title = QString())
    {
        m_buttons.append({button, title});
        return *this;
    }
    Answers &file(const QString &path)
    {
        m_paths.append(path);
        return *this;
    }
    // Every queued answer was taken and nothing else was asked.
    bool allTaken() const { return m_buttons.isEmpty() && m_paths.isEmpty() && unexpected == 0; }
    QStringList texts() const
    {
        QStringList result;
        for (const Box &shown : boxes)
            result.append(shown.text);
        return result;
    }

    QList<Box> boxes;
    QList<PvFileDialog::Request> dialogs;
    int unexpected = 0;
    // Sees each box before it is answered (to look at it on screen, say).
    std::function<void(KvMessageBox &)> whenBox;

private:
    struct Button
    {
        QMessageBox::StandardButton button;
        QString title;
    };
    QList<Button> m_buttons;
    QStringList m_paths;
};

} // namespace PvTest
