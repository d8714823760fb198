/*
 * Checks QMR loading at two levels. The lower tests put hand-built bytes in a memory buffer and
 * drive PvQmrReader directly, in the order readDirectory, readRecordHeader, then field reads. The
 * upper tests let PvQmrBuilder assemble whole files and load them through PvDocument, from a
 * buffer or from disk, then look at pages, paper settings and error text. A damaged file has to
 * fail as a whole and leave the document with a single page.
 */
#include "PvTest.h"

#include "PvDocument.h"
#include "PvPage.h"
#include "PvPaperSizes.h"
#include "PvQmrBuilder.h"
#include "PvQmrReader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(PvQmrBuilder)

namespace {

using B = PvQmrBuilder;

// A reader standing on the bytes, which it keeps alive.
class BufferReader
{
public:
    // The buffer points at the member copy, not at the argument, so callers may pass a temporary.
    // The reader is created only after the open, so it starts on a readable device at position 0.
    explicit BufferReader(const QByteArray &bytes) : m_bytes(bytes), m_buffer(&m_bytes)
    {
        m_buffer.open(QIODevice::ReadOnly);
        reader = std::make_unique<PvQmrReader>(&m_buffer);
    }
    qint64 pos() const { return m_buffer.pos(); }
    std::unique_ptr<PvQmrReader> reader;

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
};

// A directory of one record type, then the records, as the reader sees them after the header.
QByteArray directoryAndRecords(const QList<B::Field> &fields, const QByteArray &records)
{
    // Layout of a record type: 16-bit type id, 16-bit field count, then for each field a
    // length-prefixed name and a 32-bit size. The id 500 is what currentTypeId() has to return
    // once a record with index 0 is entered.
    QByteArray out = B::u16(500) + B::u16(quint16(fields.size()));
    for (const B::Field &field : fields)
        out += B::varint(quint64(field.name.size())) + field.name + B::i32(field.size);
    return out + records;
}

// A record names its type by its position in the directory, counted from 0, not by the type id.
// The data length comes before the data, which lets a reader skip the record without knowing its
// fields.
QByteArray record(int typeIndex, const QByteArray &data)
{
    return B::varint(quint64(typeIndex)) + B::varint(quint64(data.size())) + data;
}

// A file of one page holding what the caller adds before the end of its item list.
PvQmrBuilder onePage()
{
    // The item list is left open on purpose: callers add their records and then call end()
    // themselves. Leaving out end() is itself one of the damaged cases.
    PvQmrBuilder builder;
    builder.header(1);
    builder.page("Blatt");
    return builder;
}

} // namespace

// Qt Test runs the private slots as tests and pairs each slot with the one of the same name plus
// "_data", which fills its table. Because Q_OBJECT stands in a source file, the generated moc file
// has to be included at the end.
class TestQmrReader : public QObject
{
    Q_OBJECT

private slots:
    void varint_data();
    void varint();
    void fieldNames_data();
    void fieldNames();
    void fieldLookup();
    void variableAndStringFields();
    void pages_data();
    void pages();
    void damagedFiles_data();
    void damagedFiles();
    void fileDispatch();
};

void TestQmrReader::varint_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<bool>("error");
    // 254 is the largest value held in one byte, since 0xff is the marker for the longer forms.
    QTest::newRow("one byte") << QByteArray("\xfe", 1) << 254u << false;
    // After the marker comes a little-endian 16-bit word. With its top bit clear it is the value
    // itself, here ff 7f = 0x7fff.
    QTest::newRow("short form") << QByteArray("\xff\xff\x7f", 3) << 0x7fffu << false;
    // A set top bit means that the word is the high half and a second word follows. 01 80 is
    // 0x8001, which leaves 1 without the top bit; 05 00 is 5; so the value is 1 * 65536 + 5 =
    // 65541.
    QTest::newRow("long form") << QByteArray("\xff\x01\x80\x05\x00", 5) << 65541u << false;
    QTest::newRow("largest") << QByteArray("\xff\xff\xff\xff\xff", 5) << 0x7fffffffu << false;
    // Input that ends inside a number gives 0 together with the error flag, never the part read so
    // far.
    QTest::newRow("cut after the marker") << QByteArray("\xff\x01", 2) << 0u << true;
    QTest::newRow("cut in the low half") << QByteArray("\xff\x01\x80\x05", 4) << 0u << true;
    QTest::newRow("nothing") << QByteArray() << 0u << true;
}

void TestQmrReader::varint()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, value);
    QFETCH(bool, error);
    BufferReader buffer(bytes);
    QCOMPARE(buffer.reader->readVarint(), value);
    QCOMPARE(buffer.reader->hasError(), error);
}

