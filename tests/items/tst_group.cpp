#include "PvTest.h"

#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemCommand.h"
#include "PvItemCreateCommand.h"
#include "PvItemGroup.h"
#include "PvItemShape.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvProductContent.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "PvXmlFixture.h"
#include "PvXmlKeywords.h"

#include <QPainter>
#include <QtMath>
#include <QUndoStack>

#include <cmath>
#include <memory>

namespace {

// A shape of the tests: a rectangle, a circle or an open polyline around a rectangle, with a
// real create command, so that deleting a group and undoing it brings its members back.
class TestShape : public PvItemShape
{
public:
    // The values start at 0, so the isClosed data rows can store a form as an int and use -1 for
    // no shape.
    enum Form { Rect, Circle, OpenLine };

    // The create command passes a recorded id so that a re-created shape is found under its old
    // number. Callers that pass 0 are making a new shape.
    explicit TestShape(const QRectF &rect, Form form = Rect, int id = 0)
        : PvItemShape(id)
        , m_rect(rect)
        , m_form(form)
    {
        m_kind = form == Circle ? EllipseKind : form == Rect ? RoundRectKind : PolygonKind;
        setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
        // An open polyline encloses no area, so it keeps the brush of the base class.
        if (form != OpenLine)
            setBrush(PvBrush(QColor(Qt::yellow)));
    }

    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rect)
    {
        // Qt requires this call before boundingRect() changes. Without it the scene index keeps
        // the old rectangle and leaves stale areas when it repaints or looks up items.
        prepareGeometryChange();
        m_rect = rect;
    }
    Form form() const { return m_form; }

    // The copy is built without an id, so it does not take over the one of its source. What the
    // base class holds comes across in copyFrom().
    PvItem *clone(PvItem *parentItem) const override
    {
        auto *copy = new TestShape(m_rect, m_form);
        copy->copyFrom(this, parentItem);
        return copy;
    }
    void writeContent(PvXmlStreamWriter &writer) const override
    {
        PvItemShape::writeContent(writer);
        // Only the size is written, not the rectangle's top left corner. A shape whose rectangle
        // starts away from (0, 0) therefore does not read back the same; the tests that write
        // shapes use rectangles starting at the origin.
        writer.writeSizeElement(PvXmlKeywords::Size, m_rect.size());
    }
    bool readElement(PvXmlStreamReader &reader) override
    {
        // The size is the one element this class adds. Any other element goes to the base class,
        // whose result tells the reader whether it was known.
        if (reader.token() != PvXmlKeywords::Size)
            return PvItemShape::readElement(reader);
        prepareGeometryChange();
        m_rect = QRectF(QPointF(0, 0), reader.readSize());
        return true;
    }
    QString tagName() const override
    {
        // The first two names match the elements that initTestCase() registers creators for. No
        // creator is registered here for a polyline, so the tests write and read only rectangles
        // and ellipses.
        return m_form == Circle ? QStringLiteral("ellipse") : m_form == Rect ? QStringLiteral("rectangle")
                                                                             : QStringLiteral("polyline");
    }
    QString displayName() const override { return QStringLiteral("Form"); }
    // A shape made by readShape() starts with an empty rectangle and is invalid until its size
    // element has been read.
    bool isValid() const override { return !m_rect.isEmpty(); }
    void pushDeleteCommand() override;
    void pushCreateCommand() override;
    QRectF geometryRect() const override { return m_rect; }
    QPainterPath geometryPath() const override
    {
        QPainterPath path;
        if (m_form == Circle) {
            path.addEllipse(m_rect);
        } else if (m_form == Rect) {
            path.addRect(m_rect);
        } else {
            // Runs along the top, down the right side and back along the bottom. The left side
            // stays open, which is what isClosed() reports for this form.
            path.moveTo(m_rect.topLeft());
            path.lineTo(m_rect.topRight());
            path.lineTo(m_rect.bottomRight());
            path.lineTo(m_rect.bottomLeft());
        }
        return path;
    }
    bool isClosed() const override { return m_form != OpenLine; }
    QRectF boundingRect() const override
    {
        QRectF rect = m_rect;
        // The pen is centred on the outline, so half its width lies outside. With the default
        // width of 1.0 the bounds grow by 0.5; without this the outer half of the line would be
        // cut off or left behind on repaint.
        adjustBoundingRect(rect, pen().width / 2);
        return rect;
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        if (!isPaintable())
            return;
        beginPaint(painter);
        paintPath(painter, geometryPath(), true, true);
        endPaint(painter);
    }

private:
    QRectF m_rect;
    Form m_form;
};

// Keeps copies of what a shape needs to be built again, because the shape itself is gone once a
// deletion has run. The values are those at the time the command is made, so later changes to the
// shape are not in it.
class TestShapeCommand : public PvItemCreateCommand
{
public:
    TestShapeCommand(bool deleting, TestShape *shape)
        : PvItemCreateCommand(deleting, shape)
        , m_rect(shape->rect())
        , m_form(shape->form())
        , m_pen(shape->pen())
        , m_brush(shape->brush())
    {
    }
    PvItem *setCreated(PvItem *item) override
    {
        // A null item means that the shape has to be built here. The recorded id goes into the
        // constructor, so PvItem::itemById() finds the new object under the old number, although
        // its address differs.
        if (!item)
            item = new TestShape(m_rect, m_form, itemId());
        item->setPen(m_pen);
        item->setBrush(m_brush);
        // The base class is called last, on an item that already has its pen and brush.
        return PvItemCreateCommand::setCreated(item);
    }

private:
    QRectF m_rect;
    TestShape::Form m_form;
    PvPen m_pen;
    PvBrush m_brush;
};

// Defined after the class because it needs the complete TestShapeCommand, which in turn needs the
// complete TestShape.
void TestShape::pushDeleteCommand()
{
    pushCommand(new TestShapeCommand(true, this));
}

void TestShape::pushCreateCommand()
{
    pushCommand(new TestShapeCommand(false, this));
}

// An item creator takes nothing but the reader, so the form cannot be an argument. It is passed as
// a type with a constant value instead, which gives one plain function per form to register.
template <class Form>
PvItem *readShape(PvXmlStreamReader &reader)
{
    auto *shape = new TestShape(QRectF(), Form::value);
    shape->readElements(reader);
    return shape;
}

// Tag types for readShape(): readShape<RectForm> makes rectangles and readShape<CircleForm> makes
// circles.
struct RectForm { static constexpr TestShape::Form value = TestShape::Rect; };
struct CircleForm { static constexpr TestShape::Form value = TestShape::Circle; };

// A text stand-in: its width follows its font size, and its font command is built with the new
// font and exchanges it on every undo and redo.
class TestText : public TestShape
{
public:
    // The font size is a tenth of the width, the inverse of setFont(). A width of 100 gives a
    // pixel size of 10, and setting that font again gives 100.
    explicit TestText(int width) : TestShape(QRectF(0, 0, width, 20)) { m_font.pixelSize = width / 10.0f; }
    PvFont font() const override { return m_font; }
    void setFont(const PvFont &font) override
    {
        m_font = font;
        // Goes through setRect() so that the scene is told of the new bounds. A pixel size of 30
        // makes the text 300 wide.
        setRect(QRectF(0, 0, font.pixelSize * 10.0, 20));
    }
    bool hasFont() const override { return true; }
    bool supportsFont() const override { return true; }
    void pushFontCommand(const PvFont &font) override;

private:
    PvFont m_font;
};

