/*
 * Checks PvFont, which serves as a complete font, as the summary of a selection built by merge(),
 * and as a partial change laid over another font by apply(). Summaries and changes mark undefined
 * fields with an empty family, size 0, 255 for the flags, 0 for stretch and alignment, -1 for
 * verticalAlign and special colour values. merge() produces these markers where two fonts differ,
 * apply() skips them, and normalize() replaces them with defaults. toQFont() copes with them
 * without a prior normalize().
 */
#include "PvTest.h"

#include "PvFont.h"

#include <QFont>
#include <QFontInfo>

namespace {

// The default alignments 1 and 0x80 are Qt::AlignLeft and Qt::AlignVCenter.
PvFont font(float pixelSize, float pointSize, const QColor &background = Pv::noColor, qint32 hAlign = 1,
            qint32 vAlign = 0x80)
{
    return PvFont(pixelSize, pointSize, QStringLiteral("Serif"), Qt::black, background, 0, 0, 0, 0, 100, hAlign,
                  vAlign, 0, 0);
}

// The base for a partial change: tests set one or more fields on it, and only those should reach
// the target.
PvFont undefinedFont()
{
    PvFont change;
    change.setUndefined();
    return change;
}

} // namespace

class TestFont : public QObject
{
    Q_OBJECT
private slots:
    void defaultFont();
    void sizeFromPoints_data();
    void sizeFromPoints();
    void constructorStoresNoneAndMasksAlignment();
    void equalityRoundsPixelSizes();
    void mergeSummarisesSelection();
    void mergeJudgesRgbAndAlphaApart();
    void undefinedFontChangesNothing();
    void applyTakesOneField();
    void applyIgnoresInvalidValues();
    void normalizeRepairsUndefinedFields();
    void toQFont();
};

void TestFont::defaultFont()
{
    const QString family = PvFont::defaultFamily();
    QVERIFY(!family.isEmpty());
    // QFontInfo reports the family the system really picks, so this also holds where PT Sans is
    // not installed.
    QCOMPARE(family, QFontInfo(QFont(QStringLiteral("PT Sans"))).family());

    const PvFont f;
    QCOMPARE(f.family, family);
    // This is 10 pt at 96 dpi: 10 × 96 / 72 = 13.33 pixels.
    QCOMPARE(f.pixelSize, 13.333333f);
    QCOMPARE(f.foreground, QColor(Qt::black));
    QCOMPARE(f.background, Pv::noColor);
    // The flags are unsigned, so the sum is 0 only if each of them is 0.
    QCOMPARE(int(f.bold) + f.italic + f.underline + f.strikeOut + f.fixedSize, 0);
    QCOMPARE(f.stretch, 100);
    QCOMPARE(f.hAlign, int(Qt::AlignLeft));
    QCOMPARE(f.vAlign, int(Qt::AlignVCenter));
    QCOMPARE(f.verticalAlign, 0);
}

void TestFont::sizeFromPoints_data()
{
    QTest::addColumn<float>("pixelSize");
    QTest::addColumn<float>("pointSize");
    QTest::addColumn<float>("stored");
    QTest::newRow("12 pt") << 0.0f << 12.0f << 16.0f;
    // A negative pixel size, like 0, means that the point size counts. A positive one wins, as in
    // the next row, where 12 pt would have given 16.
    QTest::newRow("edit view's start font") << -1.0f << 10.0f << 13.333333f;
    QTest::newRow("pixels win") << 20.0f << 12.0f << 20.0f;
}

void TestFont::sizeFromPoints()
{
    QFETCH(float, pixelSize);
    QFETCH(float, pointSize);
    QFETCH(float, stored);
    QCOMPARE(font(pixelSize, pointSize).pixelSize, stored);
}

void TestFont::constructorStoresNoneAndMasksAlignment()
{
    // A fully transparent background is stored as the "none" colour, while alpha 1 two lines below
    // still counts as a real colour.
    QCOMPARE(font(10, 0, QColor(Qt::transparent)).background, Pv::noColor);
    QCOMPARE(font(10, 0, Pv::noColor).background, Pv::noColor);
    QCOMPARE(font(10, 0, QColor(0, 0, 0, 1)).background, QColor(0, 0, 0, 1));
    // Each alignment keeps only the bits of its own direction: 0x84 loses the vertical 0x80 and
    // leaves 4, and 0x24 loses the horizontal 4 and leaves 0x20.
    const PvFont masked = font(10, 0, Pv::noColor, 0x84, 0x24);
    QCOMPARE(masked.hAlign, 4);
    QCOMPARE(masked.vAlign, 0x20);
}

