#pragma once

#include "Crypt_process_interface.h"

// A process that is its own inverse: both directions run process(). Without an override,
// process() gives nothing.
class Abstract_crypt_process : public Crypt_process_interface
{
public:
    QByteArray encrypt(const QByteArray &data, const QString &key) override;
    QByteArray decrypt(const QByteArray &data, const QString &key) override;

protected:
    virtual QByteArray process(const QByteArray &data, const QString &key);
};
