/*
 * Each test drives a real main window and then compares its actions, tool bar pages, selectors and
 * labels with what the document and the selection call for. A fresh window is started before every
 * test and closed after it, so no test sees another's items, pages or protection. Tests put shapes
 * on the page with add(), choose them with select(), or change the document directly, and then ask
 * the window for a refresh. Controls are found by their German tooltips and texts, which is why
 * the language is fixed before the first window exists.
 */
#include "PvTest.h"

#include "PvAction.h"
#include "PvApplication.h"
#include "PvComboBox.h"
#include "PvDocument.h"
#include "PvDoubleSpinBox.h"
#include "PvItemEllipse.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvMainWindow.h"
#include "PvOnOffToolButton.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvStartedMainWindow.h"
#include "PvToolBar.h"
#include "PvUndoManager.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

// The refresh of commands, style controls, selectors and status bar from the document and the
// selection of a started main window.
class TestSelectionRefresh : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void selectionDrivesCommandsAndControls_data();
    void selectionDrivesCommandsAndControls();
    void disabledStylePageGivesWay();
    void undoTextIsCutTheTipKeepsIt();
    void pasteNeedsSomethingToPaste();
    void moveToLayerNeedsTwoLayers();
    void selectorsShowWhenThereIsAChoice();
    void protectionHidesOrDisablesTheSelectors();
    void pageListIsRebuiltOnlyAfterAChange();
    void screenshots();

private:
    PvItem *add(PvItem *item, const QPointF &pos);
    void select(const QList<PvItem *> &items);
    // Pages go by their tab index; the tests pass 0 for the line controls and 1 for the fill
    // controls. The cast gives null if the tab holds something other than a PvToolBar.
    PvToolBar *stylePage(int index) const
    {
        return qobject_cast<PvToolBar *>(m_window->styleToolBar()->tabWidget()->widget(index));
    }
    // Finds a style box by its tooltip, the one handle the tests have on it. The text must match
    // the German tooltip exactly, because callers use the result without a null check.
    PvComboBox *styleBox(int pageIndex, const QString &toolTip) const
    {
        // Direct children are enough, and the restriction keeps out boxes nested inside other
        // widgets of the page, which could carry the same tooltip.
        for (PvComboBox *box : stylePage(pageIndex)->findChildren<PvComboBox *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (box->toolTip() == toolTip)
                return box;
        }
        return nullptr;
    }
    // Asks the page whether it shows the box, so the answer does not depend on asking the box
    // itself while another tab is in front.
    bool shown(int pageIndex, const QString &toolTip) const
    {
        return stylePage(pageIndex)->isWidgetVisible(styleBox(pageIndex, toolTip));
    }

    // Set by startMainWindow() in init() and handed to closeMainWindow() in cleanup(); valid only
    // within a running test.
    PvMainWindow *m_window = nullptr;
};

// Runs once, before init() builds the first window. The language has to be set by then, because
// the expected tooltips, labels and status tips are written out in German throughout.
void TestSelectionRefresh::initTestCase()
{
    Pv::showSplash = false;
    Pv::registerResources();
    Pv::language = QStringLiteral("de");
}

// A failed start fails the test here, before its body can use the window pointer.
void TestSelectionRefresh::init()
{
    QVERIFY(PvTest::startMainWindow(m_window));
}

void TestSelectionRefresh::cleanup()
{
    PvTest::closeMainWindow(m_window);
}

// Makes the item selectable before inserting it, since setSelected() in select() has no effect on
// a graphics item without that flag. Returns the same pointer, so creation and insertion fit in
// one expression.
PvItem *TestSelectionRefresh::add(PvItem *item, const QPointF &pos)
{
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    m_window->view()->insertItem(item, pos);
    return item;
}

// Replaces the selection with the given items and brings the window up to date. The items are
// marked one by one, then the view is told once through updateSelection(), and only then does
// updateUi() read the result. An empty list leaves nothing selected, which the "none" row relies
// on.
void TestSelectionRefresh::select(const QList<PvItem *> &items)
{
    PvViewEdit *view = m_window->view();
    view->clearSelection(false);
    for (PvItem *item : items)
        item->setSelected(true);
    view->updateSelection(3, true);
    m_window->updateUi();
    // A Style page that gives way does so through the view's queued notice.
    QCoreApplication::processEvents();
}

