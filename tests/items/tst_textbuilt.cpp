/*
 * Compares two ways for a PvItemText to get its live document: built directly from plain text, or
 * read from HTML. pair() makes one item of each kind from the same text, and the tests hold them
 * against each other in formats, HTML, size, written bytes and painted pixels. isBuilt() tells
 * which way a document came about, so that a test does not compare one way with itself. The items
 * start out stored, prepare() makes them live, and a paint of a stored item leaves it stored.
 */
#include "PvTest.h"

#include "PvFont.h"
#include "PvItemText.h"
#include "PvTextFixture.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtWidgets/private/qwidgettextcontrol_p.h>

#include <memory>

namespace {

using PvTest::paintedText;
using PvTest::textFont;
using PvTest::writtenItem;


// Every block and fragment of the two documents: text and formats.
QString formatDifference(QTextDocument *a, QTextDocument *b)
{
    // Has to come first: the loop below tests just x for its end and moves y along with it, which
    // needs equal block counts.
    if (a->blockCount() != b->blockCount())
        return QStringLiteral("block count");
    if (a->rootFrame()->frameFormat() != b->rootFrame()->frameFormat())
        return QStringLiteral("root frame");
    if (!(a->defaultFont() == b->defaultFont()) || a->defaultStyleSheet() != b->defaultStyleSheet())
        return QStringLiteral("document defaults");
    for (QTextBlock x = a->begin(), y = b->begin(); x.isValid(); x = x.next(), y = y.next()) {
        // The block's own character format matters for empty blocks, which have no fragment to
        // show a difference.
        if (x.text() != y.text() || x.blockFormat() != y.blockFormat() || x.charFormat() != y.charFormat())
            return QStringLiteral("block %1").arg(x.blockNumber());
        QTextBlock::iterator i = x.begin();
        QTextBlock::iterator j = y.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
            if (i.fragment().text() != j.fragment().text() || i.fragment().charFormat() != j.fragment().charFormat())
                return QStringLiteral("fragment in block %1").arg(x.blockNumber());
        }
        // The loop stops at the shorter list, so a fragment left over on either side is a
        // difference too.
        if (!i.atEnd() || !j.atEnd())
            return QStringLiteral("fragments of block %1").arg(x.blockNumber());
    }
    // An empty string means that no difference was found. Otherwise the text names the first one.
    return QString();
}

// A text the importers make, and the same text read from its HTML as a file gives it.
struct Pair
{
    // Made from plain text alone. Some texts cannot be built, and then this item is read as well,
    // so the tests ask isBuilt() instead of relying on the name.
    std::unique_ptr<PvItemText> built;
    std::unique_ptr<PvItemText> read;
};

Pair pair(const QString &plain, const PvFont &f, double layoutWidth)
{
    Pair p;
    p.built.reset(PvItemText::fromPlainText(plain, f));
    p.read.reset(PvItemText::fromPlainText(plain, f));
    // The item gets its own HTML back, so both hold the same content and differ just in the way
    // prepare() has to take.
    p.read->setHtml(p.read->htmlText());
    for (PvItemText *text : {p.built.get(), p.read.get()}) {
        // A width of zero or less leaves the item without a fixed width; the data rows use -1 for
        // that. It is set before prepare(), so the document is made with the width already known.
        if (layoutWidth > 0.0)
            text->setLayoutWidth(layoutWidth);
        text->prepare();
    }
    return p;
}

// A built document keeps the shaped glyphs of its lines from the start.
bool isBuilt(PvItemText &text)
{
    // The cache flag of the block layouts serves as the mark of a built document. One block
    // without a layout or without the flag is enough for a no.
    for (QTextBlock block = text.textDocument()->begin(); block.isValid(); block = block.next()) {
        if (!block.layout() || !block.layout()->cacheEnabled())
            return false;
    }
    return true;
}

} // namespace

// Lets QtTest carry a PvFont in a data column and fetch it again. It has to stand outside any
// namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(PvFont)

class TestTextBuilt : public QObject
{
    Q_OBJECT
private slots:
    void sameAsReadFromHtml_data();
    void sameAsReadFromHtml();
    void editedUndoneCopied();
    void htmlSetLaterIsRead();
    void paintedWhileStored();
};

