#include "PvFileDialog.h"

#include "PvFolders.h"
#include "PvUserOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

namespace {

PvFileDialog::Responder &responder()
{
    static PvFileDialog::Responder answer;
    return answer;
}

// A folder that does not exist (a new user may have no Documents folder yet) would leave the
// dialog in the program's working folder: its nearest existing parent is shown instead.
QString existingFolder(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

} // namespace

PvFileDialog::PvFileDialog(QWidget *parent, int places)
    : QFileDialog(parent)
{
    // The sidebar needs the widget form; being a subclass keeps it even when a caller's
    // options later clear this flag.
    setOption(QFileDialog::DontUseNativeDialog, true);

    QIcon icon;
    for (int size : {16, 20, 22, 24, 32})
        icon.addFile(Pv::iconsPrefix() + QStringLiteral("/Plenvo%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    // For the save dialogs: a drawing name typed without suffix gets the native one.
    setDefaultSuffix(QStringLiteral("plv"));
    setSidebarUrls(placeUrls(places));
}

QList<QUrl> PvFileDialog::placeUrls(int places)
{
    auto standard = [](QStandardPaths::StandardLocation location) {
        return QStandardPaths::writableLocation(location);
    };
    const struct
    {
        int bit;
        QString folder;
        QString name;
    } table[] = {
        {1, QString(), QString()},
        {2, standard(QStandardPaths::HomeLocation), QString()},
        {4, standard(QStandardPaths::DocumentsLocation), tr("Dokumente")},
        {8, standard(QStandardPaths::DesktopLocation), tr("Desktop")},
        {16, standard(QStandardPaths::PicturesLocation), tr("Bilder")},
        {32, (places & 32) ? Pv::libraryDir(false) : QString(), tr("PV - Bibliotheken")},
        {64, (places & 64) ? Pv::templatesDir(false) : QString(), tr("PV - Vorlagen")},
        {128, (places & 128) ? Pv::demoDir(false) : QString(), tr("PV - Demos")},
    };

    QList<QUrl> urls;
    for (const auto &place : table) {
        if (!(places & place.bit))
            continue;
        // Qt's own sidebar names the drive list by the local-file URL without a path.
        QUrl url = place.folder.isEmpty() ? QUrl(QStringLiteral("file:"))
                                          : QUrl::fromLocalFile(place.folder);
        if (!place.name.isEmpty())
            url.setUserInfo(place.name, QUrl::TolerantMode);
        urls << url;
    }
    return urls;
}

QString PvFileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter, QFileDialog::Options options,
                                      int places)
{
    if (responder())
        return responder()({QFileDialog::AcceptOpen, caption, dir, filter, places});
    if (Pv::useNativeFileDialog)
        return QFileDialog::getOpenFileName(parent, caption, dir, filter, nullptr, options);

    PvFileDialog dialog(parent, places);
    dialog.setWindowTitle(caption);
    dialog.setDirectory(existingFolder(dir));
    dialog.setOptions(options);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString PvFileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &path,
                                      QString *, QFileDialog::Options options)
{
    const QString filter = QStringLiteral("Plenvo 2 (*.plv)");
    const int places = 239;
    if (responder())
        return responder()({QFileDialog::AcceptSave, caption, path, filter, places});
    if (Pv::useNativeFileDialog)
        return QFileDialog::getSaveFileName(parent, caption, path, filter, nullptr, options);

    PvFileDialog dialog(parent, places);
    dialog.setWindowTitle(caption);
    dialog.setOptions(options);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    const QFileInfo info(path);
    if (path.endsWith(QLatin1Char('/'))) {
        dialog.setDirectory(existingFolder(path));
    } else {
        dialog.setDirectory(existingFolder(info.absolutePath()));
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void PvFileDialog::setResponder(const Responder &answer)
{
    responder() = answer;
}
