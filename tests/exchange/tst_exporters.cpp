/*
 * Exports small documents through the PDF, SVG, DXF and bitmap exporters into a temporary folder,
 * then reads the files back with Qt or with external tools and checks names, sizes, texts, colours
 * and errors. init() runs before every data row and provides a fresh document, reset global
 * settings and an emptied folder, so a test may compare the folder's whole listing. Tests that
 * look at page content share the two pages from buildTwoPages(). ScriptedExporter replaces a real
 * exporter where only the error state or the driver matters. Failures are provoked by a folder
 * under the target's name, a device without space, an oversized page or a file size limit in a
 * child process.
 */
#include "PvTest.h"

#include "AbstractDocumentExporter.h"
#include "BitmapExporter.h"
#include "DxfExporter.h"
#include "PdfExporter.h"
#include "PvBrush.h"
#include "PvDocument.h"
#include "PvExportDriver.h"
#include "PvFileNames.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvPen.h"
#include "SvgExporter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <QThread>

#include <csignal>
#include <functional>
#include <memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The caller owns the exporter. A format that matches none of the three names falls through to the
// bitmap exporter, which takes it as its image format. At 101.6 dpi one page unit becomes one
// pixel: pages have 4 units per millimetre, and 101.6 / 25.4 is 4 pixels per millimetre.
std::unique_ptr<IDocumentExporter> makeExporter(const QString &format)
{
    if (format == QLatin1String("pdf"))
        return std::make_unique<PdfExporter>(96.0);
    if (format == QLatin1String("svg"))
        return std::make_unique<SvgExporter>();
    if (format == QLatin1String("dxf"))
        return std::make_unique<DxfExporter>(false);
    return std::make_unique<BitmapExporter>(format, Qt::white, 101.6);
}

