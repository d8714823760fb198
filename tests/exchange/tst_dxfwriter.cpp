/*
 * Pins down the exact bytes that the DXF writer produces, from single groups up to whole tables
 * and entities. write() gives each case a new engine, a new writer and a new numbered file, runs
 * the case's lambda on them, closes the file and returns its bytes. Short outputs are compared
 * whole against lines(); long ones go through parse() and are searched for runs of groups built by
 * groupsOf(). Since handles come from a counter that starts again with each writer, the expected
 * numbers depend on which calls a lambda makes and in which order.
 */
#include "PvTest.h"

#include "DxfAttributes.h"
#include "DxfEngine.h"
#include "DxfWriterA.h"

#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <functional>
#include <memory>

// The group writer and the engine's section, table and entity writers, byte for byte. Each case
// writes into a fresh file and compares what it holds; "|" joins the lines in the expectations.
// Reals carry all sixteen decimals that the C library gives, so 12.7 is 12.6999999999999993.
namespace {

using Groups = QList<QPair<int, QByteArray>>;

// Turns "  0|LINE" into two file lines with CRLF ends. The end of the last line is added here, so
// an expectation needs no closing "|", and lines("") is one empty line, not an empty file.
QByteArray lines(const QByteArray &compact)
{
    QByteArray text = compact;
    text.replace('|', "\r\n");
    return text + "\r\n";
}

// The file's groups; the code lines must be right-aligned in three columns.
Groups parse(const QByteArray &bytes, bool *wellFormed = nullptr)
{
    Groups groups;
    const QList<QByteArray> parts = bytes.split('\n');
    bool ok = bytes.endsWith("\r\n");
    // Text ending in a line feed splits into pieces of which the last is empty: one group gives
    // three pieces. The bound leaves that last piece out and takes the others in pairs of code and
    // value.
    for (int i = 0; i + 1 < parts.size() - 1; i += 2) {
        QByteArray code = parts.at(i);
        QByteArray value = parts.at(i + 1);
        ok = ok && code.endsWith('\r') && value.endsWith('\r');
        code.chop(1);
        value.chop(1);
        ok = ok && (code.size() >= 3 && code.left(code.size() - 3).isEmpty());
        groups.append({code.trimmed().toInt(), value});
    }
    if (wellFormed)
        *wellFormed = ok && parts.size() % 2 == 1;
    return groups;
}

Groups groupsOf(const QByteArray &compact)
{
    Groups groups;
    const QList<QByteArray> parts = compact.split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2)
        groups.append({parts.at(i).toInt(), parts.at(i + 1)});
    return groups;
}

// True when part stands in groups as one unbroken run. A group in between makes it fail, so each
// expectation also fixes the order. An empty part would match at index 0.
bool containsSequence(const Groups &groups, const Groups &part)
{
    for (int i = 0; i + part.size() <= groups.size(); ++i) {
        if (groups.mid(i, part.size()) == part)
            return true;
    }
    return false;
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

} // namespace

class TestDxfWriter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void codeLines_data();
    void codeLines();
    void reals_data();
    void reals();
    void realsIgnoreDecimalComma();
    void handles();
    void longLinesKeepTheirPlace();
    void unopenableFile();
    void failingStream();

    void header();
    void lineTypes();
    void layers();
    void fixedTables();
    void objects();
    void emptyPageHandles();
    void entities_data();
    void entities();
    void hatchPatterns_data();
    void hatchPatterns();
    void emptyNamesAreSkipped();

private:
    // Writes through a new writer and returns the file's bytes.
    QByteArray write(const std::function<void(DxfEngine &, DxfWriter &)> &body);
    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestDxfWriter::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Returns a short error text instead of failing, since QVERIFY cannot leave a function that has a
