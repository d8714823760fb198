/*
 * Tests the web pages KvUpdateDialog opens from a check reply, the changelog and the announcement,
 * each in a KvWebPageWindow fed by a local HTTPS server. answer() serves the reply, both pages and
 * a page of pictures; the reply's page addresses are https, except under /plain/. checked() shows
 * a dialog and waits for the offer of a newer version, after which the tests press the toggle
 * buttons and find the windows by object name. Links that leave a page end in m_browser, which
 * takes the system browser's place from initTestCase() to cleanupTestCase(). init() clears its
 * list and the server's requests before each test.
 */
#include "PvTest.h"

#include "KvUpdateDialog.h"
#include "KvWebPageWindow.h"
#include "PvHttpsServer.h"
#include "PvAnswers.h"
#include "PvProcessValues.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"
#include "PvUserOptions.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

using PvTest::HttpRequest;
using PvTest::HttpResponse;
using PvTest::HttpsServer;

namespace {

// The script would change the title to "script ran", so the title shows whether it was run. The
// links are blocks of 300 by 40 pixels, so that a click in their middle hits them for certain.
const QByteArray changelogPage =
    "<html><head><title>Changelog</title><script>document.title = 'script ran';</script></head>"
    "<body><h1>Neu in 2.2.4</h1>"
    "<p><a id=\"web\" href=\"https://example.invalid/more\" style=\"display:block; width:300px; height:40px\">Mehr</a></p>"
    "<p><a id=\"file\" href=\"file:///bin/sh\" style=\"display:block; width:300px; height:40px\">Programm</a></p>"
    "</body></html>";

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// Null means that no such window exists. A closed window is still found until it has been deleted,
// which is why tests wait for its QPointer to become null before they look again.
KvWebPageWindow *window(QWidget *dialog, const char *name)
{
    return dialog->findChild<KvWebPageWindow *>(QLatin1String(name));
}

} // namespace

// The main window's dialogs, asking the test server; a modal run shows the dialog until its
// check is done, notes whether the announcement opened, and closes it.
class ServerDialog : public KvUpdateDialog
{
public:
    ServerDialog(QWidget *parent, const QString &checkTemplate, QList<bool> *announced)
        : KvUpdateDialog(parent)
        , m_announced(announced)
    {
        setUrlTemplate(checkTemplate);
    }
    // Replaces the modal loop. qWaitFor() handles events while it waits, so the check and the
    // announcement go on as they would under the real exec().
    int exec() override
    {
        show();
        QLabel *info = findChild<QLabel *>(QStringLiteral("infoLabel"));
        QTest::qWaitFor([info] { return info->text().startsWith(QLatin1String("Eine neue")); }, 10000);
        // One entry for each run, so the length of the list also tells how many runs have
        // finished.
        m_announced->append(findChild<KvWebPageWindow *>(QStringLiteral("AnnounceDlg")) != nullptr);
        reject();
        return QDialog::Rejected;
    }

private:
    // Belongs to the test and collects over several dialogs, so it has to outlive them.
    QList<bool> *m_announced;
};

// Receives what the program hands to the system browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Called by its name through setUrlHandler(), so it has to stay a slot with a single QUrl
    // argument.
    void openUrl(const QUrl &url) { opened << url; }
};

class TestUpdateWebViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        PV_START_TRUSTED_OR_SKIP(m_server);
        // Older than the 2.2.4 in the server's reply, so each check here ends with an offer.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.2.3"));
        Pv::language = QStringLiteral("de");
        m_server.setHandler([this](const HttpRequest &request) { return answer(request, m_server.baseUrl()); });
        // The file scheme is caught too: a file link passed on by mistake shows up in the list and
        // starts nothing.
        for (const char *scheme : {"https", "http", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_browser, "openUrl");
    }
    void cleanupTestCase()
    {
        // The handlers point at a member of this object, so they are taken back before it goes.
        for (const char *scheme : {"https", "http", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    void init()
    {
        m_server.clearRequests();
        m_browser.opened.clear();
    }

    // The server's changelog page, shown as a document: no script runs in it, and a link leaves
    // the window for the system browser, a file address for nowhere.
    void changelogShowsTheServersPage()
    {
        KvUpdateDialog dialog(nullptr);
        // The reply forces its announcement. With the flag set that window stays closed, and the
        // changelog's request is the last one the server sees.
        dialog.setAnnouncementShownFlag(true);
        checked(dialog, "/pages/");
        QVERIFY(button(&dialog, "changelogButton")->isVisible());
        grabShot(&dialog, "3b-newer-version-with-pages.png");
        button(&dialog, "changelogButton")->click();
        KvWebPageWindow *changelog = window(&dialog, "ChangelogDlg");
        QVERIFY(changelog);
        QVERIFY(changelog->isVisible());
        QVERIFY(button(&dialog, "changelogButton")->isChecked());
        QVERIFY(changelog->width() >= 600 && changelog->height() >= 400);
        QWebView *view = changelog->view();
        // The page may already be there; waiting then for a loadFinished() that has passed would
        // run into the timeout.
        if (!view->page()->mainFrame()->toPlainText().contains("Neu in 2.2.4")) {
            QSignalSpy loaded(view, &QWebView::loadFinished);
            QVERIFY(loaded.wait(10000));
            QCOMPARE(loaded.at(0).at(0).toBool(), true);
        }
        QCOMPARE(m_server.requests().last().target, QByteArray("/pages/changelog.html"));
        QVERIFY(view->page()->mainFrame()->toPlainText().contains("Neu in 2.2.4"));
        // The title from the HTML, so the script has not run.
        QCOMPARE(view->title(), QString("Changelog"));
        QVERIFY(!view->page()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
        QVERIFY(!view->page()->settings()->testAttribute(QWebSettings::PluginsEnabled));

        const QUrl shown = view->url();
        for (const char *link : {"#web", "#file"}) {
            // The rectangle is in the page's coordinates, which are the view's own as long as
            // nothing is scrolled.
            const QRect place = view->page()->mainFrame()->findFirstElement(QLatin1String(link)).geometry();
            QVERIFY(place.isValid());
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, place.center());
        }
        // Both links were clicked, but only the https address may arrive.
        QTRY_COMPARE(m_browser.opened, QList<QUrl>{QUrl("https://example.invalid/more")});
        // Time for a late second address, as the file link was clicked last.
        QTest::qWait(200);
        QCOMPARE(m_browser.opened.size(), 1);
        // Neither click may lead the view itself away from the changelog.
        QCOMPARE(view->url(), shown);
        grabShot(changelog, "changelog.png");
    }

    // The button opens and closes its window; the window's own close (title bar or its button)
    // unchecks it.
    void buttonsFollowTheirWindows()
    {
        KvUpdateDialog dialog(nullptr);
        dialog.setAnnouncementShownFlag(true);
        checked(dialog, "/pages/");
        QPushButton *changelogButton = button(&dialog, "changelogButton");
        changelogButton->click();
        // A QPointer becomes null when its window is deleted, so the test can follow the window
        // past its closing.
        QPointer<KvWebPageWindow> first = window(&dialog, "ChangelogDlg");
        QVERIFY(first);
        changelogButton->click();
        // The button changes at once, while the window is deleted a little later, hence the try in
        // the next line.
        QVERIFY(!changelogButton->isChecked());
        QTRY_VERIFY(!first);

        changelogButton->click();
        QPointer<KvWebPageWindow> second = window(&dialog, "ChangelogDlg");
        QVERIFY(second && changelogButton->isChecked());
        second->close(); // what the title bar's close button does
        QVERIFY(!changelogButton->isChecked());
        QTRY_VERIFY(!second);
        // After a close from outside, one click has to open the window again. If the button had
        // stayed checked, this click would only uncheck it.
        changelogButton->click();
        QVERIFY(window(&dialog, "ChangelogDlg"));
        QVERIFY(changelogButton->isChecked());

        QPushButton *newsButton = button(&dialog, "newsButton");
        QVERIFY(newsButton->isVisible());
        newsButton->click();
        QPointer<KvWebPageWindow> news = window(&dialog, "AnnounceDlg");
        QVERIFY(news && newsButton->isChecked());
        // The window's own button has to have the same effect on the toggle as the title bar's.
        news->closeButton()->click();
        QVERIFY(!newsButton->isChecked());
        QTRY_VERIFY(!news);
    }

    // Opened by the server once in a program run: the flag goes from dialog to dialog, as the
    // main window hands it on.
    void forcedAnnouncementOncePerRun()
    {
        // Plays the main window's part: taken from one dialog, handed to the next.
        bool shownInRun = false;
        {
            KvUpdateDialog dialog(nullptr);
            dialog.setAnnouncementShownFlag(shownInRun);
            QSignalSpy spy(&dialog, &KvUpdateDialog::announcementShown);
            checked(dialog, "/pages/");
            QPointer<KvWebPageWindow> news = window(&dialog, "AnnounceDlg");
            QVERIFY(news && news->isVisible());
            QVERIFY(button(&dialog, "newsButton")->isChecked());
            QCOMPARE(spy.count(), 1);
            shownInRun = dialog.announcementShownFlag();
            news->close();
            // Without this wait the closed window could still be found below and pass for a new
            // one.
            QTRY_VERIFY(!news);
            checked(dialog, "/pages/");
            // The same forced announcement comes with the second check of this dialog, and is not
            // opened again.
            QVERIFY(!window(&dialog, "AnnounceDlg"));
            QCOMPARE(spy.count(), 1);
        }
        QVERIFY(shownInRun);
        KvUpdateDialog later(nullptr);
        later.setAnnouncementShownFlag(shownInRun);
        checked(later, "/pages/");
        // Showing a dialog can open an announcement that is still due, so this pair makes sure
        // that none is.
        later.hide();
        later.show();
        QVERIFY(!window(&later, "AnnounceDlg"));
    }

    // The automatic check's dialog is hidden when the reply comes; the announcement opens when
    // it is shown.
    void forcedAnnouncementWhenShownLater()
    {
        KvUpdateDialog dialog(nullptr);
        QSignalSpy result(&dialog, &KvUpdateDialog::updateAvailable);
        QSignalSpy shown(&dialog, &KvUpdateDialog::announcementShown);
        dialog.setUrlTemplate(m_server.baseUrl() + "/pages/index.php?%1%2%3");
        emit dialog.triggerCheck();
        QVERIFY(result.wait(10000));
        QCOMPARE(result.at(0).at(0).toBool(), true);
        // The reply is in, but a hidden dialog opens nothing and does not count the announcement
        // as shown.
        QVERIFY(!window(&dialog, "AnnounceDlg"));
        QCOMPARE(shown.count(), 0);
        dialog.show();
        // Looked up without waiting: show() itself opens the window.
        QVERIFY(window(&dialog, "AnnounceDlg"));
        QCOMPARE(shown.count(), 1);
        QVERIFY(button(&dialog, "newsButton")->isChecked());
    }

    // The automatic check's dialog opens the announcement when the user takes the offer; the
    // manual check later in the run does not open it again.
    void forcedAnnouncementOnceThroughTheMainWindow()
    {
        PvTest::TemporarySettings settings;
        Pv::showSplash = false;
        PvMainWindow *mainWindow = nullptr;
        QVERIFY(PvTest::startMainWindow(mainWindow));
        QList<bool> announced;
        const QString checkTemplate = m_server.baseUrl() + "/pages/index.php?%1%2%3";
        // The lambda holds checkTemplate and announced by reference, so the factory has to be
        // taken back before this function returns.
        KvUpdateDialog::setFactory([&](QWidget *parent) { return new ServerDialog(parent, checkTemplate, &announced); });
        Pv::autoUpdateCheck = true;
        Pv::updateAutoCheckOption = 1;
        // A null date, so no earlier check is on record.
        Pv::updateLastCheckOption = QDateTime();
        {
            PvTest::Answers answers;
            // Accepts the offer of the automatic check, which then runs the dialog through
            // ServerDialog::exec().
            answers.box(QMessageBox::Yes);
            mainWindow->autoCheckUpdate();
            QTRY_COMPARE_WITH_TIMEOUT(announced.size(), 1, 10000);
            QVERIFY(answers.allTaken());
        }
        // The first dialog has to be gone before the manual check, so that the flag really passes
        // through the main window to a new one.
        QTRY_VERIFY(!mainWindow->updateDialog());
        mainWindow->helpCheckUpdate();
        KvUpdateDialog::setFactory(KvUpdateDialog::Factory());
        Pv::autoUpdateCheck = false;
        PvTest::closeMainWindow(mainWindow);
        // Opened in the automatic check's run, not in the manual one after it.
        QCOMPARE(announced, (QList<bool>{true, false}));
    }

    // Pages that are not on https, or whose server Qt does not trust, are not shown.
    void refusedPages()
    {
        KvUpdateDialog dialog(nullptr);
        QSignalSpy shown(&dialog, &KvUpdateDialog::announcementShown);
        // The announcement flag is left unset here, so the forced page would open if its http
        // address were accepted.
        checked(dialog, "/plain/");
        const int requests = m_server.requests().size();
        QVERIFY(!button(&dialog, "changelogButton")->isVisible());
        // The slots are called directly, because a hidden button alone would not show that they
        // refuse the address.
        dialog.toggleChangelog();
        dialog.showAnnouncement();
        QVERIFY(!window(&dialog, "ChangelogDlg"));
        QVERIFY(!window(&dialog, "AnnounceDlg"));
        QVERIFY(!button(&dialog, "newsButton")->isChecked());
        QCOMPARE(shown.count(), 0);
        // Gives a stray request time to reach the server before the count is compared.
        QTest::qWait(200);
        QCOMPARE(m_server.requests().size(), requests);

        KvWebPageWindow page(QStringLiteral("ChangelogDlg"), nullptr);
        // A refused scheme is turned down by load() itself, before anything is fetched.
        QVERIFY(!page.load(QUrl(m_server.baseUrl().replace("https:", "http:") + "/pages/changelog.html")));
        QVERIFY(!page.load(QUrl("file:///etc/passwd")));

        HttpsServer stranger;
        QVERIFY(stranger.start(HttpsServer::makeCertificate()));
        stranger.setHandler([this](const HttpRequest &request) { return answer(request, m_server.baseUrl()); });
        QSignalSpy loaded(page.view(), &QWebView::loadFinished);
        // load() accepts this address, as its scheme is right; the certificate is only judged
        // during the connection, so the failure comes with loadFinished().
        QVERIFY(page.load(QUrl(stranger.baseUrl() + "/pages/changelog.html")));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(loaded.at(0).at(0).toBool(), false);
        QVERIFY(stranger.requests().isEmpty());
        QVERIFY(!page.view()->page()->mainFrame()->toPlainText().contains("Neu in 2.2.4"));
    }

    // The https page's pictures were fetched over plain http, open to anyone on the way.
    void picturesOnlyOverHttps()
    {
        QTcpServer plain;
        // Port 0 lets the system pick a free one.
        QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
        int plainConnections = 0;
        connect(&plain, &QTcpServer::newConnection, this, [&] {
            ++plainConnections;
            // Each connection is counted and closed at once, so that an unanswered picture does
            // not hold up the page.
            delete plain.nextPendingConnection();
        });
        // answer() writes the port into the page, so it has to be set before the page is loaded.
        m_plainPort = plain.serverPort();
        KvWebPageWindow page(QStringLiteral("ChangelogDlg"), nullptr);
        page.show();
        QSignalSpy loaded(page.view(), &QWebView::loadFinished);
        QVERIFY(page.load(QUrl(m_server.baseUrl() + "/pages/pictures.html")));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(loaded.at(0).at(0).toBool(), true);
        // The https picture has to be fetched. Otherwise zero plain connections could also mean
        // that no pictures are loaded at all.
        QTRY_VERIFY(std::any_of(m_server.requests().cbegin(), m_server.requests().cend(),
                                [](const HttpRequest &r) { return r.target == "/pages/blue.png"; }));
        QTest::qWait(300);
        QCOMPARE(plainConnections, 0);
        // The data picture is local and shows.
        QCOMPARE(page.view()->page()->mainFrame()->findFirstElement("#inline").geometry().width(), 4);
    }

private:
    void checked(KvUpdateDialog &dialog, const QString &path)
    {
        // Shown before the check, so a forced announcement opens as soon as the reply is read.
        dialog.show();
        dialog.setUrlTemplate(m_server.baseUrl() + path + "index.php?%1%2%3");
        emit dialog.triggerCheck();
        QLabel *info = dialog.findChild<QLabel *>(QStringLiteral("infoLabel"));
        QTRY_VERIFY_WITH_TIMEOUT(info->text().startsWith("Eine neue"), 10000);
    }

    void grabShot(QWidget *widget, const char *name)
    {
        // Does nothing unless the variable is set; unlike the other test's shot(), it expects the
        // name with its ending.
        const QByteArray folder = qgetenv("PV_SHOTS_DIR");
        if (!folder.isEmpty())
            widget->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name));
    }

    HttpResponse answer(const HttpRequest &request, const QString &base)
    {
        const QByteArray target = request.target;
        HttpResponse response;
        if (target == "/pages/pictures.html") {
            response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
            response.body = "<html><body><img id=\"plain\" src=\"http://127.0.0.1:" + QByteArray::number(m_plainPort)
                + "/red.png\"><img id=\"checked\" src=\"" + base.toUtf8() + "/pages/blue.png\">"
                "<img id=\"inline\" src=\"data:image/png;base64," + pngOfFour() + "\"></body></html>";
            return response;
        }
        if (target == "/pages/blue.png") {
            response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("image/png")));
            response.body = QByteArray::fromBase64(pngOfFour());
            return response;
        }
        if (target == "/pages/changelog.html" || target == "/pages/news.html") {
            // The charset is named because the announcement's text has an umlaut in UTF-8.
            response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
            response.body = target.endsWith("news.html")
                ? QByteArray("<html><body><h1>Ankündigung</h1><p>Wartung am Samstag.</p></body></html>")
                : changelogPage;
            return response;
        }
        // The pages are matched by their full path above, so what is left and is no check gets a
        // 404.
        if (!target.contains("index.php")) {
            response.status = 404;
            response.reason = "Not Found";
            return response;
        }
        // Both page addresses lead to /pages/ whatever folder the check used; for /plain/ only the
        // scheme changes.
        QByteArray pages = base.toUtf8() + "/pages/";
        if (target.startsWith("/plain/"))
            pages.replace("https:", "http:");
        // latestVersion is older than the installed 2.2.3, and the tests still expect the offer,
        // so it must not override version.
        response.body = "<plenvo><windows><version>2.2.4</version><latestVersion>1.9</latestVersion>"
                        "<label>Plenvo 2.2.4</label><changelog><de>" + pages + "changelog.html</de></changelog>"
                        "<announcement force=\"1\"><de>" + pages + "news.html</de></announcement>"
                        "</windows></plenvo>";
        return response;
    }

    // A 4 × 4 picture as base64 PNG.
    static QByteArray pngOfFour()
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // Base64 is what the data address in the page needs; for blue.png, answer() decodes it
        // again.
        return data.toBase64();
    }

    HttpsServer m_server;
    Browser m_browser;
    // Zero until picturesOnlyOverHttps() enters the port of its plain server.
    quint16 m_plainPort = 0;
};

PV_TEST_MAIN(TestUpdateWebViews)
#include "tst_updatewebviews.moc"
