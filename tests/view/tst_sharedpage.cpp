#include "PvTest.h"

#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLineCreateCommand.h"
#include "PvGuideLineDeleteCommand.h"
#include "PvGuideLines.h"
#include "PvItemCreateCommand.h"
#include "PvItemGroup.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvPageCreateCommand.h"
#include "PvTestItem.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "PvXmlKeywords.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

#include <memory>

// Two edit views on one page, as two windows of one drawing: whichever of them is current (or
// none, for an undo started from a menu), no item or page that a command deletes may stay
// reachable from either. Run under AddressSanitizer, a stale pointer is also a crash.

namespace {

class CommandItem;

// Brings a test item back under its id.
class CommandItemCreateCommand : public PvItemCreateCommand
{
public:
    CommandItemCreateCommand(bool deleting, PvTestItem *item)
        : PvItemCreateCommand(deleting, item)
        , m_rect(item->geometryRect())
    {
    }
    PvItem *setCreated(PvItem *item) override;

private:
    QRectF m_rect;
};

// A test item whose create and delete commands are real.
class CommandItem : public PvTestItem
{
public:
    using PvTestItem::PvTestItem;
    void pushDeleteCommand() override { pushCommand(new CommandItemCreateCommand(true, this)); }
    void pushCreateCommand() override { pushCommand(new CommandItemCreateCommand(false, this)); }
};

PvItem *CommandItemCreateCommand::setCreated(PvItem *item)
{
    return PvItemCreateCommand::setCreated(item ? item : new CommandItem(m_rect, itemId()));
}

enum Current { First, Second, NoView };

} // namespace

class TestSharedPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void itemGoneFromEveryView_data();
    void itemGoneFromEveryView();
    void dissolvedGroupGoneFromEveryView_data();
    void dissolvedGroupGoneFromEveryView();
    void groupNeverBuiltTwice_data();
    void groupNeverBuiltTwice();
    void pageDeleteLeavesEveryView();
    void pageLeftByOneViewStillGuardsTheOther();
    void highlightedGuideLineGoesWithItsLine_data();
    void highlightedGuideLineGoesWithItsLine();
    void dropItemGoesWithItsItem();
    void textsEditedInTwoViews();
    void editInOneViewKeepsDeleteAndCreateOfTheOther();
    void placementsInTwoViewsAreEachRecorded();
    void openGroupOfOneViewLeavesTheOtherAtPageLevel();
    void deletedItemsLeaveBothSelectionLists_data();
    void deletedItemsLeaveBothSelectionLists();
    void sceneIndexDepthComesBack();

private:
    PvViewEdit *view(int current) const;
    CommandItem *addItem(const QPointF &pos);
    // Makes the view keep the item in every reference a test can set.
    static void holdItem(PvViewEdit *view, PvItem *item);
    // Runs what reads a view's item references, so that a freed one is touched.
    static void touch(PvViewEdit *view);
    PvUndoManager *undo() { return m_document->ensureUndoManager(); }
    int stepCount() { return undo()->stack() ? undo()->stack()->count() : 0; }

    std::unique_ptr<PvDocument> m_document;
    PvPage *m_page = nullptr;
    PvPage *m_other = nullptr;
    std::unique_ptr<PvViewEdit> m_first;
    std::unique_ptr<PvViewEdit> m_second;
};

void TestSharedPage::init()
{
    m_document = std::make_unique<PvDocument>();
    m_page = m_document->pageAt(0);
    m_other = new PvPage(m_document.get());
    m_first = std::make_unique<PvViewEdit>();
    m_second = std::make_unique<PvViewEdit>();
    for (PvViewEdit *shown : {m_first.get(), m_second.get()}) {
        shown->resize(400, 300);
        shown->setPage(m_page);
    }
}

void TestSharedPage::cleanup()
{
    m_first.reset();
    m_second.reset();
    m_document.reset();
    m_page = m_other = nullptr;
}

PvViewEdit *TestSharedPage::view(int current) const
{
    return current == First ? m_first.get() : current == Second ? m_second.get() : nullptr;
}

CommandItem *TestSharedPage::addItem(const QPointF &pos)
{
    auto *item = new CommandItem(QRectF(0, 0, 40, 20));
    m_page->scene()->addItem(item);
    item->setPos(pos);
    return item;
}

