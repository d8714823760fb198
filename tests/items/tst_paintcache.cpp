/*
 * Checks that items painted with their paint caches on look exactly like items painted with them
 * off. Most comparisons render a view's viewport into an image twice, switching the static flag
 * PvItem::paintCachesEnabled in between, and compare pixel by pixel. Pair does this with two pages
 * holding equal items, so that the page painted without caches gives the reference while the other
 * lives through zooms and edits with what it kept. The later tests use one ShownPage and switch
 * the flag on the same items. The last one also compares narrow strips, painted on their own, with
 * the whole picture. Since the flag is shared by all items, code that switches it puts the old
 * value back.
 */
#include "PvTest.h"

#include "PvCurrentViewScope.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvViewEdit.h"

#include <QImage>
#include <QPainterPath>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <functional>

namespace {

// A page shown in an edit view on the screen, rendered whole into an image.
struct ShownPage
{
    // Size and page setup are the same for each ShownPage, so the images of two of them have equal
    // dimensions and can be compared directly.
    ShownPage()
    {
        view.resize(420, 320);
        view.show();
        view.setPage(page);
        page->settings().grid.gridLayer = 0;
    }
    // The percentage is relative to PvView::baseDpi: 25 gives a quarter of it, 400 four times as
    // much. Centring comes last, when the new scale and scene rectangle are already in place; done
    // earlier, the view would scroll by outdated ones.
    void zoom(int percent, const QPointF &centre)
    {
        view.setDpi(PvView::baseDpi * percent / 100.0);
        view.updateSceneRect(false);
        view.centerOn(centre);
    }
    QImage render(bool cached)
    {
        // The old value goes back before returning, so a bounding rectangle asked for between two
        // renders does not depend on which kind of render came last.
        const bool saved = PvItem::paintCachesEnabled;
        PvItem::paintCachesEnabled = cached;
        QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels. Without this fill, spots the viewport leaves
        // unpainted could differ between two otherwise equal renders.
        image.fill(Qt::transparent);
        view.viewport()->render(&image);
        PvItem::paintCachesEnabled = saved;
        return image;
    }
    // The order of these members matters: page is initialised from document, and view, declared
    // last, is destroyed before the document whose page it shows.
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
};

// The values run without gaps from FilledRect to Group. keptPaintingLooksTheSame_data() loops
// between these two, and kindName() uses the value as an array index, so a new kind goes between
// them, with its name at the same position and a case in makeItem().
enum Kind {
    FilledRect,
    DashedFrame,
    RoundedHatch,
    Ellipse,
    OpenArc,
    Pie,
    Polyline,
    SlantedLine,
    StraightLine,
    RoundEndedLine,
    CurvedPolygon,
    PlainText,
    RichFramedText,
    StyledText,
    ListText,
    Picture,
    Group
};

// Colour and background are fixed, so two lines made here differ just in width, style and
// smoothing. Cap and join stay as the PvPen constructor leaves them; callers that need others set
// them afterwards.
PvPen line(double width, PvPen::PenStyle style = PvPen::SolidLine,
           PvPen::PenAntialiasing antialiasing = PvPen::AlwaysSmooth)
{
    PvPen pen(style, width, QColor(20, 40, 160), Pv::noColor);
    pen.antialiasing = antialiasing;
    return pen;
}

// Pattern and gradient brushes get a second colour, different from the first, so that both parts
// of the fill show up in the comparison.
PvBrush fill(PvBrush::BrushStyle style, const QColor &color)
{
    PvBrush brush(color);
    brush.style = style;
    if (style == PvBrush::PatternFill) {
        brush.pattern = PvBrush::DiagCrossPattern;
        brush.bkColor = QColor(255, 240, 200);
    }
    if (style == PvBrush::GradientFill)
        brush.bkColor = QColor(250, 250, 120);
    return brush;
}

// Mixes segments along the axes with slanted ones: (0,40) to (30,40) is horizontal, (30,40) to
// (30,0) vertical, and the last two slant. Its box is 80 by 40, which
// neighboursWithOtherLinesLookTheSame() relies on when it scales the path.
QPainterPath zigzag()
{
    QPainterPath path(QPointF(0, 40));
    path.lineTo(30, 40);
    path.lineTo(30, 0);
    path.lineTo(55, 35);
    path.lineTo(80, 10);
    return path;
}

// Straight edges and a curve in one closed outline. Closing adds the edge from (0,45) back to
// (0,0), as the last point differs from the first.
QPainterPath curved()
{
    QPainterPath path(QPointF(0, 0));
    path.lineTo(60, 0);
    path.cubicTo(QPointF(90, 10), QPointF(70, 50), QPointF(40, 45));
    path.lineTo(0, 45);
    path.closeSubpath();
    return path;
}

// No two pixels have the same colour, so a picture shifted or scaled differently by a single pixel
// is noticed. The factors fit the size: the largest values are 8 * 29 = 232 and 12 * 19 = 228,
// both within 255.
QImage picture()
{
    QImage image(30, 20, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(8 * x, 12 * y, 200));
    }
    return image;
}

