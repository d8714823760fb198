// The status bar, the menu bar and the context menus.

#include "PvMainWindow.h"

#include "KvStatusBar.h"
#include "PvAction.h"
#include "PvGuideLine.h"
#include "PvIconMenuStyle.h"
#include "PvIcons.h"
#include "PvProcessValues.h"
#include "PvToolBar.h"
#include "PvUnits.h"

#include <algorithm>

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenuBar>

#include <QCursor>
#include <QTimer>
#include <cmath>
#include <QLabel>
#include <QMenu>

QLabel *PvMainWindow::createStatusSeparator()
{
    auto *label = new QLabel(this);
    label->setMaximumWidth(5);
    label->setFrameShape(QFrame::VLine);
    label->setForegroundRole(QPalette::Mid);
    return label;
}

// Needs m_toolTransform to exist already, because that tool's status tip becomes the first
// message.
void PvMainWindow::createStatusBar()
{
    // showContextMenuMessage casts the status bar back to this type. With another kind of bar the
    // cast gives null and the context menus show no tips.
    auto *bar = new KvStatusBar(this);
    setStatusBar(bar);
    m_statusBarBuilt = true;
    // Removes the frame a QStatusBar can draw around each item, so the lines from
    // createStatusSeparator are the only dividers.
    bar->setStyleSheet(QStringLiteral("QStatusBar::item {border: none;}"));
    // What is selected, then how many items the page holds, each before a thin separator and
    // left of the messages; both stay hidden until there is something to show.
    m_selectionLabel = new QLabel(this);
    m_selectionSeparator = createStatusSeparator();
    m_selectionSeparator->setObjectName(QStringLiteral("Sep"));
    m_itemCountLabel = new QLabel(this);
    m_itemCountSeparator = createStatusSeparator();
    // The height comes from the font, so a line height of 16 pixels gives a bar of 24. Being
    // fixed, it does not jump when the labels appear or disappear.
    bar->setFixedHeight(bar->fontMetrics().height() + 8);
    const QList<QWidget *> widgets = {m_selectionLabel, m_selectionSeparator, m_itemCountLabel,
                                      m_itemCountSeparator};
    // The list order is the order on screen: index 0 is the selection label, 1 its separator, 2
    // the item count and 3 its separator. Stretch 0 keeps them from taking up spare width.
    for (int i = 0; i < widgets.size(); ++i) {
        bar->insertWidget(i, widgets.at(i), 0);
        widgets.at(i)->hide();
    }
    bar->showMessage(m_toolTransform->statusTip(), 0);
}

