#include "PvDocumentPreviewCache.h"

#include "PvDocument.h"
#include "PvFolders.h"
#include "PvPage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>

#include <limits>

namespace {

// Set once on first use and never changed, so that the pruning at exit looks where the pictures
// of this run went.
QString &folder()
{
    static QString dir;
    return dir;
}

int reads = 0;

constexpr int keptPictures = 100;
constexpr int unreadDays = 4;

// An unsigned count of seconds, all ones for a time it cannot hold.
uint secondsSince1970(const QDateTime &time)
{
    const qint64 seconds = time.isValid() ? time.toSecsSinceEpoch() : -1;
    return seconds < 0 || seconds > std::numeric_limits<uint>::max() ? std::numeric_limits<uint>::max()
                                                                      : static_cast<uint>(seconds);
}

void save(const QPixmap &pixmap, const QFileInfo &info, int page)
{
    // A picture that cannot be kept is still shown; it is drawn again next time.
    // Written aside and renamed when whole: a write cut short (a full disk, a limit on file
    // sizes) leaves no truncated picture that a later run would take for the page.
    const QString name = PvDocumentPreviewCache::cacheFileName(info, page);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !pixmap.save(&file, "PNG") || !file.commit())
        qWarning() << "Preview not stored:" << name;
}

} // namespace

void PvDocumentPreviewCache::createDir()
{
    if (!folder().isEmpty())
        return;
    folder() = Pv::previewCacheDir();
    qDebug() << "Preview cache:" << folder();
    qAddPostRoutine(&PvDocumentPreviewCache::prune);
}

QString PvDocumentPreviewCache::cacheDir()
{
    return folder();
}

quint32 PvDocumentPreviewCache::cacheKey(const QFileInfo &info, int page)
{
    // Filled in turn by arg(), so that a path holding place-holders of its own gets them
    // filled as well; the key of such a path differs from the plain concatenation but stays
    // the same from run to run, which is all the cache needs.
    const QString text = (info.absoluteFilePath() + QStringLiteral("%1%2%3%4"))
                                 .arg(info.size())
                                 .arg(secondsSince1970(info.lastModified()))
                                 .arg(256)
                                 .arg(page);
    return qHash(text, 0);
}

QString PvDocumentPreviewCache::cacheFileName(const QFileInfo &info, int page)
{
    if (folder().isEmpty())
        return QString();
    return folder() + QStringLiteral("/%1.png").arg(cacheKey(info, page), 0, 16);
}

QPixmap PvDocumentPreviewCache::preview(const QString &fileName, int page)
{
    createDir();
    if (fileName.isEmpty())
        return QPixmap();
    const QFileInfo info(fileName);
    if (!info.isFile())
        return QPixmap();

    QPixmap pixmap;
    if (pixmap.load(cacheFileName(info, page), "PNG"))
        return pixmap;

    ++reads;
    PvDocument document;
    if (!document.openFile(info.absoluteFilePath(), false, nullptr, page))
        return QPixmap();
    const int pages = document.count();
    PvPage *drawn = document.pageAt(qMax(0, qMin(page - 1, pages - 1)));
    if (!drawn)
        return QPixmap();
    pixmap = drawn->previewPixmap();
    save(pixmap, info, page);
    return pixmap;
}

void PvDocumentPreviewCache::store(PvDocument *document)
{
    createDir();
    if (!document || document->fileName().isEmpty())
        return;
    const QFileInfo info(document->fileName());
    if (!info.isFile())
        return;
    PvPage *first = document->pageAt(0);
    if (!first)
        return;
    save(first->previewPixmap(), info, 1);
}

void PvDocumentPreviewCache::prune()
{
    if (folder().isEmpty())
        return;
    const QFileInfoList pictures =
            QDir(folder()).entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Unsorted);
    if (pictures.size() <= keptPictures)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    for (const QFileInfo &picture : pictures) {
        if (picture.lastRead().daysTo(now) >= unreadDays)
            QFile::remove(picture.absoluteFilePath());
    }
}

int PvDocumentPreviewCache::documentReads()
{
    return reads;
}
