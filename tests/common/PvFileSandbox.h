#pragma once

// Failures of file access that bind every user, root included, for the tests that need a file
// that cannot be written or removed: file permissions do not stop root, under which CI runs.
// On Linux the kernel's Landlock sandbox does. A restriction holds for the calling thread and
// everything it starts, for good, so the tests apply it in a child process.
namespace PvTest {

// Whether this system can forbid file access to a process whatever its user.
bool fileSandboxAvailable();
// From now on no file can be opened for writing.
bool forbidFileWrites();
// From now on no file can be removed or renamed away.
bool forbidFileRemoval();

} // namespace PvTest
