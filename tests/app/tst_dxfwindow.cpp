#include "PvTest.h"

#include "PvAnswers.h"
#include "PvDocument.h"
#include "PvItem.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvStartedMainWindow.h"
#include "PvViewEdit.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

// The every-kind DXF file of another writer, imported and shown in the main window's edit view.
// Look at it by eye: PV_SCREENSHOT_DIR=folder under xvfb-run keeps the picture there.
class TestDxfWindow : public QObject
{
    Q_OBJECT
private slots:
    void importedDrawingInTheWindow();
    void whatIsLeftOutIsSaid_data();
    void whatIsLeftOutIsSaid();
};

void TestDxfWindow::importedDrawingInTheWindow()
{
    const QString interpreter = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                                    ? QStringLiteral("/usr/bin/python3")
                                    : QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (interpreter.isEmpty()
        || QProcess::execute(interpreter, {QStringLiteral("-c"), QStringLiteral("import ezdxf")}) != 0)
        QSKIP("python3-ezdxf is not installed (./build.sh test installs it)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess script;
    script.start(interpreter, {QStringLiteral(PV_SOURCE_DIR "/../tests/exchange/dxf_import_samples.py"), dir.path()});
    QVERIFY(script.waitForFinished(120000));
    QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());

    PvDocument document;
    QVERIFY2(document.openFile(dir.filePath(QStringLiteral("import_r2000.dxf")), false),
             qPrintable(document.errorString()));

    PvMainWindow *window = nullptr;
    QVERIFY(PvTest::startMainWindow(window));
    PvViewEdit *view = window->view();
    view->setPage(document.pageAt(0));
    // The drawing but its one long line of text (a hundred words of an MTEXT, never wrapped, which
    // make the page A0): its colours then show at a size they can be counted in.
    QRectF drawn;
    const PvPage *page = document.pageAt(0);
    for (const PvItem *item : page->topLevelItems()) {
        if (!(item->type() == PvItem::TextKind && item->sceneBoundingRect().width() > 0.5 * page->settings().paperWidth))
            drawn |= item->sceneBoundingRect();
    }
    view->zoomRect(drawn);
    QTest::qWait(200);
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    view->setPage(window->document()->pageAt(0));
    PvTest::closeMainWindow(window);

    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QVERIFY(picture.save(QDir(folder).filePath(QStringLiteral("dxf-window.png"))));
        QVERIFY(shown.save(QDir(folder).filePath(QStringLiteral("dxf-view.png"))));
    }

    // The colours of the drawing reach the screen: the green line of the layer "Rohre", the
    // yellow solid hatch and the red text of the layer "Größe".
    int green = 0, yellow = 0, red = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            green += g - std::max(r, b) > 60 ? 1 : 0;
            yellow += std::min(r, g) - b > 80 && std::abs(r - g) < 60 ? 1 : 0;
            red += r - std::max(g, b) > 60 ? 1 : 0;
        }
    }
    QVERIFY2(green > 0 && yellow > 0 && red > 0, qPrintable(QStringLiteral("%1 %2 %3").arg(green).arg(yellow).arg(red)));
}

void TestDxfWindow::whatIsLeftOutIsSaid_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said"); // the start of the message as shown, empty for none

    QRandomGenerator random(65);
    QByteArray noise(100 * 1024, '\0');
    for (char &c : noise)
        c = char(random.bounded(256));
    const QString nothing = QStringLiteral("Aus der Datei x.dxf konnte nichts gelesen werden");
    QTest::newRow("random bytes") << "x.dxf" << noise << nothing;
    QTest::newRow("empty file") << "x.dxf" << QByteArray() << nothing;
    // Regression: the name took the item count in place of its "%1", and markup in a name was
    // read as such.
    QTest::newRow("empty file, a name of markup")
        << "<b>Plan &amp; %1.dxf" << QByteArray()
        << QStringLiteral("Aus der Datei <b>Plan &amp; %1.dxf konnte nichts gelesen werden");
    // One MTEXT past the characters a text may hold.
    QByteArray mtext = "  0\nSECTION\n  2\nENTITIES\n  0\nMTEXT\n 10\n0\n 20\n0\n 40\n1\n";
    for (int i = 0; i < 280; ++i)
        mtext += "  3\n" + QByteArray(250, 'x') + '\n';
    mtext += "  1\nx\n  0\nENDSEC\n  0\nEOF\n";
    QTest::newRow("a text cut") << "x.dxf" << mtext
                                << QStringLiteral("Die Zeichnung x.dxf überschreitet die Grenzen des Imports. "
                                                  "Gelesen wurden 1 Elemente");
    QTest::newRow("a text cut, a name with a placeholder")
        << "Plan %1 <&>.dxf" << mtext
        << QStringLiteral("Die Zeichnung Plan %1 <&>.dxf überschreitet die Grenzen des Imports. "
                          "Gelesen wurden 1 Elemente");
    QTest::newRow("a text cut, a name of markup")
        << "<i>Plan %2.dxf" << mtext
        << QStringLiteral("Die Zeichnung <i>Plan %2.dxf überschreitet die Grenzen des Imports. "
                          "Gelesen wurden 1 Elemente");
    QTest::newRow("a whole drawing") << "x.dxf" << QByteArray("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n 11\n1\n"
                                                   " 21\n1\n  0\nENDSEC\n  0\nEOF\n")
                                     << QString();
}

void TestDxfWindow::whatIsLeftOutIsSaid()
{
    // Each file opens as a drawing; the user is told once, after it opened, when nothing of it
    // could be read or a cap cut it.
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    PvMainWindow *window = nullptr;
    QVERIFY(PvTest::startMainWindow(window));
    PvTest::Answers answers;
    QString openWhenSaid;
    answers.whenBox = [&](KvMessageBox &) { openWhenSaid = window->document()->fileName(); };
    if (!said.isEmpty())
        answers.box(QMessageBox::Ok);
    QVERIFY(window->loadFile(path, false));
    const QString opened = window->document()->fileName();
    const int pages = window->document()->count();
    PvTest::closeMainWindow(window);

    QCOMPARE(opened, path);
    QCOMPARE(pages, 1);
    QVERIFY2(answers.allTaken(), qPrintable(answers.texts().join(QLatin1Char('\n'))));
    if (said.isEmpty())
        return;
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(answers.boxes.first().title, QStringLiteral("Plenvo"));
    QCOMPARE(answers.boxes.first().icon, QMessageBox::Warning);
    QVERIFY2(answers.boxes.first().shown().startsWith(said), qPrintable(answers.boxes.first().text));
    QCOMPARE(openWhenSaid, path);
}

PV_TEST_MAIN(TestDxfWindow)
#include "tst_dxfwindow.moc"
