#include "DxfExporter.h"

#include "PvDxfExport.h"

#include <QTextDocument>

DxfExporter::DxfExporter(bool autoBlackWhite) : m_autoBlackWhite(autoBlackWhite)
{
}

bool DxfExporter::exportTo(const QString &basePath, PvDocument *document)
{
    PvDxfExport state(basePath, m_autoBlackWhite);
    state.exportPages(document);
    // As markup, like the other exporters' texts, so that a file name in it shows as it is.
    if (state.result() != PvDxfExport::NoFailure)
        setError(Qt::convertFromPlainText(state.errorText(), Qt::WhiteSpaceNormal));
    return !hasError();
}
