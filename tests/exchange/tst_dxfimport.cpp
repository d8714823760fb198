/*
 * Tests the DXF import from file bytes to page items: a drawing is written or generated, opened
 * through the document loader, and the resulting page is compared with what a row states. Helpers
 * form that path: groups(), section() and drawing() build the file, sceneOf() and drawingOf()
 * convert between page and drawing coordinates, and describe() turns items into comparable text.
 * Qt Test runs each test once per row of its _data function. Tests that need the scale or the
 * collected blocks also drive PvDxfFilter with DxfEngine directly. The tests share one temporary
 * directory, where a file replaces an earlier one of its name.
 */
#include "PvTest.h"

#include "DxfEngine.h"
#include "PvDocument.h"
#include "PvDxfBlock.h"
#include "PvDxfFilter.h"
#include "PvDxfImport.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPolygon.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvPaperSizes.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unistd.h>

// The DXF import through the document loader: files written here by hand, in a compact form of
// groups ("0|LINE|10|1|…", code and value lines joined by "|"), and files of another writer.
//
// The page is chosen for what the drawing holds. The conversion tests therefore frame their
// drawings with a grey line from (-10, -10) to (30, 20), which the helpers below leave out:
// without a header that box, 3 % wider on each side, fills an A4 landscape page in its height,
// and the items are described in drawing units again (pen widths and font sizes stay scene
// units).
namespace {

// The bar at the end lets a test append its entities directly. Colour 8 is what isFrame() knows
// the line by, so a framed test must not draw a polygon item with that grey pen: it would vanish
// from the compared list.
const QByteArray frame = "0|LINE|62|8|10|-10|20|-10|11|30|21|20|";
// The height decides the scale: 30 units and 3 % on each side make 31.8, and 840 / 31.8 is about
// 26.415 scene units to a drawing unit. In the width, 42.4 units then take about 1120 of the 1188
// available.
const double frameScale = 840.0 / (30.0 * 1.06);
// The drawing point that lies on the page's top left corner. The margin is a share of each side's
// length, so it differs by direction: 1.2 to the left of the frame's corner and 0.9 above it,
// which gives (-11.2, 20.9).
const QPointF frameOrigin(-10.0 - 0.03 * 40.0, 20.0 + 0.03 * 30.0);

// Where a drawing point of a framed drawing lands on the page, and back.
QPointF sceneOf(const QPointF &p)
{
    // The drawing's y axis points up and the page's down, so y is subtracted from the origin while
    // x has the origin subtracted from it. The frame's corner (-10, 20) lands at about (31.7,
    // 23.8).
    return QPointF((p.x() - frameOrigin.x()) * frameScale, (frameOrigin.y() - p.y()) * frameScale);
}

// Inverse of sceneOf(). Both hold only for a drawing whose page was chosen by the frame, as they
// use its fixed scale and origin.
QPointF drawingOf(const QPointF &p)
{
    return QPointF(p.x() / frameScale + frameOrigin.x(), frameOrigin.y() - p.y() / frameScale);
}

// Each bar becomes a line end, and one more ends the last value. A value can therefore not hold a
// bar itself, and a bar left at the end of the input makes an empty line that shifts the pairs of
// code and value after it.
QByteArray groups(const QByteArray &compact)
{
    // An empty body would otherwise become a lone line break and upset the pairing of codes and
    // values in the section around it.
    if (compact.isEmpty())
        return QByteArray();
    QByteArray lines = compact;
    lines.replace('|', '\n');
    return lines + '\n';
}

QByteArray section(const char *name, const QByteArray &body)
{
    return groups("0|SECTION|2|" + QByteArray(name)) + groups(body) + groups("0|ENDSEC");
}

// The sections follow one another so that layers and blocks stand before the entities that name
// them. HEADER, TABLES and BLOCKS are left out when empty; ENTITIES is written even with nothing
// in it.
QByteArray drawing(const QByteArray &entities, const QByteArray &blocks = QByteArray(),
                   const QByteArray &header = QByteArray(), const QByteArray &tables = QByteArray())
{
    QByteArray file;
    if (!header.isEmpty())
        file += section("HEADER", header);
    if (!tables.isEmpty())
        file += section("TABLES", tables);
    if (!blocks.isEmpty())
        file += section("BLOCKS", blocks);
    return file + section("ENTITIES", entities) + groups("0|EOF");
}

// Six decimals, so that paths compare within 1e-6.
QString number(double value)
{
    double rounded = std::round(value * 1e6) / 1e6;
    // Turns -0.0, which compares equal to 0.0, into plain zero. A tiny negative rounding error
    // would otherwise print as "-0" and fail a text comparison.
    if (rounded == 0.0)
        rounded = 0.0;
    // Fixed notation with six decimals always has a decimal point, so the loop below stops there
    // at the latest and cannot eat zeros of the whole number: "10.000000" becomes "10." and then
    // "10".
    QString text = QString::number(rounded, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString point(const QPointF &p)
{
    return number(p.x()) + QLatin1Char(',') + number(p.y());
}

// A scene point of a framed drawing in drawing units.
QString drawingPoint(const QPointF &p)
{
    return point(drawingOf(p));
}

// Expects a path in scene coordinates, as each point goes through drawingPoint() and so back into
// the units of a framed drawing.
QString pathText(const QPainterPath &path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            parts << QLatin1Char('M') + drawingPoint(e);
        } else if (e.isLineTo()) {
            parts << QLatin1Char('L') + drawingPoint(e);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            parts << QStringLiteral("C%1 %2 %3")
                         .arg(drawingPoint(e), drawingPoint(path.elementAt(i + 1)), drawingPoint(path.elementAt(i + 2)));
            // A cubic takes three path elements: the first control point marks the curve, the
            // second control point and the end point follow as its data. Two are skipped here and
            // the loop's own step takes the third.
            i += 2;
        }
    }
    return parts.join(QLatin1Char(' '));
}

// The name has the form "#rrggbb" without alpha, so a difference in transparency alone would not
// show in the comparisons.
QString colorText(const QColor &color)
{
    return color.name();
}

// Style and pattern appear as their stored numbers: "pen 2 1 #000000" is style 2, width 1 in scene
// units, black. The brush part is added only where the item has a brush, so its absence is
// compared as well.
QString styleText(const PvItem *item)
{
    QString text = item->hasPen() ? QStringLiteral("pen %1 %2 %3")
                                        .arg(item->pen().style)
                                        .arg(number(item->pen().width), colorText(item->pen().color))
                                  : QStringLiteral("no pen");
    if (item->hasBrush()) {
        text += QStringLiteral(", brush %1 %2 %3").arg(item->brush().style).arg(item->brush().pattern).arg(
            colorText(item->brush().color));
    }
    return text;
}

// Sends the item's HTML through a text document, so that tests compare the words a reader sees and
// not the markup that carries them.
QString plainText(const PvItemText *item)
{
    QTextDocument document;
    document.setHtml(item->htmlText());
    return document.toPlainText();
}

// An item as its geometry on the page in drawing units: independent of where the conversion put
// its origin.
QString describe(const PvItem *item)
{
    switch (item->type()) {
    case PvItem::PolygonKind: {
        const auto *polygon = static_cast<const PvItemPolygon *>(item);
        return QStringLiteral("polygon %1%2 | %3")
            .arg(pathText(item->sceneTransform().map(polygon->path().painterPath())),
                 polygon->path().isClosed() ? QStringLiteral(" closed") : QString(), styleText(item));
    }
    case PvItem::EllipseKind: {
        // The ellipse item keeps its size in whole scene units, a 26th of a drawing unit here:
        // its corners are given to a tenth.
        const QPolygonF corners = item->mapToScene(item->geometryRect());
        QStringList points;
        for (int i = 0; i < 4; ++i) {
            const QPointF p = drawingOf(corners.at(i));
            points << number(std::round(p.x() * 10.0) / 10.0) + QLatin1Char(',') + number(std::round(p.y() * 10.0) / 10.0);
        }
        return QStringLiteral("ellipse %1 from %2 to %3%4 | %5")
            .arg(points.join(QLatin1Char(' ')), number(PvItemEllipse::shownAngle(item->startAngle())),
                 number(PvItemEllipse::shownAngle(item->stopAngle())),
                 item->isClosed() ? QStringLiteral(" closed") : QString(), styleText(item));
    }
    // The position is not part of this description; the alignment tests measure it themselves.
    case PvItem::TextKind:
        return QStringLiteral("text \"%1\" %2 px").arg(plainText(static_cast<const PvItemText *>(item)),
                                                       number(item->font().pixelSize));
    // Members are described by recursion, so one string covers nested blocks. A group without a
    // name leaves two blanks before the bracket, which the rows for meshes have to repeat.
    case PvItem::GroupKind: {
        QStringList children;
        for (const PvItem *child : static_cast<const PvItemGroup *>(item)->items())
            children << describe(child);
        return QStringLiteral("group %1 [%2]").arg(item->name(), children.join(QStringLiteral("; ")));
    }
    // An item of an unexpected kind still gets an entry, so it makes a comparison fail instead of
    // going unnoticed.
    default:
        return QStringLiteral("item %1").arg(item->type());
    }
}

bool isFrame(const PvItem *item)
{
    return item->type() == PvItem::PolygonKind && item->hasPen() && item->pen().color == QColor(128, 128, 128);
}

// The page's items in stacking order, the frame left out.
QList<PvItem *> drawnItems(const PvPage *page)
{
    QList<PvItem *> items = page->topLevelItems(Qt::AscendingOrder);
    // remove_if only moves the items to keep to the front; erase then cuts off the rest of the
    // list.
    items.erase(std::remove_if(items.begin(), items.end(), isFrame), items.end());
    return items;
}

QStringList describePage(const PvPage *page)
{
    QStringList items;
    for (const PvItem *item : drawnItems(page))
        items << describe(item);
    return items;
}

// The scene box of what an item draws: its outline, a group's that of its members.
QRectF drawnBox(const PvItem *item)
{
    // The outline is mapped before its box is taken. Mapping the box of an item that is turned on
    // the page would give a larger one than the outline really fills.
    if (item->type() != PvItem::GroupKind)
        return item->sceneTransform().map(item->outlinePath()).boundingRect();
    QRectF box;
    // Tells the first member from the later ones. Starting from the default box at (0, 0) would
    // pull the page's origin into each group's result. A group without members returns that empty
    // box.
    bool first = true;
    for (const PvItem *child : static_cast<const PvItemGroup *>(item)->items()) {
        const QRectF childBox = drawnBox(child);
        // Flat boxes (a line seen edge-on) count too, which QRectF's union would drop.
        box = first ? childBox : QRectF(QPointF(std::min(box.left(), childBox.left()), std::min(box.top(), childBox.top())),
                                        QPointF(std::max(box.right(), childBox.right()),
                                                std::max(box.bottom(), childBox.bottom())));
        first = false;
    }
    return box;
}

// Depth-first, an item before its members. The first match ends the search, so a caller learns
// that such an item exists, not how many there are; null means none.
const PvItem *findItem(const PvItem *item, const std::function<bool(const PvItem *)> &match)
{
    if (match(item))
        return item;
    if (item->type() == PvItem::GroupKind) {
        for (const PvItem *child : static_cast<const PvItemGroup *>(item)->items()) {
            if (const PvItem *found = findItem(child, match))
                return found;
        }
    }
    return nullptr;
}

const PvItem *findItem(const PvPage *page, const std::function<bool(const PvItem *)> &match)
{
    for (const PvItem *item : page->topLevelItems()) {
        if (const PvItem *found = findItem(item, match))
            return found;
    }
    return nullptr;
}

// A group counts as one item besides its members, at each depth: a block of twelve entities
// inserted once makes 13. The caps tests compare this number with the one in the load notice, so
// both have to count alike.
int countItems(const QList<PvItem *> &items)
{
    int n = 0;
    for (const PvItem *item : items) {
        ++n;
        if (item->type() == PvItem::GroupKind)
            n += countItems(static_cast<const PvItemGroup *>(item)->items());
    }
    return n;
}

// The items of a drawing by the entity each comes from: an arc is a polygon of curves, a line one
// of two nodes, a light-weight polyline one of more straight nodes.
struct KindCounts
{
    int lines = 0;
    int polylines = 0;
    int circles = 0;
    int arcs = 0;
    int texts = 0;
    int groups = 0;
};

// Adds to the counts it is given, which lets the calls for nested groups share them. The caller
// has to start with a fresh KindCounts.
void countKinds(const QList<PvItem *> &items, KindCounts &counts)
{
    for (const PvItem *item : items) {
        switch (item->type()) {
        case PvItem::PolygonKind: {
            const QPainterPath path = static_cast<const PvItemPolygon *>(item)->path().painterPath();
            bool curved = false;
            // One curve settles the kind, so a polyline with a bulge would count as an arc.
            // Drawings whose polylines are to be counted must keep them straight and give them
            // more than two nodes.
            for (int i = 0; i < path.elementCount() && !curved; ++i)
                curved = path.elementAt(i).isCurveTo();
            if (curved)
                ++counts.arcs;
            else if (path.elementCount() == 2)
                ++counts.lines;
            else
                ++counts.polylines;
            break;
        }
        case PvItem::EllipseKind: ++counts.circles; break;
        case PvItem::TextKind: ++counts.texts; break;
        case PvItem::GroupKind:
            ++counts.groups;
            countKinds(static_cast<const PvItemGroup *>(item)->items(), counts);
            break;
        default:
            break;
        }
    }
}

// Looks at the system's interpreter before searching the path. The result is empty when there is
// none, which callers check before they start a process.
QString python()
{
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFileInfo::exists(system) ? system : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace

// A test data column must hold a type known to Qt's metatype system; filledHatches() passes its
// outlines as painter paths.
Q_DECLARE_METATYPE(QPainterPath)

class TestDxfImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void opening_data();
    void opening();
    void unopenableStream();
    void pageAndScale_data();
    void pageAndScale();

    void textConversion_data();
    void textConversion();
    void indexColors_data();
    void indexColors();
    void lineTypes_data();
    void lineTypes();
    void pensFromLayers();
    void pensFromManyLayers();
    void collection();

    void conversion_data();
    void conversion();
    void circleOfRadiusZero();
    void textAlignment_data();
    void textAlignment();
    void lowTextSitsOnItsPoint();
    void mtext_data();
    void mtext();
    void markupStaysText_data();
    void markupStaysText();
    void mtextAttachment_data();
    void mtextAttachment();
    void hatchPatterns_data();
    void hatchPatterns();
    void insert();
    void planes_data();
    void planes();
    void filledHatches_data();
    void filledHatches();

    void outOfRange();
    void hostileBlocks_data();
    void hostileBlocks();
    void caps_data();
    void caps();
    void largeDrawingOfAnotherWriter_data();
    void largeDrawingOfAnotherWriter();
    void nestedInsertFindings_data();
    void nestedInsertFindings();

    void fixtures_data();
    void fixtures();
    void fuzzCorpus();

private:
    // Writes the bytes to a file of that name and opens it through the loader.
    std::unique_ptr<PvDocument> open(const QByteArray &bytes, bool *ok = nullptr,
                                     const QString &name = QStringLiteral("zeichnung.dxf"));
    // Goes away with the test object. open() writes its files here, and the scripts that generate
    // drawings put theirs here too.
    QTemporaryDir m_dir;
    // The directory of the generated samples, empty until the script has run successfully in
    // fixtures(). It lets a later row use the files of an earlier one.
    QString m_fixtures;
};

void TestDxfImport::initTestCase()
{
    // The tests write their files into this directory. When initTestCase() fails, Qt Test does not
    // run the test functions at all, so a missing directory shows up as one failure here.
    QVERIFY(m_dir.isValid());
}

// Null means that the file could not be written. When the loader refuses the file, the document is
// returned all the same and ok is set to false, so that a test can still read errorString(). A
// second call with the same name truncates the earlier file.
std::unique_ptr<PvDocument> TestDxfImport::open(const QByteArray &bytes, bool *ok, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return nullptr;
    // Closing empties QFile's buffer; the loader opens the path afresh and would otherwise find
    // only part of the bytes.
    file.close();
    auto document = std::make_unique<PvDocument>();
    const bool opened = document->openFile(path, false);
    if (ok)
        *ok = opened;
    return document;
}

void TestDxfImport::opening_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("items");

