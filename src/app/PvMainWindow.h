#pragma once

#include "PvFileList.h"
#include "PvViewEdit.h"
#include "PvZoomComboBox.h"

#include <QByteArray>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>

class DocumentProperties;
class KvSplashScreen;
class KvUpdateDialog;
class PvAction;
class PvCharDialog;
class PvDocument;
class PvGuideLine;
class PvLibrary;
class PvPage;
class PvRuler;
class PvToolBar;
class QActionGroup;
class QComboBox;
class QFileSystemWatcher;
class QGridLayout;
class QMenu;
class QPrinter;
class QSettings;
class QProcess;
class QPushButton;
class QStyle;
class PvAntialiasingComboBox;
class PvBrushGradientComboBox;
class PvBrushPatternComboBox;
class PvBrushStyleComboBox;
class PvBrushTextureComboBox;
class PvColorComboBox;
class PvComboBox;
class PvDoubleSpinBox;
class PvFontComboBox;
class PvFontSizeComboBox;
class PvLayer;
class PvLightnessComboBox;
class PvOnOffToolButton;
class PvOriginComboBox;
class PvPenCapComboBox;
class PvPenJoinComboBox;
class PvPenStyleComboBox;
class PvPenWidthComboBox;
class PvToolButton;
class PvTransparencyComboBox;
class QLabel;
class QToolButton;