// Entries appear in the order they are added, and a second call would append all the menus again.
// The recent files and layer menus are used without a test, so they must exist by now, whereas
// m_pageMenu and m_helpCheckUpdate may be null.
void PvMainWindow::createMenus()
{
    const QString app = QCoreApplication::applicationName();
    // Read once, while the menus are built. The host process id must therefore be set before this
    // call, since a later change would not alter which entries are present.
    const bool linked = Pv::hostProcessId != 0;
    const QIcon empty = Pv::icon(QStringLiteral("empty"));
    QMenuBar *bar = menuBar();
    // The tip goes on the menu's menuAction because that action is what represents the menu in the
    // bar and what gets highlighted there.
    const auto topMenu = [bar](const QString &title, const QString &tip) {
        QMenu *menu = bar->addMenu(title);
        menu->menuAction()->setStatusTip(tip);
        return menu;
    };
    const auto subMenu = [&empty](QMenu *parent, const QString &title, const QString &tip, bool withIcon) {
        QMenu *menu = parent->addMenu(title);
        menu->menuAction()->setStatusTip(tip);
        if (withIcon)
            menu->setIcon(empty);
        return menu;
    };
    // Looks an action up by its text key. The keys are plain strings, so a misspelt one still
    // compiles and simply finds no action.
    const auto action = [this](const char *key) { return m_geometryActions.value(QLatin1String(key)); };

    // File.
    QMenu *file = topMenu(tr("&Datei"), tr("Neu, speichern, öffnen, drucken, ... von %1 Dateien").arg(app));
    // A host-linked window offers only saving and exporting here. New, open, recent files, save
    // as, encrypt and decrypt exist only in the standalone menu.
    if (!linked) {
        file->addAction(m_fileNew);
        // The template actions keep the menu the New button opens; this one shows the same.
        QMenu *templates = subMenu(file, tr("Neu aus &Vorlage"), tr("Neue %1 Datei aus Vorlage erzeugen").arg(app),
                                   true);
        // setStyle does not take ownership, so the shared style instance has to outlive the menus
        // that use it.
        templates->setStyle(PvIconMenuStyle::instance());
        for (PvAction *entry : m_templateActions)
            templates->addAction(entry);
        templates->addSeparator();
        templates->addAction(m_templateNewMore);
        file->addAction(m_fileOpen);
        m_recentMenu->menuAction()->setStatusTip(tr("Eine der zuletzt geöffneten %1 Dateien erneut öffnen").arg(app));
        m_recentMenu->setStyle(PvIconMenuStyle::instance());
        // addMenu with an existing menu does not take ownership either. The same m_recentMenu
        // object is shown here, so changes to its entries appear without rebuilding the File menu.
        file->addMenu(m_recentMenu);
        file->addSeparator();
        file->addAction(m_fileSave);
        file->addAction(m_fileSaveAs);
        file->addAction(m_fileExport);
        file->addSeparator();
        file->addAction(m_fileEncrypt);
        file->addAction(m_fileDecrypt);
    } else {
        file->addAction(m_fileSave);
        file->addAction(m_fileExport);
    }
    file->addSeparator();
    file->addAction(m_toolPixmap);
    file->addSeparator();
    file->addAction(m_filePrint);
    file->addAction(m_filePrintPreview);
    file->addSeparator();
    file->addAction(m_fileProperties);
    file->addSeparator();
    file->addAction(m_fileExit);

    // Edit.
    QMenu *edit = topMenu(tr("&Bearbeiten"), tr("Kopieren, Ausschneiden, Einfügen, ..."));
    edit->addActions({m_editUndo, m_editRedo});
    edit->addSeparator();
    edit->addActions({m_editCut, m_editCopy, m_editPaste, m_editDelete});
    edit->addSeparator();
    edit->addActions({m_editSelectAll, m_editClearSelect, m_editDuplicate});

    // View.
    QMenu *view = topMenu(tr("&Ansicht"), tr("Konfiguration der Bedienoberfläche"));
    view->addAction(m_viewToggleFullScreen);
    m_unitMenu = subMenu(view, tr("&Einheit"), tr("Einheit für aktuelle Seite einrichten"), false);
    m_unitGroup = new QActionGroup(this);
    // Exclusive, so checking one unit unchecks the one before it. The entries belong to
    // m_unitMenu, and the group only ties their check marks together.
    m_unitGroup->setExclusive(true);
    // Rows are in display order, not in order of the unit number: 1, 2, 3, then 0. QT_TR_NOOP only
    // marks the texts for the translation tools; the translation itself happens in the loop below.
    const struct { const char *text; int unit; } units[] = {
        {QT_TR_NOOP("Millimeter (%1)"), 1}, {QT_TR_NOOP("Zentimeter (%1)"), 2},
        {QT_TR_NOOP("Zoll (%1)"), 3}, {QT_TR_NOOP("Pixel (%1)"), 0},
    };
    QList<PvAction *> unitActions;
    for (const auto &unit : units) {
        // The name is filled in after translation, so the first row turns into "Millimeter (...)"
        // with the text of Pv::unitName(1) between the brackets.
        auto *entry = new PvAction(tr(unit.text).arg(Pv::unitName(unit.unit)), m_unitMenu);
        entry->setCheckable(true);
        // The slot connected below takes no argument, so the unit number travels with the action
        // as its data.
        entry->setData(unit.unit);
        // This form of connect matches the names at run time. Renaming the slot without changing
        // this line would still compile, but the entries would do nothing.
        connect(entry, SIGNAL(triggered()), this, SLOT(setGridUnitToCurrentPage()));
        m_unitMenu->addAction(entry);
        unitActions.append(entry);
    }
    for (PvAction *entry : unitActions)
        m_unitGroup->addAction(entry);
    view->addActions({m_viewGridProperties, m_viewSnapToProperties});
    view->addSeparator();
    view->addActions({m_viewToolRotate, m_viewToolShear, m_viewToolTransRect});
    view->addSeparator();
    view->addActions({m_viewShowOutline, m_viewShowRuler, m_viewShowLibrary, m_viewShowStatusBar});
    if (linked) {
        view->addSeparator();
        view->addActions({m_viewBkImageProperties, m_viewAutoUpdate});
    }
    view->addSeparator();
    QMenu *zoom = subMenu(view, tr("&Zoom"), tr("Einstellung des Zoomfaktors"), true);
    zoom->addActions({m_zoomPlus, m_zoomMinus});
    zoom->addSeparator();
    zoom->addActions({m_zoomPage, m_zoomPageWidth, m_zoom1_1, m_zoomSelection, m_zoomAll});
    zoom->addSeparator();
    zoom->addActions({m_zoomPrev, m_zoomNext});
    QMenu *guides = subMenu(view, tr("&Hilfslinien"), tr("Hilfslinien erzeugen, löschen, ..."), true);
    guides->addAction(m_viewGuideLinesSetVisible);
    guides->addSeparator();
    guides->addActions({m_guideLineAdd, m_viewGuideLinesDeleteAll});
    QMenu *toolBars = subMenu(view, tr("&Werkzeugleisten"), tr("Konfiguration der Werkzeugleisten"), true);
    // The order written here does not matter, because the list is sorted before it is added. The
    // comparison is not alphabetical in the dictionary sense: "Ä" (U+00C4) comes after "z"
    // (U+007A), and an "&" marking a shortcut letter counts as a character too.
    QList<PvAction *> switches = {m_viewShowFileToolBar,    m_viewShowEditToolBar,     m_viewShowUndoToolBar,
                                  m_viewShowZoomToolBar,    m_viewShowGroupToolBar,    m_viewShowArrangeToolBar,
                                  m_viewShowAlignToolBar,   m_viewShowStyleToolBar,    m_viewShowGeometryToolBar,
                                  m_viewShowToolToolBar,    m_viewShowViewToolBar,     m_viewShowSnapToolBar,
                                  m_viewShowGridToolBar};
    // Code unit by code unit, so the order follows the texts of whichever language is loaded.
    std::sort(switches.begin(), switches.end(),
              [](const PvAction *a, const PvAction *b) { return a->text() < b->text(); });
    for (PvAction *entry : switches)
        toolBars->addAction(entry);
    toolBars->addSeparator();
    toolBars->addActions({m_viewToolSmallIcons, m_viewToolIconText, m_viewToolSmallIconText, m_viewToolBarLocked});
    QMenu *desktops = subMenu(view, tr("&Desktops"),
                              tr("Auswahl von voreingestellen Konfigurationen für Bedienoberflächen"), true);
    desktops->addActions({m_viewStandardDesktop, m_viewMinimalDesktop, m_viewMaximalDesktop, m_viewUserDesktop});
    desktops->addSeparator();
    desktops->addAction(m_viewSaveUserDesktop);

    // Tools.
    QMenu *tools = topMenu(tr("&Werkzeuge"), tr("Auswahl eines Zeichenwerkzeuges"));
    tools->addActions({m_toolTransform, m_toolNode, m_toolEdit});
    tools->addSeparator();
    tools->addActions({m_toolLine, m_toolCurve, m_toolFreeLine});
    tools->addSeparator();
    tools->addActions({m_toolRect, m_toolEllipse, m_toolText});
    tools->addSeparator();
    tools->addActions({m_toolZoom, m_pipette});

    // Element: the rotate, mirror, size and reset entries are the Geometry tool bar's actions.
    QMenu *element = topMenu(tr("Ele&ment"), tr("Ausgewählte Elemente gruppieren, anordnen, ausrichten, ..."));
    // showContextItemMenu lists the same six submenus, from group to size, in a table of its own.
    // An entry added to one of them here does not appear there until that table is changed as
    // well.
    QMenu *group = subMenu(element, tr("&Gruppe"), tr("Ausgewählte Elemente gruppieren"), true);
    group->addActions({m_groupCreate, m_groupDestroy, m_groupOpen, m_groupClose});
    QMenu *arrange = subMenu(element, tr("&Anordnen"), tr("Ausgewählte Elemente anordnen"), true);
    arrange->addActions({m_arrangeToFront, m_arrangeToBack, m_arrangeForward, m_arrangeBackward, m_arrangeReverse});
    QMenu *align = subMenu(element, tr("A&usrichten"), tr("Ausgewählte Elemente ausrichten"), true);
    align->addActions({m_alignLeft, m_alignHCenter, m_alignRight, m_alignTop, m_alignVCenter, m_alignBottom});
    element->addSeparator();
    QMenu *rotate = subMenu(element, tr("&Drehen"), tr("Ausgewählte Elemente drehen"), true);
    rotate->addActions({action("angleRotate90Left"), action("angleRotate90Right"), action("angleRotateLeft"),
                        action("angleRotateRight")});
    QMenu *mirror = subMenu(element, tr("&Spiegeln"), tr("Ausgewählte Elemente spiegeln"), true);
    mirror->addActions({action("reflectHoriz"), action("reflectVert")});
    QMenu *size = subMenu(element, tr("G&röße ändern"), tr("Größe der ausgewählten Elemente ändern"), true);
    size->addActions({action("sizeDouble"), action("sizeHalf"), action("sizeUp"), action("sizeDown")});
    element->addSeparator();
    element->addAction(action("transformReset"));
    element->addSeparator();
    element->addAction(m_editItemProperties);

    // Layer.
    QMenu *layer = topMenu(tr("&Ebene"), tr("Neue Ebene erzeugen, aktuelle Ebene löschen oder bearbeiten"));
    layer->addActions({m_layerAdd, m_layerInsert, m_layerDelete});
    layer->addSeparator();
    layer->addActions({m_layersOrder, m_layersMoveSelection});
    layer->addSeparator();
    m_layerMenu->menuAction()->setStatusTip(tr("Aktive Ebene auswählen"));
    layer->addMenu(m_layerMenu);
    layer->addSeparator();
    layer->addAction(m_layerProperties);

    // Page: host-linked the document is one host item, so there is none.
    if (!linked && m_pageMenu) {
        QMenu *page = topMenu(tr("&Seite"), tr("Neue Seite erzeugen, aktuelle Seite löschen oder bearbeiten"));
        page->addActions({m_pageAdd, m_pageInsert, m_pageDelete, m_pagesOrder});
        page->addSeparator();
        page->addMenu(m_pageMenu);
        page->addSeparator();
        page->addAction(m_pageProperties);
    }

    QMenu *extras = topMenu(tr("E&xtras"), tr("Optionen für %1 konfigurieren").arg(app));
    extras->addAction(m_extrasOptions);

    QMenu *help = topMenu(tr("&Hilfe"), tr("Hilfe anzeigen, nach Updates suchen, ..."));
    help->addAction(m_helpContext);
    help->addSeparator();
    // Without an update action both the entry and its separator are left out, so two separators
    // never meet.
    if (m_helpCheckUpdate) {
        help->addAction(m_helpCheckUpdate);
        help->addSeparator();
    }
    help->addAction(m_helpAbout);
}

