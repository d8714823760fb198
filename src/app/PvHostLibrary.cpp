/*
 * Loads the host library and publishes its table of functions only when it is complete. The
 * entries are gathered in a local table and copied to the shared one at the end, so hostLibrary
 * returns null until then. A failed attempt leaves the shared state untouched, and a later call
 * tries again.
 */
#include "PvHostLibrary.h"

#include <QCoreApplication>
#include <QLibrary>

#include <type_traits>

namespace {

Pv::HostLibrary loaded;
bool isLoaded = false;

} // namespace

unsigned Pv::hostMessageId(HostMessage message)
{
    // Close, at place 1, gives 0xC001 and UpdateServer, at place 10, gives 0xC00A; reordering the
    // enum would change the ids.
    return 0xC000u + unsigned(message);
}

bool Pv::loadHostLibrary()
{
    if (isLoaded)
        return true;
    // From the program's own folder only: a bare name would let the search path choose.
    auto *library = new QLibrary(QCoreApplication::applicationDirPath() + QStringLiteral("/libQmrClSv.so"));
    if (!library->load()) {
        delete library;
        return false;
    }
    HostLibrary entries;
    bool complete = true;
    auto resolve = [&](auto &slot, const char *name) {
        // decltype(slot) is a reference type, so the reference is stripped to get the function
        // pointer type for the cast.
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(library->resolve(name));
        complete = complete && slot;
    };
    resolve(entries.setData, "qmrSetData");
    resolve(entries.getData, "qmrGetData");
    resolve(entries.getItemName, "qmrGetItemName");
    resolve(entries.getClientName, "qmrGetClientName");
    resolve(entries.getItemBkPath, "qmrGetItemBkPath");
    resolve(entries.connect, "qmrConnect");
    resolve(entries.disconnect, "qmrDisconnect");
    resolve(entries.freeServerData, "qmrFreeServerData");
    resolve(entries.initServer, "qmrInitServer");
    resolve(entries.clearServer, "qmrClearServer");
    resolve(entries.testClient, "qmrTestClient");
    resolve(entries.getLastError, "qmrGetLastError");
    resolve(entries.queryHandles, "qmrQueryHandles");
    if (!complete) {
        // Addresses already resolved become invalid here, but they exist only in the local table.
        library->unload();
        delete library;
        return false;
    }
    // The library stays loaded for the life of the process.
    loaded = entries;
    isLoaded = true;
    return true;
}

const Pv::HostLibrary *Pv::hostLibrary()
{
    return isLoaded ? &loaded : nullptr;
}
