#pragma once

#include "IDocumentExporter.h"

#include <QSet>
#include <QString>

class PvPage;
class QFileDevice;

// The error bookkeeping and the page helpers the exporters share; exportTo stays theirs.
class AbstractDocumentExporter : public IDocumentExporter
{
public:
    AbstractDocumentExporter() = default;
    ~AbstractDocumentExporter() override = default;
    Q_DISABLE_COPY(AbstractDocumentExporter)

    bool hasError() const override { return m_hasError; }
    QString errorString() const override { return m_errorText; }
    // An empty text is ignored; once set, the flag never goes back, so an earlier text stays
    // when a later step has nothing to say.
    void setError(const QString &text) override;

protected:
    // The document's pages are its child objects, in page order.
    static int pageCount(PvDocument *document);
    static PvPage *pageAt(PvDocument *document, int index);
    // Flushes and closes a file the exporter wrote; a write that failed at any point, also one
    // that fails only now (a full disk), records the file's error text and gives false.
    bool finishFile(QFileDevice &file);
    // stem + suffix, numbered where an earlier page of this export took the name.
    QString unusedName(const QString &stem, const QString &suffix);

private:
    QSet<QString> m_takenNames;
    QString m_errorText;
    bool m_hasError = false;
};
