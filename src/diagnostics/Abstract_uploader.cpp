/*
 * Keeps the address and the contents of an upload, and deletes the contents when they are cleared
 * or the uploader is destroyed.
 */
#include "Abstract_uploader.h"

#include "Upload_content.h"

#include <QCoreApplication>
#include <QDebug>

Abstract_uploader::Abstract_uploader(QObject *parent)
    : Uploader_interface(parent)
    // Two texts, since the catalogue keeps no carriage return; the line break stays as it is.
    , m_failureText(tr("Die Dateien wurden nicht an den Server übermittelt.") + QStringLiteral(" \r\n")
                    + tr("Fehlermeldung: %1"))
    , m_lastError(QStringLiteral("Unknown Error"))
    , m_applicationName(QCoreApplication::applicationName())
{
}

Abstract_uploader::~Abstract_uploader()
{
    qDeleteAll(m_contents);
}

void Abstract_uploader::set_url(const QString &url)
{
    // Tolerant mode corrects slips such as a space in the address instead of rejecting it.
    m_targetUrl = QUrl(url, QUrl::TolerantMode);
}

void Abstract_uploader::add_content(Upload_content *content)
{
    // Takes ownership: the content must come from new and be added only once, or qDeleteAll()
    // would delete it twice.
    m_contents.append(content);
}

void Abstract_uploader::clear_contents()
{
    qDeleteAll(m_contents);
    // qDeleteAll() leaves the pointers in the list; without this the destructor would delete them
    // again.
    m_contents.clear();
}

void Abstract_uploader::set_application_name(const QString &name)
{
    m_applicationName = name;
}

void Abstract_uploader::query_upload_url(const QString &url)
{
    qWarning() << "The method or operation is not implemented.";
}
