/*
 * Runs a live main window through printing, print preview, password protection and document
 * properties, and checks what comes out. QtTest calls init() and cleanup() around every test
 * function and data row, so each starts with a new window over temporary settings. Printed pages
 * go to PDF files in one shared temporary directory and are read back with pdfinfo, which must be
 * installed. A modal dialog blocks the command that opens it, so a test sets up its ModalAnswer or
 * Answers object before calling the command and checks afterwards what was taken.
 */
#include "PvTest.h"

#include "DocumentPropertiesDialog.h"
#include "PvAction.h"
#include "PvAnswers.h"
#include "PvApplication.h"
#include "PvBrush.h"
#include "PvColor.h"
#include "PvDecryptDialog.h"
#include "PvDocument.h"
#include "PvEncryptDialog.h"
#include "PvExportDialog.h"
#include "PvGraphicsScene.h"
#include "PvItem.h"
#include "PvItemRoundRect.h"
#include "PvMainWindow.h"
#include "PvModalAnswer.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvPen.h"
#include "PvPrintPreviewDialog.h"
#include "PvProcessValues.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"
#include "PvTestShape.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QGraphicsView>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Page count and page sizes in points, as poppler's pdfinfo reads the file.
struct PdfPages
{
    // Stays -1 when pdfinfo fails or prints no page count, so a failed read can't pass for a
    // document with zero pages.
    int count = -1;
    QList<QSizeF> sizes;
};

// Runs pdfinfo, waits for it and picks the page count and sizes out of its text. On failure the
// result keeps its defaults: count -1 and no sizes.
PdfPages pdfPages(const QString &path)
{
    PdfPages result;
    QProcess info;
    // The page range makes pdfinfo print a numbered size line for each page. Without it there is a
    // single "Page size:" line, which the size pattern below does not match.
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("999"), path});
    // waitForFinished() also returns false when the program could not be started, so a missing
    // pdfinfo ends here too.
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return result;
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    // A line such as "Page    2 size: 1190.55 x 841.89 pts (A3)" yields 1190.55 and 841.89. The
    // multiline option lets ^ match at the start of each line rather than only at the start of the
    // text.
    const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(text);
    if (m.hasMatch())
        result.count = m.captured(1).toInt();
    for (auto it = size.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch s = it.next();
        result.sizes.append(QSizeF(s.captured(1).toDouble(), s.captured(2).toDouble()));
    }
    return result;
}

// A4 portrait, A3 landscape, A5 portrait: the page formats tell the printed pages apart.
const QSizeF a4(595, 842);
// 420 x 297 mm at 72 points to the inch is 1190.55 x 841.89, rounded here to whole points.
const QSizeF a3Landscape(1191, 842);
const QSizeF a5(420, 595);

// Both sides must agree to within 2 points, which absorbs the rounding of the constants. A4
// portrait and A3 landscape share the height 842, so only the width, 595 against 1191, tells them
// apart.
bool near(const QSizeF &a, const QSizeF &b)
{
    return qAbs(a.width() - b.width()) < 2.0 && qAbs(a.height() - b.height()) < 2.0;
}

// Qt's own titles of its print and print preview dialogs.
const QString printTitle = QStringLiteral("Print");
const QString previewTitle = QStringLiteral("Druckvorschau");

} // namespace

class TestPrintProtect : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void printRanges_data();
    void printRanges();
    void selectionWithNothingSelectedPrintsAnEmptySheet();
    void protectedDocumentIsNotPrinted_data();
    void protectedDocumentIsNotPrinted();
    void viewProtectedDrawingLeavesNothing_data();
    void viewProtectedDrawingLeavesNothing();
    void previewPaintsEveryPage();
    void previewShowsEveryPageOnItsOwnSheet();

    void encryptShowsProtectionInTitle();
    void decryptClearsOnlyTheFlag();
    void decryptRefusesAfterThreeWrongPasswords();

    void propertiesFileType_data();
    void propertiesFileType();
    void propertiesOfUntitledDocumentKeepRecordValues();
    void statisticsEscapePageNames();
    void propertiesAcceptedAndCancelled();

