#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QUrl>
#include <functional>

class QFile;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QTimer;
class KvWebPageWindow;

// The window that looks for a newer version of the program. Shown, it runs the check and shows
// the result; hidden (the automatic check after start-up), it only reports the result through
// updateAvailable(). It downloads the offered installer into a folder of the user's choice and
// tests it by its checksum; it never starts it. Everything goes over https only, and every
// answer of the server is bounded in size.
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
    // The server's XML reply as a key/value table; what was read before a reading error stays.
    static QHash<QString, QString> parseReply(const QString &reply, const QString &operatingSystem);
    // Whether offered is newer than installed, comparing at most depth parts (0: all).
    static bool isNewerVersion(const QString &installed, const QString &offered, int depth);
    // The local name of a download address, or an empty text when the name is not one this
    // program writes (a hidden file, a path step, a name the file system refuses).
    static QString downloadFileName(const QUrl &url);

    // "-" before a successful check, then the offered version's label or number.
    QString versionLabel() const;
    const QHash<QString, QString> &replyTable() const { return m_replyTable; }
    // The folder of the last download that passed its checksum test; empty before.
    QString savedInFolder() const { return m_savedInFolder; }
    // The template to ask instead of the configured one.
    void setUrlTemplate(const QString &urlTemplate) { m_urlTemplate = urlTemplate; }

signals:
    void announcementShown();
    void updateAvailable(bool available, const QString version);
    // Starts the check.
    void triggerCheck();

public slots:
    void downloadFile();
    void closeChangelogDialog();
    void closeAnnounceDialog();
    void openFolder();
    void cancelDownload();
    void httpFinishedCheck();
    void httpFinished();
    void httpReadyRead();
    void updateDataReadProgress(qint64 received, qint64 total);
    void updateDownloadSpeed();
    void updateLabels();
    void toggleChangelog();
    void showAnnouncement();
    void checkForUpdate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The questions of a download, replaced in tests.
    virtual QString chooseFolder();
    virtual bool confirmReplace(const QString &fileName);
    virtual void showError(const QString &text);

private:
    void setStatus(const QString &text);
    QString otherSystemsText(const QString &hint) const;
    void deleteDownloadFile(bool fromDisk);
    // Gives the complete download its final name; false, and the failure shown, when it cannot.
    bool placeDownload();
    // Writes what the reply holds to the download file, or stops the transfer when it grows
    // past its announced length or the largest installer taken.
    void takeData(QNetworkReply *reply);
    // The page window of the key's address for the UI language: opened, or null when the reply
    // names no page or one that may not be shown.
    KvWebPageWindow *openPageWindow(const QString &key, const QString &name, QPushButton *button);
    // Opens the announcement the server forces, unless it was shown in this run already.
    void openForcedAnnouncement();

    bool m_announcementShown = false;
    QString m_applicationName;
    QString m_installedVersion;
    QString m_processorType = QStringLiteral("x86");
    qint64 m_lastSample = 0;
    bool m_checkSucceeded = false;
    QString m_urlTemplate;
    double m_speed = 0;
    QString m_savedInFolder;
    QString m_language;
    QString m_defaultFolder;
    bool m_updateAvailable = false;
    QString m_operatingSystem = QStringLiteral("windows");
    QHash<QString, QString> m_replyTable;
    QUrl m_downloadUrl;
    // Both windows delete themselves when closed.
    QPointer<KvWebPageWindow> m_changelogWindow;
    QPointer<KvWebPageWindow> m_announcementWindow;
    // The download is written beside its target as "<name>.part" until it is complete.
    QFile *m_file = nullptr;
    QString m_target;
    qint64 m_received = 0;
    // Set when the transfer was stopped for its size.
    QString m_stopReason;
    bool m_aborted = false;

    QLabel *m_infoLabel = nullptr;
    QLabel *m_installedVersionLabel = nullptr;
    QLabel *m_newVersionLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QPushButton *m_checkButton = nullptr;
    QPushButton *m_changelogButton = nullptr;
    QPushButton *m_newsButton = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_downloadButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QTimer *m_speedTimer = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QNetworkReply *m_reply = nullptr;
};
