/*
 * Builds the main window around the edit view and brings it into service in two stages. The
 * constructor creates the widgets, actions, bars and menus and reads the settings; setup then runs
 * from the event loop, restores the tool bars, takes up the host link or opens a document, and
 * sets PvApplication::started. Most signals of the view arrive queued, so the window's updates run
 * after the view has finished its own handler. Work that can wait for a visible page, namely the
 * clipboard check and the font previews, is started by the first paint that eventFilter sees.
 */
#include "PvMainWindow.h"

#include "KvSplashScreen.h"
#include "KvMessageBox.h"
#include "KvStatusBar.h"
#include "Logger.h"
#include "PathInformationDialog.h"
#include "PvAction.h"
#include "PvApplication.h"
#include "PvColor.h"
#include "PvComboBox.h"
#include "PvDocument.h"
#include "PvFolders.h"
#include "PvFontComboBox.h"
#include "PvGuideLine.h"
#include "PvHostLibrary.h"
#include "PvHostServer.h"
#include "PvIcons.h"
#include "PvLibrary.h"
#include "PvOnOffToolButton.h"
#include "PvProcessValues.h"
#include "PvRuler.h"
#include "PvSettings.h"
#include "PvToolBar.h"
#include "PvUserOptions.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QUrl>
#include <QComboBox>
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

PvMainWindow::PvMainWindow()
{
    // A queued connection copies its arguments by their registered type name, and connect refuses
    // one whose type is unknown. These calls therefore have to come before createCentralWidget
    // makes the connections.
    qRegisterMetaType<Pv::ToolState>("Pv::ToolState");
    qRegisterMetaType<Pv::StyleState>("Pv::StyleState");
    qRegisterMetaType<Pv::GeometryState>("Pv::GeometryState");
    qRegisterMetaType<Pv::PageArea>("Pv::PageArea");
    // The edit view passes the address of its own stored position, still valid when the queued
    // slot runs.
    qRegisterMetaType<QPoint *>("QPoint*");
    qRegisterMetaType<PvGuideLine *>("PvGuideLine*");

    // The picture is read only when a splash is shown: decoding it costs a start without one.
    const QPixmap splashPicture = Pv::showSplash ? Pv::imagePixmap(QStringLiteral("splash")) : QPixmap();
    if (!splashPicture.isNull()) {
        PvSettings settings;
        const QPoint stored = settings.value(QStringLiteral("MainWindow/Pos"), QPoint(100, 100)).toPoint();
        // The splash goes to the screen that holds the stored position. screenAt gives null when
        // no screen covers that point, for example after a monitor was removed, and then the
        // primary screen is used.
        QScreen *screen = QGuiApplication::screenAt(stored);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const auto font = [](int points) { return scaledFont(points); };
        QMap<int, KvSplashScreen::MessageLayout> layouts;
        layouts.insert(0, {-15, 2, font(8), QColor(0, 70, 142), int(Qt::AlignRight | Qt::AlignTop)});
        layouts.insert(1, {-15, -8, font(6), QColor(48, 48, 48), int(Qt::AlignRight | Qt::AlignBottom)});
        layouts.insert(2, {15, -8, font(6), QColor(48, 48, 48), int(Qt::AlignLeft | Qt::AlignBottom)});
        m_splash = new KvSplashScreen(splashPicture, screen ? screen->geometry() : QRect(), layouts);
        // The time counts from the splash's construction, so the start-up work is included: if
        // setup deletes it after 1500 ms the destructor waits about 500 ms more, and after 2000 ms
        // it does not wait at all.
        m_splash->minimumVisibleTime = 2000;
        m_splash->show();
        m_splash->showMessage(0, QObject::tr("Initialisiere Schriften..."));
        m_splash->showMessage(1, QStringLiteral("%1 %2").arg(QObject::tr("Version"), versionText()));
        m_splash->showMessage(2, QObject::tr("Copyright © %1 Dolvo Kesk").arg(PvApplication::copyrightYear()));
    }
    // The family lists fill the style bar's box; their previews wait for the first painted page.
    PvFontComboBox::fillFontLists();
    if (m_splash)
        m_splash->showMessage(0, QObject::tr("Initialisiere Benutzeroberfläche..."));
    PvColor::initColorTable();

    // Later steps build on earlier ones. createDesktops, for one, hides and shows the bars from
    // createToolBars and saves a layout that includes the library dock from createCentralWidget.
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
    // Scheduled after processEvents, not before it, so that setup cannot run inside the
    // constructor; it comes with the next round of the event loop.
    QTimer::singleShot(0, this, &PvMainWindow::setup);
}

