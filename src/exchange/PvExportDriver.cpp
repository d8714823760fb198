/*
 * Owns the exporter for one run and copies its error text out before the unique_ptr destroys it.
 */
#include "PvExportDriver.h"

#include "IDocumentExporter.h"

#include <memory>

QString exportDocument(PvDocument *document, IDocumentExporter *exporter, const QString &basePath)
{
    const std::unique_ptr<IDocumentExporter> owned(exporter);
    QString result;
    if (owned && !owned->exportTo(basePath, document))
        result = owned->errorString();
    return result;
}
