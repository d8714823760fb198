#include "PvTest.h"

#include "PvApplication.h"
#include "PvDocument.h"
#include "PvEncryptedContainer.h"
#include "PvFileSandbox.h"
#include "PvFolders.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvItemEllipse.h"
#include "PvItemGroup.h"
#include "PvItemPixmap.h"
#include "PvItemPolygon.h"
#include "PvItemRoundRect.h"
#include "PvItemText.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvLoadBudget.h"
#include "PvPage.h"
#include "PvProductContent.h"
#include "PvTestItem.h"
#include "PvTextDocument.h"
#include "PvTextFixture.h"
#include "PvTestPictures.h"
#include "PvTextSettings.h"
#include "PvView.h"
#include "PvXmlKeywords.h"
#include "PvXmlStreamReader.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An item whose writing fails half-way, as a bug or an exhausted memory would.
class ThrowingItem : public PvTestItem
{
public:
    void writeContent(PvXmlStreamWriter &) const override { throw std::runtime_error("broken item"); }
};

// An item that, while the document is written, puts a folder in the place of the file being
// saved, so that the finished copy cannot take the target's place: a failure that holds for
// every user, root included.
class FolderInPlaceItem : public PvTestItem
{
public:
    explicit FolderInPlaceItem(const QString &target) : m_target(target) {}
    void writeContent(PvXmlStreamWriter &writer) const override
    {
        if (QFileInfo(m_target).isFile() && QFile::remove(m_target))
            QDir().mkdir(m_target);
        PvTestItem::writeContent(writer);
    }

private:
    QString m_target;
};

// A device whose every write fails, as a full disk does.
class FullDevice : public QIODevice
{
public:
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override
    {
        setErrorString(QStringLiteral("Kein Platz"));
        return -1;
    }
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray deviceBytes(PvDocument &document)
{
    QBuffer buffer;
    if (!document.saveToDevice(&buffer))
        return QByteArray();
    return buffer.data();
}

QString documentData(const QString &name)
{
    return QStringLiteral(PV_TEST_DATA_DIR "/documents/") + name;
}

void addItem(PvPage *page, PvItem *item, const QPointF &pos)
{
    double z = page->scene()->items().size();
    item->setPos(pos);
    QVERIFY(page->addItem(item, nullptr, z, nullptr));
}

// A document with every element the format has so far: properties with a custom property,
// header and footer, a template name, named pages with their settings, layers, guide lines and
// items on two layers.
void fillDocument(PvDocument &document)
{
    document.setTemplateName(QStringLiteral("C:/Vorlagen/A3.plv"));
    document.properties().setTitle(QStringLiteral("Kläranlage <Nord> & \"Süd\""));
    document.properties().setAuthor(QStringLiteral("M. Muster"));
    document.properties().setCustomProperties({CustomProperty{QStringLiteral("Projekt"), 1, QStringLiteral("P-7")}});
    document.header().left = 14;
    document.header().fontFamily = QStringLiteral("Courier");
    document.footer().center = 4;
    document.footer().color = QColor(1, 2, 3, 200);

    PvPage *first = document.pageAt(0);
    first->setName(QStringLiteral("Übersicht"));
    first->settings().setPaperSize(8);
    first->settings().info = QStringLiteral("Zeile 1\nZeile 2");
    auto *pipes = static_cast<PvLayer *>(first->layers()->createObject(0));
    pipes->setName(QStringLiteral("Rohre"));
    pipes->setAutoGray(true);
    auto *line = static_cast<PvGuideLine *>(first->guideLines()->createObject(0));
    line->setPosition(QPointF(120, -40));
    line->setAngle(30);
    line->setOnTop(true);
    for (int i = 0; i < 3; ++i) {
        auto *item = new PvItemRoundRect(QPointF(40 + i, 20), 3.5 * i);
        item->setPen(PvPen(PvPen::DashLine, 1.0 + i, Qt::darkBlue, Pv::noColor));
        item->setName(QStringLiteral("Ventil %1").arg(i));
        item->setInfo(QStringLiteral("DN %1").arg(50 * (i + 1)));
        item->setLayerIndex(i % 2);
        addItem(first, item, QPointF(10 * i, 5 * i));
    }
    auto *second = static_cast<PvPage *>(document.createObject(0));
    second->settings().frame.type = 1;
    addItem(second, new PvItemRoundRect(QPointF(7, 9), 0), QPointF(-3, 4));
    auto *arc = new PvItemEllipse(30, QPointF(60, 40), false, 200.5);
    arc->setPen(PvPen(PvPen::SolidLine, 2.0, Qt::red, Pv::noColor));
    addItem(second, arc, QPointF(50, 60));
    auto *pie = new PvItemEllipse(300, QPointF(30, 30), true, 45);
    pie->setBrush(PvBrush(Qt::yellow));
    addItem(second, pie, QPointF(-20, 80));
}

// A text holding what XML 1.0 forbids: a vertical tab (a soft break some programs put on the
// clipboard), a control character, a non-character and an unpaired surrogate.
QString unsafeText(const QString &base)
{
    return base + QChar(0x0B) + QStringLiteral("Zulauf") + QChar(0x01) + QChar(0xFFFF) + QChar(0xD800) + QLatin1Char('.');
}

// Every item kind and every text and name of the document holds such characters.
void fillWithUnsafeText(PvDocument &document)
{
    document.setTemplateName(unsafeText(QStringLiteral("Vorlage")));
    DocumentProperties &properties = document.properties();
    properties.setTitle(unsafeText(QStringLiteral("Titel")));
    properties.setKeywords(unsafeText(QStringLiteral("Wörter")));
    properties.setAuthor(unsafeText(QStringLiteral("Autor")));
    properties.setComment(unsafeText(QStringLiteral("Kommentar")));
    properties.setCustomProperties({CustomProperty{unsafeText(QStringLiteral("Projekt")), 1, unsafeText(QStringLiteral("P"))}});
    document.header().left = 14;
    document.header().fontFamily = unsafeText(QStringLiteral("Courier"));

    PvPage *page = document.pageAt(0);
    page->setName(unsafeText(QStringLiteral("Seite")));
    page->settings().info = unsafeText(QStringLiteral("Info"));
    auto *layer = static_cast<PvLayer *>(page->layers()->createObject(0));
    layer->setName(unsafeText(QStringLiteral("Ebene")));

    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(20, 10);
    path.lineTo(40, 0);
    QImage picture(12, 8, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    auto *inGroup = new PvItemRoundRect(QPointF(10, 10), 0);
    QList<PvItem *> items{new PvItemRoundRect(QPointF(40, 20), 0), new PvItemRoundRect(QPointF(40, 20), 4),
                          new PvItemEllipse(30, QPointF(60, 40), false, 200.5), new PvItemPolygon(path, false),
                          new PvItemText(unsafeText(QStringLiteral("P-101"))),
                          new PvItemPixmap(QPixmap::fromImage(picture)), inGroup};
    for (int i = 0; i < items.size(); ++i) {
        PvItem *item = items.at(i);
        item->setName(unsafeText(QStringLiteral("Element %1").arg(i)));
        item->setInfo(unsafeText(QStringLiteral("Info %1").arg(i)));
        auto *content = new PvProductContent;
        content->setCategory(unsafeText(QStringLiteral("Kategorie")));
        content->appendReference(unsafeText(QStringLiteral("R")));
        item->appendContent(content);
        addItem(page, item, QPointF(60 * i, 0));
    }
    // A group is valid only with members, so it joins the scene as the group tool makes it.
    auto *group = new PvItemGroup;
    page->scene()->addItem(group);
    group->updateLayerState();
    group->addItems({inGroup});
    group->setName(unsafeText(QStringLiteral("Gruppe")));
}

// What qCompress makes of count zero bytes, built directly: a length prefix and a zlib stream
// of one fixed-code block that repeats the first zero. It costs a few megabytes where the
// real thing would take count bytes and a second of compression.
QByteArray compressedZeros(quint32 count)
{
    QByteArray out;
    quint32 bits = 0;
    int used = 0;
    auto put = [&](quint32 value, int n) { // n bits, least significant first
        bits |= value << used;
        used += n;
        while (used >= 8) {
            out += char(bits & 0xFF);
            bits >>= 8;
            used -= 8;
        }
    };
    auto code = [&](quint32 value, int n) { // a Huffman code, most significant bit first
        quint32 reversed = 0;
        for (int i = 0; i < n; ++i)
            reversed |= ((value >> i) & 1) << (n - 1 - i);
        put(reversed, n);
    };
    out += char(count >> 24);
    out += char(count >> 16);
    out += char(count >> 8);
    out += char(count);
    out += char(0x78);
    out += char(0x9C);
    put(1, 1); // the last block
    put(1, 2); // fixed codes
    code(0x30, 8); // the literal 0
    quint32 left = count - 1;
    for (; left >= 258; left -= 258) {
        code(0xC5, 8); // length 258
        code(0, 5);    // distance 1
    }
    for (; left > 0; --left)
        code(0x30, 8);
    code(0, 7); // end of block
    if (used > 0)
        put(0, 8 - used);
    const quint32 adler = ((count % 65521) << 16) | 1;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(adler >> shift);
    return out;
}

// The files of the folder whose names begin with the target's name but are not the target:
// what a save may have left beside it.
QStringList besideTarget(const QString &target)
{
    const QFileInfo info(target);
    QStringList names = QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral("*")},
                                                            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(info.fileName());
    return names;
}

// A document large enough that writing it takes a while: pages full of named items.
void fillLargeDocument(PvDocument &document, int pages, int itemsPerPage)
{
    document.setCount(pages);
    for (int p = 0; p < pages; ++p) {
        PvPage *page = document.pageAt(p);
        for (int i = 0; i < itemsPerPage; ++i) {
            auto *item = new PvTestItem(QRectF(0, 0, 10 + i % 7, 5 + i % 3));
            item->setName(QStringLiteral("Ventil %1-%2").arg(p).arg(i));
            item->setInfo(QStringLiteral("DN %1").arg(i));
            item->setPos(i % 100, i / 100);
            double z = i;
            QVERIFY(page->addItem(item, nullptr, z, nullptr));
        }
    }
}

// The document the child process of the kill test saves over and over.
constexpr int saveChildPages = 4;
constexpr int saveChildItems = 4000;

int runSaveChild(const QString &path)
{
    PvDocument document;
    fillLargeDocument(document, saveChildPages, saveChildItems);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        if (!document.saveAs(path))
            return 1;
    }
}

