/*
 * Checks that PvTextAdvances can give a label's size by summing, and that the result equals what
 * QTextLayout measures. The tests follow one protocol: size() returns a sum and says whether it is
 * confirmed, an unconfirmed sum goes to confirm() with the size from laidOut(), and usable() tells
 * whether summing may go on. An invalid size means the text has to be laid out instead. What
 * confirm() has learnt stays in the PvTextAdvances object, so the order of calls within a test
 * matters.
 */
#include "PvTest.h"

#include "PvTextAdvances.h"

#include <QFontInfo>
#include <QTextLayout>

namespace {

// QFont takes whole pixel sizes, so the size is rounded: 2.6666667 becomes 3 and 13.333333 becomes
// 13. Sums and layouts use the same rounded font.
QFont dejaVu(const QString &family, double pixelSize, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    return font;
}

// The size the sums stand for: each line laid out on its own, unbroken, in design metrics.
QSizeF laidOut(const QFont &font, const QString &text)
{
    QTextOption option;
    option.setUseDesignMetrics(true);
    QTextLayout layout;
    layout.setFont(font);
    layout.setTextOption(option);
    double width = 0.0;
    double height = 0.0;
    // The split keeps empty parts, so an empty line still adds its height.
    for (const QString &part : text.split(QLatin1Char('\n'))) {
        layout.setText(part);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Set before the height is read, because it makes line.height() count the font's leading.
        line.setLeadingIncluded(true);
        // Far wider than the labels laid out here, so the single line created takes the whole part
        // without wrapping.
        line.setLineWidth(100000.0);
        layout.endLayout();
        // The size is that of the widest line and of the heights added up, as for lines stacked in
        // one label.
        width = qMax(width, layout.maximumWidth());
        height += line.height();
    }
    return QSizeF(width, height);
}

} // namespace

class TestTextAdvances : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void confirmedRunsAreSummed_data();
    void confirmedRunsAreSummed();
    void notSummed_data();
    void notSummed();
    void wrongSumEndsSumming();
    void manyRunsStayConfirmed();
};

void TestTextAdvances::initTestCase()
{
    // QFontInfo names the font really found, whereas QFont would just repeat the family asked for.
    // Skipping here skips the whole test, as a substitute font would have other advances, kerning
    // and ligatures.
    if (QFontInfo(QFont(QStringLiteral("DejaVu Sans"))).family() != QLatin1String("DejaVu Sans"))
        QSKIP("the DejaVu fonts are not installed");
}

void TestTextAdvances::confirmedRunsAreSummed_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("sans") << dejaVu(QStringLiteral("DejaVu Sans"), 2.6666667);
    QTest::newRow("sans bold") << dejaVu(QStringLiteral("DejaVu Sans"), 13.333333, true);
    QTest::newRow("serif") << dejaVu(QStringLiteral("DejaVu Serif"), 41.0);
}

// Once the layout confirmed the runs of a few labels, labels made of the same runs are summed,
// and to the layout's size; a label with a new run is not trusted until it is confirmed.
void TestTextAdvances::confirmedRunsAreSummed()
{
    QFETCH(QFont, font);
    PvTextAdvances advances(font);
    const QStringList taught = {QStringLiteral("P-101 Pumpe AV"), QStringLiteral("P-210 Tor"),
                                QStringLiteral("V-12 Ventil\nDN 50"), QStringLiteral("1020 / 5")};
    // Every run of three characters of these, their ends included, is in one of the above.
    for (const QString &text : taught) {
        // Starts as the opposite of the expected answer, so the check below fails if size() leaves
        // it unwritten. The loop over the known labels does the same with false.
        bool confirmed = true;
        const QSizeF summed = advances.size(text, &confirmed);
        QVERIFY2(summed.isValid(), qPrintable(text));
        QVERIFY(!confirmed);
        advances.confirm(text, summed, laidOut(font, text));
        // Still usable after confirm() means that the sum and the laid out size agreed.
        QVERIFY(advances.usable());
    }
    // P-2101 was never taught, but its runs were: "-21" and "210" come from P-210, "101" and "01 "
    // from P-101. The second label swaps two taught lines, which works because runs do not reach
    // across a line feed.
    const QStringList known = {QStringLiteral("P-2101 Pumpe AV"), QStringLiteral("DN 50\nV-12 Ventil"),
                               QStringLiteral("P-210 Tor"), QStringLiteral("1020 / 5")};
    for (const QString &text : known) {
        bool confirmed = false;
        const QSizeF summed = advances.size(text, &confirmed);
        QVERIFY2(confirmed, qPrintable(text));
        const QSizeF expected = laidOut(font, text);
        // Width and height are compared one by one because the == of QSizeF is fuzzy. The message
        // prints 17 digits, enough to tell any two doubles apart.
        QVERIFY2(summed.width() == expected.width() && summed.height() == expected.height(),
                 qPrintable(QStringLiteral("\"%1\": %2 x %3, laid out %4 x %5")
                                .arg(text)
                                .arg(summed.width(), 0, 'g', 17)
                                .arg(summed.height(), 0, 'g', 17)
                                .arg(expected.width(), 0, 'g', 17)
                                .arg(expected.height(), 0, 'g', 17)));
    }
    // "VA" at the end brings runs such as "e V" and " VA" that were not taught. The sum is still
    // offered, but marked as unconfirmed.
    bool confirmed = true;
    QVERIFY(advances.size(QStringLiteral("P-101 Pumpe VA"), &confirmed).isValid());
    QVERIFY(!confirmed);
}

