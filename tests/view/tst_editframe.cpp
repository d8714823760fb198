/*
 * Checks how PvViewEdit wraps an operation on the selection: it becomes the current view, opens a
 * macro, asks the selected items, closes the macro and has the document announce the result. In
 * the tests built on Fixture the items are FrameItems, which log what they are asked and push a
 * StepCommand, so both the calls and the undo stack can be read. Operations nest, and the
 * outermost end rebuilds the selection and gives up the current view. The last two tests use real
 * rectangles and ellipses to check units, angles and unchanged values.
 */
#include "PvTest.h"

#include "PvBoxCloser.h"
#include "PvCommand.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvEditedDocument.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemRoundRect.h"
#include "PvItemShape.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvTestItem.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "PvXmlFixture.h"

#include <QMessageBox>
#include <QTimer>
#include <QUndoStack>

#include <functional>

namespace {

// One recorded step of an item operation, a child of the macro that is open.
class StepCommand : public PvCommand
{
public:
    StepCommand() : PvCommand(nullptr) {}
};

// An item whose node and shape operations record one step each and log what they were asked.
// With paths false it behaves like the kinds without editable nodes: node operations do nothing.
class FrameItem : public PvTestItem
{
public:
    explicit FrameItem(bool paths)
        : m_paths(paths)
    {
        m_kind = paths ? PolygonKind : RoundRectKind;
        // QGraphicsItem ignores setSelected(true) on an item without this flag, so selectAll()
        // would select nothing.
        setFlag(ItemIsSelectable, true);
    }

    bool nodeDelete() override { return record(QStringLiteral("delete")); }
    bool nodeJoin(bool line) override { return record(line ? QStringLiteral("joinEndsLine") : QStringLiteral("joinEnds")); }
    bool nodeJoin(PvItem *, bool line) override
    {
        return record(line ? QStringLiteral("joinItemLine") : QStringLiteral("joinItem"));
    }
    bool nodeMerge(PvItem *other) override
    {
        // The cast holds because the merging rows fill the scene with FrameItems. The logged name
        // tells which item was merged in; names start at 1, so the second item reads "merge 2".
        return record(QStringLiteral("merge ") + static_cast<FrameItem *>(other)->name());
    }
    // Ignores m_paths, unlike record(), so an item without editable nodes also logs the call and
    // leaves a step.
    bool convertToPath() override
    {
        // Every kind converts.
        calls << QStringLiteral("convert");
        PvItem::pushCommand(new StepCommand);
        return true;
    }

    void pressNodes(const QPoint &viewPoint) override { calls << QStringLiteral("press %1,%2").arg(viewPoint.x()).arg(viewPoint.y()); }
    // Closes the bracket opened by pressNodes(). A setter in between records nothing by itself but
    // sets m_changed, and the step is pushed here: several setters between press and release make
    // one step, none makes no step. Clearing the flag keeps the next release from pushing again.
    void releaseNodes() override
    {
        calls << QStringLiteral("release");
        if (m_changed)
            PvItem::pushCommand(new StepCommand);
        m_changed = false;
    }
    void setWidth(double width) override { shapeValue(QStringLiteral("width %1").arg(width)); }
    void setStartAngle(double angle) override { shapeValue(QStringLiteral("start %1").arg(angle)); }

    QStringList calls;

private:
    // Returning false before logging or pushing leaves the macro of the view empty, which is the
    // case the rectangle row of undoResults() needs.
    bool record(const QString &call)
    {
        if (!m_paths)
            return false;
        calls << call;
        PvItem::pushCommand(new StepCommand);
        return true;
    }
    void shapeValue(const QString &call)
    {
        calls << call;
        m_changed = true;
    }

    bool m_paths;
    bool m_changed = false;
};

// A document whose first page is shown in an edit view, with a few items on it.
struct Fixture
{
    explicit Fixture(int count, bool paths = true)
    {
        view.resize(400, 300);
        view.setPage(document.pageAt(0));
        for (int i = 0; i < count; ++i) {
            auto *item = new FrameItem(paths);
            item->setName(QString::number(i + 1));
            document.pageAt(0)->scene()->addItem(item);
            // Rising z values put the first item lowest, in line with its place in the list, so
            // items.first() is the item whose calls the table lists.
            item->setZValue(i);
            items << item;
        }
    }
    void selectAll()
    {
        for (FrameItem *item : items)
            item->setSelected(true);
    }
    int steps() const
    {
        const PvUndoManager *manager = document.undoManager();
        return manager && manager->stack() ? manager->stack()->count() : 0;
    }
    QString undoText() const { return document.undoText(); }

