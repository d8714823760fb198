/*
 * Runs the window's commands by slot name and checks what they leave in the document and on its
 * undo stack. A test typically builds its layers, pages or items directly, notes the number of
 * undo steps, queues answers for the message boxes and dialogs it expects, and then triggers the
 * command. The answers have to be queued first, because the command does not return until its
 * dialog is closed. Afterwards the test compares counts, names, the current page or layer and the
 * text of the last step. Each test works on a window of its own, started before it and closed
 * after it.
 */
#include "PvTest.h"

#include "PvAction.h"
#include "PvAnswers.h"
#include "PvApplication.h"
#include "PvCharDialog.h"
#include "PvClipboard.h"
#include "PvCommand.h"
#include "PvDialogAnswers.h"
#include "PvDocument.h"
#include "PvItemGroup.h"
#include "PvItemRoundRect.h"
#include "PvLayer.h"
#include "PvLayerMoveSelectionDialog.h"
#include "PvLayerPropertiesDialog.h"
#include "PvLayers.h"
#include "PvLayersOrderDialog.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvPagePropertiesDialog.h"
#include "PvPagesOrderDialog.h"
#include "PvProcessValues.h"
#include "PvResources.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"
#include "PvUndoManager.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QUndoStack>

// The edit, layer and page commands of a started main window, answered like a user would.
class TestEditCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newLayerOrPage_data();
    void newLayerOrPage();
    void limitOfHundred_data();
    void limitOfHundred();
    void deleteAsksAndKeepsTheLast_data();
    void deleteAsksAndKeepsTheLast();
    void propertiesRecordOnlyAChange();
    void layerTogglesMerge();
    void ordersAreOneStep();
    void moveSelectionWithoutRowMovesNothing();
    void pageNavigation();
    void undoShowsThePageOfItsStep();
    void deleteAndCutGoByTool();
    void itemPropertiesNeedOneItem();
    void charMapIsKept();
    void undoGivesTheDrawingBack_data();
    void undoGivesTheDrawingBack();
    void namesShownAsTyped_data();
    void namesShownAsTyped();

private:
    PvItem *add(const QPointF &pos);
    void trigger(const char *key);
    // Counts the commands on the stack, including undone ones that have not yet been replaced, so
    // an undo alone does not lower the number. Without a manager or a stack the result is 0.
    int steps() const
    {
        PvUndoManager *manager = m_window->document()->undoManager();
        return manager && manager->stack() ? manager->stack()->count() : 0;
    }
    // The document as it would be written to a file, kept in memory so that two states can be
    // compared as a whole. A failed save gives an empty array.
    QByteArray saved() const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        return m_window->document()->saveToDevice(&buffer) ? bytes : QByteArray();
    }
    // The text of the step that the next undo would take back. Unlike steps() it needs an existing
    // manager and stack.
    QString lastStep() const { return m_window->document()->undoManager()->stack()->undoText(); }
    // Belongs to the page that is current at the moment of the call, so after a page change it
    // returns another page's layers.
    PvLayers *layers() const { return m_window->currentPage()->layers(); }

    PvTest::TemporarySettings m_settings;
    PvMainWindow *m_window = nullptr;
};

// The titles, questions and step names compared below are German, so the language has to be set
// before init() starts a window.
void TestEditCommands::initTestCase()
{
    Pv::showSplash = false;
    Pv::registerResources();
    Pv::language = QStringLiteral("de");
}

void TestEditCommands::init()
{
    QVERIFY(PvTest::startMainWindow(m_window));
}

void TestEditCommands::cleanup()
{
    PvTest::closeMainWindow(m_window);
}

// Puts a 40 by 20 item on the current layer of the shown page. It is made selectable because
// setSelected() would otherwise do nothing; selecting it is left to the caller.
PvItem *TestEditCommands::add(const QPointF &pos)
{
    auto *item = new PvItemRoundRect(QPointF(40, 20), 0.0);
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    m_window->view()->insertItem(item, pos);
    return item;
}

