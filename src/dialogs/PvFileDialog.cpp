/*
 * Builds Qt's widget file dialog with a chosen sidebar, its own icons and an optional preview
 * column, and runs it for three static functions. Each of these asks the responder first, then the
 * option for native dialogs, and only then builds a dialog. With a panel, a change of the current
 * file restarts a timer, whose timeout hands the last path to the panel. Position and size live in
 * file-level variables and the panel's visibility in a user option; the destructor writes them and
 * the next construction reads them.
 */
#include "PvFileDialog.h"

#include "PvFileIconProvider.h"
#include "PvFilePreview.h"
#include "PvFolders.h"
#include "PvIcons.h"
#include "PvUserOptions.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// Carried from one dialog with a panel to the next, for this run only.
QPoint rememberedPos(0, 0);
// An invalid size until the destructor stores one. The constructor applies it only together with a
// stored position.
QSize rememberedSz(-1, -1);

// The layout below the given one that holds the widget directly.
QBoxLayout *rowHolding(QLayout *layout, QWidget *widget)
{
    // Searches depth first. Items that are widgets or spacers have no layout and are passed over.
    for (int i = 0; i < layout->count(); ++i) {
        QLayout *inner = layout->itemAt(i)->layout();
        if (!inner)
            continue;
        // indexOf() sees only the direct items of a layout, hence the recursion below. A holder
        // that is not a box layout gives null, and addPreview() then gives up.
        if (inner->indexOf(widget) >= 0)
            return qobject_cast<QBoxLayout *>(inner);
        if (QBoxLayout *found = rowHolding(inner, widget))
            return found;
    }
    return nullptr;
}

PvFileDialog::Responder &responder()
{
    // Created on first use and returned by reference, so setResponder() can assign through it and
    // the static functions can test it for being empty.
    static PvFileDialog::Responder answer;
    return answer;
}

// A folder that does not exist (a new user may have no Documents folder yet) would leave the
// dialog in the program's working folder: its nearest existing parent is shown instead.
QString existingFolder(const QString &folder)
{
    // An empty path is passed on as it is; QDir would turn it into the working folder.
    if (folder.isEmpty())
        return folder;
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    // With only "/home/u" existing, "/home/u/Documents/Plans" goes up two steps to "/home/u". The
    // root is its own parent, which ends the loop even if nothing was found. A path that names a
    // file gives the folder holding it.
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

} // namespace

PvFileDialog::PvFileDialog(QWidget *parent, int places, bool withPreview)
    : QFileDialog(parent)
{
    // The sidebar and the panel need the widget form; being a subclass keeps it even when a
    // caller's options later clear this flag.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setWindowIcon(PvFileIconProvider::productIcon());

    // When addPreview() fails, m_preview stays null and the dialog goes on without a panel.
    if (withPreview && addPreview()) {
        // A remembered size already includes the panel if it was showing, so only a dialog without
        // remembered geometry is widened for it.
        if (rememberedPos != QPoint(0, 0)) {
            move(rememberedPos);
            resize(rememberedSz);
        } else if (m_previewButton->isChecked()) {
            resize(width() + previewWidth, height());
        }
    }

    // Qt's dialog does not take ownership of the provider; the destructor deletes it.
    m_iconProvider = new PvFileIconProvider;
    setIconProvider(m_iconProvider);
    // For the save dialogs: a drawing name typed without suffix gets the native one.
    setDefaultSuffix(QStringLiteral("plv"));
    setSidebarUrls(placeUrls(places));
}

PvFileDialog::~PvFileDialog()
{
    // The button is a child widget and is destroyed only by the base class, after this body, so
    // its state can still be read. A dialog without a panel leaves the remembered values
    // untouched.
    if (m_preview) {
        rememberedPos = pos();
        rememberedSz = size();
        Pv::filePreviewVisibleOption = m_previewButton->isChecked();
    }
    delete m_iconProvider;
}

// The button joins Qt's row of navigation buttons, found by the names of Qt's own widgets; the
// panel takes a new column in the row of the file list.
bool PvFileDialog::addPreview()
{
    // Everything the panel depends on is looked up before anything is created, so a return of
    // false leaves the dialog unchanged.
    auto *grid = qobject_cast<QGridLayout *>(layout());
    auto *lastButton = findChild<QToolButton *>(QStringLiteral("detailModeButton"));
    if (!grid || !lastButton)
        return false;
    QBoxLayout *topRow = rowHolding(grid, lastButton);
    if (!topRow)
        return false;
    // Row 1 is used when the splitter is not found in the grid. Of the four values that
    // getItemPosition() fills in, only the row is needed.
    int listRow = 1;
    if (auto *splitter = findChild<QWidget *>(QStringLiteral("splitter"))) {
        const int index = grid->indexOf(splitter);
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        if (index >= 0)
            grid->getItemPosition(index, &listRow, &column, &rowSpan, &columnSpan);
    }

    m_previewButton = new QToolButton(this);
    m_previewButton->setObjectName(QStringLiteral("previewButton"));
    m_previewButton->setCheckable(true);
    m_previewButton->setIcon(Pv::icon(QStringLiteral("preview16")));
    m_previewButton->setFixedSize(lastButton->sizeHint());
    m_previewButton->setChecked(Pv::filePreviewVisibleOption);
    m_previewButton->setToolTip(tr("Vorschau anzeigen/verbergen"));
    // clicked rather than toggled: toggled would also follow a setChecked() from code, and
    // showPreview() changes the dialog's width each time it runs.
    connect(m_previewButton, &QToolButton::clicked, this, &PvFileDialog::showPreview);
    topRow->addWidget(m_previewButton);

    m_preview = new PvFilePreview(this);
    m_preview->setObjectName(QStringLiteral("filePreview"));
    // Columns count from 0, so columnCount() is the first free one: a grid of three columns gets
    // the panel in column 3.
    grid->addWidget(m_preview, listRow, grid->columnCount(), 1, 1, Qt::AlignTop);

    connect(this, &QFileDialog::currentChanged, this, qOverload<const QString &>(&PvFileDialog::updatePreview));
    connect(&m_previewTimer, &QTimer::timeout, this, qOverload<>(&PvFileDialog::updatePreview));
    m_previewTimer.setInterval(previewDelay);
    // Only the visibility is set here; the constructor takes care of the dialog's width.
    m_preview->setVisible(m_previewButton->isChecked());
    return true;
}

