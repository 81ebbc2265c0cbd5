#include "formats/safe_file_writer.h"

#include "formats/user_prompt.h"

#include <algorithm>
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
const char* const NotARegularFileReason = N_("Not a regular file");
const char* const NotMadeReason = N_("The content could not be made");

// The temporary files of the saves in progress, for the signal handler. A
// slot is Free, being Filled by its save, or Held with a name the handler may
// remove. There are enough for a set of nine files (a TMX export) beside the
// other saves that may run at once (a map, a recovery copy); more temporary
// files at once than slots go without this protection.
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

TemporarySlot temporarySlots[32];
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

// While a set's temporary files are renamed over their targets, a signal
// that would end the process waits, so that the set is replaced whole: the
// handler leaves it here and the last set to finish its renames raises it.
std::atomic<int> setsRenaming{0};
std::atomic<int> deferredSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the flags");

void RemoveHeldTemporaries()
{
    for (TemporarySlot& slot : temporarySlots)
        if (slot.state.load() == Held)
            unlink(slot.name);
}

extern "C" void RemoveTemporaryFilesAndDie(int signalNumber)
{
    const int savedErrno = errno;
    if (setsRenaming.load() > 0) {
        deferredSignal.store(signalNumber);
        // The renames may have ended meanwhile, on another thread; then
        // whoever takes the signal back raises it.
        if (setsRenaming.load() > 0 || deferredSignal.exchange(0) == 0) {
            errno = savedErrno;
            return;
        }
    }
    RemoveHeldTemporaries();
    // The handler was installed to run once: the signal, raised again, is
    // delivered on return with its default action.
    raise(signalNumber);
    errno = savedErrno;
}

void BeginRenames()
{
    setsRenaming.fetch_add(1);
}