// The program's one top-level window: the edit view on the current document with its page and
// layer selectors, every command as an action, the tool bars and the desktop layouts. It is put
// together in the constructor; the document is opened by setup(), the first event of the loop.
class PvMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum Desktop { StandardDesktop, MinimalDesktop, MaximalDesktop, UserDesktop };

    PvMainWindow();
    ~PvMainWindow() override;

    // The edit view's page; null without an edit view.
    PvPage *currentPage() const;
    PvDocument *document() const { return m_document; }
    PvViewEdit *view() const { return m_view; }
    PvRuler *cornerRuler() const { return m_cornerRuler; }
    PvRuler *horizontalRuler() const { return m_horizontalRuler; }
    PvRuler *verticalRuler() const { return m_verticalRuler; }
    PvLibrary *library() const { return m_library; }
    // The action of a command key ("fileOpen", "toolGroup" members such as "toolLine"); null for
    // an unknown key.
    PvAction *action(const QString &key) const { return m_actions.value(key); }
    QStringList actionKeys() const { return m_actionKeys; }
    // The tool bars in their order of creation.
    QList<PvToolBar *> toolBars() const { return m_toolBars; }
    QByteArray desktop(Desktop which) const;

    // Writes a recovery copy of a changed document; false when nothing was written.
    bool saveBackup(bool showMessages);
    // True when the current document has a recovery copy on disk.
    bool hasRecoveryCopy() const;
    // One message of the host: true when handled, with *result as the answer.
    bool handleHostMessage(unsigned id, long wParam, long lParam, long *result);
    // Hands the drawing back when an item is open and automatic update is on.
    void autoUpdateHost();

    // Starts, restarts or stops the backup timer from the options.
    void restartBackupTimer();
    // The backup timer's id, 0 when there is none.
    int backupTimerId() const { return m_autoBackupTimer; }
    // The period for a stored interval in minutes, held to one minute … one day.
    static int backupIntervalMs(int minutes);
    // The first recovery copy in the backup folder that no running instance holds, or empty.
    static QString findRecoveryFile();
    // The file to read for path: its recovery copy when one is waiting and free, else path.
    static QString recoveryFileFor(const QString &path);

    // The settings store: read once by the constructor, written at close. Of the option
    // variables only those changed since this window read or wrote them are written, and those
    // the store lacks: another window or instance may have stored its own since.
    void readSettings();
    void writeSettings();
    // The option variables as they stand now, written at once (after an accepted options dialog).
    void writeOptions();
    void rememberOptions(const QSettings &settings);
    void writeChangedOptions(QSettings &settings);
    // The icon defaults for a desktop of the given width in pixels: small icons up to 1280,
    // text under the icons from 1680.
    static bool smallIconsFor(int desktopWidth);
    static bool iconTextFor(int desktopWidth);
    // The recent files, newest first.
    const PvFileList &recentFiles() const { return m_recentFiles; }

    // Asks whether to save a changed or restored document: false when the caller must stop
    // (cancelled, or the save failed).
    bool maybeSave();
    // Reads a file into a new document and installs it; a template is read read-only and
    // becomes an untitled document. On failure the read error is shown and the current
    // document stays.
    bool loadFile(const QString &path, bool asTemplate);
    // Writes the current document to path (with ".plv" put in place of another format);
    // rename makes path the document's file name. Errors are shown.
    bool saveFile(const QString &path, bool rename);
    // The export as "plv": a copy of the drawing that the document does not take as its file.
    bool exportNativeCopy(const QString &path);
    // Installs a new current document; the window owns it and deletes the one before.
    void setDocument(PvDocument *document);
    // The view options, the style controls' values and the selectors, applied in one go.
    void applyViewSettings();
    // The file-name part of a path.
    static QString strippedName(const QString &path);

    static QIcon unitIcon(int unit);
    // A field of the geometry tool bar by its name ("sizeX", "sizeFactor", "nodeX", ...); null
    // for an unknown name. The pages are the bar's tabs in the order of the geometry state.
    PvDoubleSpinBox *geometryField(const QString &name) const { return m_geometryFields.value(name); }
    // The label before a geometry field, by the field's name; null for the two step fields.
    QLabel *geometryLabel(const QString &name) const { return m_geometryLabels.value(name); }
    // A command of the geometry tool bar by the name of the slot it runs ("sizeDouble",
    // "angleRotateLeft", "nodeAdd", "transformReset", ...).
    PvAction *geometryAction(const QString &name) const { return m_geometryActions.value(name); }
    QList<QLabel *> geometryUnitLabels() const { return m_geometryUnitLabels; }
    // The separators before the node page's groups of arc fields and commands.
    QList<QAction *> nodeGroupSeparators() const { return m_nodeGroupSeparators; }
    PvOriginComboBox *originBox() const { return m_originBox; }
    QToolButton *geometryLockButton() const { return m_geometryLock; }
    PvToolBar *geometryToolBar() const { return m_geometryToolBar; }
    PvToolBar *styleToolBar() const { return m_styleToolBar; }
    // The character map, made on first use with its insertions going to the edit view; it then
    // lives, hidden or shown, as long as the window.
    PvCharDialog *charDialog();
    // The page and layer selectors under the view (no page selector when host-linked) and their
    // menus, which the menu bar takes in.
    PvComboBox *pageSelector() const { return m_pageSelector; }
    PvComboBox *layerSelector() const { return m_layerSelector; }
    QPushButton *prevPageButton() const { return m_prevPageButton; }
    QPushButton *nextPageButton() const { return m_nextPageButton; }
    PvOnOffToolButton *layerLockedButton() const { return m_layerLockedButton; }
    PvOnOffToolButton *layerVisibleButton() const { return m_layerVisibleButton; }
    PvOnOffToolButton *layerPrintableButton() const { return m_layerPrintableButton; }
    QMenu *pageMenu() const { return m_pageMenu; }
    QMenu *layerMenu() const { return m_layerMenu; }
    // The status bar's selection and item-count labels.
    QLabel *selectionLabel() const { return m_selectionLabel; }
    QLabel *itemCountLabel() const { return m_itemCountLabel; }
    static QLabel *createIconLabel(QWidget *parent, QString name);
    static QString versionText();
    // "Sans-Serif" at points x 96 / the desktop's horizontal dpi, for the splash messages; a dpi
    // of 0 (no screen, a bad report) counts as 96.
    static QFont scaledFont(int points);
    static QFont scaledFont(int points, int dpi);

    // The print dialog's work on its accepted printer: the chosen range of pages, each page
    // preparing the printer; initialPaper is the fallback paper of a format the printer lacks.
    void printPages(QPrinter *printer, int initialPaper);
    // The print dialog over parent and, when accepted, the printing; false when cancelled.
    bool printWithDialog(QWidget *parent);
    // The document's properties with the file information and statistics the dialog shows.
    DocumentProperties documentPropertiesWithFileInfo() const;
    // The running help viewer, null when there is none.
    QProcess *helpProcess() const { return m_helpProcess; }
    KvUpdateDialog *updateDialog() const { return m_updateDialog; }
    // Program-wide: cleared by the first help request of the run, which removes the viewer's
    // cache folder.
    static bool firstHelpRequest;
    // Set by tests: receives each context menu once built, in place of running it.
    static std::function<void(QMenu &)> contextMenuShower;

