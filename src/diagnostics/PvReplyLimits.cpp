/*
 * Puts an upper limit on the body of a network reply while it arrives, and lets the caller ask
 * afterwards how the reply ended. The mark for an oversized body is a dynamic property of the
 * reply itself, so it needs no storage elsewhere and goes with the reply.
 */
#include "PvReplyLimits.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

const char tooLargeProperty[] = "pvReplyTooLarge";

void stop(QNetworkReply *reply)
{
    // Set before abort(), which can run the handlers of finished() before it returns; they must
    // already find the mark.
    reply->setProperty(tooLargeProperty, true);
    reply->abort();
}

} // namespace

namespace Pv {

void limitReplySize(QNetworkReply *reply, qint64 maximum)
{
    // The reply is the context: the connections go with it.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maximum] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > maximum && reply->isRunning())
            stop(reply);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maximum] {
        // Counts the bytes not yet read; a body of exactly maximum bytes passes.
        if (reply->bytesAvailable() > maximum && reply->isRunning())
            stop(reply);
    });
}

bool replyTooLarge(const QNetworkReply *reply)
{
    return reply && reply->property(tooLargeProperty).toBool();
}

bool isCompleteTransfer(const QNetworkReply *reply)
{
    return reply && reply->error() == QNetworkReply::NoError
           && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

} // namespace Pv
