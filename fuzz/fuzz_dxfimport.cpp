// Feeds arbitrary bytes to the document loader as a ".dxf" file: reader, import model and
// conversion into items. A damaged or hostile file must open as one page with whatever was
// recognised, never crash, hang or allocate beyond the import's caps, and every item it leaves
// on the page must lie at finite coordinates. The page is then laid out and painted, so that the
// items' paint code, text layout included, runs over what the import built.
#include "PvDocument.h"
#include "PvFuzzHost.h"
#include "PvItem.h"
#include "PvPage.h"

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <cstdlib>

namespace {

QString filePath;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool finite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
           && std::isfinite(rect.height());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    filePath = PvFuzz::setUpHost("fuzz_dxfimport", QStringLiteral("input.dxf"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(filePath);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }
    auto *document = new PvDocument;
    check(document->openFile(filePath, false));
    check(document->count() == 1);
    for (const PvItem *item : document->pageAt(0)->topLevelItems())
        check(finite(item->sceneBoundingRect()));
    PvFuzz::paintFirstPage(*document);
    // The scene settles its pending updates, as the program's event loop does before a page goes.
    QCoreApplication::processEvents();
    delete document;
    return 0;
}