// Each row builds the shapes named by its letters, selects them all and lists the expected state
// of the window. The same column may serve several controls: cut also stands for copy, group and
// the size field, alignTogether for reversing the order as well.
void TestSelectionRefresh::selectionDrivesCommandsAndControls_data()
{
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("alignTogether");
    QTest::addColumn<bool>("ungroup");
    QTest::addColumn<bool>("properties");
    QTest::addColumn<bool>("lineTab");
    QTest::addColumn<bool>("fillTab");
    QTest::addColumn<bool>("fontTab");
    // Whether the line style and fill type boxes offer their "none" entry. Expected for no
    // selection and for a single plain shape, but not for a group, texts or the mixed selection.
    QTest::addColumn<bool>("noneOffered");
    QTest::addColumn<bool>("arcFields");
    QTest::addColumn<bool>("nodeDelta");
    QTest::addColumn<QString>("status");

    // kinds: r rectangle, e ellipse, p closed polygon, l open line, t text, g a group of two
    // rectangles.
    QTest::newRow("none") << "" << false << false << false << false << true << true << true << true << false
                          << false << "";
    // The base case for one closed shape: it can be cut and has properties, but there is nothing
    // to align it with, and the font page is off.
    QTest::newRow("rectangle") << "r" << true << false << false << true << true << true << false << true << false
                               << false << "Rechteck";
    QTest::newRow("ellipse") << "e" << true << false << false << true << true << true << false << true << true
                             << false << "Ellipse";
    // A polygon differs from the rectangle in nodeDelta alone, as it has nodes that can be moved.
    QTest::newRow("polygon") << "p" << true << false << false << true << true << true << false << true << false
                             << true << "Polygon";
    // An open line has no area, so its fill page is off, while the node fields stay as for the
    // polygon.
    QTest::newRow("line") << "l" << true << false << false << true << true << false << false << true << false
                          << true << "Polylinie";
    QTest::newRow("group") << "g" << true << false << true << true << true << true << false << false << false
                           << false << "Gruppe";
    // Several items switch aligning on and the properties command off. Texts alone leave just the
    // font page enabled.
    QTest::newRow("four texts") << "tttt" << true << true << false << false << false << false << true << false
                                << false << false << "4 Elemente";
    // The style pages add up over the selection: rectangle and ellipse bring line and fill, the
    // text brings the font page.
    QTest::newRow("mixed") << "ret" << true << true << false << false << true << true << true << false << false
                           << false << "3 Elemente";
}