// Runs work in a child process whose files may not grow past limit bytes; with SIGXFSZ ignored a
// write across the limit fails as on a full disk. The child's exit code, or -1 when it died or
// hung (a minute is many times what an export here takes).
int runUnderFileSizeLimit(rlim_t limit, const std::function<int()> &work)
{
    // Empties the stdio buffers before the fork: the child inherits a copy of them, and pending
    // output could otherwise be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    // The child leaves through _exit on both paths, so it does not return into the test framework
    // and runs no destructors. Otherwise its copy of the test object would remove the temporary
    // folder that the parent still uses.
    if (child == 0) {
        // This must come before the first write: by default the signal ends the process, and the
        // exporter would get no chance to see the failed write and report it.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both lowered, for the child only; the test process keeps its
        // own. Exit code 90 stays apart from the small codes the work returns.
        rlimit small{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
            ::_exit(90);
        ::_exit(work());
    }
    if (child < 0)
        return -1;
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    // With WNOHANG the call returns 0 as long as the child runs, which leaves room to watch the
    // clock between polls.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        // The second waitpid blocks until the killed child is gone, so that no zombie process is
        // left behind.
        if (timer.elapsed() > 60000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        QThread::msleep(5);
    }
    // Exit codes lie between 0 and 255, so -1 for a child ended by a signal cannot be mistaken for
    // one of them.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that needs
// the difference has to check the size.
QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records what the driver does with it; its export result and texts are given.
class ScriptedExporter : public AbstractDocumentExporter
{
public:
    // The flag belongs to the caller and must outlive the exporter: the destructor writes through
    // the pointer, which is how a test learns of a deletion after the object is gone.
    ScriptedExporter(bool result, const QStringList &errors, bool *destroyed)
        : m_result(result), m_errors(errors), m_destroyed(destroyed)
    {
    }
    ~ScriptedExporter() override { *m_destroyed = true; }
    bool exportTo(const QString &, PvDocument *) override
    {
        // The texts are recorded in order and have no influence on the result, so a test can
        // script a success that still carries an error text.
        for (const QString &text : m_errors)
            setError(text);
        return m_result;
    }

private:
    bool m_result;
    QStringList m_errors;
    bool *m_destroyed;
};

// Returns the item with its own type so that it can be styled within its declaration. The pen is 4
// units wide, which is 1 mm on the page. An invalid colour selects the default brush, used here
// for the line, which has no fill.
template <typename Item>
Item *styled(Item *item, const QColor &fill)
{
    item->setPen(PvPen(PvPen::SolidLine, 4.0, Qt::black, Pv::noColor));
    item->setBrush(fill.isValid() ? PvBrush(fill) : PvBrush());
    return item;
}

// Returns standard output only, read as UTF-8. When the program does not start or takes longer
// than a minute, the result is a null string and exitCode keeps its old value, so a caller should
// preset it to something other than 0.
QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QString();
    // A crashed program gets -1, because exitCode() has a meaning only after a normal exit.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Looks the program up in the search path without starting it, so that a test can skip itself
// where the tool is not installed.
bool haveTool(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// The peak resident size of the process in MiB, its peak first reset when asked; -1 where the
// system does not tell.
double residentPeakMiB(bool reset)
{
    // Writing 5 to this file sets the recorded peak back to the present resident size. Without
    // that, a large image from an earlier test would hide the growth to be measured.
    if (reset) {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
            return -1.0;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    // The line has the form "VmHWM:   204800 kB": the label's 6 characters are cut, the first word
    // of the rest is taken as a number, and 204800 / 1024 gives 200 MiB.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1.0;
}

// Folders are listed too, since unwritableTarget() puts one in a file's place. The names are
// sorted by QStringList::sort(), and expected lists must be sorted the same way before they are
// compared.
QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once for
// every row declared there.
class TestExporters : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, while init() runs again before every test and every data
    // row.
    void initTestCase();
    void init();

    void setErrorKeepsFirstFlagAndLastText_data();
    void setErrorKeepsFirstFlagAndLastText();
    void driverReturnsTextAndDestroysExporter_data();
    void driverReturnsTextAndDestroysExporter();
    void fileNames_data();
    void fileNames();

    void pdfPagesSizesAndTexts();
    void pdfResolutionChoosesThePrinterMode_data();
    void pdfResolutionChoosesThePrinterMode();
    void svgFilesAreToScale();
    void svgTitleAndDescriptionAreEscaped_data();
    void svgTitleAndDescriptionAreEscaped();
    void bitmapsReadBack_data();
    void bitmapsReadBack();

    void unwritableTarget_data();
    void unwritableTarget();
    void writeFailingAtCloseIsAnError_data();
    void writeFailingAtCloseIsAnError();
    void oversizedImageIsRefusedBeforeAllocating();
    void failedExportKeepsTheEarlierFile_data();
    void failedExportKeepsTheEarlierFile();

private:
    // Two pages: A4 landscape "Übersicht" and a custom 300 x 200 mm page "Pumpen & Ventile",
    // each with a filled rectangle, a line and a text.
    void buildTwoPages();
    // Owns the pages and, through them, the items; init() replaces it, so page pointers do not
    // survive from one row to the next.
    std::unique_ptr<PvDocument> m_document;
    // The folder is deleted with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

// The version has to be set before a PDF is written, because pdfPagesSizesAndTexts() looks for it
// in the file's Creator entry.
void TestExporters::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("2.2.3"));
    QVERIFY(m_dir.isValid());
}

void TestExporters::init()
{
    m_document.reset(new PvDocument);
    // These settings are global and not part of the document, so a value changed by one test would
    // otherwise reach the next.
    Pv::outputMode = 1;
    Pv::outputScale = 1.0;
    Pv::outlineMode = false;
    Pv::selectionOnly = false;
    PvBrush::clearCache();
    // Removes folders with their contents as well as files. A leftover would break the tests that
    // compare the whole listing, and a blocking folder would make a later export to that name
    // fail.
    for (const QString &name : filesIn(m_dir.path()))
        QVERIFY(QFileInfo(m_dir.filePath(name)).isDir() ? QDir(m_dir.filePath(name)).removeRecursively()
                                                        : QFile::remove(m_dir.filePath(name)));
}

// A failing check in here leaves only this helper: the test is marked as failed, but the calling
// slot goes on with whatever has been built.
void TestExporters::buildTwoPages()
{
    // A new document already has a first page. The second one joins through the document passed to
    // its constructor; no further call adds it.
    PvPage *first = m_document->pageAt(0);
    first->setName(QStringLiteral("Übersicht"));
    first->settings().paperOrientation = 1;
    first->settings().setPaperSize(0);
    auto *second = new PvPage(m_document.get());
    second->setName(QStringLiteral("Pumpen & Ventile"));
    second->settings().setPaperSize(30, QSizeF(300.0, 200.0));

    const QList<QPair<PvPage *, QString>> pages{{first, QStringLiteral("Pumpe")}, {second, QStringLiteral("Ventil")}};
    const QList<QColor> fills{Qt::red, Qt::blue};
    for (int i = 0; i < 2; ++i) {
        PvPage *page = pages[i].first;
        double z = 0.0;
        auto *rect = styled(new PvItemRoundRect(QPointF(200, 100), 0), fills[i]);
        QVERIFY(page->addItem(rect, nullptr, z, nullptr));
        // In millimetres the rectangle of 200 x 100 units at (100, 100) covers 25..75 across and
        // 25..50 down, at 4 units per millimetre. The SVG and bitmap tests probe these places, so
        // a change here needs a change there.
        rect->setPos(100, 100);
        QPainterPath line;
        // The line runs from 25 to 175 mm across at a height of 100 mm, clear of the rectangle and
        // of the text, so that its thickness can be measured alone.
        line.moveTo(100, 400);
        line.lineTo(700, 400);
        auto *polyline = styled(new PvItemPolygon(line, false), QColor());
        QVERIFY(page->addItem(polyline, nullptr, z, nullptr));
        auto *text = new PvItemText(QStringLiteral("<html><body><p style=\"font-size:40px\">%1</p></body></html>")
                                        .arg(pages[i].second));
        QVERIFY(page->addItem(text, nullptr, z, nullptr));
        text->setPos(400, 150);
    }
    // Pins the conversion that the expected sizes of other tests rest on: 297 mm x 4 = 1188 units
    // and 210 mm x 4 = 840, and for the custom page 300 x 4 = 1200 and 200 x 4 = 800.
    QCOMPARE(first->settings().paperWidth, 1188.0);
    QCOMPARE(first->settings().paperHeight, 840.0);
    QCOMPARE(second->settings().paperWidth, 1200.0);
    QCOMPARE(second->settings().paperHeight, 800.0);
}

// An empty text never clears or replaces what an earlier error recorded.
void TestExporters::setErrorKeepsFirstFlagAndLastText_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("hasError");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << QStringList() << false << QString();
    // An empty text alone must not raise the error flag either.
    QTest::newRow("empty alone") << QStringList{QString()} << false << QString();
    QTest::newRow("one") << QStringList{"a"} << true << "a";
    QTest::newRow("empty after an error") << QStringList{"a", QString()} << true << "a";
    QTest::newRow("last wins") << QStringList{"a", "b"} << true << "b";
}

void TestExporters::setErrorKeepsFirstFlagAndLastText()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, hasError);
    QFETCH(QString, text);
    bool destroyed = false;
    ScriptedExporter exporter(true, texts, &destroyed);
    QVERIFY(!exporter.hasError());
    // The null document is harmless because the scripted exporter ignores both arguments.
    exporter.exportTo(QString(), nullptr);
    QCOMPARE(exporter.hasError(), hasError);
    QCOMPARE(exporter.errorString(), text);
}

