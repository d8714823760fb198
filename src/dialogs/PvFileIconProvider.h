#pragma once

#include <QFileIconProvider>
#include <QIcon>
#include <QString>

// The file dialog's icons: the product icon for native drawings, the editor's icon for
// first-generation drawings, and pictures of their own for the symbol library, demo and
// template folders; everything else as Qt gives it.
class PvFileIconProvider : public QFileIconProvider
{
public:
    PvFileIconProvider();
    ~PvFileIconProvider() override;

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;

    // The program's icon at 16, 20, 22, 24 and 32 pixels.
    static QIcon productIcon();

private:
    // Asked once: the folder functions report what they find, which would repeat for every
    // entry of a listing.
    QString m_libraryDir;
    QString m_demoDir;
    QString m_templatesDir;
};