// Builds the row's shapes from left to right, selects them and checks commands, style pages, node
// fields and status bar in turn. Two further checks apply only to the single rectangle and to the
// four texts.
void TestSelectionRefresh::selectionDrivesCommandsAndControls()
{
    QFETCH(QString, kinds);
    QFETCH(bool, cut);
    QFETCH(bool, alignTogether);
    QFETCH(bool, ungroup);
    QFETCH(bool, properties);
    QFETCH(bool, lineTab);
    QFETCH(bool, fillTab);
    QFETCH(bool, fontTab);
    QFETCH(bool, noneOffered);
    QFETCH(bool, arcFields);
    QFETCH(bool, nodeDelta);
    QFETCH(QString, status);

    PvViewEdit *view = m_window->view();
    QList<PvItem *> items;
    int x = 10;
    for (const QChar kind : kinds) {
        PvItem *item = nullptr;
        if (kind == QLatin1Char('r')) {
            item = new PvItemRoundRect(QPointF(40, 20), 0.0);
        } else if (kind == QLatin1Char('e')) {
            item = new PvItemEllipse(0, QPointF(40, 30), true, 0);
        } else if (kind == QLatin1Char('p') || kind == QLatin1Char('l')) {
            // Closed and open polygons share the same three points, (0, 0), (30, 0) and (30, 20).
            // Only the closing step and the flag given to the item differ, so differing results
            // come from that alone.
            QPainterPath path(QPointF(0, 0));
            path.lineTo(30, 0);
            path.lineTo(30, 20);
            if (kind == QLatin1Char('p'))
                path.closeSubpath();
            item = new PvItemPolygon(path, kind == QLatin1Char('p'));
        } else if (kind == QLatin1Char('t')) {
            PvFont font;
            // items.size() is the number of items made so far, so "tttt" gives sizes 20, 24, 28
            // and 32 and bold off, on, off, on. That makes both properties mixed across the
            // selection.
            font.pixelSize = 20.0f + 4 * items.size();
            font.bold = items.size() % 2;
            item = new PvItemText(QStringLiteral("Pumpe"), &font);
        } else if (kind == QLatin1Char('g')) {
            // Grouping works on the view's selection, so the two rectangles are inserted and
            // selected first. Afterwards the new group is what the view has selected, and it is
            // picked up from there.
            PvItem *a = add(new PvItemRoundRect(QPointF(20, 20), 0.0), QPointF(x, 200));
            PvItem *b = add(new PvItemRoundRect(QPointF(20, 20), 0.0), QPointF(x + 40, 200));
            select({a, b});
            view->groupCreate();
            item = dynamic_cast<PvItem *>(view->selectedItems().first());
            QVERIFY(item);
            items << item;
            // The group is already on the page, so it must skip the insertion below, which would
            // add it a second time.
            continue;
        }
        // Shapes carry a line, and a fill unless they are open.
        if (kind != QLatin1Char('t')) {
            item->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
            if (kind != QLatin1Char('l'))
                item->setBrush(PvBrush(Qt::white));
        }
        items << add(item, QPointF(x, 20));
        // Spreads the shapes 120 apart; "ret" puts them at x = 10, 130 and 250, clear of one
        // another.
        x += 120;
    }
    select(items);

    // Cut, copy and group share one expectation. A single item is enough for all three, so
    // grouping is enabled for the lone rectangle too.
    QCOMPARE(m_window->action(QStringLiteral("editCut"))->isEnabled(), cut);
    QCOMPARE(m_window->action(QStringLiteral("editCopy"))->isEnabled(), cut);
    QCOMPARE(m_window->action(QStringLiteral("groupCreate"))->isEnabled(), cut);
    QCOMPARE(m_window->action(QStringLiteral("alignLeft"))->isEnabled(), alignTogether);
    QCOMPARE(m_window->action(QStringLiteral("arrangeReverse"))->isEnabled(), alignTogether);
    QCOMPARE(m_window->action(QStringLiteral("groupDestroy"))->isEnabled(), ungroup);
    QCOMPARE(m_window->action(QStringLiteral("groupOpen"))->isEnabled(), ungroup);
    QCOMPARE(m_window->action(QStringLiteral("editItemProperties"))->isEnabled(), properties);
    // Stays enabled in every row, even with nothing on the page.
    QVERIFY(m_window->action(QStringLiteral("editSelectAll"))->isEnabled());
    QCOMPARE(m_window->geometryField(QStringLiteral("sizeX"))->isEnabled(), cut);
    QCOMPARE(m_window->geometryAction(QStringLiteral("sizeDouble"))->isEnabled(), cut);
    // No row scales, rotates or shears its items, so there is no transformation to reset.
    QVERIFY(!m_window->geometryAction(QStringLiteral("transformReset"))->isEnabled());

    QTabWidget *tabs = m_window->styleToolBar()->tabWidget();
    QCOMPARE(tabs->isTabEnabled(Pv::StylePen), lineTab);
    QCOMPARE(tabs->isTabEnabled(Pv::StyleBrush), fillTab);
    QCOMPARE(tabs->isTabEnabled(Pv::StyleFont), fontTab);
    // findData() returns -1 for a missing entry, so ">= 0" tells whether "none" is on offer.
    QCOMPARE(styleBox(0, QStringLiteral("Linienstil"))->findData(int(PvPen::NoLine)) >= 0, noneOffered);
    QCOMPARE(styleBox(1, QStringLiteral("Flächentyp"))->findData(int(PvBrush::NoFill)) >= 0, noneOffered);

    // Tab 4 of the geometry tool bar holds both the arc fields and the node fields; which of them
    // it shows depends on the selected kind of item.
    PvToolBar *nodes = qobject_cast<PvToolBar *>(m_window->geometryToolBar()->tabWidget()->widget(4));
    QCOMPARE(nodes->isWidgetVisible(m_window->geometryField(QStringLiteral("ellipseStartAngle"))), arcFields);
    QCOMPARE(nodes->isWidgetVisible(m_window->geometryField(QStringLiteral("nodeDeltaX"))), nodeDelta);
    // The conversion command is the counterpart of the node fields: visible for a rectangle or
    // with no selection, hidden for the polygon and the open line, which already have editable
    // nodes.
    QCOMPARE(m_window->geometryAction(QStringLiteral("nodeConvertToPath"))->isVisible(), !nodeDelta);

    // The controls show the selection's style: a single rectangle's pen and fill.
    if (kinds == QLatin1String("r")) {
        const PvItem *item = items.first();
        QCOMPARE(styleBox(0, QStringLiteral("Linienstil"))->currentData().toInt(), int(item->pen().style));
        QCOMPARE(styleBox(1, QStringLiteral("Flächentyp"))->currentData().toInt(), int(item->brush().style));
    }
    // Mixed bold shows as off with -1.
    if (kinds == QLatin1String("tttt")) {
        // The action is looked up by its text among all actions of the window. The check after the
        // loop keeps a missing one from being dereferenced.
        PvAction *bold = nullptr;
        for (PvAction *action : m_window->findChildren<PvAction *>()) {
            if (action->text() == QLatin1String("Fett"))
                bold = action;
        }
        QVERIFY(bold);
        QVERIFY(!bold->isChecked());
        QCOMPARE(bold->data().toInt(), -1);
    }

    QLabel *selection = m_window->selectionLabel();
    // isVisibleTo() asks whether the label would show with the window, so the answer holds even if
    // the window itself is not on screen.
    QCOMPARE(selection->isVisibleTo(m_window), !items.isEmpty());
    // Only the beginning is compared, as the label may go on after the kind or the number of
    // items.
    if (!items.isEmpty())
        QVERIFY2(selection->text().startsWith(status), qPrintable(selection->text()));
    // The count is for the whole page, selected or not, and is shown in the "none" row as well,
    // where it reads 0.
    QCOMPARE(m_window->itemCountLabel()->text(),
             QStringLiteral("Anzahl Elemente: %1").arg(m_window->currentPage()->itemCount()));
    QVERIFY(m_window->itemCountLabel()->isVisibleTo(m_window));
}

