/*
 * Tests how PvViewEdit acts on a document and reports to the main window: tool switches, cursors,
 * mouse drags, and layer and page commands. Typically a test shows a document's first page, adds
 * test items through a shared helper, calls the view and then compares signal counts, undo texts
 * and state. Layer and page changes pass from the view to the document's undo stack, and some are
 * followed back through undo. Where a document is used, it is created before the view and so
 * outlives it.
 */
#include "PvTest.h"

#include "PvBoxCloser.h"
#include "PvCommand.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvIcons.h"
#include "PvItemGroup.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvPagesOrderCommand.h"
#include "PvSendMouse.h"
#include "PvTestItem.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QUndoStack>

namespace {

// A selectable plain item of the given kind on the page's current layer.
PvTestItem *addItem(PvPage *page, const QRectF &rect = QRectF(0, 0, 100, 50), int kind = 0)
{
    // The kind is assigned in a derived class because it is a member of the item and not an
    // argument of its constructor.
    struct KindItem : PvTestItem
    {
        KindItem(const QRectF &rect, int kind) : PvTestItem(rect)
        {
            // Kind 0 leaves the item with the kind that PvTestItem gives itself.
            if (kind)
                m_kind = kind;
        }
    };
    auto *item = new KindItem(rect, kind);
    item->setFlag(QGraphicsItem::ItemIsSelectable, true);
    page->scene()->addItem(item);
    return item;
}

int undoSteps(const PvDocument &document)
{
    const PvUndoManager *manager = document.undoManager();
    // A missing manager or stack counts as no steps, so the helper can also be used before
    // anything has been recorded.
    return manager && manager->stack() ? manager->stack()->count() : 0;
}

} // namespace

using PvTest::BoxCloser;
using PvTest::sendMouse;

class TestViewEdit : public QObject
{
    Q_OBJECT
private slots:
    void toolSwitching_data();
    void toolSwitching();
    void textToolClearsTheFixedSize();
    void requestsOfTheStateShownEmitNothing();
    void cursorTable_data();
    void cursorTable();
    void hoverShowsTheToolCursor();
    void dragKeepsTheButtonState();
    void changesArePolledButNotDuringADrag();
    void lockedLayerIsRefused();
    void layerDeleteRestacksTheLayersAfterIt();
    void layerAddAndCurrentLayer();
    void pageCommands();
    void clearPageEmptiesTheDocument();
    void editRightsAreTakenAgain();
    void metatypesAreRegistered();
};

void TestViewEdit::toolSwitching_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<int>("brushStyle");
    QTest::addColumn<int>("penAfter");
    QTest::addColumn<int>("penSignals");
    QTest::addColumn<bool>("selectionKept");

    const int noLine = PvPen::NoLine;
    const int solid = PvPen::SolidLine;
    const int noFill = PvBrush::NoFill;
    const int filled = PvBrush::SolidFill;
    // A shape must have something to show. NoLine together with NoFill is turned into a solid line
    // with one penChanged; with a solid fill, as in the next row, the pen stays as it is and
    // nothing is announced.
    QTest::newRow("line tool gives the no-line pen a line")
        << int(Pv::ToolTransform) << int(Pv::ToolLine) << noLine << noFill << solid << 1 << false;
    QTest::newRow("rectangle with a fill keeps no line")
        << int(Pv::ToolTransform) << int(Pv::ToolRect) << noLine << filled << noLine << 0 << false;
    QTest::newRow("rectangle with neither line nor fill")
        << int(Pv::ToolTransform) << int(Pv::ToolEllipse) << noLine << noFill << solid << 1 << false;
    // What happens to the selection depends on both tools: leaving text editing for a drawing tool
    // keeps it, leaving the node tool for one drops it.
    QTest::newRow("from text editing the selection stays")
        << int(Pv::ToolEdit) << int(Pv::ToolCurve) << solid << noFill << solid << 0 << true;
    QTest::newRow("from the node tool it goes")
        << int(Pv::ToolNode) << int(Pv::ToolRect) << solid << noFill << solid << 0 << false;
    QTest::newRow("zoom keeps it") << int(Pv::ToolTransform) << int(Pv::ToolZoom) << solid << noFill << solid << 0 << true;
    QTest::newRow("pipette drops it")
        << int(Pv::ToolTransform) << int(Pv::ToolPipette) << solid << noFill << solid << 0 << false;
}