    QTest::newRow("empty file") << "leer.dxf" << QByteArray() << 0;
    QTest::newRow("random text, upper-case suffix") << "TEXT.DXF" << QByteArray("Keine Zeichnung.\nNur Text.\n") << 0;

    // The fixed seed makes the same noise in each run, so a failure can be repeated.
    QRandomGenerator random(50);
    QByteArray noise(65536, '\0');
    for (char &c : noise)
        c = char(random.bounded(256));
    QTest::newRow("random bytes") << "rauschen.dxf" << noise << 0;
    // The length is given because the marker ends in a zero byte, where a plain conversion would
    // stop: 18 letters and blanks, CR, LF, 0x1a and the zero make 22.
    QTest::newRow("binary DXF") << "binaer.dxf" << QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22) + noise.left(4096) << 0;

    // A newer version, in UTF-8 throughout: what the reader recognises is imported.
    QTest::newRow("AC1021 file") << "neu.dxf"
                                 << drawing("0|LINE|10|0|20|9|11|1|21|9|0|TEXT|10|1|20|5|40|1|1|Größe",
                                            QByteArray(), "9|$ACADVER|1|AC1021")
                                 << 2;
    const QByteArray lines = drawing("0|LINE|10|0|20|9|11|1|21|9|0|LINE|10|0|20|8|11|1|21|8");
    // The cut falls 12 bytes after the start of the second LINE: "LINE", "10", "0" and their line
    // ends take 10, "20" the other two. The second entity therefore ends in a group code without a
    // value, and only the first line is expected.
    QTest::newRow("truncated file") << "halb.dxf" << lines.left(lines.indexOf("LINE", lines.indexOf("LINE") + 4) + 12)
                                    << 1;
}

void TestDxfImport::opening()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, items);
    bool ok = false;
    const auto document = open(bytes, &ok, name);
    QVERIFY(document);
    QVERIFY2(ok, qPrintable(document->errorString()));
    QVERIFY(document->errorString().isEmpty());
    // One page is expected for each row, whether or not anything in the file was recognised.
    QCOMPARE(document->count(), 1);
    QCOMPARE(document->fileName(), m_dir.filePath(name));
    const PvPage *page = document->pageAt(0);
    QCOMPARE(page->topLevelItems().size(), items);
    // A file of which nothing could be read still opens; the loader keeps what the user is told.
    QCOMPARE(document->loadNotice().isEmpty(), items > 0);
    if (items == 0)
        QVERIFY2(document->loadNotice().contains(QStringLiteral("konnte nichts gelesen werden")),
                 qPrintable(document->loadNotice()));
    if (items == 0) {
        // The page of a file without header: A4 landscape.
        QCOMPARE(page->settings().paperSize, int(PvPaperSizes::A4));
        QCOMPARE(page->settings().paperOrientation, 1);
        // A4 at four scene units to a millimetre: 297 x 4 across and 210 x 4 down.
        QCOMPARE(page->settings().paperWidth, 1188.0);
        QCOMPARE(page->settings().paperHeight, 840.0);
    }
}

void TestDxfImport::unopenableStream()
{
    // A file whose descriptor the reader cannot take.
    QFile file(m_dir.filePath(QStringLiteral("zu.dxf")));
    PvDxfImport import(&file);
    QVERIFY(import.errorString().isEmpty());
    PvDocument document;
    // The document starts without pages, so that the last check can show that the failed read
    // added none.
    document.setCount(0);
    QVERIFY(!import.read(&document));
    QCOMPARE(import.result(), 1);
    QCOMPARE(import.errorString(), QStringLiteral("Datei %1 konnte nicht geöffnet werden!").arg(file.fileName()));
    QCOMPARE(document.count(), 0);
}

void TestDxfImport::pageAndScale_data()
{
    // Real files hold headers in any order, incomplete, empty or wrong; the page follows what the
    // 20 lines draw, a grid over (10, 20) to (210, 120) whose outer lines lie on its edges. The
    // scales are those the box alone would give, divided by 1.06 for the margin of 3 % on each
    // side: A3 for 200 x 100 gives min(1680 / 200, 1188 / 100) / 1.06.
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("entities"); // empty: the grid
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("scale");

    const QByteArray extents = "9|$EXTMIN|10|10|20|20|9|$EXTMAX|10|210|20|120";
    const QByteArray limits = "9|$LIMMIN|10|0|20|0|9|$LIMMAX|10|420|20|297";
    // A3 landscape is 1680 x 1188 scene units, and the width decides: 1680 / 200 = 8.4 is less
    // than 1188 / 100 = 11.88. With the margin this is about 7.92.
    const double a3 = 8.4 / 1.06;
    // On A4 landscape the width decides as well: 5.94 against 840 / 100 = 8.4, which leaves about
    // 5.60 with the margin.
    const double a4 = 1188.0 / 200.0 / 1.06;
    // Left empty on purpose: pageAndScale() builds the 20 lines itself when a row brings no
    // entities.
    const QByteArray grid;
    // In the columns after the item count, paper 8 is A3 and 0 is A4; orientation 1 is landscape
    // and 0 portrait.
    QTest::newRow("extents before limits: the limits choose A3") << extents + '|' + limits << grid << 20 << 8 << 1 << a3;
    QTest::newRow("limits before extents") << limits + '|' + extents << grid << 20 << 8 << 1 << a3;
    QTest::newRow("no header: A4 for 200 x 100") << QByteArray() << grid << 20 << 0 << 1 << a4;
    QTest::newRow("only limits") << limits << grid << 20 << 8 << 1 << a3;
    // A header string that limits is added to directly has to end in a bar, or its last value and
    // the next group code would run together into one line.
    QTest::newRow("zero-size extents")
        << QByteArray("9|$EXTMIN|10|0|20|0|9|$EXTMAX|10|0|20|0|") + limits << grid << 20 << 8 << 1 << a3;
    QTest::newRow("inverted extents of an empty drawing")
        << QByteArray("9|$EXTMIN|10|1e20|20|1e20|9|$EXTMAX|10|-1e20|20|-1e20|") + limits << grid << 20 << 8 << 1 << a3;
    QTest::newRow("extents far too large")
        << QByteArray("9|$EXTMIN|10|-2000|20|-3000|9|$EXTMAX|10|4000|20|5000|") + limits << grid << 20 << 8 << 1
        << a3;
    QTest::newRow("extents that miss part of the drawing")
        << QByteArray("9|$EXTMIN|10|10|20|20|9|$EXTMAX|10|110|20|120|") + limits << grid << 20 << 8 << 1 << a3;
    // These limits end at (100, 100) while the drawing reaches (210, 120). They are passed over,
    // and the page is the A4 of the row without a header.
    QTest::newRow("limits that do not hold the drawing")
        << extents + "|9|$LIMMIN|10|0|20|0|9|$LIMMAX|10|100|20|100" << grid << 20 << 0 << 1 << a4;
    // The extents run from 5 to 215 and from 15 to 125, so the box is 210 x 110 and not 200 x 100.
    // The scale becomes min(1680 / 210, 1188 / 110) / 1.06 = 8 / 1.06.
    QTest::newRow("extents a little larger than the drawing stand")
        << QByteArray("9|$EXTMIN|10|5|20|15|9|$EXTMAX|10|215|20|125|") + limits << grid << 20 << 8 << 1
        << 1680.0 / 210.0 / 1.06;

    // Curves, each with a line that gives the drawing its other side: they are measured as they
    // are drawn, not by their whole circle, their major radius or their vertices.
    QTest::newRow("upper half of a circle: 200 x 160")
        << QByteArray() << QByteArray("0|ARC|10|0|20|0|40|100|50|0|51|180|0|LINE|10|-100|20|0|11|-100|21|-60") << 2
        << 0 << 1 << 840.0 / 160.0 / 1.06;
    // The extrusion (0, 0, -1) mirrors x, so the right half from 270 to 90 degrees is drawn on the
    // left, from -100 to 0. The line adds 60 on the right: 160 wide and 200 high, on a portrait
    // page of 840 x 1188.
    QTest::newRow("arc across 0 degrees on a mirrored plane: 160 x 200")
        << QByteArray()
        << QByteArray("0|ARC|10|0|20|0|40|100|50|270|51|90|210|0|220|0|230|-1|0|LINE|10|0|20|-100|11|60|21|-100")
        << 2 << 0 << 0 << 840.0 / 160.0 / 1.06;
    // The major axis points up with a length of 100 and the ratio makes the other half axis 40.
    // From parameter 0 to pi the curve runs from the top over the left to the bottom, so it spans
    // -40 to 0; the line carries the box on to 120.
    QTest::newRow("elliptical arc of an upright major axis: portrait, 160 x 200")
        << QByteArray()
        << QByteArray("0|ELLIPSE|10|0|20|0|11|0|21|100|40|0.4|41|0|42|3.141592653589793"
                      "|0|LINE|10|0|20|-100|11|120|21|-100")
        << 2 << 0 << 0 << 840.0 / 160.0 / 1.06;
    // A negative bulge turns clockwise, so the half circle stands above the chord: its radius is
    // 7.92 / 2 = 3.96, and 9.04 + 3.96 = 13. By its vertices alone the box would be 10 x 9.04,
    // wider than high, and not fit the portrait page expected here.
    QTest::newRow("lwpolyline with the bulge of a half circle above its chord: 10 x 13")
        << QByteArray()
        << QByteArray("0|LWPOLYLINE|90|2|70|0|10|0|20|9.04|42|-1|10|7.92|20|9.04|0|LINE|10|0|20|0|11|10|21|0") << 2
        << 0 << 0 << 840.0 / 10.0 / 1.06;
    // Both segments have bulge 1, and the closing one runs back, so together they are a full
    // circle of radius 5 about (5, 0). Its vertices alone have no height; the box of 10 comes from
    // the curves, the width of 12.5 from the line.
    QTest::newRow("closed polyline of two half circles: 12.5 x 10")
        << QByteArray()
        << QByteArray("0|POLYLINE|66|1|70|1|0|VERTEX|10|0|20|0|42|1|0|VERTEX|10|10|20|0|42|1|0|SEQEND"
                      "|0|LINE|10|0|20|-5|11|12.5|21|-5")
        << 2 << 0 << 1 << 840.0 / 10.0 / 1.06;
}