// result. No expectation looks like these texts, and parse() finds no group in them, so the
// caller's comparison fails. A failed QCOMPARE inside body leaves only the lambda: the test is
// marked as failed, but the file is still closed and compared.
QByteArray TestDxfWriter::write(const std::function<void(DxfEngine &, DxfWriter &)> &body)
{
    const QString name = m_dir.filePath(QStringLiteral("w%1.dxf").arg(++m_files));
    DxfEngine dxf;
    std::unique_ptr<DxfWriterA> writer(dxf.createWriter(QFile::encodeName(name).constData()));
    if (!writer)
        return QByteArray("no writer");
    body(dxf, *writer);
    if (!writer->close())
        return QByteArray("close failed");
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("unreadable");
    return file.readAll();
}

void TestDxfWriter::codeLines_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("one digit") << 5 << "int" << 7 << lines("  5|7");
    QTest::newRow("two digits") << 10 << "int" << 0 << lines(" 10|0");
    QTest::newRow("three digits, negative") << 370 << "int" << -1 << lines("370|-1");
    QTest::newRow("four digits") << 1071 << "int" << 3 << lines("1071|3");
    QTest::newRow("hex 48") << 5 << "hex" << 48 << lines("  5|30");
    QTest::newRow("hex FFFF") << 5 << "hex" << 0xFFFF << lines("  5|FFFF");
    QTest::newRow("hex 255") << 330 << "hex" << 255 << lines("330|FF");
    QTest::newRow("hex 0") << 5 << "hex" << 0 << lines("  5|0");
}

void TestDxfWriter::codeLines()
{
    QFETCH(int, code);
    QFETCH(QString, kind);
    QFETCH(int, value);
    QFETCH(QByteArray, expected);
    QCOMPARE(write([&](DxfEngine &, DxfWriter &dw) {
                 if (kind == QLatin1String("hex"))
                     dw.writeHex(code, value);
                 else
                     dw.writeInt(code, value);
             }),
             expected);
}

void TestDxfWriter::reals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");

    // A real has at least one decimal and no needless zeros after it, so 90 gives 90.0. Large
    // values are written out in full and not with an exponent.
    QTest::newRow("zero") << 0.0 << QByteArray("0.0");
    QTest::newRow("negative half") << -0.5 << QByteArray("-0.5");
    QTest::newRow("whole") << 90.0 << QByteArray("90.0");
    QTest::newRow("two") << 2.0 << QByteArray("2.0");
    QTest::newRow("quarter") << 0.025 << QByteArray("0.025");
    QTest::newRow("ansi31 offset") << -2.245064030267288 << QByteArray("-2.245064030267288");
    QTest::newRow("1e20") << 1e20 << QByteArray("100000000000000000000.0");
    QTest::newRow("-1e20") << -1e20 << QByteArray("-100000000000000000000.0");
    QTest::newRow("tiny is zero") << 1e-17 << QByteArray("0.0");
    // 309 digits stand before the point here, so a buffer of a few dozen characters would not do
    // for realText().
    QTest::newRow("largest double") << 1.7976931348623157e308
                                    << QByteArray("179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368.0");
}

void TestDxfWriter::reals()
{
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(DxfWriterA::realText(value)), text);
    QCOMPARE(write([&](DxfEngine &, DxfWriter &dw) { dw.writeReal(40, value); }), " 40\r\n" + text + "\r\n");
}

// A decimal comma of the user's locale never reaches the file.
void TestDxfWriter::realsIgnoreDecimalComma()
{
    // setlocale() may reuse the memory behind its result on the next call, so the name is copied
    // before the loop changes the locale.
    const QByteArray saved = std::setlocale(LC_NUMERIC, nullptr);
    const char *locales[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"};
    bool comma = false;
    for (const char *locale : locales) {
        if (std::setlocale(LC_NUMERIC, locale)) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
            // 0.5 comes out as "0,5" under such a locale, with the separator at index 1. The loop
            // stops at the first locale that really has a comma; one that is not installed gives
            // null and changes nothing.
            comma = buffer[1] == ',';
            if (comma)
                break;
        }
    }
    // Runs while the comma locale is active. The old locale is set again before the skip and the
    // comparison, because either may leave the function and the whole process shares the setting.
    const std::string text = DxfWriterA::realText(-12.25);
    std::setlocale(LC_NUMERIC, saved.constData());
    if (!comma)
        QSKIP("no locale with a decimal comma is installed");
    QCOMPARE(QByteArray::fromStdString(text), QByteArray("-12.25"));
}