public slots:
    void setup();

    // Notifications of the edit view.
    void viewModified();
    void viewChanged();
    void updateUi();
    void updatePen();
    void updateBrush();
    void updateFont();
    void updateTool(Pv::ToolState tool);
    void updateStyle(Pv::StyleState style);
    void updateSelection();
    void updateSelectionSize(bool selectionChanged, QPoint *pos);
    void updateScale();
    void updateUndoRedo();
    void updateEditMode();
    void showContextNodeMenu();
    void showContextItemMenu();
    void showContextEditMenu();
    void showContextGuideLineMenu();
    void showContextDefaultMenu(Pv::PageArea area);
    bool guideLineProperties(PvGuideLine *guideLine);
    bool guideLineProperties(PvGuideLine *guideLine, bool propertiesCmd);
    void pageProperties(Pv::PageArea area);

    // The rulers, the page and layer selectors, the library dock and the folder watcher.
    void showContextRulerCornerMenu();
    void prevPage();
    void nextPage();
    void showContextPageMenu();
    void setPage(int index);
    void layerToggleLocked();
    void layerToggleVisible();
    void layerTogglePrintable();
    void showContextLayerMenu();
    void setLayer(int index, bool reset = false);
    void setLayer(PvLayer *layer, bool reset = false);
    void pageMenuSelectionChanged();
    void layerMenuSelectionChanged();
    void showContextMenu(QMenu &menu, QPoint pos);
    void showContextMenuMessage(QAction *action);
    void updateFileSystem(QString path);
    void updatePasteAction();

    // File commands.
    void fileNew();
    void templateNew();
    void templateNewMore();
    void fileOpen();
    bool fileSave();
    bool fileSaveAs();
    void fileExport();
    void fileEncrypt();
    void fileDecrypt();
    void recentOpen();
    void recentClear();
    void filePrint();
    void filePrintPreview();
    void filePrintPreview(QPrinter *printer);
    void fileProperties();

    // Edit commands.
    void editUndo();
    void editRedo();
    void editCopy();
    void editPaste();
    void editCut();
    void editDelete();
    void editSelectAll();
    void editClearSelect();
    void editDuplicate();
    void editItemProperties();

    // Snapping and grid.
    void snapToNode(bool on);
    void snapToIntersection(bool on);
    void snapToPath(bool on);
    void snapToCenter(bool on);
    void snapToBoundingNode(bool on);
    void snapToBoundingRect(bool on);
    void snapToGuide(bool on);
    void snapToGrid(bool on);
    void gridFullDensity();
    void gridHalfDensity();
    void gridQuarterDensity();
    void gridVisible(bool on);
    void snapEnabled(bool on);

    // View.
    void viewToolRotate(bool on);
    void viewToolShear(bool on);
    void viewToolTransRect(bool on);
    void viewShowOutline(bool on);
    void viewToggleFullScreen();
    void viewGridProperties();
    void viewSnapToProperties();
    void guideLineMenu();
    void viewShowRuler(bool on);
    void viewShowStatusBar(bool on);
    void viewShowLibrary(bool on);
    void viewShowHinting(bool on);
    void viewShowFileToolBar(bool on);
    void viewShowEditToolBar(bool on);
    void viewShowUndoToolBar(bool on);
    void viewShowZoomToolBar(bool on);
    void viewShowGroupToolBar(bool on);
    void viewShowArrangeToolBar(bool on);
    void viewShowAlignToolBar(bool on);
    void viewShowToolToolBar(bool on);
    void viewShowViewToolBar(bool on);
    void viewShowSnapToolBar(bool on);
    void viewShowGridToolBar(bool on);
    void viewShowStyleToolBar(bool on);
    void viewShowGeometryToolBar(bool on);
    void viewToolSmallIcons(bool on);
    void viewToolIconText(bool on);
    void viewToolSmallIconText(bool on);
    void viewToolBarLocked(bool on);
    void viewStandardDesktop();
    void viewMinimalDesktop();
    void viewMaximalDesktop();
    void viewUserDesktop();
    void viewSaveUserDesktop();
    void viewUpdateBkImage(bool visible, int opacity);
    void viewBkImageProperties();
    void viewAutoUpdate(bool on);
    void setGridUnitToCurrentPage();

    // Layers and pages.
    void layerAdd();
    void layerInsert();
    void layerDelete();
    void layersOrder();
    void layersMoveSelection();
    bool layerProperties(PvLayer *layer, QString iconName, QString windowTitle);
    void layerProperties();
    void pageAdd();
    void pageInsert();
    void pageDelete();
    void pagesOrder();
    bool pageProperties(PvPage *page, Pv::PageArea area, QString iconName, QString windowTitle);
    void pageProperties();
    void paperProperties();
    void headerProperties();
    void footerProperties();
    void frameProperties();

    // Extras and help.
    void extrasOptions();
    void helpContext();
    void helpViewerClosed();
    void helpAbout();
    void helpCheckUpdate();
    void autoCheckUpdate();
    void updateFound(bool available, const QString version);
    void updateAnnouncementShown();
    void toolGroupUncheck();

    // Zoom combo box and tools.
    void zoomComboChanged();
    void zoomComboHighlighted(Pv::ZoomState zoomState, QString zoomFactor);
    void toolGroupTriggered(QAction *action);

    // Style tool bar.
    void styleTabChanged(int index);
    void setCurPenStyle();
    void setCurPenWidth();
    void setCurPenColor();
    void setCurPenBkColor();
    void setCurPenTransparency();
    void setCurPenCap();
    void setCurPenJoin();
    void setCurPenAntialiasing();
    void setCurBrushStyle();
    void setCurBrushColor();
    void setCurBrushPatternColor();
    void setCurBrushPatternBkColor();
    void setCurBrushGradientColors();
    void setCurBrushGradientColor1();
    void setCurBrushGradientColor2();
    void setCurBrushGradientLightness();
    void setCurBrushTransparency();
    void setCurBrushPattern();
    void setCurBrushGradientDirection();
    void setCurBrushGradient();
    void setCurBrushTexture();
    void setCurFontFamily(QString family);
    void setCurFontPixelSize(float pixelSize);
    void setCurFontForeground(QColor foreground);
    void setCurFontBackground(QColor background);
    void setCurFontBold(bool bold);
    void setCurFontItalic(bool italic);
    void setCurFontUnderline(bool underline);
    void setCurFontNarrow(bool narrow);
    void setCurFontLeft();
    void setCurFontHCenter();
    void setCurFontRight();
    void setCurFontJustify();
    void setCurFontTop();
    void setCurFontVCenter();
    void setCurFontBottom();
    void textHAlign();
    void textVAlign();
    void textScript();
    void setCurFontNormalScript();
    void setCurFontSuperScript();
    void setCurFontSubScript();
    void setCurFixedSize(bool fixedSize);
    void textCharMap();

    // Geometry tool bar.
    void geometryTabChanged(int index);
    void toggleGeometryLocked();
    void geometryChanged(Pv::GeometryState state);
    void updateGeometryToolBar();
    void sizeSetXPos();
    void sizeSetYPos();
    void sizeSetWidth();
    void sizeSetHeight();
    void sizeUp();
    void sizeDown();
    void angleSet();
    void angleRotateLeft();
    void angleRotateRight();
    void originSetPos();
    void originSetState();
    void transformSet();
    void nodeSetXPos();
    void nodeSetYPos();
    void nodeSetDeltaX();
    void nodeSetDeltaY();
    void rectSetWidth();
    void rectSetHeight();
    void roundRectSetRadius();
    void ellipseSetStartAngle();
    void ellipseSetStopAngle();

    // Guide lines.
    void guideLineAdd();
    void guideLineDelete();
    void viewGuideLinesDeleteAll();
    bool guideLineProperties();
    void viewGuideLinesSetVisible(bool on);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    bool event(QEvent *event) override;
    // Watches the edit view's viewport for the first painted page (see setup).
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Lets go of the host's item and server registration and closes the host link's server.
    void releaseHost();
    // Draws the font box's previews from row first on, a portion per pass of the event loop.
    void renderFontPreviews(int first);
    void createCentralWidget();
    void createActions();
    void createStatusBar();
    void readToolBarIconSettings();
    void createToolBars();
    void createFileToolBar();
    void createEditToolBar();
    void createUndoToolBar();
    void createZoomToolBar();
    void createGroupToolBar();
    void createArrangeToolBar();
    void createAlignToolBar();
    void createStyleToolBar();
    void createGeometryToolBar();
    void createSnapToolBar();
    void createGridToolBar();
    void createToolToolBar();
    void createViewToolBar();
    void createMenus();
    void createDesktops();
    enum class LayerFlag { Locked, Visible, Printable };
    // Flips one flag of the current layer as a mergeable step.
    void toggleLayerFlag(LayerFlag flag);
    // A new layer or page after its properties dialog, appended or before the current one.
    void newLayer(bool insert);
    void newPage(bool insert);
    // A page setting's step: a mergeable push that marks the document modified.
    void recordPageChange(class PvCommand *command);
    void setSnapTarget(int bit, bool on);
    void setGridDensity(int divisor);
    // Sets or clears one bit of the selection handles, then back to the transform tool.
    void setSelectionHandle(int bit, bool on);
    // The answer Yes to a desktop question, then the preset.
    void applyDesktop(const QByteArray &state, bool rulers, bool statusBar, bool smallIcons, bool iconText,
                      bool smallIconText, bool locked);
    // A menu entry mirroring source: its icon, text (text when given), current tip and enabled
    // state, never its check mark; choosing it triggers source.
    PvAction *addMenuProxy(QMenu *menu, PvAction *source, const QString &text);
    void prepareContextMenu(QMenu &menu);
    void runContextMenu(QMenu &menu);
    // Shows the page of the step undo (offset -1) or redo (offset 0) applies next.
    void showStepPage(int offset);
    // Keeps the window's place and size while it is in its normal state.
    void storeNormalGeometry();
    void setCurrentFile(const QString &fileName);
    void updateWindowTitle();
    // The drawing written into memory and given to the host; false when the host refused it.
    bool handBack();
    // Runs one host message now; handleHostMessage decides whether it waits first.
    bool runHostMessage(unsigned id, long wParam, long lParam, long *result);
    // While a dialog or message box is open, or a host message is being handled, a message
    // that replaces or closes the drawing (and a close of the window) waits: the dialog's slot
    // still works on the objects it opened with.
    bool mustHoldHostMessages() const;
    void holdHostMessage(unsigned id, long wParam, long lParam);
    void runHeldHostMessages();
    void hostEdit(int item);
    void hostUpdateBackground(int item);
    void updateRecentFileActions();
    void updateTemplateActions();
    // The selectors and their menus follow the document's pages and the page's layers; the
    // page list is rebuilt only when it changed.
    void updatePageSelector();
    void updateLayerSelector(bool rebuild);
    QString pageToolTip(const PvPage *page) const;
    QString layerToolTip(const PvLayer *layer) const;
    void updateItemCount();
    // The control values become the view's current pen, brush or font while its page shows.
    void applyPenControls();
    void applyBrushControls();
    void applyFontControls();
    // Whether the document's viewing is protected.
    bool viewingProtected() const;
    void updateStyleToolBarEnabled();
    // Show the line and fill boxes that apply to the chosen line and fill type.
    void updatePenControls();
    void updateBrushControls();
    // Show a font choice on its menu's button; null stands for a mixed selection.
    void setCurFontHAlign(QAction *action);
    void setCurFontVAlign(QAction *action);
    void setCurFontScript(QAction *action);
    void showChoice(const QList<PvAction *> &group, PvAction *chosen, PvAction *fallback, QToolButton *button);
    void showButtonMenu(QToolButton *button, QMenu *menu);
    void applyScriptOnly(PvAction *action, int verticalAlign, const QString &text);
    // The geometry pages' tool rule: the node page wants the node tool, the others leave the
    // node and text tools for the transform tool.
    void switchToolForGeometry(int state);
    double fieldValue(const char *name) const;
    void updateNodePage();
    // Turns the style and geometry bars to the view's pages and labels the geometry units.
    void updateToolBarPages();

    PvToolBar *newToolBar(const QString &title, const QString &name, Qt::ToolBarAreas areas,
                          Qt::ToolBarArea area);
    // Creates the action, stores it in its member and under its key, and sets its icon.
    PvAction *newAction(PvAction *&member, const QString &key, const QString &text,
                        const QString &icon, QObject *parent = nullptr);
    void connectAction(QAction *action, const char *signal, QObject *receiver, const char *slot,
                       Qt::ConnectionType type = Qt::AutoConnection);
    static void setTips(PvAction *action, const QString &iconText, const QString &toolTip);
    // The keys of "&Löschen" outside the text tools.
    static QList<QKeySequence> deleteShortcuts();
    // Checks the active tool's action and shows its status tip as the status bar's hint.
    void showToolHint();
    // The action of the edit view's active tool; null for the tools without one.
    PvAction *toolAction() const;
    QLabel *createStatusSeparator();

    KvSplashScreen *m_splash = nullptr;
    QWidget *m_central = nullptr;
    QGridLayout *m_layout = nullptr;
    PvDocument *m_document = nullptr;
    PvViewEdit *m_view = nullptr;
    PvRuler *m_cornerRuler = nullptr;
    PvRuler *m_horizontalRuler = nullptr;
    PvRuler *m_verticalRuler = nullptr;
    QPushButton *m_prevPageButton = nullptr;
    QPushButton *m_nextPageButton = nullptr;
    PvComboBox *m_pageSelector = nullptr;
    PvOnOffToolButton *m_layerLockedButton = nullptr;
    PvOnOffToolButton *m_layerVisibleButton = nullptr;
    PvOnOffToolButton *m_layerPrintableButton = nullptr;
    PvComboBox *m_layerSelector = nullptr;
    QMenu *m_pageMenu = nullptr;
    QMenu *m_layerMenu = nullptr;
    QActionGroup *m_pageActionGroup = nullptr;
    QActionGroup *m_layerActionGroup = nullptr;
    QList<PvAction *> m_pageActions;
    QList<PvAction *> m_layerActions;
    QLabel *m_selectionLabel = nullptr;
    QLabel *m_selectionSeparator = nullptr;
    QLabel *m_itemCountLabel = nullptr;
    QLabel *m_itemCountSeparator = nullptr;
    bool m_statusBarBuilt = false;
    // The tool hint last shown in the status bar.
    QString m_toolHint;
    QStyle *m_fusionStyle = nullptr;
    PvLibrary *m_library = nullptr;
    QFileSystemWatcher *m_templateWatcher = nullptr;
    // The file setup opens: chosen by readSettings, replaced by a file given at the start.
    QString m_startFile;
    // "Status" was 0 at the start: the run before ended by closing the window.
    bool m_previousRunNormal = true;
    // The window's place and size in its normal state, stored as "MainWindow/Pos" and "/Size".
    QRect m_normalGeometry;
    PvFileList m_recentFiles;
    PvFileList m_templates;
    QByteArray m_standardDesktop;
    QByteArray m_minimalDesktop;
    QByteArray m_maximalDesktop;
    QByteArray m_userDesktop;
    QByteArray m_toolWindowState;
    // The option variables' values as this window last read or wrote them, by key.
    QHash<QString, QVariant> m_knownOptions;
    // The store's values of those keys when this window read them, for keys it has not written.
    QHash<QString, QVariant> m_readOptions;
    int m_autoBackupTimer = 0;
    // The host's drawing could not be read in full: it goes back only when the user says so.
    bool m_hostDrawingDamaged = false;
    class PvHostServer *m_hostServer = nullptr;
    struct HeldHostMessage
    {
        unsigned id;
        long wParam;
        long lParam;
    };
    // Held messages in the order they came; id 0 stands for a close of the window.
    QList<HeldHostMessage> m_heldHostMessages;
    class QTimer *m_heldHostMessageTimer = nullptr;
    int m_hostMessageDepth = 0;
    int m_backupChangeCount = 0;
    QProcess *m_helpProcess = nullptr;
    // At most one update check at a time; a manual one stops later automatic ones, and an
    // announcement is shown once a run.
    KvUpdateDialog *m_updateDialog = nullptr;
    bool m_manualCheckStarted = false;
    bool m_announcementShown = false;
    // Selection state the refreshes compare against; cleared at construction.
    bool m_hasSelection = false;
    bool m_selectionFlagsValid = false;
    // From the set-up until the first painted page the paste command waits for its clipboard
    // check (updatePasteAction), since asking the clipboard loads every image-format plugin.
    bool m_pasteCheckDeferred = false;
    QSize m_toolBarIconSize = QSize(24, 24);

    QHash<QString, PvAction *> m_actions;
    QStringList m_actionKeys;

    // File.
    PvAction *m_fileNew = nullptr;
    PvAction *m_fileNewPopup = nullptr;
    PvAction *m_templateActions[10] = {};
    PvAction *m_templateNewMore = nullptr;
    PvAction *m_fileOpen = nullptr;
    PvAction *m_fileSave = nullptr;
    PvAction *m_fileSaveAs = nullptr;
    PvAction *m_fileExport = nullptr;
    PvAction *m_fileEncrypt = nullptr;
    PvAction *m_fileDecrypt = nullptr;
    PvAction *m_recentFileActions[10] = {};
    PvAction *m_recentClear = nullptr;
    PvAction *m_fileOpenPopup = nullptr;
    PvAction *m_filePrint = nullptr;
    PvAction *m_filePrintPreview = nullptr;
    PvAction *m_fileProperties = nullptr;
    PvAction *m_fileExit = nullptr;
    QMenu *m_templateMenu = nullptr;
    QMenu *m_recentMenu = nullptr;
    QMenu *m_recentPopupMenu = nullptr;
    // Edit.
    PvAction *m_editUndo = nullptr;
    PvAction *m_editRedo = nullptr;
    PvAction *m_editCopy = nullptr;
    PvAction *m_editPaste = nullptr;
    PvAction *m_editCut = nullptr;
    PvAction *m_editDelete = nullptr;
    PvAction *m_editSelectAll = nullptr;
    PvAction *m_editClearSelect = nullptr;
    PvAction *m_editDuplicate = nullptr;
    PvAction *m_editItemProperties = nullptr;
    // Snapping and grid.
    PvAction *m_snapToNode = nullptr;
    PvAction *m_snapToIntersection = nullptr;
    PvAction *m_snapToPath = nullptr;
    PvAction *m_snapToCenter = nullptr;
    PvAction *m_snapToBoundingNode = nullptr;
    PvAction *m_snapToBoundingRect = nullptr;
    PvAction *m_snapToGuide = nullptr;
    PvAction *m_snapToGrid = nullptr;
    QActionGroup *m_gridDensityGroup = nullptr;
    PvAction *m_gridFullDensity = nullptr;
    PvAction *m_gridHalfDensity = nullptr;
    PvAction *m_gridQuarterDensity = nullptr;
    // View.
    PvAction *m_viewToolRotate = nullptr;
    PvAction *m_viewToolShear = nullptr;
    PvAction *m_viewToolTransRect = nullptr;
    PvAction *m_gridVisible = nullptr;
    PvAction *m_snapEnabled = nullptr;
    PvAction *m_viewShowOutline = nullptr;
    PvAction *m_viewToggleFullScreen = nullptr;
    PvAction *m_viewGridProperties = nullptr;
    PvAction *m_viewSnapToProperties = nullptr;
    PvAction *m_viewShowRuler = nullptr;
    PvAction *m_viewShowStatusBar = nullptr;
    PvAction *m_viewShowLibrary = nullptr;
    PvAction *m_viewShowHinting = nullptr;
    PvAction *m_viewShowFileToolBar = nullptr;
    PvAction *m_viewShowEditToolBar = nullptr;
    PvAction *m_viewShowUndoToolBar = nullptr;
    PvAction *m_viewShowZoomToolBar = nullptr;
    PvAction *m_viewShowGroupToolBar = nullptr;
    PvAction *m_viewShowArrangeToolBar = nullptr;
    PvAction *m_viewShowAlignToolBar = nullptr;
    PvAction *m_viewShowToolToolBar = nullptr;
    PvAction *m_viewShowViewToolBar = nullptr;
    PvAction *m_viewShowSnapToolBar = nullptr;
    PvAction *m_viewShowGridToolBar = nullptr;
    PvAction *m_viewShowStyleToolBar = nullptr;
    PvAction *m_viewShowGeometryToolBar = nullptr;
    PvAction *m_viewToolSmallIcons = nullptr;
    PvAction *m_viewToolIconText = nullptr;
    PvAction *m_viewToolSmallIconText = nullptr;
    PvAction *m_viewToolBarLocked = nullptr;
    PvAction *m_viewStandardDesktop = nullptr;
    PvAction *m_viewMinimalDesktop = nullptr;
    PvAction *m_viewMaximalDesktop = nullptr;
    PvAction *m_viewUserDesktop = nullptr;
    PvAction *m_viewSaveUserDesktop = nullptr;
    PvAction *m_viewBkImageProperties = nullptr;
    PvAction *m_viewAutoUpdate = nullptr;
    // Layers and pages.
    PvAction *m_layerAdd = nullptr;
    PvAction *m_layerInsert = nullptr;
    PvAction *m_layerDelete = nullptr;
    PvAction *m_layersOrder = nullptr;
    PvAction *m_layersMoveSelection = nullptr;
    PvAction *m_layerProperties = nullptr;
    PvAction *m_pageAdd = nullptr;
    PvAction *m_pageInsert = nullptr;
    PvAction *m_pageDelete = nullptr;
    PvAction *m_pagesOrder = nullptr;
    PvAction *m_pageProperties = nullptr;
    PvAction *m_paperProperties = nullptr;
    PvAction *m_headerProperties = nullptr;
    PvAction *m_footerProperties = nullptr;
    PvAction *m_frameProperties = nullptr;
    // Extras and help.
    PvAction *m_extrasOptions = nullptr;
    PvAction *m_helpContext = nullptr;
    PvAction *m_helpAbout = nullptr;
    PvAction *m_helpCheckUpdate = nullptr;
    // Zoom.
    PvAction *m_zoomMinus = nullptr;
    PvAction *m_zoomPlus = nullptr;
    PvZoomComboBox *m_zoomComboBox = nullptr;
    PvAction *m_zoom1_1 = nullptr;
    PvAction *m_zoomPage = nullptr;
    PvAction *m_zoomPageWidth = nullptr;
    PvAction *m_zoomSelection = nullptr;
    PvAction *m_zoomAll = nullptr;
    PvAction *m_zoomPrev = nullptr;
    PvAction *m_zoomNext = nullptr;
    // Group, arrange, align.
    PvAction *m_groupCreate = nullptr;
    PvAction *m_groupDestroy = nullptr;
    PvAction *m_groupOpen = nullptr;
    PvAction *m_groupClose = nullptr;
    PvAction *m_arrangeToFront = nullptr;
    PvAction *m_arrangeToBack = nullptr;
    PvAction *m_arrangeForward = nullptr;
    PvAction *m_arrangeBackward = nullptr;
    PvAction *m_arrangeReverse = nullptr;
    PvAction *m_alignLeft = nullptr;
    PvAction *m_alignLeftGuideLine = nullptr;
    PvAction *m_alignHCenter = nullptr;
    PvAction *m_alignHCenterGuideLine = nullptr;
    PvAction *m_alignRight = nullptr;
    PvAction *m_alignRightGuideLine = nullptr;
    PvAction *m_alignTop = nullptr;
    PvAction *m_alignTopGuideLine = nullptr;
    PvAction *m_alignVCenter = nullptr;
    PvAction *m_alignVCenterGuideLine = nullptr;
    PvAction *m_alignBottom = nullptr;
    PvAction *m_alignBottomGuideLine = nullptr;
    // Tools.
    QActionGroup *m_toolGroup = nullptr;
    PvAction *m_toolTransform = nullptr;
    PvAction *m_toolNode = nullptr;
    PvAction *m_toolEdit = nullptr;
    PvAction *m_toolLine = nullptr;
    PvAction *m_toolCurve = nullptr;
    PvAction *m_toolFreeLine = nullptr;
    PvAction *m_toolRect = nullptr;
    PvAction *m_toolEllipse = nullptr;
    PvAction *m_toolText = nullptr;
    PvAction *m_toolPixmap = nullptr;
    PvAction *m_toolZoom = nullptr;
    PvAction *m_pipette = nullptr;
    // Guide lines.
    PvAction *m_guideLineAdd = nullptr;
    PvAction *m_guideLineDelete = nullptr;
    PvAction *m_viewGuideLinesDeleteAll = nullptr;
    PvAction *m_guideLineProperties = nullptr;
    PvAction *m_viewGuideLinesSetVisible = nullptr;
    // The unit menu's actions, made with the menus; null until then.
    QActionGroup *m_unitGroup = nullptr;
    QMenu *m_unitMenu = nullptr;

    // Tool bars, in their order of creation.
    QList<PvToolBar *> m_toolBars;
    PvToolBar *m_fileToolBar = nullptr;
    PvToolBar *m_editToolBar = nullptr;
    PvToolBar *m_undoToolBar = nullptr;
    PvToolBar *m_zoomToolBar = nullptr;
    PvToolBar *m_groupToolBar = nullptr;
    PvToolBar *m_arrangeToolBar = nullptr;
    PvToolBar *m_alignToolBar = nullptr;
    PvToolBar *m_styleToolBar = nullptr;
    PvToolBar *m_geometryToolBar = nullptr;
    QList<PvToolBar *> m_stylePages;
    PvPenStyleComboBox *m_penStyleBox = nullptr;
    PvPenWidthComboBox *m_penWidthBox = nullptr;
    PvColorComboBox *m_penColorBox = nullptr;
    PvColorComboBox *m_penBkColorBox = nullptr;
    PvTransparencyComboBox *m_penTransparencyBox = nullptr;
    PvPenCapComboBox *m_penCapBox = nullptr;
    PvPenJoinComboBox *m_penJoinBox = nullptr;
    PvAntialiasingComboBox *m_penAntialiasingBox = nullptr;
    PvBrushStyleComboBox *m_brushStyleBox = nullptr;
    PvBrushPatternComboBox *m_brushPatternBox = nullptr;
    PvComboBox *m_brushGradientDirectionBox = nullptr;
    PvBrushGradientComboBox *m_brushGradientBox = nullptr;
    PvBrushTextureComboBox *m_brushTextureBox = nullptr;
    PvColorComboBox *m_brushColorBox = nullptr;
    PvColorComboBox *m_brushPatternColorBox = nullptr;
    PvColorComboBox *m_brushPatternBkColorBox = nullptr;
    PvComboBox *m_brushGradientColorsBox = nullptr;
    PvColorComboBox *m_brushGradientColor1Box = nullptr;
    PvLightnessComboBox *m_brushGradientLightnessBox = nullptr;
    PvColorComboBox *m_brushGradientColor2Box = nullptr;
    PvTransparencyComboBox *m_brushTransparencyBox = nullptr;
    PvFontComboBox *m_fontFamilyBox = nullptr;
    PvFontSizeComboBox *m_fontSizeBox = nullptr;
    PvColorComboBox *m_fontColorBox = nullptr;
    PvColorComboBox *m_fontBackgroundBox = nullptr;
    PvAction *m_fontBold = nullptr;
    PvAction *m_fontItalic = nullptr;
    PvAction *m_fontUnderline = nullptr;
    PvAction *m_fontNarrow = nullptr;
    PvAction *m_fontFixedSize = nullptr;
    PvAction *m_textCharMap = nullptr;
    PvCharDialog *m_charDialog = nullptr;
    PvAction *m_fontLeft = nullptr;
    PvAction *m_fontHCenter = nullptr;
    PvAction *m_fontRight = nullptr;
    PvAction *m_fontJustify = nullptr;
    PvAction *m_fontTop = nullptr;
    PvAction *m_fontVCenter = nullptr;
    PvAction *m_fontBottom = nullptr;
    PvAction *m_fontNormalScript = nullptr;
    PvAction *m_fontSuperScript = nullptr;
    PvAction *m_fontSubScript = nullptr;
    QMenu *m_hAlignMenu = nullptr;
    QMenu *m_vAlignMenu = nullptr;
    QMenu *m_scriptMenu = nullptr;
    PvToolButton *m_hAlignButton = nullptr;
    PvToolButton *m_vAlignButton = nullptr;
    PvToolButton *m_scriptButton = nullptr;
    QAction *m_hAlignButtonAction = nullptr;
    QAction *m_vAlignButtonAction = nullptr;
    QAction *m_scriptButtonAction = nullptr;
    QList<PvToolBar *> m_geometryPages;
    QHash<QString, PvDoubleSpinBox *> m_geometryFields;
    QHash<QString, QLabel *> m_geometryLabels;
    QHash<QString, PvAction *> m_geometryActions;
    QList<QLabel *> m_geometryUnitLabels;
    QLabel *m_nodeDegreeLabel = nullptr;
    QList<QAction *> m_nodeGroupSeparators;
    PvOriginComboBox *m_originBox = nullptr;
    QToolButton *m_geometryLock = nullptr;
    // Which groups of the node page apply to the selection; recomputed by updateSelection.
    bool m_showNodeDelta = false;
    bool m_showRectSize = true;
    bool m_showCornerRadius = false;
    bool m_showArcAngles = false;
    PvToolBar *m_snapToolBar = nullptr;
    PvToolBar *m_gridToolBar = nullptr;
    PvToolBar *m_toolToolBar = nullptr;
    PvToolBar *m_viewToolBar = nullptr;
};
