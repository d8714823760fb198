/*
 * Checks the basic values of the XML format, such as numbers, lengths, points, colours and
 * transforms, both as plain text and through PvXmlStreamWriter and PvXmlStreamReader. fragment()
 * runs a write step inside a complete document, body() cuts out what stands in the root for a byte
 * comparison, and ValueReader reads such data back with a primitive chosen by name. Lengths are
 * scene units in memory and millimetres in the file, four units to one millimetre. Other tests
 * hold the program's own number conversions against those of Qt over many values.
 */
#include "PvTest.h"

#include "PvStyle.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QColor>
#include <QSizeF>
#include <QTransform>
#include <cstring>
#include <functional>

using WriteStep = std::function<void(PvXmlStreamWriter &)>;
// Lets a table column hold the write step itself, so that each row can bring its own call to the
// writer.
Q_DECLARE_METATYPE(WriteStep)

namespace {

// The bytes of a fragment holding what write() produces, without line breaks.
QByteArray fragment(const WriteStep &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PvXmlStreamWriter writer(&buffer);
    // The header leaves the root element open. The step writes into it, and the writeEndElement
    // afterwards closes the root, so a step must close whatever it opens itself.
    writer.writeHeader();
    write(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return buffer.data();
}

// Only the part inside the root element.
QByteArray body(const QByteArray &fragment)
{
    // Without content the root has no end tag, so the search for one below would fail. An empty
    // result stands for a step that wrote nothing.
    if (fragment.contains("creater-version=\"2.1\"/>"))
        return QByteArray(); // an empty root closes itself
    const QByteArray root = "creater-version=\"2.1\">";
    // If the root is not found, indexOf gives -1 and start becomes 21 for the 22 bytes of the
    // search text. The check start >= root.size() below catches just that case.
    const int start = fragment.indexOf(root) + root.size();
    const int end = fragment.lastIndexOf("</plen-vo>");
    // The marker is no valid element, so a comparison with expected XML fails and shows the reason
    // in its message.
    return start >= root.size() && end >= start ? fragment.mid(start, end - start)
                                                : QByteArray("<no root>");
}

// A reader standing on the first element inside the root of the given data.
class ValueReader
{
public:
    explicit ValueReader(const QByteArray &data)
        : m_data(data)
    {
        // setData gives the buffer its own array, so the reader does not depend on the address of
        // m_data.
        m_buffer.setData(m_data);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader = std::make_unique<PvXmlStreamReader>(&m_buffer, QString());
        // Takes in the root first and then moves to the first element, on which the read functions
        // expect to stand. If either step fails, ready() is false.
        m_ready = m_reader->readHeader(false) && m_reader->readNextToken();
    }
    static ValueReader fromElement(const QByteArray &element)
    {
        // The root names no creater version, so hand-made elements are read without one, while
        // data from fragment() bring the writer's own.
        return ValueReader("<plen-vo version=\"2.0\">" + element + "</plen-vo>");
    }
    ValueReader(ValueReader &&other) = default;

    bool ready() const { return m_ready; }
    PvXmlStreamReader &reader() { return *m_reader; }

    // The value read by the named primitive.
    QVariant read(const QString &kind)
    {
        // One call reads one element and moves the reader past it, so a second call needs a
        // readNextToken first.
        PvXmlStreamReader &r = *m_reader;
        if (kind == QLatin1String("int"))
            return r.readIntElement();
        if (kind == QLatin1String("double"))
            return r.readDoubleElement();
        if (kind == QLatin1String("bool"))
            return r.readBoolElement();
        if (kind == QLatin1String("string"))
            return r.readStringElement();
        // Gives a double as well, but converted from millimetres to scene units, so mm 2.5 comes
        // back as 10.
        if (kind == QLatin1String("length"))
            return r.readLengthElement();
        if (kind == QLatin1String("point"))
            return r.readPoint();
        if (kind == QLatin1String("size"))
            return r.readSize();
        if (kind == QLatin1String("color"))
            return r.readColorElement();
        if (kind == QLatin1String("transform"))
            return r.readTransform();
        // An unknown name gives an invalid value, which does not equal the expected one, so a
        // misspelt kind in a table makes the row fail.
        return QVariant();
    }

private:
    QByteArray m_data;
    QBuffer m_buffer;
    std::unique_ptr<PvXmlStreamReader> m_reader;
    bool m_ready = false;
};

// For 30 degrees m11 and m22 are the cosine 0.866025, m12 is the sine 0.5 and m21 is -0.5.
QTransform rotation(double degrees)
{
    QTransform t;
    t.rotate(degrees);
    return t;
}

} // namespace

class TestXmlValues : public QObject
{
    Q_OBJECT
private slots:
    void lengthText_data();
    void lengthText();
    void lengthsAsQtSpellsThem();
    void trimNumber_data();
    void trimNumber();
    void doubleText_data();
    void doubleText();
    void valueRoundTrip_data();
    void valueRoundTrip();
    void conversions_data();
    void conversions();
    void numbersReadAsQtReadsThem_data();
    void numbersReadAsQtReadsThem();
    void writtenNumbersReadBitForBit();
    void pointOffsetMovesPointsOnly();
    void stringElementCanBeSkipped();
};

// A length is divided by four and spelt with at most three decimals, without trailing zeros.
void TestXmlValues::lengthText_data()
{
    QTest::addColumn<double>("sceneUnits");
    QTest::addColumn<QString>("text");
    // 0.0036 units are 0.0009 mm. Rounding would make 0.001 of it, but lengths below a thousandth
    // are cut to 0 before any rounding.
    QTest::newRow("below a thousandth mm") << 0.0036 << "0";
    // The sign must vanish together with the value, since rounding a small negative number could
    // otherwise leave a minus before the zero.
    QTest::newRow("negative below a thousandth mm, no minus") << -0.0036 << "0";
    QTest::newRow("two thousandths") << 0.008 << "0.002";
    QTest::newRow("whole millimetres without point") << 4000.0 << "1000";
    QTest::newRow("half") << 2.0 << "0.5";
    QTest::newRow("ten") << 40.0 << "10";
    QTest::newRow("three decimals") << 1.5 << "0.375";
    QTest::newRow("rounded away") << 0.002 << "0";
    QTest::newRow("negative") << -6.0 << "-1.5";
    // 1.23456 units are 0.30864 mm, which rounds up to 0.309.
    QTest::newRow("rounded to three decimals") << 1.23456 << "0.309";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestXmlValues::lengthText()
{
    QFETCH(double, sceneUnits);
    QFETCH(QString, text);
    QCOMPARE(Pv::lengthToString(sceneUnits), text);
}

// Lengths are spelt without Qt's number formatting: the text must not change, also next to
// the halves of a thousandth (sixteenths of a millimetre) and for values too large to spell.
void TestXmlValues::lengthsAsQtSpellsThem()
{
    QList<double> values;
    // The steps of 0.25 units are sixteenths of a millimetre, such as 0.0625, which lie exactly
    // between two thousandths. The other factors give values with no short decimal form.
    for (int k = -4100; k <= 4100; ++k)
        values << k * 0.5 << k * 0.25 << k * 0.1 + 0.037 << k / 3.0 << k * 1.2345678;
    // The large values reach past what an integer count of thousandths can hold; 8.5899345e9 units
    // are 2147483625 mm, just below the limit of a 32-bit integer. 0.0039 and 0.004 stand on
    // either side of the cut to zero.
    values << 1e9 + 0.5 << -123456789.5 << 4e14 << 8.5899345e9 << 0.0039 << 0.004 << -0.0041 << 1e300;
    for (double sceneUnits : values) {
        // The cut comes before the rounding here too: 0.0039 units are 0.000975 mm, which the
        // formatting alone would turn into 0.001.
        const QString expected = qAbs(sceneUnits * 0.25) < 0.001
            ? QStringLiteral("0")
            : Pv::trimNumber(QString::number(sceneUnits * 0.25, 'f', 3));
        QCOMPARE(Pv::lengthToString(sceneUnits), expected);
    }
}

// Zeros may be removed only behind a decimal point. Without that rule 100 would become 1, and in a
// text with an exponent the zeros of 1e10 would be at risk, so such texts are left as they are.
void TestXmlValues::trimNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("exponent kept") << "1e-05" << "1e-05";
    QTest::newRow("exponent with zeros kept") << "1.50E+10" << "1.50E+10";
    QTest::newRow("no point kept") << "100" << "100";
    QTest::newRow("point dropped") << "2.000" << "2";
    QTest::newRow("trailing zero") << "0.250" << "0.25";
    // The zeros and the point go, but the digit before the point has to stay, or the text would be
    // empty.
    QTest::newRow("zero stays a digit") << "0.000" << "0";
    QTest::newRow("negative") << "-3.100" << "-3.1";
}

void TestXmlValues::trimNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(Pv::trimNumber(text), trimmed);
}

