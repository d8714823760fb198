// Feeds arbitrary bytes to the document loader as a file arrives from outside: a native file
// (plain or in the encrypted container), the same bytes wrapped into a well-formed container, and
// a document handed over in memory; the first page of what loads is laid out and painted. A
// damaged or hostile file must end in an error text and a document with one empty page, never in
// a crash, a hang or an allocation its size cannot explain.
#include "PvDocument.h"
#include "PvEncryptedContainer.h"
#include "PvFuzzHost.h"

#include <QBuffer>
#include <QFile>

#include <cstdlib>

namespace {

QString filePath;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkOutcome(PvDocument &document, bool ok)
{
    check(document.count() >= 1);
    if (!ok) {
        check(document.count() == 1);
        check(!document.errorString().isEmpty());
        return;
    }
    PvFuzz::paintFirstPage(document);
}

void openAsFile(const QByteArray &bytes)
{
    {
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(bytes);
    }
    PvDocument document;
    checkOutcome(document, document.openFile(filePath, false));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    filePath = PvFuzz::setUpHost("fuzz_document", QStringLiteral("input.plv"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    openAsFile(bytes);

    if (Pv::isEncryptedContainer(bytes)) {
        QByteArray xml;
        if (Pv::decodeContainer(bytes, xml) == Pv::ContainerResult::Decoded)
            check(!xml.isEmpty());
        else
            check(xml.isEmpty());
    } else if (size <= 8192) {
        // The same content behind the container, so that the reader runs behind the decoder.
        const QByteArray container = Pv::encodeContainer(bytes);
        if (!container.isEmpty()) {
            QByteArray xml;
            check(Pv::decodeContainer(container, xml) == Pv::ContainerResult::Decoded);
            check(xml == bytes);
            openAsFile(container);
        }
    }

    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    PvDocument document;
    checkOutcome(document, document.loadFromBuffer(&buffer));
    return 0;
}