// Runs a command's slot as its menu entry or button would; also where the entry is disabled,
// since the slot's own guards are under test.
void TestEditCommands::trigger(const char *key)
{
    // A failure here returns from this helper alone, and the calling test goes on; the slot name
    // is the message that tells which command was not found.
    QVERIFY2(QMetaObject::invokeMethod(m_window, key), key);
    // Delivers events the command has posted, so that callers compare the settled state.
    QCoreApplication::processEvents();
}

// newIndex is where the new object must end up when there are two and the second, index 1, is
// current: adding appends it at 2, inserting puts it at 1. The cancel rows carry -1, which is not
// read.
void TestEditCommands::newLayerOrPage_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("newIndex");

    QTest::newRow("add layer") << "layerAdd" << true << "Neue Ebene hinzufügen" << "Ebene anfügen" << 2;
    QTest::newRow("insert layer") << "layerInsert" << true << "Neue Ebene einfügen" << "Ebene einfügen" << 1;
    QTest::newRow("cancel layer") << "layerAdd" << false << "Neue Ebene hinzufügen" << "" << -1;
    QTest::newRow("add page") << "pageAdd" << true << "Neue Seite hinzufügen" << "Seite anfügen" << 2;
    QTest::newRow("insert page") << "pageInsert" << true << "Neue Seite einfügen" << "Seite einfügen" << 1;
    QTest::newRow("cancel page") << "pageInsert" << false << "Neue Seite einfügen" << "" << -1;
}

void TestEditCommands::newLayerOrPage()
{
    QFETCH(QString, command);
    QFETCH(bool, accept);
    QFETCH(QString, title);
    QFETCH(QString, step);
    QFETCH(int, newIndex);

    const bool layer = command.startsWith(QLatin1String("layer"));
    PvDocument *document = m_window->document();
    // Two of each, the second current, so that insert and add place differently.
    document->createObject(0);
    // The page has to change before the layer is created, since layers() follows the current page
    // and the commands will work on that one.
    m_window->setPage(1);
    layers()->createObject(0);
    m_window->setLayer(1);
    const int before = layer ? layers()->count() : document->count();
    const int stepsBefore = steps();

    PvTest::DialogAnswers answers;
    // One function serves both dialogs: the cast that succeeds decides which field is filled. Its
    // return value closes the dialog, true as OK and false as Cancel, so in the cancel rows a name
    // has been typed as well and must be dropped.
    answers.answer(layer ? QStringLiteral("PvLayerPropertiesDialog") : QStringLiteral("PvPagePropertiesDialog"),
                   [&](QDialog *dialog) {
        if (auto *page = qobject_cast<PvPagePropertiesDialog *>(dialog))
            page->pageNameEdit->setText(QStringLiteral("Neu"));
        if (auto *layerDialog = qobject_cast<PvLayerPropertiesDialog *>(dialog))
            layerDialog->findChild<QLineEdit *>()->setText(QStringLiteral("Neu"));
        return accept;
    });
    // The temporary Latin-1 bytes live until the end of the full expression, which covers the
    // whole command.
    trigger(command.toLatin1().constData());

    QVERIFY(answers.allTaken());
    QCOMPARE(answers.titles, QStringList{title});
    QCOMPARE(answers.icons, QList<bool>{true});
    const int after = layer ? layers()->count() : document->count();
    // After a cancel neither an object nor an undo step may remain, and there is no new object to
    // look at.
    if (!accept) {
        QCOMPARE(after, before);
        QCOMPARE(steps(), stepsBefore);
        return;
    }
    QCOMPARE(after, before + 1);
    QCOMPARE(steps(), stepsBefore + 1);
    QCOMPARE(lastStep(), step);
    // The cast gives both branches a common type, as a layer pointer and a page pointer do not
    // convert to each other.
    PvObject *made = layer ? static_cast<PvObject *>(layers()->layerAt(newIndex)) : document->pageAt(newIndex);
    QVERIFY(made);
    QCOMPARE(made->name(), QStringLiteral("Neu"));
    // A new page also becomes the current one.
    if (!layer)
        QCOMPARE(m_window->currentPage(), document->pageAt(newIndex));
}

