/*
 * Checks the bytes an XML stream writer puts on a device and the errors it reports when that
 * device runs full. The checks on a memory buffer go through written(), which runs a WriteStep
 * against a fresh writer and hands back the bytes, while writeSample() supplies one fixed document
 * for the layout and error checks. The open mode of the device decides the layout: with
 * QIODevice::Text the elements stand on indented lines, without it they follow each other
 * directly. FailingDevice plays the full disk, so the error checks need no real one.
 */
#include "PvTest.h"

#include "PvXmlKeywords.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QDateTime>
#include <QTemporaryDir>
#include <functional>

using WriteStep = std::function<void(PvXmlStreamWriter &)>;
// QTest::addColumn and QFETCH look the column type up in the meta-type system, so it has to be
// declared before the first use.
Q_DECLARE_METATYPE(WriteStep)

namespace {

// A device whose writes fail after a number of bytes, as a full disk does: with a message, or,
// silent, by taking what still fits and saying nothing, as the last write onto a full disk does.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 capacity, bool silent = false) : m_capacity(capacity), m_silent(silent) {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        // A write that fills the device exactly still passes: with 56 of 60 bytes used, 4 more are
        // taken and 5 are too many.
        if (m_written + length > m_capacity) {
            if (m_silent) {
                // With 56 of 60 bytes used, a write of 10 returns 4. The device then counts as
                // full, so later writes return 0 and not -1, and no error text is set.
                const qint64 taken = m_capacity - m_written;
                m_written = m_capacity;
                return taken;
            }
            // deviceErrorIsReported_data() expects this same text, so change both together.
            // m_written stays as it was, so a later, shorter write that fits is still accepted.
            setErrorString(QStringLiteral("Kein Platz mehr auf dem Gerät"));
            return -1;
        }
        m_written += length;
        return length;
    }

private:
    qint64 m_capacity;
    bool m_silent;
    qint64 m_written = 0;
};

// A small document-like tree: header, two levels of nesting, end.
void writeSample(PvXmlStreamWriter &writer)
{
    // Opens the root element, which stays open until the last writeEndElement() below.
    writer.writeHeader();
    // Complete in itself, so it needs no end call. The four end calls below close layer, layers,
    // page and the root, in that order.
    writer.writeDocumentElement(3, QStringLiteral("A4"));
    writer.writePageStart(QStringLiteral("Anlage"));
    writer.writeStartElement(PvXmlKeywords::Layers);
    writer.writeNamedStartElement(PvXmlKeywords::Layer, QString());
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
}

// Returns the raw bytes the step leaves behind. The mode must allow writing; adding
// QIODevice::Text turns on the line layout. The step need not build a whole document, a lone
// element will do.
QByteArray written(QIODevice::OpenMode mode, const WriteStep &write)
{
    QBuffer buffer;
    buffer.open(mode);
    {
        // The writer has its own scope, so it is gone before the buffer is read and never outlives
        // the device it points to.
        PvXmlStreamWriter writer(&buffer);
        write(writer);
    }
    return buffer.data();
}

} // namespace

class TestXmlWriter : public QObject
{
    Q_OBJECT
private slots:
    void textModeWritesOneElementPerLineWithCrLf();
    void fileInTextModeHasTheHeaderLines();
    void binaryModeHasNoLineBreaks();
    void documentAndNamedElements_data();
    void documentAndNamedElements();
    void deviceErrorIsReported_data();
    void deviceErrorIsReported();
};

void TestXmlWriter::textModeWritesOneElementPerLineWithCrLf()
{
    const QByteArray data = written(QIODevice::WriteOnly | QIODevice::Text, writeSample);
    // One blank of indent per nesting level: layer, three levels below the root, gets three. The
    // last line ends with CR LF too.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!DOCTYPE plen-vo>\r\n"
        "<plen-vo version=\"2.0\" creater-version=\"2.1\">\r\n"
        " <document version=\"3\" template=\"A4\"/>\r\n"
        " <page name=\"Anlage\">\r\n"
        "  <layers>\r\n"
        "   <layer/>\r\n"
        "  </layers>\r\n"
        " </page>\r\n"
        "</plen-vo>\r\n";
    QCOMPARE(data, expected);
}