// The child of the write-protection test: opens the file for editing where no file may be
// opened for writing, and tells what became of it.
int runReadOnlyChild(const QString &path)
{
    if (!PvTest::forbidFileWrites())
        return 2;
    PvDocument document;
    const bool opened = document.openFile(path, true);
    std::printf("opened %d held %d editable %d pages %d\n", int(opened), int(document.heldFile() != nullptr),
                int(document.isEditable()), document.count());
    std::fflush(stdout);
    return 0;
}

// The growth of the resident size while work runs, in MiB: the peak is restarted at the
// current size first (Linux); -1 where that is not supported.
double peakGrowthMiB(const std::function<void()> &work)
{
    const auto resident = [](const char *field) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1.0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
        return -1.0;
    };
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool restarted = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const double before = resident("VmRSS:");
    work();
    return restarted && before >= 0 ? resident("VmHWM:") - before : -1.0;
}

void clearBackupDir()
{
    QDir dir(Pv::backupDir());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace

class TestDocumentFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void plainFileLayout();
    void saveCountAndRepeatedWrites();
    void containerLayout();
    void damagedContainer_data();
    void damagedContainer();
    void containerLimit();
    void dataFiles_data();
    void dataFiles();
    void truncatedXml();
    void tooManyPages();
    void suffixDispatch_data();
    void suffixDispatch();
    void bufferLoad();
    void stopAfterPage();
    void missingFiles();
    void writeProtectedFileOpensReadOnly();
    void saveAsNewName();
    void saveFailureKeepsTarget_data();
    void saveFailureKeepsTarget();
    void saveReplacesOnlyTheTarget_data();
    void saveReplacesOnlyTheTarget();
    void killedSaveLeavesOldOrNew();
    void saveToDeviceReportsFailure();
    void hostileFilesOpenAtOnce_data();
    void hostileFilesOpenAtOnce();
    void loadBudgetLeavesOut_data();
    void loadBudgetLeavesOut();
    void oneProtectionRecord();
    void unsafeTextSavesAndReopens_data();
    void unsafeTextSavesAndReopens();
    void shortWriteSaysWhy_data();
    void shortWriteSaysWhy();
    void viewAndWaitCursor();

    void recoveryNames_data();
    void recoveryNames();
    void recoveryNamesDiffer();
    void backupDirExists();
    void untitledCopies();
    void copyTakesOverSource();
    void copyIsAsPrivateAsItsDrawing_data();
    void copyIsAsPrivateAsItsDrawing();
    void oneSecondRule_data();
    void oneSecondRule();
    void copyTimeOutlivesZoneChange_data();
    void copyTimeOutlivesZoneChange();
    void copyOutsideBackupDir();
    void damagedUntitledCopyStays();
    void unusableCopyGoesOnlyForItsSource_data();
    void unusableCopyGoesOnlyForItsSource();

private:
    QTemporaryDir m_dir;
};

void TestDocumentFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestDocumentFile::cleanupTestCase()
{
    clearBackupDir();
}

void TestDocumentFile::cleanup()
{
    clearBackupDir();
}

void TestDocumentFile::roundTrip_data()
{
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("plain") << false;
    QTest::newRow("encrypted") << true;
}

void TestDocumentFile::roundTrip()
{
    QFETCH(bool, encrypted);
    const QString path = m_dir.filePath(QStringLiteral("round_%1.plv").arg(encrypted));
    PvDocument document;
    fillDocument(document);
    if (encrypted) {
        document.encryption().setPassword(QStringLiteral("geheim"));
        document.encryption().setEncrypted(true);
        document.encryption().setProhibit(PvEncryption::Edit | PvEncryption::Print);
    }
    QVERIFY2(document.saveAs(path), qPrintable(document.errorDetails()));
    QCOMPARE(besideTarget(path), QStringList());
    QCOMPARE(fileBytes(path).startsWith("EPLV"), encrypted);

    // A held file is its holder's alone.
    document.releaseFile();
    PvDocument copy;
    Pv::resetTextSettings(true);
    QVERIFY2(copy.openFile(path, true), qPrintable(copy.errorString()));
    QCOMPARE(copy.fileName(), path);
    QVERIFY(!copy.isModified());
    QVERIFY(copy.isEditable() || encrypted);
    QCOMPARE(copy.creatorVersion(), QStringLiteral("2.1"));
    QCOMPARE(copy.saveCount(), 1);
    QCOMPARE(copy.templateName(), document.templateName());
    QCOMPARE(copy.properties().title(), document.properties().title());
    QCOMPARE(copy.properties().customProperties().size(), 1);
    QVERIFY(copy.header() == document.header());
    QVERIFY(copy.footer() == document.footer());
    QCOMPARE(copy.encryption().hasPassword(), encrypted);
    QVERIFY(!encrypted || copy.encryption().checkPassword(QStringLiteral("geheim")));
    // The file's own text settings replace those the header check set.
    QCOMPARE(Pv::textMarginLeft, 2.0);
    QCOMPARE(Pv::textFontSizeUnit, QStringLiteral("px"));

    QCOMPARE(copy.count(), 2);
    const PvPage *page = copy.pageAt(0);
    QCOMPARE(page->name(), QStringLiteral("Übersicht"));
    QCOMPARE(page->settings().info, document.pageAt(0)->settings().info);
    QCOMPARE(page->layers()->count(), 2);
    QCOMPARE(page->layers()->layerAt(1)->name(), QStringLiteral("Rohre"));
    QCOMPARE(page->guideLines()->count(), 1);
    QCOMPARE(page->itemCount(), 3);
    QCOMPARE(copy.pageAt(1)->itemCount(), 3);
    const QList<PvItem *> items = page->topLevelItems();
    auto valve = std::find_if(items.begin(), items.end(),
                              [](PvItem *item) { return item->name() == QLatin1String("Ventil 2"); });
    QVERIFY(valve != items.end());
    QCOMPARE((*valve)->info(), QStringLiteral("DN 150"));
    QCOMPARE((*valve)->geometryRect(), QRectF(0, 0, 42, 20));
    QCOMPARE((*valve)->pos(), QPointF(20, 10));

    // Nothing is lost or changed on the way: the copy writes exactly what the original writes.
    QCOMPARE(deviceBytes(copy), deviceBytes(document));
}

void TestDocumentFile::plainFileLayout()
{
    const QString path = m_dir.filePath(QStringLiteral("layout.plv"));
    PvDocument document;
    QVERIFY(document.saveAs(path));
    const QByteArray bytes = fileBytes(path);
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.at(0), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r"));
    QCOMPARE(lines.at(1), QByteArray("<!DOCTYPE plen-vo>\r"));
    QCOMPARE(lines.at(2), QByteArray("<plen-vo version=\"2.0\" creater-version=\"2.1\">\r"));
    QCOMPARE(lines.at(3), QByteArray(" <document version=\"1\" template=\"\"/>\r"));
    QCOMPARE(lines.at(4), QByteArray(" <textMarginLeft mm=\"0.5\"/>\r"));
    QCOMPARE(lines.at(5), QByteArray(" <textMarginTop mm=\"0\"/>\r"));
    QCOMPARE(lines.at(6), QByteArray(" <textFontSizeUnit s=\"px\"/>\r"));
    QCOMPARE(lines.at(7), QByteArray(" <page>\r"));
    QVERIFY(!bytes.contains("<recovery"));
    QVERIFY(!bytes.contains("<properties"));
    QVERIFY(!bytes.contains("<header"));
}

void TestDocumentFile::saveCountAndRepeatedWrites()
{
    const QString path = m_dir.filePath(QStringLiteral("count.plv"));
    PvDocument document;
    fillDocument(document);
    const QByteArray before = deviceBytes(document);
    QCOMPARE(deviceBytes(document), before);

    QVERIFY(document.saveAs(path));
    QCOMPARE(document.saveCount(), 1);
    const QByteArray first = fileBytes(path);
    QVERIFY(document.saveAs(path));
    QCOMPARE(document.saveCount(), 2);
    QVERIFY(fileBytes(path).contains("<document version=\"2\""));
    // Apart from the count the second save writes the same bytes.
    QByteArray second = fileBytes(path);
    second.replace("<document version=\"2\"", "<document version=\"1\"");
    QCOMPARE(second, first);

    // A failed save leaves the count where it was.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("count_dir.plv")));
    QVERIFY(!document.saveAs(m_dir.filePath(QStringLiteral("count_dir.plv"))));
    QCOMPARE(document.saveCount(), 2);
}

