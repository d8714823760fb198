/*
 * Checks how pens, brushes, polygon paths and pixmaps are written to XML by PvXmlStreamWriter and
 * read back by PvXmlStreamReader. The tests of writing compare exact bytes, the tests of reading
 * feed in hand-made elements with odd or out-of-range values, and the round trips join both
 * directions. Pens, brushes and paths are turned into text by describe() before they are compared
 * after reading, so a failure names the field that differs. Many reading tests put the element
 * into a group with a sibling behind it and then step on, which shows that the reader consumed
 * exactly its own element.
 */
#include "PvTest.h"

#include "PvBrush.h"
#include "PvPen.h"
#include "PvPolygonPath.h"
#include "PvStyle.h"
#include "PvTestPictures.h"
#include "PvXmlFixture.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <zlib.h>

// Test tables keep their cells through Qt's metatype system, so these types have to be declared
// before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(PvPen)
Q_DECLARE_METATYPE(PvBrush)
Q_DECLARE_METATYPE(PvPolygonPath)

namespace {

// All seven fields go into the text, so comparing two texts compares whole pens. The width gets
// arg's default of six significant digits; a smaller difference would not show.
QString describe(const PvPen &pen)
{
    return QStringLiteral("style %1 width %2 color %3 bk %4 cap %5 join %6 aa %7")
        .arg(pen.style)
        .arg(pen.width)
        .arg(Pv::colorToString(pen.color), Pv::colorToString(pen.bkColor))
        .arg(pen.cap)
        .arg(pen.join)
        .arg(pen.antialiasing);
}

// The colours carry their alpha as the first pair, as in #80445566, so a difference in
// transparency alone is visible too.
QString describe(const PvBrush &brush)
{
    return QStringLiteral("style %1 pattern %2 gradient %3 texture %4 color %5 bk %6")
        .arg(brush.style)
        .arg(brush.pattern)
        .arg(brush.gradient)
        .arg(brush.texture)
        .arg(Pv::colorToString(brush.color), Pv::colorToString(brush.bkColor));
}

// Element types, positions and flag bytes, one line each, so that a difference shows where.
QString describe(const PvPolygonPath &path)
{
    QStringList lines;
    // The closed state comes first, so that an empty path still gives a line and an open one
    // differs from a closed one.
    lines << (path.isClosed() ? QStringLiteral("closed") : QStringLiteral("open"));
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF p = path.elementPosition(i);
        lines << QStringLiteral("%1 (%2, %3) flags %4")
                     .arg(path.elementType(i))
                     .arg(p.x())
                     .arg(p.y())
                     .arg(path.nodeFlags(i));
    }
    return lines.join(QLatin1Char('\n'));
}

// Cap, join and antialiasing stay as the constructor of PvPen leaves them; rows that need other
// values set them afterwards. These defaults are also what the reader is expected to fall back to.
PvPen pen(PvPen::PenStyle style, double width, const QColor &color, const QColor &bkColor = Pv::noColor)
{
    return PvPen(style, width, color, bkColor);
}

PvBrush brush(PvBrush::BrushStyle style, const QColor &color, const QColor &bkColor = Pv::noColor)
{
    // Starting from the colour constructor gives pattern, gradient and texture their defaults;
    // only style and background are overwritten here.
    PvBrush b(color);
    b.style = style;
    b.bkColor = bkColor;
    return b;
}

// A reader standing on the first element inside a root of the given creater version, so that
// the version rules of the reader apply.
class VersionReader
{
public:
    // The buffer works on m_xml itself through the pointer, so the text must be complete before
    // the buffer opens and must live as long as it. An empty creatorVersion still writes the
    // attribute, with an empty value.
    VersionReader(const QString &creatorVersion, const QByteArray &element)
        : m_xml("<plen-vo version=\"2.0\" creater-version=\"" + creatorVersion.toLatin1() + "\">"
                + element + "</plen-vo>")
        , m_buffer(&m_xml)
    {
        m_buffer.open(QIODevice::ReadOnly);
        m_reader = std::make_unique<PvXmlStreamReader>(&m_buffer, QString());
        // The order counts: readHeader takes in the root and with it the creater version, then
        // readNextToken moves to the element under test. The && keeps the second step from running
        // after a failed header.
        m_ready = m_reader->readHeader(false) && m_reader->readNextToken();
    }
    // To be checked before the reader is used, since a failed header leaves it on no element.
    bool ready() const { return m_ready; }
    PvXmlStreamReader *operator->() { return m_reader.get(); }

private:
    // Has to stay declared before m_buffer: members are initialised in the order of declaration,
    // and the buffer takes the address of this one.
    QByteArray m_xml;
    QBuffer m_buffer;
    // Declared after the buffer it reads from, so it is destroyed before that buffer.
    std::unique_ptr<PvXmlStreamReader> m_reader;
    bool m_ready = false;
};

