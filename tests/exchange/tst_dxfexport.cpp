/*
 * Puts items on a page, exports the document to DXF in a temporary folder and examines the result
 * as a list of group codes and values. add() places an item, exportBytes() writes and reads a
 * file, parse() cuts it into pairs and entities() picks out the drawn objects, which names() and
 * value() then reduce to something comparable. A new document is made before each test row, while
 * the folder and the export counter last for the whole run. Later tests work on complete pages
 * made by buildPage().
 */
#include "PvTest.h"

#include "DxfEngine.h"
#include "DxfExporter.h"
#include "PvDocument.h"
#include "PvDxfExport.h"
#include "PvDxfRecorder.h"
#include "PvGraphicsScene.h"
#include "PvExportDriver.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvShownText.h"
#include "PvXmlFixture.h"

#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The DXF export of whole documents: what each item becomes, the colours, widths and patterns,
// the file names and failures, golden files of small pages, and the files read back by the
// program's own reader, by the import and by an outside reader (ezdxf).
namespace {

using Groups = QList<QPair<int, QByteArray>>;

// A DXF file alternates lines with a group code and lines with its value. Codes are padded with
// blanks and therefore trimmed; from a value just the carriage return is cut, because blanks
// belong to it, as in the text run " c". The empty part after the last line break has no partner
// and is skipped.
Groups parse(const QByteArray &bytes)
{
    Groups groups;
    const QList<QByteArray> parts = bytes.split('\n');
    for (int i = 0; i + 1 < parts.size(); i += 2)
        groups.append({parts.at(i).trimmed().toInt(), parts.at(i + 1).chopped(parts.at(i + 1).endsWith('\r') ? 1 : 0)});
    return groups;
}

// The entities of the ENTITIES section, each with its groups from its code 0 on.
QList<Groups> entities(const Groups &groups)
{
    QList<Groups> found;
    bool inside = false;
    for (int i = 0; i < groups.size(); ++i) {
        const auto &g = groups.at(i);
        // The word has to follow directly on a SECTION group, so the same word elsewhere, say as a
        // drawn text, does not start the section.
        if (g.first == 2 && g.second == "ENTITIES" && i > 0 && groups.at(i - 1).second == "SECTION") {
            inside = true;
        } else if (inside && g.first == 0) {
            if (g.second == "ENDSEC")
                break;
            found.append(Groups());
        }
        // The group that names the section comes before the first code 0; it belongs to no entity
        // and is passed over.
        if (inside && !found.isEmpty())
            found.last().append(g);
    }
    return found;
}

// Reduces entities to their type names in file order, which makes both the kinds and the drawing
// order comparable.
QStringList names(const QList<Groups> &list)
{
    QStringList result;
    for (const Groups &entity : list)
        result << QString::fromLatin1(entity.value(0).second);
    return result;
}

QList<QByteArray> values(const Groups &groups, int code)
{
    QList<QByteArray> found;
    for (const auto &g : groups) {
        if (g.first == code)
            found << g.second;
    }
    return found;
}

// The first value of the code, or "(none)" when the entity lacks the group. Tests compare with
// that word to require that a group is absent.
QByteArray value(const Groups &groups, int code)
{
    return values(groups, code).value(0, QByteArray("(none)"));
}

// The groups that follow the header variable.
Groups variable(const Groups &groups, const char *name)
{
    Groups result;
    for (int i = 0; i < groups.size(); ++i) {
        if (groups.at(i).first == 9 && groups.at(i).second == name) {
            // A variable's groups end at the next variable, code 9, or at the end of the section,
            // code 0. For $EXTMAX this collects the codes 10 and 20.
            for (int j = i + 1; j < groups.size() && groups.at(j).first != 9 && groups.at(j).first != 0; ++j)
                result << groups.at(j);
        }
    }
    return result;
}

// Turns a short notation into groups, so "10|297.0|20|210.0" stands for two pairs. Values must not
// contain the bar, and a last code without a value is dropped.
Groups groupsOf(const QByteArray &compact)
{
    Groups groups;
    const QList<QByteArray> parts = compact.split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2)
        groups.append({parts.at(i).toInt(), parts.at(i + 1)});
    return groups;
}

PvPen pen(const QColor &color = Qt::black, double width = 1.0, PvPen::PenStyle style = PvPen::SolidLine)
{
    return PvPen(style, width, color, Pv::noColor);
}

// The style is set explicitly so that the tests do not depend on what the constructor makes of a
// colour.
PvBrush solid(const QColor &color)
{
    PvBrush brush(color);
    brush.style = PvBrush::SolidFill;
    return brush;
}

PvBrush hatched(PvBrush::PatternStyle pattern)
{
    PvBrush brush(Qt::blue);
    brush.style = PvBrush::PatternFill;
    brush.pattern = pattern;
    return brush;
}

// Stands for a shape without an outline; noBrush is its counterpart without a fill. Most tests
// combine these two with pen() and solid() to choose what is written.
const PvPen noPen(PvPen::NoLine, 1.0, Qt::black, Pv::noColor);
const PvBrush noBrush;

// An empty result means that no interpreter was found, and the callers then do without the outside
// reader.
QString python()
{
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFileInfo::exists(system) ? system : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace

// Qt Test calls init() before each data row as well, so items from one row never appear in the
// next export.
class TestDxfExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void headerAndTables();
    void coordinates();
    void shapes_data();
    void shapes();
    void colors_data();
    void colors();
    void lineWeights_data();
    void lineWeights();
    void lineTypes();
    void patterns_data();
    void patterns();
    void ellipses_data();
    void ellipses();
    void texts_data();
    void texts();
    void groupsAndPictures();
    void noLineWritesFillOnly_data();
    void noLineWritesFillOnly();

    void fileNames();
    void unwritablePageStopsExport();
    void directoryInPlaceOfFile();
    void nameOutsideLatin1();
    void failingStream();

    void goldenFiles_data();
    void goldenFiles();
    void readBack_data();
    void readBack();
    void roundTrip_data();
    void roundTrip();

private:
    PvItem *add(PvItem *item, const QPointF &pos, const PvPen &linePen, const PvBrush &brush, PvPage *page = nullptr);
    // One page with the test's items exported; the file's bytes, empty on failure.
    QByteArray exportBytes(bool blackWhite = false, QString *error = nullptr);
    QList<Groups> exportEntities(bool blackWhite = false);
    // The outside reader's model-space counts of the exported file ("HATCH=1 ..."); empty with
    // a skip when the reader is not installed.
    QString auditedCounts(const QString &path);
    // The rows shared by the golden files, the read-back and the round trip.
    void pageRows();
    void buildPage(const QString &row);

    QTemporaryDir m_dir;
    // The document owns the page; m_page is a borrowed pointer and has to be fetched again
    // whenever the document is replaced.
    std::unique_ptr<PvDocument> m_document;
    PvPage *m_page = nullptr;
    double m_z = 0.0;
    // Goes into the file names and is never reset, so exports of different rows do not meet in the
    // shared folder.
    int m_exports = 0;
    // Raised while roundTrip() builds its page, to leave out the one shape whose place is not kept
    // closely enough for that comparison.
    bool m_roundTrip = false;
};

