#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QDataStream;

// Packs files into one archive of our own format in one synchronous call: qCompress (level 9)
// of a data stream that holds, per packed file in list order, its bare name (Latin-1) and its
// whole content, each as a length-prefixed byte record. There is no count or end marker; the
// receiving side reads pairs of records until the payload ends. Missing or unreadable files are
// left out. The outcome is the status text: "No Error" after an archive was written.
class File_compressor : public QObject
{
    Q_OBJECT
public:
    explicit File_compressor(QObject *parent = nullptr);

    // A name without a dot gets the suffix ".kvp".
    void setOutputName(const QString &name);
    // Joined with the name as it is, so it ends with a separator.
    void setOutputFolder(const QString &folder);
    QString outputName() const { return m_outputName; }
    QString outputFolder() const { return m_outputFolder; }
    QString status() const { return m_status; }

    // Replaces an existing archive; emits finished() before it returns, whatever happened.
    void compress(const QStringList &files);

signals:
    void finished();

private:
    void appendFiles(const QStringList &files, QDataStream &stream);

    QString m_outputName;
    QString m_outputFolder;
    QString m_status;
};