// One item of the kind, the same every time it is made.
PvItem *makeItem(int kind)
{
    // The new item belongs to no scene yet. Callers hand it to a scene or a group, and they use
    // the pointer without testing it, so each kind they pass needs a case here.
    switch (kind) {
    case FilledRect: {
        auto *item = new PvItemRoundRect(QPointF(70, 40), 0.0);
        item->setPen(line(1.0));
        item->setBrush(fill(PvBrush::SolidFill, QColor(200, 220, 250)));
        return item;
    }
    case DashedFrame: {
        auto *item = new PvItemRoundRect(QPointF(70, 40), 0.0);
        PvPen pen = line(2.8, PvPen::DashLine);
        pen.bkColor = QColor(250, 200, 200);
        item->setPen(pen);
        return item;
    }
    case RoundedHatch: {
        auto *item = new PvItemRoundRect(QPointF(70, 40), 9.0);
        item->setPen(line(1.5));
        item->setBrush(fill(PvBrush::PatternFill, QColor(40, 120, 40)));
        return item;
    }
    case Ellipse: {
        auto *item = new PvItemEllipse(0.0, QPointF(60, 40), true, 0.0);
        item->setPen(line(1.0));
        item->setBrush(fill(PvBrush::SolidFill, QColor(250, 210, 160)));
        return item;
    }
    case OpenArc: {
        auto *item = new PvItemEllipse(30.0, QPointF(60, 40), false, 200.0);
        item->setPen(line(1.0, PvPen::SolidLine, PvPen::AutoSmooth));
        return item;
    }
    // The same numbers as for OpenArc, but with true as the third argument and a gradient brush.
    // The gradient is why whatPaintsAlikeInAnyArea() leaves out the strips for this kind.
    case Pie: {
        auto *item = new PvItemEllipse(30.0, QPointF(60, 40), true, 200.0);
        item->setPen(line(0.6));
        item->setBrush(fill(PvBrush::GradientFill, QColor(120, 60, 200)));
        return item;
    }
    case Polyline: {
        auto *item = new PvItemPolygon(zigzag(), false);
        item->setPen(line(1.0, PvPen::SolidLine, PvPen::AutoSmooth));
        return item;
    }
    case SlantedLine: {
        // No segment along an axis: nothing of it moves onto the pixel grid, at any zoom.
        QPainterPath path(QPointF(0, 40));
        path.lineTo(20, 3);
        path.lineTo(47, 31.5);
        path.cubicTo(QPointF(60, 0), QPointF(70, 45), QPointF(80, 12));
        auto *item = new PvItemPolygon(path, false);
        item->setPen(line(1.0));
        return item;
    }
    case StraightLine: {
        // A pipe of one segment, slanted, with flat ends.
        QPainterPath path(QPointF(0, 40));
        path.lineTo(75, 6.5);
        auto *item = new PvItemPolygon(path, false);
        PvPen pen = line(1.0);
        pen.cap = PvPen::FlatCap;
        item->setPen(pen);
        return item;
    }
    // The path of StraightLine, but with a wider line whose cap is left as line() returns it. The
    // two together cover a single segment with different ends.
    case RoundEndedLine: {
        QPainterPath path(QPointF(0, 40));
        path.lineTo(75, 6.5);
        auto *item = new PvItemPolygon(path, false);
        item->setPen(line(1.5));
        return item;
    }
    case CurvedPolygon: {
        auto *item = new PvItemPolygon(curved(), true);
        item->setPen(line(2.0, PvPen::SolidLine, PvPen::NeverSmooth));
        item->setBrush(fill(PvBrush::SolidFill, QColor(180, 240, 180)));
        return item;
    }
    case PlainText: {
        PvFont font;
        font.pixelSize = 14.0f;
        return new PvItemText(QStringLiteral("P-101 Pumpe"), &font);
    }
    case RichFramedText: {
        auto *item = new PvItemText(QStringLiteral("<html><body><p>Erste <b>Zeile</b></p>"
                                                   "<p><i>zweite</i> Zeile</p></body></html>"));
        item->setPen(line(1.0));
        item->setBrush(fill(PvBrush::SolidFill, QColor(255, 255, 220)));
        item->setStoredRadius(5.0);
        return item;
    }
    case StyledText:
        // Coloured, underlined, struck out and marked characters over three lines, one of them
        // wrapped.
        return new PvItemText(QStringLiteral(
            "<html><body><p><span style=\"color:#c02020\">Rot</span> <u>unter</u> <s>durch</s> "
            "<span style=\"background-color:#c0f0c0\">markiert</span></p><p>&nbsp;</p>"
            "<p style=\"margin-left:12px\"><sup>2</sup>eingerückt und so lang, dass sie umbricht, "
            "weil der Kasten schmal ist</p></body></html>"));
    case ListText:
        // Drawn by the document's layout: a list and a block with a background.
        return new PvItemText(QStringLiteral("<html><body><ul><li>eins</li><li>zwei</li></ul>"
                                             "<p style=\"background-color:#f0e0a0\">Hinweis</p></body></html>"));
    case Picture: {
        auto *item = new PvItemPixmap(picture());
        item->setPen(line(1.0));
        return item;
    }
    // The children come from this same function, one level deep. The bounds are updated once both
    // children are in and the second one has its position.
    case Group: {
        auto *group = new PvItemGroup;
        PvItem *rect = makeItem(FilledRect);
        PvItem *curve = makeItem(CurvedPolygon);
        curve->setPos(20, 30);
        group->addToGroup(rect, false);
        group->addToGroup(curve, false);
        group->updateBounds();
        return group;
    }
    // Reached by values outside the enum and by a kind without a case.
    default:
        return nullptr;
    }
}

