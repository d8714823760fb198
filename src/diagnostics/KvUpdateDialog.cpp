/*
 * Asks the update server for the newest version, shows the result and downloads the installer into
 * a folder the user picks. checkForUpdate() sends the request, httpFinishedCheck() fills
 * m_replyTable from the XML, and the labels, page buttons and downloadFile() work from that table.
 * A download runs through takeData() into a .part file, is compared with the checksum in
 * httpFinished() and takes its final name in placeDownload(). Check and download share m_reply, so
 * one has to end before the other starts, and m_aborted tells httpFinished() that the user
 * cancelled.
 */
#include "KvUpdateDialog.h"

#include "PvFileNames.h"
#include "PvFolders.h"
#include "PvProcessValues.h"
#include "PvReplyLimits.h"
#include "PvUpdateUrl.h"
#include "PvUrls.h"
#include "KvWebPageWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace {

// Built on first use, so it is ready whatever the order in which the program's static objects are
// set up. While it is empty, create() builds the real dialog.
KvUpdateDialog::Factory &factory()
{
    static KvUpdateDialog::Factory instance;
    return instance;
}

// Milliseconds. It is both the period of the speed timer and the divisor in updateDownloadSpeed(),
// so the two stay in step when it is changed.
const int speedInterval = 1000;
// The check reply is a few hundred bytes of XML; more is not an answer of the update server.
const qint64 checkReplyLimit = 64 * 1024;
// Shown in labels and compared as a digest: no server text of any length reaches them.
const int valueLimit = 64;
// The largest installer taken; it also keeps the progress values within int.
const qint64 downloadLimit = qint64(1) << 30;

// The name a download has until it is complete: setup.exe is written as setup.exe.part in the same
// folder, so the later rename does not have to move it elsewhere.
QString partName(const QString &target)
{
    return target + QStringLiteral(".part");
}

// Why a reply without a network error is not the transfer asked for.
QString statusText(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return KvUpdateDialog::tr("Der Server hat keinen HTTP-Status gesendet.");
    return KvUpdateDialog::tr("Der Server antwortete mit dem Status %1 %2.")
        .arg(status.toInt())
        .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().left(valueLimit));
}

// The text goes in as markup, so values from outside must be escaped before the call, as
// updateLabels() and otherSystemsText() do.
QString richParagraph(const QString &html)
{
    return QStringLiteral("<html><body><p style=\"margin:0px;\"><span style=\"font-size:8pt;\">%1</span></p></body></html>")
        .arg(html);
}

} // namespace