void TestTextBuilt::sameAsReadFromHtml_data()
{
    QTest::addColumn<PvFont>("font");
    QTest::addColumn<double>("layoutWidth");
    QTest::newRow("default") << PvFont() << -1.0;
    QTest::newRow("small red") << textFont(3.3333f, QColor(255, 0, 0), 0) << -1.0;
    QTest::newRow("bold") << textFont(12.8f, Qt::black, 1) << -1.0;
    QTest::newRow("large bold italic") << textFont(41.0f, QColor(0, 0, 255), 1, 1) << -1.0;
    QTest::newRow("serif") << textFont(17.0f, QColor(10, 20, 30), 0, 0, QStringLiteral("DejaVu Serif")) << -1.0;
    QTest::newRow("fixed pitch") << textFont(10.0f, Qt::black, 0, 0, QStringLiteral("DejaVu Sans Mono")) << -1.0;
    QTest::newRow("own family") << textFont(13.333333f, Qt::black, 0, 1, QStringLiteral("PT Sans")) << -1.0;
    // A narrow width makes longer texts wrap, so line breaks are compared as well. The last row
    // does this with right alignment and a background.
    QTest::newRow("fixed width") << textFont(14.0f, QColor(0, 128, 0), 0) << 60.0;
    PvFont underlined = textFont(20.0f, QColor(0, 128, 0), 0);
    underlined.underline = 1;
    underlined.stretch = 75;
    QTest::newRow("narrow, underlined") << underlined << -1.0;
    PvFont centred = textFont(14.0f, Qt::black, 0);
    centred.hAlign = Qt::AlignHCenter;
    centred.vAlign = Qt::AlignTop;
    QTest::newRow("centred") << centred << -1.0;
    PvFont right = textFont(16.0f, QColor(200, 0, 200), 1);
    right.hAlign = Qt::AlignRight;
    right.background = QColor(255, 255, 0);
    QTest::newRow("right, background") << right << 90.0;
}

// Built or read, the live text is the same: its document, its size, its saved bytes and its
// pixels, also as it is stored again. Texts that cannot be built are read.
void TestTextBuilt::sameAsReadFromHtml()
{
    QFETCH(PvFont, font);
    QFETCH(double, layoutWidth);
    // These cover blanks that HTML would collapse, characters it has to escape, ligatures and
    // kerning, tabs, empty lines, a no-break space and a character from another script.
    QStringList texts = {QStringLiteral("P-101 Kreiselpumpe"),
                         QStringLiteral("  blanks at both ends  "),
                         QStringLiteral("Größe Ø 50 °C ± Straße Öl"),
                         QStringLiteral("fi ffl office Tav AV"),
                         QStringLiteral("a<b & \"c\" 'd' ]]> x"),
                         QStringLiteral("tab\there"),
                         QStringLiteral("x"),
                         QStringLiteral("one two\nthree\n four "),
                         QStringLiteral("empty\n\nline"),
                         QStringLiteral("line feed at the end\n"),
                         QStringLiteral("50\u00A0mm"),
                         QStringLiteral("\u6CF5 P-1")};
    // The fixed seed gives the same 60 texts in every run and for every font row, so a failure can
    // be repeated.
    QRandomGenerator random(2718);
    // The letters repeated at the end are drawn more often than others, "f" four times as often as
    // "b", which favours ligatures and kerned pairs such as "AV" and "To".
    const QString characters = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -.,;:!?()/&<>\"'\t\u00C4\u00D6\u00FC\u00DF"
        "\u00E9\u03A9\u03B1\u00B0~_=+*#%$@WAVfiffTo");
    for (int i = 0; i < 60; ++i) {
        QString plain;
        // Two draws out of three give one line; the third adds 0 to 2 more, so there are 1 to 3
        // lines.
        const int lines = 1 + (random.bounded(3) == 0 ? random.bounded(3) : 0);
        for (int l = 0; l < lines; ++l) {
            if (l > 0)
                plain += QLatin1Char('\n');
            // At least one character per line, so the random texts have no empty line and no line
            // feed at the end.
            const int length = 1 + random.bounded(25);
            for (int k = 0; k < length; ++k)
                plain += characters.at(random.bounded(characters.size()));
        }
        texts << plain;
    }
    int built = 0;
    for (const QString &plain : qAsConst(texts)) {
        const Pair p = pair(plain, font, layoutWidth);
        const QByteArray name = plain.toUtf8();
        // Counted rather than required, since a few of the texts are expected to fall back to
        // reading.
        if (isBuilt(*p.built))
            ++built;
        // Without this the comparisons below could hold one built document against another and
        // prove nothing.
        QVERIFY2(!isBuilt(*p.read), name);
        QTextDocument *a = p.built->textDocument();
        QTextDocument *b = p.read->textDocument();
        QVERIFY2(formatDifference(a, b).isEmpty(), qPrintable(plain + QStringLiteral(": ") + formatDifference(a, b)));
        QCOMPARE(a->toHtml(), b->toHtml());
        QCOMPARE(a->size(), b->size());
        // Building must not leave undo steps or a modified mark that reading does not leave.
        QCOMPARE(a->availableUndoSteps(), b->availableUndoSteps());
        QCOMPARE(a->isModified(), b->isModified());
        QCOMPARE(p.built->width(), p.read->width());
        QCOMPARE(p.built->height(), p.read->height());
        QCOMPARE(p.built->htmlText(), p.read->htmlText());
        QVERIFY(p.built->wholeTextFont() == p.read->wholeTextFont());
        QCOMPARE(writtenItem(*p.built), writtenItem(*p.read));
        QVERIFY2(paintedText(*p.built) == paintedText(*p.read), name);
        // The bytes are compared once more after refresh(), and the fonts through itemFont()
        // instead of wholeTextFont(). The document pointers a and b are used just before this
        // step.
        p.built->refresh();
        p.read->refresh();
        QCOMPARE(writtenItem(*p.built), writtenItem(*p.read));
        QVERIFY(p.built->itemFont() == p.read->itemFont());
    }
    // Only texts with empty lines, line feeds at the end or characters outside the frame's
    // range are read.
    QVERIFY2(built >= texts.size() - 4, qPrintable(QString::number(built)));
}

