#pragma once

#include <QObject>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The channel the host's messages come in by: a local socket named after the host's process in
// the user's private runtime folder, taking only the host itself as peer. Each request is a fixed
// frame of three little-endian 32-bit ints (message id, wParam, lParam); each answer two
// (handled, result).
class PvHostServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<bool(unsigned id, long wParam, long lParam, long *result)>;

    PvHostServer(Handler handler, QObject *parent = nullptr);
    ~PvHostServer() override;

    // The socket's full path; empty when the user has no private runtime folder.
    static QString serverName(int processId);
    // False, with errorString() saying why, when the name cannot be had; a name that a live
    // listener holds is never taken over.
    bool listen(int processId);
    void close();
    QString errorString() const { return m_errorString; }

private:
    void acceptConnections();
    void readFrames(QLocalSocket *socket);

    Handler m_handler;
    QLocalServer *m_server = nullptr;
    int m_processId = 0;
    QString m_errorString;
};
