/*
 * Starts the real main window in standalone or host-linked mode and compares its menus, submenus,
 * tips, icons and status bar with expected German texts. Test functions get the window from one
 * helper, which keeps it between tests and replaces it when the requested mode differs from the
 * last one. For the menu contents, a data row gives the mode, a path of menu titles and the
 * expected entries; the path is walked down from the menu bar, and the menu found is flattened
 * into a list of strings for comparison. Because the window is shared, a test that changes its
 * state affects those that run after it. The last test saves pictures of the menus and runs only
 * when an environment variable names a folder.
 */
#include "PvTest.h"

#include "KvStatusBar.h"
#include "PvAction.h"
#include "PvApplication.h"
#include "PvDocument.h"
#include "PvEncryptDialog.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvStartedMainWindow.h"
#include "PvUndoManager.h"

#include <QActionGroup>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

// The menu bar in both modes, entry by entry, and the status bar the window builds beside it.
class TestMenus : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order of declaration, with initTestCase() first and
    // cleanupTestCase() last. A slot ending in _data is not a test itself but supplies the rows
    // for the slot of the same name, and cleanup() runs after each row.
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void menuBar_data();
    void menuBar();
    void entries_data();
    void entries();
    void submenuTipsAndIcons();
    void unitEntriesAreOneGroup();
    void protectionTipNamesEveryProtectedAction();
    void statusBar();
    void screenshots_data();
    void screenshots();

private:
    // The window of the mode, made anew when the mode changes.
    PvMainWindow *window(bool linked);
    QMenu *find(PvMainWindow *window, const QString &path) const;
    QStringList entriesOf(PvMainWindow *window, QMenu *menu) const;
    QStringList expected(PvMainWindow *window, const QStringList &entries) const;

    // Shared by the tests; null until window() has first started one. Tests get it through
    // window() so that the mode flags are set as well.
    PvMainWindow *m_window = nullptr;
    // The mode m_window was started in; it says something only while m_window is not null.
    bool m_linked = false;
};

void TestMenus::initTestCase()
{
    // Both settings are made before window() starts the first window. The expected texts are
    // German, so with another language the comparisons would fail.
    Pv::showSplash = false;
    Pv::language = QStringLiteral("de");
}

// Runs after each data row and resets only the global mode flags. The window stays open for the
// next row, which is why window() sets the flags again even when it reuses the window.
void TestMenus::cleanup()
{
    Pv::hostProcessId = 0;
    Pv::hostLinked = false;
}

void TestMenus::cleanupTestCase()
{
    PvTest::closeMainWindow(m_window);
}

PvMainWindow *TestMenus::window(bool linked)
{
    // Set before the reuse check, because cleanup() has cleared both values since the previous
    // test. They also have to be in place before a new window starts, as its menus depend on the
    // mode.
    Pv::hostProcessId = linked ? 4711 : 0;
    Pv::hostLinked = linked;
    // Rows of one mode that follow each other share a window; a change of mode costs a close and a
    // new start.
    if (m_window && m_linked == linked)
        return m_window;
    PvTest::closeMainWindow(m_window);
    m_linked = linked;
    // A failed start is handed on as null, so callers verify the result before they use it.
    if (!PvTest::startMainWindow(m_window))
        return nullptr;
    return m_window;
}

// Walks one menu level per part of the path. For "&Ansicht/&Einheit" it first looks through the
// menu bar for "&Ansicht", then through that menu's actions for "&Einheit", and returns the
// latter's menu. Titles must match exactly, including the "&" of the mnemonic, and a title that
// itself contains "/" can't be addressed.
QMenu *TestMenus::find(PvMainWindow *window, const QString &path) const
{
    QList<QAction *> actions = window->menuBar()->actions();
    QMenu *menu = nullptr;
    for (const QString &title : path.split(QLatin1Char('/'))) {
        // Cleared for each level, so that a title missing here gives null instead of the parent
        // menu found in the round before.
        menu = nullptr;
        for (QAction *action : actions) {
            // Plain entries are passed over even when their text matches, since only an action
            // with a menu can lead further down.
            if (action->menu() && action->text() == title)
                menu = action->menu();
        }
        if (!menu)
            return nullptr;
        actions = menu->actions();
    }
    return menu;
}

