#pragma once

#include <QByteArray>
#include <QString>

// Turns the bytes of a log line into the bytes that are stored, and back.
class Crypt_process_interface
{
public:
    virtual ~Crypt_process_interface() = default;
    virtual QByteArray encrypt(const QByteArray &data, const QString &key) = 0;
    virtual QByteArray decrypt(const QByteArray &data, const QString &key) = 0;
};
