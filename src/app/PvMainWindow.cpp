#include "PvMainWindow.h"

#include "KvSplashScreen.h"
#include "KvStatusBar.h"
#include "PvAction.h"
#include "PvApplication.h"
#include "PvColor.h"
#include "PvDocument.h"
#include "PvFolders.h"
#include "PvGuideLine.h"
#include "PvIcons.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvLibrary.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvRuler.h"
#include "PvSettings.h"
#include "PvToolBar.h"
#include "PvUnitPropertiesCommand.h"
#include "PvUserOptions.h"
#include "PvViewLibrary.h"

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
        icon.addPixmap(Pv::iconPixmap(on + QStringLiteral("16")), QIcon::Normal, QIcon::On);
        icon.addPixmap(Pv::iconPixmap(off + QStringLiteral("16")), QIcon::Normal, QIcon::Off);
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

    // A plain editable box of zoom percentages stands in for the zoom box of the property
    // controls until they exist.
    m_zoomComboBox = new QComboBox(this);
    m_zoomComboBox->setEditable(true);
    m_zoomComboBox->setFocusPolicy(Qt::ClickFocus);
    m_zoomComboBox->setToolTip(tr("Zoomfaktor einstellen"));
    m_zoomComboBox->setStatusTip(tr("Zoomfaktor über Tastatur einstellen"));
    for (int percent : {25, 50, 75, 100, 150, 200, 400, 800})
        m_zoomComboBox->addItem(QStringLiteral("%1%").arg(percent));
    m_zoomComboBox->setCurrentIndex(-1);
    connect(m_zoomComboBox, SIGNAL(activated(int)), this, SLOT(zoomComboChanged()));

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
    // The pen, brush and font boxes fill this bar once the property controls exist.
    m_styleToolBar = newToolBar(tr("Stil"), QStringLiteral("Style"), Qt::TopToolBarArea | Qt::BottomToolBarArea,
                                Qt::TopToolBarArea);
    PvToolBar *penPage = m_styleToolBar->addTab(Pv::icon(QStringLiteral("lineStyle16")), tr("Linie"),
                                                tr("Linienattribute der ausgewählten Elemente ändern"));
    PvToolBar *brushPage = m_styleToolBar->addTab(Pv::icon(QStringLiteral("fillStyle16")), tr("Fläche"),
                                                  tr("Füllattribute der ausgewählten Elemente ändern"));
    PvToolBar *fontPage = m_styleToolBar->addTab(Pv::icon(QStringLiteral("fontStyle16")), tr("Schrift"),
                                                 tr("Schriftattribute der ausgewählten Elemente ändern"));
    m_styleToolBar->tabWidget()->setMinimumWidth(400);

    // Plain combo boxes stand in for the pen, brush and font boxes until those exist; each page
    // starts with a 4-pixel spacer and puts a 2-pixel spacer before every further box.
    auto addBox = [](PvToolBar *page, const QString &toolTip, bool spacer) {
        auto *box = new QComboBox(page);
        box->setFocusPolicy(Qt::NoFocus);
        box->setToolTip(toolTip);
        page->addLabel(spacer ? 2 : 4);
        page->widgetActionHash(box, page->addWidget(box));
        return box;
    };
    const QStringList penTips = {tr("Linienstil"),    tr("Linienstärke"),        tr("Linienfarbe"),
                                 tr("Linienhintergrundfarbe"), tr("Linientransparenz"), tr("Linienenden"),
                                 tr("Linienverbindung"), tr("Kantenglättung")};
    for (int i = 0; i < penTips.size(); ++i) {
        QComboBox *box = addBox(penPage, penTips.at(i), i > 0);
        if (i == 0)
            box->setContentsMargins(4, 0, 4, 0);
    }
    const QStringList brushTips = {tr("Flächentyp"),    tr("Schraffurtyp"),        tr("Farbverlaufrichtung"),
                                   tr("Farbverlauftyp"), tr("Texturtyp"),          tr("Flächenfarbe"),
                                   tr("Schraffurfarbe"), tr("Schraffurhintergrundfarbe"), tr("Anzahl Farben"),
                                   tr("Farbverlauf 1. Farbe"), tr("Helligkeit der 2. Farbe"),
                                   tr("Farbverlauf 2. Farbe"), tr("Flächentransparenz")};
    for (int i = 0; i < brushTips.size(); ++i) {
        QComboBox *box = addBox(brushPage, brushTips.at(i), i > 0);
        if (i == 0) {
            box->addItem(tr("Keine"), 1);
        } else if (i == 2) {
            const QStringList directions = {tr("Horizontal"), tr("Vertikal"), tr("VDiagonal"),
                                            tr("RDiagonal"),  tr("Radial"),   tr("Konisch")};
            for (int d = 0; d < directions.size(); ++d)
                box->addItem(directions.at(d), d + 1);
        } else if (i == 8) {
            box->addItem(tr("Eine Farbe"), 1);
            box->addItem(tr("Zwei Farben"), 2);
        }
    }
    QComboBox *family = addBox(fontPage, tr("Schriftart"), false);
    family->setFocusPolicy(Qt::ClickFocus);
    QComboBox *size = addBox(fontPage, tr("Schriftgrad"), true);
    size->setFocusPolicy(Qt::ClickFocus);
    addBox(fontPage, tr("Schriftfarbe"), true);
    // The background box follows the colour box with no spacer between them.
    auto *background = new QComboBox(fontPage);
    background->setFocusPolicy(Qt::NoFocus);
    background->setToolTip(tr("Schrifthintergrundfarbe"));
    fontPage->widgetActionHash(background, fontPage->addWidget(background));
}

