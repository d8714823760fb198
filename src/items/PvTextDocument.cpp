#include "PvTextDocument.h"

#include <QImage>
#include <QUrl>

PvTextDocument::PvTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

QVariant PvTextDocument::loadResource(int type, const QUrl &name)
{
    // Qt's own loader would read local files and qrc paths and ask the parent object; a data
    // URL carries its content and names nothing outside the text.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        const QVariant data = QTextDocument::loadResource(type, name);
        if (!data.isNull() || type != ImageResource)
            return data;
    }
    // Qt's image handler reads the file itself when it gets no image, so a refused image is
    // an empty one, never nothing.
    if (type == ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QVariant();
}
