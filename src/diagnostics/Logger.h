#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QMessageLogContext;

// The lifetime of the program's log. While a Logger lives, message_handler writes every
// message as one line into the log file "<data location>/logs/<application name>.log", with a
// session block each time it begins writing to a file; a file of 10 MiB or more is renamed to
// a time-stamped archive before the next line, and the folder keeps the current file and the
// nine newest archives. Every line is flushed before the handler returns. All functions below
// may be called from any thread; they do nothing while no Logger lives.
class Logger
{
public:
    // Creates the log's state unless another Logger already holds it.
    Logger();
    // Closes the log file; messages that arrive later are dropped.
    ~Logger();
    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

private:
    bool m_ownsState = false;
};

// Scrambles every later line and session block with the key (records of a data stream).
void enable_log_encryption();
void set_log_crypt_key(const QString &key);
// The next line opens the file again and begins it with a session block.
void close_log_file();
// For qInstallMessageHandler.
void message_handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
// Archives the current file and begins a fresh one; true when both files exist afterwards.
bool start_new_log_file();
// Writes one encoded (and, when scrambling, scrambled) line or session block.
void write_log_line(const QByteArray &encoded);
