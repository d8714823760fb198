// The settings store: every key read at the start and written at the close, the run marker, the
// start file, the window's normal geometry and the icon defaults by desktop width.

#include "PvMainWindow.h"

#include "PvAction.h"
#include "PvColorComboBox.h"
#include "PvDocument.h"
#include "PvFolders.h"
#include "PvLibrary.h"
#include "PvProcessValues.h"
#include "PvSettings.h"
#include "PvUserOptions.h"
#include "PvViewLibrary.h"

#include <QApplication>
#include <QColorDialog>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The layout of the store this window reads; a store of any other layout is left unread.
const int settingsVersion = 8448;

// A key whose value lives in one option variable.
struct OptionKey
{
    const char *key;
    std::function<QVariant()> get;
    std::function<void(const QVariant &)> set;
};

template <typename T>
OptionKey option(const char *key, T &value)
{
    return {key, [&value] { return QVariant::fromValue(value); },
            [&value](const QVariant &stored) { value = stored.value<T>(); }};
}

// Each group in the order of the store's key table, which is the order of writing.
std::vector<OptionKey> viewKeys()
{
    return {
        option("View/ShowRuler", Pv::showRulerOption),
        option("View/UserShowRuler", Pv::userShowRulerOption),
        option("View/ShowStatusBar", Pv::showStatusBarOption),
        option("View/UserShowStatusBar", Pv::userShowStatusBarOption),
        option("View/LockToolBars", Pv::lockToolBarsOption),
        option("View/UserLockToolBars", Pv::userLockToolBarsOption),
        option("View/SmallIcons", Pv::smallIconsOption),
        option("View/UserSmallIcons", Pv::userSmallIconsOption),
        option("View/ShowIconText", Pv::showIconTextOption),
        option("View/UserShowIconText", Pv::userShowIconTextOption),
        option("View/SmallIconText", Pv::smallIconTextOption),
        option("View/UserSmallIconText", Pv::userSmallIconTextOption),
        option("View/OutlineMode", Pv::outlineModeOption),
    };
}

// The three handle keys are bits of one flag word; the others belong to the edit view.
const struct
{
    const char *key;
    int bit;
} handleKeys[] = {
    {"View/RotateTool", 0x02},
    {"View/ShearTool", 0x04},
    {"View/TransRect", 0x10},
};

std::vector<OptionKey> generalKeys()
{
    return {
        option("View/FilePreviewVisible", Pv::filePreviewVisibleOption),
        option("Options/General/UseNativeFileDialog", Pv::useNativeFileDialog),
        option("Options/General/OpenRecentFile", Pv::openRecentFileOption),
        option("Options/Directories/Workspace", Pv::workspaceDirOption),
        option("Options/Directories/Library", Pv::libraryDirOption),
        option("Options/Directories/Template", Pv::templateDirOption),
        option("Options/Directories/Demo", Pv::demoDirOption),
        option("Options/User/Name", Pv::userName),
        option("Options/User/Initials", Pv::userInitials),
        option("Options/User/Address", Pv::userAddress),
        option("Options/User/EMail", Pv::userEMail),
        option("Options/User/Company", Pv::userCompany),
    };
}

std::vector<OptionKey> saveKeys()
{
    return {
        option("Options/Save/AutoBackup", Pv::autoBackupOption),
        option("Options/Save/AutoBackupInterval", Pv::autoBackupIntervalOption),
        option("Options/Update/AutoCheck", Pv::updateAutoCheckOption),
    };
}

// Stored as ints, -1 until the user first chose; read back as 0 or 1.
std::vector<OptionKey> truthKeys()
{
    return {
        option("Options/General/ClearClipboardCheck", Pv::clearClipboardCheck),
        option("Options/General/FocusLostApplyBehaviour", Pv::focusLostApplyBehaviour),
    };
}

