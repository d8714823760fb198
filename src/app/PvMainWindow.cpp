#include "PvMainWindow.h"

#include "KvSplashScreen.h"
#include "KvStatusBar.h"
#include "PvAction.h"
#include "PvAntialiasingComboBox.h"
#include "PvApplication.h"
#include "PvBrushGradientComboBox.h"
#include "PvBrushPatternComboBox.h"
#include "PvBrushStyleComboBox.h"
#include "PvBrushTextureComboBox.h"
#include "PvColor.h"
#include "PvColorComboBox.h"
#include "PvComboBox.h"
#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvDoubleSpinBox.h"
#include "PvFolders.h"
#include "PvFontComboBox.h"
#include "PvFontSizeComboBox.h"
#include "PvGuideLine.h"
#include "PvIcons.h"
#include "PvItem.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvLibrary.h"
#include "PvLightnessComboBox.h"
#include "PvOriginComboBox.h"
#include "PvPage.h"
#include "PvPenCapComboBox.h"
#include "PvPenJoinComboBox.h"
#include "PvPenStyleComboBox.h"
#include "PvPenWidthComboBox.h"
#include "PvProcessValues.h"
#include "PvRuler.h"
#include "PvSettings.h"
#include "PvToolBar.h"
#include "PvUnits.h"
#include "PvToolButton.h"
#include "PvTransparencyComboBox.h"
#include "PvUnitPropertiesCommand.h"
#include "PvUserOptions.h"
#include "PvViewLibrary.h"
#include "PvZoomComboBox.h"

#include <algorithm>

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTimer>
#include <QToolButton>

namespace {

// The settings layout this window reads and writes.
const int settingsVersion = 8448;

QSize toolIconSize(bool small)
{
    return small ? QSize(16, 16) : QSize(24, 24);
}

} // namespace

PvMainWindow::PvMainWindow()
{
    qRegisterMetaType<Pv::ToolState>("Pv::ToolState");
    qRegisterMetaType<Pv::StyleState>("Pv::StyleState");
    qRegisterMetaType<Pv::GeometryState>("Pv::GeometryState");
    qRegisterMetaType<Pv::PageArea>("Pv::PageArea");
    // The edit view passes the address of its own stored position, still valid when the queued
    // slot runs.
    qRegisterMetaType<QPoint *>("QPoint*");
    qRegisterMetaType<PvGuideLine *>("PvGuideLine*");

    const QPixmap splashPicture = Pv::imagePixmap(QStringLiteral("splash"));
    if (Pv::showSplash && !splashPicture.isNull()) {
        PvSettings settings;
        const QPoint stored = settings.value(QStringLiteral("MainWindow/Pos"), QPoint(100, 100)).toPoint();
        QScreen *screen = QGuiApplication::screenAt(stored);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const auto font = [](int points) {
            QFont f(QStringLiteral("Sans-Serif"));
            const int dpi = QGuiApplication::primaryScreen()
                ? qMax(1, int(QGuiApplication::primaryScreen()->physicalDotsPerInchX())) : 96;
            f.setPointSize(qMax(1, points * 96 / dpi));
            return f;
        };
        QMap<int, KvSplashScreen::MessageLayout> layouts;
        layouts.insert(0, {-15, 2, font(8), QColor(0, 70, 142), int(Qt::AlignRight | Qt::AlignTop)});
        layouts.insert(1, {-15, -8, font(6), QColor(48, 48, 48), int(Qt::AlignRight | Qt::AlignBottom)});
        layouts.insert(2, {15, -8, font(6), QColor(48, 48, 48), int(Qt::AlignLeft | Qt::AlignBottom)});
        m_splash = new KvSplashScreen(splashPicture, screen ? screen->geometry() : QRect(), layouts);
        m_splash->minimumVisibleTime = 2000;
        m_splash->show();
        m_splash->showMessage(0, QObject::tr("Initialisiere Schriften..."));
        m_splash->showMessage(1, QStringLiteral("%1 %2").arg(QObject::tr("Version"), versionText()));
        m_splash->showMessage(2, QObject::tr("Copyright © %1 Dolvo Kesk").arg(PvApplication::copyrightYear()));
    }
    // The font boxes of the style tool bar preload their fonts here once they exist.
    if (m_splash)
        m_splash->showMessage(0, QObject::tr("Initialisiere Benutzeroberfläche..."));
    PvColor::initColorTable();

    createCentralWidget();
    createActions();
    createStatusBar();
    readToolBarIconSettings();
    createToolBars();
    createMenus();
    createDesktops();
    if (m_splash)
        m_splash->showMessage(0, tr("Lade Einstellungen..."));
    readSettings();
    setCurrentFile(QString());
    updateRecentFileActions();
    updateTemplateActions();
    applyViewSettings();

    setAcceptDrops(true);
    QCoreApplication::processEvents();
    QTimer::singleShot(0, this, &PvMainWindow::setup);
}

PvMainWindow::~PvMainWindow()
{
    if (m_helpProcess) {
        if (m_helpProcess->state() != QProcess::NotRunning) {
            m_helpProcess->terminate();
            m_helpProcess->waitForFinished(3000);
        }
        delete m_helpProcess;
        m_helpProcess = nullptr;
    }
    // The host library never loads on this platform, so there is no host item or server to
    // release here.
    if (Pv::restartPending)
        QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList());
    delete m_splash;
    m_splash = nullptr;
    if (m_fusionStyle) {
        // The buttons that use the style go with the central widget first.
        delete m_central;
        m_central = nullptr;
        delete m_fusionStyle;
    }
}

PvPage *PvMainWindow::currentPage() const
{
    return m_view ? m_view->page() : nullptr;
}

QByteArray PvMainWindow::desktop(Desktop which) const
{
    switch (which) {
    case StandardDesktop: return m_standardDesktop;
    case MinimalDesktop: return m_minimalDesktop;
    case MaximalDesktop: return m_maximalDesktop;
    case UserDesktop: return m_userDesktop;
    }
    return QByteArray();
}

bool PvMainWindow::saveBackup(bool)
{
    // No document is written as a recovery copy yet.
    return false;
}

bool PvMainWindow::hasRecoveryCopy() const
{
    return false;
}

QIcon PvMainWindow::unitIcon(int unit)
{
    switch (unit) {
    case 0: return Pv::icon(QStringLiteral("rulerUnitPx16"));
    case 1: return Pv::icon(QStringLiteral("rulerUnitMm16"));
    case 2: return Pv::icon(QStringLiteral("rulerUnitCm16"));
    case 3: return Pv::icon(QStringLiteral("rulerUnitIn16"));
    default: return Pv::icon(QStringLiteral("viewUnit"));
    }
}

QString PvMainWindow::versionText()
{
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    if (parts.size() < 2)
        return QCoreApplication::applicationVersion();
    return QStringLiteral("%1.%2").arg(parts.at(0), parts.at(1));
}

void PvMainWindow::createCentralWidget()
{
    m_central = new QWidget(this);
    m_document = new PvDocument(m_central);
    m_view = new PvViewEdit(m_central);

    const auto queued = Qt::QueuedConnection;
    connect(m_view, SIGNAL(modified()), this, SLOT(viewModified()), queued);
    connect(m_view, SIGNAL(changed()), this, SLOT(viewChanged()), queued);
    connect(m_view, SIGNAL(zoomChanged()), this, SLOT(updateUi()), queued);
    connect(m_view, SIGNAL(penChanged()), this, SLOT(updatePen()), queued);
    connect(m_view, SIGNAL(brushChanged()), this, SLOT(updateBrush()), queued);
    connect(m_view, SIGNAL(fontChanged()), this, SLOT(updateFont()), queued);
    connect(m_view, SIGNAL(toolChanged(Pv::ToolState)), this, SLOT(updateTool(Pv::ToolState)), queued);
    connect(m_view, SIGNAL(styleChanged(Pv::StyleState)), this, SLOT(updateStyle(Pv::StyleState)), queued);
    connect(m_view, SIGNAL(guidelineChanged()), this, SLOT(updateUi()), queued);
    connect(m_view, SIGNAL(selectionChanged()), this, SLOT(updateSelection()), queued);
    connect(m_view, SIGNAL(selectionSizeChanged(bool, QPoint *)), this, SLOT(updateSelectionSize(bool, QPoint *)),
            queued);
    connect(m_view, SIGNAL(scaleChanged()), this, SLOT(updateScale()), queued);
    connect(m_view, SIGNAL(undoRedoChanged()), this, SLOT(updateUndoRedo()), queued);
    connect(m_view, SIGNAL(setEditMode()), this, SLOT(updateEditMode()), queued);
    connect(m_view, SIGNAL(showContextNodeMenu()), this, SLOT(showContextNodeMenu()), queued);
    connect(m_view, SIGNAL(showContextItemMenu()), this, SLOT(showContextItemMenu()), queued);
    connect(m_view, SIGNAL(showContextEditMenu()), this, SLOT(showContextEditMenu()), queued);
    connect(m_view, SIGNAL(showContextGuideLineMenu()), this, SLOT(showContextGuideLineMenu()), queued);
    connect(m_view, SIGNAL(showContextDefaultMenu(Pv::PageArea)), this, SLOT(showContextDefaultMenu(Pv::PageArea)));
    connect(m_view, SIGNAL(editGuideLine(PvGuideLine *)), this, SLOT(guideLineProperties(PvGuideLine *)), queued);
    connect(m_view, SIGNAL(hiddenViewMouseClick()), this, SLOT(fileDecrypt()), queued);
    connect(m_view, SIGNAL(editPageProperties(Pv::PageArea)), this, SLOT(pageProperties(Pv::PageArea)));

    // Pulling the mouse out of a ruler makes a guide line through the edit view; the horizontal
    // ruler gives a horizontal line, so it has no use for the Shift flag.
    m_cornerRuler = new PvRuler(m_central, m_view, PvRuler::Corner);
    m_cornerRuler->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_cornerRuler->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_cornerRuler, SIGNAL(customContextMenuRequested(QPoint)), this, SLOT(showContextRulerCornerMenu()),
            queued);
    connect(m_cornerRuler, SIGNAL(initDrag(QPoint, bool)), m_view, SLOT(create45DegreesGuideLine(QPoint, bool)),
            Qt::DirectConnection);
    m_horizontalRuler = new PvRuler(m_central, m_view, PvRuler::Horizontal);
    m_horizontalRuler->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
    connect(m_horizontalRuler, SIGNAL(initDrag(QPoint, bool)), m_view, SLOT(createHorizGuideLine(QPoint)),
            Qt::DirectConnection);
    m_verticalRuler = new PvRuler(m_central, m_view, PvRuler::Vertical);
    m_verticalRuler->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    connect(m_verticalRuler, SIGNAL(initDrag(QPoint, bool)), m_view, SLOT(createVertGuideLine(QPoint)),
            Qt::DirectConnection);
    for (PvRuler *ruler : {m_cornerRuler, m_horizontalRuler, m_verticalRuler}) {
        connect(ruler, SIGNAL(doneDrag(QPoint)), m_view, SLOT(releaseGuideLine(QPoint)), Qt::DirectConnection);
        connect(ruler, SIGNAL(moveDrag(QPoint)), m_view, SLOT(moveGuideLine(QPoint)), Qt::DirectConnection);
    }

    const int h = m_view->horizontalScrollBar()->sizeHint().height();
    QFont selectorFont = QApplication::font();
    {
        QFontMetrics metrics(selectorFont);
        selectorFont.setPixelSize(qMax(1, qMin(metrics.height(), h - 4)));
        while (selectorFont.pixelSize() > 8 && QFontMetrics(selectorFont).height() > h - 4)
            selectorFont.setPixelSize(selectorFont.pixelSize() - 1);
    }
    const auto common = [](QWidget *widget) {
        widget->setAutoFillBackground(true);
        widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    };
    const auto selector = [&](QComboBox *box, const char *menuSlot, const char *indexSlot) {
        common(box);
        box->setIconSize(QSize(-1, 0));
        box->setFixedHeight(h);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        box->setFocusPolicy(Qt::NoFocus);
        box->setMaxVisibleItems(50);
        box->setEditable(false);
        box->setFrame(false);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        box->setFont(selectorFont);
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, SIGNAL(customContextMenuRequested(QPoint)), this, menuSlot);
        connect(box, SIGNAL(currentIndexChanged(int)), this, indexSlot);
    };

    if (!Pv::hostLinked) {
        const auto pageButton = [&](const QString &icon, const QString &tip, const char *slot) {
            auto *button = new QPushButton(m_view);
            common(button);
            button->setAutoRepeat(true);
            button->setFixedSize(h, h);
            button->setIcon(Pv::icon(icon));
            button->setIconSize(QSize(8, 8));
            button->setToolTip(tip);
            connect(button, SIGNAL(clicked()), this, slot);
            return button;
        };
        m_prevPageButton = pageButton(QStringLiteral("arrowHeadLeft8"), tr("Vorherige Seite"), SLOT(prevPage()));
        m_nextPageButton = pageButton(QStringLiteral("arrowHeadRight8"), tr("Nächste Seite"), SLOT(nextPage()));
        m_pageSelector = new QComboBox(m_view);
        selector(m_pageSelector, SLOT(showContextPageMenu()), SLOT(setPage(int)));
    }

    const auto layerButton = [&](const QString &on, const QString &off, const QString &tip, const char *slot) {
        auto *button = new QToolButton(m_view);
        common(button);
        button->setFixedSize(h, h);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        QIcon icon;
        icon.addPixmap(Pv::iconPixmap(on), QIcon::Normal, QIcon::On);
        icon.addPixmap(Pv::iconPixmap(off), QIcon::Normal, QIcon::Off);
        button->setIcon(icon);
        // The button flips itself first, then the window applies the flip to the layer.
        button->setCheckable(true);
        button->setToolTip(tip);
        connect(button, SIGNAL(clicked()), this, slot);
        return button;
    };
    m_layerLockedButton = layerButton(QStringLiteral("layerLocked"), QStringLiteral("layerUnlocked"),
                                      tr("Ebene nicht gesperrt/gesperrt"), SLOT(layerToggleLocked()));
    m_layerVisibleButton = layerButton(QStringLiteral("layerVisible"), QStringLiteral("layerInvisible"),
                                       tr("Ebene sichtbar/unsichtbar"), SLOT(layerToggleVisible()));
    m_layerPrintableButton = layerButton(QStringLiteral("layerPrintable"), QStringLiteral("layerUnPrintable"),
                                         tr("Ebene druckbar/nicht druckbar"), SLOT(layerTogglePrintable()));
    m_layerSelector = new QComboBox(m_view);
    selector(m_layerSelector, SLOT(showContextLayerMenu()), SLOT(setLayer(int)));

    m_fusionStyle = QStyleFactory::create(QStringLiteral("Fusion"));
    if (m_fusionStyle) {
        for (QWidget *widget : {static_cast<QWidget *>(m_prevPageButton), static_cast<QWidget *>(m_nextPageButton),
                                static_cast<QWidget *>(m_layerLockedButton),
                                static_cast<QWidget *>(m_layerVisibleButton),
                                static_cast<QWidget *>(m_layerPrintableButton)}) {
            if (widget)
                widget->setStyle(m_fusionStyle);
        }
    }

    // Each right-aligned widget goes right after the scroll bar and each left-aligned one to the
    // far left, so the row reads: previous, page selector, next, bar, layer selector, locked,
    // visible, printable.
    m_view->addScrollBarWidget(m_layerPrintableButton, Qt::AlignRight);
    m_view->addScrollBarWidget(m_layerVisibleButton, Qt::AlignRight);
    m_view->addScrollBarWidget(m_layerLockedButton, Qt::AlignRight);
    m_view->addScrollBarWidget(m_layerSelector, Qt::AlignRight);
    if (!Pv::hostLinked) {
        m_view->addScrollBarWidget(m_nextPageButton, Qt::AlignLeft);
        m_view->addScrollBarWidget(m_pageSelector, Qt::AlignLeft);
        m_view->addScrollBarWidget(m_prevPageButton, Qt::AlignLeft);
    }

    m_layout = new QGridLayout(m_central);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setHorizontalSpacing(0);
    m_layout->setVerticalSpacing(0);
    m_layout->addWidget(m_cornerRuler, 0, 0);
    m_layout->addWidget(m_horizontalRuler, 0, 1);
    m_layout->addWidget(m_verticalRuler, 1, 0);
    m_layout->addWidget(m_view, 1, 1);
    setCentralWidget(m_central);

    m_library = new PvLibrary(this);
    m_library->setObjectName(QStringLiteral("Library"));
    m_library->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_library->setContentsMargins(0, 0, 0, 0);
    connect(m_library, SIGNAL(visibilityChanged(bool)), this, SLOT(updateUi()));
    connect(m_library, SIGNAL(showContextMenu(QMenu &, QPoint)), this, SLOT(showContextMenu(QMenu &, QPoint)));
    connect(m_library, SIGNAL(showContextMenuMessage(QAction *)), this, SLOT(showContextMenuMessage(QAction *)));
    addDockWidget(Qt::RightDockWidgetArea, m_library);

    m_templateWatcher = new QFileSystemWatcher(this);
    const QString templates = Pv::templatesDir(false);
    if (QFileInfo(templates).isDir())
        m_templateWatcher->addPath(templates);
    connect(m_templateWatcher, SIGNAL(directoryChanged(QString)), this, SLOT(updateFileSystem(QString)));

    m_hasSelection = false;
    m_selectionFlagsValid = false;
    connect(QGuiApplication::clipboard(), SIGNAL(dataChanged()), this, SLOT(updatePasteAction()), queued);
}

PvAction *PvMainWindow::newAction(PvAction *&member, const QString &key, const QString &text, const QString &icon,
                                  QObject *parent)
{
    member = new PvAction(text, parent ? parent : this);
    if (!icon.isEmpty()) {
        member->setIcon(Pv::icon(icon));
        member->setIconVisibleInMenu(true);
    }
    m_actions.insert(key, member);
    m_actionKeys.append(key);
    return member;
}

void PvMainWindow::connectAction(QAction *action, const char *signal, QObject *receiver, const char *slot,
                                 Qt::ConnectionType type)
{
    if (!connect(action, signal, receiver, slot, type))
        qWarning("PvMainWindow: an action could not be connected to %s", slot + 1);
}

void PvMainWindow::setTips(PvAction *action, const QString &iconText, const QString &toolTip)
{
    if (!iconText.isEmpty())
        action->setIconText(iconText);
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
}

