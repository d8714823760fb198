/*
 * Checks the document model in memory: which defaults a new document has, how page fields turn
 * into text, how the header and footer records are written, read and compared, when a document may
 * be edited, and how undo behaves. The test functions build their own documents and share no
 * members. Tests with rows get them from the data function of the same name, whose column names
 * and types must match what the test fetches. The last test sends a filled document through the
 * writer and the reader, and compares the bytes as well as the values.
 */
#include "PvTest.h"

#include "PvApplication.h"
#include "PvDocument.h"
#include "PvGuideLine.h"
#include "PvGuideLines.h"
#include "PvLayer.h"
#include "PvLayers.h"
#include "PvPage.h"
#include "PvPageCreateCommand.h"
#include "PvProcessValues.h"
#include "PvUndoManager.h"
#include "PvUserOptions.h"
#include "PvXmlFixture.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// The buffer is handed over unopened and read back afterwards. A failed save gives an empty array,
// which the searches in writeRead then report as a missing part.
QByteArray deviceBytes(PvDocument &document)
{
    QBuffer buffer;
    if (!document.saveToDevice(&buffer))
        return QByteArray();
    return buffer.data();
}

} // namespace

// Qt Test finds the private slots by name and runs them in the order declared; a slot ending in
// _data only supplies rows and is not run as a test itself.
class TestDocument : public QObject
{
    Q_OBJECT
private slots:
    void newDocument();
    void fieldText_data();
    void fieldText();
    void footerElement();
    void headerWithoutFontSizeKeepsSize();
    void headerFontSizeIsBounded_data();
    void headerFontSizeIsBounded();
    void headerFooterEquality();
    void editable_data();
    void editable();
    void userData();
    void undoWithoutManager();
    void undoEmitsAndSwitchesTexts();
    void writeRead();
};

void TestDocument::newDocument()
{
    PvDocument document;
    // A document is never without a page at the start, so index 0 can be used at once, as the
    // other tests here do.
    QCOMPARE(document.count(), 1);
    QVERIFY(document.pageAt(0));
    QCOMPARE(document.currentPage(), document.pageAt(0));
    QVERIFY(document.fileName().isEmpty());
    QVERIFY(!document.isModified());
    QCOMPARE(document.header().kind, 0);
    QCOMPARE(document.footer().kind, 1);
    QVERIFY(!document.header().isUsed());
    // The undo manager does not exist until ensureUndoManager is called, so undoManager() is null
    // on a new document.
    QVERIFY(!document.undoManager());
    // Neither record is written while all its positions are empty.
    const QByteArray bytes = PvXmlFixture::write([&](PvXmlStreamWriter &writer) {
        document.header().writeXml(writer);
        document.footer().writeXml(writer);
    });
    QVERIFY(bytes.isEmpty());
    QCOMPARE(PvPageFieldText(FieldFileName, document.pageAt(0)), QStringLiteral("Unbenannt"));
}

void TestDocument::fieldText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    // The values of a row follow the order of the columns: code, file name, expected text. The
    // test makes two pages beside the initial one and asks for index 1, hence page 2 of 3.
    QTest::newRow("page 2 of 3") << 4 << "" << "Seite 2 von 3";
    QTest::newRow("file name untitled") << 5 << "" << "Unbenannt";
    QTest::newRow("full name untitled") << 6 << "" << "Unbenannt";
    // Code 5 gives only the last part of the path, code 6 the whole path; without a name both give
    // the same word for untitled.
    QTest::newRow("file name") << 5 << "/daten/anlage/plan.plv" << "plan.plv";
    QTest::newRow("full name") << 6 << "/daten/anlage/plan.plv" << "/daten/anlage/plan.plv";
    QTest::newRow("copyright") << 2 << "" << "Copyright © 2022 Dolvo Kesk";
    QTest::newRow("author") << 9 << "" << "A. Autor";
    QTest::newRow("initials") << 10 << "" << "AA";
    QTest::newRow("address") << 11 << "" << "Weg 1";
    QTest::newRow("e-mail") << 12 << "" << "a@example.org";
    QTest::newRow("company") << 13 << "" << "Firma";
    QTest::newRow("title") << 14 << "" << "Titel";
    // Codes without a field give an empty text: 3 lies between codes that are in use, 0 stands for
    // an empty position, and 99 is beyond the table.
    QTest::newRow("no code 3") << 3 << "" << "";
    QTest::newRow("empty") << 0 << "" << "";
    QTest::newRow("out of table") << 99 << "" << "";
}

