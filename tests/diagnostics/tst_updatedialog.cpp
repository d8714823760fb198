/*
 * Drives KvUpdateDialog against a local HTTPS server that plays both the update check and the file
 * download. The handler answer() reads the first folder of the request path and behaves
 * accordingly, so a test picks its scenario by putting that folder into the dialog's URL template.
 * checked() runs a check to its end; the download tests then start a transfer and compare labels,
 * buttons, the files in a temporary folder and the requests the server saw. The server is shared,
 * and init() empties its request list before each test, so counts and last() concern the running
 * test alone.
 */
#include "PvTest.h"

#include "KvUpdateDialog.h"
#include "PvHttpsServer.h"
#include "PvProcessValues.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using PvTest::HttpRequest;
using PvTest::HttpResponse;
using PvTest::HttpsServer;

namespace {

// The dialog with the download's questions answered by the test.
class Dialog : public KvUpdateDialog
{
public:
    explicit Dialog(const QString &folder)
        : KvUpdateDialog(nullptr)
        , folder(folder)
    {
    }
    // Returned by chooseFolder() in place of a question to the user; tests that never download
    // pass a null string.
    QString folder;
    // The answer confirmReplace() gives. By default an existing file is not to be replaced.
    bool replace = false;
    // Counted so that a test can tell a file kept because the user said no from one kept without
    // any question.
    int replaceQuestions = 0;
    QStringList errors;

    // Finds the label by its object name. findChild() gives null for an unknown name and text()
    // would be called on that, so a label renamed in the dialog has to be renamed here too.
    QString status() const { return findChild<QLabel *>(QStringLiteral("statusLabel"))->text(); }
    QString info() const { return findChild<QLabel *>(QStringLiteral("infoLabel"))->text(); }
    QString size() const { return findChild<QLabel *>(QStringLiteral("sizeLabel"))->text(); }

protected:
    QString chooseFolder() override { return folder; }
    bool confirmReplace(const QString &) override
    {
        ++replaceQuestions;
        return replace;
    }
    // Only records the text, so a failing download goes on without anybody having to answer.
    void showError(const QString &text) override { errors << text; }
};

// 100000 + 3 = 100003 bytes, which abort() expects the dialog to show as 0.10 MB (100003 / 1048576
// = 0.095).
const QByteArray installer = QByteArray(100000, 'x') + "end";

// toHex() gives lower-case digits; answer() turns them to upper case for the right sum.
QByteArray md5(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

// With PV_SHOTS_DIR set (a run under Xvfb), the dialog's states are saved there as pictures.
void shot(QWidget *widget, const char *name)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("PV_SHOTS_DIR"));
    // Without the variable qgetenv() gives an empty array, and a normal run writes no pictures.
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// An installer of an earlier download in the folder.
bool writeEarlierDownload(const QTemporaryDir &folder)
{
    QFile old(folder.filePath("setup.exe"));
    // The file closes when it goes out of scope, so the three bytes are on disk once the function
    // has returned. Tests later look for exactly these bytes to see that the old file survived.
    return old.open(QIODevice::WriteOnly) && old.write("old") == 3;
}

} // namespace

