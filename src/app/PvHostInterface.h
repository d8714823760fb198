#pragma once

// The entry points of the host product's client/server library as this program calls them.
// Handles and sizes are 32-bit ints; texts are 8-bit and zero-terminated.
extern "C" {
typedef int (*PvQmrSetData)(int item, const char *data, int size);
typedef int (*PvQmrGetData)(int item, char *buffer);
typedef int (*PvQmrGetItemName)(int item, char *buffer, int size);
typedef int (*PvQmrGetClientName)(int item, char *buffer, int size);
typedef int (*PvQmrGetItemBkPath)(int item, char *buffer, int size);
typedef int (*PvQmrConnect)(int item);
typedef int (*PvQmrDisconnect)(int item);
typedef int (*PvQmrFreeServerData)(long data);
typedef int (*PvQmrInitServer)(int processId);
typedef int (*PvQmrClearServer)(int processId);
typedef int (*PvQmrTestClient)(int item);
typedef int (*PvQmrGetLastError)();
typedef int (*PvQmrQueryHandles)(int *handles, int size);
}
