// Load and save of a large document of every item kind, plain and encrypted, each beside a bare
// Qt pass over the same work: a QXmlStreamReader that reads every element and attribute of the
// same XML (with the container decode for the encrypted file), and a QXmlStreamWriter that writes
// the same elements and attributes into the same kind of device. Also the memory a loaded
// document takes per item beside a plain QGraphicsScene of the same geometry, and the load time
// of 5 pages against 20, which shows whether loading stays linear.
//
// Usage: bench_document [items per page]; the default keeps a run well under a minute.
#include "PvBenchXml.h"
#include "PvBrush.h"
#include "PvDocument.h"
#include "PvEncryptedContainer.h"
#include "PvFont.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvPen.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsItemGroup>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int pageCount = 20;
constexpr int fewPages = 5;
constexpr int defaultItemsPerPage = 1000;
constexpr int layersPerPage = 3;
constexpr int guideLinesPerPage = 10;
constexpr int runs = 7;

int itemsPerPage = defaultItemsPerPage;

// What one drawing element is, independent of how it is held: the document's items and the
// plain Qt scene are both built from these, so they carry the same geometry.
struct Shape
{
    enum Kind { Rect, RoundRect, Ellipse, Arc, Polyline, Bezier, Text, Picture, Group };
    Kind kind = Rect;
    QPointF pos;
    QSizeF size;
    double radius = 0.0;
    double startAngle = 0.0;
    double stopAngle = 0.0;
    QPainterPath path;
    QString text;
    std::vector<Shape> children;
};

const QImage &pictureImage()
{
    static const QImage image = [] {
        QImage result(48, 32, QImage::Format_RGB32);
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x)
                result.setPixel(x, y, qRgb(x * 5, y * 7, (x * y) % 256));
        return result;
    }();
    return image;
}

// A P&ID-like mix in a repeating pattern of 20: mostly rectangles, lines and labels, some
// rounded rectangles, circles, arcs and curves, a group of three; two pictures a page.
Shape shapeAt(int page, int i)
{
    Shape s;
    s.pos = QPointF((i % 100) * 11.5, (i / 100) * 9.25);
    const double w = 20 + i % 37;
    const double h = 10 + i % 23;
    s.size = QSizeF(w, h);
    if (i == 7 || i == itemsPerPage / 2 + 7) {
        s.kind = Shape::Picture;
        s.size = QSizeF(48, 32);
        return s;
    }
    switch (i % 20) {
    case 0: case 1: case 2: case 3: case 18: s.kind = Shape::Rect; break;
    case 4: case 5: s.kind = Shape::RoundRect; s.radius = 2 + i % 5; break;
    case 6: case 19: s.kind = Shape::Ellipse; break;
    case 7: s.kind = Shape::Arc; s.startAngle = 30 + i % 90; s.stopAngle = 200 + i % 100; break;
    case 8: case 9: case 10: {
        s.kind = Shape::Polyline;
        s.path.moveTo(0, 0);
        for (int k = 1; k <= 3 + i % 4; ++k)
            s.path.lineTo(k * 7.0, (k % 2) * h);
        break;
    }
    case 11: case 12: {
        s.kind = Shape::Bezier;
        s.path.moveTo(0, 0);
        s.path.cubicTo(w / 3, -h, 2 * w / 3, 2 * h, w, 0);
        s.path.cubicTo(w + 5, h, w, 2 * h, w / 2, h);
        break;
    }
    case 13: case 14: case 15:
        s.kind = Shape::Text;
        s.text = QStringLiteral("P-%1.%2 DN%3").arg(page).arg(i).arg(25 + i % 8 * 25);
        break;
    case 16: case 17: {
        if (i % 20 == 17) {
            s.kind = Shape::Group;
            Shape valve = shapeAt(page, i - 17);
            valve.pos = s.pos;
            Shape label = shapeAt(page, i - 3);
            label.pos = s.pos + QPointF(0, 12);
            Shape pipe = shapeAt(page, i - 8);
            pipe.pos = s.pos + QPointF(25, 0);
            s.children = {valve, label, pipe};
        } else {
            s.kind = Shape::Rect;
        }
        break;
    }
    }
    return s;
}

