/*
 * Drives the undoable commands for pages, layers, guide lines, grid, snap and unit against a real
 * document and checks what undo and redo leave behind. fill() builds a known document, an action
 * makes a command and edits the document, the undo manager takes the command over, and describe()
 * turns the document into text that is compared before and after. A command that records a state
 * is made before the edit, while one for a new object is made after the object exists. After the
 * undo of a page deletion the page is fetched again, since it comes back as a new object under its
 * old id.
 */
#include "PvTest.h"

#include "PvCommandIds.h"
#include "PvDocument.h"
#include "PvGridPropertiesCommand.h"
#include "PvGuideLine.h"
#include "PvGuideLineCreateCommand.h"
#include "PvGuideLineDeleteCommand.h"
#include "PvGuideLinePropertiesCommand.h"
#include "PvGuideLines.h"
#include "PvGuideLinesVisibleCommand.h"
#include "PvLayer.h"
#include "PvLayerCreateCommand.h"
#include "PvLayerDeleteCommand.h"
#include "PvLayerPropertiesCommand.h"
#include "PvLayers.h"
#include "PvLayersOrderCommand.h"
#include "PvPage.h"
#include "PvLayerDeleteCommand.h"
#include "PvPageCreateCommand.h"
#include "PvPagePropertiesCommand.h"
#include "PvPagesOrderCommand.h"
#include "PvSnapPropertiesCommand.h"
#include "PvUndoManager.h"
#include "PvUnitPropertiesCommand.h"
#include "PvGraphicsScene.h"
#include "PvTestItem.h"

#include <QUndoStack>
#include <functional>