void PvMainWindow::createGeometryToolBar()
{
    // The bar shares its key in the saved state with the Style bar; the position and size fields
    // fill it once the property controls exist.
    m_geometryToolBar = newToolBar(tr("Geometrie"), QStringLiteral("Style"),
                                   Qt::TopToolBarArea | Qt::BottomToolBarArea, Qt::TopToolBarArea);
    connect(m_geometryToolBar, &PvToolBar::doubleClicked, this, &PvMainWindow::toggleGeometryLocked);

    m_geometryPages = {
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryPosSize16")), tr("Position / Größe"),
                                  tr("Position und Größe der ausgewählten Elemente ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryAngle16")), tr("Winkel"),
                                  tr("Winkel der ausgewählten Elemente ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryOrigin16")), tr("Ursprung"),
                                  tr("Ursprung der ausgewählten Elemente ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryTransform16")), tr("Transformation"),
                                  tr("Transformation des ausgewählten Elementes ändern")),
        m_geometryToolBar->addTab(Pv::icon(QStringLiteral("geometryNode16")), tr("Knoten / Geometrie"),
                                  tr("Position und Eigenschaften der ausgewählten Knoten ändern")),
    };

    m_geometryLock = new QToolButton(this);
    m_geometryLock->setIcon(Pv::icon(QStringLiteral("locked")));
    m_geometryLock->setIconSize(QSize(16, 16));
    m_geometryLock->setCheckable(true);
    m_geometryLock->setAutoRaise(true);
    m_geometryLock->setToolTip(tr("'Geometrie' - Werkzeugleiste verriegeln"));
    m_geometryToolBar->tabWidget()->setCornerWidget(m_geometryLock, Qt::TopRightCorner);

    // Plain spin boxes stand in for the property number fields until those exist; the node page's
    // fields carry the mixed-value flag read by setFieldMixedValue.
    struct Field {
        int page;
        const char *name;
        QString label;
        QString toolTip;
        double minimum, maximum;
        int decimals;
        double step;
    };
    const QList<Field> fields = {
        {0, "sizeX", tr("  X:"), tr("X-Position"), -9999, 9999, 2, 1},
        {0, "sizeY", tr("  Y:"), tr("Y-Position"), -9999, 9999, 2, 1},
        {0, "sizeWidth", tr("  Breite:"), tr("Breite des umschließenden Rechtecks"), 0, 9999, 2, 1},
        {0, "sizeHeight", tr("  Höhe:"), tr("Höhe des umschließenden Rechtecks"), 0, 9999, 2, 1},
        {0, "sizeFactor", QString(), tr("Faktor für vergrößern/verkleinern"), 1, 10, 2, 0.05},
        {1, "angle", tr("  Winkel:"), tr("Winkel der ausgewählten Elemente"), -360, 360, 1, 1},
        {1, "rotateStep", QString(), tr("Winkel für links/rechts drehen"), 1, 90, 1, 1},
        {2, "originX", tr("  X:"), tr("X - Bezugspunkt der ausgewählten Elemente"), -9999, 9999, 2, 1},
        {2, "originY", tr("  Y:"), tr("Y - Bezugspunkt der ausgewählten Elemente"), -9999, 9999, 2, 1},
        {3, "scaleX", tr("  Horizontale\n  Skalierung:"), tr("Horizontaler Skalierungsfaktor"), -999, 999, 5, 0.1},
        {3, "shearY", tr("  Vertikale\n  Scherung:"), tr("Vertikaler Scherungsfaktor"), -999, 999, 5, 0.1},
        {3, "shearX", tr("  Horizontale\n  Scherung:"), tr("Horizontaler Scherungsfaktor"), -999, 999, 5, 0.1},
        {3, "scaleY", tr("  Vertikale\n  Skalierung:"), tr("Vertikaler Skalierungsfaktor"), -999, 999, 5, 0.1},
        {4, "nodeX", tr("  X:"), tr("X - Position der ausgewählten Knoten"), -999, 9999, 2, 1},
        {4, "nodeY", tr("  Y:"), tr("Y - Position der ausgewählten Knoten"), -999, 9999, 2, 1},
        {4, "nodeDeltaX", tr("  dX:"),
         tr("Delta - X des ausgewählten Knotens zum Vorgängerknoten,\noder zweitem ausgewählten Knoten"), -9999, 9999,
         2, 1},
        {4, "nodeDeltaY", tr("  dY:"),
         tr("Delta - Y des ausgewählten Knotens zum Vorgängerknoten,\noder zweitem ausgewählten Knoten"), -9999, 9999,
         2, 1},
        {4, "rectWidth", tr("  Breite:"), tr("Breite der ausgewählten Rechtecke"), 0, 9999, 2, 1},
        {4, "rectHeight", tr("  Höhe:"), tr("Höhe der ausgewählten Rechtecke"), 0, 9999, 2, 1},
        {4, "roundRectRadius", tr("  Eckenradius:"), tr("Eckenradius der ausgewählten Rechtecke"), 0, 9999, 2, 1},
        // The field labelled with the start angle carries the arc's stop angle, and the other way round.
        {4, "ellipseStopAngle", tr("  Anfangswinkel:"), tr("Anfangswinkel der ausgewählten Kreis-/Ellipsebögen"),
         -360, 360, 2, 1},
        {4, "ellipseStartAngle", tr("  Endwinkel:"), tr("Endwinkel der ausgewählten Kreis-/Ellipsebögen"), -360, 360,
         2, 1},
    };
    for (const Field &field : fields) {
        PvToolBar *page = m_geometryPages.at(field.page);
        auto *box = new QDoubleSpinBox(page);
        box->setObjectName(QString::fromLatin1(field.name));
        box->setDecimals(field.decimals);
        box->setSingleStep(field.step);
        box->setRange(field.minimum, field.maximum);
        box->setToolTip(field.toolTip);
        box->setProperty("mixedValue", field.page == 4);
        m_geometryFields.insert(box->objectName(), box);
    }
    setFieldMixedValue(m_geometryFields.value(QStringLiteral("sizeFactor")), 1.25);
    setFieldMixedValue(m_geometryFields.value(QStringLiteral("rotateStep")), 5);

    const QList<const char *> order = {"sizeX",      "sizeY",      "sizeWidth",       "sizeHeight", "sizeFactor",
                                       "angle",      "rotateStep", "originX",         "originY",    "scaleX",
                                       "scaleY",     "shearX",     "shearY",          "nodeX",      "nodeY",
                                       "nodeDeltaX", "nodeDeltaY", "rectWidth",       "rectHeight", "roundRectRadius",
                                       "ellipseStopAngle",         "ellipseStartAngle"};
    for (const char *name : order) {
        const auto it = std::find_if(fields.cbegin(), fields.cend(),
                                     [name](const Field &field) { return qstrcmp(field.name, name) == 0; });
        PvToolBar *page = m_geometryPages.at(it->page);
        QDoubleSpinBox *box = m_geometryFields.value(QString::fromLatin1(name));
        if (!it->label.isEmpty()) {
            auto *label = new QLabel(it->label, page);
            label->setToolTip(it->toolTip);
            label->setContentsMargins(0, 2, 0, 0);
            page->widgetActionHash(label, page->addWidget(label));
        }
        page->widgetActionHash(box, page->addWidget(box));
    }
}

