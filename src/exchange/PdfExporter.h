#pragma once

#include "AbstractDocumentExporter.h"

#include <QCoreApplication>

// The whole document as one PDF file, one PDF page per drawing page, painted through Qt's
// printer in PDF mode.
class PdfExporter : public AbstractDocumentExporter
{
    Q_DECLARE_TR_FUNCTIONS(PdfExporter)
public:
    // dpi: 96 or 1200 from the export dialog; it chooses the printer's resolution mode only.
    explicit PdfExporter(double resolution);

    bool exportTo(const QString &basePath, PvDocument *document) override;

    double resolution() const { return m_resolution; }

private:
    double m_resolution;
};
