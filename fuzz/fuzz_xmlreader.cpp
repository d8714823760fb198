// Feeds arbitrary bytes to the native reader: the header check, every typed value primitive, the
// pen, brush, path and picture elements, the properties element, product content, and pages with
// their items, the first of which is laid out and painted. A damaged or hostile file must end in a
// reader error, never in a crash, a hang or a non-finite number.
#include "PvBrush.h"
#include "PvDocument.h"
#include "PvDocumentProperties.h"
#include "PvFuzzHost.h"
#include "PvPage.h"
#include "PvPen.h"
#include "PvPolygonPath.h"
#include "PvProductContent.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"

#include <QBuffer>
#include <QPixmap>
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

void walk(PvXmlStreamReader &reader, PvDocument &document, int depth)
{
    while (reader.readNextToken()) {
        switch (reader.token()) {
        case PvXmlKeywords::Page:
            // As the document reader takes pages, within its limit of pages.
            if (document.count() < 64)
                static_cast<PvPage *>(document.createObject(0))->readXml(reader);
            else
                reader.skipCurrentElement();
            break;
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
        case PvXmlKeywords::Data: reader.readPixmap(); break;
        case PvXmlKeywords::Text: reader.readText(); reader.skipCurrentElement(); break;
        case PvXmlKeywords::Pen: check(qIsFinite(reader.readPen().width)); break;
        case PvXmlKeywords::Brush: reader.readBrush(); break;
        case PvXmlKeywords::Points: {
            const PvPolygonPath path = reader.readPainterPath(true);
            const QRectF bounds = path.painterPath().boundingRect();
            check(qIsFinite(bounds.width()) && qIsFinite(bounds.height()));
            break;
        }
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
                walk(reader, document, depth + 1);
            else
                reader.skipCurrentElement();
            break;
        }
    }
}

} // namespace

// Pictures and pages need an application; the fuzzer makes it once.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    PvFuzz::setUpHost("fuzz_xmlreader", QStringLiteral("unused"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PvXmlStreamReader reader(&buffer, QString());
    PvDocument document;
    document.setCount(0);
    if (reader.readHeader(size % 2 == 0))
        walk(reader, document, 0);
    reader.errorMessage();
    PvFuzz::paintFirstPage(document);
    return 0;
}
