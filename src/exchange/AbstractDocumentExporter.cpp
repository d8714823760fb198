/*
 * Gives the exporters a shared error state, page access that tolerates a null document, and a
 * checked way to close files. A failure in finishFile() goes through setError(), so it shows in
 * hasError() too.
 */
#include "AbstractDocumentExporter.h"

#include "PvDocument.h"
#include "PvExportNames.h"
#include "PvPage.h"

#include <QFileDevice>

void AbstractDocumentExporter::setError(const QString &text)
{
    if (text.isEmpty())
        return;
    m_hasError = true;
    m_errorText = text;
}

int AbstractDocumentExporter::pageCount(PvDocument *document)
{
    return document ? document->count() : 0;
}

PvPage *AbstractDocumentExporter::pageAt(PvDocument *document, int index)
{
    // An object that is no PvPage also gives null, so callers must check each result.
    return document ? qobject_cast<PvPage *>(document->objectAt(index)) : nullptr;
}

bool AbstractDocumentExporter::finishFile(QFileDevice &file)
{
    if (!file.isOpen())
        return file.error() == QFileDevice::NoError;
    // close() forgets an error of an earlier write when its own flush succeeds, so ask first.
    bool ok = file.flush() && file.error() == QFileDevice::NoError;
    // The text is taken before close(), which can reset the error.
    QString text = ok ? QString() : file.errorString();
    file.close();
    if (ok && file.error() != QFileDevice::NoError) {
        ok = false;
        text = file.errorString();
    }
    if (!ok)
        setError(text.isEmpty() ? file.fileName() : text);
    return ok;
}

QString AbstractDocumentExporter::unusedName(const QString &stem, const QString &suffix)
{
    return Pv::unusedExportName(stem, suffix, m_takenNames);
}
