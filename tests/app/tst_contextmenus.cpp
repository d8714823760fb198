/*
 * Checks which entries a started main window puts in its context menus, and what those entries do.
 * PvMainWindow holds a static function, contextMenuShower, that receives a built menu; a test
 * installs its own function there and then invokes the slot that builds the menu. The table-driven
 * test goes through open() and describe(), which turn a menu into one line of text, while the
 * other tests read or trigger the actions inside their own function. A window is started before
 * each test and closed after it, together with a reset of the static state the test may have
 * changed.
 */
#include "PvTest.h"

#include "KvStatusBar.h"
#include "PvAction.h"
#include "PvApplication.h"
#include "PvDocument.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvItemRoundRect.h"
#include "PvMainWindow.h"
#include "PvModalAnswer.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QLabel>
#include <QMenu>
#include <QTest>

// The context menus of a started main window, read as they are built instead of being run.
class TestContextMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menus_data();
    void menus();
    void entriesMirrorTheirAction();
    void rulerCornerHoldsTheRealUnits();
    void tipsGoToTheStatusBar();
    void screenshots();

private:
    // The entries as text: "-" a separator, "Title[...]" a submenu; "!" after a disabled entry.
    static QString describe(const QMenu &menu);
    QStringList open(const char *slot, QGenericArgument argument = QGenericArgument());
    PvGuideLine *highlightGuideLine(double angle);

    PvTest::TemporarySettings m_settings;
    PvMainWindow *m_window = nullptr;
};

// Runs once, before init() starts the first window, so the language is set by then. The expected
// entry texts in menus_data() are German and depend on it.
void TestContextMenus::initTestCase()
{
    Pv::showSplash = false;
    Pv::registerResources();
    Pv::language = QStringLiteral("de");
}

void TestContextMenus::init()
{
    QVERIFY(PvTest::startMainWindow(m_window));
}

// Qt Test calls this after a failed test too. The shower functions capture locals of the test by
// reference, so the static has to be emptied before anything could open a menu again. The process
// id goes back to 0 for the rows that follow a host-linked one.
void TestContextMenus::cleanup()
{
    PvMainWindow::contextMenuShower = nullptr;
    PvTest::closeMainWindow(m_window);
    Pv::hostProcessId = 0;
}

// Works through submenus by calling itself, so a menu with A, a submenu B of C and a disabled D, a
// separator and E becomes "A|B[C|D!]|-|E". The enabled state of a submenu's own entry is not
// written, just that of the entries inside.
QString TestContextMenus::describe(const QMenu &menu)
{
    QStringList parts;
    for (QAction *action : menu.actions()) {
        if (action->isSeparator())
            parts << QStringLiteral("-");
        else if (action->menu())
            parts << action->text() + QLatin1Char('[') + describe(*action->menu()) + QLatin1Char(']');
        else
            parts << action->text() + (action->isEnabled() ? QString() : QStringLiteral("!"));
    }
    return parts.join(QLatin1Char('|'));
}

// Returns one text per menu the slot shows: an empty list when it shows none, but a list with one
// empty string for a menu without entries. The installed function refers to the local list and
// stays installed after the return, so another menu may be opened only after a new function is set
// or cleanup() has run.
QStringList TestContextMenus::open(const char *slot, QGenericArgument argument)
{
    QStringList shown;
    PvMainWindow::contextMenuShower = [&shown](QMenu &menu) { shown << describe(menu); };
    QMetaObject::invokeMethod(m_window, slot, argument);
    return shown;
}

// Gives nullptr when the line could not be created; callers use the result as a yes or no.
PvGuideLine *TestContextMenus::highlightGuideLine(double angle)
{
    PvViewEdit *view = m_window->view();
    if (!view->createGuideLine(QPointF(100, 100), angle))
        return nullptr;
    return view->highlightedGuideLine();
}

