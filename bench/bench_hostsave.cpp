// The two saves that run on their own while a large drawing is edited: a backup (a recovery copy
// written by the backup timer) and an automatic hand-back to the host, which follows every change
// of a host item's drawing. Both run on the GUI thread, in the main window as the program runs
// them, on one page of 10 000 items. Each is shown beside a bare QXmlStreamWriter pass over the
// same elements into the same kind of device: a file for the backup, memory for the hand-back.
//
// The hand-back needs the stand-in host library beside this program, built with it.
// Usage: bench_hostsave [items]
#include "PvBenchXml.h"
#include "PvApplication.h"
#include "PvBrush.h"
#include "PvDocument.h"
#include "PvFolders.h"
#include "PvHostLibrary.h"
#include "PvItemEllipse.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvPen.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvSettings.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QPainterPath>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int runs = 7;

// A P&ID-like page: mostly rectangles, lines and labels, some circles and curves.
void fillPage(PvPage *page, int items)
{
    double z = 0.0;
    for (int i = 0; i < items; ++i) {
        const double w = 20 + i % 37;
        const double h = 10 + i % 23;
        PvItem *item = nullptr;
        switch (i % 10) {
        case 0: case 1: case 2: item = new PvItemRoundRect(QPointF(w, h), i % 3 == 0 ? 3 : 0); break;
        case 3: item = new PvItemEllipse(0, QPointF(w, h), true, 0); break;
        case 4: case 5: case 6: {
            QPainterPath path;
            path.moveTo(0, 0);
            for (int k = 1; k <= 3 + i % 4; ++k)
                path.lineTo(k * 7.0, (k % 2) * h);
            item = new PvItemPolygon(path, false);
            break;
        }
        case 7: {
            QPainterPath path;
            path.moveTo(0, 0);
            path.cubicTo(w / 3, -h, 2 * w / 3, 2 * h, w, 0);
            item = new PvItemPolygon(path, false);
            break;
        }
        default: item = new PvItemText(QStringLiteral("P-%1 DN%2").arg(i).arg(25 + i % 8 * 25)); break;
        }
        if (i % 10 < 8) {
            item->setPen(PvPen(PvPen::SolidLine, 0.5 + (i % 4) * 0.25, QColor(i % 256, 40, 90), Pv::noColor));
            if (i % 3 == 0)
                item->setBrush(PvBrush(QColor(200, 220, (i * 7) % 256)));
        }
        if (i % 10 == 0)
            item->setName(QStringLiteral("V-%1").arg(i));
        item->setPos((i % 100) * 11.5, (i / 100) * 9.25);
        page->addItem(item, nullptr, z, nullptr);
    }
}

QByteArray documentBytes(PvDocument &document)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    return document.saveToDevice(&buffer) ? data : QByteArray();
}

template <class Work>
double elapsedMs(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Both works take turns, so that a change in the load of the machine meets both alike; the best
// of each.
template <class First, class Second>
QPair<double, double> bestPairMs(First first, Second second)
{
    QPair<double, double> best(1e300, 1e300);
    for (int i = 0; i < runs; ++i) {
        best.first = std::min(best.first, elapsedMs(first));
        best.second = std::min(best.second, elapsedMs(second));
    }
    return best;
}

double ratio(double a, double b)
{
    return b > 0.0 ? a / b : 0.0;
}

// A change as every edit makes it: the count goes up and the document is modified.
void change(PvDocument *document)
{
    document->setModificationCount(document->modificationCount() + 1);
    document->setModified(true);
}

// Runs events until the window is set up (setup() is its first queued call).
bool startWindow(PvMainWindow *&window)
{
    PvSettings().clear();
    window = new PvMainWindow;
    window->resize(1400, 900);
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!PvApplication::started && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return PvApplication::started;
}

void closeWindow(PvMainWindow *&window)
{
    window->document()->setModified(false);
    delete window;
    window = nullptr;
    PvApplication::started = false;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Settings, backups and the host's socket in a folder of the run's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
    PvApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    QApplication::setOrganizationName(QStringLiteral("Dolvo Kesk"));
    Pv::registerResources();
    Pv::showSplash = false;
    const int items = argc > 1 && QByteArray(argv[1]).toInt() > 0 ? QByteArray(argv[1]).toInt() : 10000;

    PvDocument drawing;
    fillPage(drawing.pageAt(0), items);
    const QString path = dir.filePath(QStringLiteral("seite.plv"));
    if (!drawing.saveAs(path)) {
        std::printf("the drawing could not be saved: %s\n", qPrintable(drawing.errorDetails()));
        return 1;
    }
    const QByteArray xml = documentBytes(drawing);
    const std::vector<PvBench::XmlEvent> events = PvBench::xmlEvents(xml);
    std::printf("one page of %d items, %.1f MiB of XML, %zu elements and texts; best of %d runs, wall clock\n",
                items, xml.size() / 1048576.0, events.size(), runs);

    // The backup, standalone.
    PvMainWindow *window = nullptr;
    if (!startWindow(window) || !window->loadFile(path, false)) {
        std::printf("the main window did not open the drawing\n");
        return 1;
    }
    const QString barePath = Pv::backupDir() + QStringLiteral("/bare.xml");
    bool backupWritten = true;
    const auto backup = bestPairMs(
        [&] {
            change(window->document());
            window->saveBackup(true);
            backupWritten = backupWritten && window->hasRecoveryCopy();
        },
        [&] {
            QSaveFile file(barePath);
            file.open(QIODevice::WriteOnly);
            file.setTextModeEnabled(true);
            PvBench::bareWrite(&file, events, true);
            file.commit();
        });
    if (!backupWritten)
        std::printf("a backup was not written\n");
    window->document()->removeRecoveryFile();
    QFile::remove(barePath);
    closeWindow(window);
    std::printf("backup %.1f ms, bare QXmlStreamWriter into a file %.1f ms, ratio %.2f\n", backup.first,
                backup.second, ratio(backup.first, backup.second));

    // The automatic hand-back, host-linked.
    if (!Pv::loadHostLibrary()) {
        std::printf("no host library beside the program: the hand-back is not measured\n");
        return 0;
    }
    QLibrary double_(QCoreApplication::applicationDirPath() + QStringLiteral("/libQmrClSv.so"));
    auto setItem = reinterpret_cast<void (*)(const char *, int, const char *, const char *)>(
        double_.resolve("pvDoubleSetItem"));
    auto handedBack = reinterpret_cast<const char *(*)(int *)>(double_.resolve("pvDoubleHandedBack"));
    if (!setItem || !handedBack) {
        std::printf("the host library is not the stand-in: the hand-back is not measured\n");
        return 0;
    }
    setItem(xml.constData(), xml.size(), "Seite", "");
    Pv::hostProcessId = int(QCoreApplication::applicationPid());
    Pv::hostLinked = true;
    Pv::hostAutoUpdate = true;
    if (!startWindow(window))
        return 1;
    long answer = 0;
    window->handleHostMessage(Pv::hostMessageId(Pv::HostMessage::Edit), 0, 1, &answer);
    int backSize = 0;
    const auto handBack = bestPairMs(
        [&] {
            change(window->document());
            window->autoUpdateHost();
        },
        [&] {
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            PvBench::bareWrite(&buffer, events, true);
        });
    handedBack(&backSize);
    if (backSize < xml.size() / 2)
        std::printf("the drawing was not handed back\n");
    std::printf("hand-back %.1f ms, bare QXmlStreamWriter into memory %.1f ms, ratio %.2f\n", handBack.first,
                handBack.second, ratio(handBack.first, handBack.second));
    window->close();
    closeWindow(window);
    return 0;
}
