#pragma once

#include <QTextDocument>

// The document of a text item. Text HTML comes from files and from the clipboard, so the
// document never loads a resource that the HTML names, neither a local file nor a URL: an
// <img src> stays an empty image. Images embedded in the HTML as data URLs are still shown.
class PvTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit PvTextDocument(QObject *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
