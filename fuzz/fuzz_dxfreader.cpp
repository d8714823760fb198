// Feeds arbitrary bytes to the DXF reader through a file in memory, with a receiver that writes
// down every call. A damaged or hostile file must be read to its end with error lines and
// whatever was recognised; never a crash, a hang, an access outside a buffer, or more calls than
// the file's groups and the reader's allowance for zero-filled elements explain.
#include "DxfEngine.h"
#include "PvDxfRecorder.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

int memoryFile = -1;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    memoryFile = ::memfd_create("fuzz_dxfreader", 0);
    check(memoryFile >= 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(::ftruncate(memoryFile, 0) == 0);
    check(::lseek(memoryFile, 0, SEEK_SET) == 0);
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(memoryFile, data + written, size - written);
        check(n > 0);
        written += size_t(n);
    }
    check(::lseek(memoryFile, 0, SEEK_SET) == 0);

    DxfEngine engine;
    PvDxfRecorder recorder;
    check(engine.readFile(memoryFile, &recorder));
    check(recorder.calls.size() <= 3 * recorder.groups.size() + DxfEngine::ZeroFillAllowance);
    check(engine.version() >= 0 && engine.version() <= 3);
    return 0;
}