void TestXmlWriter::fileInTextModeHasTheHeaderLines()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("sample.plv")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    {
        PvXmlStreamWriter writer(&file);
        writeSample(writer);
        // Asked while the writer still exists; an empty string stands for no error.
        QCOMPARE(writer.errorString(), QString());
    }
    file.close();
    // Opened without QIODevice::Text because text mode drops the CR on reading, and the lines
    // checked below must still end with it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Guards the at() calls below, which need the indices 0 to 2.
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.at(0), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r"));
    QCOMPARE(lines.at(1), QByteArray("<!DOCTYPE plen-vo>\r"));
    QCOMPARE(lines.at(2), QByteArray("<plen-vo version=\"2.0\" creater-version=\"2.1\">\r"));
}

// Makes the same calls as the text mode check, so a difference between the two results comes from
// the open mode alone.
void TestXmlWriter::binaryModeHasNoLineBreaks()
{
    // Only the end of the document closes with a line end.
    const QByteArray data = written(QIODevice::WriteOnly, writeSample);
    QCOMPARE(data,
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE plen-vo>"
                        "<plen-vo version=\"2.0\" creater-version=\"2.1\">"
                        "<document version=\"3\" template=\"A4\"/><page name=\"Anlage\"><layers>"
                        "<layer/></layers></page></plen-vo>\n"));
}

// The steps leave out writeHeader(), so the expected text is the bare fragment as binary mode
// gives it.
void TestXmlWriter::documentAndNamedElements_data()
{
    QTest::addColumn<WriteStep>("write");
    QTest::addColumn<QByteArray>("expected");
    // The current time does no harm to the comparison: without a file name the whole element is
    // left out, time included.
    QTest::newRow("recovery without file name writes nothing")
        << WriteStep([](PvXmlStreamWriter &w) {
               w.writeRecovery(QString(), QDateTime::currentDateTime());
           })
        << QByteArray();
    QTest::newRow("recovery with file name and time")
        << WriteStep([](PvXmlStreamWriter &w) {
               // The ampersand is escaped, and the 250 ms are dropped because the time is written
               // in whole seconds.
               w.writeRecovery(QStringLiteral("C:/Zeichnungen/R&I 1.plv"),
                               QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9, 250), Qt::UTC));
           })
        << QByteArray("<recovery fileName=\"C:/Zeichnungen/R&amp;I 1.plv\" "
                      "fileTime=\"2024-03-07T14:05:09Z\"/>");
    // Fault guarded: the time was written as local time without an offset, so a change of time
    // zone made the copy look stale and it was deleted.
    QTest::newRow("recovery time in UTC whatever zone it was taken in")
        << WriteStep([](PvXmlStreamWriter &w) {
               // 02:30 at an offset of 7200 s, two hours, is 00:30 UTC. The fixed offset keeps the
               // result independent of the time zone of the machine.
               w.writeRecovery(QStringLiteral("Plan.plv"),
                               QDateTime(QDate(2024, 10, 27), QTime(2, 30), Qt::OffsetFromUTC, 7200));
           })
        << QByteArray("<recovery fileName=\"Plan.plv\" fileTime=\"2024-10-27T00:30:00Z\"/>");
    // Fault guarded: Qt copies control characters into CDATA, which no reader takes back, and
    // refuses the whole document for them in attributes.
    QTest::newRow("forbidden characters in an attribute become blanks")
        << WriteStep([](PvXmlStreamWriter &w) {
               // One blank per forbidden character: 0x0B, 0x01 and 0xFFFF give three, the last at
               // the end of the name.
               w.writeNamedStartElement(PvXmlKeywords::Layer, QStringLiteral("P-101") + QChar(0x0B) + "Zu"
                                                                  + QChar(0x01) + "lauf" + QChar(0xFFFF));
               w.writeEndElement();
           })
        << QByteArray("<layer name=\"P-101 Zu lauf \"/>");
    QTest::newRow("forbidden characters in CDATA become blanks, tabs and pairs stay")
        << WriteStep([](PvXmlStreamWriter &w) {
               // A surrogate is replaced only where it stands alone. 0xD800 before the d becomes a
               // blank, while the pair for U+1F600 comes out as its four UTF-8 bytes. The two
               // blanks at the end are 0xDC00 and 0x1F.
               w.writeCDATA(QStringLiteral("a") + QChar(0x0B) + "b\tc" + QChar(0xD800) + "d"
                            + QString::fromUcs4(U"\U0001F600") + QChar(0xDC00) + QChar(0x1F));
           })
        << QByteArray("<![CDATA[a b\tc d\xf0\x9f\x98\x80  ]]>");
    QTest::newRow("forbidden characters in a string element become blanks")
        << WriteStep([](PvXmlStreamWriter &w) {
               w.writeStringElement(PvXmlKeywords::Title, QStringLiteral("Becken") + QChar(0x0C) + "1", true);
           })
        << QByteArray("<title s=\"Becken 1\"/>");
    QTest::newRow("document with empty template keeps the attribute")
        << WriteStep([](PvXmlStreamWriter &w) {
               w.writeDocumentElement(0, QString());
           })
        << QByteArray("<document version=\"0\" template=\"\"/>");
    QTest::newRow("named element without name")
        << WriteStep([](PvXmlStreamWriter &w) {
               w.writeNamedStartElement(PvXmlKeywords::Layer, QString());
               w.writeEndElement();
           })
        << QByteArray("<layer/>");
    QTest::newRow("page with default name")
        << WriteStep([](PvXmlStreamWriter &w) {
               w.writePageStart(QString());
               w.writeEndElement();
           })
        << QByteArray("<page/>");
    QTest::newRow("named element under the second name id")
        << WriteStep([](PvXmlStreamWriter &w) {
               w.writeStartElement(PvXmlKeywords::Category);
               // An attribute has to follow the start call directly, before content or the end
               // call. ProductName comes out as name, the same attribute that
               // writeNamedStartElement() writes.
               w.writeStringAttribute(PvXmlKeywords::ProductName, QStringLiteral("Ventil"));
               w.writeEndElement();
           })
        << QByteArray("<category name=\"Ventil\"/>");
}