private:
    // Tests that need pages of different formats call this first; the others work on the document
    // as the window starts with it.
    void makeThreePages();
    // Prints to a new PDF file and returns its path. from and to count from 1 and matter only for
    // PageRange.
    QString print(QPrinter::PrintRange range, int from, int to);

    // Set by init() and closed by cleanup(), so a pointer or reference taken from it is good for
    // one test run only.
    PvMainWindow *m_window = nullptr;
    // Has to outlive the window of the same run; see the order in cleanup().
    std::unique_ptr<PvTest::TemporarySettings> m_settings;
    // Lives as long as the test object, so files of all tests share it and need names that don't
    // clash.
    QTemporaryDir m_dir;
};

void TestPrintProtect::initTestCase()
{
    // Has to be set before init() starts the first window; initTestCase() runs once, ahead of
    // every init().
    Pv::showSplash = false;
    QVERIFY(m_dir.isValid());
}

void TestPrintProtect::init()
{
    // The temporary settings are in place before the window starts, so that it starts on them and
    // not on those of the user.
    m_settings.reset(new PvTest::TemporarySettings);
    QVERIFY(PvTest::startMainWindow(m_window));
}

void TestPrintProtect::cleanup()
{
    // Reverse order of init(): the window closes while the temporary settings still exist.
    PvTest::closeMainWindow(m_window);
    m_settings.reset();
}

// Brings the document to at least three pages and gives the first three the formats A4 portrait,
// A3 landscape and A5 portrait, in that order. The expected sizes in the tests depend on this
// order.
void TestPrintProtect::makeThreePages()
{
    // The loop counts what is there already, so it adds only the missing pages.
    PvDocument *document = m_window->document();
    while (document->count() < 3)
        document->createObject(0);
    // Each pair is paper size and orientation, with 1 for the landscape page.
    const int formats[3][2] = {{QPageSize::A4, 0}, {QPageSize::A3, 1}, {QPageSize::A5, 0}};
    for (int i = 0; i < 3; ++i) {
        PvPage *page = document->pageAt(i);
        // Size and orientation are both written before applyPaperSize() is called, so that it
        // works on the finished pair.
        page->settings().paperSize = formats[i][0];
        page->settings().paperOrientation = formats[i][1];
        page->applyPaperSize();
        page->setObjectName(QStringLiteral("Blatt %1").arg(i + 1));
    }
}

QString TestPrintProtect::print(QPrinter::PrintRange range, int from, int to)
{
    // Static, so the number goes on rising across tests and data rows. A test that prints twice
    // gets two files and can compare them.
    static int count = 0;
    const QString path = m_dir.filePath(QStringLiteral("print%1.pdf").arg(++count));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPrintRange(range);
    // The other ranges carry no page numbers, so the zeros passed with them are never handed to
    // the printer.
    if (range == QPrinter::PageRange)
        printer.setFromTo(from, to);
    // Calls the printing step directly, so no print dialog has to be answered.
    m_window->printPages(&printer, QPrinter::A4);
    return path;
}

void TestPrintProtect::printRanges_data()
{
    // The range travels through the data table as an int and is cast back to the enum in
    // printRanges().
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<QSizeF>>("sizes");
    QTest::newRow("all pages") << int(QPrinter::AllPages) << 0 << 0 << QList<QSizeF>{a4, a3Landscape, a5};
    QTest::newRow("2 to 2 prints the second") << int(QPrinter::PageRange) << 2 << 2 << QList<QSizeF>{a3Landscape};
    // With three pages, 2 to 9 gives pages 2 and 3: no error and no blank sheets for 4 to 9.
    QTest::newRow("range past the end stops at the last") << int(QPrinter::PageRange) << 2 << 9
                                                          << QList<QSizeF>{a3Landscape, a5};
    // Nothing here selects a page, so the current one is the first, the A4 sheet.
    QTest::newRow("current page") << int(QPrinter::CurrentPage) << 0 << 0 << QList<QSizeF>{a4};
}