// When set, this is called in place of QMenu::exec and gets the menu but not the position. It must
// be finished with the menu when it returns, because the menus are local variables of the calling
// methods. Being static, it applies to every main window.
std::function<void(QMenu &)> PvMainWindow::contextMenuShower;

// Makes a menu entry that stands in for an existing action. Icon, text, tip and enabled state are
// copied once, so the source must be in its final state before the call and later changes to it do
// not reach the entry. The check mark is not copied. The result is never null.
PvAction *PvMainWindow::addMenuProxy(QMenu *menu, PvAction *source, const QString &text)
{
    // The menu owns the entry, so entry and connection disappear together when the menu is
    // destroyed.
    auto *entry = new PvAction(menu);
    // Without a source the bare entry is returned but not added, so a geometry key that finds no
    // action leaves no row in the menu.
    if (!source)
        return entry;
    entry->setIcon(source->icon());
    entry->setText(text.isEmpty() ? source->text() : text);
    entry->setStatusTip(source->statusTip());
    entry->setEnabled(source->isEnabled());
    // Set on the entry itself, which overrides an application-wide setting that hides icons in
    // menus.
    entry->setIconVisibleInMenu(true);
    menu->addAction(entry);
    // Signal to signal: a click makes the source emit triggered, which runs whatever is connected
    // to it. The source's own trigger() is not called, so a checkable source would not change its
    // check mark this way.
    connect(entry, &QAction::triggered, source, &QAction::triggered);
    return entry;
}

