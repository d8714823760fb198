/*
 * Routes both directions to the one virtual process(), so an override must restore its input when
 * applied twice.
 */
#include "Abstract_crypt_process.h"

QByteArray Abstract_crypt_process::encrypt(const QByteArray &data, const QString &key)
{
    return process(data, key);
}

QByteArray Abstract_crypt_process::decrypt(const QByteArray &data, const QString &key)
{
    return process(data, key);
}

QByteArray Abstract_crypt_process::process(const QByteArray &, const QString &)
{
    return QByteArray();
}
