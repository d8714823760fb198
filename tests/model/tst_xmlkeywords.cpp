/*
 * Checks the table between keyword ids and their XML spellings in both directions: name() gives
 * the spelling of an id, token() the id of a spelling, or 0 when there is none. Sampled rows,
 * fixed totals and a round trip over all ids catch a spelling that has drifted away from its id.
 * The two directions are not exact inverses, because one spelling belongs to two ids.
 */
#include "PvTest.h"

#include "PvXmlKeywords.h"

class TestXmlKeywords : public QObject
{
    Q_OBJECT
private slots:
    void spellings_data();
    void spellings();
    void everySpellingFindsItsId();
    void lookupIsExact_data();
    void lookupIsExact();
    void lookupTakesAReferenceIntoALongerText();
};

void TestXmlKeywords::spellings_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("spelling");
    QTest::newRow("undef") << 0 << "undef";
    QTest::newRow("mm") << int(PvXmlKeywords::Mm) << "mm";
    QTest::newRow("lower-case bkcolor") << int(PvXmlKeywords::BkColor) << "bkcolor";
    QTest::newRow("version") << int(PvXmlKeywords::Version) << "version";
    QTest::newRow("childs") << int(PvXmlKeywords::Childs) << "childs";
    QTest::newRow("first name") << int(PvXmlKeywords::Name) << "name";
    QTest::newRow("paperOrientation") << int(PvXmlKeywords::PaperOrientation) << "paperOrientation";
    QTest::newRow("textFontSizeUnit") << int(PvXmlKeywords::TextFontSizeUnit) << "textFontSizeUnit";
    QTest::newRow("eMail") << int(PvXmlKeywords::EMail) << "eMail";
    QTest::newRow("entireLeft") << int(PvXmlKeywords::EntireLeft) << "entireLeft";
    // The spelling does not follow from the constant's name, so it can only be checked as literal
    // text.
    QTest::newRow("property range") << int(PvXmlKeywords::PropertyRange) << "specification";
    QTest::newRow("category") << int(PvXmlKeywords::Category) << "category";
    QTest::newRow("last name") << int(PvXmlKeywords::ProductName) << "name";
}

void TestXmlKeywords::spellings()
{
    QFETCH(int, id);
    QFETCH(QString, spelling);
    QCOMPARE(Pv::xmlKeywords.name(id), spelling);
}

void TestXmlKeywords::everySpellingFindsItsId()
{
    // Ids run from 0 to 166. Both numbers are fixed here on purpose of comparison, so a new
    // keyword means changing them too.
    QCOMPARE(Pv::xmlKeywords.count(), 167);
    QCOMPARE(int(PvXmlKeywords::ProductName), 166);
    for (int id = 0; id < PvXmlKeywords::Count; ++id) {
        // "name" stands twice; the later entry wins the lookup.
        const int expected = id == PvXmlKeywords::Name ? int(PvXmlKeywords::ProductName) : id;
        QCOMPARE(Pv::xmlKeywords.token(Pv::xmlKeywords.name(id)), expected);
    }
}

void TestXmlKeywords::lookupIsExact_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<int>("token");
    QTest::newRow("name") << "name" << int(PvXmlKeywords::ProductName);
    // The result 0 stands for this entry as well as for an unknown spelling; a caller cannot tell
    // the two apart.
    QTest::newRow("undef itself") << "undef" << 0;
    QTest::newRow("not in the table") << "creater-version" << 0;
    // The root's name is no keyword, so a reader cannot recognise the root by its token.
    QTest::newRow("root") << "plen-vo" << 0;
    QTest::newRow("capital initial") << "Name" << 0;
    QTest::newRow("all capitals") << "EMAIL" << 0;
    QTest::newRow("camel case of bkcolor") << "bkColor" << 0;
    QTest::newRow("trailing blank") << "page " << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestXmlKeywords::lookupIsExact()
{
    QFETCH(QString, spelling);
    QFETCH(int, token);
    QCOMPARE(Pv::xmlKeywords.token(spelling), token);
}

void TestXmlKeywords::lookupTakesAReferenceIntoALongerText()
{
    // The reader hands out references into its own buffer, never whole strings.
    const QString buffer = QStringLiteral("<guideLines><guideLine x=\"1\"/>");
    // Position 1 with 10 characters covers guideLines, position 13 with 9 covers guideLine. A
    // QStringRef has no terminator, so the lookup must stop at its length and not run on into the
    // bracket or the blank.
    QCOMPARE(Pv::xmlKeywords.token(buffer.midRef(1, 10)), int(PvXmlKeywords::GuideLines));
    QCOMPARE(Pv::xmlKeywords.token(buffer.midRef(13, 9)), int(PvXmlKeywords::GuideLine));
    // These five characters are "guide", the start of two keywords, and a mere prefix must not
    // match.
    QCOMPARE(Pv::xmlKeywords.token(buffer.midRef(13, 5)), 0);
}

PV_TEST_MAIN(TestXmlKeywords)
#include "tst_xmlkeywords.moc"
