#pragma once

#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <functional>
#include <memory>

// Element-level round trips without a document around them: write elements into bytes, and
// read bytes with the reader standing on their first element.
namespace PvXmlFixture {

// The writer gets a device without text mode, so the bytes hold no line breaks.
QByteArray write(const std::function<void(PvXmlStreamWriter &)> &body);

// Reads a whole document (header checked) and hands every child of the root named by token to
// read, which must consume it; other children are skipped. The reader's error text.
QString readRootChildren(const QByteArray &data, int token, const std::function<void(PvXmlStreamReader &)> &read);

class Reader
{
public:
    explicit Reader(const QByteArray &xml);
    PvXmlStreamReader &reader() { return *m_reader; }
    PvXmlStreamReader *operator->() { return m_reader.get(); }

private:
    QByteArray m_xml;
    QBuffer m_buffer;
    std::unique_ptr<PvXmlStreamReader> m_reader;
};

} // namespace PvXmlFixture
