#include "PvTest.h"

#include "PvAnswers.h"
#include "PvBrush.h"
#include "PvDocument.h"
#include "PvFolders.h"
#include "PvProcessValues.h"
#include "PvExportDialog.h"
#include "PvItemRoundRect.h"
#include "PvModalAnswer.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvPen.h"
#include "PvResources.h"
#include "PvStartup.h"
#include "PvSettings.h"
#include "PvStartedMainWindow.h"
#include "PvStyle.h"
#include "PvTemporarySettings.h"
#include "PvUserOptions.h"
#include "PvViewEdit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include <sys/resource.h>

#include <functional>
#include <memory>

namespace {

// Fills in the export dialog once it runs and accepts or cancels it; counts the dialogs seen.
// Bound to the answer's lifetime: an answer left over from a test without a dialog must not
// reach into the next test.
class ExportDialogAnswer
{
public:
    using Fill = std::function<bool(PvExportDialog *)>;
    explicit ExportDialogAnswer(const Fill &fill)
        : m_answer(QStringLiteral("PvExportDialog"), [this, fill](PvExportDialog *dialog) {
              ++seen;
              if (fill(dialog))
                  dialog->accept();
          })
    {
    }
    int seen = 0;

private:
    PvTest::ModalAnswer<PvExportDialog> m_answer;
};

// A child that may write no file beyond a size, as under "ulimit -f": the kernel ends a process
// that writes past it unless the process ignores the signal it sends. This test leaves that
// signal as it is, so the child takes it as a user's program does.
class SizeLimitedProcess : public QProcess
{
public:
    explicit SizeLimitedProcess(rlim_t bytes) : m_bytes(bytes) {}

protected:
    void setupChildProcess() override
    {
        const rlimit limit{m_bytes, m_bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    rlim_t m_bytes;
};

const char *const sizeLimitChild = "--size-limit-child";
const char *const exportFinished = "export finished";
QString childDrawing;
QString childFolder;

// In the child, once its window shows the drawing: exports it as plan.pdf into the folder over
// the file there, answering the boxes, and prints the texts of the boxes (base64, one a line)
// followed by the line exportFinished. The program then runs on until it is ended.
void driveSizeLimitChild()
{
    auto *poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [poll] {
        static PvTest::Answers *answers = new PvTest::Answers;
        PvMainWindow *window = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<PvMainWindow *>(widget))
                window = found;
        }
        if (!window || !PvApplication::started || !window->document()
            || QFileInfo(window->document()->fileName()) != QFileInfo(childDrawing))
            return;
        poll->stop();
        const int before = answers->boxes.size();
        answers->box(QMessageBox::Yes).box(QMessageBox::Ok);
        PvTest::ModalAnswer<PvExportDialog> dialog(QStringLiteral("PvExportDialog"), [](PvExportDialog *d) {
            d->directoryEdit->setText(childFolder);
            d->nameEdit->setText(QStringLiteral("plan"));
            d->formatCombo->setCurrentIndex(d->formatCombo->findData(QStringLiteral("pdf")));
            d->accept();
        });
        window->fileExport();
        for (int i = before; i < answers->boxes.size(); ++i)
            std::printf("%s\n", answers->boxes.at(i).text.toUtf8().toBase64().constData());
        std::printf("%s\n", exportFinished);
        std::fflush(stdout);
    });
    poll->start(50);
}

} // namespace

class TestFileExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void protectedDrawingIsRefused_data();
    void protectedDrawingIsRefused();
    void exportsBySuffix_data();
    void exportsBySuffix();
    void unknownFormatIsRefused();
    void nativeExportWritesACopy_data();
    void nativeExportWritesACopy();
    void nativeExportOntoItsOwnFileSaves();
    void nativeCopyLeavesAHeldDrawingAlone();
    void sizeLimitFailsTheWriteNotTheProgram();
    void severalPagesAskAboutTheFilesWritten();

