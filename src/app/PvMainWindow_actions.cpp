// The action table: every command of the window with its text, icon, shortcut and slot.

#include "PvMainWindow.h"

#include "PvAction.h"
#include "PvIcons.h"
#include "PvProcessValues.h"
#include "PvZoomComboBox.h"

#include <algorithm>

#include <QActionGroup>
#include <QApplication>
#include <QMenu>

// Builds the window's commands as PvAction objects and wires each to a slot by its signature
// string. newAction() creates the object, stores it in the given member and records it under a
// key; setTips() and connectAction() then add its wording and target. createActions() drives them,
// command by command or from local tables whose rows hold a member's address, key, texts and slot.
// Most commands go to the window, the zoom, group, arrange and align ones to m_view, and the tools
// through one action group. Members are usable only after their creation, and no check state is
// set here.
PvAction *PvMainWindow::newAction(PvAction *&member, const QString &key, const QString &text, const QString &icon,
                                  QObject *parent)
{
    // The member is taken by reference, so the caller can configure it in the very next statement.
    // A null parent means the window owns the action. When the parent is a QActionGroup, QAction
    // also joins that group on construction, which is how the grid densities and the tools become
    // group members without any addAction() call.
    member = new PvAction(text, parent ? parent : this);
    // An empty icon name leaves the action without an icon and without an explicit menu
    // visibility. With a name, the icon is forced visible in menus whatever the application-wide
    // default is, so a command that wants no menu icon has to switch it off after this call.
    if (!icon.isEmpty()) {
        member->setIcon(Pv::icon(icon));
        member->setIconVisibleInMenu(true);
    }
    // The key goes into the lookup and, separately, to the end of m_actionKeys, which therefore
    // keeps the order of creation. Nothing checks for repeats, so keys have to be unique: a
    // repeated one would be listed twice. Moving a command inside createActions() also moves its
    // key in that list.
    m_actions.insert(key, member);
    m_actionKeys.append(key);
    return member;
}

// Wires by signature strings, so a misspelt slot or a mismatch of arguments shows up only at run
// time. A slot may take fewer arguments than the signal delivers but not more: triggered() cannot
// feed a slot that expects a bool.
void PvMainWindow::connectAction(QAction *action, const char *signal, QObject *receiver, const char *slot,
                                 Qt::ConnectionType type)
{
    // A failed connection is not fatal: the action stays in the menus but does nothing when
    // chosen, and the warning is the trace it leaves. SLOT() puts a marker digit in front of the
    // signature, so slot + 1 turns "1fileNew()" into "fileNew()". The slot must not be null here.
    if (!connect(action, signal, receiver, slot, type))
        qWarning("PvMainWindow: an action could not be connected to %s", slot + 1);
}

// An empty argument means "no override". QAction then falls back to the command text with its
// mnemonic sign removed, so "&Rückgängig" without a tooltip of its own shows as "Rückgängig".
void PvMainWindow::setTips(PvAction *action, const QString &iconText, const QString &toolTip)
{
    // The icon text is the caption a tool button shows with its icon; keeping it apart from the
    // menu text allows a short form such as "Rück." on the tool bar while the menu shows the whole
    // word.
    if (!iconText.isEmpty())
        action->setIconText(iconText);
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
}

// Builds the list at run time because the bindings differ between platforms. Where they are Del
// and Ctrl+D, for example, the result is Del, Ctrl+E.
QList<QKeySequence> PvMainWindow::deleteShortcuts()
{
    // The platform's delete keys, then Ctrl+E; a platform binding that is Duplicate's Ctrl+D
    // is left out, so that Ctrl+D stays unambiguous.
    const QKeySequence duplicate(Qt::CTRL | Qt::Key_D);
    QList<QKeySequence> keys;
    for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Delete)) {
        // Two enabled actions with the same shortcut in one window make Qt report it as ambiguous
        // and trigger neither in the normal way, so a shared Ctrl+D would disturb both deleting
        // and duplicating.
        if (key != duplicate)
            keys.append(key);
    }
    // Appended last on purpose of order: the first entry of a shortcut list is the primary one
    // that menus display, so a platform key stays the visible one. It also means the list is never
    // empty, even if the loop kept nothing.
    keys.append(QKeySequence(Qt::CTRL | Qt::Key_E));
    return keys;
}