// One slot is enough for both directions: m_font holds whichever font the item does not have at
// the moment. The command is therefore right only if undo and redo alternate, as they do on an
// undo stack.
class TestFontCommand : public PvItemCommand
{
public:
    TestFontCommand(PvItem *item, const PvFont &font) : PvItemCommand(item), m_font(font) {}
    void restore() override
    {
        // The item is asked for at each run and not kept as a pointer. If there is none, the
        // stored font is left as it is.
        if (PvItem *item = this->item()) {
            // Read before setFont() overwrites it. With 10 on the item and 30 stored, one run
            // leaves 30 on the item and 10 stored, and the next run swaps them back.
            const PvFont old = item->font();
            item->setFont(m_font);
            m_font = old;
        }
    }

private:
    PvFont m_font;
};

void TestText::pushFontCommand(const PvFont &font)
{
    pushCommand(new TestFontCommand(this, font));
}

// The scene outline of an item, as four corners of its geometric rectangle.
QPolygonF scenePolygon(const PvItem *item)
{
    return item->sceneGeometryPolygon();
}

// Compares corner by corner in order, so the same rectangle started at another corner counts as
// different. That also catches an item that was turned or mirrored onto itself.
bool samePolygon(const QPolygonF &a, const QPolygonF &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        // Mapping through a group and back leaves rounding errors, hence a tolerance instead of an
        // exact comparison.
        if (std::fabs(a[i].x() - b[i].x()) > 1e-6 || std::fabs(a[i].y() - b[i].y()) > 1e-6)
            return false;
    }
    return true;
}

// Sets everything the item base owns beside its place, tagged so that two items differ.
void setBaseData(PvItem *item, const QString &tag)
{
    item->setName(QStringLiteral("Pumpe ") + tag);
    item->setInfo(QStringLiteral("Förderhöhe 12 m, ") + tag);
    item->setLibraryFlags(PvItem::LibraryElement | PvItem::ShowDescription);
    auto *content = new PvProductContent;
    content->appendPropertyRange({QStringLiteral("Druck ") + tag, 0.5, 16.25});
    content->appendReference(QStringLiteral("P-4711-") + tag);
    content->setCategory(QStringLiteral("Kreiselpumpe"));
    item->appendContent(content);
    // A second content without data checks that an entry is kept for being there, not for holding
    // something. checkBaseData() expects two entries, the filled one first.
    auto *empty = new PvProductContent;
    item->appendContent(empty);
}

// The Qt Test macros return only from the function they stand in. A failure here is recorded for
// the running test, but the caller carries on after the call.
void checkBaseData(const PvItem *item, const QString &tag)
{
    QVERIFY(item);
    QCOMPARE(item->name(), QStringLiteral("Pumpe ") + tag);
    QCOMPARE(item->info(), QStringLiteral("Förderhöhe 12 m, ") + tag);
    QCOMPARE(item->libraryFlags(), int(PvItem::LibraryElement | PvItem::ShowDescription));
    QCOMPARE(item->contents().size(), 2);
    const PvProductContent *content = item->contents().first();
    QCOMPARE(content->propertyRanges().size(), 1);
    QCOMPARE(content->propertyRanges().first().property, QStringLiteral("Druck ") + tag);
    QCOMPARE(content->propertyRanges().first().minValue, 0.5);
    QCOMPARE(content->propertyRanges().first().maxValue, 16.25);
    QCOMPARE(content->references(), QStringList{QStringLiteral("P-4711-") + tag});
    QVERIFY(content->hasCategory());
    QCOMPARE(content->category(), QStringLiteral("Kreiselpumpe"));
    const PvProductContent *empty = item->contents().at(1);
    QVERIFY(empty->propertyRanges().isEmpty() && empty->references().isEmpty() && !empty->hasCategory());
}

} // namespace

// Every test runs on the first page of a real document, shown in a real edit view that is the
// current edit view, so that commands are pushed on the document's undo stack.
class TestGroup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase() and cleanupTestCase() once for the run, and init() and
    // cleanup() around every test function and every data row. A slot ending in _data supplies the
    // rows for the slot of the same name.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void groupAndUngroupKeepSceneGeometry();
    void ungroupingFoldsTheGroupsRotation();
    void undoingTurnAfterUngroupUndoTurnsChildrenBack();
    void hullSpansEmptyCorner();
    void styleIsMergedAndForwarded();
    void isClosed_data();
    void isClosed();
    void addedItemStacksOnGroupsLayer();
    void writeReadRoundTrip();
    void groupUndoRedoKeepsIdAndChildren();
    void ungroupInsideGroupUndoRebuildsInParent();
    void groupingUndoneOnOtherPageLeavesGroup();
    void deleteAndUndoOfGroup();
    void undoBringsItemBackWhole_data();
    void undoBringsItemBackWhole();
    void groupSelectedItems_data();
    void groupSelectedItems();
    void groupTakesTopmostZAndCurrentLayer();
    void pastedIntoGroupSnapsOriginToHandle();
    void groupForItemsClimbsSingleChildGroups();
    void cloneCopiesChildren();
    void fontChangeRefreshesOutlineOnUndoAndRedo();
    void enterAndLeaveGroup();
    void removeAllNeedsEditView();
    void addToGroupRefreshesBounds();
    void nestedRebuildTakesItsLayer();
    void groupingUndoneKeepsStackingOrder();
    void deletedMemberComesBackInItsPlace();
    void closingGroupLeavesItsPosition();
    void dissolvedInClosedGroupStaysOutOfReach();
    void nestedGroupDeletedAndBackKeepsEveryOutline();

private:
    TestShape *addShape(const QRectF &rect, const QPointF &pos, TestShape::Form form = TestShape::Rect);
    PvItemGroup *groupOf(const QList<PvItem *> &items);
    // Needs the undo manager, which init() creates before a test starts.
    QUndoStack *stack() const { return m_document->undoManager()->stack(); }

    // The members are declared in the order they depend on each other. Destruction runs backwards,
    // so the scope goes before the view and the view before the document, the same order that
    // cleanup() uses.
    std::unique_ptr<PvDocument> m_document;
    std::unique_ptr<PvViewEdit> m_view;
    // The edit view is current from init to cleanup.
    std::unique_ptr<PvCurrentViewScope> m_current;
    // Points to a page of m_document and is valid only between init() and cleanup().
    PvPage *m_page = nullptr;
};

void TestGroup::initTestCase()
{
    // The creators are static state of PvPage, shared by all documents in the process. The second
    // document in writeReadRoundTrip() uses them as well.
    PvPage::setItemCreator(PvXmlKeywords::Rectangle, readShape<RectForm>);
    PvPage::setItemCreator(PvXmlKeywords::Ellipse, readShape<CircleForm>);
}

void TestGroup::cleanupTestCase()
{
    // An empty creator takes the registration back, so nothing keeps pointing to the test's
    // functions.
    PvPage::setItemCreator(PvXmlKeywords::Rectangle, PvPage::ItemCreator());
    PvPage::setItemCreator(PvXmlKeywords::Ellipse, PvPage::ItemCreator());
}

void TestGroup::init()
{
    // Each step needs the one before: the page comes from the document, the view shows the page,
    // and the scope makes that view current. A fresh document also means that the undo stack
    // starts empty, and the tests count steps on that basis.
    m_document = std::make_unique<PvDocument>();
    m_page = m_document->pageAt(0);
    m_view = std::make_unique<PvViewEdit>();
    m_view->resize(800, 600);
    m_view->setPage(m_page);
    m_current = std::make_unique<PvCurrentViewScope>(m_view.get());
    m_document->ensureUndoManager();
}

