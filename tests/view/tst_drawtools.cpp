/*
 * Draws and edits items through simulated mouse input on a PvViewEdit and checks the resulting
 * items, the selection and the undo steps. Every test builds its own MouseFixture, picks a tool
 * with setTool() and feeds it view points, from f.at() for scene positions or from viewHandles()
 * for the handles of an item. itemInProgress() tells whether a gesture is still open, while
 * drawnItem() fetches the finished item from the selection.
 */
#include "PvTest.h"

#include "PvItemEllipse.h"
#include "PvItemPolygon.h"
#include "PvItemPixmap.h"
#include "PvItemText.h"
#include "PvItemRoundRect.h"
#include "PvMouseFixture.h"
#include "PvViewEdit.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>

using PvTest::MouseFixture;
using PvTest::sceneBox;

// QTest::addColumn and QFETCH carry column values through the meta-type system, so this flag type
// has to be declared before the tables below use it.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// The one selected item after a drawing, as its kind.
template <typename T>
T *drawnItem(const MouseFixture &f)
{
    // Null for an empty or multiple selection as well as for a wrong kind, so callers need one
    // check. first() is reached just when the list has one entry.
    return f.view.selectedItems().size() == 1 ? dynamic_cast<T *>(f.view.selectedItems().first()) : nullptr;
}

} // namespace

class TestDrawTools : public QObject
{
    Q_OBJECT
private slots:
    void rectAndEllipse_data();
    void rectAndEllipse();
    void pressOnSelectedNodeDragsIt();
    void lineEndedByDoubleOrRightClick_data();
    void lineEndedByDoubleOrRightClick();
    void freehandAddsPointsBeyondThreeUnits();
    void textToolStartsAndEndsEditing();
    void nodeToolSelectsAndDragsNodes();
    void pictureToolPlacesOrCancels_data();
    void pictureToolPlacesOrCancels();
};

void TestDrawTools::rectAndEllipse_data()
{
    QTest::addColumn<Pv::ToolState>("tool");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QString>("text");
    // The drag in the test spans 60 by 40. Without Shift both sides take the shorter extent, so 40
    // by 40 is expected; with Shift the sides stay independent and 60 by 40 remains.
    QTest::newRow("square") << Pv::ToolRect << Qt::KeyboardModifiers() << QSizeF(40, 40) << "Quadrat erzeugen";
    QTest::newRow("rectangle with Shift")
        << Pv::ToolRect << Qt::KeyboardModifiers(Qt::ShiftModifier) << QSizeF(60, 40) << "Rechteck erzeugen";
    QTest::newRow("circle") << Pv::ToolEllipse << Qt::KeyboardModifiers() << QSizeF(40, 40) << "Kreis erzeugen";
    QTest::newRow("ellipse with Shift")
        << Pv::ToolEllipse << Qt::KeyboardModifiers(Qt::ShiftModifier) << QSizeF(60, 40) << "Ellipse erzeugen";
}

void TestDrawTools::rectAndEllipse()
{
    QFETCH(Pv::ToolState, tool);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QSizeF, size);
    QFETCH(QString, text);
    MouseFixture f;
    QVERIFY(f.exposed);
    f.view.setTool(tool);
    f.drag(f.at(QPointF(100, 100)), f.at(QPointF(160, 140)), modifiers);

    auto *item = drawnItem<PvItemRect>(f);
    QVERIFY(item);
    QVERIFY(!f.view.itemInProgress());
    QCOMPARE(item->pos(), QPointF(100, 100));
    QCOMPARE(QSizeF(item->storedWidth(), item->storedHeight()), size);
    QCOMPARE(item->type(), int(tool == Pv::ToolRect ? PvItem::RoundRectKind : PvItem::EllipseKind));
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.lastStepText(), text);
    f.stack()->undo();
    QVERIFY(f.page->topLevelItems().isEmpty());

    // A click without extent draws nothing and records nothing.
    f.click(f.at(QPointF(50, 50)), modifiers);
    QVERIFY(f.page->topLevelItems().isEmpty());
    QVERIFY(!f.view.itemInProgress());
    // index() counts the applied commands: the undo above took it back to 0 and the click must not
    // raise it. count() would still include the undone command.
    QCOMPARE(f.stack()->index(), 0);
}

