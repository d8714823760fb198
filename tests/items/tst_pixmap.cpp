/*
 * Checks PvItemPixmap from several sides: painting, sizing, the resampled and grey copies it
 * caches, placing through a file chooser, XML, hit shape, undo and cloning. Tests that need a view
 * build an EditedDocument, which makes its view the current one for as long as it lives, insert an
 * item there and then inspect the item, the page and the undo stack. Tests of plain painting draw
 * into a white QImage and find the result with paintedRect. ChooserScope replaces the static file
 * chooser, so place() gets its answer without a dialog. Some state is shared between tests:
 * initTestCase must first write the PNG into the temporary directory, and the last image directory
 * carries over from one placing row to the next.
 */
#include "PvTest.h"

#include "PixmapCreateCommand.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvItemPixmap.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvModalAnswer.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvTestPictures.h"
#include "PvUndoManager.h"
#include "PvViewEdit.h"
#include "PvXmlFixture.h"
#include "PvXmlKeywords.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

// A document, its first page and an edit view that is current from construction to destruction.
// While one exists, code that asks for the current view gets this one, so a test that must paint
// without a view does not create it.
struct EditedDocument
{
    EditedDocument()
    {
        view.resize(400, 300);
        view.setPage(page);
        view.pushCurrentView();
    }
    // Runs before the members are destroyed, so the view is still alive when it is taken off as
    // the current one.
    ~EditedDocument() { view.popCurrentView(); }

    // Counts the commands on the undo stack without creating anything: a document without an undo
    // manager or stack counts as 0 steps. stack() goes through ensureUndoManager() instead.
    int steps() const
    {
        return document.undoManager() && document.undoManager()->stack() ? document.undoManager()->stack()->count()
                                                                           : 0;
    }
    QUndoStack *stack() { return document.ensureUndoManager()->stack(); }
    // Picks the pictures out of the page's top-level items by dynamic_cast, so items of other
    // kinds are passed over. Tests call it again after undo and redo, because an earlier pointer
    // may no longer be the item on the page.
    QList<PvItemPixmap *> pictures() const
    {
        QList<PvItemPixmap *> result;
        for (PvItem *item : page->topLevelItems()) {
            if (auto *picture = dynamic_cast<PvItemPixmap *>(item))
                result.append(picture);
        }
        return result;
    }

    // The order of these members matters: page is initialised from document, and the view,
    // declared last, is destroyed first, while the page it shows still exists.
    PvDocument document;
    PvPage *page = document.pageAt(0);
    PvViewEdit view;
};

// A picture in one colour with a dark pixel in its top-left corner, so that a shift shows.
QPixmap picture(int width, int height, const QColor &color = Qt::red)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    // The corner colour differs from the fill colours used here and from white, so paintedRect
    // counts it and a test can look for it at the expected place. Width and height must be at
    // least 1.
    image.setPixel(0, 0, qRgb(0, 0, 64));
    return QPixmap::fromImage(image);
}

// The rectangle of the pixels that are not white.
QRect paintedRect(const QImage &image)
{
    // Starts as a null rectangle. Uniting that with a pixel's rectangle gives the pixel's
    // rectangle, so no first-pixel case is needed, and an all-white image returns the null
    // rectangle.
    QRect painted;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison is exact: a pixel only one step away from white already counts as
            // painted.
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                painted |= QRect(x, y, 1, 1);
        }
    }
    return painted;
}

// Writes the item inside an Items element, the form that PvPage::readItems takes, so
// elementRoundTrip can feed the result straight back in.
QByteArray written(const PvItem &item)
{
    return PvXmlFixture::write([&](PvXmlStreamWriter &writer) {
        writer.writeStartElement(PvXmlKeywords::Items);
        item.writeElement(writer);
        writer.writeEndElement();
    });
}

