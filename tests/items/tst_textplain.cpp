/*
 * Checks that a text item made in bulk by PvItemText::fromPlainText equals one made as a live text
 * and then stored, down to its box and its written bytes. The tests build both from the same
 * string and PvFont, the reference through fullWay, and compare them. Fixed strings are compared
 * in depth, with painting and a second round of showing and storing. Random strings from fixed
 * seeds make many texts of one font in a row, because later texts may reuse what earlier ones set
 * up, so the order of creation is part of what is tested. The last test changes the application's
 * font for a moment and puts it back.
 */
#include "PvTest.h"

#include "PvFont.h"
#include "PvItemText.h"
#include "PvTextFixture.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextDocument>

#include <memory>

namespace {

using PvTest::paintedText;
using PvTest::textFont;
using PvTest::writtenItem;

// The way importers made their texts before: a live text, then stored.
std::unique_ptr<PvItemText> fullWay(const QString &plain, const PvFont &font)
{
    // The unique_ptr takes the new item at once, so the caller owns the reference and has nothing
    // to delete.
    std::unique_ptr<PvItemText> text(PvItemText::livePlainText(plain, font));
    text->updateFontFromDocument();
    return text;
}

// A text made in bulk against the same text made the full way: no control, the same box to the
// last bit, the same saved bytes.
void checkAgainstTheFullWay(const QString &plain, const PvFont &font)
{
    const std::unique_ptr<PvItemText> expected = fullWay(plain, font);
    const std::unique_ptr<PvItemText> cheap(PvItemText::fromPlainText(plain, font));
    // No control may be left on the item, whichever way fromPlainText took for this string.
    QVERIFY(!cheap->textControl());
    // Plain == on purpose: QCOMPARE lets doubles differ slightly, while these sizes must agree
    // exactly. The 17 significant digits in the message are enough to tell two different doubles
    // apart.
    QVERIFY2(cheap->width() == expected->width() && cheap->height() == expected->height(),
             qPrintable(QStringLiteral("\"%1\": %2 x %3, the full way %4 x %5")
                            .arg(plain)
                            .arg(cheap->width(), 0, 'g', 17)
                            .arg(cheap->height(), 0, 'g', 17)
                            .arg(expected->width(), 0, 'g', 17)
                            .arg(expected->height(), 0, 'g', 17)));
    QCOMPARE(writtenItem(*cheap), writtenItem(*expected));
}


} // namespace

// Lets a PvFont travel through the test tables as a QVariant, for addColumn and QFETCH. The macro
// has to stand at global scope, hence after the anonymous namespace.
Q_DECLARE_METATYPE(PvFont)

class TestTextPlain : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order of their declaration. A slot ending in _data is
    // no test of its own but fills the table for the slot named before the suffix.
    void sameAsTheFullWay_data();
    void sameAsTheFullWay();
    void equalTextsShareTheirLayout();
    void manyTextsOfOneFont_data();
    void manyTextsOfOneFont();
    void manyLabelsOfOneFont_data();
    void manyLabelsOfOneFont();
    void applicationFontCounts();
};