void TestDxfExport::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestDxfExport::init()
{
    m_document = std::make_unique<PvDocument>();
    m_page = m_document->pageAt(0);
    // The page is 1188 x 840 scene units, which the export turns into 297 x 210 mm. The expected
    // numbers below therefore rest on 4 units to the millimetre.
    QCOMPARE(m_page->settings().paperWidth, 1188.0);
    QCOMPARE(m_page->settings().paperHeight, 840.0);
    m_z = 0.0;
}

// Without a page the item goes to the first page of the document. The item is returned so that a
// test can still set a transform on it before exporting.
PvItem *TestDxfExport::add(PvItem *item, const QPointF &pos, const PvPen &linePen, const PvBrush &brush, PvPage *page)
{
    page = page ? page : m_page;
    item->setPen(linePen);
    item->setBrush(brush);
    page->addItem(item, nullptr, m_z, nullptr);
    item->setPos(pos);
    return item;
}

QByteArray TestDxfExport::exportBytes(bool blackWhite, QString *error)
{
    const QString base = m_dir.filePath(QStringLiteral("export%1").arg(++m_exports));
    // With a single page the file is the base name plus ".dxf"; with several, page names come in
    // between, so this helper suits documents of one page.
    const QString text = exportDocument(m_document.get(), new DxfExporter(blackWhite), base);
    if (error)
        *error = text;
    QFile file(base + QStringLiteral(".dxf"));
    if (!text.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A failed export gives an empty list just as an empty page does, so callers compare the complete
// list or its size before they look at an entity.
QList<Groups> TestDxfExport::exportEntities(bool blackWhite)
{
    return entities(parse(exportBytes(blackWhite)));
}

void TestDxfExport::headerAndTables()
{
    const QByteArray bytes = exportBytes();
    QVERIFY(!bytes.isEmpty());
    QVERIFY(bytes.startsWith("999\r\nDXF drawing created by Plenvo "));
    QVERIFY(bytes.endsWith("  0\r\nEOF\r\n"));
    // Equal counts mean that no line break stands without its carriage return.
    QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
    const Groups groups = parse(bytes);
    QCOMPARE(variable(groups, "$ACADVER"), groupsOf("1|AC1015"));
    QCOMPARE(variable(groups, "$HANDSEED"), groupsOf("5|FFFF"));
    // 1188 / 4 = 297 and 840 / 4 = 210: the extents and the limits are the page in millimetres,
    // even though nothing is drawn on it.
    QCOMPARE(variable(groups, "$EXTMAX"), groupsOf("10|297.0|20|210.0"));
    QCOMPARE(variable(groups, "$LIMMAX"), groupsOf("10|297.0|20|210.0"));
    QCOMPARE(variable(groups, "$SNAPUNIT"), groupsOf("10|0.025|20|0.025"));
    QCOMPARE(variable(groups, "$INSUNITS"), groupsOf("70|4"));
    QCOMPARE(variable(groups, "$LWDISPLAY"), groupsOf("290|1"));

    QStringList lineTypes;
    for (int i = 0; i + 2 < groups.size(); ++i) {
        // The name of a line type is looked for in the first six groups of its entry. A longer
        // search could reach into the next entry and report that one's name.
        if (groups.at(i) == qMakePair(0, QByteArray("LTYPE")))
            lineTypes << QString::fromLatin1(value(groups.mid(i, 6), 2));
    }
    QCOMPARE(lineTypes, QStringList({"BYBLOCK", "BYLAYER", "CONTINUOUS", "DASHED2", "DOT", "DOT2", "DOTX2",
                                     "DASHDOT2", "DIVIDE2"}));
    const int layer = groups.indexOf(qMakePair(0, QByteArray("LAYER")));
    QVERIFY(layer > 0);
    // Eleven groups are compared, and the last is the ENDTAB that follows directly. This pins down
    // the layer entry and also shows that no further layer comes after it.
    QCOMPARE(groups.mid(layer, 11), groupsOf("0|LAYER|5|10|100|AcDbSymbolTableRecord|100|AcDbLayerTableRecord"
                                             "|2|0|70|0|62|7|6|CONTINUOUS|370|25|390|F|0|ENDTAB"));
    QCOMPARE(entities(groups).size(), 0);
}

// The page's lower left corner is the origin, y upward, millimetres.
void TestDxfExport::coordinates()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(1188, 840);
    add(new PvItemPolygon(path, false), QPointF(0, 0), pen(), noBrush);
    const QList<Groups> list = exportEntities();
    QCOMPARE(names(list), QStringList({"LINE"}));
    // The path runs from the top left to the bottom right corner of the page. With y turned over
    // this is (0, 210) to (297, 0). The last six groups of a LINE hold its two points.
    QCOMPARE(list.at(0).mid(list.at(0).size() - 6), groupsOf("10|0.0|20|210.0|30|0.0|11|297.0|21|0.0|31|0.0"));
}

// The expected lists also fix the order: fills precede outlines, so an outline is not covered by
// its own fill. With two closed subpaths both hatches are written before both polylines.
void TestDxfExport::shapes_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("outlined");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("two-point polyline") << "polyline2" << true << false << QStringList({"LINE"});
    QTest::newRow("three-point polyline") << "polyline3" << true << false << QStringList({"LWPOLYLINE"});
    QTest::newRow("outlined rectangle") << "rect" << true << false << QStringList({"LWPOLYLINE"});
    QTest::newRow("filled rectangle") << "rect" << false << true << QStringList({"HATCH"});
    QTest::newRow("filled and outlined rectangle") << "rect" << true << true << QStringList({"HATCH", "LWPOLYLINE"});
    QTest::newRow("rounded rectangle") << "roundrect" << true << false << QStringList({"LWPOLYLINE"});
    QTest::newRow("two closed subpaths") << "twosubpaths" << true << true
                                         << QStringList({"HATCH", "HATCH", "LWPOLYLINE", "LWPOLYLINE"});
}