// Stands in for the image dialog for one scope: hands back a fixed answer and remembers what
// the picture tool asked for.
class ChooserScope
{
public:
    // The function installed here captures copies of answer and whileOpen, but only the address of
    // this object. It writes the arguments of each call into the members, so the object must stay
    // where it is while installed; that is why copying is deleted.
    explicit ChooserScope(const QString &answer, const std::function<void()> &whileOpen = nullptr)
    {
        PvItemPixmap::setFileChooser([=](QWidget *parent, const QString &caption, const QString &dir,
                                          const QString &filter, QFileDialog::Options options, int places) {
            ++calls;
            // The parameters hide the members of the same name, so the members need this-> on the
            // left.
            this->parent = parent;
            this->caption = caption;
            this->dir = dir;
            this->filter = filter;
            this->options = options;
            this->places = places;
            // Runs after the arguments are recorded and before the answer is returned, which is
            // the moment at which a real dialog would still be open inside place().
            if (whileOpen)
                whileOpen();
            return answer;
        });
    }
    // The installed function points at this object, so it must be removed before the object goes.
    ~ChooserScope() { PvItemPixmap::setFileChooser(nullptr); }
    ChooserScope(const ChooserScope &) = delete;
    ChooserScope &operator=(const ChooserScope &) = delete;

    int calls = 0;
    QWidget *parent = nullptr;
    QString caption;
    QString dir;
    QString filter;
    QFileDialog::Options options;
    int places = 0;
};

} // namespace

class TestPixmap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void drawnCentredAtNaturalSize_data();
    void drawnCentredAtNaturalSize();
    void neverSmallerThanThePicture();
    void cacheRebuiltOncePerZoomNotWhenScrolling();
    void greyAndOpacity_data();
    void greyAndOpacity();
    void placing_data();
    void placing();
    void releaseDuringTheDialogFinishesNothing();
    void elementRoundTrip();
    void pictureThatDoesNotDecodeIsDropped();
    void shapeOfFramedAndFramelessPictures();
    void deleteAndUndoBringTheSamePictureBack();
    void cloneKeepsPictureNotCaches();
    void convertingWithoutFrameDoesNothing();

private:
    // Holds the picture files of the placing tests; QTemporaryDir removes the directory with its
    // content when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_pngFile;
};

void TestPixmap::initTestCase()
{
    // Holds only before a picture has been placed, since placing changes the remembered directory.
    // Qt Test runs initTestCase ahead of the other slots.
    QCOMPARE(PvItemPixmap::lastImageDir(), QDir::homePath());
    QVERIFY(m_dir.isValid());
    m_pngFile = m_dir.filePath(QStringLiteral("pumpe.png"));
    // This 100 by 50 file is read by the first placing row and by
    // releaseDuringTheDialogFinishesNothing.
    QVERIFY(picture(100, 50).save(m_pngFile, "PNG"));
}

void TestPixmap::drawnCentredAtNaturalSize_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSizeF>("itemSize");
    QTest::addColumn<QRect>("drawn");
    // The spare room is split evenly on both sides: (120 - 100) / 2 = 10 to the left, and no room
    // above. In the last row (70 - 30) / 2 = 20 across and (50 - 30) / 2 = 10 down.
    QTest::newRow("wider item: centred across") << QSize(100, 50) << QSizeF(120, 50) << QRect(10, 0, 100, 50);
    QTest::newRow("as large as the picture") << QSize(100, 50) << QSizeF(100, 50) << QRect(0, 0, 100, 50);
    QTest::newRow("taller item: centred down") << QSize(40, 20) << QSizeF(40, 60) << QRect(0, 20, 40, 20);
    QTest::newRow("larger both ways") << QSize(30, 30) << QSizeF(70, 50) << QRect(20, 10, 30, 30);
}

void TestPixmap::drawnCentredAtNaturalSize()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QSizeF, itemSize);
    QFETCH(QRect, drawn);
    // Without a view, as printing and exporting paint.
    QVERIFY(!PvView::currentView());
    PvItemPixmap item(picture(pictureSize.width(), pictureSize.height()));
    item.setSize(itemSize);
    QVERIFY(item.isValid());
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        item.paint(&painter, nullptr, nullptr);
    }
    QCOMPARE(paintedRect(image), drawn);
    // The rectangle alone would also fit a scaled or cropped picture; the dark pixel at its corner
    // shows that the picture starts there.
    QCOMPARE(image.pixel(drawn.topLeft()), qRgb(0, 0, 64));
}

