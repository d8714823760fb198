/*
 * Tests text items from layout and storage as HTML to painting, typing, pasting, fonts, undo steps
 * and conversion into polygons. An item either has a live text control with a document or holds
 * just its stored HTML, and the tests check it in both states. Editing runs from place() to
 * finishPlacement(), which records the change or removes a text left empty. HTML from a file, from
 * setHtml() and from the clipboard has to obey the same limits, tested by route and against the
 * clock. The text settings are global, so init() resets them before each test.
 */
#include "PvTest.h"

#include "PvEditedDocument.h"

#include "FontCommand.h"
#include "PvCommand.h"
#include "PvCommandIds.h"
#include "PvDocument.h"
#include "PvItemPolygon.h"
#include "PvItemText.h"
#include "PvPage.h"
#include "PvGraphicsScene.h"
#include "PvTextDocument.h"
#include "PvTextFixture.h"
#include "PvTextSettings.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "PvXmlFixture.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>
#include <QUrl>
#include <QtWidgets/private/qwidgettextcontrol_p.h>

namespace {

// Adds texts and key events to the shared fixture. The events go to the scene, which hands them to
// the item with keyboard focus, so type() and key() have an effect on a text after place() has put
// it into edit mode.
struct EditedDocument : PvTest::EditedDocument
{
    EditedDocument()
    {
        // Keyboard focus reaches items only in an active scene.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(page->scene(), &activate);
    }

    // A text on the page, live, at (100, 50).
    PvItemText *addText(const QString &plain)
    {
        // An item made from a string has its control at once, so callers can use textDocument()
        // straight away.
        auto *text = new PvItemText(plain);
        view.insertItem(text, QPointF(100, 50));
        return text;
    }

    void type(const QString &keys)
    {
        for (const QChar ch : keys) {
            // Key code 0 with the character as text: the control inserts the text and needs no key
            // code for it.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(page->scene(), &press);
        }
    }

    void key(int key)
    {
        // The opposite of type(): a key code without text, for keys that act, such as Delete and
        // Return.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(page->scene(), &press);
    }

    // A scene point 3 units inside the item's top-left corner, which place() takes as a click into
    // this text.
    static QPointF inside(PvItemText *text) { return text->mapToScene(QPointF(3, 3)); }
};

QByteArray written(const PvItem &item)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) { item.writeElement(writer); });
}

QString plainText(const PvItemText *text)
{
    // A live document is asked directly. Otherwise the stored HTML is read into a document of its
    // own, so that looking at the text does not give the item a control.
    if (text->textDocument())
        return text->textDocument()->toPlainText();
    QTextDocument document;
    document.setHtml(text->htmlText());
    return document.toPlainText();
}

// A text with every character's format given by fmt(index).
PvItemText *formattedText(EditedDocument &edit, const QString &plain,
                          const std::function<void(int, QTextCharFormat &)> &fmt)
{
    PvItemText *text = edit.addText(plain);
    QTextCursor cursor(text->textDocument());
    // Selects one character at a time, from i to i + 1. Merging changes just the properties fmt
    // sets and leaves the others as the item made them.
    for (int i = 0; i < plain.size(); ++i) {
        cursor.setPosition(i);
        cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        fmt(i, format);
        cursor.mergeCharFormat(format);
    }
    return text;
}

PvFont oneField(const std::function<void(PvFont &)> &set)
{
    PvFont change;
    // A new PvFont carries values of its own. With all fields undefined first, the change touches
    // the one that set() fills in and leaves the rest of the text's font alone.
    change.setUndefined();
    set(change);
    return change;
}

// The largest font of the document in pixels, as the layout takes it.
double largestPixelSize(const QTextDocument *document)
{
    double largest = 0.0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment holds just what differs from the document's font, so the two are resolved
            // first. pixelSize() is -1 for a font given in points, which is then converted at 96
            // dpi: 999 pt are 1332 px. A document without any fragment gives 0.
            const QFont font = it.fragment().charFormat().font().resolve(document->defaultFont());
            largest = qMax(largest, font.pixelSize() > 0 ? double(font.pixelSize()) : font.pointSizeF() * 96.0 / 72.0);
        }
    }
    return largest;
}

// What a program puts on the clipboard for a copied piece of HTML.
QMimeData *htmlData(const QString &html)
{
    // Passed to the clipboard, which takes ownership, so the caller must not delete it. The plain
    // text differs from the HTML, so that a paste using the wrong one is noticed.
    auto *data = new QMimeData;
    data->setHtml(html);
    data->setText(QStringLiteral("plain"));
    return data;
}


// The whole-text font as the definition gives it: a cursor placed at every position from 1 to
// the end reads the character before it (the block's first one at the start of a block with
// text) with its block's format; a field holds one value over all of them or is undefined.
// Slow by design: it is the oracle of the item's own walk.
struct WalkedFont
{
    // Each set collects the distinct values of one field. One entry means the field is the same
    // everywhere, more mean it is mixed.
    QSet<QString> family;
    QSet<int> pixelSize, bold, italic, underline, strikeOut, hAlign, verticalAlign;
    QSet<QRgb> foreground, background;

    explicit WalkedFont(const QTextDocument *document)
    {
        // QTextCursor takes a document that is not const, but the walk below just reads.
        QTextCursor cursor(const_cast<QTextDocument *>(document));
        // characterCount() includes the last paragraph end. For "ab" it is 3, so positions 1 and 2
        // are read, which are the characters a and b.
        for (int q = 1; q < document->characterCount(); ++q) {
            cursor.setPosition(q);
            const QTextCharFormat format = cursor.charFormat();
            const QFont font = format.font().resolve(document->defaultFont());
            family << font.family();
            // Thousandths of a pixel as whole numbers, so that equal sizes fall together in the
            // set and can be compared with the item's float.
            pixelSize << qRound((font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0) * 1000.0);
            bold << int(font.bold());
            italic << int(font.italic());
            underline << int(font.underline());
            strikeOut << int(font.strikeOut());
            // Keeps the horizontal part of the alignment and drops the vertical flags.
            hAlign << (int(cursor.blockFormat().alignment()) & 0x0F);
            verticalAlign << int(format.verticalAlignment());
            // A format without a brush counts as black text on no background, so a run that sets
            // black itself is not counted as a second colour.
            foreground << (format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color()).rgb();
            background << (format.background().style() == Qt::NoBrush ? Pv::noColor : format.background().color()).rgb();
        }
    }

    // Empty when the item's font agrees; else the fields that differ (sizes in thousandths of a
    // pixel).
    QStringList differences(const PvFont &font) const
    {
        QStringList wrong;
        auto flag = [&](const char *name, const QSet<int> &set, int value, int undefined) {
            // With one value in the set the font must report that value, otherwise the field's
            // mark for undefined. A text with bold and normal parts must give 255 for bold, mixed
            // sizes must give 0.
            if (value != (set.size() == 1 ? *set.begin() : undefined))
                wrong << QStringLiteral("%1 %2 of %3 values").arg(QLatin1String(name)).arg(value).arg(set.size());
        };
        flag("bold", bold, font.bold, 255);
        flag("italic", italic, font.italic, 255);
        flag("underline", underline, font.underline, 255);
        flag("strikeOut", strikeOut, font.strikeOut, 255);
        flag("hAlign", hAlign, font.hAlign, 0);
        flag("verticalAlign", verticalAlign, font.verticalAlign, -1);
        flag("pixelSize", pixelSize, qRound(double(font.pixelSize) * 1000.0), 0);
        if (font.family != (family.size() == 1 ? *family.begin() : QString()))
            wrong << QStringLiteral("family %1 of %2 values").arg(font.family).arg(family.size());
        auto color = [&](const char *name, const QSet<QRgb> &set, const QColor &value) {
            const bool mixed = set.size() != 1;
            // First both sides must agree on whether the colour is mixed, then on red, green and
            // blue. The alpha byte is masked out.
            if (Pv::isMixedRgb(value) != mixed || (!mixed && (value.rgb() & 0xFFFFFF) != (*set.begin() & 0xFFFFFF)))
                wrong << QStringLiteral("%1 %2 of %3 values").arg(QLatin1String(name)).arg(value.name()).arg(set.size());
        };
        color("foreground", foreground, font.foreground);
        color("background", background, font.background);
        return wrong;
    }
};

