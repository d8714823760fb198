#include "PvTest.h"

#include "PvBrush.h"
#include "PvDocument.h"
#include "PvGraphicsScene.h"
#include "PvIcons.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemPolygon.h"
#include "PvItemText.h"
#include "PvItemRoundRect.h"
#include "PvPage.h"
#include "PvPaintState.h"
#include "PvPen.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {


template <typename Item>
Item *filled(Item *item, const QColor &fill)
{
    item->setPen(PvPen(PvPen::SolidLine, 1.0, Qt::black, Pv::noColor));
    item->setBrush(PvBrush(fill));
    return item;
}

QPixmap solidPicture(int w, int h, const QColor &color)
{
    QPixmap pixmap(w, h);
    pixmap.fill(color);
    return pixmap;
}

// Where QGraphicsScene::render with Qt::KeepAspectRatio puts a scene point: the source scaled to
// fit the target and centred in it.
QPointF mapped(const QPointF &scenePoint, const QRectF &source, const QRectF &target)
{
    const double s = qMin(target.width() / source.width(), target.height() / source.height());
    const QPointF offset((target.width() - source.width() * s) / 2.0, (target.height() - source.height() * s) / 2.0);
    return target.topLeft() + offset + (scenePoint - source.topLeft()) * s;
}

bool near(const QColor &a, const QColor &b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

QString describe(const QColor &c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The pages and their media boxes (width x height in points) of a PDF that Qt wrote: its page
// objects are plain text, only their content streams are compressed.
QList<QSizeF> pdfPages(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The whole file: it holds NUL bytes, where the byte-array conversion would stop.
    const QByteArray data = file.readAll();
    const QString text = QString::fromLatin1(data.constData(), data.size());
    QList<QSizeF> pages;
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b[^s]"));
    const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    int from = 0;
    for (;;) {
        const QRegularExpressionMatch p = page.match(text, from);
        if (!p.hasMatch())
            break;
        // The page dictionary reaches to its closing ">>"; its media box lies within.
        const int end = text.indexOf(QStringLiteral("endobj"), p.capturedStart());
        const int start = text.lastIndexOf(QStringLiteral(" obj"), p.capturedStart());
        const QRegularExpressionMatch b = box.match(text.mid(start, end - start));
        pages.append(b.hasMatch() ? QSizeF(b.captured(3).toDouble() - b.captured(1).toDouble(),
                                           b.captured(4).toDouble() - b.captured(2).toDouble())
                                  : QSizeF());
        from = p.capturedEnd();
    }
    return pages;
}

} // namespace

class TestPageRender : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void rendersEveryItemKindIntoImage();
    void rendersTextIntoImage();
    void printableMarginsShrinkThePage();
    void setupPrinterTakesPageFormat_data();
    void setupPrinterTakesPageFormat();
    void printsPagesToPdf();
    void previewSheetGeometry_data();
    void previewSheetGeometry();
    void previewOfViewProtectedDocumentIsLockIcon_data();
    void previewOfViewProtectedDocumentIsLockIcon();
    void previewDropsBrushesOfOtherScales();
    void itemIconShowsItemAloneAndKeepsSelection();
    void pageIconTakesTopmostFlaggedElement();

private:
    // One item of each kind on the first page, each with its own fill colour.
    void addOneOfEachKind();

    std::unique_ptr<PvDocument> m_document;
    PvPage *m_page = nullptr;
    QList<QPair<PvItem *, QColor>> m_items;
};

void TestPageRender::init()
{
    m_items.clear();
    m_document.reset(new PvDocument);
    m_page = m_document->pageAt(0);
    Pv::outputMode = 0;
    Pv::outputScale = 1.0;
    Pv::outlineMode = false;
    Pv::selectionOnly = false;
    PvBrush::clearCache();
}