void TestDxfImport::pageAndScale()
{
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, entities);
    QFETCH(int, items);
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(double, scale);

    QByteArray lines = entities;
    // Ten lines across and ten upright, each from edge to edge of the box. Seventeen significant
    // digits bring a double through the text unchanged, so that the outer lines do not drift off
    // the edges.
    if (lines.isEmpty()) {
        for (int k = 0; k < 10; ++k) {
            const QByteArray y = QByteArray::number(20.0 + k * 100.0 / 9.0, 'g', 17);
            const QByteArray x = QByteArray::number(10.0 + k * 200.0 / 9.0, 'g', 17);
            lines += "0|LINE|10|10|20|" + y + "|11|210|21|" + y + '|';
            lines += "0|LINE|10|" + x + "|20|20|11|" + x + "|21|120|";
        }
        // Takes off the last bar, which groups() would turn into an empty line before ENDSEC.
        lines.chop(1);
    }
    const QByteArray bytes = drawing(lines, QByteArray(), header);

    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(bytes);
    // The engine reads from the descriptor and knows nothing of QFile's buffer. The bytes have to
    // be flushed first and the descriptor set back to the start, as writing has left it at the end
    // of the file.
    file.flush();
    // The file is read twice: here by a filter of the test's own, which can be asked for its
    // scale, and below through the loader. The comparison of pageRect() with the sheet ties the
    // two results together.
    PvDxfFilter filter;
    DxfEngine engine;
    QVERIFY(::lseek(file.handle(), 0, SEEK_SET) == 0);
    QVERIFY(engine.readFile(file.handle(), &filter));
    // Has to come after reading and before scale(): the page is chosen for what the entities
    // occupy, and the scale follows from the page.
    filter.choosePage();
    QVERIFY2(std::fabs(filter.scale() - scale) < 1e-6 * scale, qPrintable(QString::number(filter.scale(), 'g', 17)));

    bool ok = false;
    const auto document = open(bytes, &ok);
    QVERIFY(ok);
    const PvPage *page = document->pageAt(0);
    QCOMPARE(page->settings().paperSize, paper);
    QCOMPARE(page->settings().paperOrientation, orientation);
    QCOMPARE(page->settings().grid.gridLayer, 0);
    QCOMPARE(page->settings().snapPoints, 0);
    const QRectF sheet(0, 0, page->settings().paperWidth, page->settings().paperHeight);
    QCOMPARE(filter.pageRect(), sheet);

    // Everything, clear of the border, filling the page in one direction but for the margin
    // (and the slack of extents that stand a little larger).
    const QList<PvItem *> placed = page->topLevelItems();
    QCOMPARE(placed.size(), items);
    QRectF drawn;
    for (const PvItem *item : placed)
        drawn |= drawnBox(item);
    QVERIFY2(drawn.left() > 0.02 * sheet.width() && drawn.top() > 0.02 * sheet.height()
                 && drawn.right() < sheet.right() && drawn.bottom() < sheet.bottom(),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(drawn.left()).arg(drawn.top()).arg(drawn.right()).arg(drawn.bottom())));
    // The larger share belongs to the direction that decides the scale. It is 1 / 1.06 = 0.943
    // where the box is the drawing's own, and 200 / 210 / 1.06 = 0.898 in the row whose extents
    // are a little larger.
    const double filled = std::max(drawn.width() / sheet.width(), drawn.height() / sheet.height());
    QVERIFY2(filled > 0.85, qPrintable(QString::number(filled)));
}

void TestDxfImport::textConversion_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("Rohr 12") << QStringLiteral("Rohr 12");
    // The literal is split before the last letter, because an "e" directly after \x9f would be
    // read as a further hex digit.
    QTest::newRow("UTF-8") << QByteArray("Gr\xc3\xb6\xc3\x9f" "e") << QStringLiteral("Größe");
    QTest::newRow("Latin-1 of an R2000 file") << QByteArray("Gr\xf6\xdf" "e") << QStringLiteral("Größe");
    // The first two bytes alone would be a valid "ö" in UTF-8. The single byte after them is not
    // valid, and that decides for the whole text, not only for the part behind it.
    QTest::newRow("a broken sequence stays Latin-1") << QByteArray("\xc3\xb6\xe4") << QStringLiteral("Ã¶ä");
    QTest::newRow("a sequence cut off at the end") << QByteArray("Gr\xc3") << QStringLiteral("GrÃ");
    QTest::newRow("ends at a zero byte") << QByteArray("ab\0cd", 5) << QStringLiteral("ab");
}

void TestDxfImport::textConversion()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The string is built with an explicit length, so that the bytes behind a zero byte reach the
    // converter and it is the converter that must stop there.
    QCOMPARE(PvDxfFilter::fromDxfString(std::string(bytes.constData(), std::size_t(bytes.size()))), text);
}

void TestDxfImport::indexColors_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("color");
    QTest::newRow("1 red") << 1 << QColor(255, 0, 0);
    // Index 7 comes out black, while 255 further down stays white, so the exchange concerns this
    // one entry and not white in general.
    QTest::newRow("7 white is black") << 7 << QColor(0, 0, 0);
    QTest::newRow("8") << 8 << QColor(128, 128, 128);
    QTest::newRow("9") << 9 << QColor(191, 191, 191);
    QTest::newRow("11 half-saturated red") << 11 << QColor(255, 128, 128);
    QTest::newRow("12 dark red") << 12 << QColor(166, 0, 0);
    QTest::newRow("13") << 13 << QColor(166, 83, 83);
    QTest::newRow("20") << 20 << QColor(255, 64, 0);
    QTest::newRow("21") << 21 << QColor(255, 159, 128);
    QTest::newRow("100") << 100 << QColor(0, 255, 64);
    QTest::newRow("250 dark grey") << 250 << QColor(84, 84, 84);
    QTest::newRow("254") << 254 << QColor(221, 221, 221);
    QTest::newRow("255") << 255 << QColor(255, 255, 255);
    // An index without a colour of its own gives black. That includes 0, which in a file stands
    // for "by block".
    QTest::newRow("0 outside") << 0 << QColor(0, 0, 0);
    QTest::newRow("300 outside") << 300 << QColor(0, 0, 0);
}

void TestDxfImport::indexColors()
{
    QFETCH(int, index);
    QFETCH(QColor, color);
    QCOMPARE(PvDxfBlock::indexColor(index), color);
}

// Some names have a style of their own; others are judged by the words in them: DASH with DOT
// gives 7, DASH alone 3, DOT alone 6. The exact name DOT gives 5, so the whole name has to be
// looked up before the words. A name with neither word is drawn solid, style 2.
void TestDxfImport::lineTypes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("style");
    QTest::newRow("CONTINUOUS") << QByteArray("CONTINUOUS") << 2;
    QTest::newRow("HIDDEN") << QByteArray("HIDDEN") << 3;
    QTest::newRow("ACAD_ISO02W100") << QByteArray("ACAD_ISO02W100") << 3;
    QTest::newRow("CENTER") << QByteArray("CENTER") << 7;
    QTest::newRow("PHANTOM") << QByteArray("PHANTOM") << 8;
    QTest::newRow("DOT") << QByteArray("DOT") << 5;
    QTest::newRow("DOT2") << QByteArray("DOT2") << 4;
    QTest::newRow("DOTX2") << QByteArray("DOTX2") << 6;
    QTest::newRow("a name with DASH and DOT") << QByteArray("MYDASHDOTLINE") << 7;
    QTest::newRow("a name with DASH") << QByteArray("LONGDASH") << 3;
    QTest::newRow("a name with DOT") << QByteArray("FINEDOTS") << 6;
    QTest::newRow("no table row, no DASH or DOT") << QByteArray("ACAD_ISO07W100") << 2;
    // The comparison minds upper and lower case, so this name matches neither a known name nor the
    // word DASH and falls back to solid.
    QTest::newRow("lower case") << QByteArray("dashed") << 2;
}

void TestDxfImport::lineTypes()
{
    QFETCH(QByteArray, name);
    QFETCH(int, style);
    QCOMPARE(PvDxfBlock::penStyleOfLineType(name.toStdString()), style);
}

void TestDxfImport::pensFromLayers()
{
    // Each line's pen, in file order: by layer, by block, its own values, an unknown layer, and
    // inside a block, where by block has no table to look in.
    const QByteArray tables = "0|TABLE|2|LAYER"
                              "|0|LAYER|2|A|70|0|62|1|6|DASHED|370|50"
                              "|0|LAYER|2|B|70|0|62|3|6|CONTINUOUS|370|13"
                              "|0|ENDTAB";
    const QByteArray blocks = "0|BLOCK|2|K|70|0|10|0|20|0"
                              "|0|LINE|8|B|62|0|10|0|20|0|11|1|21|0"
                              "|0|LINE|8|A|10|0|20|1|11|1|21|1"
                              "|0|ENDBLK";
    const QByteArray line = "|10|0|20|9|11|1|21|9";
    const QByteArray entities = "0|LINE|8|A" + line                             // by layer: red, dashed, 2
                                + "|0|LINE|8|B|62|0" + line                     // by block in model space
                                + "|0|LINE|8|A|62|5|420|1193046|6|DOT|370|0" + line // own colour and type
                                + "|0|LINE|8|A|62|7|6|BYBLOCK|370|-2" + line
                                + "|0|LINE|8|A|62|300|370|13" + line
                                + "|0|LINE|8|Unbekannt" + line
                                + "|0|INSERT|2|K|10|0|20|9";
    bool ok = false;
    const auto document = open(drawing(entities, blocks, QByteArray(), tables), &ok);
    QVERIFY(ok);
    QStringList pens;
    for (const PvItem *item : document->pageAt(0)->topLevelItems()) {
        if (item->type() == PvItem::GroupKind) {
            for (const PvItem *child : static_cast<const PvItemGroup *>(item)->items())
                pens << QStringLiteral("in block: ") + styleText(child);
        } else {
            pens << styleText(item);
        }
    }
    // Group 370 holds hundredths of a millimetre, at four scene units to one: 50 gives 2 and 13
    // gives 0.52, while 0 and an unknown layer give 1. The 1193046 in group 420 is 0x123456 and
    // wins over index 5 in group 62. A colour by block takes the layer's in model space but is
    // black inside a block.
    const QStringList expected = {
        QStringLiteral("pen 3 2 #ff0000"),
        QStringLiteral("pen 2 0.52 #00ff00"),
        QStringLiteral("pen 5 1 #123456"),
        QStringLiteral("pen 3 2 #000000"),
        QStringLiteral("pen 3 0.52 #000000"),
        QStringLiteral("pen 2 1 #000000"),
        QStringLiteral("in block: pen 2 0.52 #000000"),
        QStringLiteral("in block: pen 3 2 #ff0000"),
    };
    QCOMPARE(pens, expected);
}

void TestDxfImport::pensFromManyLayers()
{
    // More layers than the import keeps names of, met in a jumbled order, twice: each line takes
    // its own layer's colour and line type however often the kept names were dropped.
    const int layers = 300;
    const char *const colors[3] = {"1", "3", "5"};
    const QString colorTexts[3] = {QStringLiteral("#ff0000"), QStringLiteral("#00ff00"), QStringLiteral("#0000ff")};
    QByteArray tables = "0|TABLE|2|LAYER";
    for (int i = 0; i < layers; ++i) {
        tables += "|0|LAYER|2|L" + QByteArray::number(i) + "|70|0|62|" + colors[i % 3] + "|6|"
                  + (i % 2 ? "CONTINUOUS" : "DASHED") + "|370|50";
    }
    tables += "|0|ENDTAB";
    QByteArray entities;
    QStringList expected;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < layers; ++k) {
            // 7 and 300 share no divisor, so k * 7 meets each layer exactly once per pass, in
            // jumps of seven. The second pass is shifted by one layer.
            const int i = (k * 7 + pass) % layers;
            entities += (entities.isEmpty() ? "" : "|") + QByteArray("0|LINE|8|L") + QByteArray::number(i)
                        + "|10|0|20|9|11|1|21|9";
            // Mirrors the table built above: even layers are DASHED, style 3, and odd ones
            // CONTINUOUS, style 2. The width is 2 throughout, from the 50 in group 370.
            expected << QStringLiteral("pen %1 2 %2").arg(i % 2 ? 2 : 3).arg(colorTexts[i % 3]);
        }
    }
    bool ok = false;
    const auto document = open(drawing(entities, QByteArray(), QByteArray(), tables), &ok);
    QVERIFY(ok);
    QStringList pens;
    for (const PvItem *item : document->pageAt(0)->topLevelItems())
        pens << styleText(item);
    QCOMPARE(pens, expected);
}

void TestDxfImport::collection()
{
    // The filter's model after reading: blocks nest, the last definition of a name wins, a BLOCK
    // without ENDBLK keeps what follows, MTEXT parts are joined and not carried over.
    const QByteArray blocks = "0|BLOCK|2|A|70|0|10|0|20|0|0|LINE|10|0|20|0|11|1|21|0"
                              "|0|BLOCK|2|Innen|70|0|10|0|20|0|0|CIRCLE|10|0|20|0|40|1|0|ENDBLK"
                              "|0|ENDBLK"
                              "|0|BLOCK|2|A|70|0|10|0|20|0|0|ARC|10|0|20|0|40|1|50|0|51|90|0|ENDBLK"
                              "|0|BLOCK|2|Offen|70|0|10|0|20|0";
    const QByteArray entities = "0|MTEXT|10|0|20|0|40|1|3|eins|3|zwei|1|drei"
                                "|0|MTEXT|10|0|20|0|40|1|1|vier";
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(drawing(entities, blocks));
    file.flush();
    QVERIFY(::lseek(file.handle(), 0, SEEK_SET) == 0);
    PvDxfFilter filter;
    DxfEngine engine;
    QVERIFY(engine.readFile(file.handle(), &filter));

    PvDxfBlock *model = filter.modelBlock();
    // The two are A and Offen. The second definition of A has replaced the first one together with
    // the block nested in it, which is why A has a single arc and no child below.
    QCOMPARE(model->childCount(), 2);
    PvDxfBlock *a = model->childBlock(QStringLiteral("A"));
    QVERIFY(a);
    QCOMPARE(a->entities().size(), std::size_t(1));
    QCOMPARE(a->entities().front().type(), int(DxfEntity::Arc));
    QCOMPARE(a->childCount(), 0);
    PvDxfBlock *open = model->childBlock(QStringLiteral("Offen"));
    QVERIFY(open);
    // Offen is still the current block when the ENTITIES section begins, so both MTEXT go to it
    // and the model block itself stays empty.
    QCOMPARE(model->entities().size(), std::size_t(0));
    QCOMPARE(open->entities().size(), std::size_t(2));
    const auto *first = open->entities().front().recordAs<DxfMTextData>(DxfEntity::MText);
    const auto *second = open->entities().back().recordAs<DxfMTextData>(DxfEntity::MText);
    QVERIFY(first && second);
    // Group 3 carries the leading pieces of a long text and group 1 the last one. If the pieces
    // were not cleared after an entity, the second text would begin with those of the first.
    QCOMPARE(QByteArray(first->text.c_str()), QByteArray("einszweidrei"));
    QCOMPARE(QByteArray(second->text.c_str()), QByteArray("vier"));

    // Nested: the inner block belongs to the block that was current when it was opened.
    QTemporaryFile nested;
    QVERIFY(nested.open());
    // Cuts the text off before the second definition of A, which would otherwise replace the outer
    // block examined here.
    nested.write(drawing(QByteArray(), blocks.left(blocks.indexOf("|0|BLOCK|2|A|70|0|10|0|20|0|0|ARC"))));
    nested.flush();
    QVERIFY(::lseek(nested.handle(), 0, SEEK_SET) == 0);
    PvDxfFilter nestedFilter;
    QVERIFY(DxfEngine().readFile(nested.handle(), &nestedFilter));
    PvDxfBlock *outer = nestedFilter.modelBlock()->childBlock(QStringLiteral("A"));
    QVERIFY(outer);
    QVERIFY(outer->childBlock(QStringLiteral("Innen")));
    QCOMPARE(outer->childBlock(QStringLiteral("Innen"))->parent(), outer);
}