void TestExporters::driverReturnsTextAndDestroysExporter_data()
{
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("returned");
    QTest::newRow("success") << true << QStringList() << QString();
    QTest::newRow("failure") << false << QStringList{"kaputt"} << "kaputt";
    // Only a failed export hands its text on.
    QTest::newRow("text but success") << true << QStringList{"egal"} << QString();
}

void TestExporters::driverReturnsTextAndDestroysExporter()
{
    QFETCH(bool, result);
    QFETCH(QStringList, texts);
    QFETCH(QString, returned);
    bool destroyed = false;
    // The driver takes over the exporter given as a bare pointer, and nothing here deletes it. The
    // file name is a dummy, as the scripted exporter writes no file.
    QCOMPARE(exportDocument(m_document.get(), new ScriptedExporter(result, texts, &destroyed), QStringLiteral("x")),
             returned);
    // The flag lives in this function and not in the exporter, so it can still be read after the
    // deletion.
    QVERIFY(destroyed);
}

// The rows fix the naming scheme: a PDF holds all pages in one file; the other formats write one
// file per page and use the page name only when there are several. SVG and DXF put a dot between
// base and page name, bitmaps put nothing.
void TestExporters::fileNames_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("pdf, two pages, one file") << "pdf" << QStringList{"Seite 1", "Seite 2"} << "plan" << QStringList{"plan.pdf"};
    QTest::newRow("pdf keeps a dot of the name") << "pdf" << QStringList{"Seite 1"} << "plan.alt" << QStringList{"plan.alt.pdf"};
    QTest::newRow("svg, one page, name unused") << "svg" << QStringList{"A/B"} << "plan" << QStringList{"plan.svg"};
    QTest::newRow("svg, two pages, sanitised") << "svg" << QStringList{"A/B", "C*D"} << "plan"
                                               << QStringList{"plan.A_B.svg", "plan.C_D.svg"};
    QTest::newRow("png, one page") << "png" << QStringList{"Seite 1"} << "plan" << QStringList{"plan.png"};
    QTest::newRow("png, two pages, no separator") << "png" << QStringList{"Seite 1", "Seite 2"} << "plan"
                                                  << QStringList{"planSeite 1.png", "planSeite 2.png"};
    QTest::newRow("bmp keeps a dot of the name") << "bmp" << QStringList{"Seite 1"} << "plan.alt" << QStringList{"plan.alt.bmp"};
    QTest::newRow("dxf, two pages, sanitised") << "dxf" << QStringList{"A/B", "C*D"} << "plan"
                                               << QStringList{"plan.A_B.dxf", "plan.C_D.dxf"};
    // Fault guarded: the name was filled by chained arg calls, each also filling what the one
    // before put in ("Rohr 50png.png", "PlanSeite 1Seite 1.png").
    QTest::newRow("png, a place-holder in the name") << "png" << QStringList{"Seite 1"} << "Rohr 50%3"
                                                     << QStringList{"Rohr 50%3.png"};
    QTest::newRow("png, a place-holder in the name, two pages")
        << "png" << QStringList{"Seite 1", "Seite 2"} << "Plan%2" << QStringList{"Plan%2Seite 1.png", "Plan%2Seite 2.png"};
    QTest::newRow("png, a place-holder in a page name")
        << "png" << QStringList{"%1", "%2"} << "plan" << QStringList{"plan%1.png", "plan%2.png"};
    // Fault guarded: pages whose names differ only in characters a file name cannot hold got one
    // file, the later page overwriting the earlier one.
    QTest::newRow("svg, cleaned names collide") << "svg" << QStringList{"A/B", "A_B", "A*B"} << "plan"
                                                << QStringList{"plan.A_B.svg", "plan.A_B (2).svg", "plan.A_B (3).svg"};
    QTest::newRow("png, cleaned names collide") << "png" << QStringList{"A/B", "A_B"} << "plan"
                                                << QStringList{"planA_B.png", "planA_B (2).png"};
    QTest::newRow("dxf, cleaned names collide") << "dxf" << QStringList{"A/B", "A_B"} << "plan"
                                                << QStringList{"plan.A_B.dxf", "plan.A_B (2).dxf"};
    // The first page takes "A_B (2)" as its own name and the second takes "A_B". The third also
    // cleans to "A_B", finds the number 2 in use and moves on to 3.
    QTest::newRow("a numbered name a page already has") << "svg" << QStringList{"A_B (2)", "A/B", "A_B"} << "plan"
                                                         << QStringList{"plan.A_B (2).svg", "plan.A_B.svg", "plan.A_B (3).svg"};
}