// Qt Test runs the private slots as tests, apart from initTestCase(), init() and the _data()
// slots, which it calls around them. The helpers checked() and answer() stand in a plain private
// section so that they are not taken for tests.
class TestUpdateDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        PV_START_TRUSTED_OR_SKIP(m_server);
        QCoreApplication::setApplicationName(QStringLiteral("Plenvo"));
        // The server's answers are built around this number: 2.2.3 from /current/ counts as up to
        // date, 2.2.4 as newer. Raising it to 2.2.4 would turn nearly every check here into "up to
        // date".
        QCoreApplication::setApplicationVersion(QStringLiteral("2.2.3"));
        // The expected texts are the German ones, so the language has to be set before a test
        // makes its dialog.
        Pv::language = QStringLiteral("de");
        m_server.setHandler([this](const HttpRequest &request) { return answer(request); });
    }

    void init() { m_server.clearRequests(); }

    void newerVersion_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("newer");
        // With depth 0 every part takes part in the comparison.
        QTest::newRow("next patch") << "2.2.3" << "2.2.4" << 0 << true;
        QTest::newRow("next minor") << "2.2.3" << "2.3" << 0 << true;
        QTest::newRow("one part more") << "2.2.3" << "2.2.3.1" << 0 << true;
        QTest::newRow("same") << "2.2.3" << "2.2.3" << 0 << false;
        QTest::newRow("shorter, older") << "2.2.3" << "2.2" << 0 << false;
        QTest::newRow("two parts fewer") << "2.2.3" << "3" << 0 << false;
        QTest::newRow("two parts more") << "2.2.3" << "2.2.3.0.1" << 0 << false;
        // Compared as text, "10.0" would sort before "9.9", because '1' comes before '9'.
        QTest::newRow("numbers, not text") << "9.9" << "10.0" << 0 << true;
        // An empty part between two dots must not stop the comparison.
        QTest::newRow("double dot") << "2..2.3" << "2.2.4" << 0 << true;
        QTest::newRow("empty") << "" << "" << 0 << false;
        // Depth 1 makes the comparison coarser: 2.9.9 to 3.0 still counts as newer, 2.1 to 2.9 no
        // longer does.
        QTest::newRow("depth 1, major") << "2.9.9" << "3.0" << 1 << true;
        QTest::newRow("depth 1, minor only") << "2.1" << "2.9" << 1 << false;
    }
    void newerVersion()
    {
        QFETCH(QString, installed);
        QFETCH(QString, offered);
        QFETCH(int, depth);
        QFETCH(bool, newer);
        QCOMPARE(KvUpdateDialog::isNewerVersion(installed, offered, depth), newer);
    }

    void replyTable()
    {
        // Nested elements become keys joined by a dot, and so do attributes: the de element in
        // changelog gives "changelog.de", the attribute force of announcement gives
        // "announcement.force".
        const QHash<QString, QString> table = KvUpdateDialog::parseReply(
            "<plenvo><Global><version>2.2.0</version><changelog><de>https://h/de</de><en>https://h/en</en></changelog>"
            "</Global><windows><version>2.2.4</version><announcement force=\"1\"><de>https://h/a</de></announcement>"
            "<alternativeDownloadURL><de>https://h/o</de></alternativeDownloadURL></windows></plenvo>",
            "windows");
        // The section named in the second argument wins over Global: 2.2.0 is replaced by 2.2.4,
        // while the changelog, which only Global has, stays.
        QCOMPARE(table.value("version"), QString("2.2.4"));
        QCOMPARE(table.value("changelog.de"), QString("https://h/de"));
        QCOMPARE(table.value("changelog.en"), QString("https://h/en"));
        QCOMPARE(table.value("announcement.force"), QString("1"));
        QCOMPARE(table.value("announcement.de"), QString("https://h/a"));
        QCOMPARE(table.value("alternativeDownloadURL.de"), QString("https://h/o"));
        // A reply with another root element gives no version, however well formed it is.
        QVERIFY(!KvUpdateDialog::parseReply("<update><version>2.2.4</version></update>", "windows").contains("version"));
        // The text breaks off inside version. What was complete before the break, here the label,
        // is still kept.
        QCOMPARE(KvUpdateDialog::parseReply("<plenvo><label>A</label><version>2", "windows").value("label"), QString("A"));
        // Texts of any length went into the labels and the digest test.
        const QString longText(5000, QLatin1Char('7'));
        const QHash<QString, QString> clipped = KvUpdateDialog::parseReply(
            "<plenvo><version>" + longText + "</version><label>" + longText + "</label><checksum>" + longText
                + "</checksum></plenvo>",
            "windows");
        // Too long a value is cut to its first 64 characters, not dropped: 5000 sevens become 64
        // sevens.
        for (const char *key : {"version", "label", "checksum"})
            QCOMPARE(clipped.value(key), longText.left(64));
    }

    void checkUrl()
    {
        // The third placeholder takes only the first part of the version, so 2.2.3 gives mv=2.
        QCOMPARE(KvUpdateDialog::checkUrl("https://u/index.php?arch=%1&os=%2&mv=%3", "2.2.3"),
                 QString("https://u/index.php?arch=x86&os=windows&mv=2"));
    }

    // The hidden dialog reports the result as its last act.
    void hiddenCheck_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("version");
        // The third column is the label from the reply, which the signal carries along; it is
        // empty whenever nothing is offered.
        QTest::newRow("newer") << "/newer/" << true << "Plenvo 2.2.4";
        QTest::newRow("up to date") << "/current/" << false << "";
        QTest::newRow("no version") << "/broken/" << false << "";
        QTest::newRow("not found") << "/missing/" << false << "";
        // Any answer without a network error counted, whatever its status or size.
        QTest::newRow("moved to https") << "/movedcheck/" << true << "Plenvo 2.2.4";
        // The body of this 302 is a complete reply offering 2.2.4, so only the status can make the
        // dialog turn it down.
        QTest::newRow("redirect page") << "/checkpage/" << false << "";
        // This one offers 2.2.4 as well; 64 * 1024 blanks in an XML comment push it past the
        // limit.
        QTest::newRow("reply past 64 KiB") << "/bigcheck/" << false << "";
    }
    void hiddenCheck()
    {
        QFETCH(QString, path);
        QFETCH(bool, available);
        QFETCH(QString, version);
        // Braces, because Dialog dialog(QString()) would declare a function.
        Dialog dialog{QString()};
        dialog.setUrlTemplate(m_server.baseUrl() + path + "index.php?arch=%1&os=%2&mv=%3");
        // The spy has to exist before the check starts, since it records only what is emitted
        // after its construction.
        QSignalSpy spy(&dialog, &KvUpdateDialog::updateAvailable);
        emit dialog.triggerCheck();
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.at(0).at(0).toBool(), available);
        QCOMPARE(spy.at(0).at(1).toString(), version);
        // value(0) gives an empty request if none arrived, so the comparison fails where at(0)
        // would assert. For /movedcheck/ the first request is the one before the redirect, so it
        // carries the dialog's own address in every row.
        QCOMPARE(m_server.requests().value(0).target, (path + "index.php?arch=x86&os=windows&mv=2").toUtf8());
    }

    void shownStates()
    {
        QTemporaryDir shots;
        Dialog dialog{QString()};
        dialog.show();
        QCOMPARE(dialog.info(), QString("Warte auf Aktualiserungssuche..."));
        QCOMPARE(dialog.versionLabel(), QString("-"));
        shot(&dialog, "1-waiting");
        dialog.setUrlTemplate(m_server.baseUrl() + "/newer/index.php?%1%2%3");
        emit dialog.triggerCheck();
        // Compared straight after the emit: the search text is set within the call, before the
        // event loop can deliver a reply.
        QCOMPARE(dialog.info(), QString("Suche nach Updates für Plenvo..."));
        shot(&dialog, "2-searching");
        QTRY_COMPARE_WITH_TIMEOUT(dialog.info(), QString("Eine neue Version von Plenvo ist verfügbar."), 10000);
        shot(&dialog, "3-newer-version");
        QVERIFY(dialog.findChild<QPushButton *>("downloadButton")->isEnabled());
        // Only an https page of other downloads becomes a link.
        QVERIFY(dialog.status().contains("href=\"https://127.0.0.1/other\""));
        QCOMPARE(dialog.versionLabel(), QString("Plenvo 2.2.4"));

        // The same dialog is used on purpose: the button enabled by the newer version has to go
        // back to disabled, and the hint to download has to vanish from the status.
        dialog.setUrlTemplate(m_server.baseUrl() + "/current/index.php?%1%2%3");
        emit dialog.triggerCheck();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.info(), QString("Ihre Version von Plenvo ist auf dem aktuellsten Stand."), 10000);
        QVERIFY(!dialog.findChild<QPushButton *>("downloadButton")->isEnabled());
        QVERIFY(!dialog.status().contains("'Herunterladen'"));
        shot(&dialog, "4-up-to-date");

        // The server's markup shows as text.
        dialog.setUrlTemplate(m_server.baseUrl() + "/broken/index.php?%1%2%3");
        emit dialog.triggerCheck();
        // Waits on the status, as a failed check leaves the info label at the search text, which
        // is compared below.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.status().startsWith("Bei der Suche"), 10000);
        // /broken/ sends "<b>Server busy</b>", whose tags have to arrive in the label escaped.
        QVERIFY(dialog.status().contains("&lt;b&gt;"));
        QCOMPARE(dialog.info(), QString("Suche nach Updates für Plenvo..."));
        shot(&dialog, "5-failure");
    }

    void refusedPeers()
    {
        HttpsServer stranger;
        // This certificate is made on the spot and has not been made trusted. The handler is the
        // same one, so only the certificate separates this check from the successful one on
        // /newer/.
        QVERIFY(stranger.start(HttpsServer::makeCertificate()));
        stranger.setHandler([this](const HttpRequest &request) { return answer(request); });
        Dialog dialog{QString()};
        QSignalSpy spy(&dialog, &KvUpdateDialog::updateAvailable);
        dialog.setUrlTemplate(stranger.baseUrl() + "/newer/index.php?%1%2%3");
        emit dialog.triggerCheck();
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        // The handshake fails before any HTTP is spoken, so the server has no request to record.
        QVERIFY(stranger.requests().isEmpty());

        // The same host and port as the trusted server, only with http in front: the dialog has to
        // refuse the address itself.
        dialog.setUrlTemplate("http://127.0.0.1:" + QString::number(m_server.serverPort()) + "/newer/index.php?%1%2%3");
        emit dialog.triggerCheck();
        QVERIFY(spy.wait(10000));
        // The spy goes on collecting over both checks, so the second result is entry 1.
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(dialog.status().contains("https"));
    }

    // What a finished download leaves in the folder.
    void download_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("kept");
        QTest::newRow("right sum") << "/good/" << "Download erfolgreich abgeschlossen." << true;
        QTest::newRow("wrong sum") << "/wrongsum/" << "Prüfsumme nicht korrekt." << false;
        // Without a sum the file stays, but it does not count as tested: download() expects
        // savedInFolder() empty and the open button hidden, as after a failure.
        QTest::newRow("no sum") << "/nosum/" << "Prüfsumme konnte nicht ermittelt werden." << true;
        QTest::newRow("not found") << "/gone/" << "Download fehlgeschlagen (" << false;
    }
    void download()
    {
        QFETCH(QString, path);
        QFETCH(QString, status);
        QFETCH(bool, kept);
        QTemporaryDir folder;
        Dialog dialog(folder.path());
        // Shown, so that checked() waits on the info label instead of the signal.
        dialog.show();
        checked(dialog, path);
        dialog.findChild<QPushButton *>("downloadButton")->click();
        // Set within the click, before the event loop can bring the server's answer.
        QVERIFY(dialog.status().startsWith("Herunterladen von <b>setup.exe</b>"));
        // Compared by its start, since the failure text goes on with a reason after the bracket.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.status().startsWith(status), 10000);
        const QString file = folder.filePath("setup.exe");
        QCOMPARE(QFile::exists(file), kept);
        // The address is the reply's downloadURL with its filename appended, for example
        // /good/files/ and setup.exe.
        QCOMPARE(m_server.requests().last().target, (path + "files/setup.exe").toUtf8());
        if (kept) {
            QFile read(file);
            QVERIFY(read.open(QIODevice::ReadOnly));
            QCOMPARE(read.readAll(), installer);
            // No execute bit for owner, group or others: a saved installer cannot be started by
            // accident.
            QCOMPARE(read.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther),
                     QFileDevice::Permissions());
        }
        // Only the right sum fills savedInFolder(): for /good/ both sides are false, for the other
        // rows both are true.
        QCOMPARE(dialog.savedInFolder().isEmpty(), path != "/good/");
        QCOMPARE(dialog.findChild<QPushButton *>("openButton")->isVisibleTo(&dialog), path == "/good/");
        QVERIFY(dialog.size().contains(" MB / "));
        if (path == "/good/")
            shot(&dialog, "7-download-finished");
    }

    // Only a complete transfer with the status 200 is taken, written beside the target until it
    // is whole and tested: a redirect page, an empty answer or a file larger than any installer
    // left a file that looked like the installer.
    void transferChecks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("status");
        // The address of the last request tells whether a redirect was followed: /moved/ ends at
        // /good/, while /tohttp/ must stay at its own address.
        QTest::addColumn<QByteArray>("lastTarget");
        QTest::newRow("moved to https") << "/moved/" << "Download erfolgreich abgeschlossen." << QByteArray("/good/files/setup.exe");
        QTest::newRow("moved to http") << "/tohttp/" << "Download fehlgeschlagen (" << QByteArray("/tohttp/files/setup.exe");
        // A redirect without an address is a failure of the network library.
        QTest::newRow("redirect page") << "/redirectpage/" << "Download fehlgeschlagen ("
                                       << QByteArray("/redirectpage/files/setup.exe");
        QTest::newRow("no content") << "/nocontent/" << "Download fehlgeschlagen (Der Server antwortete mit dem Status 204"
                                    << QByteArray("/nocontent/files/setup.exe");
        QTest::newRow("announced past 1 GiB") << "/huge/" << "Download fehlgeschlagen (Die Datei ist größer"
                                              << QByteArray("/huge/files/setup.exe");
    }
    void transferChecks()
    {
        QFETCH(QString, path);
        QFETCH(QString, status);
        QFETCH(QByteArray, lastTarget);
        QTemporaryDir folder;
        // An earlier download the user agreed to replace stays until the new one is complete.
        QVERIFY(writeEarlierDownload(folder));
        Dialog dialog(folder.path());
        dialog.replace = true;
        dialog.show();
        checked(dialog, path);
        dialog.downloadFile();
        // Asked once and within the call, before the transfer starts.
        QCOMPARE(dialog.replaceQuestions, 1);
        // Waits for whatever end the transfer takes; the next line then compares it and prints the
        // actual status if it is another one.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.status().startsWith("Herunterladen von"), 10000);
        QVERIFY2(dialog.status().startsWith(status), qPrintable(dialog.status()));
        QCOMPARE(m_server.requests().last().target, lastTarget);
        // Hidden files are listed too, so a partial file left beside the target would show up
        // here.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList("setup.exe"));
        QFile file(folder.filePath("setup.exe"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // After success the new bytes, after any failure the three old ones.
        QCOMPARE(file.readAll(), status.startsWith("Download erfolgreich") ? installer : QByteArray("old"));
        // After a success there is nothing left to fetch and the button is off; after a failure it
        // is on, so that the user can try again.
        QVERIFY(dialog.findChild<QPushButton *>("downloadButton")->isEnabled() != status.startsWith("Download erfolgreich"));
    }

    // Names and addresses from the server that are never written or asked.
    void refusedDownload_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("parent folder") << "/dotdot/";
        QTest::newRow("hidden file") << "/hidden/";
        QTest::newRow("no name") << "/noname/";
        QTest::newRow("plain http") << "/http/";
    }
    void refusedDownload()
    {
        QFETCH(QString, path);
        QTemporaryDir folder;
        Dialog dialog(folder.path());
        // The dialog is not shown, so checked() waits for the signal.
        checked(dialog, path);
        const int requests = m_server.requests().size();
        dialog.downloadFile();
        // No waiting: the refusal is reported within downloadFile().
        QVERIFY(dialog.status().startsWith("Download fehlgeschlagen ("));
        QCOMPARE(m_server.requests().size(), requests);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // "../.bashrc" joined to the chosen folder would land in its parent, so the parent is
        // looked at as well.
        QCOMPARE(QDir(folder.path() + "/..").entryList({".bashrc"}, QDir::Hidden | QDir::Files), QStringList());
    }

    void existingFileKeptOnNo()
    {
        QTemporaryDir folder;
        QVERIFY(writeEarlierDownload(folder));
        Dialog dialog(folder.path());
        checked(dialog, "/good/");
        const int requests = m_server.requests().size();
        dialog.downloadFile();
        // replace is still false here, so the question is answered with no.
        QCOMPARE(dialog.replaceQuestions, 1);
        QCOMPARE(m_server.requests().size(), requests);
        QFile old(folder.filePath("setup.exe"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // A transfer that hangs midway: what arrived is on disk, and goes with the abort.
    void abort()
    {
        QTemporaryDir folder;
        Dialog dialog(folder.path());
        dialog.show();
        checked(dialog, "/partial/");
        dialog.downloadFile();
        // The bar counts bytes: /partial/ sends 40000 of the 100003 and then nothing more.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.findChild<QProgressBar *>("progressBar")->value(), 40000, 10000);
        // 40000 / 1048576 = 0.038, rounded to 0.04.
        QCOMPARE(dialog.size(), QString("0.04 MB / 0.10 MB (0.0 kB/s)"));
        // The macro evaluates the expression anew on each try, so each try asks a fresh QFileInfo
        // and no old size is kept.
        QTRY_VERIFY(QFileInfo(folder.filePath("setup.exe.part")).size() > 0);
        QVERIFY(!QFile::exists(folder.filePath("setup.exe")));
        shot(&dialog, "6-download-in-progress");
        dialog.findChild<QPushButton *>("cancelButton")->click();
        // The status, the removal of the partial file and the disabled button are all compared
        // without waiting, so the click has to do them itself.
        QCOMPARE(dialog.status(), QString("Abbruch durch Benutzer."));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!dialog.findChild<QPushButton *>("cancelButton")->isEnabled());
        // The button comes back by itself after a while, together with the offer, so that the
        // download can be started again.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<QPushButton *>("cancelButton")->isEnabled(), 30000);
        QCOMPARE(dialog.info(), QString("Eine neue Version von Plenvo ist verfügbar."));
    }

    void closingAborts()
    {
        QTemporaryDir folder;
        Dialog dialog(folder.path());
        dialog.show();
        checked(dialog, "/stall/");
        dialog.downloadFile();
        // The check is request 1 and the download request 2. Closing before the second has arrived
        // would not test a running transfer.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requests().size(), 2, 10000);
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Whole bytes per second first, then kB: 1500 bytes in a second show 1.0.
    void speed()
    {
        Dialog dialog{QString()};
        // The first measurement starts from 100 bytes, the second sees 1600 - 100 = 1500. Divided
        // as whole numbers, 1500 / 1024 gives 1, shown as 1.0, where a division with fractions
        // would show 1.5.
        dialog.updateDataReadProgress(100, 1024 * 1024);
        dialog.updateDownloadSpeed();
        dialog.updateDataReadProgress(1600, 1024 * 1024);
        dialog.updateDownloadSpeed();
        dialog.updateDataReadProgress(1600, 1024 * 1024);
        QCOMPARE(dialog.size(), QString("0.00 MB / 1.00 MB (1.0 kB/s)"));
    }

private:
    // Runs one check and returns when its result is in. The path has to offer a newer version,
    // since a visible dialog is waited for by that very text; a hidden one is waited for by its
    // signal.
    void checked(Dialog &dialog, const QString &path)
    {
        QSignalSpy spy(&dialog, &KvUpdateDialog::updateAvailable);
        dialog.setUrlTemplate(m_server.baseUrl() + path + "index.php?%1%2%3");
        emit dialog.triggerCheck();
        if (dialog.isVisible())
            QTRY_VERIFY_WITH_TIMEOUT(dialog.info().startsWith("Eine neue"), 10000);
        else
            QVERIFY(spy.wait(10000));
    }

    HttpResponse answer(const HttpRequest &request)
    {
        const QByteArray target = request.target;
        // Takes everything up to the second slash: in /good/files/setup.exe that slash is at 5, so
        // the first 6 characters give "/good/". Without a second slash the result is empty and the
        // last branch answers.
        const QByteArray folder = target.mid(0, target.indexOf('/', 1) + 1);
        HttpResponse response;
        const QByteArray base = m_server.baseUrl().toUtf8();
        // Stands before the general check reply, which would otherwise answer with 200.
        if (folder == "/movedcheck/" && target.contains("index.php")) {
            response.status = 302;
            response.reason = "Found";
            response.headers.append({"Location", base + "/newer/index.php"});
            return response;
        }
        // A folder not named below gets the plain offer of 2.2.4, so a download scenario needs no
        // lines here unless its reply differs.
        if (target.contains("index.php")) {
            QByteArray version = folder == "/current/" ? "2.2.3" : "2.2.4";
            // The scenario's folder is kept in the download address, so the later file request
            // leads back to the same scenario.
            QByteArray download = m_server.baseUrl().toUtf8() + folder + "files/";
            QByteArray name = "setup.exe";
            // Names that would leave the folder, hide the file or leave nothing to write to;
            // "%2E%2E" is ".." in percent encoding. /http/ keeps a good name and changes only the
            // scheme of the address.
            if (folder == "/dotdot/")
                name = "%2E%2E";
            else if (folder == "/hidden/")
                name = "../.bashrc";
            else if (folder == "/noname/")
                name = "";
            else if (folder == "/http/")
                download = "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()) + "/good/files/";
            // Upper case, although md5() gives lower case: the dialog has to compare the digits
            // without regard to case.
            QByteArray sum = "<checksum>" + md5(installer).toUpper() + "</checksum>";
            if (folder == "/wrongsum/")
                sum = "<checksum>" + md5("other") + "</checksum>";
            else if (folder == "/nosum/" || folder == "/redirectpage/" || folder == "/nocontent/")
                sum.clear();
            // The reply names the same page twice, on https under the test's language and on http
            // under xx, so shownStates() can tell which of them becomes a link.
            response.body = folder == "/broken/" ? QByteArray("<b>Server busy</b>")
                                                  : "<plenvo><windows><version>" + version + "</version><label>Plenvo "
                    + version + "</label><downloadURL>" + download + "</downloadURL><filename>" + name
                    + "</filename>" + sum + "<alternativeDownloadURL><" + m_language + ">https://127.0.0.1/other</"
                    + m_language + "><xx>http://127.0.0.1/other</xx></alternativeDownloadURL></windows></plenvo>";
            // The body still offers 2.2.4, so the 404 alone has to stop it.
            if (folder == "/missing/")
                response.status = 404;
            // No Location header. The comma keeps both assignments under the if.
            if (folder == "/checkpage/")
                response.status = 302, response.reason = "Found";
            if (folder == "/bigcheck/")
                response.body += "<!--" + QByteArray(64 * 1024, ' ') + "-->";
        } else if (folder == "/moved/") {
            response.status = 301;
            response.reason = "Moved Permanently";
            response.headers.append({"Location", base + "/good/files/setup.exe"});
        } else if (folder == "/tohttp/") {
            response.status = 302;
            response.reason = "Found";
            response.headers.append({"Location", "http://127.0.0.1:" + QByteArray::number(m_server.serverPort())
                                                     + "/good/files/setup.exe"});
        } else if (folder == "/redirectpage/") {
            // A redirect status with a page but no Location header, which gives the dialog nowhere
            // to go.
            response.status = 302;
            response.reason = "Found";
            response.body = "<html><body>Moved</body></html>";
        } else if (folder == "/nocontent/") {
            response.status = 204;
            response.reason = "No Content";
        } else if (folder == "/huge/") {
            // Two GiB announced, nothing sent: the refusal comes before any byte.
            response.source = [](qint64, int maximum) { return QByteArray(maximum, 'x'); };
            // Widened before the shift: 2 << 30 is 2147483648, one more than a 32-bit int can
            // hold.
            response.bodySize = qint64(2) << 30;
            response.stallAfter = 0;
        } else if (folder == "/stall/") {
            response.stall = true;
        } else if (folder == "/partial/") {
            response.body = installer;
            // Fewer than the 100003 bytes of the body, so the transfer can never complete.
            response.stallAfter = 40000;
            // Qt reports progress at most every 100 ms: the pieces come slower.
            response.pieceDelay = 150;
        } else if (folder == "/gone/") {
            response.status = 404;
            response.reason = "Not Found";
        } else {
            // /good/, /wrongsum/ and /nosum/ all get the same intact file; they differ only in the
            // sum sent with the check.
            response.body = installer;
        }
        return response;
    }

    HttpsServer m_server;
    // Has to be the same as Pv::language in initTestCase().
    QByteArray m_language = "de";
};

PV_TEST_MAIN(TestUpdateDialog)
#include "tst_updatedialog.moc"