void TestPixmap::neverSmallerThanThePicture()
{
    EditedDocument edit;
    auto *item = new PvItemPixmap(picture(100, 50));
    item->setSize(QSizeF(120, 50));
    QVERIFY(edit.view.insertItem(item, QPointF(0, 0)));
    QCOMPARE(item->minWidth(), 100.0);
    QCOMPARE(item->minHeight(), 50.0);
    // Dragging the right edge far to the left stops at the picture's width.
    item->setNodeFlags(PvItemRect::selectedBit(3));
    edit.view.setCurrentNode(item, 3);
    item->pressNodes(QPoint(-1000, -1000));
    // Taken literally the drag would give 120 - 80 = 40; the width stops at the picture's 100.
    item->dragNodes(QPointF(-80, 0));
    item->releaseNodes();
    QCOMPARE(item->storedWidth(), 100.0);
    QCOMPARE(item->geometryRect(), QRectF(0, 0, 100, 50));
    QVERIFY(item->isValid());
    // A size from elsewhere below the picture leaves the geometry at the picture's size, but
    // such an item is not kept.
    item->setSize(QSizeF(80, 50));
    QCOMPARE(item->geometryRect(), QRectF(0, 0, 100, 50));
    QVERIFY(!item->isValid());
    // An item built with 0 has no picture until one is placed, and counts as invalid.
    QVERIFY(!PvItemPixmap(0).isValid());
}

void TestPixmap::cacheRebuiltOncePerZoomNotWhenScrolling()
{
    EditedDocument edit;
    // The zooms below are free ones: the first paint's resize must not fit the page again.
    edit.page->settings().zoomState = 0;
    auto *item = new PvItemPixmap(picture(200, 100));
    QVERIFY(edit.view.insertItem(item, QPointF(300, 200)));
    edit.view.clearSelection(false);
    edit.page->scene()->clearSelection();

    // A rebuild is recognised by a changed cacheKey(). A null pixmap has the key 0, so with
    // lastKey starting at 0 the first copy counts as a rebuild too.
    int rebuilds = 0;
    qint64 lastKey = 0;
    // grab() paints the viewport at once, without waiting for the event loop. A QVERIFY that fails
    // in here leaves only the lambda, though the test is still marked as failed.
    auto show = [&] {
        edit.view.viewport()->grab();
        QVERIFY(!item->cachePixmap().isNull());
        if (item->cachePixmap().cacheKey() != lastKey)
            ++rebuilds;
        lastKey = item->cachePixmap().cacheKey();
    };
    // 2.0 comes twice with 1.5 between. Only one resampled copy is kept, so the return to 2.0 has
    // to build it again and the four zooms give four rebuilds.
    const double zooms[] = {1.0, 2.0, 1.5, 2.0};
    for (double zoom : zooms) {
        edit.view.setDpi(PvView::baseDpi * zoom);
        edit.view.centerOn(item);
        show();
        // Taken after the first paint at this zoom, so that the three scroll steps must add
        // nothing to it.
        const int before = rebuilds;
        for (int step = 1; step <= 3; ++step) {
            edit.view.horizontalScrollBar()->setValue(edit.view.horizontalScrollBar()->value() + 7);
            edit.view.verticalScrollBar()->setValue(edit.view.verticalScrollBar()->value() + 5);
            show();
        }
        QCOMPARE(rebuilds, before);
        // The copy is kept at the size shown: at a scale of 1.5 the 200 wide picture gives a copy
        // 300 wide.
        QCOMPARE(item->cachePixmap().width(), qRound(200 * edit.view.scale()));
    }
    QCOMPARE(rebuilds, 4);
    // Leaving the page lets go of the resampled copy; the next paint makes it again.
    item->refresh();
    QVERIFY(item->cachePixmap().isNull());
    show();
    QCOMPARE(rebuilds, 5);
}