void TestXmlWriter::documentAndNamedElements()
{
    QFETCH(WriteStep, write);
    QFETCH(QByteArray, expected);
    QCOMPARE(written(QIODevice::WriteOnly, write), expected);
}

// Crosses the open mode with the way the device fails. A message from the device is passed on; a
// short write without one gets the text about the incomplete file.
void TestXmlWriter::deviceErrorIsReported_data()
{
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("message");
    const QString device = QStringLiteral("Kein Platz mehr auf dem Gerät");
    // Fault guarded: a write that stopped short without a message was reported as "Unknown error".
    const QString incomplete =
        QStringLiteral("Die Datei wurde nicht vollständig geschrieben; möglicherweise ist der Datenträger voll.");
    QTest::newRow("binary") << false << false << device;
    QTest::newRow("text mode") << true << false << device;
    QTest::newRow("binary, short write") << false << true << incomplete;
    QTest::newRow("text mode, short write") << true << true << incomplete;
}

void TestXmlWriter::deviceErrorIsReported()
{
    QFETCH(bool, textMode);
    QFETCH(bool, silent);
    // The XML declaration has 38 bytes and the DOCTYPE 18, together 56, or 60 with CR LF after
    // each. In both modes the root element no longer fits.
    FailingDevice device(60, silent);
    device.open(textMode ? QIODevice::WriteOnly | QIODevice::Text : QIODevice::WriteOnly);
    PvXmlStreamWriter writer(&device);
    writeSample(writer);
    // Checked while the writer is alive: the error has to be known after writeEndDocument(), not
    // just on destruction.
    QVERIFY(writer.hasError());
    QTEST(writer.errorString(), "message");

    // The same device class with 1048576 bytes of room takes the whole sample, so the failures
    // above come from the capacity and not from the class.
    FailingDevice roomy(1 << 20);
    roomy.open(QIODevice::WriteOnly);
    PvXmlStreamWriter fine(&roomy);
    writeSample(fine);
    QCOMPARE(fine.errorString(), QString());
}

PV_TEST_MAIN(TestXmlWriter)
#include "tst_xmlwriter.moc"