void TestDxfExport::shapes()
{
    QFETCH(QString, shape);
    QFETCH(bool, outlined);
    QFETCH(bool, filled);
    QFETCH(QStringList, expected);
    PvItem *item = nullptr;
    if (shape == "rect") {
        item = new PvItemRoundRect(QPointF(40, 20), 0);
    } else if (shape == "roundrect") {
        item = new PvItemRoundRect(QPointF(40, 20), 5);
    } else {
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(40, 0);
        if (shape == "polyline3")
            path.lineTo(40, 20);
        if (shape == "twosubpaths") {
            path.lineTo(40, 20);
            path.closeSubpath();
            path.addRect(60, 0, 10, 10);
        }
        // The second argument closes the polygon; just the shape with two subpaths is meant to be
        // closed, the plain polylines stay open.
        item = new PvItemPolygon(path, shape == "twosubpaths");
    }
    add(item, QPointF(100, 100), outlined ? pen() : noPen, filled ? solid(Qt::red) : noBrush);
    const QList<Groups> list = exportEntities();
    QCOMPARE(names(list), expected);
    if (shape == "rect") {
        for (const Groups &entity : list) {
            if (entity.at(0).second == "LWPOLYLINE") {
                // The rectangle starts at (100, 100) and measures 40 x 20 units, so in millimetres
                // x runs from 25 to 35 and y from 210 - 25 = 185 down to 180. The outline has five
                // points because the first is repeated at the end, and the closed flag, code 70,
                // accordingly stays 0.
                QCOMPARE(value(entity, 90), QByteArray("5"));
                QCOMPARE(value(entity, 70), QByteArray("0"));
                QCOMPARE(values(entity, 10), QList<QByteArray>({"25.0", "35.0", "35.0", "25.0", "25.0"}));
                QCOMPARE(values(entity, 20), QList<QByteArray>({"185.0", "185.0", "180.0", "180.0", "185.0"}));
            } else {
                // The hatch describes its boundary as one loop, code 92, followed at once by the
                // edge count in code 93. Four edges suffice here, one code 72 for each, since the
                // loop closes without a repeated point.
                const int loop = entity.indexOf(qMakePair(92, QByteArray("1")));
                QVERIFY(loop > 0);
                QCOMPARE(entity.at(loop + 1), qMakePair(93, QByteArray("4")));
                QCOMPARE(values(entity, 72).size(), 4);
                QCOMPARE(value(entity, 97), QByteArray("0"));
                QCOMPARE(entity.last(), qMakePair(98, QByteArray("0")));
                QCOMPARE(value(entity, 2), QByteArray("SOLID"));
            }
        }
    }
}

// Code 62 is the palette index and code 420 the exact colour as red * 65536 + green * 256 + blue:
// the dark grey 64, 64, 64 gives 4194304 + 16384 + 64 = 4210752. Rows in black/white mode show
// which colours are then treated differently.
void TestDxfExport::colors_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<bool>("blackWhite");
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<QByteArray>("trueColor");

    QTest::newRow("black line") << QColor(Qt::black) << false << false << QByteArray("250") << QByteArray("0");
    // In black/white mode black becomes index 7 and the exact colour is left out, because with it
    // a reader would take the exact colour over the index.
    QTest::newRow("black line, black/white") << QColor(Qt::black) << false << true << QByteArray("7") << QByteArray("(none)");
    QTest::newRow("white fill") << QColor(Qt::white) << true << false << QByteArray("255") << QByteArray("16777215");
    // The empty index means that no entity is expected: a white fill is dropped entirely in
    // black/white mode.
    QTest::newRow("white fill, black/white") << QColor(Qt::white) << true << true << QByteArray() << QByteArray();
    QTest::newRow("black fill, black/white") << QColor(Qt::black) << true << true << QByteArray("7") << QByteArray("(none)");
    QTest::newRow("dark grey") << QColor(64, 64, 64) << false << false << QByteArray("250") << QByteArray("4210752");
    QTest::newRow("dark red") << QColor(165, 0, 0) << false << false << QByteArray("12") << QByteArray("10813440");
    QTest::newRow("fixed navy") << QColor(0, 0, 128) << false << false << QByteArray("174") << QByteArray("128");
    // Other colours pass through black/white mode unchanged, exact value included.
    QTest::newRow("fixed silver") << QColor(192, 192, 192) << true << true << QByteArray("9") << QByteArray("12632256");
    // The transparency is not written: with alpha 40 the result is the same full red, 255 * 65536
    // = 16711680.
    QTest::newRow("transparent red") << QColor(255, 0, 0, 40) << false << false << QByteArray("1") << QByteArray("16711680");
    QTest::newRow("palette 243") << QColor(165, 82, 103) << false << false << QByteArray("243") << QByteArray("10834535");
}

void TestDxfExport::colors()
{
    QFETCH(QColor, color);
    QFETCH(bool, fill);
    QFETCH(bool, blackWhite);
    QFETCH(QByteArray, index);
    QFETCH(QByteArray, trueColor);
    add(new PvItemRoundRect(QPointF(40, 20), 0), QPointF(100, 100), fill ? noPen : pen(color), fill ? solid(color) : noBrush);
    const QList<Groups> list = exportEntities(blackWhite);
    // The export leaves nothing to look up a colour in for these rows, so the test ends with the
    // count.
    if (index.isEmpty()) {
        QCOMPARE(list.size(), 0);
        return;
    }
    QCOMPARE(list.size(), 1);
    QCOMPARE(value(list.at(0), 62), index);
    QCOMPARE(value(list.at(0), 420), trueColor);
}

// Widths are in scene units and weights in hundredths of a millimetre: 1.4 units / 4 = 0.35 mm
// gives 35. The last row exceeds the scale, where 3 mm would be 300, and is held at 211, the
// largest weight DXF knows.
void TestDxfExport::lineWeights_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QByteArray>("weight");
    QTest::newRow("0.13 mm") << 0.52 << QByteArray("13");
    QTest::newRow("0.25 mm") << 1.0 << QByteArray("25");
    QTest::newRow("0.35 mm") << 1.4 << QByteArray("35");
    QTest::newRow("0.5 mm") << 2.0 << QByteArray("50");
    QTest::newRow("0.7 mm") << 2.8 << QByteArray("70");
    QTest::newRow("1 mm") << 4.0 << QByteArray("100");
    QTest::newRow("3 mm") << 12.0 << QByteArray("211");
}

void TestDxfExport::lineWeights()
{
    QFETCH(double, width);
    QFETCH(QByteArray, weight);
    add(new PvItemRoundRect(QPointF(40, 20), 0), QPointF(100, 100), pen(Qt::black, width), noBrush);
    const QList<Groups> list = exportEntities();
    QCOMPARE(list.size(), 1);
    QCOMPARE(value(list.at(0), 370), weight);
}

// Seven equal rectangles lie on the same spot with the same z value; the comparison relies on
// their being written in the order in which they were added.
void TestDxfExport::lineTypes()
{
    const PvPen::PenStyle styles[] = {PvPen::SolidLine,     PvPen::DashLine,      PvPen::DotLine,
                                      PvPen::WideDashLine,  PvPen::WiderDashLine, PvPen::DashDotLine,
                                      PvPen::DashDotDotLine};
    for (PvPen::PenStyle style : styles)
        add(new PvItemRoundRect(QPointF(40, 20), 0), QPointF(100, 100), pen(Qt::black, 1.0, style), noBrush);
    QList<QByteArray> found;
    for (const Groups &entity : exportEntities())
        found << value(entity, 6);
    // The list matches the styles above by position. The type names do not follow the style names:
    // WideDashLine is written as DOT and WiderDashLine as DOTX2.
    QCOMPARE(found, QList<QByteArray>({"CONTINUOUS", "DASHED2", "DOT2", "DOT", "DOTX2", "DASHDOT2", "DIVIDE2"}));
}