namespace {

// Everything the object commands can change, with the ids, as one comparable text.
QString describe(const PvDocument &document)
{
    // The comparisons see just what is written here, so a newly undoable property has to be added
    // to the text. Items on the page are not listed; pageDeleteRestoresItems checks them one by
    // one.
    QStringList lines;
    // Which child is current after an undo follows the containers' own rule and is left out.
    const PvHeaderFooter *records[] = {&document.header(), &document.footer()};
    // Header and footer belong to the document, not to a page, so they are written once. HexArgb
    // keeps the alpha value, so a change of transparency alone shows too.
    for (const PvHeaderFooter *r : records)
        lines << QStringLiteral("hf %1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(r->kind).arg(r->entireLeft).arg(r->left).arg(r->center).arg(r->right)
                     .arg(r->entireRight).arg(r->fontSize).arg(r->color.name(QColor::HexArgb));
    // Pages, layers and guide lines are written in container order, so a mere reordering changes
    // the text although the ids stay the same.
    for (int i = 0; i < document.count(); ++i) {
        const PvPage *page = document.pageAt(i);
        const PvPageSettings &s = page->settings();
        // Chained arg() calls fill the lowest remaining marker, so the values must stay in the
        // order of the markers when one is added or moved.
        lines << QStringLiteral("page %1 '%2' info '%3' paper %4 %5x%6 o%7 unit %8 snap %9/%10 grid %11 %12 %13 %14 frame %15 %16")
                     .arg(page->id()).arg(page->name()).arg(s.info).arg(s.paperSize)
                     .arg(s.paperWidth).arg(s.paperHeight).arg(s.paperOrientation).arg(s.gridUnit)
                     .arg(s.snapEnabled).arg(s.snapPoints).arg(s.grid.gridType)
                     .arg(s.grid.gridBase.width()).arg(s.grid.docGrid).arg(s.grid.gridLayer)
                     .arg(s.frame.type).arg(s.frame.borderLeft);
        const PvLayers *layers = page->layers();
        lines << QStringLiteral(" layers %1").arg(layers->id());
        for (int l = 0; l < layers->count(); ++l) {
            const PvLayer *layer = layers->layerAt(l);
            const PvLayerProperties &p = layer->properties();
            // The six flags are written as adjacent digits: a visible, non-printable layer with
            // autoGray set and the other flags off reads 100001.
            lines << QStringLiteral("  layer %1 '%2' '%3' %4%5%6%7%8%9")
                         .arg(layer->id()).arg(layer->name()).arg(p.info).arg(p.visible).arg(p.locked)
                         .arg(p.printable).arg(p.autoInvisible).arg(p.autoLocked).arg(p.autoGray);
        }
        const PvGuideLines *lines2 = page->guideLines();
        lines << QStringLiteral(" guides %1 visible %2").arg(lines2->id()).arg(lines2->isVisible());
        for (int g = 0; g < lines2->count(); ++g) {
            const PvGuideLine *line = lines2->lineAt(g);
            lines << QStringLiteral("  guide %1 '%2' %3,%4 %5 %6 %7%8")
                         .arg(line->id()).arg(line->name()).arg(line->position().x())
                         .arg(line->position().y()).arg(line->angle())
                         .arg(line->color().name(QColor::HexArgb)).arg(line->onTop()).arg(line->isFixed());
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// A document of two pages; the first has three layers and two guide lines.
void fill(PvDocument &document)
{
    // A new document already has one page with one layer, so the two layers created here make
    // three. Expected texts in undoRedo_data rely on the resulting names: 'Ebene 1', 'Rohre' and
    // 'Ebene 3'.
    PvPage *first = document.pageAt(0);
    first->layers()->createObject(0)->setName(QStringLiteral("Rohre"));
    first->layers()->createObject(0);
    first->layers()->layerAt(1)->setInfo(QStringLiteral("Leitungen"));
    // A new layer is printable, so an undo that rebuilt this one with default values would show up
    // in the comparison.
    first->layers()->layerAt(1)->setPrintable(false);
    first->layers()->layerAt(1)->setAutoGray(true);
    first->layers()->setCurrentIndex(1);
    first->settings().setPaperSize(3);
    auto *line = static_cast<PvGuideLine *>(first->guideLines()->createObject(0));
    line->setPosition(QPointF(100, 200));
    line->setAngle(90);
    static_cast<PvGuideLine *>(first->guideLines()->createObject(0))->setPosition(QPointF(-50, 0));
    document.createObject(0);
    document.setCurrentIndex(0);
}

// These helpers look the object up by position on each call. A pointer kept across the undo of a
// page deletion would dangle, because the page and its children are built anew.
PvPage *firstPage(PvDocument &d) { return d.pageAt(0); }
PvLayer *layer(PvDocument &d, int i) { return firstPage(d)->layers()->layerAt(i); }
PvGuideLine *guide(PvDocument &d, int i) { return firstPage(d)->guideLines()->lineAt(i); }

// Builds the command of one user action and changes the document as the caller would; returns
// the command to push.
using Action = std::function<QUndoCommand *(PvDocument &)>;

// Stands in for an item delete command: deletes the item, and on undo builds it again under its
// old id on its layer, as the page's delete tree expects of its item children.
class ItemDeleteCommand : public PvCommand
{
public:
    // Copies what undo needs while the item still exists, since redo destroys it. The rectangle is
    // not among the copied values; undo uses a fixed one.
    explicit ItemDeleteCommand(PvItem *item)
        : PvCommand(item->page())
        , m_itemId(item->id())
        , m_layerIndex(item->layerIndex())
        , m_pos(item->pos())
        , m_z(item->zValue())
    {
    }
    // Finds the item by id because after an undo it is a different object. An id without an item
    // yields null, and deleting null does nothing.
    void redo() override { delete PvItem::itemById(m_itemId); }
    void undo() override
    {
        // The page is asked for at undo time, as it may itself have been deleted and rebuilt in
        // the meantime; without a page there is nowhere to put the item. The new item is a plain
        // PvTestItem carrying the recorded id.
        if (PvPage *page = this->page())
            page->insertItem(new PvTestItem(QRectF(0, 0, 100, 50), m_itemId), nullptr, m_layerIndex, m_pos,
                             true, false, m_z);
    }

private:
    int m_itemId;
    // An index, not a pointer, so it leads to the right layer only once the page's layers are back
    // in their old order.
    int m_layerIndex;
    QPointF m_pos;
    double m_z;
};

// A test item with a delete command of its own, so that deleting the page it lies on can record
// how to bring it back.
class DeletableItem : public PvTestItem
{
public:
    void pushDeleteCommand() override { new ItemDeleteCommand(this); }
};

} // namespace

// Lets Action be used as a test data column and be read with QFETCH. The macro specializes a
// global Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class TestObjectCommands : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data, which supplies its rows, so
    // both must be renamed together.
    void undoRedo_data();
    void undoRedo();
    void pagePropertiesText_data();
    void pagePropertiesText();
    void layerToggleTwiceLeavesNoStep();
    void commandOfDeletedPageDoesNothing();
    void guideLineMovedBackStillLeavesStep();
    void textInsideMacroIsTheMacros();
    void pageDeleteAfterFirstLayerDeleted();
    void pageDeleteRestoresContainerIds();
    void orderCommandKeepsCurrentPage();
    void pageDeleteRestoresItems();
    void pageDeleteRestoresHiddenGuideLines();
};

void TestObjectCommands::undoRedo_data()
{
    QTest::addColumn<Action>("action");
    // The rows give plain literals, which Qt Test converts from UTF-8 to QString. An id of -1 is
    // the QUndoCommand default and means that the command takes no part in merging.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("commandId");

    // The layer is created and set up before its command is made. After an undo, redo must
    // therefore bring back the info text and the lock as well as the id.
    QTest::newRow("layer append") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *l = static_cast<PvLayer *>(firstPage(d)->layers()->createObject(0));
        l->setInfo(QStringLiteral("neu"));
        l->setLocked(true);
        return l->createAppendCommand();
    }) << "Ebene anfügen" << -1;
    // Inserting at index 1 pushes 'Rohre' to index 2, so undo has to close the gap again and not
    // just drop the last layer.
    QTest::newRow("layer insert") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *l = static_cast<PvLayer *>(firstPage(d)->layers()->insertObject(1, 0));
        return l->createInsertCommand();
    }) << "Ebene einfügen" << -1;
    // The lambda just makes the command; the layer goes when the command runs. This step has no
    // text of its own, so the undo text is expected to be empty as well.
    QTest::newRow("layer delete") << Action([](PvDocument &d) -> QUndoCommand * {
        return layer(d, 1)->createDeleteCommand();
    }) << "" << -1;
    // The command is made before the setters run, so it holds the old state. Its text is compared
    // after the renaming and still has to name 'Rohre', not 'Armaturen'.
    QTest::newRow("layer properties") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *c = layer(d, 1)->propertiesCommand();
        layer(d, 1)->setName(QStringLiteral("Armaturen"));
        layer(d, 1)->setAutoLocked(true);
        return c;
    }) << "Eigenschaften von Ebene 'Rohre'" << int(Pv::LayerPropertiesCommandId);
    // The text is compared character by character, and the space at its end is part of it.
    QTest::newRow("layer invisible") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *c = layer(d, 0)->visibleCommand();
        layer(d, 0)->setVisible(false);
        return c;
    }) << "'Ebene 1' unsichtbar " << int(Pv::LayerVisibleCommandId);
    QTest::newRow("layer lock") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *c = layer(d, 1)->lockCommand();
        layer(d, 1)->setLocked(true);
        return c;
    }) << "Ebene 'Rohre' verriegeln" << int(Pv::LayerLockedCommandId);
    QTest::newRow("layer not printable") << Action([](PvDocument &d) -> QUndoCommand * {
        PvLayer *l = layer(d, 2);
        auto *c = l->printableCommand();
        l->setPrintable(false);
        return c;
    }) << "'Ebene 3' nicht druckbar" << int(Pv::LayerPrintableCommandId);
    // Layers 0, 1, 2 become 2, 0, 1. Applying that rotation twice gives 1, 2, 0 and not the old
    // order, so an undo that merely repeated the permutation would fail here.
    QTest::newRow("layers order") << Action([](PvDocument &d) -> QUndoCommand * {
        PvLayers *layers = firstPage(d)->layers();
        auto *c = layers->orderCommand();
        c->setOrder({layers->objectAt(2), layers->objectAt(0), layers->objectAt(1)});
        return c;
    }) << "Ebenenreihenfolge ändern" << int(Pv::LayersOrderCommandId);
    QTest::newRow("page append") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *p = static_cast<PvPage *>(d.createObject(0));
        return p->appendPageCommand();
    }) << "Seite anfügen" << -1;
    // The new page goes in front, so firstPage() would now return it and not the page set up by
    // fill().
    QTest::newRow("page insert") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *p = static_cast<PvPage *>(d.insertObject(0, 0));
        return p->insertPageCommand();
    }) << "Seite einfügen" << -1;
    QTest::newRow("page delete") << Action([](PvDocument &d) -> QUndoCommand * {
        return firstPage(d)->deleteCommand();
    }) << "'Seite 1' löschen" << -1;
    // Changes the name, info, orientation and frame of the page together with the document's
    // header. Undo must restore the header too, although it lies outside the page the command was
    // made for.
    QTest::newRow("page properties") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *c = new PvPagePropertiesCommand(firstPage(d));
        firstPage(d)->setName(QStringLiteral("Übersicht"));
        firstPage(d)->settings().info = QStringLiteral("Anlage 1");
        firstPage(d)->settings().setOrientation(0);
        firstPage(d)->settings().frame.type = 2;
        d.header().center = 14;
        return c;
    }) << "Seiteneigenschaften ändern" << int(Pv::PagePropertiesCommandId);
    QTest::newRow("unit") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *c = firstPage(d)->createUnitCommand();
        firstPage(d)->settings().gridUnit = 3;
        return c;
    }) << "Einheit ändern" << int(Pv::PageUnitCommandId);
    QTest::newRow("grid") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *c = firstPage(d)->createGridCommand();
        firstPage(d)->settings().grid.gridType = 2;
        firstPage(d)->settings().grid.gridBase = QSizeF(20, 20);
        firstPage(d)->settings().grid.docGrid = 4;
        return c;
    }) << "Gitter ändern" << int(Pv::GridCommandId);
    QTest::newRow("snap") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *c = firstPage(d)->createSnapCommand();
        firstPage(d)->settings().snapEnabled = false;
        firstPage(d)->settings().snapPoints = 3;
        return c;
    }) << "Einrasten ändern" << int(Pv::SnapCommandId);
    // With two pages the new order is a plain swap; the rotation of three layers above is the
    // stricter check of the undo direction.
    QTest::newRow("pages order") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *c = d.pagesOrderCommand();
        c->setOrder({d.objectAt(1), d.objectAt(0)});
        return c;
    }) << "Seitenreihenfolge ändern" << int(Pv::PagesOrderCommandId);
    // As with layers, the line gets its angle, color and fixed flag before the command is made, so
    // redo has to restore those as well.
    QTest::newRow("guide line create") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *g = static_cast<PvGuideLine *>(firstPage(d)->guideLines()->createObject(0));
        g->setAngle(45);
        g->setColor(Qt::red);
        g->setFixed(true);
        return g->createCommand();
    }) << "Hilfslinie erzeugen" << -1;
    QTest::newRow("guide line delete") << Action([](PvDocument &d) -> QUndoCommand * {
        return guide(d, 0)->deleteCommand();
    }) << "Hilfsline löschen" << -1;
    // Uses the second guide line, which starts at (-50, 0). Both coordinates change, so an undo
    // that restored one of them would be noticed.
    QTest::newRow("guide line move") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *c = guide(d, 1)->moveCommand();
        guide(d, 1)->setPosition(QPointF(300, 10));
        return c;
    }) << "Hilfsline verschieben" << int(Pv::GuideLineMoveCommandId);
    QTest::newRow("guide line properties") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *c = guide(d, 0)->propertiesCommand();
        guide(d, 0)->setAngle(30);
        guide(d, 0)->setOnTop(true);
        return c;
    }) << "Eigenschaften von Hilfslinie" << int(Pv::GuideLinePropertiesCommandId);
    QTest::newRow("guide lines hidden") << Action([](PvDocument &d) -> QUndoCommand * {
        auto *c = firstPage(d)->guideLines()->visibleCommand();
        firstPage(d)->guideLines()->setVisible(false);
        return c;
    }) << "Hilfslinien sichtbar" << int(Pv::GuideLinesVisibleCommandId);
}