// Both pages get the same item at the same place: one is painted from scratch every time, the
// other keeps what it can between paints.
struct Pair
{
    // The kept page comes first in the loop, so its item lands at index 0, where keptItem() looks
    // for it. Both items go through the same calls in the same order, which leaves the caches as
    // the one difference between the pages. The scenes own the items; the list just points to
    // them.
    Pair(int kind, const QTransform &transform)
    {
        for (ShownPage *shown : {&kept, &fresh}) {
            PvItem *item = makeItem(kind);
            item->setTransform(transform);
            item->setPos(160, 120);
            shown->page->scene()->addItem(item);
            item->updateLayerState();
            item->prepare();
            items.append(item);
        }
    }
    PvItem *keptItem() const { return items.at(0); }
    PvItem *freshItem() const { return items.at(1); }
    // Applies a change to both items.
    void change(const std::function<void(PvItem *)> &step)
    {
        // The step runs once per item and has to do the same to both, so it must not depend on
        // which one it is given. Each item is changed with its own view as the current one, for
        // the length of that step.
        for (PvItem *item : items) {
            const PvCurrentViewScope current(item == keptItem() ? &kept.view : &fresh.view);
            step(item);
        }
    }
    void zoom(int percent)
    {
        // The centre is read once, before either view zooms, and used for both. Two centres read
        // separately could differ slightly and scroll the views apart, and the images would then
        // differ for a reason that has nothing to do with caches.
        const QPointF centre = keptItem()->sceneBoundingRect().center();
        kept.zoom(percent, centre);
        fresh.zoom(percent, centre);
    }
    // The kept page painted twice (the second time from what the first one kept) beside the
    // fresh page painted without caches.
    bool samePictures(QString *why)
    {
        // A wrong result in the first image points to something outdated being used or to a flaw
        // while the cache is filled; one in the second image alone points to what was stored. The
        // bounds are compared once both images agree.
        const QImage reference = fresh.render(false);
        const QImage first = kept.render(true);
        const QImage second = kept.render(true);
        if (first != reference)
            *why = QStringLiteral("first paint with caches differs");
        else if (second != reference)
            *why = QStringLiteral("paint from the caches differs");
        else if (!sameBounds())
            *why = QStringLiteral("kept bounding rectangle differs");
        // The text doubles as the result, so the caller must pass an empty string. One that
        // already holds text makes this return false even when the pictures match.
        return why->isEmpty();
    }
    // Compares what the kept item reports, with the flag as it stands, with what the other item
    // works out with caches off. Each block ends its view scope before the next one starts, so
    // each item is asked under its own view.
    bool sameBounds()
    {
        QRectF keptBounds;
        QRectF freshBounds;
        {
            const PvCurrentViewScope current(&kept.view);
            keptBounds = keptItem()->boundingRect();
        }
        {
            const PvCurrentViewScope current(&fresh.view);
            const bool saved = PvItem::paintCachesEnabled;
            PvItem::paintCachesEnabled = false;
            freshBounds = freshItem()->boundingRect();
            PvItem::paintCachesEnabled = saved;
        }
        return keptBounds == freshBounds;
    }
    ShownPage kept;
    ShownPage fresh;
    QList<PvItem *> items;
};