void TestPageRender::addOneOfEachKind()
{
    double z = 0.0;
    auto add = [&](PvItem *item, const QPointF &pos, const QColor &color) {
        QVERIFY(m_page->addItem(item, nullptr, z, nullptr));
        item->setPos(pos);
        m_items.append({item, color});
    };
    add(filled(new PvItemRoundRect(QPointF(160, 120), 0), Qt::red), QPointF(100, 100), Qt::red);
    add(filled(new PvItemRoundRect(QPointF(160, 120), 30), Qt::green), QPointF(320, 100), Qt::green);
    add(filled(new PvItemEllipse(0, QPointF(160, 120), true, 0), Qt::blue), QPointF(540, 100), Qt::blue);
    QPainterPath diamond;
    diamond.moveTo(80, 0);
    diamond.lineTo(160, 60);
    diamond.lineTo(80, 120);
    diamond.lineTo(0, 60);
    diamond.closeSubpath();
    add(filled(new PvItemPolygon(diamond, true), Qt::yellow), QPointF(760, 100), Qt::yellow);
    add(new PvItemPixmap(solidPicture(160, 120, Qt::magenta)), QPointF(100, 400), Qt::magenta);

    auto *group = new PvItemGroup;
    m_page->scene()->addItem(group);
    group->setFlag(QGraphicsItem::ItemIsSelectable, true);
    group->setZValue(z++);
    group->setPos(400, 400);
    auto *left = filled(new PvItemRoundRect(QPointF(100, 120), 0), Qt::cyan);
    auto *right = filled(new PvItemRoundRect(QPointF(100, 120), 0), Qt::cyan);
    left->setPos(400, 400);
    right->setPos(560, 400);
    group->addItems({left, right});
    QCOMPARE(group->childItems().size(), 2);
    m_items.append({group, Qt::cyan});

    // Bottom right, close to the paper's corner, to show that the whole sheet is the source.
    add(filled(new PvItemRoundRect(QPointF(80, 60), 0), QColor(128, 0, 128)), QPointF(1100, 770),
        QColor(128, 0, 128));
}

void TestPageRender::rendersEveryItemKindIntoImage()
{
    addOneOfEachKind();
    QImage image(1000, 707, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Left from the views: the renderer switches it off, so fills are drawn.
    Pv::outlineMode = true;
    {
        QPainter painter(&image);
        m_page->render(&painter, nullptr);
    }
    QCOMPARE(Pv::outputScale, 1000.0 / 1188.0);
    QCOMPARE(Pv::outputMode, 1);
    QVERIFY(!Pv::outlineMode);

    const QRectF source(0, 0, 1188, 840);
    const QRectF target(image.rect());
    for (const auto &entry : qAsConst(m_items)) {
        const QRectF outline = entry.first->sceneOutlineRect(false);
        // A group's centre lies in the gap between its members; probe a member's middle instead.
        const QPointF probe = entry.first->type() == PvItem::GroupKind
                                  ? QPointF(outline.left() + 50, outline.center().y())
                                  : outline.center();
        const QPoint at = mapped(probe, source, target).toPoint();
        const QColor seen = image.pixelColor(at);
        QVERIFY2(near(seen, entry.second), qPrintable(QStringLiteral("%1 at (%2, %3): %4")
                                                          .arg(entry.first->displayName())
                                                          .arg(at.x())
                                                          .arg(at.y())
                                                          .arg(describe(seen))));
    }
    // Between the items the paper stays white, and the gap of the group is not filled.
    QCOMPARE(image.pixelColor(mapped(QPointF(280, 160), source, target).toPoint()), QColor(Qt::white));
    QCOMPARE(image.pixelColor(mapped(QPointF(530, 460), source, target).toPoint()), QColor(Qt::white));
}

// A text paints its glyphs in its colour inside its box, and nothing outside it.
void TestPageRender::rendersTextIntoImage()
{
    auto *text = new PvItemText(QStringLiteral("<html><body><p style=\"color:#0000ff; font-size:60px\">WWWW</p></body></html>"));
    double z = 0.0;
    QVERIFY(m_page->addItem(text, nullptr, z, nullptr));
    text->setPos(200, 200);
    QImage image(1188, 840, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        m_page->render(&painter, nullptr);
    }
    const QRect box = text->sceneOutlineRect(false).toAlignedRect();
    QVERIFY2(box.width() > 60 && box.height() > 30, qPrintable(QStringLiteral("%1 %2").arg(box.width()).arg(box.height())));
    int blue = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 100 && c.green() < 100)
                (box.adjusted(-2, -2, 2, 2).contains(x, y) ? blue : outside)++;
        }
    }
    QVERIFY2(blue > 200, qPrintable(QString::number(blue)));
    QCOMPARE(outside, 0);
}