std::vector<OptionKey> updateKeys()
{
    return {
        option("Options/Update/Interval", Pv::updateIntervalOption),
        option("Options/Update/LastCheck", Pv::updateLastCheckOption),
    };
}

std::vector<OptionKey> hostKeys()
{
    return {
        option("Trevanta/AutoUpdate", Pv::hostAutoUpdate),
        option("Trevanta/BkImageVisible", Pv::hostBackgroundImageVisible),
        option("Trevanta/BkImageOpacity", Pv::hostBackgroundImageOpacity),
    };
}

// Read without a default: a missing key gives the empty value of its type.
std::vector<OptionKey> exportKeys()
{
    return {
        option("Export/Directory", Pv::exportDirOption),
        option("Export/Format", Pv::exportFormatOption),
        option("Export/BmpDpi", Pv::exportBmpDpiOption),
        option("Export/BmpBackground", Pv::exportBmpBackgroundOption),
        option("Export/BmpBackgroundName", Pv::exportBmpBackgroundNameOption),
        option("Export/PdfDpi", Pv::exportPdfDpiOption),
        option("Export/DxfWhiteOrBlack", Pv::exportDxfWhiteOrBlackOption),
    };
}

QString keyName(const char *key)
{
    return QString::fromLatin1(key);
}

void readWithDefaults(QSettings &settings, const std::vector<OptionKey> &keys)
{
    for (const OptionKey &entry : keys)
        entry.set(settings.value(keyName(entry.key), entry.get()));
}

// Every key backed by an option variable, in the order of writing: the flag bits of the handle
// keys, the language (not when given on the command line: the stored choice stays) and the host
// keys (only with an open host item: without one the values were never in use) among them. With
// every, also the keys left out now, which may come in before the next write.
std::vector<OptionKey> optionKeys(bool every = false)
{
    std::vector<OptionKey> keys = viewKeys();
    for (const auto &handle : handleKeys) {
        const int bit = handle.bit;
        keys.push_back({handle.key, [bit] { return QVariant((Pv::selectionHandleFlags & bit) != 0); },
                        [bit](const QVariant &stored) {
                            Pv::selectionHandleFlags = stored.toBool() ? Pv::selectionHandleFlags | bit
                                                                       : Pv::selectionHandleFlags & ~bit;
                        }});
    }
    const auto append = [&keys](const std::vector<OptionKey> &more) { keys.insert(keys.end(), more.begin(), more.end()); };
    append(generalKeys());
    if (every || Pv::languageOrigin != QLatin1String("cmdline"))
        keys.push_back(option("Options/Language", Pv::languageOrigin));
    append(saveKeys());
    append(truthKeys());
    append(updateKeys());
    if (every || (Pv::isHostEdition() && Pv::hostItem != 0))
        append(hostKeys());
    append(exportKeys());
    return keys;
}

// The two values compare as the option's type: the store gives many of them back as text.
bool sameValue(QVariant stored, const QVariant &value)
{
    if (stored.isValid() && stored.userType() != value.userType())
        stored.convert(value.userType());
    return stored.isValid() && stored == value;
}

int desktopWidth()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry().width() : 0;
}

// A stored place may come from a larger screen or from one no longer attached: the window goes
// onto the screen that holds its top-left corner, else onto the primary one, and no larger than
// that screen's free area.
QRect boundedToScreens(const QRect &stored)
{
    QScreen *screen = QGuiApplication::screenAt(stored.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return stored;
    const QRect area = screen->availableGeometry();
    const QSize size = stored.size().boundedTo(area.size());
    const int x = qBound(area.left(), stored.left(), area.left() + area.width() - size.width());
    const int y = qBound(area.top(), stored.top(), area.top() + area.height() - size.height());
    return QRect(QPoint(x, y), size);
}

} // namespace

bool PvMainWindow::smallIconsFor(int desktopWidth)
{
    return desktopWidth <= 1280;
}

bool PvMainWindow::iconTextFor(int desktopWidth)
{
    return desktopWidth >= 1680;
}