void TestDxfWriter::handles()
{
    const QByteArray bytes = write([](DxfEngine &, DxfWriter &dw) {
        // A new writer's counter starts at 0x30. Each entity head takes one number, so LINE gets
        // 30, CIRCLE gets 31 and 32 is next.
        QCOMPARE(dw.handle(), 0x30);
        dw.writeEntityHead("LINE");
        dw.writeEntityHead("CIRCLE");
        // The third argument is the 24-bit colour: 0 is a real colour and gives group 420, while
        // -1 writes no such group. An empty line type becomes BYLAYER.
        dw.writeEntityAttributes(DxfAttributes("0", 250, 0, 25, "CONTINUOUS"));
        dw.writeEntityAttributes(DxfAttributes("Rohre", 7, -1, 13, ""));
        QCOMPARE(dw.handle(), 0x32);
    });
    QCOMPARE(bytes, lines("  0|LINE|  5|30|  0|CIRCLE|  5|31"
                          "|  8|0| 62|250|420|0|370|25|  6|CONTINUOUS"
                          "|  8|Rohre| 62|7|370|13|  6|BYLAYER"));
}

// Lines longer than the writer collects at once, between short ones and across its buffer.
void TestDxfWriter::longLinesKeepTheirPlace()
{
    const std::string longText(5000, 'x');
    QByteArray expected;
    const QByteArray bytes = write([&](DxfEngine &, DxfWriter &dw) {
        for (int i = 0; i < 20000; ++i) {
            dw.writeInt(70, i);
            expected += " 70\r\n" + QByteArray::number(i) + "\r\n";
            if (i % 997 == 0) {
                dw.writeString(1, longText);
                expected += "  1\r\n" + QByteArray::fromStdString(longText) + "\r\n";
            }
        }
    });
    QCOMPARE(bytes.size(), expected.size());
    QVERIFY(bytes == expected);
}

void TestDxfWriter::unopenableFile()
{
    DxfEngine dxf;
    // Set to something other than 3 so that the last check proves a change: createWriter() puts
    // the version to 3 even when it cannot open the file.
    dxf.setVersion(0);
    const QByteArray folder = QFile::encodeName(m_dir.path());
    QVERIFY(!std::unique_ptr<DxfWriterA>(dxf.createWriter(folder.constData())));
    QVERIFY(!std::unique_ptr<DxfWriterA>(dxf.createWriter((folder + "/no/such/folder/x.dxf").constData())));
    QCOMPARE(dxf.version(), 3);
}

// A device that refuses the bytes: closing reports it, however little was written.
void TestDxfWriter::failingStream()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full on this system");
    DxfEngine dxf;
    // Opening /dev/full works and only writing to it fails. One short comment can stay in the
    // buffer, so the failure may first appear when close() flushes it; a second close() must not
    // turn it into success.
    std::unique_ptr<DxfWriterA> writer(dxf.createWriter("/dev/full"));
    QVERIFY(writer);
    writer->writeComment("x");
    QVERIFY(!writer->close());
    QVERIFY(!writer->close());
}

void TestDxfWriter::header()
{
    // The comment comes before the first section, and the section ends without ENDSEC: the caller
    // can add more variables and has to close it.
    QCOMPARE(write([](DxfEngine &dxf, DxfWriter &dw) { dxf.writeHeader(dw, "Kommentar"); }),
             lines("999|Kommentar|  0|SECTION|  2|HEADER|  9|$ACADVER|  1|AC1015|  9|$HANDSEED|  5|FFFF"));
}

