/*
 * Adds program-wide services to the Qt application and guards the delivery of events. What a
 * handler throws ends in notify, which logs it, sets m_exceptionCaught and asks the event loop to
 * end; processBeforeQuit reads that flag and then puts no question. The wait-cursor functions
 * share one counter, so just the outermost bracket touches Qt's stack of override cursors.
 */
#include "PvApplication.h"

#include "KvMessageBox.h"
#include "PvApplicationStyle.h"
#include "PvClipboard.h"
#include "PvProcessValues.h"
#include "PvUserOptions.h"
#include "PvViewEdit.h"

#include <QClipboard>
#include <QCursor>
#include <QDebug>
#include <QFileOpenEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <exception>

namespace {

PvApplication *theApplication = nullptr;

} // namespace

QString PvApplication::s_copyrightYear = QStringLiteral("2022");
bool PvApplication::started = false;
int PvApplication::waitCursorCount = 0;

PvApplication::PvApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    theApplication = this;
    qRegisterMetaType<Pv::ToolState>("Pv::ToolState");
    qRegisterMetaType<Pv::StyleState>("Pv::StyleState");
    // The desktop's own font for the interface, as the message font of the system is elsewhere.
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!font.family().isEmpty())
        QApplication::setFont(font);
    // The proxy adopts the current style as its child before setStyle runs; otherwise Qt would
    // delete the old style on replacing it, and the proxy would be left without its base.
    QApplication::setStyle(new PvApplicationStyle(QApplication::style()));
}

PvApplication::~PvApplication()
{
    theApplication = nullptr;
}

PvApplication *PvApplication::instance()
{
    return theApplication;
}

void PvApplication::setFileToOpen(const QString &path)
{
    m_fileToOpen = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString PvApplication::fileToOpen() const
{
    return m_fileToOpen;
}

QString PvApplication::copyrightYear()
{
    return s_copyrightYear;
}

void PvApplication::setCopyrightYear(const QString &year)
{
    s_copyrightYear = year;
}

void PvApplication::setWaitCursor()
{
    // Documents are also loaded where there is no screen (previews, tools).
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
}

void PvApplication::beginWaitCursor()
{
    // The counter already stands at 1 when setWaitCursor processes events, so a handler that runs
    // there and opens its own bracket does not push a second cursor.
    if (waitCursorCount++ == 0)
        setWaitCursor();
}

void PvApplication::endWaitCursor()
{
    // After dropWaitCursor the brackets still open reach their end with the counter at 0 and must
    // change nothing.
    if (waitCursorCount <= 0)
        return;
    if (--waitCursorCount == 0 && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

void PvApplication::dropWaitCursor()
{
    // One restore is enough at any depth, since nested brackets pushed one cursor between them.
    if (waitCursorCount > 0 && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
    waitCursorCount = 0;
}

bool PvApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        qCritical() << "Exception in an event handler:" << e.what();
    } catch (...) {
        qCritical() << "Exception in an event handler";
    }
    m_exceptionCaught = true;
    // exit only tells the event loop to leave and then returns, so the sender of the event still
    // gets an ordinary false.
    exit(-1);
    return false;
}

void PvApplication::processBeforeQuit()
{
    if (Pv::hostLinked || m_exceptionCaught)
        return;
    // The option is tested first, so the clipboard is not read when no question is wanted.
    if (Pv::clearClipboardCheck == 0 || !Pv::canPaste())
        return;
    if (KvMessageBox::questionApp(QApplication::activeWindow(),
                                  tr("Es existieren noch Objekte in der Zwischenablage.\n"
                                     "Sollen diese entfernt werden?"))
        == QMessageBox::Yes) {
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    }
}

bool PvApplication::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        // The path is only recorded here; PvMainWindow::setup picks it up when it chooses the
        // start file.
        setFileToOpen(static_cast<QFileOpenEvent *>(event)->file());
        return true;
    }
    return QApplication::event(event);
}