// Separators as "—", submenus as "> title", entries by their text.
QStringList TestMenus::entriesOf(PvMainWindow *, QMenu *menu) const
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        // Separators are sorted out first, so they are listed by the dash whatever text they
        // carry.
        if (action->isSeparator())
            texts << QStringLiteral("—");
        else if (action->menu())
            texts << QStringLiteral("> ") + action->text();
        else
            texts << action->text();
    }
    return texts;
}

// "@key" stands for the Geometry tool bar's action of that key, whose text the refresh rewrites.
QStringList TestMenus::expected(PvMainWindow *window, const QStringList &entries) const
{
    QStringList texts;
    // "@sizeUp", for example, becomes the current text of the action with the key "sizeUp", while
    // other entries pass unchanged. The key must exist, as the action is used without a check.
    for (const QString &entry : entries)
        texts << (entry.startsWith(QLatin1Char('@')) ? window->geometryAction(entry.mid(1))->text() : entry);
    return texts;
}

void TestMenus::menuBar_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("tips");
    const QStringList titles = {"&Datei", "&Bearbeiten", "&Ansicht", "&Werkzeuge", "Ele&ment", "&Ebene", "&Seite",
                                "E&xtras", "&Hilfe"};
    const QStringList tips = {"Neu, speichern, öffnen, drucken, ... von Plenvo Dateien",
                              "Kopieren, Ausschneiden, Einfügen, ...",
                              "Konfiguration der Bedienoberfläche",
                              "Auswahl eines Zeichenwerkzeuges",
                              "Ausgewählte Elemente gruppieren, anordnen, ausrichten, ...",
                              "Neue Ebene erzeugen, aktuelle Ebene löschen oder bearbeiten",
                              "Neue Seite erzeugen, aktuelle Seite löschen oder bearbeiten",
                              "Optionen für Plenvo konfigurieren",
                              "Hilfe anzeigen, nach Updates suchen, ..."};
    QTest::newRow("standalone") << false << titles << tips;
    QStringList linkedTitles = titles;
    QStringList linkedTips = tips;
    // Index 6 is "&Seite" in the titles and its page tip in the tips. Both lists lose the same
    // index so that they stay in step, which leaves eight of the nine menus.
    linkedTitles.removeAt(6);
    linkedTips.removeAt(6);
    QTest::newRow("host-linked") << true << linkedTitles << linkedTips;
}

void TestMenus::menuBar()
{
    QFETCH(bool, linked);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, tips);
    PvMainWindow *shown = window(linked);
    QVERIFY(shown);
    QStringList texts;
    QStringList statusTips;
    for (QAction *action : shown->menuBar()->actions()) {
        texts << action->text();
        statusTips << action->statusTip();
    }
    // Comparing whole lists checks order and number as well, so an extra, missing or moved menu
    // fails too.
    QCOMPARE(texts, titles);
    QCOMPARE(statusTips, tips);
    // Host-linked there is no page menu to fill.
    QCOMPARE(shown->pageMenu() == nullptr, linked);
}

