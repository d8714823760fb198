/*
 * Checks the style setters, pipette, zoom tool and origin slots of the edit view on a freshly
 * built document per test. The setters are driven directly, while the pipette and zoom tests send
 * clicks and drags through the mouse fixture. Results are read back from three places that must
 * agree: the view's current pen, brush or font, the selected items, and the undo stack with its
 * last step text. The view's current style is shared state: it is both what a setter changes and
 * what the pipette reads into or applies from. A selection must therefore be in place before a
 * setter is expected to reach items.
 */
#include "PvTest.h"

#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvMouseFixture.h"
#include "PvViewEdit.h"

#include <QSignalSpy>
#include <QUndoStack>

using PvTest::MouseFixture;

class TestStyleOps : public QObject
{
    Q_OBJECT
private slots:
    void fieldClamps_data();
    void fieldClamps();
    void widthChangesMergeIntoOneStep();
    void brushStyleAdaptsColours();
    void pipetteReadsAndApplies();
    void zoomToolClickOrBand();
    void originSlots();
    void fontChangeTakesOneAttribute();
    void mixedColoursSurviveAWidthChange();
};

// A row is a field number, the value handed to the setter and the value expected back. Only the
// width is clamped to the nearer bound, 25 giving 20 and -1 giving 0. The enum fields fall back to
// a fixed member instead: texture 33 becomes 22 although 32 is accepted, and antialiasing 4
// becomes 1 although 3 is accepted.
void TestStyleOps::fieldClamps_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    // 0 pen width, 1 pen style, 2 cap, 3 join, 4 antialiasing, 5 pattern, 6 texture, 7 brush style
    QTest::newRow("width 25") << 0 << 25.0 << 20.0;
    QTest::newRow("width -1") << 0 << -1.0 << 0.0;
    QTest::newRow("width 3.5") << 0 << 3.5 << 3.5;
    QTest::newRow("style 9") << 1 << 9.0 << 2.0;
    QTest::newRow("style 8") << 1 << 8.0 << 8.0;
    QTest::newRow("cap -1") << 2 << -1.0 << 3.0;
    QTest::newRow("join 4") << 3 << 4.0 << 3.0;
    QTest::newRow("antialiasing 4") << 4 << 4.0 << 1.0;
    QTest::newRow("antialiasing 3") << 4 << 3.0 << 3.0;
    QTest::newRow("pattern 15") << 5 << 15.0 << 4.0;
    QTest::newRow("texture 33") << 6 << 33.0 << 22.0;
    QTest::newRow("texture 32") << 6 << 32.0 << 32.0;
    QTest::newRow("brush style 6") << 7 << 6.0 << 2.0;
}

void TestStyleOps::fieldClamps()
{
    QFETCH(int, field);
    QFETCH(double, value);
    QFETCH(double, stored);
    PvTest::EditedDocument edit;
    PvViewEdit &v = edit.view;
    // Only the width uses the fractional value; the enum setters take the truncated code, so rows
    // for them hold whole numbers.
    const int code = int(value);
    // No row expects -100, so a field number without a case below fails the comparison instead of
    // passing by accident.
    double result = -100.0;
    switch (field) {
    case 0: v.setCurPenWidth(value); result = v.currentPen().width; break;
    case 1: v.setCurPenStyle(PvPen::PenStyle(code)); result = v.currentPen().style; break;
    case 2: v.setCurPenCap(PvPen::PenCapStyle(code)); result = v.currentPen().cap; break;
    case 3: v.setCurPenJoin(PvPen::PenJoinStyle(code)); result = v.currentPen().join; break;
    case 4: v.setCurPenAntialiasing(PvPen::PenAntialiasing(code)); result = v.currentPen().antialiasing; break;
    case 5: v.setCurBrushPattern(PvBrush::PatternStyle(code)); result = v.currentBrush().pattern; break;
    case 6: v.setCurBrushTexture(PvBrush::TextureStyle(code)); result = v.currentBrush().texture; break;
    case 7: v.setCurBrushStyle(PvBrush::BrushStyle(code)); result = v.currentBrush().style; break;
    }
    QCOMPARE(result, stored);
    // Nothing selected: the value is kept for the next drawing and nothing is recorded.
    QCOMPARE(edit.steps(), 0);
}

// Three setter calls in a row must leave one step, and undoing it must return to 1.0, the width
// before the first call, not to 3.0, the width before the last.
void TestStyleOps::widthChangesMergeIntoOneStep()
{
    MouseFixture f;
    PvItemRoundRect *rect = f.addRect(QPointF(100, 100), QSizeF(40, 20));
    f.view.selectItem(rect);
    f.view.setCurPenWidth(2.0);
    f.view.setCurPenWidth(3.0);
    f.view.setCurPenWidth(4.0);
    QCOMPARE(rect->pen().width, 4.0);
    QCOMPARE(f.stack()->count(), 1);
    QCOMPARE(f.lastStepText(), QStringLiteral("Linienstärke ändern"));
    QCOMPARE(f.view.styleState(), Pv::StylePen);
    f.stack()->undo();
    QCOMPARE(rect->pen().width, 1.0);
}

