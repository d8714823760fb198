// Times writing and reading a large native fragment through the typed primitives, the path every
// item, page and layer of a document takes, and the keyword lookup on its own.
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QColor>
#include <QElapsedTimer>
#include <QTransform>

#include <cstdio>

namespace {

constexpr int itemCount = 20000;

// Returns the finished bytes, which main hands to readItems, and puts the elapsed time in
// milliseconds; creating the writer and writing the header are inside the timed span.
QByteArray writeItems(double &milliseconds)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly | QIODevice::Text); // as documents are saved
    QElapsedTimer timer;
    timer.start();
    PvXmlStreamWriter writer(&buffer);
    writer.writeHeader();
    writer.writeStartElement(PvXmlKeywords::Items);
    for (int i = 0; i < itemCount; ++i) {
        writer.writeStartElement(PvXmlKeywords::Rectangle);
        writer.writeIntElement(PvXmlKeywords::Layer, i % 4);
        writer.writePos(QPointF(i * 1.25, i * 0.5));
        writer.writeTransform(QTransform().rotate(i % 360));
        writer.writeStringElement(PvXmlKeywords::Name, QStringLiteral("Pumpe %1").arg(i), true);
        writer.writeSizeElement(PvXmlKeywords::Size, QSizeF(40, 20));
        writer.writeStartElement(PvXmlKeywords::GuideLine);
        writer.writeLengthAttribute(PvXmlKeywords::X, i);
        // The remainder keeps red within QColor's range of 0 to 255: item 300 gets 300 - 256 = 44.
        writer.writeColorAttribute(PvXmlKeywords::Color, QColor(i % 256, 0, 0));
        writer.writeEndElement();
        writer.writeEndElement();
    }
    // Two levels are still open here: the first call closes the items element, the second the root
    // that writeHeader opened.
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    milliseconds = timer.nsecsElapsed() / 1e6;
    return buffer.data();
}

int readItems(const QByteArray &data, double &milliseconds)
{
    QBuffer buffer;
    buffer.setData(data);
    // The data has to be set before opening, as QBuffer ignores setData on an open buffer.
    buffer.open(QIODevice::ReadOnly);
    QElapsedTimer timer;
    timer.start();
    PvXmlStreamReader reader(&buffer, QString());
    int read = 0;
    double sum = 0;
    // After the header, one token steps into the items element; the outer loop then takes one item
    // per round and the inner loop that item's children, each ending when its element has no more.
    if (reader.readHeader(true) && reader.readNextToken()) {
        while (reader.readNextToken()) {
            while (reader.readNextToken()) {
                switch (reader.token()) {
                case PvXmlKeywords::Layer: sum += reader.readIntElement(); break;
                case PvXmlKeywords::Pos: sum += reader.readPoint().x(); break;
                case PvXmlKeywords::Transform: sum += reader.readTransform().m11(); break;
                case PvXmlKeywords::ProductName: sum += reader.readStringElement().size(); break;
                case PvXmlKeywords::Size: sum += reader.readSize().width(); break;
                case PvXmlKeywords::GuideLine:
                    // X is looked up by keyword, the colour by position: index 1, because
                    // writeItems writes it second.
                    sum += reader.namedAttributeDouble(PvXmlKeywords::X, 0)
                         + reader.attributeColor(1).red();
                    // Reading attributes leaves the reader inside the element, so it must be
                    // skipped to its end before the next sibling.
                    reader.skipCurrentElement();
                    break;
                default: reader.skipCurrentElement(); break;
                }
            }
            ++read;
        }
    }
    milliseconds = timer.nsecsElapsed() / 1e6;
    if (reader.hasError())
        std::printf("reader error: %s\n", qPrintable(reader.errorString()));
    // Returning a result that depends on the sum keeps the values read in use. Each size adds 40,
    // which outweighs a cosine of at least -1 from the transform, so the sum is positive once
    // items are read in full.
    return sum > 0 ? read : 0;
}

} // namespace

int main()
{
    double writeMs = 0;
    const QByteArray data = writeItems(writeMs);
    double readMs = 0;
    const int read = readItems(data, readMs);
    std::printf("items: %d, file: %.1f MB\n", itemCount, data.size() / 1e6);
    std::printf("write: %8.1f ms  (%6.2f us per item)\n", writeMs, 1000 * writeMs / itemCount);
    std::printf("read:  %8.1f ms  (%6.2f us per item, %d items read)\n", readMs,
                1000 * readMs / itemCount, read);

    const QString names = QStringLiteral("rectangle transform guideLine customProperty unknownName");
    // The references point into names, which must outlive them; splitting before the timer starts
    // keeps that work out of the lookup figure.
    const QVector<QStringRef> refs = names.splitRef(QLatin1Char(' '));
    constexpr int lookups = 5000000;
    QElapsedTimer timer;
    timer.start();
    int total = 0;
    for (int i = 0; i < lookups; ++i)
        total += Pv::xmlKeywords.token(refs.at(i % refs.size()));
    const double ms = timer.nsecsElapsed() / 1e6;
    // Milliseconds times 1e6 are nanoseconds: 100 ms over 5000000 lookups gives 20 ns each.
    // Printing the total keeps the lookups from being optimised away.
    std::printf("keyword lookup: %.1f ns each (checksum %d)\n", 1e6 * ms / lookups, total);
    return 0;
}
