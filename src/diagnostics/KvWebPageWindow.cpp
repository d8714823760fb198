#include "KvWebPageWindow.h"

#include "PvUrls.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace {

bool hasScheme(const QUrl &url, const char *scheme)
{
    return url.scheme().compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0;
}

// Loads of the view stay on https; what the user follows (a link, a form) goes to the system
// browser when it is a web address, and nowhere else: a file or program address is never
// handed on.
class Page : public QWebPage
{
public:
    using QWebPage::QWebPage;

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override
    {
        const QUrl url = request.url();
        if (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted
            || type == NavigationTypeFormResubmitted) {
            if ((hasScheme(url, "https") || hasScheme(url, "http")) && !url.host().isEmpty())
                QDesktopServices::openUrl(url);
            return false;
        }
        if (!KvWebPageWindow::isAllowedPage(url)) {
            qWarning() << "Refused to show the page" << url.toString(QUrl::RemoveUserInfo);
            return false;
        }
        return QWebPage::acceptNavigationRequest(frame, request, type);
    }
};

// Everything the page itself fetches (pictures, style sheets, frames) comes from a checked peer
// too: a plain http address would let anyone on the way put content into the page. Data
// addresses and about:blank are local.
class HttpsOnlyManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override
    {
        const QUrl url = request.url();
        if (Pv::isHttpsAddress(url) || hasScheme(url, "data") || url == QUrl(QStringLiteral("about:blank")))
            return QNetworkAccessManager::createRequest(operation, request, outgoingData);
        qWarning() << "Refused to load" << url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery) << "into a page";
        // An address without a scheme: the manager answers it with an error reply of its own.
        return QNetworkAccessManager::createRequest(operation, QNetworkRequest(QUrl()), nullptr);
    }
};

} // namespace

KvWebPageWindow::KvWebPageWindow(const QString &name, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(600, 400);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebView(this);
    auto *page = new Page(m_view);
    page->setNetworkAccessManager(new HttpsOnlyManager(page));
    QWebSettings *settings = page->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    m_view->setPage(page);
    layout->addWidget(m_view);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    layout->addWidget(line);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(10, 5, 10, 5);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_closeButton = new QPushButton(tr("Schließen"), this);
    m_closeButton->setAutoDefault(false);
    row->addWidget(m_closeButton);
    layout->addLayout(row);
}

bool KvWebPageWindow::isAllowedPage(const QUrl &url)
{
    // about:blank is where a view starts; everything else comes from a peer Qt has checked.
    if (url.isEmpty() || url == QUrl(QStringLiteral("about:blank")))
        return true;
    return Pv::isHttpsAddress(url);
}

bool KvWebPageWindow::load(const QUrl &url)
{
    if (url.isEmpty() || !isAllowedPage(url))
        return false;
    m_view->load(url);
    return true;
}
