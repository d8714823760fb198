/*
 * Feeds small XML documents to PvXmlStreamReader and checks the values it returns, the error it
 * keeps and where it stops. Input puts the bytes behind a text-mode buffer. A test first calls
 * readHeader, which judges the root and sets the global text settings, then readNextToken to reach
 * a child, and only then reads that child's attributes or text. Reading calls do not throw: they
 * return a fallback value and leave the error in the reader, where a later one replaces an earlier
 * one. The tests therefore compare errorString after the calls.
 */
#include "PvTest.h"

#include "PvTextSettings.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

namespace {

QByteArray corpus(const QString &name)
{
    QFile file(QStringLiteral(PV_TEST_DATA_DIR "/xml/") + name);
    // Aborts the whole run, because an empty result would pass for a document without a root,
    // which has an expected error of its own.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test file %s", qPrintable(name));
    return file.readAll();
}

// Holds the data and device a reader needs for its whole life.
class Input
{
public:
    explicit Input(const QByteArray &data, const QString &fileName = QString())
        : m_data(data)
    {
        // The data has to be set before the buffer is opened, since QBuffer ignores setData while
        // it is open.
        m_buffer.setData(m_data);
        // Text mode turns "\r\n" into "\n" while reading, so line ends in the test files do not
        // depend on how they were saved.
        m_buffer.open(QIODevice::ReadOnly | QIODevice::Text);
        reader = std::make_unique<PvXmlStreamReader>(&m_buffer, fileName);
    }
    // A fragment whose first child is the given element, the reader standing on it.
    static std::unique_ptr<Input> onElement(const QByteArray &element)
    {
        // The reader keeps using the buffer inside the fixture, so the fixture lives on the heap
        // and only its pointer is handed on.
        auto input = std::make_unique<Input>("<plen-vo version=\"2.0\">" + element + "</plen-vo>");
        // The header must be read first; the next token is then the wrapped element. Reading the
        // header also changes the global text settings.
        if (!input->reader->readHeader(false) || !input->reader->readNextToken())
            qFatal("fixture element does not parse");
        return input;
    }

    std::unique_ptr<PvXmlStreamReader> reader;

private:
    QByteArray m_data;
    QBuffer m_buffer;
};

} // namespace

class TestXmlReader : public QObject
{
    Q_OBJECT
private slots:
    void header_data();
    void header();
    void errorCarriesItsPosition();
    void headerSetsTextSettings_data();
    void headerSetsTextSettings();
    void unknownSubtreesAndAttributesAreSkipped();
    void requiredElements();
    void cdataText();
    void cdataWrittenBackIsRejoined();
    void namedAttributes_data();
    void namedAttributes();
    void indexBeyondTheAttributes_data();
    void indexBeyondTheAttributes();
    void recoveryKeepsMissingValues();
    void coordinatesAreBounded_data();
    void coordinatesAreBounded();
    void singularItemTransform_data();
    void singularItemTransform();
    void oversizedMarkupIsRefused_data();
    void oversizedMarkupIsRefused();
};

void TestXmlReader::header_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("creatorVersion");
    QTest::addColumn<QString>("error");

    // Both the older root name and the older version number are accepted, and version and
    // creatorVersion alike report 2.0.
    QTest::newRow("root without hyphen, version 1.0 read as 2.0")
        << "root_plenvo_v1.plv" << true << "2.0" << "2.0" << "";
    QTest::newRow("creator version kept") << "creator_version.plv" << true << "2.0" << "2.0.0" << "";
    // The root in this file also carries creater-version 3.1, yet creatorVersion reports 3.0, the
    // refused version itself.
    QTest::newRow("newer version refused")
        << "newer_version.plv" << false << "3.0" << "3.0" 
        << "Die Datei wurde mit einer neueren Version (3.0) von Plenvo gespeichert!";
    // A missing version is handled like one that is too new, with empty brackets in the message.
    QTest::newRow("missing version refused")
        << "missing_version.plv" << false << "" << ""
        << "Die Datei wurde mit einer neueren Version () von Plenvo gespeichert!";
    QTest::newRow("foreign root") << "foreign_root.plv" << false << "" << "" << "Kein Plenvo Format!";
    QTest::newRow("root in other case") << "root_wrong_case.plv" << false << "" << "" << "Kein Plenvo Format!";
    // The empty file name tells header() to use a bare XML declaration instead of a test file.
    QTest::newRow("no element at all") << "" << false << "" << "" << "Kein Plenvo Format!";
}