void TestEditCommands::limitOfHundred_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::newRow("layers") << "layerAdd" << "Maximal 100 Ebenen!";
    QTest::newRow("pages") << "pageInsert" << "Maximal 100 Seiten!";
}

void TestEditCommands::limitOfHundred()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    PvObjects *container = command.startsWith(QLatin1String("layer")) ? static_cast<PvObjects *>(layers())
                                                                       : m_window->document();
    // Filling the container directly records no undo steps, which is why the count at the end can
    // be compared with 0 instead of a number taken before.
    while (container->count() < 100)
        container->createObject(0);

    PvTest::Answers boxes;
    boxes.box(QMessageBox::Ok);
    // Nothing is queued here; the object is there to notice a dialog. The limit must be reported
    // before the properties dialog would open, so its list of titles has to stay empty.
    PvTest::DialogAnswers dialogs;
    trigger(command.toLatin1().constData());

    QCOMPARE(boxes.texts(), QStringList{text});
    QCOMPARE(boxes.boxes.first().icon, QMessageBox::Critical);
    QVERIFY(dialogs.titles.isEmpty());
    QCOMPARE(container->count(), 100);
    QCOMPARE(steps(), 0);
}

// An answer of -1 means that no question may appear, which is the case for the only layer or page.
void TestEditCommands::deleteAsksAndKeepsTheLast_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("after");

    QTest::newRow("one layer") << "layerDelete" << 1 << -1 << 1;
    QTest::newRow("layer, no") << "layerDelete" << 2 << int(QMessageBox::No) << 2;
    QTest::newRow("layer, yes") << "layerDelete" << 2 << int(QMessageBox::Yes) << 1;
    QTest::newRow("one page") << "pageDelete" << 1 << -1 << 1;
    QTest::newRow("page, no") << "pageDelete" << 3 << int(QMessageBox::No) << 3;
    QTest::newRow("page, yes") << "pageDelete" << 3 << int(QMessageBox::Yes) << 2;
}

void TestEditCommands::deleteAsksAndKeepsTheLast()
{
    QFETCH(QString, command);
    QFETCH(int, count);
    QFETCH(int, answer);
    QFETCH(int, after);

    const bool layer = command.startsWith(QLatin1String("layer"));
    PvObjects *container = layer ? static_cast<PvObjects *>(layers()) : m_window->document();
    while (container->count() < count)
        container->createObject(0);
    // The last object gets the name and is then made current, so the question and the step must
    // refer to it and not to the first one.
    container->objectAt(count - 1)->setName(QStringLiteral("Pumpen"));
    if (layer)
        m_window->setLayer(count - 1);
    else
        m_window->setPage(count - 1);

    PvTest::Answers boxes;
    // A box is queued just for the rows that expect one; without it, the list of boxes must stay
    // empty.
    if (answer >= 0)
        boxes.box(QMessageBox::StandardButton(answer));
    trigger(command.toLatin1().constData());

    QVERIFY(boxes.allTaken());
    if (answer < 0) {
        QVERIFY(boxes.boxes.isEmpty());
    } else {
        const QString text = layer ? QStringLiteral("Ebene <b>'Pumpen'</b> mit allen Elementen löschen?")
                                   : QStringLiteral("Seite <b>'Pumpen'</b> mit allen Elementen löschen?");
        QCOMPARE(boxes.texts(), QStringList{text});
        QCOMPARE(boxes.boxes.first().defaultButton, QMessageBox::No);
    }
    QCOMPARE(container->count(), after);
    // One step per deleted object: for three pages, Yes leaves two and gives 3 - 2 = 1 step, No
    // leaves three and gives 0.
    QCOMPARE(steps(), count - after);
    // The page step carries the name of the page, the layer step does not.
    if (count != after)
        QCOMPARE(lastStep(), layer ? QStringLiteral("Ebene löschen") : QStringLiteral("Seite 'Pumpen' löschen"));
}