// A definition starts with the pattern name, code 2, and goes on from the angle in code 52. Codes
// 45 and 46 hold the offset from one line of the pattern to the next, in millimetres.
void TestDxfExport::patterns_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QByteArray>("definition");

    QTest::newRow("horizontal") << int(PvBrush::HorPattern)
                                << QByteArray("2|LINE|52|0.0|41|1.0|77|0|78|1|53|0.0|43|0.0|44|0.0|45|0.0|46|3.25|79|0|98|0");
    QTest::newRow("vertical") << int(PvBrush::VerPattern)
                              << QByteArray("2|LINE|52|90.0|41|1.0|77|0|78|1|53|90.0|43|0.0|44|0.0|45|3.25|46|0.0|79|0|98|0");
    // Two families of lines, code 78, make up a cross. This row ends at the angle of the first
    // family, so the groups behind it are not compared.
    QTest::newRow("cross") << int(PvBrush::CrossPattern) << QByteArray("2|NET|52|0.0|41|1.0|77|0|78|2|53|0.0");
    // The offset stands at right angles to the lines. With 2.245 in both directions the lines lie
    // 2.245 * 1.414 = 3.175 mm apart. The forward diagonal has the same spacing and another sign.
    QTest::newRow("backward diagonal")
        << int(PvBrush::BDiagPattern)
        << QByteArray("2|ANSI31|52|45.0|41|1.0|77|0|78|1|53|45.0|43|0.0|44|0.0|45|-2.245064030267288|46|2.245064030267288|79|0|98|0");
    QTest::newRow("forward diagonal")
        << int(PvBrush::FDiagPattern)
        << QByteArray("2|ANSI31|52|135.0|41|1.0|77|0|78|1|53|135.0|43|0.0|44|0.0|45|-2.245064030267288|46|-2.245064030267288|79|0|98|0");
    QTest::newRow("diagonal cross") << int(PvBrush::DiagCrossPattern) << QByteArray("2|NET|52|45.0|41|1.0|77|0|78|2|53|45.0");
    QTest::newRow("dense 8") << int(PvBrush::Dense8Pattern) << QByteArray("2|DOTS|52|4.0|41|1.0|77|0|78|1|53|0.0|43|0.0|44|0.0|45|0.0|46|4.0");
    // Two dash lengths, code 79, form a dotted line: 0.0 is a dot and -2.5 the gap behind it,
    // equal to the distance between the lines.
    QTest::newRow("dense 5") << int(PvBrush::Dense5Pattern)
                             << QByteArray("2|DOTS|52|2.5|41|1.0|77|0|78|1|53|0.0|43|0.0|44|0.0|45|0.0|46|2.5|79|2|49|0.0|49|-2.5|98|0");
    QTest::newRow("dense 1") << int(PvBrush::Dense1Pattern) << QByteArray("2|DOTS|52|0.5|41|1.0|77|0|78|1|53|0.0|43|0.0|44|0.0|45|0.0|46|0.5");
}

void TestDxfExport::patterns()
{
    QFETCH(int, pattern);
    QFETCH(QByteArray, definition);
    add(new PvItemRoundRect(QPointF(40, 20), 0), QPointF(100, 100), noPen, hatched(PvBrush::PatternStyle(pattern)));
    const QList<Groups> list = exportEntities();
    QCOMPARE(names(list), QStringList({"HATCH"}));
    const Groups &hatch = list.at(0);
    QCOMPARE(value(hatch, 70), QByteArray("0"));
    const Groups expected = groupsOf(definition);
    // The name and the remaining groups are compared separately, because the boundary of the hatch
    // is written between them. From the angle on, the groups must follow one another without a
    // gap.
    QCOMPARE(hatch.mid(hatch.indexOf(expected.at(0)), 1), expected.mid(0, 1));
    const int at = hatch.indexOf(expected.at(1));
    QVERIFY(at > 0);
    QCOMPARE(hatch.mid(at, expected.size() - 1), expected.mid(1));
}

// Shows when an exact curve is written and when a flattened outline takes its place: pies, the
// rotated circle and the mirrored arc become polylines, whereas a stretched circle remains an
// exact ellipse.
void TestDxfExport::ellipses_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("outlined");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("circle") << "circle" << true << false << QStringList({"CIRCLE"});
    QTest::newRow("filled circle") << "circle" << true << true << QStringList({"HATCH", "CIRCLE"});
    QTest::newRow("filled circle without line") << "circle" << false << true << QStringList({"HATCH"});
    QTest::newRow("rotated circle") << "rotated circle" << true << true << QStringList({"HATCH", "LWPOLYLINE"});
    QTest::newRow("open arc") << "arc" << true << false << QStringList({"ARC"});
    QTest::newRow("pie") << "pie" << true << true << QStringList({"HATCH", "LWPOLYLINE"});
    QTest::newRow("mirrored open arc") << "mirrored arc" << true << false << QStringList({"LWPOLYLINE"});
    QTest::newRow("ellipse") << "ellipse" << true << false << QStringList({"ELLIPSE"});
    QTest::newRow("filled ellipse without line") << "ellipse" << false << true << QStringList({"HATCH"});
    QTest::newRow("filled ellipse") << "ellipse" << true << true << QStringList({"HATCH", "ELLIPSE"});
    QTest::newRow("open elliptic arc") << "elliptic arc" << true << false << QStringList({"ELLIPSE"});
    QTest::newRow("elliptic pie") << "elliptic pie" << true << false << QStringList({"LWPOLYLINE"});
    QTest::newRow("circle stretched to an ellipse") << "stretched" << true << false << QStringList({"ELLIPSE"});
}

