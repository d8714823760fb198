// Times scrambled log lines through the message handler (size query, folder listing, fresh
// stream and flush per line) against appending and flushing the same record bytes to a QFile.
#include "Logger.h"
#include "Logger_config.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int lineCount = 10000;
// The five characters are the XOR pad for both the logger and recordOf, where the index wraps with
// a literal 5, so a key of another length needs that number changed too.
const char key[] = "w5k8r";

// The record the logger writes for one line: a big-endian length and the XORed bytes.
QByteArray recordOf(const QByteArray &line)
{
    // Byte i is XORed with key[i % 5], so byte 5 meets the first key character again. The length
    // stays the same, and the stream then puts its four-byte length in front, which makes the
    // record four bytes longer than the line.
    QByteArray scrambled = line;
    for (int i = 0; i < scrambled.size(); ++i)
        scrambled[i] = char(scrambled.at(i) ^ key[i % 5]);
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    stream << scrambled;
    return record;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    // Both variables are set before the application and the logger exist, so that the paths Qt
    // derives from them lie in the temporary folder, which is removed when main returns.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Plenvo"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.2.3"));

    const QMessageLogContext context("view/PvViewEdit.cpp", 812, "void PvViewEdit::mouseMoveEvent(QMouseEvent*)", nullptr);
    const QString message = QStringLiteral("Auswahl verschoben um 12.5 mm, 3 Elemente auf Ebene 1");
    double loggerMs = 0;
    {
        Logger logger;
        enable_log_encryption();
        set_log_crypt_key(QString::fromLatin1(key));
        close_log_file();
        // Sent before the timer starts, so that the one-time cost of the session block does not
        // count towards the mean of the timed lines.
        message_handler(QtDebugMsg, context, QStringLiteral("erste Zeile")); // session block
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < lineCount; ++i)
            message_handler(QtDebugMsg, context, message);
        loggerMs = timer.nsecsElapsed() / 1e6;
    }

    const QByteArray line = QByteArray("123456 [2024-05-02 14:03:07] DEBUG      | ") + message.toLatin1()
                            + ", " + context.file + " (L:812, M:" + context.function + ")\n";
    // Built once outside the timed loop: the plain pass pays only for writing, while the logger's
    // figure includes formatting and scrambling.
    const QByteArray record = recordOf(line);
    QFile plain(home.filePath(QStringLiteral("plain.log")));
    if (!plain.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < lineCount; ++i) {
        plain.write(record);
        // Without a flush for each line QFile would gather records in its buffer and write them in
        // larger blocks, which is less work than the logger does.
        plain.flush();
    }
    const double plainMs = timer.nsecsElapsed() / 1e6;

    // Milliseconds for the whole loop become microseconds per line: 250 ms over 10000 lines give
    // 25 us.
    const double loggerUs = loggerMs * 1000 / lineCount;
    const double plainUs = plainMs * 1000 / lineCount;
    std::printf("%d scrambled lines of %d bytes\n", lineCount, int(record.size()));
    std::printf("message_handler:          %8.2f us per line\n", loggerUs);
    std::printf("QFile append and flush:   %8.2f us per line\n", plainUs);
    std::printf("ratio:                    %8.2f\n", loggerUs / plainUs);
    return 0;
}