// Shows the menu and returns when it has closed. Around that it changes the view's cursor and
// hides the status labels, and afterwards it puts both back.
void PvMainWindow::showContextMenu(QMenu &menu, QPoint pos)
{
    if (m_view)
        m_view->setViewCursor(&m_view->cursorAt(m_view->tool() == Pv::ToolNode ? PvViewEdit::NoNodeCursor
                                                                                : PvViewEdit::ArrowCursor));
    // The information labels would cover the entries' tips while the menu is open.
    m_statusBarBuilt = false;
    // The labels are null until createStatusBar has run, hence the test.
    for (QLabel *label : {m_selectionLabel, m_selectionSeparator, m_itemCountLabel, m_itemCountSeparator}) {
        if (label)
            label->hide();
    }
    // Both branches are expected to block. Everything below relies on the menu being closed by
    // then.
    if (contextMenuShower)
        contextMenuShower(menu);
    else
        menu.exec(pos);
    // Restored before the call that follows, so updateItemCount already finds the flag true.
    m_statusBarBuilt = true;
    updateItemCount();
    // Ends the temporary cursor set at the top and lets the view choose its own again.
    if (m_view)
        m_view->refreshCursorState();
}

// Runs for each entry the pointer or keyboard highlights. It writes the tip straight into the
// bar's message label, and an entry with an empty tip clears the text.
void PvMainWindow::showContextMenuMessage(QAction *action)
{
    // statusBar() creates a plain QStatusBar when none has been set, so the cast can give null
    // even though a bar exists.
    auto *bar = qobject_cast<KvStatusBar *>(statusBar());
    if (!bar || !action)
        return;
    bar->hideWidgetsForMessage();
    bar->messageLabel()->setText(action->statusTip());
    // The label still has the size of the previous text. Without the resize a longer tip could be
    // cut off.
    bar->messageLabel()->resize(bar->messageLabel()->minimumSizeHint());
    // The tip stays until the next message.
    if (QTimer *timer = bar->findChild<QTimer *>())
        timer->stop();
}

