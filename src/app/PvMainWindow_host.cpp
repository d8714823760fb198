// The link to the host product: its messages, the host item's drawing and its hand-back.

#include "PvMainWindow.h"

#include "KvMessageBox.h"
#include "PvDocument.h"
#include "PvEncryptedContainer.h"
#include "PvHostLibrary.h"
#include "PvPixmaps.h"
#include "PvProcessValues.h"
#include "PvViewEdit.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QScopeGuard>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Room for a name or path from the library, with its terminating zero.
constexpr int hostTextBuffer = 260;

// A text the library wrote into the buffer, read no further than the buffer goes.
QString hostText(const char *buffer)
{
    return QString::fromLatin1(buffer, int(qstrnlen(buffer, hostTextBuffer)));
}

} // namespace

bool PvMainWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
#ifdef Q_OS_WIN
    if (eventType == "windows_generic_MSG") {
        const MSG *msg = static_cast<const MSG *>(message);
        if (handleHostMessage(msg->message, long(msg->wParam), long(msg->lParam), result))
            return true;
    }
#endif
    return QMainWindow::nativeEvent(eventType, message, result);
}

bool PvMainWindow::handleHostMessage(unsigned id, long wParam, long lParam, long *result)
{
    if (Pv::hostProcessId == 0 || !Pv::hostLibrary() || id < Pv::hostMessageId(Pv::HostMessage::Edit)
        || id >= Pv::hostMessageId(Pv::HostMessage::Count))
        return false;
    switch (Pv::HostMessage(id - Pv::hostMessageId(Pv::HostMessage::Edit))) {
    case Pv::HostMessage::Edit:
    case Pv::HostMessage::UpdateServer:
    case Pv::HostMessage::UpdateBk:
    case Pv::HostMessage::Close:
    case Pv::HostMessage::CloseServer:
        // Later messages queue behind held ones, so that they run in the order they came. Their
        // answer is 0 whenever they run, so the host has it at once.
        if (mustHoldHostMessages() || !m_heldHostMessages.isEmpty()) {
            holdHostMessage(id, wParam, lParam);
            if (result)
                *result = 0;
            return true;
        }
        break;
    default: break;
    }
    return runHostMessage(id, wParam, lParam, result);
}

bool PvMainWindow::mustHoldHostMessages() const
{
    return m_hostMessageDepth > 0 || QApplication::activeModalWidget() != nullptr;
}

void PvMainWindow::holdHostMessage(unsigned id, long wParam, long lParam)
{
    m_heldHostMessages.append({id, wParam, lParam});
    if (!m_heldHostMessageTimer) {
        m_heldHostMessageTimer = new QTimer(this);
        m_heldHostMessageTimer->setSingleShot(true);
        // Looks again while a dialog stays open; a dialog has no signal for every way it ends.
        m_heldHostMessageTimer->setInterval(20);
        connect(m_heldHostMessageTimer, &QTimer::timeout, this, &PvMainWindow::runHeldHostMessages);
    }
    m_heldHostMessageTimer->start();
}

void PvMainWindow::runHeldHostMessages()
{
    while (!m_heldHostMessages.isEmpty()) {
        if (mustHoldHostMessages()) {
            m_heldHostMessageTimer->start();
            return;
        }
        const HeldHostMessage message = m_heldHostMessages.takeFirst();
        if (message.id == 0) {
            close();
            continue;
        }
        long ignored = 0;
        runHostMessage(message.id, message.wParam, message.lParam, &ignored);
    }
}

