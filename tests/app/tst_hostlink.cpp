#include "PvTest.h"

#include "KvMessageBox.h"
#include "PvAnswers.h"
#include "PvDialogAnswers.h"
#include "PvApplication.h"
#include "PvDocument.h"
#include "PvBrush.h"
#include "PvEncryptedContainer.h"
#include "PvItemRoundRect.h"
#include "PvHostLibrary.h"
#include "PvHostServer.h"
#include "PvLayers.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"
#include "PvViewEdit.h"

#include <QDir>
#include <QImage>
#include <QLibrary>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>

#include <unistd.h>

namespace {

// The controls of the stand-in library, which the program loaded from the same place.
struct Double
{
    // Takes the item's bytes, their size, its name and the path of its background picture, the
    // strings in Latin-1.
    void (*setItem)(const char *, int, const char *, const char *) = nullptr;
    void (*setAccept)(int) = nullptr;
    const char *(*handedBack)(int *) = nullptr;
    const char *(*takeCalls)() = nullptr;
    // Makes the library report this size for the item, whatever the length of the bytes given to
    // setItem.
    void (*claimSize)(int) = nullptr;

    // The resolved pointers outlive the local QLibrary, since its destructor does not unload the
    // library. False as soon as one of the five functions is not found, so a test never calls
    // through a null pointer.
    bool load()
    {
        QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libQmrClSv.so"));
        setItem = reinterpret_cast<decltype(setItem)>(library.resolve("pvDoubleSetItem"));
        setAccept = reinterpret_cast<decltype(setAccept)>(library.resolve("pvDoubleSetAccept"));
        handedBack = reinterpret_cast<decltype(handedBack)>(library.resolve("pvDoubleHandedBack"));
        takeCalls = reinterpret_cast<decltype(takeCalls)>(library.resolve("pvDoubleTakeCalls"));
        claimSize = reinterpret_cast<decltype(claimSize)>(library.resolve("pvDoubleClaimSize"));
        return setItem && setAccept && handedBack && takeCalls && claimSize;
    }
    // Reading also empties the record: a comparison covers just the calls since the previous read.
    // Tests therefore call this and drop the result when earlier calls are of no interest.
    QStringList calls() const { return QString::fromLatin1(takeCalls()).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // The bytes last handed back to the host, as a copy of their own that a later hand-back cannot
    // change.
    QByteArray back() const
    {
        int size = 0;
        const char *data = handedBack(&size);
        return QByteArray(data, size);
    }
};

// The drawing as the host hands it over; empty when it cannot be saved.
QByteArray savedBytes(PvDocument &drawing)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // QBuffer writes straight into data, so the bytes are complete here although the buffer is
    // still open.
    return drawing.saveToDevice(&buffer) ? data : QByteArray();
}

// A new document already has one page, hence the loop from 1: for 3 pages it adds two. Asking for
// 0 gives one page as well.
QByteArray drawingBytes(int pages)
{
    PvDocument drawing;
    for (int i = 1; i < pages; ++i)
        drawing.createObject(0);
    return savedBytes(drawing);
}

// A short write counts as failure, not only a file that cannot be opened. The folder must exist
// already.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Asks over the socket and waits for the answer: handled and result, or (-1, -1).
QPair<int, int> ask(QLocalSocket &socket, Pv::HostMessage message, qint32 lParam, qint32 wParam = 0)
{
    // Three little-endian 32-bit numbers: message id at byte 0, wParam at 4, lParam at 8. An
    // lParam of 11 puts 0B 00 00 00 in bytes 8 to 11.
    uchar frame[12];
    qToLittleEndian<quint32>(Pv::hostMessageId(message), frame);
    qToLittleEndian<qint32>(wParam, frame + 4);
    qToLittleEndian<qint32>(lParam, frame + 8);
    socket.write(reinterpret_cast<const char *>(frame), 12);
    // Waiting runs the event loop, which the socket needs to receive anything. A closed socket
    // ends the wait early, and the second test of the byte count tells a full answer from a closed
    // socket or 20 seconds without one.
    if (!QTest::qWaitFor([&] { return socket.bytesAvailable() >= 8 || !socket.isOpen(); }, 20000)
        || socket.bytesAvailable() < 8)
        return qMakePair(-1, -1);
    // Takes exactly one answer of two 32-bit numbers, so bytes that follow stay for the next
    // question.
    const QByteArray answer = socket.read(8);
    return qMakePair(int(qFromLittleEndian<qint32>(answer.constData())),
                     int(qFromLittleEndian<qint32>(answer.constData() + 4)));
}

// The program beside the library in a folder of its own, as the host product installs it.
bool placeProgram(const QString &folder)
{
    // PV_PROGRAM comes from the build as the path of the program under test.
    const QString program = QStringLiteral(PV_PROGRAM);
    const QString target = folder + QStringLiteral("/plenvo");
    // A link saves copying the whole program where the file system allows one.
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(target).constData()) != 0
        && !QFile::copy(program, target))
        return false;
    // QFile::copy does not overwrite, and a link cannot replace a file either, so the folder must
    // hold neither file beforehand.
    return QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/libQmrClSv.so"),
                       folder + QStringLiteral("/libQmrClSv.so"));
}