// The name, version, address, language and folder are read once here; a later change of the
// application's values does not reach an existing dialog. Nothing is requested from the network
// yet.
KvUpdateDialog::KvUpdateDialog(QWidget *parent)
    : QDialog(parent)
    , m_applicationName(QCoreApplication::applicationName())
    , m_installedVersion(QCoreApplication::applicationVersion())
    , m_urlTemplate(Pv::updateUrl())
    , m_language(Pv::language.toLower())
    , m_defaultFolder(Pv::downloadsDir())
    , m_network(new QNetworkAccessManager(this))
{
    // A moved page or file is followed, but only to another checked peer.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    setObjectName(QStringLiteral("KvUpdateDialog"));
    setWindowTitle(tr("Software-Updates"));
    setFixedSize(384, 284);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);

    m_infoLabel = new QLabel(this);
    m_infoLabel->setObjectName(QStringLiteral("infoLabel"));
    QFont bold = m_infoLabel->font();
    bold.setBold(true);
    m_infoLabel->setFont(bold);
    QPalette palette = m_infoLabel->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 70, 142));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0, 70, 142));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    m_infoLabel->setPalette(palette);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(5, 0, 5, 0);
    m_installedVersionLabel = new QLabel(this);
    m_installedVersionLabel->setObjectName(QStringLiteral("installedVersionLabel"));
    m_newVersionLabel = new QLabel(QStringLiteral("-"), this);
    m_newVersionLabel->setObjectName(QStringLiteral("newVersionLabel"));
    for (QLabel *label : {m_installedVersionLabel, m_newVersionLabel}) {
        label->setFont(bold);
        label->setPalette(palette);
        // Server texts land here: never read as markup.
        label->setTextFormat(Qt::PlainText);
    }
    m_checkButton = new QPushButton(tr("Prüfen"), this);
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    m_checkButton->setAutoDefault(false);
    grid->addWidget(new QLabel(tr("Installierte Version:"), this), 0, 0);
    grid->addWidget(m_installedVersionLabel, 0, 1);
    grid->addWidget(new QLabel(tr("Verfügbare Version:"), this), 1, 0);
    grid->addWidget(m_newVersionLabel, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(m_checkButton, 1, 3);

    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_statusLabel->setTextFormat(Qt::RichText);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setMargin(6);
    m_statusLabel->setOpenExternalLinks(true);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setValue(0);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_sizeLabel = new QLabel(this);
    m_sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
    m_sizeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sizeLabel->setIndent(6);

    auto *row = new QHBoxLayout;
    m_changelogButton = new QPushButton(tr("Changelog"), this);
    m_changelogButton->setObjectName(QStringLiteral("changelogButton"));
    m_newsButton = new QPushButton(tr("News"), this);
    m_newsButton->setObjectName(QStringLiteral("newsButton"));
    for (QPushButton *button : {m_changelogButton, m_newsButton}) {
        button->setCheckable(true);
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch(1);
    m_openButton = new QPushButton(tr("Öffnen"), this);
    m_openButton->setObjectName(QStringLiteral("openButton"));
    m_openButton->setAutoDefault(false);
    m_downloadButton = new QPushButton(this);
    m_downloadButton->setObjectName(QStringLiteral("downloadButton"));
    // Return starts the download. The other buttons have their automatic default switched off,
    // because in a dialog a focused button would otherwise take over this role.
    m_downloadButton->setDefault(true);
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
    row->addWidget(m_openButton);
    row->addWidget(m_downloadButton);
    row->addWidget(m_cancelButton);

    layout->addWidget(m_infoLabel);
    layout->addLayout(grid);
    layout->addWidget(m_statusLabel, 1);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_sizeLabel);
    layout->addLayout(row);

    connect(m_downloadButton, &QPushButton::clicked, this, &KvUpdateDialog::downloadFile);
    connect(m_cancelButton, &QPushButton::clicked, this, &KvUpdateDialog::cancelDownload);
    connect(m_openButton, &QPushButton::clicked, this, &KvUpdateDialog::openFolder);
    connect(m_changelogButton, &QPushButton::clicked, this, &KvUpdateDialog::toggleChangelog);
    connect(m_newsButton, &QPushButton::clicked, this, &KvUpdateDialog::showAnnouncement);
    connect(m_checkButton, &QPushButton::clicked, this, &KvUpdateDialog::checkForUpdate);
    connect(this, &KvUpdateDialog::triggerCheck, this, &KvUpdateDialog::checkForUpdate);
    m_openButton->hide();
    m_changelogButton->hide();
    m_newsButton->hide();
    m_downloadButton->setEnabled(false);
    m_downloadButton->setText(tr(" Herunterladen "));
    m_progressBar->hide();
    m_statusLabel->hide();
    m_sizeLabel->hide();
    m_cancelButton->setText(tr("Schließen"));
    m_speedTimer = new QTimer(this);
    m_speedTimer->setInterval(speedInterval);
    connect(m_speedTimer, &QTimer::timeout, this, &KvUpdateDialog::updateDownloadSpeed);
    // Comes last, because it writes to many of the widgets made above. With no check done yet, it
    // puts up the invitation to press the check button.
    updateLabels();
}

