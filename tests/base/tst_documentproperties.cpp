/*
 * Tests the document properties record and the text forms of its custom properties. The record
 * tests cover the defaults, what makes a record count as non-empty, and copying. The text tests
 * turn type names, yes/no values, numbers and dates into text and back, partly under several
 * default locales. That default is state of the whole process, so the tests that change it put it
 * back before they compare anything.
 */
#include "PvTest.h"

#include "DocumentProperties.h"

#include <functional>

using Change = std::function<void(DocumentProperties &)>;
// Lets a std::function be a test data column, so a row can carry the change to apply as a lambda.
Q_DECLARE_METATYPE(Change)

class TestDocumentProperties : public QObject
{
    Q_OBJECT
private slots:
    void defaultNames();
    void anyChangeMakesTheRecordNonEmpty_data();
    void anyChangeMakesTheRecordNonEmpty();
    void typeFromName_data();
    void typeFromName();
    void typeName();
    void copyTakesTheFileInformation();
    void yesNoValue_data();
    void yesNoValue();
    void numberValue_data();
    void numberValue();
    void initialValuesReadBack();
    void initialDateReadsBackInAnyLocale_data();
    void initialDateReadsBackInAnyLocale();
};

void TestDocumentProperties::defaultNames()
{
    const DocumentProperties record;
    // Maps a property name to its type code, as in typeFromName: 1 for text, 5 for date with time.
    const QMap<QString, int> names = record.customNames();
    QCOMPARE(names.size(), 16);
    QCOMPARE(names, record.defaultCustomProperties());
    // Without a translation the German names stay, umlauts included.
    QCOMPARE(names.value(QStringLiteral("Eigentümer")), 1);
    QCOMPARE(names.value(QStringLiteral("Geprüft von")), 1);
    QCOMPARE(names.value(QStringLiteral("Geprüft am")), 5);
    QCOMPARE(names.value(QStringLiteral("Erstellt am")), 5);
    int dateTimes = 0;
    // The comparison adds 1 or 0, which counts the entries of the date-time type. The two expected
    // are "Geprüft am" and "Erstellt am".
    for (int type : names)
        dateTimes += type == DateTimePropertyType;
    QCOMPARE(dateTimes, 2);
    // QMap keeps its keys sorted, so the first and last key show that no default name falls
    // outside this span.
    QCOMPARE(names.firstKey(), QStringLiteral("Abteilung"));
    QCOMPARE(names.lastKey(), QStringLiteral("Zweck"));
    // The record counts as empty although it holds 16 names: the unchanged defaults are not
    // content.
    QVERIFY(record.isEmpty());
    QCOMPARE(record.fileSize(), 0);
    QCOMPARE(record.version(), 0);
    QVERIFY(record.creationDate().isNull());
}

// Each row makes one change to a fresh record, so a property that isEmpty forgets to look at fails
// under its own row name.
void TestDocumentProperties::anyChangeMakesTheRecordNonEmpty_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("title") << Change([](DocumentProperties &r) { r.setTitle(QStringLiteral("x")); });
    QTest::newRow("keywords") << Change([](DocumentProperties &r) { r.setKeywords(QStringLiteral("x")); });
    QTest::newRow("author") << Change([](DocumentProperties &r) { r.setAuthor(QStringLiteral("x")); });
    QTest::newRow("initials") << Change([](DocumentProperties &r) { r.setInitials(QStringLiteral("x")); });
    QTest::newRow("address") << Change([](DocumentProperties &r) { r.setAddress(QStringLiteral("x")); });
    QTest::newRow("e-mail") << Change([](DocumentProperties &r) { r.setEMail(QStringLiteral("x")); });
    QTest::newRow("company") << Change([](DocumentProperties &r) { r.setCompany(QStringLiteral("x")); });
    QTest::newRow("comment") << Change([](DocumentProperties &r) { r.setComment(QStringLiteral("x")); });
    // Even a default-constructed property counts: having an entry in the list is enough, whatever
    // it contains.
    QTest::newRow("custom property") << Change([](DocumentProperties &r) {
        r.setCustomProperties({CustomProperty()});
    });
    // Fewer names than the defaults are a change too, although nothing was added. "Kunde" has to
    // be a default name, or the removal would do nothing.
    QTest::newRow("default name removed") << Change([](DocumentProperties &r) {
        QMap<QString, int> names = r.customNames();
        names.remove(QStringLiteral("Kunde"));
        r.setCustomNames(names);
    });
    // The map keeps its 16 keys here and only a type differs, so comparing the size or the names
    // alone would miss the change.
    QTest::newRow("default name retyped") << Change([](DocumentProperties &r) {
        QMap<QString, int> names = r.customNames();
        names[QStringLiteral("Kunde")] = NumberPropertyType;
        r.setCustomNames(names);
    });
}

