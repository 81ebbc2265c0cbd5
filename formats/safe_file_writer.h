#pragma once

#include "model/translatable_text.h"

#include <cstddef>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

class UserPrompt;

// Where a producer of file content puts its bytes, piece by piece.
class ByteSink
{
public:
    virtual ~ByteSink() = default;
    // False once writing has failed; the producer should then give up.
    virtual bool Put(const void* data, std::size_t size) = 0;
};

// Produces a file's content into the sink; false when it cannot.
using ContentProducer = std::function<bool(ByteSink&)>;

// A producer of bytes known in advance; it keeps its own copy.
ContentProducer FixedContent(std::string content);

// One file of a set written together.
struct FileToWrite
{
    std::string fileName;
    ContentProducer produce;
};

// Writes a file whole or not at all, for every file the editor saves. The
// content goes to a temporary file in the target's folder, is flushed to disk
// and only then renamed over the target, so a failed save leaves an existing
// file byte for byte and creates none. A symbolic link is written through (the
// link stays, its target gets the content) where the system would follow it:
// not when it lies in a sticky folder that everyone may write, unless the
// link belongs to us or to the folder's owner. An existing file keeps its
// mode and, where the system allows, its owner; a new file gets 0666 less the
// umask (or the mode given less the umask).
class SafeFileWriter
{
public:
    explicit SafeFileWriter(mode_t newFileMode = 0666) : newFileMode(newFileMode) {}
    enum class Result
    {
        Written,
        // The target cannot be written: a folder that refuses new files, an
        // existing file without write permission, something that is not a
        // regular file, a broken path, a link the system would not follow.
        CannotOpen,
        // Writing, flushing or renaming failed; the target is unchanged.
        WriteFailed
    };

    virtual ~SafeFileWriter() = default;

    Result Write(const std::string& fileName, const std::string& content);
    // The same steps for content made while it is written: the producer's
    // bytes go to the temporary file as they come, and a producer that fails
    // fails the save.
    Result Write(const std::string& fileName, const ContentProducer& produce);
    // A set of files whole or not at all, for a save made of several files:
    // every target is checked before any temporary file is made, every
    // temporary file is written and flushed before the first is renamed, and
    // they are renamed in the order given, so the file that names the others
    // should come last. A failure before the renames leaves every old file
    // byte for byte and creates none; a signal that RemoveTemporaryFilesOnSignals
    // handles waits until the renames are done. Only a rename itself failing
    // (the disk failing) leaves the files renamed before it replaced.
    Result Write(const std::vector<FileToWrite>& files);

    // Why the last Write failed, in the system's words where it gave a
    // reason, and the file of the set it failed on; both empty after a write
    // that succeeded.
    const std::string& GetFailureReason() const { return failureReason; }
    const std::string& GetFailedFile() const { return failedFile; }

protected:
    // One write(2); tests override it to fail part way through.
    virtual ssize_t WriteSome(int fd, const char* data, std::size_t size);
    // lstat(2) or stat(2) of a link the save follows and of the folder it is
    // in; tests override it to give a file another owner.
    virtual int Status(const std::string& path, bool followLinks, struct stat& info);
    // One rename(2) of a temporary file over its target; tests override it to
    // interrupt the renames of a set.
    virtual int Rename(const std::string& from, const std::string& to);

private:
    class FileSink;
    struct Pending;
    mode_t newFileMode;
    bool WriteAll(int fd, const char* data, std::size_t size);
    bool ResolveLinks(std::string path, std::string& resolved);
    bool MayFollow(const std::string& link, const struct stat& linkInfo);
    Result Prepare(const std::string& fileName, Pending& file);
    Result WriteTemporary(const FileToWrite& file, Pending& pending);
    // Notes why the save of fileName failed (the system's error, or reason
    // where it gives none) and passes the result on.
    Result Fail(Result result, const std::string& fileName, int error,
                const char* reason = nullptr);

    std::string failureReason;
    std::string failedFile;
    int writeError = 0; // errno of the write that failed, 0 while none did
};

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file of any save in
// progress before the process dies of the signal as it would have. Signals
// that are ignored or already handled keep their disposition.
void RemoveTemporaryFilesOnSignals();

// The editor's messages for a file it cannot write.
constexpr const char* FileOpenFailedText = N_("Failed to open the selected file.");
constexpr const char* FileWriteFailedText = N_("An error ocurred while writing to the file.");

// Writes through the writer and, when that fails, shows the message that
// fits, with the file's name and the reason: the open message when the target
// cannot be written at all, the write message otherwise. True when the file
// was written.
bool WriteShowingFailure(SafeFileWriter& writer, const std::string& fileName,
                         const std::string& content, UserPrompt& prompt);
bool WriteShowingFailure(SafeFileWriter& writer, const std::string& fileName,
                         const ContentProducer& produce, UserPrompt& prompt);
bool WriteShowingFailure(SafeFileWriter& writer, const std::vector<FileToWrite>& files,
                         UserPrompt& prompt);