KvUpdateDialog::~KvUpdateDialog()
{
    // The page windows go with this dialog; their closing must not reach it half destroyed.
    for (KvWebPageWindow *window : {m_changelogWindow.data(), m_announcementWindow.data()}) {
        if (window)
            window->removeEventFilter(this);
    }
    if (m_reply) {
        // Disconnected before the abort, because abort() emits finished() at once and would run a
        // finishing slot in an object that is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    // A transfer cut short by closing leaves no partial installer behind.
    deleteDownloadFile(true);
}

KvUpdateDialog *KvUpdateDialog::create(QWidget *parent)
{
    if (factory())
        return factory()(parent);
    return new KvUpdateDialog(parent);
}

void KvUpdateDialog::setFactory(const Factory &f)
{
    factory() = f;
}

// Fills the template's places in ascending order with x86, windows and the first part of the
// version, so 7.2.1 gives 7. An empty version gives an empty last value, since split() then
// returns one empty string.
QString KvUpdateDialog::checkUrl(const QString &urlTemplate, const QString &version)
{
    return urlTemplate.arg(QStringLiteral("x86")).arg(QStringLiteral("windows")).arg(version.split(QLatin1Char('.')).first());
}

// Flattens the XML into a table of names and texts. With "windows" as the operating system, a
// version element inside plenvo and windows gives the key version, and a de element inside
// changelog gives changelog.de. A name that comes twice keeps its last text. After malformed XML,
// what was read before the error stays in the table.
QHash<QString, QString> KvUpdateDialog::parseReply(const QString &reply, const QString &operatingSystem)
{
    QHash<QString, QString> table;
    // An element whose name occurs in this text, in upper or lower case, is only entered: the loop
    // goes on to its children, which then become keys without a prefix.
    const QString containers = QStringLiteral("plenvo, global, ") + operatingSystem;
    QXmlStreamReader xml(reply);
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (containers.contains(name, Qt::CaseInsensitive))
            continue;
        if (name == QLatin1String("changelog") || name == QLatin1String("alternativeDownloadURL")
            || name == QLatin1String("announcement")) {
            // The attribute has to be taken before the loop below moves the reader on to the
            // children, as attributes() belongs to the current start element.
            if (name == QLatin1String("announcement") && xml.attributes().hasAttribute(QStringLiteral("force")))
                table.insert(QStringLiteral("announcement.force"), xml.attributes().value(QStringLiteral("force")).toString());
            while (xml.readNextStartElement()) {
                const QString key = name + QLatin1Char('.') + xml.name().toString();
                const QString text = xml.readElementText();
                if (xml.hasError())
                    break;
                table.insert(key, text);
            }
            continue;
        }
        // Reads up to the element's own end tag. A child element in here counts as an error of the
        // reader, which ends the outer loop and keeps this text out of the table.
        QString text = xml.readElementText();
        if (name == QLatin1String("version") || name == QLatin1String("label") || name == QLatin1String("checksum"))
            text.truncate(valueLimit);
        if (!xml.hasError())
            table.insert(name, text);
    }
    return table;
}

// Compares part by part as numbers, so 2.9 is older than 2.10. The shorter version gets one 0
// appended: 2.1 against 2.1.1 is compared as 2.1.0 and gives true. If the lengths still differ,
// the result is false. A depth above 0 limits the comparison to that many leading parts, and a
// part that is no number counts as 0.
bool KvUpdateDialog::isNewerVersion(const QString &installed, const QString &offered, int depth)
{
    QStringList have = installed.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    QStringList offer = offered.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (have.size() > offer.size())
        offer.append(QStringLiteral("0"));
    if (have.size() < offer.size())
        have.append(QStringLiteral("0"));
    if (have.size() != offer.size() || have.isEmpty())
        return false;
    const int parts = depth > 0 ? qMin(depth, have.size()) : have.size();
    for (int i = 0; i < parts; ++i) {
        const int a = have.at(i).toInt();
        const int b = offer.at(i).toInt();
        if (a != b)
            return a < b;
    }
    return false;
}

// Gives the last piece of the path, or a null string when it cannot be used. The path is decoded
// before it is cut, so an escaped slash divides too: dir%2Fsetup.exe gives setup.exe. A path that
// ends in a slash gives no name.
QString KvUpdateDialog::downloadFileName(const QUrl &url)
{
    const QString path = url.path(QUrl::FullyDecoded);
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('\\'))
        || !Pv::isValidFileName(name))
        return QString();
    return name;
}

QString KvUpdateDialog::versionLabel() const
{
    if (!m_checkSucceeded)
        return QStringLiteral("-");
    if (m_replyTable.contains(QStringLiteral("label")))
        return m_replyTable.value(QStringLiteral("label"));
    if (m_replyTable.contains(QStringLiteral("version")))
        return m_replyTable.value(QStringLiteral("version"));
    return QStringLiteral("Error");
}

void KvUpdateDialog::setStatus(const QString &html)
{
    m_statusLabel->setText(html);
}

QString KvUpdateDialog::otherSystemsText(const QString &hint) const
{
    // Both values are put in by one arg() call, so a percent sign with a digit inside the hint is
    // not taken for the second place.
    QString text = tr("%1Um %2 für andere Systeme/Architekturen herunterzuladen besuchen Sie bitte ")
                       .arg(hint.toHtmlEscaped(), m_applicationName.toHtmlEscaped());
    const QString address = m_replyTable.value(QStringLiteral("alternativeDownloadURL.") + m_language);
    // A link the user may follow must lead to a checked peer too.
    if (Pv::isHttpsAddress(QUrl(address, QUrl::StrictMode))) {
        const QString escaped = address.toHtmlEscaped();
        text += QStringLiteral("<a href=\"%1\"><span style=\"font-weight:600; text-decoration: underline; color:#00468e;\">%1</span></a>")
                    .arg(escaped);
    }
    return richParagraph(text);
}