void TestDxfExport::ellipses()
{
    QFETCH(QString, shape);
    QFETCH(bool, outlined);
    QFETCH(bool, filled);
    QFETCH(QStringList, expected);
    PvItemEllipse *item = nullptr;
    // Covers both "circle" and "rotated circle"; the latter gets its rotation further down, after
    // it has been added.
    if (shape.contains("circle"))
        item = new PvItemEllipse(0, QPointF(40, 40), true, 0);
    else if (shape == "arc" || shape == "mirrored arc")
        item = new PvItemEllipse(0, QPointF(40, 40), false, 90);
    else if (shape == "pie")
        item = new PvItemEllipse(0, QPointF(40, 40), true, 90);
    else if (shape == "ellipse")
        item = new PvItemEllipse(0, QPointF(80, 40), true, 0);
    else if (shape == "elliptic arc")
        item = new PvItemEllipse(0, QPointF(40, 80), false, 90);
    else if (shape == "elliptic pie")
        item = new PvItemEllipse(0, QPointF(80, 40), true, 90);
    else
        item = new PvItemEllipse(0, QPointF(40, 40), true, 0);
    add(item, QPointF(400, 400), outlined ? pen() : noPen, filled ? solid(Qt::green) : noBrush);
    if (shape == "rotated circle")
        item->setTransform(QTransform().rotate(30));
    if (shape == "mirrored arc")
        item->setTransform(QTransform::fromScale(-1, 1));
    if (shape == "stretched")
        item->setTransform(QTransform::fromScale(2, 1));
    const QList<Groups> list = exportEntities();
    QCOMPARE(names(list), expected);
    // The outline comes after the fill, so the last entity is the curve itself whenever there is
    // an outline. The list cannot be empty here, since each row expects at least one entity.
    const Groups &last = list.last();
    // A circle of 40 units at (400, 400) has its centre at 420 units, which is 105 mm from the
    // left and 210 - 105 = 105 mm from below. The radius is 20 units or 5 mm.
    if (shape == "circle" && outlined)
        QCOMPARE(last.mid(last.size() - 4), groupsOf("10|105.0|20|105.0|30|0.0|40|5.0"));
    if (shape == "arc")
        QCOMPARE(last.mid(last.size() - 3), groupsOf("100|AcDbArc|50|0.0|51|90.0"));
    // The centre is at 440 / 4 = 110 mm. Codes 11 and 21 hold the major half axis as a vector from
    // the centre, here 10 mm to the right, code 40 the ratio of the axes, and 41 to 42 a full turn
    // in radians.
    if (shape == "ellipse" && outlined)
        QCOMPARE(last.mid(last.size() - 9), groupsOf("10|110.0|20|105.0|30|0.0|11|10.0|21|0.0|31|0.0|40|0.5|41|0.0|42|6.2831853071795862"));
    // A vertical major axis: the parameters count from twelve o'clock, so the arc from three to
    // twelve o'clock runs from -90 to 0 degrees.
    if (shape == "elliptic arc")
        QCOMPARE(last.mid(last.size() - 9), groupsOf("10|105.0|20|100.0|30|0.0|11|0.0|21|10.0|31|0.0|40|0.5|41|-1.5707963267948966|42|0.0"));
    // Scaling works from the item's top left corner, so doubling the width of the 40-unit circle
    // gives the 80 x 40 ellipse above, and the same numbers are expected.
    if (shape == "stretched")
        QCOMPARE(last.mid(last.size() - 9), groupsOf("10|110.0|20|105.0|30|0.0|11|10.0|21|0.0|31|0.0|40|0.5|41|0.0|42|6.2831853071795862"));
}

void TestDxfExport::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<QByteArray>>("runs");

    QTest::newRow("one run") << "Ab c" << false << QStringList({"TEXT"}) << QList<QByteArray>({"Ab c"});
    // A change of format splits a line into several TEXT entities. The blanks around the bold word
    // stay with their runs, so the pieces still join up to the sentence.
    QTest::newRow("bold word") << "<html><body><p>Ab <b>fett</b> c</p></body></html>" << false
                               << QStringList({"TEXT", "TEXT", "TEXT"}) << QList<QByteArray>({"Ab ", "fett", " c"});
    QTest::newRow("tabulator dropped") << "Ab\tc" << false << QStringList({"TEXT"}) << QList<QByteArray>({"Abc"});
    QTest::newRow("two paragraphs") << "Zeile\nZweite" << false << QStringList({"TEXT", "TEXT"})
                                    << QList<QByteArray>({"Zeile", "Zweite"});
    // The text is expected as Latin-1 bytes. The literal is divided after \xdf because the
    // compiler would otherwise count the following e as another hexadecimal digit.
    QTest::newRow("Latin-1") << QString::fromUtf8("Größe 5 µm") << false << QStringList({"TEXT"})
                             << QList<QByteArray>({"Gr\xf6\xdf" "e 5 \xb5m"});
    QTest::newRow("framed box") << "Ab c" << true << QStringList({"HATCH", "LWPOLYLINE", "TEXT"})
                                << QList<QByteArray>({"Ab c"});
}

void TestDxfExport::texts()
{
    QFETCH(QString, text);
    QFETCH(bool, framed);
    QFETCH(QStringList, expected);
    QFETCH(QList<QByteArray>, runs);
    auto *item = new PvItemText(text);
    add(item, QPointF(200, 200), framed ? pen() : noPen, framed ? solid(Qt::yellow) : noBrush);
    // A text control is created on demand; whether there was one is noted before the export and
    // compared at the end.
    const bool hadControl = item->textControl() != nullptr;
    const QList<Groups> list = exportEntities();
    QCOMPARE(names(list), expected);
    QList<QByteArray> found;
    QList<double> heights;
    QList<double> baselines;
    for (const Groups &entity : list) {
        if (entity.at(0).second == "TEXT") {
            found << value(entity, 1);
            heights << value(entity, 40).toDouble();
            baselines << value(entity, 20).toDouble();
            // No text style is named by the entity, so weight and size have to be carried by the
            // entity's own groups.
            QCOMPARE(value(entity, 7), QByteArray("(none)"));
        }
    }
    QCOMPARE(found, runs);
    // Inside the item's box, whose top left corner is at (50, 160) mm.
    for (int i = 0; i < baselines.size(); ++i) {
        QVERIFY2(baselines.at(i) < 160.0 && baselines.at(i) > 140.0, qPrintable(QString::number(baselines.at(i))));
        QVERIFY(heights.at(i) > 0.5 && heights.at(i) < 10.0);
    }
    // With y pointing upward, the second paragraph must have the smaller baseline.
    if (text.contains('\n'))
        QVERIFY(baselines.at(1) < baselines.at(0));
    if (text.contains("<b>")) {
        // Bold type is expressed by a heavier line weight: 35 for the bold run in the middle
        // against 25 for the run before it.
        QCOMPARE(value(list.at(1), 370), QByteArray("35"));
        QCOMPARE(value(list.at(0), 370), QByteArray("25"));
    }
    // The export leaves the item as it found it.
    QCOMPARE(item->textControl() != nullptr, hadControl);
}

void TestDxfExport::groupsAndPictures()
{
    auto *inner = new PvItemGroup;
    auto *a = new PvItemRoundRect(QPointF(40, 20), 0);
    auto *b = new PvItemRoundRect(QPointF(40, 20), 0);
    a->setPen(pen(Qt::red));
    b->setPen(pen(Qt::blue));
    a->setPos(100, 100);
    b->setPos(200, 100);
    m_page->scene()->addItem(inner);
    // The two rectangles are handed to the group without having been in the scene, while the third
    // one further down is added to the scene first. Both ways have to lead to the same export.
    inner->addItems({a, b});
    auto *outer = new PvItemGroup;
    auto *c = new PvItemRoundRect(QPointF(40, 20), 0);
    c->setPen(pen(Qt::green));
    c->setPos(300, 100);
    m_page->scene()->addItem(outer);
    m_page->scene()->addItem(c);
    outer->addItems({inner, c});
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    add(new PvItemPixmap(image), QPointF(500, 500), noPen, noBrush);

    const QByteArray bytes = exportBytes();
    const QList<Groups> list = entities(parse(bytes));
    // Nested groups are resolved into their shapes, and the picture leaves no entity behind. The
    // colours 1, 5 and 3, for red, blue and green, show that the shapes keep the order they have
    // in the groups.
    QCOMPARE(names(list), QStringList({"LWPOLYLINE", "LWPOLYLINE", "LWPOLYLINE"}));
    QList<QByteArray> colors;
    for (const Groups &entity : list)
        colors << value(entity, 62);
    QCOMPARE(colors, QList<QByteArray>({"1", "5", "3"}));
    QVERIFY(!bytes.contains("INSERT"));
}