// Meant to run once per window: a second run would create new objects over the members and list
// all keys again. Pv::hostProcessId has to be set and m_view created beforehand, since the first
// decides several texts and the second is the receiver of many connections. Menus and groups are
// created here too, each before the action that refers to it.
void PvMainWindow::createActions()
{
    const QString app = QCoreApplication::applicationName();
    // A non-zero process id selects the wording for work inside the host product: save becomes
    // apply, exit becomes return, and the page zooms speak of the worksheet. It is read once, so a
    // later change of the id does not alter the texts.
    const bool linked = Pv::hostProcessId != 0;
    // With a queued connection the slot runs from the event loop after the signal has returned, so
    // a menu or button has finished its own handling before a modal dialog starts a nested loop.
    // The queued rows all use the signal without arguments, so no argument has to be copied into
    // the event.
    const auto queued = Qt::QueuedConnection;
    const char *triggered = SIGNAL(triggered());
    // Despite its name this is triggered(bool), not QAction's toggled(bool). It fires when the
    // user activates the action and carries the new check state, but not on setChecked(). Code
    // that brings a check mark in line with the current state therefore does not run the command;
    // switching to toggled(bool) would break that.
    const char *toggled = SIGNAL(triggered(bool));

    // File.
    newAction(m_fileNew, QStringLiteral("fileNew"), tr("&Neu"), QStringLiteral("fileNew"));
    // The StandardKey overload installs all bindings the platform has for the command, which may
    // be several or none. The commands with a fixed key use setShortcut() with one sequence
    // instead.
    m_fileNew->setShortcuts(QKeySequence::New);
    // The template list is not read yet: its default entry has no name.
    m_fileNew->setStatusTip(tr("Erzeugt eine neue %1 Datei aus Vorlage '%2'").arg(app, QString()));
    connectAction(m_fileNew, triggered, this, SLOT(fileNew()));

    // A second action for the same command, so that it can carry a menu. Text and status tip are
    // copied from m_fileNew, which must be complete at this point; later changes to m_fileNew are
    // not passed on. It gets no shortcut, because sharing one with m_fileNew would make the key
    // ambiguous.
    newAction(m_fileNewPopup, QStringLiteral("fileNewPopup"), m_fileNew->text(), QStringLiteral("fileNew"));
    m_fileNewPopup->setStatusTip(m_fileNew->normalStatusTip());
    // Creates ten empty, hidden places with the keys templateActions0 to templateActions9, to be
    // given a text and shown later. They all call the same slot without an index, so the slot
    // itself has to find out which action was chosen. The bound has to match the length of
    // m_templateActions, because the menu loop below walks the whole array.
    for (int i = 0; i < 10; ++i) {
        newAction(m_templateActions[i], QStringLiteral("templateActions%1").arg(i), QString(), QString());
        m_templateActions[i]->setVisible(false);
        connectAction(m_templateActions[i], triggered, this, SLOT(templateNew()));
    }
    newAction(m_templateNewMore, QStringLiteral("templateNewMore"), tr("&Mehr Vorlagen..."), QStringLiteral("folder16"));
    m_templateNewMore->setStatusTip(tr("Nach Vorlagen suchen"));
    connectAction(m_templateNewMore, triggered, this, SLOT(templateNewMore()), queued);
    // The menu is filled once with the hidden places and needs no rebuilding: an invisible action
    // takes no room, and it appears where it stands as soon as it is made visible. The actions
    // must exist before this point. The window owns the menu; neither addAction() nor setMenu()
    // takes ownership.
    m_templateMenu = new QMenu(this);
    for (PvAction *action : m_templateActions)
        m_templateMenu->addAction(action);
    m_templateMenu->addSeparator();
    m_templateMenu->addAction(m_templateNewMore);
    m_fileNewPopup->setMenu(m_templateMenu);
    // The popup action starts the same slot as m_fileNew when it is triggered itself; its menu is
    // an addition, not a replacement.
    connectAction(m_fileNewPopup, triggered, this, SLOT(fileNew()));

    newAction(m_fileOpen, QStringLiteral("fileOpen"), tr("&Öffnen..."), QStringLiteral("fileOpen"));
    m_fileOpen->setShortcuts(QKeySequence::Open);
    m_fileOpen->setStatusTip(tr("Öffnet eine %1 Datei").arg(app));
    connectAction(m_fileOpen, triggered, this, SLOT(fileOpen()), queued);

    // Both branches fill the same member under the same key, so the rest of the program finds one
    // save command whatever the mode. Only text, icon and status tip differ; shortcut and slot
    // follow after the branches and are common to both.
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
    // Has to come after newAction(), which has just made the icon visible in menus because a name
    // was given. The icon itself remains available for tool buttons.
    m_fileSaveAs->setIconVisibleInMenu(false);
    m_fileSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_fileSaveAs->setStatusTip(tr("Speichert die aktuelle %1 Datei mit neuem Namen").arg(app));
    connectAction(m_fileSaveAs, triggered, this, SLOT(fileSaveAs()), queued);

    newAction(m_fileExport, QStringLiteral("fileExport"), tr("E&xportieren..."), QStringLiteral("fileExport"));
    m_fileExport->setIconVisibleInMenu(false);
    m_fileExport->setStatusTip(
        tr("Kopie der aktuellen %1 Datei mit anderem Namen oder anderem Format erzeugen").arg(app));
    connectAction(m_fileExport, triggered, this, SLOT(fileExport()), queued);

    // The status tip below names %1 twice, and the single arg(app) fills both, since
    // QString::arg() replaces every occurrence of the lowest-numbered place marker. A second arg()
    // call would find no marker left and only produce a warning.
    newAction(m_fileEncrypt, QStringLiteral("fileEncrypt"), tr("Mit &Passwort schützen..."), QStringLiteral("fileEncrypt"));
    // The protected form only keeps other programs of this kind out; the words must not promise
    // more.
    m_fileEncrypt->setStatusTip(tr("Aktuelle %1 Datei mit einem Passwort, das %1 prüft, gegen Bearbeiten, "
                                   "Anzeigen, Ausdrucken oder Exportieren schützen; die Datei wird nicht verschlüsselt")
                                    .arg(app));
    connectAction(m_fileEncrypt, triggered, this, SLOT(fileEncrypt()), queued);

    newAction(m_fileDecrypt, QStringLiteral("fileDecrypt"), tr("Passwortschutz &aufheben..."), QStringLiteral("fileDecrypt"));
    m_fileDecrypt->setStatusTip(tr("Passwortschutz der aktuellen %1 Datei aufheben").arg(app));
    connectAction(m_fileDecrypt, triggered, this, SLOT(fileDecrypt()), queued);

    // Same scheme as the templates: ten hidden places with numbered keys and one common slot. Here
    // the connection is direct, so the slot runs while the signal of the chosen action is still
    // being emitted.
    for (int i = 0; i < 10; ++i) {
        newAction(m_recentFileActions[i], QStringLiteral("recentFileActions%1").arg(i), QString(), QString());
        m_recentFileActions[i]->setVisible(false);
        connectAction(m_recentFileActions[i], triggered, this, SLOT(recentOpen()));
    }
    // Created before the two menus because both of them end with it.
    newAction(m_recentClear, QStringLiteral("recentClear"), tr("&Liste löschen"), QStringLiteral("delete11"));
    m_recentClear->setStatusTip(tr("Liste der zuletzt geöffneten Dateien löschen"));
    connectAction(m_recentClear, triggered, this, SLOT(recentClear()));
    m_recentMenu = new QMenu(tr("&Zuletzt geöffnet"), this);
    m_recentMenu->setIcon(Pv::icon(QStringLiteral("empty")));
    // A second menu with the same contents: m_recentMenu has a title and an icon of its own, while
    // this one is attached to the open button further down.
    m_recentPopupMenu = new QMenu(this);
    // Both menus receive the same action objects, not copies. Setting the text or visibility of a
    // recent-file action once therefore updates both, and they cannot drift apart.
    for (QMenu *menu : {m_recentMenu, m_recentPopupMenu}) {
        for (PvAction *action : m_recentFileActions)
            menu->addAction(action);
        menu->addSeparator();
        menu->addAction(m_recentClear);
    }
    newAction(m_fileOpenPopup, QStringLiteral("fileOpenPopup"), tr("&Öffnen..."), QStringLiteral("fileOpen"));
    // Copies the tip from m_fileOpen, which has received it above. As with the other popup action,
    // no shortcut is set, so the open key belongs to one action alone.
    m_fileOpenPopup->setStatusTip(m_fileOpen->normalStatusTip());
    // Needs the finished m_recentPopupMenu, which is why this action is created after the
    // recent-file block and not next to m_fileOpen.
    m_fileOpenPopup->setMenu(m_recentPopupMenu);
    connectAction(m_fileOpenPopup, triggered, this, SLOT(fileOpen()), queued);

    newAction(m_filePrint, QStringLiteral("filePrint"), tr("&Drucken..."), QStringLiteral("filePrint"));
    m_filePrint->setShortcuts(QKeySequence::Print);
    m_filePrint->setStatusTip(tr("Druckt die aktuelle %1 Datei").arg(app));
    connectAction(m_filePrint, triggered, this, SLOT(filePrint()), queued);

    newAction(m_filePrintPreview, QStringLiteral("filePrintPreview"), tr("Druckvorsc&hau..."), QStringLiteral("empty"));
    m_filePrintPreview->setStatusTip(tr("Druckvorschau für die aktuelle %1 Datei").arg(app));
    connectAction(m_filePrintPreview, triggered, this, SLOT(filePrintPreview()), queued);

    // The icon argument is a Qt resource path here, while the other commands pass a bare name. A
    // change to the lookup in Pv::icon() has to keep serving both forms.
    newAction(m_fileProperties, QStringLiteral("fileProperties"), tr("&Eigenschaften von Dokument..."),
              QStringLiteral(":/dp_images/properties.png"));
    m_fileProperties->setStatusTip(tr("Eigenschaften für die aktuelle %1 Datei bearbeiten").arg(app));
    connectAction(m_fileProperties, triggered, this, SLOT(fileProperties()), queued);

    if (linked) {
        newAction(m_fileExit, QStringLiteral("fileExit"), tr("&Zurück zu Trevanta"), QStringLiteral("fileTrevanta"));
        m_fileExit->setStatusTip(tr("%1 beenden und zurück zu Trevanta").arg(app));
    } else {
        // Qt menus draw the part of a text behind a tab in the shortcut column. "Alt+F4" is thus
        // only displayed; no such key is registered here, and the window system delivers it as a
        // request to close the window.
        newAction(m_fileExit, QStringLiteral("fileExit"), tr("&Beenden\t Alt+F4"), QStringLiteral("fileExit"));
        m_fileExit->setStatusTip(tr("Schließt alle offenen Dateien und beendet %1").arg(app));
        // On macOS this role moves the command into the application menu as its quit entry. It is
        // set in the stand-alone case only; returning to the host keeps the default role.
        m_fileExit->setMenuRole(QAction::QuitRole);
    }
    m_fileExit->setShortcuts(QKeySequence::Quit);
    // Goes through QWidget::close(), so the window's close event is handled as if the user had
    // closed it by its frame, and that handling can still refuse. Quitting the application
    // directly would skip it.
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
    // Installs the filtered list from deleteShortcuts() and not QKeySequence::Delete itself, which
    // may contain the key that m_editDuplicate uses.
    m_editDelete->setShortcuts(deleteShortcuts());
    connectAction(m_editDelete, triggered, this, SLOT(editDelete()));
    newAction(m_editSelectAll, QStringLiteral("editSelectAll"), tr("&Alles auswählen"), QStringLiteral("editSelectAll"));
    m_editSelectAll->setShortcuts(QKeySequence::SelectAll);
    m_editSelectAll->setStatusTip(tr("Alle Elemente der aktuellen Ebene auswählen"));
    connectAction(m_editSelectAll, triggered, this, SLOT(editSelectAll()));
    newAction(m_editClearSelect, QStringLiteral("editClearSelect"), tr("Auswahl a&ufheben"),
              QStringLiteral("editClearSelect"));
    // Shortcuts apply to the whole window by default, so Escape reaches this action while the
    // window is active and the action is enabled, unless the focused widget claims the key first.
    // Input widgets that need Escape themselves have to take that into account.
    m_editClearSelect->setShortcut(QKeySequence(Qt::Key_Escape));
    m_editClearSelect->setStatusTip(tr("Auswahl aller Elemente aufheben"));
    connectAction(m_editClearSelect, triggered, this, SLOT(editClearSelect()));
    newAction(m_editDuplicate, QStringLiteral("editDuplicate"), tr("&Duplizieren"), QStringLiteral("editDuplicate"));
    // deleteShortcuts() filters out exactly this sequence. If the key changes here, it must change
    // there as well, or the two commands can collide again on some platforms.
    m_editDuplicate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_editDuplicate->setStatusTip(tr("Ausgewählte Elemente duplizieren"));
    connectAction(m_editDuplicate, triggered, this, SLOT(editDuplicate()));

    // Snapping.
    struct Snap { PvAction **member; const char *key; QString text; QString iconText; QString tip; const char *slot; };
    // Each row holds the address of a member pointer, so one loop can assign different members
    // through newAction(). The table is an ordinary local and not static, because tr() has to run
    // with the translators installed at the time of the call. The order of the rows becomes the
    // order of the keys in m_actionKeys.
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
        // The key also serves as icon name in this table, so renaming a key means renaming its
        // icon too.
        PvAction *action = newAction(*snap.member, QLatin1String(snap.key), snap.text, QLatin1String(snap.key));
        setTips(action, snap.iconText, QString());
        action->setStatusTip(snap.tip);
        action->setCheckable(true);
        // Each of these slots takes a bool, so the signal with the check state is required.
        // QAction flips the state before it emits: clicking an unchecked "snapToGrid" calls
        // snapToGrid(true).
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
        // With the group as parent the action joins it automatically and is also deleted with it.
        // Passing no parent would leave the three independent, so that several could be checked at
        // once.
        PvAction *action = newAction(*density.member, QLatin1String(density.key), density.text,
                                     QLatin1String(density.key), m_gridDensityGroup);
        setTips(action, density.iconText, density.toolTip);
        action->setStatusTip(density.tip);
        action->setCheckable(true);
        // The actions are checkable, yet the signal without an argument is used: the slot already
        // names the density, and in an exclusive group the chosen action always ends up checked.
        // Choosing the checked one again still emits the signal, so the slots have to cope with
        // being called for the density in force.
        connectAction(action, triggered, this, density.slot);
    }

    // Selection handles and view. All but the full-screen switch report their check state.
    struct View { PvAction **member; const char *key; QString text; const char *icon; QString iconText;
                  QString toolTip; QString tip; bool checkable; const char *slot; Qt::ConnectionType type; };
    // The checkable flag does double duty: it makes the action a switch and selects the signal in
    // the loop below. A row marked true may have a slot with a bool, a row marked false needs one
    // without. Icons are named separately from the keys here, so the grid switch and the grid
    // dialog can both use "viewGrid", and an empty name means no icon.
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
        // The full-screen row has no slot and is connected by hand after the loop. Without this
        // test the null pointer would reach connect(), which would fail, and then the warning in
        // connectAction() would do arithmetic on it.
        if (view.slot)
            connectAction(action, view.checkable ? toggled : triggered, this, view.slot, view.type);
    }
    m_viewToggleFullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    // The slot takes no argument, so it is not told the check state and has to work out the
    // direction of the switch for itself. It also means the check mark has already flipped when
    // the slot runs.
    connectAction(m_viewToggleFullScreen, triggered, this, SLOT(viewToggleFullScreen()));

    // Tool-bar switches, appearance, desktops and the host product's view commands; none has an icon.
    struct Plain { PvAction **member; const char *key; QString text; QString tip; bool checkable; const char *slot;
                   Qt::ConnectionType type; };
    // Puts a tool-bar title into the common sentence: "Datei" gives "'Datei' - Werkzeugleiste
    // ein-/ausblenden". The title is passed separately from the action text because the two may
    // differ, as with "Gruppe" in the menu and "Gruppen" in the tip.
    const auto toolBarTip = [](const QString &title) {
        return tr("'%1' - Werkzeugleiste ein-/ausblenden").arg(title);
    };
    // The same table pattern without columns for icon, icon text and tooltip; Qt derives the last
    // two from the text. Unlike in the previous table, each row must name a slot, because the loop
    // does not test for null.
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
        // The empty icon name makes newAction() skip the icon, so the check mark is what a menu
        // shows in front of the switches.
        PvAction *action = newAction(*plain.member, QLatin1String(plain.key), plain.text, QString());
        action->setStatusTip(plain.tip);
        action->setCheckable(plain.checkable);
        connectAction(action, plain.checkable ? toggled : triggered, this, plain.slot, plain.type);
    }

    // Layers, pages, extras and help: plain commands; those that open a dialog run queued.
    struct Command { PvAction **member; const char *key; QString text; const char *icon; QString tip;
                     const char *slot; Qt::ConnectionType type; };
    // Icon and key are separate columns because several page commands share "pageProperties" while
    // each opens through its own slot. The type is given per row, so whether a command runs at
    // once or from the event loop is decided here. In the about text the mnemonic sign stands
    // before %1, so the first letter of the application name becomes the access key.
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
    // None of these is made checkable, so they all use the signal without arguments. No tooltip is
    // set either; tool buttons show the command text.
    for (const Command &command : commands) {
        PvAction *action = newAction(*command.member, QLatin1String(command.key), command.text,
                                     QLatin1String(command.icon));
        action->setStatusTip(command.tip);
        connectAction(action, triggered, this, command.slot, command.type);
    }
    // Shortcuts and menu roles have no column in the table, so they are added once the loop has
    // created the actions.
    m_helpContext->setShortcuts(QKeySequence::HelpContents);
    // On macOS this moves the entry into the application menu, where users expect it; elsewhere
    // the role has no visible effect.
    m_helpAbout->setMenuRole(QAction::AboutRole);