void PvMainWindow::readToolBarIconSettings()
{
    const int width = desktopWidth();
    Pv::smallIconsOption = smallIconsFor(width);
    Pv::showIconTextOption = iconTextFor(width);
    Pv::smallIconTextOption = true;
    {
        PvSettings settings;
        if (settings.value(QStringLiteral("Version")).toInt() == settingsVersion) {
            Pv::smallIconsOption = settings.value(QStringLiteral("View/SmallIcons"), Pv::smallIconsOption).toBool();
            Pv::showIconTextOption =
                settings.value(QStringLiteral("View/ShowIconText"), Pv::showIconTextOption).toBool();
            Pv::smallIconTextOption =
                settings.value(QStringLiteral("View/SmallIconText"), Pv::smallIconTextOption).toBool();
        }
    }
    m_toolBarIconSize = Pv::smallIconsOption ? QSize(16, 16) : QSize(24, 24);
    setIconSize(m_toolBarIconSize);

    // The options follow their actions from now on, whoever switches them.
    const struct
    {
        PvAction *action;
        bool *value;
    } followers[] = {
        {m_viewToolSmallIcons, &Pv::smallIconsOption},
        {m_viewToolIconText, &Pv::showIconTextOption},
        {m_viewToolSmallIconText, &Pv::smallIconTextOption},
        {m_viewToolBarLocked, &Pv::lockToolBarsOption},
        {m_viewShowStatusBar, &Pv::showStatusBarOption},
    };
    for (const auto &follower : followers) {
        follower.action->setChecked(*follower.value);
        bool *value = follower.value;
        connect(follower.action, &QAction::toggled, this, [value](bool on) { *value = on; });
    }
}