void EndRenames()
{
    if (setsRenaming.fetch_sub(1) != 1)
        return;
    if (const int signalNumber = deferredSignal.exchange(0)) {
        RemoveHeldTemporaries();
        raise(signalNumber);
    }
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

// Creates a new file beside target with the mode less the umask, its name
// held for the signal handler from before it exists.
int CreateTemporary(const std::string& target, mode_t mode, std::string& tempName,
                    TemporarySlot*& slot)
{
    const std::string base = BaseNameOf(target).substr(0, MaxTempBaseLength);
    const std::string prefix = FolderOf(target) + "/." + base + ".save-";
    const auto seed = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        tempName = prefix + std::to_string(getpid()) + "-" + std::to_string(seed + attempt);
        slot = HoldTemporaryName(tempName);
        const int fd = open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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

ContentProducer FixedContent(std::string content)
{
    return [content = std::move(content)](ByteSink& sink) {
        return sink.Put(content.data(), content.size());
    };
}

// A file of a set on its way: the target the save replaces and, once made,
// its temporary file.
struct SafeFileWriter::Pending
{
    std::string target;
    struct stat old = {};
    bool exists = false;
    std::string tempName;
    TemporarySlot* slot = nullptr;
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
    return Write({FileToWrite{fileName, produce}});
}

SafeFileWriter::Result SafeFileWriter::Write(const std::vector<FileToWrite>& files)
{
    failureReason.clear();
    failedFile.clear();
    writeError = 0;
    std::vector<Pending> pending(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Result checked = Prepare(files[i].fileName, pending[i]);
        if (checked != Result::Written)
            return checked;
    }

    Result result = Result::Written;
    std::size_t made = 0;
    for (; made < files.size() && result == Result::Written; ++made)
        result = WriteTemporary(files[made], pending[made]);

    std::size_t renamed = 0;
    if (result == Result::Written) {
        BeginRenames();
        for (; renamed < pending.size(); ++renamed) {
            if (Rename(pending[renamed].tempName, pending[renamed].target) != 0) {
                result = Fail(Result::WriteFailed, files[renamed].fileName, errno);
                break;
            }
            ReleaseTemporaryName(pending[renamed].slot);
            pending[renamed].slot = nullptr;
        }
        EndRenames();
    }
    for (std::size_t i = renamed; i < made; ++i) {
        if (!pending[i].tempName.empty())
            unlink(pending[i].tempName.c_str());
        ReleaseTemporaryName(pending[i].slot);
    }
    if (renamed > 0) {
        std::vector<std::string> folders;
        for (std::size_t i = 0; i < renamed; ++i) {
            const std::string folder = FolderOf(pending[i].target);
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
                folders.push_back(folder);
                SyncFolder(folder);
            }
        }
    }
    return result;
}

// Finds the file a save replaces and checks that it can be replaced: a regular
// file we may write or none, in a folder we may add files to.
SafeFileWriter::Result SafeFileWriter::Prepare(const std::string& fileName, Pending& file)
{
    if (fileName.empty())
        return Fail(Result::CannotOpen, fileName, ENOENT);
    if (!ResolveLinks(fileName, file.target))
        return Fail(Result::CannotOpen, fileName, errno);
    file.exists = stat(file.target.c_str(), &file.old) == 0;
    if (!file.exists && errno != ENOENT)
        return Fail(Result::CannotOpen, fileName, errno);
    if (file.exists && S_ISDIR(file.old.st_mode))
        return Fail(Result::CannotOpen, fileName, EISDIR);
    if (file.exists && !S_ISREG(file.old.st_mode))
        return Fail(Result::CannotOpen, fileName, 0, NotARegularFileReason);
    if (file.exists && access(file.target.c_str(), W_OK) != 0)
        return Fail(Result::CannotOpen, fileName, errno);
    if (access(FolderOf(file.target).c_str(), W_OK | X_OK) != 0)
        return Fail(Result::CannotOpen, fileName, errno);
    return Result::Written;
}

SafeFileWriter::Result SafeFileWriter::Fail(Result result, const std::string& fileName, int error,
                                            const char* reason)
{
    failedFile = fileName;
    failureReason = reason       ? reason
                    : error != 0 ? std::generic_category().message(error)
                                 : NotMadeReason;
    return result;
}

// Writes the file's content to a new temporary file beside its target, gives
// it the old file's permissions and flushes it to disk.
SafeFileWriter::Result SafeFileWriter::WriteTemporary(const FileToWrite& file, Pending& pending)
{
    const int fd = CreateTemporary(pending.target, newFileMode, pending.tempName, pending.slot);
    if (fd < 0) {
        const int error = errno;
        pending.tempName.clear();
        return Fail(Result::CannotOpen, file.fileName, error);
    }
    bool ok = false;
    int error = 0;
    {
        FileSink sink(*this, fd);
        try {
            ok = file.produce(sink) && sink.Flush();
        } catch (const std::exception&) {
            // Running out of memory while producing fails this save only.
            ok = false;
        }
    }
    if (!ok)
        error = writeError;
    // Each step runs while all before it went well; the first to fail gives the reason.
    const auto step = [&ok, &error](bool done) {
        if (ok && !done) {
            ok = false;
            error = errno;
        }
    };
    step(!ok || !pending.exists || KeepPermissions(fd, pending.old));
    step(!ok || fsync(fd) == 0);
    step(close(fd) == 0);
    return ok ? Result::Written : Fail(Result::WriteFailed, file.fileName, error);
}

// Follows symbolic links to the path they finally name, which need not exist
// yet (a dangling link is written through, creating its target).
bool SafeFileWriter::ResolveLinks(std::string path, std::string& resolved)
{
    for (int depth = 0; depth <= MaxLinkDepth; ++depth) {
        struct stat info;
        if (Status(path, false, info) != 0) {
            if (errno != ENOENT)
                return false;
            resolved = path;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            resolved = path;
            return true;
        }
        if (!MayFollow(path, info)) {
            errno = EACCES; // what the system says where it refuses such a link
            return false;
        }
        std::string link;
        if (!ReadLink(path, link))
            return false;
        if (link.empty()) {
            errno = ENOENT;
            return false;
        }
        path = link[0] == '/' ? link : FolderOf(path) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// The system's rule for links in shared folders such as /tmp: a link in a
// sticky folder that everyone may write is followed only by its owner and
// when it belongs to the folder's owner, so that no user can plant one that
// makes another user's save replace a file of theirs.
bool SafeFileWriter::MayFollow(const std::string& link, const struct stat& linkInfo)
{
    if (linkInfo.st_uid == geteuid())
        return true;
    struct stat folder;
    if (Status(FolderOf(link), true, folder) != 0)
        return false;
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & shared) != shared || folder.st_uid == linkInfo.st_uid;
}

int SafeFileWriter::Status(const std::string& path, bool followLinks, struct stat& info)
{
    return followLinks ? stat(path.c_str(), &info) : lstat(path.c_str(), &info);
}

int SafeFileWriter::Rename(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str());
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
    return WriteShowingFailure(writer, {FileToWrite{fileName, produce}}, prompt);
}

bool WriteShowingFailure(SafeFileWriter& writer, const std::vector<FileToWrite>& files,
                         UserPrompt& prompt)
{
    switch (writer.Write(files)) {
    case SafeFileWriter::Result::Written:
        return true;
    case SafeFileWriter::Result::CannotOpen:
        prompt.ShowFileError(FileOpenFailedText, writer.GetFailedFile(), writer.GetFailureReason());
        return false;
    case SafeFileWriter::Result::WriteFailed:
        break;
    }
    prompt.ShowFileError(FileWriteFailedText, writer.GetFailedFile(), writer.GetFailureReason());
    return false;
}