void TestDxfImport::conversion_data()
{
    QTest::addColumn<QByteArray>("entities");
    QTest::addColumn<QByteArray>("blocks");
    QTest::addColumn<QStringList>("items");

    // The pen of an entity that names no values of its own in a file without a layer table: solid,
    // width 1, black.
    const QString black = QStringLiteral("pen 2 1 #000000");
    QTest::newRow("line") << QByteArray("0|LINE|10|1|20|8|11|3|21|8") << QByteArray()
                          << QStringList{"polygon M1,8 L3,8 | " + black};
    // Nothing the drawing holds is dropped for lying off a page chosen beforehand.
    QTest::newRow("line far from the others") << QByteArray("0|LINE|10|25|20|15|11|29|21|-9") << QByteArray()
                                              << QStringList{"polygon M25,15 L29,-9 | " + black};
    // Bulge 1 is a half circle run counter-clockwise, so from left to right it hangs below the
    // chord. A single cubic draws it with control points 4/3 of the radius away from the chord:
    // 4/3 x 1.5 = 2, hence y = 7.
    QTest::newRow("lwpolyline with a bulge")
        << QByteArray("0|LWPOLYLINE|90|2|70|0|10|0|20|9|42|1|10|3|20|9") << QByteArray()
        << QStringList{"polygon M0,9 C0,7 3,7 3,9 | " + black};
    // Control points 6.67 drawing units below the chord; the drawing's points are single
    // precision on their way through the object matrix.
    QTest::newRow("lwpolyline with the bulge of a half circle")
        << QByteArray("0|LWPOLYLINE|90|2|70|0|10|0|20|9|42|1|10|10|20|9") << QByteArray()
        << QStringList{"polygon M0,9 C0,2.333333 10,2.333333 10,9 | " + black};
    // The way back to the first vertex is a segment of its own, so two vertices still give
    // something to draw. The next row has only one vertex and yields no item.
    QTest::newRow("closed lwpolyline of two vertices runs there and back")
        << QByteArray("0|LWPOLYLINE|90|2|70|1|10|0|20|9|10|1|20|9") << QByteArray()
        << QStringList{"polygon M0,9 L1,9 L0,9 closed | " + black};
    QTest::newRow("closed lwpolyline of one vertex") << QByteArray("0|LWPOLYLINE|90|1|70|1|10|0|20|9")
                                                    << QByteArray() << QStringList();
    QTest::newRow("closed polyline")
        << QByteArray("0|POLYLINE|66|1|70|1|0|VERTEX|10|0|20|9|0|VERTEX|10|1|20|9|0|VERTEX|10|1|20|8|0|SEQEND")
        << QByteArray() << QStringList{"polygon M0,9 L1,9 L1,8 L0,9 closed | " + black};
    // Flag 16 marks a mesh, with 71 and 72 giving 2 x 2 vertices. It is drawn as open lines, first
    // along the rows and then along the columns, and the group has no name, hence the two blanks.
    QTest::newRow("polygon mesh becomes a group")
        << QByteArray("0|POLYLINE|66|1|70|16|71|2|72|2"
                      "|0|VERTEX|70|64|10|0|20|9|0|VERTEX|70|64|10|1|20|9"
                      "|0|VERTEX|70|64|10|0|20|8|0|VERTEX|70|64|10|1|20|8|0|SEQEND")
        << QByteArray()
        << QStringList{"group  [polygon M0,9 L1,9 | " + black + "; polygon M0,8 L1,8 | " + black
                       + "; polygon M0,9 L0,8 | " + black + "; polygon M1,9 L1,8 | " + black + "]"};
    // Vertices with flag 192 are corners, those with flag 128 are faces whose groups 71 to 74 name
    // corners counted from 1. A negative number hides the edge that starts there but still names
    // its corner: the -2 in the next row is corner 2.
    const QByteArray faceVertices = "0|POLYLINE|66|1|70|64|71|4|72|3"
                                    "|0|VERTEX|70|192|10|0|20|9|0|VERTEX|70|192|10|1|20|9"
                                    "|0|VERTEX|70|192|10|1|20|8|0|VERTEX|70|192|10|0|20|8";
    QTest::newRow("polyface mesh with a triangle")
        << faceVertices + "|0|VERTEX|70|128|71|1|72|2|73|3|74|4|0|VERTEX|70|128|71|1|72|3|73|4"
                          "|0|VERTEX|70|128|71|1|72|-2|73|3|0|SEQEND"
        << QByteArray()
        << QStringList{"group  [polygon M0,9 L1,9 L1,8 L0,8 L0,9 closed | " + black
                       + "; polygon M0,9 L1,8 L0,8 L0,9 closed | " + black
                       + "; polygon M0,9 L1,9 L1,8 L0,9 closed | " + black + "]"};
    // There are four corners, so face 1-9-3 cannot be built. The mesh keeps the face before it and
    // leaves out the ones after it, even though the last is valid, while the LINE behind SEQEND is
    // read as usual.
    QTest::newRow("polyface mesh ends at a face with a missing vertex")
        << faceVertices + "|0|VERTEX|70|128|71|1|72|2|73|3|74|4|0|VERTEX|70|128|71|1|72|9|73|3"
                          "|0|VERTEX|70|128|71|1|72|3|73|4|0|SEQEND|0|LINE|10|0|20|0|11|1|21|1"
        << QByteArray()
        << QStringList{"group  [polygon M0,9 L1,9 L1,8 L0,8 L0,9 closed | " + black + "]",
                       "polygon M0,0 L1,1 | " + black};
    // The file gives no knots; the three control points are joined by straight lines.
    QTest::newRow("spline is its control polygon")
        << QByteArray("0|SPLINE|70|8|71|3|72|0|73|3|10|0|20|9|10|1|20|8|10|2|20|9") << QByteArray()
        << QStringList{"polygon M0,9 L1,8 L2,9 | " + black};
    // The start angle is larger than the end angle, so the arc passes 0 degrees: from (1, 7) over
    // (2, 8) to (1, 9), one cubic to each quarter.
    QTest::newRow("arc from 270 to 90 degrees runs through 0")
        << QByteArray("0|ARC|10|1|20|8|40|1|50|270|51|90") << QByteArray()
        << QStringList{"polygon M1,7 C1.552285,7 2,7.447715 2,8 C2,8.552285 1.552285,9 1,9 | "
                       + black};
    QTest::newRow("circle") << QByteArray("0|CIRCLE|10|1|20|8|40|1") << QByteArray()
                            << QStringList{"ellipse 0,9 2,9 2,7 0,7 from 0 to 0 closed | " + black};
    // A major axis of (0, 1) and the ratio 0.5 give a box from 1.5 to 2.5 across and from 6 to 8
    // upright. The item is turned a quarter, which shows in the corners starting at the lower
    // left. The parameters 0 to pi appear as 0 to 180 degrees.
    QTest::newRow("ellipse with an upright major axis")
        << QByteArray("0|ELLIPSE|10|2|20|7|11|0|21|1|40|0.5|41|0|42|3.141592653589793") << QByteArray()
        << QStringList{"ellipse 1.5,6 1.5,8 2.5,8 2.5,6 from 0 to 180 | " + black};
    // A SOLID stores its last two corners exchanged. Joined in file order they would cross like a
    // bow tie, so the fourth has to be taken before the third; the 3DFACE of the next row needs no
    // exchange.
    QTest::newRow("solid takes its corners 1, 2, 4, 3")
        << QByteArray("0|SOLID|10|0|20|9|11|1|21|9|12|0|22|8|13|1|23|8") << QByteArray()
        << QStringList{"polygon M0,9 L1,9 L1,8 L0,8 L0,9 closed | " + black + ", brush 2 5 #000000"};
    QTest::newRow("3D face takes its corners in order")
        << QByteArray("0|3DFACE|10|0|20|9|11|1|21|9|12|1|22|8|13|0|23|8") << QByteArray()
        << QStringList{"polygon M0,9 L1,9 L1,8 L0,8 L0,9 closed | " + black + ", brush 2 5 #000000"};
    QTest::newRow("solid whose first corner lies apart")
        << QByteArray("0|SOLID|10|-9|20|19|11|1|21|9|12|0|22|8|13|1|23|8") << QByteArray()
        << QStringList{"polygon M-9,19 L1,9 L1,8 L0,8 L-9,19 closed | " + black + ", brush 2 5 #000000"};
    // Group 91 counts the boundaries and 93 the edges of one. Each edge begins with group 72,
    // where 1 is a line, 2 an arc and 3 an ellipse. The rows below vary these edges.
    QTest::newRow("solid hatch without outline")
        << QByteArray("0|HATCH|2|SOLID|70|1|91|1|92|1|93|3"
                      "|72|1|10|0|20|9|11|1|21|9|72|1|10|1|20|9|11|1|21|8|72|1|10|1|20|8|11|0|21|9"
                      "|97|0|75|0|76|1|98|0")
        << QByteArray() << QStringList{"polygon M0,9 L1,9 L1,8 L0,9 closed | no pen, brush 2 5 #000000"};
    // A quarter turn in each cubic, its control points 0.552285 of the radius along the tangents.
    QTest::newRow("hatch arc edge runs along its arc between the line edges")
        << QByteArray("0|HATCH|2|SOLID|70|1|91|1|92|1|93|3"
                      "|72|1|10|4|20|5|11|5|21|5|72|2|10|5|20|6|40|1|50|270|51|90|73|1|72|1|10|5|20|7|11|4|21|5"
                      "|97|0|75|0|76|1|98|0")
        << QByteArray()
        << QStringList{"polygon M4,5 L5,5 C5.552285,5 6,5.447715 6,6 C6,6.552285 5.552285,7 5,7 L4,5 closed"
                       " | no pen, brush 2 5 #000000"};
    // An edge that is not taken over drops the whole hatch and not only that edge, since the rest
    // would no longer enclose the same area. The LINE after it shows that reading goes on.
    QTest::newRow("hatch with an ellipse edge is left out")
        << QByteArray("0|HATCH|2|SOLID|70|1|91|1|92|1|93|2"
                      "|72|1|10|4|20|5|11|6|21|5|72|3|10|5|20|5|11|1|21|0|40|0.5|50|0|51|180|73|1"
                      "|97|0|75|0|76|1|98|0|0|LINE|10|1|20|8|11|3|21|8")
        << QByteArray() << QStringList{"polygon M1,8 L3,8 | " + black};
    QTest::newRow("hatch of polyline boundaries draws nothing")
        << QByteArray("0|HATCH|2|SOLID|70|1|91|1|92|2|72|0|73|1|93|3|10|0|20|0|10|1|20|0|10|1|20|1"
                      "|97|0|75|0|76|1|98|0")
        << QByteArray() << QStringList();
    QTest::newRow("items stack in file order; what is dropped takes no place")
        << QByteArray("0|CIRCLE|10|1|20|8|40|1|0|LINE|10|1|20|1|11|1|21|1|0|POINT|10|1|20|1"
                      "|0|LINE|10|1|20|8|11|3|21|8")
        << QByteArray()
        << QStringList{"ellipse 0,9 2,9 2,7 0,7 from 0 to 0 closed | " + black,
                       "polygon M1,8 L3,8 | " + black};
    QTest::newRow("insert of a missing block") << QByteArray("0|INSERT|2|Fehlt|10|1|20|1") << QByteArray()
                                               << QStringList();
    // The base point is taken off before the insertion point is added: (100, 100) becomes (0, 0)
    // and then (0, 9), so the block's large coordinates do not reach the page.
    QTest::newRow("lines of a block are drawn where the INSERT puts them")
        << QByteArray("0|INSERT|2|B|10|0|20|9")
        << QByteArray("0|BLOCK|2|B|70|0|10|100|20|100|0|LINE|10|100|20|100|11|101|21|100|0|ENDBLK")
        << QStringList{"group B [polygon M0,9 L1,9 | " + black + "]"};
}

void TestDxfImport::conversion()
{
    QFETCH(QByteArray, entities);
    QFETCH(QByteArray, blocks);
    QFETCH(QStringList, items);
    bool ok = false;
    // The frame goes in before the row's entities and fixes the scale; describePage() takes it out
    // again, so the rows need not mention it.
    const auto document = open(drawing(frame + entities, blocks), &ok);
    QVERIFY(ok);
    QCOMPARE(describePage(document->pageAt(0)), items);
}

