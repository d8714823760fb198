/*
 * Implements the setters and getters of the uploader interface on protected members, so that a
 * subclass can read what to send and write its outcome directly.
 */
#pragma once

#include "Uploader_interface.h"

#include <QList>
#include <QUrl>

// The state every uploader shares: target address, contents, last error and outcome.
class Abstract_uploader : public Uploader_interface
{
    Q_OBJECT
public:
    explicit Abstract_uploader(QObject *parent = nullptr);
    ~Abstract_uploader() override;

    void set_url(const QString &url) override;
    void add_content(Upload_content *content) override;
    // Deletes the contents, so pointers to them kept by the caller become invalid.
    void clear_contents() override;
    void set_application_name(const QString &name) override;
    QString application_name() const override { return m_applicationName; }
    QString url_string() const override { return m_targetUrl.toString(); }
    QString error_string() const override { return m_lastError; }
    bool was_successful() const override { return m_successful; }
    void query_upload_url(const QString &url) override;

protected:
    // "%1" is the reason.
    QString m_failureText;
    QUrl m_targetUrl;
    QList<Upload_content *> m_contents;
    // Starts as "Unknown Error", so error_string() has a text before a reason is recorded.
    QString m_lastError;
    // Stays false until a subclass sets it; nothing in this class does.
    bool m_successful = false;
    QString m_applicationName;
};