// A document of paragraphs, some empty, of runs whose formats vary in the fields chosen for
// it; the paragraph ends take formats of their own.
void buildMixedText(QTextDocument *document, QRandomGenerator &random)
{
    // Each field varies in about one text of three. So most fields are the same throughout a text,
    // and uniform and mixed results both come up often in 400 texts.
    const bool vary[7] = {random.bounded(3) == 0, random.bounded(3) == 0, random.bounded(3) == 0,
                          random.bounded(3) == 0, random.bounded(3) == 0, random.bounded(3) == 0,
                          random.bounded(3) == 0};
    // Both lambdas draw random numbers while they run. Adding, removing or moving a draw changes
    // every text that comes after it for the same seed.
    auto charFormat = [&] {
        QTextCharFormat format;
        if (vary[0] && random.bounded(2))
            format.setFontWeight(QFont::Bold);
        if (vary[1] && random.bounded(2))
            format.setFontItalic(true);
        if (vary[2])
            format.setForeground(QColor::fromRgb(random.bounded(2) ? 0xff0000 : 0x0000ff));
        if (vary[3])
            format.setProperty(QTextFormat::FontPixelSize, random.bounded(2) ? 13 : 20);
        if (vary[4])
            format.setFontFamily(random.bounded(2) ? QStringLiteral("DejaVu Sans") : QStringLiteral("DejaVu Serif"));
        if (vary[5] && random.bounded(3) == 0)
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        return format;
    };
    auto blockFormat = [&] {
        QTextBlockFormat format;
        if (vary[6])
            format.setAlignment(random.bounded(2) ? Qt::AlignHCenter : Qt::AlignLeft);
        return format;
    };
    document->clear();
    QTextCursor cursor(document);
    // clear() leaves one paragraph, which gets its alignment here because the loop calls
    // insertBlock() from the second one on.
    cursor.setBlockFormat(blockFormat());
    // One to six paragraphs, each left empty with a chance of one in three. A text of a single
    // empty paragraph is possible, and the caller skips it.
    const int paragraphs = 1 + random.bounded(6);
    for (int b = 0; b < paragraphs; ++b) {
        if (b > 0)
            cursor.insertBlock(blockFormat(), charFormat());
        if (random.bounded(3) == 0)
            continue; // an empty paragraph
        const int runs = 1 + random.bounded(4);
        // Run r repeats one letter, a for the first and b for the second, one to five times. That
        // makes the runs visible in the message of a failure.
        for (int r = 0; r < runs; ++r)
            cursor.insertText(QString(1 + random.bounded(5), QChar('a' + r)), charFormat());
    }
}

} // namespace

class TestText : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each row of a data-driven one.
    void init();

    // The stored text, layout and painting.
    void pointSizesToPixels_data();
    void pointSizesToPixels();
    void automaticWidthFollowsTheText();
    void fixedBoxOffsets_data();
    void fixedBoxOffsets();
    void fixedAndAutomaticWidth();
    void emptyTextKeepsItsAttributes();
    void elementBothWays();
    void copies();
    void readUnderDocumentSettings_data();
    void readUnderDocumentSettings();
    void documentRoundTrip();
    void paintingWithoutControl();
    void resourcesAreNotLoaded();
    void sizesFromOutsideAreBounded_data();
    void sizesFromOutsideAreBounded();
    void pastedTextKeepsNoUnsafeCharacters_data();
    void pastedTextKeepsNoUnsafeCharacters();
    void embeddedPicturesObeyTheLimit();
    void richTextIsBounded_data();
    void richTextIsBounded();
    void boundsLeaveTagsOut_data();
    void boundsLeaveTagsOut();
    void boundsKeepTheProgramsTexts();
    void embeddedPictureIsDecodedOnce();
    void boxWithoutSizeTakesItsLayout_data();
    void boxWithoutSizeTakesItsLayout();
    void validity();

    // Text attributes.
    void pixelSizeIsRounded_data();
    void pixelSizeIsRounded();
    void mixedBoldOutsideEditing();
    void wholeTextFontAfterRelease();
    void wholeTextFontOfMixedTexts_data();
    void wholeTextFontOfMixedTexts();
    void wholeTextFontOfGeneratedTexts();
    void alignments();

    // Editing and commands.
    void editingGivesOneChange();
    void leavingWithoutTypingRecordsNothing();
    void newTextGivesOneCreate();
    void emptyNewTextIsDropped();
    void emptiedTextIsDeleted();
    void fontChangesMerge();
    void fontChangeWhileEditing();
    void fullFixedBoxRejectsTyping();
    void insertCharReplacesTheSelection();
    void convertsIntoGlyphPolygons_data();
    void convertsIntoGlyphPolygons();
    void convertingAnEmptyTextDeletesIt();
};

void TestText::init()
{
    // readUnderDocumentSettings() switches to the settings of old documents, and that would
    // otherwise last into the tests after it.
    Pv::resetTextSettings(false);
}

void TestText::pointSizesToPixels_data()
{
    // At 96 dpi a point is 96 / 72 pixels, so 10.5 pt become 14 px and 6 pt become 8 px.
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("converted");
    QTest::newRow("half points") << "<span style=\"font-size:10.5pt;\">" << "<span style=\"font-size:14px;\">";
    QTest::newRow("twelve points") << "x font-size:12pt" << "x font-size:16px";
    QTest::newRow("any case") << "x FONT-SIZE:9pt;" << "x FONT-SIZE:12pt;" ;
    QTest::newRow("pixels stay") << "x font-size:13px;" << "x font-size:13px;";
    // This row and the next mark the limits of the search: a blank after the colon, or a key at
    // index 0 with nothing before it, leaves the text as it is.
    QTest::newRow("space after the colon") << "x font-size: 12pt" << "x font-size: 12pt";
    QTest::newRow("at the very start") << "font-size:12pt" << "font-size:12pt";
    QTest::newRow("two in a row") << "x font-size:10.5pt;font-size:6pt;" << "x font-size:14px;font-size:8px;";
}

void TestText::pointSizesToPixels()
{
    QFETCH(QString, html);
    QFETCH(QString, converted);
    // The key is found in any case, the unit only in lower case.
    if (QByteArray(QTest::currentDataTag()) == "any case")
        converted = QStringLiteral("x FONT-SIZE:12px;");
    QCOMPARE(PvItemText::pointSizesToPixels(html, 96), converted);
}

void TestText::automaticWidthFollowsTheText()
{
    PvItemText text(QStringLiteral("Pumpe P-101"));
    QVERIFY(text.textControl());
    // -1 stands for an automatic width, where the box follows the text.
    QCOMPARE(text.layoutWidth(), -1.0);
    const QSizeF laidOut = text.textDocument()->size();
    // The box is 4 units wider than the text, 2 for the margin on each side. Top and bottom have
    // no margin, so the height is that of the text.
    QCOMPARE(text.storedWidth(), laidOut.width() + 4.0);
    QCOMPARE(text.storedHeight(), laidOut.height());
    QCOMPARE(text.minHeight(), laidOut.height());

    PvItemText longer(QStringLiteral("Pumpe P-101 mit Motor"));
    QVERIFY(longer.storedWidth() > text.storedWidth());
    QCOMPARE(longer.storedHeight(), text.storedHeight());

    // Stored, before any control exists, the minimum is defined too.
    PvItemText stored(0);
    QCOMPARE(stored.minHeight(), 4.0);
}

void TestText::fixedBoxOffsets_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<double>("share"); // of the free height above the text
    // The share is the part of the free height that lies above the text. A text 60 high in a box
    // of 100 would start at 0, 20 or 40.
    QTest::newRow("top") << int(Qt::AlignTop) << 0.0;
    QTest::newRow("centre") << int(Qt::AlignVCenter) << 0.5;
    QTest::newRow("bottom") << int(Qt::AlignBottom) << 1.0;
}

void TestText::fixedBoxOffsets()
{
    QFETCH(int, align);
    QFETCH(double, share);
    PvItemText text(QStringLiteral("eins\nzwei\ndrei"));
    // A width other than -1 fixes the box. The size set next is 4 wider than the layout width, to
    // hold both margins.
    text.setLayoutWidth(80);
    text.setSize(QSizeF(84, 100));
    text.setTextVAlign(align);
    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Painted before yOffset() is read, so that the layout belongs to the size and alignment just
    // set.
    text.paint(&painter, nullptr, nullptr);
    const double d = text.textDocument()->size().height();
    // Three lines must be clearly lower than the box. Without free height the three alignments
    // could not be told apart.
    QVERIFY(d > 20 && d < 80);
    QCOMPARE(text.yOffset(), (100 - d) * share);
}

void TestText::fixedAndAutomaticWidth()
{
    EditedDocument edit;
    PvItemText *text = edit.addText(QStringLiteral("Pumpe P-101"));
    const double natural = text->textDocument()->size().width();
    text->setFixedSize(1);
    // The extra 0.1 makes the fixed width a little more than the text needs, so its line still
    // fits.
    QCOMPARE(text->layoutWidth(), natural + 0.1); // frozen at the natural width
    QCOMPARE(int(text->font().fixedSize), 1);
    text->setFixedSize(255); // the undefined marker leaves the width alone
    QCOMPARE(text->layoutWidth(), natural + 0.1);
    text->setFixedSize(0);
    QCOMPARE(text->layoutWidth(), -1.0);
    QCOMPARE(text->storedWidth(), natural + 4.0);

    // A text whose one line would leave the paper stays fixed.
    const double paper = edit.page->settings().paperWidth;
    QVERIFY(paper > 100);
    QString words;
    // Repeats the word until the line has at least 40 characters and is one and a half times as
    // wide as the paper, whatever font the machine has.
    while (words.size() < 40 || QFontMetricsF(text->font().toQFont()).horizontalAdvance(words) < 1.5 * paper)
        words += QStringLiteral("Kreiselpumpe ");
    PvItemText *wide = edit.addText(words);
    wide->setLayoutWidth(200);
    wide->setSize(QSizeF(204, 100));
    // The request for an automatic width is turned down, since on one line the text would run off
    // the paper. The item keeps its 200.
    wide->setFixedSize(0);
    QCOMPARE(wide->layoutWidth(), 200.0);

    // Resizing by the nodes fixes the width.
    PvItemText *dragged = edit.addText(QStringLiteral("frei"));
    // Node 4 is the bottom-right corner. Flag and current node are both set before the press, as
    // for any drag of nodes.
    dragged->setNodeFlags(PvItemRect::selectedBit(4));
    edit.view.setCurrentNode(dragged, 4);
    dragged->pressNodes(QPoint(-1000, -1000));
    QVERIFY(dragged->dragNodes(QPointF(30, 0)));
    dragged->releaseNodes();
    // The text had an automatic width before. After the drag the layout width is the box less its
    // two margins, and the height dragged to becomes the reference height.
    QCOMPARE(dragged->layoutWidth(), dragged->storedWidth() - 4.0);
    QCOMPARE(dragged->referenceHeight(), dragged->storedHeight());
}