void TestDxfImport::circleOfRadiusZero()
{
    // The smallest ellipse item there is: 1 x 1 scene units, on the circle's centre.
    bool ok = false;
    const auto document = open(drawing(frame + "0|CIRCLE|10|1|20|8|40|0"), &ok);
    QVERIFY(ok);
    const QList<PvItem *> items = drawnItems(document->pageAt(0));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->type(), int(PvItem::EllipseKind));
    QCOMPARE(items.first()->geometryRect().size(), QSizeF(1, 1));
    QVERIFY(QLineF(items.first()->mapToScene(QPointF(0, 0)), sceneOf(QPointF(1, 8))).length() < 1e-6);
}

void TestDxfImport::textAlignment_data()
{
    QTest::addColumn<int>("hAlign");
    QTest::addColumn<int>("vAlign");
    // Which point of the text's box lies on the alignment point (or, on the baseline, where).
    QTest::addColumn<int>("alignment");

    // Group 72 places the text across: 0 left, 1 centre, 2 right, 4 middle. Group 73 places it
    // upright: 0 baseline, 1 bottom, 2 middle, 3 top.
    QTest::newRow("right and top") << 2 << 3 << int(Qt::AlignRight | Qt::AlignTop);
    QTest::newRow("centre and bottom") << 1 << 1 << int(Qt::AlignHCenter | Qt::AlignBottom);
    QTest::newRow("middle and middle") << 4 << 2 << int(Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::newRow("left and top: left at the insertion point") << 0 << 3 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("left on the baseline") << 0 << 0 << int(Qt::AlignLeft | Qt::AlignBaseline);
}

void TestDxfImport::textAlignment()
{
    QFETCH(int, hAlign);
    QFETCH(int, vAlign);
    QFETCH(int, alignment);
    // The insertion point (1, 8) and the alignment point (5, 5) differ in both directions, so a
    // text placed by the wrong one cannot pass.
    const QByteArray text = frame + "0|TEXT|10|1|20|8|11|5|21|5|40|0.3|1|Pumpe P-101|72|" + QByteArray::number(hAlign)
                            + "|73|" + QByteArray::number(vAlign);
    bool ok = false;
    const auto document = open(drawing(text), &ok);
    QVERIFY(ok);
    const QList<PvItem *> items = drawnItems(document->pageAt(0));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->type(), int(PvItem::TextKind));
    const auto *item = static_cast<const PvItemText *>(items.first());
    QCOMPARE(plainText(item), QStringLiteral("Pumpe P-101"));
    // In whole pixels.
    QVERIFY(std::fabs(item->font().pixelSize - 0.3 * frameScale * 96.0 / 72.0) <= 0.5);
    const QRectF box = item->mapRectToScene(item->geometryRect());
    const QPointF alignPoint = sceneOf(QPointF(5, 5));
    const QPointF insertion = sceneOf(QPointF(1, 8));
    auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
    // Across, left alone goes by the insertion point; upright, the baseline alone does. The row
    // "left and top" therefore takes x from (1, 8) and y from (5, 5).
    if (alignment & Qt::AlignRight)
        QVERIFY2(near(box.right(), alignPoint.x()), qPrintable(number(box.right())));
    else if (alignment & Qt::AlignHCenter)
        QVERIFY2(near(box.center().x(), alignPoint.x()), qPrintable(number(box.center().x())));
    else
        QVERIFY2(near(box.left(), insertion.x()), qPrintable(number(box.left())));
    // The last branch is the baseline, which lies the font's ascent below the top of the box.
    if (alignment & Qt::AlignTop)
        QVERIFY(near(box.top(), alignPoint.y()));
    else if (alignment & Qt::AlignBottom)
        QVERIFY(near(box.bottom(), alignPoint.y()));
    else if (alignment & Qt::AlignVCenter)
        QVERIFY(near(box.center().y(), alignPoint.y()));
    else
        QVERIFY(near(box.top() + QFontMetricsF(item->font().toQFont()).ascent(), insertion.y()));
}

void TestDxfImport::lowTextSitsOnItsPoint()
{
    // A text lower than a box may be (a font of half a pixel, which lays out as one): its own height places it, not the
    // least height of the box.
    bool ok = false;
    // 0.0152 units are about 0.40 scene units, and times 96 / 72 about 0.54 pixels. Groups 72 and
    // 73 ask for left and bottom, so x is expected from (1, 8) and y from (5, 5).
    const auto document = open(drawing(frame + "0|TEXT|10|1|20|8|11|5|21|5|40|0.0152|1|P-7|72|0|73|1"), &ok);
    QVERIFY(ok);
    const QList<PvItem *> items = drawnItems(document->pageAt(0));
    QCOMPARE(items.size(), 1);
    const auto *item = static_cast<const PvItemText *>(items.first());
    // Makes sure that the case is really met. Only with a stored height below the least height do
    // the two ways of placing the text give different results.
    QVERIFY2(item->storedHeight() < item->minHeight(), qPrintable(number(item->storedHeight())));
    const QPointF bottomLeft = item->mapToScene(QPointF(0.0, item->storedHeight()));
    QVERIFY2(std::fabs(bottomLeft.y() - sceneOf(QPointF(5, 5)).y()) < 1e-6, qPrintable(number(bottomLeft.y())));
    QVERIFY2(std::fabs(bottomLeft.x() - sceneOf(QPointF(1, 8)).x()) < 1e-6, qPrintable(number(bottomLeft.x())));
}

void TestDxfImport::mtext_data()
{
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<QString>("text");
    // A code with an argument, such as \A1; or \H2.5;, is dropped up to and including its
    // semicolon. Braces around a part go as well, and \P begins a new paragraph.
    QTest::newRow("format codes") << QByteArray("1|\\A1;one two\\Pthree{\\H2.5;x}") << QStringLiteral("one two\nthreex");
    QTest::newRow("parts are joined") << QByteArray("3|Rohr|3|leitung|1|DN 50") << QStringLiteral("RohrleitungDN 50");
    QTest::newRow("escaped characters") << QByteArray("1|a\\\\b\\{c\\}d") << QStringLiteral("a\\b{c}d");
    // Blanks at the start of a paragraph are dropped, and a \P with nothing behind it adds no
    // empty paragraph.
    QTest::newRow("blanks after a paragraph, one at the end")
        << QByteArray("1|eins\\P   zwei\\P") << QStringLiteral("eins\nzwei");
    // These codes have no argument, so no semicolon is looked for and just two characters are
    // dropped. The \~ leaves no blank behind either, which is why "über" and "x" touch.
    QTest::newRow("codes of two characters") << QByteArray("1|\\Lunter\\l \\Oüber\\o\\~x") << QStringLiteral("unter überx");
    // With no semicolon to end it, the code runs on to the end of the text and takes " rot" along.
    QTest::newRow("a code without its semicolon") << QByteArray("1|Text\\C1 rot") << QStringLiteral("Text");
}

void TestDxfImport::mtext()
{
    QFETCH(QByteArray, groups);
    QFETCH(QString, text);
    bool ok = false;
    const auto document = open(drawing("0|MTEXT|10|1|20|8|40|0.3|71|1|" + groups), &ok);
    QVERIFY(ok);
    const QList<PvItem *> items = document->pageAt(0)->topLevelItems();
    QCOMPARE(items.size(), 1);
    const auto *item = static_cast<const PvItemText *>(items.first());
    // Brings paragraph separators and line feeds to one form, as the rows are written with line
    // feeds.
    QCOMPARE(plainText(item).replace(QChar(0x2029), QLatin1Char('\n')), text);
}

void TestDxfImport::markupStaysText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("texts");
    // Faults guarded: a DXF text ending in "</html>" was read as HTML: its markup vanished, and
    // a huge cell padding in it kept the import busy for more than 20 s.
    QTest::newRow("MTEXT of markup") << "dxf-mtext-ends-with-html-shown-as-markup.dxf"
                                     << QStringList{QStringLiteral("<html><b>bold?</b> &amp; a</html>"),
                                                    QStringLiteral("x < y and <b>bold</b> & more")};
    const QString padded = QStringLiteral("<html><body><table cellpadding=\"99999999\"><tr><td>c</td></tr></table></body></html>");
    QTest::newRow("MTEXT of a padded table") << "dxf-mtext-html-cellpadding.dxf" << QStringList{padded};
    QTest::newRow("centred TEXT of a padded table") << "dxf-text-html-cellpadding.dxf" << QStringList{padded};
}

void TestDxfImport::markupStaysText()
{
    QFETCH(QString, file);
    QFETCH(QStringList, texts);
    QFile source(QStringLiteral(PV_TEST_DATA_DIR "/hostile/") + file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QElapsedTimer timer;
    timer.start();
    bool ok = false;
    const auto document = open(source.readAll(), &ok);
    QVERIFY(ok);
    QStringList read;
    for (PvItem *item : document->pageAt(0)->topLevelItems()) {
        auto *text = dynamic_cast<PvItemText *>(item);
        QVERIFY(text);
        // Here the text is read from the item's own document after prepare(), not from its HTML as
        // plainText() does. That puts the preparation of the document under the timer as well.
        text->prepare();
        read << text->textDocument()->toPlainText();
        text->refresh();
    }
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    // Sorting makes the comparison independent of the order of the items on the page. The lists in
    // the rows therefore have to be in sorted order too.
    read.sort();
    QCOMPARE(read, texts);
}

void TestDxfImport::mtextAttachment_data()
{
    QTest::addColumn<int>("attachment");
    QTest::addColumn<QPointF>("anchor"); // the point of the box on the insertion point, in halves
    QTest::addColumn<int>("hAlign");
    QTest::addColumn<bool>("fixedWidth");
    // Attachments count row by row from the top left, three to a row: 6 is the right column of the
    // middle row, so its anchor is (2, 1). Centred and right-aligned texts get a fixed layout
    // width, left-aligned ones none. A number outside the range is treated as 1.
    QTest::newRow("1 top left") << 1 << QPointF(0, 0) << 1 << false;
    QTest::newRow("5 middle centre") << 5 << QPointF(1, 1) << 4 << true;
    QTest::newRow("6 middle right") << 6 << QPointF(2, 1) << 2 << true;
    QTest::newRow("7 bottom left") << 7 << QPointF(0, 2) << 1 << false;
    QTest::newRow("8 bottom centre") << 8 << QPointF(1, 2) << 4 << true;
    QTest::newRow("outside takes 1") << 12 << QPointF(0, 0) << 1 << false;
}

void TestDxfImport::mtextAttachment()
{
    QFETCH(int, attachment);
    QFETCH(QPointF, anchor);
    QFETCH(int, hAlign);
    QFETCH(bool, fixedWidth);
    bool ok = false;
    const auto document = open(
        drawing(frame + "0|MTEXT|10|4|20|6|40|0.3|71|" + QByteArray::number(attachment) + "|1|Zulauf\\PPumpe P-101"), &ok);
    QVERIFY(ok);
    const QList<PvItem *> items = drawnItems(document->pageAt(0));
    QCOMPARE(items.size(), 1);
    const auto *item = static_cast<const PvItemText *>(items.first());
    const QRectF box = item->mapRectToScene(item->geometryRect());
    // The anchor counts in halves of the box, so (2, 1) is the right edge at half height.
    const QPointF onPoint = box.topLeft() + QPointF(anchor.x() * box.width() / 2.0, anchor.y() * box.height() / 2.0);
    QVERIFY2(QLineF(onPoint, sceneOf(QPointF(4, 6))).length() < 1e-6, qPrintable(point(onPoint)));
    QCOMPARE(item->font().hAlign, hAlign);
    // A layout width below zero means that none is set, so the text runs as wide as its lines are.
    QCOMPARE(item->layoutWidth() >= 0.0, fixedWidth);
}

void TestDxfImport::hatchPatterns_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("pattern");
    // The name and the angle choose the pattern together: ANSI31 gives 4 at 45 and 5 at 135, LINE
    // gives 1 at 0 and 2 at 90 but 4 at 30. A name that is not known gives 4 as well.
    QTest::newRow("ANSI31 at 135") << QByteArray("ANSI31") << 135.0 << 5;
    QTest::newRow("ANSI31 at 45") << QByteArray("ANSI31") << 45.0 << 4;
    QTest::newRow("LINE at 0") << QByteArray("LINE") << 0.0 << 1;
    QTest::newRow("LINE at 90") << QByteArray("LINE") << 90.0 << 2;
    QTest::newRow("LINE at 30") << QByteArray("LINE") << 30.0 << 4;
    QTest::newRow("NET at 0") << QByteArray("NET") << 0.0 << 3;
    QTest::newRow("NET at 45") << QByteArray("NET") << 45.0 << 6;
    // For DOTS the value in the angle column gives no direction but chooses among the dot
    // patterns: 4 gives 7, 2.5 gives 10 and 0.5 gives 14. The 7.0 in the last of these rows is
    // none of them and gives 8.
    QTest::newRow("DOTS 4") << QByteArray("DOTS") << 4.0 << 7;
    QTest::newRow("DOTS 2.5") << QByteArray("DOTS") << 2.5 << 10;
    QTest::newRow("DOTS 0.5") << QByteArray("DOTS") << 0.5 << 14;
    QTest::newRow("DOTS other") << QByteArray("DOTS") << 7.0 << 8;
    QTest::newRow("another name") << QByteArray("BRICK") << 0.0 << 4;
}

void TestDxfImport::hatchPatterns()
{
    QFETCH(QByteArray, name);
    QFETCH(double, angle);
    QFETCH(int, pattern);
    // The row's value goes into group 52. Colour 1 has to turn up in the brush, as a hatch item is
    // expected to have no pen that could show it.
    const QByteArray hatch = "0|HATCH|62|1|2|" + name + "|70|0|91|1|92|1|93|2"
                             "|72|1|10|0|20|9|11|1|21|9|72|1|10|1|20|8|11|0|21|8"
                             "|97|0|75|0|76|1|52|" + QByteArray::number(angle) + "|98|0";
    bool ok = false;
    const auto document = open(drawing(hatch), &ok);
    QVERIFY(ok);
    const QList<PvItem *> items = document->pageAt(0)->topLevelItems();
    QCOMPARE(items.size(), 1);
    QVERIFY(!items.first()->hasPen());
    QCOMPARE(int(items.first()->brush().style), int(PvBrush::PatternFill));
    QCOMPARE(int(items.first()->brush().pattern), pattern);
    QCOMPARE(items.first()->brush().color, QColor(255, 0, 0));
}

