#pragma once

#include <QSet>
#include <QString>

namespace Pv {

// stem + suffix, or, where an earlier file of the same export took that name, stem + " (2)" +
// suffix, " (3)" and so on: pages whose names differ only in characters a file name cannot hold
// ("A/B" and "A_B") must not overwrite each other. taken collects the names handed out.
QString unusedExportName(const QString &stem, const QString &suffix, QSet<QString> &taken);

} // namespace Pv
