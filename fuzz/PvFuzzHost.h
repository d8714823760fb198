#pragma once

// Start-up shared by the fuzz targets that open documents: an offscreen application named like
// the program (the readers' texts insert the name), no log output, and a scratch folder for the
// input file, in memory where the system has one.
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvPage.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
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

// Lays out and paints the page as a view would show it, so that every item's paint code, text
// layout included, runs over what the reader built.
inline void paintPage(PvPage *page)
{
    if (!page)
        return;
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    page->scene()->render(&painter, QRectF(0, 0, 64, 64), page->sceneRect());
}

inline void paintFirstPage(PvDocument &document)
{
    if (document.count() > 0)
        paintPage(document.pageAt(0));
}

} // namespace PvFuzz
