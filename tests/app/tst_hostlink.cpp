#include "PvTest.h"

#include "PvAnswers.h"
#include "PvApplication.h"
#include "PvDocument.h"
#include "PvHostLibrary.h"
#include "PvHostServer.h"
#include "PvMainWindow.h"
#include "PvPage.h"
#include "PvProcessValues.h"
#include "PvStartedMainWindow.h"
#include "PvTemporarySettings.h"

#include <QLibrary>
#include <QLocalSocket>
#include <QtEndian>

#include <memory>

namespace {

// The controls of the stand-in library, which the program loaded from the same place.
struct Double
{
    void (*setItem)(const char *, int, const char *, const char *) = nullptr;
    void (*setAccept)(int) = nullptr;
    const char *(*handedBack)(int *) = nullptr;
    const char *(*takeCalls)() = nullptr;

    bool load()
    {
        QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libQmrClSv.so"));
        setItem = reinterpret_cast<decltype(setItem)>(library.resolve("pvDoubleSetItem"));
        setAccept = reinterpret_cast<decltype(setAccept)>(library.resolve("pvDoubleSetAccept"));
        handedBack = reinterpret_cast<decltype(handedBack)>(library.resolve("pvDoubleHandedBack"));
        takeCalls = reinterpret_cast<decltype(takeCalls)>(library.resolve("pvDoubleTakeCalls"));
        return setItem && setAccept && handedBack && takeCalls;
    }
    QStringList calls() const { return QString::fromLatin1(takeCalls()).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QByteArray back() const
    {
        int size = 0;
        const char *data = handedBack(&size);
        return QByteArray(data, size);
    }
};

QByteArray drawingBytes(int pages)
{
    PvDocument drawing;
    for (int i = 1; i < pages; ++i)
        drawing.createObject(0);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    return drawing.saveToDevice(&buffer) ? data : QByteArray();
}

} // namespace

class TestHostLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void messageTable();
    void refusedHandBackStaysModified();
    void damagedDrawingGoesBackOnlyWhenAsked();
    void closingReleasesItemAndServer();
    void messagesThroughTheSocket();

private:
    long send(Pv::HostMessage message, long lParam, bool *handled = nullptr, long wParam = 0)
    {
        long result = -1;
        const bool done = m_window->handleHostMessage(Pv::hostMessageId(message), wParam, lParam, &result);
        if (handled)
            *handled = done;
        return result;
    }

    Double m_double;
    std::unique_ptr<PvTest::TemporarySettings> m_settings;
    std::unique_ptr<PvTest::Answers> m_answers;
    PvMainWindow *m_window = nullptr;
    int m_pid = 0;
};

void TestHostLink::initTestCase()
{
    Pv::showSplash = false;
    QVERIFY(Pv::loadHostLibrary());
    QVERIFY(m_double.load());
    m_pid = int(QCoreApplication::applicationPid());
}

void TestHostLink::init()
{
    m_settings.reset(new PvTest::TemporarySettings);
    Pv::hostProcessId = m_pid;
    Pv::hostLinked = true;
    Pv::hostItem = 0;
    Pv::askHostSave = true;
    Pv::hostAutoUpdate = false;
    m_double.setAccept(1);
    m_double.setItem(nullptr, 0, "Zeichnung 1", "");
    m_answers.reset(new PvTest::Answers);
    QVERIFY(PvTest::startMainWindow(m_window));
    QVERIFY(m_double.calls().contains(QStringLiteral("qmrInitServer(%1)").arg(m_pid)));
}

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

void TestHostLink::messageTable()
{
    bool handled = false;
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
    m_double.setItem(drawing.constData(), drawing.size(), "Kessel \xe4", "");
    QCOMPARE(send(Pv::HostMessage::Edit, 7), 0L);
    QCOMPARE(Pv::hostItem, 7);
    QCOMPARE(m_window->document()->count(), 2);
    QCOMPARE(m_window->document()->fileName(), QStringLiteral("Kessel ä"));
    QCOMPARE(m_double.calls(), QStringList({"qmrGetItemName(7)", "qmrGetSize(7)", "qmrGetData(7)", "qmrConnect(7)",
                                            "qmrGetItemBkPath(7)"}));
    QVERIFY(!Pv::hostBackgroundImage);

    QCOMPARE(send(Pv::HostMessage::CanClose, 7), 1L);
    QCOMPARE(send(Pv::HostMessage::QueryModified, 99), 0L);
    m_window->document()->setModified(true);
    QCOMPARE(send(Pv::HostMessage::CanClose, 7), 0L);
    QCOMPARE(send(Pv::HostMessage::CanClose, 8), 0L);
    QCOMPARE(send(Pv::HostMessage::QueryModified, 99), 1L);
    QVERIFY(m_window->fileSave());
    QCOMPARE(m_double.calls(), QStringList({"qmrSetData(7)"}));
    QVERIFY(m_double.back().contains("<page"));
    QCOMPARE(send(Pv::HostMessage::CanClose, 7), 1L);

    // Close for another item changes nothing.
    QCOMPARE(send(Pv::HostMessage::Close, 8), 0L);
    QVERIFY(m_window->isVisible());
    QVERIFY(Pv::askHostSave);

    send(Pv::HostMessage::FreeServerData, 0, &handled, 5);
    QVERIFY(handled);
    QCOMPARE(m_double.calls(), QStringList({"qmrFreeServerData(5)"}));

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
    QVERIFY(!m_window->close());
    QVERIFY(m_answers->allTaken());
    m_double.setAccept(1);
}

void TestHostLink::damagedDrawingGoesBackOnlyWhenAsked()
{
    QByteArray drawing = drawingBytes(1);
    drawing.chop(drawing.size() / 2);
    m_double.setItem(drawing.constData(), drawing.size(), "Kaputt", "");
    m_answers->box(QMessageBox::Ok);
    send(Pv::HostMessage::Edit, 4);
    QCOMPARE(m_answers->boxes.size(), 1);
    QCOMPARE(m_answers->boxes.first().icon, QMessageBox::Critical);
    QVERIFY(m_window->document()->count() >= 1);
    m_double.calls();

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

void TestHostLink::messagesThroughTheSocket()
{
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
    QTRY_VERIFY(socket.bytesAvailable() >= 8);
    const QByteArray answer = socket.read(8);
    QCOMPARE(qFromLittleEndian<qint32>(answer.constData()), 1);
    QCOMPARE(qFromLittleEndian<qint32>(answer.constData() + 4), 1);

    // Linked to another host, this process is a peer that is shut out unanswered.
    PvTest::closeMainWindow(m_window);
    Pv::hostProcessId = m_pid + 1;
    QVERIFY(PvTest::startMainWindow(m_window));
    QLocalSocket foreign;
    foreign.connectToServer(PvHostServer::serverName(m_pid + 1));
    QVERIFY(foreign.waitForConnected(5000));
    ask(foreign, Pv::HostMessage::TestServer, m_pid + 1);
    QTRY_COMPARE(foreign.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(foreign.bytesAvailable(), 0);
}

PV_TEST_MAIN(TestHostLink)
#include "tst_hostlink.moc"
