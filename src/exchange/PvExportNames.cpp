#include "PvExportNames.h"

namespace {

// Where the file system ignores case, "Plan" and "plan" are one file.
QString key(const QString &name)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return name.toCaseFolded();
#else
    return name;
#endif
}

} // namespace

namespace Pv {

QString unusedExportName(const QString &stem, const QString &suffix, QSet<QString> &taken)
{
    QString name = stem + suffix;
    for (int n = 2; taken.contains(key(name)); ++n)
        name = stem + QStringLiteral(" (%1)").arg(n) + suffix;
    taken.insert(key(name));
    return name;
}

} // namespace Pv