void TestStyleOps::brushStyleAdaptsColours()
{
    MouseFixture f;
    PvItemRoundRect *rect = f.addRect(QPointF(100, 100), QSizeF(40, 20));
    f.view.selectItem(rect);
    // The starting brush is unfilled but black, so the white expected after switching to a solid
    // fill can only come from the style change adapting the colour.
    PvBrush none = f.view.currentBrush();
    none.style = PvBrush::NoFill;
    none.color = Qt::black;
    f.view.setCurrentBrush(none);
    f.view.setCurBrushStyle(PvBrush::SolidFill);
    QCOMPARE(f.view.currentBrush().color, QColor(Qt::white));
    QCOMPARE(rect->brush().style, PvBrush::SolidFill);
    QCOMPARE(rect->brush().color, QColor(Qt::white));
    QCOMPARE(f.lastStepText(), QStringLiteral("Flächentyp ändern"));
    QCOMPARE(f.view.styleState(), Pv::StyleBrush);
    // The count is taken after the first style change, because the setup above may have recorded
    // steps of its own; only the difference matters.
    const int steps = f.stack()->count();
    // The same style again changes nothing and records nothing.
    f.view.setCurBrushStyle(PvBrush::SolidFill);
    QCOMPARE(f.stack()->count(), steps);
    // Solid white to a hatch: black lines without background.
    f.view.setCurBrushStyle(PvBrush::PatternFill);
    QCOMPARE(f.view.currentBrush().color, QColor(Qt::black));
    QVERIFY(f.view.currentBrush().bkColor == Pv::noColor);
}

// The stored style state selects which attribute the pipette handles, pen first and brush later,
// and Shift selects the direction: with it the item is read, without it the item is written.
void TestStyleOps::pipetteReadsAndApplies()
{
    MouseFixture f;
    // Simulated mouse input needs a window that is really shown, so the test stops here if the
    // fixture did not get one.
    QVERIFY(f.exposed);
    PvItemRoundRect *a = f.addRect(QPointF(100, 100), QSizeF(40, 20));
    PvItemRoundRect *b = f.addRect(QPointF(200, 100), QSizeF(40, 20));
    a->setPen(PvPen(PvPen::DashLine, 3.0, Qt::red, Pv::noColor));
    f.view.setTool(Pv::ToolPipette);
    f.view.storeStyleState(Pv::StylePen);

    // Shift reads the pen into the view.
    QSignalSpy penChanged(&f.view, &PvViewEdit::penChanged);
    f.click(f.at(QPointF(120, 110)), Qt::ShiftModifier);
    QCOMPARE(penChanged.count(), 1);
    QVERIFY(f.view.currentPen() == a->pen());
    // Reading a style changes the view only, so the undo stack must stay empty.
    QCOMPARE(f.steps(), 0);

    // Without Shift the brush goes to the item; twice to one item is one step, another item a new one.
    f.view.storeStyleState(Pv::StyleBrush);
    f.view.setCurrentBrush(PvBrush(Qt::blue));
    f.click(f.at(QPointF(220, 110)));
    QCOMPARE(b->brush().color, QColor(Qt::blue));
    QCOMPARE(f.stack()->count(), 1);
    QCOMPARE(f.lastStepText(), QStringLiteral("Füllattribute ändern"));
    // The colour changes between the two clicks on b, so the second click has a visible effect
    // even though the step count stays at 1.
    f.view.setCurrentBrush(PvBrush(Qt::green));
    f.click(f.at(QPointF(220, 110)));
    QCOMPARE(b->brush().color, QColor(Qt::green));
    QCOMPARE(f.stack()->count(), 1);
    f.click(f.at(QPointF(120, 110)));
    QCOMPARE(a->brush().color, QColor(Qt::green));
    QCOMPARE(f.stack()->count(), 2);
    // The first undo takes back a alone. The second must bring b from green straight to yellow;
    // stopping at blue would mean its two clicks were not one step.
    f.stack()->undo();
    QCOMPARE(a->brush().color, QColor(Qt::yellow));
    f.stack()->undo();
    QCOMPARE(b->brush().color, QColor(Qt::yellow));
}

// The narrower side decides: 3 x 200 still counts as a click although it is tall, while 4 x 4 is
// already a band. Both drags start at the same viewport point.
void TestStyleOps::zoomToolClickOrBand()
{
    MouseFixture f;
    QVERIFY(f.exposed);
    f.view.setTool(Pv::ToolZoom);
    const double start = f.view.dpi();
    // A band of 3 x 200 pixels is a click: one step in.
    const QPoint p = f.at(QPointF(200, 150));
    f.drag(p, p + QPoint(3, 200));
    QVERIFY(f.view.dpi() > start);
    // The resolution after the click is the base for the second check, since the band zoom starts
    // from there and must more than double it.
    const double stepped = f.view.dpi();
    // A band of 4 x 4 pixels zooms to the band: far further in.
    f.drag(p, p + QPoint(4, 4));
    QVERIFY(f.view.dpi() > stepped * 2);
}

