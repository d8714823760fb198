/*
 * Returns the given bytes unchanged and ignores the key.
 */
#include "None_crypt_process.h"

QByteArray None_crypt_process::process(const QByteArray &data, const QString &)
{
    return data;
}