void TestDocument::fieldText()
{
    QFETCH(int, code);
    QFETCH(QString, fileName);
    QFETCH(QString, expected);

    PvDocument document;
    document.createObject(0);
    document.createObject(0);
    document.setFileName(fileName);
    // A reference to the document's own properties, so the setters below change what the page
    // fields read.
    PvDocumentProperties &p = document.properties();
    p.setAuthor(QStringLiteral("A. Autor"));
    p.setInitials(QStringLiteral("AA"));
    p.setAddress(QStringLiteral("Weg 1"));
    p.setEMail(QStringLiteral("a@example.org"));
    p.setCompany(QStringLiteral("Firma"));
    p.setTitle(QStringLiteral("Titel"));
    QCOMPARE(PvPageFieldText(code, document.pageAt(1)), expected);
}

void TestDocument::footerElement()
{
    PvHeaderFooter footer(PvHeaderFooter::Footer);
    // One position in use is enough for the record to be written, and the four empty ones are then
    // written as 0.
    footer.center = 4;
    footer.fontFamily = QStringLiteral("Arial");
    const QByteArray bytes = PvXmlFixture::write([&](PvXmlStreamWriter &writer) { footer.writeXml(writer); });
    // The comparison is byte for byte, so the order of the attributes counts too. Size 8 and the
    // grey colour were not set here: they are the record's defaults.
    QCOMPARE(bytes, QByteArray("<footer entireLeft=\"0\" left=\"0\" center=\"4\" right=\"0\" entireRight=\"0\" "
                               "fontName=\"Arial\" fontSize=\"8\" fontColor=\"#ffa0a0a4\"/>"));
}

void TestDocument::headerWithoutFontSizeKeepsSize()
{
    PvHeaderFooter header(PvHeaderFooter::Header);
    // These two values differ from what the element carries: it has no fontSize and no right, so
    // both must survive the reading.
    header.fontSize = 11.5;
    header.right = 3;
    // The element mixes the cases: attributes that are left out, an empty fontName, and an
    // attribute the reader does not know, which must not count as an error.
    PvXmlFixture::Reader reader("<header left=\"7\" fontName=\"\" fontColor=\"#ff102030\" unknown=\"1\"/>");
    header.readXml(reader.reader());
    QVERIFY(!reader->hasError());
    QCOMPARE(header.fontSize, 11.5);
    QCOMPARE(header.left, 7);
    QCOMPARE(header.right, 3);
    QVERIFY(header.fontFamily.isEmpty());
    // The colour is written alpha first: ff is the alpha, and 10, 20, 30 are red, green and blue
    // in hexadecimal.
    QCOMPARE(header.color, QColor(0x10, 0x20, 0x30));
}

void TestDocument::headerFontSizeIsBounded_data()
{
    QTest::addColumn<QByteArray>("size");
    // The column is a double, so the rows must pass 999.0 and not 999: Qt Test checks the type of
    // each value when the row is built.
    QTest::addColumn<double>("read");
    // Font sizes from files are bounded by the font-size box's 999 pt.
    QTest::newRow("huge") << QByteArray("43000") << 999.0;
    // The bound itself is allowed: 999 is kept as it is, while 43000 is cut down to 999 instead of
    // being refused.
    QTest::newRow("largest the box offers") << QByteArray("999") << 999.0;
    QTest::newRow("usual") << QByteArray("8.5") << 8.5;
}

void TestDocument::headerFontSizeIsBounded()
{
    QFETCH(QByteArray, size);
    QFETCH(double, read);
    PvHeaderFooter header(PvHeaderFooter::Header);
    PvXmlFixture::Reader reader("<header fontSize=\"" + size + "\"/>");
    header.readXml(reader.reader());
    QVERIFY(!reader->hasError());
    QCOMPARE(header.fontSize, read);
}