void TestExporters::fileNames()
{
    QFETCH(QString, format);
    QFETCH(QStringList, pages);
    QFETCH(QString, base);
    QFETCH(QStringList, files);
    // The number of pages decides whether page names enter the file names at all, so it has to
    // match the row exactly.
    m_document->setCount(pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        // Small pages: only the names matter here.
        m_document->pageAt(i)->settings().setPaperSize(30, QSizeF(20.0, 10.0));
        m_document->pageAt(i)->setName(pages[i]);
    }
    const std::unique_ptr<IDocumentExporter> exporter = makeExporter(format);
    QVERIFY2(exporter->exportTo(m_dir.filePath(base), m_document.get()), qPrintable(exporter->errorString()));
    // The rows list their files in page order, while filesIn() sorts. Comparing the complete
    // listing also catches an extra file, such as a temporary one left behind.
    QStringList sorted = files;
    sorted.sort();
    QCOMPARE(filesIn(m_dir.path()), sorted);
}

// Pages in document order, each of its own size, with their texts as text.
void TestExporters::pdfPagesSizesAndTexts()
{
    if (!haveTool(QStringLiteral("pdfinfo")) || !haveTool(QStringLiteral("pdftotext")))
        QSKIP("poppler-utils are not installed");
    buildTwoPages();
    // The two resolutions stand for the two printer modes; page sizes in points must come out the
    // same in both.
    for (double dpi : {96.0, 1200.0}) {
        const QString base = m_dir.filePath(QStringLiteral("plan%1").arg(int(dpi)));
        PdfExporter exporter(dpi);
        QVERIFY2(exporter.exportTo(base, m_document.get()), qPrintable(exporter.errorString()));
        const QString file = base + QStringLiteral(".pdf");
        // With a page range pdfinfo prints a size line for each page of it; without one it gives a
        // single size for the document.
        const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                           QStringLiteral("2"), file});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
        // The title is the base name without folder or extension, for example "plan96".
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+plan%1\\n").arg(int(dpi)))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Plenvo 2.2.3\\n"))), qPrintable(info));
        const QRegularExpression size(QStringLiteral("Page\\s+(\\d) size:\\s+([\\d.]+) x ([\\d.]+) pts"));
        QList<QSizeF> sizes;
        for (auto it = size.globalMatch(info); it.hasNext();) {
            const auto m = it.next();
            sizes.append(QSizeF(m.captured(2).toDouble(), m.captured(3).toDouble()));
        }
        QCOMPARE(sizes.size(), 2);
        // A point is 1/72 inch, so 297 mm x 72 / 25.4 = 841.9 and 210 mm gives 595.3. The custom
        // page of 300 x 200 mm gives 850.4 x 566.9 in the same way.
        QVERIFY2(qAbs(sizes[0].width() - 841.9) < 1.0 && qAbs(sizes[0].height() - 595.3) < 1.0, qPrintable(info));
        QVERIFY2(qAbs(sizes[1].width() - 850.4) < 1.0 && qAbs(sizes[1].height() - 566.9) < 1.0, qPrintable(info));

        for (int page = 1; page <= 2; ++page) {
            // Text is extracted one page at a time, with "-" sending it to standard output.
            // Finding a page's own word and not the other's proves the page order as well as the
            // text.
            const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                                  QString::number(page), file, QStringLiteral("-")});
            QVERIFY2(text.contains(page == 1 ? QStringLiteral("Pumpe") : QStringLiteral("Ventil")), qPrintable(text));
            QVERIFY(!text.contains(page == 1 ? QStringLiteral("Ventil") : QStringLiteral("Pumpe")));
        }
    }
}

// Below 1200 dpi the printer works at the screen's resolution, from 1200 on at 1200 dpi: the
// page's drawing starts by scaling device pixels to points.
void TestExporters::pdfResolutionChoosesThePrinterMode_data()
{
    QTest::addColumn<double>("resolution");
    QTest::addColumn<bool>("high");
    QTest::newRow("96") << 96.0 << false;
    QTest::newRow("1199") << 1199.0 << false;
    QTest::newRow("1200") << 1200.0 << true;
}

