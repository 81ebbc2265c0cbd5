/*
 * Keeps recovery copies of unsaved maps: finds the folder, checks it, claims copies and writes
 * them. Each copy has a ".lock" file beside it, and a claim holds an exclusive flock on that file,
 * so ClaimLeftCopies can take only copies whose editor has ended. RecoveryFolderProblem is checked
 * before any claim is made. RecoveryWriter queues writes and removals under one mutex, and its
 * worker thread carries them out in order through a SafeFileWriter and counts the results. Wait
 * blocks until the queue is empty and the worker is idle.
 */
#include "formats/recovery_store.h"

#include "formats/user_folders.h"
#include "model/translatable_text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Opens a lock file, never through a link, and takes its lock without
// waiting; -1 when another process holds it.
int LockFile(const std::string& path, bool create)
{
    // O_NOFOLLOW makes the open fail where the path is a link, and LOCK_NB makes a lock held
    // elsewhere fail at once instead of blocking.
    const int fd = open(
        path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string LockPathOf(const std::string& copyPath)
{
    // Callers pass a path ending in RecoveryExtension, whose ending is swapped;
    // "dir/5-42-0.tssrecovery" gives "dir/5-42-0.lock".
    return copyPath.substr(0, copyPath.size() - std::string(RecoveryExtension).size()) + ".lock";
}

} // namespace

std::string RecoveryFolder(const std::string& program)
{
    const std::string state = UserStateFolder(program);
    // An empty state folder stays empty, so callers can tell that no folder could be named.
    return state.empty() ? state : state + "/recovery";
}

std::string RecoveryFolderProblem(const std::string& folder, uid_t user)
{
    struct stat info;
    // lstat examines a link itself rather than its target. A missing folder is no problem, because
    // ClaimNewCopy creates it.
    if (lstat(folder.c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
    if (S_ISLNK(info.st_mode))
        return N_("is a symbolic link");
    if (!S_ISDIR(info.st_mode))
        return N_("is not a folder");
    if (info.st_uid != user)
        return N_("belongs to another user");
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return N_("can be written by other users");
    return std::string();
}

RecoveryClaim::RecoveryClaim(std::string copyPath, int lockFd)
    : copyPath(std::move(copyPath)), lockFd(lockFd)
{}

RecoveryClaim::RecoveryClaim(RecoveryClaim&& other) noexcept
    : copyPath(std::move(other.copyPath)), lockFd(other.lockFd)
{
    // The moved-from claim gives up the descriptor, so only one destructor closes it.
    other.lockFd = -1;
}

RecoveryClaim& RecoveryClaim::operator=(RecoveryClaim&& other) noexcept
{
    if (this != &other) {
        Release();
        copyPath = std::move(other.copyPath);
        lockFd = other.lockFd;
        other.lockFd = -1;
    }
    return *this;
}

RecoveryClaim::~RecoveryClaim()
{
    Release();
}

std::string RecoveryClaim::GetLockPath() const
{
    return copyPath.empty() ? std::string() : LockPathOf(copyPath);
}

void RecoveryClaim::Discard()
{
    if (lockFd < 0)
        return;
    // The copy goes first, while the lock is still held, so no ClaimLeftCopies lists it and
    // recreates its lock file in between.
    std::remove(copyPath.c_str());
    std::remove(GetLockPath().c_str());
    Release();
}

std::string RecoveryClaim::SetAside()
{
    if (lockFd < 0)
        return std::string();
    // Never over an older copy set aside under the same name.
    std::string aside;
    // Tries "x.tssrecovery.unreadable", then "-1" up to "-99" with RENAME_NOREPLACE; EEXIST moves
    // to the next name, and any other error stops.
    for (int attempt = 0; attempt < 100 && aside.empty(); ++attempt) {
        const std::string name =
            copyPath + SetAsideName + (attempt ? "-" + std::to_string(attempt) : "");
        if (renameat2(AT_FDCWD, copyPath.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
            aside = name;
        else if (errno != EEXIST)
            break;
    }
    // On failure the lock file and the lock stay, so the copy remains claimed.
    if (aside.empty())
        return aside;
    std::remove(GetLockPath().c_str());
    Release();
    return aside;
}

void RecoveryClaim::Release()
{
    if (lockFd >= 0)
        close(lockFd);
    // Reset after closing, so a destructor run after Discard or SetAside closes nothing twice.
    lockFd = -1;
}

RecoveryClaim ClaimNewCopy(const std::string& folder)
{
    // The folder is made private first, then checked; a failing check gives an empty claim.
    if (folder.empty() || !MakePrivateFolders(folder) || !RecoveryFolderProblem(folder).empty())
        return RecoveryClaim();
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The stem is milliseconds, pid and attempt, as "folder/5000-42-0". O_EXCL fails on an
        // existing name, and the next attempt then tries another.
        const std::string stem = folder + "/" + std::to_string(now) + "-" +
                                 std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int fd = open((stem + ".lock").c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            continue;
        }
        // Only the lock file exists yet; the copy path is for the writer to fill.
        return RecoveryClaim(stem + RecoveryExtension, fd);
    }
    return RecoveryClaim();
}

std::vector<RecoveryClaim> ClaimLeftCopies(const std::string& folder)
{
    std::vector<std::string> names;
    if (!RecoveryFolderProblem(folder).empty())
        return {};
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // Lock files and set-aside ".unreadable" copies do not match the ending and are
            // skipped.
            if (EndsWith(name, RecoveryExtension))
                names.push_back(name);
        }
        closedir(dir);
    }
    // The names start with the time the editor took them.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // strtoll reads the leading millisecond count, so "900-1-0" sorts before "1000-1-0",
        // although string order puts it after. Equal counts fall back to the whole name.
        return std::strtoll(a.c_str(), nullptr, 10) < std::strtoll(b.c_str(), nullptr, 10) ||
               (std::strtoll(a.c_str(), nullptr, 10) == std::strtoll(b.c_str(), nullptr, 10) &&
                a < b);
    });
    std::vector<RecoveryClaim> claims;
    for (const std::string& name : names) {
        const std::string copyPath = folder + "/" + name;
        // A copy without a lock file gets one. A lock that cannot be taken means a running editor
        // owns the copy.
        const int fd = LockFile(LockPathOf(copyPath), true);
        if (fd >= 0)
            claims.emplace_back(copyPath, fd);
    }
    return claims;
}

