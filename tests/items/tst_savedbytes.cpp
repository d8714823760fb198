/*
 * Checks that saving spells a document to the byte. A sample of many item kinds is saved and
 * compared with a stored file, and whole numbers, lengths and colours are compared with Qt's own
 * formatting over thousands of values. buildSample() adds its items in a fixed order, and
 * writtenValues() and savedBytes() bring back what was really written. The last test saves one
 * document again after each change, so that anything left over from an earlier save would show.
 */
#include "PvTest.h"

#include "PvBrush.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvPen.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <limits>

namespace {

// The file a document of every item kind was saved as before the save path was made faster:
// saving must still write exactly these bytes.
const QString expectedPath = QStringLiteral(PV_TEST_DATA_DIR "/documents/every_item_kind.plv");

QImage sampleImage()
{
    // Every pixel is computed, so the picture is the same in each run. The largest values, 11 * 20
    // = 220 and 7 * 30 = 210, still fit a channel.
    QImage image(12, 8, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 20, y * 30, (x * y) % 256));
    return image;
}

void styled(PvItem *item, int i)
{
    // Width and colour follow from i, so neighbouring items differ: i = 5 gives a width of 2.35
    // and a red of 200. Odd items get no fill, which puts items with and without one into the
    // file.
    item->setPen(PvPen(PvPen::SolidLine, 0.5 + i * 0.37, QColor(i * 40 % 256, 40, 90), Pv::noColor));
    if (i % 2 == 0)
        item->setBrush(PvBrush(QColor(200, 220, i * 31 % 256)));
}

void put(PvPage *page, PvItem *item, const QPointF &pos, double &z)
{
    item->setPos(pos);
    // The caller's z goes by reference through every call of put(), and the group later takes the
    // value left after its last member. Changing the order of the calls changes the sample.
    page->addItem(item, nullptr, z, nullptr);
}

// Lengths of awkward fractions, negative places, live texts plain, rich and empty, a picture
// and a group: everything the writer spells.
void buildSample(PvDocument &document, PvItemText **liveText = nullptr, PvItemPixmap **picture = nullptr)
{
    document.setCount(1);
    PvPage *page = document.pageAt(0);
    double z = 0.0;
    // The fractions need rounding to thousandths of a millimetre. By the rule of qtLength(), 10 /
    // 3 units are 0.833, and a place of 0.0004 units is spelt 0.
    auto *rect = new PvItemRoundRect(QPointF(20.125, 10.0 / 3.0), 0);
    styled(rect, 0);
    rect->setName(QStringLiteral("V-1"));
    put(page, rect, QPointF(-3.3333, 7.0005), z);
    auto *round = new PvItemRoundRect(QPointF(40, 12.7), 2.5);
    styled(round, 1);
    put(page, round, QPointF(11.5, 9.25), z);
    auto *ellipse = new PvItemEllipse(0, QPointF(17.1, 9.9), true, 0);
    styled(ellipse, 2);
    put(page, ellipse, QPointF(100.0 / 7.0, 0.0004), z);
    auto *arc = new PvItemEllipse(33.3, QPointF(20, 30), false, 211.7);
    styled(arc, 3);
    put(page, arc, QPointF(1e5 / 3.0, -0.0025), z);
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(7.1, 3.3);
    line.lineTo(14.2, -0.001);
    auto *polyline = new PvItemPolygon(line, false);
    styled(polyline, 4);
    put(page, polyline, QPointF(3.14159, 2.71828), z);
    QPainterPath curve;
    curve.moveTo(0, 0);
    curve.cubicTo(5.5, -9, 12.25, 18, 20, 0);
    auto *bezier = new PvItemPolygon(curve, true);
    styled(bezier, 5);
    put(page, bezier, QPointF(50, 60), z);

    auto *plain = new PvItemText(QStringLiteral("P-1.13 DN50 <&> \"quoted\""));
    put(page, plain, QPointF(70, 80), z);
    auto *rich = new PvItemText(QStringLiteral("Ventil"));
    {
        // The text is changed in its live document, not in stored HTML, so saving must take it
        // from there.
        QTextCursor cursor(rich->textDocument());
        cursor.movePosition(QTextCursor::End);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral(" fett"), bold);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("zweite Zeile"));
    }
    put(page, rich, QPointF(90, 20), z);
    auto *empty = new PvItemText(QString());
    put(page, empty, QPointF(5, 5), z);
    auto *pixmap = new PvItemPixmap(sampleImage());
    put(page, pixmap, QPointF(120, 40), z);

    QList<PvItem *> members;
    for (int i = 0; i < 2; ++i) {
        auto *member = new PvItemRoundRect(QPointF(8 + i, 6), 0);
        styled(member, i);
        put(page, member, QPointF(150 + 10 * i, 10), z);
        members.append(member);
    }
    auto *group = new PvItemGroup;
    group->setZValue(z);
    // The members are already on the page, and the group is in the scene before it takes them
    // over.
    page->scene()->addItem(group);
    group->updateLayerState();
    group->addItems(members);
    // The two items changesAreSavedAfterAnEarlierSave() alters later; both pointers may be null.
    // The items belong to the page, not to the caller.
    if (liveText)
        *liveText = rich;
    if (picture)
        *picture = pixmap;
}

