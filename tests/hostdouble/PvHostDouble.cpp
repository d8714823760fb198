// A stand-in for the host product's client/server library: the thirteen entry points over an
// item drawing, a background path and an answer to hand-backs that the tests set, and a log of
// the calls made.
//
// A test in the same process sets the item through the controls at the end. A program started by
// a test takes it from the environment instead: PV_HOSTDOUBLE_ITEM (a file with the item's
// bytes), PV_HOSTDOUBLE_NAME and PV_HOSTDOUBLE_BACKGROUND; with PV_HOSTDOUBLE_GRAB set, the host
// message FreeServerData with wParam grabWindowRequest saves a picture of the main window there.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstring>

#define PV_DOUBLE extern "C" __attribute__((visibility("default")))

namespace {

QByteArray itemData;
QByteArray itemName = "Zeichnung 1";
QByteArray backgroundPath;
QByteArray handedBack;
int acceptHandBack = 1;
// The size the first qmrGetData call claims in place of the size of the item's data.
bool sizeClaimed = false;
int claimedSize = 0;
QStringList calls;
bool itemSet = false;

constexpr long grabWindowRequest = 0x67726162;

void takeItemFromEnvironment()
{
    if (itemSet)
        return;
    itemSet = true;
    const QByteArray file = qgetenv("PV_HOSTDOUBLE_ITEM");
    if (!file.isEmpty()) {
        QFile data(QString::fromLocal8Bit(file));
        if (data.open(QIODevice::ReadOnly))
            itemData = data.readAll();
    }
    if (qEnvironmentVariableIsSet("PV_HOSTDOUBLE_NAME"))
        itemName = qgetenv("PV_HOSTDOUBLE_NAME");
    backgroundPath = qgetenv("PV_HOSTDOUBLE_BACKGROUND");
}

void grabMainWindow()
{
    const QString path = qEnvironmentVariable("PV_HOSTDOUBLE_GRAB");
    if (path.isEmpty() || !qApp)
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && window->inherits("QMainWindow")) {
            window->grab().save(path);
            return;
        }
    }
}

void log(const char *name, long value)
{
    calls.append(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(value));
}

int copyText(const QByteArray &text, char *buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const int length = qMin(text.size(), size - 1);
    std::memcpy(buffer, text.constData(), size_t(length));
    buffer[length] = '\0';
    return length;
}

} // namespace

PV_DOUBLE int qmrSetData(int item, const char *data, int size)
{
    log("qmrSetData", item);
    handedBack = QByteArray(data, size);
    return acceptHandBack;
}

PV_DOUBLE int qmrGetData(int item, char *buffer)
{
    takeItemFromEnvironment();
    log(buffer ? "qmrGetData" : "qmrGetSize", item);
    if (buffer)
        std::memcpy(buffer, itemData.constData(), size_t(itemData.size()));
    return !buffer && sizeClaimed ? claimedSize : itemData.size();
}

PV_DOUBLE int qmrGetItemName(int item, char *buffer, int size)
{
    takeItemFromEnvironment();
    log("qmrGetItemName", item);
    return copyText(itemName, buffer, size);
}

PV_DOUBLE int qmrGetClientName(int, char *, int)
{
    return 0;
}

PV_DOUBLE int qmrGetItemBkPath(int item, char *buffer, int size)
{
    takeItemFromEnvironment();
    log("qmrGetItemBkPath", item);
    return backgroundPath.isEmpty() ? 0 : copyText(backgroundPath, buffer, size);
}

PV_DOUBLE int qmrConnect(int item)
{
    log("qmrConnect", item);
    return 1;
}

PV_DOUBLE int qmrDisconnect(int item)
{
    log("qmrDisconnect", item);
    return 1;
}

PV_DOUBLE int qmrFreeServerData(long data)
{
    log("qmrFreeServerData", data);
    if (data == grabWindowRequest)
        grabMainWindow();
    return 1;
}

PV_DOUBLE int qmrInitServer(int processId)
{
    log("qmrInitServer", processId);
    return 1;
}

PV_DOUBLE int qmrClearServer(int processId)
{
    log("qmrClearServer", processId);
    return 1;
}

PV_DOUBLE int qmrTestClient(int)
{
    return 0;
}

PV_DOUBLE int qmrGetLastError()
{
    return 0;
}

PV_DOUBLE int qmrQueryHandles(int *, int)
{
    return 0;
}

// The controls of the tests.
PV_DOUBLE void pvDoubleSetItem(const char *data, int size, const char *name, const char *background)
{
    itemSet = true;
    itemData = QByteArray(data, size);
    itemName = name;
    backgroundPath = background;
    sizeClaimed = false;
}

// The size the host claims for the item, whatever its data holds.
PV_DOUBLE void pvDoubleClaimSize(int size)
{
    sizeClaimed = true;
    claimedSize = size;
}

PV_DOUBLE void pvDoubleSetAccept(int accept)
{
    acceptHandBack = accept;
}

PV_DOUBLE const char *pvDoubleHandedBack(int *size)
{
    *size = handedBack.size();
    return handedBack.constData();
}

// The calls since the last look, one per line.
PV_DOUBLE const char *pvDoubleTakeCalls()
{
    static QByteArray text;
    text = calls.join(QLatin1Char('\n')).toLatin1();
    calls.clear();
    return text.constData();
}