void TestStyleOps::originSlots()
{
    MouseFixture f;
    PvItemRoundRect *a = f.addRect(QPointF(100, 100), QSizeF(40, 20));
    PvItemRoundRect *b = f.addRect(QPointF(200, 100), QSizeF(40, 20));
    f.view.selectItem(a);
    b->setSelected(true);
    // The second item is selected through the item itself, so the view is told to refresh its
    // selection before the size is checked and the origin is set.
    f.view.updateSelection(1, true);
    QCOMPARE(f.view.selectedItems().size(), 2);
    // The modification count is compared as well as the steps, so a document change that bypasses
    // the undo stack is noticed too.
    const int count = f.document.modificationCount();
    // Several items: the origin is view state only.
    f.view.setOriginPos(f.view.toDisplayUnit(150.0), f.view.toDisplayUnit(110.0));
    QCOMPARE(f.steps(), 0);
    QCOMPARE(f.document.modificationCount(), count);
    QCOMPARE(f.view.originPos(), QPointF(150, 110));
    f.view.setOriginState(Pv::OriginState(0));
    QCOMPARE(f.view.originPos(), QPointF(150, 110));

    // One item: the origin moves on the item and is recorded.
    f.view.selectItem(a);
    // The slot takes display units, so scene coordinates are converted first; the later
    // comparisons are in scene units again.
    f.view.setOriginPos(f.view.toDisplayUnit(110.0), f.view.toDisplayUnit(105.0));
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.lastStepText(), QStringLiteral("Ursprung verschieben"));
    QCOMPARE(a->sceneOrigin(), QPointF(110, 105));
    // Moving the origin must not move the shape: the box stays where the item was placed.
    QCOMPARE(PvTest::sceneBox(a), QRectF(100, 100, 40, 20));
}

// The two texts start with different pixel sizes, so a setter that copied the whole font to the
// selection, and not just the bold attribute, would make them equal and fail.
void TestStyleOps::fontChangeTakesOneAttribute()
{
    MouseFixture f;
    PvFont small;
    small.pixelSize = 10.0f;
    PvFont large;
    large.pixelSize = 30.0f;
    auto *a = new PvItemText(QStringLiteral("Pumpe"), &small);
    auto *b = new PvItemText(QStringLiteral("Ventil"), &large);
    f.view.insertItem(a, QPointF(100, 100));
    f.view.insertItem(b, QPointF(200, 100));
    f.view.selectItem(a);
    b->setSelected(true);
    f.view.updateSelection(1, true);
    f.view.setCurFontBold(1);
    QCOMPARE(int(a->font().bold), 1);
    QCOMPARE(int(b->font().bold), 1);
    QCOMPARE(a->font().pixelSize, 10.0f);
    QCOMPARE(b->font().pixelSize, 30.0f);
    QCOMPARE(f.lastStepText(), QStringLiteral("Schrift fett"));
    QCOMPARE(int(f.view.currentFont().bold), 1);

    // The alignment text follows the unmasked value; the value is masked.
    f.view.setCurFontHAlign(Qt::Alignment(0x84));
    // 0x84 is Qt's horizontal centre flag 0x04 together with the vertical centre flag 0x80; only
    // the horizontal part, 4, is kept.
    QCOMPARE(f.view.currentFont().hAlign, 4);
    QCOMPARE(f.lastStepText(), QStringLiteral("Textausrichtung"));
    QCOMPARE(f.view.styleState(), Pv::StyleFont);
}

// The view has one current pen but the selected items have two colours. The width must be written
// into each item's own pen, or one colour would overwrite the other.
void TestStyleOps::mixedColoursSurviveAWidthChange()
{
    MouseFixture f;
    PvItemRoundRect *a = f.addRect(QPointF(100, 100), QSizeF(40, 20));
    PvItemRoundRect *b = f.addRect(QPointF(200, 100), QSizeF(40, 20));
    // The alpha values differ as well as the hues, and QColor compares alpha, so losing the
    // transparency would also fail.
    const QColor red(255, 0, 0, 100);
    const QColor blue(0, 0, 255, 200);
    a->setPen(PvPen(PvPen::SolidLine, 1.0, red, Pv::noColor));
    b->setPen(PvPen(PvPen::SolidLine, 1.0, blue, Pv::noColor));
    f.view.selectItem(a);
    b->setSelected(true);
    f.view.updateSelection(1, true);
    f.view.setCurPenWidth(3.0);
    QCOMPARE(a->pen().width, 3.0);
    QCOMPARE(b->pen().width, 3.0);
    QCOMPARE(a->pen().color, red);
    QCOMPARE(b->pen().color, blue);
}

PV_TEST_MAIN(TestStyleOps)
#include "tst_styleops.moc"