void TestQmrReader::fieldNames_data()
{
    QTest::addColumn<QByteArray>("declared");
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("found");
    QTest::newRow("case ignored") << QByteArray("PgCnt") << QByteArray("pgcnt") << true << 2;
    // Only the first 14 bytes of a declared name are kept. The 15-byte name is therefore found by
    // its first 14 bytes, while asking for all 15 in the next row finds nothing.
    QTest::newRow("15 bytes, 14 compared") << QByteArray("ABCDEFGHIJKLMNO") << QByteArray("abcdefghijklmn") << true << 2;
    QTest::newRow("15 bytes, 15th not kept") << QByteArray("ABCDEFGHIJKLMNO") << QByteArray("ABCDEFGHIJKLMNO") << true << 0;
    // A name of 16 bytes makes the directory itself invalid, so the lookup is never reached and
    // the last column is not used.
    QTest::newRow("16 bytes") << QByteArray("ABCDEFGHIJKLMNOP") << QByteArray("ABCDEFGHIJKLMNOP") << false << 0;
}

void TestQmrReader::fieldNames()
{
    QFETCH(QByteArray, declared);
    QFETCH(QByteArray, asked);
    QFETCH(bool, valid);
    QFETCH(int, found);
    BufferReader buffer(directoryAndRecords({{declared, 2}}, record(0, QByteArray("\x07\x00", 2))));
    PvQmrReader &reader = *buffer.reader;
    reader.readDirectory(1);
    QCOMPARE(!reader.hasError(), valid);
    // After a failed directory there is no record type to read a record with, so the test stops
    // here.
    if (!valid)
        return;
    reader.readRecordHeader();
    quint8 value[2] = {0, 0};
    QCOMPARE(reader.readField(asked.constData(), value, 2), found);
    // The data bytes are 07 00. On a miss the target must keep the zero it was set to.
    QCOMPARE(int(value[0]), found ? 7 : 0);
}

void TestQmrReader::fieldLookup()
{
    // Three fields declared in order A, B, C; the next record follows.
    const QByteArray records = record(0, "\x01\x02\x03") + record(0, "\x04\x05\x06");
    BufferReader buffer(directoryAndRecords({{"A", 1}, {"B", 1}, {"C", 1}}, records));
    PvQmrReader &reader = *buffer.reader;
    reader.readDirectory(1);
    reader.readRecordHeader();
    QCOMPARE(reader.directory().currentTypeId(), 500);
    quint8 v = 0;
    QCOMPARE(reader.readField("C", &v, 1), 1);
    QCOMPARE(v, quint8(3));
    // The first field again: the record is read from its start.
    QCOMPARE(reader.readField("A", &v, 1), 1);
    QCOMPARE(v, quint8(1));
    // A name the record lacks: 0, and the next record is where it was.
    v = 0;
    QCOMPARE(reader.readField("D", &v, 1), 0);
    QCOMPARE(v, quint8(0));
    QVERIFY(!reader.hasError());
    // Moves to the end of the current record whichever fields were read before. Without it the
    // next header would be read from the data of the first record.
    reader.skipRecord();
    reader.readRecordHeader();
    QCOMPARE(reader.readField("B", &v, 1), 1);
    QCOMPARE(v, quint8(5));

    // A type index beyond the directory has no type.
    BufferReader beyond(directoryAndRecords({{"A", 1}}, record(1, "\x01")));
    beyond.reader->readDirectory(1);
    beyond.reader->readRecordHeader();
    QCOMPARE(beyond.reader->directory().currentTypeId(), int(PvQmrDirectory::NoType));
    QCOMPARE(beyond.reader->readField("A", &v, 1), 0);
}

void TestQmrReader::variableAndStringFields()
{
    // A variable field of 3 bytes is stored as its size and the bytes.
    BufferReader variable(directoryAndRecords({{"V", B::Variable}, {"W", 1}}, record(0, "\x03xyz\x09")));
    PvQmrReader &reader = *variable.reader;
    reader.readDirectory(1);
    reader.readRecordHeader();
    // Zero-filled so that the three bytes read are followed by a terminator, which the QByteArray
    // comparison below needs.
    char text[8] = {};
    QCOMPARE(reader.readField("V", text, 8), 3);
    QCOMPARE(QByteArray(text), QByteArray("xyz"));
    quint8 w = 0;
    // W has no fixed offset: it is found only by stepping over the stored size of V and its three
    // bytes.
    QCOMPARE(reader.readField("W", &w, 1), 1);
    QCOMPARE(w, quint8(9));

    // A string of 300 bytes read with room for 256 keeps 255 of them.
    const QByteArray long300(300, 'a');
    BufferReader string(directoryAndRecords({{"S", B::Variable}}, record(0, B::varint(300) + long300)));
    string.reader->readDirectory(1);
    string.reader->readRecordHeader();
    char kept[256];
    // The result is the stored size, 300, not the number of bytes kept. The array is not
    // initialised, so the length of 255 checked next also shows that readStringField wrote the
    // terminator itself.
    QCOMPARE(string.reader->readStringField("S", kept, 256), 300);
    QCOMPARE(qstrlen(kept), 255u);
}