void TestTextPlain::sameAsTheFullWay_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<PvFont>("font");
    const PvFont small = textFont(3.3333f, QColor(255, 0, 0), 0);
    const PvFont large = textFont(26.7f, QColor(0, 0, 255), 1, 1);
    const PvFont other = textFont(13.333333f, Qt::black, 0, 0, QStringLiteral("DejaVu Serif"));
    PvFont centred = textFont(20.0f, QColor(0, 128, 0), 0);
    // The number 4 equals Qt::AlignHCenter, which manyTextsOfOneFont_data assigns to the same
    // field by name.
    centred.hAlign = 4;
    centred.vAlign = 0x20;
    centred.underline = 1;
    centred.stretch = 75;
    // Quotes, an apostrophe, angle brackets, an ampersand and letters outside ASCII in a family
    // name: wherever the name is put into markup or a style without escaping, the two ways can
    // come out different.
    PvFont unusual = textFont(16.0f, QColor(10, 20, 30), 0, 0, QStringLiteral("Fam'ly \"<&>\" æø"));
    unusual.background = QColor(255, 255, 0);
    // Simple texts take the cheap way, the others the full one: both must give the same item.
    QTest::newRow("label") << QStringLiteral("P-101 Kreiselpumpe") << small;
    // Besides the characters that markup has to escape, this holds ]]>, the sequence that ends a
    // CDATA section in XML.
    QTest::newRow("markup characters") << QStringLiteral("a<b & \"c\" 'd' ]]> x") << small;
    QTest::newRow("umlauts and signs") << QStringLiteral("Größe Ø 50 °C ± µ Ω Δ") << large;
    QTest::newRow("soft hyphen and signs") << QStringLiteral("Kreisel\u00ADpumpe m\u00B2 2\u00D73 \u00BD \u0192") << small;
    QTest::newRow("blanks") << QStringLiteral("  two  blanks  ") << small;
    QTest::newRow("tab") << QStringLiteral("tab\there") << other;
    QTest::newRow("one character") << QStringLiteral("x") << large;
    QTest::newRow("marker characters") << QStringLiteral("æ ø æ") << large;
    QTest::newRow("lines") << QStringLiteral("one two\nthreex") << small;
    QTest::newRow("three lines") << QStringLiteral("a\n<b>\n& c") << large;
    QTest::newRow("centred") << QStringLiteral("DN 50\nPN 16") << centred;
    QTest::newRow("unusual family") << QStringLiteral("Fam & x\ny") << unusual;
    QTest::newRow("empty line") << QStringLiteral("one\n\ntwo") << small;
    // The line feed leaves an empty last line: "one\n" is the lines "one" and "". The row before
    // has its empty line in the middle.
    QTest::newRow("line feed at the end") << QStringLiteral("one\n") << small;
    QTest::newRow("carriage return") << QStringLiteral("one\r\ntwo") << small;
    QTest::newRow("no-break space") << QStringLiteral("50\u00A0mm") << small;
    // Hebrew letters followed by digits, which run left to right inside right-to-left text, so the
    // order of the characters is not their order on screen.
    QTest::newRow("right to left") << QStringLiteral("\u05D0\u05D1 12") << small;
    QTest::newRow("far east") << QStringLiteral("\u6CF5 P-1") << small;
    // The tags are characters to be shown. If just one of the two ways took the string for HTML,
    // the items would differ here.
    QTest::newRow("looks like HTML") << QStringLiteral("<html><body><b>x</b></body></html>") << small;
}

void TestTextPlain::sameAsTheFullWay()
{
    QFETCH(QString, plain);
    QFETCH(PvFont, font);
    // Twice: the first text of a font sets up what the next ones share.
    for (int round = 0; round < 2; ++round) {
        // Rows share fonts too, so in a full run even round 0 of a later row with the small font
        // follows earlier texts of that font.
        const std::unique_ptr<PvItemText> expected = fullWay(plain, font);
        const std::unique_ptr<PvItemText> cheap(PvItemText::fromPlainText(plain, font));
        QVERIFY(!cheap->textControl());
        QCOMPARE(cheap->htmlText(), expected->htmlText());
        QVERIFY(cheap->itemFont() == expected->itemFont());
        QCOMPARE(cheap->width(), expected->width());
        QCOMPARE(cheap->height(), expected->height());
        QCOMPARE(cheap->referenceHeight(), expected->referenceHeight());
        QCOMPARE(cheap->layoutWidth(), expected->layoutWidth());
        QCOMPARE(cheap->textVAlign(), expected->textVAlign());
        QCOMPARE(cheap->font().pixelSize, expected->font().pixelSize);
        QCOMPARE(writtenItem(*cheap), writtenItem(*expected));
        const QImage image = paintedText(*cheap);
        QCOMPARE(image, paintedText(*expected));
        // Two empty pictures would be equal as well, so the text must have left marks on the
        // white. The blank takes its size and format from the painted picture, since images of
        // different sizes are unequal anyway and the check would prove nothing.
        QImage blank(image.size(), image.format());
        blank.fill(Qt::white);
        QVERIFY(image != blank);
        // Shown and stored again, the cheap text stays the same as well.
        cheap->prepare();
        expected->prepare();
        QCOMPARE(cheap->wholeTextFont().family, expected->wholeTextFont().family);
        cheap->refresh();
        expected->refresh();
        QCOMPARE(writtenItem(*cheap), writtenItem(*expected));
    }
}

