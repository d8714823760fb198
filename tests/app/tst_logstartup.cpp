#include "PvTest.h"

#include "Logger.h"
#include "Logger_config.h"
#include "PvLogReader.h"
#include "PvSettings.h"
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
        const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        std::unique_ptr<Logger> logger = Pv::startLogging();
        qWarning("Warnung beim Start");
        logger.reset();
        qWarning("nach dem Ende");
        qInstallMessageHandler(testHandler);

        const QList<PvTest::LogRecord> records = PvTest::readLogRecords(path, QStringLiteral("k3y"));
        QCOMPARE(records.size(), 3);
        QVERIFY(records.at(0).header);
        QVERIFY(records.at(1).bytes.startsWith("\nProgram-Name: Plenvo\n"));
        QVERIFY2(records.at(2).bytes.contains("] WARNING    | Warnung beim Start, "), records.at(2).bytes.constData());
    }

private:
    std::unique_ptr<PvTest::TemporarySettings> m_settings;
};

PV_TEST_MAIN(TestLogStartup)
#include "tst_logstartup.moc"
