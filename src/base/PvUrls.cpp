/*
 * Tests the host separately, since a valid QUrl may have none.
 */
#include "PvUrls.h"

#include <QUrl>

namespace Pv {

bool isHttpsAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
           && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

} // namespace Pv