void TestGroup::cleanup()
{
    // The scope refers to the view and the view to a page of the document, so they are released in
    // the reverse order of init().
    m_current.reset();
    m_view.reset();
    m_document.reset();
    m_page = nullptr;
}

// Places a shape directly, without a command. The undo stack is untouched, and the first grouping
// after it is step one. The scene owns the shape from addItem() on.
TestShape *TestGroup::addShape(const QRectF &rect, const QPointF &pos, TestShape::Form form)
{
    auto *shape = new TestShape(rect, form);
    shape->setPos(pos);
    m_page->scene()->addItem(shape);
    // Called after addItem(), since only then does the shape belong to a page with layers.
    shape->updateLayerState();
    return shape;
}

// Groups the items through the page, as the edit view's grouping does. The view's selection
// frame, which places the group, is that of the first item.
PvItemGroup *TestGroup::groupOf(const QList<PvItem *> &items)
{
    // The list must not be empty, as its first item is used below. Selection left over from an
    // earlier grouping has to go, because the page groups whatever is selected and a new group is
    // itself selected afterwards.
    m_view->clearSelection(false);
    m_page->scene()->clearSelection();
    m_view->selectItem(items.first());
    for (PvItem *item : items)
        item->setSelected(true);
    m_page->groupSelectedItems();
    // Null if no group was made, for example when the only selected item is already a group.
    return dynamic_cast<PvItemGroup *>(items.first()->parentItem());
}

void TestGroup::groupAndUngroupKeepSceneGeometry()
{
    TestShape *rect = addShape(QRectF(0, 0, 100, 50), QPointF(200, 100));
    TestShape *circle = addShape(QRectF(-20, -20, 40, 40), QPointF(400, 300), TestShape::Circle);
    // Outlines are compared in scene coordinates, since the items' own positions change when they
    // get a parent.
    const QPolygonF rectBefore = scenePolygon(rect);
    const QPolygonF circleBefore = scenePolygon(circle);

    // The view's selection frame places the group.
    QVERIFY(m_view->selectItem(rect));
    circle->setSelected(true);
    m_page->groupSelectedItems();
    auto *group = dynamic_cast<PvItemGroup *>(rect->parentItem());
    QVERIFY(group);
    QCOMPARE(circle->parentItem(), group);
    // The members stand in the order in which they were added to the page.
    QCOMPARE(group->items(), (QList<PvItem *>{rect, circle}));
    QCOMPARE(group->pos(), QPointF(200, 100));
    QVERIFY(group->isSelected());
    QVERIFY(!rect->isSelected());
    // In a closed group a click must reach the group, so its members lose the selectable flag.
    // They get it back below when the group is dissolved.
    QVERIFY(!rect->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    QVERIFY(samePolygon(scenePolygon(rect), rectBefore));
    QVERIFY(samePolygon(scenePolygon(circle), circleBefore));
    // Positions now count from the group.
    QCOMPARE(circle->mapToParent(QPointF(0, 0)), QPointF(200, 200));
    QCOMPARE(m_page->kindCount(PvItem::GroupKind), 1);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("Gruppe erzeugen"));

    // Noted now because dissolving destroys the group. After the next line the pointer must not be
    // used, and only a lookup by id can show that the group is gone.
    const int groupId = group->id();
    group->createUngroupCommand();
    QCOMPARE(PvItem::itemById(groupId), nullptr);
    QCOMPARE(rect->parentItem(), nullptr);
    QCOMPARE(circle->parentItem(), nullptr);
    QVERIFY(rect->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    QVERIFY(samePolygon(scenePolygon(rect), rectBefore));
    QVERIFY(samePolygon(scenePolygon(circle), circleBefore));
    QCOMPARE(m_page->kindCount(PvItem::GroupKind), 0);
    QCOMPARE(stack()->undoText(), QStringLiteral("Gruppe auflösen"));
}

void TestGroup::ungroupingFoldsTheGroupsRotation()
{
    TestShape *a = addShape(QRectF(0, 0, 100, 50), QPointF(200, 100));
    TestShape *b = addShape(QRectF(0, 0, 30, 30), QPointF(350, 180));
    PvItemGroup *group = groupOf({a, b});
    QVERIFY(group);
    // Set directly and not through a command, so no step records the turn. The undo below can
    // bring it back only if the ungroup command itself kept it.
    group->setTransform(QTransform().rotate(30));
    const QPolygonF aTurned = scenePolygon(a);
    const QPolygonF bTurned = scenePolygon(b);

    group->createUngroupCommand();
    for (const PvItem *child : {static_cast<PvItem *>(a), static_cast<PvItem *>(b)}) {
        QVERIFY(!child->parentItem());
        const QTransform t = child->transform();
        // For a pure rotation m11 is the cosine and m12 the sine of the angle, so atan2 gives back
        // the 30 degrees. With the group gone, each child has to carry the turn itself.
        QCOMPARE(qRadiansToDegrees(std::atan2(t.m12(), t.m11())), 30.0);
    }
    QVERIFY(samePolygon(scenePolygon(a), aTurned));
    QVERIFY(samePolygon(scenePolygon(b), bTurned));

    // Undo puts them back into a group turned as before.
    m_document->undo();
    // The rebuilt group is a new object, so it is reached through its child and not through the
    // old pointer.
    auto *rebuilt = dynamic_cast<PvItemGroup *>(a->parentItem());
    QVERIFY(rebuilt);
    QCOMPARE(rebuilt->transform(), QTransform().rotate(30));
    QVERIFY(samePolygon(scenePolygon(a), aTurned));
    // Inside the turned group the child is upright again.
    QVERIFY(std::fabs(a->transform().m12()) < 1e-9);
}

// Regression: a dissolved group came back unturned, so undoing the turn made before the
// ungrouping left the children turned.
void TestGroup::undoingTurnAfterUngroupUndoTurnsChildrenBack()
{
    TestShape *a = addShape(QRectF(0, 0, 100, 50), QPointF(200, 100));
    TestShape *b = addShape(QRectF(0, 0, 30, 30), QPointF(350, 180));
    const QPolygonF aBefore = scenePolygon(a);
    const QPolygonF bBefore = scenePolygon(b);
    PvItemGroup *group = groupOf({a, b});
    // A recorded change is bracketed by beginChange() and endChange(true), which pushes one step.
    // The turn thus lies below the ungrouping on the stack.
    group->beginChange();
    QVERIFY(group->applyTransform(QTransform().rotate(30)));
    group->endChange(true);
    QCOMPARE(stack()->undoText(), QStringLiteral("Transformation ändern"));
    group->createUngroupCommand();

    // The order matters: the turn was recorded for the first group object, and its undo has to act
    // on the one that this undo rebuilds.
    m_document->undo(); // the ungrouping
    m_document->undo(); // the turn
    QVERIFY(samePolygon(scenePolygon(a), aBefore));
    QVERIFY(samePolygon(scenePolygon(b), bBefore));
}

void TestGroup::hullSpansEmptyCorner()
{
    // An L of two bars: the hull covers the empty corner, the group is not hit there.
    TestShape *upright = addShape(QRectF(0, 0, 10, 100), QPointF(0, 0));
    TestShape *foot = addShape(QRectF(0, 0, 100, 10), QPointF(0, 90));
    PvItemGroup *group = groupOf({upright, foot});
    QVERIFY(group);
    // The hull's slanted edge runs from (10, 0) to (100, 90), which is y = x - 10. At x = 50 it
    // passes y = 40, so (50, 50) lies inside the hull although neither bar covers it. At x = 90 it
    // passes y = 80, so (90, 5) lies outside.
    const QPointF corner = group->mapFromScene(QPointF(50, 50));
    QVERIFY(group->outlinePath().contains(corner));
    QVERIFY(!group->outlinePath().contains(group->mapFromScene(QPointF(90, 5))));
    QCOMPARE(group->mapToScene(group->geometryRect()).boundingRect(), QRectF(0, 0, 100, 100));
    QVERIFY(group->boundingRect().contains(group->geometryRect()));

    // contains() asks the members, not the hull, so a click in the empty corner reaches what lies
    // beneath the group.
    QVERIFY(!group->contains(corner));
    QVERIFY(group->contains(group->mapFromScene(QPointF(5, 50))));
    QVERIFY(group->contains(group->mapFromScene(QPointF(50, 95))));
    // While the current view looks for snap targets, the whole hull counts as a hit. The flag is
    // taken back because it changes contains() for every later call.
    m_view->setStateFlag(PvView::SnapLookup, true);
    QVERIFY(group->contains(corner));
    m_view->setStateFlag(PvView::SnapLookup, false);
}

void TestGroup::styleIsMergedAndForwarded()
{
    TestShape *red = addShape(QRectF(0, 0, 50, 50), QPointF(0, 0));
    TestShape *blue = addShape(QRectF(0, 0, 50, 50), QPointF(100, 0));
    red->setPen(PvPen(PvPen::SolidLine, 2.0, Qt::red, Pv::noColor));
    blue->setPen(PvPen(PvPen::SolidLine, 2.0, Qt::blue, Pv::noColor));
    PvItemGroup *group = groupOf({red, blue});
    QVERIFY(group->hasPen());
    QVERIFY(group->supportsPen());
    QVERIFY(group->hasBrush());
    QVERIFY(!group->hasFont());
    // Where the members differ the group answers a marker, and where they agree their common
    // value: red and blue give the mixed colour, 2.0 and 2.0 stay 2.0.
    const PvPen merged = group->pen();
    // The mask drops the alpha byte, so only red, green and blue are compared.
    QCOMPARE(merged.color.rgb() & 0xFFFFFF, Pv::mixedColor.rgb() & 0xFFFFFF);
    QCOMPARE(merged.width, 2.0);

    // setPen() hands the pen on to the members without recording it. Both are green from here on,
    // and this is the state that the recorded change below starts from.
    group->setPen(PvPen(PvPen::SolidLine, 3.0, Qt::green, Pv::noColor));
    QCOMPARE(red->pen().color, QColor(Qt::green));
    QCOMPARE(blue->pen().width, 3.0);
    QCOMPARE(group->pen().color, QColor(Qt::green));

    // Recorded, the pen change is one step per child and undoes to the two colours.
    group->pushPenCommand(PvPen(PvPen::SolidLine, 3.0, Qt::magenta, Pv::noColor));
    QCOMPARE(red->pen().color, QColor(Qt::magenta));
    QCOMPARE(blue->pen().color, QColor(Qt::magenta));
    // Two members have two steps, so two undos are needed to take back one change of the group's
    // pen.
    m_document->undo();
    m_document->undo();
    // Green and not the first red, since undo returns to the pen in place when the commands were
    // made.
    QCOMPARE(red->pen().color, QColor(Qt::green));

    // A group without children answers the item base's values.
    PvItemGroup empty;
    QVERIFY(!empty.hasPen());
    QCOMPARE(empty.pen().style, PvPen().style);
    QVERIFY(!empty.isValid());
}

void TestGroup::isClosed_data()
{
    QTest::addColumn<int>("first");  // TestShape::Form, -1 none
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("closed");
    // One closed member is enough to make the group closed, and so is having no member. Only a
    // group whose members are all open is open.
    QTest::newRow("no children") << -1 << -1 << true;
    QTest::newRow("two open polylines") << int(TestShape::OpenLine) << int(TestShape::OpenLine) << false;
    QTest::newRow("open polyline and rectangle") << int(TestShape::OpenLine) << int(TestShape::Rect) << true;
    QTest::newRow("two rectangles") << int(TestShape::Rect) << int(TestShape::Rect) << true;
}

void TestGroup::isClosed()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, closed);
    // The group stands alone here, without a page or a scene, so the answer depends on its members
    // only.
    PvItemGroup group;
    for (int form : {first, second}) {
        if (form >= 0)
            group.addToGroup(new TestShape(QRectF(0, 0, 10, 10), TestShape::Form(form)), false);
    }
    QCOMPARE(group.isClosed(), closed);
}

