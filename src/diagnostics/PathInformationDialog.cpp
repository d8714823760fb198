/*
 * Shows a snapshot of program, system and folder details as HTML, begins a new log file on
 * request, and packs the logs and sends them to the support server. The sending is a chain of
 * signals: start_compress() leads to send_logs() when the archive is finished, that one asks the
 * server for an upload address, and start_upload() sends the file once the answer is there. The
 * steps share the temporary folder, the compressor and the uploader through members, so these must
 * outlive the step that created them. A failure at any step ends the chain with a message box.
 */
#include "PathInformationDialog.h"

#include "File_compressor.h"
#include "HTTP_uploader.h"
#include "KvMessageBox.h"
#include "Logger.h"
#include "Logger_config.h"
#include "OS_information_linux.h"
#include "PvFolders.h"
#include "PvSettings.h"
#include "Upload_content.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Shown untranslated, so that support reads the same text from every user.
QString failedText()
{
    return QStringLiteral("Der Vorgang ist fehlgeschlagen.");
}

} // namespace

PathInformationDialog::PathInformationDialog(QWidget *parent)
    : QDialog(parent)
    , m_textEdit(new QTextEdit(this))
    , m_logFileButton(new QPushButton(this))
    , m_reportButton(new QPushButton(this))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok, this))
{
    setObjectName(QStringLiteral("PathInformationDialog"));
    resize(710, 639);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setReadOnly(true);
    m_logFileButton->setObjectName(QStringLiteral("pushButton_logfile"));
    m_logFileButton->setText(tr(" Neues Logfile anlegen "));
    m_reportButton->setObjectName(QStringLiteral("pushButton_report"));
    m_reportButton->setText(tr(" Fehlerbericht senden "));
    m_reportButton->setEnabled(false);
    // Push buttons in a dialog are auto-default, so without this the Return key could press the
    // button while it has the focus.
    m_reportButton->setAutoDefault(false);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(m_textEdit);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->addWidget(m_logFileButton);
    buttons->addWidget(m_reportButton);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_buttonBox);
    layout->addLayout(buttons);

    setWindowTitle(tr("Pfadinformationen"));
    m_reportButton->hide();
    connect(m_reportButton, &QPushButton::clicked, this, &PathInformationDialog::start_compress);
    connect(m_logFileButton, &QPushButton::clicked, this, &PathInformationDialog::createNewLogFile);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Must come before informationText() below, which uses it without a check.
    m_osInformation.reset(new OS_information_linux);
    m_textEdit->setFont(QFont(QStringLiteral("Courier New")));
    // Filled once here; later changes of settings or folders don't appear until a new dialog is
    // made.
    m_textEdit->setHtml(informationText());
}

// The compressor and the uploader are created without a parent, so the dialog has to release them
// itself. deleteLater() leaves the deletion to the event loop, so one of them that is still inside
// a call isn't destroyed under its own feet.
PathInformationDialog::~PathInformationDialog()
{
    // An answer of the network may still be on its way to them.
    if (m_uploader)
        m_uploader->deleteLater();
    if (m_compressor)
        m_compressor->deleteLater();
}

QString PathInformationDialog::supportServerSetting()
{
    return QStringLiteral("Diagnostics/SupportServer");
}

QString PathInformationDialog::builtInSupportServer()
{
    return QStringLiteral("https://support.dolvo-kesk.de");
}

QString PathInformationDialog::uploadQueryUrl()
{
    // The setting is read on each call, so a changed server counts from the next report on; the
    // built-in one steps in only when the setting is missing.
    QString server = PvSettings().value(supportServerSetting(), builtInSupportServer()).toString().trimmed();
    // The path added below brings its own slash. A server entered with two slashes at its end
    // loses both, so exactly one stands before the script name.
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server + QStringLiteral("/query_url.php");
}