// The element inside a parent and followed by a sibling, so that a test can see where the
// reader stands afterwards.
QByteArray inGroup(const QByteArray &element)
{
    return "<group>" + element + "<next/></group>";
}

// The fixture's reader starts on the group, so a test needs one readNextToken to reach data and,
// after reading it, another one to reach next.
QByteArray dataElement(const QByteArray &content)
{
    return inGroup("<data>" + content + "</data>");
}

// The data in a gzip member, as an .svgz file holds them.
QByteArray gzipped(const QByteArray &data)
{
    // A gzip member holds the bare deflate stream. qCompress puts four bytes of length in front
    // and zlib two bytes of header, which makes the 6 bytes to cut.
    const QByteArray deflated = qCompress(data).mid(6); // without length prefix and zlib header
    // The explicit length is needed because the literal contains zero bytes; without it the array
    // would end at the first of them.
    QByteArray member("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    member += deflated.left(deflated.size() - 4); // without the zlib checksum
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
    // The gzip trailer is the checksum of the uncompressed data followed by their length, each as
    // four bytes with the lowest first. A length of 300, which is 0x12c, becomes 2c 01 00 00.
    for (quint32 word : {crc, quint32(data.size())})
        for (int i = 0; i < 4; ++i)
            member += char((word >> (8 * i)) & 0xff);
    return member;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data fills the table for the
// slot of the same name without that ending, which then runs once for each row.
class TestXmlStyles : public QObject
{
    Q_OBJECT
private slots:
    void penWritten_data();
    void penWritten();
    void penRead_data();
    void penRead();
    void penRoundTrip_data();
    void penRoundTrip();
    void penColorThatFailsLeavesBlack();

    void brushWritten_data();
    void brushWritten();
    void brushRead_data();
    void brushRead();
    void brushRoundTrip_data();
    void brushRoundTrip();
    void brushGreyRuleOfOldFiles_data();
    void brushGreyRuleOfOldFiles();

    void pathWritten();
    void pathRoundTrip_data();
    void pathRoundTrip();
    void pathRead_data();
    void pathRead();
    void pathPointOfUnknownType();

    void pixmapRoundTrip();
    void generatedPngLoads();
    void otherPictureFormatsLoadByContent_data();
    void otherPictureFormatsLoadByContent();
    void nullPixmapWritesNothing();
    void pixmapThatDoesNotLoad_data();
    void pixmapThatDoesNotLoad();
};

// Pen widths are scene units in memory and millimetres in the file, four units to one millimetre,
// so width 4 is written as 1. Cap, join and antialiasing appear only when they differ from the
// default.
void TestXmlStyles::penWritten_data()
{
    QTest::addColumn<PvPen>("pen");
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("solid red, defaults left out")
        << pen(PvPen::SolidLine, 4, QColor(255, 0, 0))
        << QByteArray("<pen style=\"2\" width=\"1\" color=\"#ffff0000\"/>");
    QTest::newRow("dashed with white background")
        << pen(PvPen::DashLine, 2, QColor(0, 0, 255), Qt::white)
        << QByteArray("<pen style=\"3\" width=\"0.5\" color=\"#ff0000ff\" bkcolor=\"#ffffffff\"/>");
    // The background has the red, green and blue of Pv::noColor but only half its alpha, and still
    // no bkcolor is expected. The writer's check for none therefore has to disregard alpha.
    QTest::newRow("dashed on half-transparent none")
        << pen(PvPen::DashLine, 2, Qt::black, QColor(2, 0, 0, 128))
        << QByteArray("<pen style=\"3\" width=\"0.5\" color=\"#ff000000\"/>");
    // The white background is set on purpose: a solid line has no gaps to show it, so the writer
    // must drop it.
    QTest::newRow("solid has no background")
        << pen(PvPen::SolidLine, 1, Qt::black, Qt::white)
        << QByteArray("<pen style=\"2\" width=\"0.25\" color=\"#ff000000\"/>");
    // The colour is written with alpha first: 40 is 28, then 10, 20 and 30 are 0a, 14 and 1e. The
    // width of 1.5 units becomes 0.375 mm.
    PvPen shaped = pen(PvPen::NoLine, 1.5, QColor(10, 20, 30, 40));
    shaped.cap = PvPen::FlatCap;
    shaped.join = PvPen::MiterJoin;
    shaped.antialiasing = PvPen::NeverSmooth;
    QTest::newRow("cap, join and antialiasing")
        << shaped
        << QByteArray("<pen style=\"1\" width=\"0.375\" color=\"#280a141e\" cap=\"1\" join=\"1\" "
                      "antialiasing=\"3\"/>");
}

void TestXmlStyles::penWritten()
{
    // The fetched variable hides the helper function pen() within this method, so the helper can't
    // be called here.
    QFETCH(PvPen, pen);
    QFETCH(QByteArray, xml);
    // Compares bytes, so the order of the attributes and the ones left out matter as much as the
    // values.
    QCOMPARE(PvXmlFixture::write([&](PvXmlStreamWriter &w) { w.writePen(pen); }), xml);
}

void TestXmlStyles::penRead_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<PvPen>("expected");
    // The result for the rows whose attributes are missing or not accepted: each such attribute
    // leaves its default in place.
    const PvPen solidBlack = pen(PvPen::SolidLine, 1, Qt::black);
    QTest::newRow("no attributes is a solid black line") << QByteArray("<pen/>") << solidBlack;
    // 10 mm would be 40 units; the reader holds the width at 20 units, which is 5 mm.
    QTest::newRow("width above 5 mm") << QByteArray("<pen width=\"10\"/>")
                                      << pen(PvPen::SolidLine, 20, Qt::black);
    // A width below zero is raised to 0 and does not fall back to the default of 1.
    QTest::newRow("negative width") << QByteArray("<pen width=\"-1\"/>")
                                    << pen(PvPen::SolidLine, 0, Qt::black);
    QTest::newRow("style, cap and antialiasing out of range")
        << QByteArray("<pen style=\"9\" cap=\"4\" join=\"-1\" antialiasing=\"7\"/>") << solidBlack;
    // An opaque none colour would make the line colourless, so the pen keeps its black. The next
    // row has the same red, green and blue at alpha 128 and is taken as an ordinary colour.
    QTest::newRow("opaque none colour") << QByteArray("<pen color=\"#ff020000\"/>") << solidBlack;
    QTest::newRow("none colour half transparent")
        << QByteArray("<pen color=\"#80020000\"/>") << pen(PvPen::SolidLine, 1, QColor(2, 0, 0, 128));
    // Unlike the line colour, a background of none is a normal state, so it is taken over as it
    // stands.
    QTest::newRow("background taken as read, unknown attribute ignored")
        << QByteArray("<pen style=\"4\" bkcolor=\"#ff020000\" dash=\"7\"/>")
        << pen(PvPen::DotLine, 1, Qt::black, QColor(2, 0, 0));
    // Code 0 lies inside the valid range of all four enums, so it must not be replaced by the
    // default as 9 or -1 is.
    PvPen undefined = pen(PvPen::UndefinedStyle, 1, Qt::black);
    undefined.cap = PvPen::UndefinedCap;
    undefined.join = PvPen::UndefinedJoin;
    undefined.antialiasing = PvPen::UndefinedAntialiasing;
    QTest::newRow("codes 0 are kept")
        << QByteArray("<pen style=\"0\" cap=\"0\" join=\"0\" antialiasing=\"0\"/>") << undefined;
}

void TestXmlStyles::penRead()
{
    QFETCH(QByteArray, xml);
    QFETCH(PvPen, expected);
    PvXmlFixture::Reader r(inGroup(xml));
    // Steps from the group to the pen; readPen expects to stand on its element already.
    QVERIFY(r->readNextToken());
    QCOMPARE(describe(r->readPen()), describe(expected));
    QVERIFY2(!r->hasError(), qPrintable(r->errorString()));
    // Reaching next proves that readPen went past the end of its own element and no further.
    QVERIFY(r->readNextToken());
    QCOMPARE(r->name().toString(), QStringLiteral("next"));
}

// Rows hold only what the writer keeps, so a background appears with broken lines alone. 20 units
// is the upper limit of 5 mm, and 0.004 units is 0.001 mm, the finest step that three decimals can
// hold.
void TestXmlStyles::penRoundTrip_data()
{
    QTest::addColumn<PvPen>("pen");
    QTest::newRow("solid") << pen(PvPen::SolidLine, 4, QColor(255, 0, 0));
    QTest::newRow("no line, transparent") << pen(PvPen::NoLine, 1, QColor(0, 128, 0, 64));
    QTest::newRow("dash-dot on yellow") << pen(PvPen::DashDotLine, 7.5, Qt::black, Qt::yellow);
    QTest::newRow("widest") << pen(PvPen::DashDotDotLine, 20, Qt::blue, QColor(255, 255, 255, 100));
    PvPen shaped = pen(PvPen::WiderDashLine, 0.004, Qt::red);
    shaped.cap = PvPen::SquareCap;
    shaped.join = PvPen::BevelJoin;
    shaped.antialiasing = PvPen::AutoSmooth;
    QTest::newRow("finest with own cap, join, antialiasing") << shaped;
}

void TestXmlStyles::penRoundTrip()
{
    QFETCH(PvPen, pen);
    // No group here: the written pen is the first element, so the reader already stands on it and
    // no readNextToken is needed.
    PvXmlFixture::Reader r(PvXmlFixture::write([&](PvXmlStreamWriter &w) { w.writePen(pen); }));
    QCOMPARE(describe(r->readPen()), describe(pen));
    QVERIFY(!r->hasError());
}

void TestXmlStyles::penColorThatFailsLeavesBlack()
{
    // The two texts fail differently. The word lacks the # form altogether, while the other has
    // the right length but a pair that is not hexadecimal. Both must report the error and still
    // give a usable black pen.
    for (const QByteArray &color : {QByteArray("red"), QByteArray("#ffzz0000")}) {
        PvXmlFixture::Reader r("<pen color=\"" + color + "\"/>");
        QCOMPARE(Pv::colorToString(r->readPen().color), QStringLiteral("#ff000000"));
        QCOMPARE(r->errorString(), QStringLiteral("Fehler beim Konvertieren in einen Farbwert!"));
    }
}

// The style decides which attributes are written, and whatever else the brush holds is dropped. No
// fill and undefined fill write the style alone, even if a colour is set.
void TestXmlStyles::brushWritten_data()
{
    QTest::addColumn<PvBrush>("brush");
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("none") << PvBrush() << QByteArray("<brush style=\"1\"/>");
    QTest::newRow("undefined") << brush(PvBrush::UndefinedFill, Qt::red) << QByteArray("<brush style=\"0\"/>");
    // Alpha 200 is c8. The white background is dropped because a solid fill does not use it.
    QTest::newRow("solid") << brush(PvBrush::SolidFill, QColor(0, 255, 0, 200), Qt::white)
                           << QByteArray("<brush style=\"2\" color=\"#c800ff00\"/>");
    PvBrush hatch = brush(PvBrush::PatternFill, Qt::blue, Qt::white);
    hatch.pattern = PvBrush::CrossPattern;
    QTest::newRow("hatch")
        << hatch << QByteArray("<brush style=\"3\" pattern=\"3\" color=\"#ff0000ff\" bkcolor=\"#ffffffff\"/>");
    // A gradient uses the names color1 and color2 where a hatch uses color and bkcolor, with the
    // same two fields behind them.
    PvBrush gradient = brush(PvBrush::GradientFill, Qt::red, Qt::yellow);
    gradient.gradient = PvBrush::GradientStyle(117);
    QTest::newRow("gradient names its colours 1 and 2")
        << gradient
        << QByteArray("<brush style=\"4\" gradient=\"117\" color1=\"#ffff0000\" color2=\"#ffffff00\"/>");
    // The red is lost in the file. The alpha is written as a decimal number, not as a hexadecimal
    // pair.
    PvBrush texture = brush(PvBrush::TextureFill, QColor(255, 0, 0, 100));
    texture.texture = PvBrush::TextureStyle(12);
    QTest::newRow("texture keeps only alpha")
        << texture << QByteArray("<brush style=\"5\" texture=\"12\" alpha=\"100\"/>");
}

void TestXmlStyles::brushWritten()
{
    QFETCH(PvBrush, brush);
    QFETCH(QByteArray, xml);
    QCOMPARE(PvXmlFixture::write([&](PvXmlStreamWriter &w) { w.writeBrush(brush); }), xml);
}

void TestXmlStyles::brushRead_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<PvBrush>("expected");
    QTest::newRow("no attributes is the default") << QByteArray("<brush/>") << PvBrush();
    // Style 6 is repaired to a solid fill, pattern 15 to BDiagPattern and texture 33 to 22. The
    // gradient is not set here, so code 25 must come back as the default of a brush made from a
    // colour.
    PvBrush repaired = brush(PvBrush::SolidFill, Qt::black);
    repaired.pattern = PvBrush::BDiagPattern;
    repaired.texture = PvBrush::TextureStyle(22);
    QTest::newRow("style, pattern, texture, gradient out of range")
        << QByteArray("<brush style=\"6\" pattern=\"15\" texture=\"33\" gradient=\"25\"/>") << repaired;
    // Code 101 is kept as it stands while 100 becomes 1, so the valid gradient codes do not form
    // one unbroken range.
    PvBrush swapped = PvBrush();
    swapped.gradient = PvBrush::GradientStyle(101);
    QTest::newRow("swapped gradient code") << QByteArray("<brush gradient=\"101\"/>") << swapped;
    swapped.gradient = PvBrush::GradientStyle(1);
    QTest::newRow("gap between the gradient codes") << QByteArray("<brush gradient=\"100\"/>") << swapped;
    // The names are accepted whatever the style is; here a hatch is read although the writer would
    // name its colours color and bkcolor.
    QTest::newRow("color1 and color2 are color and bkcolor")
        << QByteArray("<brush style=\"3\" color1=\"#ff112233\" color2=\"#80445566\"/>")
        << brush(PvBrush::PatternFill, QColor(0x11, 0x22, 0x33), QColor(0x44, 0x55, 0x66, 0x80));
    QTest::newRow("opaque none colour is not taken")
        << QByteArray("<brush style=\"2\" color=\"#ff020000\"/>") << brush(PvBrush::SolidFill, Qt::black);
    // Attributes take effect in the order of the file. The alpha sets a new black of its own
    // transparency, so the red read just before is gone.
    QTest::newRow("alpha replaces the colour read before it")
        << QByteArray("<brush style=\"5\" color=\"#ffff0000\" alpha=\"100\"/>")
        << brush(PvBrush::TextureFill, QColor(0, 0, 0, 100));
    // 300 is held at 255, which gives opaque black.
    QTest::newRow("alpha out of range is clamped")
        << QByteArray("<brush style=\"5\" alpha=\"300\"/>") << brush(PvBrush::TextureFill, Qt::black);
}