private:
    // The dialog set to the folder of the test, the name and the format.
    ExportDialogAnswer::Fill choose(const QString &name, const QString &format)
    {
        return [=](PvExportDialog *dialog) {
            dialog->directoryEdit->setText(m_files->path());
            dialog->nameEdit->setText(name);
            const int index = dialog->formatCombo->findData(format);
            if (index < 0)
                return false;
            dialog->formatCombo->setCurrentIndex(index);
            return true;
        };
    }
    void addRedSquare()
    {
        double z = 0.0;
        auto *item = new PvItemRoundRect(QPointF(200, 200), 0);
        item->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
        item->setBrush(PvBrush(QColor(Qt::red)));
        QVERIFY(m_window->document()->pageAt(0)->addItem(item, nullptr, z, nullptr));
        item->setPos(100, 100);
    }
    QString path(const QString &name) const { return m_files->filePath(name); }

    std::unique_ptr<PvTest::TemporarySettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_files;
    std::unique_ptr<PvTest::Answers> m_answers;
    PvMainWindow *m_window = nullptr;
};

void TestFileExport::initTestCase()
{
    Pv::showSplash = false;
}

void TestFileExport::init()
{
    QVERIFY(PvTest::prepareWorkspace(m_settings, m_files));
    m_answers.reset(new PvTest::Answers);
    QVERIFY(PvTest::startMainWindow(m_window));
}

void TestFileExport::cleanup()
{
    if (m_window)
        m_window->document()->setModified(false);
    PvTest::closeMainWindow(m_window);
    m_answers.reset();
    Pv::workspaceDirOption.clear();
    Pv::exportDirOption.clear();
}

void TestFileExport::protectedDrawingIsRefused_data()
{
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<int>("prohibit");
    QTest::addColumn<bool>("refused");
    QTest::newRow("export protected") << true << int(PvEncryption::Export | PvEncryption::Edit) << true;
    QTest::newRow("only printing protected") << true << int(PvEncryption::Print) << false;
    // After the password was given: the flag is off, the word stays.
    QTest::newRow("decrypted") << false << int(PvEncryption::Export) << false;
}

void TestFileExport::protectedDrawingIsRefused()
{
    QFETCH(bool, encrypted);
    QFETCH(int, prohibit);
    QFETCH(bool, refused);
    PvEncryption &protection = m_window->document()->encryption();
    protection.setPassword(QStringLiteral("geheim"));
    protection.setEncrypted(encrypted);
    protection.setProhibit(prohibit);
    ExportDialogAnswer answer([](PvExportDialog *) { return false; });
    m_window->fileExport();
    QCOMPARE(answer.seen, refused ? 0 : 1);
    if (refused) {
        QCOMPARE(m_answers->boxes.size(), 1);
        QCOMPARE(m_answers->boxes.first().title, QStringLiteral("Plenvo"));
        QCOMPARE(m_answers->boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(m_answers->boxes.first().text,
                 QStringLiteral("Die Zeichnung kann nicht exportiert werden, weil sie geschützt ist!"));
    } else {
        QVERIFY(m_answers->boxes.isEmpty());
    }
    QCOMPARE(QDir(m_files->path()).entryList(QDir::Files), QStringList());
}

void TestFileExport::exportsBySuffix_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("pdf") << "pdf" << "plan.pdf";
    QTest::newRow("svg") << "svg" << "plan.svg";
    QTest::newRow("png") << "png" << "plan.png";
    QTest::newRow("jpg") << "jpg" << "plan.jpg";
    QTest::newRow("dxf") << "dxf" << "plan.dxf";
    // The name's own dot stays part of it.
    QTest::newRow("bmp, name with a dot") << "bmp" << "plan.alt.bmp";
}