// Each row names a mode, a path for find() and the entries in the notation of entriesOf(), with
// "@key" for texts that expected() looks up. Entries are listed in menu order, mnemonics included.
// A list that holds in both modes is kept in a constant and used for two rows.
void TestMenus::entries_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");
    // QMenu shows what follows a tab in the shortcut column, but the action's text still contains
    // it, so the tab and the space after it belong to the comparison.
    const QString fileExit = QStringLiteral("&Beenden\t Alt+F4");
    QTest::newRow("File") << false << "&Datei"
                          << QStringList{"&Neu", "> Neu aus &Vorlage", "&Öffnen...", "> &Zuletzt geöffnet", "—",
                                         "&Speichern", "Speichern &unter...", "E&xportieren...", "—",
                                         "Mit &Passwort schützen...", "Passwortschutz &aufheben...", "—", "Bild ein&fügen...", "—",
                                         "&Drucken...", "Druckvorsc&hau...", "—", "&Eigenschaften von Dokument...",
                                         "—", fileExit};
    QTest::newRow("File, host-linked") << true << "&Datei"
                                       << QStringList{"&Übernehmen", "E&xportieren...", "—", "Bild ein&fügen...",
                                                      "—", "&Drucken...", "Druckvorsc&hau...", "—",
                                                      "&Eigenschaften von Dokument...", "—", "&Zurück zu Trevanta"};
    // The vector supplies ten empty strings, so the menu must begin with ten actions without text,
    // followed by the separator and the last entry.
    QTest::newRow("templates") << false << "&Datei/Neu aus &Vorlage"
                               << QVector<QString>(10).toList() + QStringList{"—", "&Mehr Vorlagen..."};
    const QStringList edit = {"&Rückgängig", "&Wiederherstellen", "—", "Auss&chneiden", "&Kopieren", "&Einfügen",
                              "&Löschen", "—", "&Alles auswählen", "Auswahl a&ufheben", "&Duplizieren"};
    QTest::newRow("Edit") << false << "&Bearbeiten" << edit;
    QTest::newRow("Edit, host-linked") << true << "&Bearbeiten" << edit;
    // The View menu is split in two because host-linked mode inserts a separator and two entries
    // in the middle: 13 + 5 = 18 entries standalone, 13 + 3 + 5 = 21 host-linked.
    const QStringList viewHead = {"&Vollbildmodus", "> &Einheit", "&Gitter...", "Ei&nrasten...", "—", "&Rotieren",
                                  "&Scheren", "&Transformiert", "—", "&Umrissmodus", "&Lineal", "&Bibliothek",
                                  "St&atus-/Informationszeile"};
    const QStringList viewTail = {"—", "> &Zoom", "> &Hilfslinien", "> &Werkzeugleisten", "> &Desktops"};
    QTest::newRow("View") << false << "&Ansicht" << viewHead + viewTail;
    QTest::newRow("View, host-linked")
        << true << "&Ansicht"
        << viewHead + QStringList{"—", "Trevanta &Hintergrundbild...", "Trevanta &Automatisch aktualisieren"}
               + viewTail;
    // unitEntriesAreOneGroup() relies on this order when it picks entries by index.
    QTest::newRow("units") << false << "&Ansicht/&Einheit"
                           << QStringList{"Millimeter (mm)", "Zentimeter (cm)", "Zoll (in)", "Pixel (px)"};
    QTest::newRow("zoom") << false << "&Ansicht/&Zoom"
                          << QStringList{"Zoomfaktor ver&größern", "Zoomfaktor ver&kleinern", "—", "Ganze &Seite",
                                         "Seiten&breite", "&Originalgröße", "Ausgewählte &Elemente",
                                         "&Alle Elemente", "—", "&Vorherigen Zoomfaktor", "&Nächster Zoomfaktor"};
    // Differs from the standalone row only in the fourth entry, which speaks of the sheet instead
    // of the page.
    QTest::newRow("zoom, host-linked") << true << "&Ansicht/&Zoom"
                                       << QStringList{"Zoomfaktor ver&größern", "Zoomfaktor ver&kleinern", "—",
                                                      "Ganzes &Arbeitsblatt", "Seiten&breite", "&Originalgröße",
                                                      "Ausgewählte &Elemente", "&Alle Elemente", "—",
                                                      "&Vorherigen Zoomfaktor", "&Nächster Zoomfaktor"};
    QTest::newRow("guide lines") << false << "&Ansicht/&Hilfslinien"
                                 << QStringList{"&Anzeigen", "—", "&Neu...", "Alle &löschen"};
    // In text order, not in the order of the bars.
    QTest::newRow("tool bars") << false << "&Ansicht/&Werkzeugleisten"
                               << QStringList{"Anordnen", "Ausrichten", "Bearbeiten", "Datei", "Einrasten",
                                              "Geometrie", "Gitter", "Gruppe", "Rückgängig", "Stil", "Werkzeuge",
                                              "Zoom", "Zusätzlich", "—", "&Kleine Icons", "&Text unter Icons",
                                              "Kleine Icon&schrift", "&Werkzeugleisten fixiert"};
    QTest::newRow("desktops") << false << "&Ansicht/&Desktops"
                              << QStringList{"&Standard", "&Minimal", "Ma&ximal", "Ben&utzer", "—",
                                             "&Benutzer Desktop speichern"};
    QTest::newRow("Tools") << true << "&Werkzeuge"
                           << QStringList{"&Elemente bearbeiten", "&Knoten bearbeiten", "&Text bearbeiten", "—",
                                          "&Linie zeichnen", "K&urve zeichnen", "&Freihandlinie zeichnen", "—",
                                          "Quadrat/&Rechteck zeichnen", "Kreis/Ellip&se zeichnen", "Te&xt schreiben",
                                          "—", "Maus &Zoom", "&Attribute zuweisen/auslesen"};
    QTest::newRow("Element") << false << "Ele&ment"
                             << QStringList{"> &Gruppe", "> &Anordnen", "> A&usrichten", "—", "> &Drehen",
                                            "> &Spiegeln", "> G&röße ändern", "—", "@transformReset", "—",
                                            "&Eigenschaften von Element..."};
    QTest::newRow("group") << false << "Ele&ment/&Gruppe"
                           << QStringList{"&Gruppe erzeugen", "Gruppen &auflösen", "Gruppe &öffnen",
                                          "Gruppe s&chließen"};
    QTest::newRow("arrange") << false << "Ele&ment/&Anordnen"
                             << QStringList{"Nach &vorne setzen", "Nach &hinten setzen", "Eins nach vorne setzen",
                                            "Eins nach hinten setzen", "Reihen&folge tauschen"};
    QTest::newRow("align") << false << "Ele&ment/A&usrichten"
                           << QStringList{"&Links ausrichten", "&Zentriert ausrichten", "&Rechts ausrichten",
                                          "&Oben ausrichten", "&Mittig ausrichten", "&Unten ausrichten"};
    // submenuTipsAndIcons() takes "@angleRotateLeft" by its index 2, so a change of order here
    // affects that test as well.
    QTest::newRow("rotate") << false << "Ele&ment/&Drehen"
                            << QStringList{"90° &links drehen", "90° &rechts drehen", "@angleRotateLeft",
                                           "@angleRotateRight"};
    QTest::newRow("mirror") << false << "Ele&ment/&Spiegeln"
                            << QStringList{"&Horizontal spiegeln", "&Vertikal spiegeln"};
    QTest::newRow("size") << false << "Ele&ment/G&röße ändern"
                          << QStringList{"Größe &verdoppeln", "Größe &halbieren", "@sizeUp", "@sizeDown"};
    const QStringList layer = {"Neue Ebene &hinzufügen", "Neue Ebene ei&nfügen", "Aktuelle Ebene &löschen", "—",
                               "Ebenen&reihenfolge ändern...", "Auswahl auf andere Ebene &verschieben...", "—",
                               "> Ebenenauswahl", "—", "&Eigenschaften von Ebene..."};
    QTest::newRow("Layer") << false << "&Ebene" << layer;
    QTest::newRow("Layer, host-linked") << true << "&Ebene" << layer;
    QTest::newRow("Page") << false << "&Seite"
                          << QStringList{"Neue Seite &hinzufügen", "Neue Seite ei&nfügen", "Seite &löschen",
                                         "Seiten&reihenfolge ändern...", "—", "> Seite auswählen", "—",
                                         "&Eigenschaften von Seite..."};
    QTest::newRow("Extras") << true << "E&xtras" << QStringList{"&Optionen..."};
