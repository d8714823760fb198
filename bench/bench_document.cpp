// Load and save of a large document, plain and encrypted, against a bare QXmlStreamReader pass
// over the same bytes; prints the times, their ratio and the process's peak memory.
//
// The program has no concrete drawing item yet, only the item bases, so the items here are a
// small rectangle of this benchmark on the shape base: they carry the real item envelope, pen and
// brush, and a size, the way the rectangle-family items will.
#include "PvBrush.h"
#include "PvDocument.h"
#include "PvEncryptedContainer.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvItemShape.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvPen.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int pageCount = 20;
constexpr int itemsPerPage = 5000;
constexpr int layersPerPage = 3;
constexpr int guideLinesPerPage = 10;
constexpr int runs = 3;

class BenchRect : public PvItemShape
{
public:
    explicit BenchRect(const QRectF &rect = QRectF()) : m_rect(rect) { m_kind = RoundRectKind; }

    PvItem *clone(PvItem *parentItem) const override
    {
        auto *copy = new BenchRect(m_rect);
        copy->copyFrom(this, parentItem);
        return copy;
    }
    void writeContent(PvXmlStreamWriter &writer) const override
    {
        PvItemShape::writeContent(writer);
        writer.writeSizeElement(PvXmlKeywords::Size, m_rect.size());
    }
    bool readElement(PvXmlStreamReader &reader) override
    {
        if (reader.token() == PvXmlKeywords::Size) {
            m_rect.setSize(reader.readSize());
            return true;
        }
        return PvItemShape::readElement(reader);
    }
    QString tagName() const override { return QStringLiteral("rectangle"); }
    QString displayName() const override { return QStringLiteral("Rechteck"); }
    bool isValid() const override { return m_rect.width() > 0.0 || m_rect.height() > 0.0; }
    void pushDeleteCommand() override {}
    void pushCreateCommand() override {}
    QRectF geometryRect() const override { return m_rect; }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    QRectF m_rect;
};

PvItem *readRect(PvXmlStreamReader &reader)
{
    auto *item = new BenchRect;
    item->readElements(reader);
    return item;
}

void buildDocument(PvDocument &document)
{
    document.setCount(pageCount);
    for (int p = 0; p < pageCount; ++p) {
        PvPage *page = document.pageAt(p);
        for (int l = 1; l < layersPerPage; ++l)
            page->layers()->createObject(0)->setName(QStringLiteral("Ebene %1").arg(l));
        for (int g = 0; g < guideLinesPerPage; ++g) {
            auto *line = static_cast<PvGuideLine *>(page->guideLines()->createObject(0));
            line->setPosition(QPointF(40.0 * g, 30.0 * g));
            line->setAngle(g % 2 ? 90.0 : 0.0);
        }
        double z = 0.0;
        for (int i = 0; i < itemsPerPage; ++i) {
            auto *item = new BenchRect(QRectF(0, 0, 20 + i % 37, 10 + i % 23));
            item->setPen(PvPen(PvPen::SolidLine, 0.5 + (i % 4) * 0.25, QColor(i % 256, 40, 90), Pv::noColor));
            if (i % 3 == 0)
                item->setBrush(PvBrush(QColor(200, 220, (i * 7) % 256)));
            item->setName(QStringLiteral("V-%1.%2").arg(p).arg(i));
            item->setLayerIndex(i % layersPerPage);
            item->setPos(QPointF((i % 100) * 11.5, (i / 100) * 9.25));
            page->addItem(item, nullptr, z, nullptr);
        }
    }
}

// The peak resident size of the process so far, in MiB; -1 where the system does not tell.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1.0;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <class Work>
double bestMs(Work work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// Every token, with the attributes read the way element readers read them.
double barePass(const QByteArray &bytes)
{
    return bestMs([&] {
        QXmlStreamReader reader(bytes);
        qint64 attributes = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement)
                attributes += reader.attributes().size();
        }
        if (reader.hasError() || attributes == 0)
            std::printf("bare pass failed: %s\n", qPrintable(reader.errorString()));
    });
}

void measure(const char *label, PvDocument &document, const QString &path)
{
    const double saveMs = bestMs([&] {
        if (!document.saveAs(path))
            std::printf("save failed: %s\n", qPrintable(document.errorDetails()));
    });
    const QByteArray bytes = fileBytes(path);
    QByteArray xml = bytes;
    double decodeMs = 0.0;
    if (Pv::isEncryptedContainer(bytes))
        decodeMs = bestMs([&] { Pv::decodeContainer(bytes, xml); });

    int pages = 0;
    const double loadMs = bestMs([&] {
        PvDocument copy;
        if (!copy.openFile(path, false))
            std::printf("load failed: %s\n", qPrintable(copy.errorString()));
        pages = copy.count();
    });
    const double bareMs = barePass(xml);

    std::printf("%s: file %.1f MiB (XML %.1f MiB), %d pages read\n", label, bytes.size() / 1048576.0,
                xml.size() / 1048576.0, pages);
    std::printf("  save %.0f ms\n", saveMs);
    if (decodeMs > 0.0)
        std::printf("  container decode %.0f ms (part of the load)\n", decodeMs);
    std::printf("  load %.0f ms, bare QXmlStreamReader pass %.0f ms, ratio %.1f\n", loadMs, bareMs,
                bareMs > 0.0 ? loadMs / bareMs : 0.0);
    std::printf("  peak memory so far %.0f MiB\n", peakMiB());
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    PvPage::setItemCreator(PvXmlKeywords::Rectangle, readRect);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    std::printf("document of %d pages x %d items, %d layers and %d guide lines a page; best of %d runs\n",
                pageCount, itemsPerPage, layersPerPage, guideLinesPerPage, runs);
    std::printf("peak memory at start %.0f MiB\n", peakMiB());
    QElapsedTimer timer;
    timer.start();
    PvDocument document;
    buildDocument(document);
    std::printf("built in %lld ms, peak memory %.0f MiB\n", timer.elapsed(), peakMiB());

    measure("plain", document, dir.filePath(QStringLiteral("bench.plv")));
    document.encryption().setPassword(QStringLiteral("bench-pass"));
    document.encryption().setEncrypted(true);
    measure("encrypted", document, dir.filePath(QStringLiteral("bench_encrypted.plv")));
    return 0;
}
