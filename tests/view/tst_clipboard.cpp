/*
 * Drives a view through copy, paste, duplicate and library drag and drop, and checks the drawing,
 * the selection, the undo steps and the error boxes that result. The Clip fixture supplies a shown
 * view with an edited document, helpers that place and select rectangles, and an emptied
 * clipboard. Data leaves a view as an XML fragment, with pictures beside it where the size allows,
 * and comes back through pasteAt, readFragment or drag events. Hostile input is built by cutting
 * or altering a good fragment, or comes from data files. The system clipboard is shared by the
 * whole process, so a test fills it only after its Clip exists.
 */
#include "PvTest.h"

#include "PvBoxCloser.h"
#include "PvEditedDocument.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemPixmap.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvViewEdit.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

namespace {

// The MIME type of the program's own XML format. Clipboard and library drags both use it, so one
// fragment can feed either path.
const QString fragmentType = QStringLiteral("text/plen-vo");

// Closes every box of the program's title that appears while it lives and keeps their texts.
struct BoxWatcher : PvTest::BoxCloser
{
    BoxWatcher() : PvTest::BoxCloser(QStringLiteral("Plenvo")) {}
};

// Scene coordinates in these tests are quarter millimetres: the bitmap test counts 101.6 units to
// the inch, and 25.4 mm times 4 is 101.6.
struct Clip : PvTest::EditedDocument
{
    Clip()
    {
        view.resize(600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Loops toolChanged back into setTool, so a tool that the view announces is also applied
        // here, where no main window does it.
        QObject::connect(&view, &PvViewEdit::toolChanged, &view, &PvViewEdit::setTool);
        // Drops what an earlier test left behind. A test that needs clipboard content must
        // therefore set it after constructing its Clip.
        QGuiApplication::clipboard()->clear();
    }
    // Places a filled rectangle with its top left corner at that of r. This records no undo step:
    // pasteOfSeveralItems adds three rectangles and still counts one step after its paste.
    PvItemRoundRect *addRect(const QRectF &r, const QColor &fill = QColor(250, 200, 60))
    {
        auto *item = new PvItemRoundRect(QPointF(r.width(), r.height()), 0.0);
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        // Without a line the rectangle shows nothing but its fill, so the colour checks on the
        // rendered pictures meet one known colour.
        item->setPen(PvPen(PvPen::NoLine, 1.0, Qt::black, Pv::noColor));
        item->setBrush(PvBrush(fill));
        view.insertItem(item, r.topLeft());
        return item;
    }
    // Replaces the selection. The flags are set item by item, then the view updates its selection
    // once for the whole set.
    void select(const QList<PvItem *> &items)
    {
        view.clearSelection(false);
        for (PvItem *item : items)
            item->setSelected(true);
        view.updateSelection(3, true);
    }
    QList<PvItem *> pageItems() const { return page->topLevelItems(); }
    // Text of the newest undo step. It needs at least one recorded step, because with none the
    // index would be -1.
    QString lastStep() const { return step(steps() - 1)->text(); }
    // The clipboard owns the returned object, so fetch it again after the content has changed.
    const QMimeData *clipboard() const { return QGuiApplication::clipboard()->mimeData(); }
};

// A picture from another program, offered as PNG bytes and as Qt's decoded image; it notes when
// the picture is decoded.
class PictureData : public QMimeData
{
public:
    explicit PictureData(const QByteArray &png) : m_png(png) {}
    // Listing the image type lets hasImage() answer yes without any decoding. Only a request for
    // the image itself reaches retrieveData.
    QStringList formats() const override { return {QStringLiteral("image/png"), QStringLiteral("application/x-qt-image")}; }
    bool hasFormat(const QString &type) const override { return formats().contains(type); }
    // Mutable because Qt asks for the data through a const method.
    mutable bool decoded = false;

protected:
    QVariant retrieveData(const QString &type, QVariant::Type) const override
    {
        // Handing out the raw bytes does not count as decoding, so a reader can inspect the PNG
        // header first and leave the flag false.
        if (type == QLatin1String("image/png"))
            return m_png;
        if (type != QLatin1String("application/x-qt-image"))
            return QVariant();
        decoded = true;
        return QImage::fromData(m_png);
    }

private:
    QByteArray m_png;
};

// The PNG of the fuzzing finding: 47 KB that claim a picture of 731 MB.
QByteArray hugePng()
{
    QFile file(QStringLiteral(PV_TEST_DATA_DIR "/hostile/native-text-data-url-picture.plv"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    const QByteArray key = "base64,";
    const int start = bytes.indexOf(key) + key.size();
    return QByteArray::fromBase64(bytes.mid(start, bytes.indexOf('"', start) - start));
}

QByteArray smallPng()
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data runs before
// its partner and fills the table, and the partner then runs once for each row.
class TestClipboard : public QObject
{
    Q_OBJECT
private slots:
    void copyWritesTheFragmentAndPastesAtThePoint();
    void pasteOfSeveralItems();
    void svgAndBitmap();
    void tooLargeForPictures();
    void nothingToCopy();
    void pastePlainText();
    void pasteEmptyText();
    void pasteImage();
    void pastedPictureObeysTheLimit_data();
    void pastedPictureObeysTheLimit();
    void pastedTextIsRepaired_data();
    void pastedTextIsRepaired();
    void fragmentCorpusReadsAtOnce_data();
    void fragmentCorpusReadsAtOnce();
    void brokenClipboardFragment();
    void elementOfTooManyAttributesFailsTheFragment();
    void singularTransformFailsTheFragment();
    void duplicateThreeTimes();
    void libraryDrop();
    void brokenLibraryFragment();
    void dragLeaveRecordsNothing();
};

void TestClipboard::copyWritesTheFragmentAndPastesAtThePoint()
{
    Clip f;
    PvItemRoundRect *rect = f.addRect(QRectF(400, 400, 200, 100));
    f.select({rect});
    QCOMPARE(f.view.selectionRect(), QRectF(400, 400, 200, 100));
    QVERIFY(f.view.copySelection());
    const QByteArray fragment = f.clipboard()->data(fragmentType);
    QVERIFY(fragment.contains("<plen-vo"));
    // The fragment stores millimetres: the selection starts at scene position 400, and 400 / 4
    // gives 100.
    QVERIFY(fragment.contains("<selectionPos x=\"100\" y=\"100\""));

    f.view.pasteAt(QPointF(1000, 1000));
    QCOMPARE(f.pageItems().size(), 2);
    // New items go to the end of the page's list, so the last one is the copy.
    PvItem *pasted = f.pageItems().last();
    QVERIFY(pasted != rect);
    // The top left corner of the selection lands on the paste point and the size stays 200 by 100.
    QCOMPARE(pasted->sceneOutlineRect(false), QRectF(1000, 1000, 200, 100));
    // The paste moves the selection from the original to the copy.
    QCOMPARE(f.view.selectedItems(), QList<QGraphicsItem *>{pasted});
    QCOMPARE(f.lastStep(), QStringLiteral("%1 aus Zwischenablage einfügen").arg(rect->displayName()));
    f.view.undo();
    QCOMPARE(f.pageItems().size(), 1);
}

void TestClipboard::pasteOfSeveralItems()
{
    Clip f;
    QList<PvItem *> items;
    for (int i = 0; i < 3; ++i)
        items << f.addRect(QRectF(100 + 50 * i, 100, 40, 40));
    f.select(items);
    QVERIFY(f.view.copySelection());
    f.view.pasteAt(QPointF(500, 500));
    QCOMPARE(f.pageItems().size(), 6);
    QCOMPARE(f.view.selectedItems().size(), 3);
    // A single item is named in the step's text, several are counted. The three pasted items share
    // one step, so one undo takes them all back.
    QCOMPARE(f.lastStep(), QStringLiteral("3 Elemente aus Zwischenablage einfügen"));
    QCOMPARE(f.steps(), 1);
    // The group moves as a whole. The originals start at x = 100, 150 and 200, so a paste at 500
    // puts the copies at 500, 550 and 600. Indexes 0 to 2 are the originals, 3 to 5 the copies.
    QCOMPARE(f.pageItems().at(3)->sceneOutlineRect(false), QRectF(500, 500, 40, 40));
    QCOMPARE(f.pageItems().at(5)->sceneOutlineRect(false), QRectF(600, 500, 40, 40));
}

void TestClipboard::svgAndBitmap()
{
    Clip f;
    PvItemRoundRect *rect = f.addRect(QRectF(400, 400, 200, 100), QColor(0, 0, 255));
    f.select({rect});
    QVERIFY(f.view.copySelection());
    const QMimeData *data = f.clipboard();
    QVERIFY(data->hasFormat(QStringLiteral("image/svg+xml")));
    QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
    QVERIFY(svg.isValid());
    QImage drawn(200, 100, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        svg.render(&painter);
    }
    QCOMPARE(drawn.pixelColor(100, 50), QColor(0, 0, 255));
    // No page frame, header or footer on the picture: only the rectangle's colour and paper.
    QCOMPARE(drawn.pixelColor(5, 5), QColor(0, 0, 255));

    QVERIFY(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    // 96 dots per inch are 96 / 0.0254 = 3779.5 dots per metre, kept as the whole number 3779.
    QCOMPARE(image.dotsPerMeterX(), 3779);
    const QRectF bounds = rect->sceneBoundingRect();
    // Scene units become pixels by 96 / 101.6, and the fraction is cut off. The 200 units of the
    // rectangle alone would make 188.98 pixels; the bounding rectangle may be wider than that.
    QCOMPARE(image.width(), int(bounds.width() * 96.0 / 101.6));
    // The bitmap covers the bounding rectangle, not just the outline as the SVG does, so its left
    // and right edges show white paper around the fill.
    QCOMPARE(image.pixelColor(0, image.height() / 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() / 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(0, 0, 255));
    // The flag is global and outlives the copy, so it has to be off again afterwards or later
    // rendering would be affected.
    QVERIFY(!Pv::renderWithoutDecorations);
}

void TestClipboard::tooLargeForPictures()
{
    Clip f;
    // At 96 dots per inch, 5000 units would need a bitmap about 4724 pixels wide. The copy still
    // succeeds, but with the fragment alone.
    PvItemRoundRect *rect = f.addRect(QRectF(0, 0, 5000, 100));
    f.select({rect});
    QVERIFY(f.view.copySelection());
    QVERIFY(f.clipboard()->hasFormat(fragmentType));
    QVERIFY(!f.clipboard()->hasFormat(QStringLiteral("image/svg+xml")));
    QVERIFY(!f.clipboard()->hasImage());
}

void TestClipboard::nothingToCopy()
{
    Clip f;
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // With nothing selected the copy reports false and leaves the foreign clipboard content as it
    // was.
    QVERIFY(!f.view.copySelection());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

void TestClipboard::pastePlainText()
{
    Clip f;
    QGuiApplication::clipboard()->setText(QStringLiteral("Pumpe P-101"));
    f.view.pasteAt(QPointF(300, 200));
    QCOMPARE(f.pageItems().size(), 1);
    auto *text = dynamic_cast<PvItemText *>(f.pageItems().first());
    QVERIFY(text);
    QCOMPARE(text->pos(), QPointF(300, 200));
    QCOMPARE(f.lastStep(), QStringLiteral("Text aus Zwischenablage einfügen"));
}

void TestClipboard::pasteEmptyText()
{
    Clip f;
    // pasteAt is called directly here, so the placement tool has to be set by hand for the Ctrl
    // release below to have something to end.
    f.view.setTool(Pv::ToolPaste);
    QGuiApplication::clipboard()->setText(QString());
    f.view.pasteAt(QPointF(300, 200));
    QVERIFY(f.pageItems().isEmpty());
    QCOMPARE(f.steps(), 0);
    // Still a placement: releasing Ctrl ends the placement tool.
    QTest::keyRelease(&f.view, Qt::Key_Control);
    QCOMPARE(f.view.tool(), Pv::ToolTransform);
}

void TestClipboard::pasteImage()
{
    Clip f;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    f.view.pasteAt(QPointF(120, 80));
    QCOMPARE(f.pageItems().size(), 1);
    QVERIFY(dynamic_cast<PvItemPixmap *>(f.pageItems().first()));
    QCOMPARE(f.pageItems().first()->pos(), QPointF(120, 80));
    QCOMPARE(f.lastStep(), QStringLiteral("Bild aus Zwischenablage einfügen"));
}

void TestClipboard::pastedPictureObeysTheLimit_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<bool>("pasted");
    // Fault guarded: a pasted picture skipped the limit of picture items and was decoded whatever
    // size its header claimed.
    QTest::newRow("header claims too much") << hugePng() << false;
    QTest::newRow("picture within the limit") << smallPng() << true;
}

void TestClipboard::pastedPictureObeysTheLimit()
{
    QFETCH(QByteArray, png);
    QFETCH(bool, pasted);
    QVERIFY(!png.isEmpty());
    Clip f;
    // The clipboard takes ownership in setMimeData. The pointer stays usable for reading the flag
    // as long as the clipboard content isn't replaced.
    auto *data = new PictureData(png);
    QGuiApplication::clipboard()->setMimeData(data);
    // Has to exist before the paste, since it handles only boxes that appear during its lifetime.
    BoxWatcher boxes;
    f.view.pasteAt(QPointF(120, 80));
    QCOMPARE(f.pageItems().size(), pasted ? 1 : 0);
    // The refusal must come before the decoding: a picture dropped only after being unpacked would
    // already have cost its full memory.
    QCOMPARE(data->decoded, pasted);
    QCOMPARE(boxes.texts, pasted ? QStringList()
                                 : QStringList{QStringLiteral("Das Bild aus der Zwischenablage ist zu groß und wird nicht eingefügt.")});
    QCOMPARE(f.steps(), pasted ? 1 : 0);
}

void TestClipboard::pastedTextIsRepaired_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<double>("largest");
    // Fault guarded: a vertical tab (a soft break some programs put on the clipboard) went into
    // the drawing and made its next save unreadable; a fragment's huge font stalled the paint.
    QTest::newRow("text with control characters") << "text" << "P-101 Zulauf " << 13.0;
    QTest::newRow("fragment with a huge font") << "fragment" << "W\nW" << 1332.0;
}

void TestClipboard::pastedTextIsRepaired()
{
    QFETCH(QString, kind);
    QFETCH(QString, plain);
    QFETCH(double, largest);
    Clip f;
    auto *data = new QMimeData;
    if (kind == QLatin1String("text")) {
        // Both control characters turn into a space, the one at the end too, which is why the
        // expected text is "P-101 Zulauf " with a trailing space.
        data->setText(QStringLiteral("P-101") + QChar(0x0B) + QStringLiteral("Zulauf") + QChar(0x01));
    } else {
        // A complete fragment with one text item. Its HTML sits in CDATA, so the XML reader passes
        // the oversized font through as plain characters and the text item has to deal with it.
        data->setData(fragmentType,
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE plen-vo>"
                      "<plen-vo version=\"2.0\" creater-version=\"2.1\"><selectionPos x=\"0\" y=\"0\"/><items>"
                      "<text><pos x=\"0\" y=\"0\"/><size w=\"10\" h=\"5\"/><data><![CDATA[<html><body><p>"
                      "<span style=\" font-size:43000px;\">W<br/>W</span></p></body></html>]]></data></text>"
                      "</items></plen-vo>");
    }
    QGuiApplication::clipboard()->setMimeData(data);
    QElapsedTimer timer;
    timer.start();
    f.view.pasteAt(QPointF(120, 80));
    // repaint() draws at once, unlike update(), so the measured time includes laying out and
    // painting the text.
    f.view.viewport()->repaint();
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(f.pageItems().size(), 1);
    auto *text = dynamic_cast<PvItemText *>(f.pageItems().first());
    QVERIFY(text);
    text->prepare();
    // The br element of the fragment counts as a line break, giving "W\nW".
    QCOMPARE(text->textDocument()->toPlainText(), plain);
    QCOMPARE(qRound(text->font().pixelSize), qRound(largest));
}

void TestClipboard::fragmentCorpusReadsAtOnce_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(PV_TEST_DATA_DIR "/fuzz/fragment"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    // A missing or empty directory would yield no rows, and the test would then pass without
    // having read a single fragment.
    QVERIFY2(!names.isEmpty(), "no corpus in " PV_TEST_DATA_DIR "/fuzz/fragment");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void TestClipboard::fragmentCorpusReadsAtOnce()
{
    // The corpus the fragment fuzz target grew: each fragment is read at once, or fails with a
    // text, and the drawing that holds what it read saves into a file that opens.
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    Clip f;
    QElapsedTimer timer;
    timer.start();
    QString error;
    const QList<PvItem *> items = f.view.readFragment(bytes, QPointF(100, 100), &error);
    // readFragment puts what it reads straight onto the page. After a failure both counts must be
    // zero, so no half-read items stay behind.
    QCOMPARE(f.pageItems().size(), items.size());
    f.view.viewport()->repaint();
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    // A fragment that yields no items is a permitted outcome here; the save and reopen checks need
    // something to write.
    if (items.isEmpty())
        return;
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("fragment.plv"));
    QVERIFY2(f.document.saveAs(saved), qPrintable(f.document.errorDetails()));
    PvDocument reopened;
    QVERIFY2(reopened.openFile(saved, false), qPrintable(reopened.errorString()));
    // The page writes its valid items; an empty text or a shape without extent goes unwritten.
    const QList<PvItem *> read = f.pageItems();
    const auto written = std::count_if(read.begin(), read.end(), [](PvItem *item) { return item->isValid(); });
    // Compares with the valid items only. If five items were read and one of them is an empty
    // text, the reopened page holds four.
    QCOMPARE(reopened.pageAt(0)->topLevelItems().size(), int(written));
}

void TestClipboard::brokenClipboardFragment()
{
    Clip f;
    PvItemRoundRect *rect = f.addRect(QRectF(100, 100, 40, 40));
    f.select({rect});
    // Gives the same XML as a copy, without touching the clipboard.
    const QByteArray fragment = f.view.selectionFragment();
    auto *data = new QMimeData;
    // Cuts the fragment five bytes before the closing items tag, so the items and root elements
    // stay open and the XML can't be read to its end.
    data->setData(fragmentType, fragment.left(fragment.indexOf("</items>") - 5));
    QGuiApplication::clipboard()->setMimeData(data);
    BoxWatcher boxes;
    f.view.pasteAt(QPointF(400, 400));
    QCOMPARE(boxes.texts.size(), 1);
    // The box opens with this fixed line and a blank one; the reader's own error text follows.
    QVERIFY(boxes.texts.first().startsWith(QStringLiteral("Fehler beim Zugriff auf die Zwischenablage:\n\n")));
}

// Regression: Qt's check for repeated attribute names took 8 s for one element of 40 000.
void TestClipboard::elementOfTooManyAttributesFailsTheFragment()
{
    QByteArray rectangle = "<rectangle><layer i=\"0\"/><pos x=\"1\" y=\"1\"/><size w=\"5\" h=\"3\"";
    for (int i = 0; i < 40000; ++i)
        rectangle += " a" + QByteArray::number(i) + "=\"1\"";
    rectangle += "/></rectangle>";
    // The first rectangle is sound and the second carries 40 002 attributes. The good one in front
    // shows that a late failure discards what was read before it.
    const QByteArray fragment = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plen-vo version=\"2.0\">\n"
                                " <selectionPos x=\"10\" y=\"20\"/>\n <items>\n"
                                "<rectangle><layer i=\"0\"/><pos x=\"1\" y=\"1\"/><size w=\"5\" h=\"3\"/></rectangle>\n"
                                + rectangle + "\n </items>\n</plen-vo>\n";
    Clip f;
    QElapsedTimer timer;
    timer.start();
    QString error;
    const QList<PvItem *> items = f.view.readFragment(fragment, QPointF(100, 100), &error);
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    // The long rectangle stands on the sixth line. Its opening tag has 11 characters, the layer
    // element 14 and the pos element 18, so column 43 is the point right before the size element
    // with the attributes.
    QCOMPARE(error, QStringLiteral("Ein Element hat mehr als 64 Attribute.\nZeile 6, Spalte 43"));
    QVERIFY(items.isEmpty());
    QVERIFY(f.pageItems().isEmpty());
}

// Regression: a fragment whose item transform could not be inverted pasted an item that could be
// neither seen nor picked.
void TestClipboard::singularTransformFailsTheFragment()
{
    Clip f;
    PvItemRoundRect *rect = f.addRect(QRectF(100, 100, 40, 40));
    // A scale other than 1 puts a recognisable m11 value into the fragment, which the test can
    // then replace.
    rect->setTransform(QTransform::fromScale(2, 1));
    f.select({rect});
    QByteArray fragment = f.view.selectionFragment();
    // Guards the replacement below: if the text weren't found, replace() would change nothing and
    // a sound fragment would be pasted.
    QVERIFY(fragment.contains("m11=\"2\""));
    // The determinant is m11 * m22 - m12 * m21. It was 2 * 1 - 0 = 2 and is now 0 * 1 - 0 = 0, so
    // no inverse exists.
    fragment.replace("m11=\"2\"", "m11=\"0\"");
    auto *data = new QMimeData;
    data->setData(fragmentType, fragment);
    QGuiApplication::clipboard()->setMimeData(data);
    // Taken after the setup, so the comparison at the end shows that the failed paste added
    // neither an item nor an undo step.
    const int items = f.pageItems().size();
    const int steps = f.steps();
    BoxWatcher boxes;
    f.view.pasteAt(QPointF(400, 400));
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.first().contains(QStringLiteral("Die Transformation eines Elements ist nicht umkehrbar!\nZeile")));
    QCOMPARE(f.pageItems().size(), items);
    QCOMPARE(f.steps(), steps);
}

void TestClipboard::duplicateThreeTimes()
{
    Clip f;
    PvItemRoundRect *rect = f.addRect(QRectF(100, 100, 40, 20));
    f.select({rect});
    f.view.startDuplicate();
    QCOMPARE(f.view.tool(), Pv::ToolDuplicate);
    for (int i = 0; i < 3; ++i)
        f.view.duplicateAt(QPointF(200 + 100 * i, 300));
    QCOMPARE(f.pageItems().size(), 4);
    QCOMPARE(f.steps(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.step(i)->text(), QStringLiteral("%1 duplizieren").arg(rect->displayName()));
    // Index 0 is the original and index 3 the third copy, placed at x = 200 + 100 * 2 = 400.
    QCOMPARE(f.pageItems().at(3)->sceneOutlineRect(false), QRectF(400, 300, 40, 20));
    // Leaving the tool drops the buffer.
    f.view.setTool(Pv::ToolTransform);
    f.view.duplicateAt(QPointF(0, 0));
    QCOMPARE(f.pageItems().size(), 4);
}

void TestClipboard::libraryDrop()
{
    // A second document plays the library and only supplies the fragment. The drag data stays on
    // the stack because the events merely point to it, so it must outlive them.
    Clip source;
    PvItemRoundRect *symbol = source.addRect(QRectF(10, 10, 40, 20));
    source.select({symbol});
    QMimeData data;
    data.setData(fragmentType, source.view.selectionFragment());

    Clip f;
    // Snapping could move the item away from the cursor and blur the comparison of positions at
    // the end.
    f.page->settings().snapEnabled = false;
    const QPoint at(200, 150);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The events go to the viewport, which is where a scroll area receives its drag events.
    QApplication::sendEvent(f.view.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    // The item is already on the page while the drag hovers, as a preview: the view is in its
    // interacting state and nothing is recorded yet.
    QCOMPARE(f.pageItems().size(), 1);
    QVERIFY(f.view.testStateFlag(PvView::Interacting));
    QCOMPARE(f.steps(), 0);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view.viewport(), &drop);
    // The drop keeps the preview item instead of inserting another, and only now records the undo
    // step.
    QCOMPARE(f.pageItems().size(), 1);
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.lastStep(), QStringLiteral("Element aus Bibliothek einfügen"));
    QVERIFY(!f.view.testStateFlag(PvView::Interacting));
    const QPointF landed = f.pageItems().first()->sceneOutlineRect(false).topLeft();
    const QPointF expected = f.view.snapPoint(f.view.mapToScene(at));
    // The cursor position is a whole pixel mapped into the scene, so the check allows a distance
    // of less than one unit, a quarter of a millimetre.
    QVERIFY2(QLineF(landed, expected).length() < 1.0, qPrintable(QStringLiteral("%1 %2").arg(landed.x()).arg(landed.y())));
    f.view.undo();
    QVERIFY(f.pageItems().isEmpty());
}

void TestClipboard::brokenLibraryFragment()
{
    Clip source;
    source.select({source.addRect(QRectF(10, 10, 40, 20))});
    const QByteArray fragment = source.view.selectionFragment();
    QMimeData data;
    data.setData(fragmentType, fragment.left(fragment.indexOf("</items>") - 5));

    Clip f;
    BoxWatcher boxes;
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view.viewport(), &enter);
    // The error shows when the drag enters, because the fragment is read then and not at the drop.
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.first().startsWith(QStringLiteral("Fehler beim Zugriff auf die Bibliothek:\n\n")));
    QVERIFY(f.pageItems().isEmpty());
    // A drop that follows the failed entry must neither insert an item nor record a step.
    QDropEvent drop(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view.viewport(), &drop);
    QVERIFY(f.pageItems().isEmpty());
    QCOMPARE(f.steps(), 0);
}

void TestClipboard::dragLeaveRecordsNothing()
{
    Clip source;
    source.select({source.addRect(QRectF(10, 10, 40, 20))});
    QMimeData data;
    data.setData(fragmentType, source.view.selectionFragment());

    Clip f;
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.view.viewport(), &enter);
    // Makes sure there is a preview to remove; otherwise the empty page after the leave event
    // would prove nothing.
    QCOMPARE(f.pageItems().size(), 1);
    QDragLeaveEvent leave;
    QApplication::sendEvent(f.view.viewport(), &leave);
    // Leaving takes the preview off the page without a trace in the undo stack and ends the
    // interacting state.
    QVERIFY(f.pageItems().isEmpty());
    QCOMPARE(f.steps(), 0);
    QVERIFY(!f.view.testStateFlag(PvView::Interacting));
}

// The test class is declared in a source file, so the moc output has to be included here for its
// slots and meta object to be compiled in.
PV_TEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