// When the selection disables the style page in use, the window has to move to one that is
// enabled. The open line does this to the fill page.
void TestSelectionRefresh::disabledStylePageGivesWay()
{
    QPainterPath path(QPointF(0, 0));
    path.lineTo(30, 0);
    PvItem *line = add(new PvItemPolygon(path, false), QPointF(20, 20));
    // The fill page is opened while nothing is selected, when all pages are enabled. Selecting the
    // line afterwards is what takes it away.
    m_window->styleToolBar()->tabWidget()->setCurrentIndex(Pv::StyleBrush);
    QCOMPARE(m_window->view()->styleState(), Pv::StyleBrush);
    select({line});
    // The switch goes through the view's request, which arrives queued.
    QTRY_COMPARE(m_window->view()->styleState(), Pv::StylePen);
    QTRY_COMPARE(m_window->styleToolBar()->tabWidget()->currentIndex(), int(Pv::StylePen));
}

// A long undo text is shortened in the menu entry, while the tooltip carries it whole. With
// nothing to undo or redo, the tooltips fall back to their general wording.
void TestSelectionRefresh::undoTextIsCutTheTipKeepsIt()
{
    PvAction *undo = m_window->action(QStringLiteral("editUndo"));
    PvAction *redo = m_window->action(QStringLiteral("editRedo"));
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->toolTip(), QStringLiteral("Letzte Aktion rückgängig machen"));
    QCOMPARE(redo->toolTip(), QStringLiteral("Letzte Aktion wiederherstellen"));

    PvItem *item = add(new PvItemRoundRect(QPointF(40, 20), 0.0), QPointF(20, 20));
    select({item});
    const QString text = QStringLiteral("Linienfarbe aller Pumpen auf Rot setzen und prüfen");
    // The changed pen is first made the current one; setCurPen() then applies it to the selection
    // and records the step under the given text. The width differs so that there is a real change.
    PvPen pen = m_window->view()->currentPen();
    pen.width = 3.0;
    m_window->view()->setCurrentPen(pen);
    m_window->view()->setCurPen(text);
    m_window->updateUndoRedo();
    QVERIFY(undo->isEnabled());
    // The menu text is cut after 40 characters, the mnemonic "&" included. The prefix takes 13 of
    // them, leaving 27 of the text's 50: "Linienfarbe aller Pumpen au ...". The tooltip has
    // neither the "&" nor the cut.
    const QString full = QStringLiteral("&Rückgängig: ") + text;
    QCOMPARE(undo->text(), full.left(40) + QStringLiteral(" ..."));
    QCOMPARE(undo->toolTip(), QStringLiteral("Rückgängig: ") + text);

    // Undoing on the stack moves the text from the undo to the redo tooltip. The undo tooltip
    // returns to its general wording, so inserting the rectangle must not have left a named step
    // beneath the pen change.
    m_window->document()->undoManager()->stack()->undo();
    m_window->updateUndoRedo();
    QVERIFY(redo->isEnabled());
    QCOMPARE(redo->toolTip(), QStringLiteral("Wiederherstellen: ") + text);
    QCOMPARE(undo->toolTip(), QStringLiteral("Letzte Aktion rückgängig machen"));
}