// The share of the page's pixels on screen that show the blue of the test picture.
double blueShare(PvViewEdit *view)
{
    const QImage shown = view->viewport()->grab().toImage();
    // The page in viewport pixels, cut to the grabbed image so that pixel() is not asked for a
    // point outside it when the page is larger than the view.
    const QRect page = view->mapFromScene(QRectF(QPointF(), view->pageSize())).boundingRect() & shown.rect();
    int blue = 0;
    // A pixel counts when blue exceeds red by more than 80: pure blue gives 255 - 0 and counts,
    // white or grey gives 0 and does not.
    for (int y = page.top(); y <= page.bottom(); ++y)
        for (int x = page.left(); x <= page.right(); ++x)
            blue += qBlue(shown.pixel(x, y)) - qRed(shown.pixel(x, y)) > 80 ? 1 : 0;
    // A page wholly out of view has no pixels; it yields 0 and avoids the division by zero.
    return page.isEmpty() ? 0.0 : double(blue) / (page.width() * page.height());
}

} // namespace

// Qt Test runs init and cleanup around each test and each data row, so a row starts with a window,
// settings and box answers of its own. The library's state and the Pv variables live on between
// rows and have to be set again each time.
class TestHostLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void messageTable();
    void itemSizeRefused_data();
    void itemSizeRefused();
    void backgroundPicture_data();
    void backgroundPicture();
    void editOfSecondItem_data();
    void editOfSecondItem();
    void viewStateTravelsWithTheDrawing();
    void refusedHandBackStaysModified();
    void damagedDrawingGoesBackOnlyWhenAsked();
    void closingReleasesItemAndServer();
    void deletedWindowReleasesItemAndServer();
    void messagesWaitForTheDialog_data();
    void messagesWaitForTheDialog();
    void messagesThroughTheSocket();
    void takenChannelEndsTheLink();
    void programShowsTheItemOverItsPicture();

private:
    // Calls the handler directly, without the socket and its check of the peer. The result starts
    // at -1, so a message that is not handled can be told from one answered with 0. The argument
    // order differs from the handler's: lParam comes first here because few messages use wParam.
    long send(Pv::HostMessage message, long lParam, bool *handled = nullptr, long wParam = 0)
    {
        long result = -1;
        const bool done = m_window->handleHostMessage(Pv::hostMessageId(message), wParam, lParam, &result);
        if (handled)
            *handled = done;
        return result;
    }

    // Loaded once in initTestCase and used by all tests.
    Double m_double;
    std::unique_ptr<PvTest::TemporarySettings> m_settings;
    // The prepared answers to message boxes. The old object has to be gone before a new one is
    // made, and allTaken() tells whether the expected boxes really came.
    std::unique_ptr<PvTest::Answers> m_answers;
    // Set by startMainWindow. Some tests close the window themselves, and cleanup then passes the
    // same variable to closeMainWindow again.
    PvMainWindow *m_window = nullptr;
    // This test process plays the host, so its own process id is the one the window is linked to.
    int m_pid = 0;
};

// Runs once, before the first init. The library has to be loaded by then, because starting a
// linked window already calls it.
void TestHostLink::initTestCase()
{
    Pv::showSplash = false;
    QVERIFY(Pv::loadHostLibrary());
    QVERIFY(m_double.load());
    m_pid = int(QCoreApplication::applicationPid());
}

// The link variables come before the window, which reads them while it starts: the qmrInitServer
// call with this process id proves it. Reading the calls for that check also leaves an empty log
// for the test.
void TestHostLink::init()
{
    m_settings.reset(new PvTest::TemporarySettings);
    Pv::hostProcessId = m_pid;
    Pv::hostLinked = true;
    Pv::hostItem = 0;
    Pv::askHostSave = true;
    // Off, so that a changed drawing is handed back only after a question or an explicit save;
    // tests of the automatic way switch it on.
    Pv::hostAutoUpdate = false;
    m_double.setAccept(1);
    // The default item has no bytes and no picture. The library keeps what an earlier test gave
    // it, so both this and the acceptance are set anew.
    m_double.setItem(nullptr, 0, "Zeichnung 1", "");
    m_answers.reset(new PvTest::Answers);
    QVERIFY(PvTest::startMainWindow(m_window));
    QVERIFY(m_double.calls().contains(QStringLiteral("qmrInitServer(%1)").arg(m_pid)));
}

// The window closes while the answers still exist, so a box raised on the way out still meets
// them. Closing a linked window calls the library again; the last line drops those calls so that
// they do not show up in the next test.
void TestHostLink::cleanup()
{
    Pv::restartPending = false;
    PvTest::closeMainWindow(m_window);
    m_answers.reset();
    Pv::hostProcessId = 0;
    Pv::hostLinked = false;
    Pv::hostItem = 0;
    Pv::hostAutoUpdate = true;
    m_double.takeCalls();
}

