/*
 * Checks that edits of items reach the undo stack as the right steps, and that undo and redo
 * restore exactly what was there. Most tests insert a shape into an EditedDocument, change it
 * through gestureStep() or pushOnce(), and compare the step count and the item's state before and
 * after undo. Commands refer to items by id, so an item deleted and created again by one command
 * is still found by older ones. The last test runs whole series of view operations on a loaded
 * drawing and compares the saved bytes. Gesture recording needs beginChange() before the change
 * and endChange(true) after it.
 */
#include "PvTest.h"

#include "PvEditedDocument.h"

#include "BrushCommand.h"
#include "LayerCommand.h"
#include "OriginCommand.h"
#include "PenCommand.h"
#include "PosCommand.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemCreateCommand.h"
#include "PvItemGroup.h"
#include "PvItemPropertiesCommand.h"
#include "PvLayers.h"
#include "PvOpenMacroScope.h"
#include "PvPage.h"
#include "PvTestItem.h"
#include "PvTestShape.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "TransformCommand.h"
#include "ZOrderCommand.h"

#include <QBuffer>
#include <QUndoStack>
#include <functional>
#include <memory>

namespace {

// A document shown in an edit view that is current for the fixture's lifetime.
using EditedDocument = PvTest::EditedDocument;

// A closed rectangle of 100 by 50 with a dashed pen of width 2. The pen test relies on both of
// these pen values when it checks what undo brings back.
PvTestShape *newRectangle()
{
    auto *shape = new PvTestShape(QPolygonF({{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
    shape->setPen(PvPen(PvPen::DashLine, 2.0, Qt::black, Pv::noColor));
    return shape;
}

// QPointF's own == tolerates small differences. Undo has to put back the very same coordinates, so
// they are compared one by one.
bool exactlyEqual(const QPointF &a, const QPointF &b)
{
    return a.x() == b.x() && a.y() == b.y();
}

// The item's kind of test double re-created by undo under its old id.
class TestItemCreateCommand : public PvItemCreateCommand
{
public:
    // The rectangle is copied while the item still exists, because by the time undo needs it the
    // item may have been deleted.
    TestItemCreateCommand(bool deleting, PvTestItem *item)
        : PvItemCreateCommand(deleting, item)
        , m_rect(item->geometryRect())
    {
    }
    // The base class can restore what all items share but cannot build this kind. When no item is
    // passed in, one is made from the stored rectangle under the old id, so that other commands
    // holding that id find it again.
    PvItem *setCreated(PvItem *item) override
    {
        if (!item)
            item = new PvTestItem(m_rect, itemId());
        return PvItemCreateCommand::setCreated(item);
    }

private:
    QRectF m_rect;
};

// Counts how often the group is asked to update its bounds and then lets the real update run, so a
// test can see that adding a child again triggers it.
class GroupItem : public PvItemGroup
{
public:
    void updateBounds() override
    {
        ++boundsUpdates;
        PvItemGroup::updateBounds();
    }
    int boundsUpdates = 0;
};


// A drawing as the DXF import makes one of blocks of elliptical arcs: groups whose arcs are
// turned by quarter and other turns, so that their transforms hold exact zeros, one group
// turned itself and one nested in another.
const char turnedArcs[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plen-vo>
<plen-vo version="2.0" creater-version="2.1">
 <document version="1" template=""/>
 <page>
  <items>
   <group>
    <layer i="0"/>
    <pos x="13.371" y="9.407"/>
    <childs>
     <ellipse>
      <pos x="5.113" y="2.291"/>
      <transform m11="0" m12="1" m13="0" m21="-1" m22="0" m23="0" m31="0" m32="0" m33="1"/>
      <pen style="2" width="0.25" color="#ff000000"/>
      <size w="12.345" h="5.077"/>
      <startAngle f="30"/>
      <stopAngle f="250"/>
      <closed b="0"/>
     </ellipse>
     <ellipse>
      <pos x="20.37" y="7.901"/>
      <transform m11="0.766044" m12="-0.642788" m13="0" m21="0.642788" m22="0.766044" m23="0" m31="0" m32="0" m33="1"/>
      <pen style="2" width="0.25" color="#ff000000"/>
      <size w="9.21" h="4.03"/>
      <startAngle f="10"/>
      <stopAngle f="190"/>
      <closed b="0"/>
     </ellipse>
    </childs>
   </group>
   <group>
    <layer i="0"/>
    <pos x="61.93" y="30.117"/>
    <transform m11="1.12583" m12="0.65" m13="0" m21="-0.65" m22="1.12583" m23="0" m31="0" m32="0" m33="1"/>
    <childs>
     <ellipse>
      <pos x="3.17" y="4.09"/>
      <transform m11="0" m12="-1" m13="0" m21="1" m22="0" m23="0" m31="0" m32="0" m33="1"/>
      <pen style="2" width="0.25" color="#ff000000"/>
      <size w="10.3" h="6.11"/>
      <startAngle f="45"/>
      <stopAngle f="300"/>
      <closed b="0"/>
     </ellipse>
     <group>
      <pos x="8.33" y="1.07"/>
      <transform m11="0.5" m12="0" m13="0" m21="0" m22="-0.5" m23="0" m31="0" m32="0" m33="1"/>
      <childs>
       <ellipse>
        <pos x="1.41" y="2.73"/>
        <transform m11="0" m12="1" m13="0" m21="-1" m22="0" m23="0" m31="0" m32="0" m33="1"/>
        <pen style="2" width="0.25" color="#ff000000"/>
        <size w="7.7" h="3.3"/>
        <startAngle f="90"/>
        <stopAngle f="200"/>
        <closed b="0"/>
       </ellipse>
      </childs>
     </group>
    </childs>
   </group>
   <ellipse>
    <layer i="0"/>
    <pos x="40.77" y="50.31"/>
    <transform m11="0" m12="1" m13="0" m21="-1" m22="0" m23="0" m31="0" m32="0" m33="1"/>
    <pen style="2" width="0.25" color="#ff000000"/>
    <size w="8.9" h="3.7"/>
    <startAngle f="0"/>
    <stopAngle f="120"/>
    <closed b="0"/>
   </ellipse>
  </items>
 </page>
</plen-vo>
)";

// That drawing read and shown in an edit view that stays current, as the user edits it.
struct LoadedDrawing
{
    // The buffer is handed over unopened for loading, whereas saved() opens its own for writing.
    // The view becomes current last, once it shows the loaded page.
    LoadedDrawing()
    {
        QByteArray bytes(turnedArcs);
        QBuffer buffer(&bytes);
        loaded = document.loadFromBuffer(&buffer);
        view.resize(800, 600);
        view.setPage(document.pageAt(0));
        current.emplace(&view);
    }
    QByteArray saved()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        document.saveToDevice(&buffer);
        return bytes;
    }
    // Selects the first count items of the page's level, bottom first.
    void selectFirst(int count)
    {
        // Clears the old selection first, so exactly the requested items are selected afterwards.
        // A count above the number of items selects them all.
        view.clearSelection(false);
        const QList<PvItem *> items = document.pageAt(0)->topLevelItems();
        for (int i = 0; i < count && i < items.size(); ++i)
            items.at(i)->setSelected(true);
        view.updateSelection(3, true);
    }
    // Answers 0 while the document has no undo manager. QUndoStack's count() includes undone
    // steps, so the number does not fall during undo; index() is what shows the position.
    int steps() const { return document.undoManager() ? document.undoManager()->stack()->count() : 0; }

    // Members are destroyed in reverse order: the scope ends before its view goes, and the view
    // goes before the document it shows.
    PvDocument document;
    bool loaded = false;
    PvViewEdit view;
    // Optional, because the scope must start in the constructor body, after the page has been set,
    // and not when the members are built.
    std::optional<PvCurrentViewScope> current;
};

using Edit = std::function<void(LoadedDrawing &)>;

// A saved drawing tag by tag, so that a comparison names the first tag that differs.
QStringList tagsOf(const QByteArray &saved)
{
    return QString::fromUtf8(saved).split(QLatin1Char('>'));
}

// The test tables carry these values as plain int, hence the int() casts in the rows and the int
// parameters of the helpers.
enum Gesture { Drag, Rotate, Stretch, Origin, ResetTransform };
enum Push { PushPosition, PushTransform, PushOrigin, PushPen, PushBrush, PushProperties, PushZ, PushLayer };

// One step of a gesture; i counts from 1.
void gestureStep(PvItem *item, int gesture, int i, const QRectF &reference)
{
    // The amounts grow with i while the reference rectangle stays the one from before the gesture.
    // At step 10 a drag passes (30, 20), a rotation 90 degrees and a stretch 100 more in width and
    // 50 more in height.
    switch (gesture) {
    case Drag:
        item->dragMove(QPointF(3 * i, 2 * i), true);
        break;
    case Rotate:
        item->rotate(reference, reference.center(), 9.0 * i);
        break;
    case Stretch:
        item->setPolygon(QPolygonF(reference), QPolygonF(reference.adjusted(0, 0, 10.0 * i, 5.0 * i)));
        break;
    case Origin:
        item->moveOrigin(QPointF(10 * i, 5 * i), true);
        break;
    case ResetTransform:
        // A reset has nothing left to do after the first step, so the other steps leave the item
        // alone.
        if (i == 1)
            item->resetTransform();
        break;
    }
}

// One action recorded outside any macro.
void pushOnce(PvItem *item, int push, int i)
{
    // Called with i = 1 and then i = 2, and each call has to change the item again, so that a
    // merge of the two can be told from a push that did nothing.
    switch (push) {
    case PushPosition:
        item->beginChange();
        item->dragMove(QPointF(5 * i, 0), true);
        item->endChange(true);
        break;
    case PushTransform:
        item->beginChange();
        // Outline and centre are read anew on each call, so two calls turn the item by 10 degrees
        // each about its centre at that moment.
        item->rotate(item->sceneOutlineRect(false), item->sceneCenter(), 10);
        item->endChange(true);
        break;
    case PushOrigin:
        item->beginChange();
        item->moveOrigin(QPointF(50 * i, 0), true);
        item->endChange(true);
        break;
    case PushPen:
        item->pushPenCommand(PvPen(PvPen::SolidLine, 2.0 + i, Qt::red, Pv::noColor));
        break;
    case PushBrush:
        item->pushBrushCommand(PvBrush(i == 1 ? Qt::red : Qt::blue));
        break;
    case PushProperties: {
        // The command takes the old properties when it is created, so it must exist before the
        // name changes. Created afterwards, it would see no difference.
        PvItemPropertiesCommand *command = item->createPropertiesCommand();
        item->setName(QStringLiteral("Name %1").arg(i));
        PvItem::pushCommand(command);
        break;
    }
    case PushZ:
        item->pushZValueCommand(item->zValue() + 1.0);
        break;
    case PushLayer:
        // The number i is used as the layer index, so the page needs three layers for the calls
        // with 1 and 2.
        item->pushLayerCommand(i);
        break;
    }
}

// What the pushes change, as one comparable text.
QString stateOf(const PvItem *item)
{
    // The z value is written with three fixed decimals because the default of six significant
    // digits would blur it: 1048576 and 1048577 would both read 1.04858e+06.
    const QTransform t = item->transform();
    return QStringLiteral("pos %1,%2 t %3,%4,%5,%6,%7,%8 pen %9 brush %10 name %11 z %12 layer %13")
        .arg(item->pos().x())
        .arg(item->pos().y())
        .arg(t.m11())
        .arg(t.m12())
        .arg(t.m21())
        .arg(t.m22())
        .arg(t.dx())
        .arg(t.dy())
        .arg(item->pen().width)
        .arg(item->brush().color.name())
        .arg(item->name())
        .arg(item->zValue(), 0, 'f', 3)
        .arg(item->layerIndex());
}

} // namespace

// Qt Test stores column values as meta types, so the element type must be declared before
// QList<Edit> can be a column. The macro specialises a Qt template and therefore stands outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class TestItemCommands : public QObject
{
    Q_OBJECT
private slots:
    void gestureGivesOneStep_data();
    void gestureGivesOneStep();
    void unrecordedChangesPushNothing();
    void commandTexts_data();
    void commandTexts();
    void repeatedPushesMerge_data();
    void repeatedPushesMerge();
    void repeatedMergeableActions_data();
    void repeatedMergeableActions();
    void unchangedValuesPushNothing();
    void zOrderFollowsLayerRule();
    void penChangeUndoes();
    void propertiesCommandEffect();
    void mergedBackPropertiesLeaveNoStep();
    void commandsOfDeletedItemDoNothing();
    void createCommandUndoesAndRedoes();
    void deleteCommandRestoresSelection();
    void undoAndRedoPutBackTheSavedDrawing_data();
    void undoAndRedoPutBackTheSavedDrawing();
};

// The id tells which kind of command the gesture left behind: 1 for position, 2 for transform and
// 3 for origin. Stretching and resetting are recorded as transform changes just like rotating.
void TestItemCommands::gestureGivesOneStep_data()
{
    QTest::addColumn<int>("gesture");
    QTest::addColumn<int>("id");
    QTest::newRow("drag") << int(Drag) << 1;
    QTest::newRow("rotate") << int(Rotate) << 2;
    QTest::newRow("stretch") << int(Stretch) << 2;
    QTest::newRow("reset transform") << int(ResetTransform) << 2;
    QTest::newRow("origin") << int(Origin) << 3;
}

void TestItemCommands::gestureGivesOneStep()
{
    QFETCH(int, gesture);
    QFETCH(int, id);
    EditedDocument edit;
    auto *item = newRectangle();
    // Starts from a turned and stretched item, so that resetting has something to undo and the
    // restored matrix is not simply the identity.
    item->setTransform(QTransform().rotate(20).scale(1.5, 1));
    edit.view.insertItem(item, QPointF(200, 100));
    const QPointF startPos = item->pos();
    const QTransform startTransform = item->transform();
    // Taken before the gesture, since every step works from this outline and not from the one the
    // previous step left.
    const QRectF reference = item->sceneOutlineRect(false);

    edit.undo()->beginMacro(edit.page, QStringLiteral("Aktion"), false);
    item->beginChange();
    for (int i = 1; i <= 10; ++i)
        gestureStep(item, gesture, i, reference);
    item->endChange(true);
    edit.undo()->endMacro();
    // The state kept for the change is released once it ends.
    QVERIFY(!item->itemSave());

    QCOMPARE(edit.steps(), 1);
    const QUndoCommand *macro = edit.step(0);
    QCOMPARE(macro->text(), QStringLiteral("Aktion"));
    // Ten steps inside one beginChange() and endChange() pair give a single child command. Its
    // text is empty because the macro already names the action.
    QCOMPARE(macro->childCount(), 1);
    QCOMPARE(macro->child(0)->id(), id);
    QVERIFY(macro->child(0)->text().isEmpty());

    const QPointF endPos = item->pos();
    const QTransform endTransform = item->transform();
    // Guards the checks below: had the gesture changed nothing, undo would seem to work without
    // doing anything.
    QVERIFY(!exactlyEqual(endPos, startPos) || endTransform != startTransform);
    edit.document.undo();
    QVERIFY(exactlyEqual(item->pos(), startPos));
    QVERIFY(item->transform() == startTransform);
    edit.document.redo();
    QVERIFY(exactlyEqual(item->pos(), endPos));
    QVERIFY(item->transform() == endTransform);
}

void TestItemCommands::unrecordedChangesPushNothing()
{
    EditedDocument edit;
    auto *item = newRectangle();
    edit.view.insertItem(item, QPointF(10, 10));
    item->beginChange();
    item->dragMove(QPointF(30, 0), true);
    // Passing false keeps the move, from x 10 to 40, but records no command for it.
    item->endChange(false);
    QCOMPARE(item->pos(), QPointF(40, 10));
    // Operations outside a change open and close one of their own, which records nothing.
    item->moveOriginToHandle(5);
    item->setPolygon(QPolygonF(QRectF(10, 10, 100, 50)), QPolygonF(QRectF(10, 10, 200, 50)));
    item->resetTransform();
    // Even with recording asked for, a change in which nothing happened leaves no step.
    item->beginChange();
    item->endChange(true);
    QCOMPARE(edit.steps(), 0);
}

// QUndoStack offers two commands for merging only if they share an id other than -1. Z order and
// layer commands have -1 and so stay separate when pushed one after the other. The texts are what
// the user reads in the undo menu.
void TestItemCommands::commandTexts_data()
{
    QTest::addColumn<int>("push");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("position") << int(PushPosition) << 1 << QStringLiteral("Position ändern");
    QTest::newRow("transform") << int(PushTransform) << 2 << QStringLiteral("Transformation ändern");
    QTest::newRow("origin") << int(PushOrigin) << 3 << QStringLiteral("Ursprung verschieben");
    QTest::newRow("z order") << int(PushZ) << -1 << QStringLiteral("Zeichenreihenfolge ändern");
    QTest::newRow("layer") << int(PushLayer) << -1 << QStringLiteral("Ebenenzuordnung ändern");
    QTest::newRow("pen") << int(PushPen) << 5 << QStringLiteral("Linienattribute ändern");
    QTest::newRow("brush") << int(PushBrush) << 6 << QStringLiteral("Füllattribute ändern");
    QTest::newRow("properties") << int(PushProperties) << 14 << QStringLiteral("Eigenschaften von Element ändern");
}

void TestItemCommands::commandTexts()
{
    QFETCH(int, push);
    QFETCH(int, id);
    QFETCH(QString, text);
    // Builds the command without pushing it, so that text and id can be checked alone. The same
    // builder serves both halves of the test.
    auto build = [push](PvItem *item) -> QUndoCommand * {
        switch (push) {
        case PushPosition: return new PosCommand(item, QPointF());
        case PushTransform: return new TransformCommand(item, QPointF(), QTransform());
        case PushOrigin: return new OriginCommand(item, QPointF(), QTransform());
        case PushZ: return new ZOrderCommand(item, 1.0);
        case PushLayer: return new LayerCommand(item, 1);
        case PushPen: return new PenCommand(item, PvPen());
        case PushBrush: return new BrushCommand(item, PvBrush());
        default: return new PvItemPropertiesCommand(item);
        }
    };
    PvTestShape item(QPolygonF(QVector<QPointF>{{0, 0}, {10, 10}}));
    std::unique_ptr<QUndoCommand> alone(build(&item));
    QCOMPARE(alone->text(), text);
    QCOMPARE(alone->id(), id);

    // Inside a macro the macro's text names the action.
    PvCommand macro;
    QUndoCommand *child = nullptr;
    {
        // While this scope lives, a newly built command attaches itself to the macro as a child
        // and leaves its own text empty. The macro then owns it, which is why a plain pointer is
        // enough here.
        const PvOpenMacroScope scope(&macro);
        child = build(&item);
    }
    QCOMPARE(macro.childCount(), 1);
    QVERIFY(child->text().isEmpty());
}

void TestItemCommands::repeatedPushesMerge_data()
{
    QTest::addColumn<int>("push");
    QTest::addColumn<int>("steps");
    QTest::newRow("position") << int(PushPosition) << 1;
    QTest::newRow("transform") << int(PushTransform) << 1;
    QTest::newRow("origin") << int(PushOrigin) << 1;
    QTest::newRow("pen") << int(PushPen) << 1;
    QTest::newRow("brush") << int(PushBrush) << 1;
    QTest::newRow("properties") << int(PushProperties) << 1;
    QTest::newRow("z order never merges") << int(PushZ) << 2;
    QTest::newRow("layer never merges") << int(PushLayer) << 2;
}

void TestItemCommands::repeatedPushesMerge()
{
    QFETCH(int, push);
    QFETCH(int, steps);
    EditedDocument edit;
    // Layer pushes go to index 1 and then 2, so three layers are needed.
    edit.page->layers()->setCount(3);
    auto *item = newRectangle();
    // Green differs from the red and blue that the two brush pushes set, so each push is a real
    // change.
    item->setBrush(PvBrush(Qt::green));
    edit.view.insertItem(item, QPointF(10, 10));
    const QString before = stateOf(item);

    pushOnce(item, push, 1);
    const QString between = stateOf(item);
    pushOnce(item, push, 2);
    // Without this check a second push that did nothing would pass as a merge.
    QVERIFY(stateOf(item) != between);
    QCOMPARE(edit.steps(), steps);

    // A merged step undoes to the state before the first push.
    edit.document.undo();
    // With the pen, the width goes from 2 to 3 and then 4 in one step, so one undo returns to 2. Z
    // order takes two steps, and one undo only returns to the state between them.
    QCOMPARE(stateOf(item), steps == 1 ? before : between);
}

// Merging whole actions works only for neighbours. With another action in the middle the stack
// holds three steps: the first, the other one and the repeat.
void TestItemCommands::repeatedMergeableActions_data()
{
    QTest::addColumn<int>("push");
    QTest::addColumn<bool>("otherActionBetween");
    QTest::addColumn<int>("steps");
    QTest::newRow("drag") << int(PushPosition) << false << 1;
    QTest::newRow("drag, other action between") << int(PushPosition) << true << 3;
    // The undo manager offers every command of a repeated action, those of id -1 included.
    QTest::newRow("z order") << int(PushZ) << false << 1;
    QTest::newRow("z order, other action between") << int(PushZ) << true << 3;
}

void TestItemCommands::repeatedMergeableActions()
{
    QFETCH(int, push);
    QFETCH(bool, otherActionBetween);
    QFETCH(int, steps);
    EditedDocument edit;
    auto *item = newRectangle();
    edit.view.insertItem(item, QPointF(10, 10));
    auto *other = newRectangle();
    edit.view.insertItem(other, QPointF(300, 10));
    const QString before = stateOf(item);

    for (int i = 1; i <= 2; ++i) {
        // The last argument marks the action as one that may merge with an equal one before it.
        // The action in between passes false.
        edit.undo()->beginMacro(edit.page, QStringLiteral("Wiederholt"), true);
        // Here the push happens inside a macro, so its command becomes a child and the macro is
        // the step that merges.
        pushOnce(item, push, i);
        edit.undo()->endMacro();
        if (otherActionBetween && i == 1) {
            edit.undo()->beginMacro(edit.page, QStringLiteral("Anderes"), false);
            other->pushPenCommand(PvPen(PvPen::SolidLine, 9.0, Qt::blue, Pv::noColor));
            edit.undo()->endMacro();
        }
    }
    QCOMPARE(edit.steps(), steps);
    // Undoing as many steps as the stack holds must lead back to the start, whether the actions
    // merged or not.
    for (int i = 0; i < steps; ++i)
        edit.document.undo();
    QCOMPARE(stateOf(item), before);
}

void TestItemCommands::unchangedValuesPushNothing()
{
    EditedDocument edit;
    edit.page->layers()->setCount(3);
    auto *item = newRectangle();
    edit.view.insertItem(item, QPointF(10, 10));
    // Pushing the value an item already has is dropped, so no empty step appears in the undo list.
    item->pushZValueCommand(item->zValue());
    item->pushLayerCommand(item->layerIndex());
    QCOMPARE(edit.steps(), 0);

    item->pushZValueCommand(item->zValue() + 2.0);
    // The push before took effect at once, so this value is again the present one and the count
    // stays at 1.
    item->pushZValueCommand(item->zValue());
    QCOMPARE(edit.steps(), 1);
}

void TestItemCommands::zOrderFollowsLayerRule()
{
    EditedDocument edit;
    edit.page->layers()->setCount(3);
    auto *item = newRectangle();
    edit.view.insertItem(item, QPointF(10, 10));
    item->setLayerIndex(2);
    const double before = item->zValue();
    // Only the place within the layer is given, and the command adds the offset of layer 2:
    // 2097152 + 7.5 = 2097159.5.
    item->pushZValueCommand(7.5);
    QCOMPARE(item->zValue(), double((2 << 20) + 7) + 0.5);
    edit.document.undo();
    QCOMPARE(item->zValue(), before);

    // Undoing a layer move puts the item back on its layer, with its stacking.
    item->pushLayerCommand(0);
    QCOMPARE(item->layerIndex(), 0);
    // Moving to another layer keeps the place within the layer and exchanges only the offset.
    QCOMPARE(item->zValue(), PvItem::layerZValue(0, before));
    edit.document.undo();
    QCOMPARE(item->layerIndex(), 2);
    QCOMPARE(item->zValue(), before);
}

void TestItemCommands::penChangeUndoes()
{
    EditedDocument edit;
    auto *item = newRectangle();
    edit.view.insertItem(item, QPointF(10, 10));

    // Only the defined fields of the given pen change.
    PvPen wider;
    wider.style = PvPen::UndefinedStyle;
    wider.width = 5.0;
    wider.color = Pv::mixedColor;
    wider.bkColor = Pv::mixedColor;
    wider.cap = PvPen::UndefinedCap;
    wider.join = PvPen::UndefinedJoin;
    wider.antialiasing = PvPen::UndefinedAntialiasing;
    item->pushPenCommand(wider);
    QCOMPARE(item->pen().width, 5.0);
    QCOMPARE(item->pen().style, PvPen::DashLine);
    edit.document.undo();
    QCOMPARE(item->pen().width, 2.0);
    QCOMPARE(item->pen().style, PvPen::DashLine);
    edit.document.redo();
    QCOMPARE(item->pen().width, 5.0);

    // Inside a macro the pen changes when the macro closes.
    edit.undo()->beginMacro(edit.page, QStringLiteral("Linie"), false);
    item->pushPenCommand(PvPen(PvPen::NoLine, 1.0, Qt::black, Pv::noColor));
    // The command is recorded but not yet carried out, so the old pen is still there until
    // endMacro().
    QVERIFY(item->hasPen());
    edit.undo()->endMacro();
    QVERIFY(!item->hasPen());
    edit.document.undo();
    // Undo returns to the width of 5 that the redo above had restored, not to the original 2.
    QCOMPARE(item->pen().width, 5.0);
}

void TestItemCommands::propertiesCommandEffect()
{
    EditedDocument edit;
    auto *item = newRectangle();
    edit.view.insertItem(item, QPointF(10, 10));
    item->setName(QStringLiteral("Pumpe"));

    // This command is never pushed, so the test owns it. Nothing changed since it was created,
    // which is what hasEffect() compares.
    std::unique_ptr<PvItemPropertiesCommand> unchanged(item->createPropertiesCommand());
    QVERIFY(!unchanged->hasEffect());

    PvItemPropertiesCommand *command = item->createPropertiesCommand();
    item->setName(QStringLiteral("Ventil"));
    item->setInfo(QStringLiteral("DN 50"));
    item->setLibraryFlags(PvItem::LibraryElement);
    QVERIFY(command->hasEffect());
    // From here on the undo stack owns the command, so it must not be deleted by the test.
    PvItem::pushCommand(command);
    edit.document.undo();
    QCOMPARE(item->name(), QStringLiteral("Pumpe"));
    QVERIFY(item->info().isEmpty());
    QCOMPARE(item->libraryFlags(), 0);
    edit.document.redo();
    QCOMPARE(item->name(), QStringLiteral("Ventil"));
    QCOMPARE(item->libraryFlags(), int(PvItem::LibraryElement));

    const int id = item->id();
    std::unique_ptr<PvItemPropertiesCommand> orphan(item->createPropertiesCommand());
    edit.view.forgetItem(item);
    QVERIFY(!PvItem::itemById(id));
    // With the item gone there is nothing to compare against, and the command then counts as
    // having an effect.
    QVERIFY(orphan->hasEffect());
}

void TestItemCommands::mergedBackPropertiesLeaveNoStep()
{
    EditedDocument edit;
    auto *item = newRectangle();
    edit.view.insertItem(item, QPointF(10, 10));
    // The name goes from empty to B and back to empty. Both pushes allow merging, and since the
    // merged command would change nothing, it is taken off the stack and cannot be redone either.
    PvItemPropertiesCommand *first = item->createPropertiesCommand();
    item->setName(QStringLiteral("B"));
    edit.undo()->push(first, true);
    PvItemPropertiesCommand *second = item->createPropertiesCommand();
    item->setName(QString());
    edit.undo()->push(second, true);
    QCOMPARE(edit.document.undoManager()->stack()->index(), 0);
    QVERIFY(edit.document.redoText().isEmpty());
    QVERIFY(item->name().isEmpty());
}

void TestItemCommands::commandsOfDeletedItemDoNothing()
{
    EditedDocument edit;
    auto *item = new PvTestItem(QRectF(0, 0, 100, 50));
    edit.view.insertItem(item, QPointF(10, 10));
    // Kept because the item is deleted further down and only its id stays valid for finding the
    // one that replaces it.
    const int id = item->id();
    item->beginChange();
    item->dragMove(QPointF(40, 0), true);
    item->endChange(true);

    // Deleted through a command: undo brings it back under its id, then moves it back.
    PvItem::pushCommand(new TestItemCreateCommand(true, item));
    QVERIFY(!PvItem::itemById(id));
    edit.document.undo();
    PvItem *recreated = PvItem::itemById(id);
    QVERIFY(recreated);
    QCOMPARE(recreated->pos(), QPointF(50, 10));
    // The move was recorded for the deleted object, but it finds the new one through the id and
    // takes it from x 50 back to 10.
    edit.document.undo();
    QCOMPARE(recreated->pos(), QPointF(10, 10));

    // Deleted behind the commands' back: the older command finds nothing and does nothing.
    edit.document.redo();
    edit.view.forgetItem(recreated);
    edit.document.undo();
    QVERIFY(!PvItem::itemById(id));
    QCOMPARE(edit.page->itemCount(), 0);
}

void TestItemCommands::createCommandUndoesAndRedoes()
{
    EditedDocument edit;
    edit.page->layers()->setCount(3);
    // Makes layer 1 current before the inserts, so the recreated item has a layer other than the
    // first to return to.
    edit.page->layers()->setCurrentIndex(1);
    auto *group = new GroupItem;
    edit.view.insertItem(group, QPointF(0, 0));
    auto *item = new PvTestItem(QRectF(0, 0, 30, 20));
    item->setTransform(QTransform::fromScale(2, 1));
    edit.view.insertItem(item, QPointF(25, 35));
    const int id = item->id();
    // Kept as a number because the item is deleted by undo and the new one is compared with it.
    const double z = item->zValue();
    auto *child = new PvTestItem(QRectF(0, 0, 5, 5));
    child->setParentItem(group);
    child->setPos(7, 8);
    const int childId = child->id();

    // The items exist already, so pushing a create command must not make them a second time; the
    // lookup below still finds the same object.
    PvItem::pushCommand(new TestItemCreateCommand(false, item));
    PvItem::pushCommand(new TestItemCreateCommand(false, child));
    QCOMPARE(PvItem::itemById(id), item);
    QCOMPARE(edit.steps(), 2);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Rechteck erzeugen"));

    // The child's command is the later one and is undone first. Only the group, which was inserted
    // without a command, remains on the page.
    edit.document.undo();
    edit.document.undo();
    QVERIFY(!PvItem::itemById(id));
    QVERIFY(!PvItem::itemById(childId));
    QVERIFY(group->childItems().isEmpty());
    QCOMPARE(edit.page->itemCount(), 1);

    // Inserting and undoing may already have updated the bounds, so only calls made after this
    // point count for the redo.
    const int updates = group->boundsUpdates;
    edit.document.redo();
    edit.document.redo();
    PvItem *again = PvItem::itemById(id);
    QVERIFY(again);
    QCOMPARE(again->pos(), QPointF(25, 35));
    QCOMPARE(again->layerIndex(), 1);
    QCOMPARE(again->zValue(), z);
    QCOMPARE(again->transform(), QTransform::fromScale(2, 1));
    PvItem *childAgain = PvItem::itemById(childId);
    QVERIFY(childAgain);
    // The parent must be the same group as before, and the position is relative to it.
    QCOMPARE(childAgain->parentItem(), group);
    QCOMPARE(childAgain->pos(), QPointF(7, 8));
    QVERIFY(group->boundsUpdates > updates);
}

void TestItemCommands::deleteCommandRestoresSelection()
{
    EditedDocument edit;
    auto *item = new PvTestItem(QRectF(0, 0, 30, 20));
    edit.view.insertItem(item, QPointF(25, 35));
    // Selected before the deletion, because the command has to remember that state and select the
    // recreated item again on undo.
    QVERIFY(edit.view.selectItem(item));
    const int id = item->id();
    PvItem::pushCommand(new TestItemCreateCommand(true, item));
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Rechteck löschen"));
    QVERIFY(!PvItem::itemById(id));
    // The view must not keep the deleted item in its selection.
    QVERIFY(edit.view.selectedItems().isEmpty());
    edit.document.undo();
    PvItem *again = PvItem::itemById(id);
    QVERIFY(again);
    QVERIFY(again->isSelected());
    QCOMPARE(again->scene(), edit.page->scene());
}

// Each edit acts on the selection the one before it left, so the order in a row matters. Edits
// that need other items, such as groupTwo and deleteOne, select them first.
void TestItemCommands::undoAndRedoPutBackTheSavedDrawing_data()
{
    QTest::addColumn<QList<Edit>>("edits");
    const Edit selectAll = [](LoadedDrawing &d) { d.view.selectAll(); };
    // Sends a real key press to the view, so the move takes the same way as one made by the user.
    const Edit right = [](LoadedDrawing &d) { QTest::keyClick(&d.view, Qt::Key_Right); };
    const Edit turnLeft = [](LoadedDrawing &d) { d.view.angleRotate90Left(); };
    const Edit mirror = [](LoadedDrawing &d) { d.view.reflectVert(); };
    const Edit halve = [](LoadedDrawing &d) { d.view.sizeHalf(); };
    const Edit ungroup = [](LoadedDrawing &d) { d.view.groupDestroy(); };
    const Edit groupTwo = [](LoadedDrawing &d) {
        d.selectFirst(2);
        d.view.groupCreate();
    };
    const Edit toBack = [](LoadedDrawing &d) { d.view.arrangeToBack(); };
    const Edit deleteOne = [](LoadedDrawing &d) {
        d.selectFirst(1);
        d.view.deleteSelection();
    };
    QTest::newRow("move, turn, mirror, halve, ungroup, group, to back, delete")
        << QList<Edit>{selectAll, right, turnLeft, mirror, halve, ungroup, groupTwo, toBack, deleteOne};
    QTest::newRow("turn, ungroup") << QList<Edit>{selectAll, turnLeft, ungroup};
    // Everything is selected again before the second ungrouping, as the drawing has a group nested
    // in another.
    QTest::newRow("turn, ungroup twice") << QList<Edit>{selectAll, turnLeft, ungroup, selectAll, ungroup};
}

void TestItemCommands::undoAndRedoPutBackTheSavedDrawing()
{
    QFETCH(QList<Edit>, edits);
    LoadedDrawing drawing;
    QVERIFY(drawing.loaded);
    // Comparing saved drawings covers everything the file format writes, including transforms with
    // exact zeros, without listing properties here.
    const QByteArray before = drawing.saved();
    for (const Edit &edit : edits)
        edit(drawing);
    const QByteArray after = drawing.saved();
    // Makes sure the edits did something, as otherwise undo would trivially give the same bytes.
    QVERIFY(after != before);
    // Counted once after the edits, and then used for both directions: all steps back to the start
    // and all of them forward again.
    const int steps = drawing.steps();
    QVERIFY(steps > 0);
    for (int i = 0; i < steps; ++i)
        drawing.view.undo();
    // Index 0 shows that every step really was undone before the drawing is compared.
    QCOMPARE(drawing.document.undoManager()->stack()->index(), 0);
    QCOMPARE(tagsOf(drawing.saved()), tagsOf(before));
    for (int i = 0; i < steps; ++i)
        drawing.view.redo();
    QCOMPARE(tagsOf(drawing.saved()), tagsOf(after));
}

PV_TEST_MAIN(TestItemCommands)
#include "tst_itemcommands.moc"