void TestXmlStyles::brushRead()
{
    QFETCH(QByteArray, xml);
    QFETCH(PvBrush, expected);
    PvXmlFixture::Reader r(inGroup(xml));
    QVERIFY(r->readNextToken());
    const PvBrush read = r->readBrush();
    QCOMPARE(describe(read), describe(expected));
    // An invalid QColor has the components of opaque black, so its text may equal that of a valid
    // black. The comparison above could miss this.
    QVERIFY(read.color.isValid());
    QVERIFY2(!r->hasError(), qPrintable(r->errorString()));
    QVERIFY(r->readNextToken());
    QCOMPARE(r->name().toString(), QStringLiteral("next"));
}

// Rows hold only what survives writing for their style; a solid brush with a background, for
// example, would come back without it.
void TestXmlStyles::brushRoundTrip_data()
{
    QTest::addColumn<PvBrush>("brush");
    QTest::newRow("none") << PvBrush();
    QTest::newRow("solid") << brush(PvBrush::SolidFill, QColor(1, 2, 3, 4));
    PvBrush hatch = brush(PvBrush::PatternFill, Qt::red, QColor(0, 0, 255, 10));
    hatch.pattern = PvBrush::Dense1Pattern;
    QTest::newRow("hatch") << hatch;
    PvBrush gradient = brush(PvBrush::GradientFill, Qt::green, QColor(128, 128, 128, 128));
    gradient.gradient = PvBrush::GradientStyle(124);
    QTest::newRow("single-colour gradient") << gradient;
    // The colour has to be black, because only the alpha of 77 travels and the reader supplies
    // black for the rest.
    PvBrush texture = brush(PvBrush::TextureFill, QColor(0, 0, 0, 77));
    texture.texture = PvBrush::LastTexture;
    QTest::newRow("texture") << texture;
}

