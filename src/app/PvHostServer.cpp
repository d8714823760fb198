#include "PvHostServer.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

constexpr int requestSize = 12;
constexpr int answerSize = 8;

// Only the host process of this user may talk to the editor.
bool isHost(QLocalSocket *socket, int processId)
{
#ifdef Q_OS_UNIX
    ucred peer{};
    socklen_t length = sizeof(peer);
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return peer.uid == getuid() && peer.pid == processId;
#else
    Q_UNUSED(socket)
    Q_UNUSED(processId)
    return false;
#endif
}

} // namespace

PvHostServer::PvHostServer(Handler handler, QObject *parent) : QObject(parent), m_handler(std::move(handler))
{
}

PvHostServer::~PvHostServer()
{
    close();
}

QString PvHostServer::serverName(int processId)
{
    // Qt makes this folder for the user alone (0700) and refuses one that another user owns, so
    // that nobody else can bind the name first or listen in.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("/plenvo-host-%1").arg(processId);
}

bool PvHostServer::listen(int processId)
{
    close();
    m_processId = processId;
    m_errorString.clear();
    const QString name = serverName(processId);
    if (name.isEmpty()) {
        m_errorString = tr("Es gibt keinen privaten Ordner für die Verbindung.");
        return false;
    }
    {
        // Binding over a name someone still listens on would steal the host's channel.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(1000)) {
            probe.abort();
            m_errorString = tr("Ein anderes Programm nutzt den Kanal %1 bereits.").arg(name);
            return false;
        }
    }
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, &PvHostServer::acceptConnections);
    // A plain bind, not Qt's access options: those rename a new socket over whatever holds the
    // name. The folder is the user's own, and the peer is checked on every connection.
    bool listening = m_server->listen(name);
    if (!listening && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered above: a socket file left by an editor that did not end.
        QLocalServer::removeServer(name);
        listening = m_server->listen(name);
    }
    if (!listening) {
        m_errorString = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void PvHostServer::close()
{
    if (!m_server)
        return;
    // Its sockets may be in the middle of a frame.
    m_server->close();
    m_server->deleteLater();
    m_server = nullptr;
}

void PvHostServer::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!isHost(socket, m_processId)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrames(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readFrames(socket);
    }
}

void PvHostServer::readFrames(QLocalSocket *socket)
{
    while (socket->bytesAvailable() >= requestSize) {
        uchar frame[requestSize];
        if (socket->read(reinterpret_cast<char *>(frame), requestSize) != requestSize)
            return;
        const auto id = qFromLittleEndian<quint32>(frame);
        const auto wParam = qFromLittleEndian<qint32>(frame + 4);
        const auto lParam = qFromLittleEndian<qint32>(frame + 8);
        long result = 0;
        const bool handled = m_handler && m_handler(id, wParam, lParam, &result);
        uchar answer[answerSize];
        qToLittleEndian<qint32>(handled ? 1 : 0, answer);
        qToLittleEndian<qint32>(qint32(result), answer + 4);
        socket->write(reinterpret_cast<const char *>(answer), answerSize);
        // The handler may have closed the window, and with it this server: the answer goes out
        // now, before the event loop that would send it ends.
        if (!m_server) {
            socket->waitForBytesWritten(1000);
            return;
        }
    }
}