void TestXmlReader::header()
{
    QFETCH(QString, file);
    QFETCH(bool, accepted);
    QFETCH(QString, version);
    QFETCH(QString, creatorVersion);
    QFETCH(QString, error);

    Input input(file.isEmpty() ? QByteArray("<?xml version=\"1.0\"?>") : corpus(file), file);
    PvXmlStreamReader &reader = *input.reader;
    QCOMPARE(reader.fileName(), file);
    QCOMPARE(reader.readHeader(true), accepted);
    // errorString is the bare text; errorMessage adds the line and column.
    QCOMPARE(reader.errorString(), error);
    QCOMPARE(reader.version(), version);
    QCOMPARE(reader.creatorVersion(), creatorVersion);
    if (!accepted) {
        // A refused file yields nothing more.
        QVERIFY(!reader.readNextToken());
        return;
    }
    // An accepted header leaves the reader just inside the root, so the first step reaches the
    // first child.
    QVERIFY(reader.readNextToken());
    QCOMPARE(reader.token(), int(PvXmlKeywords::Document));
}

void TestXmlReader::errorCarriesItsPosition()
{
    Input input(corpus(QStringLiteral("newer_version.plv")));
    QVERIFY(!input.reader->readHeader(true));
    // Has to match the third line of the test file character for character, since its length is
    // the expected column: 45, just behind the closing bracket. The version is judged once the
    // whole start tag has been read.
    const QString root = QStringLiteral("<plen-vo version=\"3.0\" creater-version=\"3.1\">");
    QCOMPARE(input.reader->errorMessage(),
             QStringLiteral("Die Datei wurde mit einer neueren Version (3.0) von Plenvo gespeichert!\n"
                            "Zeile 3, Spalte %1").arg(root.size()));
}

void TestXmlReader::headerSetsTextSettings_data()
{
    QTest::addColumn<bool>("wholeDocument");
    QTest::addColumn<double>("left");
    QTest::addColumn<QString>("unit");
    QTest::newRow("document") << true << 0.0 << "pt";
    QTest::newRow("fragment") << false << 2.0 << "px";
}

// The same file is read both ways, so the flag alone makes the difference between the two rows.
void TestXmlReader::headerSetsTextSettings()
{
    QFETCH(bool, wholeDocument);
    QFETCH(double, left);
    QFETCH(QString, unit);
    // None of these values is expected afterwards, which proves that the header sets all three
    // settings and does not just leave them alone.
    Pv::textMarginLeft = 17;
    Pv::textMarginTop = 5;
    Pv::textFontSizeUnit = QStringLiteral("mm");

    Input input(corpus(QStringLiteral("fragment.plv")));
    QVERIFY(input.reader->readHeader(wholeDocument));
    QCOMPARE(Pv::textMarginLeft, left);
    QCOMPARE(Pv::textMarginTop, 0.0);
    QCOMPARE(Pv::textFontSizeUnit, unit);
}

void TestXmlReader::unknownSubtreesAndAttributesAreSkipped()
{
    Input input(corpus(QStringLiteral("unknown_subtree.plv")));
    PvXmlStreamReader &reader = *input.reader;
    QVERIFY(reader.readHeader(true));

    QList<int> tokens;
    // Start values that the file does not contain, so the comparisons below show that they were
    // really overwritten.
    int version = -1;
    QString templateName = QStringLiteral("unchanged");
    QString recoveryName;
    QDateTime recoveryTime;
    while (reader.readNextToken()) {
        // An unknown element is still returned, with token 0, so that the loop can decide what to
        // do with it.
        tokens << reader.token();
        switch (reader.token()) {
        case PvXmlKeywords::Document: reader.readDocumentElement(version, templateName); break;
        case PvXmlKeywords::Recovery: reader.readRecovery(recoveryName, recoveryTime); break;
        // Passes over the element with everything inside it. Without this the next call would step
        // into the unknown element and return its children as if they belonged to the root.
        default: reader.skipCurrentElement(); break;
        }
    }
    // readNextToken returns false at the end of the root as well as after an error, so the end of
    // the loop alone does not prove success.
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // The "document" inside the unknown element was never seen; "Document" is not a keyword.
    QCOMPARE(tokens, QList<int>({0, PvXmlKeywords::Document, 0, PvXmlKeywords::Recovery}));
    QCOMPARE(version, 7);
    QCOMPARE(templateName, QStringLiteral("Fliessbild"));
    QCOMPARE(recoveryName, QStringLiteral("C:/Zeichnungen/Anlage 1.plv"));
    QCOMPARE(recoveryTime, QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)));
}