// Walks through the messages in one session, since several answers depend on what came before:
// which item is open and whether its drawing is modified.
void TestHostLink::messageTable()
{
    bool handled = false;
    // The answer is 1 for the process id the window is linked to and 0 for another, but the
    // message counts as handled either way.
    QCOMPARE(send(Pv::HostMessage::TestServer, m_pid, &handled), 1L);
    QVERIFY(handled);
    QCOMPARE(send(Pv::HostMessage::TestServer, m_pid + 1), 0L);

    // Edit without an item: nothing.
    PvDocument *before = m_window->document();
    QCOMPARE(send(Pv::HostMessage::Edit, 0, &handled), 0L);
    QVERIFY(handled);
    QCOMPARE(m_window->document(), before);
    QVERIFY(m_double.calls().isEmpty());

    const QByteArray drawing = drawingBytes(2);
    // \xe4 is ä in Latin-1; the file name expected below shows that the name was decoded as such
    // and not as UTF-8.
    m_double.setItem(drawing.constData(), drawing.size(), "Kessel \xe4", "");
    QCOMPARE(send(Pv::HostMessage::Edit, 7), 0L);
    QCOMPARE(Pv::hostItem, 7);
    QCOMPARE(m_window->document()->count(), 2);
    QCOMPARE(m_window->document()->fileName(), QStringLiteral("Kessel ä"));
    // The order matters too: the data are fetched before the item is connected, and the picture's
    // path is asked for last.
    QCOMPARE(m_double.calls(), QStringList({"qmrGetItemName(7)", "qmrGetSize(7)", "qmrGetData(7)", "qmrConnect(7)",
                                            "qmrGetItemBkPath(7)"}));
    QVERIFY(!Pv::hostBackgroundImage);

    // CanClose yields 1 only for the open item with no unsaved change, so item 8 gets 0.
    // QueryModified reports on the open drawing whichever item number it is given, here 99.
    QCOMPARE(send(Pv::HostMessage::CanClose, 7), 1L);
    QCOMPARE(send(Pv::HostMessage::QueryModified, 99), 0L);
    m_window->document()->setModified(true);
    QCOMPARE(send(Pv::HostMessage::CanClose, 7), 0L);
    QCOMPARE(send(Pv::HostMessage::CanClose, 8), 0L);
    QCOMPARE(send(Pv::HostMessage::QueryModified, 99), 1L);
    // Linked to an item, saving hands the drawing to the library instead of writing a file, and
    // clears the modified mark: CanClose is 1 again afterwards.
    QVERIFY(m_window->fileSave());
    QCOMPARE(m_double.calls(), QStringList({"qmrSetData(7)"}));
    QVERIFY(m_double.back().contains("<page"));
    QCOMPARE(send(Pv::HostMessage::CanClose, 7), 1L);

    // Close for another item changes nothing.
    QCOMPARE(send(Pv::HostMessage::Close, 8), 0L);
    QVERIFY(m_window->isVisible());
    QVERIFY(Pv::askHostSave);

    // This message carries its value in wParam: the 5 reaches the library, not the lParam of 0.
    send(Pv::HostMessage::FreeServerData, 0, &handled, 5);
    QVERIFY(handled);
    QCOMPARE(m_double.calls(), QStringList({"qmrFreeServerData(5)"}));

    // Not a message the window serves, so the -1 set by send() is still there. The same holds for
    // the unknown id 0 below, where the null result pointer must not be written through.
    QCOMPARE(send(Pv::HostMessage::UpdateClient, 7, &handled), -1L);
    QVERIFY(!handled);
    QVERIFY(!m_window->handleHostMessage(0, 0, 7, nullptr));

    // The open item closed by the host: no question.
    m_window->document()->setModified(true);
    send(Pv::HostMessage::Close, 7);
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_answers->allTaken());
    Pv::askHostSave = true;
}

// Sizes just past the limit and at both ends of int. Negative ones must be refused as well, since
// a check against the upper limit alone would let them pass.
void TestHostLink::itemSizeRefused_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("above the limit") << Pv::containerMaxDocumentBytes + 1;
    QTest::newRow("largest int") << std::numeric_limits<int>::max();
    QTest::newRow("negative") << -1;
    QTest::newRow("most negative") << std::numeric_limits<int>::min();
}

void TestHostLink::itemSizeRefused()
{
    QFETCH(int, size);
    const QByteArray drawing = drawingBytes(3);
    m_double.setItem(drawing.constData(), drawing.size(), "Riesig", "");
    // The bytes are a valid drawing of three pages, so only the claimed size can be the reason for
    // the refusal.
    m_double.claimSize(size);
    m_answers->box(QMessageBox::Ok);
    QCOMPARE(send(Pv::HostMessage::Edit, 7), 0L);

    // Refused before any buffer is made: the data are never fetched.
    QCOMPARE(m_double.calls(), QStringList({"qmrGetItemName(7)", "qmrGetSize(7)", "qmrConnect(7)",
                                            "qmrGetItemBkPath(7)"}));
    QCOMPARE(m_answers->boxes.size(), 1);
    QCOMPARE(m_answers->boxes.first().icon, QMessageBox::Critical);
    QVERIFY(m_answers->boxes.first().text.contains(QStringLiteral("Ungültige Datei")));
    QVERIFY(m_answers->allTaken());
    // The item stays connected under its name although its drawing was refused. The single page is
    // the empty one, not one of the three in the data.
    QCOMPARE(Pv::hostItem, 7);
    QCOMPARE(m_window->document()->count(), 1);
    QCOMPARE(m_window->document()->fileName(), QStringLiteral("Riesig"));

    // What the host holds is not overwritten by the empty page unasked.
    Pv::hostAutoUpdate = true;
    m_window->document()->setModified(true);
    m_window->autoUpdateHost();
    QVERIFY(m_double.calls().isEmpty());
}

