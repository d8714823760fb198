#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

namespace PvTest {

// Closes the next modal message box and keeps its title and text.
class BoxCloser : public QObject
{
public:
    BoxCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->windowTitle() + QLatin1Char('|') + box->text();
                box->accept();
            }
        });
        m_timer.start(20);
    }
    QString shown;

private:
    QTimer m_timer;
};

} // namespace PvTest
