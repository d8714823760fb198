#include "PvTest.h"

#include "PvApplication.h"
#include "PvDocument.h"
#include "PvEncryptedContainer.h"
#include "PvFolders.h"
#include "PvGraphicsScene.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvItemEllipse.h"
#include "PvItemRoundRect.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvTestItem.h"
#include "PvTextSettings.h"
#include "PvView.h"
#include "PvXmlKeywords.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>
#include <unistd.h>

namespace {

// An item whose writing fails half-way, as a bug or an exhausted memory would.
class ThrowingItem : public PvTestItem
{
public:
    void writeContent(PvXmlStreamWriter &) const override { throw std::runtime_error("broken item"); }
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
    void dataFiles_data();
    void dataFiles();
    void truncatedXml();
    void tooManyPages();
    void suffixDispatch_data();
    void suffixDispatch();
    void bufferLoad();
    void stopAfterPage();
    void missingAndProtectedFiles();
    void saveAsNewName();
    void saveFailureKeepsTarget_data();
    void saveFailureKeepsTarget();
    void saveToDeviceReportsFailure();
    void viewAndWaitCursor();

    void recoveryNames();
    void backupDirExists();
    void untitledCopies();
    void copyTakesOverSource();
    void oneSecondRule_data();
    void oneSecondRule();
    void copyOutsideBackupDir();
    void damagedUntitledCopyStays();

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
    QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));
    QCOMPARE(fileBytes(path).startsWith("EPLV"), encrypted);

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

    QByteArray shortClaim = good;
    shortClaim[payload + 3] = char(quint8(shortClaim.at(payload + 3)) ^ 0x01);
    QTest::newRow("length claim off by one") << shortClaim << "Entpacken fehlgeschlagen.";
    QTest::newRow("truncated stream") << good.left(good.size() - 10) << "Entpacken fehlgeschlagen.";

    QTest::newRow("no marker") << QByteArray("EPLV Encrypted Plenvo File Version 2.1 and nothing more")
                               << "\nZeile 1, Spalte";
}

void TestDocumentFile::damagedContainer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(QStringLiteral("damaged.plv"));
    putFile(path, bytes);
    PvDocument document;
    QVERIFY(!document.openFile(path, true));
    QVERIFY2(document.errorString().contains(reason), qPrintable(document.errorString()));
    QVERIFY(document.errorString().startsWith(QStringLiteral("<p>Beim Laden der Datei<br/><br/><b>") + path));
    QCOMPARE(document.count(), 1);
    QCOMPARE(document.pageAt(0)->itemCount(), 0);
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
    QTest::newRow("plv in capitals") << "UPPER.PLV" << true << "";
    QTest::newRow("txt") << "plain.txt" << false << "Unbekannter Fehler.";
    QTest::newRow("no suffix") << "plain" << false << "Unbekannter Fehler.";
    QTest::newRow("first generation") << "old.qmr" << false << "Invalid QMR - File.";
    QTest::newRow("dxf") << "drawing.dxf" << false << "konnte nicht geöffnet werden!";
}

void TestDocumentFile::suffixDispatch()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    QVERIFY(QFile::copy(documentData(QStringLiteral("two_pages.plv")), path));
    PvDocument document;
    QCOMPARE(document.openFile(path, true), ok);
    QVERIFY2(document.errorString().contains(reason), qPrintable(document.errorString()));
    QCOMPARE(document.count(), ok ? 2 : 1);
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

void TestDocumentFile::missingAndProtectedFiles()
{
    PvDocument document;
    const QString missing = m_dir.filePath(QStringLiteral("missing.plv"));
    QVERIFY(!document.openFile(missing, true));
    QVERIFY(document.errorString().contains(QStringLiteral("Datei nicht gefunden.")));
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!document.openFile(missing, false));
    QVERIFY(document.errorString().contains(QStringLiteral("Unbekannter Fehler.")));
    QVERIFY(!document.errorDetails().isEmpty());

    if (runningAsRoot())
        QSKIP("write protection does not bind root");
    const QString path = m_dir.filePath(QStringLiteral("protected.plv"));
    QVERIFY(document.saveAs(path));
    document.releaseFile();
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    PvDocument reader;
    QVERIFY(reader.openFile(path, true));
    QVERIFY(!reader.heldFile());
    QVERIFY(!reader.isEditable());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    QVERIFY(!QFile::exists(newPath + QStringLiteral(".tmp")));
    // saveAs leaves the name to the caller.
    QCOMPARE(document.fileName(), oldPath);
}

void TestDocumentFile::saveFailureKeepsTarget_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("details");
    QTest::newRow("exception while writing") << "throw" << "Exception";
    QTest::newRow("temporary file cannot be made") << "temp" << "";
    QTest::newRow("target cannot be replaced") << "replace" << "Zugriff verweigert";
}

void TestDocumentFile::saveFailureKeepsTarget()
{
    QFETCH(QString, failure);
    QFETCH(QString, details);
    const QString path = m_dir.filePath(QStringLiteral("keep_%1.plv").arg(failure));
    const QString temp = path + QStringLiteral(".tmp");
    PvDocument document;
    fillDocument(document);
    QVERIFY(document.saveAs(path));
    document.setFileName(path);
    document.setModified(true);
    const QByteArray saved = fileBytes(path);

    if (failure == QLatin1String("throw")) {
        addItem(document.pageAt(1), new ThrowingItem, QPointF());
    } else if (failure == QLatin1String("temp")) {
        QVERIFY(QDir().mkdir(temp));
    } else {
        // The held file stays open while its name comes to stand for a folder.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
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
    if (failure == QLatin1String("temp")) {
        QVERIFY(QFileInfo(temp).isDir());
        QCOMPARE(fileBytes(path), saved);
    } else {
        QVERIFY(!QFile::exists(temp));
        if (failure == QLatin1String("throw"))
            QCOMPARE(fileBytes(path), saved);
    }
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

void TestDocumentFile::recoveryNames()
{
    const QString dir = Pv::backupDir();
    QCOMPARE(PvDocument::recoveryFileName(QStringLiteral("/tmp/a/Plan.plv")),
             dir + QStringLiteral("/Recovery_1456054938_Plan.plv"));
    // The case of the folder does not matter, the last suffix goes, inner dots stay.
    QCOMPARE(PvDocument::recoveryFileName(QStringLiteral("/TMP/A/Plan.plv")),
             dir + QStringLiteral("/Recovery_1456054938_Plan.plv"));
    QCOMPARE(PvDocument::recoveryFileName(QStringLiteral("/tmp/a/Plan.v2.plv")),
             dir + QStringLiteral("/Recovery_1456054938_Plan.v2.plv"));
    QVERIFY(PvDocument::recoveryFileName(QStringLiteral("/tmp/b/Plan.plv"))
            != PvDocument::recoveryFileName(QStringLiteral("/tmp/a/Plan.plv")));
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
    QVERIFY(!QFile::exists(copyName + QStringLiteral(".tmp")));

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
    PvDocument document;
    QVERIFY(document.openFile(source, true));
    document.createObject(0);
    document.setModified(true);
    QVERIFY2(document.saveCopy(), qPrintable(document.errorDetails()));
    const QString copyName = PvDocument::recoveryFileName(source);
    QCOMPARE(document.heldRecoveryFile()->fileName(), copyName);
    document.releaseFile();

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

PV_TEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
