// Downloads 200 MiB from a local HTTPS server through the update dialog (written to disk as it
// arrives, with progress, speed timer and the MD5 test in 8192-byte pieces) and through a plain
// QNetworkReply loop that only writes the file, in the same run; prints the rate and peak
// resident memory of each and the ratio of the times. The server runs in a thread of its own,
// so that its encryption does not share the client's thread.
#include "KvUpdateDialog.h"
#include "PvHttpsServer.h"
#include "PvProcessValues.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// A whole number of blocks (3200 of 64 KiB). checksum() and readBackSeconds() step through it
// block by block without cutting the last one, so a size that is no multiple of blockSize would
// give them more bytes than the server's bodySize announces.
constexpr qint64 downloadSize = 200LL * 1024 * 1024;
constexpr int blockSize = 64 * 1024;
constexpr int rounds = 5;

// The installer's bytes: one block of noise, repeated.
const QByteArray &block()
{
    // Filled once, on the first call, which is checksum() in main() before the server starts;
    // later calls only read it. The fixed seed gives the same bytes in every run. It must not be
    // zero, because the shifts and XORs below would then yield zeros forever.
    static const QByteArray bytes = [] {
        QByteArray b(blockSize, Qt::Uninitialized);
        quint32 state = 2463534242u;
        for (int i = 0; i < b.size(); ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            b[i] = char(state);
        }
        return b;
    }();
    return bytes;
}

// Gives the bytes at an offset of the endless repetition of block(), up to the end of the current
// block at most, so a caller may get fewer than it asked for. With a maximum of 8192, offset 70000
// starts at 4464 and gives 8192 bytes, while offset 60000 gives only the 5536 left in its block.
// It knows nothing of downloadSize; callers stop by themselves.
QByteArray piece(qint64 offset, int maximum)
{
    const int start = int(offset % blockSize);
    return block().mid(start, std::min(maximum, blockSize - start));
}

QByteArray checksum()
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    for (qint64 offset = 0; offset < downloadSize; offset += blockSize)
        md5.addData(piece(offset, blockSize));
    return md5.result().toHex();
}

// The field is given with its colon. A line "VmRSS:   204800 kB" loses the name and the blanks, is
// split at the space, and 204800 / 1024 gives 200.0. The result is -1 if the file can't be opened
// or has no such line.
double residentMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Starts a new peak of the resident memory (Linux 4.0 and later).
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // The write is buffered and reaches the kernel when refs closes at the end of this function,
    // so before the caller starts its clock. If the file can't be opened, VmHWM keeps the peak of
    // the whole process so far.
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Runs a nested event loop, so network and dialog go on working, and tests the condition every 2
// ms; a time taken after it can be late by about that much. The condition is called many times and
// must not change anything.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(2);
    // Without this test a condition that already holds would still wait for the first tick.
    if (!done())
        loop.exec();
    return done();
}

// Answers the dialog's questions without a user, so that a run never waits for input: a fixed
// folder, consent to every replacement, and errors on stderr.
class BenchDialog : public KvUpdateDialog
{
public:
    explicit BenchDialog(const QString &folder)
        : KvUpdateDialog(nullptr)
        , m_folder(folder)
    {
    }

protected:
    QString chooseFolder() override { return m_folder; }
    bool confirmReplace(const QString &) override { return true; }
    void showError(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }

private:
    QString m_folder;
};

// A value of -1 means not measured. The seconds are set only after a download of the full size,
// and best() and print() use that to leave failed runs out of the times.
struct Run
{
    double seconds = -1;
    double transferSeconds = -1;
    double peakMiB = -1;
    double startMiB = -1;
};