void TestText::emptyTextKeepsItsAttributes()
{
    // An empty text writes one blue non-breaking space, which editing turns back into nothing.
    EditedDocument edit;
    PvFont blue;
    blue.foreground = Qt::blue;
    auto *text = new PvItemText(QString(), &blue);
    // The fixed width makes the item valid although it has no text; an empty text of automatic
    // width would not be.
    text->setLayoutWidth(50);
    edit.view.insertItem(text, QPointF(10, 10));
    const QString html = text->htmlText();
    QVERIFY(html.contains(QLatin1String("#0000ff")));
    QTextDocument back;
    back.setHtml(html);
    // Two characters, the non-breaking space and the paragraph end behind it.
    QCOMPARE(back.characterCount(), 2);
    QCOMPARE(back.characterAt(0), QChar(0x00A0));
    // The space exists in the written HTML and not in the live document, which is still empty.
    QVERIFY(text->textDocument()->isEmpty());

    // Reading the HTML back does bring the space into the document. place() then removes it and
    // must keep its blue for what is typed next.
    text->setHtml(html);
    QCOMPARE(text->textDocument()->characterAt(0), QChar(0x00A0));
    text->place(EditedDocument::inside(text));
    QVERIFY(text->textDocument()->isEmpty());
    QCOMPARE(text->itemFont().foreground, QColor(Qt::blue));
    QVERIFY(text->finishPlacement()); // an empty fixed box stays
}

void TestText::elementBothWays()
{
    // The text contains what could end a tag or the CDATA section too early. In the HTML the
    // closing bracket is spelt as an entity, so the sequence does not appear in the file.
    PvItemText text(QStringLiteral("Behälter <B1> & ]]> Ende"));
    text.setLayoutWidth(120);
    text.setSize(QSizeF(124, 40));
    text.setTextVAlign(Qt::AlignBottom);
    const QByteArray xml = written(text);
    // The layout width is written in scene units, unlike the size in millimetres. 64 is the value
    // of Qt::AlignBottom.
    QVERIFY(xml.contains("<textWidth f=\"120\"/><textVAlign i=\"64\"/><data><![CDATA[<html><body>"));

    PvXmlFixture::Reader reader(xml);
    PvItemText copy(reader.reader());
    QVERIFY(!copy.textControl()); // made when a view shows the page
    QCOMPARE(copy.layoutWidth(), 120.0);
    QCOMPARE(copy.textVAlign(), int(Qt::AlignBottom));
    QCOMPARE(copy.htmlText(), text.htmlText());
    QCOMPARE(plainText(&copy), QStringLiteral("Behälter <B1> & ]]> Ende"));
    // Gives the copy its control. The width read from the file must survive this and not be
    // replaced by the natural width of the text.
    copy.prepare();
    QCOMPARE(copy.layoutWidth(), 120.0);
    QCOMPARE(copy.font(), text.font());

    // An automatic width writes neither width nor alignment.
    PvItemText automatic(QStringLiteral("frei"));
    QVERIFY(!written(automatic).contains("textWidth"));
    QVERIFY(!written(automatic).contains("textVAlign"));

    // Plain character data in place of CDATA gives an empty text, and the rest is still read.
    PvXmlFixture::Reader plain("<text><data>nackt</data><textVAlign i=\"32\"/></text>");
    // The data element is passed over as a whole, so that the alignment behind it is still read.
    // 32 is Qt::AlignTop.
    PvItemText empty(plain.reader());
    QVERIFY(empty.htmlText().isEmpty());
    QCOMPARE(empty.textVAlign(), int(Qt::AlignTop));
}

void TestText::copies()
{
    // A copy of a fixed box taller than its text once shrank to the text.
    PvItemText text(QStringLiteral("Sammler"));
    text.setBrush(PvBrush(Qt::yellow));
    text.setLayoutWidth(60);
    text.setSize(QSizeF(64, 30));
    text.setTextVAlign(Qt::AlignTop);
    // Cloned with a null argument, the copy belongs to the caller, and the unique_ptr deletes it.
    std::unique_ptr<PvItem> item(text.clone(nullptr));
    auto *copy = dynamic_cast<PvItemText *>(item.get());
    QVERIFY(copy);
    QVERIFY(copy->id() != text.id());
    QCOMPARE(copy->htmlText(), text.htmlText());
    QCOMPARE(copy->layoutWidth(), 60.0);
    QCOMPARE(copy->storedWidth(), 64.0);
    // The 30 are more than one line of text needs, so the copy must take the height from the
    // source and not from its own layout.
    QCOMPARE(copy->storedHeight(), 30.0);
    QCOMPARE(copy->textVAlign(), int(Qt::AlignTop));
    QVERIFY(copy->hasBrush());
}

void TestText::readUnderDocumentSettings_data()
{
    QTest::addColumn<bool>("wholeDocument");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("size");
    // x = 10 mm are 40 units. For an old document the left margin of 2 units is taken off, which
    // gives 38, and 12 pt become 16 px. y has no margin to take off: 5 mm stay 20 units.
    QTest::newRow("old document: shifted and converted") << true << 38.0 << "font-size:16px";
    QTest::newRow("fragment: as stored") << false << 40.0 << "font-size:12pt";
}

void TestText::readUnderDocumentSettings()
{
    QFETCH(bool, wholeDocument);
    QFETCH(double, x);
    QFETCH(QString, size);
    // Replaces what init() set. This must come before the item is read, because reading applies
    // the settings.
    Pv::resetTextSettings(wholeDocument);
    PvXmlFixture::Reader reader("<text><pos x=\"10\" y=\"5\"/><size w=\"10\" h=\"5\"/>"
                                "<data><![CDATA[<html><body><p><span style=\"font-size:12pt;\">a</span></p></body></html>]]></data></text>");
    PvItemText text(reader.reader());
    QCOMPARE(text.pos(), QPointF(x, 20.0));
    QVERIFY2(text.htmlText().contains(size), qPrintable(text.htmlText()));
    // The shift holds for this text alone. Left in the reader, it would move the items read after
    // it.
    QCOMPARE(reader->pointOffset(), QPointF());
}

void TestText::documentRoundTrip()
{
    PvDocument document;
    auto *text = new PvItemText(QStringLiteral("Zulauf"));
    text->setPos(30, 40);
    double z = 0;
    // addItem() is given z as a variable, here starting at 0.
    QVERIFY(document.pageAt(0)->addItem(text, nullptr, z, nullptr));
    const QString html = text->htmlText();
    QBuffer buffer;
    QVERIFY(document.saveToDevice(&buffer));
    const QByteArray bytes = buffer.data();
    // These settings tell a later reader that positions already allow for the margin and that font
    // sizes are pixels. Without them the copy would be treated as an old document and shifted,
    // which the check of its position would show.
    QVERIFY(bytes.contains("<textMarginLeft mm=\"0.5\"/>"));
    QVERIFY(bytes.contains("<textMarginTop mm=\"0\"/>"));
    QVERIFY(bytes.contains("<textFontSizeUnit s=\"px\"/>"));

    PvDocument copy;
    QBuffer in;
    in.setData(bytes);
    QVERIFY2(copy.loadFromBuffer(&in), qPrintable(copy.errorString()));
    QList<PvItemText *> texts;
    // The scene also returns items of other kinds, so the texts are picked out by their type.
    for (QGraphicsItem *item : copy.pageAt(0)->scene()->items()) {
        if (auto *t = dynamic_cast<PvItemText *>(item))
            texts.append(t);
    }
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first()->pos(), QPointF(30, 40));
    QCOMPARE(texts.first()->htmlText(), html);
}