    // Members are destroyed in reverse order: view goes before document, so it does not outlive
    // the page it shows.
    PvDocument document;
    PvViewEdit view;
    QList<FrameItem *> items;
};

using Operation = std::function<void(PvViewEdit &)>;

} // namespace

// Has to stand at global scope, since the macro specializes a Qt template; the type in the unnamed
// namespace above is still visible from here.
Q_DECLARE_METATYPE(Operation)

class TestEditFrame : public QObject
{
    Q_OBJECT
private slots:
    void undoResults_data();
    void undoResults();
    void macrosNestAndAnnounceOnce();
    void selectionIsRebuiltAfterTheOutermostOperation();
    void deltaSettersNeedTheCurrentNodeSelected();
    void selectionQueries();
    void layerMoveIsOneMergeableStep();
    void groupsOpenAndClose();
    void differentLayersMessage();
    void shapeSettersOnRealItems();
    void shapeSetterWithTheValueItHasRecordsNothing_data();
    void shapeSetterWithTheValueItHasRecordsNothing();
};

void TestEditFrame::undoResults_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("paths");
    QTest::addColumn<bool>("select");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("undoText");     // empty: no step recorded
    QTest::addColumn<bool>("modified");        // the view marked the document
    QTest::addColumn<int>("announced");        // undoRedoChanged of the document
    QTest::addColumn<QStringList>("firstCalls"); // what the lowest item was asked

    // Two kinds of nothing are told apart below. With no usable selection no macro is opened and
    // undoRedoChanged stays at 0; with a macro opened but left empty the step is dropped, yet
    // closing the macro still announces once.
    const QString none;
    QTest::newRow("empty selection opens nothing")
        << 2 << true << false << Operation([](PvViewEdit &v) { v.nodeDelete(); }) << none << false << 0 << QStringList();
    QTest::newRow("node delete on paths")
        << 2 << true << true << Operation([](PvViewEdit &v) { v.nodeDelete(); }) << QStringLiteral("Knoten löschen")
        << false << 1 << QStringList{QStringLiteral("delete")};
    QTest::newRow("node delete on rectangles drops the empty macro")
        << 2 << false << true << Operation([](PvViewEdit &v) { v.nodeDelete(); }) << none << false << 1 << QStringList();
    QTest::newRow("join one item's ends")
        << 1 << true << true << Operation([](PvViewEdit &v) { v.nodeJoin(); }) << QStringLiteral("Endknoten verbinden")
        << false << 1 << QStringList{QStringLiteral("joinEnds")};
    QTest::newRow("join two items with a line")
        << 2 << true << true << Operation([](PvViewEdit &v) { v.nodeJoinLine(); })
        << QStringLiteral("Endknoten mit Linie verbinden") << false << 1 << QStringList{QStringLiteral("joinItemLine")};
    QTest::newRow("join three items joins nothing")
        << 3 << true << true << Operation([](PvViewEdit &v) { v.nodeJoin(); }) << none << false << 1 << QStringList();
    QTest::newRow("merge one item opens nothing")
        << 1 << true << true << Operation([](PvViewEdit &v) { v.nodeMerge(); }) << none << false << 0 << QStringList();
    QTest::newRow("merge three into the first in selection order")
        << 3 << true << true << Operation([](PvViewEdit &v) { v.nodeMerge(); }) << QStringLiteral("Polygone kombinieren")
        << false << 1 << QStringList{QStringLiteral("merge 2"), QStringLiteral("merge 3")};
    QTest::newRow("every kind converts to paths")
        << 1 << false << true << Operation([](PvViewEdit &v) { v.nodeConvertToPath(); })
        << QStringLiteral("In Polygone umwandeln") << false << 1 << QStringList{QStringLiteral("convert")};
    // 10 mm become 40 because a millimetre is four scene units; the same factor turns 20 mm into
    // 80 in shapeSettersOnRealItems().
    QTest::newRow("width in mm becomes scene units")
        << 1 << false << true << Operation([](PvViewEdit &v) { v.rectSetWidth(10.0); })
        << QStringLiteral("Breite des Rechtecks ändern") << true << 1
        << QStringList{QStringLiteral("press 0,0"), QStringLiteral("width 40"), QStringLiteral("release")};
    QTest::newRow("start angle is shown as the end angle")
        << 1 << false << true << Operation([](PvViewEdit &v) { v.ellipseSetStartAngle(30.0); })
        << QStringLiteral("Endwinkel für Kreisbogen ändern") << true << 1
        << QStringList{QStringLiteral("press 0,0"), QStringLiteral("start 30"), QStringLiteral("release")};
    QTest::newRow("a shape setter on nothing selected")
        << 1 << false << false << Operation([](PvViewEdit &v) { v.rectSetWidth(10.0); }) << none << false << 0
        << QStringList();
}