void TestDocumentFile::containerLayout()
{
    const QString path = m_dir.filePath(QStringLiteral("container.plv"));
    PvDocument document;
    fillDocument(document);
    document.encryption().setPassword(QStringLiteral("geheim"));
    document.encryption().setEncrypted(true);
    QVERIFY(document.saveAs(path));
    const QByteArray bytes = fileBytes(path);

    QVERIFY(bytes.startsWith("EPLV Encrypted Plenvo File Version 2.1 "));
    const int marker = bytes.indexOf("\r\n\x1a");
    QVERIFY(marker > 0);
    QCOMPARE(bytes.indexOf('\r'), marker);
    QCOMPARE(int(bytes.at(marker + 3)), 1);

    QByteArray payload = bytes.mid(marker + 4);
    QVERIFY(payload.size() > 64);
    // Exactly the first 64 bytes, the length prefix among them, are scrambled.
    for (int i = 0; i < 64; ++i)
        payload[i] = char(quint8(payload.at(i)) ^ Pv::containerScrambleByte);
    const QByteArray xml = qUncompress(payload);
    QVERIFY(!xml.isEmpty());
    // The same document as plain XML without line breaks.
    QVERIFY(!xml.contains("\n <"));
    QCOMPARE(xml, deviceBytes(document));
    QCOMPARE(qCompress(xml), payload);
}

void TestDocumentFile::damagedContainer_data()
{
    PvDocument document;
    fillDocument(document);
    const QByteArray good = Pv::encodeContainer(deviceBytes(document));
    const int marker = good.indexOf("\r\n\x1a");
    const int payload = marker + 4;

    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QByteArray version2 = good;
    version2[marker + 3] = 2;
    QTest::newRow("version byte 2") << version2 << "Ungültige Datei.";
    QTest::newRow("63 payload bytes") << good.left(payload + 63) << "Ungültige Datei.";
    QTest::newRow("marker at the end") << good.left(marker + 3) << "Ungültige Datei.";

    QByteArray corrupt = good;
    for (int i = payload + 70; i < payload + 90; ++i)
        corrupt[i] = char(~corrupt.at(i));
    QTest::newRow("corrupt stream") << corrupt << "Entpacken fehlgeschlagen.";

    // Prefix 0x7fffffff: far more than 200 compressed bytes can hold.
    QByteArray bomb = good.left(payload + 200);
    const char claim[4] = {char(0x7f ^ 0xA7), char(0xff ^ 0xA7), char(0xff ^ 0xA7), char(0xff ^ 0xA7)};
    bomb.replace(payload, 4, claim, 4);
    QTest::newRow("length claim too large") << bomb << "Entpacken fehlgeschlagen.";

    // A true claim, but above the limit: without it the reader inflated a quarter of a
    // gigabyte out of a file of under two megabytes.
    QByteArray huge = good.left(payload) + compressedZeros(quint32(Pv::containerMaxDocumentBytes) + 1);
    for (int i = payload; i < payload + 64; ++i)
        huge[i] = char(quint8(huge.at(i)) ^ Pv::containerScrambleByte);
    QTest::newRow("length claim above the limit") << huge << "Entpacken fehlgeschlagen.";

    QByteArray shortClaim = good;
    shortClaim[payload + 3] = char(quint8(shortClaim.at(payload + 3)) ^ 0x01);
    QTest::newRow("length claim off by one") << shortClaim << "Entpacken fehlgeschlagen.";
    QTest::newRow("truncated stream") << good.left(good.size() - 10) << "Entpacken fehlgeschlagen.";

    QTest::newRow("no marker") << QByteArray("EPLV Encrypted Plenvo File Version 2.1 and nothing more")
                               << "\nZeile 1, Spalte";

    // Regression: a stream inflating to a gigabyte behind a claim of one byte was inflated in
    // full, in ever larger buffers, before the claim was compared.
    QByteArray understated = good.left(payload) + compressedZeros(1u << 30);
    const char one[4] = {0, 0, 0, 1};
    understated.replace(payload, 4, one, 4);
    for (int i = payload; i < payload + 64; ++i)
        understated[i] = char(quint8(understated.at(i)) ^ Pv::containerScrambleByte);
    QTest::newRow("length claim of one byte") << understated << "Entpacken fehlgeschlagen.";

    // A true claim of an element beyond the reader's bounds is refused before it is parsed.
    QByteArray longName = deviceBytes(document);
    const QByteArray name = "<page name=\"";
    const int pageAt = longName.indexOf(name);
    QVERIFY(pageAt > 0);
    longName.insert(pageAt + name.size(), QByteArray(int(PvXmlStreamReader::maxAttributeBytes) + 1, 'N'));
    QTest::newRow("page name beyond the bound") << Pv::encodeContainer(longName)
                                                << "Ein Attributwert ist länger als 4 MB.";
}

void TestDocumentFile::damagedContainer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(QStringLiteral("damaged.plv"));
    putFile(path, bytes);
    PvDocument document;
    bool opened = true;
    const double growth = peakGrowthMiB([&] { opened = document.openFile(path, true); });
    QVERIFY(!opened);
    QVERIFY2(document.errorString().contains(reason), qPrintable(document.errorString()));
    QVERIFY(document.errorString().startsWith(QStringLiteral("<p>Beim Laden der Datei<br/><br/><b>") + path));
    // Nothing is inflated beyond what the container claims, and nothing parsed beyond the
    // reader's bounds: the file's bytes and their XML are all that is held.
    QVERIFY2(growth < 3.0 * bytes.size() / 1048576.0 + 64.0, qPrintable(QStringLiteral("%1 MiB").arg(growth)));
    QCOMPARE(document.count(), 1);
    QCOMPARE(document.pageAt(0)->itemCount(), 0);
}

void TestDocumentFile::containerLimit()
{
    // The stream builder of the row above is sound: it inflates to what it claims.
    QCOMPARE(qUncompress(compressedZeros(1000)), QByteArray(1000, '\0'));
    QCOMPARE(qUncompress(compressedZeros(259)), QByteArray(259, '\0'));
    // Nothing is written that the reader would refuse.
    QVERIFY(Pv::encodeContainer(QByteArray(Pv::containerMaxDocumentBytes + 1, ' ')).isEmpty());
    PvDocument document;
    fillDocument(document);
    QVERIFY(!Pv::encodeContainer(deviceBytes(document)).isEmpty());
}

void TestDocumentFile::dataFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("text");

    QTest::newRow("two pages") << "two_pages.plv" << true << 2 << "";
    QTest::newRow("encrypted, clear password of an old file") << "encrypted.plv" << true << 1 << "";
    QTest::newRow("version 1.0 without text settings") << "version1.plv" << true << 1 << "";
    QTest::newRow("version byte 2") << "encrypted_version2.plv" << false << 1 << "Ungültige Datei.";
    QTest::newRow("cut short") << "truncated.plv" << false << 1 << "Zeile";
    QTest::newRow("no page") << "no_page.plv" << false << 1 << "Ungültige Datei.";
}

void TestDocumentFile::dataFiles()
{
    QFETCH(QString, file);
    QFETCH(bool, ok);
    QFETCH(int, pages);
    QFETCH(QString, text);
    PvDocument document;
    QCOMPARE(document.openFile(documentData(file), false), ok);
    QCOMPARE(document.count(), pages);
    QVERIFY2(document.errorString().contains(text), qPrintable(document.errorString()));
    // Read-only: the file is not kept open.
    QVERIFY(!document.heldFile());
    if (file == QLatin1String("encrypted.plv"))
        QVERIFY(document.encryption().checkPassword(QStringLiteral("geheim")));
    if (file == QLatin1String("version1.plv")) {
        QCOMPARE(Pv::textMarginLeft, 0.0);
        QCOMPARE(Pv::textFontSizeUnit, QStringLiteral("pt"));
    }
}

void TestDocumentFile::truncatedXml()
{
    const QString path = m_dir.filePath(QStringLiteral("cut.plv"));
    PvDocument document;
    fillDocument(document);
    QVERIFY(document.saveAs(path));
    const QByteArray bytes = fileBytes(path);
    putFile(path, bytes.left(bytes.size() / 2));

    PvDocument copy;
    QVERIFY(!copy.openFile(path, true));
    const QRegularExpression form(QStringLiteral("<b>[^<]+\nZeile \\d+, Spalte \\d+\\.</b></p>$"));
    QVERIFY2(form.match(copy.errorString()).hasMatch(), qPrintable(copy.errorString()));
    QCOMPARE(copy.count(), 1);
    QCOMPARE(copy.pageAt(0)->itemCount(), 0);
    QCOMPARE(copy.pageAt(0)->layers()->count(), 1);
}

void TestDocumentFile::tooManyPages()
{
    // Every page costs a scene and a unique name: a small file of empty pages once took minutes.
    QByteArray xml("<?xml version=\"1.0\"?><plen-vo version=\"2.0\">");
    for (int i = 0; i <= PvDocument::MaxPages; ++i)
        xml += "<page/>";
    xml += "</plen-vo>";
    const QString path = m_dir.filePath(QStringLiteral("pages.plv"));
    putFile(path, xml);
    PvDocument document;
    QVERIFY(!document.openFile(path, false));
    QVERIFY2(document.errorString().contains(QStringLiteral("zu viele Seiten")), qPrintable(document.errorString()));
    QCOMPARE(document.count(), 1);
}

void TestDocumentFile::suffixDispatch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("pages");
    QTest::newRow("plv in capitals") << "UPPER.PLV" << true << "" << 2;
    QTest::newRow("txt") << "plain.txt" << false << "Unbekannter Fehler." << 1;
    QTest::newRow("no suffix") << "plain" << false << "Unbekannter Fehler." << 1;
    QTest::newRow("first generation") << "old.qmr" << false << "Invalid QMR - File." << 1;
    // The DXF import reads what it recognises of any file: here nothing, on one page.
    QTest::newRow("dxf") << "drawing.dxf" << true << "" << 1;
}

void TestDocumentFile::suffixDispatch()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(QString, reason);
    QFETCH(int, pages);
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    QVERIFY(QFile::copy(documentData(QStringLiteral("two_pages.plv")), path));
    PvDocument document;
    QCOMPARE(document.openFile(path, true), ok);
    QVERIFY2(document.errorString().contains(reason), qPrintable(document.errorString()));
    QCOMPARE(document.count(), pages);
    if (ok)
        QCOMPARE(document.fileName(), path);
    else
        QVERIFY(document.fileName().isEmpty());
}