// With the rectangle tool active a drag on empty space draws a new shape. On a handle of the
// selected item it must take hold of that node instead, so the number of top-level items stays the
// same.
void TestDrawTools::pressOnSelectedNodeDragsIt()
{
    MouseFixture f;
    QVERIFY(f.exposed);
    PvItemRoundRect *rect = f.addRect(QPointF(100, 100), QSizeF(40, 20));
    f.view.setTool(Pv::ToolRect);
    f.view.selectItem(rect);
    const int before = f.page->topLevelItems().size();
    // The bottom-right corner's handle, dragged freely with Shift.
    const QPoint handle = rect->viewHandles().at(4);
    // The corner moves by (30, 40), so the size grows to 40 + 30 = 70 by 20 + 40 = 60 while the
    // opposite corner stays at (100, 100).
    f.drag(handle, handle + QPoint(30, 40), Qt::ShiftModifier);
    QCOMPARE(f.page->topLevelItems().size(), before);
    QCOMPARE(QSizeF(rect->storedWidth(), rect->storedHeight()), QSizeF(70, 60));
    QCOMPARE(rect->pos(), QPointF(100, 100));
    QCOMPARE(f.steps(), 1);
}

void TestDrawTools::lineEndedByDoubleOrRightClick_data()
{
    QTest::addColumn<Pv::ToolState>("tool");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("closed");
    QTest::newRow("line, double click") << Pv::ToolLine << true << true;
    QTest::newRow("line, right click") << Pv::ToolLine << false << false;
    QTest::newRow("curve, right click") << Pv::ToolCurve << false << false;
}

void TestDrawTools::lineEndedByDoubleOrRightClick()
{
    QFETCH(Pv::ToolState, tool);
    QFETCH(bool, doubleClick);
    QFETCH(bool, closed);
    MouseFixture f;
    QVERIFY(f.exposed);
    // Set beforehand because a closed polygon must take the brush and an open polyline must not;
    // the fill check further down depends on this colour.
    f.view.setCurrentBrush(PvBrush(Qt::green));
    f.view.setTool(tool);
    const QPoint a = f.at(QPointF(100, 100));
    const QPoint b = f.at(QPointF(200, 100));
    const QPoint c = f.at(QPointF(200, 180));
    f.click(a);
    QVERIFY(f.view.itemInProgress());
    f.hover((a + b) / 2);
    f.hover(b);
    f.press(b);
    f.release(b);
    f.hover(c);
    // The double click arrives as press, release, double-click event and release, so c is already
    // fixed when the shape ends. The right click comes while c still hangs on the pointer, which
    // leaves a and b and a box from (100, 100) to (200, 100).
    if (doubleClick) {
        f.press(c);
        f.release(c);
        f.send(QEvent::MouseButtonDblClick, c, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        f.release(c);
    } else {
        f.press(c, Qt::NoModifier, Qt::RightButton);
        f.release(c, Qt::NoModifier, Qt::RightButton);
    }
    QVERIFY(!f.view.itemInProgress());
    auto *polygon = drawnItem<PvItemPolygon>(f);
    QVERIFY(polygon);
    QCOMPARE(polygon->isClosed(), closed);
    QCOMPARE(polygon->hasBrush() && polygon->brush().color == QColor(Qt::green), closed);
    const QRectF box = PvTest::sceneBox(polygon);
    QCOMPARE(box.topLeft(), QPointF(100, 100));
    // The right click does not fix its point: the free end goes.
    QCOMPARE(box.bottomRight(), doubleClick ? QPointF(200, 180) : QPointF(200, 100));
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.lastStepText(), closed ? QStringLiteral("Polygon zeichnen") : QStringLiteral("Polylinie zeichnen"));
}

void TestDrawTools::freehandAddsPointsBeyondThreeUnits()
{
    MouseFixture f;
    QVERIFY(f.exposed);
    f.view.setTool(Pv::ToolFreeLine);
    const QPoint start = f.at(QPointF(100, 100));
    f.hover(start);
    f.press(start);
    auto *polygon = dynamic_cast<PvItemPolygon *>(f.view.itemInProgress());
    QVERIFY(polygon);
    const int placed = polygon->path().elementCount();
    // (2, 2) lies about 2.8 units from the start, under the threshold of three, so no point is
    // added. (4, 0) lies 4 units away and adds one.
    f.moveTo(start + QPoint(2, 2));
    QCOMPARE(polygon->path().elementCount(), placed);
    f.moveTo(start + QPoint(4, 0));
    QCOMPARE(polygon->path().elementCount(), placed + 1);
    for (int x = 10; x <= 100; x += 10)
        f.moveTo(start + QPoint(x, x / 2));
    f.release(start + QPoint(100, 50));
    QVERIFY(!f.view.itemInProgress());
    // Comparing with the pointer taken at the press shows that the release finishes the same item
    // and does not replace it with another.
    QCOMPARE(drawnItem<PvItemPolygon>(f), polygon);
    QCOMPARE(f.steps(), 1);
}

