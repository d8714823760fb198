#pragma once

#include "PvHostInterface.h"

namespace Pv {

// The host product's client/server library, resolved once; all entry points are set while the
// library is loaded.
struct HostLibrary
{
    PvQmrSetData setData = nullptr;
    PvQmrGetData getData = nullptr;
    PvQmrGetItemName getItemName = nullptr;
    PvQmrGetClientName getClientName = nullptr;
    PvQmrGetItemBkPath getItemBkPath = nullptr;
    PvQmrConnect connect = nullptr;
    PvQmrDisconnect disconnect = nullptr;
    PvQmrFreeServerData freeServerData = nullptr;
    PvQmrInitServer initServer = nullptr;
    PvQmrClearServer clearServer = nullptr;
    PvQmrTestClient testClient = nullptr;
    PvQmrGetLastError getLastError = nullptr;
    PvQmrQueryHandles queryHandles = nullptr;
};

// The host's messages, in the order of their ids.
enum class HostMessage {
    Edit,
    Close,
    QueryModified,
    CanClose,
    UpdateClient,
    TestServer,
    CloseServer,
    ShowServer,
    FreeServerData,
    UpdateBk,
    UpdateServer,
    Count
};

// The id of a host message: 0xC000 plus its place, never 0.
unsigned hostMessageId(HostMessage message);

// Loads "libQmrClSv.so" from the program's own folder and resolves its thirteen entry points;
// false when it is missing or incomplete.
bool loadHostLibrary();
// The loaded library, or null.
const HostLibrary *hostLibrary();

} // namespace Pv