// Plain doubles have six significant digits and change to an exponent when very small or large.
// 1234567 therefore loses its last digit, unlike a length, which keeps its digits before the
// point.
void TestXmlValues::doubleText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("six significant digits") << 0.1234567 << "0.123457";
    QTest::newRow("small") << 0.00001 << "1e-05";
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("large") << 1234567.0 << "1.23457e+06";
}

void TestXmlValues::doubleText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Pv::doubleToString(value), text);
}

// Each row gives a write step, the exact XML expected from it, the primitive that reads it and the
// value that must come back. The values are chosen so that the rounding in the file does not
// change them, or the rounded value is the expected one.
void TestXmlValues::valueRoundTrip_data()
{
    QTest::addColumn<WriteStep>("write");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("int") << WriteStep([](PvXmlStreamWriter &w) { w.writeIntElement(PvXmlKeywords::LogoPos, -42); })
                         << QByteArray("<logoPos i=\"-42\"/>") << "int" << QVariant(-42);
    QTest::newRow("double") << WriteStep([](PvXmlStreamWriter &w) { w.writeDoubleElement(PvXmlKeywords::Radius, 12.5); })
                            << QByteArray("<radius f=\"12.5\"/>") << "double" << QVariant(12.5);
    QTest::newRow("bool true") << WriteStep([](PvXmlStreamWriter &w) { w.writeBoolElement(PvXmlKeywords::Closed, true); })
                               << QByteArray("<closed b=\"1\"/>") << "bool" << QVariant(true);
    QTest::newRow("bool false") << WriteStep([](PvXmlStreamWriter &w) { w.writeBoolElement(PvXmlKeywords::Closed, false); })
                                << QByteArray("<closed b=\"0\"/>") << "bool" << QVariant(false);
    QTest::newRow("string with markup") << WriteStep([](PvXmlStreamWriter &w) {
        // Markup characters and quotes have to be escaped within the attribute and restored on
        // reading. The last argument allows an empty text to be left out, which has no effect on
        // this one.
        w.writeStringElement(PvXmlKeywords::Info, QStringLiteral("DN <50> & \"Öl\""), true);
    }) << QByteArray("<info s=\"DN &lt;50&gt; &amp; &quot;Öl&quot;\"/>") << "string"
       << QVariant(QStringLiteral("DN <50> & \"Öl\""));
    QTest::newRow("length") << WriteStep([](PvXmlStreamWriter &w) { w.writeLengthElement(PvXmlKeywords::TextMarginLeft, 2.0); })
                            << QByteArray("<textMarginLeft mm=\"0.5\"/>") << "length" << QVariant(2.0);
    QTest::newRow("position") << WriteStep([](PvXmlStreamWriter &w) { w.writePos(QPointF(2, -6)); })
                              << QByteArray("<pos x=\"0.5\" y=\"-1.5\"/>") << "point" << QVariant(QPointF(2, -6));
    QTest::newRow("point") << WriteStep([](PvXmlStreamWriter &w) { w.writePointElement(PvXmlKeywords::GridOrigin, QPointF(40, 1.5)); })
                           << QByteArray("<gridOrigin x=\"10\" y=\"0.375\"/>") << "point" << QVariant(QPointF(40, 1.5));
    // The height is 0.002 mm, so the third decimal must survive for the value to come back as
    // 0.008.
    QTest::newRow("size") << WriteStep([](PvXmlStreamWriter &w) { w.writeSizeElement(PvXmlKeywords::Size, QSizeF(400, 0.008)); })
                          << QByteArray("<size w=\"100\" h=\"0.002\"/>") << "size" << QVariant(QSizeF(400, 0.008));
    QTest::newRow("colour with alpha") << WriteStep([](PvXmlStreamWriter &w) { w.writeColorElement(QColor(255, 128, 0, 64)); })
                                       << QByteArray("<gridColor c=\"#40ff8000\"/>") << "color"
                                       << QVariant(QColor(255, 128, 0, 64));
    // Here none is not left out as it is for a pen's background. The element is written with the
    // code of the colour, and reading gives that colour back; the mixed colour is treated alike.
    QTest::newRow("no colour travels as a colour") << WriteStep([](PvXmlStreamWriter &w) { w.writeColorElement(Pv::noColor); })
                                                   << QByteArray("<gridColor c=\"#ff020000\"/>") << "color"
                                                   << QVariant(QColor(Pv::noColor));
    QTest::newRow("mixed colour travels as a colour") << WriteStep([](PvXmlStreamWriter &w) { w.writeColorElement(Pv::mixedColor); })
                                                      << QByteArray("<gridColor c=\"#ff010000\"/>") << "color"
                                                      << QVariant(QColor(Pv::mixedColor));
    // Six digits are all that is stored, so the expected value is built from the rounded entries
    // and not from rotation(30) again.
    QTest::newRow("rotation by 30 degrees") << WriteStep([](PvXmlStreamWriter &w) { w.writeTransform(rotation(30)); })
        << QByteArray("<transform m11=\"0.866025\" m12=\"0.5\" m13=\"0\" m21=\"-0.5\" m22=\"0.866025\" "
                      "m23=\"0\" m31=\"0\" m32=\"0\" m33=\"1\"/>")
        << "transform" << QVariant(QTransform(0.866025, 0.5, 0, -0.5, 0.866025, 0, 0, 0, 1));
    QTest::newRow("translation in millimetres") << WriteStep([](PvXmlStreamWriter &w) {
        // Only m31 and m32 are lengths: 40 and -6 units become 10 and -1.5 mm. The other entries
        // are plain factors and must not be scaled.
        w.writeTransform(QTransform(2, 0, 0, 0.5, 1, 0, 40, -6, 1));
    }) << QByteArray("<transform m11=\"2\" m12=\"0\" m13=\"0\" m21=\"0.5\" m22=\"1\" m23=\"0\" "
                     "m31=\"10\" m32=\"-1.5\" m33=\"1\"/>")
       << "transform" << QVariant(QTransform(2, 0, 0, 0.5, 1, 0, 40, -6, 1));
}