void TestXmlStyles::brushRoundTrip()
{
    QFETCH(PvBrush, brush);
    PvXmlFixture::Reader r(PvXmlFixture::write([&](PvXmlStreamWriter &w) { w.writeBrush(brush); }));
    QCOMPARE(describe(r->readBrush()), describe(brush));
    QVERIFY(!r->hasError());
}

// The rule turns an opaque grey second colour into one of alpha 128. It needs three things at
// once: creater version 2.0.0, a gradient style already read, and exactly the grey 808080. Each
// row with 255 breaks one of them.
void TestXmlStyles::brushGreyRuleOfOldFiles_data()
{
    QTest::addColumn<QString>("creatorVersion");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("bkAlpha");
    // The file says ff for the alpha of the second colour, so 128 can only come from the rule.
    const QByteArray greyGradient("<brush style=\"4\" gradient=\"3\" color1=\"#ff0000ff\" color2=\"#ff808080\"/>");
    QTest::newRow("2.0.0 grey gradient") << "2.0.0" << greyGradient << 128;
    QTest::newRow("2.1 grey gradient") << "2.1" << greyGradient << 255;
    QTest::newRow("no creater version") << "" << greyGradient << 255;
    // One step off in blue, 81 instead of 80, is enough to keep the colour opaque.
    QTest::newRow("2.0.0 coloured gradient")
        << "2.0.0" << QByteArray("<brush style=\"4\" color2=\"#ff808081\"/>") << 255;
    QTest::newRow("2.0.0 grey hatch")
        << "2.0.0" << QByteArray("<brush style=\"3\" pattern=\"2\" bkcolor=\"#ff808080\"/>") << 255;
    // The rule is applied while the colour is read. At that moment the style is still the default,
    // so a gradient style that follows comes too late.
    QTest::newRow("2.0.0 style after the colour")
        << "2.0.0" << QByteArray("<brush color2=\"#ff808080\" style=\"4\"/>") << 255;
}