void TestDxfWriter::lineTypes()
{
    const QByteArray bytes = write([](DxfEngine &dxf, DxfWriter &dw) {
        // BYBLOCK, BYLAYER and CONTINUOUS have the fixed handles 14, 15 and 16; the other names
        // take the next number of the counter. Names are matched without regard to case but
        // written as given: ByLayer still gets 15, and dashed gets its pattern.
        dxf.writeLineType(dw, DxfLineTypeData("BYBLOCK", 0));
        dxf.writeLineType(dw, DxfLineTypeData("ByLayer", 0));
        dxf.writeLineType(dw, DxfLineTypeData("CONTINUOUS", 0));
        dxf.writeLineType(dw, DxfLineTypeData("dashed", 0));
        // No pattern is known for this name, so the entry ends after its flags.
        dxf.writeLineType(dw, DxfLineTypeData("PHANTOM", 0));
    });
    // Split into lines so that a failure names the first line that differs. For dashed, group 40
    // is the whole length of the pattern: 12.7 drawn and 6.35 blank make 19.05, and 73 counts
    // these two parts.
    QCOMPARE(bytes.split('\n'), lines("  0|LTYPE|  5|14|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord"
                          "|  2|BYBLOCK| 70|0|  3|| 72|65| 73|0| 40|0.0"
                          "|  0|LTYPE|  5|15|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord"
                          "|  2|ByLayer| 70|0|  3|| 72|65| 73|0| 40|0.0"
                          "|  0|LTYPE|  5|16|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord"
                          "|  2|CONTINUOUS| 70|0|  3|Solid line| 72|65| 73|0| 40|0.0"
                          "|  0|LTYPE|  5|30|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord"
                          "|  2|dashed| 70|0|  3|Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _| 72|65| 73|2"
                          "| 40|19.0500000000000007| 49|12.6999999999999993| 74|0| 49|-6.3499999999999996| 74|0"
                          "|  0|LTYPE|  5|31|100|AcDbSymbolTableRecord|100|AcDbLinetypeTableRecord"
                          "|  2|PHANTOM| 70|0").split('\n'));
}

void TestDxfWriter::layers()
{
    const QByteArray bytes = write([](DxfEngine &dxf, DxfWriter &dw) {
        // Layer 0 has the fixed handle 10 and leaves the counter at 0x30; the next layer takes 30
        // from it.
        dxf.writeLayer(dw, DxfLayerData("0", 0), DxfAttributes(std::string(), 7, 25, "CONTINUOUS"));
        QCOMPARE(dw.handle(), 0x30);
        // Colour 300 lies outside the index range and becomes 7, 0xFF8000 is written as 16744448,
        // width -1 gives no group 370, and the empty line type becomes CONTINUOUS, not BYLAYER as
        // for entities. Group 290 with 0 keeps Defpoints from being plotted.
        dxf.writeLayer(dw, DxfLayerData("Defpoints", 1), DxfAttributes("", 300, 0xFF8000, -1, ""));
        QCOMPARE(dw.handle(), 0x31);
    });
    QCOMPARE(bytes, lines("  0|LAYER|  5|10|100|AcDbSymbolTableRecord|100|AcDbLayerTableRecord"
                          "|  2|0| 70|0| 62|7|  6|CONTINUOUS|370|25|390|F"
                          "|  0|LAYER|  5|30|100|AcDbSymbolTableRecord|100|AcDbLayerTableRecord"
                          "|  2|Defpoints| 70|1| 62|7|420|16744448|  6|CONTINUOUS|290|0|390|F"));
}