void KvUpdateDialog::checkForUpdate()
{
    // A running check or download holds m_reply, so a further check is ignored until it has ended.
    if (m_reply)
        return;
    m_checkSucceeded = false;
    m_aborted = false;
    m_checkButton->setEnabled(false);
    m_cancelButton->setText(tr("Abbrechen"));
    m_infoLabel->setText(tr("Suche nach Updates für %1...").arg(m_applicationName));
    // Emptied before the request: httpFinishedCheck() takes the presence of a version for success,
    // and downloadFile() does nothing while the table is empty.
    m_replyTable.clear();
    const QUrl url(checkUrl(m_urlTemplate, m_installedVersion), QUrl::TolerantMode);
    if (!Pv::isHttpsAddress(url)) {
        // Reported from the event loop, as with a live reply, so this call returns first. With
        // m_reply still null, the finishing slot keeps its first error text.
        QTimer::singleShot(0, this, &KvUpdateDialog::httpFinishedCheck);
        return;
    }
    m_reply = m_network->get(QNetworkRequest(url));
    Pv::limitReplySize(m_reply, checkReplyLimit);
    connect(m_reply, &QNetworkReply::finished, this, &KvUpdateDialog::httpFinishedCheck);
}

void KvUpdateDialog::httpFinishedCheck()
{
    // Holds the text for the failure message. This first value stands when no request was made;
    // after a complete transfer it becomes the body itself, so that a body without a version is
    // quoted in the message.
    QString error = tr("Die Adresse der Suche ist keine https-Adresse.");
    if (m_reply) {
        if (Pv::replyTooLarge(m_reply)) {
            error = tr("Die Antwort des Servers ist größer als %1 KiB.").arg(checkReplyLimit / 1024);
            m_checkSucceeded = false;
        } else if (m_reply->error() != QNetworkReply::NoError) {
            error = m_reply->errorString();
            m_checkSucceeded = false;
        } else if (!Pv::isCompleteTransfer(m_reply)) {
            error = statusText(m_reply);
            m_checkSucceeded = false;
        } else {
            error = QString::fromUtf8(m_reply->readAll());
            m_replyTable = parseReply(error, m_operatingSystem);
        }
        // The slot runs inside the reply's own signal, so the deletion waits until control is back
        // in the event loop. Clearing m_reply allows the next check or download.
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    m_checkButton->setEnabled(true);
    m_cancelButton->setText(tr("Schließen"));
    if (m_replyTable.contains(QStringLiteral("version"))) {
        m_updateAvailable = isNewerVersion(m_installedVersion, m_replyTable.value(QStringLiteral("version")), 0);
        m_checkSucceeded = true;
        updateLabels();
        m_checkButton->setEnabled(true);
        // A visible dialog shows the result itself. A hidden one tells it by signal, with the
        // version label only when there is something newer.
        if (isVisible()) {
            openForcedAnnouncement();
            return;
        }
        // The receiver may delete this dialog: nothing after the signal.
        emit updateAvailable(m_updateAvailable, m_updateAvailable ? versionLabel() : QString());
        return;
    }
    m_updateAvailable = false;
    m_checkSucceeded = false;
    m_statusLabel->show();
    setStatus(tr("Bei der Suche nach Aktualisierungen ist ein Fehler aufgetreten (%1).").arg(error.toHtmlEscaped()));
    if (!isVisible())
        emit updateAvailable(false, QString());
}

// Derives the widgets' state from m_checkSucceeded, m_updateAvailable and the reply table, so
// cancelDownload() can use it to bring back the result of the last check after a cancelled
// download.
void KvUpdateDialog::updateLabels()
{
    m_downloadButton->setEnabled(m_updateAvailable);
    m_installedVersionLabel->setText(tr("%1 (%2)").arg(m_installedVersion, m_processorType));
    m_statusLabel->setMargin(6);
    m_statusLabel->show();
    m_infoLabel->setWordWrap(true);
    m_cancelButton->setText(tr("Schließen"));
    m_cancelButton->setEnabled(true);
    if (!m_checkSucceeded) {
        m_changelogButton->hide();
        m_newsButton->hide();
        setStatus(richParagraph(tr("Klicken Sie 'Prüfen', um die Suche nach Aktualisierungen für %1 zu starten.")
                                    .arg(m_applicationName.toHtmlEscaped())));
        m_infoLabel->setText(tr("Warte auf Aktualiserungssuche..."));
        m_checkButton->show();
        return;
    }
    if (m_updateAvailable) {
        // Only a page this program may show gets its button.
        const QString changelog = m_replyTable.value(QStringLiteral("changelog.") + m_language);
        m_changelogButton->setVisible(!changelog.isEmpty()
                                      && KvWebPageWindow::isAllowedPage(QUrl(changelog, QUrl::TolerantMode)));
        m_infoLabel->setText(tr("Eine neue Version von %1 ist verfügbar.").arg(m_applicationName));
        m_newVersionLabel->setText(tr("%1 (%2)").arg(m_replyTable.value(QStringLiteral("version")), m_processorType));
        setStatus(otherSystemsText(tr("Klicken Sie 'Herunterladen', um die neue Version herunterzuladen. ")));
    } else {
        m_changelogButton->hide();
        m_infoLabel->setText(tr("Ihre Version von %1 ist auf dem aktuellsten Stand.").arg(m_applicationName));
        m_newVersionLabel->setText(QStringLiteral("-"));
        setStatus(otherSystemsText(QString()));
    }
    // The first number of version must exceed that of latestVersion: 5.3 as latestVersion and 6.0
    // as version show the button, 6.1 and 6.2 do not.
    m_newsButton->setVisible(isNewerVersion(m_replyTable.value(QStringLiteral("latestVersion")),
                                            m_replyTable.value(QStringLiteral("version")), 1));
}

void KvUpdateDialog::openForcedAnnouncement()
{
    // Once a run, whether the check's result or the showing of the dialog comes first.
    if (m_announcementShown || m_replyTable.value(QStringLiteral("announcement.force")).toInt(nullptr, 10) == 0)
        return;
    // Set before the call, so that an announcement without a page for the language is not tried
    // again at the next show.
    m_announcementShown = true;
    m_newsButton->setChecked(true);
    showAnnouncement();
}

KvWebPageWindow *KvUpdateDialog::openPageWindow(const QString &key, const QString &name, QPushButton *button)
{
    const QUrl url(m_replyTable.value(key), QUrl::TolerantMode);
    if (url.isEmpty() || !KvWebPageWindow::isAllowedPage(url)) {
        qWarning() << "The update server's page" << key << "is not an https address; it is not shown.";
        button->setChecked(false);
        return nullptr;
    }
    auto *window = new KvWebPageWindow(name, this);
    window->installEventFilter(this);
    window->load(url);
    window->show();
    button->setChecked(true);
    return window;
}

// A click has already switched the checkable button, so each way out sets it to what is really
// open. A second click finds the window still there and closes it.
void KvUpdateDialog::toggleChangelog()
{
    const QString key = QStringLiteral("changelog.") + m_language;
    if (!m_replyTable.contains(key)) {
        m_changelogButton->setChecked(false);
        return;
    }
    if (m_changelogWindow) {
        closeChangelogDialog();
        return;
    }
    m_changelogWindow = openPageWindow(key, QStringLiteral("ChangelogDlg"), m_changelogButton);
    if (m_changelogWindow)
        connect(m_changelogWindow->closeButton(), &QPushButton::clicked, this, &KvUpdateDialog::closeChangelogDialog);
}

void KvUpdateDialog::showAnnouncement()
{
    const QString key = QStringLiteral("announcement.") + m_language;
    if (!m_replyTable.contains(key)) {
        m_newsButton->setChecked(false);
        return;
    }
    if (m_announcementWindow) {
        closeAnnounceDialog();
        return;
    }
    m_announcementWindow = openPageWindow(key, QStringLiteral("AnnounceDlg"), m_newsButton);
    if (!m_announcementWindow)
        return;
    connect(m_announcementWindow->closeButton(), &QPushButton::clicked, this, &KvUpdateDialog::closeAnnounceDialog);
    // Opened once, by the user or by the server, the forced announcement has been seen.
    m_announcementShown = true;
    emit announcementShown();
}

void KvUpdateDialog::closeChangelogDialog()
{
    // The member is cleared before close(), which delivers the close event at once: eventFilter()
    // then finds no match and leaves the state to this method.
    QPointer<KvWebPageWindow> window = m_changelogWindow;
    m_changelogWindow = nullptr;
    if (window)
        window->close();
    m_changelogButton->setChecked(false);
}

void KvUpdateDialog::closeAnnounceDialog()
{
    QPointer<KvWebPageWindow> window = m_announcementWindow;
    m_announcementWindow = nullptr;
    if (window)
        window->close();
    m_newsButton->setChecked(false);
}

bool KvUpdateDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Closed by its title bar: the window goes, and its button says so.
    if (event->type() == QEvent::Close) {
        if (watched->objectName() == QLatin1String("ChangelogDlg") && watched == m_changelogWindow) {
            m_changelogWindow = nullptr;
            m_changelogButton->setChecked(false);
        } else if (watched->objectName() == QLatin1String("AnnounceDlg") && watched == m_announcementWindow) {
            m_announcementWindow = nullptr;
            m_newsButton->setChecked(false);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void KvUpdateDialog::showEvent(QShowEvent *event)
{
    // The dialog of the automatic check is shown only after its result: the forced
    // announcement opens then.
    openForcedAnnouncement();
    event->accept();
}

QString KvUpdateDialog::chooseFolder()
{
    return QFileDialog::getExistingDirectory(this, tr("Speichern in..."), m_defaultFolder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

bool KvUpdateDialog::confirmReplace(const QString &fileName)
{
    return QMessageBox::warning(this, tr("Datei ersetzen?"),
                                tr("In dem ausgewählten Verzeichnis existiert bereits eine Datei namens <b>'%1'</b>. Soll diese überschrieben werden?")
                                    .arg(fileName.toHtmlEscaped()),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void KvUpdateDialog::showError(const QString &text)
{
    QMessageBox::warning(this, tr("Fehler"), text, QMessageBox::Ok);
}

void KvUpdateDialog::downloadFile()
{
    if (m_reply || !m_replyTable.contains(QStringLiteral("downloadURL")) || !m_replyTable.contains(QStringLiteral("filename")))
        return;
    // The two fields are joined as plain text with no separator put in, so downloadURL has to
    // bring its own final slash.
    m_downloadUrl = QUrl(m_replyTable.value(QStringLiteral("downloadURL")) + m_replyTable.value(QStringLiteral("filename")),
                         QUrl::TolerantMode);
    m_statusLabel->setMargin(0);
    if (!Pv::isHttpsAddress(m_downloadUrl)) {
        setStatus(tr("Download fehlgeschlagen (%1)!").arg(tr("Die Adresse der Datei ist keine https-Adresse.")));
        return;
    }
    // The name comes from the server: it must not reach outside the chosen folder or hide there.
    const QString fileName = downloadFileName(m_downloadUrl);
    if (fileName.isEmpty()) {
        setStatus(tr("Download fehlgeschlagen (%1)!")
                      .arg(tr("Der Dateiname '%1' ist nicht zulässig.")
                               .arg(QFileInfo(m_downloadUrl.path(QUrl::FullyDecoded)).fileName().toHtmlEscaped())));
        return;
    }
    const QString folder = chooseFolder();
    if (folder.isEmpty())
        return;
    const QString target = folder + QLatin1Char('/') + fileName;
    // The file that was there goes only when the new one has come complete and tested.
    if ((QFileInfo::exists(target) || QFileInfo(target).isSymLink()) && !confirmReplace(fileName))
        return;
    // Releases an object left from before without removing its file. It also clears m_target,
    // which is why m_target is set after it.
    deleteDownloadFile(false);
    // A transfer that breaks off leaves a file that does not look like the installer.
    QFile::remove(partName(target));
    m_target = target;
    m_file = new QFile(partName(target));
    if (!m_file->open(QIODevice::WriteOnly)) {
        showError(tr("Beim Speichern der Datei %1 ist ein Fehler aufgetreten: %2.")
                      .arg(QDir::toNativeSeparators(m_file->fileName()).toHtmlEscaped(),
                           m_file->errorString().toHtmlEscaped()));
        delete m_file;
        m_file = nullptr;
        return;
    }
    // An installer from the net is never made runnable here; the user starts it.
    m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    setStatus(tr("Herunterladen von <b>%1</b>...").arg(fileName.toHtmlEscaped()));
    m_downloadButton->setEnabled(false);
    m_checkButton->setEnabled(false);
    m_cancelButton->setText(tr("Abbrechen"));
    m_progressBar->setValue(0);
    m_progressBar->show();
    m_sizeLabel->clear();
    m_sizeLabel->show();
    // Both are reset before the request, because takeData() adds to the one and takes nothing more
    // once the other is not empty.
    m_received = 0;
    m_stopReason.clear();
    m_reply = m_network->get(QNetworkRequest(m_downloadUrl));
    Pv::limitReplySize(m_reply, downloadLimit);
    connect(m_reply, &QNetworkReply::finished, this, &KvUpdateDialog::httpFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &KvUpdateDialog::httpReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &KvUpdateDialog::updateDataReadProgress);
    // A cancelled check or download leaves this true; httpFinished() would then throw the new file
    // away.
    m_aborted = false;
    m_speed = 0;
    m_lastSample = 0;
    m_speedTimer->start(speedInterval);
}

void KvUpdateDialog::httpReadyRead()
{
    if (m_reply)
        takeData(m_reply);
}

// Moves the bytes that have arrived into the file and counts them. It runs for each readyRead and
// once more from httpFinished(), for the rest that came with the end.
void KvUpdateDialog::takeData(QNetworkReply *reply)
{
    if (!m_file || !m_stopReason.isEmpty())
        return;
    const QByteArray data = reply->readAll();
    // More than the server announced, or than any installer is: not written, and the end.
    bool known = false;
    // Without a length header, known is false and only the fixed limit counts. With 1000 bytes
    // announced and 900 received, a piece of 200 stops the transfer, since 1100 is over 1000.
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (m_received + data.size() > downloadLimit || (known && m_received + data.size() > announced)) {
        m_stopReason = tr("Die Datei ist größer als angekündigt oder größer als %1 GiB.").arg(downloadLimit >> 30);
        // abort() emits finished() at once, so httpFinished() may have deleted m_file by the time
        // it returns; nothing here may use it afterwards. When httpFinished() is the caller, the
        // reply no longer runs and is not aborted.
        if (reply->isRunning())
            reply->abort();
        return;
    }
    m_received += data.size();
    m_file->write(data);
}

void KvUpdateDialog::updateDataReadProgress(qint64 received, qint64 total)
{
    if (m_aborted)
        return;
    // Both are bounded by the download's limit before they reach the bar.
    m_progressBar->setMaximum(int(qBound<qint64>(0, total, downloadLimit)));
    // Comes after the maximum, because the bar ignores a value above it. An unknown total of -1
    // becomes a maximum of 0, which turns the bar into a busy display.
    m_progressBar->setValue(int(qBound<qint64>(0, received, downloadLimit)));
    m_sizeLabel->setText(QStringLiteral("%1 MB / %2 MB (%3 kB/s)")
                             .arg(received / 1024.0 / 1024.0, 0, 'f', 2)
                             .arg(total / 1024.0 / 1024.0, 0, 'f', 2)
                             .arg(m_speed, 0, 'f', 1));
}

// Takes the bar's value as the number of bytes received so far. The first tick only stores a
// sample. After that, a growth of 2048000 in one second gives 2048 bytes per millisecond; times
// 1000 and divided by 1024, that is 2000 kB/s.
void KvUpdateDialog::updateDownloadSpeed()
{
    const qint64 value = m_progressBar->value();
    if (m_lastSample == 0) {
        m_lastSample = value;
        return;
    }
    m_speed = double((value - m_lastSample) / speedInterval) * 1000.0 / 1024.0;
    m_lastSample = value;
}

// Lets go of the file object, and removes the file itself when fromDisk is true. A finished
// installer is released with false; later calls find no object and do nothing, so it survives the
// closing of the dialog.
void KvUpdateDialog::deleteDownloadFile(bool fromDisk)
{
    m_target.clear();
    if (!m_file)
        return;
    m_file->close();
    if (fromDisk)
        m_file->remove();
    delete m_file;
    m_file = nullptr;
}

void KvUpdateDialog::httpFinished()
{
    m_speedTimer->stop();
    // The member is cleared first, while the local pointer stays usable until the event loop
    // carries out the deletion.
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (reply)
        reply->deleteLater();
    if (m_aborted) {
        deleteDownloadFile(true);
        m_progressBar->hide();
        m_sizeLabel->hide();
        return;
    }
    if (!m_file)
        return;
    if (reply && reply->error() == QNetworkReply::NoError && m_stopReason.isEmpty()) {
        // What arrived with the end of the transfer.
        takeData(reply);
    }
    // Result and error text are taken before close(), which resets the error string. flush()
    // brings out write failures, such as a full disk, for data still in the buffer.
    const bool written = m_file->flush() && m_file->error() == QFileDevice::NoError;
    const QString writeError = m_file->errorString();
    m_file->close();
    QString reason;
    // The stop reason goes first: the abort that came with it also shows up as a network error,
    // which would hide the real cause.
    if (!m_stopReason.isEmpty())
        reason = m_stopReason;
    else if (!reply)
        reason = QString();
    else if (Pv::replyTooLarge(reply))
        reason = tr("Die Datei ist größer als angekündigt oder größer als %1 GiB.").arg(downloadLimit >> 30);
    else if (reply->error() != QNetworkReply::NoError)
        reason = reply->errorString();
    else if (!Pv::isCompleteTransfer(reply))
        reason = statusText(reply);
    else if (!written)
        reason = writeError;
    if (!reply || !reason.isEmpty()) {
        deleteDownloadFile(true);
        setStatus(tr("Download fehlgeschlagen (%1)!").arg(reason.toHtmlEscaped()));
        m_downloadButton->setEnabled(true);
        return;
    }
    if (!m_replyTable.contains(QStringLiteral("checksum"))) {
        // Nothing to test it by: the complete file is kept under its name, as the user asked.
        if (!placeDownload())
            return;
        setStatus(tr("Prüfsumme konnte nicht ermittelt werden."));
        m_cancelButton->setText(tr("Schließen"));
        m_downloadButton->setEnabled(true);
        deleteDownloadFile(false);
        return;
    }
    setStatus(tr("Verifiziere Prüfsumme..."));
    m_progressBar->setMaximum(int(qMin(m_file->size(), downloadLimit)));
    m_progressBar->setValue(0);
    m_progressBar->show();
    if (!m_file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        deleteDownloadFile(false);
        return;
    }
    // The file as it lies on disk is tested, not the bytes as they came. The bar repaints at
    // once on every change: it follows the test a few dozen times a second, not every piece.
    QCryptographicHash md5(QCryptographicHash::Md5);
    // Read in pieces of 8192 bytes, so the memory needed does not grow with an installer of up to
    // 1 GiB.
    char chunk[8192];
    QElapsedTimer shown;
    shown.start();
    for (;;) {
        const qint64 read = m_file->read(chunk, sizeof chunk);
        // Zero is the end of the file and -1 a read error; after an error the digest covers only
        // part of the file and does not match.
        if (read <= 0)
            break;
        md5.addData(chunk, int(read));
        if (shown.elapsed() >= 40) {
            m_progressBar->setValue(int(qMin(m_file->pos(), downloadLimit)));
            shown.restart();
        }
    }
    m_progressBar->setValue(int(qMin(m_file->pos(), downloadLimit)));
    m_file->close();
    // 32 hexadecimal digits in lower case. The server's value may use either case and have blanks
    // around it.
    const QString digest = QString::fromLatin1(md5.result().toHex());
    if (digest.compare(m_replyTable.value(QStringLiteral("checksum")).trimmed(), Qt::CaseInsensitive) == 0) {
        if (!placeDownload())
            return;
        setStatus(tr("Download erfolgreich abgeschlossen."));
        m_downloadButton->hide();
        m_openButton->show();
        // Has to be read before deleteDownloadFile(), which clears m_target. openFolder() uses it
        // later.
        m_savedInFolder = QFileInfo(m_target).absolutePath();
        m_cancelButton->setText(tr("Schließen"));
        deleteDownloadFile(false);
    } else {
        setStatus(tr("Prüfsumme nicht korrekt. Bitte laden Sie das Update erneut herunter. Sollte das Problem erneut auftreten laden Sie die neue Version bitte von unserer Website herunter."));
        m_downloadButton->setEnabled(true);
        deleteDownloadFile(true);
    }
}

// Gives the .part file its final name. On failure it has already removed the file, freed m_file
// and reported the error, so the caller only returns.
bool KvUpdateDialog::placeDownload()
{
    // The old file goes now, in the moment the new one takes its name.
    QFile::remove(m_target);
    if (m_file->rename(m_target))
        return true;
    const QString error = m_file->errorString();
    deleteDownloadFile(true);
    setStatus(tr("Download fehlgeschlagen (%1)!").arg(error.toHtmlEscaped()));
    m_downloadButton->setEnabled(true);
    return false;
}

// One button with two meanings: during a transfer it cancels and the dialog stays open, otherwise
// it closes the dialog.
void KvUpdateDialog::cancelDownload()
{
    if (m_reply && m_reply->isRunning() && !m_aborted) {
        // Set before abort(), which runs the finishing slot at once; httpFinished() sees by it
        // that the .part file is to go and that no error is reported.
        m_aborted = true;
        QNetworkReply *reply = m_reply;
        reply->abort();
        m_reply = nullptr;
        // Comes after the abort, so that it replaces the error text that a cancelled check has
        // just put up.
        setStatus(tr("Abbruch durch Benutzer."));
        m_cancelButton->setEnabled(false);
        // Leaves the message readable for 1.5 seconds; updateLabels() then writes the usual text
        // and enables the button again.
        QTimer::singleShot(1500, this, &KvUpdateDialog::updateLabels);
        return;
    }
    deleteDownloadFile(false);
    closeChangelogDialog();
    reject();
}

void KvUpdateDialog::openFolder()
{
    if (!m_savedInFolder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_savedInFolder));
}

// A running transfer is cancelled first, which deletes its .part file. cancelDownload() then
// returns without closing, so the dialog is closed by the reject() here.
void KvUpdateDialog::closeEvent(QCloseEvent *event)
{
    if (!m_aborted)
        cancelDownload();
    deleteDownloadFile(true);
    event->accept();
    reject();
}