void TestXmlReader::requiredElements()
{
    Input input(corpus(QStringLiteral("fragment.plv")));
    PvXmlStreamReader &reader = *input.reader;
    QVERIFY(reader.readHeader(false));
    // Steps to the next element and demands this very token, unlike readNextToken, which accepts
    // whatever comes.
    QVERIFY(reader.readStartElement(PvXmlKeywords::SelectionPos));
    QCOMPARE(reader.readPoint(), QPointF(40, 80));
    // Another element follows here, so the call returns false and raises the format error.
    QVERIFY(!reader.readStartElement(PvXmlKeywords::Items));
    QCOMPARE(reader.errorString(), QStringLiteral("Kein Plenvo Version 2.0 Format!"));

    // Also when nothing follows at all.
    auto empty = Input::onElement("<selectionPos x=\"0\" y=\"0\"/>");
    // After this only the end tag of the root is left, which must give the same error as a wrong
    // element.
    empty->reader->skipCurrentElement();
    QVERIFY(!empty->reader->readStartElement(PvXmlKeywords::Items));
    QCOMPARE(empty->reader->errorString(), QStringLiteral("Kein Plenvo Version 2.0 Format!"));
}

void TestXmlReader::cdataText()
{
    Input input(corpus(QStringLiteral("text_data.plv")));
    PvXmlStreamReader &reader = *input.reader;
    QVERIFY(reader.readHeader(true));
    QStringList texts;
    while (reader.readNextToken()) {
        QCOMPARE(reader.token(), int(PvXmlKeywords::Data));
        texts << reader.readText();
        // Skipping is only right while the reader is still inside the element. Called on its end
        // tag, it would run on through the following siblings to the end of the root, and their
        // texts would be lost.
        if (!reader.isEndElement())
            reader.skipCurrentElement();
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // A CDATA section cannot contain "]]>", so the first text has to come from more than one
    // section, joined by readText. The other two elements give empty texts.
    QCOMPARE(texts, QStringList({QStringLiteral("<p>Pumpe ]]> P1</p>"), QString(), QString()}));
}

void TestXmlReader::cdataWrittenBackIsRejoined()
{
    // Contains the CDATA end mark, which the writer has to split over two sections, along with a
    // line break and an umlaut that must survive the round trip.
    const QString html = QStringLiteral("<p>a ]]> b</p>\n<p>Öl</p>");
    QBuffer buffer;
    // Text mode may write the line break as "\r\n"; Input reads in text mode too and turns it
    // back.
    buffer.open(QIODevice::ReadWrite | QIODevice::Text);
    {
        PvXmlStreamWriter writer(&buffer);
        writer.writeHeader();
        writer.writeStartElement(PvXmlKeywords::Data);
        writer.writeCDATA(html);
        writer.writeEndElement();
        // Closes the root, which writeHeader opened; the call before it closed the data element.
        writer.writeEndElement();
        writer.writeEndDocument();
    }
    auto input = std::make_unique<Input>(buffer.data());
    QVERIFY(input->reader->readHeader(false));
    QVERIFY(input->reader->readNextToken());
    QCOMPARE(input->reader->readText(), html);
    // readText goes on to the end tag, as it cannot know before then whether another section
    // follows.
    QVERIFY(input->reader->isEndElement());
}

void TestXmlReader::namedAttributes_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<QString>("error");

    const QString intError = QStringLiteral("Fehler beim Konvertieren in eine Ganzzahl!");
    const QString floatError = QStringLiteral("Fehler beim Konvertieren in eine Gleitkommazahl!");
    QTest::newRow("all missing") << QByteArray("<layers/>") << true << 0 << "default" << -1.0 << "";
    // An attribute that is present but empty counts as missing, so the defaults apply and no
    // conversion is tried.
    QTest::newRow("all empty") << QByteArray("<layers visible=\"\" current=\"\" name=\"\" minValue=\"\"/>")
                               << true << 0 << "default" << -1.0 << "";
    QTest::newRow("all given in any order")
        << QByteArray("<layers minValue=\"0.5\" name=\"Rohr\" current=\"3\" visible=\"0\"/>")
        << false << 3 << "Rohr" << 0.5 << "";
    // Only the exact text "0" hides. Neither this nor the word in the next row is an error; both
    // count as visible.
    QTest::newRow("visible other than 0") << QByteArray("<layers visible=\"00\"/>") << true << 0 << "default"
                                          << -1.0 << "";
    QTest::newRow("visible as word") << QByteArray("<layers visible=\"false\"/>") << true << 0 << "default"
                                     << -1.0 << "";
    QTest::newRow("current not a number") << QByteArray("<layers current=\"x\"/>") << true << 0 << "default"
                                          << -1.0 << intError;
    QTest::newRow("minimum not finite") << QByteArray("<layers minValue=\"nan\"/>") << true << 0 << "default"
                                        << 0.0 << floatError;
}