// Builds the HTML for the text field: a block of system details, then a table of folders. Names
// and paths come from outside the program, so they are escaped; an ampersand or angle bracket in
// one would otherwise be read as markup.
QString PathInformationDialog::informationText() const
{
    const QString app = QCoreApplication::applicationName().toHtmlEscaped();
    // The values go in through a single arg() call, which fills the places in one pass. A user
    // name containing "%6" therefore stays as it is and isn't replaced by the computer name.
    QString text = (QStringLiteral("<b>Program-Name:</b> %1<br /><b>") + app
                    + QStringLiteral("-Version:</b> %2<br />")
                    + QStringLiteral("<b>Operating System:</b> %3<br /><b>Architecture type:</b> %4 <br />"
                                     "<b>Username:</b> %5 <br /><b>Computername:</b> %6 <br /><b>")
                    + app + QStringLiteral("-Session started:</b> %7<br />"))
                       .arg(app, QCoreApplication::applicationVersion().toHtmlEscaped(),
                            m_osInformation->os_name().toHtmlEscaped(),
                            m_osInformation->get_computer_architecture().toHtmlEscaped(),
                            m_osInformation->user_name().toHtmlEscaped(),
                            m_osInformation->computer_name().toHtmlEscaped(),
                            QDateTime::currentDateTime().toString(Qt::TextDate).toHtmlEscaped());

    // The order here is the order on screen. Where a folder function takes a flag, the row with
    // true carries the "Default" or "Standard" label and follows the one with false.
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("BinDir:"), Pv::applicationDir()},
        {QStringLiteral("PluginsDir:"), Pv::pluginsDir()},
        {QStringLiteral("TranslationsDir:"), Pv::translationsDir()},
        {QStringLiteral("InstallDir:"), Pv::installDir()},
        {QStringLiteral("LibraryDir:"), Pv::libraryDir(false)},
        {QStringLiteral("LibraryDir(Default):"), Pv::libraryDir(true)},
        {QStringLiteral("TemplateDir:"), Pv::templatesDir(false)},
        {QStringLiteral("TemplateDir(Default):"), Pv::templatesDir(true)},
        {QStringLiteral("DemoDir:"), Pv::demoDir(false)},
        {QStringLiteral("DemoDir(Standard):"), Pv::demoDir(true)},
        {QStringLiteral("WorkspaceDir:"), Pv::workspaceDir(false)},
        {QStringLiteral("WorkspaceDir(Default):"), Pv::workspaceDir(true)},
        {QStringLiteral("HelpDir:"), Pv::helpDir()},
        {QStringLiteral("DocumentsDir:"), Pv::documentsDir()},
        // The label speaks of the documents folder, so it shows the computed one.
        {QStringLiteral("DocumentsDir(Default):"), Pv::documentsDir()},
        {QStringLiteral("DataDir:"), Pv::dataDir()},
        {QStringLiteral("BackupDir:"), Pv::backupDir()},
        {QStringLiteral("PreviewDir:"), Pv::previewCacheDir()},
        {QStringLiteral("FontsDir:"), Pv::fontsDir()},
        {QStringLiteral("ExportDir:"), Pv::exportDir()},
        {QStringLiteral("LoggerDir:"), Logger_config().log_dir()},
        {QStringLiteral("RegistryKey:"), PvSettings().fileName()},
    };
    text += QStringLiteral("<table>");
    for (const auto &row : rows) {
        // Only the path is escaped, since the labels are fixed texts of this function. A new label
        // with special characters would need escaping too.
        text += QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;%2</td></tr>")
                    .arg(row.first, QDir::toNativeSeparators(row.second).toHtmlEscaped());
    }
    text += QStringLiteral("</table>");
    return text;
}

void PathInformationDialog::createNewLogFile()
{
    // Disabled until the message box has returned, so that a second click can't begin another file
    // in the meantime.
    m_logFileButton->setEnabled(false);
    // Takes the log only when no logger runs (the program always has one).
    Logger logger;
    // True only when the old file was renamed and a fresh one exists. Archive names are exact to
    // the second, so a second request within the same second finds its name taken, keeps appending
    // to the current file and reports failure.
    const bool ok = start_new_log_file();
    KvMessageBox::run(nullptr, QCoreApplication::applicationName(), QMessageBox::Information,
                      ok ? tr("Die Logdatei wurde erfolgreich angelegt.")
                         : tr("Die Logdatei konnte nicht angelegt werden."),
                      QMessageBox::Ok, QMessageBox::Ok, QString(), false);
    m_logFileButton->setEnabled(true);
}