// Every object command: the step carries its text and id, undo returns the document to the state
// before the action (the same ids included) and redo to the state after it, twice over.
void TestObjectCommands::undoRedo()
{
    QFETCH(Action, action);
    QFETCH(QString, text);
    QFETCH(int, commandId);

    // Each row gets a fresh document, so no undo step or id change carries over from the row
    // before.
    PvDocument document;
    fill(document);
    const QString before = describe(document);

    QUndoCommand *command = action(document);
    // Text and id are read before the push: the undo stack then owns the command and may delete
    // it, for instance when it merges into the previous one.
    QCOMPARE(command->text(), text);
    QCOMPARE(command->id(), commandId);
    document.ensureUndoManager()->push(command, true);
    const QString after = describe(document);
    // Without a visible change the comparisons below would pass for a command that does nothing.
    QVERIFY(after != before);
    QCOMPARE(document.undoText(), text);

    // The second round catches a command that uses up its recorded state on the first undo, or
    // that can no longer find an object which undo or redo has rebuilt.
    for (int round = 0; round < 2; ++round) {
        document.undo();
        QCOMPARE(describe(document), before);
        document.redo();
        QCOMPARE(describe(document), after);
    }
}

void TestObjectCommands::pagePropertiesText_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("info");
    QTest::addColumn<QString>("text");
    // The text follows from what changed. Header, footer and frame each have their own wording
    // when changed alone, and header with footer share one. The other mixtures listed here fall
    // back to the general text.
    QTest::newRow("footer only") << false << false << true << false << "Fußzeile ändern";
    QTest::newRow("header only") << false << true << false << false << "Kopfzeile ändern";
    QTest::newRow("header and footer") << false << true << true << false << "Kopf/Fußzeile ändern";
    QTest::newRow("frame only") << true << false << false << false << "Seitenrahmen ändern";
    QTest::newRow("frame and footer") << true << false << true << false << "Seiteneigenschaften ändern";
    QTest::newRow("description and footer") << false << false << true << true << "Seiteneigenschaften ändern";
}