void TestDocument::headerFooterEquality()
{
    PvHeaderFooter a(PvHeaderFooter::Header);
    PvHeaderFooter b(PvHeaderFooter::Footer);
    b.colorName = QStringLiteral("anders");
    QVERIFY(a == b); // kind and colour name do not count
    // Near 8 neighbouring doubles lie about 1.8e-15 apart, so this is a different number and a
    // plain == on the sizes would fail. The comparison has to tolerate rounding, yet tell 8.01
    // from 8.
    b.fontSize = 8.0 + 1e-14;
    QVERIFY(a == b);
    b.fontSize = 8.01;
    QVERIFY(a != b);
    // Takes the font size back to that of a, so that the next difference comes from entireRight
    // alone.
    b = a;
    b.entireRight = 1;
    QVERIFY(a != b);
}

void TestDocument::editable_data()
{
    // A named document whose file is not held is read-only, unless it is linked to a host. The
    // prohibit bits (1 edit, 2 view, 4 print) count only when the document is encrypted.
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<int>("prohibit");
    QTest::addColumn<bool>("editable");
    QTest::newRow("untitled") << false << false << false << false << 0 << true;
    QTest::newRow("file held") << true << true << false << false << 0 << true;
    QTest::newRow("read-only") << true << false << false << false << 0 << false;
    QTest::newRow("read-only host-linked") << true << false << true << false << 0 << true;
    QTest::newRow("edit forbidden") << true << true << false << true << 1 << false;
    QTest::newRow("view forbidden") << false << false << false << true << 2 << false;
    // Only the edit and view bits stop editing; 4 forbids printing and leaves the document
    // editable.
    QTest::newRow("print forbidden") << true << true << false << true << 4 << true;
    QTest::newRow("edit bit, not encrypted") << true << true << false << false << 1 << true;
    // The link makes up for the file that is not held, but does not lift a prohibition.
    QTest::newRow("host-linked, edit forbidden") << true << false << true << true << 1 << false;
}

void TestDocument::editable()
{
    QFETCH(bool, named);
    QFETCH(bool, held);
    QFETCH(bool, linked);
    QFETCH(bool, encrypted);
    QFETCH(int, prohibit);
    QFETCH(bool, editable);

    // Declared before the document, so it is destroyed after it: the document goes first, and then
    // the folder with its file is removed.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("plan.plv"));
    PvDocument document;
    if (named)
        document.setFileName(name);
    if (held) {
        auto *file = new QFile(name);
        // ReadWrite creates the file when it is missing, so nothing has to be saved beforehand.
        QVERIFY(file->open(QIODevice::ReadWrite));
        document.setHeldFile(file);
    }
    document.encryption().setEncrypted(encrypted);
    document.encryption().setProhibit(prohibit);
    // The host id is a global shared by the whole process. It is restored before the comparison,
    // because a failing QCOMPARE returns at once and would leave 4711 in place for later rows. Any
    // value but 0 would do for a link here.
    const int savedHost = Pv::hostProcessId;
    Pv::hostProcessId = linked ? 4711 : 0;
    const bool result = document.isEditable();
    Pv::hostProcessId = savedHost;
    QCOMPARE(result, editable);
}

void TestDocument::userData()
{
    Pv::userName = QStringLiteral("Name");
    Pv::userInitials = QStringLiteral("NN");
    Pv::userAddress = QStringLiteral("Adresse");
    Pv::userEMail = QStringLiteral("n@example.org");
    Pv::userCompany = QStringLiteral("Firma");
    PvDocument document;
    // The title is not among the user data: applyUserData fills five properties and must leave
    // this one alone.
    document.properties().setTitle(QStringLiteral("bleibt"));
    document.applyUserData();
    QCOMPARE(document.properties().author(), QStringLiteral("Name"));
    QCOMPARE(document.properties().initials(), QStringLiteral("NN"));
    QCOMPARE(document.properties().address(), QStringLiteral("Adresse"));
    QCOMPARE(document.properties().eMail(), QStringLiteral("n@example.org"));
    QCOMPARE(document.properties().company(), QStringLiteral("Firma"));
    QCOMPARE(document.properties().title(), QStringLiteral("bleibt"));
}

void TestDocument::undoWithoutManager()
{
    PvDocument document;
    QSignalSpy spy(&document, &PvDocument::undoRedoChanged);
    document.undo();
    document.redo();
    // Without a manager undo and redo do nothing, and they must not announce a change either.
    QCOMPARE(spy.count(), 0);
    QVERIFY(document.undoText().isEmpty());
    QVERIFY(document.redoText().isEmpty());
    // A manager without a stack is no different.
    document.ensureUndoManager();
    document.undo();
    QCOMPARE(spy.count(), 0);
}