void TestTextPlain::equalTextsShareTheirLayout()
{
    const PvFont f = textFont(10.0f, Qt::black, 0);
    // The second text may reuse the layout of the first, but the longer one, which begins with the
    // same four characters, must not be served it.
    const std::unique_ptr<PvItemText> first(PvItemText::fromPlainText(QStringLiteral("V-12"), f));
    const std::unique_ptr<PvItemText> second(PvItemText::fromPlainText(QStringLiteral("V-12"), f));
    const std::unique_ptr<PvItemText> longer(PvItemText::fromPlainText(QStringLiteral("V-12 Absperrventil"), f));
    QCOMPARE(second->width(), first->width());
    // The 14 further characters at font size 10 take far more than the margin of 10, while the
    // height stays that of one line.
    QVERIFY(longer->width() > first->width() + 10.0);
    QCOMPARE(longer->height(), first->height());
    QCOMPARE(writtenItem(*longer), writtenItem(*fullWay(QStringLiteral("V-12 Absperrventil"), f)));
}

void TestTextPlain::manyTextsOfOneFont_data()
{
    QTest::addColumn<PvFont>("font");
    QTest::newRow("small") << textFont(3.3333f, QColor(255, 0, 0), 0);
    QTest::newRow("bold") << textFont(12.8f, Qt::black, 1);
    QTest::newRow("large italic") << textFont(41.0f, QColor(0, 0, 255), 0, 1);
    QTest::newRow("serif") << textFont(17.0f, Qt::black, 0, 0, QStringLiteral("DejaVu Serif"));
    PvFont narrow = textFont(20.0f, QColor(0, 128, 0), 0);
    narrow.stretch = 75;
    narrow.underline = 1;
    QTest::newRow("narrow, underlined") << narrow;
    PvFont centred = textFont(14.0f, Qt::black, 0);
    centred.hAlign = Qt::AlignHCenter;
    QTest::newRow("centred") << centred;
}