#ifdef PV_HOST_EDITION
    // With PV_HOST_EDITION defined, the update entry and one separator are absent, leaving three
    // items instead of five.
    QTest::newRow("Help") << false << "&Hilfe" << QStringList{"&Hilfe", "—", "Über &Plenvo..."};
#else
    QTest::newRow("Help") << false << "&Hilfe"
                          << QStringList{"&Hilfe", "—", "Auf &Updates prüfen...", "—", "Über &Plenvo..."};
#endif
}

// Looks up the menu, flattens it and compares it with the resolved expectation. The "@key" texts
// are read from the same window at the moment of comparison, so the test checks that the menu
// shows the tool bar's current wording without fixing that wording itself.
void TestMenus::entries()
{
    QFETCH(bool, linked);
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    PvMainWindow *shown = window(linked);
    QVERIFY(shown);
    QMenu *found = find(shown, menu);
    // Prints the path on failure, because a null menu alone wouldn't tell which title was not
    // found.
    QVERIFY2(found, qPrintable(menu));
    QCOMPARE(entriesOf(shown, found), expected(shown, entries));
}

// Regression: the tip left out exporting, which the protection dialog also offers.
void TestMenus::protectionTipNamesEveryProtectedAction()
{
    PvMainWindow *shown = window(false);
    QVERIFY(shown);
    const QString tip = shown->action(QStringLiteral("fileEncrypt"))->statusTip();
    // The dialog is created only to read its check boxes and is never shown.
    PvEncryptDialog dialog(nullptr);
    const QList<QCheckBox *> boxes = dialog.prohibitGroup->findChildren<QCheckBox *>();
    // Fixes the number of options. Without it, an empty search would let the loop below pass
    // without checking anything, and a new option would go unnoticed here.
    QCOMPARE(boxes.size(), 4);
    for (const QCheckBox *box : boxes)
        QVERIFY2(tip.contains(box->text().remove(QLatin1Char('&'))), qPrintable(box->text() + QStringLiteral(": ") + tip));
}