void TestPrintProtect::printRanges()
{
    QFETCH(int, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<QSizeF>, sizes);
    makeThreePages();
    const PdfPages pdf = pdfPages(print(QPrinter::PrintRange(range), from, to));
    // Both lengths are checked before the loop. QCOMPARE leaves the function on a mismatch, so
    // at(i) below stays within both lists.
    QCOMPARE(pdf.count, sizes.size());
    QCOMPARE(pdf.sizes.size(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i)
        QVERIFY2(near(pdf.sizes.at(i), sizes.at(i)), qPrintable(QStringLiteral("page %1: %2 x %3").arg(i + 1)
                     .arg(pdf.sizes.at(i).width()).arg(pdf.sizes.at(i).height())));
    // Both are global state that outlives the print run: a selection flag left on, or an
    // unbalanced wait cursor, would carry over into whatever comes next.
    QVERIFY(!Pv::selectionOnly);
    QCOMPARE(PvApplication::waitCursorCount, 0);
}

// Printing a selection while nothing is selected still gives one sheet in the format of the page,
// but without the shape that lies on it.
void TestPrintProtect::selectionWithNothingSelectedPrintsAnEmptySheet()
{
    makeThreePages();
    PvPage *page = m_window->document()->pageAt(0);
    // The shape is added but never selected, so a selection print has to leave it out.
    auto *shape = new PvTestShape(QPolygonF({QPointF(100, 100), QPointF(600, 100), QPointF(600, 600)}));
    page->scene()->addItem(shape);
    const QString path = print(QPrinter::Selection, 0, 0);
    const PdfPages pdf = pdfPages(path);
    QCOMPARE(pdf.count, 1);
    // value(0) gives an invalid size for an empty list, so the check fails instead of reading past
    // the end.
    QVERIFY(near(pdf.sizes.value(0), a4));
    QVERIFY(!Pv::selectionOnly);
    // The same page printed whole carries the shape: the empty sheet is the selection's doing.
    const qint64 emptySize = QFileInfo(path).size();
    // print() writes to a new file here, so the empty sheet is not overwritten. The shape's
    // drawing commands are what should make this file the larger one.
    const qint64 fullSize = QFileInfo(print(QPrinter::CurrentPage, 0, 0)).size();
    QVERIFY2(fullSize > emptySize, qPrintable(QStringLiteral("%1 %2").arg(fullSize).arg(emptySize)));
}

void TestPrintProtect::protectedDocumentIsNotPrinted_data()
{
    QTest::addColumn<int>("prohibit");
    QTest::addColumn<bool>("refused");
    // Both rows prohibit Edit, so only the Print flag can make the difference between refusal and
    // permission.
    QTest::newRow("print protected") << int(PvEncryption::Edit | PvEncryption::Print) << true;
    QTest::newRow("protected, printing allowed") << int(PvEncryption::Edit | PvEncryption::Export) << false;
}

void TestPrintProtect::protectedDocumentIsNotPrinted()
{
    QFETCH(int, prohibit);
    QFETCH(bool, refused);
    // A reference to the document's own object: the setters below take effect at once, without the
    // encrypt dialog.
    PvEncryption &encryption = m_window->document()->encryption();
    encryption.setPassword(QStringLiteral("geheim"));
    encryption.setProhibit(prohibit);
    encryption.setEncrypted(true);
    PvTest::Answers answers;
    // One Ok for the print command and one for the preview. In the allowed case nothing is queued,
    // and the check at the end expects no message box at all.
    if (refused)
        answers.box(QMessageBox::Ok).box(QMessageBox::Ok);
    // Where they are allowed, the print dialog and the preview open: closed again unseen.
    {
        // Each ModalAnswer lives in its own block, so the one for the print dialog is gone before
        // the preview command runs.
        PvTest::ModalAnswer<QDialog> print(printTitle, [](QDialog *dialog) { dialog->reject(); });
        m_window->filePrint();
        QCOMPARE(print.taken(), !refused);
    }
    {
        PvTest::ModalAnswer<QDialog> preview(previewTitle, [](QDialog *dialog) { dialog->reject(); });
        m_window->filePrintPreview();
        QCOMPARE(preview.taken(), !refused);
    }
    if (refused) {
        const QString refusal = QStringLiteral("Die Zeichnung kann nicht ausgedruckt werden, weil sie geschützt ist!");
        // Comparing the whole list proves that each of the two commands showed exactly one
        // message, with the same text.
        QCOMPARE(answers.texts(), (QStringList{refusal, refusal}));
        QCOMPARE(answers.boxes.first().title, QStringLiteral("Plenvo"));
        QCOMPARE(answers.boxes.first().icon, QMessageBox::Critical);
    } else {
        QVERIFY(answers.boxes.isEmpty());
    }
}

void TestPrintProtect::viewProtectedDrawingLeavesNothing_data()
{
    // The command names serve twice: to look up the action and to invoke the window's slot of the
    // same name. The format is empty for the rows that export nothing.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("format");
    const QString printRefusal = QStringLiteral("Die Zeichnung kann nicht ausgedruckt werden, weil sie geschützt ist!");
    QTest::newRow("preview") << "filePrintPreview" << QString();
    QTest::newRow("print") << "filePrint" << QString();
    for (const char *format : {"pdf", "svg", "png", "jpg", "tiff", "bmp", "xpm", "dxf", "plv"})
        QTest::newRow(format) << "fileExport" << QString::fromLatin1(format);
}

// Regression: a drawing protected against viewing alone showed every page in the print preview,
// and printed and exported as an open one.
void TestPrintProtect::viewProtectedDrawingLeavesNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, format);
    makeThreePages();
    PvEncryption &encryption = m_window->document()->encryption();
    encryption.setPassword(QStringLiteral("geheim"));
    // Print and Export are left out on purpose, so a refusal can come only from View.
    encryption.setProhibit(PvEncryption::View);
    encryption.setEncrypted(true);
    // The protection was changed behind the window's back, so the actions need this refresh before
    // their enabled state is checked.
    m_window->updateUi();
    PvAction *action = m_window->action(command);
    QVERIFY(action);
    QVERIFY(!action->isEnabled());

    QTemporaryDir target;
    QVERIFY(target.isValid());
    const QString windowName = command == QLatin1String("filePrint")          ? printTitle
                               : command == QLatin1String("filePrintPreview") ? previewTitle
                                                                              : QStringLiteral("PvExportDialog");
    // What opens where the command is allowed is taken through in full: the export writes.
    const auto answer = [&](QDialog *dialog) {
        // One handler serves all three commands. Only the export dialog is filled in and accepted;
        // the print dialog and the preview are closed unused.
        if (auto *exportDialog = qobject_cast<PvExportDialog *>(dialog)) {
            exportDialog->directoryEdit->setText(target.path());
            exportDialog->nameEdit->setText(QStringLiteral("anlage"));
            // The format is looked up by item data, so the displayed text of the entry does not
            // matter.
            exportDialog->formatCombo->setCurrentIndex(exportDialog->formatCombo->findData(format));
            exportDialog->accept();
        } else {
            dialog->reject();
        }
    };
    const auto run = [&] {
        // Invokes the slot by name, past the disabled action, whose trigger would do nothing. This
        // way the refusal inside the command itself is tested as well. invokeMethod() returns
        // false if there is no such slot.
        QVERIFY(QMetaObject::invokeMethod(m_window, command.toLatin1().constData()));
    };
    {
        PvTest::Answers answers;
        // A single Ok is queued. allTaken() below then proves that the message appeared, which
        // also makes boxes.first() valid.
        answers.box(QMessageBox::Ok);
        PvTest::ModalAnswer<QDialog> opened(windowName, answer);
        run();
        QVERIFY(!opened.taken());
        QVERIFY(answers.allTaken());
        QCOMPARE(answers.boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(answers.boxes.first().text,
                 command == QLatin1String("fileExport")
                     ? QStringLiteral("Die Zeichnung kann nicht exportiert werden, weil sie geschützt ist!")
                     : QStringLiteral("Die Zeichnung kann nicht ausgedruckt werden, weil sie geschützt ist!"));
        // The target directory is new for this row, so any file in it would come from the refused
        // command.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList());
    }

    // With the password given, the command is there again.
    encryption.setEncrypted(false);
    m_window->updateUi();
    QVERIFY(action->isEnabled());
    PvTest::Answers answers;
    PvTest::ModalAnswer<QDialog> opened(windowName, answer);
    run();
    QVERIFY(opened.taken());
    QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.texts().join(QLatin1Char('\n'))));
    // The same handler and directory as in the refused run now have to produce a file, which shows
    // that the earlier empty directory was due to the protection.
    if (!format.isEmpty())
        QVERIFY(!QDir(target.path()).entryList(QDir::Files).isEmpty());
    m_window->document()->setModified(false);
}