// Orientation and format are the numbers in the file, the two paper columns those of the page
// settings, and they do not agree: file format 0 becomes paper size 8. In these rows only
// orientation 1 gives portrait; both 0 and 2 give landscape.
void TestQmrReader::pages_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("paperSize");
    QTest::addColumn<int>("paperOrientation");
    QTest::newRow("A3 portrait") << 1 << 0 << 8 << 0;
    QTest::newRow("format 1 is A4, 0 landscape") << 0 << 1 << 0 << 1;
    QTest::newRow("A5") << 2 << 2 << 9 << 1;
    QTest::newRow("B5") << 1 << 3 << 1 << 0;
    QTest::newRow("unknown format is A4") << 1 << 200 << 0 << 0;
}

void TestQmrReader::pages()
{
    QFETCH(int, orientation);
    QFETCH(int, format);
    QFETCH(int, paperSize);
    QFETCH(int, paperOrientation);
    PvQmrBuilder builder;
    builder.header(2);
    // The literal is split because "b" and "e" are hex digits and would otherwise be taken into
    // the \x9c escape. The two escaped bytes are the UTF-8 form of the umlaut expected below.
    builder.page("Anlage \xc3\x9c" "bersicht", orientation, format);
    builder.end();
    // A record outside any item list must be passed over, so that the second page is still found.
    builder.add(107, {{"XX", "between pages"}});
    builder.page();
    builder.end();
    QBuffer buffer;
    buffer.setData(builder.bytes());
    PvDocument document;
    // The buffer is handed over unopened, so opening it is left to loadFromBuffer.
    QVERIFY2(document.loadFromBuffer(&buffer), qPrintable(document.errorString()));
    QCOMPARE(document.count(), 2);
    const PvPage *page = document.pageAt(0);
    QCOMPARE(page->name(), QStringLiteral("Anlage Übersicht"));
    QCOMPARE(page->settings().paperSize, paperSize);
    QCOMPARE(page->settings().paperOrientation, paperOrientation);
    const QSizeF mm = PvPaperSizes::size(paperSize);
    // Page settings count four units to the millimetre, so a long side of 297 mm becomes 1188.
    // Comparing the longer sides first keeps this check free of the orientation, which is tested
    // separately.
    const double longSide = qMax(mm.width(), mm.height()) * 4.0;
    QCOMPARE(qMax(page->settings().paperWidth, page->settings().paperHeight), longSide);
    QCOMPARE(page->settings().paperWidth > page->settings().paperHeight, paperOrientation == 1);
    // An empty name gets the default name; the page starts as a copy of the one before.
    QVERIFY(!document.pageAt(1)->name().isEmpty());
    QVERIFY(document.pageAt(1)->name() != page->name());
    const PvPageSettings &second = document.pageAt(1)->settings();
    // The scene must have been sized for the second page too, not only its settings filled in.
    QVERIFY(document.pageAt(1)->sceneRect().contains(QRectF(0, 0, second.paperWidth, second.paperHeight)));
}

