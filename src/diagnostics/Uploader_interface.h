#pragma once

#include <QObject>
#include <QString>

struct Upload_content;

// Sends files and form fields to a server whose address a URL service names, and reports the
// outcome through signals. Asynchronous, GUI thread only.
class Uploader_interface : public QObject
{
    Q_OBJECT
public:
    explicit Uploader_interface(QObject *parent = nullptr) : QObject(parent) {}

    virtual void set_url(const QString &url) = 0;
    // The uploader owns the content from now on.
    virtual void add_content(Upload_content *content) = 0;
    virtual void clear_contents() = 0;
    virtual void set_application_name(const QString &name) = 0;
    virtual QString application_name() const = 0;
    virtual QString url_string() const = 0;
    virtual QString error_string() const = 0;
    virtual bool was_successful() const = 0;
    // Asks the service at url where to upload; answered by query_successful.
    virtual void query_upload_url(const QString &url) = 0;

public slots:
    virtual void start_file_upload() = 0;
    virtual void abort_current_upload() = 0;

signals:
    void finished();
    void upload_successful(const QString &message);
    void upload_failed(const QString &message);
    void upload_progress(qint64 bytes_sent, qint64 bytes_total);
    void query_successful(bool is_valid);
};
