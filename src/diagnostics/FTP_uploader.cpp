/*
 * Watches one network reply at a time and turns its end into the uploader's success or failure
 * signal. watch_reply() takes the reply and connects it, and replyFinished() reports it and
 * schedules its deletion. Starting an upload here reports a failure from the event loop, so
 * callers may connect after the call.
 */
#include "FTP_uploader.h"

#include <QNetworkReply>
#include <QTimer>

FTP_uploader::FTP_uploader(QObject *parent)
    : Abstract_uploader(parent)
{
}

FTP_uploader::~FTP_uploader()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
}

void FTP_uploader::watch_reply(QNetworkReply *reply)
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
    m_reply = reply;
    if (!reply)
        return;
    connect(reply, &QNetworkReply::finished, this, &FTP_uploader::replyFinished);
    // Finished before it was handed over: its end is reported all the same, from the event loop
    // as a live reply's would be.
    if (reply->isFinished())
        QTimer::singleShot(0, this, &FTP_uploader::replyFinished);
}

void FTP_uploader::start_file_upload()
{
    QTimer::singleShot(0, this, [this] {
        m_lastError = QStringLiteral("This uploader sends nothing by itself.");
        m_successful = false;
        emit upload_failed(m_failureText.arg(m_lastError));
    });
}

void FTP_uploader::abort_current_upload()
{
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
}

void FTP_uploader::replyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Cleared before the signals, so that a receiver may hand over the next reply at once. A
    // second call, queued or from the reply itself, then finds null and returns.
    m_reply = nullptr;
    reply->disconnect(this);
    if (reply->error() == QNetworkReply::NoError) {
        m_successful = true;
        emit upload_successful(tr("Die Dateien wurden erfolgreich an den Server übermittelt."));
    } else {
        m_lastError = m_replyCodes.value(int(reply->error()), QStringLiteral("Unknown Error"));
        m_successful = false;
        emit upload_failed(m_failureText.arg(m_lastError));
    }
    reply->deleteLater();
}
