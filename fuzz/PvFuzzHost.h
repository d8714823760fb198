#pragma once

// Start-up shared by the fuzz targets that open documents: an offscreen application named like
// the program (the readers' texts insert the name), no log output, and a scratch folder for the
// input file, in memory where the system has one.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace PvFuzz {

inline void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// Returns the path the target writes each input to; the folder lives until the process ends.
inline QString setUpHost(const char *targetName, const QString &inputName)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    static int argc = 1;
    static QByteArray name(targetName);
    static char *argv[] = {name.data(), nullptr};
    static QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    qInstallMessageHandler(quiet);

    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QDir(shm).exists() ? shm : QDir::tempPath();
    static std::unique_ptr<QTemporaryDir> workDir =
        std::make_unique<QTemporaryDir>(base + QLatin1Char('/') + QLatin1String(targetName) + QStringLiteral("_XXXXXX"));
    if (!workDir->isValid())
        std::abort();
    return workDir->filePath(inputName);
}

} // namespace PvFuzz