void TestMenus::submenuTipsAndIcons()
{
    PvMainWindow *shown = window(false);
    QVERIFY(shown);
    // The last column tells whether an icon is expected. It is compared in both directions, so an
    // icon on a menu marked false fails just like a missing one.
    const struct { const char *path; const char *tip; bool icon; } submenus[] = {
        {"&Datei/Neu aus &Vorlage", "Neue Plenvo Datei aus Vorlage erzeugen", true},
        {"&Datei/&Zuletzt geöffnet", "Eine der zuletzt geöffneten Plenvo Dateien erneut öffnen", true},
        {"&Ansicht/&Zoom", "Einstellung des Zoomfaktors", true},
        {"&Ansicht/&Hilfslinien", "Hilfslinien erzeugen, löschen, ...", true},
        {"&Ansicht/&Werkzeugleisten", "Konfiguration der Werkzeugleisten", true},
        {"&Ansicht/&Desktops", "Auswahl von voreingestellen Konfigurationen für Bedienoberflächen", true},
        {"Ele&ment/&Gruppe", "Ausgewählte Elemente gruppieren", true},
        {"Ele&ment/&Anordnen", "Ausgewählte Elemente anordnen", true},
        {"Ele&ment/A&usrichten", "Ausgewählte Elemente ausrichten", true},
        {"Ele&ment/&Drehen", "Ausgewählte Elemente drehen", true},
        {"Ele&ment/&Spiegeln", "Ausgewählte Elemente spiegeln", true},
        {"Ele&ment/G&röße ändern", "Größe der ausgewählten Elemente ändern", true},
        {"&Ebene/Ebenenauswahl", "Aktive Ebene auswählen", false},
        {"&Seite/Seite auswählen", "", false},
    };
    for (const auto &submenu : submenus) {
        QMenu *menu = find(shown, QString::fromUtf8(submenu.path));
        QVERIFY2(menu, submenu.path);
        // The tip belongs to the action that represents the submenu in its parent menu, so it is
        // read through menuAction().
        QCOMPARE(menu->menuAction()->statusTip(), QString::fromUtf8(submenu.tip));
        QCOMPARE(!menu->icon().isNull(), submenu.icon);
    }
    // The unit menu carries the page unit's picture once the refresh has run.
    QVERIFY(!find(shown, QStringLiteral("&Ansicht/&Einheit"))->icon().isNull());
    QCOMPARE(find(shown, QStringLiteral("&Ansicht/&Einheit"))->menuAction()->statusTip(),
             QStringLiteral("Einheit für aktuelle Seite einrichten"));
    // The Element menu shows the Geometry tool bar's own actions.
    QCOMPARE(find(shown, QStringLiteral("Ele&ment/&Drehen"))->actions().at(2),
             static_cast<QAction *>(shown->geometryAction(QStringLiteral("angleRotateLeft"))));
}

// Checks first that the four entries form one exclusive group with the right unit numbers, then
// that triggering an entry changes the current page's unit and moves the check mark.
void TestMenus::unitEntriesAreOneGroup()
{
    PvMainWindow *shown = window(false);
    QVERIFY(shown);
    QMenu *units = find(shown, QStringLiteral("&Ansicht/&Einheit"));
    const QList<QAction *> entries = units->actions();
    QCOMPARE(entries.size(), 4);
    QList<int> data;
    for (QAction *entry : entries) {
        data << entry->data().toInt();
        QVERIFY(entry->isCheckable());
        QVERIFY(entry->actionGroup() && entry->actionGroup()->isExclusive());
        // Being in an exclusive group isn't enough: four groups of one entry each would pass the
        // check before this one, yet leave several units checked at once.
        QCOMPARE(entry->actionGroup(), entries.first()->actionGroup());
    }
    // The data holds the unit's number, not its position: millimetres 1, centimetres 2, inches 3
    // and pixels 0, in menu order.
    QCOMPARE(data, QList<int>({1, 2, 3, 0}));
    PvPage *page = shown->currentPage();
    // The steps below assume a page that starts in millimetres, which also makes the first entry
    // the checked one.
    QCOMPARE(page->settings().gridUnit, 1);
    QVERIFY(entries.at(0)->isChecked());
    // Entry 1 is centimetres with the number 2, so the page's unit must go from 1 to 2.
    entries.at(1)->trigger();
    QCOMPARE(page->settings().gridUnit, 2);
    QVERIFY(!entries.at(0)->isChecked());
    QCOMPARE(shown->document()->undoManager() != nullptr, true);
    // Besides checking the way back, this returns the page to millimetres, so the tests that reuse
    // this window find the unit unchanged.
    entries.at(0)->trigger();
    QCOMPARE(page->settings().gridUnit, 1);
}