void TestDocumentFile::bufferLoad()
{
    PvDocument document;
    fillDocument(document);
    QBuffer buffer;
    buffer.setData(deviceBytes(document));
    PvDocument copy;
    copy.setFileName(QStringLiteral("alt.plv"));
    QVERIFY(copy.loadFromBuffer(&buffer));
    QCOMPARE(copy.count(), 2);
    QVERIFY(copy.fileName().isEmpty());

    QBuffer firstGeneration;
    firstGeneration.setData("SVGF\0\0\0\0", 8);
    QVERIFY(!copy.loadFromBuffer(&firstGeneration));
    QCOMPARE(copy.errorString(), QStringLiteral("Invalid QMR - File"));
    QCOMPARE(copy.count(), 1);

    QBuffer garbage;
    garbage.setData("<plen-vo version=\"2.0\"><page>");
    QVERIFY(!copy.loadFromBuffer(&garbage));
    QVERIFY(copy.errorString().contains(QStringLiteral("\nZeile 1, Spalte")));
}

void TestDocumentFile::stopAfterPage()
{
    const QString path = m_dir.filePath(QStringLiteral("five.plv"));
    PvDocument document;
    document.setCount(5);
    for (int i = 0; i < 5; ++i)
        document.pageAt(i)->setName(QStringLiteral("P%1").arg(i));
    QVERIFY(document.saveAs(path));
    PvDocument preview;
    QVERIFY(preview.openFile(path, false, nullptr, 2));
    QCOMPARE(preview.count(), 2);
    QCOMPARE(preview.pageAt(1)->name(), QStringLiteral("P1"));
}

void TestDocumentFile::missingFiles()
{
    PvDocument document;
    const QString missing = m_dir.filePath(QStringLiteral("missing.plv"));
    QVERIFY(!document.openFile(missing, true));
    QVERIFY(document.errorString().contains(QStringLiteral("Datei nicht gefunden.")));
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!document.openFile(missing, false));
    QVERIFY(document.errorString().contains(QStringLiteral("Unbekannter Fehler.")));
    QVERIFY(!document.errorDetails().isEmpty());
}

void TestDocumentFile::writeProtectedFileOpensReadOnly()
{
    const QString path = m_dir.filePath(QStringLiteral("protected.plv"));
    PvDocument document;
    document.createObject(0);
    QVERIFY(document.saveAs(path));
    document.releaseFile();

    if (PvTest::fileSandboxAvailable()) {
        // A child process that may open no file for writing, whoever runs it.
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read-only-child"), path});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("opened 1 held 0 editable 0 pages 2"));
        return;
    }
    if (runningAsRoot())
        QSKIP("neither a sandbox nor file permissions can stop root here");
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    PvDocument reader;
    const bool opened = reader.openFile(path, true);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(opened);
    QCOMPARE(reader.count(), 2);
    QVERIFY(!reader.heldFile());
    QVERIFY(!reader.isEditable());
}

void TestDocumentFile::saveAsNewName()
{
    const QString oldPath = m_dir.filePath(QStringLiteral("old.plv"));
    const QString newPath = m_dir.filePath(QStringLiteral("new.plv"));
    PvDocument document;
    QVERIFY(document.saveAs(oldPath));
    document.setFileName(oldPath);
    const QByteArray oldBytes = fileBytes(oldPath);

    // Failed: the document goes on holding its old file and stays editable.
    const QString blocked = m_dir.filePath(QStringLiteral("blocked.plv"));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("blocked.plv")));
    QVERIFY(!document.saveAs(blocked));
    QVERIFY(document.errorString().contains(blocked));
    QVERIFY(document.errorString().contains(QStringLiteral("Für mehr Informationen siehe Details.")));
    QVERIFY(!document.errorDetails().isEmpty());
    QVERIFY(document.heldFile());
    QCOMPARE(document.heldFile()->fileName(), oldPath);
    QVERIFY(document.heldFile()->isOpen());
    QVERIFY(document.isEditable());

    // Succeeded: the document now holds the new file; the old one is untouched.
    QVERIFY(document.saveAs(newPath));
    QCOMPARE(document.heldFile()->fileName(), newPath);
    QCOMPARE(document.heldFile()->openMode(), QIODevice::ReadWrite);
    QCOMPARE(fileBytes(oldPath), oldBytes);
    QCOMPARE(besideTarget(newPath), QStringList());
    // saveAs leaves the name to the caller.
    QCOMPARE(document.fileName(), oldPath);
}

void TestDocumentFile::saveFailureKeepsTarget_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("details");
    QTest::newRow("exception while writing") << "throw" << "Exception";
    QTest::newRow("target is a folder") << "folder" << "";
    QTest::newRow("target cannot be replaced") << "replace" << "Zugriff verweigert";
}

void TestDocumentFile::saveFailureKeepsTarget()
{
    QFETCH(QString, failure);
    QFETCH(QString, details);
    const QString path = m_dir.filePath(QStringLiteral("keep_%1.plv").arg(failure));
    PvDocument document;
    fillDocument(document);
    QVERIFY(document.saveAs(path));
    document.setFileName(path);
    document.setModified(true);
    const QByteArray saved = fileBytes(path);

    if (failure == QLatin1String("throw")) {
        addItem(document.pageAt(1), new ThrowingItem, QPointF());
    } else if (failure == QLatin1String("folder")) {
        // The held file stays open while its name comes to stand for a folder.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    } else {
        addItem(document.pageAt(1), new FolderInPlaceItem(path), QPointF());
    }

    QVERIFY(!document.saveAs(path));
    QCOMPARE(document.saveCount(), 1);
    QVERIFY(document.isModified());
    QVERIFY(document.errorString().startsWith(QStringLiteral("<p>Beim Speichern der Datei")));
    QVERIFY(!document.errorDetails().isEmpty());
    if (!details.isEmpty())
        QCOMPARE(document.errorDetails(), details);
    QVERIFY(document.heldFile());
    QVERIFY(document.heldFile()->isOpen());
    QVERIFY(document.isEditable());
    // The unfinished copy is gone.
    QCOMPARE(besideTarget(path), QStringList());
    if (failure == QLatin1String("throw"))
        QCOMPARE(fileBytes(path), saved);
    else
        QVERIFY(QFileInfo(path).isDir());
}

void TestDocumentFile::saveReplacesOnlyTheTarget_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("plain file") << false;
    QTest::newRow("symbolic link") << true;
}

void TestDocumentFile::saveReplacesOnlyTheTarget()
{
    // Fault guarded: the copy was written to the fixed name "<target>.tmp", which truncated and
    // then replaced or removed a user's own file of that name, and a save over a symbolic link
    // replaced the link by a plain file, leaving the linked drawing as it was.
    QFETCH(bool, throughLink);
    const QString folder = m_dir.filePath(QStringLiteral("only_%1").arg(throughLink));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/real")));
    const QString real = folder + QStringLiteral("/real/Anlage.plv");
    const QString link = folder + QStringLiteral("/Anlage.plv");
    const QString target = throughLink ? link : real;

    PvDocument old;
    QVERIFY(old.saveAs(real));
    old.releaseFile();
    if (throughLink)
        QVERIFY(QFile::link(real, link));
    const QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadGroup | QFileDevice::ReadUser | QFileDevice::WriteUser;
    QVERIFY(QFile::setPermissions(real, permissions));
    for (const QString &path : {real, link})
        putFile(path + QStringLiteral(".tmp"), "meine eigene Datei");

    PvDocument document;
    document.pageAt(0)->setName(QStringLiteral("Neu"));
    QVERIFY2(document.saveAs(target), qPrintable(document.errorDetails()));
    QVERIFY2(document.saveAs(target), qPrintable(document.errorDetails()));

    QCOMPARE(QFileInfo(link).isSymLink(), throughLink);
    if (throughLink)
        QCOMPARE(QFileInfo(link).symLinkTarget(), real);
    QVERIFY(fileBytes(real).contains("<page name=\"Neu\">"));
    QVERIFY(fileBytes(real).contains("<document version=\"2\""));
    QCOMPARE(QFile::permissions(real), permissions);
    QCOMPARE(document.heldFile()->fileName(), target);
    for (const QString &path : {real, link}) {
        QCOMPARE(fileBytes(path + QStringLiteral(".tmp")), QByteArray("meine eigene Datei"));
        QCOMPARE(besideTarget(path), QStringList{QFileInfo(path).fileName() + QStringLiteral(".tmp")});
    }
}