PvItem *makeItem(const Shape &s, int i)
{
    PvItem *item = nullptr;
    switch (s.kind) {
    case Shape::Rect: item = new PvItemRoundRect(QPointF(s.size.width(), s.size.height()), 0); break;
    case Shape::RoundRect:
        item = new PvItemRoundRect(QPointF(s.size.width(), s.size.height()), s.radius);
        break;
    case Shape::Ellipse:
        item = new PvItemEllipse(0, QPointF(s.size.width(), s.size.height()), true, 0);
        break;
    case Shape::Arc:
        item = new PvItemEllipse(s.startAngle, QPointF(s.size.width(), s.size.height()), false,
                                 s.stopAngle);
        break;
    case Shape::Polyline: item = new PvItemPolygon(s.path, false); break;
    case Shape::Bezier: item = new PvItemPolygon(s.path, i % 2 == 0); break;
    case Shape::Text: item = new PvItemText(s.text); break;
    case Shape::Picture: item = new PvItemPixmap(pictureImage()); break;
    case Shape::Group: item = new PvItemGroup; break;
    }
    if (s.kind != Shape::Group && s.kind != Shape::Text) {
        item->setPen(PvPen(PvPen::SolidLine, 0.5 + (i % 4) * 0.25, QColor(i % 256, 40, 90), Pv::noColor));
        if (i % 3 == 0 && s.kind != Shape::Polyline)
            item->setBrush(PvBrush(QColor(200, 220, (i * 7) % 256)));
    }
    if (i % 10 == 0)
        item->setName(QStringLiteral("V-%1").arg(i));
    item->setLayerIndex(i % layersPerPage);
    item->setPos(s.pos);
    return item;
}

int addShape(PvPage *page, const Shape &s, int i, double &z)
{
    PvItem *item = makeItem(s, i);
    if (s.kind != Shape::Group) {
        page->addItem(item, nullptr, z, nullptr);
        return 1;
    }
    QList<PvItem *> members;
    int count = 1;
    for (const Shape &child : s.children) {
        PvItem *member = makeItem(child, i);
        page->addItem(member, nullptr, z, nullptr);
        members.append(member);
        ++count;
    }
    // An empty group is not valid, so it is put on the page the way grouping does.
    item->setPos(QPointF());
    item->setZValue(z);
    z += 1.0;
    page->scene()->addItem(item);
    item->updateLayerState();
    static_cast<PvItemGroup *>(item)->addItems(members);
    return count;
}

// Builds the document and answers the number of items, group members included.
int buildDocument(PvDocument &document, int pages)
{
    int items = 0;
    document.setCount(pages);
    for (int p = 0; p < pages; ++p) {
        PvPage *page = document.pageAt(p);
        for (int l = 1; l < layersPerPage; ++l)
            page->layers()->createObject(0)->setName(QStringLiteral("Ebene %1").arg(l));
        for (int g = 0; g < guideLinesPerPage; ++g) {
            auto *line = static_cast<PvGuideLine *>(page->guideLines()->createObject(0));
            line->setPosition(QPointF(40.0 * g, 30.0 * g));
            line->setAngle(g % 2 ? 90.0 : 0.0);
        }
        double z = 0.0;
        for (int i = 0; i < itemsPerPage; ++i)
            items += addShape(page, shapeAt(p, i), i, z);
    }
    return items;
}

QGraphicsItem *plainItem(const Shape &s)
{
    QGraphicsItem *item = nullptr;
    QPainterPath path;
    const QRectF rect(QPointF(), s.size);
    switch (s.kind) {
    case Shape::Rect: path.addRect(rect); break;
    case Shape::RoundRect: path.addRoundedRect(rect, s.radius, s.radius); break;
    case Shape::Ellipse: path.addEllipse(rect); break;
    case Shape::Arc:
        path.arcMoveTo(rect, s.startAngle);
        path.arcTo(rect, s.startAngle, s.stopAngle - s.startAngle);
        break;
    case Shape::Polyline:
    case Shape::Bezier: path = s.path; break;
    case Shape::Text: item = new QGraphicsSimpleTextItem(s.text); break;
    case Shape::Picture: item = new QGraphicsPixmapItem(QPixmap::fromImage(pictureImage())); break;
    case Shape::Group: {
        auto *group = new QGraphicsItemGroup;
        for (const Shape &child : s.children)
            group->addToGroup(plainItem(child));
        item = group;
        break;
    }
    }
    if (!item) {
        auto *pathItem = new QGraphicsPathItem(path);
        pathItem->setPen(QPen(QColor(20, 40, 90), 0.75));
        pathItem->setBrush(QColor(200, 220, 30));
        item = pathItem;
    }
    item->setPos(s.pos);
    return item;
}

double residentMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1.0;
}

// Starts a new peak of the resident size at the current one (Linux); false where unsupported.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Runs in a child process, so that neither side reuses memory the other freed: the peak
// growth of the process while the work runs and the heap it keeps afterwards, in bytes.
void reportMemory(const std::function<void()> &work)
{
    malloc_trim(0);
    const bool peakKnown = resetPeak();
    const double rssBefore = residentMiB("VmRSS:");
    const size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
    work();
    const size_t heapAfter = mallinfo2().uordblks + mallinfo2().hblkhd;
    const double peak = peakKnown ? residentMiB("VmHWM:") - rssBefore : -1.0;
    std::printf("%.0f %.0f\n", peak * 1048576.0, double(heapAfter) - double(heapBefore));
}

int memoryChild(const QString &what, const QString &argument)
{
    if (what == QLatin1String("document")) {
        auto *document = new PvDocument;
        reportMemory([&] { document->openFile(argument, false); });
    } else {
        auto *scene = new QGraphicsScene;
        reportMemory([&] {
            for (int p = 0; p < pageCount; ++p)
                for (int i = 0; i < itemsPerPage; ++i)
                    scene->addItem(plainItem(shapeAt(p, i)));
        });
    }
    std::fflush(stdout);
    std::_Exit(0);
}

QPair<double, double> childMemory(const QString &what, const QString &argument)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory"), what, argument, QString::number(itemsPerPage)});
    child.waitForFinished(120000);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    return qMakePair(fields.value(0).toDouble(), fields.value(1).toDouble());
}

// The CPU time of this thread: other processes on a shared machine disturb it far less than
// the wall clock. Both sides of every ratio are measured alike.
double threadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The thread CPU time of one work, in milliseconds.
template <class Work>
double timedMs(Work work)
{
    const double start = threadMs();
    work();
    return threadMs() - start;
}

// Both works take turns, so that a change in the load of the machine meets both alike; the
// best of each. Each work answers its own time, so that it can leave out what is not measured.
template <class First, class Second>
QPair<double, double> bestPairMs(First first, Second second)
{
    QPair<double, double> best(1e300, 1e300);
    for (int i = 0; i < runs; ++i) {
        best.first = std::min(best.first, first());
        best.second = std::min(best.second, second());
    }
    return best;
}

// Opening a file into a new document; the document goes after the clock has stopped, since
// taking one down is not part of a load.
double openMs(const QString &path, int *pages = nullptr)
{
    auto document = std::make_unique<PvDocument>();
    const double ms = timedMs([&] {
        if (!document->openFile(path, false))
            std::printf("load failed: %s\n", qPrintable(document->errorString()));
    });
    if (pages)
        *pages = document->count();
    return ms;
}

double ratio(double a, double b)
{
    return b > 0.0 ? a / b : 0.0;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every element name, attribute name and value and every text, touched once.
qint64 bareRead(const QByteArray &xml)
{
    QByteArray data = xml;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&buffer);
    qint64 touched = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            touched += reader.name().size();
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                touched += attribute.name().size() + attribute.value().size();
            break;
        }
        case QXmlStreamReader::Characters: touched += reader.text().size(); break;
        default: break;
        }
    }
    if (reader.hasError())
        std::printf("bare pass failed: %s\n", qPrintable(reader.errorString()));
    return touched;
}

// Into a QSaveFile, committed, as the document saves: indented in text mode for the plain file,
// unindented into a buffer and then the container for the encrypted one.
void bareSave(const QString &path, const std::vector<PvBench::XmlEvent> &events, bool encrypted)
{
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    if (encrypted) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PvBench::bareWrite(&buffer, events, false);
        file.write(Pv::encodeContainer(buffer.data()));
    } else {
        file.setTextModeEnabled(true);
        PvBench::bareWrite(&file, events, true);
    }
    if (!file.commit())
        std::printf("bare save failed\n");
}

