#pragma once

#include "AbstractDocumentExporter.h"

// The exporter behind the suffix "dxf": one AC1015 file per page (PvDxfExport).
class DxfExporter : public AbstractDocumentExporter
{
public:
    // autoBlackWhite: the export dialog's black/white option. Black is then drawn in the
    // viewer's foreground colour (index 7) and white fills are left out.
    explicit DxfExporter(bool autoBlackWhite);

    bool exportTo(const QString &basePath, PvDocument *document) override;

    bool autoBlackWhite() const { return m_autoBlackWhite; }

private:
    bool m_autoBlackWhite;
};