void TestFileExport::exportsBySuffix()
{
    QFETCH(QString, format);
    QFETCH(QString, file);
    addRedSquare();
    PvViewEdit *view = m_window->view();
    const double dpi = view->dpi();
    QColor background;
    const ExportDialogAnswer::Fill fill = choose(QFileInfo(file).completeBaseName(), format);
    ExportDialogAnswer answer([&](PvExportDialog *dialog) {
        const bool ok = fill(dialog);
        background = dialog->backgroundColor();
        return ok;
    });
    m_window->fileExport();
    QCOMPARE(answer.seen, 1);
    // A first export: white, for PNG too.
    QCOMPARE(background, QColor(Qt::white));
    QVERIFY2(m_answers->boxes.isEmpty(), qPrintable(m_answers->texts().join(QLatin1Char('\n'))));
    QCOMPARE(QDir(m_files->path()).entryList(QDir::Files), QStringList{file});
    QVERIFY(QFileInfo(path(file)).size() > 0);
    // The view shows the page as before.
    QCOMPARE(view->dpi(), dpi);
    if (format == QLatin1String("png")) {
        // The remembered resolution of a first export, 101.6 dpi: one pixel per scene unit.
        const QImage image(path(file));
        QCOMPARE(image.size(), QSize(1188, 840));
        QCOMPARE(image.pixelColor(200, 200), QColor(Qt::red));
    }
    // The choice is remembered for the next export.
    QCOMPARE(Pv::exportFormatOption, format);
}

void TestFileExport::unknownFormatIsRefused()
{
    ExportDialogAnswer answer([this](PvExportDialog *dialog) {
        dialog->directoryEdit->setText(m_files->path());
        dialog->nameEdit->setText(QStringLiteral("plan"));
        dialog->formatCombo->addItem(QStringLiteral("GIF"), QStringLiteral("gif"));
        dialog->formatCombo->setCurrentIndex(dialog->formatCombo->count() - 1);
        return true;
    });
    m_window->fileExport();
    QCOMPARE(answer.seen, 1);
    QCOMPARE(m_answers->texts(), QStringList{QStringLiteral("Unbekanntes Bildformat!")});
    QCOMPARE(m_answers->boxes.first().title, QStringLiteral("Plenvo"));
    QCOMPARE(QDir(m_files->path()).entryList(QDir::Files), QStringList());
}

// A copy as "plv" is not a save: the changes have still not reached the drawing's own file, so
// the drawing stays changed, keeps its name, its file and its recovery copy.
void TestFileExport::nativeExportWritesACopy_data()
{
    QTest::addColumn<bool>("protectedDrawing");
    QTest::newRow("plain") << false;
    QTest::newRow("protected") << true;
}

