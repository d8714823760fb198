#pragma once

#include <QString>
#include <QtGlobal>

class PvDocument;
class QFileInfo;
class QPixmap;

// The on-disk cache of page previews that the file dialog and the file menus show: one PNG per
// document file and page in the data location's preview folder. A picture is found by the file's
// path, size and modification time, so a changed file never shows an old picture. GUI thread
// only; a miss blocks it while the document is read and drawn.
class PvDocumentPreviewCache
{
public:
    // Sets the cache folder on the first call and registers the pruning at exit; later calls
    // change nothing.
    static void createDir();

    // The 256 x 256 picture of a page (1 is the first; numbers outside the document give its
    // first or last page): one PNG read when cached, else the document is read up to that page
    // and its picture kept. Null for a missing file or one that does not open as a document.
    static QPixmap preview(const QString &fileName, int page);
    // Keeps the first page of an open document under its file; a document never saved keeps
    // nothing.
    static void store(PvDocument *document);

    static quint32 cacheKey(const QFileInfo &info, int page);
    // Where the picture of that file and page is kept; empty before createDir.
    static QString cacheFileName(const QFileInfo &info, int page);
    static QString cacheDir();

    // Run at exit: with more than 100 pictures, deletes every one not read for 4 days or more.
    static void prune();

    // How many documents were read for a missing picture in this run.
    static int documentReads();
};