void TestDrawTools::textToolStartsAndEndsEditing()
{
    MouseFixture f;
    QVERIFY(f.exposed);
    auto *kept = new PvItemText(QStringLiteral("Pumpe P-101"));
    f.view.insertItem(kept, QPointF(300, 200));
    f.view.setTool(Pv::ToolText);

    // A click on empty space makes a new empty text in editing there.
    f.click(f.at(QPointF(100, 100)));
    auto *first = dynamic_cast<PvItemText *>(f.view.itemInProgress());
    QVERIFY(first);
    QCOMPARE(first->pos(), QPointF(100, 100));
    QCOMPARE(f.view.textEditItem(), first);
    // The id is kept because first must not be used after the next click; itemById() answers
    // without touching the old pointer.
    const int firstId = first->id();

    // A click outside ends that editing (the empty text goes) and starts a new one at the click.
    f.click(f.at(QPointF(150, 120)));
    auto *second = dynamic_cast<PvItemText *>(f.view.itemInProgress());
    QVERIFY(second);
    QVERIFY(!PvItem::itemById(firstId));
    QCOMPARE(second->pos(), QPointF(150, 120));
    QCOMPARE(f.page->topLevelItems().size(), 2);
    QCOMPARE(f.steps(), 0);

    // A click into a selected text takes it for editing.
    f.view.endTextEdit();
    f.view.selectItem(kept);
    f.click(f.at(kept->mapToScene(kept->geometryRect().center())));
    QCOMPARE(f.view.itemInProgress(), kept);
    QCOMPARE(f.page->topLevelItems().size(), 1);
}

void TestDrawTools::nodeToolSelectsAndDragsNodes()
{
    MouseFixture f;
    QVERIFY(f.exposed);
    PvItemRoundRect *rect = f.addRect(QPointF(100, 100), QSizeF(40, 20));
    f.view.setTool(Pv::ToolNode);

    // A right press on an item selects it without putting it into editing.
    f.hover(f.at(QPointF(120, 110)));
    f.press(f.at(QPointF(120, 110)), Qt::NoModifier, Qt::RightButton);
    f.release(f.at(QPointF(120, 110)), Qt::NoModifier, Qt::RightButton);
    QCOMPARE(f.view.selectedItems().size(), 1);
    QVERIFY(!f.view.itemInProgress());
    QCOMPARE(sceneBox(rect), QRectF(100, 100, 40, 20));
    f.view.clearSelection(true);

    // A click on an unselected item selects it alone and records nothing.
    f.click(f.at(QPointF(120, 110)));
    QCOMPARE(f.view.selectedItems().size(), 1);
    QCOMPARE(f.view.selectedItems().first(), rect);
    QCOMPARE(f.steps(), 0);

    // Dragging a node is one step "Knoten verschieben".
    const QPoint handle = rect->viewHandles().at(4);
    f.drag(handle, handle + QPoint(30, 40), Qt::ShiftModifier);
    QCOMPARE(QSizeF(rect->storedWidth(), rect->storedHeight()), QSizeF(70, 60));
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.lastStepText(), QStringLiteral("Knoten verschieben"));

    // A click on empty space keeps the item selected but clears its node marks.
    f.click(f.at(QPointF(400, 300)));
    QCOMPARE(f.view.selectedItems().size(), 1);
    QVERIFY(!rect->isNodeSelected(4));
    QCOMPARE(f.steps(), 1);
}

void TestDrawTools::pictureToolPlacesOrCancels_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("file chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TestDrawTools::pictureToolPlacesOrCancels()
{
    QFETCH(bool, chosen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("pumpe.png"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(file));
    // The chooser takes the place of the file dialog and is set on the class, not on the view. It
    // captures by value and returns an empty string for the cancelled row.
    PvItemPixmap::setFileChooser([=](QWidget *, const QString &, const QString &, const QString &,
                                     QFileDialog::Options, int) { return chosen ? file : QString(); });
    MouseFixture f;
    QVERIFY(f.exposed);
    // Cleared before the click, so that isModified() at the end reflects the click alone.
    f.document.setModified(false);
    f.view.setTool(Pv::ToolPixmap);
    // Set up after setTool(), so the first signal it records comes from the placement or the
    // cancelling and not from choosing the picture tool.
    QSignalSpy toolChanged(&f.view, &PvViewEdit::toolChanged);
    f.click(f.at(QPointF(100, 100)));
    // Taken out before the result checks, because a failing check returns from the test at once
    // and would leave the chooser in place for later code.
    PvItemPixmap::setFileChooser(nullptr);
    QVERIFY(!f.view.itemInProgress());
    QCOMPARE(f.page->topLevelItems().size(), chosen ? 1 : 0);
    QCOMPARE(f.steps(), chosen ? 1 : 0);
    // Regression: a cancelled choice left the untouched drawing marked changed.
    QCOMPARE(f.document.isModified(), chosen);
    // Back to the transform tool after the placement.
    QVERIFY(toolChanged.count() >= 1);
    QCOMPARE(toolChanged.first().first().value<Pv::ToolState>(), Pv::ToolTransform);
}

PV_TEST_MAIN(TestDrawTools)
#include "tst_drawtools.moc"