void TestViewEdit::toolSwitching()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, penStyle);
    QFETCH(int, brushStyle);
    QFETCH(int, penAfter);
    QFETCH(int, penSignals);
    QFETCH(bool, selectionKept);

    PvDocument document;
    PvViewEdit view;
    view.setPage(document.pageAt(0));
    // The starting tool is set before the item is selected, because a tool change can itself drop
    // the selection.
    view.setTool(Pv::ToolState(from));
    PvTestItem *item = addItem(document.pageAt(0));
    item->setSelected(true);
    QCOMPARE(view.selectedItems().size(), 1);
    PvPen pen = view.currentPen();
    pen.style = PvPen::PenStyle(penStyle);
    view.setCurrentPen(pen);
    PvBrush brush = view.currentBrush();
    brush.style = PvBrush::BrushStyle(brushStyle);
    view.setCurrentBrush(brush);

    const int sequence = PvCommand::macroCounter;
    // The spy is created after the pen and brush have been prepared, so it counts only what the
    // tool change emits.
    QSignalSpy penChanged(&view, &PvViewEdit::penChanged);
    view.setTool(Pv::ToolState(to));
    QCOMPARE(int(view.tool()), to);
    QCOMPARE(penChanged.count(), penSignals);
    QCOMPARE(int(view.currentPen().style), penAfter);
    QCOMPARE(view.selectedItems().size(), selectionKept ? 1 : 0);
    // No command after a tool change merges with one before it.
    QVERIFY(PvCommand::macroCounter > sequence);
    // The tool change must not leave this view behind as the current one, or later item changes
    // would go to its document.
    QCOMPARE(PvView::currentView(), nullptr);
}

void TestViewEdit::textToolClearsTheFixedSize()
{
    PvDocument document;
    PvViewEdit view;
    view.setPage(document.pageAt(0));
    // The fixed size is set before the spy exists, so the one fontChanged counted comes from
    // choosing the text tool, which puts it back to 0.
    PvFont font = view.currentFont();
    font.fixedSize = 1;
    view.setCurrentFont(font);
    QSignalSpy fontChanged(&view, &PvViewEdit::fontChanged);
    view.setTool(Pv::ToolText);
    QCOMPARE(int(view.currentFont().fixedSize), 0);
    QCOMPARE(fontChanged.count(), 1);
}

void TestViewEdit::requestsOfTheStateShownEmitNothing()
{
    PvDocument document;
    PvViewEdit view;
    view.setPage(document.pageAt(0));
    QSignalSpy tool(&view, &PvViewEdit::toolChanged);
    QSignalSpy style(&view, &PvViewEdit::styleChanged);
    QSignalSpy geometry(&view, &PvViewEdit::geometryChanged);
    // These are the states a new view starts with, so asking for them again must stay silent.
    // Otherwise a main window that answers by setting its controls could start a loop.
    view.requestTool(Pv::ToolTransform);
    view.setStyleState(Pv::StylePen);
    view.requestGeometryState(Pv::GeometryPosSize);
    // Counts cannot be negative, so a sum of 0 means that none of the three signals was sent.
    QCOMPARE(tool.count() + style.count() + geometry.count(), 0);

    view.requestTool(Pv::ToolNode);
    // Despite its name, this call only sends a request too: styleState() still returns the old
    // value below.
    view.setStyleState(Pv::StyleFont);
    view.requestGeometryState(Pv::GeometryNodes);
    QCOMPARE(tool.count(), 1);
    QCOMPARE(tool.first().first().value<Pv::ToolState>(), Pv::ToolNode);
    QCOMPARE(style.count(), 1);
    QCOMPARE(geometry.count(), 1);
    // The main window answers; the view changes nothing by itself.
    QCOMPARE(view.tool(), Pv::ToolTransform);
    QCOMPARE(view.styleState(), Pv::StylePen);
    QCOMPARE(view.geometryState(), Pv::GeometryPosSize);
}

void TestViewEdit::cursorTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::newRow("arrow") << int(PvViewEdit::ArrowCursor) << QStringLiteral("arrow") << QPoint(0, 0);
    QTest::newRow("vertical size") << int(PvViewEdit::SizeVertCursor) << QStringLiteral("sizeVert") << QPoint(5, 12);
    QTest::newRow("shear") << int(PvViewEdit::ShearDiag67Cursor) << QStringLiteral("shearDiag67") << QPoint(10, 8);
    QTest::newRow("text editing") << int(PvViewEdit::EditCursor) << QStringLiteral("edit") << QPoint(4, 8);
    QTest::newRow("rotate") << int(PvViewEdit::RotateCursor) << QStringLiteral("rotate") << QPoint(15, 15);
    QTest::newRow("pipette") << int(PvViewEdit::FontSetCursor) << QStringLiteral("fontSet") << QPoint(1, 30);
}

