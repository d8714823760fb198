/*
 * Checks the pen and brush of shape items: which line and fill a shape accepts, how they are
 * written and read as XML, what a shape takes over from the view when it is placed, and which QPen
 * and QBrush come out for painting and hit testing. The shapes are small polygons, closed or open,
 * and this difference decides several rules: the setters never fill an open shape and never leave
 * it without a line. Painting results also depend on the global flags and scales in Pv and on the
 * current view, which a PvCurrentViewScope sets for its lifetime. Tests may change those globals
 * because cleanup() restores them after each one.
 */
#include "PvTest.h"

#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvTestShape.h"
#include "PvViewEdit.h"
#include "PvXmlFixture.h"

#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>

namespace {

// The first corner is not repeated at the end; whether the outline is closed is told to
// PvTestShape separately.
QPolygonF rectanglePoints(const QRectF &r)
{
    return QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
}

QPolygonF linePoints(const QPointF &a, const QPointF &b)
{
    return QPolygonF(QVector<QPointF>{a, b});
}

// A pen that defines only its style and width; style 0 and width 0 leave those undefined too.
PvPen partialPen(PvPen::PenStyle style, double width)
{
    // The colours are mixed as well, so a shape that keeps its red after this pen is set shows
    // that undefined fields leave its own values alone.
    PvPen pen(style, width, Pv::mixedColor, Pv::mixedColor);
    pen.cap = PvPen::UndefinedCap;
    pen.join = PvPen::UndefinedJoin;
    pen.antialiasing = PvPen::UndefinedAntialiasing;
    return pen;
}

// Lists the direct children of the root in document order. The first read enters the root, and
// skipping each child whole keeps nested elements out; the loop ends at the root's end tag.
QStringList childElements(const QByteArray &xml)
{
    QStringList result;
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        result.append(reader.name().toString());
        reader.skipCurrentElement();
    }
    return result;
}

// Serialises the item alone, without a page or document around it, so the tests can compare its
// elements directly.
QByteArray written(const PvItem &item)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) { item.writeElement(writer); });
}

// Pixels that are neither white nor black: the marks of smoothing.
int greyPixels(const QImage &image, const QRect &region)
{
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            // The wide margins keep nearly white and nearly black pixels out of the count. The
            // region is not clipped and must lie inside the image.
            if (grey > 30 && grey < 225)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestItemShape : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void setPenRules_data();
    void setPenRules();
    void setBrushRules_data();
    void setBrushRules();
    void writesPenAndBrushOfClosedShapes();
    void readsPenAsWritten();
    void placeTakesTheEditViewsStyle();
    void placedSolidItemsHaveNoStyle();
    void penWidths_data();
    void penWidths();
    void outlineAndDimmedPainting();
    void backgroundPenAndBrush();
    void hitTestingAlongTheLine();
    void automaticAntialiasing_data();
    void automaticAntialiasing();
    void deviceOutputPaintsInDeviceUnits();
};

// Qt Test runs this after each test function and each data row, also when a check has failed and
// returned early. Tests such as penWidths() rely on it and leave their globals changed.
void TestItemShape::cleanup()
{
    Pv::outlineMode = false;
    Pv::outputMode = 0;
    Pv::outputScale = 1.0;
    Pv::hostPenScale = 1.0;
    Pv::itemActive = true;
    Pv::layerGrey = false;
}

// The style numbers are PvPen::PenStyle values: 0 is undefined, 1 no line, 2 solid and 3 dashed. A
// shape without a pen reports style 1 and width 1.0, which is what the rows with hasPen false
// expect.
void TestItemShape::setPenRules_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("startWithPen");
    QTest::addColumn<bool>("onPage");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("hasPen");
    QTest::addColumn<int>("keptStyle");
    QTest::addColumn<double>("keptWidth");

    QTest::newRow("closed, no line removes the line") << true << true << true << 1 << 1.0 << false << 1 << 1.0;
    // The width 1.0 that comes with "no line" is ignored here: the open shape turns solid but
    // keeps its own 2.0.
    QTest::newRow("open, no line keeps a solid line") << false << true << true << 1 << 1.0 << true << 2 << 2.0;
    QTest::newRow("open without pen, no line gives one") << false << false << true << 1 << 1.0 << true << 2 << 1.0;
    // Only the width is defined, so the dashed style 3 stays and the width goes from 2.0 to 4.0.
    QTest::newRow("defined fields laid over") << true << true << true << 0 << 4.0 << true << 3 << 4.0;
    // On a page a pen of undefined style cannot create a line, even though it brings a width of
    // 4.0. Off a page, in the next row, undefined values are filled in as a solid line of 1.0.
    QTest::newRow("mixed value on a page adds nothing") << true << false << true << 0 << 4.0 << false << 1 << 1.0;
    QTest::newRow("mixed value off a page normalised") << true << false << false << 0 << 0.0 << true << 2 << 1.0;
    QTest::newRow("new line on a page") << true << false << true << 4 << 3.0 << true << 4 << 3.0;
}