void TestGroup::addedItemStacksOnGroupsLayer()
{
    // The group is put on layer 5 below, so there must be at least six layers.
    m_page->layers()->setCount(6);
    TestShape *member = addShape(QRectF(0, 0, 10, 10), QPointF(0, 0));
    PvItemGroup *group = groupOf({member});
    group->setLayerIndex(5);
    // A z value holds the layer index times 1 << 20 plus the place within the layer. The member is
    // put at place 17.25 of layer 3 while its group is on layer 5, which shows which of the two
    // the added item follows: the layer comes from the group, the place from the member.
    member->setZValue(double(3 << 20) + 17.25);

    auto *added = new TestShape(QRectF(0, 0, 10, 10));
    added->setPos(40, 40);
    group->addToGroup(added, true);
    // One step above the last member, so that every member has a z value of its own.
    QCOMPARE(added->zValue(), double(5 << 20) + 18.25);
    // The position an item has before it is added is read as a scene position. Here the group lies
    // at the origin, so both agree; addToGroupRefreshesBounds() adds to a group that lies
    // elsewhere.
    QCOMPARE(added->scenePos(), QPointF(40, 40));
    QVERIFY(added->flags().testFlag(QGraphicsItem::ItemIsSelectable));

    // The first member of an empty group starts the layer.
    auto *other = new PvItemGroup;
    m_page->scene()->addItem(other);
    other->setLayerIndex(2);
    auto *first = new TestShape(QRectF(0, 0, 10, 10));
    // The item's own place of 9.5 is dropped, and it starts at exactly 2 << 20.
    first->setZValue(9.5);
    other->addToGroup(first, false);
    QCOMPARE(first->zValue(), double(2 << 20));
}