// The first word of a situation picks the slot. The second is its argument, the angle, or "host"
// for a window linked to a host process. An empty menu text means that no menu may appear at all.
void TestContextMenus::menus_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("menu");

    QTest::newRow("page") << "page" << "Neue Seite &hinzufügen|Neue Seite ei&nfügen|Seite &löschen!|Seiten&reihenfolge ändern...!|-|&Eigenschaften von Seite...";
    QTest::newRow("page, host-linked") << "page host" << "";
    QTest::newRow("layer, host-linked")
        << "layer host"
        << "Neue Ebene &hinzufügen|Neue Ebene ei&nfügen|Aktuelle Ebene &löschen!|-|Ebenen&reihenfolge ändern...!|Auswahl auf andere Ebene &verschieben...!|-|&Eigenschaften von Ebene...";
    QTest::newRow("guide line at 0") << "guide 0" << "A&usrichten[&Links von Hilfslinie|&Zentriert an Hilfslinie|&Rechts von Hilfslinie ]";
    QTest::newRow("guide line at 360") << "guide 360" << "A&usrichten[&Links von Hilfslinie|&Zentriert an Hilfslinie|&Rechts von Hilfslinie ]";
    QTest::newRow("guide line at 90") << "guide 90" << "A&usrichten[&Oben an Hilfsline|&Mittig an Hilfslinie|&Unten an Hilfslinie]";
    QTest::newRow("guide line at 270") << "guide 270" << "A&usrichten[&Oben an Hilfsline|&Mittig an Hilfslinie|&Unten an Hilfslinie]";
    // At 180 both sets of entries are expected, the three of the rows at 0 and 360 followed by the
    // three of the rows at 90 and 270.
    QTest::newRow("guide line at 180") << "guide 180" << "A&usrichten[&Links von Hilfslinie|&Zentriert an Hilfslinie|&Rechts von Hilfslinie |&Oben an Hilfsline|&Mittig an Hilfslinie|&Unten an Hilfslinie]";
    QTest::newRow("no guide line") << "guide none" << "";
    QTest::newRow("page area 1") << "area 1" << "&Eigenschaften von Seite...";
    QTest::newRow("page area 2") << "area 2" << "&Eigenschaften von Kopfzeile...";
    QTest::newRow("page area 3") << "area 3" << "&Eigenschaften von Fußzeile...";
    QTest::newRow("page area 5") << "area 5" << "&Eigenschaften von Seitenrahmen...";
    QTest::newRow("logo follows the page command") << "area 4" << "&Eigenschaften von Seite...";
    QTest::newRow("text editing") << "edit" << "Zeichentabelle...";
}

void TestContextMenus::menus()
{
    QFETCH(QString, situation);
    QFETCH(QString, menu);

    const QStringList words = situation.split(QLatin1Char(' '));
    // Set before updateUi() and before the slot runs, so that both already see the linked state.
    if (words.contains(QLatin1String("host")))
        Pv::hostProcessId = 4711;
    m_window->updateUi();
    QStringList shown;
    const QString kind = words.first();
    if (kind == QLatin1String("page")) {
        shown = open("showContextPageMenu");
    } else if (kind == QLatin1String("layer")) {
        shown = open("showContextLayerMenu");
    } else if (kind == QLatin1String("guide")) {
        // "guide none" creates no line, so the slot finds nothing highlighted and the expected
        // list is empty.
        if (words.at(1) != QLatin1String("none"))
            QVERIFY(highlightGuideLine(words.at(1).toDouble()));
        // The text after the last "-|" is kept: "X|-|Y[A!|B!]" becomes "Y[A!|B!]" and, without the
        // marks, "Y[A|B]".
        shown = open("showContextGuideLineMenu");
        // The menu ends the highlight of its line.
        QVERIFY(!m_window->view()->highlightedGuideLine());
        // Only the alignment submenu is looked at, its entries enabled or not (nothing is selected).
        if (!shown.isEmpty())
            shown = QStringList{shown.first().section(QStringLiteral("-|"), -1).remove(QLatin1Char('!'))};
    } else if (kind == QLatin1String("area")) {
        const auto area = Pv::PageArea(words.at(1).toInt());
        shown = open("showContextDefaultMenu", Q_ARG(Pv::PageArea, area));
        // The area entry is the last one; in area 4 it follows the page command's state.
        if (!shown.isEmpty())
            shown = QStringList{shown.first().section(QLatin1Char('|'), -1)};
    } else if (kind == QLatin1String("edit")) {
        shown = open("showContextEditMenu");
        if (!shown.isEmpty())
            shown = QStringList{shown.first().section(QLatin1Char('|'), -1)};
    }
    // Comparing lists instead of texts also checks that the slot showed exactly one menu, or none.
    QCOMPARE(shown, menu.isEmpty() ? QStringList() : QStringList{menu});
}