QString kindName(int kind)
{
    // Indexed by Kind without a range check, so there must be one name per enumerator, in the
    // enum's order.
    static const char *names[] = {"filled rectangle", "dashed frame", "rounded hatch", "ellipse", "open arc", "pie",
                                  "polyline", "slanted line", "straight line", "round-ended line", "curved polygon", "plain text", "rich framed text", "styled text", "list text",
                                  "picture", "group"};
    return QLatin1String(names[kind]);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table of rows for
// the slot it is named after. Q_OBJECT in a source file is why the moc output is included at the
// very end.
class TestPaintCache : public QObject
{
    Q_OBJECT
private slots:
    void keptPaintingLooksTheSame_data();
    void keptPaintingLooksTheSame();
    void changesDropWhatIsKept_data();
    void changesDropWhatIsKept();
    void anItemNeverPaintedKeepsNothing();
    void neighboursWithOtherLinesLookTheSame();
    void filledRectanglesLookTheSame_data();
    void filledRectanglesLookTheSame();
    void whatPaintsAlikeInAnyArea_data();
    void whatPaintsAlikeInAnyArea();
};

void TestPaintCache::keptPaintingLooksTheSame_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QTransform>("transform");
    // Turning and shearing take edges off the axes, scaling stretches lines unevenly, and
    // mirroring gives a negative factor. With 17 kinds and 5 transforms this makes 85 rows.
    const struct
    {
        const char *name;
        QTransform transform;
    } transforms[] = {
        {"plain", QTransform()},
        {"turned", QTransform().rotate(30)},
        {"scaled", QTransform::fromScale(1.5, 0.7)},
        {"mirrored", QTransform::fromScale(-1.0, 1.0)},
        {"sheared", QTransform().shear(0.3, 0.0)},
    };
    for (int kind = FilledRect; kind <= Group; ++kind) {
        for (const auto &t : transforms)
            QTest::addRow("%s, %s", qPrintable(kindName(kind)), t.name) << kind << t.transform;
    }
}

void TestPaintCache::keptPaintingLooksTheSame()
{
    QFETCH(int, kind);
    QFETCH(QTransform, transform);
    Pair pair(kind, transform);
    // Each zoom after the other: what the last one kept must not be used for the next.
    for (int percent : {100, 25, 110, 121, 133, 400, 100}) {
        pair.zoom(percent);
        QString why;
        QVERIFY2(pair.samePictures(&why), qPrintable(QStringLiteral("%1 at %2 %").arg(why).arg(percent)));
    }
}

void TestPaintCache::changesDropWhatIsKept_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("change");
    // The change names are matched as text in changesDropWhatIsKept(). A name without a branch
    // there would change nothing and the row would pass without testing anything, so both places
    // must be kept in step. The kind must also fit the branch, which casts the item without a
    // check: "radius" needs a PvItemRoundRect, for example.
    const QStringList rectChanges = {"move", "resize", "turn", "restyle", "line width", "smoothing", "zoom", "radius"};
    for (const QString &change : rectChanges)
        QTest::addRow("rectangle: %s", qPrintable(change)) << int(FilledRect) << change;
    for (const char *change : {"move", "arc", "resize", "zoom"})
        QTest::addRow("arc: %s", change) << int(OpenArc) << QString(change);
    for (const char *change : {"move", "path", "zoom", "line width"})
        QTest::addRow("polygon: %s", change) << int(CurvedPolygon) << QString(change);
    for (const char *change : {"move", "path", "straighten", "zoom"})
        QTest::addRow("slanted line: %s", change) << int(SlantedLine) << QString(change);
    for (const char *change : {"retext", "restyle", "move", "resize", "zoom", "more lines", "wrap"})
        QTest::addRow("text: %s", change) << int(RichFramedText) << QString(change);
    for (const char *change : {"list", "block background", "retext"})
        QTest::addRow("plain text: %s", change) << int(PlainText) << QString(change);
    for (const char *change : {"move", "turn", "zoom"})
        QTest::addRow("group: %s", change) << int(Group) << QString(change);
}