void TestGroup::writeReadRoundTrip()
{
    TestShape *rect = addShape(QRectF(0, 0, 100, 50), QPointF(200, 100));
    TestShape *circle = addShape(QRectF(0, 0, 40, 40), QPointF(400, 300), TestShape::Circle);
    PvItemGroup *group = groupOf({rect, circle});
    group->setName(QStringLiteral("Pumpe"));
    // The group is written inside an items element because PvPage::readItems() is given the same
    // text below.
    const QByteArray xml = PvXmlFixture::write([&](PvXmlStreamWriter &writer) {
        writer.writeStartElement(PvXmlKeywords::Items);
        group->writeElement(writer);
        writer.writeEndElement();
    });
    // Written lengths are a quarter of the scene's, so the group at (200, 100) gives 50 and 25.
    // The first member lies at the group's origin and gives 0 and 0.
    QVERIFY2(xml.startsWith("<items><group><layer i=\"0\"/><pos x=\"50\" y=\"25\"/><name s=\"Pumpe\"/>"
                            "<childs><rectangle><pos x=\"0\" y=\"0\"/>"),
             xml);
    // The circle's place counts from the group: (400, 300) less (200, 100) is (200, 200), written
    // as 50 and 50.
    QVERIFY(xml.contains("</rectangle><ellipse><pos x=\"50\" y=\"50\"/>"));
    QVERIFY(xml.endsWith("</ellipse></childs></group></items>"));
    // Children carry no layer of their own.
    QCOMPARE(xml.count("<layer "), 1);

    // Reading into a second document keeps the items read apart from those written, which are
    // still alive for comparison.
    PvDocument copy;
    PvPage *page = copy.pageAt(0);
    PvXmlFixture::Reader reader(xml);
    // With a scene and no group the items become top-level items.
    // pastedIntoGroupSnapsOriginToHandle() uses the other way, a group and no scene.
    PvPage::readItems(reader.reader(), page->scene(), nullptr, nullptr, nullptr, 0.0);
    QVERIFY(!reader->hasError());
    const QList<PvItem *> top = page->topLevelItems();
    QCOMPARE(top.size(), 1);
    auto *read = dynamic_cast<PvItemGroup *>(top.first());
    QVERIFY(read);
    QCOMPARE(read->name(), QStringLiteral("Pumpe"));
    QCOMPARE(read->pos(), group->pos());
    const QList<PvItem *> children = read->items();
    QCOMPARE(children.size(), 2);
    QCOMPARE(children.at(0)->tagName(), QStringLiteral("rectangle"));
    QCOMPARE(children.at(1)->tagName(), QStringLiteral("ellipse"));
    QCOMPARE(children.at(1)->scenePos(), QPointF(400, 300));
    QVERIFY(!children.at(0)->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    // The cache is rebuilt from the children read.
    QCOMPARE(read->geometryRect(), group->geometryRect());
    // Members count as items of the page too: one group and two shapes.
    QCOMPARE(page->itemCount(), 3);
}

void TestGroup::groupUndoRedoKeepsIdAndChildren()
{
    QList<PvItem *> shapes;
    for (int i = 0; i < 3; ++i)
        shapes << addShape(QRectF(0, 0, 40, 20), QPointF(100 + 60 * i, 50 + 30 * i));
    QList<QPolygonF> before;
    for (PvItem *shape : shapes)
        before << scenePolygon(shape);
    PvItemGroup *group = groupOf(shapes);
    QVERIFY(group);
    // Copied as values, because the undo destroys the group they are read from. The shapes are
    // only moved out of it, so their pointers stay good throughout.
    const int id = group->id();
    const QPointF pos = group->pos();
    const double z = group->zValue();

    m_document->undo();
    QCOMPARE(PvItem::itemById(id), nullptr);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!shapes[i]->parentItem());
        QVERIFY(samePolygon(scenePolygon(shapes[i]), before[i]));
    }
    QCOMPARE(m_page->kindCount(PvItem::GroupKind), 0);

    m_document->redo();
    // Redo makes a new group under the old id. Steps recorded later for that id can then still
    // find it.
    auto *rebuilt = dynamic_cast<PvItemGroup *>(PvItem::itemById(id));
    QVERIFY(rebuilt);
    QCOMPARE(rebuilt->items(), shapes);
    QCOMPARE(rebuilt->pos(), pos);
    QCOMPARE(rebuilt->zValue(), z);
    QVERIFY(rebuilt->isSelected());
    for (int i = 0; i < 3; ++i)
        QVERIFY(samePolygon(scenePolygon(shapes[i]), before[i]));

    // And once more round.
    m_document->undo();
    m_document->redo();
    QVERIFY(dynamic_cast<PvItemGroup *>(PvItem::itemById(id)));
    // Going back and forth adds no steps of its own.
    QCOMPARE(stack()->count(), 1);
}

void TestGroup::ungroupInsideGroupUndoRebuildsInParent()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    TestShape *b = addShape(QRectF(0, 0, 40, 20), QPointF(200, 100));
    TestShape *c = addShape(QRectF(0, 0, 40, 20), QPointF(300, 100));
    PvItemGroup *inner = groupOf({a, b});
    PvItemGroup *outer = groupOf({inner, c});
    QVERIFY(outer);
    QCOMPARE(inner->parentGroup(), outer);
    // The inner group is destroyed by the ungrouping, so its id is needed to find the rebuilt one.
    const int innerId = inner->id();
    const QPolygonF aBefore = scenePolygon(a);

    inner->createUngroupCommand();
    // The members move up one level and not out to the page, so the outer group now holds a, b and
    // c.
    QCOMPARE(a->parentItem(), outer);
    QCOMPARE(outer->items().size(), 3);
    m_document->undo();
    auto *rebuilt = dynamic_cast<PvItemGroup *>(PvItem::itemById(innerId));
    QVERIFY(rebuilt);
    QCOMPARE(rebuilt->parentGroup(), outer);
    QCOMPARE(rebuilt->items(), (QList<PvItem *>{a, b}));
    QVERIFY(samePolygon(scenePolygon(a), aBefore));
}

void TestGroup::groupingUndoneOnOtherPageLeavesGroup()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    PvItemGroup *group = groupOf({a});
    const int id = group->id();
    auto *other = static_cast<PvPage *>(m_document->createObject(0));
    // The view now shows a page that the group is not on. The undo must then leave the group
    // alone, and it is still the very same object.
    m_view->setPage(other);
    m_document->undo();
    QCOMPARE(PvItem::itemById(id), group);
    QCOMPARE(a->parentItem(), group);
}

void TestGroup::deleteAndUndoOfGroup()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    TestShape *b = addShape(QRectF(0, 0, 30, 30), QPointF(200, 150), TestShape::Circle);
    const int aId = a->id();
    const int bId = b->id();
    PvItemGroup *group = groupOf({a, b});
    const int id = group->id();
    // The grouping is already on the stack, so the deletion is counted from here.
    const int steps = stack()->count();
    const QPointF aPos = a->pos();
    const QPointF bPos = b->pos();
    const QRectF geometry = group->geometryRect();

    group->pushDeleteCommand();
    // The group and its two members go in a single step, so one undo brings back all three.
    QCOMPARE(stack()->count(), steps + 1);
    QCOMPARE(PvItem::itemById(id), nullptr);
    QCOMPARE(PvItem::itemById(aId), nullptr);
    QCOMPARE(PvItem::itemById(bId), nullptr);
    QCOMPARE(m_page->itemCount(), 0);

    m_document->undo();
    auto *back = dynamic_cast<PvItemGroup *>(PvItem::itemById(id));
    QVERIFY(back);
    // The members were destroyed as well, so a and b are stale and new objects are found under the
    // old ids.
    PvItem *aBack = PvItem::itemById(aId);
    PvItem *bBack = PvItem::itemById(bId);
    QVERIFY(aBack && bBack);
    QCOMPARE(back->items(), (QList<PvItem *>{aBack, bBack}));
    // These positions count from the group. They match only if the members were put back into it
    // without being moved a second time.
    QCOMPARE(aBack->pos(), aPos);
    QCOMPARE(bBack->pos(), bPos);
    QCOMPARE(back->geometryRect(), geometry);
    QVERIFY(!aBack->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    QCOMPARE(m_page->itemCount(), 3);

    m_document->redo();
    QCOMPARE(PvItem::itemById(id), nullptr);
    QCOMPARE(m_page->itemCount(), 0);
}

void TestGroup::undoBringsItemBackWhole_data()
{
    QTest::addColumn<QString>("action");
    // The second string is what the test compares with, so it has to be spelled as in the test
    // body.
    QTest::newRow("shape deleted") << "delete shape";
    QTest::newRow("group deleted") << "delete group";
    QTest::newRow("group dissolved") << "ungroup";
}