void TestPrintProtect::previewPaintsEveryPage()
{
    makeThreePages();
    const QString path = m_dir.filePath(QStringLiteral("preview.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Given a printer, the preview paints its pages onto it. No ModalAnswer is set up here, since
    // the result is read from the PDF and not from a dialog.
    m_window->filePrintPreview(&printer);
    const PdfPages pdf = pdfPages(path);
    QCOMPARE(pdf.count, 3);
    QVERIFY(near(pdf.sizes.value(1), a3Landscape));
    QCOMPARE(PvApplication::waitCursorCount, 0);
}

// Regression: the preview put every page on the sheet of the first (Qt's preview engine keeps
// one format), so an A3 landscape page showed squeezed onto A4 portrait.
void TestPrintProtect::previewShowsEveryPageOnItsOwnSheet()
{
    makeThreePages();
    // A red rectangle in the middle of each page, filling half of it.
    for (int i = 0; i < 3; ++i) {
        PvPage *page = m_window->document()->pageAt(i);
        // The rectangle measures half the width and half the height and starts a quarter in. On a
        // page 200 wide and 100 high it spans 50 to 150 and 25 to 75, which is a quarter of the
        // area.
        const double w = page->settings().paperWidth;
        const double h = page->settings().paperHeight;
        auto *rect = new PvItemRoundRect(QPointF(w / 2, h / 2), 0.0);
        rect->setPen(PvPen(PvPen::SolidLine, 4.0, Qt::black, Pv::noColor));
        rect->setBrush(PvBrush(Qt::red));
        rect->setPos(w / 4, h / 4);
        page->scene()->addItem(rect);
    }
    // The handler only collects values and the checks follow once the preview has closed. A
    // failing QVERIFY inside the lambda would leave just the lambda, with the dialog still open
    // and filePrintPreview() still waiting. The starting values fail the checks if the handler
    // never runs.
    int pages = 0;
    QList<QSizeF> sheets;
    int shownPage = -1;
    int boxValue = -1;
    double zoom = 0.0;
    int pageAfterZoom = -1;
    bool widthFits = false;
    bool pageFits = false;
    int redPixels = 0;
    double redShare = 0.0;
    bool printDialogShown = false;
    bool openAfterCancelledPrint = false;
    // Kept in PV_SCREENSHOT_DIR when it is set (run under xvfb-run for real fonts).
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    PvTest::ModalAnswer<PvPrintPreviewDialog> previewAnswer(previewTitle, [&](PvPrintPreviewDialog *preview) {
        if (!folder.isEmpty()) {
            // The events are processed before each grab so that layout and painting catch up with
            // the new zoom. The page and zoom set here don't disturb the measurements, which set
            // their own below.
            preview->fitToPage();
            preview->setCurrentPage(1);
            QCoreApplication::processEvents();
            preview->grab().save(QDir(folder).filePath(QStringLiteral("preview-a3.png")));
            preview->setZoomFactor(0.3);
            QCoreApplication::processEvents();
            preview->grab().save(QDir(folder).filePath(QStringLiteral("preview-all.png")));
        }
        pages = preview->pageCount();
        for (int i = 0; i < pages; ++i)
            sheets.append(preview->sheetSize(i));
        // Pages count from 0 here and from 1 in the page box, so the third page is 2 for the
        // dialog and 3 for the box.
        preview->setCurrentPage(2);
        shownPage = preview->currentPage();
        boxValue = preview->findChild<QSpinBox *>(QStringLiteral("pageBox"))->value();
        // Zooming must keep the current page, which is why it is read again afterwards.
        preview->setZoomFactor(2.0);
        zoom = preview->zoomFactor();
        pageAfterZoom = preview->currentPage();
        // Size of a sheet in pixels at the present zoom. At zoom 1 and 96 dpi, the 420 mm of the
        // A3 sheet become 420 * 96 / 25.4, about 1587 pixels.
        const auto shownSheet = [&](int page) {
            const QSizeF mm = preview->sheetSize(page);
            const double scale = preview->zoomFactor() * preview->logicalDpiX() / 25.4;
            return QSizeF(mm.width() * scale, mm.height() * scale);
        };
        // The A5 page is current, yet the A3 sheet is measured: the fit has to go by the widest
        // sheet. The lower bound of 90 percent keeps a zoom that is far too small from passing.
        preview->fitToWidth();
        QRect viewport = preview->view()->viewport()->rect();
        widthFits = shownSheet(1).width() <= viewport.width() && shownSheet(1).width() > 0.9 * viewport.width();
        // Makes the A3 page current first, so that the fit applies to it and it is in view for the
        // grab below.
        preview->setCurrentPage(1);
        preview->fitToPage();
        // Read again after the fit, because scroll bars that come or go change the size of the
        // viewport.
        viewport = preview->view()->viewport()->rect();
        pageFits = shownSheet(1).width() <= viewport.width() && shownSheet(1).height() <= viewport.height();
        // The page's drawing shows on its sheet: a quarter of the sheet is red.
        const QImage shot = preview->view()->viewport()->grab().toImage();
        // Only pure red counts. Blended edge pixels and the black outline are left out, so the
        // share may fall a little short of a quarter.
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                redPixels += shot.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        }
        const QSizeF sheet = shownSheet(1);
        redShare = redPixels / (sheet.width() * sheet.height());
        // Set up before the trigger, which blocks until the print dialog is closed.
        PvTest::ModalAnswer<QPrintDialog> printAnswer(printTitle, [&](QPrintDialog *dialog) {
            printDialogShown = true;
            dialog->reject();
        });
        preview->findChild<QAction *>(QStringLiteral("previewPrint"))->trigger();
        openAfterCancelledPrint = preview->isVisible();
        // Ends the modal preview, so that filePrintPreview() returns and the checks can run.
        preview->reject();
    });
    m_window->filePrintPreview();
    QVERIFY(previewAnswer.taken());
    // Guards the loop below: with fewer pages, at(i) would read past the end of the list.
    QCOMPARE(pages, 3);
    const QList<QSizeF> millimetres = {QSizeF(210, 297), QSizeF(420, 297), QSizeF(148, 210)};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(qAbs(sheets.at(i).width() - millimetres.at(i).width()) < 1.0
                     && qAbs(sheets.at(i).height() - millimetres.at(i).height()) < 1.0,
                 qPrintable(QStringLiteral("page %1: %2 x %3 mm").arg(i + 1).arg(sheets.at(i).width())
                                .arg(sheets.at(i).height())));
    }
    QCOMPARE(shownPage, 2);
    QCOMPARE(boxValue, 3);
    QCOMPARE(zoom, 2.0);
    QCOMPARE(pageAfterZoom, 2);
    QVERIFY(widthFits);
    QVERIFY(pageFits);
    // Half the width times half the height is 0.25. The margin on either side allows for the
    // outline and for rounding to whole pixels.
    QVERIFY2(redShare > 0.2 && redShare < 0.3, qPrintable(QString::number(redShare)));
    QVERIFY(printDialogShown);
    QVERIFY(openAfterCancelledPrint);
    QCOMPARE(PvApplication::waitCursorCount, 0);
}

