/*
 * Builds one part of a multipart body from a form field, with the whole file held in memory for a
 * file field. The boundary lines are not written here; they have to be put around the parts.
 */
#include "Upload_content.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

QByteArray Upload_content::content_to_data() const
{
    if (kind == Text) {
        QByteArray part;
        part += "Content-Disposition: form-data; name=\"" + name.toLatin1() + "\"\r\n";
        part += "Content-Type: octet-stream\r\n\r\n";
        part += value.toLatin1();
        part += "\r\n";
        return part;
    }
    if (kind == File)
        return get_file_content();
    qCritical() << "No Content Type";
    return QByteArray();
}

QByteArray Upload_content::get_file_content() const
{
    QFile file(value);
    // A missing file is only logged here; the open() below then fails and gives the empty part.
    if (!file.exists())
        qCritical().noquote().nospace() << "The given File " << value << " doesn't exist";
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical().noquote().nospace() << "Can't open the File: " << value;
        return QByteArray();
    }
    QByteArray part;
    // The name is sent without its folder: /tmp/logs/a.zip goes out as a.zip.
    part += "Content-Disposition: form-data; name=\"" + name.toLatin1() + "\"; filename=\""
        + QFileInfo(value).fileName().toLatin1() + "\"\r\n";
    part += "Content-Type: octet-stream\r\n";
    part += "Content-Transfer-Encoding: binary\r\n\r\n";
    part += file.readAll();
    part += "\r\n";
    file.close();
    return part;
}