PvMainWindow::~PvMainWindow()
{
    // From here on no signal of the window's widgets may reach a slot: hiding the window and
    // deleting its widgets move the focus, and a geometry field that loses it would apply its
    // value to a view that is already gone.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    if (m_heldHostMessageTimer)
        m_heldHostMessageTimer->stop();
    // The process is asked to end and gets up to three seconds for it. Deleting a QProcess that
    // still runs kills it, so nothing is left behind in either case.
    if (m_helpProcess) {
        if (m_helpProcess->state() != QProcess::NotRunning) {
            m_helpProcess->terminate();
            m_helpProcess->waitForFinished(3000);
        }
        delete m_helpProcess;
        m_helpProcess = nullptr;
    }
    // A window deleted without being closed still holds the host's item and its server.
    if (m_hostServer)
        releaseHost();
    // The new instance appends to the same log file; this one lets go of it first. A message
    // after this opens the file again.
    close_log_file();
    // The new instance gets no arguments, so it does not reopen the current file by way of the
    // command line. It starts only after the host link and the log file have been let go.
    if (Pv::restartPending)
        QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList());
    // Normally setup has already deleted the splash and this is null; it is still there when the
    // window goes before setup has run.
    delete m_splash;
    m_splash = nullptr;
    // The buttons that use the style go with the central widget first.
    delete m_central;
    m_central = nullptr;
    // View, document and rulers are children of the central widget and died with it. The pointers
    // are cleared because currentPage and toolAction test m_view and could still be called while
    // the rest of the window is taken down.
    m_view = nullptr;
    m_document = nullptr;
    m_cornerRuler = m_horizontalRuler = m_verticalRuler = nullptr;
    // QWidget::setStyle does not take ownership of a style, so the window deletes it, and only
    // after the widgets that draw with it.
    delete m_fusionStyle;
    m_fusionStyle = nullptr;
}

PvPage *PvMainWindow::currentPage() const
{
    return m_view ? m_view->page() : nullptr;
}

QByteArray PvMainWindow::desktop(Desktop which) const
{
    // There is no default label, so a compiler can warn when Desktop gains a value that is not
    // handled here. A value outside the enum gets the empty array below.
    switch (which) {
    case StandardDesktop: return m_standardDesktop;
    case MinimalDesktop: return m_minimalDesktop;
    case MaximalDesktop: return m_maximalDesktop;
    case UserDesktop: return m_userDesktop;
    }
    return QByteArray();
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
    // A version "2.5.1" is shown as "2.5", while one without a dot, such as "7", is returned as it
    // is.
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    if (parts.size() < 2)
        return QCoreApplication::applicationVersion();
    return QStringLiteral("%1.%2").arg(parts.at(0), parts.at(1));
}

