#pragma once

#include "AbstractConfig.h"

#include <QString>

// Where and how the log is written: folder, file name, size limit, how many archives stay, the
// record format's stream version and the scrambling key. init() stays for the subclass.
class Abstract_logger_config : public AbstractConfig
{
    Q_OBJECT
public:
    Abstract_logger_config();

    int stream_version() { return get(m_streamVersion); }
    // Archives kept beside the current file.
    int keep_count() { return get(m_keepCount); }
    // "/" + the application name at construction + the suffix.
    QString file_name() { return get(m_fileName); }
    QString log_dir() { return get(m_logDir); }
    // Bytes; a file of this size or more is archived before the next line.
    int max_size() { return get(m_maxSize); }
    QString suffix() { return get(m_suffix); }
    QString crypt_key() { return get(m_cryptKey); }
    void set_crypt_key(const QString &key) { set(m_cryptKey, key); }

protected:
    int m_streamVersion = 12;
    int m_keepCount = 9;
    QString m_fileName;
    QString m_logDir;
    int m_maxSize = 10485760;
    QString m_suffix;
    QString m_cryptKey;
};
