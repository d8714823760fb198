#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

// The window that looks for a newer version of the program. Shown, it runs the check and shows
// the result; hidden (the automatic check after start-up), it only reports the result through
// updateAvailable(). So far it asks the server and reports no update: reading the server's reply,
// the download and the announcement pages are still to come.
class KvUpdateDialog : public QDialog
{
    Q_OBJECT
public:
    explicit KvUpdateDialog(QWidget *parent);
    ~KvUpdateDialog() override;

    // The dialogs the main window makes: this class, or what a test puts in its place.
    using Factory = std::function<KvUpdateDialog *(QWidget *parent)>;
    static KvUpdateDialog *create(QWidget *parent);
    static void setFactory(const Factory &factory);

    // The forced announcement was opened once in this run; the main window hands its own flag
    // to every new dialog.
    bool announcementShownFlag() const { return m_announcementShown; }
    void setAnnouncementShownFlag(bool shown) { m_announcementShown = shown; }

    // The check request's address: the template with processor type, operating system and the
    // major version (the part of the version before its first ".").
    static QString checkUrl(const QString &urlTemplate, const QString &version);

signals:
    void announcementShown();
    void updateAvailable(bool available, const QString version);
    // Starts the check.
    void triggerCheck();

public slots:
    void checkForUpdate();
    void httpFinishedCheck();

private:
    bool m_announcementShown = false;
    QString m_urlTemplate;
    QLabel *m_infoLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QPushButton *m_checkButton = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QNetworkReply *m_reply = nullptr;
};