void TestDocument::undoEmitsAndSwitchesTexts()
{
    PvDocument document;
    QSignalSpy spy(&document, &PvDocument::undoRedoChanged);
    // createObject has already put the page into the document, so the count is 2 before the
    // command is pushed.
    auto *page = static_cast<PvPage *>(document.createObject(0));
    // Both calls must give the same manager. They also create it, which the next line relies on,
    // as undoManager() would otherwise be null.
    QCOMPARE(document.ensureUndoManager(), document.ensureUndoManager());
    document.undoManager()->push(page->appendPageCommand());
    QCOMPARE(document.undoText(), QStringLiteral("Seite anfügen"));
    document.undo();
    // The spy has been listening since before the push, so a count of 1 shows that only the undo
    // was announced.
    QCOMPARE(spy.count(), 1);
    // Had the push appended the page a second time, two pages would remain here.
    QCOMPARE(document.count(), 1);
    QCOMPARE(document.redoText(), QStringLiteral("Seite anfügen"));
    document.redo();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(document.count(), 2);
}

// Two pages, three layers on the first, guide lines, a header and a footer, through the
// document's own writer and reader: the file holds the values set, and they read back.
void TestDocument::writeRead()
{
    PvDocument document;
    PvPage *first = document.pageAt(0);
    first->setName(QStringLiteral("Übersicht"));
    first->settings().setPaperSize(3);
    first->settings().setOrientation(0);
    // Holds the characters that XML has to escape; the expected bytes show them as entities.
    first->settings().info = QStringLiteral("Anlage <1> & \"2\"");
    first->settings().grid.gridBase = QSizeF(20, 20);
    first->settings().grid.docGrid = 2;
    first->settings().snapPoints = 64;
    // The grid fields are assigned directly, so the interval has to be worked out afterwards: a
    // base of 20 with docGrid 2 gives 10, written as 2.5 mm.
    first->settings().updateGridInterval();
    PvLayers *layers = first->layers();
    layers->createObject(0)->setName(QStringLiteral("Rohre"));
    // A page starts with one layer, so this one has index 2, which becomes the current index
    // below.
    auto *third = static_cast<PvLayer *>(layers->createObject(0));
    third->setVisible(false);
    third->setAutoGray(true);
    third->setInfo(QStringLiteral("Armaturen"));
    layers->setCurrentIndex(2);
    auto *line = static_cast<PvGuideLine *>(first->guideLines()->createObject(0));
    line->setPosition(QPointF(120, -40));
    line->setAngle(30);
    // Red, green, blue, alpha in decimal; in the file it is #280a141e, since 40 is 28 in
    // hexadecimal and comes first.
    line->setColor(QColor(10, 20, 30, 40));
    line->setOnTop(true);
    // A second line left at its defaults, to show that the values of the first do not carry over.
    first->guideLines()->createObject(0);
    first->guideLines()->setVisible(false);
    auto *second = static_cast<PvPage *>(document.createObject(0));
    // This page gets no name. It is written without the attribute, and the copy names it by its
    // place, as "Seite 2".
    second->settings().frame.type = 1;

    document.header().left = 14;
    document.header().entireRight = 2;
    document.header().fontFamily = QStringLiteral("Courier");
    document.header().fontSize = 12.5;
    document.header().color = QColor(1, 2, 3, 200);
    document.footer().center = 4;
    document.footer().right = 7;

    const QByteArray bytes = deviceBytes(document);
    // Lengths in millimetres (a quarter of a scene unit), colours alpha first.
    const QByteArray expected[] = {
        "<header entireLeft=\"0\" left=\"14\" center=\"0\" right=\"0\" entireRight=\"2\" fontName=\"Courier\" "
        "fontSize=\"12.5\" fontColor=\"#c8010203\"/><footer entireLeft=\"0\" left=\"0\" center=\"4\" right=\"7\" "
        "entireRight=\"0\" fontName=\"",
        "<page name=\"Übersicht\"><info s=\"Anlage &lt;1&gt; &amp; &quot;2&quot;\"/><paperSize i=\"3\"/>"
        "<paperOrientation i=\"0\"/>",
        "<gridBase w=\"5\" h=\"5\"/><gridOrigin x=\"0\" y=\"0\"/><gridInterval w=\"2.5\" h=\"2.5\"/>"
        "<docGrid i=\"2\"/>",
        "<snapPoints i=\"64\"/>",
        "<guideLines visible=\"0\"><guideLine x=\"30\" y=\"-10\" alpha=\"30\" color=\"#280a141e\" onTop=\"1\" "
        "fixed=\"0\"/><guideLine x=\"0\" y=\"0\" alpha=\"0\" ",
        "<layers current=\"2\"><layer visible=\"1\" ",
        "<layer name=\"Rohre\" visible=\"1\" ",
        "<layer visible=\"0\" locked=\"0\" printable=\"1\" autoInvisible=\"0\" autoLocked=\"0\" autoGray=\"1\" "
        "info=\"Armaturen\"/></layers><items/></page><page><paperSize i=\"3\"/>",
        "<frame type=\"1\" ",
    };
    // Each part is searched for behind the end of the one before, so the parts must appear in this
    // order, while the text between them is free. The footer's font name is left open that way, as
    // the test does not set it.
    int from = 0;
    for (const QByteArray &part : expected) {
        const int at = bytes.indexOf(part, from);
        // On failure the message is the part that was not found.
        QVERIFY2(at >= 0, part.constData());
        from = at + part.size();
    }

    PvDocument copy;
    QBuffer buffer;
    buffer.setData(bytes);
    QVERIFY2(copy.loadFromBuffer(&buffer), qPrintable(copy.errorString()));
    QCOMPARE(copy.header().left, 14);
    QCOMPARE(copy.header().entireRight, 2);
    QCOMPARE(copy.header().fontFamily, QStringLiteral("Courier"));
    QCOMPARE(copy.header().fontSize, 12.5);
    QCOMPARE(copy.header().color, QColor(1, 2, 3, 200));
    // The kind must still be that of a footer after loading, though operator== would not notice a
    // change.
    QCOMPARE(copy.footer().kind, 1);
    QCOMPARE(copy.footer().center, 4);
    QCOMPARE(copy.footer().right, 7);
    QCOMPARE(copy.footer().left, 0);

    QCOMPARE(copy.count(), 2);
    const PvPage *a = copy.pageAt(0);
    QCOMPARE(a->name(), QStringLiteral("Übersicht"));
    QCOMPARE(a->settings().info, QStringLiteral("Anlage <1> & \"2\""));
    QCOMPARE(a->settings().paperSize, 3);
    QCOMPARE(a->settings().paperOrientation, 0);
    QCOMPARE(a->settings().grid.gridBase, QSizeF(20, 20));
    QCOMPARE(a->settings().grid.docGrid, 2);
    // Comes back in scene units: 2.5 mm times 4 is 10.
    QCOMPARE(a->settings().grid.gridInterval, QSizeF(10, 10));
    QCOMPARE(a->settings().snapPoints, 64);
    QCOMPARE(a->layers()->count(), 3);
    QCOMPARE(a->layers()->currentIndex(), 2);
    QCOMPARE(a->layers()->layerAt(1)->name(), QStringLiteral("Rohre"));
    const PvLayer *armatures = a->layers()->layerAt(2);
    QVERIFY(!armatures->properties().visible);
    QVERIFY(armatures->properties().autoGray);
    QCOMPARE(armatures->properties().info, QStringLiteral("Armaturen"));
    QCOMPARE(a->guideLines()->count(), 2);
    QVERIFY(!a->guideLines()->isVisible());
    const PvGuideLine *readLine = a->guideLines()->lineAt(0);
    QCOMPARE(readLine->position(), QPointF(120, -40));
    QCOMPARE(readLine->angle(), 30.0);
    QCOMPARE(readLine->color(), QColor(10, 20, 30, 40));
    QVERIFY(readLine->onTop());
    QVERIFY(!readLine->isFixed());
    QCOMPARE(a->guideLines()->lineAt(1)->position(), QPointF(0, 0));

    const PvPage *b = copy.pageAt(1);
    QCOMPARE(b->name(), QStringLiteral("Seite 2"));
    QCOMPARE(b->settings().frame.type, 1);
    QCOMPARE(b->settings().paperSize, 3);
    QCOMPARE(b->layers()->count(), 1);
    QCOMPARE(b->guideLines()->count(), 0);
    // A second write of what was read gives the same bytes.
    QCOMPARE(deviceBytes(copy), bytes);
}

PV_TEST_MAIN(TestDocument)
#include "tst_document.moc"