void TestViewEdit::cursorTable()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QPoint, hotSpot);
    PvViewEdit view;
    const QCursor &cursor = view.cursorAt(PvViewEdit::CursorIndex(index));
    QCOMPARE(cursor.hotSpot(), hotSpot);
    // The pictures are compared as images because two pixmaps loaded separately can have the same
    // content without being the same object.
    QCOMPARE(cursor.pixmap().toImage(), Pv::cursorPixmap(name).toImage());
    // Every picture of the table is compiled in.
    for (int i = 0; i < PvViewEdit::CursorCount; ++i)
        QVERIFY2(!view.cursorAt(PvViewEdit::CursorIndex(i)).pixmap().isNull(), qPrintable(QString::number(i)));
    // A full resource path is accepted as well as a bare name, and an unknown name gives a null
    // pixmap instead of failing.
    QCOMPARE(Pv::cursorPixmap(QStringLiteral(":/cursor/zoom.png")).size(), QSize(32, 32));
    QVERIFY(Pv::cursorPixmap(QStringLiteral("noSuchCursor")).isNull());
}

void TestViewEdit::hoverShowsTheToolCursor()
{
    PvDocument document;
    PvViewEdit view;
    view.resize(400, 300);
    view.setPage(document.pageAt(0));
    view.setTool(Pv::ToolZoom);
    // shownCursor() points into the view's own cursor table, so comparing addresses is enough to
    // tell which entry is shown.
    QCOMPARE(view.shownCursor(), &view.cursorAt(PvViewEdit::ZoomCursor));
    // Copies of a cursor share their pixmap, so equal cache keys show that the viewport received
    // this very entry and not just one that looks like it.
    QCOMPARE(view.viewport()->cursor().pixmap().cacheKey(),
             view.cursorAt(PvViewEdit::ZoomCursor).pixmap().cacheKey());
    // The same cursor again is not set twice; a refresh sets it afresh.
    view.setViewCursor(&view.cursorAt(PvViewEdit::ZoomCursor));
    view.refreshCursorState();
    QCOMPARE(view.shownCursor(), &view.cursorAt(PvViewEdit::ZoomCursor));
}

void TestViewEdit::dragKeepsTheButtonState()
{
    PvDocument document;
    PvViewEdit view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setPage(document.pageAt(0));
    QWidget *viewport = view.viewport();

    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(50, 60), Qt::LeftButton, Qt::ShiftModifier);
    QVERIFY(view.isButtonDown());
    QCOMPARE(view.pressPos(), QPoint(50, 60));
    QVERIFY(view.testStateFlag(PvView::ShiftDown));
    // A press alone is not a move yet; only the next event, 30 pixels further on, sets the flag.
    QVERIFY(!view.testStateFlag(PvView::MouseMoved));
    sendMouse(viewport, QEvent::MouseMove, QPoint(80, 90), Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(view.testStateFlag(PvView::MouseMoved));
    // The modifier flags follow the latest mouse event, not the press: Ctrl replaces Shift in the
    // middle of the drag.
    QVERIFY(view.testStateFlag(PvView::CtrlDown));
    QVERIFY(!view.testStateFlag(PvView::ShiftDown));
    sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(80, 90), Qt::NoButton);
    // The release clears the button, the modifiers and the moved flag together, so nothing carries
    // over into the next drag.
    QVERIFY(!view.isButtonDown());
    QVERIFY(!view.testStateFlag(PvView::CtrlDown));
    QVERIFY(!view.testStateFlag(PvView::MouseMoved));
}