void PvMainWindow::readSettings()
{
    PvSettings settings;
    if (Pv::exportBmpBackgroundNameOption.isNull())
        Pv::exportBmpBackgroundNameOption = tr("Weiß");
    Pv::lockToolBarsOption = true;
    Pv::showStatusBarOption = true;
    Pv::showRulerOption = true;
    const int width = desktopWidth();
    Pv::smallIconsOption = smallIconsFor(width);
    Pv::showIconTextOption = iconTextFor(width);

    const auto openAsFirstStart = [this] {
        // Also the size to come back to, and the size where no window manager maximises.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        m_normalGeometry = QRect(pos(), size());
        setWindowState(windowState() | Qt::WindowMaximized);
    };
    if (settings.value(QStringLiteral("Version")).toInt() != settingsVersion) {
        openAsFirstStart();
        PvColorComboBox::refreshAll();
        rememberOptions(settings);
        return;
    }

    const auto restoreToolWindows = [this, &settings] {
        m_toolWindowState = settings.value(QStringLiteral("ToolWindows/State")).toByteArray();
        if (!m_toolWindowState.isEmpty())
            restoreState(m_toolWindowState, 0);
    };
    // The options alone are stored at once (on OK in their dialog), the window only at its
    // close: after a crash in between the store has no window to bring back.
    const QString windowKeys[] = {QStringLiteral("MainWindow/State"), QStringLiteral("MainWindow/Pos"),
                                  QStringLiteral("MainWindow/Size")};
    if (std::none_of(std::begin(windowKeys), std::end(windowKeys),
                     [&settings](const QString &key) { return settings.contains(key); })) {
        openAsFirstStart();
        restoreToolWindows();
    } else {
        const int state = settings.value(QStringLiteral("MainWindow/State"), 0).toInt();
        const QPoint storedPos = settings.value(QStringLiteral("MainWindow/Pos"), QPoint(100, 100)).toPoint();
        const QSize storedSize = settings.value(QStringLiteral("MainWindow/Size"), size()).toSize();
        m_normalGeometry = boundedToScreens(QRect(storedPos, storedSize));
        resize(m_normalGeometry.size());
        move(m_normalGeometry.topLeft());
        restoreToolWindows();
        if (state & Qt::WindowFullScreen)
            setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowFullScreen);
        else if (state & Qt::WindowMaximized)
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    }
    m_userDesktop = settings.value(QStringLiteral("ToolWindows/UserState"), m_userDesktop).toByteArray();

    // Only the file name is set here: setup loads the library when the dock is shown.
    m_library->setFileName(settings.value(QStringLiteral("Library/Path"), m_library->fileName()).toString());
    m_library->setPageIndex(settings.value(QStringLiteral("Library/PageIndex"), 0).toInt());
    m_library->setZoomMode(settings.value(QStringLiteral("Library/PageZoom"), 0).toInt());

    readWithDefaults(settings, viewKeys());
    for (const auto &handle : handleKeys) {
        const bool on = settings.value(keyName(handle.key), (Pv::selectionHandleFlags & handle.bit) != 0).toBool();
        Pv::selectionHandleFlags = on ? Pv::selectionHandleFlags | handle.bit : Pv::selectionHandleFlags & ~handle.bit;
    }
    readWithDefaults(settings, generalKeys());
    readWithDefaults(settings, saveKeys());
    readWithDefaults(settings, updateKeys());
    for (const OptionKey &entry : truthKeys())
        entry.set(settings.value(keyName(entry.key), entry.get()).toBool() ? 1 : 0);
    if (Pv::isHostEdition()) {
        readWithDefaults(settings, hostKeys());
        Pv::updateAutoCheckOption = 0;
    }

    // The boxes list no more user colours than the colour dialog has slots for.
    const int colors = settings.beginReadArray(QStringLiteral("UserColors"));
    for (int i = 0; i < colors && PvColorComboBox::userColors.size() < QColorDialog::customCount(); ++i) {
        settings.setArrayIndex(i);
        PvColorComboBox::addUserColor(settings.value(QStringLiteral("Color")).value<QColor>());
    }
    settings.endArray();

    if (!Pv::hostLinked) {
        const int files = settings.beginReadArray(QStringLiteral("RecentFiles"));
        for (int i = 0; i < files; ++i) {
            settings.setArrayIndex(i);
            PvFileList::Entry entry;
            entry.fileName = settings.value(QStringLiteral("File")).toString();
            // The store keeps no page: the first, numbered as the preview cache keeps it.
            entry.previewPage = 1;
            m_recentFiles.append(entry);
        }
        settings.endArray();
    }

    for (const OptionKey &entry : exportKeys())
        entry.set(settings.value(keyName(entry.key)));

    m_previousRunNormal = settings.value(QStringLiteral("Status")).toInt() == 0;
    settings.setValue(QStringLiteral("Status"), 1);

    if (!Pv::hostLinked) {
        m_startFile = findRecoveryFile();
        if (m_previousRunNormal && m_startFile.isEmpty() && Pv::openRecentFileOption) {
            if (settings.contains(QStringLiteral("RecentFile")))
                m_startFile = settings.value(QStringLiteral("RecentFile")).toString();
            else if (m_recentFiles.count() > 0)
                m_startFile = m_recentFiles.fileName(0);
        }
    }
    PvColorComboBox::refreshAll();
    rememberOptions(settings);
}

void PvMainWindow::rememberOptions(const QSettings &settings)
{
    m_knownOptions.clear();
    m_readOptions.clear();
    for (const OptionKey &entry : optionKeys(true)) {
        const QString key = keyName(entry.key);
        m_knownOptions.insert(key, entry.get());
        if (settings.contains(key))
            m_readOptions.insert(key, settings.value(key));
    }
}