void TestFileExport::nativeExportWritesACopy()
{
    QFETCH(bool, protectedDrawing);
    PvDocument *document = m_window->document();
    if (protectedDrawing) {
        document->encryption().setPassword(QStringLiteral("geheim"));
        document->encryption().setEncrypted(true);
        document->encryption().setProhibit(PvEncryption::Edit);
    }
    const QString own = path(QStringLiteral("anlage.plv"));
    QVERIFY(m_window->saveFile(own, true));
    const QByteArray saved = [&] {
        QFile f(own);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    addRedSquare();
    document->setModified(true);
    QVERIFY(document->saveCopy());
    const QString recovery = document->currentRecoveryFileName();
    QVERIFY(QFileInfo::exists(recovery));

    ExportDialogAnswer answer(choose(QStringLiteral("kopie"), QStringLiteral("plv")));
    m_window->fileExport();
    QCOMPARE(answer.seen, 1);
    QVERIFY2(m_answers->boxes.isEmpty(), qPrintable(m_answers->texts().join(QLatin1Char('\n'))));

    QCOMPARE(m_window->document(), document);
    QCOMPARE(document->fileName(), own);
    QVERIFY(document->isModified());
    QVERIFY(document->heldFile());
    QCOMPARE(document->heldFile()->fileName(), own);
    QVERIFY(QFileInfo::exists(recovery));
    QFile ownFile(own);
    QVERIFY(ownFile.open(QIODevice::ReadOnly));
    QCOMPARE(ownFile.readAll(), saved);

    PvDocument copy;
    QVERIFY2(copy.openFile(path(QStringLiteral("kopie.plv")), false), qPrintable(copy.errorString()));
    QCOMPARE(copy.pageAt(0)->itemCount(), 1);
    QCOMPARE(copy.encryption().hasPassword(), protectedDrawing);
    QVERIFY(m_window->windowTitle().contains(QLatin1Char('*')));
}

void TestFileExport::nativeExportOntoItsOwnFileSaves()
{
    PvDocument *document = m_window->document();
    const QString own = path(QStringLiteral("anlage.plv"));
    QVERIFY(m_window->saveFile(own, true));
    addRedSquare();
    document->setModified(true);
    // The dialog asks before it replaces an existing file.
    m_answers->box(QMessageBox::Yes);
    ExportDialogAnswer answer(choose(QStringLiteral("anlage"), QStringLiteral("plv")));
    m_window->fileExport();
    QCOMPARE(answer.seen, 1);
    QVERIFY(m_answers->allTaken());
    QVERIFY(!document->isModified());
    QCOMPARE(document->fileName(), own);
    PvDocument reread;
    QVERIFY2(reread.openFile(own, false), qPrintable(reread.errorString()));
    QCOMPARE(reread.pageAt(0)->itemCount(), 1);
}

// The copy does not replace a drawing that another window holds open for editing.
void TestFileExport::nativeCopyLeavesAHeldDrawingAlone()
{
    const QString other = path(QStringLiteral("fremd.plv"));
    {
        PvDocument drawing;
        QVERIFY(drawing.saveAs(other));
    }
    const QByteArray before = [&] {
        QFile f(other);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    PvDocument holder;
    QVERIFY(holder.openFile(other, true));
    addRedSquare();
    m_answers->box(QMessageBox::Yes).box(QMessageBox::Ok);
    ExportDialogAnswer answer(choose(QStringLiteral("fremd"), QStringLiteral("plv")));
    m_window->fileExport();
    QCOMPARE(answer.seen, 1);
    QVERIFY(m_answers->allTaken());
    QCOMPARE(m_answers->boxes.size(), 2);
    QCOMPARE(m_answers->boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(m_answers->boxes.last().detailedText, QStringLiteral("Die Datei wird von einer anderen Instanz bearbeitet."));
    QFile file(other);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// Regression: under a limit on file sizes the program ended without a word, while it wrote the
// opened drawing's preview picture (leaving it truncated in the cache) or an export over a file.
void TestFileExport::sizeLimitFailsTheWriteNotTheProgram()
{
    // A drawing whose preview picture and PDF both outgrow the limit.
    const QString drawing = path(QStringLiteral("anlage.plv"));
    {
        PvDocument document;
        double z = 0.0;
        for (int i = 0; i < 300; ++i) {
            auto *item = new PvItemRoundRect(QPointF(20 + i % 7, 14 + i % 5), 0);
            item->setBrush(PvBrush(QColor::fromHsv((i * 37) % 360, 255, 200)));
            item->setPos((i * 53) % 1150, (i * 29) % 800);
            QVERIFY(document.pageAt(0)->addItem(item, nullptr, z, nullptr));
        }
        QVERIFY(document.saveAs(drawing));
    }
    const QString target = path(QStringLiteral("plan.pdf"));
    const QByteArray old = QByteArrayLiteral("%PDF-1.4 the plan as it was\n%%EOF\n");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), qint64(old.size()));
    }

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    SizeLimitedProcess child(2048);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(sizeLimitChild), drawing, m_files->path()});
    QVERIFY(child.waitForStarted(30000));
    auto stop = qScopeGuard([&] {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(10000);
        }
    });
    QByteArray output;
    QVERIFY(QTest::qWaitFor([&] {
        output += child.readAllStandardOutput();
        return output.contains(exportFinished) || child.state() == QProcess::NotRunning;
    }, 120000));
    QVERIFY2(child.state() == QProcess::Running,
             qPrintable(QStringLiteral("ended: status %1, code %2\n%3")
                            .arg(child.exitStatus()).arg(child.exitCode())
                            .arg(QString::fromLocal8Bit(child.readAllStandardError().right(2000)))));

    // The overwrite question, then the failed export.
    QStringList texts;
    for (const QByteArray &line : output.left(output.indexOf(exportFinished)).split('\n')) {
        if (!line.isEmpty())
            texts.append(QString::fromUtf8(QByteArray::fromBase64(line)));
    }
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.first(), QStringLiteral("Datei existiert bereits. Überschreiben?"));
    QVERIFY2(texts.last().contains(QStringLiteral("plan.pdf")) && texts.last().contains(QStringLiteral("nicht")),
             qPrintable(texts.last()));

    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    QCOMPARE(QDir(m_files->path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("anlage.plv"), QStringLiteral("plan.pdf")}));
    // The preview cache holds whole pictures only, and nothing half written.
    int cacheFolders = 0;
    for (QDirIterator it(home.filePath(QStringLiteral("data")), QDir::Dirs | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        if (it.next().endsWith(QLatin1String("/PreviewCache"))) {
            ++cacheFolders;
            const QFileInfoList files = QDir(it.filePath()).entryInfoList(QDir::Files | QDir::Hidden);
            for (const QFileInfo &file : files) {
                QVERIFY2(file.suffix() == QLatin1String("png"), qPrintable(file.fileName()));
                QVERIFY2(!QImage(file.filePath()).isNull(), qPrintable(file.fileName()));
            }
        }
    }
    QCOMPARE(cacheFolders, 1);
}