void TestQmrReader::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Applies one change to an otherwise valid page, so that each row fails for a single reason.
    // The change has to close the item list unless the missing end is the point.
    auto file = [](const std::function<void(PvQmrBuilder &)> &change) {
        PvQmrBuilder builder = onePage();
        change(builder);
        return builder.bytes();
    };
    const auto endPage = [](PvQmrBuilder &b) { b.end(); };

    QTest::newRow("version 255") << file([&](PvQmrBuilder &b) { b.version = 255; endPage(b); });
    QTest::newRow("two record types") << file([&](PvQmrBuilder &b) { b.typeCount = 2; endPage(b); });
    QTest::newRow("cut in the header") << file(endPage).left(131);
    QTest::newRow("cut in the directory") << file(endPage).left(200);
    QByteArray farDirectory = file(endPage);
    // Overwrites the 16-bit directory position at offset 128 with 65535, far past the end of this
    // short file.
    farDirectory.replace(128, 2, PvQmrBuilder::u16(0xffff));
    QTest::newRow("directory beyond the end") << farDirectory;
    QTest::newRow("513 fields") << file([](PvQmrBuilder &b) {
        QList<PvQmrBuilder::Field> fields;
        for (int i = 0; i < 513; ++i)
            fields.append({"F", 1});
        b.addType(108, fields);
        b.end();
    });
    QTest::newRow("negative field size") << file([](PvQmrBuilder &b) {
        b.addType(108, {{"F", -1}});
        b.end();
    });
    QTest::newRow("field name of 16 bytes") << file([](PvQmrBuilder &b) {
        b.addType(108, {{"ABCDEFGHIJKLMNOP", 1}});
        b.end();
    });
    // The rows built by a lambda called on the spot cannot start from onePage(), because their
    // fault lies in the header or the page sequence.
    QTest::newRow("first record not a header") << [] {
        PvQmrBuilder b;
        b.page();
        b.end();
        return b.bytes();
    }();
    QTest::newRow("no pages announced") << [] {
        PvQmrBuilder b;
        b.header(0);
        return b.bytes();
    }();
    QTest::newRow("513 pages announced") << [] {
        PvQmrBuilder b;
        b.header(513);
        b.page();
        b.end();
        return b.bytes();
    }();
    QTest::newRow("no page record") << [] {
        PvQmrBuilder b;
        b.header(1);
        b.add(107);
        return b.bytes();
    }();
    QTest::newRow("fewer pages than announced") << [] {
        PvQmrBuilder b;
        b.header(2);
        b.page();
        b.end();
        return b.bytes();
    }();
    QTest::newRow("item list without end") << file([](PvQmrBuilder &) {});
    QTest::newRow("unknown type index in an item list") << file([](PvQmrBuilder &b) {
        // Depends on 109 having the highest index in the builder's directory. A type added behind
        // it would make this index valid and the row pointless.
        b.addRaw(quint64(b.indexOf(109) + 1), "x");
        b.end();
    });
    QTest::newRow("record longer than the file") << file([](PvQmrBuilder &b) {
        b.append(PvQmrBuilder::varint(quint64(b.indexOf(107))) + PvQmrBuilder::varint(1000) + "abc");
    });
    QTest::newRow("record length at the 31-bit limit") << file([](PvQmrBuilder &b) {
        // Added to any position above 0, this length leaves the signed 32-bit range, so an end
        // computed that way would wrap to a negative value and seem to lie within the file.
        b.append(PvQmrBuilder::varint(quint64(b.indexOf(107))) + PvQmrBuilder::varint(0x7fffffff));
    });
    // The page declares a name and two bytes; these records hold less.
    auto pageRecord = [](const QByteArray &data) {
        PvQmrBuilder b;
        b.header(1);
        b.addRaw(quint64(b.indexOf(2)), data);
        b.end();
        return b.bytes();
    };
    // The empty name takes one byte and leaves a single byte for the two fixed fields.
    QTest::newRow("fixed field past its record") << pageRecord(PvQmrBuilder::varint(0) + "\x01");
    QTest::newRow("variable field past its record") << pageRecord(PvQmrBuilder::varint(0x7fffffff) + "abc");
}

void TestQmrReader::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    PvDocument document;
    QVERIFY(!document.loadFromBuffer(&buffer));
    // The same text is expected for every kind of damage, so the message does not tell the cases
    // apart.
    QCOMPARE(document.errorString(), QStringLiteral("Invalid QMR - File"));
    // A failed load must not leave pages or items that were read before the damage was met.
    QCOMPARE(document.count(), 1);
    QCOMPARE(document.pageAt(0)->itemCount(), 0);
}

void TestQmrReader::fileDispatch()
{
    QTemporaryDir dir;
    PvQmrBuilder builder = onePage();
    builder.end();
    // QVERIFY returns without a value on failure, so the lambda has to return void. The file is
    // closed when the lambda ends, which puts the bytes on disk before openFile reads them.
    auto put = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // The upper-case suffix checks that the file type is recognised whatever the case of its name.
    put(QStringLiteral("alt.QMR"), builder.bytes());
    PvDocument document;
    QVERIFY2(document.openFile(dir.filePath(QStringLiteral("alt.QMR")), true), qPrintable(document.errorString()));
    QCOMPARE(document.count(), 1);
    QCOMPARE(document.pageAt(0)->name(), QStringLiteral("Blatt"));
    QCOMPARE(document.fileName(), dir.filePath(QStringLiteral("alt.QMR")));
    QVERIFY(!document.isModified());

    QByteArray wrongMagic = builder.bytes();
    // With the magic broken the file is still reported as an invalid QMR file, so the choice of
    // reader cannot rest on the magic being intact. Through openFile the message comes wrapped in
    // markup, hence the search for a part of it.
    wrongMagic[3] = 'X';
    put(QStringLiteral("bad.qmr"), wrongMagic);
    PvDocument bad;
    QVERIFY(!bad.openFile(dir.filePath(QStringLiteral("bad.qmr")), false));
    QVERIFY2(bad.errorString().contains(QStringLiteral("<b>Invalid QMR - File.</b>")), qPrintable(bad.errorString()));
    QCOMPARE(bad.count(), 1);
}

PV_TEST_MAIN(TestQmrReader)
#include "tst_qmrreader.moc"