void TestSharedPage::holdItem(PvViewEdit *view, PvItem *item)
{
    QVERIFY(view->selectItem(item));
    view->setCurrentNode(item, 1);
    view->setReferenceNode(item, 0);
    view->setItemInProgress(item);
}

void TestSharedPage::touch(PvViewEdit *view)
{
    view->updateCurrentStyle(true);
    view->clearSelection(true);
    QVERIFY(view->selectedItems().isEmpty());
}

void TestSharedPage::itemGoneFromEveryView_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<int>("current");
    QTest::newRow("delete, first view current") << true << int(First);
    QTest::newRow("delete, other view current") << true << int(Second);
    QTest::newRow("delete, no view current") << true << int(NoView);
    QTest::newRow("undo of creation, first view current") << false << int(First);
    QTest::newRow("undo of creation, no view current") << false << int(NoView);
}

// Regression: the item was deleted directly unless the current edit view showed its page, and
// only that view forgot it; the other view kept it as selected, current and reference item.
void TestSharedPage::itemGoneFromEveryView()
{
    QFETCH(bool, deleting);
    QFETCH(int, current);
    CommandItem *item = addItem(QPointF(100, 100));
    const int id = item->id();
    holdItem(m_first.get(), item);
    holdItem(m_second.get(), item);

    {
        PvCurrentViewScope scope(view(current));
        undo()->push(new CommandItemCreateCommand(deleting, item));
        if (!deleting)
            m_document->undo();
    }
    QCOMPARE(PvItem::itemById(id), nullptr);
    for (PvViewEdit *shown : {m_first.get(), m_second.get()}) {
        QVERIFY(shown->selectedItems().isEmpty());
        QCOMPARE(shown->nodeItem(), nullptr);
        QCOMPARE(shown->refNodeItem(), nullptr);
        QCOMPARE(shown->itemInProgress(), nullptr);
        touch(shown);
    }

    // The item comes back under its id, is held again and goes again.
    {
        PvCurrentViewScope scope(view(current));
        deleting ? m_document->undo() : m_document->redo();
    }
    PvItem *back = PvItem::itemById(id);
    QVERIFY(back);
    QCOMPARE(m_page->itemCount(), 1);
    holdItem(m_second.get(), back);
    {
        PvCurrentViewScope scope(view(current));
        deleting ? m_document->redo() : m_document->undo();
    }
    QCOMPARE(PvItem::itemById(id), nullptr);
    QCOMPARE(m_page->itemCount(), 0);
    QVERIFY(m_second->selectedItems().isEmpty());
    QCOMPARE(m_second->nodeItem(), nullptr);
    touch(m_second.get());
}

void TestSharedPage::dissolvedGroupGoneFromEveryView_data()
{
    QTest::addColumn<bool>("ungroup");
    QTest::newRow("grouping undone") << false;
    QTest::newRow("ungrouping") << true;
}

// A dissolved group is deleted: the view that is not current had it open, selected and current.
void TestSharedPage::dissolvedGroupGoneFromEveryView()
{
    QFETCH(bool, ungroup);
    PvCurrentViewScope scope(m_first.get());
    CommandItem *a = addItem(QPointF(100, 100));
    CommandItem *b = addItem(QPointF(200, 150));
    a->setSelected(true);
    b->setSelected(true);
    m_page->groupSelectedItems();
    auto *group = dynamic_cast<PvItemGroup *>(a->parentItem());
    QVERIFY(group);
    const int id = group->id();
    const int steps = undo()->stack()->count();

    holdItem(m_second.get(), group);
    m_second->setOpenGroup(group);
    if (ungroup)
        group->createUngroupCommand();
    else
        m_document->undo();
    QCOMPARE(PvItem::itemById(id), nullptr);
    QCOMPARE(a->parentItem(), nullptr);
    QCOMPARE(m_second->openGroup(), nullptr);
    QCOMPARE(m_second->nodeItem(), nullptr);
    QVERIFY(m_second->selectedItems().isEmpty());
    touch(m_second.get());

    // The rebuilt group is a new object under the old id.
    ungroup ? m_document->undo() : m_document->redo();
    QCOMPARE(undo()->stack()->count(), steps + (ungroup ? 1 : 0));
    QVERIFY(PvItem::itemById(id));
    QCOMPARE(a->parentItem(), PvItem::itemById(id));
}