void measure(const char *label, PvDocument &document, const QString &path, QTemporaryDir &dir)
{
    if (!document.saveAs(path))
        std::printf("save failed: %s\n", qPrintable(document.errorDetails()));
    const QByteArray bytes = fileBytes(path);
    const bool encrypted = Pv::isEncryptedContainer(bytes);
    QByteArray xml = bytes;
    if (encrypted)
        Pv::decodeContainer(bytes, xml);

    const std::vector<PvBench::XmlEvent> events = PvBench::xmlEvents(xml);
    const QString barePath = dir.filePath(QStringLiteral("bare.xml"));
    const auto save = bestPairMs(
        [&] {
            return timedMs([&] {
                if (!document.saveAs(path))
                    std::printf("save failed: %s\n", qPrintable(document.errorDetails()));
            });
        },
        [&] { return timedMs([&] { bareSave(barePath, events, encrypted); }); });
    const double saveMs = save.first;
    const double bareSaveMs = save.second;

    int pages = 0;
    const auto load = bestPairMs([&] { return openMs(path, &pages); },
                                 [&] {
                                     return timedMs([&] {
                                         const QByteArray read = fileBytes(path);
                                         if (!encrypted) {
                                             bareRead(read);
                                             return;
                                         }
                                         QByteArray decoded;
                                         Pv::decodeContainer(read, decoded);
                                         bareRead(decoded);
                                     });
                                 });
    const double loadMs = load.first;
    const double bareLoadMs = load.second;

    std::printf("%s: file %.1f MiB (XML %.1f MiB), %d pages read\n", label, bytes.size() / 1048576.0,
                xml.size() / 1048576.0, pages);
    std::printf("  load %s %.0f ms, bare %s %.0f ms, ratio %.2f\n", label, loadMs,
                encrypted ? "decode + QXmlStreamReader pass" : "QXmlStreamReader pass", bareLoadMs,
                ratio(loadMs, bareLoadMs));
    std::printf("  save %s %.0f ms, bare QXmlStreamWriter %.0f ms, ratio %.2f\n", label, saveMs,
                bareSaveMs, ratio(saveMs, bareSaveMs));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == QLatin1String("--memory")) {
        itemsPerPage = arguments.at(4).toInt();
        return memoryChild(arguments.at(2), arguments.at(3));
    }
    if (arguments.size() > 1 && arguments.at(1).toInt() > 0)
        itemsPerPage = arguments.at(1).toInt();

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    std::printf("document of %d pages x %d drawing elements (every item kind; groups of three), "
                "%d layers and %d guide lines a page; best of %d runs of thread CPU time\n",
                pageCount, itemsPerPage, layersPerPage, guideLinesPerPage, runs);
    QElapsedTimer timer;
    timer.start();
    PvDocument document;
    const int items = buildDocument(document, pageCount);
    std::printf("built %d items in %lld ms\n", items, timer.elapsed());

    const QString plainPath = dir.filePath(QStringLiteral("bench.plv"));
    measure("plain", document, plainPath, dir);

    PvDocument fewDocument;
    buildDocument(fewDocument, fewPages);
    const QString fewPath = dir.filePath(QStringLiteral("bench_few.plv"));
    fewDocument.saveAs(fewPath);
    const auto pagesMs = bestPairMs([&] { return openMs(fewPath); }, [&] { return openMs(plainPath); });
    const double fewMs = pagesMs.first;
    const double manyMs = pagesMs.second;
    std::printf("load %d pages %.0f ms, %d pages %.0f ms, ratio %.2f (%.1f for linear)\n", fewPages,
                fewMs, pageCount, manyMs, ratio(manyMs, fewMs), double(pageCount) / fewPages);

    const auto loaded = childMemory(QStringLiteral("document"), plainPath);
    const auto plain = childMemory(QStringLiteral("plain"), QString());
    std::printf("memory per item: loaded document peak %.0f B, kept %.0f B; plain QGraphicsScene "
                "peak %.0f B, kept %.0f B; ratio peak %.2f, kept %.2f\n",
                loaded.first / items, loaded.second / items, plain.first / items,
                plain.second / items, ratio(loaded.first, plain.first),
                ratio(loaded.second, plain.second));

    document.encryption().setPassword(QStringLiteral("bench-pass"));
    document.encryption().setEncrypted(true);
    measure("encrypted", document, dir.filePath(QStringLiteral("bench_encrypted.plv")), dir);
    return 0;
}
