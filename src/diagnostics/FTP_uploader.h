#pragma once

#include "Abstract_uploader.h"

#include <QMap>
#include <QPointer>

class QNetworkReply;

// A second kind of uploader that reports the end of a transfer someone else started: it is
// handed the reply and tells its outcome through the uploader's signals. It starts no transfer
// of its own, since a log upload goes over https only.
class FTP_uploader : public Abstract_uploader
{
    Q_OBJECT
public:
    explicit FTP_uploader(QObject *parent = nullptr);
    ~FTP_uploader() override;

    // The transfer whose end is reported; the uploader releases it when it has finished. A reply
    // handed before is let go unreported.
    void watch_reply(QNetworkReply *reply);

public slots:
    // Fails at once: there is nothing this uploader sends by itself.
    void start_file_upload() override;
    void abort_current_upload() override;

private slots:
    void replyFinished();

private:
    QPointer<QNetworkReply> m_reply;
    // Texts for the network error codes of a reply; a code without one reads "Unknown Error".
    QMap<int, QString> m_replyCodes;
};
