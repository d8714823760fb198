#include "PvTest.h"

#include "Logger.h"
#include "Logger_config.h"
#include "PathInformationDialog.h"
#include "PvAnswers.h"
#include "PvHttpsServer.h"
#include "PvSettings.h"
#include "PvTemporarySettings.h"
#include "PvUserOptions.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextTable>
#include <QtEndian>

using PvTest::HttpRequest;
using PvTest::HttpResponse;
using PvTest::HttpsServer;

namespace {

QTextTable *folderTable(QTextEdit *edit)
{
    for (QTextFrame *frame : edit->document()->rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    }
    return nullptr;
}

QString cellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The names of the files in an uploaded archive: qUncompress, then pairs of records of a
// 32-bit big-endian length and that many bytes.
QStringList namesInArchive(const QByteArray &archive)
{
    const QByteArray payload = qUncompress(archive);
    QStringList names;
    int at = 0;
    for (int record = 0; at + 4 <= payload.size(); ++record) {
        const int length = int(qFromBigEndian<quint32>(payload.constData() + at));
        at += 4;
        if (record % 2 == 0)
            names << QString::fromLatin1(payload.mid(at, length));
        at += length;
    }
    return names;
}

} // namespace

class TestPathInformationDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("2.2.3"));
        QDir(Logger_config().log_dir()).removeRecursively();
        QVERIFY(QDir().mkpath(Logger_config().log_dir()));
    }

    void cleanup()
    {
        Pv::libraryDirOption.clear();
        QDir logs(Logger_config().log_dir());
        for (const QString &name : logs.entryList(QDir::Files))
            logs.remove(name);
    }

    void opensWithTheLogButtonOnly()
    {
        PathInformationDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Pfadinformationen"));
        auto *logFile = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_logfile"));
        auto *report = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_report"));
        QVERIFY(logFile && report);
        QCOMPARE(logFile->text(), QStringLiteral(" Neues Logfile anlegen "));
        QCOMPARE(report->text(), QStringLiteral(" Fehlerbericht senden "));
        dialog.show();
        QVERIFY(logFile->isVisible() && logFile->isEnabled());
        QVERIFY(report->isHidden());
        QVERIFY(!report->isEnabled());
        auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok);
        QVERIFY(dialog.textEdit()->isReadOnly());
        QVERIFY(dialog.textEdit()->toPlainText().contains(QStringLiteral("Plenvo-Version: 2.2.3")));
        // Kept in PV_SCREENSHOT_DIR when it is set (run under xvfb-run for real fonts).
        const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            QVERIFY(dialog.grab().save(folder + QStringLiteral("/pathinformationdialog.png")));
    }

    // A folder named with markup characters shows as it is and leaves the table whole.
    void folderTableShowsEveryFolder()
    {
        QTemporaryDir dir;
        const QString odd = dir.filePath(QStringLiteral("a<b>&c"));
        Pv::libraryDirOption = odd;
        PathInformationDialog dialog;
        QTextTable *table = folderTable(dialog.textEdit());
        QVERIFY(table);
        QCOMPARE(table->rows(), 22);
        QCOMPARE(table->columns(), 2);
        const QStringList labels{"BinDir:", "PluginsDir:", "TranslationsDir:", "InstallDir:", "LibraryDir:",
                                 "LibraryDir(Default):", "TemplateDir:", "TemplateDir(Default):", "DemoDir:",
                                 "DemoDir(Standard):", "WorkspaceDir:", "WorkspaceDir(Default):", "HelpDir:",
                                 "DocumentsDir:", "DocumentsDir(Default):", "DataDir:", "BackupDir:",
                                 "PreviewDir:", "FontsDir:", "ExportDir:", "LoggerDir:", "RegistryKey:"};
        for (int row = 0; row < labels.size(); ++row)
            QCOMPARE(cellText(table, row, 0), labels.at(row));
        const QChar nbsp(0xa0);
        QCOMPARE(cellText(table, 4, 1), nbsp + odd);
        QVERIFY(cellText(table, 5, 1) != nbsp + odd);
        QCOMPARE(cellText(table, 14, 1),
                 nbsp + QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(cellText(table, 20, 1), nbsp + Logger_config().log_dir());
        QCOMPARE(cellText(table, 21, 1), nbsp + PvSettings().fileName());
        QVERIFY(dialog.informationText().contains(QStringLiteral("a&lt;b&gt;&amp;c")));
    }

    void newLogFileLeavesAnArchive()
    {
        Logger logger;
        const QMessageLogContext context("PvPage.cpp", 1, "load", nullptr);
        message_handler(QtWarningMsg, context, QStringLiteral("before the new file"));
        PvTest::Answers answers;
        answers.box(QMessageBox::Ok);
        PathInformationDialog dialog;
        auto *logFile = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_logfile"));
        bool disabledWhileAsked = false;
        answers.whenBox = [&](KvMessageBox &) { disabledWhileAsked = !logFile->isEnabled(); };
        logFile->click();

        QVERIFY(answers.allTaken());
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes.at(0).title, QStringLiteral("Plenvo"));
        QCOMPARE(answers.boxes.at(0).icon, QMessageBox::Information);
        QCOMPARE(answers.boxes.at(0).text, QStringLiteral("Die Logdatei wurde erfolgreich angelegt."));
        QVERIFY(disabledWhileAsked);
        QVERIFY(logFile->isEnabled());
        const QDir logs(Logger_config().log_dir());
        const QStringList archives = logs.entryList({QStringLiteral("Plenvo_*.log")}, QDir::Files);
        QCOMPARE(archives.size(), 1);
        QVERIFY(QRegularExpression("^Plenvo_\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.log$")
                    .match(archives.first()).hasMatch());
        QFile fresh(logs.filePath(QStringLiteral("Plenvo.log")));
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        const QByteArray text = fresh.readAll();
        QVERIFY(text.contains("Program-Name: "));
        QVERIFY(!text.contains("before the new file"));
    }

    // The hidden sending flow, end to end against a local support server: the logs are packed
    // outside the shared temporary folder, the server is asked for the address, the archive is
    // posted there and the outcome shown; a refused address or no log sends nothing.
    void sendingFlow_data()
    {
        QTest::addColumn<bool>("withLogs");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        const QString failed = QStringLiteral("Der Vorgang ist fehlgeschlagen.");
        QTest::newRow("delivered") << true << "%1/upload.php" << QByteArray("0") << 2
                                   << int(QMessageBox::Information)
                                   << "Die Dateien wurden erfolgreich an den Server übermittelt." << QString();
        QTest::newRow("server refuses") << true << "%1/upload.php" << QByteArray("3") << 2
                                        << int(QMessageBox::Critical)
                                        << "Die Dateien wurden nicht an den Server übermittelt. \r\n"
                                           "Fehlermeldung: Illegal File upload"
                                        << QString();
        QTest::newRow("foreign address") << true << "https://logs.example.org/upload.php" << QByteArray("0")
                                         << 1 << int(QMessageBox::Critical) << failed
                                         << "The upload address is not an https address of the server "
                                            "asked: https://logs.example.org/upload.php";
        QTest::newRow("no logs") << false << "%1/upload.php" << QByteArray("0") << 0
                                 << int(QMessageBox::Critical) << failed << QString();
    }

    void sendingFlow()
    {
        QFETCH(bool, withLogs);
        QFETCH(QString, address);
        QFETCH(QByteArray, code);
        QFETCH(int, requests);
        QFETCH(int, icon);
        QFETCH(QString, text);
        QFETCH(QString, detail);

        HttpsServer server;
        PV_START_TRUSTED_OR_SKIP(server);
        address.replace(QStringLiteral("%1"), server.baseUrl());
        server.setHandler([&](const HttpRequest &request) {
            HttpResponse response;
            response.body = request.target == "/query_url.php" ? address.toUtf8() : code;
            return response;
        });
        PvTest::TemporarySettings settings;
        PvSettings().setValue(PathInformationDialog::supportServerSetting(), server.baseUrl() + "/");
        const QString logDir = Logger_config().log_dir();
        if (withLogs) {
            writeFile(logDir + "/Plenvo.log", "current");
            writeFile(logDir + "/Plenvo_2026-01-02-03-04-05.log", "older");
            writeFile(logDir + "/notes.txt", "not a log");
        }
        const QString shared = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/Plenvo-Logs.kvp";
        QFile::remove(shared);

        PvTest::Answers answers;
        answers.box(QMessageBox::Ok);
        PathInformationDialog dialog;
        auto *report = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_report"));
        emit report->clicked(false);
        QTRY_COMPARE_WITH_TIMEOUT(answers.boxes.size(), 1, 10000);
        QTest::qWait(100);
        QVERIFY(answers.allTaken());
        const PvTest::Answers::Box box = answers.boxes.at(0);
        QCOMPARE(box.title, QStringLiteral("Plenvo"));
        QCOMPARE(int(box.icon), icon);
        QCOMPARE(box.text, text);
        if (!withLogs)
            QVERIFY(box.detailedText.isEmpty());
        else if (!detail.isEmpty())
            QCOMPARE(box.detailedText, detail);

        QCOMPARE(server.requests().size(), requests);
        if (requests > 0)
            QCOMPARE(server.requests().at(0).target, QByteArray("/query_url.php"));
        if (requests > 1) {
            const HttpRequest upload = server.requests().at(1);
            QCOMPARE(upload.target, QByteArray("/upload.php"));
            const QByteArray head = "name=\"file\"; filename=\"Plenvo-Logs.kvp\"\r\nContent-Type: octet-stream\r\n"
                                    "Content-Transfer-Encoding: binary\r\n\r\n";
            const int start = upload.body.indexOf(head);
            QVERIFY(start > 0);
            const int end = upload.body.indexOf("\r\n\r\n--", start + head.size());
            QVERIFY(end > 0);
            const QByteArray archive = upload.body.mid(start + head.size(), end - start - head.size());
            QCOMPARE(namesInArchive(archive),
                     QStringList({"Plenvo.log", "Plenvo_2026-01-02-03-04-05.log"}));
            QVERIFY(upload.body.contains("name=\"application\"\r\nContent-Type: octet-stream\r\n\r\nPlenvo\r\n"));
        }
        QVERIFY(!QFile::exists(shared));
    }
};

PV_TEST_MAIN(TestPathInformationDialog)
#include "tst_pathinformationdialog.moc"