void TestXmlStyles::brushGreyRuleOfOldFiles()
{
    QFETCH(QString, creatorVersion);
    QFETCH(QByteArray, xml);
    QFETCH(int, bkAlpha);
    VersionReader r(creatorVersion, xml);
    QVERIFY(r.ready());
    const PvBrush read = r->readBrush();
    QCOMPARE(read.bkColor.alpha(), bkAlpha);
    // Red is 0x80 in all rows, which shows that the colour was read and that the rule changes the
    // alpha only.
    QCOMPARE(read.bkColor.red(), 0x80);
    QVERIFY(!r->hasError());
}

// Fixes the element layout. A curve becomes one point of type 2 and two of type 3, with the flags
// on the last, its end node. Coordinates are in millimetres, so 8 units give 2, and flags of 0 are
// left out.
void TestXmlStyles::pathWritten()
{
    PvPolygonPath path;
    // Selection is a state of the editor and not of the shape, so only NodeSmooth reaches the
    // file, as flags 1. In the same way the rubber band bit disappears from the curve's end.
    path.moveTo(QPointF(0, 0), NodeSmooth | NodeSelected);
    path.lineTo(QPointF(4, 0));
    path.cubicTo(QPointF(8, 0), QPointF(8, 4), QPointF(8, 8), NodeSymmetric | NodeRubberBand);
    QCOMPARE(PvXmlFixture::write([&](PvXmlStreamWriter &w) { w.writePainterPath(path); }),
             QByteArray("<points>"
                        "<point type=\"0\" flags=\"1\" x=\"0\" y=\"0\"/>"
                        "<point type=\"1\" x=\"1\" y=\"0\"/>"
                        "<point type=\"2\" x=\"2\" y=\"0\"/>"
                        "<point type=\"3\" x=\"2\" y=\"1\"/>"
                        "<point type=\"3\" flags=\"2\" x=\"2\" y=\"2\"/>"
                        "</points>"));
}

