#pragma once

#include <QByteArray>
#include <QString>

// One form field of an upload: a text (kind 0) or a file whose path is the value (kind 1).
struct Upload_content
{
    enum Kind { Text = 0, File = 1 };

    QString name;
    int kind = Text;
    QString value;

    // The part of a multipart/form-data body: its headers, an empty line, the data and a CRLF.
    // Empty for a file that cannot be read or an unknown kind, so that it is left out.
    QByteArray content_to_data() const;

private:
    QByteArray get_file_content() const;
};
