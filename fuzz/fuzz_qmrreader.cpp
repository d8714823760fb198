// Feeds arbitrary bytes to the first-generation reader, as a .qmr file and as data handed over in
// memory, with the magic put in front so that the bytes reach the directory and the records. A
// damaged or hostile file must end in "Invalid QMR - File" and a document with one empty page,
// or in pages whose items have finite geometry and can be painted; never in a crash, a hang or
// an allocation its size cannot explain.
#include "PvDocument.h"
#include "PvFuzzHost.h"
#include "PvGraphicsScene.h"
#include "PvItem.h"
#include "PvPage.h"

#include <QBuffer>
#include <QFile>
#include <QtMath>

#include <cstdlib>

namespace {

QString filePath;

void check(bool condition)
{
    if (!condition)
        std::abort();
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
    PvFuzz::paintFirstPage(document);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    filePath = PvFuzz::setUpHost("fuzz_qmrreader", QStringLiteral("input.qmr"));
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