// A closed shape whose pen is "no line", as drawings made elsewhere hold it (the file's pen is
// kept as read), shows its fill only: the export writes no outline for it.
void TestDxfExport::noLineWritesFillOnly_data()
{
    QTest::addColumn<QString>("shape");
    QTest::newRow("rectangle") << "rect";
    QTest::newRow("circle") << "circle";
}

void TestDxfExport::noLineWritesFillOnly()
{
    QFETCH(QString, shape);
    PvItem *item = nullptr;
    if (shape == "rect")
        item = new PvItemRoundRect(QPointF(40, 20), 0);
    else
        item = new PvItemEllipse(0, QPointF(40, 40), true, 0);
    PvXmlFixture::Reader reader("<shape><pen style=\"1\" width=\"1\" color=\"#ff000000\"/></shape>");
    // The pen comes in through the item's own reading code and not through setPen(), so the test
    // covers what a loaded drawing really holds: a pen is present, and its style is "no line".
    item->readElements(reader.reader());
    QVERIFY(!reader->hasError());
    QVERIFY(item->hasPen());
    QCOMPARE(item->pen().style, PvPen::NoLine);
    item->setBrush(solid(Qt::red));
    // The item is added directly, since add() would replace the pen that was just read.
    m_page->addItem(item, nullptr, m_z, nullptr);
    item->setPos(QPointF(100, 100));

    const QString base = m_dir.filePath(QStringLiteral("noline-%1").arg(++m_exports));
    QCOMPARE(exportDocument(m_document.get(), new DxfExporter(false), base), QString());
    QFile file(base + QStringLiteral(".dxf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(names(entities(parse(file.readAll()))), QStringList({"HATCH"}));
    const QString counts = auditedCounts(file.fileName());
    if (counts.isEmpty())
        QSKIP("python3-ezdxf is not installed; the outside reader is not asked");
    QCOMPARE(counts, QStringLiteral("HATCH=1"));
}

// The result is compared with a plain list of counts, so failures are returned as text that
// matches no such list and the test fails instead of being skipped. A drawing without entities
// would give an empty string too, just like a missing reader, so callers need to have drawn
// something.
QString TestDxfExport::auditedCounts(const QString &path)
{
    const QString interpreter = python();
    // A trial import shows whether the library can be used; any exit code other than 0 counts as
    // not installed.
    if (interpreter.isEmpty() || QProcess::execute(interpreter, {QStringLiteral("-c"), QStringLiteral("import ezdxf")}) != 0)
        return QString();
    QProcess audit;
    audit.start(interpreter, {QStringLiteral(PV_SOURCE_DIR "/../tests/exchange/dxf_audit.py"), path});
    if (!audit.waitForFinished(60000) || audit.exitCode() != 0)
        return QStringLiteral("unreadable: ") + QString::fromUtf8(audit.readAllStandardOutput() + audit.readAllStandardError());
    const QStringList fields =
        QString::fromUtf8(audit.readAllStandardOutput()).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The report is one line divided by blanks: the second field is the number of errors, the
    // third the number of corrections, and the entity counts begin with the fourth. With errors
    // the whole line is returned, so that it appears in the test's output.
    if (fields.value(1) != QLatin1String("errors=0"))
        return fields.join(QLatin1Char(' '));
    return fields.mid(3).join(QLatin1Char(' '));
}

void TestDxfExport::fileNames()
{
    m_page->setObjectName(QStringLiteral("A/B"));
    QString error;
    QVERIFY(!exportBytes(false, &error).isEmpty());
    QVERIFY(error.isEmpty());
    // A document with one page gets no page name in its file name, whatever the page is called.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("export%1.A_B.dxf").arg(m_exports))));

    m_document->createObject(0)->setObjectName(QStringLiteral("Seite 2"));
    // The base name contains a dot on purpose: ".alt" must not be taken for a suffix and replaced.
    // The two files are plan.alt.A_B.dxf, with the slash of the page name turned into an
    // underscore, and plan.alt.Seite 2.dxf.
    const QString base = m_dir.filePath(QStringLiteral("plan.alt"));
    QVERIFY(exportDocument(m_document.get(), new DxfExporter(false), base).isEmpty());
    QVERIFY(QFileInfo::exists(base + QStringLiteral(".A_B.dxf")));
    QVERIFY(QFileInfo::exists(base + QStringLiteral(".Seite 2.dxf")));
    QVERIFY(!QFileInfo::exists(base + QStringLiteral(".dxf")));
}

// Three pages, the second one's file cannot be opened: the first is written, the third is not.
void TestDxfExport::unwritablePageStopsExport()
{
    m_page->setObjectName(QStringLiteral("Eins"));
    m_document->createObject(0)->setObjectName(QStringLiteral("Zwei"));
    m_document->createObject(0)->setObjectName(QStringLiteral("Drei"));
    const QString base = m_dir.filePath(QStringLiteral("drei"));
    // A folder with the name of the second page's file makes opening that file fail, even for a
    // user whom file permissions would not stop.
    QVERIFY(QDir().mkpath(base + QStringLiteral(".Zwei.dxf")));
    // The export object is used directly here because exportDocument() returns just the message
    // and not the result code.
    PvDxfExport state(base, false);
    QVERIFY(!state.exportPages(m_document.get()));
    QCOMPARE(state.result(), int(PvDxfExport::OpenFailed));
    QVERIFY(QFileInfo(base + QStringLiteral(".Eins.dxf")).size() > 0);
    QVERIFY(!QFileInfo::exists(base + QStringLiteral(".Drei.dxf")));
}

// Result 1: the file's own error text and the name in brackets.
void TestDxfExport::directoryInPlaceOfFile()
{
    const QString base = m_dir.filePath(QStringLiteral("ordner"));
    const QString name = base + QStringLiteral(".dxf");
    QVERIFY(QDir().mkpath(name));
    // Opening the same folder once more supplies the system's own error text, so the expected
    // message does not depend on the system or its language.
    QFile probe(name);
    QVERIFY(!probe.open(QIODevice::ReadWrite));
    const QString error = exportDocument(m_document.get(), new DxfExporter(false), base);
    QCOMPARE(PvTest::shownText(error), probe.errorString() + QStringLiteral("\n(") + name + QLatin1Char(')'));
    QVERIFY(QFileInfo(name).isDir());
}

// The writer opens the file that was tested, whatever the characters of its name.
void TestDxfExport::nameOutsideLatin1()
{
    const QString base = m_dir.filePath(QString::fromUtf8("Ω-Plan"));
    add(new PvItemRoundRect(QPointF(40, 20), 0), QPointF(100, 100), pen(), noBrush);
    QCOMPARE(exportDocument(m_document.get(), new DxfExporter(false), base), QString());
    QFile file(base + QStringLiteral(".dxf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(names(entities(parse(file.readAll()))), QStringList({"LWPOLYLINE"}));
    // A name converted to Latin-1 on the way to the writer would have left the drawing under this
    // name, with a question mark for the Greek letter.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("?-Plan.dxf"))));
}

// Result 3: a file whose bytes do not reach the device is never reported as written. The name
// leads to a device that refuses every byte (/dev/full); the message shows it as it is, markup
// and all.
void TestDxfExport::failingStream()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full on this system");
    // The name holds a tag, an entity and a place marker. The message has to show all three
    // literally, neither interpreted as markup nor filled in as an argument.
    const QString base = m_dir.filePath(QStringLiteral("<b>voll &amp; %1"));
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), base + QStringLiteral(".dxf")));
    add(new PvItemRoundRect(QPointF(40, 20), 0), QPointF(100, 100), pen(), noBrush);
    // The first export is for the result code, the second for the message. Opening the device
    // succeeds, so the failure arises when the bytes are written.
    PvDxfExport state(base, false);
    QVERIFY(!state.exportPages(m_document.get()));
    QCOMPARE(state.result(), int(PvDxfExport::WriteFailed));
    const QString error = exportDocument(m_document.get(), new DxfExporter(false), base);
    QCOMPARE(PvTest::shownText(error),
             QString::fromUtf8("Datei %1 konnte nicht gespeichert werden!").arg(base + QStringLiteral(".dxf")));
}