void TestPageRender::printableMarginsShrinkThePage()
{
    // An item 1 mm from the left paper edge, on a printer that cannot print the first 5 mm.
    double z = 0.0;
    auto *item = filled(new PvItemRoundRect(QPointF(200, 100), 0), Qt::red);
    QVERIFY(m_page->addItem(item, nullptr, z, nullptr));
    item->setPos(4, 300);
    const double itemLeft = item->sceneOutlineRect(false).left();
    QCOMPARE(itemLeft, 4.0);

    auto firstRedColumn = [](const QImage &image, int y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixelColor(x, y), Qt::red))
                return x;
        }
        return -1;
    };
    const int row = 350;

    QImage plain(1188, 840, QImage::Format_ARGB32);
    plain.fill(Qt::white);
    {
        QPainter painter(&plain);
        m_page->render(&painter, nullptr);
    }
    QVERIFY(firstRedColumn(plain, row) >= 0 && firstRedColumn(plain, row) < 20);

    const QRect printable(20, 0, 1148, 840);
    QImage printed(1188, 840, QImage::Format_ARGB32);
    printed.fill(Qt::white);
    {
        QPainter painter(&printed);
        m_page->render(&painter, &printable);
    }
    // The margin is 20 device pixels plus 1 mm, in scene units 24: the source starts 20 units
    // left of the paper and the page shrinks to fit, so the item lands inside the printable area.
    const QRectF source(-20, 0, 1208, 840);
    const int expected = int(mapped(QPointF(itemLeft, row), source, QRectF(printed.rect())).x());
    const int found = firstRedColumn(printed, int(mapped(QPointF(itemLeft, row), source, QRectF(printed.rect())).y()));
    QVERIFY2(found >= printable.left(), qPrintable(QString::number(found)));
    QVERIFY2(qAbs(found - expected) <= 1, qPrintable(QStringLiteral("%1 != %2").arg(found).arg(expected)));
}

void TestPageRender::setupPrinterTakesPageFormat_data()
{
    QTest::addColumn<int>("paperSize");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("printerSize");
    QTest::addColumn<int>("printerOrientation");
    QTest::newRow("A4 landscape") << int(QPrinter::A4) << 1 << true << int(QPageSize::A4) << int(QPageLayout::Landscape);
    QTest::newRow("A3 portrait") << int(QPrinter::A3) << 0 << true << int(QPageSize::A3) << int(QPageLayout::Portrait);
    QTest::newRow("Letter landscape") << int(QPrinter::Letter) << 1 << true << int(QPageSize::Letter)
                                      << int(QPageLayout::Landscape);
    // The printer has no paper of a custom size: the page goes onto the fallback paper.
    QTest::newRow("custom falls back") << int(QPrinter::Custom) << 1 << false << int(QPageSize::B5)
                                       << int(QPageLayout::Landscape);
}

void TestPageRender::setupPrinterTakesPageFormat()
{
    QFETCH(int, paperSize);
    QFETCH(int, orientation);
    QFETCH(bool, taken);
    QFETCH(int, printerSize);
    QFETCH(int, printerOrientation);
    PvPageSettings &settings = m_page->settings();
    settings.paperOrientation = orientation;
    settings.setPaperSize(paperSize, QSizeF(100, 120));

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QCOMPARE(m_page->setupPrinter(&printer, QPrinter::B5), taken);
    QCOMPARE(int(printer.pageLayout().pageSize().id()), printerSize);
    QCOMPARE(int(printer.pageLayout().orientation()), printerOrientation);
    QVERIFY(printer.fullPage());
    QCOMPARE(printer.pageLayout().margins(), QMarginsF(0, 0, 0, 0));
}

