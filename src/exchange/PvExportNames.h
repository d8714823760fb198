#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace Pv {

// True for the lower-case suffixes of the raster picture formats the export writes.
bool isRasterFormat(const QString &format);

// stem + suffix, or, where an earlier file of the same export took that name, stem + " (2)" +
// suffix, " (3)" and so on: pages whose names differ only in characters a file name cannot hold
// ("A/B" and "A_B") must not overwrite each other. taken collects the names handed out.
QString unusedExportName(const QString &stem, const QString &suffix, QSet<QString> &taken);

// The name of a page's file without its suffix, for the format's lower-case suffix: the base
// path alone for a document of one page; with several pages the base path, a dot (none for the
// raster formats) and the page's name made usable in a file name.
QString exportPageStem(const QString &basePath, const QString &format, const QString &pageName, int pages);

// Every file an export of pages of these names writes in that format, in the order written:
// one file for PDF and the native format, else one a page.
QStringList exportFileNames(const QString &basePath, const QString &format, const QStringList &pageNames);

} // namespace Pv