void TestText::paintingWithoutControl()
{
    PvItemText source(QStringLiteral("Ventil"));
    PvXmlFixture::Reader reader(written(source));
    PvItemText text(reader.reader());
    const QString before = text.htmlText();
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The item has been read but not prepared. Painting must draw from the stored HTML and leave
    // both the HTML and the missing control as they are.
    text.paint(&painter, nullptr, nullptr);
    painter.end();
    QVERIFY(!text.textControl());
    QCOMPARE(text.htmlText(), before);
    bool inked = false;
    // One pixel that is not white is enough, and both loops end as soon as it is found.
    for (int y = 0; y < image.height() && !inked; ++y) {
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixel(x, y) != qRgb(255, 255, 255);
    }
    QVERIFY(inked);
}

void TestText::resourcesAreNotLoaded()
{
    // Text HTML from a file or the clipboard must not make the program read the files it names.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secret.png"));
    // Plain red, so that a picture that was loaded after all is easy to find in the painted
    // result.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    const QString localUrl = QUrl::fromLocalFile(path).toString();
    PvItemText text(0);
    text.prepare();
    // Three ways to name a picture: a bare path, a file URL and a web address.
    text.setHtml(QStringLiteral("<html><body><p><img src=\"%1\"/><img src=\"%2\"/><img src=\"http://example.invalid/x.png\"/></p></body></html>")
                     .arg(path, localUrl));
    text.setSize(QSizeF(200, 100));
    QImage shown(200, 100, QImage::Format_ARGB32);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    text.paint(&painter, nullptr, nullptr);
    painter.end();
    for (int y = 0; y < shown.height(); ++y) {
        // A pixel fails when its red is at least 200 and its green at most 100. White passes by
        // its green, black text by its low red.
        for (int x = 0; x < shown.width(); ++x)
            QVERIFY(qRed(shown.pixel(x, y)) < 200 || qGreen(shown.pixel(x, y)) > 100);
    }
    QTextDocument *document = text.textDocument();
    // A refused picture is answered with an image of 1 x 1, not with nothing.
    QCOMPARE(qvariant_cast<QImage>(document->resource(QTextDocument::ImageResource, QUrl(path))).size(), QSize(1, 1));
    // An image the HTML carries itself is still shown.
    const QImage embedded = qvariant_cast<QImage>(document->resource(
        QTextDocument::ImageResource, QUrl(QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAD0lEQVR4nGNgYPgPRmAKABf2A/1+6zfzAAAAAElFTkSuQmCC"))));
    // The embedded picture is 2 x 2, which tells it from the 1 x 1 of a refused one.
    QCOMPARE(embedded.size(), QSize(2, 2));
}

void TestText::sizesFromOutsideAreBounded_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("style");
    QTest::addColumn<double>("largest");
    // Fault guarded: a few lines of a CSS font size of 43 000 px stalled the first paint for
    // minutes. Sizes are bounded by the box's 999 pt (1332 px) as they come in.
    const QStringList routes{QStringLiteral("file"), QStringLiteral("shown text"), QStringLiteral("pasted")};
    for (const QString &route : routes) {
        const QByteArray r = route.toLatin1();
        // Both 43000 px and 5000 pt end at the same limit, 999 * 96 / 72 = 1332 px.
        QTest::newRow(r + ": pixels") << route << "font-size:43000px" << 1332.0;
        QTest::newRow(r + ": points") << route << "font-size:5000pt" << 1332.0;
        QTest::newRow(r + ": shorthand") << route << "font:bold 43000px 'PT Sans'" << 1332.0;
        // The unit can be recognised just after the entity is decoded, so the limit has to hold
        // for the size as the document understands it and not for its spelling.
        QTest::newRow(r + ": unit as an entity") << route << "font-size:43000&#112;x" << 1332.0;
        QTest::newRow(r + ": sensible size stays") << route << "font-size:20px" << 20.0;
    }
}


namespace {

// The text made from the HTML the way the route names ("file", "shown text" or a paste), then
// laid out and painted once.
PvItemText *paintedTextByRoute(EditedDocument &edit, const QString &route, const QString &html)
{
    // Each route leaves the text on the page of edit, so the caller need not delete it, and edit
    // must outlive the pointer.
    PvItemText *text = nullptr;
    if (route == QLatin1String("file")) {
        Pv::resetTextSettings(false);
        PvXmlFixture::Reader reader(QByteArray("<text><size w=\"10\" h=\"5\"/><data><![CDATA[") + html.toUtf8()
                                    + "]]></data></text>");
        text = new PvItemText(reader.reader());
        // At this point the item has no control yet, as after opening a file. prepare() makes it
        // further down.
        edit.view.insertItem(text, QPointF(100, 50));
    } else if (route == QLatin1String("shown text")) {
        text = edit.addText(QStringLiteral("x"));
        // Replaces the HTML of an item that already has its live document.
        text->setHtml(html);
    } else {
        text = edit.addText(QStringLiteral("x"));
        // paste() works on a text in edit mode, so it stands between place() and
        // finishPlacement().
        text->place(EditedDocument::inside(text));
        QGuiApplication::clipboard()->setMimeData(htmlData(html));
        text->paste();
        text->finishPlacement();
    }
    // Gives the text a live document whichever way it came, because the callers measure it through
    // textDocument().
    text->prepare();
    // A small image is enough: the text is laid out as a whole, however little of it is drawn.
    QImage image(64, 64, QImage::Format_ARGB32);
    QPainter painter(&image);
    text->paint(&painter, nullptr, nullptr);
    painter.end();
    return text;
}

} // namespace

void TestText::sizesFromOutsideAreBounded()
{
    QFETCH(QString, route);
    QFETCH(QString, style);
    QFETCH(double, largest);
    const QString html = QStringLiteral("<html><body><p><span style=\"%1\">W<br/>W<br/>W</span></p></body></html>").arg(style);
    EditedDocument edit;
    QElapsedTimer timer;
    // Started before the item exists, so that reading, layout and the first painting all count
    // towards the limit.
    timer.start();
    PvItemText *text = paintedTextByRoute(edit, route, html);
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(largestPixelSize(text->textDocument()), largest);
}

void TestText::pastedTextKeepsNoUnsafeCharacters_data()
{
    QTest::addColumn<bool>("html");
    QTest::newRow("plain text") << false;
    QTest::newRow("HTML") << true;
}

void TestText::pastedTextKeepsNoUnsafeCharacters()
{
    // Fault guarded: a vertical tab from the clipboard (a soft break of some programs) stayed in
    // the text and made the next save unreadable.
    QFETCH(bool, html);
    // One control character between two words and one at the end, to cover both places.
    const QString pasted = QStringLiteral("P-101") + QChar(0x0B) + QStringLiteral("Zulauf") + QChar(0x01);
    EditedDocument edit;
    PvItemText *text = edit.addText(QStringLiteral(">"));
    text->place(EditedDocument::inside(text));
    auto *data = new QMimeData;
    if (html)
        data->setHtml(QStringLiteral("<p>%1</p>").arg(pasted));
    else
        data->setText(pasted);
    QGuiApplication::clipboard()->setMimeData(data);
    // textCursor() returns a copy. Moving it has no effect until it is set again, and without this
    // step the paste would not be sure to follow the first character.
    QTextCursor cursor = text->textControl()->textCursor();
    cursor.movePosition(QTextCursor::End);
    text->textControl()->setTextCursor(cursor);
    text->paste();
    // Each of the two characters becomes a space; none is dropped, so the words stay apart.
    QCOMPARE(text->textDocument()->toPlainText(), QStringLiteral(">P-101 Zulauf "));
}

void TestText::embeddedPicturesObeyTheLimit()
{
    // Fault guarded: a picture given as a data URL skipped the picture limit: 47 KB of file took
    // 731 MB at the first paint. The limit is that of picture items, read from the header.
    QFile finding(QStringLiteral(PV_TEST_DATA_DIR "/hostile/native-text-data-url-picture.plv"));
    QVERIFY(finding.open(QIODevice::ReadOnly));
    const QByteArray bytes = finding.readAll();
    // Cuts the picture's URL out of the raw file, from its scheme to the closing quote of the
    // attribute. The file itself is not opened as a document.
    const int start = bytes.indexOf("data:image/png");
    const int end = bytes.indexOf('"', start);
    QVERIFY(start > 0 && end > start);
    const QUrl huge(QString::fromLatin1(bytes.mid(start, end - start)));
    const QUrl small(QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAD0lEQVR4nGNgYPgPRmAKABf2A/1+6zfzAAAAAElFTkSuQmCC"));
    PvItemText text(0);
    text.prepare();
    QTextDocument *document = text.textDocument();
    QElapsedTimer timer;
    timer.start();
    // Asks the document for the picture directly, which needs no layout. 1 x 1 is the answer for a
    // picture over the limit.
    QCOMPARE(qvariant_cast<QImage>(document->resource(QTextDocument::ImageResource, huge)).size(), QSize(1, 1));
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(qvariant_cast<QImage>(document->resource(QTextDocument::ImageResource, small)).size(), QSize(2, 2));
    // A data URL is a picture or nothing: no style sheet comes from it.
    QVERIFY(document->resource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("data:text/css,p{font-size:43000px}"))).isNull());
}

void TestText::richTextIsBounded_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("measure");
    QTest::addColumn<double>("kept");
    // Faults guarded: 20 nested tables, a cell padding of 3e7 or a CSS padding or margin of 1e8
    // pixels never finished their layout. Each comes in bounded, by whichever way it comes.
    const QStringList routes{QStringLiteral("file"), QStringLiteral("shown text"), QStringLiteral("pasted")};
    // Both nested texts have the word "deep" at their centre. The test looks for it afterwards,
    // since the tags beyond the limit go and the content stays.
    const QString deepTables = QStringLiteral("<table><tr><td>").repeated(20) + QStringLiteral("deep")
                               + QStringLiteral("</td></tr></table>").repeated(20);
    const QString deepLists = QStringLiteral("<ul><li>").repeated(100) + QStringLiteral("deep")
                              + QStringLiteral("</li></ul>").repeated(100);
    for (const QString &route : routes) {
        const QByteArray r = route.toLatin1();
        // The number kept is the limit itself: 8 levels of tables, 16 levels of lists, 10000 for
        // spacing.
        QTest::newRow(r + ": 20 nested tables") << route << deepTables << "tables" << 8.0;
        QTest::newRow(r + ": 100 nested lists") << route << deepLists << "lists" << 16.0;
        QTest::newRow(r + ": cell padding") << route << "<table cellpadding=\"30000000\"><tr><td>c</td></tr></table>"
                                            << "spacing" << 10000.0;
        QTest::newRow(r + ": cell spacing") << route << "<table cellspacing='99999999'><tr><td>c</td></tr></table>"
                                            << "spacing" << 10000.0;
        // Without quotes and with an exponent. 3e7 has to be understood as thirty million, not as
        // 3.
        QTest::newRow(r + ": cell padding with an exponent")
            << route << "<table cellpadding=3e7><tr><td>c</td></tr></table>" << "spacing" << 10000.0;
        QTest::newRow(r + ": CSS padding of a cell")
            << route << "<table><tr><td style=\"padding:99999999px\">c</td></tr></table>" << "spacing" << 10000.0;
        QTest::newRow(r + ": CSS margin of a table")
            << route << "<table style=\"margin: 1px 99999999px\"><tr><td>c</td></tr></table>" << "spacing" << 10000.0;
        QTest::newRow(r + ": style sheet") << route
                                           << "<style>td { padding-left: 500000000px }</style><table><tr><td>c</td></tr></table>"
                                           << "spacing" << 10000.0;
        // Two tables are within the limit of 8 and must keep their depth.
        QTest::newRow(r + ": sensible table stays")
            << route << "<table cellpadding=\"4\"><tr><td><table><tr><td>c</td></tr></table></td></tr></table>"
            << "tables" << 2.0;
    }
}