void PvMainWindow::toggleGeometryLocked()
{
    m_geometryLock->toggle();
}

void PvMainWindow::setFieldMixedValue(QDoubleSpinBox *field, double value)
{
    if (!field)
        return;
    const bool mixed = field->property("mixedValue").toBool() && value == 0.000123;
    field->setValue(mixed ? 0.0 : value);
    if (field->property("mixedValue").toBool())
        field->setEnabled(!mixed);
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
}

void PvMainWindow::updateSelection()
{
    m_horizontalRuler->updateSelection();
    m_verticalRuler->updateSelection();
}

void PvMainWindow::updateTool(Pv::ToolState tool)
{
    m_view->setTool(tool);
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
    const Qt::ToolButtonStyle style = m_viewToolIconText->isChecked() ? Qt::ToolButtonTextUnderIcon
                                                                      : Qt::ToolButtonIconOnly;
    QFont font = QApplication::font();
    if (m_viewToolSmallIconText->isChecked())
        font.setPointSizeF(font.pointSizeF() * 0.8);
    for (PvToolBar *bar : qAsConst(m_toolBars)) {
        bar->setIconSize(m_toolBarIconSize);
        bar->setToolButtonStyle(style);
        bar->setFont(font);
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

// The commands below are carried out with the window's other work; until then they do nothing.

void PvMainWindow::viewModified()
{
}

void PvMainWindow::viewChanged()
{
}

void PvMainWindow::updatePen()
{
}

void PvMainWindow::updateBrush()
{
}

void PvMainWindow::updateFont()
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