void TestGroup::undoBringsItemBackWhole()
{
    // Fault guarded: undo re-created a deleted item, a deleted group or a dissolved group with
    // its place only; its name, info text, library flags and product contents were lost.
    QFETCH(QString, action);
    TestShape *shape = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    TestShape *other = addShape(QRectF(0, 0, 30, 30), QPointF(200, 150), TestShape::Circle);
    setBaseData(shape, QStringLiteral("A"));
    const int shapeId = shape->id();
    // The id of the item acted on: the shape in the first row, the group in the other two.
    int id = shapeId;
    if (action != QLatin1String("delete shape")) {
        PvItemGroup *group = groupOf({shape, other});
        QVERIFY(group);
        setBaseData(group, QStringLiteral("G"));
        id = group->id();
    }

    // Looks the item up on every call, because the object found after an undo is not the one from
    // before.
    auto act = [&]() {
        PvItem *item = PvItem::itemById(id);
        if (action == QLatin1String("ungroup"))
            dynamic_cast<PvItemGroup *>(item)->createUngroupCommand();
        else
            item->pushDeleteCommand();
    };
    auto check = [&]() {
        PvItem *item = PvItem::itemById(id);
        QVERIFY(item);
        if (action == QLatin1String("delete shape")) {
            checkBaseData(item, QStringLiteral("A"));
            return;
        }
        checkBaseData(item, QStringLiteral("G"));
        auto *group = dynamic_cast<PvItemGroup *>(item);
        QVERIFY(group);
        QCOMPARE(group->items().size(), 2);
        // In the group rows the member is checked too. When the group is deleted the member is
        // rebuilt with it, and when it is dissolved the member only changes its parent.
        PvItem *member = PvItem::itemById(shapeId);
        QCOMPARE(member->parentItem(), item);
        checkBaseData(member, QStringLiteral("A"));
    };

    act();
    QCOMPARE(PvItem::itemById(id), nullptr);
    m_document->undo();
    check();
    m_document->redo();
    QCOMPARE(PvItem::itemById(id), nullptr);
    // The second undo shows that the command still has the data after giving it to the first
    // rebuilt item.
    m_document->undo();
    check();
}

void TestGroup::groupSelectedItems_data()
{
    QTest::addColumn<bool>("selectGroup");
    QTest::newRow("one selected group does nothing") << true;
    QTest::newRow("one rectangle is grouped alone") << false;
}

void TestGroup::groupSelectedItems()
{
    QFETCH(bool, selectGroup);
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    TestShape *b = addShape(QRectF(0, 0, 40, 20), QPointF(200, 100));
    PvItemGroup *group = groupOf({a});
    const int steps = stack()->count();
    const int groups = m_page->kindCount(PvItem::GroupKind);

    // groupOf() leaves the new group selected, which would otherwise be grouped together with b.
    m_page->scene()->clearSelection();
    (selectGroup ? static_cast<PvItem *>(group) : static_cast<PvItem *>(b))->setSelected(true);
    m_page->groupSelectedItems();
    if (selectGroup) {
        // Wrapping a lone group in another would change nothing that can be seen, so not even an
        // empty step may be pushed.
        QCOMPARE(stack()->count(), steps);
        QCOMPARE(m_page->kindCount(PvItem::GroupKind), groups);
        QCOMPARE(group->parentItem(), nullptr);
        return;
    }
    auto *alone = dynamic_cast<PvItemGroup *>(b->parentItem());
    QVERIFY(alone);
    QCOMPARE(alone->items().size(), 1);
    QCOMPARE(stack()->count(), steps + 1);
    QVERIFY(alone->isSelected());
}

void TestGroup::groupTakesTopmostZAndCurrentLayer()
{
    m_page->layers()->setCount(3);
    TestShape *low = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    TestShape *high = addShape(QRectF(0, 0, 40, 20), QPointF(200, 100));
    TestShape *top = addShape(QRectF(0, 0, 40, 20), QPointF(300, 100));
    low->setZValue(3);
    high->setZValue(5);
    top->setLayerIndex(1);
    // Set after the layer index, so that the place within layer 1 is exactly 8.5, higher than the
    // 3 and 5 of the two selected shapes.
    top->setZValue(PvItem::layerZValue(1, 8.5));
    m_page->layers()->setCurrentIndex(2);

    // The topmost candidate gives the z even when it is not selected.
    PvItemGroup *group = groupOf({low, high});
    QVERIFY(group);
    // Layer and place come from different sources: the layer is the current one, the place is that
    // of the topmost shape. The new group thus appears above everything.
    QCOMPARE(group->layerIndex(), 2);
    QCOMPARE(group->zValue(), PvItem::layerZValue(2, 8.5));
    QCOMPARE(top->parentItem(), nullptr);
}

void TestGroup::pastedIntoGroupSnapsOriginToHandle()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    PvItemGroup *group = groupOf({a});
    const QByteArray xml = PvXmlFixture::write([&](PvXmlStreamWriter &writer) {
        writer.writeStartElement(PvXmlKeywords::Items);
        // A temporary shape that is never in a scene. It exists only to be written.
        TestShape pasted(QRectF(0, 0, 40, 20));
        pasted.setPos(300, 300);
        pasted.setTransform(QTransform::fromTranslate(-20, -10)); // origin at its centre
        pasted.writeElement(writer);
        writer.writeEndElement();
    });
    PvXmlFixture::Reader reader(xml);
    const QPointF offset(10, 10);
    QList<PvItem *> created;
    // The target is given as a group instead of a scene. The offset shifts each item read, and 7.0
    // is the z value the item gets.
    PvPage::readItems(reader.reader(), nullptr, group, &offset, &created, 7.0);
    QCOMPARE(created.size(), 1);
    PvItem *item = created.first();
    // The shape was seen at (300, 300) less (20, 10), which is (280, 290). The offset of (10, 10)
    // takes it to (290, 300), although its new parent lies at (100, 100).
    QCOMPARE(item->parentItem(), group);
    QVERIFY(item->isSelected());
    QCOMPARE(item->zValue(), 7.0);
    // Where it was seen, shifted by the offset, with its origin back on a handle.
    QCOMPARE(item->sceneGeometryPolygon().boundingRect(), QRectF(290, 300, 40, 20));
    QVERIFY(item->originHandleIndex() >= 0);
}

void TestGroup::groupForItemsClimbsSingleChildGroups()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    TestShape *b = addShape(QRectF(0, 0, 40, 20), QPointF(200, 100));
    PvItemGroup *inner = groupOf({a, b});
    // Grouping a lone group does nothing, so the outer group is built by hand.
    auto *outer = new PvItemGroup;
    m_page->scene()->addItem(outer);
    outer->addItems({inner});
    QCOMPARE(inner->parentGroup(), outer);
    // Only part of the members is asked for, so no group stands for them.
    QCOMPARE(inner->groupForItems({a}), nullptr);
    // The inner group covers both shapes, and the outer one has no other child. Both stand for the
    // same shapes, so the outermost is the answer.
    QCOMPARE(inner->groupForItems({a, b}), outer);

    TestShape *c = addShape(QRectF(0, 0, 40, 20), QPointF(300, 100));
    outer->addToGroup(c, false);
    // The outer group now holds c as well and no longer stands for just a and b, so the climb ends
    // at the inner one. The order of the items asked for does not matter.
    QCOMPARE(inner->groupForItems({b, a}), inner);
}

