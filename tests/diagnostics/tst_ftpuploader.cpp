/*
 * Checks how an uploader reports the end of an FTP transfer whose reply is handed to it through
 * watch_reply(). Fake replies stand in for the network: they are finished by hand with a chosen
 * error, before or after the handover, and signal spies count what the uploader emits. A second
 * test covers aborting and starting.
 */
#include "PvTest.h"

#include "FTP_uploader.h"
#include "PvFinishedReply.h"

#include <QPointer>
#include <QSignalSpy>

class TestFtpUploader : public QObject
{
    Q_OBJECT
private slots:
    // The end of a handed transfer, reported once, and the reply released.
    void replyFinished_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("finishedBefore");
        QTest::addColumn<bool>("successful");
        QTest::newRow("no error") << int(QNetworkReply::NoError) << false << true;
        QTest::newRow("no error, finished before") << int(QNetworkReply::NoError) << true << true;
        QTest::newRow("refused") << int(QNetworkReply::ConnectionRefusedError) << false << false;
        QTest::newRow("not found, finished before") << int(QNetworkReply::ContentNotFoundError) << true << false;
    }
    void replyFinished()
    {
        QFETCH(int, error);
        QFETCH(bool, finishedBefore);
        QFETCH(bool, successful);
        FTP_uploader uploader;
        QSignalSpy succeeded(&uploader, &Uploader_interface::upload_successful);
        QSignalSpy failed(&uploader, &Uploader_interface::upload_failed);
        // The test never deletes the reply. The QPointer turns null once someone else does, which
        // is what the wait for !reply below relies on.
        QPointer<PvTest::FinishedReply> reply = new PvTest::FinishedReply;
        // Finished before the handover, the reply's end lies in the past, so the uploader cannot
        // rely on hearing of it later.
        if (finishedBefore)
            reply->finish(QNetworkReply::NetworkError(error), QStringLiteral("Nicht erreichbar"));
        uploader.watch_reply(reply);
        if (!finishedBefore)
            reply->finish(QNetworkReply::NetworkError(error), QStringLiteral("Nicht erreichbar"));
        QTRY_VERIFY(succeeded.count() + failed.count() == 1);
        QCOMPARE(uploader.was_successful(), successful);
        if (successful) {
            QCOMPARE(succeeded.at(0).at(0).toString(), QString("Die Dateien wurden erfolgreich an den Server übermittelt."));
        } else {
            // The reply's own text "Nicht erreichbar" must not show up here.
            QCOMPARE(uploader.error_string(), QString("Unknown Error"));
            QCOMPARE(failed.at(0).at(0).toString(),
                     QString("Die Dateien wurden nicht an den Server übermittelt. \r\nFehlermeldung: Unknown Error"));
        }
        QTRY_VERIFY(!reply);
        // Leaves time for a late second report, which the first count could not see.
        QTest::qWait(50);
        QCOMPARE(succeeded.count() + failed.count(), 1);
    }

    // Aborted, the transfer ends as a failure; started, the uploader sends nothing of its own.
    void abortAndStart()
    {
        FTP_uploader uploader;
        QSignalSpy failed(&uploader, &Uploader_interface::upload_failed);
        auto *reply = new PvTest::FinishedReply;
        uploader.watch_reply(reply);
        uploader.abort_current_upload();
        // Checked without running the event loop, so the failure has to be reported inside the
        // abort call itself.
        QCOMPARE(failed.count(), 1);
        QVERIFY(!uploader.was_successful());
        uploader.start_file_upload();
        // wait() counts only signals emitted while it runs, so this failure must arrive through
        // the event loop after start_file_upload() has returned.
        QVERIFY(failed.wait(5000));
        QVERIFY(!uploader.was_successful());
    }
};

PV_TEST_MAIN(TestFtpUploader)
#include "tst_ftpuploader.moc"