void TestXmlReader::namedAttributes()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, visible);
    QFETCH(int, current);
    QFETCH(QString, name);
    QFETCH(double, minValue);
    QFETCH(QString, error);

    auto input = Input::onElement(xml);
    PvXmlStreamReader &reader = *input->reader;
    QCOMPARE(reader.visibleAttribute(), visible);
    QCOMPARE(reader.currentAttribute(), current);
    // Asks with ProductName although Name has the same spelling, because looking up "name" gives
    // ProductName, the later of the two.
    QCOMPARE(reader.namedAttributeString(PvXmlKeywords::ProductName, QStringLiteral("default")), name);
    QCOMPARE(reader.namedAttributeDouble(PvXmlKeywords::MinValue, -1.0), minValue);
    QCOMPARE(reader.errorString(), error);
}

void TestXmlReader::indexBeyondTheAttributes_data()
{
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("error");
    const QString indexError = QStringLiteral("Index außerhalb des zulässigen Bereiches!");
    QTest::newRow("value") << "value" << indexError;
    QTest::newRow("string") << "string" << indexError;
    // The failed conversion of the empty value is raised last and wins.
    QTest::newRow("int") << "int" << "Fehler beim Konvertieren in eine Ganzzahl!";
    QTest::newRow("bool") << "bool" << "Fehler beim Konvertieren in eine Ganzzahl!";
    QTest::newRow("double") << "double" << "Fehler beim Konvertieren in eine Gleitkommazahl!";
    QTest::newRow("length") << "length" << "Fehler beim Konvertieren in eine Gleitkommazahl!";
    QTest::newRow("colour") << "color" << "Fehler beim Konvertieren in einen Farbwert!";
}

void TestXmlReader::indexBeyondTheAttributes()
{
    QFETCH(QString, accessor);
    QFETCH(QString, error);
    auto input = Input::onElement("<pos x=\"1\" y=\"2\"/>");
    PvXmlStreamReader &reader = *input->reader;
    // Index 1 is the last valid one for two attributes, which makes the 2 used below the first one
    // beyond.
    QCOMPARE(reader.attributeString(1), QStringLiteral("2"));
    // Ensures that the error compared at the end comes from the one call below.
    QVERIFY(!reader.hasError());
    // An accessor name that matches no branch calls nothing and then fails at the last comparison,
    // since each row expects an error.
    if (accessor == QLatin1String("value"))
        QVERIFY(reader.attributeValue(2).isEmpty());
    else if (accessor == QLatin1String("string"))
        QCOMPARE(reader.attributeString(2), QString());
    else if (accessor == QLatin1String("int"))
        QCOMPARE(reader.attributeInt(2), 0);
    else if (accessor == QLatin1String("bool"))
        QCOMPARE(reader.attributeBool(2), false);
    else if (accessor == QLatin1String("double"))
        QCOMPARE(reader.attributeDouble(2), 0.0);
    else if (accessor == QLatin1String("length"))
        QCOMPARE(reader.attributeLength(2), 0.0);
    else if (accessor == QLatin1String("color"))
        QCOMPARE(reader.attributeColor(2), QColor(2, 0, 0));
    QCOMPARE(reader.errorString(), error);
}

