/*
 * Turns a base path, a format and page names into the file names of an export. exportPageStem
 * gives each page its stem, and unusedExportName adds the suffix and keeps the names of one run
 * apart through the shared set.
 */
#include "PvExportNames.h"

#include "PvFileNames.h"

namespace {

// Where the file system ignores case, "Plan" and "plan" are one file.
QString key(const QString &name)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // The folded form serves the comparison alone; the name handed out keeps its case.
    return name.toCaseFolded();
#else
    return name;
#endif
}

} // namespace

namespace Pv {

bool isRasterFormat(const QString &format)
{
    return format == QLatin1String("png") || format == QLatin1String("jpg") || format == QLatin1String("tiff")
           || format == QLatin1String("bmp") || format == QLatin1String("xpm");
}

QString unusedExportName(const QString &stem, const QString &suffix, QSet<QString> &taken)
{
    QString name = stem + suffix;
    // With "A_B.svg" taken the next try is "A_B (2).svg", then "A_B (3).svg".
    for (int n = 2; taken.contains(key(name)); ++n)
        name = stem + QStringLiteral(" (%1)").arg(n) + suffix;
    taken.insert(key(name));
    return name;
}

QString exportPageStem(const QString &basePath, const QString &format, const QString &pageName, int pages)
{
    if (pages <= 1)
        return basePath;
    const QString page = sanitizedFileName(pageName);
    // Base "plan" and page "Top" give "planTop" for png and "plan.Top" for svg.
    return isRasterFormat(format) ? basePath + page : basePath + QLatin1Char('.') + page;
}

QStringList exportFileNames(const QString &basePath, const QString &format, const QStringList &pageNames)
{
    const QString suffix = QLatin1Char('.') + format;
    if (format == QLatin1String("pdf") || format == QLatin1String("plv") || pageNames.size() <= 1)
        return {basePath + suffix};
    QSet<QString> taken;
    QStringList names;
    for (const QString &page : pageNames)
        names.append(unusedExportName(exportPageStem(basePath, format, page, pageNames.size()), suffix, taken));
    return names;
}

} // namespace Pv