// After the first texts of a font, the later ones are measured line by line without a
// document: every one of them must still get the box of the full way.
void TestTextPlain::manyTextsOfOneFont()
{
    QFETCH(PvFont, font);
    // The fixed seed gives the same strings in each run and for each font row, so a failure can be
    // repeated.
    QRandomGenerator random(6527);
    // Holds a tab, a soft hyphen and markup characters. The letters repeated at the end are drawn
    // more often, which makes pairs like AV, fi and To likelier.
    const QString characters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -.,;:!?()/&<>\"'\t\u00C4\u00D6\u00FC\u00DF\u00E9\u03A9\u03B1\u00AD\u00B0~_=+*#%$@WAVfiffTo");
    for (int i = 0; i < 200; ++i) {
        QString plain;
        // A quarter of the texts draw 1 to 3 lines, the others have one, so about one text in six
        // has several lines.
        const int lines = 1 + (random.bounded(4) == 0 ? random.bounded(3) : 0);
        for (int l = 0; l < lines; ++l) {
            if (l > 0)
                plain += QLatin1Char('\n');
            const int length = 1 + random.bounded(30);
            for (int k = 0; k < length; ++k)
                plain += characters.at(random.bounded(characters.size()));
            // The x also keeps a line from ending in a blank; manyLabelsOfOneFont covers that
            // case.
            plain += QLatin1Char('x'); // no empty line
        }
        checkAgainstTheFullWay(plain, font);
        // A failed check in the helper returns from the helper only. Without this test the loop
        // would go on and report further failures for the same row.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestTextPlain::manyLabelsOfOneFont_data()
{
    QTest::addColumn<PvFont>("font");
    QTest::newRow("small") << textFont(2.6666667f, QColor(255, 0, 0), 0);
    QTest::newRow("bold") << textFont(12.8f, Qt::black, 1);
    QTest::newRow("large italic") << textFont(41.0f, QColor(0, 0, 255), 0, 1);
    QTest::newRow("serif") << textFont(17.0f, Qt::black, 0, 0, QStringLiteral("DejaVu Serif"));
    QTest::newRow("own family") << textFont(13.333333f, Qt::black, 0, 0, QStringLiteral("PT Sans"));
    QTest::newRow("fixed pitch") << textFont(10.0f, Qt::black, 0, 0, QStringLiteral("DejaVu Sans Mono"));
    PvFont narrow = textFont(20.0f, QColor(0, 128, 0), 0);
    narrow.stretch = 75;
    narrow.underline = 1;
    QTest::newRow("narrow, underlined") << narrow;
}

// Labels as drawings hold them, made of a few words and numbers, so that the later ones are
// summed from the advances of their characters: ligatures, kerning pairs, signs, blanks at the
// ends and lines of digits only among them. Each must still get the box of the full way.
void TestTextPlain::manyLabelsOfOneFont()
{
    QFETCH(PvFont, font);
    QRandomGenerator random(4711);
    const QStringList words = {QStringLiteral("Pumpe"),     QStringLiteral("Auffangwanne"), QStringLiteral("Filter"),
                               QStringLiteral("Schieber"),  QStringLiteral("Kreiselpumpe"), QStringLiteral("AV"),
                               QStringLiteral("To"),        QStringLiteral("Wärmetauscher"), QStringLiteral("Öl"),
                               QStringLiteral("Ø"),         QStringLiteral("°C"),           QStringLiteral("m³/h"),
                               QStringLiteral("Tav"),       QStringLiteral("Lyf"),          QStringLiteral("Überlauf"),
                               QStringLiteral("(offen)"),   QStringLiteral("\"zu\""),       QStringLiteral("±"),
                               QStringLiteral("Straße"),    QStringLiteral("y'"),           QStringLiteral("Wy.")};
    const QStringList joins = {QStringLiteral(" "), QStringLiteral("-"), QStringLiteral(" / ")};
    for (int i = 0; i < 2500; ++i) {
        QString plain;
        // About one label in six gets a second line.
        const int lines = random.bounded(6) == 0 ? 2 : 1;
        for (int l = 0; l < lines; ++l) {
            if (l > 0)
                plain += QLatin1Char('\n');
            // Shape 0 is a bare number, 1 starts with a blank, 2 starts with a number and a blank,
            // and 3 to 7 are words only. Shape 2 with the number 40 and two parts can give "40
            // Pumpe-P-12".
            const int shape = random.bounded(8);
            if (shape == 0) {
                plain += QString::number(random.bounded(100000)); // digits only
            } else {
                if (shape == 1)
                    plain += QLatin1Char(' '); // blank first
                else if (shape == 2)
                    plain += QString::number(random.bounded(100)) + QLatin1Char(' ');
                const int parts = 1 + random.bounded(4);
                for (int k = 0; k < parts; ++k) {
                    if (k > 0)
                        plain += joins.at(random.bounded(joins.size()));
                    plain += random.bounded(3) == 0 ? QStringLiteral("P-%1").arg(random.bounded(100))
                                                    : words.at(random.bounded(words.size()));
                }
            }
            // Applies to the lines of digits as well, so "4711 " can occur.
            if (random.bounded(10) == 0)
                plain += QLatin1Char(' '); // blank last
        }
        checkAgainstTheFullWay(plain, font);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestTextPlain::applicationFontCounts()
{
    // The document's default font fills in what the text's format leaves open, so a text made
    // after the application's font changed is laid out anew.
    const PvFont f = textFont(12.0f, Qt::black, 0);
    const QString plain = QStringLiteral("Kreiselpumpe P-7");
    // Made first, so that a layout for this string and font already exists under the old
    // application font and could wrongly be reused.
    const std::unique_ptr<PvItemText> before(PvItemText::fromPlainText(plain, f));
    const QFont kept = QGuiApplication::font();
    QFont spaced = kept;
    // Absolute spacing adds 3 pixels per character, some 48 over the 16 characters here, far more
    // than rounding could explain.
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3.0);
    QGuiApplication::setFont(spaced);
    const std::unique_ptr<PvItemText> after(PvItemText::fromPlainText(plain, f));
    // The reference has to be built while the spaced font is still set, or it would show the old
    // layout.
    const std::unique_ptr<PvItemText> expected = fullWay(plain, f);
    // Put back before the checks: a failing QCOMPARE leaves the function at once, and the spacing
    // would stay set for whatever runs later.
    QGuiApplication::setFont(kept);
    QCOMPARE(after->width(), expected->width());
    QCOMPARE(writtenItem(*after), writtenItem(*expected));
    // Without this, two ways that both ignored the application's font would pass the comparisons
    // above.
    QVERIFY(after->width() > before->width());
}

PV_TEST_MAIN(TestTextPlain)
#include "tst_textplain.moc"