void TestText::richTextIsBounded()
{
    QFETCH(QString, route);
    QFETCH(QString, body);
    QFETCH(QString, measure);
    QFETCH(double, kept);
    const QString html = QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
    EditedDocument edit;
    QElapsedTimer timer;
    timer.start();
    PvItemText *text = paintedTextByRoute(edit, route, html);
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QString::number(timer.elapsed())));
    const PvTest::TextCost cost = PvTest::measuredText(text->textDocument());
    // The row's measure picks one of the three costs; anything other than tables or lists means
    // spacing.
    const double measured = measure == QLatin1String("tables") ? cost.tableDepth
                            : measure == QLatin1String("lists") ? cost.listDepth
                                                                : cost.spacing;
    QCOMPARE(measured, kept);
    QVERIFY(text->textDocument()->toPlainText().contains(body.contains(QLatin1String("deep")) ? QStringLiteral("deep")
                                                                                             : QStringLiteral("c")));
    // The notice is shared by all texts, so it is taken here and does not turn up in a later test.
    PvTextDocument::takeCutNotice();
}

void TestText::boundsLeaveTagsOut_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("notice");
    // The html, body and p around the content are three levels of their own, so 97 of the 100
    // allowed are left for the repeated tags.
    auto nested = [](const QString &open, const QString &close, int depth) {
        return QStringLiteral("<html><body><p>") + open.repeated(depth) + QStringLiteral("deep") + close.repeated(depth)
               + QStringLiteral("</p></body></html>");
    };
    // Thousands of nested elements made Qt's reader take seconds; their tags go, their text stays.
    QTest::newRow("nested bold") << nested(QStringLiteral("<b>"), QStringLiteral("</b>"), 3000) << "b" << 97
                                 << "Formatierungen in mehr als 100 Ebenen";
    QTest::newRow("nested bold, blanks in the tags")
        << nested(QStringLiteral("< b >"), QStringLiteral("</b >"), 3000) << "b" << 97
        << "Formatierungen in mehr als 100 Ebenen";
    QTest::newRow("nested spans")
        << nested(QStringLiteral("<span style=\"font-weight:600\">"), QStringLiteral("</span>"), 3000) << "span" << 97
        << "Formatierungen in mehr als 100 Ebenen";
    // li and b take turns in the 97 levels that are left, li first. That makes 49 li and 48 b.
    QTest::newRow("items of nested lists")
        << nested(QStringLiteral("<li><b>"), QStringLiteral("</b></li>"), 3000) << "li" << 49
        << "Formatierungen in mehr als 100 Ebenen";
    // Removing a table removes its rows too, so 8 tables leave 8 rows. A row without its table
    // would be a tag out of place.
    QTest::newRow("rows of nested tables go with them")
        << nested(QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), 50) << "tr" << 8
        << "Tabellen in mehr als 8 Ebenen";
    // A new paragraph closes the open one, so the depth does not grow. The 3000 and the one around
    // them make 3001.
    QTest::newRow("unclosed paragraphs are no nesting")
        << nested(QStringLiteral("<p>x"), QString(), 3000) << "p" << 3001 << QString();
    QTest::newRow("unclosed cells are no nesting")
        << nested(QStringLiteral("<table><tr>") + QStringLiteral("<td>x").repeated(3000), QString(), 1) << "td" << 3000
        << QString();
    // These stand side by side, so it is the limit on the number that applies here and not the one
    // on depth.
    QTest::newRow("paragraphs after the first 10 000")
        << QStringLiteral("<html><body>") + QStringLiteral("<p>Zeile</p>").repeated(20000) + QStringLiteral("</body></html>")
        << "p" << 10000 << "die Absätze nach den ersten 10000";
    // Each span is closed before the next begins. Again the number is limited and not the depth.
    QTest::newRow("styled spans after the first 10 000")
        << nested(QStringLiteral("<span style=\"color:#ff0000\">s</span>"), QString(), 20000) << "span" << 10000
        << "die Formatierungen nach den ersten 10000";
    // The tags in the comments open nothing, so the HTML stays as it is. The pattern of the test
    // counts them all the same, hence 3000.
    QTest::newRow("a comment hides its tags")
        << nested(QStringLiteral("<!-- <b> -->"), QString(), 3000) << "b" << 3000 << QString();
}

void TestText::boundsLeaveTagsOut()
{
    QFETCH(QString, html);
    QFETCH(QString, tag);
    QFETCH(int, kept);
    QFETCH(QString, notice);
    // Discards a notice an earlier test may have left, so that the one read below belongs to this
    // text.
    PvTextDocument::takeCutNotice();
    const QString bounded = PvTextDocument::boundedHtml(html);
    // Blanks may stand before the name, and a blank or the closing bracket must follow it. So a
    // search for b does not count body or br.
    const QRegularExpression start(QStringLiteral("<\\s*%1[\\s>]").arg(tag));
    QCOMPARE(bounded.count(start), kept);
    const QRegularExpression end(QStringLiteral("</%1\\s*>").arg(tag));
    // An end tag may be missing, as with open paragraphs, but none may be left over from a start
    // tag that was removed.
    QVERIFY(bounded.count(end) <= bounded.count(start));
    QVERIFY(bounded.endsWith(QLatin1String("</html>")));
    const QString said = PvTextDocument::takeCutNotice();
    if (notice.isEmpty()) {
        // Nothing to cut means the very same text and no notice.
        QCOMPARE(bounded, html);
        QCOMPARE(said, QString());
    } else {
        QVERIFY2(said.contains(notice), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("gekürzte Texte: 1")), qPrintable(said));
    }
    // A bounded text is within the bounds: read again, it stays as it is.
    QCOMPARE(PvTextDocument::boundedHtml(bounded), bounded);
    QCOMPARE(PvTextDocument::takeCutNotice(), QString());
}