void PathInformationDialog::start_compress()
{
    // The running log stays open while it is packed. Since write_log_line() flushes after each
    // line, the file on disk already holds what was logged so far.
    const QDir logDir(Logger_config().log_dir(), QStringLiteral("*.log"));
    QStringList files;
    for (const QString &name : logDir.entryList())
        files << logDir.absoluteFilePath(name);

    // Not the shared temporary folder: there another user could read the logs or plant a link
    // under the archive's name.
    m_archiveDir.reset(new QTemporaryDir);
    // A folder that couldn't be created has an empty path(), which would make "/" the output
    // folder below. On success the folder stays in the member because the upload still reads the
    // archive from it; the next report or the end of the dialog removes it with its contents.
    if (!m_archiveDir->isValid()) {
        KvMessageBox::run(this, QCoreApplication::applicationName(), QMessageBox::Critical, failedText(),
                          QMessageBox::Ok, QMessageBox::Ok, m_archiveDir->errorString(), false);
        return;
    }
    // A repeated report replaces the compressor of the previous one.
    if (m_compressor)
        m_compressor->deleteLater();
    m_compressor = new File_compressor;
    // start_upload() joins folder and name with nothing between them, so the slash has to be part
    // of the folder.
    m_compressor->setOutputFolder(m_archiveDir->path() + QLatin1Char('/'));
    m_compressor->setOutputName(QStringLiteral("Plenvo-Logs"));
    // Connected before compress() starts, so the signal can't be missed even if it is sent before
    // that call returns.
    connect(m_compressor.data(), &File_compressor::finished, this, &PathInformationDialog::send_logs);
    m_compressor->compress(files);
}

void PathInformationDialog::send_logs()
{
    // The status text is the only sign of success here: anything but exactly "No Error" counts as
    // a failure and is shown as the detail of the message. A change of that text in the compressor
    // must be repeated here.
    if (m_compressor->status() == QLatin1String("No Error")) {
        if (m_uploader)
            m_uploader->deleteLater();
        // Each report gets a new uploader, so no content or connection of an earlier attempt
        // carries over.
        m_uploader = new HTTP_uploader(QString());
        connect(m_uploader.data(), &Uploader_interface::query_successful, this,
                &PathInformationDialog::start_upload);
        m_uploader->query_upload_url(uploadQueryUrl());
        return;
    }
    KvMessageBox::run(this, QCoreApplication::applicationName(), QMessageBox::Critical, failedText(),
                      QMessageBox::Ok, QMessageBox::Ok, m_compressor->status(), false);
    qDebug() << "Compressig Logfiles failed. Errorstring: " << m_compressor->status();
}

// Runs on the answer to the address query. Despite the signal's name the answer can be negative:
// start is false then, and the uploader's error text tells why.
void PathInformationDialog::start_upload(bool start)
{
    if (!start) {
        qDebug() << "Upload to DVK Server failed. Errorstring: " << m_uploader->error_string();
        KvMessageBox::run(this, QCoreApplication::applicationName(), QMessageBox::Critical, failedText(),
                          QMessageBox::Ok, QMessageBox::Ok, m_uploader->error_string(), false);
        return;
    }
    // The archive's path is taken from the compressor, which is why send_logs() leaves it alive
    // after the packing.
    m_uploader->add_content(new Upload_content{
        QStringLiteral("file"), Upload_content::File,
        m_compressor->outputFolder() + m_compressor->outputName()});
    // Unique connections, because a repeated answer from the same uploader would otherwise connect
    // the slots twice and show each result in two boxes. Both are made before the upload starts,
    // so its outcome finds them in place.
    connect(m_uploader.data(), &Uploader_interface::upload_successful, this,
            &PathInformationDialog::upload_successful, Qt::UniqueConnection);
    connect(m_uploader.data(), &Uploader_interface::upload_failed, this,
            &PathInformationDialog::upload_failed, Qt::UniqueConnection);
    m_uploader->start_file_upload();
}

// Shows the uploader's own message as the result. The archive isn't deleted here; it goes with its
// temporary folder.
void PathInformationDialog::upload_successful(const QString &msg)
{
    KvMessageBox::run(this, QCoreApplication::applicationName(), QMessageBox::Information, msg,
                      QMessageBox::Ok, QMessageBox::Ok, QString(), false);
}

// The user sees the message of the signal, while the log receives the uploader's error text,
// written after the box has returned.
void PathInformationDialog::upload_failed(const QString &msg)
{
    KvMessageBox::run(this, QCoreApplication::applicationName(), QMessageBox::Critical, msg,
                      QMessageBox::Ok, QMessageBox::Ok, QString(), false);
    qDebug() << "Upload to DVK Server failed. Errorstring: " << m_uploader->error_string();
}