// Opens at the pointer. guideLineMenu calls showContextMenu itself because it needs a position
// under its button instead.
void PvMainWindow::runContextMenu(QMenu &menu)
{
    showContextMenu(menu, QCursor::pos());
}

// Connects the hover tips. It is called for submenus too, and the connection ends when the menu is
// destroyed.
void PvMainWindow::prepareContextMenu(QMenu &menu)
{
    connect(&menu, &QMenu::hovered, this, &PvMainWindow::showContextMenuMessage);
}

void PvMainWindow::showContextNodeMenu()
{
    QMenu menu(this);
    prepareContextMenu(menu);
    // One row per group, padded with null to the fixed width of four. Keys must be spelled as they
    // were stored, "nodeCurveSymetric" included, or the entry drops out of the menu without a
    // message.
    const char *groups[][4] = {{"nodeAdd", "nodeDelete", nullptr, nullptr},
                               {"nodeJoin", "nodeJoinLine", "nodeBreak", "nodeBreakLine"},
                               {"nodeToCurve", "nodeToLine", nullptr, nullptr},
                               {"nodeCurveCusp", "nodeCurveSmooth", "nodeCurveSymetric", nullptr},
                               {"nodeConvertToPath", "nodeMerge", "nodeResolve", nullptr}};
    bool first = true;
    for (const auto &group : groups) {
        // The separator goes before each group except the first, so five groups give four
        // separators and none at either end.
        if (!first)
            menu.addSeparator();
        first = false;
        for (const char *key : group) {
            if (key)
                addMenuProxy(&menu, m_geometryActions.value(QLatin1String(key)), QString());
        }
    }
    runContextMenu(menu);
}

