#include "DxfExporter.h"

#include "PvDxfExport.h"

DxfExporter::DxfExporter(bool autoBlackWhite) : m_autoBlackWhite(autoBlackWhite)
{
}

bool DxfExporter::exportTo(const QString &basePath, PvDocument *document)
{
    PvDxfExport state(basePath, m_autoBlackWhite);
    state.exportPages(document);
    if (state.result() != PvDxfExport::NoFailure)
        setError(state.errorText());
    return !hasError();
}
