/*
 * Checks the logger through the files it leaves on disk. Most tests call startScrambled(), send
 * messages straight to message_handler() and read the log back as records, whose order shape()
 * condenses into a short string of letters. From there the tests cover the text of a line, session
 * blocks, archiving at the size limit, pruning, file modes, unusable folders and writing from
 * several threads. The end covers the system information that goes into the session block. init()
 * empties the log folder each time, so file counts and shapes are absolute.
 */
#include "PvTest.h"

#include "Logger.h"
#include "Logger_config.h"
#include "OS_information_linux.h"
#include "PvLogReader.h"
#include "PvTemporarySettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <memory>
#include <vector>

#include <sys/stat.h>

using PvTest::LogRecord;

namespace {

const QString key = QStringLiteral("w5k8r");
// Ten MiB, the same value that the configuration gives as its maximum size.
const int limit = 10485760;

// Calls the handler directly, so nothing has to be installed and place and function are known
// values. With the defaults a line ends in "PvPage.cpp (L:120, M:load)".
void logMessage(QtMsgType type, const QString &message, const char *file = "PvPage.cpp",
                int line = 120, const char *function = "load")
{
    // The context stores only the pointers, so the strings must live until the handler returns.
    const QMessageLogContext context(file, line, function, nullptr);
    message_handler(type, context, message);
}

QString logDir()
{
    return Logger_config().log_dir();
}

QString logPath()
{
    return logDir() + QStringLiteral("/Plenvo.log");
}

QList<LogRecord> records()
{
    bool truncated = false;
    const QList<LogRecord> result = PvTest::readLogRecords(logPath(), key, &truncated);
    // Only a warning: the caller's comparison of the records decides whether the test fails.
    if (truncated)
        qWarning("the log ends in a truncated record");
    return result;
}

// "H" for a header, "S" for a session block, "L" for any other record.
QString shape(const QList<LogRecord> &list)
{
    // One session with two messages in a new file gives "HSLL". A session block is known by its
    // first line, so a message could not be mistaken for one: its record starts with the process
    // id.
    QString out;
    for (const LogRecord &record : list)
        out += record.header ? QLatin1Char('H')
               : record.bytes.startsWith("\nProgram-Name: ") ? QLatin1Char('S') : QLatin1Char('L');
    return out;
}

// A scrambled log file of exactly `size` bytes: a header and one record of filler.
void writeFullLog(const QString &path, int size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream stream(&file);
    stream << QByteArray("<1><STREAMVERSION:12>");
    // QDataStream puts a 4-byte length before each array. The header has 21 characters and so
    // takes 25 bytes, the filler needs 4 more for its length, and the rest is x: for 10485760
    // bytes that is 10485731 of them.
    stream << QByteArray(size - 25 - 4, 'x');
    file.close();
    QCOMPARE(QFileInfo(path).size(), qint64(size));
}

int modeOf(const QString &name)
{
    // Keeps the permission bits, including the set-id and sticky bits, and drops the file type. A
    // missing file gives -1, which equals no expected mode.
    struct stat info {};
    return ::stat(QFile::encodeName(name).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QStringList archives()
{
    // The underscore keeps the current Plenvo.log out of the list. Sorted by name, the time stamps
    // put the oldest archive first.
    return QDir(logDir()).entryList({QStringLiteral("Plenvo_*.log")}, QDir::Files, QDir::Name);
}

} // namespace

class TestLogger : public QObject
{
    Q_OBJECT
private slots:
    // The session block prints this version, so it has to be set before the first message.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("2.2.3")); }

    void init()
    {
        m_settings.reset(new PvTest::TemporarySettings);
        // Clears a plain file standing in the folder's place, which the test of unusable folders
        // can leave if it stops early. On a real folder this does nothing, and the next line
        // removes that.
        QFile::remove(logDir());
        QVERIFY(QDir(logDir()).removeRecursively());
    }

    void cleanup()
    {
        // The logger goes first, while the settings it was created under still exist.
        m_logger.reset();
        m_settings.reset();
    }

    void lineOfAMessage_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<QString>("expected");
        // The level name is padded to 11 characters before the bar, so DEBUG is followed by six
        // blanks and CRITICAL by three.
        QTest::newRow("debug") << int(QtDebugMsg) << "Seite geladen" << QByteArray("PvPage.cpp") << 120
                               << QByteArray("load") << "DEBUG      | Seite geladen, PvPage.cpp (L:120, M:load)";
        QTest::newRow("warning") << int(QtWarningMsg) << "w" << QByteArray("a.cpp") << 1 << QByteArray("f")
                                 << "WARNING    | w, a.cpp (L:1, M:f)";
        QTest::newRow("critical") << int(QtCriticalMsg) << "c" << QByteArray("a.cpp") << 2 << QByteArray("f")
                                  << "CRITICAL   | c, a.cpp (L:2, M:f)";
        // The handler has to return for this level as well. Ending the program is done by qFatal()
        // in Qt, which is not involved in a direct call.
        QTest::newRow("fatal") << int(QtFatalMsg) << "f" << QByteArray("a.cpp") << 3 << QByteArray("f")
                               << "FATAL      | f, a.cpp (L:3, M:f)";
        QTest::newRow("info has no name of its own") << int(QtInfoMsg) << "i" << QByteArray("a.cpp") << 4
                                                     << QByteArray("f") << "UNKNOWN    | i, a.cpp (L:4, M:f)";
        // Runs of blanks, tabs and line breaks shrink to one blank and both ends are trimmed,
        // which keeps a message on one line.
        QTest::newRow("white space simplified")
            << int(QtDebugMsg) << "  Zeile\n\r\n eins \t\t zwei\n " << QByteArray("a.cpp") << 5 << QByteArray("f")
            << "DEBUG      | Zeile eins zwei, a.cpp (L:5, M:f)";
        // Placeholders occur in the message, the file name and the function. Filling the line in
        // with one arg() call after another would replace those too; here they must come out
        // unchanged.
        QTest::newRow("placeholders stay") << int(QtDebugMsg) << "%1 von %2 %%3" << QByteArray("b%1.cpp") << 6
                                           << QByteArray("g%2") << "DEBUG      | %1 von %2 %%3, b%1.cpp (L:6, M:g%2)";
        // The log is Latin-1: ö and ß have a place in it, the euro sign and the check mark do not
        // and become question marks.
        QTest::newRow("latin-1 and others")
            << int(QtDebugMsg) << QString::fromUtf8("Größe 5 € ✓") << QByteArray("a.cpp") << 7 << QByteArray("f")
            << QString::fromUtf8("DEBUG      | Größe 5 ? ?, a.cpp (L:7, M:f)");
        // Null arrays are passed on as null pointers, which must give empty texts and not a crash.
        QTest::newRow("without context") << int(QtWarningMsg) << "ohne" << QByteArray() << 0 << QByteArray()
                                         << "WARNING    | ohne,  (L:0, M:)";
        // 150000 characters go in. Each line break becomes a blank, and the last one is trimmed
        // away, hence the chopped(1).
        QTest::newRow("large message with line breaks")
            << int(QtDebugMsg) << QStringLiteral("ab\n").repeated(50000) << QByteArray("a.cpp") << 8
            << QByteArray("f") << "DEBUG      | " + QStringLiteral("ab ").repeated(50000).chopped(1) + ", a.cpp (L:8, M:f)";
    }

    void lineOfAMessage()
    {
        QFETCH(int, type);
        QFETCH(QString, message);
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QByteArray, function);
        QFETCH(QString, expected);
        startScrambled();
        // constData() of a null array points to an empty string, so the null pointer has to be
        // passed explicitly.
        logMessage(QtMsgType(type), message, file.isNull() ? nullptr : file.constData(), line,
                   function.isNull() ? nullptr : function.constData());
        const QList<LogRecord> list = records();
        // The message is the third record, after the header and the session block.
        QCOMPARE(shape(list), QStringLiteral("HSL"));
        const QString text = QString::fromLatin1(list.at(2).bytes);
        // The only line break is the one that ends the record.
        QCOMPARE(text.count(QLatin1Char('\n')), 1);
        QVERIFY(text.endsWith(QLatin1Char('\n')));
        // Process id and time stamp vary from run to run, so they are cut off with this pattern
        // and checked on their own. The remainder is then compared exactly.
        const QRegularExpression head(QStringLiteral("^(\\d+) \\[(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\\] "));
        const QRegularExpressionMatch match = head.match(text);
        QVERIFY(match.hasMatch());
        QCOMPARE(match.captured(1).toLongLong(), QCoreApplication::applicationPid());
        const QDateTime stamp = QDateTime::fromString(match.captured(2), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // Leaves room for a slow run; the stamp has whole seconds only.
        QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(text.mid(match.capturedLength()).chopped(1), expected);
    }

    void sessionBlock()
    {
        startScrambled();
        logMessage(QtDebugMsg, QStringLiteral("eins"));
        const QList<LogRecord> list = records();
        QCOMPARE(shape(list), QStringLiteral("HSL"));
        QCOMPARE(list.at(0).bytes, QByteArray("<1><STREAMVERSION:12>"));
        OS_information_linux os;
        // The blanks before some line breaks belong to the format. All four values go in with a
        // single arg() call, so a percent sign in a user or computer name is not taken for a
        // placeholder.
        const QString expected = QStringLiteral(
            "\nProgram-Name: Plenvo\nPlenvo-Version: 2.2.3\nOperating System: %1\n"
            "Architecture type: %2 \nUsername: %3 \nComputername: %4 \nPlenvo-Session started: ")
            .arg(os.os_name(), os.get_computer_architecture(), os.user_name(), os.computer_name());
        const QString block = QString::fromLatin1(list.at(1).bytes);
        QVERIFY2(block.startsWith(expected), qPrintable(block));
        // What is left after the fixed text is the start time and the final line break.
        const QString started = block.mid(expected.size()).chopped(1);
        QVERIFY(QDateTime::fromString(started, Qt::TextDate).isValid());
        QVERIFY(block.endsWith(QLatin1Char('\n')));
    }

    void eachSessionBeginsWithABlock()
    {
        startScrambled();
        logMessage(QtDebugMsg, QStringLiteral("eins"));
        logMessage(QtDebugMsg, QStringLiteral("zwei"));
        // Ends the session but not the logger; the next message opens the file again and so writes
        // a new block.
        close_log_file();
        logMessage(QtDebugMsg, QStringLiteral("drei"));
        // The next run of the program appends to the same file, without a second header.
        m_logger.reset();
        startScrambled();
        logMessage(QtDebugMsg, QStringLiteral("vier"));
        // Header, block, "eins" and "zwei"; after closing, a block and "drei"; after the restart,
        // a block and "vier".
        QCOMPARE(shape(records()), QStringLiteral("HSLLSLSL"));
        const QString text = PvTest::readLogText(logPath(), key);
        QVERIFY(text.indexOf(QStringLiteral("| eins,")) < text.indexOf(QStringLiteral("| vier,")));
    }

    void plainLogIsText()
    {
        // Without enable_log_encryption() the file has no header record and no record lengths, so
        // it begins directly with the session block.
        m_logger.reset(new Logger);
        logMessage(QtDebugMsg, QStringLiteral("Größe"));
        QFile file(logPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\nProgram-Name: Plenvo\n"));
        // The literal is split because the e would otherwise be read as a further hex digit of the
        // escape before it.
        QVERIFY(bytes.endsWith("] DEBUG      | Gr\xf6\xdf" "e, PvPage.cpp (L:120, M:load)\n"));
    }

    void nothingIsWrittenWithoutAKeyOrLogger()
    {
        logMessage(QtDebugMsg, QStringLiteral("before any logger"));
        QVERIFY(!QFile::exists(logPath()));
        startScrambled();
        set_log_crypt_key(QString());
        logMessage(QtDebugMsg, QStringLiteral("without a key"));
        // Not even a file with a header alone may appear.
        QVERIFY(!QFile::exists(logPath()));
        set_log_crypt_key(key);
        logMessage(QtDebugMsg, QStringLiteral("eins"));
        const qint64 size = QFileInfo(logPath()).size();
        m_logger.reset();
        logMessage(QtDebugMsg, QStringLiteral("after the logger"));
        QCOMPARE(QFileInfo(logPath()).size(), size);
        // Messages dropped earlier are not made up for later: only "eins" is in the file.
        QCOMPARE(shape(records()), QStringLiteral("HSL"));
    }

    void unusableFolderDropsLines_data()
    {
        QTest::addColumn<bool>("folderIsAFile");
        QTest::newRow("folder is a file") << true;
        QTest::newRow("log file is a folder") << false;
    }

    void unusableFolderDropsLines()
    {
        QFETCH(bool, folderIsAFile);
        if (folderIsAFile) {
            // Only the parent is created; an empty file then takes the place of the log folder
            // itself.
            QVERIFY(QDir().mkpath(QFileInfo(logDir()).path()));
            QFile blocker(logDir());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            // Creates a folder under the log file's own name, so the log folder is usable but the
            // file cannot be opened.
            QVERIFY(QDir().mkpath(logPath()));
        }
        startScrambled();
        logMessage(QtWarningMsg, QStringLiteral("eins"));
        // The second message shows that the handler can still be called after the first one
        // failed.
        logMessage(QtWarningMsg, QStringLiteral("zwei"));
        // Whatever was in the way must still be there; the logger may not delete it to make room.
        QCOMPARE(QFileInfo(logDir()).isFile(), folderIsAFile);
        QVERIFY(folderIsAFile || QFileInfo(logPath()).isDir());
        // Removes the blocking file. In the other row this is a folder, which stays until the next
        // init().
        QFile::remove(logDir());
    }

    // A file that has reached the limit is renamed before the next line; the line goes into a
    // fresh file after its header and session block.
    void fullFileIsArchived_data()
    {
        QTest::addColumn<bool>("fullAtStart");
        QTest::addColumn<QString>("freshShape");
        // The first session block already finds the file full, so the fresh file holds its own
        // block and then the session's.
        QTest::newRow("full at start") << true << "HSSL";
        QTest::newRow("full during the session") << false << "HSL";
    }

    void fullFileIsArchived()
    {
        QFETCH(bool, fullAtStart);
        QFETCH(QString, freshShape);
        QVERIFY(QDir().mkpath(logDir()));
        if (fullAtStart) {
            writeFullLog(logPath(), limit);
            startScrambled();
        } else {
            // The file starts 1000 bytes below the limit, so the first message still goes into it.
            writeFullLog(logPath(), limit - 1000);
            startScrambled();
            logMessage(QtDebugMsg, QStringLiteral("noch Platz"));
            QFile file(logPath());
            QVERIFY(file.open(QIODevice::Append));
            // Written past the logger, these bytes take the file over the limit whatever the block
            // and the line needed. Only a look at the real file size can show it, not a count of
            // the logger's own output.
            file.write(QByteArray(1000, '\0'));
        }
        // Taken right before the message. The archive must have exactly this size, which proves
        // that the new line did not go into the old file first.
        const qint64 fullSize = QFileInfo(logPath()).size();
        logMessage(QtDebugMsg, QStringLiteral("neu"));

        const QStringList archived = archives();
        QCOMPARE(archived.size(), 1);
        // The stamp has a resolution of one second, so two archives within the same second would
        // get the same name.
        QVERIFY2(QRegularExpression(QStringLiteral("^Plenvo_\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.log$"))
                     .match(archived.first()).hasMatch(), qPrintable(archived.first()));
        QCOMPARE(QFileInfo(QDir(logDir()).filePath(archived.first())).size(), fullSize);
        QCOMPARE(shape(records()), freshShape);
        QVERIFY(PvTest::readLogText(logPath(), key).endsWith(QStringLiteral("| neu, PvPage.cpp (L:120, M:load)\n")));
    }

    // The archive name of this second is taken: the full file stays and takes the line.
    void takenArchiveNameAppends()
    {
        QVERIFY(QDir().mkpath(logDir()));
        writeFullLog(logPath(), limit);
        const QDateTime now = QDateTime::currentDateTime();
        // Takes the names of seven seconds, from one before now to five after. At 12:00:00 these
        // are 11:59:59 to 12:00:05, so the rename meets a taken name even if the test runs a
        // little slowly.
        for (int s = -1; s <= 5; ++s) {
            QFile taken(QDir(logDir()).filePath(
                QStringLiteral("Plenvo_%1.log").arg(now.addSecs(s).toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")))));
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
        startScrambled();
        logMessage(QtDebugMsg, QStringLiteral("angehängt"));
        // Asked for directly, archiving fails for the same reason and reports it.
        QVERIFY(!start_new_log_file());
        QVERIFY(QFileInfo(logPath()).size() > limit);
        QVERIFY(PvTest::readLogText(logPath(), key).contains(QString::fromUtf8("| angehängt, ")));
        // The files that held the names are still empty, so none of them was overwritten by the
        // full log.
        for (const QString &name : archives())
            QCOMPARE(QFileInfo(QDir(logDir()).filePath(name)).size(), qint64(0));
    }

    // Fault guarded: under the usual umask 022 log files were 0644 in a folder of 0755, so other
    // users of the machine could read what the log says of the user and the drawings.
    void logIsTheUsersAlone_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("startNew");
        QTest::newRow("fresh folder and file") << false << false;
        QTest::newRow("readable folder and file of an earlier run") << true << false;
        QTest::newRow("file begun after archiving") << true << true;
    }

    void logIsTheUsersAlone()
    {
        QFETCH(bool, existing);
        QFETCH(bool, startNew);
        // Sets a known mask for the whole process, so the result does not depend on the shell that
        // runs the test. It is put back before the modes are compared.
        const mode_t kept = ::umask(022);
        if (existing) {
            QVERIFY(QDir().mkpath(logDir()));
            QFile old(logPath());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.close();
            // Sets the wide modes explicitly, so the row starts from them however the folder and
            // file were created.
            QVERIFY(::chmod(QFile::encodeName(logDir()).constData(), 0755) == 0);
            QVERIFY(::chmod(QFile::encodeName(logPath()).constData(), 0644) == 0);
        }
        startScrambled();
        logMessage(QtDebugMsg, QStringLiteral("eins"));
        if (startNew) {
            // Leaves an archive and a newly created file, and both must have the narrow mode.
            QVERIFY(start_new_log_file());
            logMessage(QtDebugMsg, QStringLiteral("zwei"));
        }
        ::umask(kept);
        QCOMPARE(modeOf(logDir()), 0700);
        QCOMPARE(modeOf(logPath()), 0600);
        // Only the last row has an archive; in the others the loop has nothing to check.
        for (const QString &name : archives())
            QCOMPARE(modeOf(QDir(logDir()).filePath(name)), 0600);
    }

    void startNewLogFile()
    {
        startScrambled();
        logMessage(QtDebugMsg, QStringLiteral("alt"));
        // Archives on request, although the file is far below the limit.
        QVERIFY(start_new_log_file());
        logMessage(QtDebugMsg, QStringLiteral("neu"));
        QCOMPARE(archives().size(), 1);
        // The fresh file has its own header and one session block, and "alt" is no longer in it.
        QCOMPARE(shape(records()), QStringLiteral("HSL"));
        QVERIFY(PvTest::readLogText(QDir(logDir()).filePath(archives().first()), key).contains(QStringLiteral("| alt,")));
    }

    // The folder keeps the current file and nine archives.
    void oldFilesArePruned_data()
    {
        QTest::addColumn<int>("archiveCount");
        QTest::addColumn<int>("kept");
        QTest::newRow("ten files") << 9 << 9;
        // With the current file these ten archives make eleven files, one too many, so the oldest
        // archive has to go.
        QTest::newRow("eleven files") << 10 << 9;
    }

    void oldFilesArePruned()
    {
        QFETCH(int, archiveCount);
        QFETCH(int, kept);
        QVERIFY(QDir().mkpath(logDir()));
        // Lies in the past, so that all archives are older than the current file.
        const QDateTime base = QDateTime::currentDateTime().addDays(-10);
        QStringList names;
        for (int i = 0; i < archiveCount; ++i) {
            // The index is padded to two digits, giving 00 to 09, so the order by name equals the
            // order by age.
            const QString name = QStringLiteral("Plenvo_2020-01-01-00-00-%1.log").arg(i, 2, 10, QLatin1Char('0'));
            QFile file(QDir(logDir()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The time can only be set while the file is open. Each archive is a minute younger
            // than the one before it.
            QVERIFY(file.setFileTime(base.addSecs(i * 60), QFileDevice::FileModificationTime));
            names << name;
        }
        // The current log exists before the logger starts and counts as one of the files in the
        // row's name.
        QFile current(logPath());
        QVERIFY(current.open(QIODevice::WriteOnly));
        current.close();
        startScrambled();
        logMessage(QtDebugMsg, QStringLiteral("eins"));
        const QStringList left = archives();
        QCOMPARE(left.size(), kept);
        // The youngest must remain: with ten archives and nine kept, mid(1) leaves out the first
        // and oldest name.
        QCOMPARE(left, names.mid(archiveCount - kept));
        QVERIFY(QFile::exists(logPath()));
    }

    void threadsWriteWholeLines()
    {
        startScrambled();
        const int threadCount = 8;
        const int perThread = 200;
        // Makes the lines long, so that a write broken up by another thread would be likely to
        // show.
        const QString padding(300, QLatin1Char('x'));
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < threadCount; ++t) {
            // The thread number is captured by value because the loop goes on changing it while
            // the thread runs.
            threads.emplace_back(QThread::create([t, &padding] {
                for (int i = 0; i < perThread; ++i)
                    logMessage(QtDebugMsg, QStringLiteral("t%1 i%2 %3").arg(t).arg(i).arg(padding));
            }));
            threads.back()->start();
        }
        // All writers must have ended before the file is read.
        for (auto &thread : threads)
            QVERIFY(thread->wait(60000));

        const QList<LogRecord> list = records();
        // Header, a single session block and 8 * 200 lines make 1602 records: the threads share
        // one session.
        QCOMPARE(list.size(), 2 + threadCount * perThread);
        // Anchored at both ends, so a record with pieces of another line in it does not match.
        const QRegularExpression whole(QStringLiteral(
            "^\\d+ \\[[-0-9: ]{19}\\] DEBUG      \\| (t\\d+ i\\d+) x{300}, PvPage\\.cpp \\(L:120, M:load\\)\\n$"));
        QSet<QString> seen;
        for (int r = 2; r < list.size(); ++r) {
            const QRegularExpressionMatch match = whole.match(QString::fromLatin1(list.at(r).bytes));
            QVERIFY2(match.hasMatch(), list.at(r).bytes.constData());
            seen.insert(match.captured(1));
        }
        // 1600 different pairs of thread and index mean that no line was lost and none written
        // twice.
        QCOMPARE(seen.size(), threadCount * perThread);
    }

    void installedHandlerTakesQtMessages()
    {
        startScrambled();
        const QtMessageHandler previous = qInstallMessageHandler(message_handler);
        qWarning("Warnung %d", 5);
        // Must stay directly below the qWarning() call, whose line number it computes.
        const int line = __LINE__ - 1;
        // The previous handler is back before the checks, so a failed one cannot leave the
        // logger's handler installed.
        qInstallMessageHandler(previous);
        const QString text = PvTest::readLogText(logPath(), key);
        QVERIFY2(text.contains(QStringLiteral("WARNING    | Warnung 5, ")), qPrintable(text));
        // The function name after M: is left open because its form depends on the compiler. In
        // release builds Qt passes file and line only if QT_MESSAGELOGCONTEXT is defined.
        QVERIFY2(text.contains(QStringLiteral("tst_logger.cpp (L:%1, M:").arg(line)), qPrintable(text));
    }

    void architectureText_data()
    {
        QTest::addColumn<QString>("cpu");
        QTest::addColumn<QString>("text");
        QTest::newRow("x86_64") << "x86_64" << "64 Bit";
        QTest::newRow("arm64") << "arm64" << "64 Bit";
        QTest::newRow("i386") << "i386" << "32 Bit";
        QTest::newRow("arm") << "arm" << "32 Bit";
        QTest::newRow("other") << "vax" << "Unknown Architecture";
    }

    void architectureText()
    {
        QFETCH(QString, cpu);
        QFETCH(QString, text);
        // The processor name is passed in, so all rows can be checked on one machine.
        QCOMPARE(OS_information_linux::architectureText(cpu), text);
    }

    void userName_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("logname");
        QTest::addColumn<QString>("name");
        // Both variables are set, and USER wins over LOGNAME.
        QTest::newRow("user") << QByteArray("anna") << QByteArray("bert") << "anna";
        QTest::newRow("logname") << QByteArray() << QByteArray("bert") << "bert";
        QTest::newRow("neither") << QByteArray() << QByteArray() << "";
    }

    void userName()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, logname);
        QFETCH(QString, name);
        const QByteArray oldUser = qgetenv("USER");
        const QByteArray oldLogname = qgetenv("LOGNAME");
        // A null array stands for a variable that does not exist, which is not the same as one set
        // to an empty text.
        if (user.isNull())
            qunsetenv("USER");
        else
            qputenv("USER", user);
        if (logname.isNull())
            qunsetenv("LOGNAME");
        else
            qputenv("LOGNAME", logname);
        // Read while the changed variables are in force but compared only after they are put back,
        // since a failed comparison leaves the function.
        const QString got = OS_information_linux().user_name();
        qputenv("USER", oldUser);
        qputenv("LOGNAME", oldLogname);
        QCOMPARE(got, name);
    }

private:
    // What the start-up does.
    void startScrambled()
    {
        // reset() creates the new logger before it deletes the old one. A test that plays a second
        // run of the program therefore empties m_logger first.
        m_logger.reset(new Logger);
        enable_log_encryption();
        set_log_crypt_key(key);
        // Closing comes last, so that the next message opens the file with scrambling and key
        // already set and begins a session.
        close_log_file();
    }

    std::unique_ptr<PvTest::TemporarySettings> m_settings;
    // Declared after the settings and therefore destroyed before them.
    std::unique_ptr<Logger> m_logger;
};

PV_TEST_MAIN(TestLogger)
#include "tst_logger.moc"