// Goes through the encrypt dialog as a user would, then checks the document, the window title and
// the modified flag.
void TestPrintProtect::encryptShowsProtectionInTitle()
{
    PvTest::ModalAnswer<PvEncryptDialog> encrypt(QStringLiteral("PvEncryptDialog"), [](PvEncryptDialog *dialog) {
        dialog->passwordEdit->setText(QStringLiteral("geheim"));
        dialog->confirmationEdit->setText(QStringLiteral("geheim"));
        dialog->prohibitPrintCheck->setChecked(true);
        dialog->encryptButton->click();
    });
    m_window->fileEncrypt();
    QVERIFY(encrypt.taken());
    const PvEncryption &encryption = m_window->document()->encryption();
    QVERIFY(encryption.isEncrypted());
    QVERIFY(encryption.checkPassword(QStringLiteral("geheim")));
    // Only the print box is ticked by the handler, yet the result holds Edit as well.
    QCOMPARE(encryption.prohibit(), int(PvEncryption::Edit | PvEncryption::Print));
    QVERIFY(m_window->windowTitle().contains(QStringLiteral("[GESCHÜTZT]")));
    QVERIFY(m_window->document()->isModified());

    // Cancel changes nothing.
    PvTest::ModalAnswer<PvEncryptDialog> cancel(QStringLiteral("PvEncryptDialog"), [](PvEncryptDialog *dialog) { dialog->reject(); });
    // The document is already encrypted at this point, so cancelling must leave that protection in
    // place.
    m_window->fileEncrypt();
    QVERIFY(cancel.taken());
    QVERIFY(m_window->document()->encryption().isEncrypted());
}

