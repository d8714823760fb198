#pragma once

#include <QString>

class IDocumentExporter;
class PvDocument;

// Runs one export and returns its error text, empty on success. Takes the exporter and
// destroys it; the caller must not touch it afterwards.
QString exportDocument(PvDocument *document, IDocumentExporter *exporter, const QString &basePath);