// The values of one writer call per value, as the writer spelt them.
template <class Write>
QStringList writtenValues(int count, Write write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer ends with this block, before the buffer is read, so nothing it might still
        // hold is missed.
        PvXmlStreamWriter writer(&buffer);
        writer.writeStartDocument();
        writer.writeStartElement(PvXmlKeywords::Items);
        for (int i = 0; i < count; ++i) {
            // One element per value keeps the results in order, and a value that was not written
            // shows up as an empty string at its own index.
            writer.writeStartElement(PvXmlKeywords::Point);
            write(writer, i);
            writer.writeEndElement();
        }
        writer.writeEndElement();
        writer.writeEndDocument();
    }
    QStringList values;
    QXmlStreamReader reader(buffer.data());
    while (reader.readNextStartElement()) {
        // The first pass stops at the outer element, which is not a point, and the next read steps
        // into it. Each point is then skipped to its end tag so that the loop reaches the next
        // one.
        if (reader.name() == QLatin1String("point")) {
            values.append(reader.attributes().value(QLatin1String("x")).toString());
            reader.skipCurrentElement();
        }
    }
    return values;
}

// How the file spelt lengths before the writer spelt them by hand: Qt's general formatting.
QString qtLength(double sceneUnits)
{
    // Four scene units are one millimetre. 0.004 units are exactly the limit of 0.001 and are
    // kept, 0.0039999 gives 0. The early return also keeps tiny negative values from being spelt
    // as a negative zero.
    const double mm = sceneUnits * 0.25;
    if (qAbs(mm) < 0.001)
        return QStringLiteral("0");
    return Pv::trimNumber(QString::number(mm, 'f', 3));
}