void TestDocumentFile::killedSaveLeavesOldOrNew()
{
    // A save killed at any moment leaves the target as it was or as the new document, each
    // loading whole; never a cut-off or empty file. The kills must meet both cases: some before
    // the child's first save is in place, some after, so the moments are moved until they do.
    const QString folder = m_dir.filePath(QStringLiteral("killed"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Anlage.plv");
    {
        PvDocument old;
        old.pageAt(0)->setName(QStringLiteral("Alt"));
        QVERIFY(old.saveAs(path));
    }
    QRandomGenerator random(20261226);
    // A save takes about a tenth of a second: early kills fall before the first save ends, late
    // ones in the middle of later saves.
    int earlyMax = 60;
    int lateMin = 300;
    int kept = 0;
    int replaced = 0;
    for (int round = 0; round < 40 && (round < 8 || kept == 0 || replaced == 0); ++round) {
        const bool early = round % 2 == 0;
        const QByteArray before = fileBytes(path);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save-child"), path});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(10000));
        QTest::qSleep(early ? int(random.bounded(earlyMax + 1)) : lateMin + int(random.bounded(lateMin)));
        child.kill();
        QVERIFY(child.waitForFinished());

        const bool changed = fileBytes(path) != before;
        PvDocument check;
        QVERIFY2(check.openFile(path, false), qPrintable(check.errorString()));
        if (!changed) {
            ++kept;
            if (!early)
                lateMin *= 2;
            continue;
        }
        ++replaced;
        if (early)
            earlyMax = qMax(1, earlyMax / 2);
        QCOMPARE(check.count(), saveChildPages);
        for (int p = 0; p < saveChildPages; ++p)
            QCOMPARE(check.pageAt(p)->itemCount(), saveChildItems);
    }
    // A killed save may leave its unfinished copy beside the target; the target is all that
    // counts.
    for (const QString &name : besideTarget(path))
        QVERIFY(QFile::remove(folder + QLatin1Char('/') + name));
    QVERIFY2(kept > 0, "no kill fell before a save was in place");
    QVERIFY2(replaced > 0, "no kill fell after a save was in place");
}

void TestDocumentFile::unsafeTextSavesAndReopens_data()
{
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("plain") << false;
    QTest::newRow("encrypted") << true;
}

void TestDocumentFile::unsafeTextSavesAndReopens()
{
    // Fault guarded: a vertical tab in a text was copied into the file, which then failed with
    // "Invalid XML character"; in a name it made every save fail with "Unknown error".
    QFETCH(bool, encrypted);
    const QString path = m_dir.filePath(QStringLiteral("unsafe_%1.plv").arg(encrypted));
    PvDocument document;
    fillWithUnsafeText(document);
    if (encrypted) {
        document.encryption().setPassword(QStringLiteral("geheim"));
        document.encryption().setEncrypted(true);
    }
    QVERIFY2(document.saveAs(path), qPrintable(document.errorDetails()));
    document.setFileName(path);
    QVERIFY2(document.saveCopy(), qPrintable(document.errorDetails()));
    const QString copyName = document.heldRecoveryFile()->fileName();
    document.releaseFile();
    // The run that wrote the copy has ended: nothing holds it any more.
    document.setHeldRecoveryFile(nullptr);

    const QString blank = QStringLiteral(" Zulauf   .");
    for (const QString &file : {path, copyName}) {
        PvDocument copy;
        QVERIFY2(copy.openFile(file, false), qPrintable(copy.errorString()));
        QCOMPARE(copy.templateName(), QStringLiteral("Vorlage") + blank);
        QCOMPARE(copy.properties().title(), QStringLiteral("Titel") + blank);
        QCOMPARE(copy.properties().customProperties().value(0).value, QStringLiteral("P") + blank);
        QCOMPARE(copy.header().fontFamily, QStringLiteral("Courier") + blank);
        const PvPage *page = copy.pageAt(0);
        QCOMPARE(page->name(), QStringLiteral("Seite") + blank);
        QCOMPARE(page->settings().info, QStringLiteral("Info") + blank);
        QCOMPARE(page->layers()->layerAt(1)->name(), QStringLiteral("Ebene") + blank);
        QCOMPARE(page->itemCount(), 8);
        QStringList names;
        for (PvItem *item : page->topLevelItems()) {
            names << item->name();
            if (auto *text = dynamic_cast<PvItemText *>(item)) {
                text->createTextControl();
                QCOMPARE(text->textDocument()->toPlainText(), QStringLiteral("P-101") + blank);
            }
        }
        QVERIFY2(names.contains(QStringLiteral("Element 4") + blank), qPrintable(names.join('|')));
        QVERIFY2(names.contains(QStringLiteral("Gruppe") + blank), qPrintable(names.join('|')));
        QCOMPARE(copy.encryption().hasPassword(), encrypted);
    }
    PvDocument restored;
    QVERIFY(restored.openFile(copyName, true));
    QVERIFY(restored.removeRecoveryFile());
}

void TestDocumentFile::shortWriteSaysWhy_data()
{
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("plain") << false;
    QTest::newRow("encrypted") << true;
}

void TestDocumentFile::shortWriteSaysWhy()
{
    // Fault guarded: a full disk takes part of a write and reports no error; the save failed
    // with "Unknown error". A limit on the size of files stands in for the full disk: the write
    // that crosses it stops short without an error of the system.
    QFETCH(bool, encrypted);
    const QString path = m_dir.filePath(QStringLiteral("short_%1.plv").arg(encrypted));
    PvDocument document;
    if (encrypted) {
        document.encryption().setPassword(QStringLiteral("geheim"));
        document.encryption().setEncrypted(true);
    }
    QVERIFY(document.saveAs(path));
    const QByteArray saved = fileBytes(path);
    fillLargeDocument(document, 2, 3000);

    rlimit kept {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &kept) == 0);
    rlimit small = kept;
    // Neither a multiple of the writer's blocks nor near the old file's size.
    small.rlim_cur = qMax<rlim_t>(saved.size() + 1, encrypted ? 20011 : 100003);
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    const bool ok = document.saveAs(path);
    ::setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, handler);

    QVERIFY(!ok);
    QCOMPARE(document.errorDetails(),
             QStringLiteral("Die Datei wurde nicht vollständig geschrieben; möglicherweise ist der Datenträger voll."));
    QVERIFY(document.errorString().startsWith(QStringLiteral("<p>Beim Speichern der Datei")));
    QCOMPARE(fileBytes(path), saved);
    QCOMPARE(besideTarget(path), QStringList());
}

namespace {

// The first page, painted once as a window shows it.
PvPage *paintedFirstPage(PvDocument &document)
{
    PvPage *page = document.pageAt(0);
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    page->scene()->render(&painter, QRectF(0, 0, 128, 128), page->sceneRect());
    painter.end();
    return page;
}

} // namespace

void TestDocumentFile::hostileFilesOpenAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("html"); // the one text of a drawing the test writes, when no file is named
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("notice"); // what the load notice names; empty: no notice
    // Files of the fuzzing campaign and its follow-ups. Faults guarded: a font height of 32767 pt
    // (first-generation) or a CSS size of 43 000 px stalled Qt's text layout for minutes; 200
    // "encrypted" elements with a clear password ran the key derivation 200 times (47 s); a
    // picture given as a data URL took 731 MB at the first paint.
    QTest::newRow("first-generation text of a huge font") << "qmr-text-huge-font.qmr" << QString() << false << QString();
    QTest::newRow("the same, reduced") << "qmr-text-huge-font-reduced.qmr" << QString() << true << QString();
    QTest::newRow("text of a huge CSS font") << "native-text-huge-css-font.plv" << QString() << true << QString();
    QTest::newRow("repeated protection record") << "native-repeated-password.plv" << QString() << true << QString();
    QTest::newRow("text with a huge embedded picture") << "native-text-data-url-picture.plv" << QString() << true
                                                       << QString();
    // Rich text whose reading or layout never finished: nested tables double the layout per
    // level, huge paddings overflow it, nested elements make the reader quadratic.
    const QString tables = QStringLiteral("Tabellen in mehr als 8 Ebenen");
    const QString spacing = QStringLiteral("Abstände und Ränder über 10000 Pixel");
    QTest::newRow("16 nested tables") << "plv-text-nested-tables-16.plv" << QString() << true << tables;
    QTest::newRow("20 nested tables") << "plv-text-nested-tables-20.plv" << QString() << true << tables;
    // Damaged tags that the bounds do not read as Qt does still nested tables beyond their depth;
    // what is only found once the text is laid out is not in the notice of the load.
    for (const char *hash : {"22b4c4c8", "2f19e8b2", "360f7ec2", "5c5024ab", "694ff0c9", "a976c91f", "c7fb3e9e",
                             "cd8427b6", "f7ebc5a8", "fb83d718"}) {
        const QString name = QLatin1String(hash);
        const bool toldAtLoad = name == QLatin1String("5c5024ab") || name == QLatin1String("f7ebc5a8")
                                || name == QLatin1String("fb83d718");
        QTest::addRow("damaged tables %s", hash) << QStringLiteral("plv-fuzz-damaged-tables-%1.plv").arg(name)
                                                 << QString() << true << (toldAtLoad ? tables : QString());
    }
    QTest::newRow("cell padding") << "plv-text-cellpadding-3e7.plv" << QString() << true << spacing;
    QTest::newRow("CSS padding of a cell") << "plv-text-td-padding-1e8.plv" << QString() << true << spacing;
    QTest::newRow("CSS margin of a table") << "plv-text-table-margin-1e8.plv" << QString() << true << spacing;
    QTest::newRow("first-generation HTML text of 22 nested tables")
        << "qmr-text-html-nested-tables-22.qmr" << QString() << true << tables;
    QTest::newRow("first-generation HTML text with a cell padding")
        << "qmr-text-html-cellpadding.qmr" << QString() << true << spacing;
    auto nested = [](const QString &open, const QString &close, int depth) {
        return QStringLiteral("<html><body>") + open.repeated(depth) + QStringLiteral("deep") + close.repeated(depth)
               + QStringLiteral("</body></html>");
    };
    QTest::newRow("10 000 nested spans")
        << QString() << nested(QStringLiteral("<span style=\"font-weight:600\">"), QStringLiteral("</span>"), 10000)
        << true << QStringLiteral("Formatierungen in mehr als 100 Ebenen");
    QTest::newRow("30 000 nested bold") << QString() << nested(QStringLiteral("<b>"), QStringLiteral("</b>"), 30000)
                                        << true << QStringLiteral("Formatierungen in mehr als 100 Ebenen");
    QTest::newRow("5 000 nested lists") << QString() << nested(QStringLiteral("<ul><li>"), QStringLiteral("</li></ul>"), 5000)
                                        << true << QStringLiteral("Listen in mehr als 16 Ebenen");
    QTest::newRow("3 000 nested tables")
        << QString() << nested(QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), 3000) << true
        << tables;
    QTest::newRow("cells outside rows make nested tables")
        << QString() << nested(QStringLiteral("<td>x</tr>"), QString(), 40) << true << tables;
    QTest::newRow("400 000 paragraphs")
        << QString() << nested(QStringLiteral("<p>Zeile</p>"), QString(), 400000) << true
        << QStringLiteral("die Absätze nach den ersten 10000");
    QString spans;
    for (int i = 0; i < 200000; ++i)
        spans += QStringLiteral("<span style=\"font-size:%1px; color:#%2\">s</span>")
                     .arg(8 + i % 40)
                     .arg(uint(i * 2654435761u % 0xffffffu), 6, 16, QLatin1Char('0'));
    QTest::newRow("200 000 styled spans") << QString() << nested(QStringLiteral("<p>") + spans + QStringLiteral("</p>"), QString(), 1)
                                          << true << QStringLiteral("die Formatierungen nach den ersten 10000");
    // A picture of 8192 x 4096 and a hundred references to one of 1024 x 1024 were decoded
    // again on every layout query.
    auto picture = [](const QSize &size) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return QStringLiteral("<img src=\"data:image/png;base64,%1\"/>").arg(QString::fromLatin1(png.toBase64()));
    };
    QTest::newRow("picture at the limit in a text")
        << QString() << nested(QStringLiteral("<p>") + picture(QSize(8192, 4096)) + QStringLiteral("</p>"), QString(), 1)
        << true << QString();
    QTest::newRow("100 references to one picture")
        << QString() << nested(QStringLiteral("<p>") + picture(QSize(1024, 1024)).repeated(100) + QStringLiteral("</p>"), QString(), 1)
        << true << QString();
}