// The expected path has a column of its own because not everything is stored; where nothing is
// lost, both columns hold the same path.
void TestXmlStyles::pathRoundTrip_data()
{
    QTest::addColumn<PvPolygonPath>("path");
    QTest::addColumn<PvPolygonPath>("expected");

    PvPolygonPath curve;
    curve.moveTo(QPointF(-10.5, 3));
    curve.lineTo(QPointF(20, 3.5));
    curve.cubicTo(QPointF(30, 0), QPointF(40, 10), QPointF(50, 12), NodeSmooth);
    QTest::newRow("move, line and curve") << curve << curve;

    // The first subpath returns to its starting point with the same flags, and a second moveTo
    // begins another one. Both moves must survive as moves.
    PvPolygonPath polygon;
    polygon.moveTo(QPointF(0, 0), NodeSymmetric);
    polygon.lineTo(QPointF(100, 0));
    polygon.lineTo(QPointF(100, 50));
    polygon.lineTo(QPointF(0, 0), NodeSymmetric);
    polygon.moveTo(QPointF(200, 200));
    polygon.lineTo(QPointF(300, 200));
    PvPolygonPath closed(QPainterPath(), true);
    closed = polygon;
    QTest::newRow("closed, two subpaths") << closed << closed;

    // Only the shape bits travel: 0x13 comes back as 3 on every kind of node.
    PvPolygonPath marked;
    marked.moveTo(QPointF(0, 0), 0x13);
    marked.lineTo(QPointF(8, 0), 0x13);
    marked.cubicTo(QPointF(8, 4), QPointF(4, 8), QPointF(0, 8), 0x13);
    // 0x13 is 0x10 and 3 together; the two lowest bits are the shape and remain.
    PvPolygonPath shapeOnly;
    shapeOnly.moveTo(QPointF(0, 0), 3);
    shapeOnly.lineTo(QPointF(8, 0), 3);
    shapeOnly.cubicTo(QPointF(8, 4), QPointF(4, 8), QPointF(0, 8), 3);
    QTest::newRow("selection bits are dropped") << marked << shapeOnly;

    // Even an empty path must leave an element behind, since the test steps onto it before it
    // looks for next.
    QTest::newRow("empty") << PvPolygonPath() << PvPolygonPath();
}