void TestText::boundsKeepTheProgramsTexts()
{
    // Every text of the test drawings, and a rich text as the program spells it, passes the
    // bounds unchanged, so their saved bytes stay the same.
    int texts = 0;
    QDirIterator files(QStringLiteral(PV_TEST_DATA_DIR), {QStringLiteral("*.plv")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // These two folders hold files made to go beyond the limits, so they would not pass
        // unchanged.
        if (path.contains(QLatin1String("/hostile/")) || path.contains(QLatin1String("/fuzz/")))
            continue;
        PvDocument document;
        // A file that does not open has no texts to compare and is passed over. The count at the
        // end makes sure that some were compared.
        if (!document.openFile(path, false))
            continue;
        QCOMPARE(document.loadNotice(), QString());
        for (int i = 0; i < document.count(); ++i) {
            for (QGraphicsItem *item : document.pageAt(i)->scene()->items()) {
                if (auto *text = dynamic_cast<PvItemText *>(item)) {
                    const QString html = text->htmlText();
                    QCOMPARE(PvTextDocument::boundedHtml(html), html);
                    ++texts;
                }
            }
        }
    }
    // Without this the test would also pass if the folder were empty or no file could be opened.
    QVERIFY(texts > 0);
    PvItemText rich(0);
    rich.prepare();
    rich.setHtml(QStringLiteral("<html><body><p>Anfang</p><table cellpadding=\"6\" cellspacing=\"2\" style=\"margin:12px\"><tr><td "
                                "style=\"padding:3px\"><ul><li><b>P-101</b> <i>Zulauf</i></li><li><ol><li>DN 50</li>"
                                "</ol></li></ul></td></tr></table><p style=\"margin-left:40px\">Ende</p></body></html>"));
    // Read back from the item first, because the bounds have to leave the program's own spelling
    // unchanged, not the one typed above.
    const QString spelt = rich.htmlText();
    QVERIFY2(spelt.contains(QLatin1String("<table")), qPrintable(spelt));
    QCOMPARE(PvTextDocument::boundedHtml(spelt), spelt);
    QCOMPARE(PvTextDocument::takeCutNotice(), QString());
}

void TestText::embeddedPictureIsDecodedOnce()
{
    // Faults guarded: a picture of a data URL was decoded again on every layout query (18 s for
    // one at the limit, 40 s for a hundred references to one), and the pictures of one text
    // were bounded only each by itself.
    const QString small = QStringLiteral("<img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAD0lEQVR4nGNgYPgPRmAKABf2A/1+6zfzAAAAAElFTkSuQmCC\"/>");
    PvItemText text(0);
    text.prepare();
    text.setHtml(QStringLiteral("<html><body><p>") + small.repeated(100) + QStringLiteral("</p></body></html>"));
    // Painted twice: neither the hundred references nor the second painting may decode the picture
    // again.
    PvTest::paintedText(text);
    PvTest::paintedText(text);
    QCOMPARE(PvTest::measuredText(text.textDocument()).decodedPictures, 1);

    // The total covers all texts that are alive, the small one above included, so the checks below
    // use the difference.
    const qint64 before = PvTextDocument::allPictureBytes();
    QString pictures;
    // Three colours give three different URLs. Pictures with one and the same URL would be decoded
    // once and count once.
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        // 4096 * 4096 pixels of 4 bytes are 64 MiB each.
        QImage image(4096, 4096, QImage::Format_ARGB32);
        image.fill(colour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "PNG"));
        pictures += QStringLiteral("<img src=\"data:image/png;base64,%1\"/>").arg(QString::fromLatin1(png.toBase64()));
    }
    {
        PvItemText large(0);
        large.prepare();
        large.setHtml(QStringLiteral("<html><body><p>") + pictures + QStringLiteral("</p></body></html>"));
        PvTest::paintedText(large);
        const PvTest::TextCost cost = PvTest::measuredText(large.textDocument());
        // Two pictures of 64 MiB fill the limit for one text exactly, so the third is not decoded,
        // although by itself it would fit.
        QCOMPARE(cost.decodedPictures, 2);
        QCOMPARE(cost.pictureBytes, PvTextDocument::maxTextPictureBytes);
        QCOMPARE(PvTextDocument::allPictureBytes(), before + cost.pictureBytes);
    }
    // The large text is destroyed at the end of the block, and its pictures have to leave the
    // total with it.
    QCOMPARE(PvTextDocument::allPictureBytes(), before);
}

void TestText::boxWithoutSizeTakesItsLayout_data()
{
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<double>("layoutWidth");
    QTest::addColumn<double>("width");  // -1: the laid-out width and the margins
    QTest::addColumn<double>("height"); // -1: the laid-out height
    // Fault guarded: a fixed text without "size" (a file made by hand) kept the width -1 and
    // showed nothing. Sizes are in millimetres, four scene units each.
    QTest::newRow("fixed width, no size") << QByteArray("<textWidth f=\"120\"/>") << 120.0 << 124.0 << -1.0;
    // Just the width is unusable here. The height of 30 mm is kept as 120 units, although the text
    // is lower.
    QTest::newRow("fixed width, width 0") << QByteArray("<size w=\"0\" h=\"30\"/><textWidth f=\"120\"/>") << 120.0
                                          << 124.0 << 120.0;
    // 22.5 mm are 90 units, which is 86 and the margins. The width stays, and the height of -1 is
    // replaced.
    QTest::newRow("fixed width, height -1") << QByteArray("<size w=\"22.5\" h=\"-1\"/><textWidth f=\"86\"/>") << 86.0
                                            << 90.0 << -1.0;
    QTest::newRow("automatic width, no size") << QByteArray() << -1.0 << -1.0 << -1.0;
}

void TestText::boxWithoutSizeTakesItsLayout()
{
    QFETCH(QByteArray, box);
    QFETCH(double, layoutWidth);
    QFETCH(double, width);
    QFETCH(double, height);
    Pv::resetTextSettings(false);
    PvXmlFixture::Reader reader("<text>" + box + "<data><![CDATA[<html><body><p>Kessel B-2</p></body></html>]]></data></text>");
    PvItemText text(reader.reader());
    text.prepare();
    QCOMPARE(text.layoutWidth(), layoutWidth);
    const QSizeF laidOut = text.textDocument()->size();
    QVERIFY(laidOut.height() > 0.0);
    // A negative expectation in the row stands for a size that depends on the font, so it is taken
    // from the layout itself.
    QCOMPARE(text.storedWidth(), width > 0.0 ? width : laidOut.width() + 4.0);
    QCOMPARE(text.storedHeight(), height > 0.0 ? height : laidOut.height());
    text.refresh();
    const QImage image = PvTest::paintedText(text);
    QImage blank(image.size(), image.format());
    blank.fill(Qt::white);
    // Compared with an empty white image of the same size and format: the text must be visible,
    // not just have a size.
    QVERIFY(image != blank);
}

void TestText::validity()
{
    PvItemText emptyAutomatic(0);
    emptyAutomatic.prepare();
    // Empty and of automatic width, the item has nothing to show. A fixed width, a line or some
    // text is each enough to make it valid.
    QVERIFY(!emptyAutomatic.isValid());
    emptyAutomatic.setLayoutWidth(30);
    QVERIFY(emptyAutomatic.isValid());
    PvItemText framed(0);
    framed.setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    QVERIFY(framed.isValid());
    PvItemText stored(0);
    stored.setHtml(QStringLiteral("x"));
    QVERIFY(stored.isValid());
}

void TestText::pixelSizeIsRounded_data()
{
    QTest::addColumn<float>("size");
    QTest::addColumn<int>("pixels");
    QTest::newRow("13.4") << 13.4f << 13;
    QTest::newRow("13.5") << 13.5f << 14;
    QTest::newRow("20") << 20.0f << 20;
}

void TestText::pixelSizeIsRounded()
{
    QFETCH(float, size);
    QFETCH(int, pixels);
    EditedDocument edit;
    PvItemText *text = edit.addText(QStringLiteral("abc"));
    // Just the size is defined in the change, with a fraction that the text cannot keep.
    text->setFont(oneField([&](PvFont &f) { f.pixelSize = size; }));
    QCOMPARE(text->font().pixelSize, float(pixels));
    QTextCursor cursor(text->textDocument());
    cursor.setPosition(2);
    // The whole number must be in the document too, and not just in what font() reports. At
    // position 2 the cursor reads the character before it, b.
    QCOMPARE(cursor.charFormat().property(QTextFormat::FontPixelSize).toInt(), pixels);
}

void TestText::mixedBoldOutsideEditing()
{
    EditedDocument edit;
    PvItemText *text = formattedText(edit, QStringLiteral("ab"), [](int i, QTextCharFormat &format) {
        format.setFontWeight(i == 0 ? QFont::Bold : QFont::Normal);
    });
    // a is bold and b is not, so the font of the whole text has no single value and reports 255.
    QCOMPARE(int(text->font().bold), 255);
    text->place(EditedDocument::inside(text));
    QCOMPARE(edit.view.focusTextItem(), text);
    QTextCursor cursor = text->textControl()->textCursor();
    // While the text is edited, font() describes the place of the cursor. Behind b that is not
    // bold, so 0 is reported until editing ends.
    cursor.setPosition(2);
    text->textControl()->setTextCursor(cursor);
    QCOMPARE(int(text->font().bold), 0);
    text->finishPlacement();
    QCOMPARE(int(text->font().bold), 255);
}

