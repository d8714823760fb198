#include "PvClipboard.h"

#include "PvXmlKeywords.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool Pv::canPaste()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!data)
        return false;
    // One list of the formats answers what hasFormat, hasImage and hasText would: each of those
    // lists the formats again, and with them every format Qt can read pictures from.
    const QStringList formats = data->formats();
    return formats.contains(PvXmlKeywords::fragmentMimeType())
           || formats.contains(QLatin1String("application/x-qt-image"))
           || formats.contains(QLatin1String("text/plain")) || formats.contains(QLatin1String("text/uri-list"));
}