// Another instance may have stored a key since this window read it: what this window did not
// change is not its to write. Written are a key changed here, a key the store lacks, and a key
// that still holds what this window found there but read otherwise (a truth value stored as -1,
// a key of another layout that was not read).
void PvMainWindow::writeChangedOptions(QSettings &settings)
{
    for (const OptionKey &entry : optionKeys()) {
        const QString key = keyName(entry.key);
        const QVariant value = entry.get();
        const auto known = m_knownOptions.constFind(key);
        bool changed = !settings.contains(key) || known == m_knownOptions.constEnd() || known.value() != value;
        if (!changed) {
            const auto read = m_readOptions.constFind(key);
            changed = read != m_readOptions.constEnd() && settings.value(key) == read.value()
                      && !sameValue(read.value(), value);
        }
        if (changed) {
            settings.setValue(key, value);
            m_knownOptions.insert(key, value);
            m_readOptions.remove(key);
        }
    }
}

void PvMainWindow::writeOptions()
{
    PvSettings settings;
    // Without the layout mark a store is not read at the next start.
    settings.setValue(QStringLiteral("Version"), settingsVersion);
    writeChangedOptions(settings);
    settings.sync();
}

void PvMainWindow::writeSettings()
{
    PvSettings settings;
    settings.setValue(QStringLiteral("Version"), settingsVersion);
    settings.setValue(QStringLiteral("MainWindow/State"), int(windowState()));
    // The normal place, so that a maximised or full-screen window comes back to it.
    settings.setValue(QStringLiteral("MainWindow/Pos"), m_normalGeometry.topLeft());
    settings.setValue(QStringLiteral("MainWindow/Size"), m_normalGeometry.size());
    settings.setValue(QStringLiteral("ToolWindows/State"), saveState(0));
    settings.setValue(QStringLiteral("ToolWindows/UserState"), m_userDesktop);
    settings.setValue(QStringLiteral("Library/Path"), m_library->fileName());
    settings.setValue(QStringLiteral("Library/PageIndex"), m_library->pageIndex());
    settings.setValue(QStringLiteral("Library/PageZoom"), m_library->view()->zoomMode());

    writeChangedOptions(settings);

    settings.beginWriteArray(QStringLiteral("UserColors"));
    for (int i = 0; i < PvColorComboBox::userColors.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Color"), PvColorComboBox::userColors.at(i));
    }
    settings.endArray();

    if (!Pv::hostLinked) {
        settings.setValue(QStringLiteral("RecentFile"), m_document ? m_document->fileName() : QString());
        settings.beginWriteArray(QStringLiteral("RecentFiles"));
        for (int i = 0; i < m_recentFiles.count(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("File"), m_recentFiles.fileName(i));
        }
        settings.endArray();
    }

    settings.setValue(QStringLiteral("Status"), 0);
}

void PvMainWindow::storeNormalGeometry()
{
    if (isFullScreen() || isMaximized() || isMinimized())
        return;
    // A window maximised by some systems sits at (-8, -8); a window merely pushed past one edge
    // keeps its place.
    const QPoint place = pos();
    if (place.x() < 0 && place.y() < 0)
        return;
    m_normalGeometry = QRect(place, size());
}

void PvMainWindow::applyViewSettings()
{
    m_view->setWidgetsVisible(!viewingProtected());
    m_view->updateEditable();
    viewShowRuler(Pv::showRulerOption);
    statusBar()->setVisible(Pv::showStatusBarOption);
    m_viewShowStatusBar->setChecked(Pv::showStatusBarOption);
    m_viewToolBarLocked->setChecked(Pv::lockToolBarsOption);
    viewToolBarLocked(Pv::lockToolBarsOption);
    m_viewToolSmallIcons->setChecked(Pv::smallIconsOption);
    m_viewToolIconText->setChecked(Pv::showIconTextOption);
    m_viewToolSmallIconText->setChecked(Pv::smallIconTextOption);
    viewToolSmallIcons(Pv::smallIconsOption);
    applyPenControls();
    applyBrushControls();
    applyFontControls();
    if (!Pv::hostLinked)
        updatePageSelector();
    updateLayerSelector(true);
    updateUi();
    updateWindowTitle();
}
