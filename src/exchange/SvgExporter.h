#pragma once

#include "AbstractDocumentExporter.h"

#include <QCoreApplication>

class PvPage;

// One SVG file per page, painted through Qt's SVG generator.
class SvgExporter : public AbstractDocumentExporter
{
    Q_DECLARE_TR_FUNCTIONS(SvgExporter)
public:
    SvgExporter() = default;

    // Stops after the first page that fails; the pages before it stay written.
    bool exportTo(const QString &basePath, PvDocument *document) override;

    // The generator's resolution: 9216 / 101.6 without its fraction.
    static constexpr int Resolution = 90;

private:
    bool exportPage(PvPage *page, int pages, const QString &basePath);
};