void TestViewEdit::changesArePolledButNotDuringADrag()
{
    PvDocument document;
    PvViewEdit view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setPage(document.pageAt(0));
    QSignalSpy changed(&view, &PvViewEdit::changed);
    QSignalSpy modified(&view, &PvViewEdit::modified);

    sendMouse(view.viewport(), QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    view.documentModified();
    view.documentModified();
    // modified is sent immediately, even during a drag, but only for the first change.
    QCOMPARE(modified.count(), 1);
    // qWait keeps the event loop running, so a poll could fire here; the button held down is what
    // keeps changed back.
    QTest::qWait(1200);
    QCOMPARE(changed.count(), 0);
    sendMouse(view.viewport(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::NoButton);
    // The changes made during the drag are not lost but announced after the release. The long
    // limit only guards against a slow machine, as the macro returns as soon as the count is
    // right.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 30000);
    // Two changes within one poll are announced once, and nothing without a change.
    QTest::qWait(1100);
    QCOMPARE(changed.count(), 1);
}

void TestViewEdit::lockedLayerIsRefused()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    // With no page there is no layer that could refuse, so the answer is yes.
    QVERIFY(view.isCurrentLayerEditable(true)); // no page
    view.setPage(page);
    PvLayer *layer = page->layers()->currentLayer();
    QVERIFY(view.isCurrentLayerEditable(true));

    layer->setName(QStringLiteral("Rohre"));
    layer->setLocked(true);
    // With false the refusal is silent. No closer is set up here, so a message box would stop the
    // test.
    QVERIFY(!view.isCurrentLayerEditable(false));
    {
        // The closer has to exist before the call, because the message box blocks until it is
        // closed. It keeps the title and text, joined by a bar, for the comparison.
        BoxCloser closer(QStringLiteral("Fehler"));
        QVERIFY(!view.isCurrentLayerEditable(true));
        QCOMPARE(closer.shown, QStringLiteral("Fehler|<p>Ebene 'Rohre' ist gesperrt!</p>"));
    }
    layer->setLocked(false);
    // A layer that is hidden but not locked is refused as well, with the same message.
    layer->setVisible(false);
    {
        BoxCloser closer(QStringLiteral("Fehler"));
        QVERIFY(!view.isCurrentLayerEditable(true));
        QCOMPARE(closer.shown, QStringLiteral("Fehler|<p>Ebene 'Rohre' ist gesperrt!</p>"));
    }
}

// Regression: deleting a layer left the items of the layers after it with the z values of their
// old layer index, so they and the items added to those layers later stacked wrongly.
void TestViewEdit::layerDeleteRestacksTheLayersAfterIt()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvLayers *layers = page->layers();
    // Together with the layer the page starts with, this one gets index 1 and the next one index
    // 2.
    auto *doomed = static_cast<PvLayer *>(layers->createObject(0));
    layers->createObject(0);
    PvViewEdit view;
    view.setPage(page);
    PvTestItem *onDoomed = addItem(page);
    onDoomed->setLayerIndex(1);
    PvTestItem *above = addItem(page);
    // The item's own z value is set first; setLayerIndex then combines it with the layer's index
    // into the value checked below.
    above->setZValue(5.0);
    above->setLayerIndex(2);
    QCOMPARE(above->zValue(), PvItem::layerZValue(2, 5.0));

    QSignalSpy undoRedo(&document, &PvDocument::undoRedoChanged);
    view.layerDelete(doomed);
    QCOMPARE(layers->count(), 2);
    // The item on the deleted layer is asked for its delete command once, so its removal is part
    // of the same undo step.
    QCOMPARE(onDoomed->deleteCommands, 1);
    QCOMPARE(above->layerIndex(), 1);
    QCOMPARE(above->zValue(), PvItem::layerZValue(1, 5.0));
    QCOMPARE(document.undoText(), QStringLiteral("Ebene löschen"));
    // Deleting the layer, removing its items and restacking the others are announced as one
    // change, and the single undo below takes all of it back.
    QCOMPARE(undoRedo.count(), 1);
    QVERIFY(document.isModified());

    document.undo();
    QCOMPARE(layers->count(), 3);
    QCOMPARE(above->layerIndex(), 2);
    QCOMPARE(above->zValue(), PvItem::layerZValue(2, 5.0));

    // Not while a text is being typed.
    PvTestItem *text = addItem(page, QRectF(0, 0, 10, 10), PvItem::TextKind);
    view.setItemInProgress(text);
    // With a text item in progress the call does nothing, and the layer count stays at 3.
    view.layerDelete(layers->layerAt(1));
    QCOMPARE(layers->count(), 3);
    view.setItemInProgress(nullptr);
}

void TestViewEdit::layerAddAndCurrentLayer()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    view.setPage(page);
    auto *layer = static_cast<PvLayer *>(page->layers()->createObject(0));
    // createObject has already put the layer into the page; layerAdd records it for undo and marks
    // the document as modified. The spy starts in between, so it counts only the latter.
    QSignalSpy undoRedo(&document, &PvDocument::undoRedoChanged);
    view.layerAdd(layer);
    QCOMPARE(document.undoText(), QStringLiteral("Ebene anfügen"));
    QCOMPARE(undoRedo.count(), 1);
    QVERIFY(document.isModified());

    // Switching the layer closes open groups and drops the selection; the index is clamped.
    auto *group = new PvItemGroup;
    page->scene()->addItem(group);
    PvTestItem *item = addItem(page);
    item->setSelected(true);
    view.setOpenGroup(group);
    // The page has two layers, so index 7 ends at 1.
    view.setCurrentLayer(7);
    QCOMPARE(page->layers()->currentIndex(), 1);
    QCOMPARE(view.openGroup(), nullptr);
    QVERIFY(view.selectedItems().isEmpty());
}

