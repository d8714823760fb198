#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class File_compressor;
class OS_information_interface;
class QDialogButtonBox;
class QPushButton;
class QTemporaryDir;
class QTextEdit;
class Uploader_interface;

// The diagnostic dialog for support cases: which program and version run on which system, and
// every folder the program uses, in a read-only text field. It starts a new log file on request,
// and carries the flow that packs the logs and uploads them to the support server (its button
// stays hidden). Opened modally and without parent by the main window (Ctrl+Alt+I).
class PathInformationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PathInformationDialog(QWidget *parent = nullptr);
    ~PathInformationDialog() override;

    // The setting that names the support server (an https address), and its value when the
    // setting is missing.
    static QString supportServerSetting();
    static QString builtInSupportServer();
    // The support server's service that names the upload address.
    static QString uploadQueryUrl();

    // The program and system block and the folder table, as HTML; every value escaped.
    QString informationText() const;

    QTextEdit *textEdit() const { return m_textEdit; }

private slots:
    void send_logs();
    void upload_successful(const QString &msg);
    void upload_failed(const QString &msg);
    void start_compress();
    void start_upload(bool start);
    void createNewLogFile();

private:
    QTextEdit *m_textEdit;
    QPushButton *m_logFileButton;
    QPushButton *m_reportButton;
    QDialogButtonBox *m_buttonBox;
    std::unique_ptr<OS_information_interface> m_osInformation;
    QPointer<File_compressor> m_compressor;
    QPointer<Uploader_interface> m_uploader;
    // The archive's folder, private to the user (mode 0700), removed with the dialog.
    std::unique_ptr<QTemporaryDir> m_archiveDir;
};
