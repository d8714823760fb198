/*
 * Checks how a PvDocumentProperties record turns into a "properties" element and back. Tests fill
 * a record through its setters and compare the exact bytes from written(), or wrap XML with
 * inRoot() and pass it to readInto(), where an empty error text means success. Since the bytes are
 * compared literally, a change in attribute or element order fails here even if the reader would
 * still accept it. Every test builds its own records, so nothing carries over between tests.
 */
#include "PvTest.h"

#include "PvDocumentProperties.h"
#include "PvXmlFixture.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"
#include "PvXmlStreamWriter.h"

#include <QBuffer>
#include <QFile>

namespace {

QByteArray written(const PvDocumentProperties &record)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) { record.write(writer); });
}

// Reads every "properties" child of the root of data into record; the reader's error text.
QString readInto(PvDocumentProperties &record, const QByteArray &data)
{
    return PvXmlFixture::readRootChildren(data, PvXmlKeywords::Properties, [&](PvXmlStreamReader &reader) { record.read(reader); });
}

// The element is pasted in unescaped, so it has to be well-formed XML already. An empty one leaves
// a root without children.
QByteArray inRoot(const QByteArray &element)
{
    return "<plen-vo version=\"2.0\">" + element + "</plen-vo>";
}

CustomProperty customProperty(const QString &name, int type, const QString &value)
{
    CustomProperty p;
    p.name = name;
    p.type = type;
    p.value = value;
    return p;
}

} // namespace

class TestDocumentPropertiesXml : public QObject
{
    Q_OBJECT
private slots:
    void defaultRecordWritesNothing();
    void titleOnly();
    void customPropertyBringsAllDefinedNames();
    void changedNamesAreWrittenWithoutProperties();
    void roundTrip();
    void readingTheCorpus();
    void missingElementsKeepTheirValues();
};

void TestDocumentPropertiesXml::defaultRecordWritesNothing()
{
    PvDocumentProperties record;
    QVERIFY(record.isEmpty());
    // A fresh record already holds the default names. The writer treats names equal to this set as
    // nothing to save, which is why the output below is empty.
    QCOMPARE(record.customNames(), record.defaultCustomProperties());
    QCOMPARE(written(record), QByteArray());
}

void TestDocumentPropertiesXml::titleOnly()
{
    PvDocumentProperties record;
    record.setTitle(QStringLiteral("Kühlwasser"));
    // The default names stay out because no custom property is set. The comparison is byte by
    // byte, so the ü in the narrow literal must have the same encoding as the written XML.
    QCOMPARE(written(record), QByteArray("<properties><title s=\"Kühlwasser\"/></properties>"));
}

void TestDocumentPropertiesXml::customPropertyBringsAllDefinedNames()
{
    PvDocumentProperties record;
    // One property is enough to bring out the whole name table, although the names still equal the
    // defaults.
    record.setCustomProperties({customProperty(QStringLiteral("Kunde"), 1, QStringLiteral("Stadtwerke"))});
    const QByteArray xml = written(record);
    QVERIFY(xml.startsWith("<properties><customProperties>"
                           "<customProperty name=\"Kunde\" type=\"1\" value=\"Stadtwerke\"/>"
                           "</customProperties><customNames>"));

    // The expected tail comes from the record's own defaults, so only their number and the order
    // of a few names are fixed by hand. Keys are not escaped here; a default name with a markup
    // character would need that to match the writer.
    QByteArray names;
    const QMap<QString, int> defaults = record.defaultCustomProperties();
    QCOMPARE(defaults.size(), 16);
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        names += "<customName name=\"" + it.key().toUtf8() + "\" type=\"" + QByteArray::number(it.value()) + "\"/>";
    QVERIFY(xml.endsWith(names + "</customNames></properties>"));
    // Ascending name order: QMap order.
    QVERIFY(xml.indexOf("\"Abteilung\"") < xml.indexOf("\"Bearbeiter\""));
    // The quotes belong to the search text, so only a whole attribute value matches, not a longer
    // name containing it.
    QVERIFY(xml.indexOf("\"Zweck\"") > xml.indexOf("\"Url\""));
}

void TestDocumentPropertiesXml::changedNamesAreWrittenWithoutProperties()
{
    PvDocumentProperties record;
    QMap<QString, int> names;
    names.insert(QStringLiteral("Druckstufe"), 2);
    // The nameless entry goes in but is absent from the expected XML: a definition without a name
    // is dropped.
    names.insert(QString(), 1);
    record.setCustomNames(names);
    QCOMPARE(written(record), QByteArray("<properties><customNames>"
                                         "<customName name=\"Druckstufe\" type=\"2\"/>"
                                         "</customNames></properties>"));
}

