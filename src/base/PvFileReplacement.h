#pragma once

#include <QString>

// A file written under a temporary name beside its target and renamed over the target only when
// it is complete, so that a write that fails half way (a full disk, a limit on file sizes) leaves
// the file it was to replace as it was. The temporary file takes the target's permissions, or
// those a new file gets, and is removed unless it was committed.
//
// A target that exists and is no regular file (a device, a pipe) has nothing to keep: it is
// written directly, and commit only reports success.
class PvFileReplacement
{
public:
    // A symbolic link is followed: the file it points to is replaced, the link stays.
    explicit PvFileReplacement(const QString &target);
    ~PvFileReplacement();
    PvFileReplacement(const PvFileReplacement &) = delete;
    PvFileReplacement &operator=(const PvFileReplacement &) = delete;

    // Creates the empty temporary file. False with errorString when the target is a folder or
    // a file that may not be written, or when the folder takes no new file.
    bool create();
    // The name to write to, once create succeeded.
    QString temporaryName() const { return m_temporary; }
    QString targetName() const { return m_target; }
    // Renames the written temporary file over the target; false with errorString when that
    // failed, the temporary file is then removed.
    bool commit();
    // Removes the temporary file; the target stays untouched.
    void discard();
    QString errorString() const { return m_error; }

private:
    QString m_target;
    QString m_temporary;
    QString m_error;
    bool m_direct = false;
    bool m_pending = false;
};
