/*
 * Runs the HTTP uploader against a local HTTPS server and checks both sides: the signals and error
 * texts the uploader gives, and the requests the server recorded. The usual path is a query that
 * asks for the upload address, then a multipart POST to that address; most upload tests skip the
 * query and pass the address to the constructor. One server serves the whole class, and each test
 * or row installs its own handler for the answer. Refusals are proven by an empty or unchanged
 * request list, not by the error alone.
 */
#include "PvTest.h"

#include "HTTP_uploader.h"
#include "PvHttpsServer.h"
#include "Upload_content.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using PvTest::HttpRequest;
using PvTest::HttpResponse;
using PvTest::HttpsServer;

namespace {

const QByteArray CRLF = "\r\n";

// Builds what stands between two boundary lines for a plain value: two header lines, a blank line,
// the value and a closing line break. The boundary lines themselves are added by the caller.
QByteArray textPart(const QByteArray &name, const QByteArray &value)
{
    return "Content-Disposition: form-data; name=\"" + name + "\"" + CRLF + "Content-Type: octet-stream"
        + CRLF + CRLF + value + CRLF;
}

// Differs from textPart() by the file name and the transfer encoding line. The data goes in
// unchanged, so NUL bytes and line breaks survive.
QByteArray filePart(const QByteArray &name, const QByteArray &fileName, const QByteArray &data)
{
    return "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"" + fileName + "\"" + CRLF
        + "Content-Type: octet-stream" + CRLF + "Content-Transfer-Encoding: binary" + CRLF + CRLF + data
        + CRLF;
}

// With an empty reason this is just the fixed beginning of the message, which some tests use with
// startsWith() where the rest is the library's wording.
QString failureText(const QString &reason)
{
    return QStringLiteral("Die Dateien wurden nicht an den Server übermittelt. \r\nFehlermeldung: ") + reason;
}

} // namespace