void TestSharedPage::groupNeverBuiltTwice_data()
{
    QTest::addColumn<bool>("ungroup");
    QTest::newRow("grouping undone elsewhere, redone here") << false;
    QTest::newRow("ungrouping redone elsewhere, undone here") << true;
}

// Regression: a grouping step moved on the undo stack while another page was shown, and did
// nothing; stepping back over it on the page built a second group under the same id.
void TestSharedPage::groupNeverBuiltTwice()
{
    QFETCH(bool, ungroup);
    auto elsewhere = std::make_unique<PvViewEdit>();
    elsewhere->setPage(m_other);

    CommandItem *a = addItem(QPointF(100, 100));
    CommandItem *b = addItem(QPointF(200, 150));
    a->setSelected(true);
    b->setSelected(true);
    PvItemGroup *group = nullptr;
    {
        PvCurrentViewScope scope(m_first.get());
        m_page->groupSelectedItems();
        group = dynamic_cast<PvItemGroup *>(a->parentItem());
        QVERIFY(group);
        if (ungroup) {
            group->createUngroupCommand();
            m_document->undo();
            group = dynamic_cast<PvItemGroup *>(a->parentItem());
            QVERIFY(group);
        }
    }
    const int id = group->id();
    const int items = m_page->itemCount();
    {
        // Not shown in the current edit view: nothing happens, yet the stack moves.
        PvCurrentViewScope scope(elsewhere.get());
        ungroup ? m_document->redo() : m_document->undo();
    }
    QCOMPARE(PvItem::itemById(id), group);
    {
        PvCurrentViewScope scope(m_first.get());
        ungroup ? m_document->undo() : m_document->redo();
    }
    QCOMPARE(PvItem::itemById(id), group);
    QCOMPARE(m_page->itemCount(), items);
    QCOMPARE(a->parentItem(), group);
    QCOMPARE(b->parentItem(), group);
    QCOMPARE(m_page->topLevelItems().size(), 1);

    // Later steps work on the one group.
    {
        PvCurrentViewScope scope(m_first.get());
        ungroup ? m_document->redo() : m_document->undo();
    }
    QCOMPARE(PvItem::itemById(id), nullptr);
    QCOMPARE(m_page->topLevelItems().size(), 2);
}

// Deleting the page deletes its items one by one, then the page: both views end up on no page.
void TestSharedPage::pageDeleteLeavesEveryView()
{
    CommandItem *item = addItem(QPointF(100, 100));
    auto *group = new PvItemGroup;
    m_page->scene()->addItem(group);
    holdItem(m_second.get(), item);
    m_second->setOpenGroup(group);
    {
        PvCurrentViewScope scope(m_first.get());
        holdItem(m_first.get(), item);
        undo()->push(m_page->deleteCommand());
    }
    QCOMPARE(m_document->count(), 1);
    for (PvViewEdit *shown : {m_first.get(), m_second.get()}) {
        QCOMPARE(shown->page(), nullptr);
        QCOMPARE(shown->scene(), nullptr);
        QCOMPARE(shown->openGroup(), nullptr);
        QVERIFY(shown->selectedItems().isEmpty());
        QVERIFY(!shown->isEditable());
        // Leaving the deleted page writes nothing into it.
        shown->setPage(m_other);
        QCOMPARE(shown->page(), m_other);
    }
    m_document->undo();
    QCOMPARE(m_document->count(), 2);
    QCOMPARE(m_first->page(), m_other);
}

// Regression: a view that left the page cut every connection of the page, the other view's
// page-deleted guard among them, which then kept the freed page and its items.
void TestSharedPage::pageLeftByOneViewStillGuardsTheOther()
{
    auto *added = new PvPage(m_document.get());
    PvPageCreateCommand command(added, QStringLiteral("Seite anfügen"));
    m_first->setPage(added);
    m_second->setPage(added);
    auto *item = new PvTestItem;
    added->scene()->addItem(item);
    holdItem(m_second.get(), item);
    m_first->setPage(m_other);

    command.undo();
    QCOMPARE(m_second->page(), nullptr);
    QCOMPARE(m_second->scene(), nullptr);
    QVERIFY(m_second->selectedItems().isEmpty());
    QCOMPARE(m_second->nodeItem(), nullptr);
    m_second->setPage(m_page);
    QCOMPARE(m_second->page(), m_page);
}