void TestPaintCache::changesDropWhatIsKept()
{
    QFETCH(int, kind);
    QFETCH(QString, change);
    Pair pair(kind, QTransform());
    // Both pages are painted and compared before the change, so that the kept item really has
    // something stored that the change has to drop.
    pair.zoom(100);
    QString why;
    QVERIFY2(pair.samePictures(&why), qPrintable(why));

    if (change == QLatin1String("move")) {
        // The fractions matter: from (160, 120) the item goes to (160.3, 137.6), so its position
        // relative to the pixel grid changes too, and reusing the old result at a whole-pixel
        // offset would show.
        pair.change([](PvItem *item) { item->setPos(item->pos() + QPointF(0.3, 17.6)); });
    } else if (change == QLatin1String("resize")) {
        pair.change([](PvItem *item) { static_cast<PvItemRect *>(item)->setSize(QSizeF(95.5, 31.25)); });
    } else if (change == QLatin1String("turn")) {
        // Replaces the identity transform, so a rectangle that was parallel to the axes no longer
        // is.
        pair.change([](PvItem *item) { item->setTransform(QTransform().rotate(12)); });
    } else if (change == QLatin1String("restyle")) {
        pair.change([](PvItem *item) {
            item->setPen(line(1.0, PvPen::DotLine));
            item->setBrush(fill(PvBrush::PatternFill, QColor(200, 60, 60)));
        });
    } else if (change == QLatin1String("line width")) {
        pair.change([](PvItem *item) { item->setPen(line(6.5)); });
    } else if (change == QLatin1String("smoothing")) {
        // Colour, width and style equal those the rectangle was made with; smoothing alone
        // differs. A cache that compares pens without looking at it would fail here.
        pair.change([](PvItem *item) { item->setPen(line(1.0, PvPen::SolidLine, PvPen::NeverSmooth)); });
    } else if (change == QLatin1String("zoom")) {
        pair.zoom(237);
    } else if (change == QLatin1String("radius")) {
        pair.change([](PvItem *item) { static_cast<PvItemRoundRect *>(item)->setStoredRadius(12.0); });
    } else if (change == QLatin1String("arc")) {
        pair.change([](PvItem *item) { static_cast<PvItemEllipse *>(item)->setStoredAngles(100.0, 340.0); });
    } else if (change == QLatin1String("path")) {
        pair.change([](PvItem *item) {
            // Works on the path the item returns and hands it back through setPath(), which is the
            // call that has to drop what was kept.
            PvPolygonPath path = static_cast<PvItemPolygon *>(item)->path();
            path.setElementPosition(1, QPointF(75.0, 3.5), false);
            static_cast<PvItemPolygon *>(item)->setPath(path);
        });
    } else if (change == QLatin1String("straighten")) {
        // Its first segment becomes vertical and moves onto the pixel grid from now on.
        pair.change([](PvItem *item) {
            // The path starts at (0,40), so moving element 1 from (20,3) to (0,3) gives both ends
            // the same x.
            PvPolygonPath path = static_cast<PvItemPolygon *>(item)->path();
            path.setElementPosition(1, QPointF(0.0, 3.0), false);
            static_cast<PvItemPolygon *>(item)->setPath(path);
        });
        QVERIFY2(pair.samePictures(&why), qPrintable(why));
        // A shape with no part on the pixel grid may be kept across zooms; this one no longer
        // qualifies. The check before this zoom covers the edit itself, and the one at the end
        // covers whether the new state follows the zoom.
        pair.zoom(173);
    } else if (change == QLatin1String("list")) {
        // Straight into the document: the plain lines become a list, which the blocks' own
        // drawing would leave out.
        pair.change([](PvItem *item) {
            // A new cursor stands at the start of the document, so it is the first block that
            // becomes a list item. No setter of the item is called.
            QTextCursor cursor(static_cast<PvItemText *>(item)->textDocument());
            cursor.createList(QTextListFormat::ListDisc);
        });
    } else if (change == QLatin1String("block background")) {
        pair.change([](PvItem *item) {
            QTextCursor cursor(static_cast<PvItemText *>(item)->textDocument());
            QTextBlockFormat format;
            format.setBackground(QColor(240, 224, 160));
            cursor.mergeBlockFormat(format);
        });
    } else if (change == QLatin1String("more lines")) {
        // Straight into the document: only the document tells the item that its text grew.
        pair.change([](PvItem *item) {
            // Each line break in the inserted text starts a new block, so the text gets two lines
            // taller and the bounding rectangle has to follow as well as the picture.
            QTextCursor cursor(static_cast<PvItemText *>(item)->textDocument());
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(QStringLiteral("\nzweite Zeile\ndritte Zeile"));
        });
    } else if (change == QLatin1String("wrap")) {
        pair.change([](PvItem *item) { static_cast<PvItemText *>(item)->setLayoutWidth(30.0); });
    } else if (change == QLatin1String("retext")) {
        pair.change([](PvItem *item) {
            static_cast<PvItemText *>(item)->setHtml(QStringLiteral("<html><body><p>Ganz <u>anderer</u> "
                                                                    "Text</p></body></html>"));
        });
    }
    // Common to all changes. The text in why is still empty here, because the checks before it
    // passed.
    QVERIFY2(pair.samePictures(&why), qPrintable(why));
}

