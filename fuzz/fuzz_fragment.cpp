// Feeds arbitrary bytes to the fragment reader of the edit view, the one reader of clipboard
// pastes, duplicates and library drops, then lays out and paints the page with what it read. A
// damaged or hostile fragment must end in a reader error or in items with finite geometry that
// can be painted; never in a crash, a hang or an allocation its size cannot explain.
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvFuzzHost.h"
#include "PvItem.h"
#include "PvPage.h"
#include "PvViewEdit.h"

#include <QtMath>

#include <cstdlib>

namespace {

PvDocument *document = nullptr;
PvViewEdit *view = nullptr;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool finite(const QRectF &r)
{
    return qIsFinite(r.x()) && qIsFinite(r.y()) && qIsFinite(r.width()) && qIsFinite(r.height());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    PvFuzz::setUpHost("fuzz_fragment", QStringLiteral("unused"));
    document = new PvDocument;
    view = new PvViewEdit;
    view->setPage(document->pageAt(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const PvCurrentViewScope current(view);
    QString error;
    const QList<PvItem *> items = view->readFragment(bytes, QPointF(100, 100), &error);
    PvPage *page = document->pageAt(0);
    check(page->topLevelItems().size() == items.size());
    for (PvItem *item : items)
        check(finite(item->sceneBoundingRect()));
    PvFuzz::paintPage(page);
    for (PvItem *item : items)
        PvViewEdit::deleteItem(item);
    check(page->topLevelItems().isEmpty());
    return 0;
}