void TestDocumentProperties::anyChangeMakesTheRecordNonEmpty()
{
    QFETCH(Change, change);
    DocumentProperties record;
    change(record);
    QVERIFY(!record.isEmpty());
}

// German and English names give the same code, in capitals or small letters. The text is not
// trimmed, so "Zahl " is unknown, and unknown or empty text gives 0.
void TestDocumentProperties::typeFromName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("Text") << "Text" << 1;
    QTest::newRow("all capitals") << "TEXT" << 1;
    QTest::newRow("Zahl") << "Zahl" << 2;
    QTest::newRow("Number small letters") << "number" << 2;
    QTest::newRow("Ja/Nein") << "Ja/Nein" << 3;
    QTest::newRow("Yes/No capitals") << "YES/NO" << 3;
    QTest::newRow("Datum") << "datum" << 4;
    QTest::newRow("Date") << "Date" << 4;
    QTest::newRow("Termin") << "TERMIN" << 5;
    QTest::newRow("Date time") << "date time" << 5;
    QTest::newRow("trailing blank") << "Zahl " << 0;
    QTest::newRow("other word") << "Uhrzeit" << 0;
}

void TestDocumentProperties::typeFromName()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QCOMPARE(CustomProperty::typeFromName(text), type);
}

void TestDocumentProperties::typeName()
{
    // 0 and 6 lie just outside the valid codes 1 to 5 and give an empty name instead of failing.
    QCOMPARE(CustomProperty::typeName(0), QString());
    QCOMPARE(CustomProperty::typeName(6), QString());
    const QStringList names = {QStringLiteral("Text"), QStringLiteral("Zahl"), QStringLiteral("Ja/Nein"),
                               QStringLiteral("Datum"), QStringLiteral("Termin")};
    // Codes start at 1 and the list at 0, hence code - 1. The second check makes sure that each
    // written name is read back as the code it came from.
    for (int code = 1; code <= 5; ++code) {
        QCOMPARE(CustomProperty::typeName(code), names.at(code - 1));
        QCOMPARE(CustomProperty::typeFromName(CustomProperty::typeName(code)), code);
    }
}

void TestDocumentProperties::copyTakesTheFileInformation()
{
    DocumentProperties record;
    record.setTitle(QStringLiteral("Plan"));
    record.setFileName(QStringLiteral("plan.plv"));
    record.setDirectory(QStringLiteral("/daten"));
    record.setFileSize(1234);
    record.setChangedDate(QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
    // A negative version must survive the copy as it is.
    record.setVersion(-1);
    record.setStatistic(QStringLiteral("<b>3</b> Seiten"));

    // Declared first and assigned afterwards so that the assignment operator runs; written as one
    // statement, this would call the copy constructor, which is checked separately at the end.
    DocumentProperties copy;
    copy = record;
    QCOMPARE(copy.title(), QStringLiteral("Plan"));
    QCOMPARE(copy.fileName(), QStringLiteral("plan.plv"));
    QCOMPARE(copy.directory(), QStringLiteral("/daten"));
    QCOMPARE(copy.fileSize(), 1234);
    QCOMPARE(copy.changedDate(), record.changedDate());
    QCOMPARE(copy.version(), -1);
    QCOMPARE(copy.statistic(), record.statistic());
    const DocumentProperties constructed(record);
    QCOMPARE(constructed.fileSize(), 1234);
}

// Only "ja" and "yes" count as yes, in capitals or small letters. Other text means no, including
// "ja " with its trailing blank, so unreadable input falls back to no.
void TestDocumentProperties::yesNoValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Ja") << "Ja" << true;
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("Nein") << "Nein" << false;
    QTest::newRow("trailing blank") << "ja " << false;
    QTest::newRow("empty") << "" << false;
}

void TestDocumentProperties::yesNoValue()
{
    QFETCH(QString, text);
    QFETCH(bool, yes);
    QCOMPARE(CustomProperty::yesFromText(text), yes);
}