void TestGroup::cloneCopiesChildren()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    TestShape *b = addShape(QRectF(0, 0, 30, 30), QPointF(200, 150), TestShape::Circle);
    PvItemGroup *group = groupOf({a, b});
    // The clone has no parent and is in no scene, so nothing else would delete it; the pointer
    // does so at the end.
    std::unique_ptr<PvItem> copy(group->clone(nullptr));
    auto *clone = dynamic_cast<PvItemGroup *>(copy.get());
    QVERIFY(clone);
    QVERIFY(clone->id() != group->id());
    QCOMPARE(clone->items().size(), 2);
    QCOMPARE(clone->items().at(1)->tagName(), QStringLiteral("ellipse"));
    // Positions within the group are copied as they are, since the clone's members count from the
    // clone.
    QCOMPARE(clone->items().at(1)->pos(), b->pos());
    QCOMPARE(clone->geometryRect(), group->geometryRect());
    QVERIFY(clone->flags().testFlag(QGraphicsItem::ItemIsSelectable));
}

void TestGroup::fontChangeRefreshesOutlineOnUndoAndRedo()
{
    // Added by hand, because addShape() can only make a plain TestShape.
    auto *text = new TestText(100);
    text->setPos(100, 100);
    m_page->scene()->addItem(text);
    TestShape *rect = addShape(QRectF(0, 0, 40, 20), QPointF(100, 200));
    PvItemGroup *group = groupOf({text, rect});
    QVERIFY(group->hasFont());
    // The text spans 100 to 200 and the rectangle 100 to 140, so the text alone sets the group's
    // width and a change of its font shows in it.
    const double narrow = group->geometryRect().width();
    QCOMPARE(narrow, 100.0);

    PvFont wide = text->font();
    wide.pixelSize = 30.0f;
    // The macro makes the font commands pushed by the group count as one step. With the grouping
    // before it there are two.
    m_document->ensureUndoManager()->beginMacro(m_page, QStringLiteral("Schrift"), false);
    group->pushFontCommand(wide);
    m_document->ensureUndoManager()->endMacro();
    QCOMPARE(text->rect().width(), 300.0);
    QCOMPARE(group->geometryRect().width(), 300.0);
    QCOMPARE(stack()->count(), 2);

    m_document->undo();
    QCOMPARE(text->rect().width(), 100.0);
    // The command changes only the text, so the group has to learn of the new width on undo as
    // well as on the first run.
    QCOMPARE(group->geometryRect().width(), narrow);
    m_document->redo();
    QCOMPARE(group->geometryRect().width(), 300.0);
}

void TestGroup::enterAndLeaveGroup()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    TestShape *b = addShape(QRectF(0, 0, 40, 20), QPointF(200, 100));
    TestShape *outside = addShape(QRectF(0, 0, 40, 20), QPointF(300, 300));
    PvItemGroup *group = groupOf({a, b});
    const auto selectable = [](const QGraphicsItem *item) {
        return item->flags().testFlag(QGraphicsItem::ItemIsSelectable);
    };

    // Entering turns the flags round: the members become selectable, while the group and
    // everything outside it do not. The first member is returned.
    QCOMPARE(group->enterGroup(), static_cast<PvItem *>(a));
    QVERIFY(!selectable(group) && !selectable(outside));
    QVERIFY(selectable(a) && selectable(b));

    // A member moved while the group was open: leaving refreshes the hull and puts the
    // group's origin back on a handle.
    b->setPos(b->pos() + QPointF(0, 100));
    // The moved member now reaches from (200, 200) to (240, 220). Joined with the first at (100,
    // 100), this gives the outline of 140 by 120 checked below.
    QCOMPARE(group->leaveGroup(), nullptr);
    QVERIFY(selectable(group) && selectable(outside));
    QVERIFY(!selectable(a) && !selectable(b));
    QCOMPARE(group->sceneOutlineRect(false), QRectF(100, 100, 140, 120));
    QVERIFY(group->originHandleIndex() >= 0);

    PvItemGroup empty;
    // There is no first member to return.
    QCOMPARE(empty.enterGroup(), nullptr);
}

void TestGroup::removeAllNeedsEditView()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    PvItemGroup *group = groupOf({a});
    const int id = group->id();
    // Ending the scope leaves no current edit view, while m_view itself stays alive.
    m_current.reset();
    group->removeAll();
    QCOMPARE(PvItem::itemById(id), group);
    QCOMPARE(a->parentItem(), group);
    // Nor is anything recorded without one.
    const int steps = stack()->count();
    // Nothing happens to the group, so using its pointer after this call is allowed here, unlike
    // elsewhere.
    group->createUngroupCommand();
    QCOMPARE(stack()->count(), steps);
    QCOMPARE(a->parentItem(), group);
    m_current = std::make_unique<PvCurrentViewScope>(m_view.get());

    // With the view current again, the same call empties the group and destroys it. The freed
    // member is left unselected.
    group->removeAll();
    QCOMPARE(PvItem::itemById(id), nullptr);
    QCOMPARE(a->parentItem(), nullptr);
    QVERIFY(!a->isSelected());
}

// Regression: an item added to a group left the group's outline and bounds as they were.
void TestGroup::addToGroupRefreshesBounds()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    PvItemGroup *group = groupOf({a});
    auto *added = new TestShape(QRectF(0, 0, 40, 20));
    added->setPos(400, 300);
    // The group lies at (100, 100) and the item was placed at (400, 300) before, which is kept as
    // its scene position. The outline thus runs from (100, 100) to (440, 320), which is 340 by
    // 220.
    group->addToGroup(added, false);
    QCOMPARE(group->sceneOutlineRect(false), QRectF(100, 100, 340, 220));
    QVERIFY(group->sceneBoundingRect().contains(QRectF(400, 300, 40, 20)));
}

// A group rebuilt inside another stands on the layer of its top-level group.
void TestGroup::nestedRebuildTakesItsLayer()
{
    m_page->layers()->setCount(3);
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    TestShape *b = addShape(QRectF(0, 0, 40, 20), QPointF(200, 100));
    TestShape *c = addShape(QRectF(0, 0, 40, 20), QPointF(300, 100));
    PvItemGroup *inner = groupOf({a, b});
    PvItemGroup *outer = groupOf({inner, c});
    // The layer is changed after both groupings, so the rebuilt group can only get it from the
    // outer group as it is now.
    outer->setLayerIndex(2);
    const int innerId = inner->id();
    inner->createUngroupCommand();
    m_document->undo();
    auto *rebuilt = dynamic_cast<PvItemGroup *>(PvItem::itemById(innerId));
    QVERIFY(rebuilt);
    QCOMPARE(rebuilt->layerIndex(), 2);
    QCOMPARE(outer->layerIndex(), 2);
    QCOMPARE(rebuilt->layer(), m_page->layers()->layerAt(2));
    // The layer index sits above the lowest 20 bits of the z value. Cutting off the fraction and
    // shifting right by 20 leaves 2 for any place within layer 2.
    for (const PvItem *member : rebuilt->items())
        QCOMPARE(int(member->zValue()) >> 20, 2);
}

namespace {

// The items of a level from bottom to top, as they are painted.
QList<QGraphicsItem *> stacking(const QList<QGraphicsItem *> &level)
{
    QList<QGraphicsItem *> sorted = level;
    // Items with the same z value keep the order they came in, as Qt paints siblings in the order
    // they were added. An unstable sort could swap them and hide or invent a difference.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QGraphicsItem *a, const QGraphicsItem *b) { return a->zValue() < b->zValue(); });
    return sorted;
}

// Turns the page's items into the base type, so the list can be compared with what stacking()
// returns.
QList<QGraphicsItem *> topLevel(PvPage *page)
{
    QList<QGraphicsItem *> items;
    for (PvItem *item : page->topLevelItems())
        items << item;
    return items;
}

} // namespace