// Acts on the selected items. Since all entries are proxies made at this moment, they show the
// enabled states the actions have when the menu opens.
void PvMainWindow::showContextItemMenu()
{
    QMenu menu(this);
    prepareContextMenu(menu);
    for (PvAction *action : {m_editCut, m_editCopy, m_editPaste, m_editDelete})
        addMenuProxy(&menu, action, QString());
    menu.addSeparator();
    addMenuProxy(&menu, m_editDuplicate, QString());
    menu.addSeparator();
    auto geometry = [this](const char *key) { return m_geometryActions.value(QLatin1String(key)); };
    // Built anew on each call, so the titles and tips follow the language loaded at that time. The
    // entries are pointers to the shared actions, not copies of them.
    const struct
    {
        QString title;
        QString tip;
        QList<PvAction *> entries;
    } submenus[] = {
        {tr("&Gruppe"), tr("Ausgewählte Elemente gruppieren"), {m_groupCreate, m_groupDestroy, m_groupOpen, m_groupClose}},
        {tr("&Anordnen"), tr("Ausgewählte Elemente anordnen"),
         {m_arrangeToFront, m_arrangeToBack, m_arrangeForward, m_arrangeBackward, m_arrangeReverse}},
        {tr("A&usrichten"), tr("Ausgewählte Elemente ausrichten"),
         {m_alignLeft, m_alignHCenter, m_alignRight, m_alignTop, m_alignVCenter, m_alignBottom}},
        {tr("&Drehen"), tr("Ausgewählte Elemente drehen"),
         {geometry("angleRotate90Left"), geometry("angleRotate90Right"), geometry("angleRotateLeft"),
          geometry("angleRotateRight")}},
        {tr("&Spiegeln"), tr("Ausgewählte Elemente spiegeln"), {geometry("reflectHoriz"), geometry("reflectVert")}},
        {tr("G&röße ändern"), tr("Größe der ausgewählten Elemente ändern"),
         {geometry("sizeDouble"), geometry("sizeHalf"), geometry("sizeUp"), geometry("sizeDown")}},
    };
    for (const auto &submenu : submenus) {
        // addMenu with a title creates a submenu owned by the local menu, so it goes when that
        // menu leaves scope.
        QMenu *sub = menu.addMenu(submenu.title);
        sub->menuAction()->setStatusTip(submenu.tip);
        sub->setIcon(Pv::icon(QStringLiteral("empty")));
        prepareContextMenu(*sub);
        for (PvAction *action : submenu.entries)
            addMenuProxy(sub, action, QString());
    }
    menu.addSeparator();
    addMenuProxy(&menu, m_editItemProperties, QString());
    runContextMenu(menu);
}