QByteArray savedBytes(PvDocument &document, const QString &path)
{
    // A failed save and a file that cannot be opened both give an empty array, so callers check
    // for that or for text they expect.
    if (!document.saveAs(path))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSavedBytes : public QObject
{
    Q_OBJECT
private slots:
    void numbersAreSpeltAsQtSpellsThem();
    void documentIsSavedAsBefore();
    void changesAreSavedAfterAnEarlierSave();
};

void TestSavedBytes::numbersAreSpeltAsQtSpellsThem()
{
    // Whole numbers across the range, lengths of every kind of fraction, halves of thousandths
    // and values next to them, colours of every channel value.
    QVector<int> ints = {0, 1, -1, 9, 10, -10, 99, 100, 12345, -98765, std::numeric_limits<int>::max(),
                         std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1};
    // The unsigned product wraps, which spreads the 2000 values over the whole range of int,
    // negative ones included. A signed product would overflow, which is undefined.
    for (int i = 0; i < 2000; ++i)
        ints.append(int(quint32(i) * 2654435761u));
    const QStringList intTexts =
        writtenValues(ints.size(), [&](PvXmlStreamWriter &w, int i) { w.writeIntAttribute(PvXmlKeywords::X, ints.at(i)); });
    // Compared first, because the loop below pairs the two lists by index. The smallest int is
    // among the values because its negative does not fit into an int.
    QCOMPARE(intTexts.size(), ints.size());
    for (int i = 0; i < ints.size(); ++i)
        QCOMPARE(intTexts.at(i), QString::number(ints.at(i)));

    QVector<double> lengths = {0.0, -0.0, 0.004, -0.004, 0.002, 0.0039999, 0.002, 0.006, -0.006, 1.0, -1.0,
                               4.0 / 3.0, 1e9, -1e9, 8.589934592e9, 1e12, -1e15, 2.5e-5, 0.01};
    for (int i = 0; i < 4000; ++i) {
        // Scene values from about -27 to 187. The multiples of 0.002 units fall on half
        // thousandths of a millimetre, where rounding is decided, and those of 0.004 plus 1e-12
        // lie just beside whole ones.
        const double scene = (i - 2000) * 0.0137 + i * i * 1e-5;
        lengths << scene << scene / 3.0 << scene * 7919.0 << (i - 2000) * 0.002 << (i - 2000) * 0.004 + 1e-12;
    }
    const QStringList lengthTexts = writtenValues(
        lengths.size(), [&](PvXmlStreamWriter &w, int i) { w.writeLengthAttribute(PvXmlKeywords::X, lengths.at(i)); });
    QCOMPARE(lengthTexts.size(), lengths.size());
    for (int i = 0; i < lengths.size(); ++i) {
        QCOMPARE(lengthTexts.at(i), qtLength(lengths.at(i)));
        // The free function must agree with the writer, so both are held against the same expected
        // text.
        QCOMPARE(Pv::lengthToString(lengths.at(i)), qtLength(lengths.at(i)));
    }

    const QStringList colorTexts = writtenValues(256, [](PvXmlStreamWriter &w, int i) {
        // 7 and 13 are odd, so modulo 256 each of the four channels, alpha included, takes every
        // value from 0 to 255 once.
        w.writeColorAttribute(PvXmlKeywords::X, QColor(i, 255 - i, (i * 7) % 256, (i * 13) % 256));
    });
    for (int i = 0; i < 256; ++i) {
        const QColor color(i, 255 - i, (i * 7) % 256, (i * 13) % 256);
        // HexArgb puts alpha first, before red, green and blue.
        QCOMPARE(colorTexts.at(i), color.name(QColor::HexArgb));
        QCOMPARE(Pv::colorToString(color), color.name(QColor::HexArgb));
    }
}

void TestSavedBytes::documentIsSavedAsBefore()
{
    QTemporaryDir dir;
    PvDocument document;
    buildSample(document);
    const QByteArray first = savedBytes(document, dir.filePath(QStringLiteral("a.plv")));
    // Checked before the comparison, so that a failed save is reported as such and not as wrong
    // bytes.
    QVERIFY(!first.isEmpty());
    QFile expected(expectedPath);
    QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(expectedPath));
    const QByteArray wanted = expected.readAll();
    // Each save counts itself in the document element; everything else is the same again.
    QCOMPARE(first, wanted);
    const QByteArray second = savedBytes(document, dir.filePath(QStringLiteral("b.plv")));
    // The counter is set back in the text of the second save; any other difference between the two
    // saves fails here.
    QCOMPARE(QString::fromUtf8(second).replace(QStringLiteral("version=\"2\""), QStringLiteral("version=\"1\"")),
             QString::fromUtf8(first));
}

void TestSavedBytes::changesAreSavedAfterAnEarlierSave()
{
    QTemporaryDir dir;
    PvDocument document;
    PvItemText *text = nullptr;
    PvItemPixmap *picture = nullptr;
    buildSample(document, &text, &picture);
    const QString path = dir.filePath(QStringLiteral("a.plv"));
    const QByteArray before = savedBytes(document, path);
    QVERIFY(before.contains("zweite Zeile"));

    // The cursor works on the live document of an item that has been saved once, without an undo
    // command or a call to the item.
    QTextCursor cursor(text->textDocument());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" neu"));
    const QByteArray typed = savedBytes(document, path);
    QVERIFY(typed.contains("zweite Zeile neu"));

    // A change of format alone is saved too.
    QVERIFY(!typed.contains("font-style:italic"));
    cursor.select(QTextCursor::Document);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    // Merging sets italic and leaves the other attributes and the characters as they are, so
    // comparing the plain text would not notice this change.
    cursor.mergeCharFormat(italic);
    const QByteArray formatted = savedBytes(document, path);
    QVERIFY(formatted.contains("font-style:italic"));

    // So is a new picture, and none once the picture is gone.
    QImage other = sampleImage();
    other.fill(Qt::red);
    picture->setPixmap(QPixmap::fromImage(other));
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    // The expected bytes are made through QPixmap as well, because the conversion can change the
    // pixel format and with it the PNG.
    QVERIFY(QPixmap::fromImage(other).save(&buffer, "PNG"));
    const QByteArray repainted = savedBytes(document, path);
    QVERIFY(repainted.contains(png.toBase64()));
    // The new picture takes the place of the old one. An equal count shows that none was added or
    // lost.
    QCOMPARE(repainted.count("<data>"), formatted.count("<data>"));
    picture->setPixmap(QPixmap());
    // An item with a null pixmap writes no data element, which makes one less than before.
    QCOMPARE(savedBytes(document, path).count("<data>"), formatted.count("<data>") - 1);
}

PV_TEST_MAIN(TestSavedBytes)

#include "tst_savedbytes.moc"
