// Printing and the print preview.

#include "PvMainWindow.h"

#include "KvMessageBox.h"
#include "PvApplication.h"
#include "PvBrush.h"
#include "PvDocument.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvPrintPreviewDialog.h"

#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace {

// A drawing the user may not see is not printed either: paper would show what the view hides.
bool printingProtected(const PvDocument *document)
{
    // The prohibit bits count only while the document is marked encrypted, so clearing that mark,
    // as fileDecrypt does, allows printing again whatever the bits hold. Either bit alone is
    // enough to block.
    return document->encryption().isEncrypted()
           && (document->encryption().prohibit() & (PvEncryption::Print | PvEncryption::View));
}

// Brush caches cleared around the rendering and the wait cursor held, whichever way it ends.
class PrintScope
{
public:
    PrintScope()
    {
        PvBrush::clearCache();
        PvApplication::beginWaitCursor();
    }
    ~PrintScope()
    {
        PvApplication::endWaitCursor();
        PvBrush::clearCache();
    }
    // A copy would end the wait cursor a second time for a single begin.
    Q_DISABLE_COPY(PrintScope)
};

} // namespace

void PvMainWindow::filePrint()
{
    PvPage *shown = currentPage();
    if (!shown)
        return;
    if (printingProtected(m_document)) {
        KvMessageBox::critical(this, QCoreApplication::applicationName(),
                               tr("Die Zeichnung kann nicht ausgedruckt werden, weil sie geschützt ist!"));
        return;
    }
    printWithDialog(this);
}

// Shared by the print command and the preview's print button. It does not look at the protection
// itself: both callers have done so before they get here. True means the dialog was accepted, not
// that every page came out, since printPages reports nothing back.
bool PvMainWindow::printWithDialog(QWidget *parent)
{
    PvPage *shown = currentPage();
    if (!shown || !m_document)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // Read before setupPrinter touches the printer, so that every page is later set up with the
    // same fallback paper, the one the printer started with.
    const auto initialPaper = QPrinter::PaperSize(printer.pageLayout().pageSize().id());
    printer.setDocName(QFileInfo(m_document->fileName()).baseName());
    QPrintDialog dialog(&printer, parent);
    // With a single page, a page range and the current page would mean the same as all pages, so
    // both choices are offered from two pages on.
    const bool severalPages = m_document->count() > 1;
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, severalPages);
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, severalPages);
    // The shown page is set up before the dialog runs. When only this page is printed, printPages
    // does not set it up again, which could override what the user chose in the dialog.
    shown->setupPrinter(&printer, initialPaper);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printPages(&printer, initialPaper);
    return true;
}

void PvMainWindow::printPages(QPrinter *printer, int initialPaper)
{
    PvPage *shown = currentPage();
    if (!shown || !printer)
        return;
    const auto fallback = QPrinter::PaperSize(initialPaper);
    m_view->endTextEdit();
    // Declared before the painter, so it is destroyed after it: the brush cache is cleared only
    // when painting is over.
    const PrintScope scope;
    QPainter painter;
    printer->setFullPage(true);
    // Puts one page on paper. The page's format goes to the printer before the sheet is started,
    // because a sheet already begun keeps its layout. False means the printer refused the sheet,
    // and the loops below then stop.
    const auto printOne = [&](PvPage *page, bool prepare) {
        if (prepare)
            page->setupPrinter(printer, fallback);
        if (!painter.isActive()) {
            // The painter begins with the first page rather than up front, after that page's
            // setup. A range without pages therefore never starts a print job.
            if (!painter.begin(printer))
                return false;
        } else if (!printer->newPage()) {
            return false;
        }
        // Taken for each page: a page of another format or orientation has its own rectangle.
        const QRect rectangle = printer->pageLayout().paintRectPixels(printer->resolution());
        printer->setPageMargins(QMarginsF(0.0, 0.0, 0.0, 0.0), QPageLayout::Millimeter);
        page->render(&painter, &rectangle);
        return true;
    };

    const int pages = m_document->count();
    switch (printer->printRange()) {
    case QPrinter::AllPages:
        if (pages > 1) {
            for (int i = 0; i < pages; ++i) {
                if (!printOne(m_document->pageAt(i), true))
                    break;
            }
        } else {
            printOne(shown, false);
        }
        break;
    case QPrinter::PageRange: {
        // The dialog counts pages from 1, pageAt from 0. With five pages and a range of 2 to 9,
        // first is 2 and last is 5, so pageAt(1) to pageAt(4) are printed. A range wholly past the
        // end gives last below first and prints nothing.
        const int first = qMax(1, printer->fromPage());
        const int last = qMin(pages, printer->toPage());
        for (int i = first; i <= last; ++i) {
            if (!printOne(m_document->pageAt(i - 1), true))
                break;
        }
        break;
    }
    case QPrinter::CurrentPage:
        printOne(shown, false);
        break;
    case QPrinter::Selection: {
        // A program-wide flag, on for this one page only; left on, it would still be set for
        // whatever is rendered next.
        Pv::selectionOnly = true;
        printOne(shown, false);
        Pv::selectionOnly = false;
        break;
    }
    }
    // The painter is inactive when begin failed or the range was empty, and Qt warns about ending
    // such a painter.
    if (painter.isActive())
        painter.end();
}

void PvMainWindow::filePrintPreview()
{
    if (!currentPage())
        return;
    if (printingProtected(m_document)) {
        KvMessageBox::critical(this, QCoreApplication::applicationName(),
                               tr("Die Zeichnung kann nicht ausgedruckt werden, weil sie geschützt ist!"));
        return;
    }
    // The program's own preview: Qt's engine would put every page on the first page's sheet. It
    // always shows all pages; its print button runs the print dialog, whose range then holds.
    m_view->endTextEdit();
    std::unique_ptr<PvPrintPreviewDialog> preview;
    {
        // The scope covers only the building of the dialog. It closes before exec, so the user
        // works in the preview with the normal cursor; the pointer is declared outside so that the
        // dialog outlives it.
        const PrintScope scope;
        preview.reset(new PvPrintPreviewDialog(m_document));
    }
    preview->setObjectName(QStringLiteral("printPreview"));
    PvPrintPreviewDialog *shown = preview.get();
    // The raw pointer stays valid because the dialog lives until exec has returned. Cancelling the
    // print dialog leaves the preview open; accepting it closes both.
    connect(shown, &PvPrintPreviewDialog::printRequested, this, [this, shown] {
        if (printWithDialog(shown))
            shown->accept();
    });
    preview->exec();
}

// Renders all pages in order onto the printer handed in. Unlike printPages, it does not consult
// the printer's page range.
void PvMainWindow::filePrintPreview(QPrinter *printer)
{
    if (!printer)
        return;
    const PrintScope scope;
    const auto fallback = QPrinter::PaperSize(printer->pageLayout().pageSize().id());
    QPainter painter;
    for (int i = 0; i < m_document->count(); ++i) {
        PvPage *page = m_document->pageAt(i);
        // Only a PDF engine takes a new format while it prints; the preview's own engine keeps
        // the first page's and would warn on every further page.
        if (i == 0 || printer->paintEngine()->type() == QPaintEngine::Pdf)
            page->setupPrinter(printer, fallback);
        // The first page begins the painter only after its setup above, so the first sheet already
        // has that page's format.
        if (i == 0) {
            if (!painter.begin(printer))
                return;
        } else if (!printer->newPage()) {
            break;
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        const QRect rectangle = printer->pageLayout().paintRectPixels(printer->resolution());
        page->render(&painter, &rectangle);
    }
    if (painter.isActive())
        painter.end();
}
