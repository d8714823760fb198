#pragma once

#include <QDialog>

class QPushButton;
class QUrl;
class QWebView;

// A window that shows one page of the update server (the changelog or an announcement). The
// page is a document, not a program: scripts and plug-ins are off, the view itself only goes to
// https addresses, and a link the user clicks opens in the system browser instead.
class KvWebPageWindow : public QDialog
{
    Q_OBJECT
public:
    KvWebPageWindow(const QString &name, QWidget *parent);

    // Whether an address may be shown in such a window.
    static bool isAllowedPage(const QUrl &url);
    // Loads the page; false, and nothing asked, when the address is not allowed.
    bool load(const QUrl &url);

    QWebView *view() const { return m_view; }
    QPushButton *closeButton() const { return m_closeButton; }

private:
    QWebView *m_view = nullptr;
    QPushButton *m_closeButton = nullptr;
};