void TestPaintCache::anItemNeverPaintedKeepsNothing()
{
    // A page that no view shows costs no cache memory, however often the scene asks for bounds.
    PvDocument document;
    PvPage *page = document.pageAt(0);
    auto *item = new PvItemRoundRect(QPointF(40, 20), 0.0);
    item->setPen(line(1.0));
    page->scene()->addItem(item);
    (void)page->scene()->itemsBoundingRect();
    (void)item->sceneBoundingRect();
    // Both calls above ask for bounds, and neither may leave a cache behind as long as nothing has
    // been painted.
    QVERIFY(!item->hasPaintCache());

    // The counterpart: a similar item on a shown page does have a cache after one render. Without
    // it, the check above would also pass if hasPaintCache() simply returned false at all times.
    ShownPage shown;
    auto *painted = new PvItemRoundRect(QPointF(40, 20), 0.0);
    painted->setPen(line(1.0));
    painted->setPos(100, 100);
    shown.page->scene()->addItem(painted);
    shown.render(true);
    QVERIFY(painted->hasPaintCache());
}

void TestPaintCache::neighboursWithOtherLinesLookTheSame()
{
    // Items painted one after the other hand their line on to the next: every difference of
    // the line, and a line filled by other code in between, must still reach the picture.
    ShownPage shown;
    QList<PvPen> pens;
    PvPen colour = line(1.0);
    colour.color = QColor(200, 30, 30, 160);
    PvPen flat = line(3.0);
    flat.cap = PvPen::FlatCap;
    PvPen mitred = line(3.0);
    mitred.join = PvPen::MiterJoin;
    // Two equal pens come first, where the line can be carried over as it is. After that,
    // neighbours differ in colour, width, dash style, cap or join, with the plain line returning
    // several times so that each trait also has to be taken back.
    pens << line(1.0) << line(1.0) << colour << line(1.0) << line(2.5) << line(1.0, PvPen::DashLine)
         << line(1.0, PvPen::WideDashLine) << line(1.0) << flat << mitred << line(0.6) << line(1.0);
    for (int i = 0; i < pens.size(); ++i) {
        // Rectangles and polygons alternate. The factors 0.3 and 0.45 bring the 80 by 40 zigzag
        // down to 24 by 18, the size of the rectangles, while its line passes through an uneven
        // scale.
        PvItem *item = i % 2 == 0 ? static_cast<PvItem *>(new PvItemRoundRect(QPointF(24, 18), 0.0))
                                  : static_cast<PvItem *>(new PvItemPolygon(zigzag(), false));
        item->setPen(pens.at(i));
        if (i % 2 != 0)
            item->setTransform(QTransform::fromScale(0.3, 0.45));
        // Six items to a row, 30 apart sideways and 40 down. Item 7, for example, sits at (20 + 30
        // * 1, 40 + 40 * 1) = (50, 80).
        item->setPos(20 + 30 * (i % 6), 40 + 40 * (i / 6));
        shown.page->scene()->addItem(item);
        item->updateLayerState();
    }
    for (int percent : {100, 25, 150, 100}) {
        shown.zoom(percent, QPointF(110, 80));
        // The reference is taken anew for each zoom and serves both comparisons below.
        const QImage fresh = shown.render(false);
        QCOMPARE(shown.render(true), fresh);
        // Other code fills the model's shared line pen between two paints.
        (void)PvPen(PvPen::DotLine, 4.0, QColor(Qt::green), Pv::noColor).toQPen();
        // Fails if painting assumes that the shared pen still holds the line it put there last,
        // since it is now green, dotted and 4 wide.
        QCOMPARE(shown.render(true), fresh);
    }
}

void TestPaintCache::filledRectanglesLookTheSame_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QColor>("lineColour");
    QTest::addColumn<QColor>("fillColour");
    // Stored as int and cast back to PvPen::PenCapStyle in the test.
    QTest::addColumn<int>("cap");
    QTest::addColumn<QTransform>("transform");
    const QColor blue(20, 40, 160);
    const QColor pale(200, 220, 250);
    QTest::newRow("thin") << 1.0 << blue << pale << int(PvPen::RoundCap) << QTransform();
    QTest::newRow("hair") << 0.3 << blue << pale << int(PvPen::RoundCap) << QTransform();
    QTest::newRow("wide, flat") << 2.5 << blue << pale << int(PvPen::FlatCap) << QTransform();
    QTest::newRow("widest, square") << 4.0 << blue << pale << int(PvPen::SquareCap) << QTransform();
    // With both colours translucent, an area painted twice, or line and fill overlapping
    // differently, changes the blended colour. Opaque colours would hide that.
    QTest::newRow("see-through") << 1.0 << QColor(200, 30, 30, 120) << QColor(40, 200, 40, 90) << int(PvPen::RoundCap)
                                 << QTransform();
    // This and the mirrored row keep the edges parallel to the axes, as the separate way of
    // drawing requires. A turned rectangle would not exercise it.
    QTest::newRow("stretched") << 1.5 << blue << pale << int(PvPen::RoundCap) << QTransform::fromScale(1.7, 0.45);
    QTest::newRow("mirrored") << 1.0 << blue << pale << int(PvPen::RoundCap) << QTransform::fromScale(-1.0, 1.0);
}