RecoveryWriter::RecoveryWriter(std::unique_ptr<SafeFileWriter> writer)
    : writer(writer ? std::move(writer) : std::make_unique<SafeFileWriter>(0600)),
      worker([this] { Run(); })
{}

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Setting stopping under the mutex keeps the worker from missing the wakeup between its
        // check and its wait.
        stopping = true;
    }
    changed.notify_all();
    // Run returns only on an empty queue, so queued jobs finish before the join.
    worker.join();
}

void RecoveryWriter::Write(const std::string& path, RecoveryCopy copy)
{
    Add(Job{path, std::make_unique<RecoveryCopy>(std::move(copy))});
}

void RecoveryWriter::Remove(const std::string& path)
{
    Add(Job{path, nullptr});
}

void RecoveryWriter::Add(Job job)
{
    // Declared before the lock, so it is destroyed after the lock is released, and freeing a large
    // map never holds the mutex.
    std::unique_ptr<RecoveryCopy> dropped; // freed outside the lock
    {
        std::lock_guard<std::mutex> lock(mutex);
        // An earlier job for the same path is dropped and the new one goes last. Write(a),
        // Write(b), Remove(a) leaves Write(b), Remove(a).
        for (auto it = jobs.begin(); it != jobs.end();) {
            if (it->path == job.path) {
                dropped = std::move(it->copy);
                it = jobs.erase(it);
            } else {
                ++it;
            }
        }
        jobs.push_back(std::move(job));
    }
    changed.notify_all();
}

void RecoveryWriter::Wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    // busy covers a job already taken off the queue but not yet finished; without it Wait could
    // return mid-write.
    changed.wait(lock, [this] { return jobs.empty() && !busy; });
}

int RecoveryWriter::GetWritten() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return written;
}

int RecoveryWriter::GetFailed() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return failed;
}

void RecoveryWriter::Run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !jobs.empty(); });
        // The queue is empty here only when stopping.
        if (jobs.empty())
            return; // stopping, and nothing left to do
        Job job = std::move(jobs.front());
        jobs.pop_front();
        busy = true;
        // Encoding and disk work run unlocked, so Add, Wait and the getters do not block on them.
        lock.unlock();
        const bool isWrite = job.copy != nullptr;
        bool ok = true;
        if (isWrite)
            ok = writer->Write(job.path, EncodeRecovery(*job.copy)) ==
                 SafeFileWriter::Result::Written;
        else
            std::remove(job.path.c_str());
        job.copy.reset(); // the snapshot lets go of its cells while unlocked
        lock.lock();
        busy = false;
        // Removals are not counted, and a failed removal goes unnoticed.
        if (isWrite)
            ++(ok ? written : failed);
        changed.notify_all();
    }
}