void TestDxfWriter::fixedTables()
{
    const Groups groups = parse(write([](DxfEngine &dxf, DxfWriter &dw) {
        dxf.writeStyle(dw);
        dw.writeAppIdTableHead();
        dw.writeAppIdEntryHead();
        dxf.writeBlockRecord(dw);
        dxf.writeDimStyle(dw, 2.5, 1.25, 0.625, 0.625, 2.5);
        dxf.writeView(dw);
        dxf.writeUcs(dw);
    }));
    QVERIFY(containsSequence(groups, groupsOf("0|STYLE|5|11|100|AcDbSymbolTableRecord")));
    QVERIFY(containsSequence(groups, groupsOf("0|APPID|5|12|100|AcDbSymbolTableRecord|100|AcDbRegAppTableRecord")));
    // Group 340 holds the handle of the block's layout: 1F points to 22, 1B to 1E and 23 to 26.
    // objects() checks the way back, so both engine functions must keep the same fixed numbers.
    QVERIFY(containsSequence(groups, groupsOf("0|BLOCK_RECORD|5|1F|100|AcDbSymbolTableRecord|100|AcDbBlockTableRecord"
                                              "|2|*Model_Space|340|22")));
    QVERIFY(containsSequence(groups, groupsOf("5|1B|100|AcDbSymbolTableRecord|100|AcDbBlockTableRecord"
                                              "|2|*Paper_Space|340|1E")));
    QVERIFY(containsSequence(groups, groupsOf("5|23|100|AcDbSymbolTableRecord|100|AcDbBlockTableRecord"
                                              "|2|*Paper_Space0|340|26")));
    QVERIFY(containsSequence(groups, groupsOf("2|Standard|41|2.5|42|0.625|43|3.75|44|1.25")));
    QVERIFY(containsSequence(groups, groupsOf("140|2.5|141|2.5|143|0.03937007874016|147|0.625")));
    QVERIFY(containsSequence(groups, groupsOf("0|TABLE|2|VIEW|5|6|100|AcDbSymbolTable|70|0|0|ENDTAB")));
    QVERIFY(containsSequence(groups, groupsOf("0|TABLE|2|UCS|5|7|100|AcDbSymbolTable|70|0|0|ENDTAB")));
    // The block-record table stays open for the caller.
    QCOMPARE(values(groups, 0).count("ENDTAB"), 4);
}

void TestDxfWriter::objects()
{
    const Groups groups = parse(write([](DxfEngine &dxf, DxfWriter &dw) {
        // Uses up 30 to 34, so that the dictionary starts at 35 and its numbers are seen to follow
        // the counter.
        for (int i = 0; i < 5; ++i)
            dw.writeHandle();
        dxf.writeObjects(dw, 297.0, 210.0);
        // writeObjects() takes three numbers: 35 for the variable dictionary, 36 for HIDETEXT and
        // 37 for DIMASSOC. References to them are written before the objects themselves, so the
        // numbers are worked out in advance; another handle taken in between would break the
        // links.
        QCOMPARE(dw.handle(), 0x35 + 3);
    }));
    QVERIFY(containsSequence(groups, groupsOf("3|AcDbVariableDictionary|350|35|0|DICTIONARY|5|D")));
    QVERIFY(containsSequence(groups, groupsOf("0|DICTIONARY|5|35|100|AcDbDictionary|281|1"
                                              "|3|DIMASSOC|350|37|3|HIDETEXT|350|36")));
    QVERIFY(containsSequence(groups, groupsOf("0|DICTIONARYVAR|5|36|100|DictionaryVariables|280|0|1|2")));
    QVERIFY(containsSequence(groups, groupsOf("0|DICTIONARYVAR|5|37|100|DictionaryVariables|280|0|1|1")));
    QVERIFY(containsSequence(groups, groupsOf("1|Layout1|70|1|71|1|10|0.0|20|0.0|11|297.0|21|210.0")));
    QVERIFY(containsSequence(groups, groupsOf("14|100000000000000000000.0|24|100000000000000000000.0")));
    QVERIFY(containsSequence(groups, groupsOf("1|Layout2|70|1|71|2|10|0.0|20|0.0|11|12.0|21|9.0")));
    QCOMPARE(values(groups, 330), QList<QByteArray>({"1B", "1F", "23"}));
    QCOMPARE(groups.last(), qMakePair(1, QByteArray("1")));
    QVERIFY(!values(groups, 0).contains("ENDSEC"));
}