void TestExporters::pdfResolutionChoosesThePrinterMode()
{
    QFETCH(double, resolution);
    QFETCH(bool, high);
    const QString base = m_dir.filePath(QStringLiteral("plan"));
    PdfExporter exporter(resolution);
    QVERIFY2(exporter.exportTo(base, m_document.get()), qPrintable(exporter.errorString()));
    QFile pdf(base + QStringLiteral(".pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray data = pdf.readAll();
    // The first content stream, deflated; qUncompress wants a length in front (1 MiB; it grows
    // its buffer when the content is larger).
    const int begin = data.indexOf("stream\n") + 7;
    const int end = data.indexOf("endstream", begin);
    QVERIFY(begin > 7 && end > begin);
    // The length in front is big-endian, so 0x10 in the second of the four bytes reads as
    // 0x00100000.
    QByteArray packed(4, '\0');
    packed[1] = char(0x10);
    packed += data.mid(begin, end - begin);
    const QByteArray content = qUncompress(packed);
    // Matches the first transformation matrix with a negative vertical scale: PDF counts upwards
    // from the bottom of the page, while the painter counts downwards.
    const QRegularExpression scale(QStringLiteral("([\\d.]+) 0 0 -([\\d.]+) 0 [\\d.]+ cm"));
    const QRegularExpressionMatch m = scale.match(QString::fromLatin1(content));
    QVERIFY2(m.hasMatch(), content.left(200).constData());
    // At 1200 dpi the factor is 72 / 1200 = 0.06. The lower rows only require a different factor,
    // because the screen's resolution depends on the machine; at 96 dpi it would be 0.75.
    QCOMPARE(qAbs(m.captured(1).toDouble() - 72.0 / 1200.0) < 1e-6, high);
}

// Each page is an SVG file that a renderer other than Qt's reads at its size. Fault guarded: an
// A4 page was declared 299.4 mm wide, without a view box, while its content was drawn in user
// units that viewers place at 96 per inch: the drawing filled 94 % of the page.
void TestExporters::svgFilesAreToScale()
{
    if (!haveTool(QStringLiteral("rsvg-convert")))
        QSKIP("librsvg2-bin is not installed");
    buildTwoPages();
    const QString base = m_dir.filePath(QStringLiteral("plan"));
    SvgExporter exporter;
    QVERIFY2(exporter.exportTo(base, m_document.get()), qPrintable(exporter.errorString()));
    struct Expected
    {
        QString file;
        QSizeF millimetres;
        QColor fill;
    };
    // The file names keep the umlaut, the spaces and the ampersand.
    const QList<Expected> expected{{QStringLiteral("plan.Übersicht.svg"), QSizeF(297.0, 210.0), Qt::red},
                                   {QStringLiteral("plan.Pumpen & Ventile.svg"), QSizeF(300.0, 200.0), Qt::blue}};
    for (const Expected &e : expected) {
        const QString file = m_dir.filePath(e.file);
        QFile svg(file);
        QVERIFY2(svg.open(QIODevice::ReadOnly), qPrintable(file));
        QXmlStreamReader xml(&svg);
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name().toString(), QStringLiteral("svg"));
        const QString width = xml.attributes().value(QStringLiteral("width")).toString();
        const QString height = xml.attributes().value(QStringLiteral("height")).toString();
        // The unit is checked first because the next lines cut the last two characters without
        // looking at them.
        QVERIFY2(width.endsWith(QLatin1String("mm")) && height.endsWith(QLatin1String("mm")), qPrintable(width));
        QCOMPARE(width.chopped(2).toDouble(), e.millimetres.width());
        QCOMPARE(height.chopped(2).toDouble(), e.millimetres.height());

        // At 96 dpi: the page's size in pixels, and the rectangle of 25..75 mm x 25..50 mm (its
        // fill inside a border of 1 mm) where the page put it.
        const QString png = file + QStringLiteral(".png");
        // Preset to a failure, since run() leaves the value alone when the tool does not finish.
        int exitCode = -1;
        run(QStringLiteral("rsvg-convert"), {QStringLiteral("-d"), QStringLiteral("96"), QStringLiteral("-p"),
                                             QStringLiteral("96"), QStringLiteral("-o"), png, file}, &exitCode);
        QCOMPARE(exitCode, 0);
        const QImage rendered(png);
        QVERIFY(!rendered.isNull());
        const double pxPerMm = 96.0 / 25.4;
        // toSize() rounds to the nearest pixel: 297 mm x 96 / 25.4 = 1122.5 becomes 1123, and 210
        // mm gives 793.7, which becomes 794.
        QCOMPARE(rendered.size(), (e.millimetres * pxPerMm).toSize());
        // The tolerance admits slight colour differences from rendering. Both fills have no green,
        // so the limit on green keeps white out, and the limit on alpha keeps out places where
        // nothing was drawn.
        auto isFill = [&](int x, int y) {
            const QColor c = rendered.pixelColor(x, y);
            return c.alpha() > 200 && qAbs(c.red() - e.fill.red()) < 60 && qAbs(c.blue() - e.fill.blue()) < 60
                   && c.green() < 60;
        };
        // Starts in the middle of the rectangle, 50 mm across and 37.5 mm down, and walks outwards
        // in four directions as long as the colour lasts.
        const int row = qRound(37.5 * pxPerMm);
        const int column = qRound(50.0 * pxPerMm);
        QVERIFY(isFill(column, row));
        int left = column, right = column, top = row, bottom = row;
        // The bounds test stands before the colour test here and in the loops below, so that no
        // pixel outside the image is read.
        while (left > 0 && isFill(left - 1, row))
            --left;
        while (right + 1 < rendered.width() && isFill(right + 1, row))
            ++right;
        while (top > 0 && isFill(column, top - 1))
            --top;
        while (bottom + 1 < rendered.height() && isFill(column, bottom + 1))
            ++bottom;
        // right and bottom are the last pixels that still have the fill, hence the + 1 to get the
        // full extent.
        const QRectF found(left / pxPerMm, top / pxPerMm, (right + 1 - left) / pxPerMm, (bottom + 1 - top) / pxPerMm);
        // The border is centred on the rectangle's edge and covers half a millimetre of the fill
        // on each side: the fill starts at 25 + 0.5 = 25.5 mm and measures 50 - 1 = 49 by 25 - 1 =
        // 24 mm.
        const QRectF fill(25.5, 25.5, 49.0, 24.0);
        const QString where = QStringLiteral("%1 %2 %3 %4").arg(found.left()).arg(found.top()).arg(found.right()).arg(found.bottom());
        // The tolerance of 0.6 mm is a little over two pixels at 96 dpi.
        QVERIFY2(qAbs(found.left() - fill.left()) < 0.6 && qAbs(found.right() - fill.right()) < 0.6, qPrintable(where));
        QVERIFY2(qAbs(found.top() - fill.top()) < 0.6 && qAbs(found.bottom() - fill.bottom()) < 0.6, qPrintable(where));

        // The line of 1 mm along y = 100 mm, as thick as the page says.
        const int x = qRound(100.0 * pxPerMm);
        int dark = 0;
        // Counts the dark pixels in one column, from 5 mm above the line's centre to 5 mm below.
        // Alpha is tested too because an empty transparent pixel also has a lightness of 0. A line
        // of 1 mm covers about 3.8 pixels.
        for (int y = qRound(95.0 * pxPerMm); y < qRound(105.0 * pxPerMm); ++y)
            dark += rendered.pixelColor(x, y).alpha() > 128 && rendered.pixelColor(x, y).lightness() < 128;
        QVERIFY2(qAbs(dark / pxPerMm - 1.0) < 0.4, qPrintable(QString::number(dark / pxPerMm)));
    }
}

// Qt's generator writes title and description as given, so markup in a page name would end up
// in the file; the title keeps the page's own name, unsanitised.
void TestExporters::svgTitleAndDescriptionAreEscaped_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::newRow("ampersand") << "Pumpen & Ventile";
    QTest::newRow("markup") << "</title><script>alert(1)</script>";
    QTest::newRow("quotes") << "\"Zulauf\" <A/B>";
}