void PvMainWindow::showContextEditMenu()
{
    QMenu menu(this);
    prepareContextMenu(menu);
    addMenuProxy(&menu, m_editUndo, QString());
    addMenuProxy(&menu, m_editRedo, QString());
    menu.addSeparator();
    addMenuProxy(&menu, m_editCut, QString());
    addMenuProxy(&menu, m_editCopy, QString());
    addMenuProxy(&menu, m_editPaste, QString());
    menu.addSeparator();
    // Must come before the proxy is made. addMenuProxy copies the enabled state, so enabling the
    // action afterwards would leave the visible entry grey.
    m_textCharMap->setEnabled(true);
    addMenuProxy(&menu, m_textCharMap, QString());
    runContextMenu(menu);
}

namespace {

// Relative comparison to about one part in 10^12. At 90 degrees a difference of 1e-13 scales to
// 0.1 and passes, while 1e-9 scales to 1000 and fails. If one value is 0 the limit is 0 too, so
// only an exact match passes; the caller therefore tests for zero separately.
bool sameAngle(double p, double q)
{
    return std::abs(p - q) * 1e12 <= std::min(std::abs(p), std::abs(q));
}

} // namespace

// Does nothing unless the view has a highlighted guide line, which the menu's commands refer to.
// Besides those commands it offers alignment entries that fit the direction of the line.
void PvMainWindow::showContextGuideLineMenu()
{
    PvGuideLine *guide = m_view ? m_view->highlightedGuideLine() : nullptr;
    if (!guide)
        return;
    QMenu menu(this);
    prepareContextMenu(menu);
    addMenuProxy(&menu, m_guideLineAdd, QString());
    addMenuProxy(&menu, m_guideLineDelete, QString());
    menu.addSeparator();
    addMenuProxy(&menu, m_guideLineProperties, QString());
    menu.addSeparator();
    QMenu *align = menu.addMenu(tr("A&usrichten"));
    align->menuAction()->setStatusTip(tr("Ausgewählte Elemente an Hilfslinie ausrichten"));
    prepareContextMenu(*align);
    const double a = guide->angle();
    // An angle of 0 or 360 means a vertical line here, and 90 or 270 a horizontal one. Zero needs
    // the absolute limit because sameAngle allows no tolerance there.
    const bool vertical = std::abs(a) <= 1e-12 || sameAngle(a, 360.0);
    const bool horizontal = !vertical && (sameAngle(a, 90.0) || sameAngle(a, 270.0));
    // A vertical line can only fix a horizontal position, so it gets left, centre and right; a
    // horizontal one gets top, centre and bottom. At 45 degrees both flags are false and all six
    // entries appear.
    if (!horizontal) {
        for (PvAction *action : {m_alignLeftGuideLine, m_alignHCenterGuideLine, m_alignRightGuideLine})
            addMenuProxy(align, action, QString());
    }
    if (!vertical) {
        for (PvAction *action : {m_alignTopGuideLine, m_alignVCenterGuideLine, m_alignBottomGuideLine})
            addMenuProxy(align, action, QString());
    }
    runContextMenu(menu);
    // The line was highlighted for its menu only.
    if (currentPage() && m_view->isEditable() && m_view->highlightedGuideLine()) {
        // The line is fetched from the view again instead of using guide, since the delete command
        // may have removed it while the menu was open. Its area is updated before the highlight is
        // cleared, because afterwards the view no longer names a line to pass.
        m_view->updateGuideLineRect(m_view->highlightedGuideLine());
        m_view->setHighlightedGuideLine(nullptr);
        m_view->setHoverGuideLine(nullptr);
        emit m_view->selectionSizeChanged(false, nullptr);
    }
}