// The answers are queued one by one in the order in which the commands ask for them, and the step
// count runs through the whole test: 0 after the unchanged dialogs, 2 after the layer edits, still
// 2 after the cancel and 3 after the page name.
void TestEditCommands::propertiesRecordOnlyAChange()
{
    PvTest::DialogAnswers answers;
    // Accepted unchanged: no step.
    answers.ok(QStringLiteral("PvLayerPropertiesDialog"));
    trigger("layerProperties");
    answers.ok(QStringLiteral("PvPagePropertiesDialog"));
    trigger("pageProperties");
    QCOMPARE(steps(), 0);

    // Two edits of the same layer are two steps, each under its own sequence number.
    answers.answer(QStringLiteral("PvLayerPropertiesDialog"), [](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("Rohre"));
        return true;
    });
    trigger("layerProperties");
    // Read between the two edits, so the later comparison shows that the second one raised the
    // counter. Equal numbers would be the sign of edits that belong together, as in
    // layerTogglesMerge().
    const int firstNumber = PvCommand::macroCounter;
    answers.answer(QStringLiteral("PvLayerPropertiesDialog"), [](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("Armaturen"));
        return true;
    });
    trigger("layerProperties");
    QCOMPARE(steps(), 2);
    QVERIFY(PvCommand::macroCounter > firstNumber);
    QCOMPARE(layers()->currentLayer()->name(), QStringLiteral("Armaturen"));

    // A cancelled page dialog leaves everything as it was, whatever was typed.
    answers.answer(QStringLiteral("PvPagePropertiesDialog"), [](QDialog *dialog) {
        static_cast<PvPagePropertiesDialog *>(dialog)->pageNameEdit->setText(QStringLiteral("Verworfen"));
        return false;
    });
    trigger("pageProperties");
    QVERIFY(m_window->currentPage()->name() != QStringLiteral("Verworfen"));
    QCOMPARE(steps(), 2);

    // The area commands open their tab; an accepted name change is one step, undone as one.
    const QString oldName = m_window->currentPage()->name();
    // Starts at a value that no open tab has, so the check for index 3 also shows that the dialog
    // function ran.
    int tab = -1;
    answers.answer(QStringLiteral("PvPagePropertiesDialog"), [&tab](QDialog *dialog) {
        auto *pageDialog = static_cast<PvPagePropertiesDialog *>(dialog);
        tab = pageDialog->tabWidget->currentIndex();
        pageDialog->pageNameEdit->setText(QStringLiteral("Kessel"));
        return true;
    });
    trigger("frameProperties");
    QCOMPARE(tab, 3);
    QCOMPARE(m_window->currentPage()->name(), QStringLiteral("Kessel"));
    QCOMPARE(steps(), 3);
    QCOMPARE(lastStep(), QStringLiteral("Seiteneigenschaften ändern"));
    // A single undo has to bring back the old name, although the dialog covers more page settings
    // than this one.
    m_window->editUndo();
    QCOMPARE(m_window->currentPage()->name(), oldName);
    QVERIFY(answers.allTaken());
}

// Toggles of the same property in a row share one undo step, while toggles of different properties
// stay apart: locking and hiding make two steps, showing again adds none.
void TestEditCommands::layerTogglesMerge()
{
    PvLayer *layer = layers()->currentLayer();
    const int number = PvCommand::macroCounter;
    trigger("layerToggleLocked");
    QVERIFY(layer->isLocked());
    QCOMPARE(steps(), 1);
    QCOMPARE(lastStep(), QStringLiteral("%1 verriegeln").arg(layer->displayName()));
    trigger("layerToggleVisible");
    QVERIFY(!layer->isVisible());
    QCOMPARE(steps(), 2);
    trigger("layerToggleVisible");
    // The second click merges into the first instead of making a step of its own.
    QVERIFY(layer->isVisible());
    // Two if the merged step stays on the stack, fewer if the stack drops a step that has come
    // back to its start; both are accepted.
    QVERIFY(steps() <= 2);
    // The toggles leave the counter alone, in contrast to the property dialogs.
    QCOMPARE(PvCommand::macroCounter, number);
    trigger("layerTogglePrintable");
    QVERIFY(!layer->isPrintable());
    m_window->editUndo();
    QVERIFY(layer->isPrintable());
    // Undoing the print toggle does not make the document unmodified, because the lock step before
    // it still applies.
    QVERIFY(m_window->document()->isModified());
}

