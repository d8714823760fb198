// The export command: the export dialog, the exporter chosen by the file's suffix, the edit
// view's export rendering around it, and the native copy.
#include "PvMainWindow.h"

#include "BitmapExporter.h"
#include "DxfExporter.h"
#include "KvMessageBox.h"
#include "PdfExporter.h"
#include "PvApplication.h"
#include "PvDocument.h"
#include "PvExportDialog.h"
#include "PvExportDriver.h"
#include "PvExportNames.h"
#include "PvPage.h"
#include "PvViewEdit.h"
#include "SvgExporter.h"

#include <QFile>
#include <QFileInfo>


namespace {

// The edit view renders for the exporter while it exists, and is back on screen after it,
// whatever way the export ends.
class ExportRenderingScope
{
public:
    ExportRenderingScope(PvView *view, double dpi, bool vectorOutput) : m_view(view)
    {
        m_view->setExportScale(dpi, true, vectorOutput ? 1 : 0);
    }
    ~ExportRenderingScope() { m_view->setExportScale(96.0, false, 0); }
    Q_DISABLE_COPY(ExportRenderingScope)

private:
    PvView *m_view;
};

class WaitCursorScope
{
public:
    WaitCursorScope() { PvApplication::beginWaitCursor(); }
    ~WaitCursorScope() { end(); }
    void end()
    {
        if (m_active)
            PvApplication::endWaitCursor();
        m_active = false;
    }
    Q_DISABLE_COPY(WaitCursorScope)

private:
    bool m_active = true;
};

} // namespace

void PvMainWindow::fileExport()
{
    // A drawing the user may not see is not exported either. The native copy goes with the rest:
    // Save as writes the same protected file.
    const PvEncryption &protection = m_document->encryption();
    if (protection.isEncrypted() && (protection.prohibit() & (PvEncryption::Export | PvEncryption::View))) {
        KvMessageBox::critical(this, QCoreApplication::applicationName(),
                               tr("Die Zeichnung kann nicht exportiert werden, weil sie geschützt ist!"));
        return;
    }

    int pageWidth = 0;
    int pageHeight = 0;
    if (PvPage *first = m_document->pageAt(0)) {
        pageWidth = qRound(first->settings().paperWidth);
        pageHeight = qRound(first->settings().paperHeight);
    }
    PvExportDialog dialog(this, m_document->fileName(), pageWidth, pageHeight);
    QStringList pageNames;
    for (int i = 0; i < m_document->count(); ++i) {
        if (PvPage *page = m_document->pageAt(i))
            pageNames.append(page->name());
    }
    dialog.setPageNames(pageNames);
    if (dialog.exec() != QDialog::Accepted)
        return;

    WaitCursorScope waitCursor;
    const QString path = dialog.filePath();
    const QFileInfo target(path);
    const QString suffix = target.suffix().toLower();
    const QString basePath = target.absolutePath() + QLatin1Char('/') + target.completeBaseName();

    QString error;
    if (suffix == QLatin1String("plv")) {
        waitCursor.end();
        exportNativeCopy(basePath + QStringLiteral(".plv"));
        return;
    } else if (suffix == QLatin1String("dxf")) {
        error = exportDocument(m_document, new DxfExporter(dialog.dxfWhiteOrBlackCheck->isChecked()), basePath);
    } else if (suffix == QLatin1String("pdf")) {
        const ExportRenderingScope rendering(m_view, 101.6, true);
        error = exportDocument(m_document, new PdfExporter(dialog.pdfDpi()), basePath);
    } else if (suffix == QLatin1String("svg")) {
        const ExportRenderingScope rendering(m_view, 96.0, true);
        error = exportDocument(m_document, new SvgExporter, basePath);
    } else if (Pv::isRasterFormat(suffix)) {
        const ExportRenderingScope rendering(m_view, dialog.bmpDpi(), false);
        error = exportDocument(m_document, new BitmapExporter(suffix, dialog.backgroundColor(), dialog.bmpDpi()),
                               basePath);
    } else {
        error = tr("Unbekanntes Bildformat!");
    }
    waitCursor.end();
    if (!error.isEmpty())
        KvMessageBox::criticalApp(this, error);
}

bool PvMainWindow::exportNativeCopy(const QString &path)
{
    // The document's own file: that is a save, with everything a save does.
    const QString own = m_document->fileName();
    if (!own.isEmpty() && QFileInfo::exists(path)
        && QFileInfo(path).canonicalFilePath() == QFileInfo(own).canonicalFilePath())
        return saveFile(path, false);

    // A copy elsewhere, plain or protected as a save would write it. The document keeps its
    // name, its file, its modified state and its recovery copy: its changes have not reached its
    // own file.
    // A file that a save could not take is not replaced by a copy either: a write-protected one,
    // or a drawing that another window or instance holds.
    QString refusal;
    if (QFileInfo::exists(path)) {
        QFile existing(path);
        const bool writable = existing.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
        const QString reason = existing.errorString();
        existing.close();
        if (!writable)
            refusal = reason;
        else if (!PvDocument::canHold(path))
            refusal = tr("Die Datei wird von einer anderen Instanz bearbeitet.");
    }
    bool written = false;
    if (refusal.isEmpty()) {
        QFile *copy = new QFile(path);
        written = m_document->writeFile(&copy);
        delete copy;
    }
    if (!written) {
        KvMessageBox::criticalDetails(this,
                                      tr("<p>Beim Speichern der Datei<br/><br/><b>%1</b><br/><br/>ist ein Fehler "
                                         "aufgetreten.<br/><br/><b>Für mehr Informationen siehe Details.</b></p>")
                                          .arg(path.toHtmlEscaped()),
                                      refusal.isEmpty() ? m_document->errorDetails() : refusal);
        return false;
    }
    return true;
}