#ifndef PV_HOST_EDITION
    // Exists only in builds without PV_HOST_EDITION. With the macro defined, neither the member
    // nor the key "helpCheckUpdate" is set here, so code that uses them needs the same condition
    // or has to allow for their absence.
    newAction(m_helpCheckUpdate, QStringLiteral("helpCheckUpdate"), tr("Auf &Updates prüfen..."), QString());
    m_helpCheckUpdate->setStatusTip(tr("Nach neuen Versionen von %1 suchen...").arg(app));
    connectAction(m_helpCheckUpdate, triggered, this, SLOT(helpCheckUpdate()));
#endif

    // Zoom, item, group, arrange and align: the edit view carries them out.
    struct ViewCommand { PvAction **member; const char *key; QString text; const char *icon; QString iconText;
                         QString toolTip; QString tip; const char *slot; };
    // These rows have no connection type because the loop leaves it at the default. Their slots
    // take no arguments and must exist in the class of m_view, not in the window.
    const ViewCommand zoomsBefore[] = {
        {&m_zoomMinus, "zoomMinus", tr("Zoomfaktor ver&kleinern"), "zoomMinus", tr("Kleiner"),
         tr("Zoomfaktor verkleinern"), tr("Zoomfaktor um eine Stufe verkleinern"), SLOT(zoomMinus())},
        {&m_zoomPlus, "zoomPlus", tr("Zoomfaktor ver&größern"), "zoomPlus", tr("Größer"), tr("Zoomfaktor vergrößern"),
         tr("Zoomfaktor um eine Stufe vergrößern"), SLOT(zoomPlus())},
    };
    // Takes a pointer range so that the three tables of different length can share one loop. It
    // captures by reference and is used only within this method, so the captured locals outlive
    // it.
    const auto addViewCommands = [&](const ViewCommand *begin, const ViewCommand *end) {
        for (const ViewCommand *command = begin; command != end; ++command) {
            PvAction *action = newAction(*command->member, QLatin1String(command->key), command->text,
                                         QLatin1String(command->icon));
            setTips(action, command->iconText, command->toolTip);
            action->setStatusTip(command->tip);
            // The view is the receiver, so the command reaches it without passing through a slot
            // of the window. m_view has to be valid by now: connect() refuses a null receiver, and
            // these commands would then do nothing.
            connectAction(action, triggered, m_view, command->slot);
        }
    };
    addViewCommands(std::begin(zoomsBefore), std::end(zoomsBefore));
    m_zoomMinus->setShortcuts(QKeySequence::ZoomOut);
    m_zoomPlus->setShortcuts(QKeySequence::ZoomIn);

    // The combo box is a widget and not an action, so it is not entered in m_actions or
    // m_actionKeys and cannot be found by key like the zoom commands around it.
    m_zoomComboBox = new PvZoomComboBox(this);
    // The box takes the keyboard focus on a click but is left out of the Tab order, so that moving
    // through the window with Tab does not land in it.
    m_zoomComboBox->setFocusPolicy(Qt::ClickFocus);
    m_zoomComboBox->setToolTip(tr("Zoomfaktor einstellen"));
    m_zoomComboBox->setStatusTip(tr("Zoomfaktor über Tastatur einstellen"));
    connect(m_zoomComboBox, SIGNAL(changed()), this, SLOT(zoomComboChanged()));
    // Connected by signature, so the parameter list has to be written as the class declares it,
    // including the Pv:: qualifier. This call does not go through connectAction(), so a mismatch
    // is reported by Qt's own warning.
    connect(m_zoomComboBox, SIGNAL(highlightedStatusTip(Pv::ZoomState, QString)), this,
            SLOT(zoomComboHighlighted(Pv::ZoomState, QString)));

    // Has to be created before the tool table below uses it as parent. It is exclusive by default,
    // so one tool at most is checked, and its single connection stands in for separate slots: the
    // triggered action is handed over as the argument.
    m_toolGroup = new QActionGroup(this);
    connect(m_toolGroup, SIGNAL(triggered(QAction *)), this, SLOT(toolGroupTriggered(QAction *)));

    // The wording for the linked case is chosen while the array is being built. With the host
    // present, "zoom1_1" speaks of the size on the worksheet, otherwise of a zoom factor of 100%;
    // key, icon and slot are the same in both cases.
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
    // The row leaves the text empty and it is filled in here, after the loop has created the
    // action. Icon text and tooltip were given explicitly in the row, so they do not depend on
    // this late text.
    m_zoomPage->setText(linked ? tr("Ganzes &Arbeitsblatt") : tr("Ganze &Seite"));

    // Stands outside the tables because its receiver is the window and it runs queued, whereas the
    // commands before and after it go straight to the view. Its place here puts its key between
    // those of the zoom and the group commands.
    newAction(m_editItemProperties, QStringLiteral("editItemProperties"), tr("&Eigenschaften von Element..."),
              QStringLiteral("itemProperties"));
    m_editItemProperties->setStatusTip(tr("Eigenschaften des ausgewählten Elements bearbeiten"));
    connectAction(m_editItemProperties, triggered, this, SLOT(editItemProperties()), queued);

    // The aligning commands come in pairs, one relative to the selection and one relative to a
    // guide line, with separate slots. Both of a pair carry the same icon text, such as "Links",
    // so the caption does not identify a command; the key and the tooltip do.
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
    // The data column holds the tool's identifier. Since the rows are not sorted by it, a tool has
    // to be looked up by its data and not by its position in the table or in the group.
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
        // The group is the parent, which makes the tool a member of it. That is also why no
        // connectAction() follows: the trigger arrives at toolGroupTriggered() through the group.
        PvAction *action = newAction(*tool.member, QLatin1String(tool.key), tool.text, QLatin1String(tool.key),
                                     m_toolGroup);
        setTips(action, tool.iconText, tool.toolTip);
        // Only "toolTransform" has an empty tip. Skipping the call leaves the status tip of that
        // action as PvAction set it up, where the other loops assign theirs without a test.
        if (!tool.tip.isEmpty())
            action->setStatusTip(tool.tip);
        // The group's slot receives nothing but the action, so the identifier travels with it as
        // data. A tool added without data would yield 0 when the value is read as a number.
        action->setData(tool.data);
        // The picture tool is a one-time command and not a mode. Being not checkable, it still
        // triggers the group's signal, but it does not take over the check mark, so the tool that
        // was checked before stays checked.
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
        // The tip doubles as tooltip because the menu texts are too short to stand alone:
        // "&Löschen" is also the text of the general delete command, while "Hilfslinie löschen"
        // says what is meant.
        action->setToolTip(command.tip);
        action->setStatusTip(command.tip);
        connectAction(action, triggered, this, command.slot, command.type);
    }
    // Set up by hand because the guide table has no column for a check state or for a tooltip that
    // differs from the status tip.
    newAction(m_viewGuideLinesSetVisible, QStringLiteral("viewGuideLinesSetVisible"), tr("&Anzeigen"),
              QStringLiteral("guideLine"));
    m_viewGuideLinesSetVisible->setToolTip(tr("Hilfslinien anzeigen/verbergen.\nRechtsklick: Hilfslinien bearbeiten."));
    m_viewGuideLinesSetVisible->setStatusTip(tr("Hilfslinien der aktuellen Seite anzeigen oder verbergen"));
    m_viewGuideLinesSetVisible->setCheckable(true);
    // The slot receives the new check state, so it can apply the value directly. Setting the check
    // mark from code when another page becomes current does not call it, because the signal is
    // triggered(bool).
    connectAction(m_viewGuideLinesSetVisible, toggled, this, SLOT(viewGuideLinesSetVisible(bool)));
}