// What counts as pasteable depends on the tool, and the status tip has to give the reason for a
// disabled command. Three reasons are tried: no text for the text tool, an empty clipboard, and a
// protected drawing.
void TestSelectionRefresh::pasteNeedsSomethingToPaste()
{
    PvAction *paste = m_window->action(QStringLiteral("editPaste"));
    // The clipboard takes ownership of the mime data, so it is not deleted here. It holds an image
    // and no text, which makes it non-empty yet useless to the text tool.
    auto *image = new QMimeData;
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(image);
    m_window->updateTool(Pv::ToolText);
    m_window->updatePasteAction();
    QVERIFY(!paste->isEnabled());
    QCOMPARE(paste->statusTip(), QStringLiteral("Die Zwischenablage enthält keinen Text!"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Pumpe"));
    m_window->updatePasteAction();
    QVERIFY(paste->isEnabled());

    m_window->updateTool(Pv::ToolTransform);
    QGuiApplication::clipboard()->clear();
    m_window->updatePasteAction();
    QVERIFY(!paste->isEnabled());
    QCOMPARE(paste->statusTip(), QStringLiteral("Die Zwischenablage ist leer!"));

    // The clipboard is still empty from the step before, so the changed tip also shows that
    // protection is reported ahead of an empty clipboard.
    m_window->document()->encryption().setEncrypted(true);
    m_window->document()->encryption().setProhibit(PvEncryption::Edit);
    m_window->updatePasteAction();
    QCOMPARE(paste->statusTip(), QStringLiteral("Die Zeichnung ist nicht editierbar!"));
}

// A new page starts with one layer, which leaves no other layer to move the item to. Creating a
// second one enables the command at the next refresh, with the selection unchanged.
void TestSelectionRefresh::moveToLayerNeedsTwoLayers()
{
    PvItem *item = add(new PvItemRoundRect(QPointF(40, 20), 0.0), QPointF(20, 20));
    select({item});
    PvAction *move = m_window->action(QStringLiteral("layersMoveSelection"));
    QVERIFY(!move->isEnabled());
    m_window->currentPage()->layers()->createObject(0);
    m_window->updateUi();
    QVERIFY(move->isEnabled());
}

// Follows the selectors from a single unnamed page with one layer, where both stay hidden, to
// three pages and two layers. On the way it checks menus, tooltips and the buttons for the
// previous and next page.
void TestSelectionRefresh::selectorsShowWhenThereIsAChoice()
{
    PvComboBox *pages = m_window->pageSelector();
    PvComboBox *layers = m_window->layerSelector();
    PvDocument *document = m_window->document();
    QVERIFY(!pages->isVisibleTo(m_window));
    QVERIFY(!layers->isVisibleTo(m_window));

    // Naming the only page is reason enough to show where one is.
    document->pageAt(0)->setName(QStringLiteral("Pumpen"));
    m_window->updateUi();
    QVERIFY(pages->isVisibleTo(m_window));
    // Entries in the selector boxes begin with a space, unlike the names in tooltips and menus.
    QCOMPARE(pages->itemText(0), QStringLiteral(" Pumpen"));
    QCOMPARE(pages->toolTip(), QStringLiteral("'Pumpen' ist als aktive Seite ausgewählt."));
    QCOMPARE(m_window->pageMenu()->actions().first()->statusTip(), QStringLiteral("Seite 'Pumpen' auswählen"));
    QVERIFY(!m_window->prevPageButton()->isEnabled());
    QVERIFY(!m_window->nextPageButton()->isEnabled());

    // Two more pages make three. Index 1 then has a neighbour on both sides, so both buttons are
    // enabled, while index 2 is the last page and has no next one.
    document->createObject(0);
    document->createObject(0);
    m_window->setPage(1);
    QCOMPARE(m_window->currentPage(), document->pageAt(1));
    QVERIFY(m_window->prevPageButton()->isEnabled());
    QVERIFY(m_window->nextPageButton()->isEnabled());
    QVERIFY(m_window->pageMenu()->actions().at(1)->isChecked());
    m_window->setPage(2);
    QVERIFY(!m_window->nextPageButton()->isEnabled());

    // Taken after setPage(2), so the new layer belongs to the third page, the one the layer
    // selector is showing.
    PvLayers *pageLayers = m_window->currentPage()->layers();
    pageLayers->createObject(0);
    m_window->updateUi();
    QVERIFY(layers->isVisibleTo(m_window));
    QCOMPARE(layers->count(), 2);
    QCOMPARE(layers->itemText(1), QLatin1Char(' ') + pageLayers->layerAt(1)->name());
    QCOMPARE(m_window->layerMenu()->actions().at(1)->statusTip(),
             QStringLiteral("Ebene '%1' auswählen").arg(pageLayers->layerAt(1)->name()));
    QVERIFY(layers->isEnabled());
    QVERIFY(m_window->layerVisibleButton()->isOn());
    QVERIFY(!m_window->layerLockedButton()->isOn());
}

// Gives both selectors a reason to show first, so that their later state comes from the protection
// alone. Forbidding editing locks the layer controls; forbidding viewing as well hides both
// selectors.
void TestSelectionRefresh::protectionHidesOrDisablesTheSelectors()
{
    PvDocument *document = m_window->document();
    document->pageAt(0)->setName(QStringLiteral("Pumpen"));
    m_window->currentPage()->layers()->createObject(0);
    m_window->updateUi();
    QVERIFY(m_window->pageSelector()->isVisibleTo(m_window));
    QVERIFY(m_window->layerSelector()->isVisibleTo(m_window));

    // Read-only: the layers still show, but cannot be switched.
    document->encryption().setEncrypted(true);
    document->encryption().setProhibit(PvEncryption::Edit);
    m_window->updateUi();
    QVERIFY(m_window->layerSelector()->isVisibleTo(m_window));
    QVERIFY(!m_window->layerSelector()->isEnabled());
    QVERIFY(!m_window->layerLockedButton()->isEnabled());

    document->encryption().setProhibit(PvEncryption::Edit | PvEncryption::View);
    m_window->updateUi();
    QVERIFY(!m_window->pageSelector()->isVisibleTo(m_window));
    QVERIFY(!m_window->layerSelector()->isVisibleTo(m_window));
}

// The page menu's actions serve as the evidence: the same pointers after a refresh mean the list
// was kept, new ones mean it was rebuilt. The document's changed flag decides, except for names,
// which are picked up without it.
void TestSelectionRefresh::pageListIsRebuiltOnlyAfterAChange()
{
    PvDocument *document = m_window->document();
    m_window->updateUi();
    const QList<QAction *> before = m_window->pageMenu()->actions();
    QCOMPARE(before.size(), 1);
    QVERIFY(!document->childrenChanged());
    m_window->updateUi();
    m_window->updateUi();
    QCOMPARE(m_window->pageMenu()->actions(), before);

    document->createObject(0);
    // The flag is raised by adding a page and must be down again after the refresh. If it stayed
    // up, every further refresh would rebuild the list.
    QVERIFY(document->childrenChanged());
    m_window->updateUi();
    QVERIFY(!document->childrenChanged());
    const QList<QAction *> added = m_window->pageMenu()->actions();
    QCOMPARE(added.size(), 2);
    // Even the action of the untouched first page is a new one, so the list is replaced as a
    // whole. The pointers are compared here, not followed, as the old actions may be gone.
    QVERIFY(added.first() != before.first());
    QCOMPARE(m_window->pageSelector()->count(), 2);
    m_window->updateUi();
    QCOMPARE(m_window->pageMenu()->actions(), added);

    // A rename does not mark the list, yet the new name shows at the next refresh.
    document->pageAt(1)->setName(QStringLiteral("Fließbild"));
    // Cleared by hand, so that the flag cannot be what brings the new name into the list.
    document->setChildrenChanged(false);
    m_window->updateUi();
    QCOMPARE(m_window->pageSelector()->itemText(1), QStringLiteral(" Fließbild"));
    QCOMPARE(m_window->pageMenu()->actions().at(1)->text(), QStringLiteral("Fließbild"));
    // A new description shows as the tip without any rebuild.
    const QList<QAction *> renamed = m_window->pageMenu()->actions();
    // The first page is still the current one, so its description takes the place of the usual
    // tooltip about the active page.
    document->pageAt(0)->settings().info = QStringLiteral("Übersicht der Anlage");
    m_window->updateUi();
    QCOMPARE(m_window->pageMenu()->actions(), renamed);
    QCOMPARE(m_window->pageSelector()->toolTip(), QStringLiteral("Übersicht der Anlage"));
}

// Grabs the window with a selected ellipse, once with a plain fill and once with a gradient. The
// checks on the fill controls run in either case; only saving the pictures needs a folder.
void TestSelectionRefresh::screenshots()
{
    // Kept in PV_SCREENSHOT_DIR when it is set (run under xvfb-run for real fonts).
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    PvItem *ellipse = add(new PvItemEllipse(0, QPointF(160, 100), true, 0), QPointF(60, 60));
    PvBrush fill(Qt::yellow);
    ellipse->setBrush(fill);
    select({ellipse});
    m_window->styleToolBar()->tabWidget()->setCurrentIndex(Pv::StyleBrush);
    QCoreApplication::processEvents();
    const QImage plain = m_window->grab().toImage();
    QVERIFY(!plain.isNull());

    // A gradient fill chosen with the fill type box.
    PvComboBox *type = styleBox(1, QStringLiteral("Flächentyp"));
    type->setCurrentIndex(type->findData(int(PvBrush::GradientFill)));
    // Setting the index from code does not emit the box's activated() signal, which is kept for
    // user choices. The slot is therefore called by name; if the name no longer matched, the fill
    // would stay plain and the next comparison would fail.
    QMetaObject::invokeMethod(m_window, "setCurBrushStyle");
    QCOMPARE(ellipse->brush().style, PvBrush::GradientFill);
    // The gradient brings its own type and colour boxes, and the box for the single fill colour
    // makes way for them.
    QVERIFY(shown(1, QStringLiteral("Farbverlauftyp")));
    QVERIFY(shown(1, QStringLiteral("Farbverlauf 1. Farbe")));
    QVERIFY(!shown(1, QStringLiteral("Flächenfarbe")));
    QCoreApplication::processEvents();
    const QImage gradient = m_window->grab().toImage();
    QVERIFY(!gradient.isNull());
    if (!folder.isEmpty()) {
        // The folder has to exist already, as saving an image does not create it; a failed save
        // fails the test.
        QVERIFY(plain.save(QDir(folder).filePath(QStringLiteral("ellipse-selected.png"))));
        QVERIFY(gradient.save(QDir(folder).filePath(QStringLiteral("ellipse-gradient.png"))));
    }
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
PV_TEST_MAIN(TestSelectionRefresh)
#include "tst_selectionrefresh.moc"