void TestSharedPage::highlightedGuideLineGoesWithItsLine_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("undo of its creation") << 0;
    QTest::newRow("redo of its deletion") << 1;
    QTest::newRow("the other view deletes all lines") << 2;
}

// Regression: the line a view kept highlighted was freed by a command, and the guide-line
// alignments read it (AddressSanitizer: heap-use-after-free in alignToGuideLine).
void TestSharedPage::highlightedGuideLineGoesWithItsLine()
{
    QFETCH(int, how);
    auto *line = static_cast<PvGuideLine *>(m_page->guideLines()->createObject(0));
    line->setPosition(QPointF(0, 300));
    line->setAngle(90);
    undo()->push(line->createCommand());
    if (how == 1) {
        undo()->push(line->deleteCommand());
        m_document->undo();
        line = m_page->guideLines()->lineAt(0);
        QVERIFY(line);
    }
    CommandItem *item = addItem(QPointF(100, 100));
    QVERIFY(m_first->selectItem(item));
    m_first->setHighlightedGuideLine(line);
    QCOMPARE(m_first->highlightedGuideLine(), line);

    if (how == 0)
        m_document->undo();
    else if (how == 1)
        m_document->redo();
    else
        m_second->deleteAllGuideLines();
    QCOMPARE(m_page->guideLines()->count(), 0);
    QCOMPARE(m_first->highlightedGuideLine(), nullptr);
    const int steps = stepCount();
    m_first->alignTopGuideLine();
    m_first->emitGuideLineSize(nullptr);
    QCOMPARE(stepCount(), steps);
    QCOMPARE(item->pos(), QPointF(100, 100));
}

// Regression: the library item under a drag was not forgotten when another view deleted it, and
// the next drag move read freed memory.
void TestSharedPage::dropItemGoesWithItsItem()
{
    auto *source = new PvItemRoundRect(QPointF(40, 20), 0.0);
    m_first->insertItem(source, QPointF(50, 50));
    QVERIFY(m_first->selectItem(source));
    QMimeData data;
    data.setData(PvXmlKeywords::fragmentMimeType(), m_first->selectionFragment());
    PvViewEdit::deleteItem(source);
    QCOMPARE(m_page->itemCount(), 0);

    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_first->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(m_page->itemCount(), 1);
    m_second->selectAll();
    QCOMPARE(m_second->selectedItems().size(), 1);
    m_second->deleteSelection();
    QCOMPARE(m_page->itemCount(), 0);

    QDragMoveEvent move(QPoint(120, 110), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_first->viewport(), &move);
    QDropEvent drop(QPoint(120, 110), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_first->viewport(), &drop);
    QCOMPARE(m_page->itemCount(), 0);
}

namespace {

PvItemText *liveText(PvViewEdit *view, const QString &plain, const QPointF &pos)
{
    auto *text = new PvItemText(plain);
    view->insertItem(text, pos);
    return text;
}

void typeAtEnd(PvItemText *text, const QString &typed)
{
    QTextCursor cursor(text->textDocument());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(typed);
}

QString plain(const PvItemText *text)
{
    if (text->textDocument())
        return text->textDocument()->toPlainText();
    QTextDocument document;
    document.setHtml(text->htmlText());
    return document.toPlainText();
}

QPointF inside(const PvItemText *text)
{
    return text->mapToScene(QPointF(3, 3));
}

} // namespace

