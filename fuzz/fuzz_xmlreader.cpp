// Feeds arbitrary bytes to the native reader: the header check, every typed value primitive, the
// properties element and product content. A damaged or hostile file must end in a reader error,
// never in a crash, a hang or a non-finite number.
#include "PvDocumentProperties.h"
#include "PvProductContent.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"

#include <QBuffer>
#include <QColor>
#include <QSizeF>
#include <QTransform>
#include <QtMath>

#include <cstdlib>

namespace {

void check(bool finite)
{
    if (!finite)
        std::abort();
}

void walk(PvXmlStreamReader &reader, int depth)
{
    while (reader.readNextToken()) {
        switch (reader.token()) {
        case PvXmlKeywords::I: reader.readIntElement(); break;
        case PvXmlKeywords::F: check(qIsFinite(reader.readDoubleElement())); break;
        case PvXmlKeywords::B: reader.readBoolElement(); break;
        case PvXmlKeywords::S: reader.readStringElement(); break;
        case PvXmlKeywords::Mm: check(qIsFinite(reader.readLengthElement())); break;
        case PvXmlKeywords::Pos: {
            const QPointF p = reader.readPoint();
            check(qIsFinite(p.x()) && qIsFinite(p.y()));
            break;
        }
        case PvXmlKeywords::Size: {
            const QSizeF s = reader.readSize();
            check(qIsFinite(s.width()) && qIsFinite(s.height()));
            break;
        }
        case PvXmlKeywords::GridColor: reader.readColorElement(); break;
        case PvXmlKeywords::Transform: {
            const QTransform t = reader.readTransform();
            check(qIsFinite(t.m11()) && qIsFinite(t.dx()) && qIsFinite(t.dy()));
            break;
        }
        case PvXmlKeywords::Data: reader.readText(); reader.skipCurrentElement(); break;
        case PvXmlKeywords::Layers:
            reader.currentAttribute();
            reader.visibleAttribute();
            reader.attributeValue(3);
            reader.skipCurrentElement();
            break;
        case PvXmlKeywords::Properties: {
            PvDocumentProperties properties;
            properties.read(reader);
            break;
        }
        case PvXmlKeywords::Product: {
            PvProductContent content;
            content.read(reader);
            break;
        }
        default:
            if (depth < 64)
                walk(reader, depth + 1);
            else
                reader.skipCurrentElement();
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PvXmlStreamReader reader(&buffer, QString());
    if (reader.readHeader(size % 2 == 0))
        walk(reader, 0);
    reader.errorMessage();
    return 0;
}
