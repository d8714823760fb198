#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reads a scrambled log the way the support team does, without the program's classes: records
// of a 32-bit big-endian length and that many bytes; a record holding "<n><STREAMVERSION:n>" is
// a header and is not scrambled, every other one is XORed with the key from its first
// character on (key characters above 255 count as 0).
namespace PvTest {

struct LogRecord
{
    QByteArray bytes; // unscrambled, except for a header, which is as stored
    bool header = false;
};

// Every whole record of the file in order; a truncated last record is left out and reported.
QList<LogRecord> readLogRecords(const QString &path, const QString &key, bool *truncated = nullptr);
// The log's text: the unscrambled records without the headers, joined.
QString readLogText(const QString &path, const QString &key);
QByteArray xorWithKey(const QByteArray &data, const QString &key);

} // namespace PvTest
