// Start-up time: from the start of main to the first paint of the edit view showing its page in
// the main window, against a bare QMainWindow whose QGraphicsView shows one rectangle. Each start
// is a fresh process (this program started again with --child), so that every run pays for the
// process, the fonts and the resources as a user's start does; the two kinds alternate. Run it
// under Xvfb (xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" bench/bench_startup) or offscreen.
#include "PvApplication.h"
#include "PvMainWindow.h"
#include "PvProcessValues.h"
#include "PvResources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int runs = 7;

// Prints the milliseconds since main at the first paint of the watched viewport, then quits.
class FirstPaint : public QObject
{
public:
    FirstPaint(const QElapsedTimer &clock, std::function<bool()> ready)
        : m_clock(clock), m_ready(std::move(ready)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done && m_ready()) {
            m_done = true;
            // After the paint has been handled: the page is on the screen.
            QTimer::singleShot(0, [this] {
                std::printf("%.3f\n", m_clock.nsecsElapsed() / 1e6);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
    std::function<bool()> m_ready;
    bool m_done = false;
};

int runProgram(const QElapsedTimer &clock, int &argc, char **argv)
{
    PvApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    QApplication::setApplicationVersion(QStringLiteral("2.2.3"));
    QApplication::setOrganizationName(QStringLiteral("Dolvo Kesk"));
    Pv::showSplash = false;
    Pv::autoUpdateCheck = false;
    Pv::registerResources();
    PvMainWindow window;
    FirstPaint watcher(clock, [&window] { return window.currentPage() != nullptr; });
    window.view()->viewport()->installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

int runBare(const QElapsedTimer &clock, int &argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QGraphicsScene scene;
    scene.addRect(QRectF(0, 0, 400, 300), QPen(Qt::black), QBrush(Qt::white));
    auto *view = new QGraphicsView(&scene, &window);
    window.setCentralWidget(view);
    window.resize(1024, 768);
    FirstPaint watcher(clock, [] { return true; });
    view->viewport()->installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

bool measure(const QString &program, const QString &kind, const QProcessEnvironment &environment, double *ms)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(program, {QStringLiteral("--child"), kind});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return false;
    bool ok = false;
    *ms = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).last().toDouble(&ok);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        if (qstrcmp(argv[2], "program") == 0)
            return runProgram(clock, argc, argv);
        return runBare(clock, argc, argv);
    }

    QCoreApplication app(argc, argv);
    // Settings of a first start, in a folder of their own.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    if (!environment.contains(QStringLiteral("DISPLAY")) && !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::printf("platform: %s\n", qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"),
                                                              QStringLiteral("xcb (DISPLAY %1)")
                                                                  .arg(environment.value(QStringLiteral("DISPLAY"))))));

    std::vector<double> program;
    std::vector<double> bare;
    for (int run = 0; run < runs; ++run) {
        double ms = 0.0;
        if (!measure(QCoreApplication::applicationFilePath(), QStringLiteral("bare"), environment, &ms)) {
            std::fprintf(stderr, "bench_startup: the bare window did not paint\n");
            return 1;
        }
        bare.push_back(ms);
        if (!measure(QCoreApplication::applicationFilePath(), QStringLiteral("program"), environment, &ms)) {
            std::fprintf(stderr, "bench_startup: the main window did not paint its page\n");
            return 1;
        }
        program.push_back(ms);
    }
    const double programMs = median(program);
    const double bareMs = median(bare);
    std::printf("main to first painted page, median of %d starts:\n", runs);
    std::printf("  main window with a new document  %8.1f ms (min %.1f, max %.1f)\n", programMs,
                *std::min_element(program.begin(), program.end()), *std::max_element(program.begin(), program.end()));
    std::printf("  bare QMainWindow + QGraphicsView %8.1f ms (min %.1f, max %.1f)\n", bareMs,
                *std::min_element(bare.begin(), bare.end()), *std::max_element(bare.begin(), bare.end()));
    std::printf("  ratio                            %8.2f (aim: within 2)\n", bareMs > 0 ? programMs / bareMs : 0.0);
    return 0;
}
