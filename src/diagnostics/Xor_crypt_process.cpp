/*
 * XORs data with a key, so a second run with the same non-empty key restores the data.
 */
#include "Xor_crypt_process.h"

QByteArray Xor_crypt_process::process(const QByteArray &data, const QString &key)
{
    if (key.isEmpty())
        return QByteArray();
    QByteArray result(data.size(), Qt::Uninitialized);
    const int keyLength = key.size();
    // With a key of 3 characters, bytes 0 to 4 use characters 0, 1, 2, 0, 1.
    for (int i = 0, j = 0; i < data.size(); ++i) {
        const ushort unit = key.at(j).unicode();
        const char keyByte = unit <= 255 ? char(unit) : char(0);
        result[i] = char(data.at(i) ^ keyByte);
        if (++j == keyLength)
            j = 0;
    }
    return result;
}