void TestDocumentFile::hostileFilesOpenAtOnce()
{
    QFETCH(QString, file);
    QFETCH(QString, html);
    QFETCH(bool, opens);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    QString path = QStringLiteral(PV_TEST_DATA_DIR "/hostile/") + file;
    if (file.isEmpty()) {
        path = dir.filePath(QStringLiteral("text.plv"));
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plen-vo>\n"
                      "<plen-vo version=\"2.0\" creater-version=\"2.1\">\n <document version=\"1\" template=\"\"/>\n"
                      " <page>\n  <items>\n<text><layer i=\"0\"/><pos x=\"1\" y=\"1\"/><size w=\"40\" h=\"5\"/><data><![CDATA[");
        written.write(html.toUtf8());
        written.write("]]></data></text>\n  </items>\n </page>\n</plen-vo>\n");
    }
    QElapsedTimer timer;
    timer.start();
    PvDocument document;
    const bool opened = document.openFile(path, false);
    QVERIFY2(opened == opens, qPrintable(document.errorString()));
    if (!opened)
        QVERIFY2(document.errorString().contains(QStringLiteral("<b>Invalid QMR - File.</b>")), qPrintable(document.errorString()));
    PvPage *page = paintedFirstPage(document);
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    if (notice.isEmpty())
        QCOMPARE(document.loadNotice(), QString());
    else
        QVERIFY2(document.loadNotice().contains(notice), qPrintable(document.loadNotice()));
    // What the texts hold stays within the bounds of what their layout pays for.
    const QList<QGraphicsItem *> items = page->scene()->items();
    for (QGraphicsItem *item : items) {
        auto *text = dynamic_cast<PvItemText *>(item);
        if (!text)
            continue;
        text->prepare();
        const PvTest::TextCost cost = PvTest::measuredText(text->textDocument());
        QVERIFY2(cost.tableDepth <= PvTextDocument::maxTableDepth, qPrintable(QString::number(cost.tableDepth)));
        QVERIFY2(cost.listDepth <= PvTextDocument::maxListDepth, qPrintable(QString::number(cost.listDepth)));
        QVERIFY2(cost.blocks <= PvTextDocument::maxParagraphs + 1, qPrintable(QString::number(cost.blocks)));
        QVERIFY2(cost.fragments <= 2 * PvTextDocument::maxSpans, qPrintable(QString::number(cost.fragments)));
        QVERIFY2(cost.spacing <= PvTextDocument::maxSpacing, qPrintable(QString::number(cost.spacing)));
        QVERIFY(cost.pictureBytes <= PvTextDocument::maxTextPictureBytes);
        QVERIFY2(cost.decodedPictures <= 1, qPrintable(QString::number(cost.decodedPictures)));
        text->refresh();
    }
}

void TestDocumentFile::loadBudgetLeavesOut_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opens");
    // What the load leaves out: the number of texts and pictures, -1 for nothing.
    QTest::addColumn<int>("textsLeftOut");
    QTest::addColumn<int>("picturesLeftOut");
    // Generated: 20 000 small texts took 5.4 s, ten pictures at the per-picture limit 6.7 s
    // and 300 MB. What fits the load budget is kept, the rest left out and named.
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plen-vo version=\"2.0\" "
                            "creater-version=\"2.1\">\n <document version=\"1\" template=\"\"/>\n <page>\n  <items>\n";
    const QByteArray tail = "  </items>\n </page>\n</plen-vo>\n";
    QByteArray texts = head;
    for (int i = 0; i < 20000; ++i)
        texts += "<text><layer i=\"0\"/><pos x=\"" + QByteArray::number(i % 300) + "\" y=\""
                 + QByteArray::number(i / 300) + "\"/><size w=\"40\" h=\"5\"/><data><![CDATA[T"
                 + QByteArray::number(i) + "]]></data></text>\n";
    putFile(m_dir.filePath(QStringLiteral("texts-20k.plv")), texts + tail);
    QTest::newRow("20 000 texts") << m_dir.filePath(QStringLiteral("texts-20k.plv")) << true << 20000 << 0;
    // A page is laid out when it is shown: the same texts on two pages are all kept.
    const int half = texts.indexOf("<text><layer i=\"0\"/><pos x=\"" + QByteArray::number(10000 % 300) + "\" y=\""
                                   + QByteArray::number(10000 / 300) + "\"");
    QVERIFY(half > 0);
    putFile(m_dir.filePath(QStringLiteral("texts-2-pages.plv")),
            texts.left(half) + "  </items>\n </page>\n <page>\n  <items>\n" + texts.mid(half) + tail);
    QTest::newRow("20 000 texts on two pages") << m_dir.filePath(QStringLiteral("texts-2-pages.plv")) << true << -1 << -1;
    const QByteArray picture = PvTestPictures::monoPng(8192, 4096, 4096).toBase64();
    QByteArray pictures = head;
    for (int i = 0; i < 10; ++i)
        pictures += "<pixmap><layer i=\"0\"/><pos x=\"" + QByteArray::number(1 + i * 25)
                    + "\" y=\"1\"/><size w=\"8192\" h=\"4096\"/><data>" + picture + "</data></pixmap>\n";
    putFile(m_dir.filePath(QStringLiteral("pictures-10.plv")), pictures + tail);
    QTest::newRow("ten pictures at the limit") << m_dir.filePath(QStringLiteral("pictures-10.plv")) << true << 0 << 10;
}

