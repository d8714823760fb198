#pragma once

#include <QString>

class PvDocument;

// One output format behind one small interface. An exporter never shows a message: it records
// one error text, which the export driver hands back to the command that asked for the export.
// An exporter serves one export and is destroyed through this interface.
class IDocumentExporter
{
public:
    virtual ~IDocumentExporter() = default;

    // Writes the document. basePath is folder, "/" and file name without suffix; the exporter
    // adds its own page part and suffix. True when no error was recorded. ("export" itself is a
    // reserved word of the language.)
    virtual bool exportTo(const QString &basePath, PvDocument *document) = 0;
    // True once an error text has been recorded.
    virtual bool hasError() const = 0;
    // The recorded error text, empty when none.
    virtual QString errorString() const = 0;
    virtual void setError(const QString &text) = 0;
};
