#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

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

// Writes a file whole or not at all, for every file the editor saves. The
// content goes to a temporary file in the target's folder, is flushed to disk
// and only then renamed over the target, so a failed save leaves an existing
// file byte for byte and creates none. A symbolic link is written through (the
// link stays, its target gets the content); an existing file keeps its mode
// and, where the system allows, its owner; a new file gets 0666 less the umask.
class SafeFileWriter
{
public:
    enum class Result
    {
        Written,
        // The target cannot be written: a folder that refuses new files, an
        // existing file without write permission, something that is not a
        // regular file, a broken path.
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

    // Why the last Write failed, in the system's words where it gave a
    // reason; empty after a write that succeeded.
    const std::string& GetFailureReason() const { return failureReason; }

protected:
    // One write(2); tests override it to fail part way through.
    virtual ssize_t WriteSome(int fd, const char* data, std::size_t size);

private:
    class FileSink;
    bool WriteAll(int fd, const char* data, std::size_t size);

    std::string failureReason;
    int writeError = 0; // errno of the write that failed, 0 while none did
};

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file of any save in
// progress before the process dies of the signal as it would have. Signals
// that are ignored or already handled keep their disposition.
void RemoveTemporaryFilesOnSignals();

// The editor's messages for a file it cannot write.
constexpr const char* FileOpenFailedText = "Failed to open the selected file.";
constexpr const char* FileWriteFailedText = "An error ocurred while writing to the file.";

// Writes through the writer and, when that fails, shows the message that
// fits, with the file's name and the reason: the open message when the target
// cannot be written at all, the write message otherwise. True when the file
// was written.
bool WriteShowingFailure(SafeFileWriter& writer, const std::string& fileName,
                         const std::string& content, UserPrompt& prompt);
bool WriteShowingFailure(SafeFileWriter& writer, const std::string& fileName,
                         const ContentProducer& produce, UserPrompt& prompt);
