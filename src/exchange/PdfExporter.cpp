#include "PdfExporter.h"

#include "PvDocument.h"
#include "PvFileReplacement.h"
#include "PvItem.h"
#include "PvPage.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <memory>

namespace {

constexpr int CustomPaperSize = 30;

// Scene units (0.25 mm) to millimetres; the mixed-value marker is no length and passes as it is.
double toMillimetres(double sceneUnits)
{
    return sceneUnits == PvItem::mixedValue ? sceneUnits : sceneUnits * 0.25;
}

// Every PDF ends with its end-of-file marker, written last.
bool isCompletePdf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16 || !file.seek(file.size() - 16))
        return false;
    return file.read(16).contains("%%EOF");
}

} // namespace

PdfExporter::PdfExporter(double resolution) : m_resolution(resolution) {}

bool PdfExporter::exportTo(const QString &basePath, PvDocument *document)
{
    const QString fileName = basePath + QStringLiteral(".pdf");

    // The printer writes a file beside the target, renamed over it only when complete: a failed
    // write keeps the earlier file. It reports no reason when it cannot open its file, so the
    // file is made first.
    PvFileReplacement replacement(fileName);
    if (!replacement.create()) {
        setError(QStringLiteral("<b>%1</b><br/><br/>%2")
                     .arg(fileName.toHtmlEscaped(), replacement.errorString().toHtmlEscaped()));
        return false;
    }

    auto printer = std::make_unique<QPrinter>(m_resolution < 1200.0 ? QPrinter::ScreenResolution
                                                                      : QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(replacement.temporaryName());
    printer->setDocName(QFileInfo(basePath).fileName());
    printer->setCreator(
        QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
    printer->setFullPage(true);
    printer->setPageMargins(QMarginsF(0.0, 0.0, 0.0, 0.0), QPageLayout::Millimeter);

    auto painter = std::make_unique<QPainter>();
    const int pages = pageCount(document);
    bool painting = true;
    for (int i = 0; i < pages && painting; ++i) {
        PvPage *page = pageAt(document, i);
        if (!page)
            continue;
        const PvPageSettings &settings = page->settings();
        if (settings.paperSize == CustomPaperSize) {
            const double width = settings.paperWidth;
            const double height = settings.paperHeight;
            const bool landscape = width > height;
            printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            const QSizeF size = landscape ? QSizeF(toMillimetres(height), toMillimetres(width))
                                          : QSizeF(toMillimetres(width), toMillimetres(height));
            printer->setPageSize(QPageSize(size, QPageSize::Millimeter));
        } else {
            printer->setPageSize(QPageSize(QPageSize::PageSizeId(settings.paperSize)));
            printer->setPageOrientation(settings.paperOrientation == 1 ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
        }
        if (i == 0) {
            painting = painter->begin(printer.get());
            if (painting) {
                painter->setRenderHint(QPainter::Antialiasing, false);
                painter->setRenderHint(QPainter::TextAntialiasing, true);
            }
        } else {
            painting = printer->newPage();
        }
        if (painting)
            page->render(painter.get(), nullptr);
    }
    if (painter->isActive())
        painter->end();
    if (!painting || printer->printerState() == QPrinter::Error)
        setError(tr("<p>Datei<br/><br/><b>%1</b><br/><br/>konnte nicht erzeugt werden!").arg(fileName.toHtmlEscaped()));

    painter.reset();
    printer.reset();
    // The printer reports no failed write: a disk that filled up leaves a PDF without its end.
    if (!hasError() && (!isCompletePdf(replacement.temporaryName()) || !replacement.commit()))
        setError(tr("<p>Datei<br/><br/><b>%1</b><br/><br/>konnte nicht erzeugt werden!").arg(fileName.toHtmlEscaped()));
    return !hasError();
}
