#pragma once

#include <QNetworkReply>

namespace PvTest {

// A network reply that ends when the test says so, with the error the test chooses; it has no
// body.
class FinishedReply : public QNetworkReply
{
    Q_OBJECT
public:
    explicit FinishedReply(QObject *parent = nullptr) : QNetworkReply(parent)
    {
        open(QIODevice::ReadOnly);
    }
    void finish(NetworkError error = NoError, const QString &text = QString())
    {
        if (error != NoError) {
            setError(error, text);
            emit errorOccurred(error);
        }
        setFinished(true);
        emit finished();
    }
    void abort() override { finish(OperationCanceledError, QStringLiteral("Operation canceled")); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace PvTest
