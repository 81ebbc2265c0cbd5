#include "formats/safe_file_writer.h"

#include "formats/user_prompt.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// More links than this in a chain is a loop (the kernel's own limit).
constexpr int MaxLinkDepth = 40;
// Keeps the temporary name within the file system's limit of 255 bytes.
constexpr std::size_t MaxTempBaseLength = 100;

// Why a save failed, where the system gives no reason.
const char* const NotARegularFileReason = "Not a regular file";
const char* const NotMadeReason = "The content could not be made";

// The temporary files of the saves in progress, for the signal handler. A
// slot is Free, being Filled by its save, or Held with a name the handler may
// remove. More saves at once than slots go without this protection.
enum SlotState : int
{
    Free,
    Filled,
    Held
};

// Every member has its initialiser, so that the slots are set up at compile
// time and cost the program's start nothing.
struct TemporarySlot
{
    std::atomic<int> state{Free};
    char name[PATH_MAX] = {};
};

TemporarySlot temporarySlots[8];
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

// The slot now holding name, or nullptr.
TemporarySlot* HoldTemporaryName(const std::string& name)
{
    if (name.size() >= PATH_MAX)
        return nullptr;
    for (TemporarySlot& slot : temporarySlots) {
        int expected = Free;
        if (slot.state.compare_exchange_strong(expected, Filled)) {
            std::memcpy(slot.name, name.c_str(), name.size() + 1);
            slot.state.store(Held);
            return &slot;
        }
    }
    return nullptr;
}

void ReleaseTemporaryName(TemporarySlot* slot)
{
    if (slot)
        slot->state.store(Free);
}

extern "C" void RemoveTemporaryFilesAndDie(int signalNumber)
{
    const int savedErrno = errno;
    for (TemporarySlot& slot : temporarySlots)
        if (slot.state.load() == Held)
            unlink(slot.name);
    // The handler was installed to run once: the signal, raised again, is
    // delivered on return with its default action.
    raise(signalNumber);
    errno = savedErrno;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadLink(const std::string& path, std::string& link)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            link.assign(buffer.data(), static_cast<std::size_t>(n));
            return true;
        }
        if (buffer.size() >= 65536)
            return false;
        buffer.resize(buffer.size() * 2);
    }
}

// Follows symbolic links to the path they finally name, which need not exist
// yet (a dangling link is written through, creating its target).
bool ResolveLinks(std::string path, std::string& resolved)
{
    for (int depth = 0; depth <= MaxLinkDepth; ++depth) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT)
                return false;
            resolved = path;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            resolved = path;
            return true;
        }
        std::string link;
        if (!ReadLink(path, link) || link.empty())
            return false;
        path = link[0] == '/' ? link : FolderOf(path) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// Creates a new file beside target with mode 0666 less the umask, its name
// held for the signal handler from before it exists.
int CreateTemporary(const std::string& target, std::string& tempName, TemporarySlot*& slot)
{
    const std::string base = BaseNameOf(target).substr(0, MaxTempBaseLength);
    const std::string prefix = FolderOf(target) + "/." + base + ".save-";
    const auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        tempName = prefix + std::to_string(getpid()) + "-" + std::to_string(seed + attempt);
        slot = HoldTemporaryName(tempName);
        const int fd = open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        const int openErrno = errno;
        ReleaseTemporaryName(slot);
        slot = nullptr;
        errno = openErrno;
        if (openErrno != EEXIST)
            return -1;
    }
    return -1;
}

// Gives the temporary file the old file's owner (where we may) and mode. The
// owner comes first: changing it clears the set-id bits.
bool KeepPermissions(int fd, const struct stat& old)
{
    const bool otherOwner = old.st_uid != geteuid() || old.st_gid != getegid();
    if (otherOwner && fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Not a failure: another user's file in a folder we may write becomes
        // ours, as replacing it always does.
    }
    return fchmod(fd, old.st_mode & 07777) == 0;
}

void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

} // namespace

// Gathers small pieces into blocks before they reach write(2).
class SafeFileWriter::FileSink : public ByteSink
{
public:
    FileSink(SafeFileWriter& writer, int fd) : writer(writer), fd(fd) { buffer.reserve(Block); }

    bool Put(const void* data, std::size_t size) override
    {
        if (failed)
            return false;
        const char* bytes = static_cast<const char*>(data);
        if (buffer.size() + size > Block && !Flush())
            return false;
        if (size >= Block) {
            failed = !writer.WriteAll(fd, bytes, size);
            return !failed;
        }
        buffer.insert(buffer.end(), bytes, bytes + size);
        return true;
    }