void TestObjectCommands::pagePropertiesText()
{
    QFETCH(bool, frame);
    QFETCH(bool, header);
    QFETCH(bool, footer);
    QFETCH(bool, info);
    QFETCH(QString, text);

    PvDocument document;
    PvPage *page = document.pageAt(0);
    // Made before the edits so that it records the old values; the differences found later decide
    // the text.
    auto *command = new PvPagePropertiesCommand(page);
    if (frame)
        page->settings().frame.lineWidth = 2.0;
    if (header)
        document.header().left = 7;
    if (footer)
        document.footer().fontSize = 10.0;
    if (info)
        page->settings().info = QStringLiteral("Beschreibung");
    // Asked after the edits, because a command has an effect only if the present state differs
    // from the recorded one. The header and footer rows show that changes outside the page count
    // too.
    QVERIFY(command->hasEffect());
    document.ensureUndoManager()->push(command, true);
    QCOMPARE(document.undoText(), text);
}

// Two single visibility toggles of one layer merge into one step (id 18, one macro number); as
// the second restores the first state, the step has no effect and goes silently.
void TestObjectCommands::layerToggleTwiceLeavesNoStep()
{
    PvDocument document;
    PvUndoManager *manager = document.ensureUndoManager();
    PvLayer *first = document.pageAt(0)->layers()->layerAt(0);
    // The first pass hides the layer and the second shows it again. Each command is made before
    // its toggle, so the merged step begins and ends with a visible layer.
    for (int i = 0; i < 2; ++i) {
        PvLayerPropertiesCommand *command = first->visibleCommand();
        first->setVisible(!first->isVisible());
        manager->push(command, true);
    }
    QVERIFY(first->isVisible());
    // An index of 0 alone would also fit a step that had been undone, so the empty redo text below
    // is needed to show that nothing is left on the stack.
    QCOMPARE(manager->stack()->index(), 0);
    QVERIFY(document.undoText().isEmpty());
    QVERIFY(document.redoText().isEmpty());
}

