/*
 * Uses Linux Landlock to take file rights away from the calling thread. forbid() builds a ruleset
 * without any exceptions and applies it, and the two forbid functions differ only in the right
 * they name. Where the system call number is not defined at build time, the functions just return
 * false.
 */
#include "PvFileSandbox.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#if defined(Q_OS_LINUX) && defined(SYS_landlock_create_ruleset)

namespace {

// A ruleset that handles the given accesses and grants them nowhere.
bool forbid(quint64 accesses)
{
    landlock_ruleset_attr attr{};
    attr.handled_access_fs = accesses;
    const int ruleset = int(syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0));
    if (ruleset < 0)
        return false;
    // The kernel lets an unprivileged thread restrict itself only once no_new_privs is set, so the
    // prctl must come first.
    const bool ok = prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    close(ruleset);
    return ok;
}

} // namespace

namespace PvTest {

bool fileSandboxAvailable()
{
    return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) >= 1;
}

bool forbidFileWrites()
{
    return forbid(LANDLOCK_ACCESS_FS_WRITE_FILE);
}

bool forbidFileRemoval()
{
    return forbid(LANDLOCK_ACCESS_FS_REMOVE_FILE);
}

} // namespace PvTest

#else

namespace PvTest {

bool fileSandboxAvailable() { return false; }
bool forbidFileWrites() { return false; }
bool forbidFileRemoval() { return false; }

} // namespace PvTest

#endif
