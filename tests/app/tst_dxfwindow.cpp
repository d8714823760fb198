#include "PvTest.h"

#include "PvDocument.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvStartedMainWindow.h"
#include "PvViewEdit.h"

#include <QProcess>
#include <QTemporaryDir>

// The every-kind DXF file of another writer, imported and shown in the main window's edit view.
// Look at it by eye: PV_SCREENSHOT_DIR=folder under xvfb-run keeps the picture there.
class TestDxfWindow : public QObject
{
    Q_OBJECT
private slots:
    void importedDrawingInTheWindow();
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
    view->zoomPage();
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

PV_TEST_MAIN(TestDxfWindow)
#include "tst_dxfwindow.moc"