void PvFileDialog::updatePreview(const QString &path)
{
    if (!m_preview)
        return;
    m_pendingPath = path;
    // Starting a running timer begins its interval anew: three changes 100 ms apart give one
    // preview, 250 ms after the third.
    m_previewTimer.start();
}

void PvFileDialog::updatePreview()
{
    if (!m_preview)
        return;
    // The timer is not single-shot and would go on firing. When showPreview() calls this directly,
    // the stop also cancels a timeout still to come.
    m_previewTimer.stop();
    // A hidden panel reads no file. The path stays in m_pendingPath until the panel is shown.
    if (m_preview->isVisible())
        m_preview->updatePreview(m_pendingPath);
}

void PvFileDialog::showPreview()
{
    if (!m_preview)
        return;
    if (m_previewButton->isChecked()) {
        resize(width() + previewWidth, height());
        m_preview->show();
        // Must follow show(), because updatePreview() skips a panel that is not visible. It
        // catches up with the file chosen while the panel was hidden.
        updatePreview();
    } else {
        m_preview->hide();
        // The layout lets go of the panel's width before the dialog narrows.
        layout()->activate();
        resize(width() - previewWidth, height());
    }
}

QPoint PvFileDialog::rememberedPosition()
{
    return rememberedPos;
}

QSize PvFileDialog::rememberedSize()
{
    return rememberedSz;
}

QList<QUrl> PvFileDialog::placeUrls(int places)
{
    auto standard = [](QStandardPaths::StandardLocation location) {
        return QStandardPaths::writableLocation(location);
    };
    // The order of the rows is the order in the sidebar. The program's own folders are asked for
    // only when their bit is set, since the table is filled before the loop below filters it.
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
        // Places 5, for example, is 1 + 4 and gives the drive list followed by the documents
        // folder.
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
    // Asked before the native option, so a responder suppresses both kinds of dialog.
    if (responder())
        return responder()({QFileDialog::AcceptOpen, caption, dir, filter, places, QFileDialog::ExistingFile});
    if (Pv::useNativeFileDialog)
        return QFileDialog::getOpenFileName(parent, caption, dir, filter, nullptr, options);

    PvFileDialog dialog(parent, places, true);
    dialog.setWindowTitle(caption);
    dialog.setDirectory(existingFolder(dir));
    dialog.setOptions(options);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty text instead of failing should the list be empty.
    return dialog.selectedFiles().value(0);
}

QString PvFileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &path,
                                      QString *, QFileDialog::Options options)
{
    const QString filter = QStringLiteral("Plenvo 2 (*.plv)");
    // 239 is 1 + 2 + 4 + 8 + 32 + 64 + 128: all places except the pictures folder, 16.
    const int places = 239;
    if (responder())
        return responder()({QFileDialog::AcceptSave, caption, path, filter, places, QFileDialog::AnyFile});
    if (Pv::useNativeFileDialog)
        return QFileDialog::getSaveFileName(parent, caption, path, filter, nullptr, options);

    PvFileDialog dialog(parent, places, true);
    dialog.setWindowTitle(caption);
    dialog.setOptions(options);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    const QFileInfo info(path);
    // A path ending in "/" has no file-name part, so nothing is put into the name field.
    if (path.endsWith(QLatin1Char('/'))) {
        dialog.setDirectory(existingFolder(path));
    } else {
        // For "/home/u/new/plan.plv" with "new" missing, the dialog opens in "/home/u" and still
        // proposes "plan.plv".
        dialog.setDirectory(existingFolder(info.absolutePath()));
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString PvFileDialog::getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    // 15 is 1 + 2 + 4 + 8: the drive list, home, documents and desktop.
    const int places = 15;
    if (responder())
        return responder()({QFileDialog::AcceptOpen, caption, dir, QString(), places, QFileDialog::Directory});
    if (Pv::useNativeFileDialog)
        return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);

    // No panel is built, so the preview slots return at once and the destructor stores nothing.
    PvFileDialog dialog(parent, places, false);
    dialog.setWindowTitle(caption);
    dialog.setDirectory(existingFolder(dir));
    // Directory with ShowDirsOnly is what the older DirectoryOnly mode stood for; setting the
    // mode clears ShowDirsOnly, so it comes first.
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontResolveSymlinks, true);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void PvFileDialog::setResponder(const Responder &answer)
{
    responder() = answer;
}