void TestFont::equalityRoundsPixelSizes()
{
    PvFont a = font(13.333333f, 0);
    PvFont b = font(13.4f, 0);
    // 13.33 and 13.4 both round to 13, whereas 13.6 below rounds to 14. Each later case starts
    // again from a copy of a, so just one field differs.
    QVERIFY(a == b);
    b.pixelSize = 13.6f;
    QVERIFY(!(a == b));
    b = a;
    b.foreground.setAlpha(200);
    QVERIFY(!(a == b));
    b = a;
    b.fixedSize = 1;
    QVERIFY(!(a == b));
}

void TestFont::mergeSummarisesSelection()
{
    PvFont a = font(13.333333f, 0);
    PvFont b = font(13.4f, 0);
    b.family = QStringLiteral("Sans");
    b.bold = 1;
    b.stretch = 75;
    b.hAlign = Qt::AlignRight;
    b.verticalAlign = 1;
    a.merge(b);
    QVERIFY(a.family.isEmpty());
    // Merging is stricter than operator==: 13.33 and 13.4 compare equal as fonts, yet count as
    // different sizes here.
    QCOMPARE(a.pixelSize, 0.0f);
    QCOMPARE(a.bold, quint8(255));
    QCOMPARE(a.italic, quint8(0));
    QCOMPARE(a.stretch, 0);
    QCOMPARE(a.hAlign, 0);
    QCOMPARE(a.vAlign, 0x80);
    QCOMPARE(a.verticalAlign, -1);
    QCOMPARE(a.fixedSize, quint8(0));

    PvFont close = font(13.333333f, 0);
    // A difference this small is float noise, so the size stays defined.
    close.merge(font(13.33333f, 0));
    QCOMPARE(close.pixelSize, 13.333333f);

    a.normalize();
    QCOMPARE(a.bold, quint8(0));
    QCOMPARE(a.stretch, 100);
    QCOMPARE(a.hAlign, 1);
    QCOMPARE(a.verticalAlign, 0);
    QCOMPARE(a.family, PvFont::defaultFamily());
    QCOMPARE(a.pixelSize, 13.333333f);
}

void TestFont::mergeJudgesRgbAndAlphaApart()
{
    PvFont a = font(10, 0, QColor(0, 0, 255, 50));
    a.foreground = QColor(255, 0, 0, 255);
    PvFont b = font(10, 0, QColor(0, 255, 0, 50));
    b.foreground = QColor(255, 0, 0, 128);
    a.merge(b);
    // The red agrees but the alphas 255 and 128 do not, so only alpha becomes its marker, 1. The
    // backgrounds are the reverse: the colour turns into the marker 1, 0, 0 and the common alpha
    // 50 stays.
    QCOMPARE(a.foreground, QColor(255, 0, 0, 1));
    QCOMPARE(a.background, QColor(1, 0, 0, 50));
    a.normalize();
    QCOMPARE(a.foreground, QColor(255, 0, 0, 255));
    // An undefined background repairs to "none", keeping its alpha.
    QCOMPARE(a.background, QColor(2, 0, 0, 50));
}

void TestFont::undefinedFontChangesNothing()
{
    const PvFont change = undefinedFont();
    QVERIFY(change.family.isEmpty());
    QCOMPARE(change.pixelSize, 0.0f);
    QCOMPARE(change.foreground, Pv::mixedColor);
    QCOMPARE(change.background, Pv::mixedColor);
    // The bitwise AND is 255 only if every flag is 255.
    QCOMPARE(int(change.bold) & change.italic & change.underline & change.strikeOut & change.fixedSize, 255);
    QCOMPARE(change.stretch, 0);
    QCOMPARE(change.hAlign, 0);
    QCOMPARE(change.vAlign, 0);
    QCOMPARE(change.verticalAlign, -1);

    // Most fields differ from the defaults, so a marker applied as a default would show. Both
    // colours are opaque because the mixed colour passes on its own opaque alpha.
    PvFont target(20, 0, QStringLiteral("Serif"), Qt::blue, Qt::yellow, 1, 1, 0, 1, 75, Qt::AlignHCenter,
                  Qt::AlignBottom, 2, 1);
    const PvFont before = target;
    target.apply(change);
    QVERIFY(target == before);
}