void TestTextBuilt::editedUndoneCopied()
{
    const Pair p = pair(QStringLiteral("Ventil V-12\nDN 50"), textFont(13.0f, QColor(255, 0, 0), 0), -1.0);
    // The test is about editing a built document, so falling back to reading would make it
    // pointless.
    QVERIFY(isBuilt(*p.built));
    for (PvItemText *text : {p.built.get(), p.read.get()}) {
        QTextCursor cursor = text->textControl()->textCursor();
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QStringLiteral(" zu"));
        cursor.movePosition(QTextCursor::Start);
        // At the start of the document this puts an empty block in front and leaves the cursor in
        // the block after it. "neu" therefore ends up directly before "Ventil", not on a line of
        // its own.
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("neu"));
    }
    QCOMPARE(p.built->textDocument()->toHtml(), p.read->textDocument()->toHtml());
    QCOMPARE(writtenItem(*p.built), writtenItem(*p.read));
    // The copies are taken while the edits are in place, so they must carry the edited text and
    // not the one the item was made from.
    const std::unique_ptr<PvItem> copyBuilt(p.built->clone(nullptr));
    const std::unique_ptr<PvItem> copyRead(p.read->clone(nullptr));
    QCOMPARE(writtenItem(*copyBuilt), writtenItem(*copyRead));
    for (PvItemText *text : {p.built.get(), p.read.get()}) {
        // Undoes as far as it goes. The plain text must then be the original one, which would fail
        // if making the document had itself left a step to undo.
        while (text->textDocument()->isUndoAvailable())
            text->textDocument()->undo();
    }
    QCOMPARE(p.built->textDocument()->toHtml(), p.read->textDocument()->toHtml());
    QCOMPARE(p.built->textDocument()->toPlainText(), QStringLiteral("Ventil V-12\nDN 50"));
    QCOMPARE(writtenItem(*p.built), writtenItem(*p.read));
    QCOMPARE(paintedText(*p.built), paintedText(*p.read));
}

// HTML set while the text is stored replaces the plain text it was made from.
void TestTextBuilt::htmlSetLaterIsRead()
{
    const PvFont f = textFont(12.0f, Qt::black, 0);
    const std::unique_ptr<PvItemText> other(PvItemText::fromPlainText(QStringLiteral("other"), f));
    const std::unique_ptr<PvItemText> text(PvItemText::fromPlainText(QStringLiteral("first"), f));
    // Set before prepare(), so no document has been made from "first" yet. The other item gives
    // its HTML without being prepared.
    text->setHtml(other->htmlText());
    text->prepare();
    QCOMPARE(text->textDocument()->toPlainText(), QStringLiteral("other"));
    QVERIFY(!isBuilt(*text));
}

// A paint of a stored text makes it live for the paint only: built or read, it is stored again
// with the same bytes, and the built one is built again when a view shows it.
void TestTextBuilt::paintedWhileStored()
{
    PvFont f = textFont(11.0f, QColor(0, 0, 255), 1);
    f.hAlign = Qt::AlignRight;
    const QStringList texts = {QStringLiteral("P-7 Filter"), QStringLiteral(" zwei \nZeilen"), QStringLiteral("fest")};
    for (const QString &plain : texts) {
        const std::unique_ptr<PvItemText> built(PvItemText::fromPlainText(plain, f));
        const std::unique_ptr<PvItemText> read(PvItemText::fromPlainText(plain, f));
        read->setHtml(read->htmlText());
        // This one text gets a fixed width, which changes what is expected after the paint.
        if (plain == QLatin1String("fest")) {
            built->setLayoutWidth(50.0);
            read->setLayoutWidth(50.0);
        }
        // Taken before the first paint, as the reference for both items afterwards.
        const QByteArray before = writtenItem(*built);
        QCOMPARE(paintedText(*built), paintedText(*read));
        // No text control means that the item is not live, so the paint has put away what it made.
        QVERIFY(!built->textControl());
        QVERIFY(!read->textControl());
        QCOMPARE(writtenItem(*built), before);
        QCOMPARE(writtenItem(*read), before);
        QVERIFY(built->itemFont() == read->itemFont());
        // The second paint starts from what the first one left stored, so a loss on the way would
        // show here.
        QCOMPARE(paintedText(*built), paintedText(*read));
        built->prepare();
        read->prepare();
        // With the fixed width the item is expected to be read after having been painted. In the
        // rows with widths 60 and 90 above, prepare() comes before any paint and the texts are
        // still expected to be built.
        QCOMPARE(isBuilt(*built), plain != QLatin1String("fest"));
        QCOMPARE(built->textDocument()->toHtml(), read->textDocument()->toHtml());
        QCOMPARE(paintedText(*built), paintedText(*read));
    }
}

PV_TEST_MAIN(TestTextBuilt)
#include "tst_textbuilt.moc"