void TestDxfImport::insert()
{
    // A quarter turn, twice the size, laid out from the block's base point (10, 10): the block's
    // line from the base point to the right ends up pointing up on the page from the insertion
    // point, with the group's origin on its centre.
    const QByteArray blocks = "0|BLOCK|2|Ventil|70|0|10|10|20|10|0|LINE|10|10|20|10|11|11|21|10"
                              "|0|BLOCK|2|Innen|70|0|10|0|20|0|0|CIRCLE|10|0|20|0|40|1|0|ENDBLK"
                              "|0|INSERT|2|Innen|10|13|20|10|0|ENDBLK";
    bool ok = false;
    // Innen is opened while Ventil is still open, so it is a block inside Ventil. The INSERT that
    // follows its ENDBLK belongs to Ventil again and has to find it there.
    const auto document = open(drawing(frame + "0|INSERT|2|Ventil|10|1|20|8|41|2|42|2|50|90", blocks), &ok);
    QVERIFY(ok);
    const QList<PvItem *> items = drawnItems(document->pageAt(0));
    QCOMPARE(items.size(), 1);
    // The line's end lies (1, 0) from the base point: doubled (2, 0), turned by 90 degrees (0, 2),
    // so the line runs from (1, 8) to (1, 10). The inner INSERT lies (3, 0) from the base point
    // and by the same steps comes to (0, 6), which centres it on (1, 14).
    QCOMPARE(describe(items.first()),
             QStringLiteral("group Ventil [polygon M1,8 L1,10 | pen 2 1 #000000; "
                            "group Innen [ellipse 0,13 0,15 2,15 2,13 from 0 to 0 closed | pen 2 1 #000000]]"));
    const auto *group = static_cast<const PvItemGroup *>(items.first());
    QVERIFY(group->flags() & QGraphicsItem::ItemIsSelectable);
    const QList<PvItem *> children = group->items();
    QCOMPARE(children.size(), 2);
    // Members are stacked in the order of the block's entities, counted from 0 within their group.
    QCOMPARE(children.at(0)->zValue(), 0.0);
    QCOMPARE(children.at(1)->zValue(), 1.0);
    // Only the outer group can be selected; a selectable member could be picked out of the symbol
    // by itself.
    QVERIFY(!(children.at(0)->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(QLineF(group->sceneOrigin(), group->sceneCenter()).length() < 1e-6);
}

void TestDxfImport::planes_data()
{
    // Circles, arcs and blocks in planes of other extrusion directions, and the box they draw
    // in drawing units (left, bottom, right, top) by the arbitrary-axis rule: for (0.6, 0, 0.8)
    // the plane's x axis is (0, 1, 0) and its y axis (-0.8, 0, 0.6); for (1, 0, 0) they are
    // (0, 1, 0) and (0, 0, 1), for (0, 1, 0) (-1, 0, 0) and (0, 0, 1), both seen edge-on.
    QTest::addColumn<QByteArray>("entities");
    QTest::addColumn<QRectF>("box");

    const QByteArray tilted = "|210|0.6|220|0|230|0.8";
    // The centre (5, -10, 5) in the plane becomes x = -10 x -0.8 + 5 x 0.6 = 11 and y = 5. The
    // radius of 4 keeps its length along y, giving 1 to 9, and shrinks to 3.2 along x, giving 7.8
    // to 14.2.
    QTest::newRow("circle on a tilted plane") << "0|CIRCLE|10|5|20|-10|30|5|40|4" + tilted
                                              << QRectF(QPointF(7.8, 1), QPointF(14.2, 9));
    // The same centre (11, 5): the arc starts along the plane's x axis at (11, 9) and ends along
    // its y axis at (7.8, 5), so only this quarter may count for the box.
    QTest::newRow("arc on a tilted plane") << "0|ARC|10|5|20|-10|30|5|40|4|50|0|51|90" + tilted
                                           << QRectF(QPointF(7.8, 5), QPointF(11, 9));
    // The elevation of 12 along (1, 0, 0) becomes x, and the plane's y axis points at the viewer.
    // The circle shrinks to an upright line at x = 12, from 5 - 2 to 5 + 2.
    QTest::newRow("circle seen edge-on") << QByteArray("0|CIRCLE|10|5|20|3|30|12|40|2|210|1|220|0|230|0")
                                         << QRectF(QPointF(12, 3), QPointF(12, 7));
    QTest::newRow("arc seen edge-on") << QByteArray("0|ARC|10|5|20|3|30|12|40|2|50|0|51|90|210|1|220|0|230|0")
                                      << QRectF(QPointF(12, 5), QPointF(12, 7));
    // The block: a closed outline of 8 x 4 from its base point.
    QTest::newRow("insert on a tilted plane") << "0|INSERT|2|R|10|2|20|-20|30|0" + tilted
                                              << QRectF(QPointF(12.8, 2), QPointF(16, 10));
    // The insertion point lands on (16, 2). After the quarter turn the length of 8 runs along the
    // plane's y axis and shrinks to 6.4, from 16 down to 9.6, while the height of 4 runs down the
    // page's y axis from 2 to -2.
    QTest::newRow("turned insert on a tilted plane") << "0|INSERT|2|R|10|2|20|-20|30|0|50|90" + tilted
                                                     << QRectF(QPointF(9.6, -2), QPointF(16, 2));
    // The plane's x axis is (-1, 0, 0), so the insertion at -20 lands on x = 20 and the length of
    // 8 runs left to 12. The height of the block is not seen, which leaves a flat box at y = 5.
    QTest::newRow("insert seen edge-on") << QByteArray("0|INSERT|2|R|10|-20|20|0|30|5|210|0|220|1|230|0")
                                         << QRectF(QPointF(12, 5), QPointF(20, 5));
}

void TestDxfImport::planes()
{
    QFETCH(QByteArray, entities);
    QFETCH(QRectF, box);
    const QByteArray blocks = "0|BLOCK|2|R|70|0|10|0|20|0|0|LWPOLYLINE|90|4|70|1|10|0|20|0|10|8|20|0|10|8|20|4|10|0|20|4"
                              "|0|ENDBLK";
    bool ok = false;
    const auto document = open(drawing(frame + entities, blocks), &ok);
    QVERIFY(ok);
    const QList<PvItem *> items = drawnItems(document->pageAt(0));
    QCOMPARE(items.size(), 1);
    const QRectF scene = drawnBox(items.first());
    const QPointF topLeft = drawingOf(scene.topLeft());
    const QPointF bottomRight = drawingOf(scene.bottomRight());
    const QString drawn = QStringLiteral("%1 %2 %3 %4")
                              .arg(number(topLeft.x()), number(bottomRight.y()), number(bottomRight.x()), number(topLeft.y()));
    // An ellipse item keeps its size in whole scene units, a 26th of a drawing unit here.
    auto near = [](double a, double b) { return std::fabs(a - b) < 0.05; };
    // The rows build their box from (left, bottom) to (right, top) in drawing units, where y
    // points up. So box.top() holds the lower edge and is compared with the lower edge on the
    // page.
    QVERIFY2(near(topLeft.x(), box.left()) && near(bottomRight.y(), box.top()) && near(bottomRight.x(), box.right())
                 && near(topLeft.y(), box.bottom()),
             qPrintable(drawn));
}

void TestDxfImport::filledHatches_data()
{
    // A solid hatch and the outline it must fill, in scene coordinates of the framed drawing;
    // an arc of the outline runs counter-clockwise in the drawing, as on the page.
    QTest::addColumn<QByteArray>("hatch");
    QTest::addColumn<QPainterPath>("outline");
    QTest::addColumn<bool>("ellipse"); // the outline is that of an ellipse item

    // The page box of a circle given in drawing units. Its top left corner has the larger y in the
    // drawing, hence +r for the first point and -r for the second.
    auto circle = [](const QPointF &centre, double r) {
        return QRectF(sceneOf(centre + QPointF(-r, r)), sceneOf(centre + QPointF(r, -r)));
    };
    const QByteArray head = "0|HATCH|2|SOLID|70|1|91|1|92|1|";
    const QByteArray tail = "|97|0|75|0|76|1|98|0";
    QPainterPath dot;
    dot.addEllipse(circle(QPointF(20, 5), 3));
    QTest::newRow("junction dot: one full-circle arc edge")
        << head + "93|1|72|2|10|20|20|5|40|3|50|0|51|360|73|1" + tail << dot << true;

    // The left half of the disc about (10, 10) of radius 5: the line on its right, the arc round
    // the left.
    QPainterPath half(sceneOf(QPointF(10, 5)));
    half.lineTo(sceneOf(QPointF(10, 15)));
    // Qt counts these angles counter-clockwise from three o'clock as seen on the page. 90 is
    // therefore the top, where the line has just ended, and 180 more lead over the left to the
    // bottom.
    half.arcTo(circle(QPointF(10, 10), 5), 90, 180);
    half.closeSubpath();
    QTest::newRow("line and counter-clockwise arc")
        << head + "93|2|72|1|10|10|20|5|11|10|21|15|72|2|10|10|20|10|40|5|50|90|51|270|73|1" + tail << half << false;
    // A clockwise edge gives its angles clockwise: 90 to 270 runs from the bottom over the left
    // to the top.
    QTest::newRow("line and clockwise arc")
        << head + "93|2|72|1|10|10|20|15|11|10|21|5|72|2|10|10|20|10|40|5|50|90|51|270|73|0" + tail << half << false;
}

void TestDxfImport::filledHatches()
{
    QFETCH(QByteArray, hatch);
    QFETCH(QPainterPath, outline);
    QFETCH(bool, ellipse);
    bool ok = false;
    const auto document = open(drawing(frame + hatch), &ok);
    QVERIFY(ok);
    const QList<PvItem *> items = drawnItems(document->pageAt(0));
    QCOMPARE(items.size(), 1);
    PvItem *filled = items.first();
    QCOMPARE(int(filled->brush().style), int(PvBrush::SolidFill));

    // The wanted outline, drawn by an item made here without the import. It takes over the pen and
    // brush of the imported item, so that only the shape can make a difference. The polygon's
    // outline is in scene coordinates already; the ellipse has to be moved to its place.
    std::unique_ptr<PvItem> reference;
    const QRectF bounds = outline.boundingRect();
    if (ellipse) {
        reference = std::make_unique<PvItemEllipse>(0.0, QPointF(bounds.width(), bounds.height()), true, 0.0);
        reference->setPos(bounds.topLeft());
    } else {
        reference = std::make_unique<PvItemPolygon>(PvPolygonPath(outline, true));
    }
    reference->setPen(filled->pen());
    reference->setBrush(filled->brush());

    // Both painted over the outline's box, twice enlarged.
    const QRectF area = bounds.adjusted(-5, -5, 5, 5);
    auto painted = [&area](PvItem *item) {
        QImage image((area.size() * 2.0).toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Applied from left to right: from the item to the scene, then the area's corner to the
        // image's origin, then twice the size. Scaling before the shift would move the area out of
        // the image.
        painter.setTransform(item->sceneTransform() * QTransform::fromTranslate(-area.left(), -area.top())
                             * QTransform::fromScale(2.0, 2.0));
        item->paint(&painter, nullptr, nullptr);
        return image;
    };
    const QImage got = painted(filled);
    const QImage want = painted(reference.get());
    int wanted = 0;
    int differing = 0;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            // Pixels are judged only as dark or light, so a slight difference in shade along the
            // rim does not count.
            const bool a = qGray(got.pixel(x, y)) < 128;
            const bool b = qGray(want.pixel(x, y)) < 128;
            wanted += b ? 1 : 0;
            differing += a != b ? 1 : 0;
        }
    }
    // Two blank images would agree perfectly. This bound makes sure that the reference was really
    // painted; the dot of radius 3 covers about 79 000 pixels at this scale.
    QVERIFY2(wanted > 10000, qPrintable(QString::number(wanted)));
    // What differs lies along the edge: the ellipse item keeps its size in whole scene units.
    QVERIFY2(differing < wanted / 50, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(wanted)));
}

void TestDxfImport::outOfRange()
{
    // Each entity but the last comes out with a point, size or font beyond any drawing and is
    // dropped, the vertices of the polyline with it.
    const QByteArray entities = frame + "0|LINE|10|1e300|20|8|11|3|21|8"
                                "|0|LINE|10|nan|20|8|11|3|21|8"
                                "|0|LWPOLYLINE|90|3|70|0|10|0|20|9|10|inf|20|9|10|1|20|8"
                                "|0|CIRCLE|10|1|20|8|40|1e300"
                                "|0|ARC|10|1|20|8|40|1|50|nan|51|90"
                                "|0|TEXT|10|1|20|8|40|1e30|1|Riesig"
                                "|0|TEXT|10|1|20|8|40|1e-9|1|Winzig"
                                "|0|MTEXT|10|1|20|8|40|-2|1|Negativ"
                                "|0|INSERT|2|B|10|1|20|8|41|1e300|42|1e300"
                                "|0|INSERT|2|B|10|1|20|8|50|nan"
                                "|0|SOLID|10|1|20|8|11|1e300|21|8|12|0|22|8|13|1|23|8"
                                "|0|LINE|10|1|20|8|11|3|21|8";
    const QByteArray blocks = "0|BLOCK|2|B|70|0|10|0|20|0|0|LINE|10|0|20|0|11|1|21|0|0|ENDBLK";
    bool ok = false;
    const auto document = open(drawing(entities, blocks), &ok);
    QVERIFY(ok);
    // The remaining line is given in the frame's drawing units. So this also shows that none of
    // the dropped entities was measured when the page was chosen, as a single value of 1e300 would
    // have changed the scale.
    QCOMPARE(describePage(document->pageAt(0)), QStringList{QStringLiteral("polygon M1,8 L3,8 | pen 2 1 #000000")});
}

