#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

#include <functional>

class QSslSocket;

namespace PvTest {

struct HttpRequest
{
    QByteArray method;
    QByteArray target; // path and query as sent
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The value of the first header of that name (case-insensitive), empty when missing.
    QByteArray header(const QByteArray &name) const;
    int headerCount(const QByteArray &name) const;
};

struct HttpResponse
{
    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Never answer: the connection stays open and silent until the client gives up.
    bool stall = false;
    // A body too big to hold: bodySize bytes, asked of the source piece by piece (offset, at
    // most maximum bytes) as the connection takes them. Used in place of body when set.
    std::function<QByteArray(qint64 offset, int maximum)> source;
    qint64 bodySize = 0;
    // Stops after this many bytes of the body and leaves the connection open, a transfer that
    // hangs midway; -1 sends the whole body.
    qint64 stallAfter = -1;
    // A slow line: a plain body goes in pieces of 16 KiB this many milliseconds apart; 0 sends
    // it at once.
    int pieceDelay = 0;
};

// A self-signed certificate and key for IP 127.0.0.1, made with openssl in a new folder.
struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
    bool isNull() const { return certificate.isNull() || key.isNull(); }
};

// An HTTPS server on 127.0.0.1 with a port of the system's choice, in the test's own thread.
// Every request is handed to the handler, whose response is sent with "Connection: close".
// The client trusts the server only after trustCertificate(), which adds the certificate to
// the CA list of the process's default SSL configuration.
class HttpsServer : public QTcpServer
{
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &request)>;

    explicit HttpsServer(QObject *parent = nullptr);
    ~HttpsServer() override;

    // Makes a certificate with openssl; a null one (and the reason) when openssl is missing or
    // fails. Each call makes a new, unrelated certificate.
    static TestCertificate makeCertificate(QString *error = nullptr);
    static void trustCertificate(const QSslCertificate &certificate);

    // Listens with the given certificate, or with a new one when it is null.
    bool start(const TestCertificate &certificate = TestCertificate(), QString *error = nullptr);
    // Listens with a new certificate that the process's clients then trust.
    bool startTrusted(QString *error = nullptr)
    {
        if (!start(TestCertificate(), error))
            return false;
        trustCertificate(m_certificate.certificate);
        return true;
    }
    const TestCertificate &certificate() const { return m_certificate; }
    // "https://127.0.0.1:<port>"
    QString baseUrl() const;

    void setHandler(const Handler &handler) { m_handler = handler; }
    // Every complete request in arrival order.
    QList<HttpRequest> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // Connections whose TLS handshake failed (the client refused the certificate, say).
    int failedHandshakes() const { return m_failedHandshakes; }

signals:
    void requestReceived();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readFrom(QSslSocket *socket);

    TestCertificate m_certificate;
    Handler m_handler;
    QList<HttpRequest> m_requests;
    int m_failedHandshakes = 0;
};

} // namespace PvTest

// Starts a trusted test server, or skips the calling test function when this machine cannot run
// one (QSKIP returns from the function it stands in, so this is a macro).
#define PV_START_TRUSTED_OR_SKIP(server)                                                      \
    do {                                                                                     \
        QString startError_;                                                                 \
        if (!(server).startTrusted(&startError_))                                            \
            QSKIP(qPrintable(QStringLiteral("no local HTTPS server: ") + startError_));     \
    } while (false)
