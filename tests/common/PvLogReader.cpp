/*
 * Takes a log file apart into length-prefixed records and unscrambles those that are not headers.
 * readLogRecords() does the parsing, calling xorWithKey() on each scrambled record, and
 * readLogText() joins the results. The key starts afresh with every record, so one record can be
 * decoded without those before it.
 */
#include "PvLogReader.h"

#include <QFile>
#include <QRegularExpression>

namespace PvTest {

QByteArray xorWithKey(const QByteArray &data, const QString &key)
{
    // The modulo below needs a key of at least one character.
    if (key.isEmpty())
        return QByteArray();
    QByteArray out = data;
    for (int i = 0; i < out.size(); ++i) {
        const ushort k = key.at(i % key.size()).unicode();
        out[i] = char(out.at(i) ^ (k > 255 ? 0 : k));
    }
    return out;
}

QList<LogRecord> readLogRecords(const QString &path, const QString &key, bool *truncated)
{
    QList<LogRecord> records;
    if (truncated)
        *truncated = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    const QByteArray all = file.readAll();
    const QRegularExpression header(QStringLiteral("<(\\d+)><STREAMVERSION:(\\d+)>"));
    int at = 0;
    while (at < all.size()) {
        if (all.size() - at < 4) {
            if (truncated)
                *truncated = true;
            break;
        }
        const auto *p = reinterpret_cast<const uchar *>(all.constData() + at);
        // The bytes 00 00 01 02 give a length of 258.
        const quint32 length = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
        at += 4;
        // Compared as 64-bit unsigned, so a huge length cannot turn negative and pass as fitting.
        if (quint64(all.size() - at) < length) {
            if (truncated)
                *truncated = true;
            break;
        }
        LogRecord record;
        record.bytes = all.mid(at, int(length));
        at += int(length);
        record.header = header.match(QString::fromLatin1(record.bytes)).hasMatch();
        if (!record.header)
            record.bytes = xorWithKey(record.bytes, key);
        records << record;
    }
    return records;
}

QString readLogText(const QString &path, const QString &key)
{
    QByteArray text;
    for (const LogRecord &record : readLogRecords(path, key)) {
        if (!record.header)
            text += record.bytes;
    }
    return QString::fromLatin1(text);
}

} // namespace PvTest