void TestDxfImport::hostileBlocks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("maxItems");

    // The group and its line make two items; the INSERT of S inside S must add nothing.
    QTest::newRow("block inserting itself")
        << drawing("0|INSERT|2|S|10|1|20|8",
                   "0|BLOCK|2|S|70|0|10|0|20|0|0|LINE|10|0|20|0|11|1|21|0|0|INSERT|2|S|10|1|20|1|0|ENDBLK")
        << 2;
    // P with its line, and in it Q with its line, make four. The INSERT of P inside Q would begin
    // the circle again and has to end there.
    QTest::newRow("two blocks inserting each other")
        << drawing("0|INSERT|2|P|10|1|20|8",
                   "0|BLOCK|2|P|70|0|10|0|20|0|0|LINE|10|0|20|0|11|1|21|0|0|INSERT|2|Q|10|1|20|1|0|ENDBLK"
                   "|0|BLOCK|2|Q|70|0|10|0|20|0|0|LINE|10|0|20|0|11|0|21|1|0|INSERT|2|P|10|1|20|1|0|ENDBLK")
        << 4;

    // Every level inserts the next one ten times: 10^9 conversions at the bottom without a cap,
    // of lines without length, so that only the time the conversions take counts.
    QByteArray levels;
    for (int level = 0; level < 9; ++level) {
        // The blocks L0 to L8 each name the next one ten times, although it is defined only later
        // in the file. INSERTs must therefore be resolved after the blocks have been read.
        levels += "0|BLOCK|2|L" + QByteArray::number(level) + "|70|0|10|0|20|0";
        for (int i = 0; i < 10; ++i)
            levels += "|0|INSERT|2|L" + QByteArray::number(level + 1) + "|10|" + QByteArray::number(i) + "|20|0";
        levels += "|0|ENDBLK|";
    }
    levels += "0|BLOCK|2|L9|70|0|10|0|20|0|0|LINE|10|0|20|0|11|0|21|0|0|ENDBLK";
    // Not a single item is allowed: the line at the bottom has no length, and the groups around
    // it, left without members, must not remain either.
    QTest::newRow("inserts multiplying") << drawing("0|INSERT|2|L0|10|1|20|8", levels) << 0;

    // Blocks that are never closed nest as deep as the file opens them.
    QByteArray deep;
    for (int i = 0; i < 200000; ++i)
        deep += "  0\nBLOCK\n  2\nT\n";
    // The one LINE follows the last block opened and belongs to it. There is no INSERT, so nothing
    // reaches the page; what counts is that reading and clearing away such a chain ends.
    QTest::newRow("blocks nested 200000 deep") << groups("0|SECTION|2|BLOCKS") + deep + groups("0|LINE|11|1|0|EOF")
                                               << 0;
}

void TestDxfImport::hostileBlocks()
{
    QFETCH(QByteArray, file);
    QFETCH(int, maxItems);
    QElapsedTimer timer;
    timer.start();
    bool ok = false;
    auto document = open(file, &ok);
    QVERIFY(ok);
    const int items = countItems(document->pageAt(0)->topLevelItems());
    // The document is taken down before the clock is read, so a slow destruction of its items
    // counts too.
    document.reset();
    QVERIFY2(items <= maxItems, qPrintable(QString::number(items)));
    QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
}

void TestDxfImport::caps_data()
{
    // Inputs past the import's caps: each opens with what was admitted, within the bounds, and
    // the user is told how much was read. The texts' bounds are the kept characters and
    // paragraphs of the one text. A large drawing within the caps opens whole, without a word.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("minItems");
    QTest::addColumn<int>("maxItems");
    QTest::addColumn<int>("characters"); // of the one text, -1 for none
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<bool>("cut");

    // These pieces already have their line ends and do not pass through groups(), so each string
    // added below must end in a line break itself.
    const QByteArray end = "  0\nENDSEC\n  0\nEOF\n";
    const QByteArray entitiesStart = "  0\nSECTION\n  2\nENTITIES\n";

    // 100 000 small entities of a plant drawing, each a different one: lines, light-weight
    // polylines of six vertices, circles, arcs and short texts in turn.
    QByteArray plant = entitiesStart;
    // Room for 12 MiB in one piece, so that the many small additions do not keep moving the text
    // to a larger buffer.
    plant.reserve(12 << 20);
    for (int i = 0; i < 100000; ++i) {
        // There are 500 entities to a row and 200 rows, 8 units apart; i / 500 is a whole-number
        // division and gives the row. The small remainders shift the positions so that they do not
        // form an exact grid.
        const QByteArray x = QByteArray::number((i % 500) * 8.0 + (i % 7) * 0.01);
        const QByteArray y = QByteArray::number((i / 500) * 8.0 + (i % 11) * 0.01);
        switch (i % 5) {
        case 0:
            plant += "  0\nLINE\n  8\nRohre\n 10\n" + x + "\n 20\n" + y + "\n 11\n"
                     + QByteArray::number((i % 500) * 8.0 + 3.0 + (i % 13) * 0.1) + "\n 21\n"
                     + QByteArray::number((i / 500) * 8.0 + 1.25) + '\n';
            break;
        case 1:
            plant += "  0\nLWPOLYLINE\n  8\nRohre\n 90\n6\n 70\n" + QByteArray::number(i % 2) + '\n';
            for (int v = 0; v < 6; ++v)
                plant += " 10\n" + QByteArray::number((i % 500) * 8.0 + v * 0.5) + "\n 20\n"
                         + QByteArray::number((i / 500) * 8.0 + (v % 2) * (0.5 + (i % 17) * 0.01)) + '\n';
            break;
        case 2:
            plant += "  0\nCIRCLE\n  8\nArmaturen\n 10\n" + x + "\n 20\n" + y + "\n 40\n"
                     + QByteArray::number(1.0 + (i % 19) * 0.05) + '\n';
            break;
        // The start angle runs from 10 to 99 and the end angle from 200 to 319, so each arc has
        // some length and none passes 0 degrees.
        case 3:
            plant += "  0\nARC\n  8\nArmaturen\n 10\n" + x + "\n 20\n" + y + "\n 40\n"
                     + QByteArray::number(1.5 + (i % 23) * 0.05) + "\n 50\n" + QByteArray::number(10 + i % 90)
                     + "\n 51\n" + QByteArray::number(200 + i % 120) + '\n';
            break;
        // i % 5 is 4 for all entities that come here, so i / 5 is used to step through the heights
        // 1.5, 2 and 2.5.
        default:
            plant += "  0\nTEXT\n  8\nText\n 10\n" + x + "\n 20\n" + y + "\n 40\n"
                     + QByteArray::number(1.5 + (i / 5 % 3) * 0.5) + "\n  1\nP-" + QByteArray::number(i)
                     + " Pumpe " + QByteArray::number(i * 7 % 1000) + '\n';
            break;
        }
    }
    plant += end;
    // Equal bounds ask for exactly one item per entity, so a single one lost or split would fail
    // the row.
    QTest::newRow("100 000 small entities of a plant drawing") << plant << 100000 << 100000 << -1 << -1 << false;

    // 5 000 symbols inserted from one block of ten lines, a circle and a label: every symbol
    // keeps its group and members.
    QByteArray symbols = "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nV\n 70\n0\n 10\n0\n 20\n0\n";
    for (int k = 0; k < 10; ++k)
        symbols += "  0\nLINE\n 10\n" + QByteArray::number(k * 0.3) + "\n 20\n0\n 11\n"
                   + QByteArray::number(3 - k * 0.3) + "\n 21\n3\n";
    symbols += "  0\nCIRCLE\n 10\n1.5\n 20\n1.5\n 40\n1.5\n  0\nTEXT\n 10\n0\n 20\n-1\n 40\n0.5\n  1\nV-101\n";
    symbols += "  0\nENDBLK\n  0\nENDSEC\n" + entitiesStart;
    for (int i = 0; i < 5000; ++i)
        symbols += "  0\nINSERT\n  2\nV\n 10\n" + QByteArray::number((i % 100) * 5.0) + "\n 20\n"
                   + QByteArray::number((i / 100) * 5.0) + '\n';
    symbols += end;
    // Ten lines, a circle, a label and the group around them are 13 items, and 5 000 symbols make
    // 65 000.
    QTest::newRow("5 000 inserted symbols") << symbols << 65000 << 65000 << -1 << -1 << false;

    // Three nested blocks of 1000 x 1000 x 100 polylines of 50 vertices: the groups keep their
    // place, so what was converted before the budget ran out stays.
    QByteArray polyline = "  0\nLWPOLYLINE\n 90\n50\n 70\n0\n";
    for (int v = 0; v < 50; ++v)
        polyline += " 10\n" + QByteArray::number(v) + "\n 20\n" + QByteArray::number(v % 7) + '\n';
    QByteArray nested = "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nP\n 70\n0\n 10\n0\n 20\n0\n";
    for (int i = 0; i < 100; ++i)
        nested += polyline;
    // The first name is the block to open, the second the one it inserts. Each turn closes the
    // block before it, P at first and then Q; the ENDBLK behind the loop closes R.
    for (const char *level : {"Q|P", "R|Q"}) {
        const QList<QByteArray> names = QByteArray(level).split('|');
        nested += "  0\nENDBLK\n  0\nBLOCK\n  2\n" + names.at(0) + "\n 70\n0\n 10\n0\n 20\n0\n";
        for (int i = 0; i < 1000; ++i)
            nested += "  0\nINSERT\n  2\n" + names.at(1) + "\n 10\n" + QByteArray::number(i % 40) + "\n 20\n0\n";
    }
    nested += "  0\nENDBLK\n  0\nENDSEC\n" + entitiesStart + "  0\nINSERT\n  2\nR\n 10\n0\n 20\n0\n" + end;
    QTest::newRow("nested INSERTs of polylines") << nested << 10000 << int(PvDxfFilter::MaxItems) << -1 << -1 << true;

    // A polyface of 400 000 faces over four vertices: its group keeps its place as well.
    QByteArray polyface = entitiesStart + "  0\nPOLYLINE\n 66\n1\n 70\n64\n 71\n4\n 72\n400000\n";
    // Each string holds the x value, the code 20 and the y value, so it completes the group 10
    // begun before it and brings group 20 along.
    for (const char *corner : {"0\n 20\n0", "1\n 20\n0", "1\n 20\n1", "0\n 20\n1"})
        polyface += "  0\nVERTEX\n 70\n192\n 10\n" + QByteArray(corner) + '\n';
    for (int f = 0; f < 400000; ++f)
        polyface += "  0\nVERTEX\n 70\n128\n 71\n1\n 72\n2\n 73\n3\n 74\n4\n";
    polyface += "  0\nSEQEND\n" + end;
    QTest::newRow("polyface of 400 000 faces") << polyface << 50000 << int(PvDxfFilter::MaxItems) << -1 << -1
                                              << true;

    // 200 000 TEXT entities, each a text control once the page is shown: the budget stops them.
    QByteArray texts = entitiesStart;
    for (int t = 0; t < 200000; ++t)
        texts += "  0\nTEXT\n 10\n" + QByteArray::number(t % 300) + "\n 20\n" + QByteArray::number(t / 300)
                 + "\n 40\n2.5\n  1\nP-" + QByteArray::number(t) + '\n';
    texts += end;
    // The upper bound is one less than the number of texts written, so at least one has to be left
    // out.
    QTest::newRow("200 000 TEXT entities") << texts << 40000 << 199999 << -1 << -1 << true;

    // One MTEXT of 1 MB in short paragraphs, and one of a single line of 200 000 characters.
    QByteArray paragraphs = entitiesStart + "  0\nMTEXT\n 10\n0\n 20\n0\n 40\n2.5\n";
    // A part has 50 paragraphs of two characters, so the text comes to 200 000 paragraphs. With
    // four bytes to each, a part is 200 bytes long and stays within the 250 characters of a group
    // 3.
    for (int part = 0; part < 4000; ++part)
        paragraphs += "  3\n" + QByteArray("ab\\P").repeated(50) + '\n';
    paragraphs += "  1\nx\n" + end;
    // The paragraphs kept have to match the bound exactly: cutting too early fails the row just as
    // cutting too late does.
    QTest::newRow("MTEXT of 1 MB in short paragraphs")
        << paragraphs << 1 << 1 << -1 << int(PvDxfFilter::MaxTextParagraphs) << true;
    QByteArray line = entitiesStart + "  0\nMTEXT\n 10\n0\n 20\n0\n 40\n2.5\n";
    for (int part = 0; part < 800; ++part)
        line += "  3\n" + QByteArray(250, 'x') + '\n';
    line += "  1\nx\n" + end;
    // 800 parts of 250 and the final "x" make 200 001 characters in one paragraph. Here it is the
    // bound on characters that has to be met exactly.
    QTest::newRow("MTEXT of one line of 200 000 characters")
        << line << 1 << 1 << int(PvDxfFilter::MaxTextCharacters) << 1 << true;
}