void TestEditCommands::ordersAreOneStep()
{
    layers()->createObject(0)->setName(QStringLiteral("Zwei"));
    m_window->document()->createObject(0)->setName(QStringLiteral("Blatt 2"));
    // The pointers identify the objects after the move; an index would say nothing about which one
    // is there.
    PvLayer *first = layers()->layerAt(0);
    PvPage *firstPage = m_window->document()->pageAt(0);

    PvTest::DialogAnswers answers;
    // Cancelled: nothing.
    answers.answer(QStringLiteral("PvLayersOrderDialog"), [](QDialog *dialog) {
        // The order is changed inside the dialog and then cancelled, so the layers must not follow
        // the table until it is accepted.
        static_cast<PvLayersOrderDialog *>(dialog)->moveDown();
        return false;
    });
    trigger("layersOrder");
    QCOMPARE(layers()->layerAt(0), first);
    QCOMPARE(steps(), 0);

    answers.answer(QStringLiteral("PvLayersOrderDialog"), [](QDialog *dialog) {
        auto *order = static_cast<PvLayersOrderDialog *>(dialog);
        // moveDown() works on the current row. Row 0 is the first layer, so with two layers it
        // ends at index 1.
        order->layersTable->setCurrentCell(0, 0);
        order->moveDown();
        return true;
    });
    trigger("layersOrder");
    QCOMPARE(layers()->layerAt(1), first);
    QCOMPARE(steps(), 1);
    QCOMPARE(lastStep(), QStringLiteral("Ebenenreihenfolge ändern"));

    answers.answer(QStringLiteral("PvPagesOrderDialog"), [](QDialog *dialog) {
        auto *order = static_cast<PvPagesOrderDialog *>(dialog);
        order->pagesTable->setCurrentCell(0, 0);
        order->moveDown();
        return true;
    });
    trigger("pagesOrder");
    QCOMPARE(m_window->document()->pageAt(1), firstPage);
    QCOMPARE(steps(), 2);
    QCOMPARE(lastStep(), QStringLiteral("Seitenreihenfolge ändern"));
    QVERIFY(answers.allTaken());
}

// One item lies on layer 0 and one on layer 1, both selected, so the dialog cannot preselect the
// layer they share.
void TestEditCommands::moveSelectionWithoutRowMovesNothing()
{
    layers()->createObject(0);
    m_window->setLayer(0);
    PvItem *a = add(QPointF(10, 10));
    m_window->setLayer(1);
    PvItem *b = add(QPointF(100, 10));
    a->setSelected(true);
    b->setSelected(true);
    m_window->view()->updateSelection(3, true);
    const int before = steps();

    PvTest::DialogAnswers answers;
    // Starts at 0 so that reading -1 proves both that the dialog opened and that no row was
    // current in it.
    int shownRow = 0;
    answers.answer(QStringLiteral("PvLayerMoveSelectionDialog"), [&shownRow](QDialog *dialog) {
        shownRow = static_cast<PvLayerMoveSelectionDialog *>(dialog)->layersTable->currentRow();
        return true;
    });
    trigger("layersMoveSelection");
    // On different layers there is no common row; OK without one is a cancel.
    QCOMPARE(shownRow, -1);
    QCOMPARE(steps(), before);
    QCOMPARE(a->layerIndex(), 0);
    QCOMPARE(b->layerIndex(), 1);

    answers.answer(QStringLiteral("PvLayerMoveSelectionDialog"), [](QDialog *dialog) {
        // Row 0 stands for layer 0. The item from layer 1 moves there, and that layer becomes the
        // current one.
        static_cast<PvLayerMoveSelectionDialog *>(dialog)->layersTable->setCurrentCell(0, 0);
        return true;
    });
    trigger("layersMoveSelection");
    QCOMPARE(b->layerIndex(), 0);
    QCOMPARE(layers()->currentIndex(), 0);
    QCOMPARE(lastStep(), QStringLiteral("Auswahl auf andere Ebene verschieben"));
}