void TestDocumentPropertiesXml::roundTrip()
{
    PvDocumentProperties record;
    record.setTitle(QStringLiteral("Fließbild"));
    record.setKeywords(QStringLiteral("Kühlung; Pumpe"));
    record.setAuthor(QStringLiteral("M. Muster"));
    record.setInitials(QStringLiteral("MM"));
    // An XML parser turns a raw line break in an attribute into a space, so this value survives
    // only if the writer emits the break as a character reference.
    record.setAddress(QStringLiteral("Werkstraße 1\n12345 Ort"));
    record.setEMail(QStringLiteral("m@example.org"));
    // Markup characters in the value test escaping on the way out and unescaping on the way in.
    record.setCompany(QStringLiteral("Anlagenbau <&> GmbH"));
    record.setComment(QStringLiteral("Zwei\nZeilen"));
    // Unlike a nameless definition, a nameless property with type 0 and no value must come back,
    // and in the same position.
    record.setCustomProperties({customProperty(QStringLiteral("Projekt"), 1, QStringLiteral("KW-12")),
                                customProperty(QStringLiteral("Zahl"), 2, QStringLiteral("1,50")),
                                customProperty(QString(), 0, QString())});
    // One default is added to and one removed. If reading merged into the defaults instead of
    // replacing them, "Url" would reappear in the record read.
    QMap<QString, int> names = record.defaultCustomProperties();
    names.insert(QStringLiteral("Druckstufe"), 2);
    names.remove(QStringLiteral("Url"));
    record.setCustomNames(names);

    PvDocumentProperties read;
    QCOMPARE(readInto(read, inRoot(written(record))), QString());
    QCOMPARE(read.title(), record.title());
    QCOMPARE(read.keywords(), record.keywords());
    QCOMPARE(read.author(), record.author());
    QCOMPARE(read.initials(), record.initials());
    QCOMPARE(read.address(), record.address());
    QCOMPARE(read.eMail(), record.eMail());
    QCOMPARE(read.company(), record.company());
    QCOMPARE(read.comment(), record.comment());
    QCOMPARE(read.customProperties(), record.customProperties());
    QCOMPARE(read.customNames(), record.customNames());
}

void TestDocumentPropertiesXml::readingTheCorpus()
{
    QFile file(QStringLiteral(PV_TEST_DATA_DIR "/xml/properties.plv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    PvDocumentProperties record;
    QCOMPARE(readInto(record, file.readAll()), QString());
    QCOMPARE(record.title(), QStringLiteral("Fließbild Kühlwasser"));
    QCOMPARE(record.eMail(), QStringLiteral("a.b@example.org"));
    // Attributes by name in any order, a missing type reads as text, a nameless entry is kept.
    QCOMPARE(record.customProperties(),
             QList<CustomProperty>({customProperty(QStringLiteral("Projekt"), 1, QStringLiteral("KW-12")),
                                    customProperty(QStringLiteral("Geprüft am"), 5, QStringLiteral("31.12.2024 08:00")),
                                    customProperty(QStringLiteral("Druckstufe"), 1, QStringLiteral("PN 16")),
                                    customProperty(QString(), 2, QStringLiteral("1,50"))}));
    // No empty name, no type 0, the later of two equal names wins; the defaults are replaced.
    QMap<QString, int> names;
    names.insert(QStringLiteral("Projekt"), 1);
    names.insert(QStringLiteral("Druckstufe"), 2);
    names.insert(QStringLiteral("Geprüft am"), 5);
    QCOMPARE(record.customNames(), names);
}

void TestDocumentPropertiesXml::missingElementsKeepTheirValues()
{
    PvDocumentProperties record;
    // Set before reading and absent from the XML, so reading must not reset the record first.
    record.setAuthor(QStringLiteral("vorher"));
    QCOMPARE(readInto(record, inRoot("<properties><title s=\"T\"/></properties>")), QString());
    QCOMPARE(record.title(), QStringLiteral("T"));
    QCOMPARE(record.author(), QStringLiteral("vorher"));
    QCOMPARE(record.customNames(), record.defaultCustomProperties());

    // The type is not a number, and the failed conversion surfaces as the reader's error text.
    QCOMPARE(readInto(record, inRoot("<properties><customNames><customName name=\"N\" type=\"x\"/>"
                                     "</customNames></properties>")),
             QStringLiteral("Fehler beim Konvertieren in eine Ganzzahl!"));
}

// The Q_OBJECT class is defined in a .cpp file, so its moc code has to be included after it for
// the test to link.
PV_TEST_MAIN(TestDocumentPropertiesXml)
#include "tst_documentpropertiesxml.moc"
