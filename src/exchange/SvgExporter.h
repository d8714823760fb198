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

    // The generator's resolution: ten of its pixels to a scene unit (0.25 mm), so that a page
    // of whole scene units is a whole number of pixels and its declared size is exact.
    static constexpr int Resolution = 1016;

private:
    bool exportPage(PvPage *page, int pages, const QString &basePath);
};