void TestEditCommands::pageNavigation()
{
    PvDocument *document = m_window->document();
    document->createObject(0);
    document->createObject(0)->setName(QStringLiteral("Letzte"));
    // With three pages the valid indexes are 0 to 2. Both calls lie just outside and must leave
    // page 0 current instead of being clamped to the last page.
    m_window->setPage(-1);
    m_window->setPage(3);
    QCOMPARE(m_window->currentPage(), document->pageAt(0));
    trigger("prevPage");
    QCOMPARE(m_window->currentPage(), document->pageAt(0));
    // Three steps forward from page 0 reach page 2 and stay there, as there is no wrap to the
    // first page.
    trigger("nextPage");
    trigger("nextPage");
    trigger("nextPage");
    QCOMPARE(m_window->currentPage(), document->pageAt(2));
    trigger("prevPage");
    QCOMPARE(m_window->currentPage(), document->pageAt(1));

    // A disabled selector does not turn the page.
    QComboBox selector;
    selector.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Connected after the items are added, because filling an empty combo box sets its index to 0
    // and the signal would turn the page.
    connect(&selector, QOverload<int>::of(&QComboBox::currentIndexChanged), m_window,
            QOverload<int>::of(&PvMainWindow::setPage));
    // A disabled combo box still emits its signal when the index is set by code, so the slot
    // itself has to ignore it. The index is 2 afterwards, and going to 0 is a real change that
    // emits again.
    selector.setEnabled(false);
    selector.setCurrentIndex(2);
    QCOMPARE(m_window->currentPage(), document->pageAt(1));
    selector.setEnabled(true);
    selector.setCurrentIndex(0);
    QCOMPARE(m_window->currentPage(), document->pageAt(0));

    // The page menu goes by name.
    m_window->updateUi();
    // Looked up after updateUi(), so that the menu reflects the pages created above. The loop
    // leaves the pointer null if no entry has the name, or if the entry is not a PvAction.
    PvAction *entry = nullptr;
    for (QAction *action : m_window->pageMenu()->actions()) {
        if (action->text() == QLatin1String("Letzte"))
            entry = qobject_cast<PvAction *>(action);
    }
    QVERIFY(entry);
    entry->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(m_window->currentPage(), document->pageAt(2));
}

void TestEditCommands::undoShowsThePageOfItsStep()
{
    PvDocument *document = m_window->document();
    PvItem *item = add(QPointF(10, 10));
    item->setSelected(true);
    m_window->view()->updateSelection(3, true);
    trigger("editDelete");
    QCOMPARE(document->pageAt(0)->topLevelItems().size(), 0);
    // The second page is created directly and adds no undo step, so the delete on page 0 is still
    // what the next undo takes back.
    document->createObject(0);
    m_window->setPage(1);

    trigger("editUndo");
    QCOMPARE(m_window->currentPage(), document->pageAt(0));
    QCOMPARE(document->pageAt(0)->topLevelItems().size(), 1);
    // Leaves the page again, so that the redo has to turn back to it by itself.
    m_window->setPage(1);
    trigger("editRedo");
    QCOMPARE(m_window->currentPage(), document->pageAt(0));
    QCOMPARE(document->pageAt(0)->topLevelItems().size(), 0);
}

void TestEditCommands::deleteAndCutGoByTool()
{
    PvItem *a = add(QPointF(10, 10));
    add(QPointF(100, 10));
    PvViewEdit *view = m_window->view();
    const int before = steps();

    // Cut with nothing selected copies nothing and deletes nothing.
    view->clearSelection(false);
    // The clipboard command and the delete behind it both need a selection; without one the step
    // count and the two items stay as they were.
    trigger("editCut");
    QCOMPARE(steps(), before);
    QCOMPARE(m_window->currentPage()->topLevelItems().size(), 2);

    a->setSelected(true);
    view->updateSelection(3, true);
    trigger("editCut");
    QCOMPARE(lastStep(), QStringLiteral("Elemente löschen"));
    QCOMPARE(m_window->currentPage()->topLevelItems().size(), 1);
    QVERIFY(Pv::canPaste());

    // Set by hand, so that finding it false below proves that the paste command resets it.
    view->setPlacedOnce(true);
    trigger("editPaste");
    QCOMPARE(view->tool(), Pv::ToolPaste);
    // A new placement has placed nothing yet.
    QVERIFY(!view->placedOnce());

    // The paste tool is still active at this point, so the tool is changed before the remaining
    // item is selected and deleted.
    view->setTool(Pv::ToolTransform);
    view->selectAll();
    trigger("editDelete");
    QCOMPARE(m_window->currentPage()->topLevelItems().size(), 0);
    QCOMPARE(lastStep(), QStringLiteral("Elemente löschen"));
}