void TestDocumentFile::loadBudgetLeavesOut()
{
    QFETCH(QString, file);
    QFETCH(bool, opens);
    QFETCH(int, textsLeftOut);
    QFETCH(int, picturesLeftOut);
    QElapsedTimer timer;
    timer.start();
    PvDocument document;
    // The generated files lie in a folder of the test's own and are opened for editing.
    const bool generated = QDir::isAbsolutePath(file);
    const QString path = generated ? file : QStringLiteral(PV_TEST_DATA_DIR "/hostile/") + file;
    const bool opened = document.openFile(path, generated);
    QVERIFY2(opened == opens, qPrintable(document.errorString()));
    PvPage *page = paintedFirstPage(document);
    QVERIFY2(timer.elapsed() < PvTest::freezeLimitMs, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    if (textsLeftOut < 0) {
        QCOMPARE(document.loadNotice(), QString());
        return;
    }
    // The notice counts what is missing: with what was kept it is all the file held, and the
    // drawing, no longer whole, cannot be saved over its file.
    const QRegularExpression counts(QStringLiteral("Weggelassen wurden (\\d+) Texte und (\\d+) Bilder"));
    const QRegularExpressionMatch match = counts.match(document.loadNotice());
    QVERIFY2(match.hasMatch(), qPrintable(document.loadNotice()));
    QVERIFY(document.loadNotice().contains(QFileInfo(file).fileName()));
    const int left = match.captured(1).toInt() + match.captured(2).toInt();
    QVERIFY(left > 0);
    QCOMPARE(page->topLevelItems().size() + left, textsLeftOut + picturesLeftOut);
    QVERIFY(!document.heldFile());
    QVERIFY(!document.isEditable());
    if (picturesLeftOut > 0) {
        qint64 bytes = 0;
        for (PvItem *item : page->topLevelItems()) {
            const QPixmap &pixmap = static_cast<PvItemPixmap *>(item)->pixmap();
            bytes += qint64(pixmap.width()) * pixmap.height() * 4;
        }
        QVERIFY(bytes <= PvLoadBudget::MaxPictureBytes);
    }
}

void TestDocumentFile::oneProtectionRecord()
{
    // The first "encrypted" element holds; later ones are passed over unread.
    QBuffer buffer;
    buffer.setData("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE plen-vo>"
                   "<plen-vo version=\"2.0\" creater-version=\"2.0\"><encrypted password=\"erstes\" prohibit=\"5\"/>"
                   "<encrypted password=\"zweites\" prohibit=\"2\"/><encrypted password=\"x\"/><page/></plen-vo>");
    PvDocument document;
    QVERIFY2(document.loadFromBuffer(&buffer), qPrintable(document.errorString()));
    QVERIFY(document.encryption().checkPassword(QStringLiteral("erstes")));
    QVERIFY(!document.encryption().checkPassword(QStringLiteral("zweites")));
    QCOMPARE(document.encryption().prohibit(), 5);
}

void TestDocumentFile::saveToDeviceReportsFailure()
{
    PvDocument document;
    document.setModified(true);
    FullDevice device;
    QVERIFY(!document.saveToDevice(&device));
    QVERIFY(document.isModified());
    QCOMPARE(document.errorDetails(), QStringLiteral("Kein Platz"));

    QBuffer buffer;
    QVERIFY(document.saveToDevice(&buffer));
    QVERIFY(!document.isModified());
    QVERIFY(document.errorDetails().isEmpty());
    QVERIFY(buffer.data().startsWith("<?xml"));
}

void TestDocumentFile::viewAndWaitCursor()
{
    // Nested brackets show one wait cursor and restore it once.
    PvApplication::beginWaitCursor();
    PvApplication::beginWaitCursor();
    QCOMPARE(PvApplication::waitCursorCount, 2);
    QVERIFY(QGuiApplication::overrideCursor());
    PvApplication::endWaitCursor();
    QVERIFY(QGuiApplication::overrideCursor());
    PvApplication::endWaitCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(PvApplication::waitCursorCount, 0);

    const QString path = m_dir.filePath(QStringLiteral("view.plv"));
    PvView view;
    PvDocument document;
    QVERIFY(document.saveAs(path, &view));
    QVERIFY(document.openFile(path, true, &view));
    // A failing load hands the view back as well.
    QVERIFY(!document.openFile(m_dir.filePath(QStringLiteral("view.txt")), false, &view));
    QCOMPARE(PvApplication::waitCursorCount, 0);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(PvView::currentView(), nullptr);
}

void TestDocumentFile::recoveryNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("copy");
    // A native file's copy keeps the name copies on disk were made under; the last suffix goes,
    // inner dots stay.
    QTest::newRow("native file") << "/tmp/a/Plan.plv" << "/Recovery_1456054938_Plan.plv";
    QTest::newRow("inner dots") << "/tmp/a/Plan.v2.plv" << "/Recovery_1456054938_Plan.v2.plv";
    // Fault guarded: "plan.qmr" and the "plan.plv" its save makes shared one copy, and so did
    // folders differing only in case, which are two folders here.
    QTest::newRow("first-generation file beside it") << "/tmp/a/Plan.qmr" << "/Recovery_1423236486_Plan.qmr.plv";
    QTest::newRow("folder in capitals") << "/TMP/A/Plan.plv" << "/Recovery_1425518170_Plan.plv";
    QTest::newRow("folder differing in one letter's case") << "/tmp/A/Plan.plv" << "/Recovery_1456054906_Plan.plv";
}

void TestDocumentFile::recoveryNames()
{
    QFETCH(QString, file);
    QFETCH(QString, copy);
    QCOMPARE(PvDocument::recoveryFileName(file), Pv::backupDir() + copy);
}

void TestDocumentFile::recoveryNamesDiffer()
{
    const QStringList files{QStringLiteral("/tmp/a/Plan.plv"), QStringLiteral("/tmp/b/Plan.plv"),
                            QStringLiteral("/tmp/a/Plan.qmr"), QStringLiteral("/tmp/a/Plan.qmr.plv"),
                            QStringLiteral("/tmp/a/Plan.PLV"), QStringLiteral("/tmp/A/Plan.plv")};
    QSet<QString> copies;
    for (const QString &file : files)
        copies.insert(PvDocument::recoveryFileName(file));
    QCOMPARE(copies.size(), files.size());
    const QString dir = Pv::backupDir();
    const QRegularExpression untitled(QStringLiteral("^/Recovery_\\d+_NONAME\\.plv$"));
    QVERIFY(untitled.match(PvDocument::recoveryFileName(QString()).mid(dir.size())).hasMatch());
}

void TestDocumentFile::backupDirExists()
{
    const QString dir = Pv::backupDir();
    QVERIFY(dir.endsWith(QStringLiteral("/Backup")));
    QVERIFY(dir.startsWith(QStandardPaths::writableLocation(QStandardPaths::DataLocation)));
    QVERIFY(QFileInfo(dir).isDir());
}

void TestDocumentFile::untitledCopies()
{
    PvDocument document;
    fillDocument(document);
    document.setModified(true);
    QVERIFY2(document.saveCopy(), qPrintable(document.errorDetails()));
    QVERIFY(document.heldRecoveryFile());
    const QString copyName = document.heldRecoveryFile()->fileName();
    QVERIFY(copyName.startsWith(Pv::backupDir() + QStringLiteral("/Recovery_")));
    QVERIFY(copyName.endsWith(QStringLiteral("_NONAME.plv")));
    QVERIFY(fileBytes(copyName).contains("<recovery fileName=\"NONAME\" fileTime=\"\"/>"));
    QCOMPARE(besideTarget(copyName), QStringList());

    // The copy changes nothing of the document, and its source is forgotten again.
    QVERIFY(document.fileName().isEmpty());
    QVERIFY(document.isModified());
    QCOMPARE(document.saveCount(), 0);
    QVERIFY(document.recoverySourceName().isEmpty());

    QTest::qWait(5);
    document.pageAt(0)->setName(QStringLiteral("Zweiter Stand"));
    QVERIFY2(document.saveCopy(), qPrintable(document.errorDetails()));
    QCOMPARE(document.currentRecoveryFileName(), copyName);
    QCOMPARE(document.heldRecoveryFile()->fileName(), copyName);
    QVERIFY(fileBytes(copyName).contains("Zweiter Stand"));
    QCOMPARE(QDir(Pv::backupDir()).entryList(QDir::Files).size(), 1);

    // A normal save after a copy writes no recovery element.
    const QString path = m_dir.filePath(QStringLiteral("after_copy.plv"));
    QVERIFY(document.saveAs(path));
    QVERIFY(!fileBytes(path).contains("<recovery"));

    QVERIFY(document.removeRecoveryFile());
    QVERIFY(!document.heldRecoveryFile());
    QVERIFY(!QFile::exists(copyName));
}

void TestDocumentFile::copyTakesOverSource()
{
    const QString source = m_dir.filePath(QStringLiteral("Anlage.plv"));
    PvDocument original;
    QVERIFY(original.saveAs(source));
    original.releaseFile();
    PvDocument document;
    QVERIFY(document.openFile(source, true));
    document.createObject(0);
    document.setModified(true);
    QVERIFY2(document.saveCopy(), qPrintable(document.errorDetails()));
    const QString copyName = PvDocument::recoveryFileName(source);
    QCOMPARE(document.heldRecoveryFile()->fileName(), copyName);
    document.releaseFile();
    // The run that wrote the copy has ended: nothing holds it any more.
    document.setHeldRecoveryFile(nullptr);

    PvDocument restored;
    QVERIFY2(restored.openFile(copyName, true), qPrintable(restored.errorString()));
    QCOMPARE(restored.count(), 2);
    QCOMPARE(restored.fileName(), source);
    QVERIFY(restored.isModified());
    QCOMPARE(restored.modificationCount(), 1);
    QVERIFY(restored.heldRecoveryFile());
    QCOMPARE(restored.heldRecoveryFile()->fileName(), copyName);
    QVERIFY(restored.heldFile());
    QCOMPARE(restored.heldFile()->fileName(), source);
    QVERIFY(restored.isEditable());
    // The source stays recorded until the next copy or the removal.
    QCOMPARE(restored.recoverySourceName(), source);
    QVERIFY(restored.removeRecoveryFile());
    QVERIFY(!QFile::exists(copyName));
    QVERIFY(restored.recoverySourceName().isEmpty());
}

// Fault guarded: under the usual umask 022 a drawing kept at 0600 got a recovery copy of 0644
// in a Backup folder of 0755, readable by every user of the machine.
void TestDocumentFile::copyIsAsPrivateAsItsDrawing_data()
{
    QTest::addColumn<int>("drawingMode");
    QTest::addColumn<int>("copyMode");
    QTest::newRow("untitled") << -1 << 0600;
    QTest::newRow("private drawing") << 0600 << 0600;
    QTest::newRow("group-readable drawing") << 0640 << 0640;
    QTest::newRow("readable drawing") << 0644 << 0644;
    // The copy is written again by the next one.
    QTest::newRow("write-protected drawing") << 0400 << 0600;
}

void TestDocumentFile::copyIsAsPrivateAsItsDrawing()
{
    QFETCH(int, drawingMode);
    QFETCH(int, copyMode);
    auto modeOf = [](const QString &name) {
        struct stat info {};
        return ::stat(QFile::encodeName(name).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    };
    const mode_t kept = ::umask(022);
    PvDocument document;
    fillDocument(document);
    if (drawingMode >= 0) {
        const QString source = m_dir.filePath(QStringLiteral("privat_%1.plv").arg(drawingMode, 0, 8));
        QVERIFY(document.saveAs(source));
        document.setFileName(source);
        QVERIFY(::chmod(QFile::encodeName(source).constData(), mode_t(drawingMode)) == 0);
    }
    document.setModified(true);
    const bool saved = document.saveCopy();
    ::umask(kept);
    QVERIFY2(saved, qPrintable(document.errorDetails()));
    const QString copyName = document.heldRecoveryFile()->fileName();
    QCOMPARE(modeOf(copyName), copyMode);
    QCOMPARE(modeOf(Pv::backupDir()), 0700);
    // A second copy replaces the first and keeps its permissions.
    QVERIFY2(document.saveCopy(), qPrintable(document.errorDetails()));
    QCOMPARE(modeOf(copyName), copyMode);
    QVERIFY(document.removeRecoveryFile());
}

void TestDocumentFile::oneSecondRule_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("taken");
    QTest::newRow("same second") << 0 << true;
    QTest::newRow("one second later") << 1 << true;
    QTest::newRow("one second earlier") << -1 << true;
    QTest::newRow("two seconds later") << 2 << false;
    QTest::newRow("two seconds earlier") << -2 << false;
}