// Regression: grouped members were taken out of the group at one shared z value, so A, X, B
// grouped as {A, B} came back as A, B, X.
void TestGroup::groupingUndoneKeepsStackingOrder()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 40), QPointF(100, 100));
    TestShape *x = addShape(QRectF(0, 0, 40, 40), QPointF(110, 110));
    TestShape *b = addShape(QRectF(0, 0, 40, 40), QPointF(120, 120));
    a->setZValue(0);
    x->setZValue(1);
    b->setZValue(2);
    const QList<QGraphicsItem *> before{a, x, b};
    // Makes sure of the starting order before anything is grouped.
    QCOMPARE(stacking(topLevel(m_page)), before);
    PvItemGroup *group = groupOf({a, b});
    QVERIFY(group);
    m_document->undo();
    QCOMPARE(stacking(topLevel(m_page)), before);
    // The order alone could also come out right with new values, so the old ones are checked too.
    QCOMPARE(a->zValue(), 0.0);
    QCOMPARE(b->zValue(), 2.0);
    // The redo groups the shapes once more, and their former z values must still be known for the
    // second undo.
    m_document->redo();
    m_document->undo();
    QCOMPARE(stacking(topLevel(m_page)), before);
}

// Regression: the members of a group shared one z value, and a deleted member came back on top.
void TestGroup::deletedMemberComesBackInItsPlace()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 40), QPointF(100, 100));
    TestShape *x = addShape(QRectF(0, 0, 40, 40), QPointF(110, 110));
    TestShape *b = addShape(QRectF(0, 0, 40, 40), QPointF(120, 120));
    PvItemGroup *group = groupOf({a, x, b});
    const int xId = x->id();
    // Members can be selected only while their group is open.
    m_view->groupOpen(group);
    QVERIFY(m_view->selectItem(x));
    m_view->deleteSelection();
    QCOMPARE(group->items(), (QList<PvItem *>{a, b}));
    m_document->undo();
    PvItem *back = PvItem::itemById(xId);
    QVERIFY(back);
    // The rebuilt shape is the newest child of the group. With equal z values it would be painted
    // last, giving a, b, x; a value of its own puts it back in the middle.
    QCOMPARE(stacking(group->childItems()), (QList<QGraphicsItem *>{a, back, b}));
    // The group is still open, so the view's current level is its members, and the view has to
    // answer them in the same order.
    QCOMPARE(m_view->currentLevelItems(), (QList<QGraphicsItem *>{a, back, b}));
}

// Regression: closing a group put its origin onto a handle of its shrunk outline without a
// step, so that after deleting a member and undoing the deletion the group stood elsewhere.
void TestGroup::closingGroupLeavesItsPosition()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    TestShape *b = addShape(QRectF(0, 0, 40, 20), QPointF(200, 150));
    PvItemGroup *group = groupOf({a, b});
    // Noted before the group is opened. The deletion leaves only b, whose outline no longer
    // touches this position.
    const QPointF pos = group->pos();
    const QTransform transform = group->transform();
    m_view->groupOpen(group);
    QVERIFY(m_view->selectItem(a));
    m_view->deleteSelection();
    m_view->groupClose();
    // The undo places the member relative to the group, so a group that moved without a step would
    // put it in the wrong place.
    QCOMPARE(group->pos(), pos);
    QCOMPARE(group->sceneOutlineRect(false), QRectF(200, 150, 40, 20));
    m_document->undo();
    QCOMPARE(group->pos(), pos);
    QCOMPARE(group->transform(), transform);
    // Both members together again: from (100, 100) to (240, 170), which is 140 by 70.
    QCOMPARE(group->sceneOutlineRect(false), QRectF(100, 100, 140, 70));
}

// Regression: after undo and redo of dissolving a group inside a closed group, its members
// stood selectable in the closed group, and a click on them picked a member nobody can select.
void TestGroup::dissolvedInClosedGroupStaysOutOfReach()
{
    TestShape *a = addShape(QRectF(0, 0, 40, 20), QPointF(100, 100));
    TestShape *b = addShape(QRectF(0, 0, 40, 20), QPointF(200, 100));
    TestShape *c = addShape(QRectF(0, 0, 40, 20), QPointF(300, 100));
    PvItemGroup *inner = groupOf({a, b});
    PvItemGroup *outer = groupOf({inner, c});
    m_view->groupOpen(outer);
    QVERIFY(m_view->selectItem(inner));
    m_view->groupDestroy();
    QCOMPARE(a->parentItem(), outer);
    // The outer group is open at this point, so the members that moved up into it are selectable.
    QVERIFY(a->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    // From here the outer group is closed, while the step was made with it open. Undo and redo
    // must go by the state as it is now, not by the one when the step was recorded.
    m_view->groupClose();
    m_document->undo();
    m_document->redo();
    QCOMPARE(a->parentItem(), outer);
    for (const PvItem *member : outer->items())
        QVERIFY(!member->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    QVERIFY(outer->flags().testFlag(QGraphicsItem::ItemIsSelectable));
    m_view->setDpi(101.6);
    // The point (120, 110) is the middle of a. The closed outer group has to answer for it.
    QCOMPARE(m_view->itemAt(true, m_view->mapFromScene(QPointF(120, 110))), static_cast<QGraphicsItem *>(outer));
}

// The bounds of a group and of the groups around it are computed once per command, after all
// members are gone or back: they must come out as computed member by member.
void TestGroup::nestedGroupDeletedAndBackKeepsEveryOutline()
{
    // Five shapes in a falling staircase from (100, 100) to (300, 220), so the first and the last
    // one set the inner outline and a missing member at either end would show.
    QList<PvItem *> members;
    for (int i = 0; i < 5; ++i)
        members << addShape(QRectF(0, 0, 40, 20), QPointF(100 + 50 * i, 100 + 30 * i));
    PvItemGroup *inner = groupOf(members);
    TestShape *c = addShape(QRectF(0, 0, 40, 20), QPointF(50, 400));
    PvItemGroup *outer = groupOf({inner, c});
    const int innerId = inner->id();
    // Both levels are noted, since the bounds of the outer group depend on those of the inner one.
    const QRectF innerOutline = inner->sceneOutlineRect(false);
    const QRectF outerOutline = outer->sceneOutlineRect(false);
    m_view->groupOpen(outer);
    QVERIFY(m_view->selectItem(inner));
    m_view->deleteSelection();
    QCOMPARE(PvItem::itemById(innerId), nullptr);
    // Only c is left, so the outer outline shrinks to that one shape.
    QCOMPARE(outer->sceneOutlineRect(false), QRectF(50, 400, 40, 20));
    m_document->undo();
    auto *back = dynamic_cast<PvItemGroup *>(PvItem::itemById(innerId));
    QVERIFY(back);
    QCOMPARE(back->items().size(), 5);
    QCOMPARE(back->sceneOutlineRect(false), innerOutline);
    // The outer group itself was never destroyed and its pointer is still good, but its bounds
    // have to grow again with the rebuilt inner group.
    QCOMPARE(outer->sceneOutlineRect(false), outerOutline);
    m_document->redo();
    QCOMPARE(outer->sceneOutlineRect(false), QRectF(50, 400, 40, 20));
}

// The class with Q_OBJECT is declared in a source file and not in a header, so its generated
// meta-object code is included below. Without it the program would not link.
PV_TEST_MAIN(TestGroup)
#include "tst_group.moc"
