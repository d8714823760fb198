#pragma once

#include "Abstract_uploader.h"

#include <QMap>
#include <QNetworkAccessManager>
#include <QPointer>

class QNetworkReply;
class QNetworkRequest;
class QTimer;

// Uploads the contents as one multipart/form-data POST over https and reads the server's
// one-character reply code. The upload address comes from a URL service; only an https address
// on the service's own host and port is taken, so that the logs (which name the user and the
// computer) go nowhere else. Certificates are checked by the network library and SSL errors
// are never ignored. Each upload is bounded by a time-out of 5000 ms.
class HTTP_uploader : public Abstract_uploader
{
    Q_OBJECT
public:
    explicit HTTP_uploader(const QString &url, QObject *parent = nullptr);
    ~HTTP_uploader() override;

    void query_upload_url(const QString &url) override;

    // The fixed boundary of every body: 128 lower-case hexadecimal characters.
    QString boundary() const { return m_boundary; }
    QByteArray buildBody() const;
    QNetworkRequest buildRequest(const QByteArray &body) const;
    // The time-out of the upload under way; none when no upload runs.
    QTimer *timeoutTimer() const;

public slots:
    // Adds the text field "application" with the application name, then posts the contents.
    void start_file_upload() override;
    void abort_current_upload() override;

private slots:
    void reply_finished();
    void query_finished();

private:
    void failLater(const QString &reason, bool query);

    QPointer<QNetworkReply> m_reply;
    QNetworkAccessManager m_manager;
    QString m_boundary;
    QMap<int, QString> m_replyCodes;
    int m_timeout = 5000;
    // The URL service asked last; the upload address must be on its host and port.
    QUrl m_queryUrl;
};