void TestDocumentFile::oneSecondRule()
{
    QFETCH(int, offset);
    QFETCH(bool, taken);
    const QString source = m_dir.filePath(QStringLiteral("Regel.plv"));
    const QDateTime stamp = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime whole = QDateTime::fromSecsSinceEpoch(stamp.toSecsSinceEpoch());
    auto touch = [&](const QDateTime &time) {
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    };

    PvDocument document;
    QVERIFY(document.saveAs(source));
    document.setFileName(source);
    touch(whole);
    document.createObject(0);
    QVERIFY2(document.saveCopy(), qPrintable(document.errorDetails()));
    const QString copyName = PvDocument::recoveryFileName(source);
    document.releaseFile();
    // The run that wrote the copy has ended: nothing holds it any more.
    document.setHeldRecoveryFile(nullptr);
    touch(whole.addSecs(offset));

    PvDocument check;
    auto *held = new QFile(copyName);
    QVERIFY(held->open(QIODevice::ReadOnly));
    check.setHeldFile(held);
    QCOMPARE(check.load(), taken);
    if (!taken)
        QVERIFY2(check.errorString().startsWith(QStringLiteral("Invalid Backup file\nZeile")),
                 qPrintable(check.errorString()));
    check.releaseFile();

    // Opening it: a stale copy is deleted and its source opened in its place.
    PvDocument restored;
    QVERIFY(restored.openFile(copyName, true));
    QCOMPARE(restored.fileName(), source);
    QCOMPARE(restored.isModified(), taken);
    QCOMPARE(restored.count(), taken ? 2 : 1);
    QCOMPARE(QFile::exists(copyName), taken);
}

void TestDocumentFile::copyTimeOutlivesZoneChange_data()
{
    QTest::addColumn<bool>("olderForm");
    QTest::newRow("copy read in another time zone") << false;
    QTest::newRow("older copy without offset read as local time") << true;
}

void TestDocumentFile::copyTimeOutlivesZoneChange()
{
    // Fault guarded: the copy's time was written as local time without its offset, so after a
    // change of time zone the copy looked older than its source and was deleted with the unsaved
    // pages.
    QFETCH(bool, olderForm);
    const QByteArray zone = qgetenv("TZ");
    auto setZone = [](const QByteArray &value) {
        if (value.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", value);
        ::tzset();
    };
    setZone("UTC0");
    const QString source = m_dir.filePath(QStringLiteral("Zone_%1.plv").arg(olderForm));
    PvDocument document;
    QVERIFY(document.saveAs(source));
    document.setFileName(source);
    document.createObject(0);
    QVERIFY2(document.saveCopy(), qPrintable(document.errorDetails()));
    document.releaseFile();
    // The run that wrote the copy has ended: nothing holds it any more.
    document.setHeldRecoveryFile(nullptr);
    const QString copyName = PvDocument::recoveryFileName(source);
    QByteArray bytes = fileBytes(copyName);
    const QDateTime sourceTime = QFileInfo(source).lastModified();
    const QByteArray utc = sourceTime.toUTC().toString(Qt::ISODate).toLatin1();
    QVERIFY2(bytes.contains("fileTime=\"" + utc + "\""), bytes.left(400).constData());
    QVERIFY(utc.endsWith('Z'));
    if (olderForm) {
        bytes.replace("fileTime=\"" + utc + "\"", "fileTime=\"" + sourceTime.toLocalTime().toString(Qt::ISODate).toLatin1() + "\"");
        putFile(copyName, bytes);
    } else {
        setZone("CET-1CEST,M3.5.0,M10.5.0/3");
    }
    PvDocument restored;
    const bool opened = restored.openFile(copyName, true);
    setZone(zone);
    QVERIFY2(opened, qPrintable(restored.errorString()));
    QCOMPARE(restored.count(), 2);
    QVERIFY(restored.isModified());
    QCOMPARE(restored.fileName(), source);
    QVERIFY(restored.removeRecoveryFile());
}

void TestDocumentFile::copyOutsideBackupDir()
{
    const QString source = m_dir.filePath(QStringLiteral("Quelle.plv"));
    PvDocument document;
    QVERIFY(document.saveAs(source));
    document.setFileName(source);
    QVERIFY2(document.saveCopy(), qPrintable(document.errorDetails()));
    const QString moved = m_dir.filePath(QStringLiteral("moved_copy.plv"));
    QVERIFY(QFile::copy(document.currentRecoveryFileName(), moved));

    PvDocument opened;
    QVERIFY(opened.openFile(moved, true));
    QCOMPARE(opened.fileName(), moved);
    QVERIFY(!opened.isModified());
    QVERIFY(opened.recoverySourceName().isEmpty());
    QVERIFY(!opened.heldRecoveryFile());
}

void TestDocumentFile::damagedUntitledCopyStays()
{
    // A damaged copy of an untitled document once made the loader delete the copy and then
    // create a file "NONAME" in the working folder.
    const QString copyName = Pv::backupDir() + QStringLiteral("/Recovery_17_NONAME.plv");
    putFile(copyName,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plen-vo>\n"
            "<plen-vo version=\"2.0\" creater-version=\"2.1\">\n"
            "<recovery fileName=\"NONAME\" fileTime=\"\"/>\n<document version=\"1\" template=\"\"/>\n"
            "<page><items><rectangle>");
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    PvDocument document;
    const bool opened = document.openFile(copyName, true);
    QDir::setCurrent(working);

    QVERIFY(!opened);
    QVERIFY(document.errorString().contains(copyName));
    QVERIFY(document.errorString().contains(QStringLiteral("\nZeile ")));
    QVERIFY(QFile::exists(copyName));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("NONAME"))));
    QVERIFY(document.fileName().isEmpty());
    QCOMPARE(document.count(), 1);
}

void TestDocumentFile::unusableCopyGoesOnlyForItsSource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("opened");
    QTest::newRow("source loads") << "loads" << true;
    QTest::newRow("source damaged") << "damaged" << false;
    QTest::newRow("folder in the source's place") << "folder" << false;
    QTest::newRow("source missing") << "missing" << false;
}

void TestDocumentFile::unusableCopyGoesOnlyForItsSource()
{
    // Fault guarded: a damaged copy was deleted before its source was known to open, so when
    // the source could not be read either, the user's last work was gone.
    QFETCH(QString, source);
    QFETCH(bool, opened);
    const QString sourceName = m_dir.filePath(QStringLiteral("Quelle_%1.plv").arg(source));
    PvDocument original;
    original.pageAt(0)->setName(QStringLiteral("Gespeichert"));
    QVERIFY(original.saveAs(sourceName));
    original.setFileName(sourceName);
    original.pageAt(0)->setName(QStringLiteral("Ungespeichert"));
    QVERIFY2(original.saveCopy(), qPrintable(original.errorDetails()));
    original.releaseFile();
    // The run that wrote the copy has ended: nothing holds it any more.
    original.setHeldRecoveryFile(nullptr);
    const QString copyName = PvDocument::recoveryFileName(sourceName);
    const QByteArray copyBytes = fileBytes(copyName);
    putFile(copyName, copyBytes.left(copyBytes.size() / 2));
    const QByteArray damagedCopy = fileBytes(copyName);

    if (source == QLatin1String("damaged")) {
        const QByteArray bytes = fileBytes(sourceName);
        putFile(sourceName, bytes.left(bytes.size() / 2));
    } else if (source == QLatin1String("folder")) {
        QVERIFY(QFile::remove(sourceName));
        QVERIFY(QDir().mkdir(sourceName));
    } else if (source == QLatin1String("missing")) {
        QVERIFY(QFile::remove(sourceName));
    }

    PvDocument document;
    QCOMPARE(document.openFile(copyName, true), opened);
    if (opened) {
        QVERIFY(!QFile::exists(copyName));
        QCOMPARE(document.fileName(), sourceName);
        QCOMPARE(document.pageAt(0)->name(), QStringLiteral("Gespeichert"));
        QVERIFY(!document.isModified());
        QCOMPARE(document.heldFile()->fileName(), sourceName);
        QVERIFY(!document.heldRecoveryFile());
        return;
    }
    QCOMPARE(fileBytes(copyName), damagedCopy);
    const QString message = document.errorString();
    QVERIFY2(message.contains(QStringLiteral("<b>") + copyName + QStringLiteral("</b>")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("<b>") + sourceName + QStringLiteral("</b>")), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("\nZeile ")));
    if (source == QLatin1String("missing"))
        QVERIFY(message.endsWith(QStringLiteral("<b>Datei nicht gefunden.</b></p>")));
    QVERIFY(document.fileName().isEmpty());
    QCOMPARE(document.count(), 1);
    QCOMPARE(document.pageAt(0)->itemCount(), 0);
}

// As every test's entry point, but "--save-child <file>" makes the executable the child of the
// kill test, which saves a large document until it is killed, and "--read-only-child <file>" the
// child of the write-protection test.
int main(int argc, char *argv[])
{
    PvTest::keepSharedFoldersAtHome();
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenvo"));
    QApplication::setOrganizationName(QStringLiteral("PlenvoTest"));
    Pv::registerResources();
    if (argc == 3 && qstrcmp(argv[1], "--save-child") == 0)
        return runSaveChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--read-only-child") == 0)
        return runReadOnlyChild(QString::fromLocal8Bit(argv[2]));
    TestDocumentFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_documentfile.moc"