void TestFont::applyTakesOneField()
{
    PvFont target = font(20, 0, QColor(Qt::yellow));
    target.bold = 1;
    target.foreground = QColor(0, 0, 255, 100);

    PvFont narrow = undefinedFont();
    narrow.stretch = 75;
    PvFont narrowed = target;
    narrowed.apply(narrow);
    PvFont expected = target;
    expected.stretch = 75;
    expected.foreground.setAlpha(255); // the sentinel change colour is opaque
    QVERIFY(narrowed == expected);

    PvFont superscript = undefinedFont();
    superscript.verticalAlign = 1;
    PvFont raised = target;
    raised.apply(superscript);
    QCOMPARE(raised.verticalAlign, 1);
    QCOMPARE(raised.bold, quint8(1));

    PvFont recolour = undefinedFont();
    // With the alpha marker, only the colour is taken and the target's alpha of 100 stays.
    recolour.foreground = QColor(0, 255, 0, Pv::undefinedAlpha);
    PvFont recoloured = target;
    recoloured.apply(recolour);
    QCOMPARE(recoloured.foreground, QColor(0, 255, 0, 100));

    PvFont family = undefinedFont();
    family.family = QStringLiteral("Mono");
    family.pixelSize = 30;
    PvFont renamed = target;
    renamed.apply(family);
    QCOMPARE(renamed.family, QStringLiteral("Mono"));
    QCOMPARE(renamed.pixelSize, 30.0f);
}

void TestFont::applyIgnoresInvalidValues()
{
    PvFont target = font(20, 0);
    target.stretch = 150;
    // 40 and 250 lie below and above the accepted stretch range. The flag value 2 is neither on,
    // off nor undefined, and the tiny size counts as unset.
    for (qint32 stretch : {40, 250}) {
        PvFont change = undefinedFont();
        change.stretch = stretch;
        change.bold = 2;
        change.pixelSize = 0.000001f;
        PvFont changed = target;
        changed.apply(change);
        QCOMPARE(changed.stretch, 150);
        QCOMPARE(changed.bold, quint8(0));
        QCOMPARE(changed.pixelSize, 20.0f);
    }
}

void TestFont::normalizeRepairsUndefinedFields()
{
    PvFont f = undefinedFont();
    f.normalize();
    QVERIFY(f == PvFont());
    QCOMPARE(f.background, Pv::noColor);

    PvFont odd = font(20, 0);
    odd.stretch = 40;
    odd.italic = 7;
    // An invalid QColor is repaired to opaque black, like the out-of-range stretch and flag to
    // their defaults.
    odd.foreground = QColor();
    odd.normalize();
    QCOMPARE(odd.stretch, 100);
    QCOMPARE(odd.italic, quint8(0));
    QCOMPARE(odd.foreground, QColor(Qt::black));
    odd.stretch = 250;
    odd.normalize();
    QCOMPARE(odd.stretch, 100);
}

void TestFont::toQFont()
{
    const QFont plain = PvFont().toQFont();
    QCOMPARE(plain.family(), PvFont::defaultFamily());
    QCOMPARE(plain.pixelSize(), 13);
    // On QFont's weight scale of 0 to 99, 50 is normal and 75 is bold.
    QCOMPARE(plain.weight(), 50);

    // A marker of 255 must not be read as "set", or mixed text would come out bold and italic.
    const QFont undefined = undefinedFont().toQFont();
    QCOMPARE(undefined.family(), PvFont::defaultFamily());
    QCOMPARE(undefined.pixelSize(), 13);
    QCOMPARE(undefined.weight(), 50);
    QVERIFY(!undefined.italic() && !undefined.underline() && !undefined.strikeOut());
    QCOMPARE(undefined.stretch(), 100);

    PvFont styled(16.5f, 0, QStringLiteral("Serif"), Qt::red, Qt::blue, 1, 1, 1, 1, 75, Qt::AlignRight,
                  Qt::AlignTop, 1, 1);
    const QFont q = styled.toQFont();
    QCOMPARE(q.family(), QStringLiteral("Serif"));
    // QFont takes whole pixels, so 16.5 rounds up to 17.
    QCOMPARE(q.pixelSize(), 17);
    QCOMPARE(q.weight(), 75);
    QVERIFY(q.italic() && q.underline() && q.strikeOut());
    QCOMPARE(q.stretch(), 75);
}

PV_TEST_MAIN(TestFont)
#include "tst_font.moc"