class TestHttpUploader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Started once for all tests, since only the handler and the recorded requests differ
        // between them.
        PV_START_TRUSTED_OR_SKIP(m_server);
        QCoreApplication::setApplicationName(QStringLiteral("Plenvo"));
    }

    void init()
    {
        // Request counts below are absolute, so what an earlier row sent must not be left in the
        // list.
        m_server.clearRequests();
        // Some handlers capture locals of their test function by reference. Replacing the handler
        // here keeps it from being called in a later row, when those locals are gone.
        m_server.setHandler({});
    }

    // The query is an empty POST; only an https address on the server's own host and port is
    // taken from its answer, and no other address ever gets an upload.
    void queryAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("valid");
        // The body is filled up with blanks to this size; 0 leaves it as it is.
        QTest::addColumn<int>("padTo");
        // In the answers %1 becomes the server's base address and %2 its port. The line break at
        // the end shows that the address is trimmed before use.
        QTest::newRow("address on the server") << 200 << "%1/upload.php\n" << true << 0;
        QTest::newRow("foreign host") << 200 << "https://logs.example.org/upload.php" << false << 0;
        // Same host as the server, so only the port comparison can refuse it.
        QTest::newRow("other port") << 200 << "https://127.0.0.1:1/upload.php" << false << 0;
        // Host and port are the server's own here, which leaves the scheme as the only reason to
        // refuse.
        QTest::newRow("plain http") << 200 << "http://127.0.0.1:%2/upload.php" << false << 0;
        QTest::newRow("no address") << 200 << "" << false << 0;
        // The body holds a good address, so the refusal must come from the status.
        QTest::newRow("not found") << 404 << "%1/upload.php" << false << 0;
        // Any answer was read whole, at any size, and a redirect page counted as the address.
        QTest::newRow("answer of 64 KiB") << 200 << "%1/upload.php" << true << 64 * 1024;
        // One byte more than the row above: 65537 instead of 65536. The two rows together pin the
        // limit exactly.
        QTest::newRow("answer past 64 KiB") << 200 << "%1/upload.php" << false << 64 * 1024 + 1;
        QTest::newRow("answer of 8 MiB") << 200 << "%1/upload.php" << false << 8 * 1024 * 1024;
        QTest::newRow("redirect page") << 302 << "%1/upload.php" << false << 0;
    }

    void queryAnswer()
    {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(bool, valid);
        QFETCH(int, padTo);
        // For the first row this gives the base address followed by "/upload.php" and a line
        // break; the port is filled in only where %2 occurs.
        const QString address = QString(answer).replace("%1", m_server.baseUrl())
                                    .replace("%2", QString::number(m_server.serverPort()));
        m_server.setHandler([&](const HttpRequest &) {
            HttpResponse response;
            response.status = status;
            response.reason = status == 200 ? "OK" : status == 302 ? "Found" : "Not Found";
            response.body = address.toUtf8();
            // Pads to exactly padTo bytes in all. The blanks vanish in trimming, so the address
            // stays good and only the size of the answer differs.
            if (padTo > 0)
                response.body += QByteArray(padTo - response.body.size(), ' ');
            return response;
        });
        // Braces are needed: with round brackets the line would declare a function instead of an
        // object.
        HTTP_uploader uploader{QString()};
        QSignalSpy query(&uploader, &Uploader_interface::query_successful);
        uploader.query_upload_url(m_server.baseUrl() + "/query_url.php");
        QVERIFY(query.wait(10000));
        QCOMPARE(query.count(), 1);
        // The signal comes for a refused answer too; its argument tells whether an address was
        // accepted.
        QCOMPARE(query.at(0).at(0).toBool(), valid);

        // A single request also shows that the query was not repeated, not even for the 302
        // answer.
        QCOMPARE(m_server.requests().size(), 1);
        const HttpRequest request = m_server.requests().at(0);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/query_url.php"));
        QCOMPARE(request.body, QByteArray());
        if (valid) {
            // The uploader keeps the address without surrounding white space, hence the trimmed()
            // on the expected side.
            QCOMPARE(uploader.url_string(), address.trimmed());
            return;
        }
        QVERIFY(!uploader.error_string().isEmpty());
        // The library puts the reason phrase into its error text, so the phrase set in the handler
        // is looked for rather than the full wording.
        if (status == 404)
            QVERIFY2(uploader.error_string().contains("Not Found"), qPrintable(uploader.error_string()));

        // Started all the same, it sends nothing.
        QSignalSpy failed(&uploader, &Uploader_interface::upload_failed);
        uploader.start_file_upload();
        QVERIFY(failed.wait(5000));
        // A wrongly sent upload would need a moment to reach the server. The one request counted
        // afterwards is the query from above.
        QTest::qWait(200);
        QCOMPARE(m_server.requests().size(), 1);
    }

    void queryOverPlainHttpIsRefused()
    {
        HTTP_uploader uploader{QString()};
        QSignalSpy query(&uploader, &Uploader_interface::query_successful);
        // The port is the real server's, so a request sent in spite of the scheme would have
        // somewhere to arrive.
        uploader.query_upload_url(QStringLiteral("http://127.0.0.1:%1/query_url.php").arg(m_server.serverPort()));
        QVERIFY(query.wait(5000));
        QCOMPARE(query.at(0).at(0).toBool(), false);
        // Gives a stray connection time to show up before the list is taken as empty.
        QTest::qWait(200);
        QVERIFY(m_server.requests().isEmpty());
    }

    // The server's first character after simplification decides; an HTTP error is a network
    // failure with the library's text.
    void replyCode_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("lastError");
        QTest::newRow("0") << 200 << QByteArray("0") << true << QString();
        // Simplified, this is "0 Upload successful", whose first character is 0.
        QTest::newRow("0 with blanks") << 200 << QByteArray("\n 0 Upload successful") << true << QString();
        // The leading blank goes first, then 3 selects its own error text; what follows the digit
        // is ignored.
        QTest::newRow("blank 3 and text") << 200 << QByteArray(" 3 x") << false << "Illegal File upload";
        // A digit alone is not enough: 9 has no text of its own and falls back to the general one.
        QTest::newRow("digit without text") << 200 << QByteArray("9") << false << "Unknown Error";
        QTest::newRow("no digit") << 200 << QByteArray("x") << false << "Unknown Error";
        QTest::newRow("empty") << 200 << QByteArray() << false << "Unknown Error";
        // The body says success, yet the status wins. The last column stays empty because this row
        // is checked in its own branch, by parts of the message.
        QTest::newRow("404") << 404 << QByteArray("0") << false << QString();
    }

    void replyCode()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, success);
        QFETCH(QString, lastError);
        m_server.setHandler([&](const HttpRequest &) {
            HttpResponse response;
            response.status = status;
            response.reason = status == 200 ? "OK" : "Not Found";
            response.body = reply;
            return response;
        });
        // With the address given here, no query has to come first.
        HTTP_uploader uploader(m_server.baseUrl() + "/upload.php");
        QSignalSpy succeeded(&uploader, &Uploader_interface::upload_successful);
        QSignalSpy failed(&uploader, &Uploader_interface::upload_failed);
        // Which of the other two signals comes depends on the row, so the wait is on the one that
        // comes in both cases.
        QSignalSpy finished(&uploader, &Uploader_interface::finished);
        uploader.start_file_upload();
        QVERIFY(finished.wait(10000));
        QCOMPARE(uploader.was_successful(), success);
        // Success and failure exclude each other, and neither may be reported twice.
        QCOMPARE(succeeded.count() + failed.count(), 1);
        if (success) {
            QCOMPARE(succeeded.at(0).at(0).toString(),
                     QStringLiteral("Die Dateien wurden erfolgreich an den Server übermittelt."));
            return;
        }
        QCOMPARE(failed.count(), 1);
        if (status == 404) {
            // Only the fixed beginning and the reason phrase are compared, as the words between
            // them belong to the library.
            QVERIFY2(failed.at(0).at(0).toString().startsWith(failureText("")),
                     qPrintable(failed.at(0).at(0).toString()));
            QVERIFY(failed.at(0).at(0).toString().contains("Not Found"));
        } else {
            QCOMPARE(uploader.error_string(), lastError);
            QCOMPARE(failed.at(0).at(0).toString(), failureText(lastError));
        }
    }

    // What the server receives: the request line, the multipart headers and every byte of the
    // body, with the file part first and the application's text part after it.
    void uploadSendsExactBody()
    {
        QTemporaryDir dir;
        // The length is passed because the NUL inside would otherwise end the data after 9 bytes.
        // Of the 20 bytes the last is the literal's own closing NUL, so the file holds a NUL at
        // its end as well.
        QByteArray data("log\r\nline\0with nul\n", 20);
        {
            // The block closes the file, and so flushes it, before the uploader reads it.
            QFile file(dir.filePath("Plenvo-Logs.kvp"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(data);
        }
        m_server.setHandler([](const HttpRequest &) {
            HttpResponse response;
            response.body = "0";
            return response;
        });
        HTTP_uploader uploader(m_server.baseUrl() + "/upload.php");
        // This value becomes the "application" text part; it is not added through add_content().
        uploader.set_application_name(QStringLiteral("Plenvo"));
        uploader.add_content(new Upload_content{"file", Upload_content::File, dir.filePath("Plenvo-Logs.kvp")});
        QSignalSpy finished(&uploader, &Uploader_interface::finished);
        uploader.start_file_upload();
        QVERIFY(finished.wait(10000));
        QVERIFY(uploader.was_successful());

        QCOMPARE(m_server.requests().size(), 1);
        const HttpRequest request = m_server.requests().at(0);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/upload.php"));
        QCOMPARE(request.version, QByteArray("HTTP/1.1"));
        const QByteArray boundary = uploader.boundary().toLatin1();
        QVERIFY(QRegularExpression("^[0-9a-f]{128}$").match(QString::fromLatin1(boundary)).hasMatch());
        // A second uploader yields the same boundary, so it is not drawn anew for each object.
        QCOMPARE(HTTP_uploader(QString()).boundary(), uploader.boundary());
        QCOMPARE(request.header("Content-Type"), "multipart/form-data; boundary=" + boundary);
        // Exactly one length header may be sent; its value is compared with the body's size below.
        QCOMPARE(request.headerCount("Content-Length"), 1);
        // The file part ends in its own line break and a second one follows as separator, so a
        // blank line precedes the next boundary. After the text part there is no separator: the
        // closing boundary with its two trailing dashes follows at once and ends the body without
        // a line break.
        const QByteArray expected = "--" + boundary + CRLF + filePart("file", "Plenvo-Logs.kvp", data) + CRLF
            + "--" + boundary + CRLF + textPart("application", "Plenvo") + "--" + boundary + "--";
        QCOMPARE(request.body, expected);
        QCOMPARE(request.header("Content-Length"), QByteArray::number(expected.size()));
    }

    // A file that is gone leaves only the text part, which is not the list's first entry.
    void missingFileLeavesTheTextPart()
    {
        QTemporaryDir dir;
        m_server.setHandler([](const HttpRequest &) {
            HttpResponse response;
            response.body = "0";
            return response;
        });
        HTTP_uploader uploader(m_server.baseUrl() + "/upload.php");
        uploader.set_application_name(QStringLiteral("Plenvo"));
        uploader.add_content(new Upload_content{"file", Upload_content::File, dir.filePath("gone.kvp")});
        QSignalSpy finished(&uploader, &Uploader_interface::finished);
        // Both messages must be announced before the upload starts. An announced message that does
        // not come fails the test, so the two are required and not merely tolerated.
        QTest::ignoreMessage(QtCriticalMsg, qPrintable("The given File " + dir.filePath("gone.kvp") + " doesn't exist"));
        QTest::ignoreMessage(QtCriticalMsg, qPrintable("Can't open the File: " + dir.filePath("gone.kvp")));
        uploader.start_file_upload();
        QVERIFY(finished.wait(10000));
        const QByteArray boundary = uploader.boundary().toLatin1();
        QCOMPARE(m_server.requests().size(), 1);
        // The body starts with the separator that a part gets when it is not the first in the
        // list. It is written although the file before it contributed nothing, so there is no
        // boundary line ahead of it.
        QCOMPARE(m_server.requests().at(0).body,
                 CRLF + "--" + boundary + CRLF + textPart("application", "Plenvo") + "--" + boundary + "--");
    }

    void stallTimesOut()
    {
        m_server.setHandler([](const HttpRequest &) {
            HttpResponse response;
            // Makes the server take the request without completing an answer, so that only the
            // uploader's own timer can end the transfer.
            response.stall = true;
            return response;
        });
        HTTP_uploader uploader(m_server.baseUrl() + "/upload.php");
        QSignalSpy failed(&uploader, &Uploader_interface::upload_failed);
        uploader.start_file_upload();
        // What was scheduled, not how fast this machine gets there.
        QTimer *timeout = uploader.timeoutTimer();
        // Looked at right after the start, without running the event loop, so the timer has to be
        // running when start_file_upload() returns.
        QVERIFY(timeout);
        QVERIFY(timeout->isActive());
        QVERIFY(timeout->isSingleShot());
        // The interval is in milliseconds, so five seconds.
        QCOMPARE(timeout->interval(), 5000);
        // Far longer than the timer's interval, so that a slow machine does not fail the test.
        QVERIFY(failed.wait(60000));
        // The request did arrive, so the failure comes from the missing answer and not from a
        // failed connection.
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(uploader.error_string(), QStringLiteral("Timeout - Could not reach the host."));
        QVERIFY(!uploader.was_successful());
        QVERIFY(failed.at(0).at(0).toString().startsWith(failureText("")));
    }

    // A server whose certificate the client does not trust gets no request at all.
    void untrustedCertificateIsRefused()
    {
        // A second server with a certificate made on the spot, which nothing in this test adds to
        // what the client trusts.
        HttpsServer stranger;
        QString error;
        QVERIFY2(stranger.start(HttpsServer::makeCertificate(&error), &error), qPrintable(error));
        // The answer would be a valid address on this server's own host and port. If the
        // connection were accepted the query would succeed, so a false result points to the
        // certificate.
        stranger.setHandler([&](const HttpRequest &) {
            HttpResponse response;
            response.body = (stranger.baseUrl() + "/upload.php").toUtf8();
            return response;
        });
        HTTP_uploader uploader{QString()};
        QSignalSpy query(&uploader, &Uploader_interface::query_successful);
        uploader.query_upload_url(stranger.baseUrl() + "/query_url.php");
        QVERIFY(query.wait(10000));
        QCOMPARE(query.at(0).at(0).toBool(), false);
        QVERIFY(!uploader.error_string().isEmpty());
        QVERIFY(stranger.requests().isEmpty());

        // Sets the address directly and so bypasses the failed query: the upload has to refuse the
        // certificate by itself.
        uploader.set_url(stranger.baseUrl() + "/upload.php");
        QSignalSpy failed(&uploader, &Uploader_interface::upload_failed);
        uploader.start_file_upload();
        QVERIFY(failed.wait(10000));
        QVERIFY(stranger.requests().isEmpty());
        // Shows that the client really reached this server, so the empty request list is not just
        // the result of no connection. The number of attempts is left open.
        QVERIFY(stranger.failedHandshakes() >= 1);
    }

private:
    // Shared by all tests of the class; init() clears its requests and handler before each row.
    HttpsServer m_server;
};

PV_TEST_MAIN(TestHttpUploader)
#include "tst_httpuploader.moc"