void TestHostLink::backgroundPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");

    QImage blue(160, 120, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    blue.save(&buffer, "PNG");

    // Its pixels would take 144 MB; a picture is allowed 128 MB.
    QImage large(6000, 6000, QImage::Format_Mono);
    // At one bit a pixel the test holds only about 4.5 MB itself; the 144 MB are 6000 × 6000
    // pixels at 4 bytes each.
    large.fill(0);
    QByteArray largePng;
    QBuffer largeBuffer(&largePng);
    largeBuffer.open(QIODevice::WriteOnly);
    large.save(&largeBuffer, "PNG");

    QTest::newRow("present") << "hintergrund.png" << png << true;
    QTest::newRow("latin-1 folder") << QStringLiteral("Hintergründe/bild.png") << png << true;
    QTest::newRow("missing") << "fehlt.png" << QByteArray() << false;
    // 60 bytes keep the PNG signature and the header with the size, 33 bytes together, but not the
    // complete pixel data. The file is thus recognised as a picture and fails only while being
    // read.
    QTest::newRow("damaged") << "kaputt.png" << png.left(60) << false;
    QTest::newRow("a folder") << "ordner" << QByteArray() << false;
    QTest::newRow("too large") << "riesig.png" << largePng << false;
}

// Opens an item whose picture is usable or not. An unusable one must raise no box and leave the
// page as it was; no box is prepared, so a question would go unanswered.
void TestHostLink::backgroundPicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    // Makes the parent folder, needed for the row whose name contains one. A row without bytes
    // writes no file, which is how the picture comes to be missing.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (name == QLatin1String("ordner"))
        QVERIFY(QDir().mkpath(path));
    else if (!bytes.isEmpty())
        QVERIFY(writeBytes(path, bytes));

    const QByteArray drawing = drawingBytes(1);
    // The temporary Latin-1 copy of the path lives only until the end of this call.
    m_double.setItem(drawing.constData(), drawing.size(), "Kessel", path.toLatin1().constData());
    send(Pv::HostMessage::Edit, 3);
    QVERIFY(m_answers->allTaken());
    PvPage *page = m_window->document()->pageAt(0);
    QVERIFY(page);
    QCOMPARE(Pv::hostBackgroundImage != nullptr, shown);
    if (shown) {
        QCOMPARE(Pv::hostBackgroundImage->size(), QSize(160, 120));
        // One host pixel is 1 / 0.8 scene unit: the page takes the picture's size.
        QCOMPARE(page->settings().paperSize, 30);
        // The picture has 160 × 120 pixels: 160 / 0.8 = 200 and 120 / 0.8 = 150.
        QCOMPARE(page->settings().paperWidth, 200.0);
        QCOMPARE(page->settings().paperHeight, 150.0);
        // The grid is drawn over it.
        QVERIFY(blueShare(m_window->view()) > 0.5);
    } else {
        QVERIFY(page->settings().paperSize != 30);
        QCOMPARE(blueShare(m_window->view()), 0.0);
    }

    // The picture of another item changes nothing; that of the open item is read again.
    m_double.setItem(drawing.constData(), drawing.size(), "Kessel", "");
    m_double.calls();
    send(Pv::HostMessage::UpdateBk, 4);
    QVERIFY(m_double.calls().isEmpty());
    QCOMPARE(Pv::hostBackgroundImage != nullptr, shown);
    send(Pv::HostMessage::UpdateBk, 3);
    QCOMPARE(m_double.calls(), QStringList({"qmrGetItemBkPath(3)"}));
    QVERIFY(!Pv::hostBackgroundImage);
}

// NoButton marks the row in which no question may appear; the last column says whether the first
// item's drawing must reach the host.
void TestHostLink::editOfSecondItem_data()
{
    QTest::addColumn<bool>("autoUpdate");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("handedBack");

    QTest::newRow("asked, Yes") << false << int(QMessageBox::Yes) << true;
    QTest::newRow("asked, No") << false << int(QMessageBox::No) << false;
    QTest::newRow("asked, Cancel") << false << int(QMessageBox::Cancel) << false;
    QTest::newRow("automatic update") << true << int(QMessageBox::NoButton) << true;
}