void TestXmlStyles::pathRoundTrip()
{
    QFETCH(PvPolygonPath, path);
    QFETCH(PvPolygonPath, expected);
    PvXmlFixture::Reader r(
        inGroup(PvXmlFixture::write([&](PvXmlStreamWriter &w) { w.writePainterPath(path); })));
    QVERIFY(r->readNextToken());
    // The caller states whether the path is closed, so the value is handed over from the original
    // path.
    const PvPolygonPath read = r->readPainterPath(path.isClosed());
    QVERIFY2(!r->hasError(), qPrintable(r->errorString()));
    QCOMPARE(describe(read), describe(expected));
    // Checks the geometry once more on the painter path, since the text above rounds coordinates
    // to six significant digits.
    QVERIFY(read.painterPath() == expected.painterPath());
    QVERIFY(r->readNextToken());
    QCOMPARE(r->name().toString(), QStringLiteral("next"));
}

void TestXmlStyles::pathRead_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<PvPolygonPath>("expected");

    // The expected path for several rows: the file's point at 1 and 2 mm lies at 4 and 8 units.
    PvPolygonPath line;
    line.moveTo(QPointF(0, 0));
    line.lineTo(QPointF(4, 8));
    QTest::newRow("missing attributes are 0, unknown ones ignored")
        << QByteArray("<points><point/><point type=\"1\" x=\"1\" y=\"2\" z=\"9\"/></points>") << line;
    // A type 3 point is only meaningful after a type 2 point. The two stray ones must neither add
    // an element nor raise an error.
    QTest::newRow("curve points without a first control point are ignored")
        << QByteArray("<points><point/><point type=\"3\" x=\"5\"/><point type=\"3\" x=\"6\"/>"
                      "<point type=\"1\" x=\"1\" y=\"2\"/></points>")
        << line;
    QTest::newRow("a fourth curve point is ignored")
        << QByteArray("<points><point/><point type=\"2\"/><point type=\"3\" x=\"1\"/>"
                      "<point type=\"3\" flags=\"1\" x=\"1\" y=\"2\"/><point type=\"3\" x=\"9\"/></points>")
        << [] {
               // The first control point has no coordinates and is therefore 0, 0. The second is 1
               // mm, so 4 units, to the right, and the end node brings flag 1, which is
               // NodeSmooth. The curve is complete with it, so the point at x 9 has nothing to
               // belong to.
               PvPolygonPath p;
               p.moveTo(QPointF(0, 0));
               p.cubicTo(QPointF(0, 0), QPointF(4, 0), QPointF(4, 8), NodeSmooth);
               return p;
           }();
    // The inner point has type 7, which is an error when it is read as part of the path. The row
    // passes only if the whole pos element is jumped over.
    QTest::newRow("other children are skipped whole")
        << QByteArray("<points><point/><pos><point type=\"7\"/></pos><point type=\"1\" x=\"1\" y=\"2\"/></points>")
        << line;
    // 48 and 16 have no bit in the two lowest places, so both nodes must come out with flags 0.
    QTest::newRow("selection bits in a file are not taken")
        << QByteArray("<points><point flags=\"48\"/><point type=\"1\" flags=\"16\" x=\"1\" y=\"2\"/></points>")
        << line;
    QTest::newRow("no points") << QByteArray("<points/>") << PvPolygonPath();
}

void TestXmlStyles::pathRead()
{
    QFETCH(QByteArray, xml);
    QFETCH(PvPolygonPath, expected);
    PvXmlFixture::Reader r(inGroup(xml));
    QVERIFY(r->readNextToken());
    const PvPolygonPath read = r->readPainterPath(false);
    QVERIFY2(!r->hasError(), qPrintable(r->errorString()));
    QCOMPARE(describe(read), describe(expected));
    QVERIFY(r->readNextToken());
    QCOMPARE(r->name().toString(), QStringLiteral("next"));
}

// An unknown type ends the reading with an error. The first point is kept, and the valid line
// after the bad one is not added, hence one element.
void TestXmlStyles::pathPointOfUnknownType()
{
    PvXmlFixture::Reader r("<points><point/><point type=\"7\"/><point type=\"1\" x=\"1\"/></points>");
    const PvPolygonPath read = r->readPainterPath(false);
    QCOMPARE(r->errorString(), QStringLiteral("Fehler in painter path!"));
    QCOMPARE(read.elementCount(), 1);
}