void TestPaintCache::filledRectanglesLookTheSame()
{
    // A filled axis-parallel rectangle is drawn another way than the general path: at every
    // zoom, size and place in the pixel grid the picture is the general path's.
    QFETCH(double, width);
    QFETCH(QColor, lineColour);
    QFETCH(QColor, fillColour);
    QFETCH(int, cap);
    QFETCH(QTransform, transform);
    ShownPage shown;
    PvPen pen(PvPen::SolidLine, width, lineColour, Pv::noColor);
    pen.cap = PvPen::PenCapStyle(cap);
    // From an ordinary rectangle down to ones narrower or lower than the line around them, where
    // opposite edges of the outline run into each other.
    const QSizeF sizes[] = {{70, 40}, {3.3, 2.1}, {0.6, 0.45}, {25.25, 0.2}};
    for (int i = 0; i < 12; ++i) {
        // Four sizes over three columns: over 12 items each size appears once in each column, with
        // a different fraction in its position. Item 5 has size 3.3 by 2.1 and sits at x = 30 +
        // 170 + 1.85 = 201.85 and y = 20 + 55 + 0.5 = 75.5.
        const QSizeF size = sizes[i % 4];
        auto *item = new PvItemRoundRect(QPointF(size.width(), size.height()), 0.0);
        item->setPen(pen);
        item->setBrush(fill(PvBrush::SolidFill, fillColour));
        item->setTransform(transform);
        // Whole, half and odd fractions of a unit.
        item->setPos(30 + 85 * (i % 3) + 0.37 * i, 20 + 55 * (i / 3) + 0.5 * (i % 2));
        shown.page->scene()->addItem(item);
        item->updateLayerState();
    }
    for (int percent : {100, 25, 67, 110, 150, 400}) {
        shown.zoom(percent, QPointF(150, 110));
        QCOMPARE(shown.render(true), shown.render(false));
    }
}

// Names just the class. The two slots defined below are declared in it, so they are run like the
// others.
PV_TEST_MAIN(TestPaintCache)
void TestPaintCache::whatPaintsAlikeInAnyArea_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("selected");
    // The answer expected from paintsAlikeInAnyArea() at the zoom of the row. Where it is true,
    // the test goes on to prove it with strips, except for the gradient.
    QTest::addColumn<bool>("alike");
    // Lines of up to a device pixel, fills and glyphs come out the same for any painted area,
    // and so do wider lines from Qt's general stroker, dashed or not, smoothed or not.
    QTest::newRow("1-unit line at 100 %") << int(FilledRect) << 100 << false << true;
    QTest::newRow("1-unit line at 50 %") << int(FilledRect) << 50 << false << true;
    QTest::newRow("1-unit line just over a pixel") << int(FilledRect) << 101 << false << true;
    QTest::newRow("1-unit line at 400 %") << int(FilledRect) << 400 << false << true;
    // The same rectangle and zoom as in the first row; being selected is what turns the answer to
    // false.
    QTest::newRow("selected: frame and handles") << int(FilledRect) << 100 << true << false;
    // 2.8 units are shown as 3.2.
    QTest::newRow("dashed frame at 30 %") << int(DashedFrame) << 30 << false << true;
    QTest::newRow("dashed frame at 250 %") << int(DashedFrame) << 250 << false << true;
    QTest::newRow("rounded hatch at 200 %") << int(RoundedHatch) << 200 << false << true;
    QTest::newRow("ellipse at 400 %") << int(Ellipse) << 400 << false << true;
    QTest::newRow("thin smoothed arc") << int(OpenArc) << 100 << false << true;
    QTest::newRow("pie of 0.6 units at 160 %") << int(Pie) << 160 << false << true;
    QTest::newRow("slanted line at 400 %") << int(SlantedLine) << 400 << false << true;
    QTest::newRow("unsmoothed 2-unit polygon at 50 %") << int(CurvedPolygon) << 50 << false << true;
    QTest::newRow("unsmoothed 2-unit polygon at 100 %") << int(CurvedPolygon) << 100 << false << true;
    // Qt's line rasteriser, which would cut wider lines at the painted area, draws no shape:
    // neither single segments with flat or square ends nor the runs of the automatic smoothing.
    QTest::newRow("straight line at 100 %") << int(StraightLine) << 100 << false << true;
    QTest::newRow("straight line just over a pixel") << int(StraightLine) << 105 << false << true;
    QTest::newRow("straight line at 400 %") << int(StraightLine) << 400 << false << true;
    QTest::newRow("round-ended straight line at 200 %") << int(RoundEndedLine) << 200 << false << true;
    QTest::newRow("auto-smoothed polyline at 200 %") << int(Polyline) << 200 << false << true;
    QTest::newRow("auto-smoothed arc at 173 %") << int(OpenArc) << 173 << false << true;
    QTest::newRow("plain text at 400 %") << int(PlainText) << 400 << false << true;
    QTest::newRow("rich framed text at 250 %") << int(RichFramedText) << 250 << false << true;
    // Plain glyphs are expected to paint alike, as the text rows above say; the decorations and
    // marked backgrounds of this text are what makes the answer false.
    QTest::newRow("underlined text") << int(StyledText) << 100 << false << false;
    QTest::newRow("list") << int(ListText) << 100 << false << false;
    QTest::newRow("picture") << int(Picture) << 100 << false << false;
    // Its children are items of their own.
    QTest::newRow("group") << int(Group) << 100 << false << true;
}