void TestText::wholeTextFontAfterRelease()
{
    // The whole-text font includes the first character.
    EditedDocument edit;
    PvItemText *text = formattedText(edit, QStringLiteral("rot"), [](int i, QTextCharFormat &format) {
        format.setForeground(i == 0 ? QColor(Qt::red) : QColor(Qt::black));
    });
    text->setHtml(text->htmlText()); // fonts come from the document again
    // Lets go of the control, so that the font has to come from the stored HTML.
    text->refresh();
    QVERIFY(!text->textControl());
    // Just the first character is red. Were it left out, the text would count as black throughout.
    QVERIFY(Pv::isMixedRgb(text->itemFont().foreground));
    QCOMPARE(int(text->font().fixedSize), 0);
}

void TestText::wholeTextFontOfMixedTexts_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("bold");
    QTest::addColumn<bool>("alignmentMixed");
    QTest::addColumn<bool>("foregroundMixed");
    // As the document spells an empty paragraph.
    const QString empty = QStringLiteral("style=\"-qt-paragraph-type:empty;\">");
    // The position behind the first character reads that character, so one bold letter at the
    // start makes the text mixed.
    QTest::newRow("bold first character") << "<b>a</b>bc" << 255 << false << false;
    QTest::newRow("red last character") << "ab<span style=\"color:#ff0000\">c</span>" << 0 << false << true;
    QTest::newRow("bold throughout, several lines") << "<p><b>ab</b></p><p><b>cd</b></p>" << 1 << false << false;
    // An empty paragraph counts with its alignment.
    QTest::newRow("empty centred paragraph") << "<p>ab</p><p align=\"center\" " + empty + "</p><p>cd</p>" << 0 << true << false;
    QTest::newRow("empty paragraphs alike") << "<p>ab</p><p " + empty + "</p><p " + empty + "</p><p>cd</p>" << 0 << false << false;
    // The walk starts at position 1, behind the first paragraph's end.
    QTest::newRow("empty first paragraph is not read") << "<p align=\"center\" " + empty + "</p><p>ab</p>" << 0 << false << false;
    QTest::newRow("empty last paragraph") << "<p>ab</p><p align=\"right\" " + empty + "</p>" << 0 << true << false;
    QTest::newRow("empty bold paragraph") << "<p>ab</p><p " + empty + "<b></b></p><p>cd</p>" << 0 << false << false;
    QTest::newRow("centred text, first character") << "<p align=\"center\">a</p><p>bc</p>" << 0 << true << false;
    QTest::newRow("table cells") << "x<table><tr><td>a</td><td><b>b</b></td></tr></table>" << 255 << false << false;
}

// The whole-text font walks the text by block and fragment: it must agree with the character
// walk everywhere, empty paragraphs and block starts included.
void TestText::wholeTextFontOfMixedTexts()
{
    QFETCH(QString, html);
    QFETCH(int, bold);
    QFETCH(bool, alignmentMixed);
    QFETCH(bool, foregroundMixed);
    PvItemText text(0);
    text.prepare();
    text.setHtml(QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>"));
    const PvFont font = text.wholeTextFont();
    QCOMPARE(int(font.bold), bold);
    // 0 is the mark for an alignment that differs between paragraphs.
    QCOMPARE(font.hAlign == 0, alignmentMixed);
    QCOMPARE(Pv::isMixedRgb(font.foreground), foregroundMixed);
    // The columns check three fields; the character walk then checks the remaining ones too.
    const QStringList wrong = WalkedFont(text.textDocument()).differences(font);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

void TestText::wholeTextFontOfGeneratedTexts()
{
    // A fixed seed gives the same texts in each run, so the number in a failure message leads back
    // to the same text.
    QRandomGenerator random(65227);
    PvItemText text(0);
    text.prepare();
    for (int i = 0; i < 400; ++i) {
        buildMixedText(text.textDocument(), random);
        // Without any character there is no font to compare.
        if (text.textDocument()->isEmpty())
            continue;
        const QStringList wrong = WalkedFont(text.textDocument()).differences(text.wholeTextFont());
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("text %1 \"%2\": %3")
                                                 .arg(i)
                                                 .arg(text.textDocument()->toPlainText().replace(QChar::ParagraphSeparator, QLatin1Char('|')))
                                                 .arg(wrong.join(QStringLiteral(", ")))));
    }
}

void TestText::alignments()
{
    EditedDocument edit;
    PvItemText *text = edit.addText(QStringLiteral("eins\nzwei"));
    // Two fields in one change that end in different places: the vertical alignment belongs to the
    // item, the horizontal one is set on every paragraph.
    text->setFont(oneField([](PvFont &f) { f.vAlign = Qt::AlignBottom; f.hAlign = Qt::AlignHCenter; }));
    QCOMPARE(text->textVAlign(), int(Qt::AlignBottom));
    for (QTextBlock block = text->textDocument()->begin(); block.isValid(); block = block.next())
        QCOMPARE(int(block.blockFormat().alignment()), int(Qt::AlignHCenter));
    QCOMPARE(text->font().hAlign, int(Qt::AlignHCenter));
}

void TestText::editingGivesOneChange()
{
    EditedDocument edit;
    PvItemText *text = edit.addText(QStringLiteral("ab"));
    const double width = text->storedWidth();
    const QString html = text->htmlText();
    // Begins editing an item that is already on the page; the point says where in the text. The
    // size and HTML noted above are what undo must restore.
    text->place(EditedDocument::inside(text));
    QCOMPARE(edit.view.textEditItem(), text);
    QTextCursor cursor = text->textControl()->textCursor();
    cursor.movePosition(QTextCursor::End);
    text->textControl()->setTextCursor(cursor);
    edit.type(QStringLiteral("cdef"));
    QCOMPARE(plainText(text), QStringLiteral("abcdef"));
    // During the edit the text keeps a history of its own, apart from the document's undo stack.
    QVERIFY(text->canUndo());
    QVERIFY(text->finishPlacement());
    QVERIFY(!edit.view.textEditItem());
    // Four keys, one step: the change is recorded when editing ends and not with each key.
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Text ändern"));
    const double wider = text->storedWidth();
    QVERIFY(wider > width);
    QVERIFY(!text->canUndo()); // the text's own history ended with the edit

    edit.stack()->undo();
    QCOMPARE(plainText(text), QStringLiteral("ab"));
    // Undo restores the HTML to the character and the width with it, not just the plain text.
    QCOMPARE(text->htmlText(), html);
    QCOMPARE(text->storedWidth(), width);
    edit.stack()->redo();
    QCOMPARE(plainText(text), QStringLiteral("abcdef"));
    QCOMPARE(text->storedWidth(), wider);
}

void TestText::leavingWithoutTypingRecordsNothing()
{
    EditedDocument edit;
    PvItemText *text = edit.addText(QStringLiteral("ab"));
    text->place(EditedDocument::inside(text));
    // True means that the item is still on the page; a text that ends empty and is removed gives
    // false.
    QVERIFY(text->finishPlacement());
    QCOMPARE(edit.steps(), 0);
    // The snapshot taken when editing began must be gone, or it would count as an edit still open.
    QVERIFY(!text->editSnapshot());
}

void TestText::newTextGivesOneCreate()
{
    EditedDocument edit;
    // Not on any page yet: place() puts it on the current one and starts editing.
    auto *text = new PvItemText(0);
    // Noted now, because undo deletes the item. After that the pointer is no longer valid, and the
    // id is the way to find the item that redo makes.
    const int id = text->id();
    text->place(QPointF(20, 30));
    QCOMPARE(text->page(), edit.page);
    edit.type(QStringLiteral("Neu"));
    QCOMPARE(plainText(text), QStringLiteral("Neu"));
    QVERIFY(text->finishPlacement());
    // Inserting the item and typing into it are a single step, so one undo removes the text
    // altogether.
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Text erzeugen"));
    QCOMPARE(text->storedWidth(), text->textDocument()->size().width() + 4.0);

    edit.stack()->undo();
    QVERIFY(!PvItem::itemById(id));
    edit.stack()->redo();
    auto *back = dynamic_cast<PvItemText *>(PvItem::itemById(id));
    QVERIFY(back);
    QCOMPARE(plainText(back), QStringLiteral("Neu"));
}

void TestText::emptyNewTextIsDropped()
{
    EditedDocument edit;
    auto *text = new PvItemText(0);
    const int id = text->id();
    text->place(QPointF(20, 30));
    // False says that the item has been deleted, so from here on just the id is used. Nothing was
    // ever created as far as the undo stack is concerned.
    QVERIFY(!text->finishPlacement());
    QVERIFY(!PvItem::itemById(id));
    QCOMPARE(edit.steps(), 0);
}

void TestText::emptiedTextIsDeleted()
{
    EditedDocument edit;
    PvItemText *text = edit.addText(QStringLiteral("xy"));
    const int id = text->id();
    text->place(EditedDocument::inside(text));
    text->selectAll();
    edit.key(Qt::Key_Delete);
    QVERIFY(text->textDocument()->isEmpty());
    QVERIFY(!text->finishPlacement());
    QVERIFY(!PvItem::itemById(id));
    // The emptying is recorded as a change and the removal as a second step. The first undo below
    // brings the item back, the second its text.
    QCOMPARE(edit.steps(), 2);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Text ändern"));
    QCOMPARE(edit.step(1)->text(), QStringLiteral("Text löschen"));
    edit.stack()->undo();
    edit.stack()->undo();
    auto *back = dynamic_cast<PvItemText *>(PvItem::itemById(id));
    QVERIFY(back);
    QCOMPARE(plainText(back), QStringLiteral("xy"));
}