void TestXmlValues::valueRoundTrip()
{
    QFETCH(WriteStep, write);
    QFETCH(QByteArray, xml);
    QFETCH(QString, kind);
    QFETCH(QVariant, value);

    // The same bytes are first compared and then read, so the test also shows that the reader
    // accepts the header the writer produces.
    const QByteArray data = fragment(write);
    QCOMPARE(body(data), xml);
    ValueReader in(data);
    QVERIFY(in.ready());
    const QVariant read = in.read(kind);
    // Checked before the value, so that a failed conversion is reported with its message and not
    // just as a wrong number.
    QVERIFY2(!in.reader().hasError(), qPrintable(in.reader().errorString()));
    QCOMPARE(read, value);
    // The reader stands after the element and goes on with the next one.
    QVERIFY(!in.reader().readNextToken());
    // A false from readNextToken can mean the end of the root or a failure; only the error state
    // tells them apart.
    QVERIFY(!in.reader().hasError());
}

// Each row names the value and the error message together, since a failed conversion still returns
// something. An empty message means that no error may be set.
void TestXmlValues::conversions_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("error");

    // The messages are compared word for word with those of the reader, so a change of wording
    // there has to be repeated here.
    const QString intError = QStringLiteral("Fehler beim Konvertieren in eine Ganzzahl!");
    const QString floatError = QStringLiteral("Fehler beim Konvertieren in eine Gleitkommazahl!");
    const QString colorError = QStringLiteral("Fehler beim Konvertieren in einen Farbwert!");
    const QString indexError = QStringLiteral("Index außerhalb des zulässigen Bereiches!");

    QTest::newRow("length of 2.5 mm") << QByteArray("<radius mm=\"2.5\"/>") << "length" << QVariant(10.0) << "";
    QTest::newRow("negative length") << QByteArray("<radius mm=\"-0.25\"/>") << "length" << QVariant(-1.0) << "";
    // Coordinates go by position, not by name: the first attribute is x, so 1 mm gives 4 units,
    // and the second is y with 8, although the file names them the other way round.
    QTest::newRow("positional point ignores names") << QByteArray("<pos y=\"1\" x=\"2\"/>") << "point"
                                                    << QVariant(QPointF(4, 8)) << "";
    QTest::newRow("string takes the first attribute") << QByteArray("<title t=\"Plan\" s=\"x\"/>") << "string"
                                                      << QVariant(QStringLiteral("Plan")) << "";
    // Any number other than 0 counts as true. The value is read as an integer, which is why the
    // word in the next row is an error and gives false.
    QTest::newRow("bool of 2") << QByteArray("<closed b=\"2\"/>") << "bool" << QVariant(true) << "";
    QTest::newRow("bool as word") << QByteArray("<closed b=\"true\"/>") << "bool" << QVariant(false) << intError;
    QTest::newRow("int with trailing letter") << QByteArray("<logoPos i=\"12a\"/>") << "int" << QVariant(0) << intError;
    // Only the index error remains, because a string needs no conversion that could replace the
    // message.
    QTest::newRow("missing attribute") << QByteArray("<title/>") << "string" << QVariant(QString()) << indexError;
    // The conversion of the empty value comes last and is the message reported.
    QTest::newRow("missing int attribute") << QByteArray("<logoPos/>") << "int" << QVariant(0) << intError;
    // The first coordinate is kept, and only the missing one becomes 0.
    QTest::newRow("second point coordinate missing") << QByteArray("<pos x=\"1\"/>") << "point"
                                                     << QVariant(QPointF(4, 0)) << floatError;
    // Qt reads nan and inf as valid numbers, so the reader needs a check of its own to keep them
    // out of the geometry.
    QTest::newRow("double not a number") << QByteArray("<radius f=\"nan\"/>") << "double" << QVariant(0.0) << floatError;
    QTest::newRow("double infinite") << QByteArray("<radius f=\"inf\"/>") << "double" << QVariant(0.0) << floatError;
    QTest::newRow("length infinite") << QByteArray("<radius mm=\"-inf\"/>") << "length" << QVariant(0.0) << floatError;
    // 1e308 is still a finite double, but four times that is not. The check therefore has to look
    // at the converted length too, and the result is 0 with an error.
    QTest::newRow("length overflowing in scene units") << QByteArray("<radius mm=\"1e308\"/>") << "length"
                                                       << QVariant(0.0) << floatError;
    // One bad side does not spoil the other: the width becomes 0, and the height of 1 mm is still
    // read as 4.
    QTest::newRow("size not a number") << QByteArray("<size w=\"NaN\" h=\"1\"/>") << "size"
                                       << QVariant(QSizeF(0, 4)) << floatError;
    // Both cases of the digits are valid. The first pair 80 is the alpha of 128, and FF, a0 and B0
    // are 255, 160 and 176.
    QTest::newRow("colour upper-case digits") << QByteArray("<gridColor c=\"#80FFa0B0\"/>") << "color"
                                              << QVariant(QColor(255, 160, 176, 128)) << "";
    // The length of nine characters is right but the # is absent. A text of the wrong form gives
    // the none colour.
    QTest::newRow("colour without hash") << QByteArray("<gridColor c=\"ff00ff00a\"/>") << "color"
                                         << QVariant(QColor(Pv::noColor)) << colorError;
    QTest::newRow("colour of 8 characters") << QByteArray("<gridColor c=\"#ff00ff0\"/>") << "color"
                                            << QVariant(QColor(Pv::noColor)) << colorError;
    // This text has the right form but wrong digits, and then the result is black, not none.
    // Callers can meet both values after an error.
    QTest::newRow("colour first pair not hex") << QByteArray("<gridColor c=\"#gg00ff00\"/>") << "color"
                                               << QVariant(QColor(Qt::black)) << colorError;
    QTest::newRow("colour last pair not hex") << QByteArray("<gridColor c=\"#ff00ff0x\"/>") << "color"
                                              << QVariant(QColor(Qt::black)) << colorError;
    // Number conversion in Qt accepts a sign, so +0 would pass as a pair of digits unless the
    // characters themselves are checked.
    QTest::newRow("colour with a sign") << QByteArray("<gridColor c=\"#ff+0ff00\"/>") << "color"
                                        << QVariant(QColor(Qt::black)) << colorError;
    // Entries that are not named keep the value of the identity matrix, and 10 mm of translation
    // become 40 units.
    QTest::newRow("transform with translation only") << QByteArray("<transform m31=\"10\"/>") << "transform"
                                                     << QVariant(QTransform::fromTranslate(40, 0)) << "";
    // The entries are found by name, in contrast to the coordinates of a point, so an unknown one
    // in front does not shift the others.
    QTest::newRow("transform ignores unknown attributes") << QByteArray("<transform q=\"1\" m22=\"2\"/>") << "transform"
                                                          << QVariant(QTransform::fromScale(1, 2)) << "";
    // The bad entry becomes 0 and does not fall back to the 1 of the identity matrix.
    QTest::newRow("transform entry infinite") << QByteArray("<transform m11=\"inf\"/>") << "transform"
                                              << QVariant(QTransform(0, 0, 0, 0, 1, 0, 0, 0, 1)) << floatError;
}

