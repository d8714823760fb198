/*
 * Runs a small HTTPS server inside the test's process, driven by socket signals, so requests are
 * answered only while an event loop runs. start() gets a certificate and listens;
 * incomingConnection() begins TLS on a new socket, and readFrom() gathers its bytes until a
 * request is complete. The request is then stored and handed to the handler, and the response goes
 * out whole, in timed pieces, cut short or streamed from a source. Per-connection state lives in a
 * property of the socket or in objects shared by the lambdas connected to it.
 */
#include "PvHttpsServer.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace PvTest {

// An empty result can also mean a header sent with an empty value; headerCount() tells the two
// cases apart.
QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

int HttpRequest::headerCount(const QByteArray &name) const
{
    int count = 0;
    for (const auto &h : headers)
        count += h.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return count;
}

HttpsServer::HttpsServer(QObject *parent)
    : QTcpServer(parent)
{
}

HttpsServer::~HttpsServer() = default;

TestCertificate HttpsServer::makeCertificate(QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return TestCertificate();
    };
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return fail(QStringLiteral("openssl is not installed"));
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail(QStringLiteral("no temporary folder"));
    QProcess process;
    // Merged channels put what openssl writes to standard error into readAll(), and so into the
    // failure text below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                            QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                            QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")),
                            QStringLiteral("-out"), dir.filePath(QStringLiteral("cert.pem")),
                            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                            QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return fail(QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(process.readAll()));
    QFile certFile(dir.filePath(QStringLiteral("cert.pem")));
    QFile keyFile(dir.filePath(QStringLiteral("key.pem")));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("openssl wrote no certificate"));
    // Certificate and key are read into memory here because the temporary folder and its files go
    // away when the function returns.
    TestCertificate made;
    made.certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    made.key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
    if (made.isNull())
        return fail(QStringLiteral("the certificate of openssl does not load"));
    return made;
}

void HttpsServer::trustCertificate(const QSslCertificate &certificate)
{
    // defaultConfiguration() returns a copy, so the extended one has to be set back to take
    // effect. The change is process-wide and adds up over several calls.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

bool HttpsServer::start(const TestCertificate &certificate, QString *error)
{
    if (!QSslSocket::supportsSsl()) {
        if (error)
            *error = QStringLiteral("the network library has no TLS support");
        return false;
    }
    // When makeCertificate() fails it has already filled in the error, so the check below only
    // returns.
    m_certificate = certificate.isNull() ? makeCertificate(error) : certificate;
    if (m_certificate.isNull())
        return false;
    if (!listen(QHostAddress::LocalHost, 0)) {
        if (error)
            *error = errorString();
        return false;
    }
    return true;
}

QString HttpsServer::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(serverPort());
}

void HttpsServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_certificate.certificate);
    socket->setPrivateKey(m_certificate.key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    // The signals are connected before the handshake starts, so that an early error is not missed.
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QAbstractSocket::errorOccurred, this,
            [this, socket](QAbstractSocket::SocketError) {
                // Errors also arrive after the handshake, for instance when the client closes the
                // connection; only those before encryption count as failed handshakes.
                if (!socket->isEncrypted())
                    ++m_failedHandshakes;
                socket->deleteLater();
            });
    socket->startServerEncryption();
}

void HttpsServer::readFrom(QSslSocket *socket)
{
    // A request may arrive over several readyRead signals, so the bytes so far are kept on the
    // socket and the whole buffer is looked at again each time.
    QByteArray buffer = socket->property("pvBuffer").toByteArray() + socket->readAll();
    socket->setProperty("pvBuffer", buffer);
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    HttpRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // value() gives an empty array for a missing part, so a malformed request line leaves fields
    // empty instead of failing an index check.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    request.version = requestLine.value(2);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    const int length = request.header("Content-Length").toInt();
    // The 4 is the length of the blank-line separator: with headerEnd 100 and a body of 10 bytes,
    // the request is complete at 114 bytes. Without a Content-Length the length is 0 and the body
    // counts as empty.
    if (buffer.size() - headerEnd - 4 < length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    socket->setProperty("pvBuffer", QByteArray());
    m_requests.append(request);

    HttpResponse response;
    if (m_handler)
        response = m_handler(request);
    else
        response.status = 404, response.reason = "Not Found";
    // Emitted after the handler has run but before any byte of the response is written.
    emit requestReceived();
    if (response.stall)
        return;
    const bool streamed = bool(response.source);
    // The full size is announced even when stallAfter cuts the body, so the client goes on waiting
    // for the rest.
    const qint64 size = streamed ? response.bodySize : response.body.size();
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    bytes += "Content-Length: " + QByteArray::number(size) + "\r\n";
    bytes += "Connection: close\r\n";
    for (const auto &h : response.headers)
        bytes += h.first + ": " + h.second + "\r\n";
    bytes += "\r\n";
    if (!streamed && response.pieceDelay > 0) {
        // A slow line: one piece now, the next ones a while apart.
        const QByteArray body = response.stallAfter < 0 ? response.body : response.body.left(response.stallAfter);
        const bool close = response.stallAfter < 0;
        // The lambda is copied into the connection, so the offset is shared for the direct call
        // and the timer's calls to advance the same position.
        auto offset = std::make_shared<int>(0);
        auto *timer = new QTimer(socket);
        auto next = [socket, timer, body, close, offset] {
            socket->write(body.mid(*offset, 16 * 1024));
            *offset += 16 * 1024;
            // A body of 40000 bytes goes out as 16384, 16384 and 7232 bytes; the third call moves
            // the offset to 49152 and ends the timer.
            if (*offset < body.size())
                return;
            timer->stop();
            if (close)
                socket->disconnectFromHost();
        };
        connect(timer, &QTimer::timeout, socket, next);
        socket->write(bytes);
        // Started before the first piece is sent, since next() stops the timer at once when the
        // body fits into one piece.
        timer->start(response.pieceDelay);
        next();
        return;
    }
    if (!streamed && response.stallAfter < 0) {
        socket->write(bytes + response.body);
        // disconnectFromHost() lets pending data go out before it closes the connection.
        socket->disconnectFromHost();
        return;
    }
    socket->write(bytes);
    if (!streamed) {
        socket->write(response.body.left(response.stallAfter));
        return;
    }
    // Fed as the connection drains, so that neither side of the test holds the whole body.
    struct Stream
    {
        std::function<QByteArray(qint64, int)> source;
        qint64 offset = 0;
        qint64 end = 0;
        bool close = true;
    };
    // Shared by the copies of feed, and kept alive by the connected one as long as the socket
    // exists.
    auto stream = std::make_shared<Stream>();
    stream->source = response.source;
    stream->end = response.stallAfter < 0 ? size : qMin(size, response.stallAfter);
    stream->close = response.stallAfter < 0;
    auto feed = [socket, stream] {
        const qint64 backlog = 1 << 20;
        // Both the plain and the encrypted queue count towards the 1 MiB limit, as data moves from
        // one to the other.
        while (stream->offset < stream->end && socket->bytesToWrite() + socket->encryptedBytesToWrite() < backlog) {
            const QByteArray piece = stream->source(stream->offset, int(qMin<qint64>(64 * 1024, stream->end - stream->offset)));
            if (piece.isEmpty())
                break;
            socket->write(piece);
            stream->offset += piece.size();
        }
        if (stream->offset >= stream->end && stream->close) {
            // Cleared so that the signals still coming while the last bytes drain do not
            // disconnect again.
            stream->close = false;
            socket->disconnectFromHost();
        }
    };
    connect(socket, &QSslSocket::encryptedBytesWritten, socket, feed);
    feed();
}

} // namespace PvTest