void TestPixmap::greyAndOpacity_data()
{
    QTest::addColumn<bool>("outline");
    QTest::addColumn<bool>("greyed");
    QTest::addColumn<double>("opacity");
    QTest::newRow("normal: in colour") << false << false << 1.0;
    QTest::newRow("greyed layer: grey at half opacity") << false << true << 0.5;
    QTest::newRow("outline mode: grey") << true << false << 0.4;
    // Both reasons together multiply: 0.5 for the greyed layer times 0.4 for outline mode gives
    // 0.2.
    QTest::newRow("outline mode on a greyed layer") << true << true << 0.2;
}

void TestPixmap::greyAndOpacity()
{
    QFETCH(bool, outline);
    QFETCH(bool, greyed);
    QFETCH(double, opacity);
    EditedDocument edit;
    auto *item = new PvItemPixmap(picture(60, 40, QColor(0, 0, 255)));
    QVERIFY(edit.view.insertItem(item, QPointF(100, 100)));
    PvLayer *layer = item->layer();
    QVERIFY(layer);
    layer->setAutoGray(true);
    // Locking the layer greys its items because setAutoGray(true) was set just before. The item
    // learns of the change through updateLayerState().
    layer->setLocked(greyed);
    item->updateLayerState();

    double opacityAfter = 0.0;
    // Paints the item with the current value of outline, which is captured by reference, so
    // changing it later changes the next call. Returns the pixel at (10, 10), which lies inside
    // the 60 by 40 picture and off its dark corner.
    auto paint = [&]() -> QRgb {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The item's scene transform is applied before this shift, so scene point (100, 100),
        // where the item sits, lands on image point (0, 0).
        painter.translate(-100, -100);
        painter.setTransform(item->sceneTransform(), true);
        // Pv::outlineMode is shared by the whole program, so its old value is put back after the
        // paint.
        const bool kept = Pv::outlineMode;
        Pv::outlineMode = outline;
        item->paint(&painter, nullptr, nullptr);
        Pv::outlineMode = kept;
        // Has to be read before end(), while the painter is still active.
        opacityAfter = painter.opacity();
        painter.end();
        return image.pixel(10, 10);
    };
    const QRgb shown = paint();
    // endPaint hands the painter back undimmed; outline mode gives back the painter's own.
    QCOMPARE(opacityAfter, 1.0);
    const bool grey = outline || greyed;
    QCOMPARE(item->cacheGreyPixmap().isNull(), !grey);
    const QRgb drawn = grey ? item->cacheGreyPixmap().toImage().pixel(10, 10) : qRgb(0, 0, 255);
    if (grey) {
        QCOMPARE(qRed(drawn), qGreen(drawn));
        // The grey is only held to a range here and read back from the cached copy, so the blend
        // check below does not rest on one exact grey value.
        QVERIFY(qRed(drawn) >= 140 && qRed(drawn) <= 220);
    }
    // Blended over white with the opacity of its state.
    const double expected = qRed(drawn) * opacity + 255 * (1.0 - opacity);
    QVERIFY2(qAbs(qRed(shown) - expected) <= 1.5, qPrintable(QStringLiteral("%1 %2").arg(qRed(shown)).arg(expected)));

    // Back to normal, the grey copy is released at the next paint.
    outline = false;
    layer->setLocked(false);
    item->updateLayerState();
    QCOMPARE(paint(), qRgb(0, 0, 255));
    QVERIFY(item->cacheGreyPixmap().isNull());
}