void TestXmlValues::conversions()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, error);

    ValueReader in = ValueReader::fromElement(xml);
    QVERIFY(in.ready());
    // The value has to be read first, since the error state checked below is the result of this
    // call.
    QCOMPARE(in.read(kind), value);
    QCOMPARE(in.reader().errorString(), error);
    QCOMPARE(in.reader().hasError(), !error.isEmpty());
}

void TestXmlValues::numbersReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("text");
    // The texts sit at the edges of a quick conversion: many digits, signs, blanks, lone points
    // and broken forms. 2147483648 is one more than the largest int and must fail as an integer
    // but not as a double, while -2147483648 still fits.
    for (const char *text : {"12.375", "-0.001", "0", "-0", "007", "-12", "123456789", "1234567890",
                             "2147483648", "-2147483648", "+5", " 7", "7 ", "1.", ".5", "-.5", "1e3",
                             "12345678901234567890.5", "123456789012345678901234567", "0.1", "-",
                             "", "1-2", "1.2.3", "0x10", "1,5"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

// The reader's quick conversion of the numbers it writes must agree with Qt's in value and error.
void TestXmlValues::numbersReadAsQtReadsThem()
{
    QFETCH(QString, text);
    // The conversions are called directly with the text. The device is needed only to construct
    // the readers, and no document is read from it.
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);

    bool ok = false;
    const double qtDouble = text.toDouble(&ok);
    // The reader rejects values that are not finite although Qt accepts them, so the expectation
    // is narrowed accordingly.
    const bool doubleOk = ok && qIsFinite(qtDouble);
    // Each conversion gets its own reader, so an error from one can't be taken for an error of the
    // next.
    PvXmlStreamReader doubles(&empty, QString());
    QCOMPARE(doubles.toDouble(text), doubleOk ? qtDouble : 0.0);
    QCOMPARE(doubles.hasError(), !doubleOk);
    // Lengths beyond the reader's bound are held at it.
    const double bound = PvXmlStreamReader::maxCoordinate;
    PvXmlStreamReader lengths(&empty, QString());
    // The factor of four is applied before the limit, so the bound is in scene units. A failed
    // text gives 0 and not the bound.
    QCOMPARE(lengths.toLength(text), doubleOk ? qBound(-bound, qtDouble * 4.0, bound) : 0.0);
    QCOMPARE(lengths.hasError(), !doubleOk);

    const int qtInt = text.toInt(&ok);
    PvXmlStreamReader ints(&empty, QString());
    QCOMPARE(ints.toInt(text), ok ? qtInt : 0);
    QCOMPARE(ints.hasError(), !ok);
}

// Every decimal the writer can produce must come back as exactly the double Qt reads, not
// merely a close one: a file saved again must not drift in its last digit.
void TestXmlValues::writtenNumbersReadBitForBit()
{
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    PvXmlStreamReader reader(&empty, QString());
    // A fixed start gives repeatable numbers, so a failure can be reproduced. It must not be zero,
    // because the shifts and exclusive ors below would then yield zero for ever.
    quint64 state = 88172645463325252ull;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    // Hand-picked edges: fractions with no exact binary form, a negative zero, 15 digits in front
    // of the point and behind it, and 9007199254740993, which is 2 to the power of 53 plus 1 and
    // so has no double of its own.
    QStringList texts{QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("-0"),
                      QStringLiteral("999999999999999"), QStringLiteral("0.000000000000001"),
                      QStringLiteral("9007199254740993"), QStringLiteral("1234567890.12345678")};
    for (int i = 0; i < 20000; ++i) {
        // The numerator lies between -1000000000 and 1000000000 and the divisor between 1 and
        // 100000, which spreads the values over many magnitudes.
        const double value = double(qint64(next() % 2000000001ull) - 1000000000) / double(1 + next() % 100000);
        // Each value is spelt twice, once with 0 to 7 decimals as lengths are and once with 15
        // significant digits, possibly with an exponent.
        texts << QString::number(value, 'f', int(next() % 8)) << QString::number(value, 'g', 15);
    }
    for (const QString &text : qAsConst(texts)) {
        bool ok = false;
        const double expected = text.toDouble(&ok);
        if (!ok)
            continue;
        const double read = reader.toDouble(text);
        // The bytes are compared because == takes 0 and -0 for equal. The 17 digits in the message
        // are enough to tell any two doubles apart.
        if (std::memcmp(&read, &expected, sizeof read) != 0)
            QFAIL(qPrintable(QStringLiteral("%1 reads as %2").arg(text).arg(read, 0, 'g', 17)));
    }
    // One reader converts all the texts, so this single check covers the errors of the whole run.
    QVERIFY(!reader.hasError());
}

void TestXmlValues::pointOffsetMovesPointsOnly()
{
    ValueReader in = ValueReader::fromElement("<pos x=\"1\" y=\"2\"/><size w=\"1\" h=\"2\"/>");
    QVERIFY(in.ready());
    // The offset is in scene units and is added after the conversion: 1 and 2 mm are 4 and 8
    // units, which -2 and 0.5 move to 2 and 8.5. The size read next must stay at 4 and 8, since an
    // extent has no position.
    in.reader().setPointOffset(QPointF(-2, 0.5));
    QCOMPARE(in.reader().readPoint(), QPointF(2, 8.5));
    QVERIFY(in.reader().readNextToken());
    QCOMPARE(in.reader().readSize(), QSizeF(4, 8));
}

void TestXmlValues::stringElementCanBeSkipped()
{
    // With true an empty text writes no element, and an identity transform is left out as well, so
    // the root stays empty.
    QCOMPARE(body(fragment([](PvXmlStreamWriter &w) {
                 w.writeStringElement(PvXmlKeywords::Title, QString(), true);
                 w.writeTransform(QTransform());
             })),
             QByteArray());
    // With false the element appears with an empty attribute, so a reader can tell a title set to
    // nothing from one that is absent.
    QCOMPARE(body(fragment([](PvXmlStreamWriter &w) {
                 w.writeStringElement(PvXmlKeywords::Title, QString(), false);
             })),
             QByteArray("<title s=\"\"/>"));
}

PV_TEST_MAIN(TestXmlValues)
#include "tst_xmlvalues.moc"