// Regression: the text as it was before editing was kept once for the program, so that with a
// text edited in each window one undo wrote the other text's old content into a text and the
// other edit had no undo step.
void TestSharedPage::textsEditedInTwoViews()
{
    PvItemText *first = liveText(m_first.get(), QStringLiteral("eins"), QPointF(50, 50));
    PvItemText *second = liveText(m_second.get(), QStringLiteral("zwei"), QPointF(250, 150));
    const int steps = stepCount();
    {
        PvCurrentViewScope scope(m_first.get());
        first->place(inside(first));
    }
    {
        PvCurrentViewScope scope(m_second.get());
        second->place(inside(second));
    }
    typeAtEnd(first, QStringLiteral("A"));
    typeAtEnd(second, QStringLiteral("B"));
    {
        PvCurrentViewScope scope(m_first.get());
        QVERIFY(first->finishPlacement());
    }
    {
        PvCurrentViewScope scope(m_second.get());
        QVERIFY(second->finishPlacement());
    }
    QCOMPARE(stepCount(), steps + 2);
    PvCurrentViewScope scope(m_first.get());
    m_document->undo();
    QCOMPARE(plain(second), QStringLiteral("zwei"));
    QCOMPARE(plain(first), QStringLiteral("einsA"));
    m_document->undo();
    QCOMPARE(plain(first), QStringLiteral("eins"));
    m_document->redo();
    m_document->redo();
    QCOMPARE(plain(first), QStringLiteral("einsA"));
    QCOMPARE(plain(second), QStringLiteral("zweiB"));
}

// Regression: while a text was edited in one window, Delete in the other removed that text
// instead of the selected one, and a new text there cost two undo steps.
void TestSharedPage::editInOneViewKeepsDeleteAndCreateOfTheOther()
{
    PvItemText *edited = liveText(m_first.get(), QStringLiteral("eins"), QPointF(50, 50));
    PvItemText *other = liveText(m_second.get(), QStringLiteral("drei"), QPointF(250, 150));
    const int otherId = other->id();
    {
        PvCurrentViewScope scope(m_first.get());
        edited->place(inside(edited));
    }
    QVERIFY(m_second->selectItem(other));
    m_second->deleteSelection();
    QCOMPARE(PvItem::itemById(otherId), nullptr);
    QCOMPARE(edited->page(), m_page);

    const int steps = stepCount();
    auto *created = new PvItemText(0);
    {
        PvCurrentViewScope scope(m_second.get());
        created->place(QPointF(300, 200));
        typeAtEnd(created, QStringLiteral("neu"));
        QVERIFY(created->finishPlacement());
    }
    QCOMPARE(stepCount(), steps + 1);
    {
        PvCurrentViewScope scope(m_first.get());
        QVERIFY(edited->finishPlacement());
    }
    QCOMPARE(plain(edited), QStringLiteral("eins"));
}

// Regression: whether place() had put the item on the page was kept once for the program: a
// rectangle drawn in one window meanwhile left the other window's new item without a step.
void TestSharedPage::placementsInTwoViewsAreEachRecorded()
{
    const int steps = stepCount();
    auto *line = new PvItemRoundRect;
    auto *rect = new PvItemRoundRect;
    {
        PvCurrentViewScope scope(m_first.get());
        line->place(QPointF(50, 50));
        line->startCreate(QPointF(90, 70));
    }
    {
        PvCurrentViewScope scope(m_second.get());
        rect->place(QPointF(200, 150));
        rect->startCreate(QPointF(230, 180));
        QVERIFY(rect->finishPlacement());
    }
    {
        PvCurrentViewScope scope(m_first.get());
        QVERIFY(line->finishPlacement());
    }
    QCOMPARE(stepCount(), steps + 2);
    const int lineId = line->id();
    m_document->undo();
    m_document->undo();
    QCOMPARE(PvItem::itemById(lineId), nullptr);
    QCOMPARE(m_page->itemCount(), 0);
}

