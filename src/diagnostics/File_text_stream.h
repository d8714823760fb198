#pragma once

#include "Stream_interface.h"

#include <QTextStream>

// A plain log: the Latin-1 text of the lines, one after another.
class File_text_stream : public Stream_interface
{
public:
    void write(QIODevice *device, const QByteArray &data) override;
    // Opens the device read-only when it is not open yet; the key is not used.
    QByteArray read(QIODevice *device, const QString &key) override;

private:
    QTextStream m_stream;
};
