#pragma once

#include <QtGlobal>

class QNetworkReply;

namespace Pv {

// Aborts the reply as soon as its body, announced or waiting to be read, is larger than maximum
// bytes; it then finishes with a network error, and replyTooLarge() tells why.
void limitReplySize(QNetworkReply *reply, qint64 maximum);
bool replyTooLarge(const QNetworkReply *reply);
// The reply ended as a transfer: no network error and, after any redirect it followed, the
// status 200. A redirect page, an empty 204 or a partial answer are not what was asked for.
bool isCompleteTransfer(const QNetworkReply *reply);

} // namespace Pv