// What a page without items takes of the counter: the viewport record, the six line types
// beyond the fixed three, and the variable dictionary with its two variables.
void TestDxfWriter::emptyPageHandles()
{
    const Groups groups = parse(write([](DxfEngine &dxf, DxfWriter &dw) {
        dxf.writeVPort(dw, 297.0, 210.0);
        for (const char *name : {"BYBLOCK", "BYLAYER", "CONTINUOUS", "DASHED2", "DOT", "DOT2", "DOTX2", "DASHDOT2", "DIVIDE2"})
            dxf.writeLineType(dw, DxfLineTypeData(name, 0));
        dxf.writeLayer(dw, DxfLayerData("0", 0), DxfAttributes(std::string(), 7, 25, "CONTINUOUS"));
        // Each block uses a pair of fixed handles, one for its start and one for its end: 20 and
        // 21, 1C and 1D, 24 and 25.
        for (const char *block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
            dxf.writeBlock(dw, DxfBlockData(block, 0, 0, 0, 0));
            dxf.writeEndBlock(dw, block);
        }
        dxf.writeObjects(dw, 297.0, 210.0);
    }));
    QList<QByteArray> handles;
    for (const auto &g : groups) {
        if (g.first == 5)
            handles << g.second;
    }
    // The counter's part runs from 30 to 39, ten numbers for one viewport, six line types and
    // three objects. The fixed handles all lie below 30, so the two cannot meet. One more counted
    // call shifts the later numbers.
    QCOMPARE(handles, QList<QByteArray>({"8", "30", "14", "15", "16", "31", "32", "33", "34", "35", "36", "10",
                                         "20", "21", "1C", "1D", "24", "25", "C", "D", "E", "F", "17", "18", "19",
                                         "1A", "1E", "22", "26", "37", "38", "39"}));
    // The view is centred on the page, at 297 / 2 and 210 / 2, with its height in group 40 and
    // width over height, 297 / 210, in group 41.
    QVERIFY(containsSequence(groups, groupsOf("12|148.5|22|105.0")));
    QVERIFY(containsSequence(groups, groupsOf("40|210.0|41|1.4142857142857144|42|50.0")));
}

void TestDxfWriter::entities_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray head = "100|AcDbEntity|  8|0| 62|1|370|25|  6|CONTINUOUS";
    QTest::newRow("line") << 0 << lines("  0|LINE|  5|30|" + head + "|100|AcDbLine| 10|1.0| 20|2.0| 30|0.0| 11|3.0| 21|4.0| 31|0.0");
    QTest::newRow("circle") << 1 << lines("  0|CIRCLE|  5|30|" + head + "|100|AcDbCircle| 10|1.0| 20|2.0| 30|0.0| 40|0.5");
    QTest::newRow("arc from 0 to a quarter turn")
        << 2 << lines("  0|ARC|  5|30|" + head + "|100|AcDbCircle| 10|1.0| 20|2.0| 30|0.0| 40|0.5|100|AcDbArc| 50|0.0| 51|90.0");
    QTest::newRow("ellipse") << 3 << lines("  0|ELLIPSE|  5|30|" + head + "|100|AcDbEllipse| 10|1.0| 20|2.0| 30|0.0"
                                                                         "| 11|0.0| 21|4.0| 31|0.0| 40|0.5| 41|0.0| 42|3.0");
    QTest::newRow("text with defaults")
        << 4 << lines("  0|TEXT|  5|30|" + head + "|100|AcDbText| 10|1.0| 20|2.0| 30|0.0| 40|2.5|  1|Ab c|100|AcDbText");
    QTest::newRow("text with every option")
        << 5 << lines("  0|TEXT|  5|30|" + head + "|100|AcDbText| 10|1.0| 20|2.0| 30|0.0| 40|2.5|  1|Ab c"
                                                  "| 50|180.0| 51|15.0| 41|0.5|  7|ISO| 71|2| 72|1| 11|5.0| 21|6.0| 31|0.0"
                                                  "|100|AcDbText| 73|3");
    QTest::newRow("polyline, bulge only beyond 1e-10")
        << 6 << lines("  0|LWPOLYLINE|  5|30|" + head + "|100|AcDbPolyline| 90|2| 70|0"
                                                         "| 10|1.0| 20|2.0| 30|0.0| 10|3.0| 20|4.0| 30|0.0| 42|0.5");
    QTest::newRow("hatch with edges")
        << 7 << lines("  0|HATCH|  5|30|" + head + "|100|AcDbHatch| 10|0.0| 20|0.0| 30|0.0|210|0.0|220|0.0|230|1.0"
                                                    "|  2|SOLID| 70|1| 71|0| 91|1"
                                                    "| 72|1| 10|1.0| 20|2.0| 11|3.0| 21|4.0"
                                                    "| 72|2| 10|1.0| 20|2.0| 40|0.5| 50|0.0| 51|180.0| 73|1| 72|3"
                                                    "| 75|0| 76|1| 98|0");
}