void TestItemShape::setPenRules()
{
    QFETCH(bool, closed);
    QFETCH(bool, startWithPen);
    QFETCH(bool, onPage);
    QFETCH(int, style);
    QFETCH(double, width);
    QFETCH(bool, hasPen);
    QFETCH(int, keptStyle);
    QFETCH(double, keptWidth);

    PvDocument document;
    auto *shape = new PvTestShape(rectanglePoints(QRectF(0, 0, 10, 10)), closed);
    // Added before any pen is set, because setPen() treats undefined values differently on and off
    // a page.
    if (onPage)
        document.pageAt(0)->scene()->addItem(shape);
    if (startWithPen)
        shape->setPen(PvPen(PvPen::DashLine, 2.0, Qt::red, Pv::noColor));
    QCOMPARE(shape->hasPen(), startWithPen);

    shape->setPen(partialPen(PvPen::PenStyle(style), width));
    QCOMPARE(shape->hasPen(), hasPen);
    QCOMPARE(int(shape->pen().style), keptStyle);
    QCOMPARE(shape->pen().width, keptWidth);
    // The partial pen carries no colour of its own, so red can only come from the first pen.
    if (startWithPen && hasPen)
        QCOMPARE(shape->pen().color, QColor(Qt::red));
    // A shape on the page belongs to its scene and must not be deleted here.
    if (!onPage)
        delete shape;
}

// Style 1 means no fill, 2 a solid fill and 0 an undefined one. Every brush set in the test is
// green, but with an undefined style the colour alone does not give a shape a fill.
void TestItemShape::setBrushRules_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("startWithBrush");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("hasBrush");
    QTest::newRow("open shape is never filled") << false << false << 2 << false;
    QTest::newRow("no fill removes the fill") << true << true << 1 << false;
    QTest::newRow("closed shape takes a fill") << true << false << 2 << true;
    QTest::newRow("mixed value on a page adds nothing") << true << false << 0 << false;
    QTest::newRow("mixed value keeps the fill") << true << true << 0 << true;
}

void TestItemShape::setBrushRules()
{
    QFETCH(bool, closed);
    QFETCH(bool, startWithBrush);
    QFETCH(int, style);
    QFETCH(bool, hasBrush);
    PvDocument document;
    auto *shape = new PvTestShape(rectanglePoints(QRectF(0, 0, 10, 10)), closed);
    document.pageAt(0)->scene()->addItem(shape);
    if (startWithBrush)
        shape->setBrush(PvBrush(Qt::blue));
    QCOMPARE(shape->supportsBrush(), closed);

    PvBrush brush(Qt::green);
    brush.style = PvBrush::BrushStyle(style);
    shape->setBrush(brush);
    QCOMPARE(shape->hasBrush(), hasBrush);
    QCOMPARE(shape->brush().style, hasBrush ? PvBrush::SolidFill : PvBrush::NoFill);
    // With false the shape counts as solid exactly when it has a fill; with true it does not, in
    // any of the rows.
    QCOMPARE(shape->isSolid(false), hasBrush);
    QVERIFY(!shape->isSolid(true));
}