void TestDocumentProperties::numberValue_data()
{
    // The number field writes German numbers on every system; an English or C default locale
    // once read "1,50" back as 150 or 0.
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    // German writes a decimal comma, the other two a decimal point. To US English the comma in
    // "1,50" separates thousands, so a reader that follows the default locale fails in some rows.
    const QLocale systems[] = {QLocale(QLocale::German, QLocale::Germany), QLocale::c(),
                               QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale &system : systems) {
        // The locale name goes in front of the row name, so the three passes give distinct rows
        // and a failure names its locale.
        const QByteArray name = system.name().toLatin1();
        QTest::newRow(name + " decimal comma") << system << "1,50" << 1.5;
        QTest::newRow(name + " negative") << system << "-1000000,00" << -1000000.0;
        QTest::newRow(name + " not a number") << system << "viel" << 0.0;
        QTest::newRow(name + " empty") << system << "" << 0.0;
        // Qt's own number parsing takes "inf" for infinity; here it must count as no number and
        // give 0.
        QTest::newRow(name + " infinite") << system << "inf" << 0.0;
    }
}

void TestDocumentProperties::numberValue()
{
    QFETCH(QLocale, system);
    QFETCH(QString, text);
    QFETCH(double, number);
    // A default-constructed QLocale takes the current default, so this saves the old setting.
    const QLocale previous;
    QLocale::setDefault(system);
    const double read = CustomProperty::numberFromText(text);
    const QString zero = CustomProperty::initialValue(NumberPropertyType);
    // Restored before the comparisons, because a failing QCOMPARE returns from the function at
    // once and would leave the changed locale to the tests that follow.
    QLocale::setDefault(previous);
    QCOMPARE(read, number);
    QCOMPARE(zero, QStringLiteral("0,00"));
}

void TestDocumentProperties::initialValuesReadBack()
{
    QCOMPARE(CustomProperty::initialValue(TextPropertyType), QString());
    QCOMPARE(CustomProperty::initialValue(NoPropertyType), QString());
    QCOMPARE(CustomProperty::initialValue(YesNoPropertyType), QStringLiteral("Nein"));
    // The starting text must also read back as no, so an untouched yes/no property keeps its
    // meaning.
    QVERIFY(!CustomProperty::yesFromText(CustomProperty::initialValue(YesNoPropertyType)));
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString zero = CustomProperty::initialValue(NumberPropertyType);
    QLocale::setDefault(previous);
    QCOMPARE(zero, QStringLiteral("0,00"));
    QCOMPARE(CustomProperty::dateFromText(CustomProperty::initialValue(DatePropertyType)),
             QDate::currentDate());
    // Only validity is checked here; initialDateReadsBackInAnyLocale compares the time itself.
    QVERIFY(CustomProperty::dateTimeFromText(CustomProperty::initialValue(DateTimePropertyType)).isValid());
    // A word that is no date gives an invalid QDate, not a substitute such as today.
    QVERIFY(!CustomProperty::dateFromText(QStringLiteral("gestern")).isValid());
}

void TestDocumentProperties::initialDateReadsBackInAnyLocale_data()
{
    // The rows differ in the order of day and month and in the number of year digits, the two
    // things a reader of short dates can get wrong.
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("German, two-digit year") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("English, month first") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("C") << QLocale::c();
}

void TestDocumentProperties::initialDateReadsBackInAnyLocale()
{
    // Fault guarded: the initial date was written in the system's format and read in the
    // program's, so once the program set a locale of its own it no longer read back; and a
    // two-digit year read back as 19xx.
    QFETCH(QLocale, locale);
    const QLocale previous;
    QLocale::setDefault(locale);
    const QDate today = QDate::currentDate();
    const QDate date = CustomProperty::dateFromText(CustomProperty::initialValue(DatePropertyType));
    const QDateTime now = QDateTime::currentDateTime();
    // Written and read while the row's locale is the default, so both directions have to agree on
    // the same format.
    const QDateTime dateTime = CustomProperty::dateTimeFromText(CustomProperty::initialValue(DateTimePropertyType));
    // The opposite case to today's date: where the year is written as 90 it must become 1990,
    // while the current year must not fall back into the last century. Adding a fixed century
    // would break one of the two.
    const QDate longAgo = CustomProperty::dateFromText(QLocale().toString(QDate(1990, 5, 17), QLocale::ShortFormat));
    // Put back before the checks, since a failing one leaves the function.
    QLocale::setDefault(previous);

    QCOMPARE(date, today);
    QVERIFY(dateTime.isValid());
    // The short form holds minutes at most.
    QVERIFY2(qAbs(dateTime.secsTo(now)) < 120, qPrintable(dateTime.toString(Qt::ISODate)));
    QCOMPARE(longAgo, QDate(1990, 5, 17));
}

PV_TEST_MAIN(TestDocumentProperties)
#include "tst_documentproperties.moc"
