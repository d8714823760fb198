/*
 * Runs the project's XML writer and reader over byte arrays in memory, with a QBuffer as the
 * device between them.
 */
#include "PvXmlFixture.h"

QByteArray PvXmlFixture::write(const std::function<void(PvXmlStreamWriter &)> &body)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the buffer is closed and its bytes are
        // returned.
        PvXmlStreamWriter writer(&buffer);
        body(writer);
    }
    buffer.close();
    return bytes;
}

PvXmlFixture::Reader::Reader(const QByteArray &xml)
    : m_xml(xml)
    , m_buffer(&m_xml)
{
    // The buffer reads from the member copy, so the caller's array may go away.
    m_buffer.open(QIODevice::ReadOnly);
    m_reader = std::make_unique<PvXmlStreamReader>(&m_buffer, QString());
    m_reader->readNextToken();
}

QString PvXmlFixture::readRootChildren(const QByteArray &data, int token,
                                       const std::function<void(PvXmlStreamReader &)> &read)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    PvXmlStreamReader reader(&buffer, QString());
    // A header that fails ends the read before a child is handed out.
    if (!reader.readHeader(true))
        return reader.errorString();
    while (reader.readNextToken()) {
        if (reader.token() == token)
            read(reader);
        else
            reader.skipCurrentElement();
    }
    return reader.errorString();
}
