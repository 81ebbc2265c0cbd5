#pragma once

#include "formats/recovery_file.h"
#include "formats/safe_file_writer.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// The folder for recovery copies: $XDG_STATE_HOME/<program>/recovery, or
// ~/.local/state/<program>/recovery where XDG_STATE_HOME is unset or not an
// absolute path. Empty when neither can be named.
std::string RecoveryFolder(const std::string& program);

// Why the recovery folder cannot be trusted with the user's work, in a few
// words ("can be written by other users"); empty when it can, or when it does
// not exist yet (it is then made private to the user). A folder that is a
// link, that belongs to anyone but user, or that group or others may write is
// refused. user is the effective user but for tests.
std::string RecoveryFolderProblem(const std::string& folder, uid_t user = geteuid());

// A recovery copy on disk together with the lock that says whether an editor
// still owns it. Each running editor holds an exclusive lock on the ".lock"
// file beside its copy; the system drops the lock when the editor ends,
// however it ends, so a copy whose lock can be taken was left behind.
class RecoveryClaim
{
public:
    RecoveryClaim() = default;
    RecoveryClaim(std::string copyPath, int lockFd);
    RecoveryClaim(RecoveryClaim&& other) noexcept;
    RecoveryClaim& operator=(RecoveryClaim&& other) noexcept;
    RecoveryClaim(const RecoveryClaim&) = delete;
    RecoveryClaim& operator=(const RecoveryClaim&) = delete;
    // Lets go of the lock and leaves both files.
    ~RecoveryClaim();

    const std::string& GetCopyPath() const { return copyPath; }
    std::string GetLockPath() const;
    // Deletes the copy and its lock file, then lets go of the lock.
    void Discard();
    // For a copy that cannot be read: renames it out of the way (see
    // SetAsideName), keeping its bytes for whoever wants them, deletes its
    // lock file and lets go of the lock. Empty when the rename failed, and
    // then the copy stays where it was.
    std::string SetAside();

private:
    void Release();

    std::string copyPath;
    int lockFd = -1;
};

// Takes a new copy name in the folder (created where missing, private to the
// user) and locks it for this process. An empty claim when that fails or the
// folder cannot be trusted.
RecoveryClaim ClaimNewCopy(const std::string& folder);

// The copies in the folder that no running editor owns, oldest first, each
// locked for this process until its claim is discarded or destroyed. None
// when the folder cannot be trusted.
std::vector<RecoveryClaim> ClaimLeftCopies(const std::string& folder);

// Writes recovery copies and removes them on a worker thread of its own, in
// the order asked, so that the window never waits for an encoder or a disk.
// A write or removal still waiting is dropped when a newer one for the same
// file arrives. Writes go through the safe writer: a copy on disk is always
// whole, and a new one is readable by the user alone.
class RecoveryWriter
{
public:
    explicit RecoveryWriter(std::unique_ptr<SafeFileWriter> writer = nullptr);
    // Finishes what was asked, then stops.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // copy.map is a snapshot: copying a map shares its cells until either side changes them.
    void Write(const std::string& path, RecoveryCopy copy);
    void Remove(const std::string& path);
    // Returns once everything asked so far is done.
    void Wait();
    // Finished writes that succeeded and that failed.
    int GetWritten() const;
    int GetFailed() const;

private:
    struct Job
    {
        std::string path;
        std::unique_ptr<RecoveryCopy> copy; // none: remove
    };
    void Add(Job job);
    void Run();

    std::unique_ptr<SafeFileWriter> writer;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    bool busy = false;
    bool stopping = false;
    int written = 0;
    int failed = 0;
    std::thread worker;
};