void TestPixmap::placing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("kept");
    // Empty content means that the file is not written by the test: this row uses the one from
    // initTestCase.
    QTest::newRow("a picture") << QStringLiteral("pumpe.png") << QByteArray() << true;
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture(100, 50).save(&buffer, "PNG");
    }
    // The format comes from the content, not from the name.
    QTest::newRow("a PNG named .jpg") << QStringLiteral("pumpe.jpg") << png << true;
    // Without a file name the chooser returns an empty path, as for a cancelled dialog.
    QTest::newRow("cancelled") << QString() << QByteArray() << false;
    QTest::newRow("not an image") << QStringLiteral("notiz.png") << QByteArray("kein Bild") << false;
    // Regression: a few kilobytes of PNG claiming a picture of 40 gigabytes were decoded.
    QTest::newRow("too large to decode") << QStringLiteral("gross.png")
                                         << PvTestPictures::monoPng(6000, 6000, 6000) << false;
    QTest::newRow("absurd declared size") << QStringLiteral("riesig.png")
                                          << PvTestPictures::monoPng(100000, 100000, 4) << false;
}

void TestPixmap::placing()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, kept);
    QString path;
    if (!file.isEmpty()) {
        path = m_dir.filePath(file);
        if (!content.isEmpty()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
    }
    EditedDocument edit;
    edit.view.setTool(Pv::ToolPixmap);
    // Read before place(), which replaces the remembered directory as soon as a file is chosen.
    const QString startDir = PvItemPixmap::lastImageDir();
    QString title;
    QString text;
    // An error box is expected only for a chosen file that cannot be used; cancelling stays
    // silent.
    const bool refused = !file.isEmpty() && !kept;
    // Has to be ready before place(), because the message box is answered while that call is still
    // running.
    PvTest::ModalAnswer<QMessageBox> box(QStringLiteral("Fehler"), [&](QMessageBox *shown) {
        title = shown->windowTitle();
        text = shown->text();
        shown->button(QMessageBox::Ok)->click();
    });

    ChooserScope chooser(path);
    auto *item = new PvItemPixmap(0);
    item->place(QPointF(40, 30));
    QCOMPARE(chooser.calls, 1);
    QCOMPARE(chooser.parent, &edit.view);
    QCOMPARE(chooser.caption, QStringLiteral("Bild öffnen"));
    QCOMPARE(chooser.dir, startDir);
    QCOMPARE(chooser.filter, QStringLiteral("Bild Dateien  (*.png *.jpg *.jpeg *.bmp *.gif *.xpm *.xbm *.pbm *.pgm)"));
    QCOMPARE(int(chooser.options), 0);
    QCOMPARE(chooser.places, 31);
    QVERIFY(!PvItemPixmap::isImageDialogOpen());
    QCOMPARE(box.taken(), refused);
    QCOMPARE(title, refused ? QStringLiteral("Fehler") : QString());
    QCOMPARE(text, refused ? QStringLiteral("Ungültiges Bild Format!\n'%1'").arg(path) : QString());
    // The directory is remembered for a refused file too; only cancelling leaves it as it was.
    if (!file.isEmpty())
        QCOMPARE(PvItemPixmap::lastImageDir(), QFileInfo(path).absolutePath());
    else
        QCOMPARE(PvItemPixmap::lastImageDir(), startDir);

    QCOMPARE(item->finishPlacement(), kept);
    QCOMPARE(edit.pictures().size(), kept ? 1 : 0);
    QCOMPARE(edit.steps(), kept ? 1 : 0);
    // From here on the item is used again, which is possible only in rows where it stayed on the
    // page.
    if (!kept)
        return;
    QCOMPARE(item->pos(), QPointF(40, 30));
    QCOMPARE(QSizeF(item->storedWidth(), item->storedHeight()), QSizeF(100, 50));
    QVERIFY(!item->hasPen() && !item->hasBrush());
    QCOMPARE(edit.stack()->command(0)->text(), QStringLiteral("Bitmap erzeugen"));
    // Undo takes the item away and redo is judged by id, so the old pointer is not used after
    // this.
    const int id = item->id();
    edit.stack()->undo();
    QVERIFY(edit.pictures().isEmpty());
    edit.stack()->redo();
    QCOMPARE(edit.pictures().size(), 1);
    QCOMPARE(edit.pictures().first()->id(), id);
    QCOMPARE(edit.pictures().first()->pixmap().size(), QSize(100, 50));
}