// Decrypting turns the encrypted flag off but keeps the password verifier and the prohibitions,
// and does not mark the document as modified.
void TestPrintProtect::decryptClearsOnlyTheFlag()
{
    PvEncryption &encryption = m_window->document()->encryption();
    encryption.setPassword(QStringLiteral("Geheim1"));
    encryption.setProhibit(PvEncryption::Edit | PvEncryption::Print);
    encryption.setEncrypted(true);
    const QString verifier = encryption.passwordVerifier();
    // Clears the flag after the setup, so that the later check sees only what decrypting does.
    m_window->document()->setModified(false);
    PvTest::Answers answers;
    answers.box(QMessageBox::Ok);
    // The first accept() brings up the message box, which the queued Ok closes, and the dialog
    // stays open for a second try. The second accept() has the right password and ends it.
    PvTest::ModalAnswer<PvDecryptDialog> decrypt(QStringLiteral("PvDecryptDialog"), [](PvDecryptDialog *dialog) {
        // A password that differs in letter case only is wrong; the right one is then accepted.
        dialog->passwordEdit->setText(QStringLiteral("geheim1"));
        dialog->accept();
        dialog->passwordEdit->setText(QStringLiteral("Geheim1"));
        dialog->accept();
    });
    m_window->fileDecrypt();
    QVERIFY(decrypt.taken());
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Das Passwort ist falsch!")});
    QVERIFY(!encryption.isEncrypted());
    QCOMPARE(encryption.passwordVerifier(), verifier);
    QCOMPARE(encryption.prohibit(), int(PvEncryption::Edit | PvEncryption::Print));
    QVERIFY(!m_window->document()->isModified());
    QVERIFY(!m_window->windowTitle().contains(QStringLiteral("[GESCHÜTZT]")));

    // Printing is allowed again.
    PvTest::ModalAnswer<QDialog> print(printTitle, [](QDialog *dialog) { dialog->reject(); });
    m_window->filePrint();
    QVERIFY(print.taken());
    // Still the one message about the wrong password: printing added no refusal.
    QCOMPARE(answers.boxes.size(), 1);
}

