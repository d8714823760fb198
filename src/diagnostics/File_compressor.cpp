#include "File_compressor.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

File_compressor::File_compressor(QObject *parent)
    : QObject(parent)
{
    setOutputName(QStringLiteral("zipped.zip"));
}

void File_compressor::setOutputName(const QString &name)
{
    m_outputName = name.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".kvp");
}

void File_compressor::setOutputFolder(const QString &folder)
{
    m_outputFolder = folder;
}

void File_compressor::appendFiles(const QStringList &files, QDataStream &stream)
{
    for (const QString &path : files) {
        QFile file(path);
        if (!file.exists()) {
            m_status = QStringLiteral("Inputfile ") + path + QStringLiteral("does not exists.");
            continue;
        }
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray content = file.readAll();
            // A null array would be written with the length 0xffffffff, which no reader of
            // length-prefixed records expects; an empty file is a record of length 0.
            if (content.isNull())
                content = QByteArray("");
            stream << QFileInfo(path).fileName().toLatin1() << content;
        } else {
            m_status = QStringLiteral("Can not open the inputfile: ") + path
                + QStringLiteral("Fileerrorstring: ") + file.errorString();
        }
        file.close();
    }
}

void File_compressor::compress(const QStringList &files)
{
    const QString archivePath = m_outputFolder + m_outputName;
    QByteArray payload;
    {
        QBuffer buffer(&payload);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        appendFiles(files, stream);
    }
    if (!payload.isEmpty()) {
        // A link in the archive's place is removed, not followed (the save file would write
        // through it); the new archive is then renamed over whatever file is left.
        if (QFileInfo(archivePath).isSymLink())
            QFile::remove(archivePath);
        QSaveFile archive(archivePath);
        if (archive.open(QIODevice::WriteOnly)) {
            archive.write(qCompress(payload, 9));
            if (archive.commit())
                m_status = QStringLiteral("No Error");
            else
                m_status = QStringLiteral("Can not open the outputfile: ") + archivePath
                    + QStringLiteral("Fileerrorstring: ") + archive.errorString();
        } else {
            m_status = QStringLiteral("Can not open the outputfile: ") + archivePath
                + QStringLiteral("Fileerrorstring: ") + archive.errorString();
        }
    }
    emit finished();
}