// A missing file name leaves the caller's value alone, while a time that is there but cannot be
// parsed replaces it with an invalid one. Neither counts as an error.
void TestXmlReader::recoveryKeepsMissingValues()
{
    auto input = Input::onElement("<recovery fileTime=\"gestern\"/>");
    QString name = QStringLiteral("kept.plv");
    // Starts as a valid time, so an invalid one afterwards can only come from reading.
    QDateTime time = QDateTime::currentDateTime();
    input->reader->readRecovery(name, time);
    QCOMPARE(name, QStringLiteral("kept.plv"));
    QVERIFY(!time.isValid());
    QVERIFY(!input->reader->hasError());
}

void TestXmlReader::coordinatesAreBounded_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QPointF>("point");
    const double bound = PvXmlStreamReader::maxCoordinate;
    // Lengths in the file are multiplied by 4 to give scene units: 12.5 becomes 50 and -3 becomes
    // -12.
    QTest::newRow("on the paper") << QByteArray("<pos x=\"12.5\" y=\"-3\"/>") << QPointF(50, -12);
    // Multiplied by 4 this is 2.5e14, which is cut to the bound with its sign kept.
    QTest::newRow("far beyond") << QByteArray("<pos x=\"6.25e13\" y=\"-6.25e13\"/>") << QPointF(bound, -bound);
    // 2500000 times 4 is exactly the bound, so the value passes unchanged.
    QTest::newRow("at the bound") << QByteArray("<pos x=\"2500000\" y=\"0\"/>") << QPointF(bound, 0);
}

// Regression: only values that were no number were refused, so a pasted x of 2.5e14 scene units
// overflowed the int arithmetic of snapping and painting.
void TestXmlReader::coordinatesAreBounded()
{
    QFETCH(QByteArray, element);
    QFETCH(QPointF, point);
    auto input = Input::onElement(element);
    QCOMPARE(input->reader->readPoint(), point);
    // A value cut to the bound is not an error, so the element is still read.
    QVERIFY(!input->reader->hasError());

    // Sizes go through the same limit. 1e300 is a finite double and would pass a check for valid
    // numbers alone.
    auto size = Input::onElement("<size width=\"1e300\" height=\"-1e300\"/>");
    const double bound = PvXmlStreamReader::maxCoordinate;
    QCOMPARE(size->reader->readSize(), QSizeF(bound, -bound));
}

void TestXmlReader::singularItemTransform_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("taken");
    // The determinant m11 * m22 - m12 * m21 decides: here it is 0 * 0 - 1 * (-1) = 1, so the
    // transform can be inverted.
    QTest::newRow("a turn") << QByteArray("<transform m11=\"0\" m12=\"1\" m21=\"-1\" m22=\"0\"/>") << true;
    QTest::newRow("all zero") << QByteArray("<transform m11=\"0\" m12=\"0\" m21=\"0\" m22=\"0\"/>") << false;
    // No entry is zero, but 1 * 4 - 2 * 2 = 0: all points fall onto one line. A test for zero
    // entries would miss this.
    QTest::newRow("onto a line") << QByteArray("<transform m11=\"1\" m12=\"2\" m21=\"2\" m22=\"4\"/>") << false;
}

// Regression: an item transform that cannot be inverted was taken, and the item could be neither
// seen nor picked. A fragment with one fails; a document reads the item without it.
void TestXmlReader::singularItemTransform()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, taken);
    for (bool wholeDocument : {false, true}) {
        // Built anew for each mode, because a reader moves forward only and keeps its error.
        Input input("<plen-vo version=\"2.0\">" + element + "</plen-vo>");
        QVERIFY(input.reader->readHeader(wholeDocument));
        QVERIFY(input.reader->readNextToken());
        bool ok = false;
        const QTransform t = input.reader->readItemTransform(&ok);
        QCOMPARE(ok, taken);
        // Holds for a refused transform too: the caller gets a usable one back even if it does not
        // look at ok.
        QVERIFY(t.isInvertible());
        QCOMPARE(input.reader->hasError(), !taken && !wholeDocument);
        if (input.reader->hasError())
            QCOMPARE(input.reader->errorString(), QStringLiteral("Die Transformation eines Elements ist nicht umkehrbar!"));
    }
}