void TestItemShape::writesPenAndBrushOfClosedShapes()
{
    PvTestShape closed(rectanglePoints(QRectF(0, 0, 40, 20)), true);
    closed.setPen(PvPen(PvPen::DashLine, 8.0, Qt::red, Qt::white));
    closed.setBrush(PvBrush(Qt::blue));
    const QByteArray xml = written(closed);
    // The order counts as well: position, then pen, then brush.
    QCOMPARE(childElements(xml), QStringList({"pos", "pen", "brush"}));

    // The copy starts without pen and brush, so whatever matches below was read from the XML.
    PvTestShape copy(rectanglePoints(QRectF(0, 0, 40, 20)), true);
    PvXmlFixture::Reader reader(xml);
    copy.readElements(reader.reader());
    QVERIFY(!reader->hasError());
    QVERIFY(copy.pen() == closed.pen());
    QVERIFY(!(copy.brush() != closed.brush()));

    // An open polyline given a fill has none and writes none.
    PvTestShape open(linePoints({0, 0}, {40, 20}), false);
    open.setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    open.setBrush(PvBrush(Qt::blue));
    QVERIFY(!open.hasBrush());
    QCOMPARE(childElements(written(open)), QStringList({"pos", "pen"}));
}

// Reading stores the values directly. setPen() would have turned "no line" into a solid line on
// this open shape, and setBrush() would have dropped the fill.
void TestItemShape::readsPenAsWritten()
{
    // The file's values stand, without the rules of the setters.
    PvTestShape open(linePoints({0, 0}, {40, 20}), false);
    PvXmlFixture::Reader reader("<polygon><pen style=\"1\"/><brush style=\"2\"/></polygon>");
    open.readElements(reader.reader());
    QVERIFY(!reader->hasError());
    QVERIFY(open.hasPen());
    QCOMPARE(open.pen().style, PvPen::NoLine);
    QVERIFY(open.hasBrush());
    // Even so only a closed shape writes its fill.
    QCOMPARE(childElements(written(open)), QStringList({"pos", "pen"}));
}

void TestItemShape::placeTakesTheEditViewsStyle()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
    view.setPage(page);
    PvCurrentViewScope current(&view);

    // The current style comes from a selected item.
    auto *styled = new PvTestShape(rectanglePoints(QRectF(0, 0, 10, 10)));
    styled->setPen(PvPen(PvPen::DashLine, 3.0, Qt::red, Pv::noColor));
    styled->setBrush(PvBrush(Qt::blue));
    view.insertItem(styled, QPointF(0, 0));
    view.selectItem(styled);
    // Called after the selection is made, since the style is taken from the selected item.
    view.updateCurrentStyle(false);

    auto *shape = new PvTestShape(rectanglePoints(QRectF(0, 0, 20, 20)));
    // place() needs no page argument: the shape lands on the page of the current view and is
    // selected there.
    shape->place(QPointF(50, 60));
    QCOMPARE(shape->page(), page);
    QCOMPARE(shape->pos(), QPointF(50, 60));
    QVERIFY(shape->isSelected());
    QCOMPARE(shape->pen().style, PvPen::DashLine);
    QCOMPARE(shape->pen().width, 3.0);
    QCOMPARE(shape->brush().color, QColor(Qt::blue));

    // A current style of no line and no fill gives a thin black line.
    auto *bare = new PvTestShape(rectanglePoints(QRectF(0, 0, 10, 10)));
    view.insertItem(bare, QPointF(0, 0));
    view.selectItem(bare);
    // Needed again so that the style now comes from the bare item and not from the dashed red one.
    view.updateCurrentStyle(false);
    auto *placed = new PvTestShape(rectanglePoints(QRectF(0, 0, 20, 20)));
    placed->place(QPointF(80, 60));
    QVERIFY(placed->hasPen());
    QVERIFY(!placed->hasBrush());
    // A shape with neither line nor fill would be invisible, so place() supplies a line but still
    // no fill.
    QVERIFY(placed->pen() == PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
}

void TestItemShape::placedSolidItemsHaveNoStyle()
{
    PvDocument document;
    PvViewEdit view;
    view.setPage(document.pageAt(0));
    PvCurrentViewScope current(&view);
    auto *picture = new PvTestShape(rectanglePoints(QRectF(0, 0, 20, 20)));
    // A solid item brings its own picture, so place() removes the pen and brush that were set on
    // it beforehand.
    picture->solid = true;
    picture->setPen(PvPen(PvPen::SolidLine, 2.0, Qt::black, Pv::noColor));
    picture->setBrush(PvBrush(Qt::blue));
    picture->place(QPointF(10, 10));
    QVERIFY(!picture->hasPen());
    QVERIFY(!picture->hasBrush());
}