void TestPageRender::printsPagesToPdf()
{
    // Two pages of different paper, printed as the print command does: set up, then for each
    // page set up again, a new sheet for all but the first, and the page rendered.
    PvPage *second = qobject_cast<PvPage *>(m_document->createObject(0));
    QVERIFY(second);
    QCOMPARE(m_document->count(), 2);
    second->settings().paperOrientation = 0;
    second->settings().setPaperSize(QPrinter::A3);
    double z = 0.0;
    QVERIFY(m_page->addItem(filled(new PvItemRoundRect(QPointF(300, 200), 0), Qt::red), nullptr, z, nullptr));
    QVERIFY(second->addItem(filled(new PvItemEllipse(0, QPointF(300, 200), true, 0), Qt::blue), nullptr, z, nullptr));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("pages.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        QVERIFY(m_page->setupPrinter(&printer, QPrinter::A4));
        QPainter painter;
        QVERIFY(painter.begin(&printer));
        for (int i = 0; i < m_document->count(); ++i) {
            PvPage *page = m_document->pageAt(i);
            QVERIFY(page->setupPrinter(&printer, QPrinter::A4));
            if (i > 0)
                QVERIFY(printer.newPage());
            const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
            page->render(&painter, &printable);
        }
        QVERIFY(painter.end());
    }
    const QList<QSizeF> pages = pdfPages(fileName);
    QCOMPARE(pages.size(), 2);
    // A4 landscape and A3 portrait in points, to a point.
    QVERIFY2(qAbs(pages[0].width() - 842) <= 1 && qAbs(pages[0].height() - 595) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(pages[0].width()).arg(pages[0].height())));
    QVERIFY2(qAbs(pages[1].width() - 842) <= 1 && qAbs(pages[1].height() - 1191) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(pages[1].width()).arg(pages[1].height())));
}

void TestPageRender::previewSheetGeometry_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRectF>("sheet");
    QTest::newRow("A4 landscape") << 1 << QRectF(4, 39.49, 252, 177.01);
    QTest::newRow("A4 portrait") << 0 << QRectF(39.49, 4, 177.01, 252);
}

void TestPageRender::previewSheetGeometry()
{
    QFETCH(int, orientation);
    QFETCH(QRectF, sheet);
    m_page->settings().setOrientation(orientation);
    // A red square in the middle of the paper.
    const double w = m_page->settings().paperWidth;
    const double h = m_page->settings().paperHeight;
    double z = 0.0;
    auto *item = filled(new PvItemRoundRect(QPointF(200, 200), 0), Qt::red);
    QVERIFY(m_page->addItem(item, nullptr, z, nullptr));
    item->setPos(w / 2 - 100, h / 2 - 100);

    const QImage preview = m_page->previewPixmap().toImage();
    QCOMPARE(preview.size(), QSize(256, 256));
    QCOMPARE(Pv::outputScale, 256.0 / w);
    QCOMPARE(Pv::outputMode, 0);
    QVERIFY(!Pv::selectionOnly);

    // Inside the sheet white, its outline dark grey, around it transparent.
    const QPointF c = sheet.center();
    auto at = [&](double x, double y) { return preview.pixelColor(int(x), int(y)); };
    QCOMPARE(at(sheet.left() + 3, c.y()), QColor(Qt::white));
    QCOMPARE(at(sheet.right() - 3, c.y()), QColor(Qt::white));
    QCOMPARE(at(c.x(), sheet.top() + 3), QColor(Qt::white));
    QCOMPARE(at(c.x(), sheet.bottom() - 3), QColor(Qt::white));
    QCOMPARE(at(c.x(), sheet.top()), QColor(Qt::darkGray));
    QCOMPARE(at(sheet.left(), c.y()), QColor(Qt::darkGray));
    QCOMPARE(at(c.x(), sheet.top() - 3).alpha(), 0);
    // The sheet reaches the pixmap's right or bottom edge, so only the left and top show a gap.
    QCOMPARE(at(sheet.left() - 3, c.y()).alpha(), 0);
    QCOMPARE(at(128, 128), QColor(Qt::red));
}

void TestPageRender::previewOfViewProtectedDocumentIsLockIcon_data()
{
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<int>("prohibit");
    QTest::addColumn<bool>("locked");
    QTest::newRow("viewing protected") << true << int(PvEncryption::Edit | PvEncryption::View) << true;
    QTest::newRow("editing protected only") << true << int(PvEncryption::Edit | PvEncryption::Print) << false;
    QTest::newRow("not encrypted") << false << int(PvEncryption::View) << false;
}

void TestPageRender::previewOfViewProtectedDocumentIsLockIcon()
{
    QFETCH(bool, encrypted);
    QFETCH(int, prohibit);
    QFETCH(bool, locked);
    m_document->encryption().setEncrypted(encrypted);
    m_document->encryption().setProhibit(prohibit);
    const QImage lock = Pv::iconPixmap(QStringLiteral("fileEncrypt256")).toImage();
    QCOMPARE(lock.size(), QSize(256, 256));
    const QImage preview = m_page->previewPixmap().toImage();
    QCOMPARE(preview.size(), QSize(256, 256));
    QCOMPARE(preview.convertToFormat(lock.format()) == lock, locked);
}