void TestObjectCommands::commandOfDeletedPageDoesNothing()
{
    PvDocument document;
    document.createObject(0);
    PvPage *second = document.pageAt(1);
    PvUndoManager *manager = document.ensureUndoManager();
    auto *grid = second->createGridCommand();
    second->settings().grid.gridType = 1;
    manager->push(grid, true);
    // Deleted directly, not through a command, so the grid step stays on the stack while its page
    // is gone.
    delete second;

    // Taken after the deletion: neither undo nor redo may change the remaining page or bring the
    // deleted one back.
    const QString before = describe(document);
    document.undo();
    QCOMPARE(describe(document), before);
    document.redo();
    QCOMPARE(describe(document), before);
}

void TestObjectCommands::guideLineMovedBackStillLeavesStep()
{
    PvDocument document;
    auto *line = static_cast<PvGuideLine *>(document.pageAt(0)->guideLines()->createObject(0));
    line->setPosition(QPointF(10, 10));
    PvUndoManager *manager = document.ensureUndoManager();
    // Moves the line from (10, 10) to (50, 10) and back. The second command has an effect by
    // itself, as it starts from (50, 10), although the two moves together have none.
    for (const QPointF &p : {QPointF(50, 10), QPointF(10, 10)}) {
        auto *command = line->moveCommand();
        line->setPosition(p);
        QVERIFY(command->hasEffect());
        manager->push(command, true);
    }
    // Both moves have merged into one step. Unlike the layer toggles, that step stays even though
    // it ends where it began.
    QCOMPARE(manager->stack()->count(), 1);
    QCOMPARE(manager->stack()->index(), 1);
    QCOMPARE(document.undoText(), QStringLiteral("Hilfsline verschieben"));
}