// Adds the column as well as the rows, so it may be called just once by a _data function.
void TestDxfExport::pageRows()
{
    QTest::addColumn<QString>("row");
    for (const char *row : {"empty", "rectangle", "circle arc ellipse", "text", "patterns", "mixed"})
        QTest::newRow(row) << QString::fromLatin1(row);
}

// A name without a branch, such as "empty", leaves the page blank. Changes to a page here alter
// its golden file too, so that has to be written anew.
void TestDxfExport::buildPage(const QString &row)
{
    if (row == "rectangle") {
        add(new PvItemRoundRect(QPointF(160, 80), 0), QPointF(100, 100), pen(QColor(0, 0, 255), 2.0), solid(QColor(255, 255, 0)));
    } else if (row == "circle arc ellipse") {
        add(new PvItemEllipse(0, QPointF(80, 80), true, 0), QPointF(100, 100), pen(), noBrush);
        add(new PvItemEllipse(30, QPointF(80, 80), false, 200), QPointF(300, 100), pen(Qt::red), noBrush);
        add(new PvItemEllipse(0, QPointF(160, 80), true, 0), QPointF(500, 100), pen(Qt::blue, 1.4), noBrush);
    } else if (row == "text") {
        add(new PvItemText(QStringLiteral("<html><body><p style=\"font-size:40px\">Pumpe <b>P-101</b> Zulauf</p></body></html>")),
            QPointF(100, 100), noPen, noBrush);
    } else if (row == "patterns") {
        // Relies on the pattern values following one another without gaps. Seven go into a row, 80
        // units apart and 60 between rows: value 8 has column 7 % 7 = 0 and row 7 / 7 = 1, which
        // puts it at (40, 160).
        for (int pattern = PvBrush::HorPattern; pattern <= PvBrush::Dense1Pattern; ++pattern) {
            add(new PvItemRoundRect(QPointF(60, 40), 0), QPointF(40 + 80 * ((pattern - 1) % 7), 100 + 60 * ((pattern - 1) / 7)),
                noPen, hatched(PvBrush::PatternStyle(pattern)));
        }
    } else if (row == "mixed") {
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(100, 0);
        path.lineTo(100, 60);
        add(new PvItemPolygon(path, false), QPointF(50, 50), pen(QColor(0, 128, 0), 2.8, PvPen::DashLine), noBrush);
        QPainterPath line;
        line.moveTo(0, 0);
        line.lineTo(200, 100);
        add(new PvItemPolygon(line, false), QPointF(300, 300), pen(QColor(165, 0, 0)), noBrush);
        add(new PvItemRoundRect(QPointF(100, 60), 10), QPointF(600, 300), pen(), solid(QColor(64, 64, 64)));
        add(new PvItemEllipse(0, QPointF(60, 60), true, 0), QPointF(800, 500), pen(), solid(Qt::white));
        // Written as its flattened outline, which keeps its place only within the flattening.
        if (!m_roundTrip) {
            auto *rotated = add(new PvItemEllipse(0, QPointF(60, 60), true, 0), QPointF(900, 600), pen(), noBrush);
            rotated->setTransform(QTransform().rotate(30));
        }
        add(new PvItemEllipse(45, QPointF(60, 60), true, 135), QPointF(1000, 200), pen(), solid(Qt::cyan));
        add(new PvItemEllipse(10, QPointF(40, 90), false, 120), QPointF(1000, 500), pen(Qt::magenta), noBrush);
        auto *mirrored = add(new PvItemEllipse(0, QPointF(60, 60), false, 100), QPointF(800, 150), pen(Qt::red), noBrush);
        // Mirroring happens about the item's own left edge, so the arc extends to the left of x =
        // 800.
        mirrored->setTransform(QTransform::fromScale(-1, 1));
        add(new PvItemText(QStringLiteral("Ventil V-2")), QPointF(100, 700), pen(), solid(QColor(192, 192, 192)));
    }
}

// Small pages compared byte for byte with the files kept in the tests' data folder. With
// PV_UPDATE_GOLDEN=1 in the environment the files are written anew (look at them before
// committing them).
void TestDxfExport::goldenFiles_data()
{
    pageRows();
}

void TestDxfExport::goldenFiles()
{
    QFETCH(QString, row);
    buildPage(row);
    const QByteArray bytes = exportBytes();
    QVERIFY(!bytes.isEmpty());
    // Blanks in the row name become hyphens: "circle arc ellipse" is kept in
    // circle-arc-ellipse.dxf.
    const QString golden = QStringLiteral(PV_TEST_DATA_DIR "/dxfexport/%1.dxf").arg(QString(row).replace(' ', '-'));
    if (qEnvironmentVariableIntValue("PV_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(golden).path());
        QFile out(golden);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        // A run that writes the files compares nothing and therefore passes as soon as the export
        // succeeds and the file can be opened.
        return;
    }
    QFile file(golden);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(golden));
    const QByteArray expected = file.readAll();
    // Compared line by line, so a failure names the first line that differs instead of two long
    // byte strings.
    QCOMPARE(bytes.split('\n'), expected.split('\n'));
}