Run plainLoop(const QUrl &url, const QString &target)
{
    Run run;
    // A manager of its own for each run, so no connection is left over from an earlier one and the
    // time includes the handshake.
    QNetworkAccessManager network;
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return run;
    // Read before the peak is reset, so that the peak minus this value is the growth during the
    // run.
    run.startMiB = residentMiB("VmRSS:");
    resetPeak();
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, [&] { file.write(reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Takes what is still unread when the reply ends. Closing the file inside the timed part
    // counts the flush of its buffer too, and makes the size test below see the full length.
    file.write(reply->readAll());
    file.close();
    const double seconds = clock.nsecsElapsed() / 1e9;
    run.peakMiB = residentMiB("VmHWM:");
    if (reply->error() == QNetworkReply::NoError && QFileInfo(target).size() == downloadSize)
        run.seconds = seconds;
    else
        std::fprintf(stderr, "plain download failed: %s\n", qPrintable(reply->errorString()));
    reply->deleteLater();
    QFile::remove(target);
    return run;
}

Run throughDialog(const QString &checkTemplate, const QString &folder)
{
    Run run;
    BenchDialog dialog(folder);
    dialog.setUrlTemplate(checkTemplate);
    dialog.show();
    emit dialog.triggerCheck();
    // The download is started only once the answer's fields, the checksum among them, are in the
    // table.
    if (!waitFor([&] { return dialog.replyTable().contains(QStringLiteral("checksum")); }, 10000)) {
        std::fprintf(stderr, "the update check failed\n");
        return run;
    }
    auto *status = dialog.findChild<QLabel *>(QStringLiteral("statusLabel"));
    auto *download = dialog.findChild<QPushButton *>(QStringLiteral("downloadButton"));
    run.startMiB = residentMiB("VmRSS:");
    resetPeak();
    QElapsedTimer clock;
    // The manager hears of the reply's end before the dialog does, so this is the transfer
    // without the checksum test.
    QObject::connect(dialog.findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished, &dialog,
                     [&] { run.transferSeconds = clock.nsecsElapsed() / 1e9; });
    clock.start();
    dialog.downloadFile();
    // Done when the tested file's folder is known, failed when the button is offered again.
    waitFor([&] { return !dialog.savedInFolder().isEmpty() || download->isEnabled(); }, 600000);
    const double seconds = clock.nsecsElapsed() / 1e9;
    run.peakMiB = residentMiB("VmHWM:");
    // The name comes from the filename element of the server's answer in main(); both must change
    // together.
    const QString target = folder + QStringLiteral("/setup.exe");
    if (!dialog.savedInFolder().isEmpty() && QFileInfo(target).size() == downloadSize)
        run.seconds = seconds;
    else
        std::fprintf(stderr, "dialog download failed: %s\n", qPrintable(status->text()));
    QFile::remove(target);
    return run;
}

// The least the dialog's test of the stored file costs: reading it back in 8192-byte pieces
// through MD5, from the disk cache.
double readBackSeconds(const QString &target)
{
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    for (qint64 offset = 0; offset < downloadSize; offset += blockSize)
        file.write(piece(offset, blockSize));
    file.close();
    // Unbuffered, so that each read goes to the system in pieces of 8192 bytes instead of through
    // QFile's own buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    QElapsedTimer clock;
    clock.start();
    QCryptographicHash md5(QCryptographicHash::Md5);
    char chunk[8192];
    qint64 read = 0;
    while ((read = file.read(chunk, sizeof chunk)) > 0)
        md5.addData(chunk, int(read));
    const double seconds = clock.nsecsElapsed() / 1e9;
    file.close();
    file.remove();
    return seconds;
}

// The time is the best successful run's, but peak and start are each the highest of all runs:
// starts of 80 and 90 with peaks of 120 and 110 print 120 (+30). Rates use decimal megabytes, so
// 0.5 s gives 419.4 MB/s.
void print(const char *name, const QList<Run> &runs)
{
    double best = -1, peak = -1, start = -1;
    for (const Run &run : runs) {
        if (run.seconds > 0 && (best < 0 || run.seconds < best))
            best = run.seconds;
        peak = std::max(peak, run.peakMiB);
        start = std::max(start, run.startMiB);
    }
    std::printf("%-44s %7.3f s %8.1f MB/s   peak RSS %7.1f MiB (%+.1f MiB over its start)\n", name, best,
                best > 0 ? downloadSize / 1e6 / best : 0.0, peak, peak - start);
}

// Takes the least value of the chosen field among successful runs, or -1 if there is none. The
// best transfer time may therefore come from another round than the best total.
double best(const QList<Run> &runs, double Run::*field = &Run::seconds)
{
    double value = -1;
    for (const Run &run : runs) {
        if (run.seconds > 0 && run.*field > 0 && (value < 0 || run.*field < value))
            value = run.*field;
    }
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Plenvo"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.2.3"));
    Pv::language = QStringLiteral("de");

    QString error;
    const PvTest::TestCertificate certificate = PvTest::HttpsServer::makeCertificate(&error);
    // A machine that can't provide the server ends with 0, as a skipped benchmark and not a failed
    // one.
    if (certificate.isNull()) {
        std::printf("no local HTTPS server: %s\n", qPrintable(error));
        return 0;
    }
    const QByteArray sum = checksum();

    QThread serverThread;
    serverThread.start();
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    PvTest::HttpsServer *server = nullptr;
    bool listening = false;
    // Runs in the server's thread, because serverContext lives there, so the server belongs to
    // that thread. The blocking call makes the captured references valid throughout and the
    // results ready when it returns.
    QMetaObject::invokeMethod(&serverContext, [&] {
        server = new PvTest::HttpsServer;
        listening = server->start(certificate, &error);
        const QByteArray base = server->baseUrl().toUtf8();
        // Outlives the enclosing lambda, so it holds base and sum by value.
        server->setHandler([base, sum](const PvTest::HttpRequest &request) {
            PvTest::HttpResponse response;
            if (request.target.startsWith("/index.php")) {
                response.body = "<plenvo><windows><version>2.2.4</version><downloadURL>" + base
                                + "/files/</downloadURL><filename>setup.exe</filename><checksum>" + sum
                                + "</checksum></windows></plenvo>";
            } else if (request.target == "/files/setup.exe") {
                // Handed over as a function and a size, so the body need not exist in memory as a
                // whole. The server shares this process, and its memory counts in the resident
                // figures.
                response.source = piece;
                response.bodySize = downloadSize;
            } else {
                response.status = 404;
                response.reason = "Not Found";
            }
            return response;
        });
    }, Qt::BlockingQueuedConnection);
    int result = 0;
    if (!listening) {
        std::printf("no local HTTPS server: %s\n", qPrintable(error));
    } else {
        PvTest::HttpsServer::trustCertificate(certificate.certificate);
        const QString base = server->baseUrl();
        QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench_download-XXXXXX"));
        QList<Run> plain, dialog;
        for (int round = 0; round < rounds; ++round) {
            // Alternating, so that neither side always meets a warm disk cache.
            if (round % 2 == 0) {
                plain << plainLoop(QUrl(base + QStringLiteral("/files/setup.exe")), folder.filePath(QStringLiteral("plain.bin")));
                dialog << throughDialog(base + QStringLiteral("/index.php?arch=%1&os=%2&mv=%3"), folder.path());
            } else {
                dialog << throughDialog(base + QStringLiteral("/index.php?arch=%1&os=%2&mv=%3"), folder.path());
                plain << plainLoop(QUrl(base + QStringLiteral("/files/setup.exe")), folder.filePath(QStringLiteral("plain.bin")));
            }
        }
        std::printf("%lld MiB over local HTTPS, best of %d\n", downloadSize / 1024 / 1024, rounds);
        print("plain QNetworkReply, read to file:", plain);
        print("update dialog (progress, speed, MD5 test):", dialog);
        const double plainSeconds = best(plain);
        const double dialogSeconds = best(dialog);
        const double md5Seconds = readBackSeconds(folder.filePath(QStringLiteral("md5.bin")));
        std::printf("%-44s %7.3f s\n", "  of which the dialog's transfer:", best(dialog, &Run::transferSeconds));
        std::printf("%-44s %7.3f s\n", "MD5 read-back of the file alone:", md5Seconds);
        // Fails only if one side has no successful round at all; a single broken one is reported
        // on stderr and left out. Times of 0.5 s plain, 0.9 s dialog and 0.35 s read-back print
        // ratios of 1.80 and 1.06.
        if (plainSeconds > 0 && dialogSeconds > 0) {
            std::printf("ratio dialog / plain:                %.2f (goal: at most 1.5)\n", dialogSeconds / plainSeconds);
            if (md5Seconds > 0)
                std::printf("ratio dialog / (plain + read-back):  %.2f\n", dialogSeconds / (plainSeconds + md5Seconds));
        } else {
            result = 1; // a download broke; time alone never fails
        }
    }
    // Deleted in its own thread, whose event loop must still run for this call, hence before
    // quit(). The wait() is needed because a QThread must not be destroyed while running.
    QMetaObject::invokeMethod(&serverContext, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return result;
}