void TestMenus::statusBar()
{
    PvMainWindow *shown = window(false);
    QVERIFY(shown);
    auto *bar = qobject_cast<KvStatusBar *>(shown->statusBar());
    QVERIFY(bar);
    // The height follows the bar's own font with 8 pixels added: a font height of 16 gives a bar
    // of 24.
    QCOMPARE(bar->height(), bar->fontMetrics().height() + 8);
    // At start the bar explains the active tool.
    QCOMPARE(bar->messageLabel()->text(), shown->action(QStringLiteral("toolTransform"))->statusTip());
    // Rules out that the comparison above succeeded merely because both texts were empty.
    QVERIFY(!bar->messageLabel()->text().isEmpty());
    // The item count and its separator stand at the left end, before the bar's own labels.
    QLabel *count = shown->itemCountLabel();
    QCOMPARE(count->text(), QStringLiteral("Anzahl Elemente: 0"));
    QVERIFY(count->isVisible());
    QList<QLabel *> separators;
    // The search covers the whole window at any depth, so the parent check is what limits it to
    // vertical lines placed directly in the status bar.
    for (QLabel *label : shown->findChildren<QLabel *>()) {
        if (label->frameShape() == QFrame::VLine && label->parentWidget() == bar)
            separators << label;
    }
    QCOMPARE(separators.size(), 2);
    // One of the two lines bears the object name "Sep"; the item count's line is the other one.
    // Choosing by name keeps the test independent of the order in which the labels were found.
    QLabel *countSeparator = separators.at(0)->objectName() == QLatin1String("Sep") ? separators.at(1)
                                                                                   : separators.at(0);
    // Confirms the choice: had neither line been called "Sep", the first would have been taken,
    // and a differently named one is caught here.
    QVERIFY(countSeparator->objectName().isEmpty());
    QCOMPARE(countSeparator->maximumWidth(), 5);
    QVERIFY(countSeparator->isVisible());
    // x() is relative to a widget's parent, so these comparisons give the order on screen only as
    // long as the three labels share the bar as their parent.
    QVERIFY(count->x() < countSeparator->x());
    QVERIFY(countSeparator->x() < bar->messageLabel()->x());
}

void TestMenus::screenshots_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("standalone") << false;
    QTest::newRow("host-linked") << true;
}

void TestMenus::screenshots()
{
    QFETCH(bool, linked);
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    // Checked before window() is called, so a run without a folder skips the row without starting
    // a window for it.
    if (folder.isEmpty())
        QSKIP("PV_SCREENSHOT_DIR names no folder for the pictures");
    PvMainWindow *shown = window(linked);
    QVERIFY(shown);
    // Counts from 0 in each mode in the order of the menu bar. As the page menu is absent when
    // host-linked, "E&xtras" becomes menu-standalone-7.png but menu-linked-6.png.
    int index = 0;
    for (QAction *title : shown->menuBar()->actions()) {
        QMenu *menu = title->menu();
        // popup() returns at once, whereas exec() would block until the menu is closed.
        menu->popup(shown->mapToGlobal(QPoint(20, 20)));
        // Runs the event loop for a moment so that the menu is laid out and painted before it is
        // grabbed.
        QTest::qWait(150);
        const QString name = QStringLiteral("menu-%1-%2.png").arg(linked ? "linked" : "standalone").arg(index++);
        // Saving doesn't create the folder; if it is missing or can't be written to, save()
        // returns false and the test fails.
        QVERIFY(menu->grab().save(QDir(folder).filePath(name)));
        menu->hide();
    }
}

// The class uses Q_OBJECT inside a source file, so moc's output has to be included here, after the
// class definition it refers to.
PV_TEST_MAIN(TestMenus)
#include "tst_menus.moc"