void TestEditFrame::undoResults()
{
    QFETCH(int, count);
    QFETCH(bool, paths);
    QFETCH(bool, select);
    QFETCH(Operation, operation);
    QFETCH(QString, undoText);
    QFETCH(bool, modified);
    QFETCH(int, announced);
    QFETCH(QStringList, firstCalls);

    Fixture f(count, paths);
    if (select)
        f.selectAll();
    QCOMPARE(f.view.selectedItems().size(), select ? count : 0);
    QSignalSpy undoRedo(&f.document, &PvDocument::undoRedoChanged);
    QSignalSpy viewModified(&f.view, &PvViewEdit::modified);

    operation(f.view);

    QCOMPARE(f.steps(), undoText.isEmpty() ? 0 : 1);
    QCOMPARE(f.undoText(), undoText);
    QCOMPARE(f.document.isModified(), modified);
    QCOMPARE(viewModified.count(), modified ? 1 : 0);
    QCOMPARE(undoRedo.count(), announced);
    QCOMPARE(f.items.first()->calls, firstCalls);
    // The frame is closed again whatever happened inside it.
    QCOMPARE(f.view.operationDepth(), 0);
    QCOMPARE(f.view.macroDepth(), 0);
    QCOMPARE(PvView::currentView(), nullptr);
    QVERIFY(!f.document.signalsBlocked());
}

void TestEditFrame::macrosNestAndAnnounceOnce()
{
    Fixture f(1);
    QSignalSpy undoRedo(&f.document, &PvDocument::undoRedoChanged);
    // While a macro is open the document's signals are blocked, so what happens inside stays quiet
    // and the announcement comes with endMacro(). The inner end already announces once although
    // the stack still holds no step, because the inner macro is part of the outer one; the outer
    // end brings the step and the second announcement.
    f.view.beginMacro(QStringLiteral("Außen"), false);
    QVERIFY(f.document.signalsBlocked());
    f.view.beginMacro(QStringLiteral("Innen"), false);
    new StepCommand;
    f.view.endMacro();
    QCOMPARE(undoRedo.count(), 1);
    QCOMPARE(f.steps(), 0);
    f.view.endMacro();
    QCOMPARE(undoRedo.count(), 2);
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.undoText(), QStringLiteral("Außen"));
    // An end without a begin does nothing.
    f.view.endMacro();
    QCOMPARE(undoRedo.count(), 2);

    // A command pushed outside a macro is announced when the stack takes it.
    f.view.pushCommand(new StepCommand, false);
    QCOMPARE(f.steps(), 2);
    QCOMPARE(undoRedo.count(), 3);
    // Without a page nothing is recorded and the command is disposed of.
    PvViewEdit empty;
    empty.pushCommand(new StepCommand, false);
    empty.beginMacro(QStringLiteral("Nichts"), false);
    // A begin that was refused leaves the depth at 0, so no matching end is owed.
    QCOMPARE(empty.macroDepth(), 0);
}