void TestObjectCommands::textInsideMacroIsTheMacros()
{
    PvDocument document;
    PvUndoManager *manager = document.ensureUndoManager();
    // The macro has to be open before the command is made, since that is why the command comes out
    // with an empty text and the macro's own text is shown instead.
    manager->beginMacro(document.pageAt(0), QStringLiteral("Ebene hinzufügen"), false);
    auto *l = static_cast<PvLayer *>(document.pageAt(0)->layers()->createObject(0));
    PvLayerCreateCommand *command = l->createAppendCommand();
    QVERIFY(command->text().isEmpty());
    manager->push(command);
    manager->endMacro();
    QCOMPARE(document.undoText(), QStringLiteral("Ebene hinzufügen"));
    document.undo();
    // Undoing the macro takes back the layer added inside it, which leaves the single layer of a
    // new document.
    QCOMPARE(document.pageAt(0)->layers()->count(), 1);
}

// Regression: a page whose first layer had been deleted came back from undoing its deletion with
// a fresh extra layer in front, which moved every item to another layer.
void TestObjectCommands::pageDeleteAfterFirstLayerDeleted()
{
    PvDocument document;
    fill(document);
    PvUndoManager *manager = document.ensureUndoManager();
    // Leaves two layers, neither of them the one the page was created with. If the rebuilt page
    // kept its own initial layer, the comparison at the end would find three.
    manager->push(layer(document, 0)->createDeleteCommand());
    QCOMPARE(firstPage(document)->layers()->count(), 2);
    const QString before = describe(document);
    // Read before the deletion, because afterwards firstPage() is the other page.
    const int pageId = firstPage(document)->id();

    manager->push(firstPage(document)->deleteCommand());
    QCOMPARE(document.count(), 1);
    QVERIFY(!PvRegisteredObject::object(pageId));
    document.undo();
    QCOMPARE(describe(document), before);
}

// Regression: the page delete command recorded the ids of the page's guide-line and layer
// containers but built the page back under the id scheme, so containers of other ids came back
// under new ones, and the commands naming the old ids lost the guide lines and layers.
void TestObjectCommands::pageDeleteRestoresContainerIds()
{
    PvDocument document;
    fill(document);
    PvPage *page = firstPage(document);
    // Far beyond what the id counter reaches in this test, so the ids stay free.
    const int guideLinesId = PvRegisteredObject::lastId() + 1000000;
    // The gap leaves room for ids between the two containers; the first layer takes the one right
    // after its container, layersId + 1.
    const int layersId = guideLinesId + 10;
    // The containers start afresh under the new ids: the three layers from fill() give way to a
    // single one and the two guide lines are gone. That is why adding one of each below leads to
    // counts of 2 and 1.
    page->restoreContainerIds(guideLinesId, layersId);
    QCOMPARE(page->guideLines()->id(), guideLinesId);
    QCOMPARE(page->layers()->id(), layersId);
    QCOMPARE(page->layers()->layerAt(0)->id(), layersId + 1);
    page->layers()->createObject(0)->setName(QStringLiteral("Rohre"));
    static_cast<PvGuideLine *>(page->guideLines()->createObject(0))->setPosition(QPointF(7, 8));
    const QString before = describe(document);
    const int pageId = page->id();

    document.ensureUndoManager()->push(page->deleteCommand());
    // The ids must be free once the page is gone, as the rebuilt containers could not take them
    // otherwise.
    QVERIFY(!PvRegisteredObject::object(guideLinesId));
    QVERIFY(!PvRegisteredObject::object(layersId));
    document.undo();
    // The old pointer is invalid after the deletion, so the rebuilt page is fetched by position.
    page = firstPage(document);
    QCOMPARE(page->id(), pageId);
    QCOMPARE(page->guideLines()->id(), guideLinesId);
    QCOMPARE(page->layers()->id(), layersId);
    QCOMPARE(page->guideLines()->count(), 1);
    QCOMPARE(page->guideLines()->lineAt(0)->position(), QPointF(7, 8));
    QCOMPARE(page->layers()->count(), 2);
    QCOMPARE(page->layers()->layerAt(1)->name(), QStringLiteral("Rohre"));
    QCOMPARE(describe(document), before);

    // An id held by another object is not taken.
    PvPage *second = document.pageAt(1);
    // The second page asks for the ids the first page is using. It has to keep its own, and the
    // first page must not lose the ids it holds.
    const int secondLines = second->guideLines()->id();
    second->restoreContainerIds(page->guideLines()->id(), page->layers()->id());
    QCOMPARE(second->guideLines()->id(), secondLines);
    QCOMPARE(page->guideLines()->id(), guideLinesId);
}