void TestExporters::svgTitleAndDescriptionAreEscaped()
{
    QFETCH(QString, pageName);
    // With two pages the page name enters the file name, so the test can find the page's file by
    // its sanitised name.
    m_document->setCount(2);
    m_document->pageAt(0)->settings().setPaperSize(30, QSizeF(20.0, 10.0));
    m_document->pageAt(1)->settings().setPaperSize(30, QSizeF(20.0, 10.0));
    m_document->pageAt(1)->setName(pageName);
    const QString base = m_dir.filePath(QStringLiteral("plan"));
    SvgExporter exporter;
    QVERIFY2(exporter.exportTo(base, m_document.get()), qPrintable(exporter.errorString()));
    PvPage *page = m_document->pageAt(1);
    // The file name takes the sanitised page name, whereas the title below must contain the name
    // unchanged.
    QFile svg(base + QLatin1Char('.') + Pv::sanitizedFileName(page->name()) + QStringLiteral(".svg"));
    QVERIFY2(svg.open(QIODevice::ReadOnly), qPrintable(svg.fileName()));
    QXmlStreamReader xml(&svg);
    QString title;
    QString description;
    int scripts = 0;
    // The loop also ends at the first malformed markup, such as a bare ampersand, because atEnd()
    // is then true; hence the check for an error after it. readElementText() itself reports an
    // error when it meets a child element.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("title"))
            title = xml.readElementText();
        else if (xml.name() == QLatin1String("desc"))
            description = xml.readElementText();
        else if (xml.name() == QLatin1String("script"))
            ++scripts;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(title, QStringLiteral("plan ") + page->name());
    QVERIFY2(description.startsWith(QStringLiteral("SVG drawing created by Plenvo Copyright")), qPrintable(description));
    QCOMPARE(scripts, 0);
}

// The sizes are page units x dpi / 101.6, rounded: 1188 x 96 / 101.6 = 1122.5 gives 1123. Dots per
// metre are dpi / 0.0254 with the fraction dropped: 96 / 0.0254 = 3779.5 gives 3779. The -1 marks
// a format whose resolution is not checked.
void TestExporters::bitmapsReadBack_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QSize>("firstSize");
    QTest::addColumn<int>("dotsPerMeter");
    QTest::newRow("png 101.6 dpi") << "png" << 101.6 << QColor(Qt::white) << QSize(1188, 840) << 4000;
    QTest::newRow("png 203.2 dpi") << "png" << 203.2 << QColor(Qt::white) << QSize(2376, 1680) << 8000;
    QTest::newRow("png transparent") << "png" << 96.0 << QColor(Qt::transparent) << QSize(1123, 794) << 3779;
    QTest::newRow("jpg") << "jpg" << 101.6 << QColor(Qt::white) << QSize(1188, 840) << 4000;
    QTest::newRow("tiff") << "tiff" << 101.6 << QColor(Qt::white) << QSize(1188, 840) << 4000;
    QTest::newRow("bmp") << "bmp" << 101.6 << QColor(Qt::white) << QSize(1188, 840) << 4000;
    QTest::newRow("xpm") << "xpm" << 50.8 << QColor(Qt::white) << QSize(594, 420) << -1;
}