void TestPaintCache::whatPaintsAlikeInAnyArea()
{
    QFETCH(int, kind);
    QFETCH(int, percent);
    QFETCH(bool, selected);
    QFETCH(bool, alike);
    ShownPage shown;
    PvItem *item = makeItem(kind);
    item->setPos(60, 60);
    shown.page->scene()->addItem(item);
    item->updateLayerState();
    // The item has to be in the scene before its scene bounds are used, and the scale is read
    // after the zoom so that it is the one actually shown.
    shown.zoom(percent, item->sceneBoundingRect().center());
    const double scale = shown.view.scale();
    // A text knows what its document draws once it has drawn it.
    if (dynamic_cast<PvItemText *>(item))
        QVERIFY(!item->paintsAlikeInAnyArea(scale));
    // For a text this render comes before the expected answer is checked, because until then it
    // answers false. The picture shows the item unselected, so a row that is both selected and
    // alike would need a picture taken after the selection.
    const QImage whole = shown.render(true);
    item->setSelected(selected);
    // QGraphicsItem ignores setSelected() on an item that is not selectable. This makes sure that
    // the answer checked next belongs to the state the row asks for.
    QCOMPARE(item->isSelected(), selected);
    QCOMPARE(item->paintsAlikeInAnyArea(scale), alike);
    // A gradient is painted whole or not at all, as an area fixed to the screen.
    if (!alike || kind == Pie)
        return;
    // What is said to paint alike does: strips of a few pixels across it, each painted on its
    // own, give the pixels of the whole picture.
    const QRect drawn = item->drawnViewportRect(scale, shown.view.viewportTransform()) & shown.view.viewport()->rect();
    // At high zooms part of the item may lie outside the viewport and is cut off by the
    // intersection. If nothing were left, the strips would prove nothing.
    QVERIFY(!drawn.isEmpty());
    for (int k = 0; k < 9; ++k) {
        // Thickness runs 3, 4, 5, 6 and starts over, while the position moves on by a ninth of the
        // drawn area. With a height of 90, step 4 puts a strip 3 pixels high 40 below the top.
        const int thickness = 3 + k % 4;
        for (const QRect &strip : {QRect(0, drawn.top() + drawn.height() * k / 9, whole.width(), thickness),
                                   QRect(drawn.left() + drawn.width() * k / 9, 0, thickness, whole.height())}) {
            // Starts as a copy of the finished picture, so just the pixels that the strip's paint
            // alters can make the two differ.
            QImage cut = whole;
            const bool saved = PvItem::paintCachesEnabled;
            // Set by hand because ShownPage::render() paints the whole viewport and cannot be
            // limited to a strip.
            PvItem::paintCachesEnabled = true;
            // The offset says where the top left corner of the region lands in the image. Passing
            // the strip's own corner keeps its pixels at their place; the default offset would
            // move them to the image's origin.
            shown.view.viewport()->render(&cut, strip.topLeft(), QRegion(strip));
            PvItem::paintCachesEnabled = saved;
            QVERIFY2(cut == whole, qPrintable(QStringLiteral("the strip (%1, %2) %3 x %4 differs")
                                                  .arg(strip.x())
                                                  .arg(strip.y())
                                                  .arg(strip.width())
                                                  .arg(strip.height())));
        }
    }
}

#include "tst_paintcache.moc"