// The area under the pointer decides which properties command comes last; the rest of the menu is
// the same for all areas.
void PvMainWindow::showContextDefaultMenu(Pv::PageArea area)
{
    QMenu menu(this);
    prepareContextMenu(menu);
    addMenuProxy(&menu, m_editUndo, QString());
    addMenuProxy(&menu, m_editRedo, QString());
    menu.addSeparator();
    addMenuProxy(&menu, m_editPaste, QString());
    menu.addSeparator();
    // Stays null for an area without a command of its own. AreaHeader picks m_headerProperties,
    // for example, while AreaOutside reaches the default and ends up with m_pageProperties.
    PvAction *properties = nullptr;
    switch (area) {
    case Pv::AreaPage: properties = m_paperProperties; break;
    case Pv::AreaHeader: properties = m_headerProperties; break;
    case Pv::AreaFooter: properties = m_footerProperties; break;
    case Pv::AreaFrame: properties = m_frameProperties; break;
    default: break;
    }
    // The area commands are in no menu bar menu, so no refresh keeps their state.
    if (properties)
        properties->setEnabled(true);
    else
        properties = m_pageProperties;
    // Comes after the enabling above, because the proxy keeps the enabled state it finds at this
    // point.
    addMenuProxy(&menu, properties, QString());
    runContextMenu(menu);
}

void PvMainWindow::showContextRulerCornerMenu()
{
    if (!m_unitMenu || !m_unitMenu->isEnabled())
        return;
    // The unit menu's own actions, so their check marks and enabled states are the real ones.
    QMenu menu(this);
    // The actions still belong to m_unitMenu, so destroying this local menu does not delete them.
    menu.addActions(m_unitMenu->actions());
    prepareContextMenu(menu);
    runContextMenu(menu);
}

// Shows nothing when linked to a host, just as createMenus builds no page menu then.
void PvMainWindow::showContextPageMenu()
{
    if (Pv::hostProcessId != 0)
        return;
    QMenu menu(this);
    prepareContextMenu(menu);
    for (PvAction *action : {m_pageAdd, m_pageInsert, m_pageDelete, m_pagesOrder})
        addMenuProxy(&menu, action, QString());
    menu.addSeparator();
    addMenuProxy(&menu, m_pageProperties, QString());
    runContextMenu(menu);
}

// Repeats the commands of the Layer menu but leaves out its submenu for choosing the active layer.
void PvMainWindow::showContextLayerMenu()
{
    QMenu menu(this);
    prepareContextMenu(menu);
    for (PvAction *action : {m_layerAdd, m_layerInsert, m_layerDelete})
        addMenuProxy(&menu, action, QString());
    menu.addSeparator();
    addMenuProxy(&menu, m_layersOrder, QString());
    addMenuProxy(&menu, m_layersMoveSelection, QString());
    menu.addSeparator();
    addMenuProxy(&menu, m_layerProperties, QString());
    runContextMenu(menu);
}

void PvMainWindow::guideLineMenu()
{
    // Null when there is no View tool bar or the action has no widget on it. There is then no
    // button to open the menu under.
    QWidget *button = m_viewToolBar ? m_viewToolBar->widgetForAction(m_viewGuideLinesSetVisible) : nullptr;
    if (!button)
        return;
    QMenu menu;
    menu.setIcon(Pv::icon(QStringLiteral("empty")));
    // The actions themselves are added here, not proxies. The menu does not own them, so they
    // survive it.
    menu.addAction(m_guideLineAdd);
    menu.addAction(m_viewGuideLinesDeleteAll);
    prepareContextMenu(menu);
    // QRect::bottom() is the last row inside the button, so one more is the first row below it:
    // for a button 24 pixels high bottom() is 23 and the menu opens at 24, flush with the left
    // edge.
    showContextMenu(menu, button->mapToGlobal(QPoint(button->rect().left(), button->rect().bottom() + 1)));
}
