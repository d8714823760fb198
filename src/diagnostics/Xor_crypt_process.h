#pragma once

#include "Abstract_crypt_process.h"

// A repeating-key XOR that starts at the key's first character on every call, so that each
// record of a log can be unscrambled alone. It scrambles; it does not protect.
class Xor_crypt_process : public Abstract_crypt_process
{
protected:
    // An empty key gives an empty result (the data is dropped, not passed through); a key
    // character above 255 counts as 0.
    QByteArray process(const QByteArray &data, const QString &key) override;
};
