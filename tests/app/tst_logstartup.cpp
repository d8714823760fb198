/*
 * Runs the log's start-up against a real file and reads the result back with the key. Every test
 * begins with fresh temporary settings and without a log directory, so the record counts are
 * exact. The two tests that write messages take the test framework's message handler out, start
 * the logger, warn, destroy the logger and put the handler back before they check anything.
 */
#include "PvTest.h"

#include "Logger.h"
#include "Logger_config.h"
#include "PvLogReader.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvSettings.h"
#include "PvStartedMainWindow.h"
#include "PvStartup.h"
#include "PvTemporarySettings.h"

#include <QDir>

class TestLogStartup : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_settings.reset(new PvTest::TemporarySettings);
        // True as well when the directory does not exist, so the first run passes.
        QVERIFY(QDir(Logger_config().log_dir()).removeRecursively());
    }
    void cleanup() { m_settings.reset(); }

    void logKeyIsASetting()
    {
        QCOMPARE(Pv::logKey(), QStringLiteral("w5k8r"));
        PvSettings().setValue(QStringLiteral("Diagnostics/LogKey"), QStringLiteral("k3y"));
        QCOMPARE(Pv::logKey(), QStringLiteral("k3y"));
    }

    // After the log's start-up step a Qt message is a scrambled line of a new file; after the
    // Logger has gone, messages are dropped.
    void messagesGoIntoTheScrambledLog()
    {
        PvSettings().setValue(QStringLiteral("Diagnostics/LogKey"), QStringLiteral("k3y"));
        const QString path = Logger_config().log_dir() + QStringLiteral("/Plenvo.log");
        // A null handler selects Qt's own and returns the framework's, which is kept for later.
        const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        std::unique_ptr<Logger> logger = Pv::startLogging();
        qWarning("Warnung beim Start");
        logger.reset();
        qWarning("nach dem Ende");
        // Put back before the first check, because a failing check leaves the function at once.
        qInstallMessageHandler(testHandler);

        const QList<PvTest::LogRecord> records = PvTest::readLogRecords(path, QStringLiteral("k3y"));
        // Header, session block and one warning; a fourth record would be the message sent after
        // the end.
        QCOMPARE(records.size(), 3);
        QVERIFY(records.at(0).header);
        QVERIFY(records.at(1).bytes.startsWith("\nProgram-Name: Plenvo\n"));
        QVERIFY2(records.at(2).bytes.contains("] WARNING    | Warnung beim Start, "), records.at(2).bytes.constData());
    }

    // A window going away lets go of the log file: the next message opens it afresh and begins
    // with a session block.
    void deletedWindowClosesTheLog()
    {
        Pv::showSplash = false;
        Pv::registerResources();
        const QString path = Logger_config().log_dir() + QStringLiteral("/Plenvo.log");
        const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        std::unique_ptr<Logger> logger = Pv::startLogging();
        qWarning("vorher");
        PvMainWindow *window = nullptr;
        const bool started = PvTest::startMainWindow(window);
        PvTest::closeMainWindow(window);
        qWarning("nachher");
        logger.reset();
        qInstallMessageHandler(testHandler);
        // Checked late so that a failed start still restores the handler.
        QVERIFY(started);

        int sessions = 0;
        for (const PvTest::LogRecord &record : PvTest::readLogRecords(path, Pv::logKey())) {
            if (record.bytes.startsWith("\nProgram-Name: Plenvo\n"))
                ++sessions;
        }
        QCOMPARE(sessions, 2);
    }

private:
    std::unique_ptr<PvTest::TemporarySettings> m_settings;
};

PV_TEST_MAIN(TestLogStartup)
#include "tst_logstartup.moc"
