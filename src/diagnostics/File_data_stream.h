#pragma once

#include "Crypt_process_holder.h"
#include "Stream_interface.h"

#include <QDataStream>

// A scrambled log: one length-prefixed record per line (the QDataStream form of a QByteArray:
// a 32-bit big-endian length, then the bytes), with an unscrambled header record
// "<1><STREAMVERSION:12>" where a file was begun.
class File_data_stream : public Stream_interface
{
public:
    explicit File_data_stream(int streamVersion);

    // Writes the bytes as they come: the caller has scrambled them.
    void write(QIODevice *device, const QByteArray &data) override;
    // Opens the device read-only when it is not open yet, leaves out header records wherever
    // they stand and unscrambles every other record with the key from its first character on.
    // A truncated last record ends reading.
    QByteArray read(QIODevice *device, const QString &key) override;

    // Whether a record's bytes are a header record.
    static bool isHeaderRecord(const QByteArray &record);

private:
    QDataStream m_stream;
    int m_streamVersion;
    Crypt_process_holder m_holder;
};
