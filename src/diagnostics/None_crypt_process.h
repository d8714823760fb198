#pragma once

#include "Abstract_crypt_process.h"

// Stores the bytes as they are.
class None_crypt_process : public Abstract_crypt_process
{
protected:
    QByteArray process(const QByteArray &data, const QString &key) override;
};
