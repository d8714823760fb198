/*
 * Asks a service for the upload address, posts the collected contents there and turns the answer
 * into signals. query_upload_url() and query_finished() put a checked address into m_targetUrl;
 * start_file_upload() then builds body and request, and reply_finished() reads the result code.
 * m_reply holds the request under way for either step, so the upload should start after
 * query_successful(). An upload ends with upload_successful() or upload_failed(), followed by
 * finished().
 */
#include "HTTP_uploader.h"

#include "PvReplyLimits.h"
#include "PvUrls.h"
#include "Upload_content.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

const qint64 queryReplyLimit = 64 * 1024;

} // namespace

HTTP_uploader::HTTP_uploader(const QString &url, QObject *parent)
    : Abstract_uploader(parent)
    , m_boundary(QString::fromLatin1(
          QCryptographicHash::hash(QByteArrayLiteral("Plenvo form data boundary"),
                                   QCryptographicHash::Sha3_512)
              .toHex()))
{
    m_successful = true;
    m_replyCodes.insert(0, QStringLiteral("Upload successful"));
    m_replyCodes.insert(1, QStringLiteral("Upload failed. $_Files was corrupt."));
    m_replyCodes.insert(2, QStringLiteral("Upload failed. $_Files is empty."));
    m_replyCodes.insert(3, QStringLiteral("Illegal File upload"));
    m_replyCodes.insert(4, QStringLiteral("File is too large."));
    m_replyCodes.insert(5, QStringLiteral("File not exists"));
    m_replyCodes.insert(6, QStringLiteral("Upload was partial"));
    m_replyCodes.insert(7, QStringLiteral("Upload failed. Can not move to upload directory"));
    m_replyCodes.insert(42, QStringLiteral("Unknown Error"));
    m_lastError.clear();
    m_targetUrl = QUrl(url, QUrl::StrictMode);
}

HTTP_uploader::~HTTP_uploader()
{
    // No slot of this object may run while it is being destroyed, so the connections go before the
    // reply does.
    if (m_reply) {
        m_reply->disconnect(this);
        delete m_reply;
    }
}

// Failures found before anything is sent are reported from the event loop, as a network
// failure would be, so that callers may connect after the call.
void HTTP_uploader::failLater(const QString &reason, bool query)
{
    // Readable as soon as the call returns, while the signals follow from the event loop. A failed
    // upload also sends finished(), as one that reached the network does.
    m_lastError = reason;
    QTimer::singleShot(0, this, [this, query] {
        if (query) {
            emit query_successful(false);
        } else {
            m_successful = false;
            emit upload_failed(m_failureText.arg(m_lastError));
            emit finished();
        }
    });
}

void HTTP_uploader::query_upload_url(const QString &url)
{
    m_queryUrl = QUrl(url, QUrl::TolerantMode);
    if (!Pv::isHttpsAddress(m_queryUrl)) {
        failLater(QStringLiteral("The upload address service is not an https address: ") + url, true);
        return;
    }
    QNetworkRequest request(m_queryUrl);
    m_reply = m_manager.post(request, QByteArray());
    // The answer is one address; a longer one is not an answer of the service.
    Pv::limitReplySize(m_reply, queryReplyLimit);
    connect(m_reply.data(), &QNetworkReply::finished, this, &HTTP_uploader::query_finished);
}

void HTTP_uploader::query_finished()
{
    // The reply that ended, which need not be m_reply if another request has replaced it since. A
    // direct call has no sender and does nothing.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    if (reply == m_reply)
        m_reply = nullptr;
    // Only scheduled here, so the reply can still be read below and each of the returns is
    // covered.
    reply->deleteLater();
    if (Pv::replyTooLarge(reply)) {
        m_lastError = QStringLiteral("The upload address service answered with more than %1 KiB.")
                          .arg(queryReplyLimit / 1024);
        emit query_successful(false);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        m_lastError = reply->errorString();
        emit query_successful(false);
        return;
    }
    if (!Pv::isCompleteTransfer(reply)) {
        m_lastError = QStringLiteral("The upload address service answered with the status %1.")
                          .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        emit query_successful(false);
        return;
    }
    const QString answer = QString::fromUtf8(reply->readAll()).trimmed();
    const QUrl address(answer, QUrl::TolerantMode);
    if (!address.isValid()) {
        m_lastError = QStringLiteral("The server named no valid upload address: ") + answer;
        emit query_successful(false);
        return;
    }
    // port(443) gives 443 for an address without a port, so a missing port and an explicit 443 are
    // equal, while 8443 against none is refused.
    if (!Pv::isHttpsAddress(address) || address.host().compare(m_queryUrl.host(), Qt::CaseInsensitive) != 0
        || address.port(443) != m_queryUrl.port(443)) {
        m_lastError = QStringLiteral("The upload address is not an https address of the server asked: ")
            + address.toString();
        emit query_successful(false);
        return;
    }
    m_targetUrl = address;
    emit query_successful(true);
}