void TestTextAdvances::notSummed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ligature") << QStringLiteral("Auffangwanne");
    QTest::newRow("tab") << QStringLiteral("P-1\tPumpe");
    QTest::newRow("soft hyphen") << QStringLiteral("Kreisel\u00ADpumpe");
    // The line opens with digits and letters follow. "1020 / 5", without letters, and "V-12
    // Ventil", which opens with a letter, are summed in the test above.
    QTest::newRow("digits before letters") << QStringLiteral("12 Pumpe");
    QTest::newRow("Greek") << QStringLiteral("Pumpe \u03B1");
    QTest::newRow("outside Latin") << QStringLiteral("Pumpe \u2013 1");
    QTest::newRow("empty line") << QStringLiteral("Pumpe\n\nP-1");
    QTest::newRow("too long") << QStringLiteral("Pumpe ").repeated(200);
}

// Lines whose advances need not add up are left to the layout.
void TestTextAdvances::notSummed()
{
    QFETCH(QString, text);
    PvTextAdvances advances(dejaVu(QStringLiteral("DejaVu Sans"), 13.333333));
    bool confirmed = true;
    QVERIFY(!advances.size(text, &confirmed).isValid());
    // Refusing a text is no failed confirmation, so the object stays usable for other labels.
    QVERIFY(advances.usable());
}

void TestTextAdvances::wrongSumEndsSumming()
{
    const QFont font = dejaVu(QStringLiteral("DejaVu Sans"), 13.333333);
    PvTextAdvances advances(font);
    const QString text = QStringLiteral("P-101 Pumpe");
    bool confirmed = true;
    const QSizeF summed = advances.size(text, &confirmed);
    advances.confirm(text, summed, laidOut(font, text));
    // The && makes sure that confirmed is read after size() has written it.
    QVERIFY(advances.size(text, &confirmed).isValid() && confirmed);
    const QString other = QStringLiteral("P-7 Tor");
    const QSizeF otherSummed = advances.size(other, &confirmed);
    QVERIFY(!confirmed);
    // The width is off by 1/64 pixel, the smallest step of Qt's fixed point text metrics, so even
    // the least possible deviation has to count as a mismatch.
    advances.confirm(other, otherSummed, otherSummed + QSizeF(1.0 / 64.0, 0.0));
    QVERIFY(!advances.usable());
    // One mismatch ends summing for the whole object, even for a text confirmed before.
    QVERIFY(!advances.size(text, &confirmed).isValid());
    QVERIFY(!confirmed);
}

// The tables grow by thousands of runs of the labels of a drawing; a run lost or mixed up on the
// way would leave a label unconfirmed or summed to another width.
void TestTextAdvances::manyRunsStayConfirmed()
{
    const QFont font = dejaVu(QStringLiteral("DejaVu Sans"), 13.333333);
    PvTextAdvances advances(font);
    QStringList labels;
    for (int i = 0; i < 3000; ++i)
        labels << QStringLiteral("P-%1 Pumpe %2").arg(i).arg(i * 7 % 1000);
    for (const QString &text : qAsConst(labels)) {
        bool confirmed = true;
        const QSizeF summed = advances.size(text, &confirmed);
        // Many labels are already covered by runs of earlier ones, so the layout is asked just for
        // those that bring something new.
        if (!confirmed)
            advances.confirm(text, summed, laidOut(font, text));
    }
    QVERIFY(advances.usable());
    // The second pass starts after the tables have reached their full size, so it also checks runs
    // stored early on, before later ones were added.
    for (const QString &text : qAsConst(labels)) {
        bool confirmed = false;
        const QSizeF summed = advances.size(text, &confirmed);
        const QSizeF expected = laidOut(font, text);
        QVERIFY2(confirmed && summed.width() == expected.width() && summed.height() == expected.height(),
                 qPrintable(text));
    }
}

PV_TEST_MAIN(TestTextAdvances)
#include "tst_textadvances.moc"
