#include "Logger.h"

#include "Crypt_process_holder.h"
#include "Crypt_process_interface.h"
#include "File_data_stream.h"
#include "File_text_stream.h"
#include "Logger_config.h"
#include "OS_information_linux.h"
#include "PvFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRecursiveMutex>

#include <memory>

namespace {

struct LoggerState
{
    Logger_config configuration;
    Crypt_process_holder holder;
    std::unique_ptr<OS_information_interface> osInformation{new OS_information_linux};
    std::unique_ptr<QFile> logFile;
    std::unique_ptr<Stream_interface> currentStream;
    bool opened = false;
    QMap<int, QString> levelNames;
    // Set while a fresh file is begun: its own session block must not start another one when
    // the archive could not be made (the old, full file was opened again).
    bool startingNewFile = false;
    // Messages that arrive while a message is written (a warning of the file classes) are
    // written first; one more level is refused, so that a fault of the writing cannot recurse
    // without end.
    int handlerDepth = 0;
};

LoggerState *state = nullptr;

// Recursive, since a message issued while a line is written comes back on the same thread.
// Never destroyed: the handler stays installed until the very end of the process.
QRecursiveMutex &lock()
{
    static auto *mutex = new QRecursiveMutex;
    return *mutex;
}

QString logFilePath()
{
    return state->configuration.log_dir() + state->configuration.file_name();
}

void init_level_names()
{
    state->levelNames.insert(QtDebugMsg, QStringLiteral("DEBUG"));
    state->levelNames.insert(QtWarningMsg, QStringLiteral("WARNING"));
    state->levelNames.insert(QtCriticalMsg, QStringLiteral("CRITICAL"));
    state->levelNames.insert(QtFatalMsg, QStringLiteral("FATAL"));
    state->levelNames.insert(4, QStringLiteral("UNKNOWN"));
}

QString level_name(QtMsgType type)
{
    if (state->levelNames.isEmpty())
        init_level_names();
    return state->levelNames.value(int(type)).leftJustified(10, QLatin1Char(' '));
}

bool open_log_file()
{
    // The log names the user, the machine and the drawings: no one else may read it.
    if (!Pv::makePrivateDir(state->configuration.log_dir()))
        return false;
    state->logFile.reset(new QFile(logFilePath()));
    if (!state->logFile->open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    state->logFile->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// 0: readable and without a header record, 1: holds one, 2: cannot be read.
int log_file_kind()
{
    QFile file(logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    QDataStream stream(&file);
    stream.setVersion(state->configuration.stream_version());
    while (!stream.atEnd()) {
        QByteArray record;
        stream >> record;
        if (stream.status() != QDataStream::Ok)
            break;
        if (record.contains("<STREAMVERSION"))
            return 1;
    }
    return 0;
}

void flushLogFile()
{
    // Only an open file: flushing one that never opened warns, which would come back here.
    if (state->logFile && state->logFile->isOpen())
        state->logFile->flush();
}

void write_stream_header()
{
    if (!state->logFile)
        return;
    state->currentStream.reset(new File_data_stream(state->configuration.stream_version()));
    const QString header = QStringLiteral("<%1><STREAMVERSION:%2>")
                               .arg(int(state->holder.scrambled))
                               .arg(state->configuration.stream_version());
    state->currentStream->write(state->logFile.get(), header.toLatin1());
    flushLogFile();
}

void write_session_info()
{
    OS_information_interface &os = *state->osInformation;
    const QString name = QCoreApplication::applicationName();
    // Put together piece by piece, so that a "%" in a name or text is never expanded.
    const QString block = QStringLiteral("\nProgram-Name: ") + name + QLatin1Char('\n')
        + name + QStringLiteral("-Version: ") + QCoreApplication::applicationVersion() + QLatin1Char('\n')
        + QStringLiteral("Operating System: ") + os.os_name() + QLatin1Char('\n')
        + QStringLiteral("Architecture type: ") + os.get_computer_architecture() + QStringLiteral(" \n")
        + QStringLiteral("Username: ") + os.user_name() + QStringLiteral(" \n")
        + QStringLiteral("Computername: ") + os.computer_name() + QStringLiteral(" \n")
        + name + QStringLiteral("-Session started: ")
        + QDateTime::currentDateTime().toString(Qt::TextDate) + QLatin1Char('\n');
    write_log_line(state->holder.process->encrypt(block.toLatin1(), state->configuration.crypt_key()));
}

void beginFile()
{
    state->opened = true;
    if (state->holder.scrambled && log_file_kind() == 0)
        write_stream_header();
    write_session_info();
}

bool archive_log_file()
{
    if (!state->logFile)
        return false;
    QString archive = state->logFile->fileName();
    const QString suffix = state->configuration.suffix();
    if (archive.endsWith(suffix))
        archive.chop(suffix.size());
    archive += QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) + suffix;
    // On failure (an archive of the same second) the full file stays and is appended to.
    const bool renamed = state->logFile->rename(archive);
    state->logFile->close();
    return renamed && QFile::exists(archive);
}

void remove_old_log_files()
{
    QDir folder(state->configuration.log_dir());
    QFileInfoList files = folder.entryInfoList({QLatin1Char('*') + state->configuration.suffix()},
                                               QDir::Files, QDir::Time);
    const int keep = state->configuration.keep_count() + 1;
    while (files.size() > keep) {
        QFile::remove(files.last().absoluteFilePath());
        files.removeLast();
    }
}

} // namespace

Logger::Logger()
{
    QMutexLocker locker(&lock());
    if (state)
        return;
    state = new LoggerState;
    m_ownsState = true;
}

Logger::~Logger()
{
    QMutexLocker locker(&lock());
    if (!m_ownsState)
        return;
    if (state->logFile)
        state->logFile->close();
    delete state;
    state = nullptr;
}

void enable_log_encryption()
{
    QMutexLocker locker(&lock());
    if (state)
        state->holder.use_xor_process();
}

void set_log_crypt_key(const QString &key)
{
    QMutexLocker locker(&lock());
    if (state)
        state->configuration.set_crypt_key(key);
}

void close_log_file()
{
    QMutexLocker locker(&lock());
    if (state && state->logFile && state->logFile->isOpen()) {
        state->logFile->close();
        state->opened = false;
    }
}

bool start_new_log_file()
{
    QMutexLocker locker(&lock());
    if (!state)
        return false;
    const bool wasStarting = state->startingNewFile;
    state->startingNewFile = true;
    const bool archived = archive_log_file();
    open_log_file();
    beginFile();
    state->startingNewFile = wasStarting;
    return archived && QFile::exists(logFilePath());
}

void write_log_line(const QByteArray &encoded)
{
    QMutexLocker locker(&lock());
    if (!state)
        return;
    if (!state->opened) {
        open_log_file();
        beginFile();
    }
    if (!state->logFile)
        return;
    if (!state->startingNewFile && state->logFile->size() >= state->configuration.max_size())
        start_new_log_file();
    remove_old_log_files();
    if (state->holder.scrambled)
        state->currentStream.reset(new File_data_stream(state->configuration.stream_version()));
    else
        state->currentStream.reset(new File_text_stream);
    state->currentStream->write(state->logFile.get(), encoded);
    flushLogFile();
}

void message_handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker locker(&lock());
    if (!state || state->handlerDepth > 1)
        return;
    ++state->handlerDepth;
    struct DepthScope
    {
        ~DepthScope()
        {
            if (state)
                --state->handlerDepth;
        }
    } depthScope;

    const QString key = state->configuration.crypt_key();
    if (key.isEmpty() && state->holder.scrambled)
        return;

    const QString cleaned = QString::fromLatin1(message.toLatin1().simplified());
    // One pass over each template, so that a "%" in the message or a name stays as it is.
    QString line = QStringLiteral("%1 [%2] %3 | %4")
                       .arg(QString::number(QCoreApplication::applicationPid()),
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                            level_name(type), cleaned);
    line += QStringLiteral(", %1 (L:%2, M:%3)\n")
                .arg(QString::fromUtf8(context.file), QString::number(context.line),
                     QString::fromUtf8(context.function));
    write_log_line(state->holder.process->encrypt(line.toLatin1(), key));
}