    bool Flush()
    {
        if (!failed && !buffer.empty())
            failed = !writer.WriteAll(fd, buffer.data(), buffer.size());
        buffer.clear();
        return !failed;
    }

private:
    static constexpr std::size_t Block = 64 * 1024;
    SafeFileWriter& writer;
    int fd;
    std::vector<char> buffer;
    bool failed = false;
};

SafeFileWriter::Result SafeFileWriter::Write(const std::string& fileName,
                                             const std::string& content)
{
    return Write(fileName,
                 [&content](ByteSink& sink) { return sink.Put(content.data(), content.size()); });
}

SafeFileWriter::Result SafeFileWriter::Write(const std::string& fileName,
                                             const ContentProducer& produce)
{
    failureReason.clear();
    writeError = 0;
    auto fail = [this](Result result, int error) {
        failureReason = std::generic_category().message(error);
        return result;
    };
    std::string target;
    if (fileName.empty())
        return fail(Result::CannotOpen, ENOENT);
    if (!ResolveLinks(fileName, target))
        return fail(Result::CannotOpen, errno);

    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return fail(Result::CannotOpen, errno);
    if (exists && S_ISDIR(old.st_mode))
        return fail(Result::CannotOpen, EISDIR);
    if (exists && !S_ISREG(old.st_mode)) {
        failureReason = NotARegularFileReason;
        return Result::CannotOpen;
    }
    if (exists && access(target.c_str(), W_OK) != 0)
        return fail(Result::CannotOpen, errno);

    std::string tempName;
    TemporarySlot* slot = nullptr;
    const int fd = CreateTemporary(target, tempName, slot);
    if (fd < 0)
        return fail(Result::CannotOpen, errno);

    bool ok = false;
    int error = 0;
    {
        FileSink sink(*this, fd);
        try {
            ok = produce(sink) && sink.Flush();
        } catch (const std::exception&) {
            // Running out of memory while producing fails this save only.
            ok = false;
        }
    }
    if (!ok)
        error = writeError;
    auto step = [&ok, &error](bool done) {
        if (ok && !done) {
            ok = false;
            error = errno;
        }
    };
    step(!ok || !exists || KeepPermissions(fd, old));
    step(!ok || fsync(fd) == 0);
    step(close(fd) == 0);
    step(!ok || rename(tempName.c_str(), target.c_str()) == 0);
    if (!ok)
        unlink(tempName.c_str());
    ReleaseTemporaryName(slot);
    if (!ok) {
        failureReason = error != 0 ? std::generic_category().message(error) : NotMadeReason;
        return Result::WriteFailed;
    }
    SyncFolder(FolderOf(target));
    return Result::Written;
}

ssize_t SafeFileWriter::WriteSome(int fd, const char* data, std::size_t size)
{
    return write(fd, data, size);
}

bool SafeFileWriter::WriteAll(int fd, const char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = WriteSome(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing has run out of room.
            writeError = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void RemoveTemporaryFilesOnSignals()
{
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old;
        if (sigaction(signalNumber, nullptr, &old) != 0 || old.sa_handler != SIG_DFL ||
            (old.sa_flags & SA_SIGINFO) != 0)
            continue;
        struct sigaction action = {};
        action.sa_handler = RemoveTemporaryFilesAndDie;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signalNumber, &action, nullptr);
    }
}

bool WriteShowingFailure(SafeFileWriter& writer, const std::string& fileName,
                         const std::string& content, UserPrompt& prompt)
{
    return WriteShowingFailure(
        writer, fileName,
        [&content](ByteSink& sink) { return sink.Put(content.data(), content.size()); }, prompt);
}

bool WriteShowingFailure(SafeFileWriter& writer, const std::string& fileName,
                         const ContentProducer& produce, UserPrompt& prompt)
{
    switch (writer.Write(fileName, produce)) {
    case SafeFileWriter::Result::Written:
        return true;
    case SafeFileWriter::Result::CannotOpen:
        prompt.ShowFileError(FileOpenFailedText, fileName, writer.GetFailureReason());
        return false;
    case SafeFileWriter::Result::WriteFailed:
        break;
    }
    prompt.ShowFileError(FileWriteFailedText, fileName, writer.GetFailureReason());
    return false;
}