void PvMainWindow::createActions()
{
    const QString app = QCoreApplication::applicationName();
    const bool linked = Pv::hostProcessId != 0;
    const auto queued = Qt::QueuedConnection;
    const char *triggered = SIGNAL(triggered());
    const char *toggled = SIGNAL(triggered(bool));

    // File.
    newAction(m_fileNew, QStringLiteral("fileNew"), tr("&Neu"), QStringLiteral("fileNew"));
    m_fileNew->setShortcuts(QKeySequence::New);
    // The template list is not read yet: its default entry has no name.
    m_fileNew->setStatusTip(tr("Erzeugt eine neue %1 Datei aus Vorlage '%2'").arg(app, QString()));
    connectAction(m_fileNew, triggered, this, SLOT(fileNew()));

    newAction(m_fileNewPopup, QStringLiteral("fileNewPopup"), m_fileNew->text(), QStringLiteral("fileNew"));
    m_fileNewPopup->setStatusTip(m_fileNew->normalStatusTip());
    for (int i = 0; i < 10; ++i) {
        newAction(m_templateActions[i], QStringLiteral("templateActions%1").arg(i), QString(), QString());
        m_templateActions[i]->setVisible(false);
        connectAction(m_templateActions[i], triggered, this, SLOT(templateNew()));
    }
    newAction(m_templateNewMore, QStringLiteral("templateNewMore"), tr("&Mehr Vorlagen..."), QStringLiteral("folder16"));
    m_templateNewMore->setStatusTip(tr("Nach Vorlagen suchen"));
    connectAction(m_templateNewMore, triggered, this, SLOT(templateNewMore()), queued);
    m_templateMenu = new QMenu(this);
    for (PvAction *action : m_templateActions)
        m_templateMenu->addAction(action);
    m_templateMenu->addSeparator();
    m_templateMenu->addAction(m_templateNewMore);
    m_fileNewPopup->setMenu(m_templateMenu);
    connectAction(m_fileNewPopup, triggered, this, SLOT(fileNew()));

    newAction(m_fileOpen, QStringLiteral("fileOpen"), tr("&Öffnen..."), QStringLiteral("fileOpen"));
    m_fileOpen->setShortcuts(QKeySequence::Open);
    m_fileOpen->setStatusTip(tr("Öffnet eine %1 Datei").arg(app));
    connectAction(m_fileOpen, triggered, this, SLOT(fileOpen()), queued);

    if (linked) {
        newAction(m_fileSave, QStringLiteral("fileSave"), tr("&Übernehmen"), QStringLiteral("fileApply"));
        m_fileSave->setStatusTip(tr("Übernimmt die Änderungen und aktualisiert das Trevanta Arbeitsblatt"));
    } else {
        newAction(m_fileSave, QStringLiteral("fileSave"), tr("&Speichern"), QStringLiteral("fileSave"));
        m_fileSave->setStatusTip(tr("Speichert die aktuelle %1 Datei").arg(app));
    }
    m_fileSave->setShortcuts(QKeySequence::Save);
    connectAction(m_fileSave, triggered, this, SLOT(fileSave()));

    newAction(m_fileSaveAs, QStringLiteral("fileSaveAs"), tr("Speichern &unter..."), QStringLiteral("fileSaveAs"));
    m_fileSaveAs->setIconVisibleInMenu(false);
    m_fileSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_fileSaveAs->setStatusTip(tr("Speichert die aktuelle %1 Datei mit neuem Namen").arg(app));
    connectAction(m_fileSaveAs, triggered, this, SLOT(fileSaveAs()), queued);

    newAction(m_fileExport, QStringLiteral("fileExport"), tr("E&xportieren..."), QStringLiteral("fileExport"));
    m_fileExport->setIconVisibleInMenu(false);
    m_fileExport->setStatusTip(
        tr("Kopie der aktuellen %1 Datei mit anderem Namen oder anderem Format erzeugen").arg(app));
    connectAction(m_fileExport, triggered, this, SLOT(fileExport()), queued);

    newAction(m_fileEncrypt, QStringLiteral("fileEncrypt"), tr("Ve&rschlüsseln..."), QStringLiteral("fileEncrypt"));
    m_fileEncrypt->setStatusTip(tr("Aktuelle %1 Datei verschlüsselt speichern und mit Passwort gegen Bearbeiten, "
                                   "Anzeigen oder Ausdrucken schützen").arg(app));
    connectAction(m_fileEncrypt, triggered, this, SLOT(fileEncrypt()), queued);

    newAction(m_fileDecrypt, QStringLiteral("fileDecrypt"), tr("Entschl&üsseln..."), QStringLiteral("fileDecrypt"));
    m_fileDecrypt->setStatusTip(tr("Aktuelle %1 Datei entschlüsseln").arg(app));
    connectAction(m_fileDecrypt, triggered, this, SLOT(fileDecrypt()), queued);

    for (int i = 0; i < 10; ++i) {
        newAction(m_recentFileActions[i], QStringLiteral("recentFileActions%1").arg(i), QString(), QString());
        m_recentFileActions[i]->setVisible(false);
        connectAction(m_recentFileActions[i], triggered, this, SLOT(recentOpen()));
    }
    newAction(m_recentClear, QStringLiteral("recentClear"), tr("&Liste löschen"), QStringLiteral("delete11"));
    m_recentClear->setStatusTip(tr("Liste der zuletzt geöffneten Dateien löschen"));
    connectAction(m_recentClear, triggered, this, SLOT(recentClear()));
    m_recentMenu = new QMenu(tr("&Zuletzt geöffnet"), this);
    m_recentMenu->setIcon(Pv::icon(QStringLiteral("empty")));
    m_recentPopupMenu = new QMenu(this);
    for (QMenu *menu : {m_recentMenu, m_recentPopupMenu}) {
        for (PvAction *action : m_recentFileActions)
            menu->addAction(action);
        menu->addSeparator();
        menu->addAction(m_recentClear);
    }
    newAction(m_fileOpenPopup, QStringLiteral("fileOpenPopup"), tr("&Öffnen..."), QStringLiteral("fileOpen"));
    m_fileOpenPopup->setStatusTip(m_fileOpen->normalStatusTip());
    m_fileOpenPopup->setMenu(m_recentPopupMenu);
    connectAction(m_fileOpenPopup, triggered, this, SLOT(fileOpen()), queued);

    newAction(m_filePrint, QStringLiteral("filePrint"), tr("&Drucken..."), QStringLiteral("filePrint"));
    m_filePrint->setShortcuts(QKeySequence::Print);
    m_filePrint->setStatusTip(tr("Druckt die aktuelle %1 Datei").arg(app));
    connectAction(m_filePrint, triggered, this, SLOT(filePrint()), queued);

    newAction(m_filePrintPreview, QStringLiteral("filePrintPreview"), tr("Druckvorsc&hau..."), QStringLiteral("empty"));
    m_filePrintPreview->setStatusTip(tr("Druckvorschau für die aktuelle %1 Datei").arg(app));
    connectAction(m_filePrintPreview, triggered, this, SLOT(filePrintPreview()), queued);

    newAction(m_fileProperties, QStringLiteral("fileProperties"), tr("&Eigenschaften von Dokument..."),
              QStringLiteral(":/dp_image/properties.png"));
    m_fileProperties->setStatusTip(tr("Eigenschaften für die aktuelle %1 Datei bearbeiten").arg(app));
    connectAction(m_fileProperties, triggered, this, SLOT(fileProperties()), queued);

    if (linked) {
        newAction(m_fileExit, QStringLiteral("fileExit"), tr("&Zurück zu Trevanta"), QStringLiteral("fileTrevanta"));
        m_fileExit->setStatusTip(tr("%1 beenden und zurück zu Trevanta").arg(app));
    } else {
        newAction(m_fileExit, QStringLiteral("fileExit"), tr("&Beenden\t Alt+F4"), QStringLiteral("fileExit"));
        m_fileExit->setStatusTip(tr("Schließt alle offenen Dateien und beendet %1").arg(app));
        m_fileExit->setMenuRole(QAction::QuitRole);
    }
    m_fileExit->setShortcuts(QKeySequence::Quit);
    connectAction(m_fileExit, triggered, this, SLOT(close()));

    // Edit.
    newAction(m_editUndo, QStringLiteral("editUndo"), tr("&Rückgängig"), QStringLiteral("editUndo"));
    m_editUndo->setShortcuts(QKeySequence::Undo);
    setTips(m_editUndo, tr("Rück."), QString());
    connectAction(m_editUndo, triggered, this, SLOT(editUndo()));
    newAction(m_editRedo, QStringLiteral("editRedo"), tr("&Wiederherstellen"), QStringLiteral("editRedo"));
    m_editRedo->setShortcuts(QKeySequence::Redo);
    setTips(m_editRedo, tr("Wieder."), QString());
    connectAction(m_editRedo, triggered, this, SLOT(editRedo()));
    newAction(m_editCopy, QStringLiteral("editCopy"), tr("&Kopieren"), QStringLiteral("editCopy"));
    m_editCopy->setShortcuts(QKeySequence::Copy);
    m_editCopy->setStatusTip(tr("Ausgewählte Elemente in die Zwischenablage kopieren"));
    connectAction(m_editCopy, triggered, this, SLOT(editCopy()));
    newAction(m_editPaste, QStringLiteral("editPaste"), tr("&Einfügen"), QStringLiteral("editPaste"));
    m_editPaste->setShortcuts(QKeySequence::Paste);
    m_editPaste->setStatusTip(tr("Inhalt der Zwischenablage einfügen"));
    connectAction(m_editPaste, triggered, this, SLOT(editPaste()));
    newAction(m_editCut, QStringLiteral("editCut"), tr("Auss&chneiden"), QStringLiteral("editCut"));
    m_editCut->setShortcuts(QKeySequence::Cut);
    m_editCut->setStatusTip(tr("Ausgewählte Elemente ausschneiden und in die Zwischenablage kopieren"));
    connectAction(m_editCut, triggered, this, SLOT(editCut()));
    newAction(m_editDelete, QStringLiteral("editDelete"), tr("&Löschen"), QStringLiteral("editDelete"));
    {
        // The platform's delete keys, then Ctrl+E; a platform binding that is Duplicate's Ctrl+D
        // is left out, so that Ctrl+D stays unambiguous.
        const QKeySequence duplicate(Qt::CTRL | Qt::Key_D);
        QList<QKeySequence> keys;
        for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Delete)) {
            if (key != duplicate)
                keys.append(key);
        }
        keys.append(QKeySequence(Qt::CTRL | Qt::Key_E));
        m_editDelete->setShortcuts(keys);
    }
    connectAction(m_editDelete, triggered, this, SLOT(editDelete()));
    newAction(m_editSelectAll, QStringLiteral("editSelectAll"), tr("&Alles auswählen"), QStringLiteral("editSelectAll"));
    m_editSelectAll->setShortcuts(QKeySequence::SelectAll);
    m_editSelectAll->setStatusTip(tr("Alle Elemente der aktuellen Ebene auswählen"));
    connectAction(m_editSelectAll, triggered, this, SLOT(editSelectAll()));
    newAction(m_editClearSelect, QStringLiteral("editClearSelect"), tr("Auswahl a&ufheben"),
              QStringLiteral("editClearSelect"));
    m_editClearSelect->setShortcut(QKeySequence(Qt::Key_Escape));
    m_editClearSelect->setStatusTip(tr("Auswahl aller Elemente aufheben"));
    connectAction(m_editClearSelect, triggered, this, SLOT(editClearSelect()));
    newAction(m_editDuplicate, QStringLiteral("editDuplicate"), tr("&Duplizieren"), QStringLiteral("editDuplicate"));
    m_editDuplicate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_editDuplicate->setStatusTip(tr("Ausgewählte Elemente duplizieren"));
    connectAction(m_editDuplicate, triggered, this, SLOT(editDuplicate()));

    // Snapping.
    struct Snap { PvAction **member; const char *key; QString text; QString iconText; QString tip; const char *slot; };
    const Snap snaps[] = {
        {&m_snapToNode, "snapToNode", tr("An &Knoten einrasten"), tr("Knoten"),
         tr("Ursprung und Knoten beim Verschieben an Knoten von Elementen einrasten"), SLOT(snapToNode(bool))},
        {&m_snapToIntersection, "snapToIntersection", tr("An &Schnittpunkten einrasten"), tr("Schnitt."),
         tr("Ursprung und Knoten beim Verschieben an Schnittpunkten von Elementen einrasten"),
         SLOT(snapToIntersection(bool))},
        {&m_snapToPath, "snapToPath", tr("An Umriss&linien einrasten"), tr("Umriss"),
         tr("Ursprung und Knoten beim Verschieben an Umrisslinien von Elementen einrasten"), SLOT(snapToPath(bool))},
        {&m_snapToCenter, "snapToCenter", tr("An &Mittelpunkten einrasten"), tr("Zentrum"),
         tr("Ursprung und Knoten beim Verschieben an Mittelpunkten von Elementen einrasten"), SLOT(snapToCenter(bool))},
        {&m_snapToBoundingNode, "snapToBoundingNode", tr("An &Ecken von umschließendem Rechteck einrasten"), tr("Ecken"),
         tr("Ursprung und Knoten beim Verschieben an Ecken von umschließenden Rechtecken einrasten"),
         SLOT(snapToBoundingNode(bool))},
        {&m_snapToBoundingRect, "snapToBoundingRect", tr("An &umschließendem Rechteck einrasten"), tr("Rechteck"),
         tr("Ursprung und Knoten beim Verschieben an umschließenden Rechtecken einrasten"),
         SLOT(snapToBoundingRect(bool))},
        {&m_snapToGuide, "snapToGuide", tr("An &Hilfslinien einrasten"), tr("Linien"),
         tr("Ursprung und Knoten beim Verschieben an Hilfslinien einrasten"), SLOT(snapToGuide(bool))},
        {&m_snapToGrid, "snapToGrid", tr("An &Gitter einrasten"), tr("Gitter"),
         tr("Ursprung und Knoten beim Verschieben am Gitter einrasten"), SLOT(snapToGrid(bool))},
    };
    for (const Snap &snap : snaps) {
        PvAction *action = newAction(*snap.member, QLatin1String(snap.key), snap.text, QLatin1String(snap.key));
        setTips(action, snap.iconText, QString());
        action->setStatusTip(snap.tip);
        action->setCheckable(true);
        connectAction(action, toggled, this, snap.slot);
    }

    // Grid density: the group only keeps the three exclusive.
    m_gridDensityGroup = new QActionGroup(this);
    struct Density { PvAction **member; const char *key; QString text; QString iconText; QString toolTip;
                     QString tip; const char *slot; };
    const Density densities[] = {
        {&m_gridFullDensity, "gridFullDensity", tr("&Basisgitter"), tr("Ganz"), tr("Basisgitter"),
         tr("Ganzes Basisgitter"), SLOT(gridFullDensity())},
        {&m_gridHalfDensity, "gridHalfDensity", tr("&Halbes Basisgitter"), tr("Halb"), tr("Halbes Basisgitter"),
         tr("Halbes Basisgitter"), SLOT(gridHalfDensity())},
        {&m_gridQuarterDensity, "gridQuarterDensity", tr("&Viertel Basisgitter"), tr("Viertel"),
         tr("Viertel Basisgitter"), tr("Viertel Basisgitter"), SLOT(gridQuarterDensity())},
    };
    for (const Density &density : densities) {
        PvAction *action = newAction(*density.member, QLatin1String(density.key), density.text,
                                     QLatin1String(density.key), m_gridDensityGroup);
        setTips(action, density.iconText, density.toolTip);
        action->setStatusTip(density.tip);
        action->setCheckable(true);
        connectAction(action, triggered, this, density.slot);
    }

    // Selection handles and view. All but the full-screen switch report their check state.
    struct View { PvAction **member; const char *key; QString text; const char *icon; QString iconText;
                  QString toolTip; QString tip; bool checkable; const char *slot; Qt::ConnectionType type; };
    const View views[] = {
        {&m_viewToolRotate, "viewToolRotate", tr("&Rotieren"), "toolRotate", QString(), tr("Elemente rotieren"),
         tr("Griffe zum Rotieren der ausgewählten Elemente anzeigen"), true, SLOT(viewToolRotate(bool)),
         Qt::AutoConnection},
        {&m_viewToolShear, "viewToolShear", tr("&Scheren"), "toolShear", QString(), tr("Elemente scheren"),
         tr("Griffe zum Scheren der ausgewählten Elemente anzeigen"), true, SLOT(viewToolShear(bool)),
         Qt::AutoConnection},
        {&m_viewToolTransRect, "viewToolTransRect", tr("&Transformiert"), "toolTransRect", QString(),
         tr("Transformiertes Rechteck anzeigen"),
         tr("Auswahlrahmen mit der Transformation der ausgewählten Elemente anzeigen"), true,
         SLOT(viewToolTransRect(bool)), Qt::AutoConnection},
        {&m_gridVisible, "gridVisible", tr("&Gitter sichtbar/unsichtbar"), "viewGrid", tr("Gitter"),
         tr("Gitter sichtbar/unsichtbar.\nRechtsklick: Gitter bearbeiten."),
         tr("Gitter für aktuelle Seite sichtbar/unsichtbar schalten. Mit <b>Rechtsklick</b> Gittereigenschaften "
            "bearbeiten."), true, SLOT(gridVisible(bool)), Qt::AutoConnection},
        {&m_snapEnabled, "snapEnabled", tr("&Einrasten ein-/ausschalten"), "snapTo", tr("Einrasten"),
         tr("Einrasten ein-/ausschalten.\nRechtsklick: Einrasten bearbeiten."),
         tr("Einrasten für aktuelle Seite ein-/ausschalten. Mit gedrückter <b>Strg-Taste</b> Verhalten umkehren. "
            "Mit <b>Rechtsklick</b> Einrasten bearbeiten."), true, SLOT(snapEnabled(bool)), Qt::AutoConnection},
        {&m_viewShowOutline, "viewShowOutline", tr("&Umrissmodus"), "viewOutline", tr("Umriss"),
         tr("Nur Umrisslinien darstellen"), tr("Elemente nur mit ihren Umrisslinien darstellen"), true,
         SLOT(viewShowOutline(bool)), Qt::AutoConnection},
        {&m_viewToggleFullScreen, "viewToggleFullScreen", tr("&Vollbildmodus"), "fullscreen", QString(),
         tr("Vollbildmodus ein-/ausschalten"), tr("Fenster im Vollbildmodus anzeigen oder zurückschalten"), true,
         nullptr, Qt::AutoConnection},
        {&m_viewGridProperties, "viewGridProperties", tr("&Gitter..."), "viewGrid", QString(), tr("Gitter einrichten"),
         tr("Gitter der aktuellen Seite einrichten"), false, SLOT(viewGridProperties()), Qt::QueuedConnection},
        {&m_viewSnapToProperties, "viewSnapToProperties", tr("Ei&nrasten..."), "snapTo", QString(),
         tr("Einrasten für Seite einrichten"), tr("Einrasten für die aktuelle Seite einrichten"), false,
         SLOT(viewSnapToProperties()), Qt::QueuedConnection},
        {&m_viewShowRuler, "viewShowRuler", tr("&Lineal"), "viewRuler", QString(), QString(),
         tr("Lineale ein-/ausblenden"), true, SLOT(viewShowRuler(bool)), Qt::AutoConnection},
        {&m_viewShowStatusBar, "viewShowStatusBar", tr("St&atus-/Informationszeile"), "information", QString(),
         QString(), tr("Status-/Informationszeile ein-/ausblenden"), true, SLOT(viewShowStatusBar(bool)),
         Qt::AutoConnection},
        {&m_viewShowLibrary, "viewShowLibrary", tr("&Bibliothek"), "viewLibrary", QString(), QString(),
         tr("Bibliothek ein-/ausblenden"), true, SLOT(viewShowLibrary(bool)), Qt::AutoConnection},
        {&m_viewShowHinting, "viewShowHinting", tr("&Linien ausrichten"), "", QString(), QString(),
         tr("Linien am Bildschirm an Pixeln ausrichten"), true, SLOT(viewShowHinting(bool)), Qt::AutoConnection},
    };
    for (const View &view : views) {
        PvAction *action = newAction(*view.member, QLatin1String(view.key), view.text, QLatin1String(view.icon));
        setTips(action, view.iconText, view.toolTip);
        action->setStatusTip(view.tip);
        action->setCheckable(view.checkable);
        if (view.slot)
            connectAction(action, view.checkable ? toggled : triggered, this, view.slot, view.type);
    }
    m_viewToggleFullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    connectAction(m_viewToggleFullScreen, triggered, this, SLOT(viewToggleFullScreen()));

    // Tool-bar switches, appearance, desktops and the host product's view commands; none has an icon.
    struct Plain { PvAction **member; const char *key; QString text; QString tip; bool checkable; const char *slot;
                   Qt::ConnectionType type; };
    const auto toolBarTip = [](const QString &title) {
        return tr("'%1' - Werkzeugleiste ein-/ausblenden").arg(title);
    };
    const Plain plains[] = {
        {&m_viewShowFileToolBar, "viewShowFileToolBar", tr("Datei"), toolBarTip(tr("Datei")), true,
         SLOT(viewShowFileToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowEditToolBar, "viewShowEditToolBar", tr("Bearbeiten"), toolBarTip(tr("Bearbeiten")), true,
         SLOT(viewShowEditToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowUndoToolBar, "viewShowUndoToolBar", tr("Rückgängig"), toolBarTip(tr("Rückgängig")), true,
         SLOT(viewShowUndoToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowZoomToolBar, "viewShowZoomToolBar", tr("Zoom"), toolBarTip(tr("Zoom")), true,
         SLOT(viewShowZoomToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowGroupToolBar, "viewShowGroupToolBar", tr("Gruppe"), toolBarTip(tr("Gruppen")), true,
         SLOT(viewShowGroupToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowArrangeToolBar, "viewShowArrangeToolBar", tr("Anordnen"), toolBarTip(tr("Anordnen")), true,
         SLOT(viewShowArrangeToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowAlignToolBar, "viewShowAlignToolBar", tr("Ausrichten"), toolBarTip(tr("Ausrichten")), true,
         SLOT(viewShowAlignToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowToolToolBar, "viewShowToolToolBar", tr("Werkzeuge"), toolBarTip(tr("Werkzeug")), true,
         SLOT(viewShowToolToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowViewToolBar, "viewShowViewToolBar", tr("Zusätzlich"), toolBarTip(tr("Zusätzlich")), true,
         SLOT(viewShowViewToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowSnapToolBar, "viewShowSnapToolBar", tr("Einrasten"), toolBarTip(tr("Einrasten")), true,
         SLOT(viewShowSnapToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowGridToolBar, "viewShowGridToolBar", tr("Gitter"), toolBarTip(tr("Gitter")), true,
         SLOT(viewShowGridToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowStyleToolBar, "viewShowStyleToolBar", tr("Stil"), toolBarTip(tr("Stil")), true,
         SLOT(viewShowStyleToolBar(bool)), Qt::AutoConnection},
        {&m_viewShowGeometryToolBar, "viewShowGeometryToolBar", tr("Geometrie"), toolBarTip(tr("Geometrie")), true,
         SLOT(viewShowGeometryToolBar(bool)), Qt::AutoConnection},
        {&m_viewToolSmallIcons, "viewToolSmallIcons", tr("&Kleine Icons"),
         tr("Kleine Icons in den Werkzeugleisten anzeigen"), true, SLOT(viewToolSmallIcons(bool)), Qt::AutoConnection},
        {&m_viewToolIconText, "viewToolIconText", tr("&Text unter Icons"),
         tr("Text unter den Icons der Werkzeugleisten anzeigen"), true, SLOT(viewToolIconText(bool)),
         Qt::AutoConnection},
        {&m_viewToolSmallIconText, "viewToolSmallIconText", tr("Kleine Icon&schrift"),
         tr("Text unter den Icons in kleiner Schrift anzeigen"), true, SLOT(viewToolSmallIconText(bool)),
         Qt::AutoConnection},
        {&m_viewToolBarLocked, "viewToolBarLocked", tr("&Werkzeugleisten fixiert"),
         tr("Werkzeugleisten gegen Verschieben sperren"), true, SLOT(viewToolBarLocked(bool)), Qt::AutoConnection},
        {&m_viewStandardDesktop, "viewStandardDesktop", tr("&Standard"),
         tr("Werkzeugleisten in der Standardanordnung anzeigen"), false, SLOT(viewStandardDesktop()),
         Qt::AutoConnection},
        {&m_viewMinimalDesktop, "viewMinimalDesktop", tr("&Minimal"),
         tr("Nur die wichtigsten Werkzeugleisten anzeigen"), false, SLOT(viewMinimalDesktop()), Qt::AutoConnection},
        {&m_viewMaximalDesktop, "viewMaximalDesktop", tr("Ma&ximal"), tr("Alle Werkzeugleisten anzeigen"), false,
         SLOT(viewMaximalDesktop()), Qt::AutoConnection},
        {&m_viewUserDesktop, "viewUserDesktop", tr("Ben&utzer"),
         tr("Werkzeugleisten in der gespeicherten Benutzeranordnung anzeigen"), false, SLOT(viewUserDesktop()),
         Qt::AutoConnection},
        {&m_viewSaveUserDesktop, "viewSaveUserDesktop", tr("&Benutzer Desktop speichern"),
         tr("Aktuelle Anordnung der Werkzeugleisten als Benutzeranordnung speichern"), false,
         SLOT(viewSaveUserDesktop()), Qt::AutoConnection},
        {&m_viewBkImageProperties, "viewBkImageProperties", tr("Trevanta &Hintergrundbild..."),
         tr("Hintergrundbild des Trevanta Arbeitsblatts einstellen"), false, SLOT(viewBkImageProperties()),
         Qt::QueuedConnection},
        {&m_viewAutoUpdate, "viewAutoUpdate", tr("Trevanta &Automatisch aktualisieren"),
         tr("Trevanta Arbeitsblatt bei jeder Änderung automatisch aktualisieren"), true, SLOT(viewAutoUpdate(bool)),
         Qt::AutoConnection},
    };
    for (const Plain &plain : plains) {
        PvAction *action = newAction(*plain.member, QLatin1String(plain.key), plain.text, QString());
        action->setStatusTip(plain.tip);
        action->setCheckable(plain.checkable);
        connectAction(action, plain.checkable ? toggled : triggered, this, plain.slot, plain.type);
    }

    // Layers, pages, extras and help: plain commands; those that open a dialog run queued.
    struct Command { PvAction **member; const char *key; QString text; const char *icon; QString tip;
                     const char *slot; Qt::ConnectionType type; };
    const Command commands[] = {
        {&m_layerAdd, "layerAdd", tr("Neue Ebene &hinzufügen"), "layerAdd",
         tr("Neue Ebene über der obersten Ebene hinzufügen"), SLOT(layerAdd()), Qt::AutoConnection},
        {&m_layerInsert, "layerInsert", tr("Neue Ebene ei&nfügen"), "layerInsert",
         tr("Neue Ebene vor der aktuellen Ebene einfügen"), SLOT(layerInsert()), Qt::AutoConnection},
        {&m_layerDelete, "layerDelete", tr("Aktuelle Ebene &löschen"), "layerDelete",
         tr("Aktuelle Ebene mit allen Elementen löschen"), SLOT(layerDelete()), Qt::AutoConnection},
        {&m_layersOrder, "layersOrder", tr("Ebenen&reihenfolge ändern..."), "layersOrder",
         tr("Reihenfolge der Ebenen ändern"), SLOT(layersOrder()), Qt::QueuedConnection},
        {&m_layersMoveSelection, "layersMoveSelection", tr("Auswahl auf andere Ebene &verschieben..."),
         "layerMoveSelection", tr("Ausgewählte Elemente auf eine andere Ebene verschieben"),
         SLOT(layersMoveSelection()), Qt::QueuedConnection},
        {&m_layerProperties, "layerProperties", tr("&Eigenschaften von Ebene..."), "layerProperties",
         tr("Eigenschaften der aktuellen Ebene bearbeiten"), SLOT(layerProperties()), Qt::QueuedConnection},
        {&m_pageAdd, "pageAdd", tr("Neue Seite &hinzufügen"), "pageAdd", tr("Neue Seite am Ende hinzufügen"),
         SLOT(pageAdd()), Qt::AutoConnection},
        {&m_pageInsert, "pageInsert", tr("Neue Seite ei&nfügen"), "pageInsert",
         tr("Neue Seite vor der aktuellen Seite einfügen"), SLOT(pageInsert()), Qt::AutoConnection},
        {&m_pageDelete, "pageDelete", tr("Seite &löschen"), "pageDelete", tr("Aktuelle Seite löschen"),
         SLOT(pageDelete()), Qt::AutoConnection},
        {&m_pagesOrder, "pagesOrder", tr("Seiten&reihenfolge ändern..."), "pagesOrder",
         tr("Reihenfolge der Seiten ändern"), SLOT(pagesOrder()), Qt::QueuedConnection},
        {&m_pageProperties, "pageProperties", tr("&Eigenschaften von Seite..."), "pageProperties",
         tr("Eigenschaften der aktuellen Seite bearbeiten"), SLOT(pageProperties()), Qt::QueuedConnection},
        {&m_paperProperties, "paperProperties", tr("&Eigenschaften von Seite..."), "pageProperties",
         tr("Papierformat der aktuellen Seite bearbeiten"), SLOT(paperProperties()), Qt::QueuedConnection},
        {&m_headerProperties, "headerProperties", tr("&Eigenschaften von Kopfzeile..."), "pageProperties",
         tr("Kopfzeile der aktuellen Seite bearbeiten"), SLOT(headerProperties()), Qt::QueuedConnection},
        {&m_footerProperties, "footerProperties", tr("&Eigenschaften von Fußzeile..."), "pageProperties",
         tr("Fußzeile der aktuellen Seite bearbeiten"), SLOT(footerProperties()), Qt::QueuedConnection},
        {&m_frameProperties, "frameProperties", tr("&Eigenschaften von Seitenrahmen..."), "pageProperties",
         tr("Seitenrahmen der aktuellen Seite bearbeiten"), SLOT(frameProperties()), Qt::QueuedConnection},
        {&m_extrasOptions, "extrasOptions", tr("&Optionen..."), "", tr("Optionen für %1 bearbeiten").arg(app),
         SLOT(extrasOptions()), Qt::AutoConnection},
        {&m_helpContext, "helpContext", tr("&Hilfe"), "", tr("Hilfe für %1 anzeigen").arg(app), SLOT(helpContext()),
         Qt::AutoConnection},
        {&m_helpAbout, "helpAbout", tr("Über &%1...").arg(app), "",
         tr("Informationen über Version, Lizenz und Copyright anzeigen"), SLOT(helpAbout()), Qt::QueuedConnection},
    };
    for (const Command &command : commands) {
        PvAction *action = newAction(*command.member, QLatin1String(command.key), command.text,
                                     QLatin1String(command.icon));
        action->setStatusTip(command.tip);
        connectAction(action, triggered, this, command.slot, command.type);
    }
    m_helpContext->setShortcuts(QKeySequence::HelpContents);
    m_helpAbout->setMenuRole(QAction::AboutRole);
#ifndef PV_HOST_EDITION
    newAction(m_helpCheckUpdate, QStringLiteral("helpCheckUpdate"), tr("Auf &Updates prüfen..."), QString());
    m_helpCheckUpdate->setStatusTip(tr("Nach neuen Versionen von %1 suchen...").arg(app));
    connectAction(m_helpCheckUpdate, triggered, this, SLOT(helpCheckUpdate()));
#endif

    // Zoom, item, group, arrange and align: the edit view carries them out.
    struct ViewCommand { PvAction **member; const char *key; QString text; const char *icon; QString iconText;
                         QString toolTip; QString tip; const char *slot; };
    const ViewCommand zoomsBefore[] = {
        {&m_zoomMinus, "zoomMinus", tr("Zoomfaktor ver&kleinern"), "zoomMinus", tr("Kleiner"),
         tr("Zoomfaktor verkleinern"), tr("Zoomfaktor um eine Stufe verkleinern"), SLOT(zoomMinus())},
        {&m_zoomPlus, "zoomPlus", tr("Zoomfaktor ver&größern"), "zoomPlus", tr("Größer"), tr("Zoomfaktor vergrößern"),
         tr("Zoomfaktor um eine Stufe vergrößern"), SLOT(zoomPlus())},
    };
    const auto addViewCommands = [&](const ViewCommand *begin, const ViewCommand *end) {
        for (const ViewCommand *command = begin; command != end; ++command) {
            PvAction *action = newAction(*command->member, QLatin1String(command->key), command->text,
                                         QLatin1String(command->icon));
            setTips(action, command->iconText, command->toolTip);
            action->setStatusTip(command->tip);
            connectAction(action, triggered, m_view, command->slot);
        }
    };
    addViewCommands(std::begin(zoomsBefore), std::end(zoomsBefore));
    m_zoomMinus->setShortcuts(QKeySequence::ZoomOut);
    m_zoomPlus->setShortcuts(QKeySequence::ZoomIn);

    m_zoomComboBox = new PvZoomComboBox(this);
    m_zoomComboBox->setFocusPolicy(Qt::ClickFocus);
    m_zoomComboBox->setToolTip(tr("Zoomfaktor einstellen"));
    m_zoomComboBox->setStatusTip(tr("Zoomfaktor über Tastatur einstellen"));
    connect(m_zoomComboBox, SIGNAL(changed()), this, SLOT(zoomComboChanged()));
    connect(m_zoomComboBox, SIGNAL(highlightedStatusTip(Pv::ZoomState, QString)), this,
            SLOT(zoomComboHighlighted(Pv::ZoomState, QString)));

    m_toolGroup = new QActionGroup(this);
    connect(m_toolGroup, SIGNAL(triggered(QAction *)), this, SLOT(toolGroupTriggered(QAction *)));

    const ViewCommand zoomsAfter[] = {
        {&m_zoom1_1, "zoom1_1", tr("&Originalgröße"), "zoomOriginal", tr("Original"),
         linked ? tr("Größe auf Trevanta Arbeitsblatt anzeigen") : tr("Originalgröße anzeigen"),
         linked ? tr("Größe auf Trevanta Arbeitsblatt anzeigen") : tr("Originalgröße anzeigen (Zoomfaktor = 100%)."),
         SLOT(zoom1_1())},
        {&m_zoomPage, "zoomPage", QString(), "zoomPage", linked ? tr("Arbeitsblatt") : tr("Seite"),
         linked ? tr("Ganzes Arbeitsblatt anzeigen") : tr("Ganze Seite anzeigen"),
         linked ? tr("Zoomfaktor so einstellen, dass das ganze Arbeitsblatt angezeigt wird.")
                : tr("Zoomfaktor so einstellen, dass die ganze Seite angezeigt wird."),
         SLOT(zoomPage())},
        {&m_zoomPageWidth, "zoomPageWidth", tr("Seiten&breite"), "zoomWidth", tr("Breite"), tr("Seitenbreite anzeigen"),
         tr("Zoomfaktor so einstellen, dass die ganze Seitenbreite angezeigt wird."), SLOT(zoomPageWidth())},
        {&m_zoomSelection, "zoomSelection", tr("Ausgewählte &Elemente"), "zoomSel", tr("Elemente"),
         tr("Ausgewählte Elemente anzeigen"), tr("Zoomfaktor so einstellen, dass alle ausgewählten Elemente "
                                                 "angezeigt werden."), SLOT(zoomSelection())},
        {&m_zoomAll, "zoomAll", tr("&Alle Elemente"), "zoomAll", tr("Alles"), tr("Alle Elemente anzeigen"),
         tr("Zoomfaktor so einstellen, dass alle Elemente angezeigt werden."), SLOT(zoomAll())},
        {&m_zoomPrev, "zoomPrev", tr("&Vorherigen Zoomfaktor"), "zoomPrev", tr("Zurück"),
         tr("Den vorherigen Zoomfaktor einstellen"), tr("Den vorherigen Zoomfaktor wieder einstellen"),
         SLOT(zoomPrev())},
        {&m_zoomNext, "zoomNext", tr("&Nächster Zoomfaktor"), "zoomNext", tr("Nächster"),
         tr("Den nächsten Zoomfaktor einstellen"), tr("Den nächsten Zoomfaktor wieder einstellen"), SLOT(zoomNext())},
    };
    addViewCommands(std::begin(zoomsAfter), std::end(zoomsAfter));
    m_zoomPage->setText(linked ? tr("Ganzes &Arbeitsblatt") : tr("Ganze &Seite"));

    newAction(m_editItemProperties, QStringLiteral("editItemProperties"), tr("&Eigenschaften von Element..."),
              QStringLiteral("itemProperties"));
    m_editItemProperties->setStatusTip(tr("Eigenschaften des ausgewählten Elements bearbeiten"));
    connectAction(m_editItemProperties, triggered, this, SLOT(editItemProperties()), queued);

    const ViewCommand arranging[] = {
        {&m_groupCreate, "groupCreate", tr("&Gruppe erzeugen"), "groupCreate", tr("Gruppieren"), tr("Gruppe erzeugen"),
         tr("Ausgewählte Elemente zu einer Gruppe zusammenfassen"), SLOT(groupCreate())},
        {&m_groupDestroy, "groupDestroy", tr("Gruppen &auflösen"), "groupDestroy", tr("Auflösen"),
         tr("Gruppen auflösen"), tr("Ausgewählte Gruppen in ihre Elemente auflösen"), SLOT(groupDestroy())},
        {&m_groupOpen, "groupOpen", tr("Gruppe &öffnen"), "groupOpen", tr("Öffnen"), tr("Gruppe öffnen"),
         tr("Ausgewählte Gruppe öffnen, um ihre Elemente zu bearbeiten"), SLOT(groupOpen())},
        {&m_groupClose, "groupClose", tr("Gruppe s&chließen"), "groupClose", tr("Schließen"), tr("Gruppe schließen"),
         tr("Geöffnete Gruppe schließen"), SLOT(groupClose())},
        {&m_arrangeToFront, "arrangeToFront", tr("Nach &vorne setzen"), "arrangeToFront", tr("Vorne"),
         tr("Ganz nach vorne setzen"),
         tr("Ausgewählte Elemente in der Zeichenreihenfolge der jeweiligen Ebene ganz nach vorne setzen"),
         SLOT(arrangeToFront())},
        {&m_arrangeToBack, "arrangeToBack", tr("Nach &hinten setzen"), "arrangeToBack", tr("Hinten"),
         tr("Ganz nach hinten setzen"),
         tr("Ausgewählte Elemente in der Zeichenreihenfolge der jeweiligen Ebene ganz nach hinten setzen"),
         SLOT(arrangeToBack())},
        {&m_arrangeForward, "arrangeForward", tr("Eins nach vorne setzen"), "arrangeForward", tr("Anheben"),
         tr("Eins nach vorne setzen"),
         tr("Ausgewählte Elemente in der Zeichenreihenfolge der jeweiligen Ebene eins nach vorne setzen"),
         SLOT(arrangeForward())},
        {&m_arrangeBackward, "arrangeBackward", tr("Eins nach hinten setzen"), "arrangeBackward", tr("Absenken"),
         tr("Eins nach hinten setzen"),
         tr("Ausgewählte Elemente in der Zeichenreihenfolge der jeweiligen Ebene eins nach hinten setzen"),
         SLOT(arrangeBackward())},
        {&m_arrangeReverse, "arrangeReverse", tr("Reihen&folge tauschen"), "arrangeReverse", tr("Tauschen"),
         tr("Zeichenreihenfolge tauschen"),
         tr("Ausgewählte Elemente in der Zeichenreihenfolge der jeweiligen Ebene umkehren"), SLOT(arrangeReverse())},
        {&m_alignLeft, "alignLeft", tr("&Links ausrichten"), "alignLeft", tr("Links"), tr("Links ausrichten"),
         tr("Ausgewählte Elemente links ausrichten"), SLOT(alignLeft())},
        {&m_alignLeftGuideLine, "alignLeftGuideLine", tr("&Links von Hilfslinie"), "alignLeftGuideLine", tr("Links"),
         tr("Links von Hilfslinie ausrichten"), tr("Ausgewählte Elemente links von Hilfslinie ausrichten"),
         SLOT(alignLeftGuideLine())},
        {&m_alignHCenter, "alignHCenter", tr("&Zentriert ausrichten"), "alignHCenter", tr("Zentriert"),
         tr("Horizontal zentriert ausrichten"), tr("Ausgewählte Elemente horizontal zentriert ausrichten"),
         SLOT(alignHCenter())},
        {&m_alignHCenterGuideLine, "alignHCenterGuideLine", tr("&Zentriert an Hilfslinie"), "alignHCenterGuideLine",
         tr("Zentriert"), tr("Horizontal zentriert an Hilfslinie ausrichten"),
         tr("Ausgewählte Elemente horizontal zentriert an Hilfslinie ausrichten"), SLOT(alignHCenterGuideLine())},
        {&m_alignRight, "alignRight", tr("&Rechts ausrichten"), "alignRight", tr("Rechts"), tr("Rechts ausrichten"),
         tr("Ausgewählte Elemente rechts ausrichten"), SLOT(alignRight())},
        {&m_alignRightGuideLine, "alignRightGuideLine", tr("&Rechts von Hilfslinie "), "alignRightGuideLine",
         tr("Rechts"), tr("Rechts von Hilfslinie ausrichten"),
         tr("Ausgewählte Elemente rechts von Hilfslinie ausrichten"), SLOT(alignRightGuideLine())},
        {&m_alignTop, "alignTop", tr("&Oben ausrichten"), "alignTop", tr("Oben"), tr("Oben ausrichten"),
         tr("Ausgewählte Elemente oben ausrichten"), SLOT(alignTop())},
        {&m_alignTopGuideLine, "alignTopGuideLine", tr("&Oben an Hilfsline"), "alignTopGuideLine", tr("Oben"),
         tr("Oben an Hilfsline ausrichten"), tr("Ausgewählte Elemente oben an Hilfslinie ausrichten"),
         SLOT(alignTopGuideLine())},
        {&m_alignVCenter, "alignVCenter", tr("&Mittig ausrichten"), "alignVCenter", tr("Mitte"),
         tr("Mittig ausrichten"), tr("Ausgewählte Elemente vertikal mittig ausrichten"), SLOT(alignVCenter())},
        {&m_alignVCenterGuideLine, "alignVCenterGuideLine", tr("&Mittig an Hilfslinie"), "alignVCenterGuideLine",
         tr("Mitte"), tr("Mittig an Hilfslinie ausrichten"),
         tr("Ausgewählte Elemente vertikal mittig an Hilfslinie ausrichten"), SLOT(alignVCenterGuideLine())},
        {&m_alignBottom, "alignBottom", tr("&Unten ausrichten"), "alignBottom", tr("Unten"), tr("Unten ausrichten"),
         tr("Ausgewählte Elemente unten ausrichten"), SLOT(alignBottom())},
        {&m_alignBottomGuideLine, "alignBottomGuideLine", tr("&Unten an Hilfslinie"), "alignBottomGuideLine",
         tr("Unten"), tr("Unten an Hilfslinie ausrichten"), tr("Ausgewählte Elemente unten an Hilfslinie ausrichten"),
         SLOT(alignBottomGuideLine())},
    };
    addViewCommands(std::begin(arranging), std::end(arranging));

    // Tools: the group reports the triggered one; the zoom tool (11) comes before the pipette (10).
    struct Tool { PvAction **member; const char *key; QString text; int data; QString iconText; QString toolTip;
                  QString tip; };
    const Tool tools[] = {
        {&m_toolTransform, "toolTransform", tr("&Elemente bearbeiten"), Pv::ToolTransform, QString(), QString(),
         QString()},
        {&m_toolNode, "toolNode", tr("&Knoten bearbeiten"), Pv::ToolNode, QString(), QString(),
         tr("Mit gedrückter <b>linker Maustaste</b> Knoten verschieben. Mit gleichzeitig gedrückter "
            "<b>Shift-Taste</b> Seitenverhältnis bei Rechtecken, Ellipsen ändern.")},
        {&m_toolEdit, "toolEdit", tr("&Text bearbeiten"), Pv::ToolEdit, QString(), QString(),
         tr("Mit <b>Links-Klick</b> bestehenden Text bearbeiten. ")},
        {&m_toolLine, "toolLine", tr("&Linie zeichnen"), Pv::ToolLine, QString(), QString(),
         tr("Mit <b>Links-Klick</b> neues Liniensegment zeichnen und aktuelles Liniensegment abschließen, mit "
            "<b>Rechts-Klick</b> Linie fertigstellen, mit <b>Doppelklick</b> Fläche erzeugen. ")},
        {&m_toolCurve, "toolCurve", tr("K&urve zeichnen"), Pv::ToolCurve, QString(), QString(),
         tr("Mit <b>Links-Klick</b> neues Kurvensegment zeichnen und aktuelles Kurvensegment abschließen, mit "
            "<b>Rechts-Klick</b> Kurve fertigstellen, mit <b>Doppelklick</b> Fläche erzeugen. ")},
        {&m_toolFreeLine, "toolFreeLine", tr("&Freihandlinie zeichnen"), Pv::ToolFreeLine, QString(), QString(),
         tr("Mit gedrückter <b>linker Maustaste</b> Freihandlinie zeichnen. ")},
        {&m_toolRect, "toolRect", tr("Quadrat/&Rechteck zeichnen"), Pv::ToolRect, QString(), QString(),
         tr("Mit gedrückter <b>linker Maustaste</b> Quadrat zeichnen, mit gleichzeitig gedrückter "
            "<b>Shift-Taste</b> Rechteck zeichnen. ")},
        {&m_toolEllipse, "toolEllipse", tr("Kreis/Ellip&se zeichnen"), Pv::ToolEllipse, QString(), QString(),
         tr("Mit gedrückter <b>linker Maustaste</b> Kreis zeichnen, mit gleichzeitig gedrückter "
            "<b>Shift-Taste</b> Ellipse zeichnen. ")},
        {&m_toolText, "toolText", tr("Te&xt schreiben"), Pv::ToolText, QString(), QString(),
         tr("Mit <b>Links-Klick</b> neuen Text schreiben. ")},
        {&m_toolPixmap, "toolPixmap", tr("Bild ein&fügen..."), Pv::ToolPixmap, QString(), QString(),
         tr("Bild aus Datei einfügen")},
        {&m_toolZoom, "toolZoom", tr("Maus &Zoom"), Pv::ToolZoom, tr("Zoom"),
         tr("Mit Maus neuen Zoombereich einstellen.\nRechtsklick: Vorheriger Zoombereich."),
         tr("Mit gedrückter <b>linker Maustaste</b> Bereich zoomen. Mit <b>Rechtsklick</b> vorherigen Zoomfaktor "
            "einstellen. Mit <b>Linksklick</b> Zoomfaktor vergrößern. Mit gleichzeitig gedrückter "
            "<b>Shift-Taste</b> Zoomfaktor verkleinern.")},
        {&m_pipette, "pipette", tr("&Attribute zuweisen/auslesen"), Pv::ToolPipette, QString(), QString(),
         tr("In 'Stil' - Werkzeugleiste ausgewähltes Attribut (Linienstil, Flächenstil oder Schriftart) einem "
            "Element mit <b>linker Maustaste</b> zuweisen. Mit gleichzeitig gedrückter <b>Shift-Taste</b> "
            "Attribut auslesen.")},
    };
    for (const Tool &tool : tools) {
        PvAction *action = newAction(*tool.member, QLatin1String(tool.key), tool.text, QLatin1String(tool.key),
                                     m_toolGroup);
        setTips(action, tool.iconText, tool.toolTip);
        if (!tool.tip.isEmpty())
            action->setStatusTip(tool.tip);
        action->setData(tool.data);
        action->setCheckable(tool.data != Pv::ToolPixmap);
    }

    // Guide lines.
    const Command guides[] = {
        {&m_guideLineAdd, "guideLineAdd", tr("&Neu..."), "guideLineAdd", tr("Neue Hilfslinie"), SLOT(guideLineAdd()),
         Qt::QueuedConnection},
        {&m_guideLineDelete, "guideLineDelete", tr("&Löschen"), "guideLineDelete", tr("Hilfslinie löschen"),
         SLOT(guideLineDelete()), Qt::AutoConnection},
        {&m_viewGuideLinesDeleteAll, "viewGuideLinesDeleteAll", tr("Alle &löschen"), "guideLinesDeleteAll",
         tr("Alle Hilfslinien löschen"), SLOT(viewGuideLinesDeleteAll()), Qt::AutoConnection},
        {&m_guideLineProperties, "guideLineProperties", tr("&Eigenschaften..."), "guideLineProperties",
         tr("Eigenschaften von Hilfslinie"), SLOT(guideLineProperties()), Qt::AutoConnection},
    };
    for (const Command &command : guides) {
        PvAction *action = newAction(*command.member, QLatin1String(command.key), command.text,
                                     QLatin1String(command.icon));
        action->setToolTip(command.tip);
        action->setStatusTip(command.tip);
        connectAction(action, triggered, this, command.slot, command.type);
    }
    newAction(m_viewGuideLinesSetVisible, QStringLiteral("viewGuideLinesSetVisible"), tr("&Anzeigen"),
              QStringLiteral("guideLine"));
    m_viewGuideLinesSetVisible->setToolTip(tr("Hilfslinien anzeigen/verbergen.\nRechtsklick: Hilfslinien bearbeiten."));
    m_viewGuideLinesSetVisible->setStatusTip(tr("Hilfslinien der aktuellen Seite anzeigen oder verbergen"));
    m_viewGuideLinesSetVisible->setCheckable(true);
    connectAction(m_viewGuideLinesSetVisible, toggled, this, SLOT(viewGuideLinesSetVisible(bool)));
}

void PvMainWindow::createStatusBar()
{
    auto *bar = new KvStatusBar(this);
    setStatusBar(bar);
    bar->setStyleSheet(QStringLiteral("QStatusBar::item {border: none;}"));
    bar->setFixedHeight(bar->fontMetrics().height() + 8);
}

void PvMainWindow::readToolBarIconSettings()
{
    PvSettings settings;
    const bool small = settings.value(QStringLiteral("View/SmallIcons"), false).toBool();
    m_showIconText = settings.value(QStringLiteral("View/ShowIconText"), false).toBool();
    m_smallIconText = settings.value(QStringLiteral("View/SmallIconText"), false).toBool();
    m_toolBarIconSize = toolIconSize(small);
    setIconSize(m_toolBarIconSize);
    m_viewToolSmallIcons->setChecked(small);
    m_viewToolIconText->setChecked(m_showIconText);
    m_viewToolSmallIconText->setChecked(m_smallIconText);
}

PvToolBar *PvMainWindow::newToolBar(const QString &title, const QString &name, Qt::ToolBarAreas areas,
                                    Qt::ToolBarArea area)
{
    auto *bar = new PvToolBar(this);
    bar->setWindowTitle(title);
    bar->setObjectName(name);
    bar->setIconSize(m_toolBarIconSize);
    bar->setAllowedAreas(areas);
    if (area == Qt::TopToolBarArea)
        addToolBar(bar);
    else
        addToolBar(area, bar);
    connect(bar, SIGNAL(visibilityChanged(bool)), this, SLOT(updateUi()));
    m_toolBars.append(bar);
    return bar;
}

void PvMainWindow::createToolBars()
{
    createFileToolBar();
    createEditToolBar();
    createUndoToolBar();
    createZoomToolBar();
    createGroupToolBar();
    createArrangeToolBar();
    createAlignToolBar();
    addToolBarBreak(Qt::TopToolBarArea);
    createStyleToolBar();
    createGeometryToolBar();
    createSnapToolBar();
    createGridToolBar();
    addToolBarBreak(Qt::LeftToolBarArea);
    createToolToolBar();
    createViewToolBar();
    viewToolSmallIcons(m_viewToolSmallIcons->isChecked());
}

void PvMainWindow::createFileToolBar()
{
    m_fileToolBar = newToolBar(tr("Datei"), QStringLiteral("File"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                               Qt::TopToolBarArea);
    if (Pv::hostProcessId != 0) {
        m_fileToolBar->addActions({m_fileSave, m_fileExit});
    } else {
        m_fileToolBar->addActions({m_fileNewPopup, m_fileOpenPopup, m_fileSave, m_filePrint});
    }
}

void PvMainWindow::createEditToolBar()
{
    m_editToolBar = newToolBar(tr("Bearbeiten"), QStringLiteral("Edit"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                               Qt::TopToolBarArea);
    m_editToolBar->addActions({m_editCut, m_editCopy, m_editPaste});
}

void PvMainWindow::createUndoToolBar()
{
    m_undoToolBar = newToolBar(tr("Rückgängig"), QStringLiteral("Undo"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                               Qt::TopToolBarArea);
    m_undoToolBar->addActions({m_editUndo, m_editRedo});
}

void PvMainWindow::createZoomToolBar()
{
    m_zoomToolBar = newToolBar(tr("Zoom"), QStringLiteral("Zoom"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                               Qt::TopToolBarArea);
    m_zoomToolBar->addActions({m_zoomMinus, m_zoomPlus});
    m_zoomToolBar->widgetActionHash(m_zoomComboBox, m_zoomToolBar->addWidget(m_zoomComboBox));
    m_zoomToolBar->addActions({m_zoomPage, m_zoom1_1});
}

void PvMainWindow::createGroupToolBar()
{
    m_groupToolBar = newToolBar(tr("Gruppe"), QStringLiteral("Group"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                                Qt::TopToolBarArea);
    m_groupToolBar->addActions({m_groupCreate, m_groupDestroy, m_groupOpen, m_groupClose});
}

void PvMainWindow::createArrangeToolBar()
{
    m_arrangeToolBar = newToolBar(tr("Anordnen"), QStringLiteral("Arrange"),
                                  Qt::TopToolBarArea | Qt::BottomToolBarArea, Qt::TopToolBarArea);
    m_arrangeToolBar->addActions({m_arrangeToFront, m_arrangeToBack, m_arrangeForward, m_arrangeBackward,
                                  m_arrangeReverse});
}

void PvMainWindow::createAlignToolBar()
{
    m_alignToolBar = newToolBar(tr("Ausrichten"), QStringLiteral("Align"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                                Qt::TopToolBarArea);
    m_alignToolBar->addActions({m_alignLeft, m_alignHCenter, m_alignRight, m_alignTop, m_alignVCenter, m_alignBottom});
}

void PvMainWindow::createStyleToolBar()
{
    m_styleToolBar = newToolBar(tr("Stil"), QStringLiteral("Style"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                                Qt::TopToolBarArea);
    connect(m_styleToolBar, &PvToolBar::currentChanged, this, &PvMainWindow::styleTabChanged);
    m_stylePages = {
        m_styleToolBar->addTab(Pv::icon(QStringLiteral("lineStyle")), tr("Linie"),
                               tr("Linienattribute der ausgewählten Elemente ändern")),
        m_styleToolBar->addTab(Pv::icon(QStringLiteral("fillStyle")), tr("Fläche"),
                               tr("Füllattribute der ausgewählten Elemente ändern")),
        m_styleToolBar->addTab(Pv::icon(QStringLiteral("fontStyle")), tr("Schrift"),
                               tr("Schriftattribute der ausgewählten Elemente ändern")),
    };
    m_styleToolBar->tabWidget()->setMinimumWidth(400);

    const auto prepare = [](QComboBox *box, const QString &toolTip, Qt::FocusPolicy focus = Qt::NoFocus) {
        box->setFocusPolicy(focus);
        box->setToolTip(toolTip);
    };
    // Every page starts with a 4-pixel spacer and puts a 2-pixel spacer before each further box.
    const auto fillPage = [](PvToolBar *page, const QList<QWidget *> &boxes) {
        page->addLabel(4);
        for (int i = 0; i < boxes.size(); ++i) {
            if (i > 0)
                page->addLabel(2);
            page->widgetActionHash(boxes.at(i), page->addWidget(boxes.at(i)));
        }
    };

    // Line.
    m_penStyleBox = new PvPenStyleComboBox(this);
    prepare(m_penStyleBox, tr("Linienstil"));
    m_penStyleBox->setContentsMargins(4, 0, 4, 0);
    m_penStyleBox->setCurrentData(PvPen::SolidLine);
    connect(m_penStyleBox, &PvPenStyleComboBox::activatedPenStyle, this, &PvMainWindow::setCurPenStyle);
    m_penWidthBox = new PvPenWidthComboBox(this, 5.0f);
    prepare(m_penWidthBox, tr("Linienstärke"));
    m_penWidthBox->setCurrentRealData(1.0);
    connect(m_penWidthBox, &PvPenWidthComboBox::activatedPenWidth, this, &PvMainWindow::setCurPenWidth);
    m_penColorBox = new PvColorComboBox(this, 1, false);
    prepare(m_penColorBox, tr("Linienfarbe"));
    m_penColorBox->setColor(Qt::black);
    connect(m_penColorBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurPenColor);
    m_penBkColorBox = new PvColorComboBox(this, 3, true);
    prepare(m_penBkColorBox, tr("Linienhintergrundfarbe"));
    m_penBkColorBox->setColor(Pv::noColor);
    connect(m_penBkColorBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurPenBkColor);
    m_penTransparencyBox = new PvTransparencyComboBox(this);
    prepare(m_penTransparencyBox, tr("Linientransparenz"));
    m_penTransparencyBox->setCurrentNearestData(255);
    connect(m_penTransparencyBox, &PvTransparencyComboBox::activatedTransparency, this,
            &PvMainWindow::setCurPenTransparency);
    m_penCapBox = new PvPenCapComboBox(this);
    prepare(m_penCapBox, tr("Linienenden"));
    m_penCapBox->setCurrentData(PvPen::RoundCap);
    connect(m_penCapBox, &PvPenCapComboBox::activatedPenCap, this, &PvMainWindow::setCurPenCap);
    m_penJoinBox = new PvPenJoinComboBox(this);
    prepare(m_penJoinBox, tr("Linienverbindung"));
    m_penJoinBox->setCurrentData(PvPen::RoundJoin);
    connect(m_penJoinBox, &PvPenJoinComboBox::activatedPenJoin, this, &PvMainWindow::setCurPenJoin);
    m_penAntialiasingBox = new PvAntialiasingComboBox(this);
    prepare(m_penAntialiasingBox, tr("Kantenglättung"));
    m_penAntialiasingBox->setCurrentData(PvPen::AlwaysSmooth);
    connect(m_penAntialiasingBox, &PvAntialiasingComboBox::activatedAntialiasing, this,
            &PvMainWindow::setCurPenAntialiasing);
    connect(m_penAntialiasingBox, SIGNAL(highlightedStatusTip(QString)), statusBar(), SLOT(showMessage(QString)));
    fillPage(m_stylePages.at(Pv::StylePen), {m_penStyleBox, m_penWidthBox, m_penColorBox, m_penBkColorBox,
                                             m_penTransparencyBox, m_penCapBox, m_penJoinBox, m_penAntialiasingBox});

    // Fill.
    m_brushStyleBox = new PvBrushStyleComboBox(this);
    prepare(m_brushStyleBox, tr("Flächentyp"));
    if (m_brushStyleBox->dataAt(0) != PvBrush::NoFill)
        m_brushStyleBox->insertEntry(0, PvBrush::NoFill, tr("Keine"));
    m_brushStyleBox->setCurrentData(PvBrush::NoFill);
    connect(m_brushStyleBox, &PvBrushStyleComboBox::activatedBrushStyle, this, &PvMainWindow::setCurBrushStyle);
    m_brushColorBox = new PvColorComboBox(this, 0, false);
    prepare(m_brushColorBox, tr("Flächenfarbe"));
    m_brushColorBox->setColor(Qt::white);
    connect(m_brushColorBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurBrushColor);
    m_brushPatternColorBox = new PvColorComboBox(this, 2, false);
    prepare(m_brushPatternColorBox, tr("Schraffurfarbe"));
    m_brushPatternColorBox->setColor(Qt::black);
    connect(m_brushPatternColorBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurBrushPatternColor);
    m_brushPatternBkColorBox = new PvColorComboBox(this, 3, true);
    prepare(m_brushPatternBkColorBox, tr("Schraffurhintergrundfarbe"));
    m_brushPatternBkColorBox->setColor(Pv::noColor);
    connect(m_brushPatternBkColorBox, &PvColorComboBox::activatedColor, this,
            &PvMainWindow::setCurBrushPatternBkColor);
    m_brushGradientColorsBox = new PvComboBox(this, QSize(0, 0), tr("Zwei Farben"), false, false);
    prepare(m_brushGradientColorsBox, tr("Anzahl Farben"));
    m_brushGradientColorsBox->addItem(tr("Eine Farbe"), 1);
    m_brushGradientColorsBox->addItem(tr("Zwei Farben"), 2);
    m_brushGradientColorsBox->setCurrentIndex(0);
    connect(m_brushGradientColorsBox, QOverload<int>::of(&QComboBox::activated), this,
            &PvMainWindow::setCurBrushGradientColors);
    m_brushGradientColor1Box = new PvColorComboBox(this, 0, false);
    prepare(m_brushGradientColor1Box, tr("Farbverlauf 1. Farbe"));
    m_brushGradientColor1Box->setColor(Qt::black);
    connect(m_brushGradientColor1Box, &PvColorComboBox::activatedColor, this,
            &PvMainWindow::setCurBrushGradientColor1);
    // Its constructor takes no parent; the page becomes it when the box is added.
    m_brushGradientLightnessBox = new PvLightnessComboBox();
    prepare(m_brushGradientLightnessBox, tr("Helligkeit der 2. Farbe"));
    m_brushGradientLightnessBox->setCurrentNearestData(255);
    connect(m_brushGradientLightnessBox, &PvLightnessComboBox::activatedLightness, this,
            &PvMainWindow::setCurBrushGradientLightness);
    m_brushGradientColor2Box = new PvColorComboBox(this, 0, false);
    prepare(m_brushGradientColor2Box, tr("Farbverlauf 2. Farbe"));
    m_brushGradientColor2Box->setColor(Qt::white);
    connect(m_brushGradientColor2Box, &PvColorComboBox::activatedColor, this,
            &PvMainWindow::setCurBrushGradientColor2);
    m_brushTransparencyBox = new PvTransparencyComboBox(this);
    prepare(m_brushTransparencyBox, tr("Flächentransparenz"));
    m_brushTransparencyBox->setCurrentNearestData(255);
    connect(m_brushTransparencyBox, &PvTransparencyComboBox::activatedTransparency, this,
            &PvMainWindow::setCurBrushTransparency);
    m_brushPatternBox = new PvBrushPatternComboBox(this);
    prepare(m_brushPatternBox, tr("Schraffurtyp"));
    m_brushPatternBox->setCurrentData(PvBrush::FDiagPattern);
    connect(m_brushPatternBox, &PvBrushPatternComboBox::activatedBrushPattern, this,
            &PvMainWindow::setCurBrushPattern);
    m_brushGradientDirectionBox = new PvComboBox(this, QSize(0, 0), tr("Horizontal"), false, false);
    prepare(m_brushGradientDirectionBox, tr("Farbverlaufrichtung"));
    const QStringList directions = {tr("Horizontal"), tr("Vertikal"), tr("VDiagonal"),
                                    tr("RDiagonal"),  tr("Radial"),   tr("Konisch")};
    for (int d = 0; d < directions.size(); ++d)
        m_brushGradientDirectionBox->addItem(directions.at(d), d + 1);
    m_brushGradientDirectionBox->setCurrentIndex(0);
    connect(m_brushGradientDirectionBox, QOverload<int>::of(&QComboBox::activated), this,
            &PvMainWindow::setCurBrushGradientDirection);
    m_brushGradientBox = new PvBrushGradientComboBox(this);
    prepare(m_brushGradientBox, tr("Farbverlauftyp"));
    m_brushGradientBox->setCurrentIndex(0);
    connect(m_brushGradientBox, &PvBrushGradientComboBox::activatedBrushGradient, this,
            &PvMainWindow::setCurBrushGradient);
    m_brushTextureBox = new PvBrushTextureComboBox(this);
    prepare(m_brushTextureBox, tr("Texturtyp"));
    m_brushTextureBox->setCurrentIndex(0);
    connect(m_brushTextureBox, &PvBrushTextureComboBox::activatedBrushTexture, this,
            &PvMainWindow::setCurBrushTexture);
    fillPage(m_stylePages.at(Pv::StyleBrush),
             {m_brushStyleBox, m_brushPatternBox, m_brushGradientDirectionBox, m_brushGradientBox, m_brushTextureBox,
              m_brushColorBox, m_brushPatternColorBox, m_brushPatternBkColorBox, m_brushGradientColorsBox,
              m_brushGradientColor1Box, m_brushGradientLightnessBox, m_brushGradientColor2Box,
              m_brushTransparencyBox});

    // Font.
    m_fontFamilyBox = new PvFontComboBox(this);
    prepare(m_fontFamilyBox, tr("Schriftart"), Qt::ClickFocus);
    connect(m_fontFamilyBox, &QComboBox::textActivated, this,
            &PvMainWindow::setCurFontFamily);
    m_fontSizeBox = new PvFontSizeComboBox(this);
    prepare(m_fontSizeBox, tr("Schriftgrad"), Qt::ClickFocus);
    connect(m_fontSizeBox, &PvFontSizeComboBox::activatedPixelSize, this, &PvMainWindow::setCurFontPixelSize);
    m_fontColorBox = new PvColorComboBox(this, 4, false);
    prepare(m_fontColorBox, tr("Schriftfarbe"));
    m_fontColorBox->setColor(Qt::black);
    connect(m_fontColorBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurFontForeground);
    m_fontBackgroundBox = new PvColorComboBox(this, 3, true);
    prepare(m_fontBackgroundBox, tr("Schrifthintergrundfarbe"));
    m_fontBackgroundBox->setColor(Qt::transparent);
    connect(m_fontBackgroundBox, &PvColorComboBox::activatedColor, this, &PvMainWindow::setCurFontBackground);

    const bool german = Pv::language == QLatin1String("de");
    const auto fontAction = [this](const QString &text, const QString &icon, bool checkable) {
        auto *action = new PvAction(text, this);
        action->setIcon(Pv::icon(icon));
        action->setIconVisibleInMenu(true);
        action->setCheckable(checkable);
        return action;
    };
    m_fontBold = fontAction(tr("Fett"), german ? QStringLiteral("textBold") : QStringLiteral("textBold_en"), true);
    connect(m_fontBold, &QAction::triggered, this, &PvMainWindow::setCurFontBold);
    m_fontItalic =
        fontAction(tr("Kursiv"), german ? QStringLiteral("textItalic") : QStringLiteral("textItalic_en"), true);
    connect(m_fontItalic, &QAction::triggered, this, &PvMainWindow::setCurFontItalic);
    m_fontUnderline = fontAction(tr("Unterstrichen"), QStringLiteral("textUnderline"), true);
    m_fontUnderline->setIconText(tr("Unters."));
    connect(m_fontUnderline, &QAction::triggered, this, &PvMainWindow::setCurFontUnderline);
    m_fontNarrow = fontAction(tr("Gestaucht"), QStringLiteral("textCondensed"), true);
    m_fontNarrow->setIconText(tr("Gestaucht"));
    m_fontNarrow->setToolTip(tr(" Gestaucht "));
    connect(m_fontNarrow, &QAction::triggered, this, &PvMainWindow::setCurFontNarrow);

    // The drop-down menus: each choice is checked alone and lends the button its look.
    struct Choice {
        PvAction **member;
        QString text, toolTip, iconText, icon;
        void (PvMainWindow::*slot)();
    };
    const auto makeMenu = [this, &fontAction](QMenu *&menu, const QList<Choice> &choices) {
        menu = new QMenu(this);
        for (const Choice &choice : choices) {
            PvAction *action = fontAction(choice.text, choice.icon, true);
            action->setToolTip(choice.toolTip);
            action->setStatusTip(choice.toolTip);
            if (!choice.iconText.isEmpty())
                action->setIconText(choice.iconText);
            connect(action, &QAction::triggered, this, choice.slot);
            *choice.member = action;
        }
    };
    makeMenu(m_hAlignMenu,
             {{&m_fontLeft, tr("Links"), tr("Horizontale Ausrichtung: Links"), QString(), QStringLiteral("textLeft"),
               &PvMainWindow::setCurFontLeft},
              {&m_fontHCenter, tr("Zentriert"), tr("Horizontale Ausrichtung: Zentriert"), tr("Zent."),
               QStringLiteral("textHCenter"), &PvMainWindow::setCurFontHCenter},
              {&m_fontRight, tr("Rechts"), tr("Horizontale Ausrichtung: Rechts"), QString(),
               QStringLiteral("textRight"), &PvMainWindow::setCurFontRight},
              {&m_fontJustify, tr("Block"), tr("Horizontale Ausrichtung: Blocksatz"), QString(),
               QStringLiteral("textJustify"), &PvMainWindow::setCurFontJustify}});
    m_hAlignMenu->addActions({m_fontLeft, m_fontHCenter, m_fontRight, m_fontJustify});
    makeMenu(m_vAlignMenu,
             {{&m_fontTop, tr("Oben"), tr("Vertikale Ausrichtung: Oben"), QString(), QStringLiteral("textTop"),
               &PvMainWindow::setCurFontTop},
              {&m_fontVCenter, tr("Mitte"), tr("Vertikale Ausrichtung: Mitte"), QString(),
               QStringLiteral("textVCenter"), &PvMainWindow::setCurFontVCenter},
              {&m_fontBottom, tr("Unten"), tr("Vertikale Ausrichtung: Unten"), QString(),
               QStringLiteral("textBottom"), &PvMainWindow::setCurFontBottom}});
    m_vAlignMenu->addActions({m_fontTop, m_fontVCenter, m_fontBottom});
    makeMenu(m_scriptMenu,
             {{&m_fontNormalScript, tr("Normal"), tr("Schriftposition: Normal"), QString(),
               QStringLiteral("textNormalScript"), &PvMainWindow::setCurFontNormalScript},
              {&m_fontSuperScript, tr("Hochgestellt"), tr("Schriftposition: Hochgestellt"), tr("Hoch"),
               QStringLiteral("textSuperScript"), &PvMainWindow::setCurFontSuperScript},
              {&m_fontSubScript, tr("Tiefgestellt"), tr("Schriftposition: Tiefgestellt"), tr("Tief"),
               QStringLiteral("textSubScript"), &PvMainWindow::setCurFontSubScript}});
    m_scriptMenu->addActions({m_fontSuperScript, m_fontNormalScript, m_fontSubScript});
    const auto makeButton = [this](void (PvMainWindow::*slot)()) {
        auto *button = new PvToolButton(this);
        connect(button, &QAbstractButton::pressed, this, slot);
        return button;
    };
    m_scriptButton = makeButton(&PvMainWindow::textScript);
    m_hAlignButton = makeButton(&PvMainWindow::textHAlign);
    m_vAlignButton = makeButton(&PvMainWindow::textVAlign);
    m_fontFixedSize = fontAction(tr("Fixiert"), QStringLiteral("textFixedSize"), true);
    m_fontFixedSize->setToolTip(tr("Textbreite und Texthöhe fixieren"));
    connect(m_fontFixedSize, &QAction::triggered, this, &PvMainWindow::setCurFixedSize);
    m_textCharMap = fontAction(tr("Zeichentabelle..."), QStringLiteral("charMap"), false);
    m_textCharMap->setIconText(tr("Zeichen"));
    m_textCharMap->setStatusTip(tr("Zeichentabelle für die Auswahl einzelner Zeichen anzeigen"));
    connect(m_textCharMap, &QAction::triggered, this, &PvMainWindow::textCharMap, Qt::QueuedConnection);
    // Until a refresh the buttons show their menus' default choices.
    setCurFontHAlign(nullptr);
    setCurFontVAlign(nullptr);
    setCurFontScript(nullptr);

    PvToolBar *fontPage = m_stylePages.at(Pv::StyleFont);
    fillPage(fontPage, {m_fontFamilyBox, m_fontSizeBox, m_fontColorBox});
    // The background box follows the colour box with no spacer between them.
    fontPage->widgetActionHash(m_fontBackgroundBox, fontPage->addWidget(m_fontBackgroundBox));
    fontPage->addGroup();
    fontPage->addActions({m_fontBold, m_fontItalic, m_fontUnderline, m_fontNarrow});
    m_scriptButtonAction = fontPage->addWidget(m_scriptButton);
    fontPage->widgetActionHash(m_scriptButton, m_scriptButtonAction);
    fontPage->addGroup();
    fontPage->addAction(m_fontFixedSize);
    m_hAlignButtonAction = fontPage->addWidget(m_hAlignButton);
    fontPage->widgetActionHash(m_hAlignButton, m_hAlignButtonAction);
    m_vAlignButtonAction = fontPage->addWidget(m_vAlignButton);
    fontPage->widgetActionHash(m_vAlignButton, m_vAlignButtonAction);
    fontPage->addGroup();
    fontPage->addAction(m_textCharMap);
}

QLabel *PvMainWindow::createIconLabel(QWidget *parent, QString name)
{
    auto *label = new QLabel(parent);
    label->setPixmap(Pv::iconPixmap(name));
    label->setMargin(2);
    return label;
}

void PvMainWindow::createGeometryToolBar()
{
    // The bar shares its key in the saved state with the Style bar.
    m_geometryToolBar = newToolBar(tr("Geometrie"), QStringLiteral("Style"),
                                   Qt::TopToolBarArea | Qt::BottomToolBarArea, Qt::TopToolBarArea);
    connect(m_geometryToolBar, &PvToolBar::currentChanged, this, &PvMainWindow::geometryTabChanged);
    connect(m_geometryToolBar, &PvToolBar::doubleClicked, this, &PvMainWindow::toggleGeometryLocked);
    connect(m_view, &PvViewEdit::geometryChanged, this, &PvMainWindow::geometryChanged);

    m_geometryPages = {
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryPosSize")), tr("Position / Größe"),
                                  tr("Position und Größe der ausgewählten Elemente ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryAngle")), tr("Winkel"),
                                  tr("Winkel der ausgewählten Elemente ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryOrigin")), tr("Ursprung"),
                                  tr("Ursprung der ausgewählten Elemente ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryTransform")), tr("Transformation"),
                                  tr("Transformation des ausgewählten Elementes ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryNode")), tr("Knoten / Geometrie"),
                                  tr("Position und Eigenschaften der ausgewählten Knoten ändern")),
    };

    m_geometryLock = new QToolButton(this);
    m_geometryLock->setIcon(Pv::icon(QStringLiteral("locked")));
    m_geometryLock->setIconSize(QSize(16, 16));
    m_geometryLock->setCheckable(true);
    m_geometryLock->setAutoRaise(true);
    m_geometryLock->setToolTip(tr("'Geometrie' - Werkzeugleiste verriegeln"));
    m_geometryToolBar->tabWidget()->setCornerWidget(m_geometryLock, Qt::TopRightCorner);

    PvAction *reset = new PvAction(tr("Transformation &zurücksetzen"), m_geometryPages.at(Pv::GeometryTransform));
    reset->setIconText(tr("Zurücksetzen"));
    reset->setToolTip(tr("Transformation zurücksetzen"));
    reset->setStatusTip(tr("Transformation (Skalierung, Rotation, Scherung) der ausgewählte Elemente zurücksetzen"));
    reset->setIcon(Pv::icon(QStringLiteral("resetTransform")));
    reset->setIconVisibleInMenu(true);
    connect(reset, SIGNAL(triggered()), m_view, SLOT(transformReset()));
    m_geometryActions.insert(QStringLiteral("transformReset"), reset);

    // The number fields; the node page's fields show a mixed value as a disabled 0.
    struct Field {
        int page;
        const char *name;
        QString label;
        QString toolTip;
        double minimum, maximum;
        int decimals;
        double step;
        const char *slot;
    };
    const QList<Field> fields = {
        {0, "sizeX", tr("  X:"), tr("X-Position"), -9999, 9999, 2, 1, SLOT(sizeSetXPos())},
        {0, "sizeY", tr("  Y:"), tr("Y-Position"), -9999, 9999, 2, 1, SLOT(sizeSetYPos())},
        {0, "sizeWidth", tr("  Breite:"), tr("Breite des umschließenden Rechtecks"), 0, 9999, 2, 1,
         SLOT(sizeSetWidth())},
        {0, "sizeHeight", tr("  Höhe:"), tr("Höhe des umschließenden Rechtecks"), 0, 9999, 2, 1,
         SLOT(sizeSetHeight())},
        {0, "sizeFactor", QString(), tr("Faktor für vergrößern/verkleinern"), 1, 10, 2, 0.05, SLOT(updateUi())},
        {1, "angle", tr("  Winkel:"), tr("Winkel der ausgewählten Elemente"), -360, 360, 1, 1, SLOT(angleSet())},
        {1, "rotateStep", QString(), tr("Winkel für links/rechts drehen"), 1, 90, 1, 1, SLOT(updateUi())},
        {2, "originX", tr("  X:"), tr("X - Bezugspunkt der ausgewählten Elemente"), -9999, 9999, 2, 1,
         SLOT(originSetPos())},
        {2, "originY", tr("  Y:"), tr("Y - Bezugspunkt der ausgewählten Elemente"), -9999, 9999, 2, 1,
         SLOT(originSetPos())},
        {3, "scaleX", tr("  Horizontale\n  Skalierung:"), tr("Horizontaler Skalierungsfaktor"), -999, 999, 5, 0.1,
         SLOT(transformSet())},
        {3, "shearY", tr("  Vertikale\n  Scherung:"), tr("Vertikaler Scherungsfaktor"), -999, 999, 5, 0.1,
         SLOT(transformSet())},
        {3, "shearX", tr("  Horizontale\n  Scherung:"), tr("Horizontaler Scherungsfaktor"), -999, 999, 5, 0.1,
         SLOT(transformSet())},
        {3, "scaleY", tr("  Vertikale\n  Skalierung:"), tr("Vertikaler Skalierungsfaktor"), -999, 999, 5, 0.1,
         SLOT(transformSet())},
        {4, "nodeX", tr("  X:"), tr("X - Position der ausgewählten Knoten"), -999, 9999, 2, 1, SLOT(nodeSetXPos())},
        {4, "nodeY", tr("  Y:"), tr("Y - Position der ausgewählten Knoten"), -999, 9999, 2, 1, SLOT(nodeSetYPos())},
        {4, "nodeDeltaX", tr("  dX:"),
         tr("Delta - X des ausgewählten Knotens zum Vorgängerknoten,\noder zweitem ausgewählten Knoten"), -9999, 9999,
         2, 1, SLOT(nodeSetDeltaX())},
        {4, "nodeDeltaY", tr("  dY:"),
         tr("Delta - Y des ausgewählten Knotens zum Vorgängerknoten,\noder zweitem ausgewählten Knoten"), -9999, 9999,
         2, 1, SLOT(nodeSetDeltaY())},
        {4, "rectWidth", tr("  Breite:"), tr("Breite der ausgewählten Rechtecke"), 0, 9999, 2, 1,
         SLOT(rectSetWidth())},
        {4, "rectHeight", tr("  Höhe:"), tr("Höhe der ausgewählten Rechtecke"), 0, 9999, 2, 1,
         SLOT(rectSetHeight())},
        {4, "roundRectRadius", tr("  Eckenradius:"), tr("Eckenradius der ausgewählten Rechtecke"), 0, 9999, 2, 1,
         SLOT(roundRectSetRadius())},
        // The field labelled with the start angle carries the arc's stop angle, and the other way round.
        {4, "ellipseStopAngle", tr("  Anfangswinkel:"), tr("Anfangswinkel der ausgewählten Kreis-/Ellipsebögen"),
         -360, 360, 2, 1, SLOT(ellipseSetStopAngle())},
        {4, "ellipseStartAngle", tr("  Endwinkel:"), tr("Endwinkel der ausgewählten Kreis-/Ellipsebögen"), -360, 360,
         2, 1, SLOT(ellipseSetStartAngle())},
    };
    for (const Field &field : fields) {
        PvToolBar *page = m_geometryPages.at(field.page);
        auto *box = new PvDoubleSpinBox(page, field.page == Pv::GeometryNodes);
        box->setObjectName(QString::fromLatin1(field.name));
        box->setDecimals(field.decimals);
        box->setSingleStep(field.step);
        box->setRange(field.minimum, field.maximum);
        box->setToolTip(field.toolTip);
        connect(box, SIGNAL(editingApply()), this, field.slot);
        if (!field.label.isEmpty()) {
            connect(box, &QAbstractSpinBox::editingFinished, this, &PvMainWindow::updateGeometryToolBar);
            auto *label = new QLabel(field.label, page);
            label->setToolTip(field.toolTip);
            label->setContentsMargins(0, 2, 0, 0);
            m_geometryLabels.insert(box->objectName(), label);
        }
        m_geometryFields.insert(box->objectName(), box);
    }
    geometryField(QStringLiteral("sizeFactor"))->setMixedValue(1.25);
    geometryField(QStringLiteral("rotateStep"))->setMixedValue(5);

    const auto unitLabel = [](PvToolBar *page, const QString &toolTip) {
        auto *label = new QLabel(page);
        label->setToolTip(toolTip);
        return label;
    };
    const auto degreeLabel = [](PvToolBar *page, const QString &toolTip) {
        auto *label = new QLabel(QStringLiteral(" [°]"), page);
        label->setToolTip(toolTip);
        return label;
    };
    m_geometryUnitLabels = {
        unitLabel(m_geometryPages.at(0), tr("Einheit für Position und Größe")),
        unitLabel(m_geometryPages.at(2), tr("Einheit für Bezugspunkt der ausgewählten Elemente")),
        unitLabel(m_geometryPages.at(4), tr("Einheit für Position der ausgewählten Knoten")),
    };
    QLabel *angleDegrees = degreeLabel(m_geometryPages.at(1), tr("Einheit für Winklel der ausgewählten Elemente"));
    m_nodeDegreeLabel = degreeLabel(m_geometryPages.at(4), tr("Einheit für Winkel"));

    struct Command {
        int page;
        const char *key;
        QString text, iconText, toolTip, statusTip;
        const char *icon;
        QObject *receiver;
        const char *slot;
    };
    QObject *view = m_view;
    const QList<Command> commands = {
        {0, "sizeDouble", tr("Größe &verdoppeln"), tr("Verdoppeln"), tr("Auf das Doppelte vergrößern"),
         tr("Ausgewählte Elemente auf das Doppelte vergrößern"), "sizeDouble", view, SLOT(sizeDouble())},
        {0, "sizeHalf", tr("Größe &halbieren"), tr("Halbieren"), tr("Auf die Hälfte verkleinern"),
         tr("Umschließendes Rechteck der ausgewählten Elemente auf die Hälfte verkleinern"), "sizeHalf", view,
         SLOT(sizeHalf())},
        {0, "sizeUp", tr("Um Faktor vergrößern"), tr("Vergrößern"), tr("Um Faktor vergrößern"),
         tr("Umschließendes Rechteck der ausgewählten Elemente um Faktor vergrößern"), "sizeUp", this,
         SLOT(sizeUp())},
        {0, "sizeDown", tr("Um Faktor verkleinern"), tr("Verkleinern"), tr("Um Faktor verkleinern"),
         tr("Umschließendes Rechteck der ausgewählten Elemente um Faktor verkleinern"), "sizeDown", this,
         SLOT(sizeDown())},
        {1, "reflectHoriz", tr("&Horizontal spiegeln"), tr("Horizontal"), tr("Horizontal spiegeln"),
         tr("Ausgewählte Elemente horizontal spiegeln"), "reflectHoriz", view, SLOT(reflectHoriz())},
        {1, "reflectVert", tr("&Vertikal spiegeln"), tr("Vertikal"), tr("Vertikal spiegeln"),
         tr("Ausgewählte Elemente vertikal spiegeln"), "reflectVert", view, SLOT(reflectVert())},
        {1, "angleRotate90Left", tr("90° &links drehen"), tr("90° links"), tr("90° nach links drehen"),
         tr("Ausgewählte Elemente um 90° nach links drehen"), "rotate90Left", view, SLOT(angleRotate90Left())},
        {1, "angleRotate90Right", tr("90° &rechts drehen"), tr("90° rechts"), tr("90° nach rechts drehen"),
         tr("Ausgewählte Elemente um 90° nach rechts drehen"), "rotate90Right", view, SLOT(angleRotate90Right())},
        {1, "angleRotateLeft", tr("Nach links drehen"), tr("Links drehen"), tr("Nach links drehen"),
         tr("Ausgewählte Elemente nach links drehen"), "rotateLeft", this, SLOT(angleRotateLeft())},
        {1, "angleRotateRight", tr("Nach rechts drehen"), tr("Rechts drehen"), tr("Nach rechts drehen"),
         tr("Ausgewählte Elemente nach rechts drehen"), "rotateRight", this, SLOT(angleRotateRight())},
        {4, "nodeAdd", tr("Neu"), QString(), tr("Neue Knoten zwischen den\nausgewählten Knoten einfügen"), QString(),
         "nodeAdd", view, SLOT(nodeAdd())},
        {4, "nodeDelete", tr("Löschen"), QString(), tr("Ausgewählte Knoten löschen"), QString(), "nodeDelete", view,
         SLOT(nodeDelete())},
        {4, "nodeJoin", tr("Verbinden"), QString(), tr("Ausgewählte Endknoten verbinden"), QString(), "nodeJoin",
         view, SLOT(nodeJoin())},
        {4, "nodeJoinLine", tr("Linie verbinden"), tr("Linie verb."),
         tr("Ausgewählte Endknoten mit neuer Linie verbinden"), QString(), "nodeJoinLine", view,
         SLOT(nodeJoinLine())},
        {4, "nodeBreak", tr("Trennen"), QString(), tr("Linie an ausgewählten Knoten trennen"), QString(), "nodeBreak",
         view, SLOT(nodeBreak())},
        {4, "nodeBreakLine", tr("Linie entfernen"), tr("Linie entf."),
         tr("Liniensegmente zwischen ausgewählten Knoten entfernen"), QString(), "nodeBreakLine", view,
         SLOT(nodeBreakLine())},
        {4, "nodeToCurve", tr("Kurve"), QString(), tr("Linie zwischen ausgewählten Knoten in Kurve umwandeln"),
         QString(), "lineToCurve", view, SLOT(nodeToCurve())},
        {4, "nodeToLine", tr("Linie"), QString(), tr("Kurve zwischen ausgewählten Knoten in Linie umwandeln"),
         QString(), "curveToLine", view, SLOT(nodeToLine())},
        {4, "nodeCurveCusp", tr("Ecke"), QString(), tr("Die ausgewählten Knoten in Ecken umwandeln"), QString(),
         "curveCusp", view, SLOT(nodeCurveCusp())},
        {4, "nodeCurveSmooth", tr("Glatt"), QString(), tr("Die ausgewählten Knoten glätten"), QString(),
         "curveSmooth", view, SLOT(nodeCurveSmooth())},
        {4, "nodeCurveSymetric", tr("Symmetrisch"), tr("Sym."), tr("Die ausgewählten Knoten symmetrisch machen"),
         QString(), "curveSymetric", view, SLOT(nodeCurveSymetric())},
        {4, "nodeMerge", tr("Verschmelzen"), QString(), tr("Die ausgewählten Polygone verschmelzen"), QString(),
         "nodeMerge", view, SLOT(nodeMerge())},
        {4, "nodeResolve", tr("Zerlegen"), QString(), tr("Die ausgewählten Polygone zerlegen"), QString(),
         "nodeResolve", view, SLOT(nodeResolve())},
        {4, "nodeConvertToPath", tr("Polygon"), QString(), tr("Die ausgewählten Elemente in Polygone umwandeln"),
         QString(), "convertToPath", view, SLOT(nodeConvertToPath())},
    };
    for (const Command &command : commands) {
        auto *action = new PvAction(command.text, m_geometryPages.at(command.page));
        if (!command.iconText.isEmpty())
            action->setIconText(command.iconText);
        action->setToolTip(command.toolTip);
        // A node command's status tip is its tool tip.
        action->setStatusTip(command.statusTip.isEmpty() ? command.toolTip : command.statusTip);
        action->setIcon(Pv::icon(QLatin1String(command.icon)));
        action->setIconVisibleInMenu(true);
        connect(action, SIGNAL(triggered()), command.receiver, command.slot);
        m_geometryActions.insert(QLatin1String(command.key), action);
    }

    // Fills a page in its layout order: a field name stands for its label and field, "|" for a
    // separator, any other name for an action or a label.
    QHash<QString, QWidget *> extras = {
        {QStringLiteral("unit0"), m_geometryUnitLabels.at(0)},
        {QStringLiteral("unit2"), m_geometryUnitLabels.at(1)},
        {QStringLiteral("unit4"), m_geometryUnitLabels.at(2)},
        {QStringLiteral("degrees1"), angleDegrees},
        {QStringLiteral("degrees4"), m_nodeDegreeLabel},
    };
    const auto fillPage = [this, &extras](int index, const QStringList &layout) {
        PvToolBar *page = m_geometryPages.at(index);
        QList<QAction *> separators;
        for (const QString &name : layout) {
            if (name == QLatin1String("|")) {
                separators.append(page->addGroup());
            } else if (PvDoubleSpinBox *field = m_geometryFields.value(name)) {
                if (QLabel *label = m_geometryLabels.value(name))
                    page->widgetActionHash(label, page->addWidget(label));
                page->widgetActionHash(field, page->addWidget(field));
            } else if (PvAction *action = m_geometryActions.value(name)) {
                page->addAction(action);
            } else {
                QWidget *widget = extras.value(name);
                if (!widget)
                    widget = createIconLabel(page, name);
                page->widgetActionHash(widget, page->addWidget(widget));
            }
        }
        return separators;
    };
    const QString left = QStringLiteral("arrow_filled_left");
    const QString right = QStringLiteral("arrow_filled_right");
    fillPage(0, {QStringLiteral("sizeX"), QStringLiteral("sizeY"), QStringLiteral("sizeWidth"),
                 QStringLiteral("sizeHeight"), QStringLiteral("unit0"), QStringLiteral("|"), QStringLiteral("sizeUp"),
                 left, QStringLiteral("sizeFactor"), right, QStringLiteral("sizeDown"), QStringLiteral("|"),
                 QStringLiteral("sizeDouble"), QStringLiteral("sizeHalf"), QStringLiteral("|"),
                 QStringLiteral("transformReset")});
    fillPage(1, {QStringLiteral("angle"), QStringLiteral("degrees1"), QStringLiteral("|"),
                 QStringLiteral("angleRotateLeft"), left, QStringLiteral("rotateStep"), right,
                 QStringLiteral("angleRotateRight"), QStringLiteral("|"), QStringLiteral("angleRotate90Left"),
                 QStringLiteral("angleRotate90Right"), QStringLiteral("|"), QStringLiteral("reflectHoriz"),
                 QStringLiteral("reflectVert"), QStringLiteral("|"), QStringLiteral("transformReset")});
    // Holding a free-rotation button turns on and on by the step.
    for (const char *key : {"angleRotateLeft", "angleRotateRight"}) {
        if (auto *button = qobject_cast<QAbstractButton *>(
                m_geometryPages.at(1)->widgetForAction(m_geometryActions.value(QLatin1String(key)))))
            button->setAutoRepeat(true);
    }
    m_originBox = new PvOriginComboBox(m_geometryPages.at(2));
    m_originBox->setFocusPolicy(Qt::NoFocus);
    connect(m_originBox, &PvOriginComboBox::activatedOrigin, this, &PvMainWindow::originSetState);
    extras.insert(QStringLiteral("origin"), m_originBox);
    fillPage(2, {QStringLiteral("originX"), QStringLiteral("originY"), QStringLiteral("unit2"), QStringLiteral("|"),
                 QStringLiteral("origin")});
    fillPage(3, {QStringLiteral("scaleX"), QStringLiteral("scaleY"), QStringLiteral("shearX"),
                 QStringLiteral("shearY"), QStringLiteral("|"), QStringLiteral("transformReset")});
    m_nodeGroupSeparators = fillPage(
        4, {QStringLiteral("nodeX"), QStringLiteral("nodeY"), QStringLiteral("nodeDeltaX"),
            QStringLiteral("nodeDeltaY"), QStringLiteral("rectWidth"), QStringLiteral("rectHeight"),
            QStringLiteral("roundRectRadius"), QStringLiteral("unit4"), QStringLiteral("|"),
            QStringLiteral("ellipseStopAngle"), QStringLiteral("ellipseStartAngle"), QStringLiteral("degrees4"),
            QStringLiteral("|"), QStringLiteral("nodeAdd"), QStringLiteral("nodeDelete"), QStringLiteral("|"),
            QStringLiteral("nodeJoin"), QStringLiteral("nodeJoinLine"), QStringLiteral("nodeBreak"),
            QStringLiteral("nodeBreakLine"), QStringLiteral("|"), QStringLiteral("nodeToCurve"),
            QStringLiteral("nodeToLine"), QStringLiteral("|"), QStringLiteral("nodeCurveCusp"),
            QStringLiteral("nodeCurveSmooth"), QStringLiteral("nodeCurveSymetric"), QStringLiteral("|"),
            QStringLiteral("nodeMerge"), QStringLiteral("nodeResolve"), QStringLiteral("nodeConvertToPath")});
}

void PvMainWindow::createSnapToolBar()
{
    m_snapToolBar = newToolBar(tr("Einrasten"), QStringLiteral("Snap"), Qt::AllToolBarAreas, Qt::LeftToolBarArea);
    m_snapToolBar->addActions({m_snapToNode, m_snapToIntersection, m_snapToPath, m_snapToCenter, m_snapToBoundingNode,
                               m_snapToBoundingRect, m_snapToGuide, m_snapToGrid});
}

void PvMainWindow::createGridToolBar()
{
    m_gridToolBar = newToolBar(tr("Gitter"), QStringLiteral("Grid"), Qt::AllToolBarAreas, Qt::LeftToolBarArea);
    m_gridToolBar->addActions({m_gridFullDensity, m_gridHalfDensity, m_gridQuarterDensity});
}

void PvMainWindow::createToolToolBar()
{
    m_toolToolBar = newToolBar(tr("Werkzeuge"), QStringLiteral("Tools"), Qt::AllToolBarAreas, Qt::LeftToolBarArea);
    m_toolToolBar->addActions({m_toolTransform, m_toolNode, m_toolEdit});
    m_toolToolBar->addGroup();
    m_toolToolBar->addActions({m_toolLine, m_toolCurve, m_toolFreeLine});
    m_toolToolBar->addGroup();
    m_toolToolBar->addActions({m_toolRect, m_toolEllipse, m_toolText});
    m_toolToolBar->addGroup();
    m_toolToolBar->addActions({m_toolZoom, m_pipette});
}

void PvMainWindow::createViewToolBar()
{
    m_viewToolBar = newToolBar(tr("Zusätzlich"), QStringLiteral("Extra"), Qt::AllToolBarAreas, Qt::LeftToolBarArea);
    m_viewToolBar->addActions({m_viewToolRotate, m_viewToolShear, m_viewToolTransRect});
    m_viewToolBar->addGroup();
    m_viewToolBar->addActions({m_viewShowOutline, m_gridVisible, m_viewGuideLinesSetVisible, m_snapEnabled});

    // A right click on the grid, snapping or guide-line button opens its dialog or menu.
    const struct { QAction *action; const char *slot; Qt::ConnectionType type; } menus[] = {
        {m_gridVisible, SLOT(viewGridProperties()), Qt::QueuedConnection},
        {m_snapEnabled, SLOT(viewSnapToProperties()), Qt::QueuedConnection},
        {m_viewGuideLinesSetVisible, SLOT(guideLineMenu()), Qt::AutoConnection},
    };
    for (const auto &menu : menus) {
        QWidget *button = m_viewToolBar->widgetForAction(menu.action);
        if (!button)
            continue;
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, SIGNAL(customContextMenuRequested(QPoint)), this, menu.slot, menu.type);
    }
}

void PvMainWindow::createMenus()
{
    // The menu bar and the unit menu are built with the menus of the window.
}

void PvMainWindow::createDesktops()
{
    m_maximalDesktop = saveState(0);
    m_snapToolBar->hide();
    m_gridToolBar->hide();
    m_standardDesktop = saveState(0);
    m_userDesktop = m_standardDesktop;
    for (PvToolBar *bar : {m_fileToolBar, m_editToolBar, m_undoToolBar, m_zoomToolBar, m_groupToolBar,
                           m_arrangeToolBar, m_alignToolBar, m_viewToolBar})
        bar->hide();
    m_geometryToolBar->show();
    removeToolBarBreak(m_styleToolBar);
    m_minimalDesktop = saveState(0);
    restoreState(m_standardDesktop, 0);
}

void PvMainWindow::readSettings()
{
    PvSettings settings;
    if (settings.value(QStringLiteral("Version")).toInt() != settingsVersion) {
        // Also the size to come back to, and the size where no window manager maximises.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    move(settings.value(QStringLiteral("MainWindow/Pos"), QPoint(100, 100)).toPoint());
    resize(settings.value(QStringLiteral("MainWindow/Size"), QSize(1024, 768)).toSize());
    if (settings.value(QStringLiteral("MainWindow/Maximized"), false).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
    m_toolWindowState = settings.value(QStringLiteral("ToolWindows/State")).toByteArray();
    if (!m_toolWindowState.isEmpty())
        restoreState(m_toolWindowState, 0);
    const QByteArray user = settings.value(QStringLiteral("ToolWindows/UserState")).toByteArray();
    if (!user.isEmpty())
        m_userDesktop = user;
    // Only the file name is set here: setup loads the library when the dock is shown.
    m_library->setFileName(settings.value(QStringLiteral("Library/Path"), m_library->fileName()).toString());
    m_library->setPageIndex(settings.value(QStringLiteral("Library/PageIndex"), 0).toInt());
    m_library->setZoomMode(settings.value(QStringLiteral("Library/PageZoom"), 0).toInt());
}

void PvMainWindow::writeSettings()
{
    PvSettings settings;
    settings.setValue(QStringLiteral("Version"), settingsVersion);
    const bool maximized = isMaximized() || isFullScreen();
    settings.setValue(QStringLiteral("MainWindow/Maximized"), maximized);
    if (!maximized) {
        settings.setValue(QStringLiteral("MainWindow/Pos"), pos());
        settings.setValue(QStringLiteral("MainWindow/Size"), size());
    }
    settings.setValue(QStringLiteral("ToolWindows/State"), saveState(0));
    settings.setValue(QStringLiteral("ToolWindows/UserState"), m_userDesktop);
    settings.setValue(QStringLiteral("View/SmallIcons"), m_viewToolSmallIcons->isChecked());
    settings.setValue(QStringLiteral("View/ShowIconText"), m_viewToolIconText->isChecked());
    settings.setValue(QStringLiteral("View/SmallIconText"), m_viewToolSmallIconText->isChecked());
    settings.setValue(QStringLiteral("View/ShowRuler"), m_showRuler);
    settings.setValue(QStringLiteral("Library/Path"), m_library->fileName());
    settings.setValue(QStringLiteral("Library/PageIndex"), m_library->pageIndex());
    settings.setValue(QStringLiteral("Library/PageZoom"), m_library->view()->zoomMode());
    // A language given on the command line holds for that start only: the stored choice stays.
    if (Pv::languageOrigin != QLatin1String("cmdline"))
        settings.setValue(QStringLiteral("Options/Language"), Pv::languageOrigin);
    settings.setValue(QStringLiteral("Status"), 0);
}

void PvMainWindow::setCurrentFile(const QString &fileName)
{
    if (m_document)
        m_document->setFileName(fileName);
    const QString app = QCoreApplication::applicationName();
    setWindowTitle(fileName.isEmpty() ? app
                                      : QStringLiteral("%1 - %2").arg(QFileInfo(fileName).fileName(), app));
}

void PvMainWindow::updateRecentFileActions()
{
}

void PvMainWindow::updateTemplateActions()
{
}

void PvMainWindow::applyViewSettings()
{
    viewShowRuler(PvSettings().value(QStringLiteral("View/ShowRuler"), true).toBool());
    m_viewShowStatusBar->setChecked(statusBar()->isVisibleTo(this) || !isVisible());
}

void PvMainWindow::setup()
{
    if (!m_toolWindowState.isEmpty())
        restoreState(m_toolWindowState, 0);
    // A host link never comes about on this platform, so the host's server is not registered.
    if (Pv::hostProcessId == 0) {
        if (PvApplication *app = PvApplication::instance()) {
            if (!app->fileToOpen().isEmpty())
                m_startFile = app->fileToOpen();
        }
        // Files are not read yet: every start begins with a new document.
        fileNew();
    }
    if (m_library->isVisibleTo(this)) {
        if (m_splash)
            m_splash->showMessage(0, tr("Lade Bibliothek (%1)...").arg(QFileInfo(m_library->fileName()).fileName()));
        m_library->restoreLibrary();
    }
    if (m_splash) {
        delete m_splash;
        m_splash = nullptr;
    }
    PvApplication::started = true;
    updateUi();
    updateSelection();

    if (m_autoBackupTimer) {
        killTimer(m_autoBackupTimer);
        m_autoBackupTimer = 0;
    }
    PvSettings settings;
    if (settings.value(QStringLiteral("Options/Save/AutoBackup"), true).toBool()) {
        const int minutes = qMax(1, settings.value(QStringLiteral("Options/Save/AutoBackupInterval"), 10).toInt());
        m_autoBackupTimer = startTimer(minutes * 60000, Qt::CoarseTimer);
    }
    QTimer::singleShot(2500, this, SLOT(autoCheckUpdate()));
}

void PvMainWindow::closeEvent(QCloseEvent *event)
{
    if (m_view)
        m_view->endTextEdit();
    writeSettings();
    event->accept();
}

void PvMainWindow::showDocument(PvDocument *document)
{
    PvDocument *old = m_document;
    m_document = document;
    m_view->setPage(document->pageAt(0));
    m_view->zoomPage();
    if (old && old != document)
        delete old;
    m_backupChangeCount = 0;
    updateSelectors();
}

void PvMainWindow::updateSelectors()
{
    if (m_pageSelector) {
        const QSignalBlocker blocker(m_pageSelector);
        m_pageSelector->clear();
        for (int i = 0; m_document && i < m_document->count(); ++i)
            m_pageSelector->addItem(m_document->pageAt(i)->name());
        m_pageSelector->setCurrentIndex(0);
    }
    const QSignalBlocker blocker(m_layerSelector);
    m_layerSelector->clear();
    PvPage *page = currentPage();
    for (int i = 0; page && i < page->layers()->count(); ++i)
        m_layerSelector->addItem(page->layers()->layerAt(i)->name());
    if (page)
        m_layerSelector->setCurrentIndex(m_layerSelector->findText(page->layers()->currentLayer()
                                                                       ? page->layers()->currentLayer()->name()
                                                                       : QString()));
}

void PvMainWindow::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_autoBackupTimer)
        saveBackup(true);
    else
        QMainWindow::timerEvent(event);
}

void PvMainWindow::updateUi()
{
    const struct { PvAction *action; PvToolBar *bar; } switches[] = {
        {m_viewShowFileToolBar, m_fileToolBar}, {m_viewShowEditToolBar, m_editToolBar},
        {m_viewShowUndoToolBar, m_undoToolBar}, {m_viewShowZoomToolBar, m_zoomToolBar},
        {m_viewShowGroupToolBar, m_groupToolBar}, {m_viewShowArrangeToolBar, m_arrangeToolBar},
        {m_viewShowAlignToolBar, m_alignToolBar}, {m_viewShowToolToolBar, m_toolToolBar},
        {m_viewShowViewToolBar, m_viewToolBar}, {m_viewShowSnapToolBar, m_snapToolBar},
        {m_viewShowGridToolBar, m_gridToolBar}, {m_viewShowStyleToolBar, m_styleToolBar},
        {m_viewShowGeometryToolBar, m_geometryToolBar},
    };
    for (const auto &entry : switches) {
        if (entry.action && entry.bar)
            entry.action->setChecked(!entry.bar->isHidden());
    }
    m_viewShowRuler->setChecked(m_showRuler);
    m_viewShowLibrary->setChecked(m_library->isVisibleTo(this));
    const bool unitMenuEnabled = m_unitMenu ? m_unitMenu->isEnabled() : m_view->isEditable();
    m_cornerRuler->setToolTip(unitMenuEnabled ? tr("Einheit des Lineals per Kontextmenü änderbar.")
                                              : tr("Das Dokument ist nicht editierbar."));
    for (PvRuler *ruler : {m_horizontalRuler, m_verticalRuler, m_cornerRuler}) {
        ruler->computeSelectionMarks();
        ruler->update();
    }
    const QList<QAction *> tools = m_toolGroup->actions();
    for (QAction *action : tools) {
        if (action->isCheckable() && action->data().toInt() == m_view->tool())
            action->setChecked(true);
    }
    updateToolBarPages();
    updatePen();
    updateBrush();
    updateFont();
    if (PvApplication::started) {
        updateNodePage();
        updateGeometryToolBar();
    }
}

void PvMainWindow::updateSelection()
{
    m_horizontalRuler->updateSelection();
    m_verticalRuler->updateSelection();
    if (!PvApplication::started)
        return;
    updateNodePage();
    updateGeometryToolBar();
}

void PvMainWindow::updateTool(Pv::ToolState tool)
{
    m_view->setTool(tool);
    // Drawing and editing tools turn the geometry bar unless it is locked; the pipette, zoom and
    // placement tools leave both bars as they are.
    if (tool >= Pv::ToolTransform && tool <= Pv::ToolPixmap) {
        if (!m_geometryLock->isChecked())
            m_view->storeGeometryState(tool == Pv::ToolTransform ? Pv::GeometryPosSize : Pv::GeometryNodes);
        if (tool == Pv::ToolEdit || tool == Pv::ToolText)
            m_view->storeStyleState(Pv::StyleFont);
    }
    updateUi();
}

void PvMainWindow::toolGroupTriggered(QAction *action)
{
    updateTool(Pv::ToolState(action->data().toInt()));
}

void PvMainWindow::fileNew()
{
    showDocument(new PvDocument(m_central));
    setCurrentFile(QString());
}

void PvMainWindow::editClearSelect()
{
    m_view->clearSelection(true);
}

void PvMainWindow::setPage(int index)
{
    if (m_document && index >= 0 && index < m_document->count()) {
        m_view->setPage(m_document->pageAt(index));
        updateSelectors();
        if (m_pageSelector) {
            const QSignalBlocker blocker(m_pageSelector);
            m_pageSelector->setCurrentIndex(index);
        }
    }
}

void PvMainWindow::setLayer(int index)
{
    m_view->setCurrentLayer(index);
}

void PvMainWindow::prevPage()
{
    if (m_pageSelector && m_pageSelector->currentIndex() > 0)
        m_pageSelector->setCurrentIndex(m_pageSelector->currentIndex() - 1);
}

void PvMainWindow::nextPage()
{
    if (m_pageSelector && m_pageSelector->currentIndex() + 1 < m_pageSelector->count())
        m_pageSelector->setCurrentIndex(m_pageSelector->currentIndex() + 1);
}

void PvMainWindow::showContextMenu(QMenu &menu, QPoint pos)
{
    menu.exec(pos);
}

void PvMainWindow::showContextMenuMessage(QAction *action)
{
    if (action)
        statusBar()->showMessage(action->statusTip());
}

void PvMainWindow::viewToggleFullScreen()
{
    if (isFullScreen())
        showMaximized();
    else
        showFullScreen();
}

void PvMainWindow::viewShowStatusBar(bool on)
{
    statusBar()->setVisible(on);
}

void PvMainWindow::viewShowFileToolBar(bool on) { m_fileToolBar->setVisible(on); }
void PvMainWindow::viewShowEditToolBar(bool on) { m_editToolBar->setVisible(on); }
void PvMainWindow::viewShowUndoToolBar(bool on) { m_undoToolBar->setVisible(on); }
void PvMainWindow::viewShowZoomToolBar(bool on) { m_zoomToolBar->setVisible(on); }
void PvMainWindow::viewShowGroupToolBar(bool on) { m_groupToolBar->setVisible(on); }
void PvMainWindow::viewShowArrangeToolBar(bool on) { m_arrangeToolBar->setVisible(on); }
void PvMainWindow::viewShowAlignToolBar(bool on) { m_alignToolBar->setVisible(on); }
void PvMainWindow::viewShowToolToolBar(bool on) { m_toolToolBar->setVisible(on); }
void PvMainWindow::viewShowViewToolBar(bool on) { m_viewToolBar->setVisible(on); }
void PvMainWindow::viewShowSnapToolBar(bool on) { m_snapToolBar->setVisible(on); }
void PvMainWindow::viewShowGridToolBar(bool on) { m_gridToolBar->setVisible(on); }
void PvMainWindow::viewShowStyleToolBar(bool on) { m_styleToolBar->setVisible(on); }
void PvMainWindow::viewShowGeometryToolBar(bool on) { m_geometryToolBar->setVisible(on); }

void PvMainWindow::viewToolSmallIcons(bool on)
{
    m_toolBarIconSize = toolIconSize(on);
    setIconSize(m_toolBarIconSize);
    // The tool and extra bars, snapping and grid never show texts.
    const bool showText = m_viewToolIconText->isChecked();
    const bool smallText = m_viewToolSmallIconText->isChecked();
    for (PvToolBar *bar : qAsConst(m_toolBars)) {
        const bool plain =
            bar == m_toolToolBar || bar == m_viewToolBar || bar == m_snapToolBar || bar == m_gridToolBar;
        bar->restyle(m_toolBarIconSize, showText && !plain, smallText && !plain);
    }
}

void PvMainWindow::viewToolIconText(bool)
{
    viewToolSmallIcons(m_viewToolSmallIcons->isChecked());
}

void PvMainWindow::viewToolSmallIconText(bool)
{
    viewToolSmallIcons(m_viewToolSmallIcons->isChecked());
}

void PvMainWindow::viewToolBarLocked(bool on)
{
    for (PvToolBar *bar : qAsConst(m_toolBars))
        bar->setMovable(!on);
}

void PvMainWindow::setGridUnitToCurrentPage()
{
    PvPage *page = m_document ? m_document->currentPage() : nullptr;
    QAction *checked = m_unitGroup ? m_unitGroup->checkedAction() : nullptr;
    if (!page || !checked)
        return;
    const int unit = checked->data().toInt();
    PvUnitPropertiesCommand *command = page->createUnitCommand();
    page->settings().gridUnit = unit;
    if (m_unitMenu)
        m_unitMenu->setIcon(unitIcon(unit));
    if (!command->hasEffect()) {
        delete command;
        return;
    }
    m_view->pushCommand(command, true);
    m_view->documentModified();
    updateUi();
}

// Style tool bar.

void PvMainWindow::styleTabChanged(int index)
{
    if (index < 0 || index > Pv::StyleFont)
        return;
    m_view->storeStyleState(Pv::StyleState(index));
    // A page the user picks by hand is the one the drawing tools come back to.
    if (!m_styleToolBar->updating())
        m_view->storeLastStyleState(Pv::StyleState(index));
    updateUi();
}

void PvMainWindow::setCurPenStyle()
{
    int value = m_penStyleBox->dataAt(m_penStyleBox->currentIndex());
    if (value < 0 || value > PvPen::DashDotDotLine)
        value = PvPen::SolidLine;
    PvPen pen = m_view->currentPen();
    pen.style = PvPen::PenStyle(value);
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linientyp ändern"));
    updatePen();
}

void PvMainWindow::setCurPenWidth()
{
    double value = qMin(m_penWidthBox->currentRealData(), 20.0);
    if (!(value > 0.0))
        value = 0.0;
    PvPen pen = m_view->currentPen();
    pen.width = value;
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linienstärke ändern"));
    updatePen();
}

void PvMainWindow::setCurPenColor()
{
    m_view->setCurPenColor(m_penColorBox->color(m_penColorBox->currentIndex()));
    updatePen();
}

void PvMainWindow::setCurPenBkColor()
{
    PvPen pen = m_view->currentPen();
    pen.bkColor = m_penBkColorBox->color(m_penBkColorBox->currentIndex());
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linienhintergrundfarbe ändern"));
    updatePen();
}

void PvMainWindow::setCurPenTransparency()
{
    m_view->setCurPenTransparency(m_penTransparencyBox->dataAtOrOne(m_penTransparencyBox->currentIndex()));
    updatePen();
}

void PvMainWindow::setCurPenCap()
{
    int value = m_penCapBox->dataAt(m_penCapBox->currentIndex());
    if (value < 0 || value > PvPen::RoundCap)
        value = PvPen::RoundCap;
    PvPen pen = m_view->currentPen();
    pen.cap = PvPen::PenCapStyle(value);
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linienenden ändern"));
    updatePen();
}

void PvMainWindow::setCurPenJoin()
{
    int value = m_penJoinBox->dataAt(m_penJoinBox->currentIndex());
    if (value < 0 || value > PvPen::RoundJoin)
        value = PvPen::RoundJoin;
    PvPen pen = m_view->currentPen();
    pen.join = PvPen::PenJoinStyle(value);
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linienverbindung ändern"));
    updatePen();
}

void PvMainWindow::setCurPenAntialiasing()
{
    int value = m_penAntialiasingBox->dataAt(m_penAntialiasingBox->currentIndex());
    if (value < 0 || value > PvPen::NeverSmooth)
        value = PvPen::AlwaysSmooth;
    PvPen pen = m_view->currentPen();
    pen.antialiasing = PvPen::PenAntialiasing(value);
    m_view->setCurrentPen(pen);
    m_view->setCurPen(tr("Linienkantenglättung ändern"));
    updatePen();
}

void PvMainWindow::setCurBrushStyle()
{
    m_view->setCurBrushStyle(PvBrush::BrushStyle(m_brushStyleBox->dataAt(m_brushStyleBox->currentIndex())));
    updateBrush();
}

void PvMainWindow::setCurBrushColor()
{
    m_view->setCurBrushColor(m_brushColorBox->color(m_brushColorBox->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushPatternColor()
{
    m_view->setCurBrushPatternColor(m_brushPatternColorBox->color(m_brushPatternColorBox->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushPatternBkColor()
{
    m_view->setCurBrushPatternBkColor(m_brushPatternBkColorBox->color(m_brushPatternBkColorBox->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushGradientColors()
{
    m_view->setCurBrushGradientColors(m_brushGradientColorsBox->currentIndex() == 0);
    updateBrush();
}

void PvMainWindow::setCurBrushGradientColor1()
{
    m_view->setCurBrushGradientColor1(m_brushGradientColor1Box->color(m_brushGradientColor1Box->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushGradientColor2()
{
    m_view->setCurBrushGradientColor2(m_brushGradientColor2Box->color(m_brushGradientColor2Box->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushGradientLightness()
{
    const int v = m_brushGradientLightnessBox->dataAtOrOne(m_brushGradientLightnessBox->currentIndex());
    m_view->setCurBrushGradientLightness(QColor(v, v, v, 128));
    updateBrush();
}

void PvMainWindow::setCurBrushTransparency()
{
    m_view->setCurBrushTransparency(m_brushTransparencyBox->dataAtOrOne(m_brushTransparencyBox->currentIndex()));
    updateBrush();
}

void PvMainWindow::setCurBrushPattern()
{
    int value = m_brushPatternBox->dataAt(m_brushPatternBox->currentIndex());
    if (value < 0 || value > PvBrush::Dense1Pattern)
        value = PvBrush::BDiagPattern;
    PvBrush brush = m_view->currentBrush();
    brush.pattern = PvBrush::PatternStyle(value);
    m_view->setCurrentBrush(brush);
    m_view->setCurBrush(tr("Schraffurtyp ändern"));
    updateBrush();
}

void PvMainWindow::setCurBrushGradientDirection()
{
    PvBrush brush = m_view->currentBrush();
    brush.setGradientDirection(m_brushGradientDirectionBox->dataAt(m_brushGradientDirectionBox->currentIndex()));
    m_view->setCurrentBrush(brush);
    m_view->setCurBrush(tr("Farbverlaufrichtung ändern"));
    updateBrush();
}

void PvMainWindow::setCurBrushGradient()
{
    PvBrush brush = m_view->currentBrush();
    brush.setFillCode(m_brushGradientBox->dataAt(m_brushGradientBox->currentIndex()));
    m_view->setCurrentBrush(brush);
    m_view->setCurBrush(tr("Farbverlauftyp ändern"));
    updateBrush();
}

void PvMainWindow::setCurBrushTexture()
{
    int value = m_brushTextureBox->dataAt(m_brushTextureBox->currentIndex());
    if (value < 0 || value > PvBrush::LastTexture)
        value = 22;
    PvBrush brush = m_view->currentBrush();
    brush.texture = PvBrush::TextureStyle(value);
    m_view->setCurrentBrush(brush);
    m_view->setCurBrush(tr("Texturtyp ändern"));
    updateBrush();
}

void PvMainWindow::setCurFontFamily(QString family)
{
    m_view->setCurFontFamily(family, !m_fontFamilyBox->keyboardInput());
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontPixelSize(float pixelSize)
{
    m_view->setCurFontPixelSize(pixelSize, !m_fontSizeBox->keyboardInput());
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontForeground(QColor foreground)
{
    m_view->setCurFontForeground(foreground);
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontBackground(QColor background)
{
    m_view->setCurFontBackground(background);
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontBold(bool bold)
{
    m_fontBold->setData(int(bold));
    m_view->setCurFontBold(char(bold));
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontItalic(bool italic)
{
    m_fontItalic->setData(int(italic));
    m_view->setCurFontItalic(char(italic));
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontUnderline(bool underline)
{
    m_fontUnderline->setData(int(underline));
    m_view->setCurFontUnderline(char(underline));
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontNarrow(bool narrow)
{
    m_fontNarrow->setData(int(narrow));
    m_view->setCurFontNarrow(char(narrow));
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontLeft()
{
    setCurFontHAlign(m_fontLeft);
    m_view->setCurFontHAlign(Qt::AlignLeft);
}

void PvMainWindow::setCurFontHCenter()
{
    setCurFontHAlign(m_fontHCenter);
    m_view->setCurFontHAlign(Qt::AlignHCenter);
}

void PvMainWindow::setCurFontRight()
{
    setCurFontHAlign(m_fontRight);
    m_view->setCurFontHAlign(Qt::AlignRight);
}

void PvMainWindow::setCurFontJustify()
{
    setCurFontHAlign(m_fontJustify);
    m_view->setCurFontHAlign(Qt::AlignJustify);
}

void PvMainWindow::setCurFontTop()
{
    setCurFontVAlign(m_fontTop);
    m_view->setCurFontVAlign(Qt::AlignTop);
}

void PvMainWindow::setCurFontVCenter()
{
    setCurFontVAlign(m_fontVCenter);
    m_view->setCurFontVAlign(Qt::AlignVCenter);
}

void PvMainWindow::setCurFontBottom()
{
    setCurFontVAlign(m_fontBottom);
    m_view->setCurFontVAlign(Qt::AlignBottom);
}

void PvMainWindow::setCurFontNormalScript()
{
    setCurFontScript(m_fontNormalScript);
    m_view->setCurFontVerticalAlign(QTextCharFormat::AlignNormal);
}

void PvMainWindow::applyScriptOnly(PvAction *action, int verticalAlign, const QString &text)
{
    // Only the script position changes: every other field of a mixed selection stays as it is.
    setCurFontScript(action);
    const PvFont kept = m_view->currentFont();
    PvFont change = kept;
    change.setUndefined();
    change.verticalAlign = verticalAlign;
    m_view->setCurrentFont(change);
    m_view->setCurFont(text, false, true);
    PvFont restored = kept;
    restored.verticalAlign = verticalAlign;
    m_view->setCurrentFont(restored);
}

void PvMainWindow::setCurFontSuperScript()
{
    applyScriptOnly(m_fontSuperScript, QTextCharFormat::AlignSuperScript, tr("Text hochstellen"));
}

void PvMainWindow::setCurFontSubScript()
{
    applyScriptOnly(m_fontSubScript, QTextCharFormat::AlignSubScript, tr("Text tiefstellen"));
}

void PvMainWindow::setCurFixedSize(bool fixedSize)
{
    m_fontFixedSize->setData(int(fixedSize));
    if (!fixedSize)
        m_fontLeft->setChecked(true);
    m_view->setCurFontFixedSize(char(fixedSize));
}

void PvMainWindow::showChoice(const QList<PvAction *> &group, PvAction *chosen, PvAction *fallback,
                              QToolButton *button)
{
    for (PvAction *action : group) {
        action->setData(chosen ? int(action == chosen) : -1);
        action->setChecked(action == chosen);
    }
    PvAction *shown = chosen ? chosen : fallback;
    button->setIcon(shown->icon());
    button->setText(shown->iconText());
    button->setToolTip(shown->toolTip());
    button->setStatusTip(shown->normalStatusTip());
    updateStyleToolBarEnabled();
}

void PvMainWindow::setCurFontHAlign(QAction *action)
{
    showChoice({m_fontLeft, m_fontHCenter, m_fontRight, m_fontJustify}, qobject_cast<PvAction *>(action), m_fontLeft,
               m_hAlignButton);
}

void PvMainWindow::setCurFontVAlign(QAction *action)
{
    showChoice({m_fontTop, m_fontVCenter, m_fontBottom}, qobject_cast<PvAction *>(action), m_fontVCenter,
               m_vAlignButton);
}

void PvMainWindow::setCurFontScript(QAction *action)
{
    showChoice({m_fontNormalScript, m_fontSuperScript, m_fontSubScript}, qobject_cast<PvAction *>(action),
               m_fontNormalScript, m_scriptButton);
}

void PvMainWindow::showButtonMenu(QToolButton *button, QMenu *menu)
{
    button->setDown(true);
    showContextMenu(*menu, button->mapToGlobal(button->rect().bottomLeft()));
    button->setDown(false);
}

void PvMainWindow::textHAlign()
{
    showButtonMenu(m_hAlignButton, m_hAlignMenu);
}

void PvMainWindow::textVAlign()
{
    showButtonMenu(m_vAlignButton, m_vAlignMenu);
}

void PvMainWindow::textScript()
{
    showButtonMenu(m_scriptButton, m_scriptMenu);
}

void PvMainWindow::textCharMap()
{
    // The character map is not part of this program yet.
}

void PvMainWindow::updateStyleToolBarEnabled()
{
    PvDocument *document = m_view->document();
    m_styleToolBar->setEnabled(document && document->isEditable());
    if (m_styleToolBar->isFloating())
        m_styleToolBar->adjustSize();
}

// Geometry tool bar.

void PvMainWindow::switchToolForGeometry(int state)
{
    const Pv::ToolState tool = m_view->tool();
    if (state == Pv::GeometryNodes) {
        if (tool == Pv::ToolTransform) {
            PvDocument *document = m_view->document();
            m_view->setTool(document && document->isEditable() ? Pv::ToolNode : Pv::ToolTransform);
        }
    } else if (tool == Pv::ToolNode || tool == Pv::ToolEdit) {
        m_view->setTool(Pv::ToolTransform);
    }
}

void PvMainWindow::geometryTabChanged(int index)
{
    if (index < 0 || index > Pv::GeometryNodes)
        return;
    m_view->storeGeometryState(Pv::GeometryState(index));
    switchToolForGeometry(index);
    updateUi();
    if (m_geometryToolBar->isFloating())
        m_geometryToolBar->adjustSize();
}

void PvMainWindow::geometryChanged(Pv::GeometryState state)
{
    if (m_geometryLock->isChecked())
        return;
    m_view->storeGeometryState(state);
    // Only dragging the origin or a node asks for another tool.
    if (state == Pv::GeometryOrigin || state == Pv::GeometryNodes)
        switchToolForGeometry(state);
    updateUi();
}

void PvMainWindow::toggleGeometryLocked()
{
    m_geometryLock->toggle();
}

double PvMainWindow::fieldValue(const char *name) const
{
    PvDoubleSpinBox *field = m_geometryFields.value(QLatin1String(name));
    return field ? field->value() : 0.0;
}

void PvMainWindow::sizeSetXPos() { m_view->sizeSetXPos(fieldValue("sizeX")); }
void PvMainWindow::sizeSetYPos() { m_view->sizeSetYPos(fieldValue("sizeY")); }
void PvMainWindow::sizeSetWidth() { m_view->sizeSetWidth(fieldValue("sizeWidth")); }
void PvMainWindow::sizeSetHeight() { m_view->sizeSetHeight(fieldValue("sizeHeight")); }
void PvMainWindow::sizeUp() { m_view->sizeUp(fieldValue("sizeFactor")); }
void PvMainWindow::sizeDown() { m_view->sizeDown(fieldValue("sizeFactor")); }
void PvMainWindow::angleSet() { m_view->angleSet(fieldValue("angle")); }
// The view's left turn negates the step itself.
void PvMainWindow::angleRotateLeft() { m_view->angleRotateLeft(fieldValue("rotateStep")); }
void PvMainWindow::angleRotateRight() { m_view->angleRotateRight(fieldValue("rotateStep")); }
void PvMainWindow::nodeSetXPos() { m_view->nodeSetXPos(fieldValue("nodeX")); }
void PvMainWindow::nodeSetYPos() { m_view->nodeSetYPos(fieldValue("nodeY")); }
void PvMainWindow::nodeSetDeltaX() { m_view->nodeSetDeltaX(fieldValue("nodeDeltaX")); }
void PvMainWindow::nodeSetDeltaY() { m_view->nodeSetDeltaY(fieldValue("nodeDeltaY")); }
void PvMainWindow::rectSetWidth() { m_view->rectSetWidth(fieldValue("rectWidth")); }
void PvMainWindow::rectSetHeight() { m_view->rectSetHeight(fieldValue("rectHeight")); }
void PvMainWindow::roundRectSetRadius() { m_view->roundRectSetRadius(fieldValue("roundRectRadius")); }
void PvMainWindow::ellipseSetStartAngle() { m_view->ellipseSetStartAngle(fieldValue("ellipseStartAngle")); }
void PvMainWindow::ellipseSetStopAngle() { m_view->ellipseSetStopAngle(fieldValue("ellipseStopAngle")); }

void PvMainWindow::transformSet()
{
    switchToolForGeometry(Pv::GeometryTransform);
    m_view->transformSet(QTransform(fieldValue("scaleX"), fieldValue("shearY"), fieldValue("shearX"),
                                    fieldValue("scaleY"), 0.0, 0.0));
}

void PvMainWindow::originSetPos()
{
    switchToolForGeometry(Pv::GeometryOrigin);
    m_view->setOriginPos(fieldValue("originX"), fieldValue("originY"));
    if (m_view->scene() && m_view->isEditable() && m_view->hasSelection())
        m_originBox->setCurrentData(m_view->selectionOriginState());
    else
        m_originBox->setCurrentData(0);
}

void PvMainWindow::originSetState()
{
    switchToolForGeometry(Pv::GeometryOrigin);
    m_view->setOriginState(Pv::OriginState(m_originBox->dataAt(m_originBox->currentIndex())));
}

void PvMainWindow::updateGeometryToolBar()
{
    if (!PvApplication::started || !m_view)
        return;
    const PvCurrentViewScope current(m_view);
    PvDocument *document = m_view->document();
    m_geometryToolBar->setEnabled(document && document->isEditable());
    const auto set = [this](const char *name, double value) {
        if (PvDoubleSpinBox *field = m_geometryFields.value(QLatin1String(name)))
            field->setMixedValue(value);
    };
    switch (m_view->geometryState()) {
    case Pv::GeometryPosSize:
        set("sizeX", m_view->selectionXPos());
        set("sizeY", m_view->selectionYPos());
        set("sizeWidth", m_view->selectionWidth());
        set("sizeHeight", m_view->selectionHeight());
        break;
    case Pv::GeometryAngle:
        set("angle", m_view->scene() && m_view->isEditable() && m_view->hasSelection() ? m_view->rotationAngle()
                                                                                         : 0.0);
        break;
    case Pv::GeometryOrigin:
        set("originX", m_view->selectionXPos());
        set("originY", m_view->selectionYPos());
        m_originBox->setCurrentData(m_view->selectionOriginState());
        break;
    case Pv::GeometryTransform:
        set("scaleX", m_view->selectionTransformM11());
        set("shearY", m_view->selectionTransformM12());
        set("shearX", m_view->selectionTransformM21());
        set("scaleY", m_view->selectionTransformM22());
        break;
    case Pv::GeometryNodes:
        set("nodeX", m_view->nodeXPos());
        set("nodeY", m_view->nodeYPos());
        if (m_showNodeDelta) {
            set("nodeDeltaX", m_view->nodeDeltaX());
            set("nodeDeltaY", m_view->nodeDeltaY());
        }
        if (m_showRectSize) {
            set("rectWidth", m_view->rectWidth());
            set("rectHeight", m_view->rectHeight());
        }
        if (m_showCornerRadius)
            set("roundRectRadius", m_view->roundRectRadius());
        if (m_showArcAngles) {
            set("ellipseStartAngle", m_view->ellipseStartAngle());
            set("ellipseStopAngle", m_view->ellipseStopAngle());
        }
        break;
    }
}

void PvMainWindow::updateToolBarPages()
{
    // A page the program turns to is not the user's choice; the bars' flag tells the slots so.
    const struct { PvToolBar *bar; int page; } bars[] = {
        {m_styleToolBar, m_view->styleState()},
        {m_geometryToolBar, m_view->geometryState()},
    };
    for (const auto &entry : bars) {
        QTabWidget *tabs = entry.bar ? entry.bar->tabWidget() : nullptr;
        if (!tabs || entry.page < 0 || entry.page >= tabs->count() || entry.page == tabs->currentIndex())
            continue;
        entry.bar->setUpdating(true);
        tabs->setCurrentIndex(entry.page);
        entry.bar->setUpdating(false);
    }
    const QString unit = QStringLiteral(" [%1] ").arg(m_view->unitName());
    for (QLabel *label : qAsConst(m_geometryUnitLabels))
        label->setText(unit);
    PvPage *page = m_view->page();
    const int decimals = page ? Pv::unitDecimals(m_view->unit(), page->settings().grid.docGrid) : 1;
    for (const char *name : {"sizeX", "sizeY", "sizeWidth", "sizeHeight", "originX", "originY", "nodeX", "nodeY",
                             "nodeDeltaX", "nodeDeltaY"}) {
        if (PvDoubleSpinBox *field = m_geometryFields.value(QLatin1String(name)))
            field->setDecimals(decimals);
    }
}

void PvMainWindow::updateNodePage()
{
    const int type = m_view->selectionItemType();
    const bool polygon = type == PvItem::PolygonKind;
    const bool ellipse = type == PvItem::EllipseKind;
    const bool rounded = type == PvItem::RoundRectKind || type == PvItem::TextKind || type == PvItem::PixmapKind;
    m_showNodeDelta = polygon;
    m_showRectSize = !polygon;
    m_showCornerRadius = rounded;
    m_showArcAngles = ellipse;

    PvToolBar *page = m_geometryPages.at(Pv::GeometryNodes);
    const auto show = [this, page](const char *name, bool visible) {
        page->setWidgetVisible(m_geometryLabels.value(QLatin1String(name)), visible);
        page->setWidgetVisible(m_geometryFields.value(QLatin1String(name)), visible);
    };
    show("nodeX", true);
    show("nodeY", true);
    show("nodeDeltaX", m_showNodeDelta);
    show("nodeDeltaY", m_showNodeDelta);
    show("rectWidth", m_showRectSize);
    show("rectHeight", m_showRectSize);
    show("roundRectRadius", m_showCornerRadius);
    show("ellipseStopAngle", m_showArcAngles);
    show("ellipseStartAngle", m_showArcAngles);
    page->setWidgetVisible(m_nodeDegreeLabel, m_showArcAngles);
    page->setWidgetVisible(m_geometryUnitLabels.at(2), true);
    if (!m_nodeGroupSeparators.isEmpty())
        PvToolBar::setActionVisible(m_nodeGroupSeparators.at(0), m_showArcAngles);
    for (int i = 1; i < m_nodeGroupSeparators.size(); ++i)
        PvToolBar::setActionVisible(m_nodeGroupSeparators.at(i), m_showNodeDelta);
    for (const char *key : {"nodeAdd", "nodeDelete", "nodeJoin", "nodeJoinLine", "nodeBreak", "nodeBreakLine",
                            "nodeToCurve", "nodeToLine", "nodeCurveCusp", "nodeCurveSmooth", "nodeCurveSymetric",
                            "nodeMerge", "nodeResolve"})
        m_geometryActions.value(QLatin1String(key))->setVisible(m_showNodeDelta);
    m_geometryActions.value(QStringLiteral("nodeConvertToPath"))->setVisible(!m_showNodeDelta);
}

void PvMainWindow::updatePenControls()
{
    PvDocument *document = m_view->document();
    PvToolBar *page = m_stylePages.at(Pv::StylePen);
    page->setEnabled(document && document->isEditable());
    const QList<QWidget *> others = {m_penWidthBox,       m_penColorBox, m_penBkColorBox, m_penTransparencyBox,
                                     m_penCapBox,         m_penJoinBox,  m_penAntialiasingBox};
    if (!m_view->penDefined()) {
        page->setWidgetVisible(m_penStyleBox, false);
        for (QWidget *box : others)
            page->setWidgetVisible(box, false);
    } else {
        page->setWidgetVisible(m_penStyleBox, true);
        const int style = m_penStyleBox->dataAtOr(m_penStyleBox->currentIndex(), 0);
        if (style >= PvPen::UndefinedStyle && style <= PvPen::DashDotDotLine) {
            const bool line = style != PvPen::NoLine;
            const bool background = style == PvPen::UndefinedStyle ? m_view->currentPen().hasBackground()
                                                                   : style > PvPen::SolidLine;
            for (QWidget *box : others)
                page->setWidgetVisible(box, box == m_penBkColorBox ? background : line);
        }
    }
    if (m_styleToolBar->isFloating())
        m_styleToolBar->adjustSize();
}

void PvMainWindow::updateBrushControls()
{
    PvDocument *document = m_view->document();
    PvToolBar *page = m_stylePages.at(Pv::StyleBrush);
    page->setEnabled(document && document->isEditable());
    const QList<QWidget *> others = {
        m_brushPatternBox,        m_brushGradientDirectionBox, m_brushGradientBox,          m_brushTextureBox,
        m_brushColorBox,          m_brushPatternColorBox,      m_brushPatternBkColorBox,    m_brushGradientColorsBox,
        m_brushGradientColor1Box, m_brushGradientLightnessBox, m_brushGradientColor2Box,    m_brushTransparencyBox};
    if (!m_view->brushDefined()) {
        page->setWidgetVisible(m_brushStyleBox, false);
        for (QWidget *box : others)
            page->setWidgetVisible(box, false);
    } else {
        page->setWidgetVisible(m_brushStyleBox, true);
        const int style = m_brushStyleBox->dataAtOr(m_brushStyleBox->currentIndex(), 0);
        QList<QWidget *> shown;
        switch (style) {
        case PvBrush::UndefinedFill:
        case PvBrush::SolidFill:
            shown = {m_brushColorBox, m_brushTransparencyBox};
            break;
        case PvBrush::PatternFill:
            shown = {m_brushPatternBox, m_brushPatternColorBox, m_brushPatternBkColorBox, m_brushTransparencyBox};
            break;
        case PvBrush::GradientFill:
            shown = {m_brushGradientBox, m_brushGradientDirectionBox, m_brushGradientColorsBox,
                     m_brushGradientColor1Box, m_brushTransparencyBox,
                     m_brushGradientColorsBox->currentIndex() == 0 ? static_cast<QWidget *>(m_brushGradientLightnessBox)
                                                                  : m_brushGradientColor2Box};
            break;
        case PvBrush::TextureFill:
            shown = {m_brushTextureBox, m_brushTransparencyBox};
            break;
        default:
            break;
        }
        if (style >= PvBrush::UndefinedFill && style <= PvBrush::TextureFill) {
            if (style == PvBrush::GradientFill) {
                page->setWidgetVisible(m_brushGradientDirectionBox, true);
                m_brushGradientBox->setDirection(m_brushGradientDirectionBox->currentIndex() + 1);
            }
            for (QWidget *box : others)
                page->setWidgetVisible(box, shown.contains(box));
        }
    }
    if (m_styleToolBar->isFloating())
        m_styleToolBar->adjustSize();
}

void PvMainWindow::updatePen()
{
    if (!PvApplication::started)
        return;
    PvToolBar *page = m_stylePages.at(Pv::StylePen);
    page->setUpdatesEnabled(false);
    const PvPen &pen = m_view->currentPen();
    if (pen.style == PvPen::NoLine && m_penStyleBox->dataAt(0) != PvPen::NoLine)
        m_penStyleBox->insertStyle(0, PvPen::NoLine);
    m_penStyleBox->setCurrentData(pen.style);
    m_penWidthBox->setCurrentRealData(pen.width);
    m_penColorBox->setColor(pen.color);
    m_penBkColorBox->setColor(pen.bkColor);
    m_penTransparencyBox->setCurrentNearestData(pen.color.alpha());
    m_penCapBox->setCurrentData(pen.cap);
    m_penJoinBox->setCurrentData(pen.join);
    m_penAntialiasingBox->setCurrentData(pen.antialiasing);
    updatePenControls();
    page->setUpdatesEnabled(true);
}

void PvMainWindow::updateBrush()
{
    if (!PvApplication::started)
        return;
    PvToolBar *page = m_stylePages.at(Pv::StyleBrush);
    page->setUpdatesEnabled(false);
    const PvBrush &brush = m_view->currentBrush();
    m_brushStyleBox->setBrushStyle(brush.style);
    m_brushPatternBox->setCurrentData(brush.pattern);
    const int direction = brush.gradientDirection();
    m_brushGradientDirectionBox->setCurrentIndex(direction - 1);
    m_brushGradientBox->setDirection(direction);
    m_brushGradientBox->setCurrentData(brush.gradient);
    m_brushTextureBox->setCurrentData(brush.texture);
    switch (brush.style) {
    case PvBrush::UndefinedFill:
    case PvBrush::SolidFill:
        m_brushColorBox->setColor(brush.color);
        break;
    case PvBrush::PatternFill:
        m_brushPatternColorBox->setColor(brush.color);
        m_brushPatternBkColorBox->setColor(brush.bkColor);
        break;
    case PvBrush::GradientFill:
        m_brushGradientColor1Box->setColor(brush.color);
        if (brush.isSingleColor()) {
            m_brushGradientColorsBox->setCurrentIndex(0);
            m_brushGradientLightnessBox->setColor(brush.bkColor);
        } else {
            m_brushGradientColorsBox->setCurrentIndex(1);
            m_brushGradientColor2Box->setColor(brush.bkColor);
        }
        break;
    default:
        break;
    }
    m_brushTransparencyBox->setCurrentNearestData(brush.color.alpha());
    updateBrushControls();
    page->setUpdatesEnabled(true);
}

void PvMainWindow::updateFont()
{
    if (!PvApplication::started)
        return;
    PvToolBar *page = m_stylePages.at(Pv::StyleFont);
    page->setUpdatesEnabled(false);
    const PvFont &font = m_view->currentFont();
    m_fontFamilyBox->setCurrentFamily(font.family);
    const int pixels = qRound(double(font.pixelSize));
    m_fontSizeBox->setSize(qRound(pixels * 72.0 / 96.0));
    m_fontColorBox->setColor(font.foreground);
    m_fontBackgroundBox->setColor(font.background);
    // A flag the selected texts do not share is off and carries -1.
    const auto showFlag = [](PvAction *action, quint8 flag) {
        const int value = flag == PvFont::undefinedFlag ? -1 : int(flag);
        action->setData(value);
        action->setChecked(value == 1);
    };
    showFlag(m_fontBold, font.bold);
    showFlag(m_fontItalic, font.italic);
    showFlag(m_fontUnderline, font.underline);
    m_fontNarrow->setData(font.stretch);
    m_fontNarrow->setChecked(font.stretch > 0 && font.stretch != 100);
    showFlag(m_fontFixedSize, font.fixedSize);
    const bool fixed = m_fontFixedSize->isChecked();
    m_hAlignButton->setEnabled(fixed);
    m_vAlignButton->setEnabled(fixed);
    const QHash<int, PvAction *> hAligns = {{Qt::AlignLeft, m_fontLeft}, {Qt::AlignRight, m_fontRight},
                                            {Qt::AlignHCenter, m_fontHCenter}, {Qt::AlignJustify, m_fontJustify}};
    const QHash<int, PvAction *> vAligns = {{Qt::AlignTop, m_fontTop}, {Qt::AlignBottom, m_fontBottom},
                                            {Qt::AlignVCenter, m_fontVCenter}};
    const QHash<int, PvAction *> scripts = {{QTextCharFormat::AlignNormal, m_fontNormalScript},
                                            {QTextCharFormat::AlignSuperScript, m_fontSuperScript},
                                            {QTextCharFormat::AlignSubScript, m_fontSubScript}};
    setCurFontHAlign(hAligns.value(font.hAlign));
    setCurFontVAlign(vAligns.value(font.vAlign));
    setCurFontScript(scripts.value(font.verticalAlign));
    m_textCharMap->setEnabled(m_view->textEditItem() != nullptr);
    page->setUpdatesEnabled(true);
}

// The commands below are carried out with the window's other work; until then they do nothing.

void PvMainWindow::viewModified()
{
    // The refresh brings the geometry fields along.
    updateUi();
}

void PvMainWindow::viewChanged()
{
}

void PvMainWindow::updateStyle(Pv::StyleState)
{
}

void PvMainWindow::updateSelectionSize(bool selectionChanged, QPoint *pos)
{
    if (selectionChanged) {
        m_horizontalRuler->updateSelection();
        m_verticalRuler->updateSelection();
        updateGeometryToolBar();
    } else {
        m_horizontalRuler->setCursorPos(pos ? pos->x() : -1);
        m_verticalRuler->setCursorPos(pos ? pos->y() : -1);
    }
}

void PvMainWindow::updateScale()
{
    for (PvRuler *ruler : {m_horizontalRuler, m_verticalRuler}) {
        ruler->computeSelectionMarks();
        ruler->update();
    }
}

void PvMainWindow::updateUndoRedo()
{
}

void PvMainWindow::updateEditMode()
{
}

void PvMainWindow::showContextNodeMenu()
{
}

void PvMainWindow::showContextItemMenu()
{
}

void PvMainWindow::showContextEditMenu()
{
}

void PvMainWindow::showContextGuideLineMenu()
{
}

void PvMainWindow::showContextDefaultMenu(Pv::PageArea)
{
}

void PvMainWindow::guideLineProperties(PvGuideLine *guideLine)
{
}

void PvMainWindow::pageProperties(Pv::PageArea)
{
}

void PvMainWindow::showContextRulerCornerMenu()
{
    if (!m_unitMenu || !m_unitMenu->isEnabled())
        return;
    // The unit menu's own actions, so their check marks and enabled states are the real ones.
    QMenu menu;
    menu.addActions(m_unitMenu->actions());
    connect(&menu, SIGNAL(hovered(QAction *)), this, SLOT(showContextMenuMessage(QAction *)));
    menu.exec(QCursor::pos());
}

void PvMainWindow::showContextPageMenu()
{
}

void PvMainWindow::layerToggleLocked()
{
}

void PvMainWindow::layerToggleVisible()
{
}

void PvMainWindow::layerTogglePrintable()
{
}

void PvMainWindow::showContextLayerMenu()
{
}

void PvMainWindow::updateFileSystem(QString)
{
}

void PvMainWindow::updatePasteAction()
{
}

void PvMainWindow::templateNew()
{
}

void PvMainWindow::templateNewMore()
{
}

void PvMainWindow::fileOpen()
{
}

void PvMainWindow::fileSave()
{
}

void PvMainWindow::fileSaveAs()
{
}

void PvMainWindow::fileExport()
{
}

void PvMainWindow::fileEncrypt()
{
}

void PvMainWindow::fileDecrypt()
{
}

void PvMainWindow::recentOpen()
{
}

void PvMainWindow::recentClear()
{
}

void PvMainWindow::filePrint()
{
}

void PvMainWindow::filePrintPreview()
{
}

void PvMainWindow::fileProperties()
{
}

void PvMainWindow::editUndo()
{
}

void PvMainWindow::editRedo()
{
}

void PvMainWindow::editCopy()
{
}

void PvMainWindow::editPaste()
{
}

void PvMainWindow::editCut()
{
}

void PvMainWindow::editDelete()
{
}

void PvMainWindow::editSelectAll()
{
}

void PvMainWindow::editDuplicate()
{
}

void PvMainWindow::editItemProperties()
{
}

void PvMainWindow::snapToNode(bool)
{
}

void PvMainWindow::snapToIntersection(bool)
{
}

void PvMainWindow::snapToPath(bool)
{
}

void PvMainWindow::snapToCenter(bool)
{
}

void PvMainWindow::snapToBoundingNode(bool)
{
}

void PvMainWindow::snapToBoundingRect(bool)
{
}

void PvMainWindow::snapToGuide(bool)
{
}

void PvMainWindow::snapToGrid(bool)
{
}

void PvMainWindow::gridFullDensity()
{
}

void PvMainWindow::gridHalfDensity()
{
}

void PvMainWindow::gridQuarterDensity()
{
}

void PvMainWindow::gridVisible(bool)
{
}

void PvMainWindow::snapEnabled(bool)
{
}

void PvMainWindow::viewToolRotate(bool)
{
}

void PvMainWindow::viewToolShear(bool)
{
}

void PvMainWindow::viewToolTransRect(bool)
{
}

void PvMainWindow::viewShowOutline(bool)
{
}

void PvMainWindow::viewGridProperties()
{
}

void PvMainWindow::viewSnapToProperties()
{
}

void PvMainWindow::guideLineMenu()
{
}

void PvMainWindow::viewShowRuler(bool on)
{
    m_showRuler = on;
    const PvEncryption *encryption = m_document ? &m_document->encryption() : nullptr;
    const bool hidden = encryption && encryption->isEncrypted() && (encryption->prohibit() & PvEncryption::View);
    for (PvRuler *ruler : {m_cornerRuler, m_horizontalRuler, m_verticalRuler})
        ruler->setVisible(on && !hidden);
}

void PvMainWindow::viewShowLibrary(bool on)
{
    if (on) {
        PvDocument *library = m_library->document();
        if (!library || library->count() == 0 || (library->count() == 1 && library->pageAt(0)->isDefault()))
            m_library->restoreLibrary();
    }
    m_library->setVisible(on);
}

void PvMainWindow::viewShowHinting(bool)
{
}

void PvMainWindow::viewStandardDesktop()
{
}

void PvMainWindow::viewMinimalDesktop()
{
}

void PvMainWindow::viewMaximalDesktop()
{
}

void PvMainWindow::viewUserDesktop()
{
}

void PvMainWindow::viewSaveUserDesktop()
{
}

void PvMainWindow::viewBkImageProperties()
{
}

void PvMainWindow::viewAutoUpdate(bool)
{
}

void PvMainWindow::layerAdd()
{
}

void PvMainWindow::layerInsert()
{
}

void PvMainWindow::layerDelete()
{
}

void PvMainWindow::layersOrder()
{
}

void PvMainWindow::layersMoveSelection()
{
}

void PvMainWindow::layerProperties()
{
}

void PvMainWindow::pageAdd()
{
}

void PvMainWindow::pageInsert()
{
}

void PvMainWindow::pageDelete()
{
}

void PvMainWindow::pagesOrder()
{
}

void PvMainWindow::pageProperties()
{
}

void PvMainWindow::paperProperties()
{
}

void PvMainWindow::headerProperties()
{
}

void PvMainWindow::footerProperties()
{
}

void PvMainWindow::frameProperties()
{
}

void PvMainWindow::extrasOptions()
{
}

void PvMainWindow::helpContext()
{
}

void PvMainWindow::helpAbout()
{
}

void PvMainWindow::helpCheckUpdate()
{
}

void PvMainWindow::autoCheckUpdate()
{
}

void PvMainWindow::zoomComboChanged()
{
}

void PvMainWindow::zoomComboHighlighted(Pv::ZoomState, QString zoomFactor)
{
    statusBar()->showMessage(zoomFactor);
}

void PvMainWindow::guideLineAdd()
{
}

void PvMainWindow::guideLineDelete()
{
}

void PvMainWindow::viewGuideLinesDeleteAll()
{
}

void PvMainWindow::guideLineProperties()
{
}

void PvMainWindow::viewGuideLinesSetVisible(bool)
{
}