void TestEditCommands::itemPropertiesNeedOneItem()
{
    PvItem *a = add(QPointF(10, 10));
    PvItem *b = add(QPointF(100, 10));
    PvViewEdit *view = m_window->view();
    const int before = steps();

    PvTest::DialogAnswers answers;
    a->setSelected(true);
    b->setSelected(true);
    view->updateSelection(3, true);
    trigger("editItemProperties");
    // The titles list the dialogs that have opened, so an empty list shows that the command
    // stopped before creating one for two items.
    QVERIFY(answers.titles.isEmpty());

    view->clearSelection(false);
    a->setSelected(true);
    view->updateSelection(3, true);
    // Accepting the dialog unchanged must not record a step; the next answer changes a field and
    // must record exactly one.
    answers.ok(QStringLiteral("PvItemPropertiesDialog"));
    trigger("editItemProperties");
    QCOMPARE(answers.titles.size(), 1);
    QCOMPARE(steps(), before);

    answers.answer(QStringLiteral("PvItemPropertiesDialog"), [](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("P-101"));
        return true;
    });
    trigger("editItemProperties");
    QCOMPARE(steps(), before + 1);
    QCOMPARE(lastStep(), QStringLiteral("Eigenschaften von Element ändern"));
    QVERIFY(answers.allTaken());
}

// The character table does not block: the command returns while it is open. Hiding it leaves the
// object alive, and the second call must show that same one again, not create another.
void TestEditCommands::charMapIsKept()
{
    trigger("textCharMap");
    PvCharDialog *dialog = m_window->findChild<PvCharDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    dialog->hide();
    trigger("textCharMap");
    QCOMPARE(m_window->findChildren<PvCharDialog *>().size(), 1);
    QVERIFY(dialog->isVisible());
}

// Both directions of grouping are covered, because each moves the children between the layer's
// coordinates and the group's.
void TestEditCommands::undoGivesTheDrawingBack_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("layer added") << "layerAdd";
    QTest::newRow("layer inserted") << "layerInsert";
    QTest::newRow("group made") << "groupCreate";
    QTest::newRow("group dissolved") << "groupDestroy";
}