void TestExporters::bitmapsReadBack()
{
    QFETCH(QString, format);
    QFETCH(double, dpi);
    QFETCH(QColor, background);
    QFETCH(QSize, firstSize);
    QFETCH(int, dotsPerMeter);
    buildTwoPages();
    const QString base = m_dir.filePath(QStringLiteral("plan"));
    BitmapExporter exporter(format, background, dpi);
    QVERIFY2(exporter.exportTo(base, m_document.get()), qPrintable(exporter.errorString()));
    // With several pages the page name follows the base directly, without a dot between them. The
    // format is passed explicitly to the reader.
    const QImage first(base + QStringLiteral("Übersicht.") + format, format.toLatin1());
    const QImage second(base + QStringLiteral("Pumpen & Ventile.") + format, format.toLatin1());
    QVERIFY(!first.isNull());
    QVERIFY(!second.isNull());
    QCOMPARE(first.size(), firstSize);
    QCOMPARE(second.size(), QSize(qRound(1200 * dpi / 101.6), qRound(800 * dpi / 101.6)));
    // XPM keeps no resolution.
    if (dotsPerMeter > 0) {
        QCOMPARE(first.dotsPerMeterX(), dotsPerMeter);
        QCOMPARE(first.dotsPerMeterY(), dotsPerMeter);
    }
    // Converts page units to pixels. At 50.8 dpi it is 0.5, so the probe at 150 units, inside the
    // rectangle of 100..300 by 100..200, reads pixel 75.
    const double s = dpi / 101.6;
    // The wide tolerance allows for the losses of JPEG compression. Alpha is left out, so
    // transparency needs its own comparison.
    auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
    };
    const QColor inFirst = first.pixelColor(QPoint(qRound(150 * s), qRound(150 * s)));
    const QColor inSecond = second.pixelColor(QPoint(qRound(150 * s), qRound(150 * s)));
    QVERIFY2(near(inFirst, Qt::red), qPrintable(inFirst.name()));
    QVERIFY2(near(inSecond, Qt::blue), qPrintable(inSecond.name()));
    // The line at y = 400 units is drawn in black across the page.
    QVERIFY(first.pixelColor(QPoint(qRound(400 * s), qRound(400 * s))).lightness() < 100);
    // Far from every item: the background.
    const QColor empty = first.pixelColor(QPoint(qRound(1000 * s), qRound(700 * s)));
    // A fully transparent pixel has no meaningful colour, so only its alpha is compared.
    if (background.alpha() == 0)
        QCOMPARE(empty.alpha(), 0);
    else
        QVERIFY2(near(empty, background), qPrintable(empty.name()));
}

// The file name, or a page's file of several, is taken by a folder (permissions would not stop
// a test run as root).
void TestExporters::unwritableTarget_data()
{
    // "blocked" is the name the folder takes, and "written" lists the files that must exist
    // although the export as a whole fails. The rows show the difference between formats: SVG
    // stops at the page that fails, while a bitmap export carries on with the remaining pages.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("pdf") << "pdf" << "a&b.pdf" << QStringList();
    QTest::newRow("svg first page stops the export") << "svg" << "a&b.Übersicht.svg" << QStringList();
    QTest::newRow("svg second page keeps the first") << "svg" << "a&b.Pumpen & Ventile.svg" << QStringList{"a&b.Übersicht.svg"};
    QTest::newRow("png writes every other page") << "png" << "a&bÜbersicht.png" << QStringList{"a&bPumpen & Ventile.png"};
}

void TestExporters::unwritableTarget()
{
    QFETCH(QString, format);
    QFETCH(QString, blocked);
    QFETCH(QStringList, written);
    buildTwoPages();
    // Opening a folder for writing fails for every user, which is what makes the target unwritable
    // here.
    QVERIFY(QDir(m_dir.path()).mkdir(blocked));
    std::unique_ptr<IDocumentExporter> exporter;
    if (format == QLatin1String("pdf"))
        exporter.reset(new PdfExporter(96.0));
    else if (format == QLatin1String("svg"))
        exporter.reset(new SvgExporter);
    else
        exporter.reset(new BitmapExporter(format, Qt::white, 50.8));
    const QString base = m_dir.filePath(QStringLiteral("a&b"));
    QVERIFY(!exporter->exportTo(base, m_document.get()));
    QVERIFY(exporter->hasError());
    const QString text = exporter->errorString();
    QVERIFY(!text.isEmpty());
    if (format == QLatin1String("pdf")) {
        // The file name in bold, escaped, and the system's reason below it.
        const QString prefix = QStringLiteral("<b>%1</b><br/><br/>").arg(m_dir.filePath(blocked).toHtmlEscaped());
        QVERIFY2(text.startsWith(prefix) && text.size() > prefix.size(), qPrintable(text));
    }
    // The blocking folder is still there and counts as an entry. Any other name in the listing
    // would be a remnant of the failed export.
    QStringList expected = written;
    expected.append(blocked);
    expected.sort();
    QCOMPARE(filesIn(m_dir.path()), expected);
}