void TestViewEdit::pageCommands()
{
    PvDocument document;
    PvViewEdit view;
    view.setPage(document.pageAt(0));
    // One page: neither deleted nor reordered.
    view.pageDelete();
    view.pushPagesOrderCommand(document.pagesOrderCommand());
    QCOMPARE(document.count(), 1);
    // Neither call may leave an undo step, or the user could undo something that never happened.
    QCOMPARE(undoSteps(document), 0);

    auto *second = static_cast<PvPage *>(document.createObject(0));
    view.pageAdd(second);
    // pageAdd also shows the new page, which makes it the one that the next pageDelete removes.
    QCOMPARE(view.page(), second);
    QCOMPARE(document.undoText(), QStringLiteral("Seite anfügen"));
    QVERIFY(document.isModified());

    view.pageDelete();
    QCOMPARE(document.count(), 1);
    // After the deletion the view must show a page that still exists.
    QCOMPARE(view.page(), document.pageAt(0));
    // Adding and deleting are two separate steps, so a single undo brings back only the deleted
    // page.
    QCOMPARE(undoSteps(document), 2);
    document.undo();
    QCOMPARE(document.count(), 2);
}

void TestViewEdit::clearPageEmptiesTheDocument()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    // The settings start without any snapping, so the grid bit found at the end must have been set
    // by clearing the page.
    page->settings().snapPoints = 0;
    PvViewEdit view;
    view.resize(400, 300);
    view.setPage(page);
    PvViewEdit other;
    other.setPage(page);
    PvTestItem *item = addItem(page);
    item->setSelected(true);
    // The second view refers to the item both through the scene's selection and through its node,
    // and both have to go although clearPage is called on the first view.
    other.setCurrentNode(item, 0);
    view.setTool(Pv::ToolNode);
    // The document is marked as modified first, so the unmodified state afterwards is a result of
    // clearing.
    view.documentModified();
    view.clearPage();
    // clearPage keeps the page object and its scene and empties them, so pointers to the page stay
    // valid.
    QVERIFY(page->scene()->items().isEmpty());
    QVERIFY(view.selectedItems().isEmpty());
    // A second view of the page keeps no pointer to the items that went.
    QVERIFY(other.selectedItems().isEmpty());
    QCOMPARE(other.nodeItem(), nullptr);
    QVERIFY(!document.isModified());
    QCOMPARE(page->settings().snapPoints & SnapGrid, int(SnapGrid));
    QCOMPARE(view.tool(), Pv::ToolTransform);
    QVERIFY(view.dpi() > 0.0);
}

void TestViewEdit::editRightsAreTakenAgain()
{
    PvDocument document;
    PvViewEdit view;
    view.setPage(document.pageAt(0));
    PvTestItem *item = addItem(document.pageAt(0));
    item->setSelected(true);
    view.setTool(Pv::ToolNode);
    QCOMPARE(view.selectedItems().size(), 1);

    // The document turns read-only (here: a file it does not hold open).
    document.setFileName(QStringLiteral("/nowhere/read-only.plv"));
    // The spy starts after the file name has changed, so the one signal counted comes from
    // updateEditable.
    QSignalSpy selection(&view, &PvViewEdit::selectionChanged);
    // The rights were taken when the page was shown; this call takes them again. Losing them also
    // clears the selected flag of the items, not just the view's list.
    view.updateEditable();
    QVERIFY(!view.isEditable());
    QVERIFY(!item->isSelected());
    QVERIFY(view.selectedItems().isEmpty());
    QCOMPARE(selection.count(), 1);
    view.setTool(Pv::ToolNode);
    QCOMPARE(view.tool(), Pv::ToolTransform);
}

void TestViewEdit::metatypesAreRegistered()
{
    // The queued connections to the main window carry the tool and style states.
    PvViewEdit view;
    // The types are looked up by name at run time, as a queued connection does. Without
    // registration Qt cannot copy the arguments and the slot is not called.
    QVERIFY(QMetaType::type("Pv::ToolState") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("Pv::StyleState") != QMetaType::UnknownType);
}

PV_TEST_MAIN(TestViewEdit)
#include "tst_viewedit.moc"
