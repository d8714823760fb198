#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Puts the (possibly scrambled) bytes of a log line into the log file, and reads a log back.
class Stream_interface
{
public:
    virtual ~Stream_interface() = default;
    // A device that is not open takes nothing.
    virtual void write(QIODevice *device, const QByteArray &data) = 0;
    // The log's text as Latin-1 bytes; empty when the device cannot be read.
    virtual QByteArray read(QIODevice *device, const QString &key) = 0;
};
