#include "File_text_stream.h"

#include <QIODevice>

namespace {

// Latin-1 both ways, so that every byte of a line reaches the file unchanged. Set after each
// setDevice(), which puts the locale's codec back.
void attach(QTextStream &stream, QIODevice *device)
{
    stream.setDevice(device);
    stream.setCodec("ISO 8859-1");
}

} // namespace

void File_text_stream::write(QIODevice *device, const QByteArray &data)
{
    if (!device || !device->isOpen())
        return;
    attach(m_stream, device);
    m_stream << QString::fromLatin1(data);
    m_stream.flush();
}

QByteArray File_text_stream::read(QIODevice *device, const QString &)
{
    if (!device)
        return QByteArray();
    if (!device->isOpen())
        device->open(QIODevice::ReadOnly);
    if (!device->isReadable())
        return QByteArray();
    attach(m_stream, device);
    return m_stream.readAll().toLatin1();
}