// Regression: only the drawing's own name was asked about, a file an export of several pages
// never writes, and the pages' files were replaced without a question.
void TestFileExport::severalPagesAskAboutTheFilesWritten()
{
    PvDocument *document = m_window->document();
    document->createObject(0);
    document->pageAt(0)->setObjectName(QStringLiteral("A/B"));
    document->pageAt(1)->setObjectName(QStringLiteral("A_B"));
    const QString second = path(QStringLiteral("anlage.A_B (2).svg"));
    {
        QFile file(second);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("alt");
    }
    m_answers->box(QMessageBox::Yes);
    ExportDialogAnswer answer(choose(QStringLiteral("anlage"), QStringLiteral("svg")));
    m_window->fileExport();
    QCOMPARE(answer.seen, 1);
    QVERIFY(m_answers->allTaken());
    QCOMPARE(m_answers->texts(),
             QStringList{QStringLiteral("<p>Die Datei<br/><br/><b>anlage.A_B (2).svg</b><br/><br/>existiert bereits. "
                                        "Überschreiben?</p>")});
    // The file asked about is the one written.
    QCOMPARE(QDir(m_files->path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("anlage.A_B (2).svg"), QStringLiteral("anlage.A_B.svg")}));
    QVERIFY(QFileInfo(second).size() > 100);
}

// As every test's entry point, but "--size-limit-child <drawing> <folder>" makes the executable
// the program itself, started as its own main() starts it, with the drawing on its command line.
int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], sizeLimitChild) == 0) {
        childDrawing = QString::fromLocal8Bit(argv[2]);
        childFolder = QString::fromLocal8Bit(argv[3]);
        qAddPreRoutine(driveSizeLimitChild);
        Pv::autoUpdateCheck = false;
        // In German whatever the system's language, so that the texts of the boxes are known.
        char language[] = "/LANG=de";
        int childArgc = 3;
        char *childArgv[] = {argv[0], language, argv[2], nullptr};
        return Pv::run(childArgc, childArgv);
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    QApplication::setOrganizationName(QStringLiteral("PlenvoTest"));
    Pv::registerResources();
    Pv::autoUpdateCheck = false;
    TestFileExport test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fileexport.moc"