// Works in the order the parts need each other: the view comes first, because the rulers take it
// as an argument and its scroll bar sets the height of the small controls. The rulers, selectors
// and buttons follow, then the grid that holds them, the library dock and the folder watcher. With
// a host link the page controls are left out, so the page buttons are null further down.
void PvMainWindow::createCentralWidget()
{
    m_central = new QWidget(this);
    m_document = new PvDocument(m_central);
    m_view = new PvViewEdit(m_central);

    // Queued slots run after the view has returned from the handler that emitted, so a slot that
    // opens a menu or dialog does not hold up the view in the middle of a mouse event. The SIGNAL
    // and SLOT strings are matched at run time: a wrong signature still compiles and only gives a
    // warning in the log.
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
    // Unlike its neighbours this connection is not queued, so the slot runs inside the view's
    // emit; the same holds for editPageProperties below.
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
    // Direct, like the other drag signals of the rulers, so the guide line exists before the first
    // moveDrag asks the view to move it.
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

    // The controls share a row with the horizontal scroll bar, so its height h becomes the side of
    // each button and the height of the selectors.
    const int h = m_view->horizontalScrollBar()->sizeHint().height();
    QFont selectorFont = QApplication::font();
    {
        QFontMetrics metrics(selectorFont);
        // The text must fit into h with 4 pixels to spare. With h = 17 and a line height of 16 the
        // search starts at 13 pixels and goes down one at a time while the line is taller than 13,
        // but it stops at 8 even if the text is still too tall.
        selectorFont.setPixelSize(qMax(1, qMin(metrics.height(), h - 4)));
        while (selectorFont.pixelSize() > 8 && QFontMetrics(selectorFont).height() > h - 4)
            selectorFont.setPixelSize(selectorFont.pixelSize() - 1);
    }
    const auto common = [](QWidget *widget) {
        widget->setAutoFillBackground(true);
        widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    };
    // Gives a selector its common look and connects it. The slots come as the strings that SLOT
    // produces, which lets one helper serve both the page and the layer box.
    const auto selector = [&](PvComboBox *box, const char *menuSlot, const char *indexSlot) {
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
        // currentIndexChanged is emitted for changes made by the program as well as by the user,
        // so filling or resetting a box calls the index slot too, unless its signals are blocked.
        connect(box, SIGNAL(currentIndexChanged(int)), this, indexSlot);
    };

    if (!Pv::hostLinked) {
        const auto pageButton = [&](const QString &icon, const QString &tip, const char *slot) {
            auto *button = new QPushButton(m_view);
            common(button);
            // With auto-repeat a held button emits clicked again and again, so holding it turns
            // page after page.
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
        m_pageSelector = new PvComboBox(m_view, QSize(-1, 0), QStringLiteral(" "), false, false);
        selector(m_pageSelector, SLOT(showContextPageMenu()), SLOT(setPage(int)));
        m_pageMenu = new QMenu(tr("Seite auswählen"), this);
        m_pageActionGroup = new QActionGroup(this);
        m_pageActionGroup->setExclusive(true);
    }
    m_layerMenu = new QMenu(tr("Ebenenauswahl"), this);
    m_layerActionGroup = new QActionGroup(this);
    m_layerActionGroup->setExclusive(true);

    const auto layerButton = [&](const QString &on, const QString &onText, const QString &off, const QString &offText,
                                 const QString &tip, const char *slot) {
        auto *button = new PvOnOffToolButton(m_view);
        common(button);
        button->setFixedSize(h, h);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        button->setOnIcon(Pv::icon(on));
        button->setOffIcon(Pv::icon(off));
        button->setOnText(onText);
        button->setOffText(offText);
        button->setToolTip(tip);
        // The button turns its face first, then the window applies the flip to the layer.
        connect(button, SIGNAL(clicked()), this, slot);
        return button;
    };
    m_layerLockedButton = layerButton(QStringLiteral("layerLocked"), tr("Ebene gesperrt"),
                                      QStringLiteral("layerUnlocked"), tr("Ebene nicht gesperrt"),
                                      tr("Ebene nicht gesperrt/gesperrt"), SLOT(layerToggleLocked()));
    m_layerVisibleButton = layerButton(QStringLiteral("layerVisible"), tr("Ebene sichtbar"),
                                       QStringLiteral("layerInvisible"), tr("Ebene unsichtbar"),
                                       tr("Ebene sichtbar/unsichtbar"), SLOT(layerToggleVisible()));
    m_layerPrintableButton = layerButton(QStringLiteral("layerPrintable"), tr("Ebene druckbar"),
                                         QStringLiteral("layerUnPrintable"), tr("Ebene nicht druckbar"),
                                         tr("Ebene druckbar/nicht druckbar"), SLOT(layerTogglePrintable()));
    m_layerSelector = new PvComboBox(m_view, QSize(-1, 0), QStringLiteral(" "), false, false);
    selector(m_layerSelector, SLOT(showContextLayerMenu()), SLOT(setLayer(int)));

    // The factory returns null when the style is not available; the buttons then keep the
    // application's style.
    m_fusionStyle = QStyleFactory::create(QStringLiteral("Fusion"));
    if (m_fusionStyle) {
        for (QWidget *widget : {static_cast<QWidget *>(m_prevPageButton), static_cast<QWidget *>(m_nextPageButton),
                                static_cast<QWidget *>(m_layerLockedButton),
                                static_cast<QWidget *>(m_layerVisibleButton),
                                static_cast<QWidget *>(m_layerPrintableButton)}) {
            // The page buttons do not exist with a host link, so the list can hold null entries.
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

    // The first paint of a page starts the work that waits for it (see eventFilter).
    m_view->viewport()->installEventFilter(this);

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
    // saveState and restoreState recognise a dock by its object name, so a changed name would lose
    // its place in stored layouts.
    m_library->setObjectName(QStringLiteral("Library"));
    m_library->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_library->setContentsMargins(0, 0, 0, 0);
    connect(m_library, SIGNAL(visibilityChanged(bool)), this, SLOT(updateUi()));
    // The menu travels as a reference, which a queued connection cannot carry, so this one has to
    // stay direct: the slot works on the library's own menu during the emit.
    connect(m_library, SIGNAL(showContextMenu(QMenu &, QPoint)), this, SLOT(showContextMenu(QMenu &, QPoint)));
    connect(m_library, SIGNAL(showContextMenuMessage(QAction *)), this, SLOT(showContextMenuMessage(QAction *)));
    addDockWidget(Qt::RightDockWidgetArea, m_library);

    m_templateWatcher = new QFileSystemWatcher(this);
    const QString templates = Pv::templatesDir(false);
    // QFileSystemWatcher cannot watch a path that does not exist, so the folder is added only when
    // it is there.
    if (QFileInfo(templates).isDir())
        m_templateWatcher->addPath(templates);
    connect(m_templateWatcher, SIGNAL(directoryChanged(QString)), this, SLOT(updateFileSystem(QString)));

    m_hasSelection = false;
    m_selectionFlagsValid = false;
    connect(QGuiApplication::clipboard(), SIGNAL(dataChanged()), this, SLOT(updatePasteAction()), queued);
}

// Makes the layouts by arranging the real bars and saving the state after each step. The maximal
// one is the state as created, the standard one lacks the snap and grid bars, and the minimal one
// goes on from there, so the order of the steps matters. The user layout starts as a copy of the
// standard one, which is also put back at the end.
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
    // Without the break the style bar moves up into the row of the bar before it, which saves a
    // row in the minimal layout.
    removeToolBarBreak(m_styleToolBar);
    m_minimalDesktop = saveState(0);
    restoreState(m_standardDesktop, 0);
}

// The second stage of the start, run once from the event loop. Everything up to the assignment of
// started happens while refreshes still hold back; the update calls after it bring the window's
// actions up to date in one go.
void PvMainWindow::setup()
{
    // An empty state keeps the standard layout that createDesktops restored.
    if (!m_toolWindowState.isEmpty())
        restoreState(m_toolWindowState, 0);
    if (Pv::hostProcessId != 0) {
        if (const Pv::HostLibrary *host = Pv::hostLibrary()) {
            host->initServer(Pv::hostProcessId);
            // The handler captures this window, which is also the server's parent, so the server
            // does not outlive the object it calls.
            m_hostServer = new PvHostServer(
                [this](unsigned id, long wParam, long lParam, long *result) {
                    return handleHostMessage(id, wParam, lParam, result);
                },
                this);
            if (!m_hostServer->listen(Pv::hostProcessId)) {
                // Without its channel the host would talk to nobody, or to whoever holds the
                // name: the link ends here and the editor goes on by itself.
                const QString reason = m_hostServer->errorString();
                delete m_hostServer;
                m_hostServer = nullptr;
                // This takes back the initServer call above. With the id at 0, dropEvent accepts
                // files again.
                host->clearServer(Pv::hostProcessId);
                Pv::hostProcessId = 0;
                KvMessageBox::information(
                    this, QCoreApplication::applicationName(),
                    tr("Die Verbindung zu Trevanta konnte nicht hergestellt werden: %1\n%2 arbeitet ohne Verbindung weiter.")
                        .arg(reason, QCoreApplication::applicationName()));
            }
        }
    } else {
        // A path recorded in the application object takes precedence over m_startFile.
        if (PvApplication *app = PvApplication::instance()) {
            if (!app->fileToOpen().isEmpty())
                m_startFile = app->fileToOpen();
        }
        // A start file that cannot be read leaves its message and a new document.
        if (m_startFile.isEmpty() || !QFileInfo::exists(m_startFile) || !loadFile(m_startFile, false))
            fileNew();
    }
    // isVisibleTo asks whether the dock would show together with the window, so the answer is
    // right even if the window itself is not on the screen yet. A hidden library is not loaded
    // here.
    if (m_library->isVisibleTo(this)) {
        if (m_splash)
            m_splash->showMessage(0, tr("Lade Bibliothek (%1)...").arg(QFileInfo(m_library->fileName()).fileName()));
        m_library->restoreLibrary();
    }
    // Now that the window is on its screen.
    m_fontFamilyBox->setToolBarSize();
    if (m_splash) {
        // Deleting the splash can process events until its minimum time is over. started is set
        // only afterwards, so refreshes that those events ask for do not run too early.
        delete m_splash;
        m_splash = nullptr;
    }
    PvApplication::started = true;
    // The paste command is off until its clipboard check after the first painted page.
    m_editPaste->setEnabled(false);
    m_editPaste->setDisabledStatusTip(tr("Die Zwischenablage ist leer!"));
    m_pasteCheckDeferred = true;
    updateUi();
    updateSelection();
    updateItemCount();

    restartBackupTimer();
    // Named, so that what was scheduled can be read back.
    auto *updateCheck = new QTimer(this);
    updateCheck->setObjectName(QStringLiteral("autoUpdateCheckTimer"));
    updateCheck->setSingleShot(true);
    connect(updateCheck, &QTimer::timeout, this, &PvMainWindow::autoCheckUpdate);
    updateCheck->start(2500);
}

bool PvMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the event before the view has painted, so the follow-up work is put into
    // zero timers, which fire once control is back in the event loop. As long as there is no page
    // the filter stays installed and waits; after the first match it removes itself, so all this
    // happens once.
    if (event->type() == QEvent::Paint && m_view && watched == m_view->viewport() && currentPage()) {
        // The page is on the screen: the paste command gets its clipboard check, and the font
        // box's first previews are drawn behind it, a few at a time between other events,
        // before anyone opens the box (which draws what is still missing itself).
        m_view->viewport()->removeEventFilter(this);
        if (m_pasteCheckDeferred)
            QTimer::singleShot(0, this, &PvMainWindow::updatePasteAction);
        renderFontPreviews(0);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Draws the previews in a chain of zero timers, each of which handles one portion and then
// schedules the next. The portions start at 0, 10 and so on up to 90, where qMin(10, 99 - 90)
// leaves 9; the call with 100 ends the chain.
void PvMainWindow::renderFontPreviews(int first)
{
    static constexpr int preloaded = 99;
    static constexpr int portion = 10;
    if (!m_fontFamilyBox || first >= preloaded)
        return;
    // With this window as context object, a pending call is dropped when the window is destroyed,
    // so the lambda never runs on a dead object.
    QTimer::singleShot(0, this, [this, first] {
        m_fontFamilyBox->renderPreviews(first, qMin(portion, preloaded - first));
        renderFontPreviews(first + portion);
    });
}

void PvMainWindow::timerEvent(QTimerEvent *event)
{
    // Timer ids other than the backup's belong to the base classes and have to reach them.
    if (event->timerId() == m_autoBackupTimer)
        saveBackup(true);
    else
        QMainWindow::timerEvent(event);
}

bool PvMainWindow::event(QEvent *event)
{
    if (event->type() != QEvent::StatusTip)
        return QMainWindow::event(event);
    // The window's own status bar shows every tip; Qt's temporary messages are never used.
    const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
    // Qt sends an empty tip when the pointer leaves an action or widget; the hint of the active
    // tool then takes the place of the old tip.
    if (tip.isEmpty())
        showToolHint();
    else if (auto *bar = qobject_cast<KvStatusBar *>(statusBar()))
        bar->showMessage(tip, 0);
    return true;
}

PvAction *PvMainWindow::toolAction() const
{
    // Without a view the transform tool counts as the active one. A tool that has no action of its
    // own gives null, so callers have to test the result.
    switch (m_view ? m_view->tool() : Pv::ToolTransform) {
    case Pv::ToolTransform: return m_toolTransform;
    case Pv::ToolNode: return m_toolNode;
    case Pv::ToolEdit: return m_toolEdit;
    case Pv::ToolLine: return m_toolLine;
    case Pv::ToolCurve: return m_toolCurve;
    case Pv::ToolFreeLine: return m_toolFreeLine;
    case Pv::ToolRect: return m_toolRect;
    case Pv::ToolEllipse: return m_toolEllipse;
    case Pv::ToolText: return m_toolText;
    case Pv::ToolPipette: return m_pipette;
    case Pv::ToolZoom: return m_toolZoom;
    default: return nullptr;
    }
}

void PvMainWindow::showToolHint()
{
    PvAction *action = toolAction();
    QString hint;
    if (action) {
        // setChecked emits toggled but not triggered, so bringing the action in line with the view
        // does not call slots that listen for a trigger.
        action->setChecked(true);
        hint = action->statusTip();
    }
    m_toolHint = hint;
    // Without an action the hint is empty and is passed on all the same, which removes the text
    // shown before.
    if (auto *bar = qobject_cast<KvStatusBar *>(statusBar()))
        bar->showInfoMessage(hint, 0);
}

void PvMainWindow::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::AltModifier;
    if (event->key() == Qt::Key_I && (event->modifiers() & both) == both) {
        PathInformationDialog dialog;
        dialog.exec();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void PvMainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // For dragged files that carry no text, Qt answers text() with their URLs, so a file name
    // shows up here. A drag that is not accepted at this point never leads to a dropEvent.
    if (event->mimeData() && event->mimeData()->text().contains(QLatin1String(".plv")))
        event->acceptProposedAction();
}

void PvMainWindow::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // While the host link is up a drop is ignored, so a file cannot replace the document being
    // edited for the host.
    if (Pv::hostProcessId != 0 || !data || !data->hasUrls() || data->urls().isEmpty())
        return;
    // A local file becomes its own path on every platform; any other address is passed on as it
    // is and fails to load with the usual message.
    const QUrl url = data->urls().first();
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.toString();
    // The unsaved document is dealt with before loading; a false answer leaves it open and drops
    // the new file. Of several dropped files only the first is taken.
    if (!maybeSave())
        return;
    loadFile(path, false);
}
