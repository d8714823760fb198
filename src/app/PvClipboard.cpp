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
    return data->hasFormat(PvXmlKeywords::fragmentMimeType()) || data->hasImage() || data->hasText();
}
