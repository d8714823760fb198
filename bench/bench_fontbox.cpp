// Start-up cost of the font family box: PvFontComboBox::preloadFonts, then the Style bar's family
// box built and its popup open and painted, against a QFontComboBox over the same families built
// and opened the same way. The family lists and the font database are filled once per process,
// so each cold measurement is a fresh process (this program started again with --child); the two
// kinds alternate. A warm figure follows: another box built and opened in the same process, once
// everything is loaded. Run it offscreen or under Xvfb
// (xvfb-run -a -s "-screen 0 1600x1000x24" bench/bench_fontbox).
#include "PvFontComboBox.h"
#include "PvResources.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int coldRuns = 7;
constexpr int warmRuns = 20;

// Notes the first paint of the popup's list after it has been handled.
class PaintWatcher : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [this] { painted = true; }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until the condition holds; false after the timeout.
template<typename Condition>
bool waitFor(Condition condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Builds a box in a shown window and opens its popup; returns once the list has been painted.
template<typename MakeBox>
bool buildAndOpen(MakeBox makeBox)
{
    QWidget window;
    QComboBox *box = makeBox(&window);
    window.show();
    if (!waitFor([&window] { return window.windowHandle() && window.windowHandle()->isExposed(); }))
        return false;
    PaintWatcher watcher;
    box->view()->viewport()->installEventFilter(&watcher);
    box->showPopup();
    const bool ok = waitFor([&watcher] { return watcher.painted; });
    box->hidePopup();
    return ok;
}

QComboBox *familyBox(QWidget *parent)
{
    return new PvFontComboBox(parent);
}

QComboBox *plainBox(QWidget *parent)
{
    // Every family of the font database, as the family box lists them.
    auto *box = new QFontComboBox(parent);
    box->setFontFilters(QFontComboBox::AllFonts);
    box->setWritingSystem(QFontDatabase::Any);
    return box;
}

// One cold measurement in this fresh process; prints milliseconds and the number of rows.
int runChild(int &argc, char **argv, bool ours)
{
    QApplication app(argc, argv);
    Pv::registerResources();
    QElapsedTimer clock;
    clock.start();
    int rows = 0;
    bool ok = false;
    if (ours) {
        PvFontComboBox::preloadFonts();
        ok = buildAndOpen([&rows](QWidget *parent) {
            QComboBox *box = familyBox(parent);
            rows = box->count();
            return box;
        });
    } else {
        ok = buildAndOpen([&rows](QWidget *parent) {
            QComboBox *box = plainBox(parent);
            rows = box->count();
            return box;
        });
    }
    if (!ok)
        return 1;
    const double ms = clock.nsecsElapsed() / 1e6;

    // Warm: the lists and the font database are loaded now.
    std::vector<double> warm;
    for (int run = 0; run < warmRuns; ++run) {
        QElapsedTimer again;
        again.start();
        if (!buildAndOpen(ours ? familyBox : plainBox))
            return 1;
        warm.push_back(again.nsecsElapsed() / 1e6);
    }
    std::sort(warm.begin(), warm.end());
    std::printf("%.3f %.3f %d\n", ms, warm[warm.size() / 2], rows);
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Figures
{
    double coldMs = 0.0;
    double warmMs = 0.0;
    int rows = 0;
};

bool measure(const QString &kind, const QProcessEnvironment &environment, Figures *figures)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return false;
    const QStringList last =
        QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).last().split(QLatin1Char(' '));
    if (last.size() != 3)
        return false;
    figures->coldMs = last.at(0).toDouble();
    figures->warmMs = last.at(1).toDouble();
    figures->rows = last.at(2).toInt();
    return true;
}

void printLine(const char *label, const std::vector<double> &values)
{
    std::printf("  %-34s %8.1f ms (min %.1f, max %.1f)\n", label, median(values),
                *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, qstrcmp(argv[2], "family") == 0);

    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    if (!environment.contains(QStringLiteral("DISPLAY")) && !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::printf("platform: %s\n", qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"),
                                                              QStringLiteral("xcb (DISPLAY %1)")
                                                                  .arg(environment.value(QStringLiteral("DISPLAY"))))));

    std::vector<double> ourCold, ourWarm, plainCold, plainWarm;
    int ourRows = 0;
    int plainRows = 0;
    for (int run = 0; run < coldRuns; ++run) {
        Figures figures;
        if (!measure(QStringLiteral("plain"), environment, &figures)) {
            std::fprintf(stderr, "bench_fontbox: the QFontComboBox popup did not paint\n");
            return 1;
        }
        plainCold.push_back(figures.coldMs);
        plainWarm.push_back(figures.warmMs);
        plainRows = figures.rows;
        if (!measure(QStringLiteral("family"), environment, &figures)) {
            std::fprintf(stderr, "bench_fontbox: the family box popup did not paint\n");
            return 1;
        }
        ourCold.push_back(figures.coldMs);
        ourWarm.push_back(figures.warmMs);
        ourRows = figures.rows;
    }
    std::printf("family box: %d rows, QFontComboBox: %d rows\n", ourRows, plainRows);
    std::printf("cold, fresh process, median of %d:\n", coldRuns);
    printLine("preload + family box + open popup", ourCold);
    printLine("QFontComboBox + open popup", plainCold);
    std::printf("  %-34s %8.2f\n", "ratio", median(plainCold) > 0 ? median(ourCold) / median(plainCold) : 0.0);
    std::printf("warm, another box in the same process, median of %d:\n", warmRuns);
    printLine("family box + open popup", ourWarm);
    printLine("QFontComboBox + open popup", plainWarm);
    std::printf("  %-34s %8.2f\n", "ratio", median(plainWarm) > 0 ? median(ourWarm) / median(plainWarm) : 0.0);
    return 0;
}