void TestObjectCommands::orderCommandKeepsCurrentPage()
{
    PvDocument document;
    fill(document);
    // Makes a third page, so that order 0, 1, 2 can become 2, 1, 0 with the current page in the
    // middle. Reordering moves the pages without rebuilding them, so the pointer kept below stays
    // valid.
    document.createObject(0);
    PvPage *current = document.pageAt(1);
    document.setCurrentIndex(1);
    auto *command = document.pagesOrderCommand();
    command->setOrder({document.objectAt(2), document.objectAt(1), document.objectAt(0)});
    document.ensureUndoManager()->push(command, true);
    QCOMPARE(document.currentPage(), current);
    document.undo();
    QCOMPARE(document.pageAt(1), current);
    QCOMPARE(document.currentPage(), current);
}

// The items of a deleted page come back after their layers, on the layers they were on.
void TestObjectCommands::pageDeleteRestoresItems()
{
    PvDocument document;
    fill(document);
    PvPage *page = firstPage(document);
    QList<int> ids;
    for (int l = 0; l < 3; ++l) {
        auto *item = new DeletableItem;
        // The scene owns the item from here on, so the test does not delete it.
        page->scene()->addItem(item);
        // Items 0, 1 and 2 go on layers 2, 1 and 0. Because this reverses the creation order, an
        // undo that filled the layers from the front would put the outer two on the wrong ones.
        item->setLayerIndex(2 - l);
        item->setPos(10 * l, 20 * l);
        ids << item->id();
    }
    const QString before = describe(document);
    const int pageId = page->id();
    document.ensureUndoManager()->push(page->deleteCommand());
    QVERIFY(!PvRegisteredObject::object(pageId));
    QVERIFY(!PvItem::itemById(ids.first()));

    document.undo();
    QCOMPARE(describe(document), before);
    page = firstPage(document);
    QCOMPARE(page->id(), pageId);
    QCOMPARE(page->itemCount(), 3);
    for (int l = 0; l < 3; ++l) {
        // The items are new objects after the undo, so they are looked up by their recorded ids.
        // For l = 1 the item must be on layer 1 at (10, 20).
        PvItem *item = PvItem::itemById(ids.at(l));
        QVERIFY(item);
        QCOMPARE(item->page(), page);
        QCOMPARE(item->layer(), page->layers()->layerAt(2 - l));
        QCOMPARE(item->pos(), QPointF(10 * l, 20 * l));
    }
    // The deletion has to work again on the rebuilt page and items, not just on the original
    // objects.
    document.redo();
    QCOMPARE(document.count(), 1);
}

// Regression: the page came back with its guide lines shown although they had been hidden.
void TestObjectCommands::pageDeleteRestoresHiddenGuideLines()
{
    PvDocument document;
    fill(document);
    // Hidden before the command is made, so the flag is part of the state the deletion has to
    // remember.
    firstPage(document)->guideLines()->setVisible(false);
    const QString before = describe(document);
    document.ensureUndoManager()->push(firstPage(document)->deleteCommand());
    document.undo();
    QVERIFY(!firstPage(document)->guideLines()->isVisible());
    QCOMPARE(describe(document), before);
    // Deletes and rebuilds the page a second time, which shows that the hidden state outlasts the
    // first undo.
    document.redo();
    document.undo();
    QVERIFY(!firstPage(document)->guideLines()->isVisible());
}

// The test class is declared in a .cpp file, so the moc output has to be included below it;
// without that the meta-object code would be missing at link time.
PV_TEST_MAIN(TestObjectCommands)
#include "tst_objectcommands.moc"