void TestText::fontChangesMerge()
{
    // Two tool-bar changes in a row on a text that is not being edited are one step.
    EditedDocument edit;
    PvItemText *text = edit.addText(QStringLiteral("abc"));
    const QString html = text->htmlText();
    const PvFont before = text->font();
    // A new macro number keeps these changes apart from any step before them, while the two share
    // it and so can merge.
    ++PvCommand::macroCounter;
    text->pushFontCommand(oneField([](PvFont &f) { f.bold = 1; }));
    text->pushFontCommand(oneField([](PvFont &f) { f.pixelSize = 20; }));
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->id(), int(Pv::FontCommandId));
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Schriftattribute"));
    QCOMPARE(int(text->font().bold), 1);
    QCOMPARE(text->font().pixelSize, 20.0f);
    edit.stack()->undo();
    // One undo takes back both the bold and the size.
    QCOMPARE(text->htmlText(), html);
    QCOMPARE(int(text->font().bold), int(before.bold));
    QCOMPARE(text->font().pixelSize, before.pixelSize);
    edit.stack()->redo();
    QCOMPARE(int(text->font().bold), 1);

    // The next number ends the merging, so the italic becomes a second step.
    ++PvCommand::macroCounter;
    text->pushFontCommand(oneField([](PvFont &f) { f.italic = 1; }));
    QCOMPARE(edit.steps(), 2);
}

void TestText::fontChangeWhileEditing()
{
    // While typing the change goes to the word under the cursor and into the change command.
    EditedDocument edit;
    PvItemText *text = edit.addText(QStringLiteral("ab cd"));
    text->place(EditedDocument::inside(text));
    QTextCursor cursor = text->textControl()->textCursor();
    // Between c and d, without a selection, so the change applies to the word "cd".
    cursor.setPosition(4);
    text->textControl()->setTextCursor(cursor);
    text->pushFontCommand(oneField([](PvFont &f) { f.bold = 1; }));
    // No font step of its own: the change becomes part of the text change recorded when editing
    // ends.
    QCOMPARE(edit.steps(), 0);
    QTextCursor probe(text->textDocument());
    // Position 1 reads the a of the first word, which stays normal. Position 4 reads the c of the
    // word that was changed.
    probe.setPosition(1);
    QVERIFY(!probe.charFormat().font().bold());
    probe.setPosition(4);
    QVERIFY(probe.charFormat().font().bold());
    QVERIFY(text->finishPlacement());
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.step(0)->text(), QStringLiteral("Text ändern"));
}

void TestText::fullFixedBoxRejectsTyping()
{
    EditedDocument edit;
    PvItemText *text = edit.addText(QStringLiteral("eins"));
    text->setLayoutWidth(200);
    // Wide enough for one more letter and exactly as high as one line, so a second line cannot
    // fit.
    text->setSize(QSizeF(204, text->storedHeight()));
    text->place(EditedDocument::inside(text));
    QTextCursor cursor = text->textControl()->textCursor();
    cursor.movePosition(QTextCursor::End);
    text->textControl()->setTextCursor(cursor);
    const double height = text->storedHeight();
    edit.type(QStringLiteral("x"));
    QCOMPARE(plainText(text), QStringLiteral("einsx"));
    // A new paragraph would need more height than the fixed box has, so the key is taken back and
    // the text stays as it was.
    edit.key(Qt::Key_Return);
    QCOMPARE(plainText(text), QStringLiteral("einsx"));
    QCOMPARE(text->storedHeight(), height);
    // One undo takes back the removal, the rejected key and the step before them.
    text->undo();
    QCOMPARE(plainText(text), QStringLiteral("eins"));
    text->redo();
    QCOMPARE(plainText(text), QStringLiteral("einsx"));
    text->finishPlacement();
}

void TestText::insertCharReplacesTheSelection()
{
    EditedDocument edit;
    PvItemText *text = edit.addText(QStringLiteral("abc"));
    text->place(EditedDocument::inside(text));
    QTextCursor cursor = text->textControl()->textCursor();
    cursor.setPosition(1);
    // Moves the position and leaves the anchor at 1, which selects the b.
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    text->textControl()->setTextCursor(cursor);
    QCOMPARE(text->currentChar(), QChar('b'));
    QVERIFY(text->insertChar(QChar(0x00B0)));
    QCOMPARE(plainText(text), QStringLiteral("a\u00B0c"));
    // The inserted character stays selected, so the next one chosen replaces it instead of
    // following it.
    QVERIFY(text->hasSelection());
    QCOMPARE(text->currentChar(), QChar(0x00B0));
    text->finishPlacement();
    // Out of edit mode the character map has no text to insert into, and without an edit view
    // the text takes no character.
    edit.view.insertChar(QChar('x'));
    QCOMPARE(plainText(text), QStringLiteral("a\u00B0c"));
    edit.current.reset();
    QVERIFY(!text->insertChar(QChar('x')));
    QCOMPARE(plainText(text), QStringLiteral("a\u00B0c"));
}

QList<PvItemPolygon *> polygons(PvPage *page)
{
    QList<PvItemPolygon *> result;
    // From the lowest item to the highest, which is the order in which the tests expect the frame
    // and the glyphs.
    for (QGraphicsItem *item : page->scene()->items(Qt::AscendingOrder)) {
        if (auto *polygon = dynamic_cast<PvItemPolygon *>(item))
            result.append(polygon);
    }
    return result;
}

void TestText::convertsIntoGlyphPolygons_data()
{
    QTest::addColumn<bool>("framed");
    QTest::newRow("plain") << false;
    QTest::newRow("framed") << true;
}

void TestText::convertsIntoGlyphPolygons()
{
    QFETCH(bool, framed);
    EditedDocument edit;
    PvItemText *text = formattedText(edit, QStringLiteral("a b"), [](int i, QTextCharFormat &format) {
        format.setForeground(i == 0 ? QColor(Qt::red) : QColor(Qt::blue));
    });
    if (framed)
        text->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    text->setPos(15, 25);
    const int id = text->id();
    const double z = text->zValue();
    // Outline, id and height in the stack are noted first, because the conversion deletes the
    // text.
    const QRectF box = text->sceneOutlineRect(false);
    // The conversion deletes one item and creates several. The macro makes one step of that.
    edit.undo()->beginMacro(edit.page, QStringLiteral("In Polygone umwandeln"), false);
    QVERIFY(text->convertToPath());
    edit.undo()->endMacro();
    QVERIFY(!PvItem::itemById(id));
    QCOMPARE(edit.steps(), 1);

    QList<PvItemPolygon *> made = polygons(edit.page);
    // The space has no outline and gives no polygon, so "a b" makes two, and a line around the
    // text adds one for the frame.
    QCOMPARE(made.size(), framed ? 3 : 2);
    if (framed) {
        PvItemPolygon *frame = made.takeFirst();
        QVERIFY(frame->hasPen());
        // The frame takes the text's own place in the stack, below the glyphs.
        QCOMPARE(frame->zValue(), z);
    }
    // Each character raises z by 0.001, the space included: a is first and gets 0.001, b is third
    // and gets 0.003.
    QCOMPARE(made.at(0)->zValue(), z + 0.001);
    QCOMPARE(made.at(1)->zValue(), z + 0.003);
    QCOMPARE(made.at(0)->brush().color, QColor(Qt::red));
    QCOMPARE(made.at(1)->brush().color, QColor(Qt::blue));
    for (PvItemPolygon *glyph : made) {
        QVERIFY(!glyph->hasPen());
        QCOMPARE(int(glyph->brush().style), int(PvBrush::SolidFill));
        QVERIFY(box.contains(glyph->sceneOutlineRect(false)));
    }
    // The glyphs keep their order and do not overlap, as in the text.
    QVERIFY(made.at(0)->sceneOutlineRect(false).right() < made.at(1)->sceneOutlineRect(false).left());

    // Removes the polygons and brings the text back under its old id. The old pointer is not valid
    // for it.
    edit.stack()->undo();
    QVERIFY(polygons(edit.page).isEmpty());
    auto *back = dynamic_cast<PvItemText *>(PvItem::itemById(id));
    QVERIFY(back);
    QCOMPARE(plainText(back), QStringLiteral("a b"));
}

void TestText::convertingAnEmptyTextDeletesIt()
{
    EditedDocument edit;
    auto *text = new PvItemText(QString());
    // The fixed width lets an empty text be a valid item on the page.
    text->setLayoutWidth(40);
    edit.view.insertItem(text, QPointF(0, 0));
    const int id = text->id();
    // True although no polygon comes of it: the conversion counts as done, and the item is deleted
    // all the same.
    QVERIFY(text->convertToPath());
    QVERIFY(!PvItem::itemById(id));
    QVERIFY(polygons(edit.page).isEmpty());
}

PV_TEST_MAIN(TestText)
#include "tst_text.moc"