void TestDxfWriter::entities()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, expected);
    const DxfAttributes attributes("0", 1, -1, 25, "CONTINUOUS");
    QCOMPARE(write([&](DxfEngine &dxf, DxfWriter &dw) {
                 switch (kind) {
                 // The 9s are z coordinates that must not reach the file: the expectations have
                 // 0.0 in their place.
                 case 0: dxf.writeLine(dw, DxfLineData(1, 2, 9, 3, 4, 9), attributes); break;
                 case 1: dxf.writeCircle(dw, DxfCircleData(1, 2, 9, 0.5), attributes); break;
                 // Angles are in radians here and in degrees in the file, so pi / 2 gives 90.0.
                 // The ellipse below is the exception: its end parameter 3 stays 3.0.
                 case 2: dxf.writeArc(dw, DxfArcData(1, 2, 9, 0.5, 0.0, M_PI / 2), attributes); break;
                 case 3: dxf.writeEllipse(dw, DxfEllipseData(1, 2, 9, 0, 4, 9, 0.5, 0, 3), attributes); break;
                 case 4:
                     // Rotation 0, width factor 1.0, style STANDARD and alignment 0 are defaults
                     // and are left out of the file.
                     dxf.writeText(dw, DxfTextData(1, 2, 9, 0, 0, 0, 2.5, 1.0, 0, 0, 0, "Ab c", "STANDARD", 0, 0), attributes);
                     break;
                 case 5:
                     // Group 73, the vertical alignment, comes after the second AcDbText mark,
                     // apart from 72. 0.2617993877991494 is 15 degrees in radians.
                     dxf.writeText(dw, DxfTextData(1, 2, 9, 5, 6, 9, 2.5, 0.5, 2, 1, 3, "Ab c", "ISO", M_PI, 0.2617993877991494),
                                   attributes);
                     break;
                 case 6:
                     dxf.writePolyline(dw, DxfPolylineData(2, 0, 0, 0), attributes);
                     // A bulge of 1e-11 counts as straight and writes no group 42.
                     dxf.writeVertex(dw, DxfVertexData(1, 2, 0, 1e-11, 0, 0, 0, 0, 0));
                     dxf.writeVertex(dw, DxfVertexData(3, 4, 0, 0.5, 0, 0, 0, 0, 0));
                     break;
                 case 7: {
                     const DxfHatchData hatch(1, true, 1.0, 0.0, "");
                     dxf.writeHatch(dw, hatch, attributes);
                     DxfHatchEdgeData line;
                     line.x1 = 1;
                     line.y1 = 2;
                     line.x2 = 3;
                     line.y2 = 4;
                     dxf.writeHatchEdge(dw, line);
                     DxfHatchEdgeData arc;
                     arc.edgeType = DxfHatchEdgeData::ArcEdge;
                     arc.centerX = 1;
                     arc.centerY = 2;
                     arc.radius = 0.5;
                     arc.endAngle = M_PI;
                     arc.ccw = true;
                     dxf.writeHatchEdge(dw, arc);
                     DxfHatchEdgeData other;
                     // Of an edge that is neither line nor arc only the type is written, with no
                     // geometry after it.
                     other.edgeType = 3;
                     dxf.writeHatchEdge(dw, other);
                     dxf.writeHatchPattern(dw, hatch);
                     break;
                 }
                 }
             }),
             expected);
}

