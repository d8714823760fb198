// Feeds arbitrary bytes to the first-generation reader, as a .qmr file and as data handed over in
// memory, with the magic put in front so that the bytes reach the directory and the records. A
// damaged or hostile file must end in "Invalid QMR - File" and a document with one empty page,
// or in pages whose items have finite geometry and can be painted; never in a crash, a hang or
// an allocation its size cannot explain.
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItem.h"
#include "PvPage.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtMath>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> workDir;
QString filePath;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

bool finite(const QRectF &r)
{
    return qIsFinite(r.x()) && qIsFinite(r.y()) && qIsFinite(r.width()) && qIsFinite(r.height());
}

void checkOutcome(PvDocument &document, bool ok)
{
    check(document.count() >= 1);
    if (!ok) {
        check(document.count() == 1);
        check(document.pageAt(0)->itemCount() == 0);
        check(!document.errorString().isEmpty());
        return;
    }
    for (int i = 0; i < document.count(); ++i) {
        PvPage *page = document.pageAt(i);
        check(finite(page->sceneRect()));
        for (PvItem *item : page->topLevelItems())
            check(finite(item->sceneBoundingRect()));
    }
    // Painting the first page runs every item's paint code over what the reader built.
    PvPage *page = document.pageAt(0);
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    page->scene()->render(&painter, QRectF(0, 0, 64, 64), page->sceneRect());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    static int argc = 1;
    static char name[] = "fuzz_qmrreader";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    qInstallMessageHandler(quiet);

    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QDir(shm).exists() ? shm : QDir::tempPath();
    workDir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/fuzz_qmrreader_XXXXXX"));
    if (!workDir->isValid())
        std::abort();
    filePath = workDir->filePath(QStringLiteral("input.qmr"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    if (!bytes.startsWith("SVGF"))
        bytes.prepend("SVGF");

    {
        QBuffer buffer(&bytes);
        PvDocument document;
        checkOutcome(document, document.loadFromBuffer(&buffer));
    }
    // The file path goes through the suffix dispatch; the bytes as they came, the magic unforced.
    if (size % 4 == 0) {
        {
            QFile file(filePath);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                std::abort();
            file.write(reinterpret_cast<const char *>(data), qint64(size));
        }
        PvDocument document;
        checkOutcome(document, document.openFile(filePath, false));
    }
    return 0;
}