void TestEditFrame::selectionIsRebuiltAfterTheOutermostOperation()
{
    Fixture f(2);
    f.items.at(0)->setSelected(true);
    QCOMPARE(f.view.selectedItems(), QList<QGraphicsItem *>{f.items.at(0)});
    QSignalSpy changed(&f.view, &PvViewEdit::selectionChanged);
    // Inside an operation the scene may change its selection while selectedItems() keeps the old
    // list of one. The inner end takes the depth from 2 to 1 and leaves the list alone; the outer
    // end reaches 0, rebuilds it to two items and emits selectionChanged once.
    f.view.beginOperation();
    QCOMPARE(PvViewEdit::currentEditView(), &f.view);
    f.view.beginOperation();
    f.items.at(1)->setSelected(true);
    f.view.endOperation();
    QCOMPARE(f.view.selectedItems().size(), 1);
    QCOMPARE(changed.count(), 0);
    f.view.endOperation();
    QCOMPARE(f.view.selectedItems().size(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(PvViewEdit::currentEditView(), nullptr);
}

void TestEditFrame::deltaSettersNeedTheCurrentNodeSelected()
{
    Fixture f(2, false);
    f.items.at(0)->setSelected(true);
    // Two conditions are broken in turn: first the current node belongs to an unselected item,
    // then the item is selected but the node index is -1. In both cases the item must not even see
    // pressNodes().
    f.view.setCurrentNode(f.items.at(1), 2);
    f.view.nodeSetDeltaX(5.0);
    QVERIFY(f.items.at(1)->calls.isEmpty());
    QCOMPARE(f.steps(), 0);

    f.view.setCurrentNode(f.items.at(0), -1);
    f.view.nodeSetDeltaY(5.0);
    QVERIFY(f.items.at(0)->calls.isEmpty());

    f.view.setCurrentNode(f.items.at(0), 2);
    f.view.nodeSetDeltaX(5.0);
    // FrameItem logs no delta call, so the press and release bracket alone shows that the setter
    // went through.
    QCOMPARE(f.items.at(0)->calls, (QStringList{QStringLiteral("press 0,0"), QStringLiteral("release")}));
}

void TestEditFrame::selectionQueries()
{
    Fixture f(2);
    QVERIFY(!f.view.hasSelection());
    // An empty selection gives -1 and not 0, because 0 is a real layer, as the check after
    // selectAll() shows. For the item type 0 means no common kind, which covers the empty
    // selection here and the mixed one with the group below.
    QCOMPARE(f.view.selectionLayer(), -1);
    QCOMPARE(f.view.selectionItemType(), 0);
    QVERIFY(!f.view.selectionAllGroups());

    f.selectAll();
    QVERIFY(f.view.hasSelection());
    QCOMPARE(f.view.selectionItemType(), int(PvItem::PolygonKind));
    QCOMPARE(f.view.selectionLayer(), 0);
    QVERIFY(!f.view.selectionTransformed());
    f.items.at(1)->setTransform(QTransform().rotate(30));
    QVERIFY(f.view.selectionTransformed());

    auto *group = new PvItemGroup;
    group->setFlag(QGraphicsItem::ItemIsSelectable, true);
    f.document.pageAt(0)->scene()->addItem(group);
    group->setSelected(true);
    QCOMPARE(f.view.selectionItemType(), 0);
    QVERIFY(!f.view.selectionAllGroups());

    // On a read-only document nothing counts as selected.
    PvDocument readOnly;
    readOnly.setFileName(QStringLiteral("/nowhere/read-only.plv"));
    PvViewEdit view;
    view.setPage(readOnly.pageAt(0));
    // Built with paths true, so it would log a node call; the empty list then shows that the view
    // did not ask, and not that the item declined.
    auto *item = new FrameItem(true);
    readOnly.pageAt(0)->scene()->addItem(item);
    item->setSelected(true);
    QVERIFY(!view.hasSelection());
    view.nodeDelete();
    QVERIFY(item->calls.isEmpty());
}

void TestEditFrame::layerMoveIsOneMergeableStep()
{
    Fixture f(2);
    PvLayers *layers = f.document.pageAt(0)->layers();
    // Two more layers beside the existing layer 0, so that 1 and 2 are valid targets.
    layers->createObject(0);
    layers->createObject(0);
    f.selectAll();
    f.view.moveSelectionToLayer(1);
    QCOMPARE(f.items.at(0)->layerIndex(), 1);
    QCOMPARE(f.items.at(1)->layerIndex(), 1);
    QCOMPARE(f.undoText(), QStringLiteral("Auswahl auf andere Ebene verschieben"));
    QVERIFY(f.document.isModified());
    QCOMPARE(f.view.selectionLayer(), 1);
    // Moved on at once, the run stays one step.
    f.view.moveSelectionToLayer(2);
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.items.at(0)->layerIndex(), 2);
    // One undo jumps from layer 2 straight to 0, past 1: the merged step keeps the layer from
    // before the first move.
    f.document.undo();
    QCOMPARE(f.items.at(0)->layerIndex(), 0);
}

void TestEditFrame::groupsOpenAndClose()
{
    Fixture f(3);
    f.items.at(0)->setSelected(true);
    f.items.at(1)->setSelected(true);
    f.view.groupCreate();
    QCOMPARE(f.undoText(), QStringLiteral("Gruppe erzeugen"));
    QCOMPARE(f.view.selectedItems().size(), 1);
    auto *group = dynamic_cast<PvItemGroup *>(f.view.selectedItems().first());
    QVERIFY(group);
    QVERIFY(f.view.selectionAllGroups());

    // Opening is view state: no undo step.
    const int steps = f.steps();
    f.view.groupOpen();
    QCOMPARE(f.view.openGroup(), group);
    QCOMPARE(f.steps(), steps);
    f.view.groupOpen(group);
    QCOMPARE(f.view.openGroup(), group);
    // Opening narrows what can be selected to the members of the group: item 0 is inside and keeps
    // its flag, item 2 stayed outside and loses it.
    QVERIFY(f.items.at(0)->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(!(f.items.at(2)->flags() & QGraphicsItem::ItemIsSelectable));

    f.view.groupClose();
    QCOMPARE(f.view.openGroup(), nullptr);
    QCOMPARE(f.view.selectedItems(), QList<QGraphicsItem *>{group});

    // Three open levels close all at once, and nothing is selected by that.
    auto *middle = new PvItemGroup;
    auto *inner = new PvItemGroup;
    middle->setParentItem(group);
    inner->setParentItem(middle);
    f.view.groupOpen(group);
    f.view.groupOpen(middle);
    f.view.groupOpen(inner);
    QCOMPARE(f.view.openGroup(), inner);
    // The selection is emptied first, so that an item selected afterwards could come just from
    // groupCloseAll(). groupClose() above differs in that it selects the group it closed.
    f.view.clearSelection(false);
    f.view.groupCloseAll();
    QCOMPARE(f.view.openGroup(), nullptr);
    QVERIFY(f.view.selectedItems().isEmpty());

    f.view.clearSelection(false);
    group->setSelected(true);
    f.view.groupDestroy();
    QCOMPARE(f.undoText(), QStringLiteral("Gruppen auflösen"));

    // The next item goes on top of the level: z of the topmost plus one.
    QCOMPARE(f.view.nextZValue(), f.view.currentLevelItems().last()->zValue() + 1.0);
}

void TestEditFrame::differentLayersMessage()
{
    Fixture f(0);
    // Has to exist before the message is shown, since it closes the box and keeps title and text,
    // joined by a bar, in shown.
    PvTest::BoxCloser closer(QStringLiteral("Plenvo"));
    f.view.showDifferentLayersMessage();
    QCOMPARE(closer.shown, QStringLiteral("Plenvo|Befehl kann nicht ausgeführt werden, weil sich die ausgewählten Elemente "
                                   "in unterschiedlichen Ebenen befinden!"));
}

// The setters reach the rectangle family through the item virtuals: one step each, undone whole.
void TestEditFrame::shapeSettersOnRealItems()
{
    PvTest::EditedDocument d;
    auto *rect = new PvItemRoundRect(QPointF(40, 20), 0.0);
    rect->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    d.view.insertItem(rect, QPointF(100, 50));
    auto *ellipse = new PvItemEllipse(0.0, QPointF(100, 50), true, 360.0);
    ellipse->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    d.view.insertItem(ellipse, QPointF(300, 50));
    const int before = d.steps();

    d.view.clearSelection(false);
    rect->setSelected(true);
    d.view.rectSetWidth(20.0); // mm
    QCOMPARE(rect->width(), 80.0);
    QCOMPARE(d.steps(), before + 1);
    QCOMPARE(d.document.undoText(), QStringLiteral("Breite des Rechtecks ändern"));
    d.view.rectSetHeight(10.0);
    QCOMPARE(rect->height(), 40.0);
    // Undone in reverse order: the first undo brings the height back from 40 to 20, the second the
    // width from 80 to 40.
    d.document.undo();
    d.document.undo();
    QCOMPARE(rect->width(), 40.0);
    QCOMPARE(rect->height(), 20.0);

    d.view.clearSelection(false);
    ellipse->setSelected(true);
    // Angles show clockwise from twelve o'clock: a full ellipse shows 90 and 90.
    QCOMPARE(ellipse->startAngle(), 90.0);
    d.view.ellipseSetStartAngle(30.0);
    QCOMPARE(d.document.undoText(), QStringLiteral("Endwinkel für Kreisbogen ändern"));
    QCOMPARE(ellipse->startAngle(), 30.0);
    d.document.undo();
    QCOMPARE(ellipse->startAngle(), 90.0);
    QCOMPARE(ellipse->stopAngle(), 90.0);
}

void TestEditFrame::shapeSetterWithTheValueItHasRecordsNothing_data()
{
    QTest::addColumn<bool>("ellipse");
    QTest::addColumn<Operation>("operation");
    // The rectangle is 10 x 5 mm with a corner radius of 1 mm; the ellipse an arc.
    QTest::newRow("width") << false << Operation([](PvViewEdit &v) { v.rectSetWidth(10.0); });
    QTest::newRow("height") << false << Operation([](PvViewEdit &v) { v.rectSetHeight(5.0); });
    QTest::newRow("radius") << false << Operation([](PvViewEdit &v) { v.roundRectSetRadius(1.0); });
    // The angle and node rows read the value from the view and write it straight back, so they
    // also check that converting to the shown value and back ends on the same number.
    QTest::newRow("start angle") << true << Operation([](PvViewEdit &v) { v.ellipseSetStartAngle(v.ellipseStartAngle()); });
    QTest::newRow("stop angle") << true << Operation([](PvViewEdit &v) { v.ellipseSetStopAngle(v.ellipseStopAngle()); });
    QTest::newRow("node x") << false << Operation([](PvViewEdit &v) { v.nodeSetXPos(v.nodeXPos()); });
    QTest::newRow("node y") << false << Operation([](PvViewEdit &v) { v.nodeSetYPos(v.nodeYPos()); });
}

// Regression: a shape setter given the value the item already had recorded a step.
void TestEditFrame::shapeSetterWithTheValueItHasRecordsNothing()
{
    QFETCH(bool, ellipse);
    QFETCH(Operation, operation);
    PvTest::EditedDocument d;
    PvItem *item = nullptr;
    // At four units per millimetre, 40 by 20 with a radius of 4 is the 10 by 5 mm with a 1 mm
    // corner that the rectangle rows set again. A different size here would turn those rows into
    // real changes.
    if (ellipse)
        item = new PvItemEllipse(30.0, QPointF(100, 50), false, 200.0);
    else
        item = new PvItemRoundRect(QPointF(40, 20), 4.0);
    static_cast<PvItemShape *>(item)->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    d.view.insertItem(item, QPointF(100, 50));
    d.view.clearSelection(false);
    item->setSelected(true);
    // The node rows work on the current node, which has to belong to a selected item, as the delta
    // setter test above shows.
    d.view.setCurrentNode(item, 0);
    const int before = d.steps();
    // The written element is compared as well as the step count, because an item could change
    // without recording a step.
    const QByteArray written = PvXmlFixture::write([&](PvXmlStreamWriter &w) { item->writeElement(w); });
    operation(d.view);
    QCOMPARE(d.steps(), before);
    QCOMPARE(PvXmlFixture::write([&](PvXmlStreamWriter &w) { item->writeElement(w); }), written);
}

PV_TEST_MAIN(TestEditFrame)
#include "tst_editframe.moc"