// Three wrong passwords give three messages and leave the document encrypted. The handler never
// rejects the dialog, so it has to close by itself after the third try for fileDecrypt() to
// return.
void TestPrintProtect::decryptRefusesAfterThreeWrongPasswords()
{
    PvEncryption &encryption = m_window->document()->encryption();
    encryption.setPassword(QStringLiteral("richtig"));
    encryption.setEncrypted(true);
    PvTest::Answers answers;
    answers.box(QMessageBox::Ok).box(QMessageBox::Ok).box(QMessageBox::Ok);
    PvTest::ModalAnswer<PvDecryptDialog> decrypt(QStringLiteral("PvDecryptDialog"), [](PvDecryptDialog *dialog) {
        dialog->passwordEdit->setText(QStringLiteral("falsch"));
        // The visibility check stops the loop if the dialog closes early; the count of three
        // messages below would then fail.
        for (int i = 0; i < 3 && dialog->isVisible(); ++i)
            dialog->accept();
    });
    m_window->fileDecrypt();
    QVERIFY(decrypt.taken());
    QCOMPARE(answers.boxes.size(), 3);
    QVERIFY(encryption.isEncrypted());
}

void TestPrintProtect::propertiesFileType_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<int>("version");
    // The version expected here is the save count that the test sets to 7. The other known types
    // report -1, and an unknown suffix leaves the record at 0.
    QTest::newRow("plv") << "plv" << "Plenvo 2" << 7;
    // The suffix is in capitals, so this row also shows that case does not matter.
    QTest::newRow("qmr") << "QMR" << "Plenvo 1" << -1;
    QTest::newRow("dxf") << "dxf" << "AutoCAD" << -1;
    QTest::newRow("other suffix keeps the record") << "txt" << "" << 0;
}

void TestPrintProtect::propertiesFileType()
{
    QFETCH(QString, suffix);
    QFETCH(QString, fileType);
    QFETCH(int, version);
    const QString path = m_dir.filePath(QStringLiteral("Zeichnung.") + suffix);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Ten bytes give a known file size. They are no drawing in any format, so the type can come
    // only from the suffix.
    QCOMPARE(file.write("0123456789"), qint64(10));
    file.close();
    PvDocument *document = m_window->document();
    // Only gives the document a name; nothing is loaded from the file.
    document->setFileName(path);
    document->setSaveCount(7);
    document->setTemplateName(QStringLiteral("Fließbild A3"));
    document->setCreatorVersion(QStringLiteral("2.2.3"));
    const DocumentProperties record = m_window->documentPropertiesWithFileInfo();
    QCOMPARE(record.fileType(), fileType);
    QCOMPARE(record.version(), version);
    QCOMPARE(record.fileName(), QStringLiteral("Zeichnung.") + suffix);
    QCOMPARE(record.directory(), QFileInfo(path).absolutePath());
    QCOMPARE(record.fileSize(), 10);
    QVERIFY(record.changedDate().isValid());
    QVERIFY(record.creationDate().isValid());
    // Template and program version show up only for the plv suffix, although the document has both
    // set in every row.
    QCOMPARE(record.templateName(), suffix == QLatin1String("plv") ? QStringLiteral("Fließbild A3") : QString());
    QCOMPARE(record.programVersion(), suffix == QLatin1String("plv") ? QStringLiteral("2.2.3") : QString());
    // Holds for every row, so an unknown suffix also needs an icon that can be loaded.
    QVERIFY(!QPixmap(record.fileIcon()).isNull());
}

