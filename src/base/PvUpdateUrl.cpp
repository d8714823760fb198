/*
 * Starts from the built-in template and replaces it only when the file exists and its trimmed
 * entry passes the https test.
 */
#include "PvUpdateUrl.h"

#include "PvUrls.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace Pv {

QString updateUrlFrom(const QString &iniFile)
{
    QString url = QStringLiteral("https://updates.dolvo-kesk.de/plenvo/index.php?arch=%1&os=%2&mv=%3");
    if (!QFileInfo(iniFile).isFile())
        return url;
    const QSettings ini(iniFile, QSettings::IniFormat);
    const QString configured = ini.value(QStringLiteral("updater")).toString().trimmed();
    const QUrl parsed(configured, QUrl::TolerantMode);
    // The text is taken as written, not from parsed, because QUrl may re-encode the percent signs
    // of the placeholders.
    if (!configured.isEmpty() && isHttpsAddress(parsed))
        url = configured;
    return url;
}

QString updateUrl()
{
    return updateUrlFrom(QCoreApplication::applicationDirPath() + QStringLiteral("/urls.ini"));
}

} // namespace Pv