void TestXmlStyles::pixmapRoundTrip()
{
    // Width and height differ, so that swapped sides would show. Half-transparent blue checks the
    // alpha, and the one red pixel checks that positions are kept.
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255, 128));
    image.setPixelColor(3, 2, QColor(255, 0, 0));
    const QPixmap pixmap = QPixmap::fromImage(image);
    const QByteArray xml = PvXmlFixture::write([&](PvXmlStreamWriter &w) { w.writePixmap(pixmap); });
    QVERIFY(xml.startsWith("<data>iVBORw0KGgo")); // PNG signature in base64
    QVERIFY(!xml.contains('\n'));

    PvXmlFixture::Reader r(inGroup(xml));
    QVERIFY(r->readNextToken());
    const QPixmap read = r->readPixmap();
    QVERIFY(!r->hasError());
    // The pixmap may hand out another pixel format than the one the image was made in, so both are
    // brought to the same format before they are compared.
    QCOMPARE(read.toImage().convertToFormat(QImage::Format_ARGB32), image);
    QVERIFY(r->readNextToken());
    QCOMPARE(r->name().toString(), QStringLiteral("next"));
}

// Proves that the generator makes valid pictures. Otherwise the rows with cut or oversized ones
// could pass merely because their PNG was broken from the start.
void TestXmlStyles::generatedPngLoads()
{
    // The pictures of the damaged cases below come from this generator.
    PvXmlFixture::Reader r(dataElement(PvTestPictures::monoPng(640, 480, 480).toBase64()));
    QVERIFY(r->readNextToken());
    QCOMPARE(r->readPixmap().size(), QSize(640, 480));
}

void TestXmlStyles::otherPictureFormatsLoadByContent_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("BMP") << QByteArray("BMP");
    QTest::newRow("PPM") << QByteArray("PPM");
    QTest::newRow("JPEG") << QByteArray("JPEG");
}

// Files from elsewhere may hold other formats than the PNG this program writes.
void TestXmlStyles::otherPictureFormatsLoadByContent()
{
    QFETCH(QByteArray, format);
    QImage image(9, 6, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saving fails if Qt has no writer for the format, and the test then stops here instead of
    // blaming the reader.
    QVERIFY(image.save(&buffer, format.constData()));
    PvXmlFixture::Reader r(dataElement(bytes.toBase64()));
    QVERIFY(r->readNextToken());
    // Only the size is compared, because JPEG does not keep colours exactly. The data element
    // names no format, so the reader has to find it from the bytes.
    QCOMPARE(r->readPixmap().size(), QSize(9, 6));
    QVERIFY(!r->hasError());
}

void TestXmlStyles::nullPixmapWritesNothing()
{
    // Not even an empty data element may be written.
    QCOMPARE(PvXmlFixture::write([](PvXmlStreamWriter &w) { w.writePixmap(QPixmap()); }), QByteArray());
}

// None of these contents is an error for the reader: the picture stays null and the document goes
// on. The rows cover missing data, bytes that are no picture, sizes beyond reason and formats that
// are refused.
void TestXmlStyles::pixmapThatDoesNotLoad_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not base64") << QByteArray("!!!*** no picture ***!!!");
    QTest::newRow("base64 of text") << QByteArray("aGVsbG8gd29ybGQ=");
    // The cut is made before the encoding, so the base64 is intact and only the PNG inside ends
    // early.
    QTest::newRow("truncated PNG") << PvTestPictures::monoPng(64, 64, 64).left(40).toBase64();
    QTest::newRow("child element instead of data") << QByteArray("<pen style=\"2\"/>");
    // Regression: a few kilobytes of PNG claiming a huge picture were decoded in full.
    QTest::newRow("picture too large to decode") << PvTestPictures::monoPng(6000, 6000, 6000).toBase64();
    // The header claims ten thousand million pixels, more than a 32-bit integer can count.
    QTest::newRow("absurd size") << PvTestPictures::monoPng(100000, 100000, 4).toBase64();
    // Regression: vector pictures went to the SVG plugin, which inflated a compressed one in
    // full merely to tell its size (a 1.4 MB picture of a gigabyte of SVG took 3 GB).
    const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                         "<rect width=\"5\" height=\"5\"/></svg>");
    // The SVG is well formed, so it can only fail because the format is refused. The compressed
    // form is tested too, since its first bytes do not look like XML.
    QTest::newRow("SVG") << svg.toBase64();
    QTest::newRow("gzip-compressed SVG") << gzipped(svg).toBase64();
}

void TestXmlStyles::pixmapThatDoesNotLoad()
{
    QFETCH(QByteArray, content);
    PvXmlFixture::Reader r(dataElement(content));
    QVERIFY(r->readNextToken());
    QVERIFY(r->readPixmap().isNull());
    // A null picture without an error is the point: a bad picture must not prevent the rest of the
    // drawing from loading.
    QVERIFY2(!r->hasError(), qPrintable(r->errorString()));
    QVERIFY(r->readNextToken());
    QCOMPARE(r->name().toString(), QStringLiteral("next"));
}

// The test class with Q_OBJECT is defined in this source file, so its moc code has to be included
// after it.
PV_TEST_MAIN(TestXmlStyles)
#include "tst_xmlstyles.moc"