// Opens a second item while the first has unsaved changes, and checks what happens to the first
// for each answer.
void TestHostLink::editOfSecondItem()
{
    QFETCH(bool, autoUpdate);
    QFETCH(int, answer);
    QFETCH(bool, handedBack);
    const QByteArray first = drawingBytes(1);
    m_double.setItem(first.constData(), first.size(), "Erstes", "");
    send(Pv::HostMessage::Edit, 1);
    // With this page the edited drawing has two, while the one received had one. The page count
    // below thus shows that the edited state went back.
    m_window->document()->createObject(0);
    m_window->document()->setModified(true);
    Pv::hostAutoUpdate = autoUpdate;
    // Set only to see which answer clears it.
    Pv::restartPending = true;
    m_double.calls();

    const QByteArray second = drawingBytes(3);
    m_double.setItem(second.constData(), second.size(), "Zweites", "");
    // An answer is prepared only where a box is due; one left over would make allTaken() false.
    if (answer != QMessageBox::NoButton)
        m_answers->box(QMessageBox::StandardButton(answer));
    QCOMPARE(send(Pv::HostMessage::Edit, 2), 0L);

    if (answer != QMessageBox::NoButton) {
        QCOMPARE(m_answers->boxes.size(), 1);
        QVERIFY(m_answers->boxes.first().text.contains(QStringLiteral("Erstes")));
        QCOMPARE(m_answers->boxes.first().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    QVERIFY(m_answers->allTaken());
    // The first item is let go before the second is fetched. A hand-back comes in front of
    // everything, while the first item is still connected.
    QStringList expected = {"qmrDisconnect(1)", "qmrGetItemName(2)", "qmrGetSize(2)", "qmrGetData(2)",
                            "qmrConnect(2)", "qmrGetItemBkPath(2)"};
    if (handedBack)
        expected.prepend(QStringLiteral("qmrSetData(1)"));
    QCOMPARE(m_double.calls(), expected);
    if (handedBack) {
        // The first item's two pages went back before the switch.
        QCOMPARE(m_double.back().count("<page"), 2);
    }
    // Only Cancel gives up a waiting restart; the second item opens whatever the answer.
    QCOMPARE(Pv::restartPending, answer != QMessageBox::Cancel);
    QCOMPARE(Pv::hostItem, 2);
    QCOMPARE(m_window->document()->fileName(), QStringLiteral("Zweites"));
    QCOMPARE(m_window->document()->count(), 3);
    QVERIFY(!m_window->document()->isModified());
    // The link has moved on completely: item 1 is no longer the open one, so it gets 0 although
    // nothing is modified.
    QCOMPARE(send(Pv::HostMessage::CanClose, 2), 1L);
    QCOMPARE(send(Pv::HostMessage::CanClose, 1), 0L);
}

void TestHostLink::viewStateTravelsWithTheDrawing()
{
    const QByteArray drawing = drawingBytes(1);
    m_double.setItem(drawing.constData(), drawing.size(), "Ansicht", "");
    // Without this, finding the entry in the returned drawing would not prove that the save put it
    // there.
    QVERIFY(!drawing.contains("horizScrollPos"));
    send(Pv::HostMessage::Edit, 5);
    PvViewEdit *view = m_window->view();
    // Enlarged to 300 dpi and scrolled to the middle, the view has a state that differs from the
    // one it opened with.
    view->zoomDpi(300.0);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
    QVERIFY(m_window->fileSave());

    PvDocument back;
    QByteArray data = m_double.back();
    QVERIFY(data.contains("horizScrollPos"));
    QBuffer buffer(&data);
    QVERIFY(back.loadFromBuffer(&buffer));
    // Loading the returned bytes into a separate document compares the stored values with the live
    // view, not the view with itself.
    const PvPageSettings &settings = back.pageAt(0)->settings();
    QCOMPARE(settings.dpi, view->dpi());
    QCOMPARE(settings.horizScrollPos, view->horizontalScrollBar()->value());
    QCOMPARE(settings.vertScrollPos, view->verticalScrollBar()->value());
}

// A hand-back the library refuses must count as a failed save, or the changes would be lost when
// the window closes.
void TestHostLink::refusedHandBackStaysModified()
{
    const QByteArray drawing = drawingBytes(1);
    m_double.setItem(drawing.constData(), drawing.size(), "Pumpe", "");
    send(Pv::HostMessage::Edit, 3);
    m_window->document()->setModified(true);
    m_double.setAccept(0);
    QVERIFY(!m_window->fileSave());
    QVERIFY(m_window->document()->isModified());
    // The save question reports the refusal too.
    m_answers->box(QMessageBox::Yes);
    // Yes leads to another attempt, which is refused as well, so close() returns false and the
    // window stays open.
    QVERIFY(!m_window->close());
    QVERIFY(m_answers->allTaken());
    m_double.setAccept(1);
}

void TestHostLink::damagedDrawingGoesBackOnlyWhenAsked()
{
    QByteArray drawing = drawingBytes(1);
    // Removes the second half of the bytes. The size reported is true this time, so the error
    // comes from reading the drawing and not from the size check.
    drawing.chop(drawing.size() / 2);
    m_double.setItem(drawing.constData(), drawing.size(), "Kaputt", "");
    m_answers->box(QMessageBox::Ok);
    send(Pv::HostMessage::Edit, 4);
    QCOMPARE(m_answers->boxes.size(), 1);
    QCOMPARE(m_answers->boxes.first().icon, QMessageBox::Critical);
    // Even after the failed load there is a page to work on.
    QVERIFY(m_window->document()->count() >= 1);
    m_double.calls();

    // A modified drawing with automatic update on would normally go back here; after a failed load
    // it must not.
    Pv::hostAutoUpdate = true;
    m_window->document()->setModified(true);
    m_window->autoUpdateHost();
    QVERIFY(m_double.calls().isEmpty());
    // Closing asks in place of handing back silently; No keeps the host's drawing.
    m_answers->box(QMessageBox::No);
    QVERIFY(m_window->close());
    QVERIFY(!m_double.calls().contains(QStringLiteral("qmrSetData(4)")));
    QVERIFY(m_answers->allTaken());
}

// Item 9 is the default one without bytes, which opens without a box. Closing must disconnect the
// item before it clears the server, and reset both numbers.
void TestHostLink::closingReleasesItemAndServer()
{
    send(Pv::HostMessage::Edit, 9);
    m_double.calls();
    QVERIFY(m_window->close());
    QCOMPARE(m_double.calls(), QStringList({"qmrDisconnect(9)", QStringLiteral("qmrClearServer(%1)").arg(m_pid)}));
    QCOMPARE(Pv::hostItem, 0);
    QCOMPARE(Pv::hostProcessId, 0);
    QVERIFY(m_answers->allTaken());
}

void TestHostLink::deletedWindowReleasesItemAndServer()
{
    // Regression: a window deleted without being closed kept the host's item and server.
    send(Pv::HostMessage::Edit, 9);
    m_double.calls();
    // Takes the window away without the close() of the test above; the same two calls are expected
    // in the same order.
    PvTest::closeMainWindow(m_window);
    QCOMPARE(m_double.calls(), QStringList({"qmrDisconnect(9)", QStringLiteral("qmrClearServer(%1)").arg(m_pid)}));
    QCOMPARE(Pv::hostItem, 0);
    QCOMPARE(Pv::hostProcessId, 0);
}

// 8 commands, 4 messages and 2 ways to leave the dialog give 64 rows, and 3 more follow for
// closing the window directly and for two messages in one dialog.
void TestHostLink::messagesWaitForTheDialog_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("ok");
    // The names are invoked as slots of the main window and looked up in the table of dialogs in
    // the test, so a new one needs an entry there.
    const QStringList commands = {"layerAdd", "layerInsert", "pageAdd", "pageProperties", "editItemProperties",
                                  "layersOrder", "layerProperties", "pagesOrder"};
    for (const QString &command : commands) {
        for (const char *message : {"Edit", "UpdateServer", "Close", "CloseServer"}) {
            for (bool ok : {true, false}) {
                const QString row = command + QLatin1Char(' ') + QLatin1String(message) + (ok ? " OK" : " Cancel");
                QTest::newRow(qPrintable(row)) << command << QString::fromLatin1(message) << ok;
            }
        }
    }
    QTest::newRow("editItemProperties close() OK") << "editItemProperties" << "close()" << true;
    QTest::newRow("editItemProperties close() Cancel") << "editItemProperties" << "close()" << false;
    // Two drawings asked for during one dialog: the later one is open at the end.
    QTest::newRow("layerAdd Edit twice OK") << "layerAdd" << "Edit twice" << true;
}

void TestHostLink::messagesWaitForTheDialog()
{
    // Regression: a host message that replaced or closed the drawing ran inside a command's
    // dialog, and the dialog or its slot then wrote into the freed page, layer or item.
    QFETCH(QString, command);
    QFETCH(QString, message);
    QFETCH(bool, ok);
    // Two pages, a second layer on the first page and one item give the page, layer and item
    // commands something to work on.
    PvDocument drawing;
    drawing.createObject(0);
    drawing.pageAt(0)->layers()->createObject(0);
    auto *tank = new PvItemRoundRect(QPointF(200, 150), 10);
    double z = 0.0;
    QVERIFY(drawing.pageAt(0)->addItem(tank, nullptr, z, nullptr));
    const QByteArray data = savedBytes(drawing);
    QVERIFY(!data.isEmpty());
    m_double.setItem(data.constData(), data.size(), "Zeichnung 1", "");
    send(Pv::HostMessage::Edit, 1);
    QCOMPARE(Pv::hostItem, 1);
    // No save question: what the dialog changed goes with the drawing.
    Pv::askHostSave = false;
    // Kept to compare addresses only: once the message has run, this document may be gone.
    PvDocument *first = m_window->document();
    // editItemProperties works on the selection, so the item must be selected before the command
    // runs.
    m_window->view()->selectAll();
    QCOMPARE(m_window->view()->selectedItems().size(), 1);

    // Both start as false, so the checks fail as well if the dialog never opened and the function
    // below never ran.
    bool documentKept = false;
    bool windowKept = false;
    // Each command's dialog by its object name.
    const QHash<QString, QString> dialogOf = {
        {"layerAdd", "PvLayerPropertiesDialog"}, {"layerInsert", "PvLayerPropertiesDialog"},
        {"layerProperties", "PvLayerPropertiesDialog"}, {"pageAdd", "PvPagePropertiesDialog"},
        {"pageProperties", "PvPagePropertiesDialog"}, {"editItemProperties", "PvItemPropertiesDialog"},
        {"layersOrder", "PvLayersOrderDialog"}, {"pagesOrder", "PvPagesOrderDialog"}};
    QVERIFY2(dialogOf.contains(command), qPrintable(command));
    PvTest::DialogAnswers dialogs;
    // The function runs while the dialog is open, so a message sent in it arrives in the middle of
    // the command. Its return value closes the dialog with OK or Cancel.
    dialogs.answer(dialogOf.value(command), [&](QDialog *) {
        if (message == QLatin1String("close()")) {
            m_window->close();
        } else if (message == QLatin1String("Edit twice")) {
            send(Pv::HostMessage::Edit, 2);
            send(Pv::HostMessage::Edit, 3);
        } else if (message == QLatin1String("Close")) {
            // Close has to name the open item, 1, to have an effect; the other messages are sent
            // with 2.
            send(Pv::HostMessage::Close, 1);
        } else {
            send(message == QLatin1String("Edit") ? Pv::HostMessage::Edit
                 : message == QLatin1String("UpdateServer") ? Pv::HostMessage::UpdateServer
                                                           : Pv::HostMessage::CloseServer,
                 2);
        }
        // Nothing is taken from under the dialog while it is open.
        documentKept = m_window->document() == first;
        windowKept = m_window->isVisible();
        return ok;
    });
    // The window lives in this thread, so the slot is called directly and returns only after its
    // dialog has closed.
    QVERIFY(QMetaObject::invokeMethod(m_window, qPrintable(command)));
    QCOMPARE(dialogs.titles.size(), 1);
    QVERIFY(documentKept);
    QVERIFY(windowKept);
    // Once the dialog has closed, the message runs.
    if (message.startsWith(QLatin1String("Edit")) || message == QLatin1String("UpdateServer")) {
        // UpdateServer opens item 2 just as Edit does. After two Edits, for 2 and then 3, item 3
        // must remain.
        const int expected = message == QLatin1String("Edit twice") ? 3 : 2;
        // The delayed message needs the event loop, hence the repeated check here and for the
        // closed window below.
        QTRY_COMPARE(Pv::hostItem, expected);
        QVERIFY(m_window->currentPage());
    } else {
        QTRY_VERIFY(!m_window->isVisible());
    }
    QVERIFY(m_answers->allTaken());
}

void TestHostLink::messagesThroughTheSocket()
{
    // Hides the function of the same name and only sends: the second half of this test expects no
    // answer, so waiting for one would be wrong.
    auto ask = [](QLocalSocket &socket, Pv::HostMessage message, qint32 lParam) {
        uchar frame[12];
        qToLittleEndian<quint32>(Pv::hostMessageId(message), frame);
        qToLittleEndian<qint32>(0, frame + 4);
        qToLittleEndian<qint32>(lParam, frame + 8);
        socket.write(reinterpret_cast<const char *>(frame), 12);
    };
    QLocalSocket socket;
    socket.connectToServer(PvHostServer::serverName(m_pid));
    QVERIFY(socket.waitForConnected(5000));
    ask(socket, Pv::HostMessage::TestServer, m_pid);
    // The server runs in this same thread; the repeated check keeps the event loop going so that
    // it can read the question and answer.
    QTRY_VERIFY(socket.bytesAvailable() >= 8);
    const QByteArray answer = socket.read(8);
    // First whether the message was handled, then its result: 1 and 1 for the matching process id.
    QCOMPARE(qFromLittleEndian<qint32>(answer.constData()), 1);
    QCOMPARE(qFromLittleEndian<qint32>(answer.constData() + 4), 1);

    // Linked to another host, this process is a peer that is shut out unanswered.
    PvTest::closeMainWindow(m_window);
    // Set while no window exists, because the server takes its name and its expected peer from the
    // link when the window starts.
    Pv::hostProcessId = m_pid + 1;
    QVERIFY(PvTest::startMainWindow(m_window));
    QLocalSocket foreign;
    foreign.connectToServer(PvHostServer::serverName(m_pid + 1));
    QVERIFY(foreign.waitForConnected(5000));
    ask(foreign, Pv::HostMessage::TestServer, m_pid + 1);
    QTRY_COMPARE(foreign.state(), QLocalSocket::UnconnectedState);
    // The connection itself succeeds; the server then drops it without sending a byte, although
    // the message carried the matching number.
    QCOMPARE(foreign.bytesAvailable(), 0);
}

// A listener that holds the channel's name first was replaced, and the editor ran as if linked.
void TestHostLink::takenChannelEndsTheLink()
{
    // The window from init holds the channel's name, so it has to go before another listener can
    // take it.
    PvTest::closeMainWindow(m_window);
    m_double.takeCalls();
    const QString name = PvHostServer::serverName(m_pid);
    // The name lies in a folder of this user alone.
    QVERIFY(!name.isEmpty());
    // Keeps only the rights of group and others, which must be none: a folder with mode 0700
    // passes, one with 0750 does not.
    QCOMPARE(QFileInfo(QFileInfo(name).path()).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup
                 | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    QLocalServer other;
    QVERIFY(other.listen(name));
    // Closing the first window has reset this to 0, so the link is asked for anew.
    Pv::hostProcessId = m_pid;
    // The old answers let go of the boxes before the new ones take them.
    m_answers.reset();
    m_answers.reset(new PvTest::Answers);
    m_answers->box(QMessageBox::Ok);
    // PV_SCREENSHOT_DIR keeps a picture of the message for looking at by eye.
    const QString shots = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        m_answers->whenBox = [shots](KvMessageBox &box) {
            box.show();
            (void)QTest::qWaitForWindowExposed(&box); // a picture only
            box.grab().save(shots + QStringLiteral("/hostlink-failed.png"));
            box.hide();
        };
    QVERIFY(PvTest::startMainWindow(m_window));
    QVERIFY(m_answers->allTaken());
    // value(0) gives a default entry if no box came, so the comparison fails without reading past
    // the list.
    QCOMPARE(m_answers->boxes.value(0).icon, QMessageBox::Information);
    QVERIFY(m_answers->boxes.value(0).text.startsWith(QStringLiteral("Die Verbindung zu Trevanta")));
    // The server was started with the library first and is cleared again once the channel proves
    // to be taken.
    QCOMPARE(m_double.calls(), QStringList({QStringLiteral("qmrInitServer(%1)").arg(m_pid),
                                            QStringLiteral("qmrClearServer(%1)").arg(m_pid)}));
    QCOMPARE(Pv::hostProcessId, 0);
    // Starts as true, so the false below must come from the window.
    bool handled = true;
    send(Pv::HostMessage::TestServer, m_pid, &handled);
    QVERIFY(!handled);
    // The other listener keeps its name.
    QLocalSocket socket;
    socket.connectToServer(name);
    QVERIFY(socket.waitForConnected(5000));
    // The connection arrives at the other listener, which proves that starting the window did not
    // take the name over.
    QVERIFY(other.waitForNewConnection(5000));
    // Closed unlinked, the window releases nothing more.
    QVERIFY(m_window->close());
    QVERIFY(m_double.calls().isEmpty());
}

// Runs the real program as a separate process and judges a screenshot of it, so the command line,
// socket, library and drawing are tested together.
void TestHostLink::programShowsTheItemOverItsPicture()
{
    // This process is the host here; its own window must not hold the host's socket.
    PvTest::closeMainWindow(m_window);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(placeProgram(folder.path()));

    // A green tank in the middle of a blue worksheet picture of 400 × 300 host pixels.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    QVERIFY(picture.save(folder.filePath(QStringLiteral("hintergrund.png"))));
    PvDocument drawing;
    auto *tank = new PvItemRoundRect(QPointF(200, 150), 10);
    tank->setBrush(PvBrush(QColor(0, 200, 0)));
    // The page takes the picture's size in scene units: 400 / 0.8 = 500 by 300 / 0.8 = 375. An
    // item of 200 × 150 placed here leaves 150 on the right and 115 below.
    tank->setPos(150, 110);
    double z = 0.0;
    QVERIFY(drawing.pageAt(0)->addItem(tank, nullptr, z, nullptr));
    const QByteArray data = savedBytes(drawing);
    QVERIFY(!data.isEmpty());
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("item.plv")), data));

    const QString shot = folder.filePath(QStringLiteral("shown.png"));
    // The other process has its own copy of the library, which m_double cannot reach; the item,
    // its name, its picture and the place for the screenshot go there through the environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PV_HOSTDOUBLE_ITEM"), folder.filePath(QStringLiteral("item.plv")));
    environment.insert(QStringLiteral("PV_HOSTDOUBLE_NAME"), QStringLiteral("Behälter B1"));
    environment.insert(QStringLiteral("PV_HOSTDOUBLE_BACKGROUND"), folder.filePath(QStringLiteral("hintergrund.png")));
    environment.insert(QStringLiteral("PV_HOSTDOUBLE_GRAB"), shot);
    // These folders keep the program away from the settings and data of the user who runs the
    // test.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // The program accepts messages only from the process named here, which is this one.
    program.start(folder.filePath(QStringLiteral("plenvo")), {QStringLiteral("/PROCESSID=%1").arg(m_pid)});
    QVERIFY(program.waitForStarted(10000));
    // A failed check returns from the test at once; the guard then ends the program. It is
    // declared after the process, so it runs before that object is destroyed.
    auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    });

    QLocalSocket socket;
    // The program needs time until it listens, so connecting is tried again for up to 30 seconds.
    QVERIFY(QTest::qWaitFor([&] {
        socket.connectToServer(PvHostServer::serverName(m_pid));
        return socket.waitForConnected(200);
    }, 30000));
    QCOMPARE(ask(socket, Pv::HostMessage::TestServer, m_pid), qMakePair(1, 1));
    QCOMPARE(ask(socket, Pv::HostMessage::Edit, 11), qMakePair(1, 0));
    QCOMPARE(ask(socket, Pv::HostMessage::QueryModified, 11), qMakePair(1, 0));
    // The library grabs the window when it is asked to free this.
    QTest::qWait(300);
    QCOMPARE(ask(socket, Pv::HostMessage::FreeServerData, 0, 0x67726162), qMakePair(1, 0));
    const QImage shown(shot);
    QVERIFY(!shown.isNull());
    const QString keep = qEnvironmentVariable("PV_HOSTLINK_SCREENSHOT");
    if (!keep.isEmpty()) {
        // Removed first because QFile::copy does not replace an existing file.
        QFile::remove(keep);
        QFile::copy(shot, keep);
    }
    QCOMPARE(ask(socket, Pv::HostMessage::CloseServer, 0), qMakePair(1, 0));
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);

    // The tank shows, and all around it the picture behind the page.
    QRect green;
    int blue = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            // The brush colour (0, 200, 0) passes with room for smoothed edges. The blue test
            // wants a clear lead over red and green, so white and grey parts of the window do not
            // count.
            if (qGreen(p) > 150 && qRed(p) < 60 && qBlue(p) < 60)
                green |= QRect(x, y, 1, 1);
            else if (qBlue(p) - qRed(p) > 80 && qBlue(p) - qGreen(p) > 80)
                ++blue;
        }
    }
    QVERIFY2(green.width() > 50 && green.height() > 30,
             qPrintable(QStringLiteral("%1 x %2").arg(green.width()).arg(green.height())));
    // The item is 200 × 150 scene units: its shape on screen keeps that aspect.
    QVERIFY(qAbs(double(green.width()) / green.height() - 4.0 / 3.0) < 0.1);
    // On a fully visible page the picture around the item covers 500 × 375 - 200 × 150 = 157500
    // square units against 30000 for the item, well above twice as much.
    QVERIFY(blue > 2 * green.width() * green.height());
    const QRgb middle = shown.pixel(green.center());
    QVERIFY(qGreen(middle) > 150 && qBlue(middle) < 60);
    // Points 20 pixels outside each corner of the item: blue there shows that the picture
    // surrounds it and that the page does not cover it.
    for (const QPoint &around : {green.topLeft() - QPoint(20, 20), green.bottomRight() + QPoint(20, 20),
                                 QPoint(green.left() - 20, green.bottom() + 20),
                                 QPoint(green.right() + 20, green.top() - 20)}) {
        const QRgb p = shown.pixel(around);
        QVERIFY2(qBlue(p) - qRed(p) > 80, qPrintable(QColor(p).name()));
    }
}

PV_TEST_MAIN(TestHostLink)
#include "tst_hostlink.moc"