bool PvMainWindow::runHostMessage(unsigned id, long wParam, long lParam, long *result)
{
    const Pv::HostLibrary *host = Pv::hostLibrary();
    // A message that came in after the server was released.
    if (Pv::hostProcessId == 0 || !host)
        return false;
    ++m_hostMessageDepth;
    const auto leave = qScopeGuard([this] { --m_hostMessageDepth; });
    long answer = 0;
    const bool forOpenItem = Pv::hostItem != 0 && lParam == Pv::hostItem;
    switch (Pv::HostMessage(id - Pv::hostMessageId(Pv::HostMessage::Edit))) {
    case Pv::HostMessage::TestServer: answer = lParam == Pv::hostProcessId ? 1 : 0; break;
    case Pv::HostMessage::Edit:
    case Pv::HostMessage::UpdateServer:
        if (lParam != 0)
            hostEdit(int(lParam));
        break;
    case Pv::HostMessage::UpdateBk:
        if (forOpenItem)
            hostUpdateBackground(int(lParam));
        break;
    case Pv::HostMessage::Close:
        if (forOpenItem) {
            Pv::askHostSave = false;
            close();
        }
        break;
    case Pv::HostMessage::CloseServer: close(); break;
    case Pv::HostMessage::ShowServer:
        if (isMinimized())
            showNormal();
        raise();
        break;
    case Pv::HostMessage::FreeServerData: host->freeServerData(wParam); break;
    case Pv::HostMessage::QueryModified: answer = m_document && m_document->isModified() ? 1 : 0; break;
    case Pv::HostMessage::CanClose: answer = forOpenItem && m_document && !m_document->isModified() ? 1 : 0; break;
    default: return false;
    }
    if (result)
        *result = answer;
    return true;
}

void PvMainWindow::hostEdit(int item)
{
    const Pv::HostLibrary *host = Pv::hostLibrary();
    // The new item is opened whatever the answer.
    maybeSave();
    if (Pv::hostItem != 0)
        host->disconnect(Pv::hostItem);
    Pv::hostItem = item;
    char name[hostTextBuffer] = {};
    host->getItemName(item, name, 255);

    auto *document = new PvDocument(m_central);
    m_hostDrawingDamaged = false;
    QString error;
    const int size = host->getData(item, nullptr);
    if (size > 0 && size <= Pv::containerMaxDocumentBytes) {
        QByteArray data(size, '\0');
        host->getData(item, data.data());
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        if (!document->loadFromBuffer(&buffer)) {
            document->finishError();
            error = document->errorString();
        }
        if (document->count() == 0)
            document->setCount(1);
    } else {
        if (size != 0)
            error = tr("Ungültige Datei");
        document->setCount(1);
    }
    document->setFileName(hostText(name));
    setDocument(document);
    host->connect(item);
    // The pages' zoom and scroll positions go back to the host with the drawing.
    document->setViewOptions(document->viewOptions() | 1);
    if (!error.isEmpty()) {
        // What could be read is shown; the item keeps its own drawing until the user hands this
        // one back.
        m_hostDrawingDamaged = true;
        KvMessageBox::criticalApp(this, error);
    }
    hostUpdateBackground(item);
}

void PvMainWindow::hostUpdateBackground(int item)
{
    delete Pv::hostBackgroundImage;
    Pv::hostBackgroundImage = nullptr;
    char path[hostTextBuffer] = {};
    if (Pv::hostLibrary()->getItemBkPath(item, path, 259) > 0) {
        QImageReader reader(hostText(path));
        QImage image;
        if (Pv::isPictureSizeAllowed(reader.size()))
            image = reader.read();
        if (!image.isNull())
            Pv::hostBackgroundImage = new QImage(image);
    }
    m_view->fitPageToBackgroundImage();
    m_view->viewport()->update();
}

bool PvMainWindow::handBack()
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const bool wasModified = m_document->isModified();
    if (!m_document->saveToDevice(&buffer))
        return false;
    if (Pv::hostLibrary()->setData(Pv::hostItem, data.constData(), data.size()) == 0) {
        // Not taken: the changes are still only here.
        m_document->setModified(wasModified);
        return false;
    }
    m_hostDrawingDamaged = false;
    updateUi();
    return true;
}

void PvMainWindow::autoUpdateHost()
{
    if (Pv::hostItem != 0 && Pv::hostAutoUpdate && !m_hostDrawingDamaged && Pv::hostLibrary())
        fileSave();
}