// A disk that fills up shows only when the last bytes are flushed: that is an error too.
void TestExporters::writeFailingAtCloseIsAnError_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("svg") << "svg";
    QTest::newRow("png") << "png";
    QTest::newRow("bmp") << "bmp";
}

void TestExporters::writeFailingAtCloseIsAnError()
{
    QFETCH(QString, format);
    // On Linux /dev/full can be opened like a file, but writing to it fails with the error for a
    // full disk.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    m_document->pageAt(0)->settings().setPaperSize(30, QSizeF(40.0, 30.0));
    const QString base = m_dir.filePath(QStringLiteral("full"));
    // The document has one page, so the exporter's target is the base name plus the extension, and
    // the link has to carry exactly that name.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), base + QLatin1Char('.') + format));
    std::unique_ptr<IDocumentExporter> exporter;
    if (format == QLatin1String("pdf"))
        exporter.reset(new PdfExporter(96.0));
    else if (format == QLatin1String("svg"))
        exporter.reset(new SvgExporter);
    else
        exporter.reset(new BitmapExporter(format, Qt::white, 101.6));
    QVERIFY(!exporter->exportTo(base, m_document.get()));
    // Returning false is not enough: the user also needs a text that says what went wrong.
    QVERIFY2(!exporter->errorString().isEmpty(), qPrintable(exporter->errorString()));
}

// Over the cap: A2 at 1200 dpi (28 063 x 19 843 pixels, 2.07 GiB). Refused at once, with its
// size named; nothing is allocated, and the page's file is not written.
void TestExporters::oversizedImageIsRefusedBeforeAllocating()
{
    // 594 mm x 1200 / 25.4 gives 28063 pixels and 420 mm gives 19842.5, rounded to 19843. At 4
    // bytes a pixel that is about 2.23 billion bytes, the 2.07 GiB named above.
    m_document->pageAt(0)->settings().setPaperSize(30, QSizeF(594.0, 420.0));
    const QString base = m_dir.filePath(QStringLiteral("riesig"));
    BitmapExporter exporter(QStringLiteral("png"), Qt::white, 1200.0);
    // The peak is reset right before the export and read after it, so memory that was used and
    // already released again still counts.
    const double before = residentPeakMiB(true);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!exporter.exportTo(base, m_document.get()));
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QString::number(timer.elapsed())));
    // Where the system gives no figure, before is -1 and only the memory check is left out; time,
    // message and folder are checked regardless.
    if (before > 0.0)
        QVERIFY2(residentPeakMiB(false) - before < 100.0, qPrintable(QString::number(residentPeakMiB(false) - before)));
    QVERIFY2(exporter.errorString().contains(QStringLiteral("28063 × 19843")), qPrintable(exporter.errorString()));
    QVERIFY(exporter.errorString().contains(QStringLiteral("riesig.png")));
    // The folder has to stay empty, which also rules out a temporary file that was begun and
    // abandoned.
    QCOMPARE(filesIn(m_dir.path()), QStringList());
}

// Fault guarded: every export opened its final name with truncation, so that a write failing
// half way (a full disk) left a remnant where the good file of an earlier export had been.
void TestExporters::failedExportKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("svg") << "svg";
    QTest::newRow("png") << "png";
    QTest::newRow("dxf") << "dxf";
}

void TestExporters::failedExportKeepsTheEarlierFile()
{
    QFETCH(QString, format);
    buildTwoPages();
    // Cut to one page so that the page name stays out of the file name and target is right for all
    // four formats.
    m_document->setCount(1);
    const QString base = m_dir.filePath(QStringLiteral("plan"));
    const QString target = base + QLatin1Char('.') + format;
    {
        const std::unique_ptr<IDocumentExporter> exporter = makeExporter(format);
        QVERIFY2(exporter->exportTo(base, m_document.get()), qPrintable(exporter->errorString()));
    }
    // Makes sure that the first export left its one file and nothing else, so the same comparison
    // at the end speaks for the second export alone.
    QCOMPARE(filesIn(m_dir.path()), QStringList{QFileInfo(target).fileName()});
    const QByteArray good = fileBytes(target);
    // The file must be large enough for half of it to be a real limit; a missing or nearly empty
    // file would make the rest of the test meaningless.
    QVERIFY2(good.size() > 2000, qPrintable(QString::number(good.size())));

    // Half the earlier file's size, and no multiple of a block.
    const int code = runUnderFileSizeLimit(rlim_t(good.size() / 2 + 1), [&]() {
        const std::unique_ptr<IDocumentExporter> exporter = makeExporter(format);
        if (exporter->exportTo(base, m_document.get()))
            return 1;
        return exporter->errorString().isEmpty() ? 2 : 0;
    });
    QCOMPARE(code, 0);
    // The child shares the folder with this process, so damage done by its export would show here.
    // The file must be the same byte for byte, and the listing after it shows that no partial file
    // was left beside it.
    QCOMPARE(fileBytes(target), good);
    QCOMPARE(filesIn(m_dir.path()), QStringList{QFileInfo(target).fileName()});
}

PV_TEST_MAIN(TestExporters)
#include "tst_exporters.moc"