// On screen and in images a width may be adjusted for display, while printing uses the plain
// product: 2.8 * 4 = 11.2. Printed pens are also the only ones here that are not cosmetic, and a
// thin solid line gets its crisp square caps and mitre joins only outside printing.
void TestItemShape::penWidths_data()
{
    QTest::addColumn<double>("viewDpi"); // 0: no view
    QTest::addColumn<int>("outputMode");
    QTest::addColumn<double>("outputScale");
    QTest::addColumn<double>("hostPenScale");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("drawn");
    QTest::addColumn<bool>("cosmetic");
    QTest::addColumn<bool>("crisp");

    const double base = PvView::baseDpi;
    QTest::newRow("screen: 2.8 is shown as 3.2") << base << 0 << 1.0 << 1.0 << 2.8 << 3.2 << true << false;
    QTest::newRow("screen: at least 0.4") << base << 0 << 1.0 << 1.0 << 0.1 << 0.4 << true << true;
    // Twice the base resolution doubles the width: 1.5 * 2 = 3.0.
    QTest::newRow("screen: zoom 200 %") << base * 2 << 0 << 1.0 << 1.0 << 1.5 << 3.0 << true << false;
    QTest::newRow("screen: host pen scale") << base << 0 << 1.0 << 1.25 << 2.0 << 2.5 << true << false;
    QTest::newRow("screen: thin solid line") << base << 0 << 1.0 << 1.0 << 1.0 << 1.0 << true << true;
    QTest::newRow("print: 2.8 times the scale") << 0.0 << 1 << 4.0 << 1.0 << 2.8 << 11.2 << false << false;
    QTest::newRow("print: no least width") << 0.0 << 1 << 1.0 << 1.0 << 0.1 << 0.1 << false << false;
    // 6.4 is twice the 3.2 that the screen shows for 2.8, not twice 2.8, which would be 5.6.
    QTest::newRow("image: 2.8 at scale 2") << 0.0 << 0 << 2.0 << 1.0 << 2.8 << 6.4 << true << false;
}

void TestItemShape::penWidths()
{
    QFETCH(double, viewDpi);
    QFETCH(int, outputMode);
    QFETCH(double, outputScale);
    QFETCH(double, hostPenScale);
    QFETCH(double, width);
    QFETCH(double, drawn);
    QFETCH(bool, cosmetic);
    QFETCH(bool, crisp);

    PvView view;
    view.setDpi(viewDpi > 0 ? viewDpi : PvView::baseDpi);
    // Rows without a view pass null, so that outputScale alone sets the size; the view object then
    // has no influence.
    PvCurrentViewScope current(viewDpi > 0 ? &view : nullptr);
    Pv::outputMode = outputMode;
    Pv::outputScale = outputScale;
    Pv::hostPenScale = hostPenScale;

    PvTestShape shape(rectanglePoints(QRectF(0, 0, 10, 10)));
    shape.setPen(PvPen(PvPen::SolidLine, width, Qt::black, Pv::noColor));
    const QPen *qpen = shape.paintPen();
    // paintPen() returns null when there is no line to draw, so this guards the dereferences
    // below.
    QVERIFY(qpen);
    QVERIFY2(qAbs(qpen->widthF() - drawn) < 1e-9, qPrintable(QString::number(qpen->widthF())));
    QCOMPARE(qpen->isCosmetic(), cosmetic);
    QCOMPARE(qpen->capStyle(), crisp ? Qt::SquareCap : Qt::RoundCap);
    QCOMPARE(qpen->joinStyle(), crisp ? Qt::MiterJoin : Qt::RoundJoin);
}

