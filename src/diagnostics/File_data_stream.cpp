/*
 * Stores log lines as length-prefixed records and joins them again when reading. Both directions
 * set the version and point the one shared stream at the device they are given. Only reading goes
 * through the XOR process, which the constructor installs.
 */
#include "File_data_stream.h"

#include "Crypt_process_interface.h"

#include <QIODevice>
#include <QRegularExpression>

File_data_stream::File_data_stream(int streamVersion)
    : m_streamVersion(streamVersion)
{
    m_holder.use_xor_process();
}

void File_data_stream::write(QIODevice *device, const QByteArray &data)
{
    if (!device || !device->isOpen())
        return;
    m_stream.setVersion(m_streamVersion);
    m_stream.setDevice(device);
    // A null array would be stored as the length 0xFFFFFFFF, which the format leaves unused.
    m_stream << (data.isNull() ? QByteArray("") : data);
}

bool File_data_stream::isHeaderRecord(const QByteArray &record)
{
    static const QRegularExpression header(QStringLiteral("<(\\d+)><STREAMVERSION:(\\d+)>"));
    return header.match(QString::fromLatin1(record)).hasMatch();
}

QByteArray File_data_stream::read(QIODevice *device, const QString &key)
{
    QByteArray result;
    if (!device)
        return result;
    if (!device->isOpen())
        device->open(QIODevice::ReadOnly);
    if (!device->isReadable())
        return result;
    m_stream.setVersion(m_streamVersion);
    m_stream.setDevice(device);
    while (!m_stream.atEnd()) {
        QByteArray record;
        m_stream >> record;
        // A length of 20 with only 12 bytes left sets an error status here. The records before it
        // stay in the result, and the broken one is dropped.
        if (m_stream.status() != QDataStream::Ok)
            break;
        if (!isHeaderRecord(record))
            result += m_holder.process->decrypt(record, key);
    }
    return result;
}