void TestContextMenus::entriesMirrorTheirAction()
{
    PvAction *source = m_window->action(QStringLiteral("layerDelete"));
    QVERIFY(source);
    m_window->updateUi();
    QVERIFY(!source->isEnabled());
    int entries = 0;
    QString text, tip;
    // Each flag starts as the opposite of what is expected below, so the test fails if the
    // function is never called.
    bool enabled = true, checkable = true, icon = false;
    PvMainWindow::contextMenuShower = [&](QMenu &menu) {
        QList<QAction *> list;
        for (QAction *action : menu.actions()) {
            if (!action->isSeparator())
                list << action;
        }
        entries = list.size();
        // With separators left out, index 2 is the delete entry, after add and insert, as in the
        // layer row of menus_data(). Its source was found disabled above, which gives the mirrored
        // state something to match.
        QAction *mirror = list.at(2);
        text = mirror->text();
        tip = mirror->statusTip();
        enabled = mirror->isEnabled();
        checkable = mirror->isCheckable();
        icon = !mirror->icon().isNull();
        // Choosing an entry runs the source's command.
        list.first()->trigger();
    };
    int triggered = 0;
    connect(m_window->action(QStringLiteral("layerAdd")), &QAction::triggered, this, [&triggered] { ++triggered; });
    // The new layer's dialog is cancelled.
    PvTest::ModalAnswer<QDialog> cancel(QStringLiteral("PvLayerPropertiesDialog"), [](QDialog *dialog) { dialog->reject(); });
    // Everything happens inside this call: the menu is built and read, its first entry triggered,
    // and the dialog that opens from it rejected. The answer therefore has to be in place
    // beforehand.
    QMetaObject::invokeMethod(m_window, "showContextLayerMenu");
    QVERIFY(cancel.taken());
    QCOMPARE(triggered, 1);
    QCOMPARE(entries, 6);
    QCOMPARE(text, source->text());
    QCOMPARE(tip, source->statusTip());
    QVERIFY(!enabled);
    QVERIFY(!checkable);
    QVERIFY(icon);
}

// Unlike the layer entries, which are not checkable, these carry a check mark. The pointers are
// read after the slot has returned, which requires actions that outlive the menu.
void TestContextMenus::rulerCornerHoldsTheRealUnits()
{
    QList<QAction *> actions;
    PvMainWindow::contextMenuShower = [&actions](QMenu &menu) { actions = menu.actions(); };
    QMetaObject::invokeMethod(m_window, "showContextRulerCornerMenu");
    QVERIFY(!actions.isEmpty());
    bool checked = false;
    for (QAction *action : actions)
        checked = checked || (action->isCheckable() && action->isChecked());
    QVERIFY(checked);
}

void TestContextMenus::tipsGoToTheStatusBar()
{
    auto *bar = qobject_cast<KvStatusBar *>(m_window->statusBar());
    QVERIFY(bar);
    bool labelsHidden = false;
    // Stands in for hovering: the tip of the first entry is shown while the menu is open, when the
    // item count label has to be hidden. After the slot returns the label must be back.
    PvMainWindow::contextMenuShower = [&](QMenu &menu) {
        labelsHidden = !m_window->itemCountLabel()->isVisible();
        m_window->showContextMenuMessage(menu.actions().first());
    };
    QMetaObject::invokeMethod(m_window, "showContextPageMenu");
    QVERIFY(labelsHidden);
    QCOMPARE(bar->messageLabel()->text(), m_window->action(QStringLiteral("pageAdd"))->statusTip());
    QVERIFY(m_window->itemCountLabel()->isVisible());

    // An entry without a tip empties the label.
    QAction bare(QStringLiteral("ohne"));
    m_window->showContextMenuMessage(&bare);
    QCOMPARE(bar->messageLabel()->text(), QString());
}

void TestContextMenus::screenshots()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("plenvo-contextmenus"));
    QDir().mkpath(folder);
    auto *item = new PvItemRoundRect(QPointF(60, 30), 0.0);
    // Without this flag setSelected() has no effect on a graphics item.
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    m_window->view()->insertItem(item, QPointF(50, 50));
    item->setSelected(true);
    m_window->view()->updateSelection(3, true);
    m_window->updateUi();

    QString name;
    // The name is captured by reference, so one function serves both menus and saves under
    // whatever name was set just before the slot is invoked.
    PvMainWindow::contextMenuShower = [&name, &folder](QMenu &menu) {
        // popup() returns at once, unlike exec(), so the short wait lets the menu be shown and
        // painted before it is grabbed.
        menu.popup(QPoint(100, 100));
        QTest::qWait(50);
        QVERIFY(menu.grab().save(QDir(folder).filePath(name)));
        menu.close();
    };
    name = QStringLiteral("item-menu.png");
    QMetaObject::invokeMethod(m_window, "showContextItemMenu");
    QVERIFY(highlightGuideLine(180));
    name = QStringLiteral("guide-line-menu.png");
    QMetaObject::invokeMethod(m_window, "showContextGuideLineMenu");
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("item-menu.png"))));
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("guide-line-menu.png"))));
}

PV_TEST_MAIN(TestContextMenus)
#include "tst_contextmenus.moc"