void TestItemShape::outlineAndDimmedPainting()
{
    PvView view;
    view.setDpi(PvView::baseDpi);
    PvCurrentViewScope current(&view);
    PvTestShape lined(rectanglePoints(QRectF(0, 0, 10, 10)));
    lined.setPen(PvPen(PvPen::SolidLine, 5.0, Qt::red, Pv::noColor));
    lined.setBrush(PvBrush(Qt::blue));
    PvTestShape bare(rectanglePoints(QRectF(0, 0, 10, 10)));
    bare.setBrush(PvBrush(Qt::blue));
    QVERIFY(lined.paintBrush(nullptr));

    // Outline mode draws every shape with the selection pen and no fill.
    Pv::outlineMode = true;
    // These checks compare addresses: paintPen() hands out the shared selection pen itself, not a
    // copy made for the shape.
    QCOMPARE(lined.paintPen(), PvPen::selectionPen());
    QCOMPARE(bare.paintPen(), PvPen::selectionPen());
    QCOMPARE(PvPen::selectionPen()->widthF(), 0.75);
    QVERIFY(!lined.paintBrush(nullptr));
    Pv::outlineMode = false;

    // An item outside the open group: the fine pen, no fill; without a line nothing.
    Pv::itemActive = false;
    QCOMPARE(lined.paintPen(), PvPen::fineSelectionPen());
    QCOMPARE(PvPen::fineSelectionPen()->widthF(), 0.5);
    // Unlike outline mode, dimming does not invent an outline for a shape that has no line.
    QVERIFY(!bare.paintPen());
    QVERIFY(!lined.paintBrush(nullptr));
    Pv::itemActive = true;
    Pv::layerGrey = true;
    QCOMPARE(lined.paintPen(), PvPen::fineSelectionPen());
    Pv::layerGrey = false;
    // With the flags back, the shape's own pen returns, so the pen of an earlier mode must not
    // stick.
    QCOMPARE(lined.paintPen()->widthF(), 5.0);
}

void TestItemShape::backgroundPenAndBrush()
{
    PvTestShape shape(rectanglePoints(QRectF(0, 0, 10, 10)));
    shape.setPen(PvPen(PvPen::DashLine, 0.2, Qt::red, Qt::yellow));
    // The second colour of the pen fills the gaps between the dashes, as a solid line of the same
    // least width of 0.4 that applies to the pen itself.
    const QPen *gap = shape.backgroundPen();
    QVERIFY(gap);
    QCOMPARE(gap->color(), QColor(Qt::yellow));
    QCOMPARE(gap->style(), Qt::SolidLine);
    QCOMPARE(gap->widthF(), 0.4);
    shape.setPen(PvPen(PvPen::SolidLine, 1.0, Qt::red, Qt::yellow));
    // A solid line has no gaps, so its second colour is not painted.
    QVERIFY(!shape.backgroundPen());

    PvBrush hatch(Qt::red);
    hatch.style = PvBrush::PatternFill;
    hatch.bkColor = Qt::yellow;
    shape.setBrush(hatch);
    // A pattern leaves part of the area open, and bkColor fills it. Without a background colour,
    // or in outline mode, there is no background brush.
    QVERIFY(shape.backgroundBrush());
    QCOMPARE(shape.backgroundBrush()->color(), QColor(Qt::yellow));
    Pv::outlineMode = true;
    QVERIFY(!shape.backgroundBrush());
    Pv::outlineMode = false;
    hatch.bkColor = Pv::noColor;
    PvTestShape clear(rectanglePoints(QRectF(0, 0, 10, 10)));
    clear.setBrush(hatch);
    QVERIFY(!clear.backgroundBrush());
}

void TestItemShape::hitTestingAlongTheLine()
{
    PvTestShape filled(rectanglePoints(QRectF(0, 0, 100, 50)));
    filled.setPen(PvPen(PvPen::SolidLine, 2.0, Qt::black, Pv::noColor));
    filled.setBrush(PvBrush(Qt::blue));
    // Without a view nothing is hit.
    QVERIFY(filled.shape().isEmpty());

    PvView view;
    view.setDpi(PvView::baseDpi);
    PvCurrentViewScope current(&view);
    QVERIFY(filled.contains(QPointF(50, 25)));
    Pv::outlineMode = true;
    // Outline mode drops the fill, so the inside is no longer hit while the edge at y = 0 still
    // is.
    QVERIFY(!filled.contains(QPointF(50, 25)));
    QVERIFY(filled.contains(QPointF(50, 0.3)));
    Pv::outlineMode = false;

    PvTestShape line(linePoints({0, 0}, {100, 0}), false);
    line.setPen(PvPen(PvPen::SolidLine, 10.0, Qt::black, Pv::noColor));
    // A width of 10 reaches 5 to either side, which takes in 4 but not 6.
    QVERIFY(line.contains(QPointF(50, 4)));
    QVERIFY(!line.contains(QPointF(50, 6)));
    // The point lies about 6.4 from the line's end at (100, 0), beyond the radius of 5 of a round
    // cap. A square cap would reach to (105, 5) and include it.
    QVERIFY(!line.contains(QPointF(104.5, 4.5)));

    // The hit width is counted in the scene, whatever the item's scale.
    PvTestShape scaled(linePoints({0, 0}, {25, 0}), false);
    scaled.setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    scaled.setTransform(QTransform::fromScale(4, 4));
    // At scale 4 the 25 units span 100 in the scene, and half the hit width is 0.5 scene units, so
    // 0.4 is hit.
    QVERIFY(scaled.contains(scaled.mapFromScene(QPointF(50, 0.4))));
    // In item units the distance is only 1.5 / 4 = 0.375. It would count as a hit if the width of
    // 1.0 were measured there.
    QVERIFY(!scaled.contains(scaled.mapFromScene(QPointF(50, 1.5))));

    // While snap targets are collected the bounding rectangle counts, beyond the line's end.
    view.setStateFlag(PvView::SnapLookup, true);
    // The same point missed the line above; now the rectangle around it decides.
    QVERIFY(line.shape().contains(QPointF(104.5, 4.5)));
    view.setStateFlag(PvView::SnapLookup, false);
}

