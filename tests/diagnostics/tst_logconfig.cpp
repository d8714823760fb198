/*
 * Checks the logger's configuration: its default values, the key taken from the settings, and the
 * moment at which the values are filled in. Filling in happens lazily through a virtual init(),
 * which a counting subclass makes visible. Each test gets its own temporary settings.
 */
#include "PvTest.h"

#include "Logger_config.h"
#include "PvSettings.h"
#include "PvTemporarySettings.h"

#include <QStandardPaths>

namespace {

// Counts its init() runs; the value set in init() shows whether it ran over a set value.
class CountingConfig : public Abstract_logger_config
{
public:
    int runs = 0;

protected:
    // Overwrites the key without looking at it. A key set beforehand therefore survives only if
    // init() has already run when the setter stores it.
    void init() override
    {
        ++runs;
        m_cryptKey = QStringLiteral("from-init");
    }
};

} // namespace

class TestLogConfig : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_settings.reset(new PvTest::TemporarySettings); }
    // Dropped here and not by the next reset(), which would build the new settings before deleting
    // the old ones.
    void cleanup() { m_settings.reset(); }

    void valuesOfAFreshConfiguration()
    {
        Logger_config config;
        QCOMPARE(config.crypt_key(), QStringLiteral("quaml"));
        QCOMPARE(config.stream_version(), 12);
        QCOMPARE(config.keep_count(), 9);
        // The name carries its own slash, ready to be appended to the folder.
        QCOMPARE(config.file_name(), QStringLiteral("/Plenvo.log"));
        QCOMPARE(config.log_dir(), QStandardPaths::writableLocation(QStandardPaths::DataLocation)
                                       + QStringLiteral("/logs"));
        // 10 * 1024 * 1024 bytes.
        QCOMPARE(config.max_size(), 10485760);
        QCOMPARE(config.suffix(), QStringLiteral(".log"));
    }

    void initRunsOnceOnFirstAccess_data()
    {
        QTest::addColumn<bool>("setFirst");
        QTest::addColumn<bool>("readOtherFirst");
        QTest::addColumn<QString>("key");
        QTest::newRow("key read first") << false << false << "from-init";
        QTest::newRow("other member read first") << false << true << "from-init";
        // A key set before any read must not be overwritten by a later init().
        QTest::newRow("key set first") << true << false << "set";
    }

    void initRunsOnceOnFirstAccess()
    {
        QFETCH(bool, setFirst);
        QFETCH(bool, readOtherFirst);
        QFETCH(QString, key);
        CountingConfig config;
        // Construction alone must not fill in the values.
        QCOMPARE(config.runs, 0);
        if (setFirst)
            config.set_crypt_key(QStringLiteral("set"));
        // init() does not touch the size, so the base class's default must come back, and this
        // read must already trigger the run.
        if (readOtherFirst)
            QCOMPARE(config.max_size(), 10485760);
        QCOMPARE(config.crypt_key(), key);
        // The second read would show another run of init() in the count below.
        QCOMPARE(config.crypt_key(), key);
        QCOMPARE(config.runs, 1);
        config.set_crypt_key(QStringLiteral("later"));
        QCOMPARE(config.crypt_key(), QStringLiteral("later"));
        QCOMPARE(config.runs, 1);
    }

    void fileNameKeepsTheNameOfItsConstruction()
    {
        Logger_config config;
        QCoreApplication::setApplicationName(QStringLiteral("Other"));
        const QString name = config.file_name();
        // Put back before the comparison, because a failed one leaves the function at once and
        // later tests expect this name.
        QCoreApplication::setApplicationName(QStringLiteral("Plenvo"));
        QCOMPARE(name, QStringLiteral("/Plenvo.log"));
    }

    void defaultKeyComesFromTheSettings()
    {
        // Written before the configuration exists, so it is there whenever the key is first looked
        // up.
        PvSettings().setValue(QStringLiteral("Diagnostics/LogDefaultKey"), QStringLiteral("abc"));
        Logger_config config;
        QCOMPARE(config.crypt_key(), QStringLiteral("abc"));
    }

private:
    std::unique_ptr<PvTest::TemporarySettings> m_settings;
};

PV_TEST_MAIN(TestLogConfig)
#include "tst_logconfig.moc"