// Without a file name there is no file to ask, so name, size, dates, type and version keep their
// empty or zero values.
void TestPrintProtect::propertiesOfUntitledDocumentKeepRecordValues()
{
    const DocumentProperties record = m_window->documentPropertiesWithFileInfo();
    QVERIFY(record.fileName().isEmpty());
    QVERIFY(record.directory().isEmpty());
    QCOMPARE(record.fileSize(), 0);
    QVERIFY(!record.creationDate().isValid());
    QCOMPARE(record.version(), 0);
    QVERIFY(record.fileType().isEmpty());
    // One page: the page's own table.
    QCOMPARE(record.statistic(), m_window->document()->pageAt(0)->statisticsText());
}

void TestPrintProtect::statisticsEscapePageNames()
{
    makeThreePages();
    PvDocument *document = m_window->document();
    // Page names are free text placed into HTML. Unescaped, the tags would turn into markup and
    // the name would no longer read as typed.
    document->pageAt(1)->setObjectName(QStringLiteral("<b>Pumpen & Ventile</b>"));
    document->pageAt(0)->scene()->addItem(new PvTestShape(QPolygonF(QVector<QPointF>{QPointF(1, 1), QPointF(50, 50), QPointF(90, 10)})));
    const QString html = m_window->documentPropertiesWithFileInfo().statistic();
    QVERIFY(html.startsWith(QStringLiteral("Anzahl Seiten: 3<br/><br/>")));
    QVERIFY(html.contains(QStringLiteral("Seite 2: &lt;b&gt;Pumpen &amp; Ventile&lt;/b&gt;")));
    QVERIFY(!html.contains(QStringLiteral("<b>Pumpen")));
    // One layer for each of the three pages.
    QVERIFY(html.contains(QStringLiteral("Gesamtanzahl Ebenen</TD><TD>: </TD><TD>3")));
    // The total is compared with the count of the first page alone, since only that page was given
    // a shape.
    QVERIFY(html.contains(QStringLiteral("Gesamtanzahl Polylinien</TD><TD>: </TD><TD>%1")
                              .arg(document->pageAt(0)->kindCount(PvItem::PolygonKind))));
    QVERIFY(html.endsWith(QStringLiteral("</b></TD></TR></TABLE>")));
}

void TestPrintProtect::propertiesAcceptedAndCancelled()
{
    PvDocument *document = m_window->document();
    // Title and flag are set to a known state first, so that a change made by the cancelled dialog
    // would show.
    document->properties().setTitle(QStringLiteral("Alt"));
    document->setModified(false);
    PvTest::ModalAnswer<DocumentPropertiesDialog> cancelled(QStringLiteral("DocumentPropertiesDialog"), [](DocumentPropertiesDialog *dialog) {
        dialog->titleEdit->setText(QStringLiteral("Neu"));
        // Adds a row of custom properties as well, so cancelling has to discard more than the
        // title.
        dialog->addRowButton->click();
        dialog->reject();
    });
    m_window->fileProperties();
    QVERIFY(cancelled.taken());
    QCOMPARE(document->properties().title(), QStringLiteral("Alt"));
    QVERIFY(document->properties().customProperties().isEmpty());
    QVERIFY(!document->isModified());

    PvTest::ModalAnswer<DocumentPropertiesDialog> accepted(QStringLiteral("DocumentPropertiesDialog"), [](DocumentPropertiesDialog *dialog) {
        dialog->titleEdit->setText(QStringLiteral("Neu"));
        dialog->accept();
    });
    m_window->fileProperties();
    QVERIFY(accepted.taken());
    QCOMPARE(document->properties().title(), QStringLiteral("Neu"));
    // The document has no file, and accepting the dialog must not bring a file name into its
    // properties.
    QVERIFY(document->properties().fileName().isEmpty());
    QVERIFY(document->isModified());
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
PV_TEST_MAIN(TestPrintProtect)
#include "tst_printprotect.moc"