void TestItemShape::automaticAntialiasing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("smoothBase");
    QTest::addColumn<bool>("smoothSide");
    QTest::newRow("always") << int(PvPen::AlwaysSmooth) << 1.0 << true << true;
    // Automatic smoothing is decided side by side within one outline: the horizontal base stays
    // sharp while the slanted sides are smoothed.
    QTest::newRow("automatic") << int(PvPen::AutoSmooth) << 1.0 << false << true;
    QTest::newRow("never") << int(PvPen::NeverSmooth) << 1.0 << false << false;
    // A width below one pixel overrides even the setting that turns smoothing off.
    QTest::newRow("thin line forces smoothing") << int(PvPen::NeverSmooth) << 0.5 << true << true;
}

void TestItemShape::automaticAntialiasing()
{
    QFETCH(int, mode);
    QFETCH(double, width);
    QFETCH(bool, smoothBase);
    QFETCH(bool, smoothSide);

    // A triangle with a horizontal base on a pixel edge, drawn as an image on screen.
    PvTestShape triangle(QPolygonF({{10, 100}, {110, 100}, {60, 20}}));
    PvPen pen(PvPen::SolidLine, width, Qt::black, Pv::noColor);
    pen.antialiasing = PvPen::PenAntialiasing(mode);
    triangle.setPen(pen);
    QImage image(150, 130, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        triangle.paint(&painter, nullptr, nullptr);
        // The shape may switch smoothing off for parts of its outline, but the painter must come
        // back with the hint it was given.
        QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
    }
    // Rows 97 to 102 between x = 30 and 89 hold only the base, as the slanted sides are near x =
    // 12 and 108 there.
    QCOMPARE(greyPixels(image, QRect(30, 97, 60, 6)) > 0, smoothBase);
    // The right side runs from (110, 100) to (60, 20) and crosses this region: at y = 60 it is at
    // x = 60 + 40 * 50 / 80 = 85.
    QCOMPARE(greyPixels(image, QRect(78, 50, 12, 20)) > 0, smoothSide);
}

void TestItemShape::deviceOutputPaintsInDeviceUnits()
{
    // Printing at four device pixels a scene unit: the line is 4 pixels wide, not 16.
    Pv::outputMode = 1;
    Pv::outputScale = 4.0;
    PvTestShape square(rectanglePoints(QRectF(10, 10, 20, 20)));
    square.setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    square.setBrush(PvBrush(Qt::red));
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(4, 4);
    // Setting a window switches the view transform on. This one matches the image size, so it
    // moves nothing, but it lets the test see whether paint() restores that state.
    painter.setWindow(0, 0, 200, 200);
    const QTransform before = painter.worldTransform();
    square.paint(&painter, nullptr, nullptr);
    QCOMPARE(painter.worldTransform(), before);
    QVERIFY(painter.viewTransformEnabled());
    painter.end();
    QCOMPARE(image.pixelColor(80, 80), QColor(Qt::red));
    // The square's left edge at 10 lies at device x = 40, and a 4 pixel line covers 38 to 42. A
    // line scaled twice, 16 pixels wide, would cover 32 to 48 and turn the pixels at 36 and 45
    // black.
    QCOMPARE(image.pixelColor(40, 80), QColor(Qt::black));
    QCOMPARE(image.pixelColor(45, 80), QColor(Qt::red));
    QCOMPARE(image.pixelColor(36, 80), QColor(Qt::white));
}

PV_TEST_MAIN(TestItemShape)
#include "tst_itemshape.moc"