// The file as the program's own reader and as an outside reader see it: the same entities of
// each kind, and no audit errors.
void TestDxfExport::readBack_data()
{
    pageRows();
}

void TestDxfExport::readBack()
{
    QFETCH(QString, row);
    buildPage(row);
    const QString base = m_dir.filePath(QStringLiteral("readback-%1").arg(++m_exports));
    QCOMPARE(exportDocument(m_document.get(), new DxfExporter(false), base), QString());
    QFile file(base + QStringLiteral(".dxf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Counted by the simple parser of this test, independently of both readers, and used below as
    // the measure for the two of them.
    QMap<QString, int> written;
    for (const QString &name : names(entities(parse(bytes))))
        ++written[name];

    DxfEngine engine;
    PvDxfRecorder recorder;
    QByteArray errors;
    QVERIFY(PvDxfRecorder::readBytes(engine, bytes, recorder, &errors));
    QVERIFY2(errors.isEmpty(), errors.constData());
    // Translates the reader's callbacks into entity names. The keys also select the recorded
    // lines, so callbacks for layers or header values do not enter the counts.
    const QHash<QString, QString> kinds{{"addLine", "LINE"},   {"addCircle", "CIRCLE"}, {"addArc", "ARC"},
                                        {"addEllipse", "ELLIPSE"}, {"addText", "TEXT"},  {"addPolyline", "LWPOLYLINE"},
                                        {"addHatch", "HATCH"}};
    QMap<QString, int> read;
    for (const QString &line : recorder.lines(kinds.keys()))
        ++read[kinds.value(line.section(' ', 0, 0))];
    QCOMPARE(read, written);

    // The skip comes after the program's own reader has been checked, so that part of the test
    // holds without the library as well.
    const QString interpreter = python();
    if (interpreter.isEmpty() || QProcess::execute(interpreter, {QStringLiteral("-c"), QStringLiteral("import ezdxf")}) != 0)
        QSKIP("python3-ezdxf is not installed; the outside reader is not asked");
    QProcess audit;
    audit.start(interpreter, {QStringLiteral(PV_SOURCE_DIR "/../tests/exchange/dxf_audit.py"), file.fileName()});
    QVERIFY(audit.waitForFinished(60000));
    const QString report = QString::fromUtf8(audit.readAllStandardOutput()).trimmed();
    QVERIFY2(audit.exitCode() == 0, qPrintable(report + audit.readAllStandardError()));
    QStringList counts;
    // A QMap is walked in the order of its keys, so the counts are sorted by entity name. The
    // comparison at the end expects the report to list them in that order.
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        counts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    const QStringList fields = report.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY2(fields.value(1) == QLatin1String("errors=0"), qPrintable(report));
    // The OBJECTS entries carry no owner groups; the reader fills them in as fixes.
    QVERIFY2(fields.value(2).startsWith(QLatin1String("fixes=13:202x13")), qPrintable(report));
    QCOMPARE(fields.mid(3), counts);
}

// Export and import again: every imported item lies where an item of the page lay.
void TestDxfExport::roundTrip_data()
{
    // Has its own list, without "empty" and "text": those pages give no outline apart from text,
    // which the comparison passes over, so there would be no box to work out the scale from.
    QTest::addColumn<QString>("row");
    for (const char *row : {"rectangle", "circle arc ellipse", "patterns", "mixed"})
        QTest::newRow(row) << QString::fromLatin1(row);
}

void TestDxfExport::roundTrip()
{
    QFETCH(QString, row);
    m_roundTrip = true;
    buildPage(row);
    m_roundTrip = false;
    QList<QRectF> outlines;
    // A text's box comes back as a polygon of its own.
    for (const PvItem *item : m_page->topLevelItems())
        outlines << item->sceneOutlineRect(false);
    const QString base = m_dir.filePath(QStringLiteral("roundtrip-%1").arg(++m_exports));
    QCOMPARE(exportDocument(m_document.get(), new DxfExporter(false), base), QString());
    PvDocument imported;
    QVERIFY2(imported.openFile(base + QStringLiteral(".dxf"), false), qPrintable(imported.errorString()));
    // The imported drawing is looked for on the last page of the document.
    const PvPage *page = imported.pageAt(imported.count() - 1);
    QCOMPARE(page->settings().paperWidth, 1188.0);
    QCOMPARE(page->settings().paperHeight, 840.0);
    // The import fits what the file draws to its page with a margin: the shapes come back alike
    // up to one scale and one shift, which the boxes around all outlines give.
    QRectF exportedBox;
    for (const QRectF &o : qAsConst(outlines))
        exportedBox |= o;
    QRectF importedBox;
    for (const PvItem *item : page->topLevelItems()) {
        if (item->type() != PvItem::TextKind)
            importedBox |= item->sceneOutlineRect(false);
    }
    QVERIFY(importedBox.width() > 0.0 && exportedBox.width() > 0.0);
    // One factor serves both directions, because the import does not distort. If the shapes were
    // 800 units wide and come back 1000 wide, it is 0.8.
    const double factor = exportedBox.width() / importedBox.width();
    // Undoes shift and scale: the distance from the corner of the imported box is multiplied by
    // the factor and measured again from the corner of the original box.
    auto back = [&](const QPointF &p) { return exportedBox.topLeft() + (p - importedBox.topLeft()) * factor; };
    int matched = 0;
    for (const PvItem *item : page->topLevelItems()) {
        // A text itself has no counterpart to compare with; its box, if it was drawn, takes part
        // as a polygon.
        if (item->type() == PvItem::TextKind)
            continue;
        const QRectF shown = item->sceneOutlineRect(false);
        const QRectF r(back(shown.topLeft()), back(shown.bottomRight()));
        // An ellipse keeps its size in whole scene units of the imported page, which enter the
        // boxes as well: within a scene unit, and an ellipse's size within one more.
        const double near = 1.0 + (item->type() == PvItem::EllipseKind ? factor : 0.0);
        bool found = false;
        for (const QRectF &o : outlines) {
            // All four edges have to agree with the same outline. Several imported items may match
            // one original, for instance where fill and outline were written separately.
            found = found || (qAbs(r.left() - o.left()) < near && qAbs(r.top() - o.top()) < near
                              && qAbs(r.right() - o.right()) < near && qAbs(r.bottom() - o.bottom()) < near);
        }
        QVERIFY2(found, qPrintable(QStringLiteral("%1: %2 %3 %4 %5").arg(item->displayName()).arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom())));
        ++matched;
    }
    // Counts imported items and not different originals. It can exceed the number of outlines for
    // that reason, but must not fall short of it, which would mean that shapes were lost.
    QVERIFY(matched >= outlines.size());
}

PV_TEST_MAIN(TestDxfExport)
#include "tst_dxfexport.moc"