void TestPixmap::releaseDuringTheDialogFinishesNothing()
{
    EditedDocument edit;
    PvItemPixmap *item = new PvItemPixmap(0);
    bool answered = false;
    // A mouse release that the dialog's event loop delivers: the empty item must survive it.
    ChooserScope chooser(m_pngFile, [&] {
        QVERIFY(PvItemPixmap::isImageDialogOpen());
        // While the dialog is open, finishPlacement() answers true but pushes no command and
        // leaves the item on the page. The call after place() then adds the one undo step.
        answered = item->finishPlacement();
        QCOMPARE(edit.pictures().size(), 1);
    });
    item->place(QPointF(0, 0));
    QVERIFY(answered);
    QCOMPARE(edit.steps(), 0);
    QVERIFY(item->finishPlacement());
    QCOMPARE(edit.steps(), 1);
}

void TestPixmap::elementRoundTrip()
{
    EditedDocument edit;
    auto *item = new PvItemPixmap(picture(30, 20, Qt::green));
    // Larger than the 30 by 20 picture, so the size must travel on its own and cannot be taken
    // from the picture data.
    item->setSize(QSizeF(50, 40));
    item->setPen(PvPen(PvPen::SolidLine, 2.0, Qt::black, Pv::noColor));
    item->setStoredRadius(4);
    QVERIFY(edit.view.insertItem(item, QPointF(10, 20)));
    const QByteArray xml = written(*item);
    // The size is written as a quarter of the item's units, 50 as 12.5 and 40 as 10, while the
    // radius of 4 is written unchanged.
    QVERIFY2(xml.contains("<size w=\"12.5\" h=\"10\"/><radius f=\"4\"/><data>iVBORw0KGgo"), xml);

    PvDocument copy;
    PvPage *page = copy.pageAt(0);
    PvXmlFixture::Reader reader(xml);
    PvPage::readItems(reader.reader(), page->scene(), nullptr, nullptr, nullptr, 0.0);
    QVERIFY(!reader->hasError());
    QCOMPARE(page->topLevelItems().size(), 1);
    auto *read = dynamic_cast<PvItemPixmap *>(page->topLevelItems().first());
    QVERIFY(read);
    QCOMPARE(read->type(), 65542);
    QCOMPARE(read->displayName(), QStringLiteral("Bitmap"));
    // Decoding may yield another pixel format than the one the picture was made with, so both
    // sides are converted before they are compared.
    QCOMPARE(read->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             item->pixmap().toImage().convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(read->storedRadius(), 4.0);
    QCOMPARE(read->geometryRect(), QRectF(0, 0, 50, 40));
    QCOMPARE(written(*read), xml);
}

void TestPixmap::pictureThatDoesNotDecodeIsDropped()
{
    PvDocument document;
    PvPage *page = document.pageAt(0);
    // Two elements that yield no picture: one whose data declares a huge size and one without any
    // data. Both are left out, and the reader reports no error for either.
    const QByteArray xml = "<items><pixmap><size w=\"10\" h=\"10\"/><data>"
                           + PvTestPictures::monoPng(100000, 100000, 4).toBase64()
                           + "</data></pixmap><pixmap><size w=\"10\" h=\"10\"/></pixmap></items>";
    PvXmlFixture::Reader reader(xml);
    PvPage::readItems(reader.reader(), page->scene(), nullptr, nullptr, nullptr, 0.0);
    QVERIFY(!reader->hasError());
    QCOMPARE(page->itemCount(), 0);
}

void TestPixmap::shapeOfFramedAndFramelessPictures()
{
    EditedDocument edit;
    auto *item = new PvItemPixmap(picture(40, 30));
    QVERIFY(edit.view.insertItem(item, QPointF(0, 0)));
    QVERIFY(item->isSolid(false) && item->isSolid(true));
    // Without a pen a strip along the edge does not belong to the shape: 1 from the left and 1
    // from the right miss, 2.5 from the left hits. With a pen, the point at 1 hits as well.
    QVERIFY(!item->contains(QPointF(1, 15)));
    QVERIFY(item->contains(QPointF(2.5, 15)));
    QVERIFY(!item->contains(QPointF(39, 15)));
    item->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    QVERIFY(item->contains(QPointF(1, 15)));
    QVERIFY(item->contains(QPointF(20, 15)));
    // A frameless picture too small for the border has no inside turned out.
    PvItemPixmap tiny(picture(3, 3));
    QVERIFY(!tiny.shapePath(true).contains(QPointF(0.5, 0.5)));
}

void TestPixmap::deleteAndUndoBringTheSamePictureBack()
{
    EditedDocument edit;
    auto *item = new PvItemPixmap(picture(30, 20));
    item->setSize(QSizeF(40, 20));
    item->setBrush(PvBrush(Qt::yellow));
    QVERIFY(edit.view.insertItem(item, QPointF(70, 80)));
    // Id and image are saved first, because the delete command takes the item off the page and
    // undo is checked on whatever picture is there afterwards.
    const int id = item->id();
    const QImage image = item->pixmap().toImage();
    item->pushDeleteCommand();
    // Only the deletion is counted: inserting through the view pushed no step.
    QCOMPARE(edit.steps(), 1);
    QCOMPARE(edit.stack()->command(0)->text(), QStringLiteral("Bitmap löschen"));
    QVERIFY(edit.pictures().isEmpty());
    edit.stack()->undo();
    QCOMPARE(edit.pictures().size(), 1);
    PvItemPixmap *back = edit.pictures().first();
    QCOMPARE(back->id(), id);
    QCOMPARE(back->pos(), QPointF(70, 80));
    QCOMPARE(back->storedWidth(), 40.0);
    QVERIFY(back->hasBrush());
    QCOMPARE(back->pixmap().toImage(), image);
}

void TestPixmap::cloneKeepsPictureNotCaches()
{
    EditedDocument edit;
    auto *item = new PvItemPixmap(picture(30, 20));
    item->setSize(QSizeF(36, 24));
    QVERIFY(edit.view.insertItem(item, QPointF(0, 0)));
    edit.view.centerOn(item);
    // Paints once, so that the original has a resampled copy which the clone could have taken
    // over.
    edit.view.viewport()->grab();
    QVERIFY(!item->cachePixmap().isNull());
    // The clone is on no page, so the test owns it and deletes it through the unique_ptr.
    std::unique_ptr<PvItem> copy(item->clone(nullptr));
    // This local name hides the helper function picture() for the rest of the test.
    auto *picture = dynamic_cast<PvItemPixmap *>(copy.get());
    QVERIFY(picture);
    QVERIFY(picture->id() != item->id());
    // Equal keys mean that both items share the same pixel data instead of holding a second copy.
    QCOMPARE(picture->pixmap().cacheKey(), item->pixmap().cacheKey());
    QCOMPARE(picture->storedWidth(), 36.0);
    QVERIFY(picture->cachePixmap().isNull());
}

void TestPixmap::convertingWithoutFrameDoesNothing()
{
    EditedDocument edit;
    auto *item = new PvItemPixmap(picture(30, 20));
    QVERIFY(edit.view.insertItem(item, QPointF(0, 0)));
    QVERIFY(!item->convertToPath());
    QCOMPARE(edit.steps(), 0);
    QCOMPARE(edit.pictures().size(), 1);
    // Nor without an edit view.
    edit.view.popCurrentView();
    item->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    QVERIFY(!item->convertToPath());
    // Balances the pop above, since the destructor of EditedDocument pops the view once more.
    edit.view.pushCurrentView();
}

// A class with Q_OBJECT declared in a .cpp file needs moc's result included after it, hence the
// include at the end.
PV_TEST_MAIN(TestPixmap)
#include "tst_pixmap.moc"