void TestEditCommands::undoGivesTheDrawingBack()
{
    // Regression: undoing a new layer left another layer current, and undoing a grouping or an
    // ungrouping moved a child's own shift from its transform into its position.
    QFETCH(QString, command);
    // The group commands are the edit view's, the others the window's.
    const auto run = [this](const QString &key) {
        // The prefix of the slot name chooses the object it is invoked on, which is why trigger(),
        // bound to the window, is not used here.
        QObject *target = key.startsWith(QLatin1String("group")) ? static_cast<QObject *>(m_window->view())
                                                                : static_cast<QObject *>(m_window);
        QVERIFY2(QMetaObject::invokeMethod(target, key.toLatin1().constData()), qPrintable(key));
        QCoreApplication::processEvents();
    };
    // Three layers with the first one current, so that after the undo there are other layers that
    // could be left current by mistake.
    layers()->createObject(0);
    layers()->createObject(0);
    m_window->setLayer(0);
    PvItem *shifted = add(QPointF(10, 10));
    // The shift is kept apart from the position: the item sits at (10, 10) and is drawn moved by a
    // further (30, -12).
    shifted->setTransform(QTransform::fromTranslate(30, -12));
    PvItem *plain = add(QPointF(80, 40));
    // A shear with a shift: the item's point (10, 0) goes to x = 10 + 5 = 15 and y = 0.2 * 10 + 7
    // = 9. Such a transform cannot be folded into a position.
    plain->setTransform(QTransform(1, 0.2, 0, 1, 5, 7));
    if (command == QLatin1String("groupDestroy")) {
        // A group whose children carry shifts, as a DXF insert's do.
        m_window->view()->selectAll();
        run(QStringLiteral("groupCreate"));
        // After grouping, the new group must be the whole selection, because the command under
        // test dissolves what is selected.
        QCOMPARE(m_window->view()->selectedItems().size(), 1);
        QVERIFY(dynamic_cast<PvItemGroup *>(m_window->view()->selectedItems().first()));
        // Children read from a DXF insert carry their shift inside the group.
        shifted->setTransform(QTransform::fromTranslate(-20, 25));
    } else {
        m_window->view()->selectAll();
    }
    // Taken once the setup is complete, including the grouping in the dissolve row, so that a
    // single undo has to lead back exactly here.
    const QByteArray before = saved();
    const QTransform shift = shifted->transform();
    const QPointF place = shifted->pos();
    PvTest::DialogAnswers answers;
    if (command.startsWith(QLatin1String("layer")))
        answers.ok(QStringLiteral("PvLayerPropertiesDialog"));
    const int stepsBefore = steps();
    run(command);
    QCOMPARE(steps(), stepsBefore + 1);
    // Makes sure that the command changed the saved document; otherwise the comparison after the
    // undo would prove nothing.
    QVERIFY(saved() != before);
    trigger("editUndo");
    QCOMPARE(QString::fromUtf8(saved()), QString::fromUtf8(before));
    if (command.startsWith(QLatin1String("group"))) {
        // Transform and position are compared separately, since a shift moved from one into the
        // other would leave the item at the same place on the page.
        QCOMPARE(shifted->transform(), shift);
        QCOMPARE(shifted->pos(), place);
    }
}

void TestEditCommands::namesShownAsTyped_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    for (const char *command : {"layerDelete", "pageDelete", "maybeSave"}) {
        // The names cover a lone bracket, a complete tag and an entity. With three commands they
        // make nine rows.
        for (const char *name : {"A<B", "<i>x</i>", "R&amp;D"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(command), QLatin1String(name))))
                << command << name;
    }
}

void TestEditCommands::namesShownAsTyped()
{
    // Regression: a name went into the question's markup as markup.
    QFETCH(QString, command);
    QFETCH(QString, name);
    PvDocument *document = m_window->document();
    if (command == QLatin1String("layerDelete")) {
        // A second layer or page is needed, because the last one is not deleted and the question
        // would never appear. The name goes to the current object, the one the command asks about.
        layers()->createObject(0);
        layers()->currentObject()->setName(name);
    } else if (command == QLatin1String("pageDelete")) {
        document->createObject(0);
        m_window->currentPage()->setName(name);
    } else {
        // The name with the closing tag contains a slash, so it is found in full only if the
        // question shows more than the last part of the path.
        document->setFileName(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral(".plv"));
        add(QPointF(10, 10));
        // Marks the document as changed, so that maybeSave() has a reason to ask.
        document->setModified(true);
    }
    PvTest::Answers answers;
    // Cancel and No both end the command without saving or deleting.
    answers.box(command == QLatin1String("maybeSave") ? QMessageBox::Cancel : QMessageBox::No);
    if (command == QLatin1String("maybeSave"))
        QVERIFY(!m_window->maybeSave());
    else
        trigger(command.toLatin1().constData());
    QCOMPARE(answers.boxes.size(), 1);
    const QString text = answers.boxes.first().text;
    // A message box with automatic text format uses this same test to decide whether to read its
    // text as markup, so the conversion below matches what the user sees.
    QVERIFY(Qt::mightBeRichText(text));
    // Turns the question into visible text. A name typed as R&amp;D must come out with its entity
    // still spelled out, which works only if its ampersand was escaped once more before it was put
    // into the question.
    QTextDocument shown;
    shown.setHtml(text);
    QVERIFY2(shown.toPlainText().contains(name), qPrintable(shown.toPlainText()));
}

PV_TEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