void TestDxfImport::caps()
{
    QFETCH(QByteArray, file);
    QFETCH(int, minItems);
    QFETCH(int, maxItems);
    QFETCH(int, characters);
    QFETCH(int, paragraphs);
    QFETCH(bool, cut);
    QElapsedTimer timer;
    timer.start();
    bool ok = false;
    auto document = open(file, &ok);
    QVERIFY(ok);
    QCOMPARE(document->count(), 1);
    const QList<PvItem *> top = document->pageAt(0)->topLevelItems();
    const int items = countItems(top);
    QVERIFY2(items >= minItems && items <= maxItems, qPrintable(QString::number(items)));
    const QString notice = document->loadNotice();
    // The number told to the user has to be the number of items on the page, with groups counted
    // as countItems() counts them.
    if (cut)
        QVERIFY2(notice.contains(QStringLiteral("Gelesen wurden %1 Elemente, der Rest wurde weggelassen.").arg(items)),
                 qPrintable(notice));
    else
        QVERIFY2(!notice.contains(QStringLiteral("Grenzen des Imports")), qPrintable(notice));
    // For the rows with a single text. The paragraphs are compared without a condition of their
    // own, so a row that gives a number of characters has to give the paragraphs too.
    if (characters >= 0 || paragraphs >= 0) {
        QCOMPARE(top.size(), 1);
        QCOMPARE(top.first()->type(), int(PvItem::TextKind));
        const QString text = plainText(static_cast<const PvItemText *>(top.first()));
        const QStringList lines = text.split(QLatin1Char('\n'));
        if (characters >= 0)
            QCOMPARE(text.size(), characters);
        QCOMPARE(lines.size(), paragraphs);
    }
    document.reset();
    // Only a hang fails here; the time and memory they take are measured by bench_dxfhostile.
    QVERIFY2(timer.elapsed() < 120000, qPrintable(QString::number(timer.elapsed())));
}

void TestDxfImport::largeDrawingOfAnotherWriter_data()
{
    // Written by tests/exchange/dxf_large_drawing.py through ezdxf: as many of each kind, all at
    // random places in 400 x 280 units, where the texts lie on one another many times over.
    QTest::addColumn<int>("each");
    QTest::newRow("20 000 each of lines, circles, arcs, polylines and texts") << 20000;
}

void TestDxfImport::largeDrawingOfAnotherWriter()
{
    QFETCH(int, each);
    const QString interpreter = python();
    // Trying the import statement is the check for the package. A result other than 0 also covers
    // an interpreter that does not start, and the test is skipped instead of failing.
    if (interpreter.isEmpty()
        || QProcess::execute(interpreter, {QStringLiteral("-c"), QStringLiteral("import ezdxf")}) != 0)
        QSKIP("python3-ezdxf is not installed (./build.sh test installs it)");
    const QString path = m_dir.filePath(QStringLiteral("large-%1.dxf").arg(each));
    QProcess script;
    script.start(interpreter, {QStringLiteral(PV_SOURCE_DIR "/../tests/exchange/dxf_large_drawing.py"), path,
                               QString::number(each)});
    // False after five minutes or when the process did not start. The exit code below is of use
    // only once the script has finished.
    QVERIFY(script.waitForFinished(300000));
    QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());

    PvDocument document;
    // The script has written the file to its place already, so it is opened there directly and not
    // through open(), which would write it anew.
    QVERIFY(document.openFile(path, false));
    QCOMPARE(document.count(), 1);
    const QList<PvItem *> top = document.pageAt(0)->topLevelItems();
    KindCounts counts;
    countKinds(top, counts);
    // The piled texts are cut; what they cost leaves every other entity in.
    QCOMPARE(counts.lines, each);
    QCOMPARE(counts.circles, each);
    QCOMPARE(counts.arcs, each);
    QCOMPARE(counts.polylines, each);
    // Both bounds matter: fewer than were written shows that the budget for texts took effect, and
    // more than 1000 that it did not remove them altogether.
    QVERIFY2(counts.texts > 1000 && counts.texts < each, qPrintable(QString::number(counts.texts)));
    const QString notice = document.loadNotice();
    QVERIFY2(notice.contains(
                 QStringLiteral("Gelesen wurden %1 Elemente, der Rest wurde weggelassen.").arg(countItems(top))),
             qPrintable(notice));
}

void TestDxfImport::nestedInsertFindings_data()
{
    // Files of blocks inserting themselves and one another, found by fuzzing the import: each
    // took seconds to open and paint, most of it the text controls of thousands of texts deep
    // in nested groups. Those that the nesting's cap ends before the budget does open without a
    // word.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("cut");
    // Each entry is the variable part of a file name in the folder of stored inputs. The flag
    // tells whether the load notice has to report that something was left out.
    const QList<QPair<const char *, bool>> files{
        {"0871ac46", false}, {"1b51d80d", false}, {"3aa7edcb", true}, {"6e1adcad", false}, {"6eb5ef88", true},
        {"765d5edb", true},  {"7ae40272", true},  {"8dfeb4b1", true}, {"90f33513", true}, {"992f5f3c", true},
        {"a7d43207", true},  {"b910bd3f", true},  {"c71a2b51", true}, {"d8486a7f", true}, {"d8e78730", true},
        {"db8e7cb5", true},  {"db8e7cb5-min", true}, {"ec1a14bd", true}, {"f2c5050f", true}};
    for (const auto &file : files) {
        const QString name = QStringLiteral("dxf-nested-inserts-%1.dxf").arg(QLatin1String(file.first));
        QTest::newRow(qPrintable(name)) << QStringLiteral(PV_TEST_DATA_DIR "/hostile/") + name << file.second;
    }
}

void TestDxfImport::nestedInsertFindings()
{
    QFETCH(QString, file);
    QFETCH(bool, cut);
    QElapsedTimer timer;
    timer.start();
    PvDocument document;
    QVERIFY(document.openFile(file, false));
    QCOMPARE(document.count(), 1);
    const QList<PvItem *> top = document.pageAt(0)->topLevelItems();
    KindCounts counts;
    countKinds(top, counts);
    const int items = countItems(top);
    // The texts' budget keeps the text controls that the first paint makes to a few thousand.
    QVERIFY2(counts.texts <= 3000, qPrintable(QString::number(counts.texts)));
    QVERIFY2(items <= PvDxfFilter::MaxItems, qPrintable(QString::number(items)));
    const QString notice = document.loadNotice();
    if (cut)
        QVERIFY2(notice.contains(QStringLiteral("Gelesen wurden %1 Elemente, der Rest wurde weggelassen.").arg(items)),
                 qPrintable(notice));
    else
        QVERIFY2(!notice.contains(QStringLiteral("Grenzen des Imports")), qPrintable(notice));
    // Only a hang fails here; the time and memory they take are measured by bench_dxfhostile.
    QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
}

void TestDxfImport::fixtures_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("R12") << QStringLiteral("import_r12");
    QTest::newRow("R2000") << QStringLiteral("import_r2000");
}

void TestDxfImport::fixtures()
{
    // Files of another writer, made by tests/exchange/dxf_import_samples.py through ezdxf.
    QFETCH(QString, name);
    // Done once for both rows, as one run of the script writes the samples of both versions. After
    // a skip or a failure m_fixtures is still empty, so the next row tries again.
    if (m_fixtures.isEmpty()) {
        const QString interpreter = python();
        if (interpreter.isEmpty()
            || QProcess::execute(interpreter, {QStringLiteral("-c"), QStringLiteral("import ezdxf")}) != 0)
            QSKIP("python3-ezdxf is not installed (./build.sh test installs it)");
        QProcess script;
        script.start(interpreter, {QStringLiteral(PV_SOURCE_DIR "/../tests/exchange/dxf_import_samples.py"),
                                   m_dir.path()});
        QVERIFY(script.waitForFinished(120000));
        QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());
        m_fixtures = m_dir.path();
    }
    QFile kindsFile(QDir(m_fixtures).filePath(name + ".kinds"));
    QVERIFY(kindsFile.open(QIODevice::ReadOnly | QIODevice::Text));
    // The sample brings its own list of the kinds of entity it holds, one to a line; it decides
    // what is looked for below.
    const QStringList kinds = QString::fromUtf8(kindsFile.readAll()).split('\n', Qt::SkipEmptyParts);
    // Has to be there because the checks of nested blocks at the end of this test run for each
    // sample without asking the list again.
    QVERIFY(kinds.contains(QStringLiteral("NESTED")));

    QFile dxf(QDir(m_fixtures).filePath(name + ".dxf"));
    QVERIFY(dxf.open(QIODevice::ReadOnly));
    bool ok = false;
    // The sample lies in m_dir under this very name, so open() overwrites it with its own bytes.
    // They have all been read before the call begins, which is what keeps the truncation from
    // losing them.
    const auto document = open(dxf.readAll(), &ok, name + ".dxf");
    QVERIFY2(ok, qPrintable(document->errorString()));
    const PvPage *page = document->pageAt(0);
    // ezdxf's limits are 420 x 297: A3 landscape, one drawing unit to a millimetre, where they hold
    // the drawing; the long line of the MTEXT sample (never wrapped) reaches past them.
    if (!kinds.contains(QStringLiteral("MTEXT"))) {
        QCOMPARE(page->settings().paperSize, 8);
        QCOMPARE(page->settings().paperOrientation, 1);
    }
    const QRectF sheet(0, 0, page->settings().paperWidth, page->settings().paperHeight);
    for (const PvItem *item : page->topLevelItems())
        QVERIFY2(sheet.contains(item->sceneBoundingRect()), qPrintable(describe(item)));

    // These helpers return the item found or null. The table below stores its checks as functions
    // returning bool, so a pointer counts as true when something was found.
    auto byKind = [&](int kind) { return findItem(page, [kind](const PvItem *item) { return item->type() == kind; }); };
    auto byName = [&](const QString &name) {
        return findItem(page, [name](const PvItem *item) { return item->name() == name; });
    };
    auto textItem = [&](const QString &text) {
        return findItem(page, [text](const PvItem *item) {
            return item->type() == PvItem::TextKind && plainText(static_cast<const PvItemText *>(item)).contains(text);
        });
    };
    // What each kind of entity becomes.
    const QHash<QString, std::function<bool()>> expected{
        {"LINE", [&] { return findItem(page, [](const PvItem *i) { return i->type() == PvItem::PolygonKind && i->nodeCount() == 2 && styleText(i) == "pen 2 1 #00ff00"; }); }},
        {"CIRCLE", [&] { return byKind(PvItem::EllipseKind); }},
        {"TEXT", [&] { return textItem(QStringLiteral("Pumpe P1")); }},
        {"ATTRIB", [&] { return textItem(QStringLiteral("V-101")); }},
        {"INSERT", [&] { return byName(QStringLiteral("Ventil")); }},
        {"SOLID", [&] { return findItem(page, [](const PvItem *i) { return i->type() == PvItem::PolygonKind && i->hasBrush() && i->hasPen(); }); }},
        {"HATCH", [&] { return findItem(page, [](const PvItem *i) { return i->hasBrush() && !i->hasPen(); }); }},
        {"MTEXT", [&] { return textItem(QStringLiteral("Zeile Zeile")); }},
        {"MESH", [&] { return findItem(page, [](const PvItem *i) { return i->type() == PvItem::GroupKind && i->name().isEmpty(); }); }},
        {"UMLAUT", [&] { return textItem(QStringLiteral("Größe Übergabe")); }},
        {"FORMATTED", [&] { return textItem(QStringLiteral("Förderband")); }},
        {"PATTERN", [&] { return findItem(page, [](const PvItem *i) { return i->brush().style == PvBrush::PatternFill; }); }},
    };
    // A kind without an entry in the table is passed over silently, as NESTED is. A new kind in
    // the samples is checked only once it has an entry above.
    for (const QString &kind : kinds) {
        if (expected.contains(kind))
            QVERIFY2(expected.value(kind)(), qPrintable(kind));
    }

    // Nested blocks with an umlaut name; blocks that insert themselves or each other stop where a
    // block being built would come in again.
    const PvItem *plant = byName(QStringLiteral("Ventilblöcke"));
    QVERIFY(plant);
    QCOMPARE(plant->type(), int(PvItem::GroupKind));
    int pumps = 0;
    // Looks at direct members only; pumps placed deeper in the nesting would not count.
    for (const PvItem *child : static_cast<const PvItemGroup *>(plant)->items())
        pumps += child->name() == QLatin1String("Pumpe") ? 1 : 0;
    QCOMPARE(pumps, 2);
    const PvItem *self = byName(QStringLiteral("Selbst"));
    QVERIFY(self);
    // The members are counted without the group itself. One remains, so the INSERT of the block
    // within itself has added neither a group nor a second copy.
    QCOMPARE(countItems(static_cast<const PvItemGroup *>(self)->items()), 1);
    const PvItem *ping = byName(QStringLiteral("Ping"));
    QVERIFY(ping);
    QCOMPARE(countItems(static_cast<const PvItemGroup *>(ping)->items()), 3); // line, Pong with its line
}

void TestDxfImport::fuzzCorpus()
{
    // The inputs kept from fuzzing the import and the reader, each opened as one page.
    for (const QString &folder : {QStringLiteral("dxf/import-fuzz"), QStringLiteral("dxf/fuzz")}) {
        const QDir corpus(QStringLiteral(PV_TEST_DATA_DIR "/") + folder);
        const QStringList names = corpus.entryList(QDir::Files);
        // A folder that is missing or empty would otherwise let the test pass without opening a
        // single file.
        QVERIFY2(!names.isEmpty(), qPrintable(folder));
        for (const QString &name : names) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            bool ok = false;
            // The name is the same for each input, so the file before it is overwritten and the
            // corpus does not pile up in the directory. Only opening and the single page are
            // required, as an input may hold nothing that can be drawn.
            const auto document = open(file.readAll(), &ok, QStringLiteral("korpus.dxf"));
            QVERIFY2(ok, qPrintable(folder + '/' + name));
            QCOMPARE(document->count(), 1);
        }
    }
}

// Supplies the program's entry point for this class. The moc file has to be included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
PV_TEST_MAIN(TestDxfImport)
#include "tst_dxfimport.moc"