QByteArray HTTP_uploader::buildBody() const
{
    const QByteArray delimiter = "--" + m_boundary.toLatin1() + "\r\n";
    QByteArray body;
    for (int i = 0; i < m_contents.size(); ++i) {
        const QByteArray part = m_contents.at(i)->content_to_data();
        // A content without data adds nothing to the body, not even its delimiter line.
        if (part.isEmpty())
            continue;
        if (i != 0)
            body += "\r\n";
        body += delimiter;
        body += part;
    }
    body += "--" + m_boundary.toLatin1() + "--";
    return body;
}

QNetworkRequest HTTP_uploader::buildRequest(const QByteArray &body) const
{
    QNetworkRequest request(m_targetUrl);
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + m_boundary.toLatin1());
    // Counted from the body passed in, so the same bytes have to be posted with this request.
    request.setRawHeader("Content-Length", QByteArray::number(body.size()));
    return request;
}

void HTTP_uploader::start_file_upload()
{
    add_content(new Upload_content{QStringLiteral("application"), Upload_content::Text, m_applicationName});
    if (!Pv::isHttpsAddress(m_targetUrl)) {
        failLater(QStringLiteral("The upload address is not an https address: ") + m_targetUrl.toString(),
                  false);
        return;
    }
    const QByteArray body = buildBody();
    m_reply = m_manager.post(buildRequest(body), body);
    connect(m_reply.data(), &QNetworkReply::finished, this, &HTTP_uploader::reply_finished);
    connect(m_reply.data(), &QNetworkReply::uploadProgress, this, &Uploader_interface::upload_progress);
    // Bound to the reply, so that it cannot cut short a later upload.
    auto *timeout = new QTimer(m_reply.data());
    // timeoutTimer() finds the timer by this name among the reply's direct children.
    timeout->setObjectName(QStringLiteral("uploadTimeout"));
    timeout->setSingleShot(true);
    timeout->setTimerType(Qt::PreciseTimer);
    connect(timeout, &QTimer::timeout, this, [this] { abort_current_upload(); });
    // Counts from the post and is not restarted by progress, so it bounds the whole upload.
    timeout->start(m_timeout);
}

QTimer *HTTP_uploader::timeoutTimer() const
{
    return m_reply ? m_reply->findChild<QTimer *>(QStringLiteral("uploadTimeout"), Qt::FindDirectChildrenOnly) : nullptr;
}

// Only the first character of the server's answer counts: "0 ok" is a success and "4" gives "File
// is too large.". An empty answer, a letter or a digit without an entry, such as 8, gives "Unknown
// Error".
void HTTP_uploader::reply_finished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    // An aborted reply is closed and has no body to read.
    const QString answer = reply->error() == QNetworkReply::NoError
        ? QString::fromUtf8(reply->readAll()).simplified()
        : QString();
    if (reply->error() != QNetworkReply::NoError) {
        m_successful = false;
        // m_lastError is left as it is here, so the text set by abort_current_upload() survives.
        emit upload_failed(m_failureText.arg(reply->errorString()));
    } else if (answer.startsWith(QLatin1Char('0'))) {
        emit upload_successful(tr("Die Dateien wurden erfolgreich an den Server übermittelt."));
        m_successful = true;
    } else {
        const QChar code = answer.isEmpty() ? QChar() : answer.at(0);
        if (code >= QLatin1Char('0') && code <= QLatin1Char('9'))
            m_lastError = m_replyCodes.value(code.unicode() - '0', QStringLiteral("Unknown Error"));
        else
            m_lastError = QStringLiteral("Unknown Error");
        m_successful = false;
        emit upload_failed(m_failureText.arg(m_lastError));
    }
    emit finished();
    reply->deleteLater();
    // A receiver of finished() may have started the next upload already; its reply must stay in
    // m_reply.
    if (reply == m_reply)
        m_reply = nullptr;
}

void HTTP_uploader::abort_current_upload()
{
    if (!m_reply)
        return;
    // Set before the abort, which emits finished() at once. The slot that runs then clears m_reply
    // and schedules the deletion, so nothing is left to do here.
    m_lastError = QStringLiteral("Timeout - Could not reach the host.");
    QPointer<QNetworkReply> reply = m_reply;
    reply->abort();
}