void TestPageRender::previewDropsBrushesOfOtherScales()
{
    // A hatch built at twice the scale before the preview must not be what the views get after it.
    PvBrush hatch(Qt::black);
    hatch.style = PvBrush::PatternFill;
    hatch.pattern = PvBrush::CrossPattern;
    hatch.bkColor = Qt::white;
    QCOMPARE(hatch.cachedBrush(2)->textureImage().width(), 16);
    m_page->previewPixmap();
    QCOMPARE(hatch.cachedBrush(1)->textureImage().width(), 8);

    PvBrush::clearCache();
    QCOMPARE(hatch.cachedBrush(2)->textureImage().width(), 16);
    double z = 0.0;
    auto *item = filled(new PvItemRoundRect(QPointF(100, 100), 0), Qt::red);
    QVERIFY(m_page->addItem(item, nullptr, z, nullptr));
    m_page->itemIcon(item);
    QCOMPARE(hatch.cachedBrush(1)->textureImage().width(), 8);
}

void TestPageRender::itemIconShowsItemAloneAndKeepsSelection()
{
    QVERIFY(m_page->itemIcon(nullptr).isNull());

    double z = 0.0;
    auto *red = filled(new PvItemRoundRect(QPointF(100, 100), 0), Qt::red);
    auto *blue = filled(new PvItemRoundRect(QPointF(100, 100), 0), Qt::blue);
    QVERIFY(m_page->addItem(red, nullptr, z, nullptr));
    QVERIFY(m_page->addItem(blue, nullptr, z, nullptr));
    red->setPos(200, 200);
    // The blue square lies over the red one's middle, but only the icon's item is painted.
    blue->setPos(230, 230);
    blue->setSelected(true);

    int pageSignals = 0;
    connect(m_page, &QObject::objectNameChanged, this, [&] { ++pageSignals; });
    const QIcon icon = m_page->itemIcon(red);
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(32, 32).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    // The outline grown by 8 units (116 square) fills the 32 pixels: the middle is red, the
    // corners stay transparent.
    QCOMPARE(image.pixelColor(16, 16), QColor(Qt::red));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(31, 31).alpha(), 0);

    QVERIFY(red->isSelected());
    QVERIFY(blue->isSelected());
    QCOMPARE(Pv::outputScale, 1.0);
    QVERIFY(!Pv::selectionOnly);
    QCOMPARE(pageSignals, 0);
}

void TestPageRender::pageIconTakesTopmostFlaggedElement()
{
    double z = 0.0;
    auto *plain = filled(new PvItemRoundRect(QPointF(100, 100), 0), Qt::green);
    QVERIFY(m_page->addItem(plain, nullptr, z, nullptr));
    QVERIFY(m_page->pageIcon().isNull());

    auto *element = filled(new PvItemRoundRect(QPointF(100, 100), 0), Qt::yellow);
    auto *lower = filled(new PvItemRoundRect(QPointF(100, 100), 0), Qt::red);
    auto *upper = filled(new PvItemRoundRect(QPointF(100, 100), 0), Qt::blue);
    for (PvItem *item : {static_cast<PvItem *>(lower), static_cast<PvItem *>(upper)}) {
        QVERIFY(m_page->addItem(item, nullptr, z, nullptr));
        item->setPos(item == lower ? 100 : 400, 100);
    }
    QVERIFY(m_page->addItem(element, nullptr, z, nullptr));
    element->setPos(700, 100);

    auto middle = [](const QIcon &icon) { return icon.pixmap(32, 32).toImage().pixelColor(16, 16); };
    // A library element without the page-icon flag serves only when no flagged one exists.
    element->setLibraryFlags(PvItem::LibraryElement);
    QCOMPARE(middle(m_page->pageIcon()), QColor(Qt::yellow));

    lower->setLibraryFlags(PvItem::LibraryElement | PvItem::PageIcon);
    upper->setLibraryFlags(PvItem::LibraryElement | PvItem::PageIcon);
    QCOMPARE(middle(m_page->pageIcon()), QColor(Qt::blue));
}

PV_TEST_MAIN(TestPageRender)
#include "tst_pagerender.moc"