// Regression: opening a group made every item of the scene unselectable, so that the other
// window, still at page level, could select nothing there.
void TestSharedPage::openGroupOfOneViewLeavesTheOtherAtPageLevel()
{
    PvCurrentViewScope scope(m_first.get());
    CommandItem *a = addItem(QPointF(100, 100));
    CommandItem *b = addItem(QPointF(200, 100));
    CommandItem *c = addItem(QPointF(300, 200));
    a->setSelected(true);
    b->setSelected(true);
    m_page->groupSelectedItems();
    auto *group = dynamic_cast<PvItemGroup *>(a->parentItem());
    QVERIFY(group);
    for (PvViewEdit *shown : {m_first.get(), m_second.get()})
        shown->setDpi(101.6);
    const auto at = [](PvViewEdit *view, const QPointF &p) { return view->itemAt(true, view->mapFromScene(p)); };

    m_first->groupOpen(group);
    QCOMPARE(at(m_first.get(), QPointF(110, 110)), static_cast<QGraphicsItem *>(a));
    QCOMPARE(at(m_first.get(), QPointF(310, 210)), nullptr);
    QCOMPARE(at(m_second.get(), QPointF(110, 110)), static_cast<QGraphicsItem *>(group));
    QCOMPARE(at(m_second.get(), QPointF(310, 210)), static_cast<QGraphicsItem *>(c));
    QVERIFY(m_second->selectItem(c));
    QVERIFY(c->isSelected());
    QVERIFY(m_first->selectItem(b));
    QVERIFY(b->isSelected());

    // Each view leaves its own level; the other keeps what it had.
    m_second->groupOpen(group);
    m_first->groupClose();
    QCOMPARE(m_first->openGroup(), nullptr);
    QCOMPARE(m_second->openGroup(), group);
    QCOMPARE(at(m_first.get(), QPointF(310, 210)), static_cast<QGraphicsItem *>(c));
    QCOMPARE(at(m_second.get(), QPointF(210, 110)), static_cast<QGraphicsItem *>(b));
    m_second->groupClose();
    QVERIFY(!a->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    QVERIFY(c->flags().testFlag(QGraphicsItem::ItemIsSelectable));
}


// A large selection is deleted one item at a time inside one operation, in the list's order,
// against it (the undo of a paste) or out of it: both views keep listing exactly the items left.
void TestSharedPage::deletedItemsLeaveBothSelectionLists_data()
{
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("in the list's order") << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("against it") << QList<int>{4, 3, 2, 1, 0};
    QTest::newRow("out of order") << QList<int>{2, 0, 4, 1, 3};
}

void TestSharedPage::deletedItemsLeaveBothSelectionLists()
{
    QFETCH(QList<int>, order);
    QList<QGraphicsItem *> items;
    for (int i = 0; i < 5; ++i) {
        CommandItem *item = addItem(QPointF(20 + 60 * i, 20));
        item->setZValue(i);
        items.append(item);
    }
    m_first->selectAll();
    QCOMPARE(m_first->selectedItems(), items);
    QCOMPARE(m_second->selectedItems(), items);
    QList<QGraphicsItem *> left = items;
    m_first->beginOperation();
    m_second->beginOperation();
    for (int index : order) {
        PvViewEdit::deleteItem(static_cast<PvItem *>(items.at(index)));
        left.removeOne(items.at(index));
        QCOMPARE(m_first->selectedItems(), left);
        QCOMPARE(m_second->selectedItems(), left);
    }
    m_second->endOperation();
    m_first->endOperation();
    QCOMPARE(m_page->itemCount(), 0);
}

// Regression: every deleted item set its scene's index to the automatic depth for the rest of the
// run, which after deleting many items made the first repaint of an undo take seconds. The index
// is still rebuilt after a deletion; the page's depth comes back once the deletion is over.
void TestSharedPage::sceneIndexDepthComesBack()
{
    QGraphicsScene *scene = m_page->scene();
    QCOMPARE(scene->bspTreeDepth(), PvPage::sceneIndexDepth);
    for (int i = 0; i < 20; ++i)
        addItem(QPointF(10 + 15 * i, 10))->setZValue(i);
    m_first->selectAll();
    m_first->deleteSelection();
    QCOMPARE(m_page->itemCount(), 0);
    QTRY_COMPARE(scene->bspTreeDepth(), PvPage::sceneIndexDepth);
    m_first->undo();
    QCOMPARE(m_page->itemCount(), 20);
    QTRY_COMPARE(scene->bspTreeDepth(), PvPage::sceneIndexDepth);
    m_first->redo();
    QCOMPARE(m_page->itemCount(), 0);
    QTRY_COMPARE(scene->bspTreeDepth(), PvPage::sceneIndexDepth);
    // The items found where they stand: the rebuilt index holds them all, and none that is gone.
    m_first->undo();
    QTRY_COMPARE(scene->bspTreeDepth(), PvPage::sceneIndexDepth);
    QCOMPARE(scene->items(QRectF(0, 0, 400, 100)).size(), 20);
}

PV_TEST_MAIN(TestSharedPage)
#include "tst_sharedpage.moc"