void TestXmlReader::oversizedMarkupIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    // The whole document in UTF-16 with a byte order mark.
    QTest::addColumn<bool>("wide");

    // Builds one element with the attributes a0, a1 and so on. The names differ, so the count
    // alone can be the reason for a refusal.
    const auto attributes = [](int count) {
        QByteArray element = "<rectangle";
        for (int i = 0; i < count; ++i)
            element += " a" + QByteArray::number(i) + "=\"1\"";
        return element + "/>";
    };
    const int most = PvXmlStreamReader::maxAttributes;
    const QString tooMany = QStringLiteral("Ein Element hat mehr als 64 Attribute.\nZeile 2, Spalte 1");
    // Regression: Qt's check for repeated attribute names took 8 s for these 40 000.
    QTest::newRow("40 000 attributes") << attributes(40000) << tooMany << false;
    QTest::newRow("40 000 attributes in UTF-16") << attributes(40000) << tooMany << true;
    // This row and the next enclose the limit: one more than maxAttributes is refused, exactly
    // maxAttributes is read.
    QTest::newRow("one attribute too many") << attributes(most + 1) << tooMany << false;
    QTest::newRow("the most attributes") << attributes(most) << QString() << false;
    // Inside a comment, and in the CDATA section of the next row, the same characters are plain
    // text and must not be counted as attributes.
    QTest::newRow("many attributes in a comment") << "<!--" + attributes(most + 1) + "-->" << QString() << false;
    QTest::newRow("many attributes in CDATA") << "<![CDATA[" + attributes(most + 1) + "]]>" << QString() << false;

    const int longest = int(PvXmlStreamReader::maxAttributeBytes);
    // Uses single quotes while the accepted value below uses double ones, so the length check has
    // to know both.
    QTest::newRow("value too long")
        << "<page name='" + QByteArray(longest + 1, 'N') + "'/>"
        << QStringLiteral("Ein Attributwert ist länger als 4 MB.\nZeile 2, Spalte 1") << false;
    QTest::newRow("longest value") << "<page name=\"" + QByteArray(longest, 'N') + "\"/>" << QString() << false;
    // A comment must not contain two hyphens in a row; the replacement breaks them up and keeps
    // the length.
    QTest::newRow("comment too long") << "<!--" + QByteArray(longest + 1, '-').replace("--", "-x") + "-->"
                                      << QStringLiteral("Eine Anweisung oder ein Kommentar ist länger als 4 MB.\n"
                                                        "Zeile 2, Spalte 1") << false;
    // The data alone is just as long as the limit; the target name and the blank in front of it
    // take the instruction over.
    QTest::newRow("instruction too long") << "<?pi " + QByteArray(longest, 'x') + "?>"
                                          << QStringLiteral("Eine Anweisung oder ein Kommentar ist länger als 4 MB.\n"
                                                            "Zeile 2, Spalte 1") << false;
}

void TestXmlReader::oversizedMarkupIsRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QFETCH(bool, wide);
    QElapsedTimer timer;
    // Started before the document is built, so the measured time includes making it as well as
    // reading it.
    timer.start();
    // The element at the end makes the reader go on past the content under test.
    QByteArray document = "<plen-vo version=\"2.0\">\n " + content + "<next/></plen-vo>";
    if (wide) {
        const QString text = QString::fromUtf8(document);
        // The two bytes are the mark of little-endian UTF-16, which fits utf16() on a
        // little-endian machine. The size is doubled because it counts 16-bit units, not bytes. In
        // this form a zero byte follows each ASCII character, so a search for plain byte patterns
        // would find no markup.
        document = QByteArray("\xff\xfe", 2)
                   + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }
    Input input(document);
    PvXmlStreamReader &reader = *input.reader;
    const bool accepted = reader.readHeader(false);
    // Reads everything up to the end, so an error anywhere in an accepted document shows below.
    // After a refusal the first call returns false and the loop does not run.
    while (reader.readNextToken())
        reader.skipCurrentElement();
    // Checked before the result, as a correct answer that comes too late is a failure as well.
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    if (error.isEmpty()) {
        QVERIFY(accepted);
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorMessage()));
        return;
    }
    // Refused before anything is read: not even the root.
    QVERIFY(!accepted);
    QCOMPARE(reader.errorMessage(), error);
}

PV_TEST_MAIN(TestXmlReader)
#include "tst_xmlreader.moc"