void TestDxfWriter::hatchPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray start = " 75|0| 76|1| 52|%1| 41|1.0| 77|0";
    auto make = [&](const char *angle, const QByteArray &definition) {
        return lines(QByteArray(start).replace("%1", angle) + definition + "| 98|0");
    };
    // The offset in groups 45 and 46 stands at a right angle to the line: at 45 degrees it is
    // -2.245 and 2.245, which is 3.175 long. The level and upright rows below use 3.25 instead, so
    // one row cannot be worked out from the other.
    QTest::newRow("ANSI31 at 45") << "ANSI31" << 45.0
                                  << make("45.0", "| 78|1| 53|45.0| 43|0.0| 44|0.0| 45|-2.245064030267288| 46|2.245064030267288| 79|0");
    QTest::newRow("ANSI31 at 135") << "ANSI31" << 135.0
                                   << make("135.0", "| 78|1| 53|135.0| 43|0.0| 44|0.0| 45|-2.245064030267288| 46|-2.245064030267288| 79|0");
    QTest::newRow("LINE at 0") << "LINE" << 0.0 << make("0.0", "| 78|1| 53|0.0| 43|0.0| 44|0.0| 45|0.0| 46|3.25| 79|0");
    // Turning the offset (0, 3.25) by 90 degrees would give -3.25; the expected plus sign
    // describes the same unbroken parallel lines.
    QTest::newRow("LINE at 90") << "LINE" << 90.0 << make("90.0", "| 78|1| 53|90.0| 43|0.0| 44|0.0| 45|3.25| 46|0.0| 79|0");
    QTest::newRow("NET at 0") << "NET" << 0.0
                              << make("0.0", "| 78|2| 53|0.0| 43|0.0| 44|0.0| 45|0.0| 46|3.25| 79|0"
                                             "| 53|90.0| 43|0.0| 44|0.0| 45|3.25| 46|0.0| 79|0");
    QTest::newRow("NET at 45") << "NET" << 45.0
                               << make("45.0", "| 78|2| 53|45.0| 43|0.0| 44|0.0| 45|-2.245064030267288| 46|2.245064030267288| 79|0"
                                               "| 53|135.0| 43|0.0| 44|0.0| 45|-2.245064030267288| 46|-2.245064030267288| 79|0");
    // For DOTS the angle argument is the dot spacing: it appears as the row offset and as the gap
    // after each dot of length 0, while the line angle stays 0.
    QTest::newRow("DOTS 2.5") << "DOTS" << 2.5
                              << make("2.5", "| 78|1| 53|0.0| 43|0.0| 44|0.0| 45|0.0| 46|2.5| 79|2| 49|0.0| 49|-2.5");
    // An unknown name leaves out group 78 and its lines but keeps the groups around them.
    QTest::newRow("unknown name") << "HONEY" << 30.0 << make("30.0", "");
}

void TestDxfWriter::hatchPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(double, angle);
    QFETCH(QByteArray, expected);
    QCOMPARE(write([&](DxfEngine &dxf, DxfWriter &dw) {
                 dxf.writeHatchPattern(dw, DxfHatchData(1, false, 1.0, angle, pattern.toStdString()));
             }),
             expected);
}

void TestDxfWriter::emptyNamesAreSkipped()
{
    // Neither bytes nor handles may be used up. The expected value is QByteArray() because
    // lines("") would hold one line end.
    QCOMPARE(write([](DxfEngine &dxf, DxfWriter &dw) {
                 dxf.writeLineType(dw, DxfLineTypeData("", 0));
                 dxf.writeLayer(dw, DxfLayerData("", 0), DxfAttributes("", 7, 25, ""));
                 dxf.writeBlock(dw, DxfBlockData("", 0, 0, 0, 0));
                 QCOMPARE(dw.handle(), 0x30);
             }),
             QByteArray());
}

PV_TEST_MAIN(TestDxfWriter)
#include "tst_dxfwriter.moc"
